/*
 * Fills a combo box with the host's account books and turns the choice into a comma-separated id
 * text and back. Reload reads the dictionary into books, Rebuild makes one item per book, and
 * Choose marks the chosen ones, as ticks in multiple selection and as the current item otherwise;
 * ChosenIds reads those marks back. The marks are the only record of the choice, so it must be
 * read before the items are cleared or a mode flag changes. The edits run inside Changing, which
 * emits Change at most once.
 */
#include "platform/hostlib/TqnComboBook.h"

#include "platform/hostlib/HostServices.h"
#include "platform/toolkit/ToolkitLog.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace {
constexpr int allBooks = -1; // item data of the all-books entry

// "用户帐套" and "用户账套" name the same dictionary; the host spells it with 账.
QString DictionaryOf(const QString& bookType) {
    QString name = bookType;
    return name.replace(QChar(0x5E10), QChar(0x8D26));
}

QString JoinIds(const QList<int>& ids) {
    QStringList texts;
    for (int id : ids)
        texts.append(QString::number(id));
    return texts.join(QLatin1Char(','));
}

// Pieces that are not whole numbers, empty pieces and repeats are dropped: " 3,x,3,,7" gives 3 and
// 7.
QList<int> ParseIds(const QString& text) {
    QList<int> ids;
    for (const QString& piece : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = piece.trimmed().toInt(&ok);
        if (ok && !ids.contains(id))
            ids.append(id);
    }
    return ids;
}
} // namespace

TqnComboBook::TqnComboBook(QWidget* parent) : TqnCustomComboBox(parent) {
    // Key presses reach the view but mouse events reach its viewport, so eventFilter has to be
    // installed on both.
    view()->installEventFilter(this);
    view()->viewport()->installEventFilter(this);
    Reload();
}

void TqnComboBook::SetBookType(const QString& type) {
    if (bookType == type)
        return;
    bookType = type;
    Reload();
}

void TqnComboBook::SetMultiSelect(bool value) {
    if (multiSelect == value)
        return;
    // ChosenIds reads ticks or the current item depending on the flag, so the choice is taken
    // before the flag flips. Leaving multiple selection with two of five books ticked ends with
    // nothing chosen, as one item cannot stand for two books.
    const QList<int> keep = ChosenIds();
    Changing([&] {
        multiSelect = value;
        Rebuild(keep);
    });
}

void TqnComboBook::SetShowAllSelect(bool value) {
    if (showAllSelect == value)
        return;
    // Read while the rows still match the flag, since RowOf shifts every book by one row when the
    // all-books entry is present.
    const QList<int> keep = ChosenIds();
    Changing([&] {
        showAllSelect = value;
        Rebuild(keep);
    });
}

int TqnComboBook::GetBookGrant(int book) const {
    return HasHostServices() ? Host().BookGrant(book) : 0;
}

QList<int> TqnComboBook::Books() const {
    QList<int> ids;
    for (const Book& book : books)
        ids.append(book.id);
    return ids;
}

void TqnComboBook::Reload() {
    QList<int> keep = ChosenIds();
    books.clear();
    const QList<CodeName> entries =
        HasHostServices() ? Host().Dictionary(DictionaryOf(bookType)) : QList<CodeName>();
    for (const CodeName& entry : entries) {
        bool ok = false;
        const int id = entry.code.trimmed().toInt(&ok);
        // RowOf searches the books accepted so far, so of the codes "3" and "03" only the first is
        // listed.
        if (!ok || RowOf(id) >= 0) {
            qCWarning(lcToolkit,
                      "account book list: entry \"%s\" has no usable id or repeats one; left out",
                      qUtf8Printable(entry.code));
            continue;
        }
        books.append({id, QString::number(id) + QLatin1Char('_') + entry.name});
    }
    const QList<int> listed = Books();
    keep.removeIf([&](int id) { return !listed.contains(id); });
    // The current account book is a fallback only: it never joins a choice that survived, and
    // nothing is chosen when it is not listed either.
    if (keep.isEmpty() && HasHostServices()) {
        bool ok = false;
        const int current = Host().CurrentAccountBook().trimmed().toInt(&ok);
        if (ok && listed.contains(current))
            keep.append(current);
    }
    Changing([&] { Rebuild(keep); });
}

void TqnComboBook::Rebuild(const QList<int>& keep) {
    clear();
    if (showAllSelect)
        addItem(AllBooksText, allBooks);
    for (const Book& book : books)
        addItem(book.caption, book.id);
    if (multiSelect) {
        auto* items = qobject_cast<QStandardItemModel*>(model());
        for (int row = 0; row < count(); ++row) {
            QStandardItem* item = items->item(row);
            // The items are checkable but not selectable, and the explicit unchecked state below
            // is what makes the view draw a check box at all.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    }
    // Has to come last: QComboBox makes the first item added to an empty box current by itself,
    // and Choose overrides that.
    Choose(keep);
}

int TqnComboBook::RowOf(int book) const {
    // Books() and the items differ by the all-books entry at the top.
    for (int i = 0; i < books.size(); ++i)
        if (books.at(i).id == book)
            return i + (showAllSelect ? 1 : 0);
    return -1;
}

bool TqnComboBook::IsTicked(int row) const {
    return itemData(row, Qt::CheckStateRole).toInt() == Qt::Checked;
}

void TqnComboBook::Tick(int row, bool ticked) {
    setItemData(row, ticked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

QList<int> TqnComboBook::ChosenIds() const {
    QList<int> ids;
    if (multiSelect) {
        for (const Book& book : books)
            if (IsTicked(RowOf(book.id)))
                ids.append(book.id);
    } else if (currentIndex() >= 0) {
        const int id = currentData().toInt();
        // The all-books entry is expanded to real ids, so with books 1, 2 and 3 the value is
        // "1,2,3" and -1 never gets out.
        ids = id == allBooks ? Books() : QList<int>{id};
    }
    return ids;
}

// Comparing sizes is enough to detect "every book" because unlisted ids are removed first and the
// callers pass no repeats. In single selection, ids 1 and 2 out of 1, 2 and 3 match no item and
// clear the choice.
void TqnComboBook::Choose(const QList<int>& ids) {
    const QList<int> listed = Books();
    QList<int> wanted = ids;
    wanted.removeIf([&](int id) { return !listed.contains(id); });
    if (multiSelect) {
        for (const Book& book : books)
            Tick(RowOf(book.id), wanted.contains(book.id));
        if (showAllSelect)
            Tick(AllRow(), !listed.isEmpty() && wanted.size() == listed.size());
        return;
    }
    // Tested before the all-books case, so a list of just one book selects that book and not the
    // entry above it.
    if (wanted.size() == 1)
        setCurrentIndex(RowOf(wanted.first()));
    else if (showAllSelect && !listed.isEmpty() && wanted.size() == listed.size())
        setCurrentIndex(AllRow());
    else
        setCurrentIndex(-1);
}

template <typename Apply> void TqnComboBook::Changing(Apply apply) {
    const QString before = Value();
    {
        // Keeps the signals of clear, addItem and setCurrentIndex from reaching listeners halfway
        // through. The inner scope ends the blocking before Change is emitted below.
        const QSignalBlocker quiet(this);
        apply();
    }
    update();
    if (Value() != before)
        emit Change();
}

QString TqnComboBook::Value() const {
    return JoinIds(ChosenIds());
}

void TqnComboBook::SetValue(const QString& value) {
    Changing([&] { Choose(ParseIds(value)); });
}

void TqnComboBook::ToggleRow(int row) {
    Changing([&] {
        const bool ticked = !IsTicked(row);
        // Without an all-books entry AllRow() is -1, which no clicked row equals, so every row is
        // then treated as a book.
        if (row == AllRow()) {
            Choose(ticked ? Books() : QList<int>());
            return;
        }
        Tick(row, ticked);
        Choose(ChosenIds()); // renews the all-books tick
    });
}

void TqnComboBook::ChoiceChanged() {
    // In multiple selection the ticks make the value, not the item the cursor is on.
    if (!multiSelect)
        emit Change();
}

bool TqnComboBook::eventFilter(QObject* watched, QEvent* event) {
    if (!multiSelect)
        return TqnCustomComboBox::eventFilter(watched, event);
    // A click in the open list, or Space on its current row, ticks the row and keeps the
    // list open.
    if (watched == view()->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const QModelIndex index = view()->indexAt(static_cast<QMouseEvent*>(event)->pos());
        if (index.isValid() && !ReadOnly())
            ToggleRow(index.row());
        // Swallowed even when no row was hit or the picker is read-only, because QComboBox would
        // otherwise act on the release and close the list.
        return true;
    }
    if (watched == view() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        if (view()->currentIndex().isValid() && !ReadOnly())
            ToggleRow(view()->currentIndex().row());
        return true;
    }
    return TqnCustomComboBox::eventFilter(watched, event);
}

QString TqnComboBook::ShownText() const {
    if (!multiSelect)
        return currentText();
    const QList<int> chosen = ChosenIds();
    QStringList captions;
    for (int id : chosen)
        captions.append(itemText(RowOf(id)));
    // Without the all-books entry a full choice is still shown as the joined captions.
    const bool all = showAllSelect && !books.isEmpty() && chosen.size() == books.size();
    return all ? AllBooksText : captions.join(QLatin1Char(','));
}

void TqnComboBook::paintEvent(QPaintEvent* event) {
    if (!multiSelect) {
        TqnCustomComboBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // initStyleOption fills in the current item's text and icon, which say nothing about the
    // ticks, so both are replaced before painting.
    option.currentText = ShownText();
    option.currentIcon = QIcon();
    PaintFace(painter, option);
}
