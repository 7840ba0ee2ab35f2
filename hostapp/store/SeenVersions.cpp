/*
 * Remembers record versions in a map from family to record id, and refuses changes based on an
 * outdated one. A service call checks with RequireSeen, collects its effects through Shown and
 * Removed, and passes them to the desk's memory with Apply once it has committed.
 */
#include "hostapp/store/SeenVersions.h"

#include "hostapp/store/ServiceError.h"

qint64 SeenVersions::Seen(std::string_view family, qint64 id) const {
    const auto records = families.find(family);
    if (records == families.end())
        return 0;
    const auto found = records->second.find(id);
    return found == records->second.end() ? 0 : found->second;
}

// The key string is built only for a family not yet present; other lookups compare the view
// directly.
void SeenVersions::Note(std::string_view family, qint64 id, qint64 version) {
    auto records = families.find(family);
    if (records == families.end())
        records = families.emplace(std::string(family), std::unordered_map<qint64, qint64>()).first;
    records->second[id] = version;
}

void SeenVersions::Forget(std::string_view family, qint64 id) {
    const auto records = families.find(family);
    if (records != families.end())
        records->second.erase(id);
}

void SeenVersions::Adopt(SeenVersions&& newer) {
    for (auto& [family, shown] : newer.families) {
        auto& mine = families[family];
        // The larger map is kept and the smaller one poured into it: a million rows just
        // listed are moved, not inserted again.
        if (mine.size() < shown.size()) {
            // After the swap `mine` holds the newer versions, and insert skips ids already there:
            // id 5 at 3 is not put back to 2.
            mine.swap(shown);
            mine.insert(shown.begin(), shown.end()); // keeps the newer versions
        } else {
            for (const auto& [id, version] : shown)
                mine[id] = version;
        }
    }
    newer.families.clear();
}

// A record never shown counts as version 0, so it is refused for any other current version.
void VersionNotes::RequireSeen(std::string_view family, qint64 id, qint64 current) const {
    if (desk && desk->Seen(family, id) != current)
        Refuse(ServiceStatus::Refused, StaleRecordText());
}

void VersionNotes::Shown(std::string_view family, qint64 id, qint64 version) {
    if (desk)
        notes.push_back({family, id, version});
}

void VersionNotes::Removed(std::string_view family, qint64 id) {
    if (desk)
        notes.push_back({family, id, 0});
}

// Notes are replayed in call order, so the last one for a record decides. Notes exist only when
// there is a desk, hence no null check.
void VersionNotes::Apply() {
    for (const Note& note : notes) {
        if (note.version > 0)
            desk->Note(note.family, note.id, note.version);
        else
            desk->Forget(note.family, note.id);
    }
    notes.clear();
}

QString StaleRecordText() {
    return QStringLiteral("记录已被其他用户修改，请刷新后再操作");
}
