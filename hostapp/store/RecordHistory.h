#pragma once

#include <QByteArray>

class ServiceRequest;
class SqlDb;
struct Caller;
struct FamilyDecl;

// The history of one record of a family, read from the audit in the order it was written:
// for each change its sequence number, time, user, action and book, with one answer row per
// field the change altered (its column, the old and the new value as stored) or a single
// row without a field when it altered none. The caller must see every book the record was
// ever kept in; a record without a change in the audit and without rows is not found.
QByteArray RecordHistory(SqlDb& db, const FamilyDecl& family, const ServiceRequest& request,
                         const Caller& caller);

// Actions of the answer's L_ACTION; 1 to 3 are numbered as the record flags are.
namespace HistoryAction {
constexpr int Add = 1;
constexpr int Edit = 2;
constexpr int Delete = 3;
constexpr int Verify = 4;
constexpr int Undo = 5;
} // namespace HistoryAction
