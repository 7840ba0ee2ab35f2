#pragma once

#include "hostapp/store/Store.h"

#include <QComboBox>

// The host's current-account-book selector: the user's books as id "_" name.
class BookSelector : public QComboBox {
public:
    explicit BookSelector(QWidget* parent = nullptr);

    // Lists the books and chooses `keep` when listed, else the first; no change signal.
    void SetBooks(const QList<BookInfo>& books, int keep);
    // The chosen book's id; 0 when there is none.
    int CurrentBook() const;
    // Chooses a listed book (false when it is not listed); emits the change.
    bool ChooseBook(int book);
};
