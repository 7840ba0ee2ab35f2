/*
 * Starts the tahost program as a separate process and judges it from outside, by its exit code,
 * its standard error text and the files it leaves. Each test has a temporary folder for settings,
 * data and pictures. Starts within one test share that folder, which the tests of a second start
 * rely on. A run ends with 0 on success, with 2 for a bad command line, and with 1 where the key
 * does not fit or the picture cannot be saved.
 */
#include "hostapp/store/Store.h"
#include "tests/support/QtPrinters.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Generous: a start fills a demo database first; this guards a hang, it times nothing.
constexpr int kGuardMs = 120000;

// tahost from the same build folder, offscreen, with its settings and data in a folder of
// the test's own.
class TahostProcess : public ::testing::Test {
protected:
    struct Outcome {
        // Stays -1 when the process hangs or crashes, which no test takes for one of the program's
        // own codes.
        int exitCode = -1;
        QString errors;
    };

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QFileInfo(Executable()).isExecutable()) << "build tahost first";
    }

    static QString Executable() { return QCoreApplication::applicationDirPath() + "/tahost"; }

    // A null password leaves the variable unset, while an empty one would be passed on as empty;
    // the two are different inputs to the program.
    Outcome Run(const QStringList& arguments, const QString& password = QString()) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        // The default paths for settings and data follow these two variables, so a run without
        // --db or --ini stays inside the test's folder too.
        environment.insert("XDG_CONFIG_HOME", dir.filePath("config"));
        environment.insert("XDG_DATA_HOME", dir.filePath("data"));
        // A password set in the surrounding shell would otherwise reach the program and change the
        // outcome of the login tests.
        environment.remove("TAHOST_PASSWORD");
        if (!password.isNull())
            environment.insert("TAHOST_PASSWORD", password);
        process.setProcessEnvironment(environment);
        process.start(Executable(), arguments);
        Outcome outcome;
        if (!process.waitForFinished(kGuardMs)) {
            process.kill();
            // Waits for the killed process to be gone before its QProcess object is destroyed.
            process.waitForFinished();
            ADD_FAILURE() << "tahost did not end";
            return outcome;
        }
        // The exit code means something only after a normal exit, so a crash is turned into -1.
        outcome.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        outcome.errors = QString::fromUtf8(process.readAllStandardError());
        return outcome;
    }

    // The paths are the same on each call, so a second run in one test opens the database and
    // settings of the first.
    QStringList Demo(const QStringList& more) const {
        return QStringList{"--db", dir.filePath("store.sqlite"), "--demo-data", "--ini",
                           dir.filePath("tahost.ini")} +
               more;
    }

    QTemporaryDir dir;
};

TEST_F(TahostProcess, ScreenshotWritesAPictureOfTheWindow) {
    const QString shot = dir.filePath("shot.png");
    // The checker is not the user a demo start logs in by default, so the name in the message
    // shows that --user was followed.
    const Outcome outcome = Run(Demo({"--user", "checker", "--screenshot", shot}), "checker-2024");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.errors.toStdString();
    EXPECT_TRUE(outcome.errors.contains("已登录用户checker")) << outcome.errors.toStdString();
    QImage picture;
    ASSERT_TRUE(picture.load(shot, "PNG"));
    EXPECT_GE(picture.width(), 800);
    EXPECT_GE(picture.height(), 500);
}

// The settings file is lost: the new key made for it does not open the old database's
// encrypted parameters, and the start says so.
TEST_F(TahostProcess, NewKeyForAnOldDatabaseIsReportedAtStart) {
    const QString shot = dir.filePath("shot.png");
    ASSERT_EQ(Run(Demo({"--screenshot", shot})).exitCode, 0);
    ASSERT_TRUE(QFile::remove(dir.filePath("tahost.ini")));
    // Without this the picture of the first run would still be there, and the last check could not
    // tell whether the second run wrote one.
    ASSERT_TRUE(QFile::remove(shot));
    const Outcome outcome = Run(Demo({"--screenshot", shot}));
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_TRUE(outcome.errors.contains("安装密钥与数据库不符")) << outcome.errors.toStdString();
    EXPECT_FALSE(QFile::exists(shot));
}

TEST_F(TahostProcess, ScreenshotOfTheDemoLogsInTheDemoMakerByDefault) {
    const QString shot = dir.filePath("shot.png");
    const Outcome outcome = Run(Demo({"--screenshot", shot}));
    ASSERT_EQ(outcome.exitCode, 0) << outcome.errors.toStdString();
    EXPECT_TRUE(outcome.errors.contains("已登录用户maker")) << outcome.errors.toStdString();
    EXPECT_TRUE(QImage(shot).width() > 0);
}

TEST_F(TahostProcess, WrongPasswordEndsWithAFailureAndNoPicture) {
    const QString shot = dir.filePath("shot.png");
    const Outcome outcome = Run(Demo({"--user", "maker", "--screenshot", shot}), "wrong");
    EXPECT_NE(outcome.exitCode, 0);
    EXPECT_TRUE(outcome.errors.contains("用户名或密码错误")) << outcome.errors.toStdString();
    EXPECT_FALSE(QFile::exists(shot));
}

TEST_F(TahostProcess, PasswordFileLogsIn) {
    const QString passwordFile = dir.filePath("password");
    QFile file(passwordFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The line break is not part of the password, so the login works only if it is dropped.
    file.write("admin-2024\n");
    file.close();
    const QString shot = dir.filePath("shot.png");
    // The wrong password goes into the environment, so a successful login also shows that the
    // password file takes precedence over the variable.
    const Outcome outcome = Run(
        Demo({"--user", "admin", "--password-file", passwordFile, "--screenshot", shot}), "wrong");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.errors.toStdString();
    EXPECT_TRUE(QFile::exists(shot));
}

TEST_F(TahostProcess, DatabaseWithoutUsersIsRefused) {
    // Without --demo-data the new database gets no users, and the start must say so instead of
    // offering a login nobody can pass.
    const Outcome outcome =
        Run({"--db", dir.filePath("empty.sqlite"), "--ini", dir.filePath("tahost.ini"),
             "--screenshot", dir.filePath("shot.png")});
    EXPECT_NE(outcome.exitCode, 0);
    EXPECT_TRUE(outcome.errors.contains("没有用户")) << outcome.errors.toStdString();
}

TEST_F(TahostProcess, DefaultDemoDatabaseIsCreatedOnceInTheDataFolder) {
    const QString shot = dir.filePath("shot.png");
    // Neither --db nor --ini is given here, so the program has to choose both paths itself.
    ASSERT_EQ(Run({"--screenshot", shot}).exitCode, 0);
    const QString demo = dir.filePath("data/RIviru/tahost/demo.sqlite");
    ASSERT_TRUE(QFile::exists(demo));
    // No partial file may be left beside the finished database.
    EXPECT_FALSE(QFile::exists(demo + ".part"));
    EXPECT_TRUE(QFile::exists(dir.filePath("config/RIviru/tahost/tahost.ini")));
    {
        // A user of its own shows whether the next start keeps this database.
        StoreOptions options;
        options.path = demo;
        // The store lives only in this block, so the database is closed again before the next
        // process opens it.
        Store store(options);
        store.AddUser("second", "第二次", "second-pass", false);
    }
    const Outcome again = Run({"--user", "second", "--screenshot", shot}, "second-pass");
    EXPECT_EQ(again.exitCode, 0) << again.errors.toStdString();
}

TEST_F(TahostProcess, PictureThatCannotBeSavedIsAFailure) {
    // The login itself would succeed, as in the default demo start; only the missing folder makes
    // this run fail.
    const Outcome outcome = Run(Demo({"--screenshot", dir.filePath("no/such/folder/shot.png")}));
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_TRUE(outcome.errors.contains("无法保存截图")) << outcome.errors.toStdString();
}

TEST_F(TahostProcess, BadCommandLineIsAUsageError) {
    // A password is not accepted as an argument. The run must end with the usage text and its own
    // code 2, apart from the 1 of a failed start.
    const Outcome outcome = Run({"--password", "maker-2024"});
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_TRUE(outcome.errors.contains("用法")) << outcome.errors.toStdString();
}

} // namespace
