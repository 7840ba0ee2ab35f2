/*
 * Exercises PopupMenu as a list of named actions that can also be reached through caption paths.
 * The fixture builds one menu of seven entries, and its tests look entries up by name, move the
 * default mark and resolve paths split at "|", with or without adding the missing levels. The
 * remaining tests use menus of their own for caption cleaning, radio groups and the handler that
 * runs before the menu opens.
 */
#include "platform/toolkit/PopupMenu.h"

#include <QActionGroup>

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {
// The frame's popup menu, in its order.
struct FrameMenu : ::testing::Test {
    PopupMenu menu;
    // Positions matter to the tests: NacOpen is 0, the hidden Nac_Sep1 is 2, NacAdd is 3 and
    // NacRefresh is 6.
    void SetUp() override {
        menu.AddItem("NacOpen", "查看");
        menu.AddItem("NacVerify", "复核");
        menu.AddSeparator("Nac_Sep1")->setVisible(false);
        menu.AddItem("NacAdd", "新建");
        menu.AddItem("NacEdit", "&编辑");
        menu.AddSeparator("Nac_Sep2");
        menu.AddItem("NacRefresh", "刷新\tF5");
    }
};
} // namespace

TEST_F(FrameMenu, ItemsByComponentName) {
    ASSERT_NE(menu.Item("NacEdit"), nullptr);
    EXPECT_EQ(menu.Item("NacEdit")->text(), "&编辑");
    EXPECT_TRUE(menu.Item("Nac_Sep1")->isSeparator());
    EXPECT_FALSE(menu.Item("Nac_Sep1")->isVisible());
    EXPECT_EQ(menu.Item("NacNone"), nullptr);
    // Hidden entries keep their place: two items and the invisible separator come before NacAdd,
    // which gives 3.
    EXPECT_EQ(menu.actions().indexOf(menu.Item("NacAdd")), 3);
}

TEST_F(FrameMenu, OneDefaultItem) {
    menu.SetDefaultItem(menu.Item("NacEdit"));
    EXPECT_EQ(menu.DefaultItem(), menu.Item("NacEdit"));
    // Choosing another default replaces the earlier one; no clearing call is needed in between.
    menu.SetDefaultItem(menu.Item("NacOpen"));
    EXPECT_EQ(menu.DefaultItem(), menu.Item("NacOpen"));
    menu.SetDefaultItem(nullptr);
    EXPECT_EQ(menu.DefaultItem(), nullptr);
}

TEST_F(FrameMenu, PathsFindExistingItems) {
    struct Case {
        QString path;
        const char* expected;
    } cases[] = {
        {"编辑", "NacEdit"},                             // accelerator mark ignored
        {"&刷新", "NacRefresh"},                         // shortcut text ignored
        {"新建", "NacAdd"},      {"查看|子项", nullptr}, // no submenu and nothing added
        {"删除", nullptr},       {"", nullptr},
    };
    for (const Case& c : cases) {
        QAction* found = menu.FindPath(c.path, false);
        QAction* expected = c.expected ? menu.Item(c.expected) : nullptr;
        EXPECT_EQ(found, expected) << c.path.toStdString();
    }
    // Five items and two separators, as built by SetUp: lookups with false add nothing, even when
    // a path fails halfway.
    EXPECT_EQ(menu.actions().size(), 7);
}

TEST_F(FrameMenu, PathsAddMissingLevelsAtTheEnd) {
    QAction* shown = menu.FindPath("显示|账套名称", true);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(), "账套名称");
    // The first path part became a new last entry that carries a submenu, while FindPath returned
    // the entry for the last part, not this one.
    QAction* top = menu.actions().last();
    EXPECT_EQ(top->text(), "显示");
    ASSERT_NE(top->menu(), nullptr);
    EXPECT_EQ(top->menu()->actions(), QList<QAction*>{shown});

    // The existing first level is reused, so only the second level grows. The same path asked for
    // again returns the same action with either flag, and the top menu ends at 7 + 1 = 8 entries.
    QAction* second = menu.FindPath("显示|基金代码", true);
    EXPECT_EQ(top->menu()->actions(), (QList<QAction*>{shown, second}));
    EXPECT_EQ(menu.FindPath("显示|账套名称", true), shown);
    EXPECT_EQ(menu.FindPath("显示|账套名称", false), shown);
    EXPECT_EQ(menu.actions().size(), 8);
}

TEST_F(FrameMenu, PathLettersMatchWithoutCase) {
    QAction* item = menu.FindPath("Show|Fund Code", true);
    EXPECT_EQ(menu.FindPath("SHOW|fund code", false), item);
    // With adding allowed, a match that failed on case or on the "&" would create a second branch
    // and return a different action.
    EXPECT_EQ(menu.FindPath("s&how|FUND CODE", true), item);
}

TEST(PopupMenu, PlainCaptions) {
    struct Case {
        // A single "&" is dropped, a double one becomes one, and a tab cuts off the rest, so
        // "刷新\tF5" gives "刷新". A trailing "&" with nothing behind it disappears.
        QString text, plain;
    } cases[] = {
        {"&Open", "Open"}, {"Save && Close", "Save & Close"}, {"刷新\tF5", "刷新"}, {"a&", "a"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PopupMenu::PlainCaption(c.text), c.plain) << c.text.toStdString();
}

TEST(PopupMenu, RadioItemsOfOneGroupTickThemselves) {
    PopupMenu menu(nullptr, "PopupMenuSelect");
    QAction* single = menu.AddRadioItem("N_SingleSelect", "单选", 1);
    QAction* multi = menu.AddRadioItem("N_MultiSelect", "多选", 1);
    // The last argument is the group. N_Other is in group 2, so its tick survives each choice made
    // between the two items of group 1.
    QAction* other = menu.AddRadioItem("N_Other", "其它", 2);
    single->setChecked(true);
    other->setChecked(true);
    multi->trigger();
    EXPECT_TRUE(multi->isChecked());
    EXPECT_FALSE(single->isChecked());
    EXPECT_TRUE(other->isChecked());
    multi->trigger(); // choosing the ticked one keeps it ticked
    EXPECT_TRUE(multi->isChecked());
    single->trigger();
    EXPECT_TRUE(single->isChecked());
    EXPECT_FALSE(multi->isChecked());
}

TEST(PopupMenu, OpeningRunsTheHandlerFirst) {
    PopupMenu menu;
    QObject owner;
    QStringList seen;
    menu.AddItem("NacAdd", "新建");
    menu.SetOnPopup(
        [&] {
            // Records "0" when the handler runs while the menu is still hidden, which is what lets
            // it add entries in time for this opening.
            seen << QString::number(menu.isVisible());
            menu.AddItem("NacLate", "后加");
        },
        &owner);
    EXPECT_EQ(menu.OnPopupOwner(), &owner);
    menu.popup(QPoint(0, 0));
    EXPECT_EQ(seen, QStringList{"0"});
    EXPECT_NE(menu.Item("NacLate"), nullptr);
    menu.hide();
    // Removing the handler also forgets its owner. The second popup must leave the list at one
    // entry.
    menu.SetOnPopup(nullptr);
    EXPECT_EQ(menu.OnPopupOwner(), nullptr);
    menu.popup(QPoint(0, 0));
    menu.hide();
    EXPECT_EQ(seen.size(), 1);
}
