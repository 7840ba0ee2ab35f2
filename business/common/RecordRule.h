#pragma once

#include "platform/toolkit/DataSet.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <array>
#include <functional>

class TBaseListFrame;

// Rights bits of the current user on an account book.
namespace BookRight {
constexpr int Add = 1;
constexpr int Edit = 2;
constexpr int Delete = 4;
constexpr int Verify = 8;
} // namespace BookRight

// The commands the batch handler answers for; the names ("edit", "undo", "delete",
// "verify") compare in lower case, anything else is None and never allowed.
enum class RecordAct { Edit, Undo, Delete, Verify, None };
RecordAct RecordActOf(const QString& act);

// Rights bits on one book.
using BookGrantFunc = std::function<int(int book)>;

// Whether a command may touch a record, by the user's rights on the record's book (L_ZTBH),
// its modification flag (L_XGBZ) and its maker (VC_MAKER):
//   edit   rights 2, flag present and not 3
//   undo   rights 2, flag present and above 0
//   delete rights 4, and with verification on flag present and 0
//   verify rights 8, flag present and above 0, maker present and not the current user
// A Null flag or maker counts as missing, and so does an empty maker: a change whose maker
// is unknown is never verified. Rights are asked once per book for the rule's life.
class TRecordRule {
public:
    TRecordRule(const DataSet& data, RecordAct act, bool verifyEnabled, int currentUser,
                BookGrantFunc grant);
    bool Allows(int row) const; // physical row

private:
    bool HasFlag(int row) const;
    int Flag(int row) const;
    bool MakerIsOther(int row) const;
    bool HasRight(int row, int bit) const;

    const DataSet& data;
    RecordAct act;
    bool verifyEnabled;
    QString currentUser;
    BookGrantFunc grant;
    int bookField;
    int flagField;
    int makerField;
    bool makerIsText;
    // Read for every row of a walk: inline, not a call per cell.
    DataSet::FieldCells books;
    DataSet::FieldCells flags;
    DataSet::FieldCells makers;
    struct RecentGrant {
        int book = 0;
        int grant = 0;
        bool known = false;
    };
    mutable QHash<int, int> grants;
    mutable std::array<RecentGrant, 32> recent{};
};

// The records of a frame that a command applies to, as the batch handler answers them in
// ASelects: Null when none qualifies; otherwise a list whose element 0 is their number n
// and elements 1..n their ids in selection order. In single selection it has two elements
// (the current record); in multiple selection one more than the selected rows, the elements
// after n invalid. Undo and verify need the frame's verification on. The multiple-selection
// walk finds each selected id through the data set's key index and never moves its cursor.
QVariant CollectFrameActionIDs(const TBaseListFrame& frame, const QString& act, int currentUser,
                               const BookGrantFunc& grant);
// How many records qualify, counting up to limit (0: no limit), for rules that only ask
// whether there are some.
int CountFrameActionIDs(const TBaseListFrame& frame, const QString& act, int currentUser,
                        const BookGrantFunc& grant, int limit);

// Readers of an ASelects answer: n, and the ids 1..n (0 and none for Null).
int ActionIDCount(const QVariant& selects);
QVariantList ActionIDs(const QVariant& selects);
