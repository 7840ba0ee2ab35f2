/*
 * Decides which records of a list frame a command may act on, and gathers or counts their ids.
 * WalkActionIDs does the traversal: it turns the command text into a RecordAct, builds one
 * TRecordRule over the frame's data and visits the ids of the allowed rows. Collecting yields a
 * list led by its count, which ActionIDCount and ActionIDs unpack. The rule finds its columns once
 * at construction and remembers the grant of each book it meets.
 */
#include "business/common/RecordRule.h"

#include "business/common/RecordFlags.h"
#include "framework/Base_ListFrame.h"
#include "platform/toolkit/DataSet.h"

#include <algorithm>

namespace {
const QString kBookColumn = QStringLiteral("L_ZTBH");
const QString kFlagColumn = QStringLiteral("L_XGBZ");

// Calls visit(id) for every record of the frame that the command applies to, in selection
// order, until visit answers false.
template <typename Visit>
void WalkActionIDs(const TBaseListFrame& frame, const QString& act, int currentUser,
                   const BookGrantFunc& grant, Visit visit) {
    const RecordAct which = RecordActOf(act);
    if (which == RecordAct::None)
        return;
    // Undo and verify have no records to offer while verification is off; edit and delete go on.
    if ((which == RecordAct::Undo || which == RecordAct::Verify) && !frame.VerifyEnabled())
        return;
    const DataSetPtr data = frame.dsData();
    if (!data || data->IsEmpty())
        return;
    const TRecordRule rule(*data, which, frame.VerifyEnabled(), currentUser, grant);
    const TListSelection* selected = frame.Selection();
    // Without multi-selection the current row alone is tested, and a null id is not visited.
    if (!frame.MultiSelect() || !selected) {
        if (!rule.Allows(data->CurrentRow()))
            return;
        const QVariant id = frame.GetCurrentID();
        if (id.isValid() && !id.isNull())
            visit(id);
        return;
    }
    if (frame.KeyFields().isEmpty())
        return;
    // The selection keeps each id's row: no id is looked up again.
    const QVariantList& ids = selected->List().Items();
    for (int i = 0; i < int(ids.size()); ++i) {
        const int row = frame.SelectedRow(*data, i);
        if (row >= 0 && rule.Allows(row) && !visit(ids[i]))
            return;
    }
}
} // namespace

// Case is ignored; any other text gives None, which allows no row.
RecordAct RecordActOf(const QString& act) {
    const QString name = act.toLower();
    if (name == QLatin1String("edit"))
        return RecordAct::Edit;
    if (name == QLatin1String("undo"))
        return RecordAct::Undo;
    if (name == QLatin1String("delete"))
        return RecordAct::Delete;
    if (name == QLatin1String("verify"))
        return RecordAct::Verify;
    return RecordAct::None;
}

// A missing column leaves its index negative and its cells unloaded, so later tests check the
// index first. makerIsText is computed from makerField, which must therefore be declared before it
// in the class.
TRecordRule::TRecordRule(const DataSet& data, RecordAct act, bool verifyEnabled, int currentUser,
                         BookGrantFunc grant)
    : data(data), act(act), verifyEnabled(verifyEnabled), currentUser(QString::number(currentUser)),
      grant(std::move(grant)), bookField(data.FieldIndex(kBookColumn)),
      flagField(data.FieldIndex(kFlagColumn)), makerField(data.FieldIndex(kMakerField)),
      makerIsText(makerField >= 0 && data.FieldTypeOf(makerField) == FieldType::Text) {
    if (bookField >= 0)
        books = data.Cells(bookField);
    if (flagField >= 0)
        flags = data.Cells(flagField);
    if (makerField >= 0)
        makers = data.Cells(makerField);
}

bool TRecordRule::HasFlag(int row) const {
    return flagField >= 0 && !flags.IsNull(row);
}

// Call only after HasFlag, since neither the column nor a null is checked here.
int TRecordRule::Flag(int row) const {
    return int(flags.IntValue(row));
}

// For user 12 a text maker "12" gives false, "15" gives true, and a blank one gives false.
bool TRecordRule::MakerIsOther(int row) const {
    if (makerField < 0)
        return false;
    if (!makerIsText)
        return !makers.IsNull(row) && data.TextValue(row, makerField) != currentUser;
    // A Null maker reads as an empty text: no one.
    const QStringView maker = makers.TextView(row);
    if (maker == currentUser)
        return false;
    return std::any_of(maker.begin(), maker.end(), [](QChar c) { return !c.isSpace(); });
}

// A null book, a missing book column or an empty grant function denies the right.
bool TRecordRule::HasRight(int row, int bit) const {
    if (bookField < 0 || books.IsNull(row) || !grant)
        return false;
    const int book = int(books.IntValue(row));
    // A list holds a few books: each is asked once, and kept at hand in its slot.
    RecentGrant& slot = recent[size_t(unsigned(book)) % recent.size()];
    if (!slot.known || slot.book != book) {
        auto known = grants.constFind(book);
        if (known == grants.cend())
            known = grants.insert(book, grant(book));
        slot = {book, *known, true};
    }
    return (slot.grant & bit) != 0;
}

bool TRecordRule::Allows(int row) const {
    if (row < 0)
        return false;
    switch (act) {
    case RecordAct::Edit:
        return HasFlag(row) && Flag(row) != RecordFlag::Deleted && HasRight(row, BookRight::Edit);
    case RecordAct::Undo:
        return HasFlag(row) && Flag(row) > RecordFlag::InForce && HasRight(row, BookRight::Edit);
    case RecordAct::Delete:
        // With verification on, only a record in force can be deleted; with it off, the flag is
        // not read at all.
        return (!verifyEnabled || (HasFlag(row) && Flag(row) == RecordFlag::InForce)) &&
               HasRight(row, BookRight::Delete);
    case RecordAct::Verify:
        // The maker of a pending change cannot verify it, nor can anyone when no maker is
        // recorded.
        return HasFlag(row) && Flag(row) > RecordFlag::InForce && MakerIsOther(row) &&
               HasRight(row, BookRight::Verify);
    case RecordAct::None:
        break;
    }
    return false;
}

QVariant CollectFrameActionIDs(const TBaseListFrame& frame, const QString& act, int currentUser,
                               const BookGrantFunc& grant) {
    const TListSelection* selected = frame.Selection();
    const int places = frame.MultiSelect() && selected ? selected->Count() : 1;
    // The ids go in as they are met; the places no id took stay empty at the end.
    QVariantList selects;
    selects.reserve(places + 1);
    // Holds the first place for the count, known only after the walk.
    selects.emplace_back();
    WalkActionIDs(frame, act, currentUser, grant, [&selects](const QVariant& id) {
        selects.append(id);
        return true;
    });
    const int count = int(selects.size()) - 1;
    if (count == 0)
        return {};
    selects[0] = count;
    // With 5 selected and 3 allowed, the result has 6 entries: the count 3, three ids and two
    // invalid values. Readers must go by the count, not the size.
    selects.resize(places + 1);
    return selects;
}

int CountFrameActionIDs(const TBaseListFrame& frame, const QString& act, int currentUser,
                        const BookGrantFunc& grant, int limit) {
    int count = 0;
    // Stops once the count equals limit, so a limit of 1 just tells whether any record qualifies.
    // A limit of 0 or less is never met and counts them all.
    WalkActionIDs(frame, act, currentUser, grant,
                  [&count, limit](const QVariant&) { return ++count != limit; });
    return count;
}

int ActionIDCount(const QVariant& selects) {
    // Covers the invalid value that collecting returns when no record qualifies.
    if (selects.typeId() != QMetaType::QVariantList)
        return 0;
    const QVariantList list = selects.toList();
    // The stored count is held within the ids present: a leading 5 followed by 3 entries gives 3.
    return list.isEmpty() ? 0 : std::clamp(list.first().toInt(), 0, int(list.size()) - 1);
}

QVariantList ActionIDs(const QVariant& selects) {
    const int count = ActionIDCount(selects);
    return count > 0 ? selects.toList().mid(1, count) : QVariantList();
}
