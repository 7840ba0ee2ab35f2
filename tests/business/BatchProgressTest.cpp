/*
 * Runs a batch verify over a long record list and checks the progress dialog, the events handled
 * between records and the ways the batch ends: completed, cancelled or stopped by a refusal. The
 * fixture loads 300 rows from a scripted host, selects them all and offers 295. Each test then
 * scripts the verify service or a timer, starts the action and compares the messages and calls the
 * host recorded. The dialog's show delay outlives a single test, so the fixture puts the earlier
 * value back.
 */
#include "platform/toolkit/DataGrid.h"
#include "platform/toolkit/DataGridColumn.h"
#include "platform/toolkit/LongWork.h"
#include "tests/business/TATypeCases.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QTimer>
#include <QVariantList>

#include <algorithm>
#include <thread>

namespace {

using Message = ScriptedHost::Message;

constexpr int kListed = 300;
constexpr int kOffered = 295; // the last five are not offered: refused

// Finds the dialog only while it is visible, so nullptr covers both not yet shown and already
// closed.
QProgressDialog* ProgressDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == "LongWorkDialog" && widget->isVisible())
            return qobject_cast<QProgressDialog*>(widget);
    return nullptr;
}

// A checker's batch verify of a long list on subscription: every row selected, all but the
// last five offered by the selection action.
class BatchProgress : public TATest {
protected:
    BatchProgress() {
        QList<QVariantList> rows;
        // The answer begins with the number of ids and the ids follow: 295, then 1 to 295, which
        // makes 296 elements.
        QVariantList offered{kOffered};
        for (int id = 1; id <= kListed; ++id) {
            rows.append({id, 1, 1.0, 2.0, 1});
            if (id <= kOffered)
                offered.append(id);
        }
        host.Answer("RIViru_INFO_XT", 0,
                    Rows({{"l_id", "int"},
                          {"l_ztbh", "int"},
                          {"l_sgsl", "r8"},
                          {"EN_SGJE", "r8"},
                          {"L_XGBZ", "int"}},
                         rows));
        frame = static_cast<TTAListFrame*>(Type().create(&owner, Type().code, [](QString& xml) {
            xml = R"(<param ztbh="1" begindate="20240101" enddate="20240131" fhzt="1"/>)";
            return true;
        }));
        frame->RefreshList();
        frame->SetMultiSelect(true);
        const int column = frame->DBGridEh1->FindColumn("_Select")->Index();
        frame->SelectTitleClick(column); // clears the current row's selection
        frame->SelectTitleClick(column); // selects every row
        frame->SetMultiSelectAction(
            [offered](QObject*, QVariant& answer, const QString&) { answer = offered; });
        // Forgets the calls made while loading, so ListCalls afterwards counts only the reloads
        // that the batch itself causes.
        host.ClearRecords();
    }
    ~BatchProgress() override { LongWork::SetShowDelay(defaultDelay); }

    int VerifyCalls() const { return host.CallsOf("RIViru_Verify_XT").size(); }
    int ListCalls() const { return host.CallsOf("RIViru_INFO_XT").size(); }
    // The fixed 5 in the text is kListed - kOffered. The other three numbers add up to the 295
    // offered, for example 9 done, 1 failed and 285 left.
    static QString Summary(const char* outcome, int done, int failed, int left) {
        return QString("复核%1：成功 %2 条，失败 %3 条，不符合条件 5 条，未处理 %4 条。")
            .arg(outcome)
            .arg(done)
            .arg(failed)
            .arg(left);
    }
    // Every run begins with the confirmation question, so tests pass only the messages that follow
    // it.
    QList<Message> Expected(const QList<Message>& after) const {
        return QList<Message>{
                   {QString("当前选择的记录有%1条可复核，请确认是否批量复核通过？").arg(kOffered),
                    "批量复核", 289}} +
               after;
    }

    QWidget owner;
    TTAListFrame* frame = nullptr;
    // Setting the delay returns the previous one, which the destructor needs. Tests that want the
    // dialog at once set 0 later.
    int defaultDelay = LongWork::SetShowDelay(500);
};

TEST_P(BatchProgress, ShowsProgressAfterHalfASecondAndHandlesEventsBetweenRecords) {
    struct Seen {
        qint64 elapsed;
        bool dialog;
        int timerFires;
        QString label;
    };
    QList<Seen> seen;
    int fires = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&fires] { ++fires; });
    // A zero-interval timer fires whenever the event loop gets a turn, so its count grows during
    // the batch only if the batch processes events.
    timer.start(0);
    QElapsedTimer clock;
    host.handlers["RIViru_Verify_XT"] = [&](const QString&) {
        QProgressDialog* dialog = ProgressDialog();
        seen.append(
            {clock.elapsed(), dialog != nullptr, fires, dialog ? dialog->labelText() : QString()});
        // A slow store: the batch lasts about a second.
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        return HostServices::ServiceAnswer{0, QByteArray(), QString()};
    };
    // Started directly before the action, so the times seen in the handler measure from the start
    // of the batch.
    clock.start();
    frame->acVerifyExecute();
    timer.stop();

    ASSERT_EQ(seen.size(), kOffered);
    for (const Seen& call : seen) {
        if (call.dialog) {
            EXPECT_GE(call.elapsed, 500);
        }
    }
    EXPECT_FALSE(seen.first().dialog);
    // By the last call 294 earlier ones have slept at least 3 ms each, 882 ms in all, so the 500
    // ms delay has passed.
    EXPECT_TRUE(seen.last().dialog);
    EXPECT_TRUE(seen.last().label.startsWith("复核 ")) << seen.last().label.toStdString();
    // The total shown is the number of records offered, not the 300 selected.
    EXPECT_TRUE(seen.last().label.endsWith(" / 295")) << seen.last().label.toStdString();
    // Between any two records the timer had its turn.
    for (int i = 1; i < seen.size(); ++i)
        EXPECT_GT(seen[i].timerFires, seen[i - 1].timerFires) << "record " << i + 1;
    EXPECT_EQ(ProgressDialog(), nullptr);
    EXPECT_EQ(host.messages, Expected({{Summary("完成", kOffered, 0, 0), "批量复核", 64}}));
    EXPECT_EQ(ListCalls(), 1);
}

TEST_P(BatchProgress, CancelStopsBetweenRecordsAndKeepsThoseDone) {
    LongWork::SetShowDelay(0);
    host.handlers["RIViru_Verify_XT"] = [this](const QString&) {
        // The running call is already counted, so 40 means record 40. Cancelling inside it does
        // not undo it: it counts as done, and 295 - 40 = 255 stay unprocessed.
        if (VerifyCalls() == 40) {
            QProgressDialog* dialog = ProgressDialog();
            EXPECT_NE(dialog, nullptr);
            if (dialog)
                dialog->cancel();
        }
        return HostServices::ServiceAnswer{0, QByteArray(), QString()};
    };
    frame->acVerifyExecute();
    const QList<ScriptedHost::Call> sent = host.CallsOf("RIViru_Verify_XT");
    ASSERT_EQ(sent.size(), 40);
    EXPECT_EQ(sent.last().params, ParamsText({{"id", "40"}}));
    EXPECT_EQ(host.messages, Expected({{Summary("已取消", 40, 0, kOffered - 40), "批量复核", 64}}));
    EXPECT_EQ(ListCalls(), 1);
    EXPECT_EQ(ProgressDialog(), nullptr);
}

TEST_P(BatchProgress, AFailureStillStopsTheBatchAndIsCounted) {
    LongWork::SetShowDelay(0);
    host.handlers["RIViru_Verify_XT"] = [this](const QString&) {
        const bool refuse = VerifyCalls() == 10;
        return HostServices::ServiceAnswer{refuse ? -1 : 0, QByteArray(), refuse ? "拒绝" : ""};
    };
    frame->acVerifyExecute();
    EXPECT_EQ(VerifyCalls(), 10);
    // The refusal is shown first and the summary after it: record 10 failed, nine succeeded before
    // it and 285 were never sent.
    EXPECT_EQ(host.messages, Expected({{"拒绝", "修改复核", 48},
                                       {Summary("已停止", 9, 1, kOffered - 10), "批量复核", 64}}));
    EXPECT_EQ(ListCalls(), 1);
}

TEST_P(BatchProgress, CancelBeforeAnyRecordChangesNothingAndDoesNotReload) {
    LongWork::SetShowDelay(0);
    // The dialog shows before the first record; cancelling it there sends nothing.
    QTimer::singleShot(0, [] {
        if (QProgressDialog* dialog = ProgressDialog())
            dialog->cancel();
    });
    // The zero timer above can fire only when the action itself lets events run, which has to
    // happen before the first record is sent.
    frame->acVerifyExecute();
    EXPECT_EQ(VerifyCalls(), 0);
    EXPECT_EQ(host.messages, Expected({{Summary("已取消", 0, 0, kOffered), "批量复核", 64}}));
    EXPECT_EQ(ListCalls(), 0);
}

const TATypeCase& SubscriptionCase() {
    const auto& cases = TATypeCases();
    return *std::find_if(cases.begin(), cases.end(),
                         [](const TATypeCase& c) { return c.code == "SG"; });
}

INSTANTIATE_TEST_SUITE_P(SG, BatchProgress, ::testing::Values(SubscriptionCase()), CaseName);

} // namespace
