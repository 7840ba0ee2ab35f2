/*
 * Tests the rules of an action and its list: an action counts as enabled only while it has a
 * handler, Execute runs the update rule before deciding whether to run, and Changed is emitted
 * once per real change. Update rules also run without Execute, through UpdateActions for one list,
 * through RunIdleUpdates across lists, or from an idle event loop. The last tests cover a rule
 * that deletes another list and the splitting of a hint into its two parts.
 */
#include "platform/toolkit/ActionList.h"

#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {
struct ActionFixture : ::testing::Test {
    QWidget owner;
    ActionList list{&owner};
    Action* action = list.AddAction("acAdd", "新建", 2, QKeySequence(Qt::Key_Insert));
    int runs = 0;
    // Kept out of the setup so that a test can start with an action that has no handler.
    void GiveHandler() {
        action->SetOnExecute([this] { ++runs; });
    }
};
} // namespace

TEST_F(ActionFixture, WithoutHandlerIsDisabledAndDoesNotRun) {
    EXPECT_FALSE(action->Enabled());
    // Asking for enabled does not make up for the missing handler, so Enabled() stays false.
    action->SetEnabled(true);
    EXPECT_FALSE(action->Enabled());
    EXPECT_FALSE(action->Execute());
    EXPECT_EQ(runs, 0);
}

TEST_F(ActionFixture, HandlerEnablesAndRemovingItDisablesAgain) {
    int changed = 0;
    // Giving or removing the handler flips the reported enabled state, so each of the two steps
    // must emit Changed once.
    QObject::connect(action, &Action::Changed, [&] { ++changed; });
    GiveHandler();
    EXPECT_TRUE(action->Enabled());
    EXPECT_EQ(changed, 1);
    EXPECT_TRUE(action->Execute());
    EXPECT_EQ(runs, 1);

    action->SetOnExecute(nullptr);
    EXPECT_FALSE(action->Enabled());
    EXPECT_EQ(changed, 2);
    EXPECT_FALSE(action->Execute());
    EXPECT_EQ(runs, 1);
}

TEST_F(ActionFixture, DisabledActionDoesNotRun) {
    GiveHandler();
    action->SetEnabled(false);
    EXPECT_FALSE(action->Execute());
    EXPECT_EQ(runs, 0);
}

TEST_F(ActionFixture, ExecuteBringsTheStateUpToDateFirst) {
    GiveHandler();
    bool allowed = false;
    // The rule reads the flag by reference, so the same action is refused while it is false and
    // runs once it is true, with no SetEnabled call from outside.
    action->SetOnUpdate([&](Action& a) { a.SetEnabled(allowed); });
    EXPECT_FALSE(action->Execute());
    allowed = true;
    EXPECT_TRUE(action->Execute());
    EXPECT_EQ(runs, 1);
}

TEST_F(ActionFixture, ChangedOnlyOnRealChanges) {
    // No handler is set, so Enabled() is false from the start, yet SetEnabled(false) must still
    // emit: the flag it sets changes even though the reported state does not.
    const std::function<void()> setters[] = {
        [&] { action->SetCaption("编辑"); }, [&] { action->SetHint("编辑|编辑记录"); },
        [&] { action->SetImageIndex(3); },   [&] { action->SetShortCut(QKeySequence(Qt::Key_F5)); },
        [&] { action->SetVisible(false); },  [&] { action->SetEnabled(false); },
    };
    for (const auto& set : setters) {
        int changed = 0;
        // Each setter runs twice with the same value, and the second call must stay silent. The
        // connection is cut every round because its lambda refers to a counter local to that
        // round.
        const auto connection = QObject::connect(action, &Action::Changed, [&] { ++changed; });
        set();
        set();
        QObject::disconnect(connection);
        EXPECT_EQ(changed, 1);
    }
}

TEST_F(ActionFixture, PublishedPropertiesReadByName) {
    action->SetHint("新建记录");
    EXPECT_EQ(action->property("Caption").toString(), "新建");
    EXPECT_EQ(action->property("ImageIndex").toInt(), 2);
    EXPECT_EQ(action->property("Hint").toString(), "新建记录");
    EXPECT_EQ(action->property("ShortCut").value<QKeySequence>(), QKeySequence(Qt::Key_Insert));
    EXPECT_EQ(list.FindAction("acAdd"), action);
    EXPECT_EQ(list.FindAction("acNone"), nullptr);
}

TEST_F(ActionFixture, UpdateRulesRunOnDemandForEveryList) {
    QWidget otherOwner;
    ActionList other(&otherOwner, "ActionList2");
    Action* refresh = other.AddAction("acRefresh", "刷新");
    int firstRuns = 0;
    int secondRuns = 0;
    action->SetOnUpdate([&](Action&) { ++firstRuns; });
    refresh->SetOnUpdate([&](Action&) { ++secondRuns; });
    RunIdleUpdates();
    EXPECT_EQ(firstRuns, 1);
    EXPECT_EQ(secondRuns, 1);
    // This runs the rules of its own list alone, so the counts go from 1 and 1 to 2 and 1.
    list.UpdateActions();
    EXPECT_EQ(firstRuns, 2);
    EXPECT_EQ(secondRuns, 1);
}

TEST_F(ActionFixture, UpdateRulesRunWhenTheEventLoopIsIdle) {
    QEventLoop loop;
    int passes = 0;
    action->SetOnUpdate([&](Action& a) {
        ++passes;
        a.SetCaption("已更新");
        loop.quit();
    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit); // only a guard against a hang
    loop.exec();
    // The rule refers to the local loop and counter, while the action lives on in the fixture, so
    // it must be removed before the test body ends.
    action->SetOnUpdate(nullptr);
    // The number of idle passes before the loop stops is not fixed, so one is the least to expect.
    EXPECT_GE(passes, 1);
    EXPECT_EQ(action->Caption(), "已更新");
}

TEST_F(ActionFixture, RuleMayDestroyAnotherList) {
    QWidget otherOwner;
    auto* other = new ActionList(&otherOwner, "ActionList2");
    Action* victim = other->AddAction("acClose", "关闭");
    int victimRuns = 0;
    victim->SetOnUpdate([&](Action&) { ++victimRuns; });
    action->SetOnUpdate([&](Action&) { delete other; });
    RunIdleUpdates(); // the front list runs first and deletes the one behind
    EXPECT_EQ(victimRuns, 0);
    // Only the pointer's value is compared here, since the list behind it has been deleted.
    EXPECT_FALSE(ActionList::Order().contains(other));
}

TEST(Hints, ShortAndLongParts) {
    struct Case {
        QString hint, shortPart, longPart;
    } cases[] = {
        {"打印|打印预览", "打印", "打印预览"},
        {"导出|导出到Excel文件", "导出", "导出到Excel文件"},
        {"新建", "新建", "新建"},
        {"", "", ""},
        {"a|b|c", "a", "b|c"},
    };
    // A hint without a bar serves as both parts. Only the first bar splits, so "a|b|c" gives "a"
    // and "b|c".
    for (const Case& c : cases) {
        EXPECT_EQ(ShortHint(c.hint), c.shortPart) << c.hint.toStdString();
        EXPECT_EQ(LongHint(c.hint), c.longPart) << c.hint.toStdString();
    }
}
