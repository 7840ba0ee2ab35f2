/*
 * Drives a TqnComboBook against a scripted host and checks which account books it lists, how a
 * choice turns into its comma-separated Value text, and when it signals Change. The fixture fills
 * the host's dictionary and current book first and builds the picker afterwards, because the
 * picker takes its list and starting choice from the host. Tests then set values in code or send
 * real mouse and key events. A change to the host's lists shows in the picker after Reload, a new
 * book type or a new picker.
 */
#include "platform/hostlib/TqnComboBook.h"

#include "tests/support/QtPrinters.h"
#include "tests/support/ScriptedHost.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <memory>

namespace {
// The host is declared before the picker, so the picker is destroyed first and the host outlives
// it.
struct BookPicker : ::testing::Test {
    ScriptedHost host;
    std::unique_ptr<TqnComboBook> picker;
    int changes = 0;

    void SetUp() override {
        // The dictionary name is written with 账, while the picker's BookType is written with 帐;
        // the tests rely on the two spellings meeting.
        host.dictionaries["用户账套"] = {{"1", "甲信托"}, {"2", "乙信托"}, {"3", "丙信托"}};
        host.accountBook = "2";
        Create();
    }
    void Create() {
        // Building the picker again replaces the earlier one, which lets a test change the host
        // first and then see a fresh start.
        picker = std::make_unique<TqnComboBook>();
        picker->setObjectName("cbZT");
        // Connected after construction, so the starting choice is not counted in changes.
        QObject::connect(picker.get(), &TqnCustomComboBox::Change, [this] { ++changes; });
    }
    // Row 0 is the all-books entry only after SetShowAllSelect(true); without it this would read
    // the first book.
    int AllRowTicked() const {
        return picker->itemData(0, Qt::CheckStateRole).toInt() == Qt::Checked;
    }
    // A click on a row of the open list, as the user makes it.
    void ClickRow(int row) {
        picker->showPopup();
        QAbstractItemView* view = picker->view();
        const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
        // An item view receives its mouse events through the viewport, and visualRect answers in
        // viewport coordinates, so both events go there. sendEvent delivers at once, so the result
        // can be checked straight after.
        QMouseEvent press(QEvent::MouseButtonPress, at, view->viewport()->mapToGlobal(at),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &press);
        // On release the left button is the one that changed but is no longer held, hence NoButton
        // as the state.
        QMouseEvent release(QEvent::MouseButtonRelease, at, view->viewport()->mapToGlobal(at),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &release);
    }
};
} // namespace

TEST_F(BookPicker, ListsTheUsersBooksAndStartsWithTheCurrentOne) {
    EXPECT_EQ(picker->BookType(), "用户帐套");
    EXPECT_EQ(picker->Books(), (QList<int>{1, 2, 3}));
    EXPECT_EQ(picker->Items(), (QStringList{"1_甲信托", "2_乙信托", "3_丙信托"}));
    EXPECT_EQ(picker->Value(), "2");
    EXPECT_EQ(picker->Text(), "2");
    EXPECT_EQ(picker->property("Text").toString(), "2");
}

TEST_F(BookPicker, CurrentBookNotListedLeavesItEmpty) {
    // The host's current book is read when the picker is built, so the picker has to be created
    // again after this.
    host.accountBook = "7";
    Create();
    EXPECT_EQ(picker->Value(), "");
    EXPECT_EQ(picker->ItemIndex(), -1);
}

// Blanks around an id are trimmed, and a value that names no single listed book clears the choice.
// Even "1,2,3" reads back empty here, as the all-books entry is not shown.
TEST_F(BookPicker, SingleSelectionValues) {
    struct Case {
        QString value, readBack;
    } cases[] = {
        {"1", "1"},  {"3", "3"},  {" 2 ", "2"},  {"9", ""}, {"", ""},
        {"abc", ""}, {"1,3", ""}, {"1,2,3", ""}, // several books only through the all-books entry
    };
    for (const Case& c : cases) {
        picker->SetValue(c.value);
        EXPECT_EQ(picker->Value(), c.readBack) << c.value.toStdString();
    }
}

TEST_F(BookPicker, AllBooksEntryChoosesEveryBook) {
    picker->SetShowAllSelect(true);
    EXPECT_EQ(picker->itemText(0), TqnComboBook::AllBooksText);
    EXPECT_EQ(picker->Value(), "2"); // the choice survives the new entry
    picker->SetItemIndex(0);
    EXPECT_EQ(picker->Value(), "1,2,3");
    picker->SetValue("2");
    // The all-books entry takes row 0 and pushes the books down by one, so book 2 sits at index 2.
    EXPECT_EQ(picker->ItemIndex(), 2);
    // The order of the ids does not matter when they cover the whole list; the value reads back in
    // list order.
    picker->SetValue("3,2,1");
    EXPECT_EQ(picker->ItemIndex(), 0);
    EXPECT_EQ(picker->Value(), "1,2,3");
    // With single selection a part of the list has no entry to stand for it, so the choice is
    // cleared.
    picker->SetValue("1,3");
    EXPECT_EQ(picker->Value(), "");
}

// Each listed id in the text is ticked once; unknown ids, repeats and text that is no number are
// passed over without spoiling the rest, so "1,9,3" gives "1,3".
TEST_F(BookPicker, MultipleSelectionJoinsIdsInListOrder) {
    picker->SetMultiSelect(true);
    EXPECT_EQ(picker->Value(), "2");
    struct Case {
        QString value, readBack;
    } cases[] = {
        {"3,1", "1,3"}, {"1,9,3", "1,3"}, {"1,1", "1"}, {"", ""}, {"2,x,3", "2,3"},
    };
    for (const Case& c : cases) {
        picker->SetValue(c.value);
        EXPECT_EQ(picker->Value(), c.readBack) << c.value.toStdString();
    }
}

TEST_F(BookPicker, ClicksTickBooksAndKeepTheListOpen) {
    picker->SetMultiSelect(true);
    picker->SetShowAllSelect(true);
    picker->SetValue("");
    ClickRow(1); // book 1
    ClickRow(3); // book 3
    EXPECT_TRUE(picker->view()->isVisible());
    EXPECT_EQ(picker->Value(), "1,3");
    EXPECT_FALSE(AllRowTicked());
    // Ticking the last missing book must tick the all-books row as well, and unticking one book
    // below must clear it again.
    ClickRow(2);
    EXPECT_EQ(picker->Value(), "1,2,3");
    EXPECT_TRUE(AllRowTicked());
    ClickRow(3);
    EXPECT_EQ(picker->Value(), "1,2");
    EXPECT_FALSE(AllRowTicked());
    // From a partial choice the all-books row ticks everything; a second click, with everything
    // ticked, clears it.
    ClickRow(0); // all books
    EXPECT_EQ(picker->Value(), "1,2,3");
    ClickRow(0);
    EXPECT_EQ(picker->Value(), "");
    picker->hidePopup();
}

TEST_F(BookPicker, SpaceTicksTheCurrentRowAndMovingDoesNotChangeTheValue) {
    picker->SetMultiSelect(true);
    picker->SetValue("");
    // Clearing book 2 above was itself a change, so the count starts again here.
    changes = 0;
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(picker.get(), &down); // moves the closed list's cursor
    EXPECT_EQ(picker->Value(), "");
    EXPECT_EQ(changes, 0);
    picker->showPopup();
    // Without the all-books entry, row 2 of the list is book 3. Moving the cursor there must not
    // tick it; the space key below does.
    picker->view()->setCurrentIndex(picker->view()->model()->index(2, 0));
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    // With the list open the key goes to the view, not to the picker as the Down key did.
    QApplication::sendEvent(picker->view(), &space);
    EXPECT_EQ(picker->Value(), "3");
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(picker->view()->isVisible());
    picker->hidePopup();
}

TEST_F(BookPicker, ReadOnlyIgnoresClicks) {
    picker->SetMultiSelect(true);
    picker->SetReadOnly(true);
    picker->showPopup();
    EXPECT_FALSE(picker->view()->isVisible());
    // Read-only holds back the user's popup, not a value set by code.
    picker->SetValue("1,3");
    EXPECT_EQ(picker->Value(), "1,3");
}

// Change follows the set of chosen books, not the calls: setting the same book again or switching
// modes emits nothing, and going from book 1 to three books emits once.
TEST_F(BookPicker, ChangeOncePerChangedSelection) {
    picker->SetValue("2");
    EXPECT_EQ(changes, 0);
    picker->SetValue("1");
    EXPECT_EQ(changes, 1);
    picker->SetMultiSelect(true); // keeps book 1
    EXPECT_EQ(changes, 1);
    picker->SetValue("1,2,3");
    EXPECT_EQ(changes, 2);
    picker->SetShowAllSelect(true);
    EXPECT_EQ(changes, 2);
}

TEST_F(BookPicker, BookTypeNamesTheDictionary) {
    host.dictionaries["基金账套"] = {{"8", "基金甲"}};
    // Set before SetBookType, which reloads the list and picks its starting book from the host.
    host.accountBook = "8";
    picker->SetBookType("基金帐套");
    EXPECT_EQ(picker->Books(), QList<int>{8});
    EXPECT_EQ(picker->Value(), "8");
}

TEST_F(BookPicker, ReloadKeepsChosenBooksStillListed) {
    picker->SetMultiSelect(true);
    picker->SetValue("1,3");
    host.dictionaries["用户账套"] = {{"3", "丙信托"}, {"4", "丁信托"}};
    picker->Reload();
    // Book 1 has left the list and is dropped, while book 3 stays chosen.
    EXPECT_EQ(picker->Value(), "3");
    host.dictionaries["用户账套"] = {{"4", "丁信托"}};
    host.accountBook = "4";
    picker->Reload();
    // None of the chosen books survives this reload, so the picker falls back to the host's
    // current book.
    EXPECT_EQ(picker->Value(), "4");
}

// An id must be a number and appear for the first time. The second "1" is dropped, so book 1 keeps
// the name 甲.
TEST_F(BookPicker, EntriesWithoutUsableIdsAreLeftOut) {
    host.dictionaries["用户账套"] = {
        {"1", "甲"}, {"x", "坏"}, {"", "空"}, {"1", "重复"}, {"5", "戊"}};
    picker->Reload();
    EXPECT_EQ(picker->Books(), (QList<int>{1, 5}));
    EXPECT_EQ(picker->Items(), (QStringList{"1_甲", "5_戊"}));
}

TEST_F(BookPicker, RightsComeFromTheHost) {
    // Granted after the picker was built, so the rights cannot come from a copy taken at
    // construction. A book without a grant answers 0.
    host.bookGrants = {{1, 15}, {2, 8}};
    EXPECT_EQ(picker->GetBookGrant(1), 15);
    EXPECT_EQ(picker->GetBookGrant(2), 8);
    EXPECT_EQ(picker->GetBookGrant(3), 0);
}

TEST_F(BookPicker, EntryIDIsKept) {
    picker->SetEntryID(1);
    EXPECT_EQ(picker->EntryID(), 1);
    EXPECT_EQ(picker->property("EntryID").toInt(), 1);
    EXPECT_EQ(picker->Value(), "2");
}

// A plain TEST, so no ScriptedHost exists while it runs; the picker must come up empty and grant
// nothing.
TEST(BookPickerWithoutHost, IsEmpty) {
    TqnComboBook picker;
    EXPECT_TRUE(picker.Books().isEmpty());
    EXPECT_EQ(picker.Value(), "");
    EXPECT_EQ(picker.GetBookGrant(1), 0);
}
