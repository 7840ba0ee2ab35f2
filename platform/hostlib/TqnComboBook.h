#pragma once

#include "platform/toolkit/TqnCustomComboBox.h"

#include <QList>
#include <QString>

// The account-book picker. It lists the books of the host dictionary named after its book
// type ("用户帐套" lists the dictionary "用户账套"), each as id "_" name, and starts with the
// host's current account book chosen. Its value, the selection text, is the chosen books'
// ids joined by "," in list order.
//
// With ShowAllSelect an entry at the top stands for every book: choosing it chooses them all.
// With MultiSelect the items carry check boxes and a click ticks or unticks one book (or, on
// the all-books entry, every book) while the list stays open.
//
// Ids in a value that the list does not hold are dropped: the list is the books the user
// may work in. EntryID is kept for the dialogs that set it; the picker gives it no meaning.
class TqnComboBook : public TqnCustomComboBox {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text NOTIFY Change)
    Q_PROPERTY(QString BookType READ BookType WRITE SetBookType)
    Q_PROPERTY(bool MultiSelect READ MultiSelect WRITE SetMultiSelect)
    Q_PROPERTY(bool ShowAllSelect READ ShowAllSelect WRITE SetShowAllSelect)
    Q_PROPERTY(int EntryID READ EntryID WRITE SetEntryID)
public:
    static inline const QString AllBooksText = QStringLiteral("全部账套");

    explicit TqnComboBook(QWidget* parent = nullptr);

    QString BookType() const { return bookType; }
    void SetBookType(const QString& type); // reloads the list
    bool MultiSelect() const { return multiSelect; }
    void SetMultiSelect(bool value);
    bool ShowAllSelect() const { return showAllSelect; }
    void SetShowAllSelect(bool value);
    int EntryID() const { return entryID; }
    void SetEntryID(int id) { entryID = id; }

    // The user's rights on a book: 1 add, 2 edit, 4 delete, 8 verify.
    int GetBookGrant(int book) const;

    // Reads the list again from the host, keeping the chosen books that are still listed
    // (the current account book when none is).
    void Reload();
    QList<int> Books() const;

    // What the closed picker shows: the chosen books' captions joined by ",", or
    // AllBooksText when the all-books entry covers them.
    QString ShownText() const;

    QString Value() const override;
    void SetValue(const QString& value) override;
    QString Text() const { return Value(); }

protected:
    void ChoiceChanged() override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<int> ChosenIds() const;
    void Choose(const QList<int>& ids);
    void Rebuild(const QList<int>& keep);
    int AllRow() const { return showAllSelect ? 0 : -1; }
    int RowOf(int book) const;
    bool IsTicked(int row) const;
    void Tick(int row, bool ticked);
    void ToggleRow(int row);
    template <typename Apply> void Changing(Apply apply);

    QString bookType = QStringLiteral("用户帐套");
    bool multiSelect = false;
    bool showAllSelect = false;
    int entryID = 0;
    struct Book {
        int id;
        QString caption;
    };
    QList<Book> books;
};
