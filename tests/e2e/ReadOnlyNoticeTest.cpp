/*
 * Checks that a host window over a read-only store shows the label lblReadOnly in its status bar,
 * and that over a writable store the label does not exist at all. OpenReadOnly must run before
 * OpenMainWindow, because it replaces the fixture's store and host.
 */
#include "tests/e2e/HostFixture.h"

#include "hostapp/store/DemoData.h"

#include <QCoreApplication>
#include <QLabel>
#include <QStatusBar>

namespace {

// The host's window over the fixture's writable store, or over a copy of the demo data in a
// file opened read-only.
class ReadOnlyNotice : public HostFixture {
protected:
    void OpenReadOnly() {
        const QString path = dir.filePath("demo.sqlite");
        {
            // The writer lives in this block so that it is closed before the same file is opened
            // again read-only.
            StoreOptions options;
            options.path = path;
            options.installationKey = QLatin1String(kKey);
            Store writer(options);
            FillDemoData(writer);
        }
        // A host is built on a reference to its store, so it goes before the assignment below
        // destroys that store.
        host.reset();
        StoreOptions options;
        // An SQLite URI: mode=ro refuses writes and does not create a missing file.
        options.path = "file:" + path + "?mode=ro";
        options.installationKey = QLatin1String(kKey);
        store = std::make_unique<Store>(options);
        ASSERT_TRUE(store->ReadOnly());
        host = std::make_unique<TaHostServices>(*store,
                                                HostPaths{dir.filePath("tahost.ini"),
                                                          QCoreApplication::applicationDirPath(),
                                                          dir.filePath("tahost")},
                                                QLatin1String(kKey));
        LogIn("maker");
    }

    QLabel* Notice() { return window->findChild<QLabel*>("lblReadOnly"); }
};

TEST_F(ReadOnlyNotice, ReadOnlyDatabaseSaysSoInTheStatusBar) {
    OpenReadOnly();
    ASSERT_NE(OpenMainWindow(), nullptr);
    QLabel* notice = Notice();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text(), "只读数据库：可以查看，不能保存修改");
    EXPECT_TRUE(window->statusBar()->isAncestorOf(notice));
    EXPECT_TRUE(notice->isVisible());
}

TEST_F(ReadOnlyNotice, WritableDatabaseHasNoNotice) {
    ASSERT_NE(OpenMainWindow(), nullptr);
    EXPECT_EQ(Notice(), nullptr);
}

} // namespace
