#include "hostapp/app/HostDatabase.h"
#include "tests/support/QtPrinters.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// The default demo database of a user whose data folder is a temporary one, made under a
// umask that lets everyone read what is not made private on purpose.
class DemoFolder : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        oldMask = umask(022);
        oldDataHome = qgetenv("XDG_DATA_HOME");
        hadDataHome = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", dir.filePath("data").toUtf8());
    }
    void TearDown() override {
        umask(oldMask);
        if (hadDataHome)
            qputenv("XDG_DATA_HOME", oldDataHome);
        else
            qunsetenv("XDG_DATA_HOME");
    }

    static unsigned ModeOf(const QString& path) {
        struct stat info {};
        EXPECT_EQ(stat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
        return info.st_mode & 07777;
    }

    QTemporaryDir dir;
    mode_t oldMask = 0;
    QByteArray oldDataHome;
    bool hadDataHome = false;
};

TEST_F(DemoFolder, FolderTahostMakesIsTheOwnersAloneAndOneThatExistsKeepsItsMode) {
    const struct {
        const char* name;
        bool existsBefore;
        unsigned expectedMode;
    } cases[] = {
        {"made by tahost", false, 0700},
        {"made by the user", true, 0750},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString database = DefaultDemoDatabase();
        ASSERT_TRUE(database.startsWith(dir.path())) << database.toStdString();
        const QString folder = QFileInfo(database).absolutePath();
        ASSERT_TRUE(QDir(folder).removeRecursively());
        if (c.existsBefore) {
            ASSERT_TRUE(QDir().mkpath(folder));
            ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0750), 0);
        }
        QString error;
        const std::optional<OpenedStore> opened =
            OpenHostDatabase(QString(), false, "DemoFolderKey016", error);
        ASSERT_TRUE(opened) << error.toStdString();
        EXPECT_TRUE(opened->demo);
        EXPECT_TRUE(QFileInfo::exists(database));
        // In octal, as ls and chmod show it.
        EXPECT_EQ(QString::number(ModeOf(folder), 8), QString::number(c.expectedMode, 8));
    }
}

} // namespace
