/*
 * Stores each book's id as item data next to its label, so selection and lookup go by id and never
 * parse the text.
 */
#include "hostapp/app/BookSelector.h"

#include <QSignalBlocker>

BookSelector::BookSelector(QWidget* parent) : QComboBox(parent) {
    setObjectName(QStringLiteral("cbCurrentBook"));
    setMinimumContentsLength(16);
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

void BookSelector::SetBooks(const QList<BookInfo>& books, int keep) {
    // Signals stay blocked until return, so callers must read the resulting choice themselves.
    const QSignalBlocker quiet(this);
    clear();
    for (const BookInfo& book : books)
        addItem(QStringLiteral("%1_%2").arg(book.id).arg(book.name), book.id);
    const int row = findData(keep);
    setCurrentIndex(row >= 0 ? row : (count() > 0 ? 0 : -1));
}

int BookSelector::CurrentBook() const {
    return currentIndex() >= 0 ? currentData().toInt() : 0;
}

bool BookSelector::ChooseBook(int book) {
    const int row = findData(book);
    if (row < 0)
        return false;
    // Choosing the row that is already current emits nothing.
    setCurrentIndex(row);
    return true;
}
