#pragma once

#include <QList>
#include <QString>

class SqlDb;
class VersionNotes;

// The user a service call runs for, as the store knows him, and the call's notes of the
// record versions it shows and changes.
struct Caller {
    int userId = 0;
    bool admin = false;
    VersionNotes* versions = nullptr;
};

// Rights bits on an account book.
namespace BookRight {
constexpr int Add = 1;
constexpr int Edit = 2;
constexpr int Delete = 4;
constexpr int Verify = 8;
constexpr int All = 15;
} // namespace BookRight

// The user's bits on the book, or -1 when he does not see it (or it does not exist). A
// user sees the books he has a rights row for; an administrator sees every book with all
// rights.
int BookRights(SqlDb& db, const Caller& caller, qint64 book);
// Refuses (ServiceError NoRight) unless the user has the right on the book.
void RequireRight(SqlDb& db, const Caller& caller, qint64 book, int right);
// Refuses (ServiceError NoRight) unless the user sees the book.
void RequireVisible(SqlDb& db, const Caller& caller, qint64 book);
// The ids of the list that the user sees, in list order.
QList<int> VisibleBooks(SqlDb& db, const Caller& caller, const QList<int>& ids);
