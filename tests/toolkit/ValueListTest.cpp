/*
 * Checks a drop-down list that pairs each shown item with a stored value, and the text-only list
 * it builds on. Tests choose an entry by value, text, index or key event, or keep an entry that is
 * not listed, and then read back the index, value and text, which must agree. An index of -1
 * stands for no choice. The fixture's counter records how often Change is raised.
 */
#include "platform/toolkit/TqnComboBoxValue.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {
struct ShareClass : ::testing::Test {
    TqnComboBoxValue list;
    int changes = 0;
    void SetUp() override {
        list.AddItemValue("普通", "1");
        list.AddItemValue("优先级", "2");
        list.AddItemValue("次级", "3");
        // Connected after the items are added, so a Change raised while filling the list would not
        // be counted and each test starts from 0.
        QObject::connect(&list, &TComboBox::Change, [this] { ++changes; });
    }
};
} // namespace

TEST_F(ShareClass, ItemsAndValuesStayParallel) {
    EXPECT_EQ(list.Items(), (QStringList{"普通", "优先级", "次级"}));
    EXPECT_EQ(list.Values(), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(list.ItemIndex(), 0); // the first item is chosen when it is added
    EXPECT_EQ(list.Value(), "1");
}

TEST_F(ShareClass, ValueChoosesTheItem) {
    struct Case {
        QString value;
        int index;
        QString readBack, text;
    } cases[] = {
        {"2", 1, "2", "优先级"}, {"3", 2, "3", "次级"}, {"9", -1, "", ""},
        {"", -1, "", ""},        {"1", 0, "1", "普通"},
    };
    // The cases share one list, so each starts from the choice the last one left. 9 is no item's
    // value and clears the choice; the last row shows that an item can be chosen again from there.
    for (const Case& c : cases) {
        list.SetValue(c.value);
        EXPECT_EQ(list.ItemIndex(), c.index) << c.value.toStdString();
        EXPECT_EQ(list.Value(), c.readBack) << c.value.toStdString();
        EXPECT_EQ(list.Text(), c.text) << c.value.toStdString();
        // The value must also be reachable by name through Qt's property system, for callers that
        // hold only a QObject.
        EXPECT_EQ(list.property("Value").toString(), c.readBack);
    }
}

TEST_F(ShareClass, ChangeOnlyWhenTheChoiceChanges) {
    // The fixture has already left 1 chosen, so setting it again changes nothing.
    list.SetValue("1");
    EXPECT_EQ(changes, 0);
    list.SetValue("3");
    // SetValue("3") already chose index 2, so this call must not raise Change again.
    list.SetItemIndex(2);
    EXPECT_EQ(changes, 1);
    list.SetItemIndex(7); // outside the list: nothing chosen
    EXPECT_EQ(list.ItemIndex(), -1);
    EXPECT_EQ(changes, 2);
}

TEST_F(ShareClass, ReadOnlyRefusesTheUserButNotCode) {
    list.SetReadOnly(true);
    // The same key is sent twice: under read-only it leaves 1 in place, and later it moves the
    // choice from 2 to 3.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(&list, &down);
    EXPECT_EQ(list.Value(), "1");
    list.showPopup();
    EXPECT_FALSE(list.view()->isVisible());
    list.SetValue("2");
    EXPECT_EQ(list.Value(), "2");

    list.SetReadOnly(false);
    QApplication::sendEvent(&list, &down);
    EXPECT_EQ(list.Value(), "3");
}

TEST_F(ShareClass, ClearEmptiesItemsAndValues) {
    list.clear();
    // If clear emptied the items but not the values, the old values would stay in front and this
    // item would read back 1 instead of 0.
    list.AddItemValue("", "0");
    EXPECT_EQ(list.Values(), QStringList{"0"});
    EXPECT_EQ(list.Value(), "0");
}

TEST(DropDownList, TextChoosesTheItemWithExactlyThatText) {
    TComboBox funds;
    funds.addItems({"F001", "F002", "f003"});
    funds.SetDropDownCount(16);
    EXPECT_EQ(funds.DropDownCount(), 16);
    struct Case {
        QString text;
        int index;
    } cases[] = {{"F002", 1}, {"F003", -1}, {"f003", 2}, {"", -1}, {"F00", -1}};
    // Only an exact match chooses an item: f003 is found at index 2, while F003 differs in case
    // and F00 is only a prefix, so both give -1.
    for (const Case& c : cases) {
        funds.SetText(c.text);
        EXPECT_EQ(funds.ItemIndex(), c.index) << c.text.toStdString();
    }
}

// At most one extra entry exists at a time, at the end, with the value itself as its text. Keeping
// 7 adds it at index 3, keeping 8 replaces it there, and keeping the listed 2 removes it and
// chooses index 1. The order of the rows matters, since each works on the list the one before
// left.
TEST_F(ShareClass, KeepValueKeepsAValueNoItemHas) {
    struct Case {
        QString value;
        QStringList items; // after keeping it
        int index;
        QString readBack;
    } cases[] = {
        {"7", {"普通", "优先级", "次级", "7"}, 3, "7"},
        {"7", {"普通", "优先级", "次级", "7"}, 3, "7"}, // kept again: still one extra item
        {"8", {"普通", "优先级", "次级", "8"}, 3, "8"}, // replaces the earlier one
        {"2", {"普通", "优先级", "次级"}, 1, "2"},      // a listed value drops it
        {"", {"普通", "优先级", "次级"}, -1, ""},
    };
    for (const Case& c : cases) {
        list.KeepValue(c.value);
        EXPECT_EQ(list.Items(), c.items) << c.value.toStdString();
        EXPECT_EQ(list.ItemIndex(), c.index) << c.value.toStdString();
        EXPECT_EQ(list.Value(), c.readBack) << c.value.toStdString();
    }
}

TEST_F(ShareClass, AKeptValueRaisesChangeOnceAndLetsTheUserPickAnother) {
    list.KeepValue("7");
    EXPECT_EQ(changes, 1);
    list.KeepValue("7");
    EXPECT_EQ(changes, 1);
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    // Up moves from the kept entry at index 3 to index 2, whose value is 3, and counts as a second
    // change.
    QApplication::sendEvent(&list, &up);
    EXPECT_EQ(list.Value(), "3");
    EXPECT_EQ(changes, 2);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(&list, &down); // the kept value stays on offer
    EXPECT_EQ(list.Value(), "7");
    list.clear();
    list.AddItemValue("普通", "1");
    // After clear the list must have forgotten its kept entry; a remembered one could make this
    // call remove the wrong item.
    list.KeepValue("1");
    EXPECT_EQ(list.Values(), QStringList{"1"});
}

TEST(DropDownList, KeepTextKeepsATextNoItemHas) {
    TComboBox funds;
    funds.addItems({"F001", "F002"});
    funds.KeepText("F999");
    EXPECT_EQ(funds.Items(), (QStringList{"F001", "F002", "F999"}));
    EXPECT_EQ(funds.Text(), "F999");
    funds.SetItemIndex(0); // the user picks another; the kept text stays on offer
    EXPECT_EQ(funds.Items(), (QStringList{"F001", "F002", "F999"}));
    funds.KeepText("f001"); // texts match exactly
    EXPECT_EQ(funds.Items(), (QStringList{"F001", "F002", "f001"}));
    EXPECT_EQ(funds.ItemIndex(), 2);
    funds.KeepText("F002");
    EXPECT_EQ(funds.Items(), (QStringList{"F001", "F002"}));
    EXPECT_EQ(funds.Text(), "F002");
    funds.KeepText("");
    EXPECT_EQ(funds.ItemIndex(), -1);
    // Keeping the listed F002 had already dropped the extra entry, so two items remain.
    EXPECT_EQ(funds.count(), 2);
}
