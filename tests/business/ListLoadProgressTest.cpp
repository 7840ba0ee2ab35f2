#include "platform/toolkit/LongWork.h"
#include "tests/business/TATypeCases.h"

#include <QApplication>
#include <QProgressDialog>
#include <QTimer>
#include <QVariantList>

#include <algorithm>
#include <functional>

namespace {

constexpr int kRows = 10000;

QProgressDialog* ProgressDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == "LongWorkDialog" && widget->isVisible())
            return qobject_cast<QProgressDialog*>(widget);
    return nullptr;
}

QString ListOf(int count) {
    QList<QVariantList> rows;
    for (int id = 1; id <= count; ++id)
        rows.append({id, 1, 1.0, 2.0, 0});
    return Rows({{"l_id", "int"},
                 {"l_ztbh", "int"},
                 {"l_sgsl", "r8"},
                 {"EN_SGJE", "r8"},
                 {"L_XGBZ", "int"}},
                rows);
}

// A long subscription list: the progress of its reading, with the dialog shown from the start.
class ListLoadProgress : public TATest {
protected:
    ListLoadProgress() {
        host.Answer("RIViru_INFO_XT", 0, ListOf(3));
        frame = static_cast<TTAListFrame*>(Type().create(&owner, Type().code, [](QString& xml) {
            xml = R"(<param ztbh="1" begindate="20240101" enddate="20240131" fhzt="1"/>)";
            return true;
        }));
        frame->RefreshList();
        host.Answer("RIViru_INFO_XT", 0, ListOf(kRows));
        host.ClearRecords();
        LongWork::SetShowDelay(0);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (QProgressDialog* dialog = ProgressDialog())
                labels.append(dialog->labelText());
            if (onTick)
                onTick();
        });
        timer.start(0);
    }
    ~ListLoadProgress() override { LongWork::SetShowDelay(defaultDelay); }

    int Shown() const { return frame->dsData() ? frame->dsData()->RecordCount() : -1; }

    QWidget owner;
    TTAListFrame* frame = nullptr;
    QTimer timer;
    QStringList labels; // the dialog's label each time the timer had its turn
    std::function<void()> onTick;
    int defaultDelay = LongWork::SetShowDelay(500);
};

TEST_P(ListLoadProgress, ShowsRowsReadWhileTheWindowKeepsHandlingEvents) {
    frame->RefreshList();
    timer.stop();
    EXPECT_EQ(Shown(), kRows);
    // The timer had its turn at each batch of 4,096 rows; the label changes at most every
    // 50 ms, so a fast read may show its first figure throughout.
    ASSERT_EQ(labels.size(), 2) << labels.join('|').toStdString();
    EXPECT_EQ(labels[0], "加载 4,096 / 10,000");
    EXPECT_TRUE(labels[1] == "加载 4,096 / 10,000" || labels[1] == "加载 8,192 / 10,000")
        << labels[1].toStdString();
    EXPECT_EQ(ProgressDialog(), nullptr) << "the dialog goes with the work";
    EXPECT_TRUE(host.messages.isEmpty());
}

TEST_P(ListLoadProgress, CancelKeepsTheListShownAndSaysNothing) {
    onTick = [] {
        if (QProgressDialog* dialog = ProgressDialog())
            dialog->cancel();
    };
    frame->RefreshList();
    timer.stop();
    EXPECT_EQ(labels.size(), 1) << "the read stops at the next batch of rows";
    EXPECT_EQ(Shown(), 3);
    EXPECT_EQ(host.CallsOf("RIViru_INFO_XT").size(), 1);
    EXPECT_TRUE(host.messages.isEmpty());
    EXPECT_EQ(ProgressDialog(), nullptr);
}

const TATypeCase& SubscriptionCase() {
    const auto& cases = TATypeCases();
    return *std::find_if(cases.begin(), cases.end(),
                         [](const TATypeCase& c) { return c.code == "SG"; });
}

INSTANTIATE_TEST_SUITE_P(SG, ListLoadProgress, ::testing::Values(SubscriptionCase()), CaseName);

} // namespace
