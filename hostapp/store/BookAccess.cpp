/*
 * Reads a caller's rights on a book in BookRights and builds the other checks on its answer, where
 * -1 means not visible and 0 means visible without rights.
 */
#include "hostapp/store/BookAccess.h"

#include "hostapp/store/ServiceError.h"
#include "hostapp/store/SqlDb.h"

namespace {

// Expects a single bit; anything but Add, Edit or Delete is named as the verify right.
QString RightName(int right) {
    switch (right) {
    case BookRight::Add:
        return QStringLiteral("新增");
    case BookRight::Edit:
        return QStringLiteral("修改");
    case BookRight::Delete:
        return QStringLiteral("删除");
    default:
        return QStringLiteral("复核");
    }
}

} // namespace

int BookRights(SqlDb& db, const Caller& caller, qint64 book) {
    if (caller.admin) {
        // An administrator needs no rights row, but the book must exist.
        SqlStatement exists = db.Prepare("SELECT 1 FROM books WHERE l_id = ?");
        exists.Bind(1, book);
        return exists.Step() ? BookRight::All : -1;
    }
    SqlStatement rights =
        db.Prepare("SELECT l_rights FROM book_rights WHERE l_user = ? AND l_book = ?");
    rights.Bind(1, caller.userId).Bind(2, book);
    return rights.Step() ? int(rights.Int(0)) : -1;
}

void RequireRight(SqlDb& db, const Caller& caller, qint64 book, int right) {
    const int rights = BookRights(db, caller, book);
    // The sign is tested first because -1 has all bits set: -1 & Edit is 2 and would pass as a
    // right.
    if (rights < 0 || (rights & right) == 0)
        Refuse(ServiceStatus::NoRight,
               QStringLiteral("您没有账套%1的%2权限").arg(book).arg(RightName(right)));
}

void RequireVisible(SqlDb& db, const Caller& caller, qint64 book) {
    if (BookRights(db, caller, book) < 0)
        Refuse(ServiceStatus::NoRight, QStringLiteral("您没有查看账套%1的权限").arg(book));
}

// Runs one query per id and keeps duplicates.
QList<int> VisibleBooks(SqlDb& db, const Caller& caller, const QList<int>& ids) {
    QList<int> visible;
    for (const int id : ids)
        if (BookRights(db, caller, id) >= 0)
            visible.append(id);
    return visible;
}
