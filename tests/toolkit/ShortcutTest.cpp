/*
 * Tests which ActionList gets a key when several frames in one window claim the same shortcuts.
 * PressKey offers the key to the window's shortcuts first, the matching action runs its handler,
 * and the handler counts the run under the action's name in its TestFrame. The parameterized tests
 * repeat each scenario for each entry of frameKeys, while the plain tests cover separate windows,
 * a focused edit and a changed shortcut.
 */
#include "KeyInput.h"

#include "platform/toolkit/ActionList.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {
// A frame with the five commands whose keys the frame in front takes.
struct TestFrame {
    // Plain pointers: the widget belongs to its parent widget, and destroying a TestFrame does not
    // delete it.
    QWidget* widget;
    ActionList* list;
    QMap<QString, int> runs;

    explicit TestFrame(QWidget* parent, const QString& name) {
        widget = new QWidget(parent);
        widget->setObjectName(name);
        widget->setFocusPolicy(Qt::StrongFocus);
        // The parent must already have a layout, so the tests install a QVBoxLayout before they
        // build a frame.
        parent->layout()->addWidget(widget);
        list = new ActionList(widget);
        const struct {
            const char* name;
            QKeySequence key;
        } commands[] = {
            {"acOpen", QKeySequence(Qt::Key_Return)},       {"acAdd", QKeySequence(Qt::Key_Insert)},
            {"acDel", QKeySequence(Qt::Key_Delete)},        {"acRefresh", QKeySequence(Qt::Key_F5)},
            {"acFind", QKeySequence(Qt::CTRL | Qt::Key_F)},
        };
        for (const auto& command : commands) {
            Action* action = list->AddAction(command.name, command.name, -1, command.key);
            const QString actionName = command.name;
            // The handler keeps the address of this TestFrame, so the object must not be moved or
            // copied once built. The fixture therefore holds its frames through unique_ptr.
            action->SetOnExecute([this, actionName] { ++runs[actionName]; });
        }
    }
};

struct Key {
    const char* action;
    int key;
    Qt::KeyboardModifiers modifiers;
};
// GoogleTest finds this by argument lookup and uses it to show the parameter in readable form when
// a test fails.
void PrintTo(const Key& key, std::ostream* out) {
    *out << key.action << " key " << QKeySequence(key.key | key.modifiers).toString().toStdString();
}

// acOpen appears twice because the keypad's Enter is a different key code from Return. The frame
// registers only Return, yet both must run the command.
const Key frameKeys[] = {
    {"acOpen", Qt::Key_Return, Qt::NoModifier}, {"acOpen", Qt::Key_Enter, Qt::KeypadModifier},
    {"acAdd", Qt::Key_Insert, Qt::NoModifier},  {"acDel", Qt::Key_Delete, Qt::NoModifier},
    {"acRefresh", Qt::Key_F5, Qt::NoModifier},  {"acFind", Qt::Key_F, Qt::ControlModifier},
};

struct ShortcutFixture : ::testing::TestWithParam<Key> {
    QWidget window;
    std::unique_ptr<TestFrame> first;
    std::unique_ptr<TestFrame> second;
    void SetUp() override {
        // Has to come before the frames, whose constructor adds their widget to this layout.
        new QVBoxLayout(&window);
        first = std::make_unique<TestFrame>(&window, "first");
        second = std::make_unique<TestFrame>(&window, "second");
        ASSERT_TRUE(ShowActive(&window));
    }
    void Press() { PressKey(&window, GetParam().key, GetParam().modifiers); }
    // A command that never ran has no entry in the map, and value() then gives 0.
    int Runs(const TestFrame& frame) { return frame.runs.value(GetParam().action); }
};
} // namespace

TEST_P(ShortcutFixture, OnlyTheListInFrontActs) {
    // Nothing has been brought to front yet, and the frame built first gets the key. The counts of
    // first and second then go from 1/0 to 1/1 and 2/1 as the front changes.
    Press();
    EXPECT_EQ(Runs(*first), 1);
    EXPECT_EQ(Runs(*second), 0);

    second->list->BringToFront();
    Press();
    EXPECT_EQ(Runs(*first), 1);
    EXPECT_EQ(Runs(*second), 1);

    // The static form takes the frame's widget instead of the list.
    ActionList::BringToFront(first->widget);
    Press();
    EXPECT_EQ(Runs(*first), 2);
    EXPECT_EQ(Runs(*second), 1);
}

TEST_P(ShortcutFixture, DisabledCommandInFrontSwallowsItsKey) {
    second->list->BringToFront();
    // The disabled action still claims the key: it does not run itself, and the enabled one in the
    // frame behind does not run either.
    second->list->FindAction(GetParam().action)->SetEnabled(false);
    Press();
    EXPECT_EQ(Runs(*first), 0);
    EXPECT_EQ(Runs(*second), 0);
}

TEST_P(ShortcutFixture, HiddenFrameLeavesItsKeysToTheOneBehind) {
    second->list->BringToFront();
    second->widget->hide();
    Press();
    EXPECT_EQ(Runs(*first), 1);
    // Showing the frame again is enough to get its keys back; its place in front was kept while it
    // was hidden.
    second->widget->show();
    Press();
    EXPECT_EQ(Runs(*second), 1);
    EXPECT_EQ(Runs(*first), 1);
}

TEST_P(ShortcutFixture, DestroyedFrontListHandsOver) {
    second->list->BringToFront();
    // The widget goes first, while the TestFrame that its handlers point to still exists; after
    // reset() the pointer to the widget would be gone.
    delete second->widget;
    second.reset();
    Press();
    EXPECT_EQ(Runs(*first), 1);
}

INSTANTIATE_TEST_SUITE_P(FrameKeys, ShortcutFixture, ::testing::ValuesIn(frameKeys));

TEST(Shortcuts, EachWindowKeepsItsOwnKeys) {
    QWidget windowA;
    QWidget windowB;
    new QVBoxLayout(&windowA);
    new QVBoxLayout(&windowB);
    TestFrame a(&windowA, "a");
    TestFrame b(&windowB, "b");
    ASSERT_TRUE(ShowActive(&windowB));
    // Both frames use F5, but only the one in the active window may count it. After the switch to
    // windowA, b must stay at 1.
    PressKey(&windowB, Qt::Key_F5);
    EXPECT_EQ(b.runs.value("acRefresh"), 1);
    EXPECT_EQ(a.runs.value("acRefresh"), 0);
    ASSERT_TRUE(ShowActive(&windowA));
    PressKey(&windowA, Qt::Key_F5);
    EXPECT_EQ(a.runs.value("acRefresh"), 1);
    EXPECT_EQ(b.runs.value("acRefresh"), 1);
}

TEST(Shortcuts, FocusedEditKeepsItsEditingKeys) {
    QWidget window;
    new QVBoxLayout(&window);
    TestFrame frame(&window, "frame");
    auto* edit = new QLineEdit("abc", frame.widget);
    ASSERT_TRUE(ShowActive(&window));
    edit->setFocus();
    // With the cursor before the "a", Delete has a character to remove and leaves "bc". The edit
    // claims this key ahead of the frame's acDel, whereas F5 means nothing to it and still reaches
    // acRefresh.
    edit->home(false);
    PressKey(&window, Qt::Key_Delete);
    EXPECT_EQ(edit->text(), "bc");
    EXPECT_EQ(frame.runs.value("acDel"), 0);
    PressKey(&window, Qt::Key_F5);
    EXPECT_EQ(frame.runs.value("acRefresh"), 1);
}

TEST(Shortcuts, ChangedShortcutTakesEffect) {
    QWidget window;
    new QVBoxLayout(&window);
    TestFrame frame(&window, "frame");
    ASSERT_TRUE(ShowActive(&window));
    frame.list->FindAction("acRefresh")->SetShortCut(QKeySequence(Qt::Key_F6));
    // The old key must be dead, not merely joined by the new one, so F5 is tried before F6.
    PressKey(&window, Qt::Key_F5);
    EXPECT_EQ(frame.runs.value("acRefresh"), 0);
    PressKey(&window, Qt::Key_F6);
    EXPECT_EQ(frame.runs.value("acRefresh"), 1);
}
