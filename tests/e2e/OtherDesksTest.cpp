#include "tests/e2e/HostFixture.h"

#include "hostapp/app/OtherDesksWatch.h"
#include "hostapp/store/DemoData.h"
#include "hostapp/store/SqlDb.h"
#include "platform/hostlib/TqnComboBook.h"
#include "platform/toolkit/LongWork.h"
#include "platform/toolkit/WindowMessage.h"
#include "tests/support/ChildProcess.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QStatusBar>
#include <QThread>
#include <QTimer>

#include <unistd.h>

namespace {

enum class Engine { Sqlite, Postgres };

// A new empty database: a file, or a database of the test cluster that RIVIRU_TEST_PG
// names (scripts/pg-test-cluster.sh).
QString NewDatabase(Engine engine, const QTemporaryDir& dir) {
    if (engine == Engine::Sqlite)
        return dir.filePath("desks.db");
    QFile uri(qEnvironmentVariable("RIVIRU_TEST_PG") + "/uri");
    if (!uri.open(QIODevice::ReadOnly))
        throw std::runtime_error("the PostgreSQL test cluster is not running: no " +
                                 uri.fileName().toStdString());
    const QString base = QString::fromUtf8(uri.readAll()).trimmed();
    const QString name = QString("desks%1").arg(getpid());
    const auto admin = OpenSqlDb(base + "/postgres", 30000);
    admin->Exec("DROP DATABASE IF EXISTS " + name.toStdString() + " WITH (FORCE)");
    admin->Exec("CREATE DATABASE " + name.toStdString());
    return base + "/" + name;
}

const QAbstractItemView* FrontGrid(QWidget* form) {
    for (const QAbstractItemView* grid : form->findChildren<QAbstractItemView*>("DBGridEh1"))
        if (grid->isVisible() && grid->model())
            return grid;
    return nullptr;
}

int ColumnOf(const QAbstractItemView& grid, const QString& title) {
    for (int column = 0; column < grid.model()->columnCount(); ++column)
        if (grid.model()->headerData(column, Qt::Horizontal).toString() == title)
            return column;
    return -1;
}

// A maker's desk in this process and a checker's desk on its own connection to the same
// database, as a second tahost would have.
class OtherDesks : public HostFixture, public ::testing::WithParamInterface<Engine> {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        options.installationKey = QLatin1String(kKey);
        try {
            options.path = NewDatabase(GetParam(), dir);
            store = std::make_unique<Store>(options);
            FillDemoData(*store);
            otherDesk = std::make_unique<Store>(options);
        } catch (const std::exception& error) {
            FAIL() << error.what();
        }
        host = std::make_unique<TaHostServices>(*store,
                                                HostPaths{dir.filePath("tahost.ini"),
                                                          QCoreApplication::applicationDirPath(),
                                                          dir.filePath("tahost")},
                                                QLatin1String(kKey));
        LogIn("maker");
        checker = UserId("checker");
    }

    // The id of the first record of 认购 in book 1 in the given state (flag of its base row).
    qint64 RecordInState(int flag) {
        SqlStatement query = otherDesk->Database().Prepare(
            "SELECT r.l_id FROM ta_record r JOIN ta_row v ON v.l_id = r.l_id AND v.l_slot = 0"
            " WHERE r.l_lb = 13 AND v.l_ztbh = 1 AND v.l_xgbz = ?1 ORDER BY r.l_id");
        query.Bind(1, flag);
        return query.Step() ? query.Int(0) : 0;
    }

    // The checker, at the other desk, opens the record and verifies it.
    void VerifyElsewhere(qint64 id, const QString& services = "RIViru_") {
        const QString request = QString("<Params id=\"%1\"/>").arg(id);
        const Session desk{checker};
        ASSERT_EQ(otherDesk->Call(services + "Item_XT", request, desk).status, 0);
        const auto answer = otherDesk->Call(services + "Verify_XT", request, desk);
        ASSERT_EQ(answer.status, 0) << answer.error.toStdString();
    }

    // Runs the event loop until `done` holds or the time is up.
    template <class F> bool Within(int milliseconds, F&& done) {
        QDeadlineTimer deadline(milliseconds);
        while (!done() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            QThread::msleep(10);
        }
        return done();
    }
    // Handles the window's events long enough for the watch to have looked four times.
    void LetTheWatchLook() {
        Within(4 * OtherDesksWatch::kIntervalMs, [] { return false; });
    }

    // The first record of a family ("ta" or "cash"), type code and book whose base row has
    // the given flag.
    qint64 RecordOf(const std::string& family, int lb, int book, int flag) {
        SqlStatement query = otherDesk->Database().Prepare(
            "SELECT r.l_id FROM " + family + "_record r JOIN " + family +
            "_row v ON v.l_id = r.l_id AND v.l_slot = 0"
            " WHERE r.l_lb = ?1 AND v.l_ztbh = ?2 AND v.l_xgbz = ?3 ORDER BY r.l_id");
        query.Bind(1, lb).Bind(2, book).Bind(3, flag);
        return query.Step() ? query.Int(0) : 0;
    }

    // The confirmation date of a record's base row.
    QString DateOf(qint64 id) {
        SqlStatement query = otherDesk->Database().Prepare(
            "SELECT d_qrrq FROM ta_row WHERE l_id = ?1 AND l_slot = 0");
        query.Bind(1, id);
        return query.Step() ? query.Text(0) : QString();
    }

    StoreOptions options;
    std::unique_ptr<Store> otherDesk;
    int checker = 0;
};

TEST_P(OtherDesks, ListRefreshesByItselfKeepingTheCurrentRecord) {
    MainWindow* window = OpenMainWindow();
    ASSERT_NE(window, nullptr);
    const QAbstractItemView* grid = FrontGrid(window->Form());
    ASSERT_NE(grid, nullptr);
    const int amount = ColumnOf(*grid, "认购金额");
    ASSERT_GE(amount, 0);
    const int rowsBefore = grid->model()->rowCount();
    const qint64 deletion = RecordInState(3);
    ASSERT_GT(deletion, 0);
    ASSERT_GE(rowsBefore, 3);
    // The current record sits before the one that goes.
    const QModelIndex current = grid->model()->index(rowsBefore - 2, amount);
    const_cast<QAbstractItemView*>(grid)->setCurrentIndex(current);
    const QString currentAmount = current.data().toString();

    VerifyElsewhere(deletion);

    EXPECT_TRUE(Within(2000, [&] { return grid->model()->rowCount() == rowsBefore - 1; }))
        << grid->model()->rowCount() << " rows of " << rowsBefore;
    EXPECT_EQ(window->statusBar()->currentMessage(), "列表已按其他用户的更改刷新");
    EXPECT_EQ(grid->currentIndex().row(), rowsBefore - 2);
    EXPECT_EQ(grid->model()->index(grid->currentIndex().row(), amount).data().toString(),
              currentAmount);
}

// A form closed and opened again from the file menu is told of other desks' changes as the
// first one was.
TEST_P(OtherDesks, ListOfAReopenedFormRefreshesByItself) {
    MainWindow* window = OpenMainWindow();
    ASSERT_NE(window, nullptr);
    window->SetFormFactory([this]() -> std::optional<ModuleForm> {
        QString error;
        return module.CreateForm(error);
    });
    window->Form()->findChild<QAbstractButton*>("btnClose")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(window->Form(), nullptr);
    window->findChild<QAction*>("actOpenForm")->trigger();
    ASSERT_NE(window->Form(), nullptr);
    const QAbstractItemView* grid = FrontGrid(window->Form());
    ASSERT_NE(grid, nullptr);
    const int rowsBefore = grid->model()->rowCount();
    const qint64 deletion = RecordInState(3);
    ASSERT_GT(deletion, 0);

    VerifyElsewhere(deletion);

    EXPECT_TRUE(Within(2000, [&] { return grid->model()->rowCount() == rowsBefore - 1; }))
        << grid->model()->rowCount() << " rows of " << rowsBefore;
    EXPECT_EQ(window->statusBar()->currentMessage(), "列表已按其他用户的更改刷新");
}

// A change while a dialog is open waits until it is closed; the dialog stays untouched.
TEST_P(OtherDesks, OpenDialogIsNotDisturbedAndTheListFollowsWhenItCloses) {
    MainWindow* window = OpenMainWindow();
    ASSERT_NE(window, nullptr);
    const QAbstractItemView* grid = FrontGrid(window->Form());
    ASSERT_NE(grid, nullptr);
    const int rowsBefore = grid->model()->rowCount();
    const qint64 deletion = RecordInState(3);
    ASSERT_GT(deletion, 0);

    QDialog dialog(window->Form());
    dialog.setObjectName("openDialog");
    int rowsWhileOpen = -1;
    QTimer::singleShot(0, [&] {
        VerifyElsewhere(deletion);
        // Longer than the watch needs to see the change several times.
        LetTheWatchLook();
        rowsWhileOpen = grid->model()->rowCount();
        EXPECT_TRUE(dialog.isVisible());
        dialog.accept();
    });
    dialog.exec();

    EXPECT_EQ(rowsWhileOpen, rowsBefore);
    EXPECT_TRUE(Within(2000, [&] { return grid->model()->rowCount() == rowsBefore - 1; }));
    EXPECT_EQ(window->statusBar()->currentMessage(), "列表已按其他用户的更改刷新");
}

// An open menu is not disturbed either: its command acts on the row it was opened on, so
// that row must not vanish or move beneath it.
TEST_P(OtherDesks, OpenMenuIsNotDisturbedAndTheListFollowsWhenItCloses) {
    MainWindow* window = OpenMainWindow();
    ASSERT_NE(window, nullptr);
    const QAbstractItemView* grid = FrontGrid(window->Form());
    ASSERT_NE(grid, nullptr);
    const int rowsBefore = grid->model()->rowCount();
    const qint64 deletion = RecordInState(3);
    ASSERT_GT(deletion, 0);

    QMenu menu(window->Form());
    menu.addAction(QStringLiteral("撤销"));
    menu.popup(window->Form()->mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(Within(2000, [&] { return QApplication::activePopupWidget() == &menu; }));
    VerifyElsewhere(deletion);
    LetTheWatchLook();
    EXPECT_EQ(grid->model()->rowCount(), rowsBefore);
    EXPECT_TRUE(menu.isVisible());
    menu.close();

    EXPECT_TRUE(Within(2000, [&] { return grid->model()->rowCount() == rowsBefore - 1; }));
    EXPECT_EQ(window->statusBar()->currentMessage(), "列表已按其他用户的更改刷新");
}

// A long work (a list being read, a batch) handles the window's events between its steps:
// a change of another desk waits until it is over, as it does for an open dialog.
TEST_P(OtherDesks, LongWorkIsNotDisturbedAndTheListFollowsWhenItEnds) {
    MainWindow* window = OpenMainWindow();
    ASSERT_NE(window, nullptr);
    const QAbstractItemView* grid = FrontGrid(window->Form());
    ASSERT_NE(grid, nullptr);
    const int rowsBefore = grid->model()->rowCount();
    const qint64 deletion = RecordInState(3);
    ASSERT_GT(deletion, 0);
    const int delay = LongWork::SetShowDelay(60000); // the steps only: no dialog shows
    int rowsDuring = -1;
    {
        LongWork work("复核", 1000);
        VerifyElsewhere(deletion);
        QDeadlineTimer wait(4 * OtherDesksWatch::kIntervalMs);
        for (int step = 0; !wait.hasExpired(); ++step) {
            work.Next(step);
            QThread::msleep(10);
        }
        rowsDuring = grid->model()->rowCount();
    }
    LongWork::SetShowDelay(delay);
    EXPECT_EQ(rowsDuring, rowsBefore);
    EXPECT_TRUE(Within(2000, [&] { return grid->model()->rowCount() == rowsBefore - 1; }));
}

// The desk's own change is no news to it: the watch reports nothing of its own connection.
// The other desk learns the change's type, book and date, on either engine.
TEST_P(OtherDesks, OwnChangesAreNotAnnouncedBack) {
    const qint64 id = RecordInState(1);
    ASSERT_GT(id, 0);
    store->ChangesElsewhere();
    otherDesk->ChangesElsewhere();
    const QString request = QString("<Params id=\"%1\"/>").arg(id);
    const Session desk{checker};
    ASSERT_EQ(store->Call("RIViru_Item_XT", request, desk).status, 0);
    ASSERT_EQ(store->Call("RIViru_Verify_XT", request, desk).status, 0);
    EXPECT_TRUE(store->ChangesElsewhere().isEmpty());
    QList<ChangeScope> seen;
    EXPECT_TRUE(Within(2000, [&] {
        seen += otherDesk->ChangesElsewhere();
        return !seen.isEmpty();
    }));
    EXPECT_EQ(seen, (QList<ChangeScope>{{"TA", 13, 1, DateOf(id)}}));
}

// A change the front list cannot show (another book, the cash type of the same code) leaves
// the list and the status bar alone.
TEST_P(OtherDesks, ChangesOutsideTheListsBooksAndTypeLeaveItAlone) {
    MainWindow* window = OpenMainWindow();
    ASSERT_NE(window, nullptr);
    const QAbstractItemView* grid = FrontGrid(window->Form());
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(window->Form()->findChild<TqnComboBook*>("cb_ztbh")->Value(), "1");
    const qint64 otherBook = RecordOf("ta", 13, 2, 1);
    const qint64 cash = RecordOf("cash", 13, 1, 1);
    ASSERT_GT(otherBook, 0);
    ASSERT_GT(cash, 0);
    const int rowsBefore = grid->model()->rowCount();
    VerifyElsewhere(otherBook);
    VerifyElsewhere(cash, "TTAZJLS_");
    LetTheWatchLook();
    EXPECT_EQ(window->statusBar()->currentMessage(), "");
    EXPECT_EQ(grid->model()->rowCount(), rowsBefore);

    // One that it shows refreshes it.
    VerifyElsewhere(RecordInState(3));
    EXPECT_TRUE(Within(2000, [&] { return grid->model()->rowCount() == rowsBefore - 1; }));
    EXPECT_EQ(window->statusBar()->currentMessage(), "列表已按其他用户的更改刷新");
}

// The other desk is another process, as a second tahost is.
TEST_P(OtherDesks, ChangeMadeInAnotherProcessRefreshesTheList) {
    MainWindow* window = OpenMainWindow();
    ASSERT_NE(window, nullptr);
    const QAbstractItemView* grid = FrontGrid(window->Form());
    ASSERT_NE(grid, nullptr);
    const int rowsBefore = grid->model()->rowCount();
    const qint64 deletion = RecordInState(3);
    ASSERT_GT(deletion, 0);
    const int checkerId = checker;
    const StoreOptions where = options;
    // The child works on its own connection only; the parent's are left untouched.
    const pid_t child = StartChild([&] {
        Store own(where);
        const QString request = QString("<Params id=\"%1\"/>").arg(deletion);
        const Session desk = DeskSession(checkerId);
        if (own.Call("RIViru_Item_XT", request, desk).status != 0)
            return 1;
        return own.Call("RIViru_Verify_XT", request, desk).status == 0 ? 0 : 2;
    });
    ASSERT_EQ(WaitChild(child), 0);

    EXPECT_TRUE(Within(2000, [&] { return grid->model()->rowCount() == rowsBefore - 1; }))
        << grid->model()->rowCount() << " rows of " << rowsBefore;
    EXPECT_EQ(window->statusBar()->currentMessage(), "列表已按其他用户的更改刷新");
}

INSTANTIATE_TEST_SUITE_P(Engines, OtherDesks, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         [](const auto& info) {
                             return info.param == Engine::Sqlite ? "Sqlite" : "Postgres";
                         });

} // namespace
