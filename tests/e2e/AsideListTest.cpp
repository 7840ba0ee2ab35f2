#include "hostapp/app/AsideCall.h"
#include "hostapp/app/TaHostServices.h"
#include "hostapp/store/DemoData.h"
#include "hostapp/store/RecordTypes.h"
#include "hostapp/store/SeenVersions.h"
#include "hostapp/store/SqlDb.h"
#include "hostapp/store/Store.h"
#include "tests/store/DoubledRecords.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

QProgressDialog* BusyDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("BusyDialog") && widget->isVisible())
            return qobject_cast<QProgressDialog*>(widget);
    return nullptr;
}

// Waits on the work's thread until `done` holds or five seconds have passed; true when it held.
bool WaitFor(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(5000);
    while (!done() && !deadline.hasExpired())
        std::this_thread::sleep_for(1ms);
    return done();
}

// Presses 取消 of the busy dialog as soon as it shows.
class CancelWhenShown {
public:
    CancelWhenShown() {
        timer.setInterval(2);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (QProgressDialog* dialog = BusyDialog()) {
                shown = true;
                if (auto* cancel = dialog->findChild<QPushButton*>()) {
                    EXPECT_EQ(cancel->text(), "取消");
                    cancel->click();
                }
            }
        });
        timer.start();
    }
    bool shown = false;

private:
    QTimer timer;
};

class DialogDelay {
public:
    explicit DialogDelay(int milliseconds) : previous(SetAsideDialogDelay(milliseconds)) {}
    ~DialogDelay() { SetAsideDialogDelay(previous); }

private:
    int previous;
};

TEST(RunAside, ACallOverAtOnceHandlesNoEvents) {
    bool fired = false;
    QTimer::singleShot(0, [&] { fired = true; });
    EXPECT_TRUE(RunAside([] {}, [] { ADD_FAILURE() << "stopped"; }));
    EXPECT_FALSE(fired);
    QCoreApplication::processEvents();
}

// The work ends only when a timer of the window's thread has fired; before the delay no
// dialog shows.
TEST(RunAside, TheWindowsEventsAreHandledWhileTheWorkRuns) {
    std::atomic<bool> fired = false;
    bool dialogSeen = false;
    QTimer::singleShot(100, [&] { fired = true; });
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] { dialogSeen = dialogSeen || BusyDialog(); });
    watch.start(5);
    bool heard = false;
    EXPECT_TRUE(RunAside([&] { heard = WaitFor([&] { return fired.load(); }); },
                         [] { ADD_FAILURE() << "stopped"; }));
    EXPECT_TRUE(heard);
    EXPECT_FALSE(dialogSeen);
}

TEST(RunAside, CancelStopsTheWorkOnceAndClosesTheDialog) {
    const DialogDelay delay(0);
    const CancelWhenShown user;
    std::atomic<int> stops = 0;
    bool stopped = false;
    EXPECT_FALSE(RunAside([&] { stopped = WaitFor([&] { return stops > 0; }); }, [&] { ++stops; }));
    EXPECT_TRUE(user.shown);
    EXPECT_TRUE(stopped);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(BusyDialog(), nullptr);
}

// A desk whose lists come from a store file of some hundred thousand rows: long enough to
// be answered aside, and to be cancelled under way.
class AsideList : public ::testing::Test {
protected:
    static constexpr const char* kKey = "E2eInstallKey016";

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        StoreOptions options;
        options.installationKey = QLatin1String(kKey);
        options.path = dir.filePath("aside.db");
        store = std::make_unique<Store>(options);
        FillDemoData(*store);
        Multiply(12);
        host = std::make_unique<TaHostServices>(*store, HostPaths{}, QLatin1String(kKey));
        for (const UserInfo& user : store->Users())
            if (user.login == QLatin1String("maker"))
                maker = user.id;
        host->SetUser(maker);
    }

    // Doubles every TA record `times` times, without waiting for the disk.
    void Multiply(int times) {
        SqlDb& db = store->Database();
        db.Exec("PRAGMA synchronous = OFF");
        DoubleTaRecords(db, times);
        db.Exec("PRAGMA synchronous = FULL");
    }
    qint64 Seen(qint64 id) const {
        return host->CurrentSession().seen->Seen(TaFamily().recordTable, id);
    }

    static inline const QString kList =
        "<param ztbh=\"1\" begindate=\"20000101\" enddate=\"20991231\" fhzt=\"0\" lb=\"1\"/>";

    QTemporaryDir dir;
    std::unique_ptr<Store> store;
    std::unique_ptr<TaHostServices> host;
    int maker = 0;
};

TEST_F(AsideList, AnswersAsTheStoreAndTheDeskSawEveryRow) {
    bool fired = false;
    QTimer::singleShot(0, [&] { fired = true; });
    const auto answer = host->CallService("RIViru_INFO_XT", kList);
    ASSERT_EQ(answer.status, 0) << answer.error.toStdString();
    EXPECT_TRUE(fired) << "the window's events waited for the list";
    const auto own = store->Call("RIViru_INFO_XT", kList, Session{maker});
    EXPECT_TRUE(answer.result == own.result);
    SqlStatement rows = store->Database().Prepare(
        "SELECT r.l_id, r.l_version FROM ta_record r JOIN ta_row v ON v.l_id = r.l_id"
        " WHERE r.l_lb = 1 AND v.l_ztbh = 1");
    int listed = 0;
    while (rows.Step()) {
        ++listed;
        ASSERT_EQ(Seen(rows.Int(0)), rows.Int(1)) << rows.Int(0);
    }
    EXPECT_GT(listed, 20000);
}

TEST_F(AsideList, CancelledListAnswersAFailureAndTheDeskSawNothing) {
    Multiply(1); // twice as long: pressed well before it could end
    {
        const DialogDelay delay(0);
        const CancelWhenShown user;
        const auto answer = host->CallService("RIViru_INFO_XT", kList);
        EXPECT_TRUE(user.shown);
        EXPECT_LT(answer.status, 0);
        EXPECT_EQ(answer.error, TaHostServices::CancelledText);
        EXPECT_TRUE(answer.result.isEmpty());
    }
    SqlStatement first = store->Database().Prepare(
        "SELECT MIN(r.l_id) FROM ta_record r JOIN ta_row v ON v.l_id = r.l_id"
        " WHERE r.l_lb = 1 AND v.l_ztbh = 1");
    ASSERT_TRUE(first.Step());
    EXPECT_EQ(Seen(first.Int(0)), 0);
    const auto again = host->CallService("RIViru_INFO_XT", kList);
    ASSERT_EQ(again.status, 0) << again.error.toStdString();
    EXPECT_GT(Seen(first.Int(0)), 0);
}

// A call made while a list runs aside (a timer of the window) is answered by the store
// itself, at once.
TEST_F(AsideList, ACallMeanwhileIsAnsweredByTheStore) {
    HostServices::ServiceAnswer meanwhile{-99, {}, {}};
    QTimer::singleShot(0, [&] {
        meanwhile =
            host->CallService("RIViru_INFO_XT", "<param ztbh=\"1\" begindate=\"20000101\" "
                                                "enddate=\"20000102\" fhzt=\"0\" lb=\"1\"/>");
    });
    const auto answer = host->CallService("RIViru_INFO_XT", kList);
    ASSERT_EQ(answer.status, 0) << answer.error.toStdString();
    EXPECT_EQ(meanwhile.status, 0) << meanwhile.error.toStdString();
}

} // namespace
