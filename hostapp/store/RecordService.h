#pragma once

#include "hostapp/store/BookAccess.h"
#include "hostapp/store/RecordTypes.h"
#include "hostapp/store/SqlDb.h"

#include <QString>

#include <string>
#include <vector>

class ServiceRequest;

// Values for the fields of a family, in declaration order.
using SqlValueList = std::vector<SqlValue>;

// The record services of one family (list, item, add, edit, delete, verify, undo) over its
// pair of tables, driven by the family's declarations. Each operation runs inside the
// caller's transaction and refuses by throwing ServiceError.
//
// Rows of a record: slot 0 holds the base row (flag 0 in force, 1 pending new, 3 pending
// deletion); slot 1 holds a pending modification (flag 2). The record's version counts its
// changes; a change names the version it was made on, so two desks never overwrite each
// other unseen. Everyone who made, edited or deleted the pending change is kept as one of
// its makers until the record is in force again; no maker verifies it.
class RecordService {
public:
    RecordService(SqlDb& db, const FamilyDecl& family);

    const FamilyDecl& Family() const { return family; }

    // The list document: books, period of confirmation dates, type; one row per record.
    QByteArray List(const QString& service, const ServiceRequest& request, const Caller& caller);
    // One row, or the changed row and the base row of a pending modification.
    QByteArray Item(const ServiceRequest& request, const Caller& caller);
    // Add, edit and delete put the change in force at once, or leave it awaiting
    // verification when the request asks so (fhzt 1) or verification is on for the store.
    // Add answers the new record's id.
    qint64 Add(const ServiceRequest& request, const Caller& caller, bool verificationOn);
    void Edit(const ServiceRequest& request, const Caller& caller, bool verificationOn);
    void Delete(const ServiceRequest& request, const Caller& caller, bool verificationOn);
    void Verify(const ServiceRequest& request, const Caller& caller);
    void Undo(const ServiceRequest& request, const Caller& caller);

    // How many records of the types await verification in the books and period, and the
    // marking of the in-force ones as adjusted; for the adjustment runs.
    int CountPending(int lb, const QList<int>& books, const QString& begin, const QString& end);
    int MarkAdjusted(int lb, const QList<int>& books, const QString& begin, const QString& end);

private:
    enum class State { InForce, PendingNew, PendingModified, PendingDeletion };
    struct RecordState {
        qint64 id = 0;
        qint64 lb = 0;
        State state = State::InForce;
        qint64 baseBook = 0;
        qint64 currentBook = 0;
        qint64 version = 0;
    };

    RecordState Load(qint64 id);
    // Refuses unless the caller's desk saw the record as it is, then counts the change; the
    // version must still be the loaded one, so a concurrent change is refused, not lost.
    void StartChange(const Caller& caller, const RecordState& record);
    void Changed(const Caller& caller, qint64 id, qint64 version);
    void Removed(const Caller& caller, qint64 id);
    void AddMaker(qint64 id, int user);
    void ClearMakers(qint64 id);
    bool IsMaker(qint64 id, int user);
    void WriteShown(SqlStatement& rows, RecordsetWriter& writer, const Caller& caller);
    void RequireOnBooks(const Caller& caller, const RecordState& record, int right);
    SqlValueList ReadFields(const ServiceRequest& request, const TypeDecl& type);
    // Codes are checked against the reference tables, except those an edit leaves as `stored`.
    void CheckReferences(const SqlValueList& values, const SqlValueList& stored = {});
    // The fields of the record's latest row (the pending change, else the base row).
    SqlValueList StoredFields(qint64 id);
    bool KeepsStored(const SqlValueList& values, const SqlValueList& stored,
                     std::size_t field) const;
    void KeepStoredNames(SqlValueList& values, const SqlValueList& stored) const;
    const TypeDecl& RequestType(const ServiceRequest& request);
    void InsertRow(qint64 id, int slot, int flag, int maker, const SqlValueList& values);
    void UpdateRow(qint64 id, int slot, int flag, int maker, const SqlValueList& values);
    void SetFlag(qint64 id, int flag, const char* extra, int user);
    void RemoveRecord(qint64 id);
    void RemoveChangedRow(qint64 id);
    QString Snapshot(qint64 id);
    void Audit(const Caller& caller, const char* service, qint64 id, const QString& before);
    std::string RowsOfPeriod(const std::string& joins = {}, bool oneBook = false) const;
    std::string BooksJson(const QList<int>& books) const;

    SqlDb& db;
    const FamilyDecl& family;
    std::string record; // table names
    std::string row;
    std::string makers;
    std::string fieldList;
    std::string insertRow;
    std::string updateRow;
};
