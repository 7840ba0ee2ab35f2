#pragma once

#include <QString>

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The version of each record as last shown to one desk (list rows, item answers, and the
// desk's own successful changes), by record family. A desk may change only what it saw:
// an edit, delete, verify or undo of a record that moved on since is refused.
class SeenVersions {
public:
    // The version last shown, or 0 when the desk never saw the record.
    qint64 Seen(std::string_view family, qint64 id) const;
    void Note(std::string_view family, qint64 id, qint64 version);
    void Forget(std::string_view family, qint64 id);
    // Takes in what another memory noted since (a call that ran aside): its versions win.
    void Adopt(SeenVersions&& newer);

private:
    std::map<std::string, std::unordered_map<qint64, qint64>, std::less<>> families;
};

// What one service call showed and changed. It reaches the desk's memory only when the
// call commits, so a refused call leaves the desk's view as it was. Without a memory (a
// maintenance caller, not a desk) nothing is required and nothing kept.
class VersionNotes {
public:
    explicit VersionNotes(SeenVersions* desk) : desk(desk) {}

    // Refuses (ServiceError Refused) unless the desk last saw the record at `current`.
    void RequireSeen(std::string_view family, qint64 id, qint64 current) const;
    void Shown(std::string_view family, qint64 id, qint64 version);
    void Removed(std::string_view family, qint64 id);
    // After the commit.
    void Apply();

private:
    struct Note {
        std::string_view family; // a family's static name
        qint64 id;
        qint64 version; // 0 = removed
    };
    SeenVersions* desk;
    std::vector<Note> notes;
};

// The refusal of a change to a record the desk did not see as it is now.
QString StaleRecordText();
