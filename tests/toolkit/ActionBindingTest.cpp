/*
 * Tests that a tool button or menu item bound to an action shows that action's caption, hint,
 * picture, enabled state and visibility, and runs its handler when clicked. The fixture builds two
 * lists on two child widgets of one form, each holding an action named acAdd, so a test can move
 * one control from one action to the other. Each handler raises its own counter, which tells the
 * actions apart. Changes made after binding must reach the control without another call to
 * BindAction.
 */
#include "platform/toolkit/ActionBinding.h"
#include "platform/toolkit/ActionList.h"

#include <QAction>
#include <QMenu>
#include <QPixmap>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {
QIcon Coloured(Qt::GlobalColor colour) {
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

// Two frames with the same commands, as the main form's toolbar sees them.
struct BindingFixture : ::testing::Test {
    // Members are built in this order and destroyed in reverse, so the form must come before the
    // frames and the button that take it as parent, and the images before the lists that point at
    // them.
    QWidget form;
    ImageList images;
    QWidget frameA{&form};
    QWidget frameB{&form};
    ActionList listA{&frameA};
    ActionList listB{&frameB};
    Action* addA = listA.AddAction("acAdd", "新建", 1, QKeySequence(Qt::Key_Insert));
    Action* addB = listB.AddAction("acAdd", "新建记录", 0);
    QToolButton* button = new QToolButton(&form);
    int runsA = 0;
    int runsB = 0;

    void SetUp() override {
        // The order of adding fixes the indexes: red is 0, used by addB, and blue is 1, used by
        // addA.
        images.Add(Coloured(Qt::red));
        images.Add(Coloured(Qt::blue));
        listA.SetImages(&images);
        listB.SetImages(&images);
        addA->SetOnExecute([this] { ++runsA; });
        addB->SetOnExecute([this] { ++runsB; });
        // The text before the bar becomes the tool tip, the text after it the status tip.
        addA->SetHint("新建|新建一条记录");
    }
};

// One pixel is enough to recognise a picture, because each test image is a single solid colour.
QRgb CornerColour(const QIcon& icon) {
    return icon.pixmap(16, 16).toImage().pixel(0, 0);
}
} // namespace

TEST_F(BindingFixture, ButtonShowsTheActionAndRunsIt) {
    BindAction(button, addA);
    EXPECT_EQ(BoundAction(button), addA);
    EXPECT_EQ(button->text(), "新建");
    EXPECT_EQ(button->toolTip(), "新建");
    EXPECT_EQ(button->statusTip(), "新建一条记录");
    EXPECT_EQ(CornerColour(button->icon()), QColor(Qt::blue).rgb());
    EXPECT_TRUE(button->isEnabled());
    button->click();
    EXPECT_EQ(runsA, 1);
}

TEST_F(BindingFixture, ButtonFollowsChanges) {
    BindAction(button, addA);
    addA->SetCaption("添加");
    EXPECT_EQ(button->text(), "添加");
    addA->SetImageIndex(0);
    EXPECT_EQ(CornerColour(button->icon()), QColor(Qt::red).rgb());
    // The list holds two pictures, so 7 has none and the button must lose the red one it had.
    addA->SetImageIndex(7);
    EXPECT_TRUE(button->icon().isNull());
    addA->SetEnabled(false);
    EXPECT_FALSE(button->isEnabled());
    // Enabled again first, so that the next false can only come from the missing handler.
    addA->SetEnabled(true);
    addA->SetOnExecute(nullptr);
    EXPECT_FALSE(button->isEnabled());
    addA->SetVisible(false);
    // The form is never shown, so isVisible() would be false either way; isHidden() tells whether
    // the button itself was hidden.
    EXPECT_TRUE(button->isHidden());
    addA->SetVisible(true);
    EXPECT_FALSE(button->isHidden());
}

TEST_F(BindingFixture, RebindingFollowsOnlyTheNewAction) {
    BindAction(button, addA);
    BindAction(button, addB);
    EXPECT_EQ(BoundAction(button), addB);
    EXPECT_EQ(button->text(), "新建记录");
    EXPECT_EQ(CornerColour(button->icon()), QColor(Qt::red).rgb());
    button->click();
    EXPECT_EQ(runsA, 0);
    EXPECT_EQ(runsB, 1);
    // The first action still exists, but its changes must no longer reach the button.
    addA->SetCaption("旧的");
    addA->SetEnabled(false);
    EXPECT_EQ(button->text(), "新建记录");
    EXPECT_TRUE(button->isEnabled());
}

TEST_F(BindingFixture, UnbindingKeepsTheLookAndStopsRunning) {
    BindAction(button, addA);
    // A null action unbinds: the button keeps its last text, but a click reaches no handler.
    BindAction(button, nullptr);
    EXPECT_EQ(BoundAction(button), nullptr);
    EXPECT_EQ(button->text(), "新建");
    button->click();
    EXPECT_EQ(runsA, 0);
}

TEST_F(BindingFixture, ActionDestroyedLeavesAnUnboundButton) {
    BindAction(button, addB);
    // The binding must notice the deletion, or BoundAction would return a dangling pointer.
    delete addB;
    EXPECT_EQ(BoundAction(button), nullptr);
    button->click();
    EXPECT_EQ(runsB, 0);
}

TEST_F(BindingFixture, DisabledBoundActionDoesNotRun) {
    BindAction(button, addA);
    addA->SetOnUpdate([](Action& a) { a.SetEnabled(false); });
    // The update rule runs before the command, so a stale button state cannot run it.
    addA->SetEnabled(true);
    ASSERT_TRUE(button->isEnabled());
    button->click();
    EXPECT_EQ(runsA, 0);
    EXPECT_FALSE(button->isEnabled());
}

TEST_F(BindingFixture, ToolBarButtonIsHiddenThroughItsBarItem) {
    QToolBar bar(&form);
    auto* barButton = new QToolButton;
    // A tool bar shows and hides an added widget through the QAction that addWidget returns, so
    // the binding has to set visibility there and not on the button.
    QAction* place = bar.addWidget(barButton);
    BindAction(barButton, addA);
    addA->SetVisible(false);
    EXPECT_FALSE(place->isVisible());
    addA->SetVisible(true);
    EXPECT_TRUE(place->isVisible());
}

TEST_F(BindingFixture, MenuItemShowsCaptionAndShortcutAndRuns) {
    QMenu menu;
    QAction* item = menu.addAction("x");
    BindAction(item, addA);
    // A menu draws the text after the tab in its shortcut column. The item's own shortcut stays
    // empty, so the key is displayed without the item answering to it.
    EXPECT_EQ(item->text(),
              "新建\t" + QKeySequence(Qt::Key_Insert).toString(QKeySequence::NativeText));
    EXPECT_TRUE(item->shortcut().isEmpty());
    item->trigger();
    EXPECT_EQ(runsA, 1);
    addA->SetVisible(false);
    EXPECT_FALSE(item->isVisible());
    addA->SetOnExecute(nullptr);
    EXPECT_FALSE(item->isEnabled());
    // The item arrives hidden and disabled from addA. Rebinding must bring over the whole state of
    // addB, which has no shortcut and so no tab in the text.
    BindAction(item, addB);
    EXPECT_EQ(item->text(), "新建记录");
    EXPECT_TRUE(item->isVisible());
    item->trigger();
    EXPECT_EQ(runsB, 1);
}
