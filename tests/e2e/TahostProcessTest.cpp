/*
 * Starts the built tahost program as a child process and judges it from outside: by exit code, by
 * what it prints, and by the files it leaves. Tests assemble an argument list, often through Demo,
 * and hand it to Run or RunWithoutDisplay. Both end in the three-argument Run, which redirects the
 * settings and data folders into the fixture's temporary folder, waits for the end and fills an
 * Outcome. Starts within one test share that folder, so a second start meets the database,
 * settings and log of the first.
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
    // An exitCode of -1 stands for a process that crashed or did not end in time, so such a run
    // cannot pass for an expected 0, 1 or 2.
    struct Outcome {
        int exitCode = -1;
        QString output;
        QString errors;
    };

    // A failed ASSERT here makes GoogleTest skip the test body, so an unbuilt program gives one
    // clear message instead of a wait for a process that cannot start.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QFileInfo(Executable()).isExecutable()) << "build tahost first";
    }

    // Found beside the running test binary, so the current working directory does not matter. It
    // needs the QCoreApplication object to exist already.
    static QString Executable() { return QCoreApplication::applicationDirPath() + "/tahost"; }

    // A null password, the default, means that the child gets no password variable. An empty but
    // non-null string would still set one.
    Outcome Run(const QStringList& arguments, const QString& password = QString()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        return Run(arguments, password, environment);
    }

    // As a user at a terminal with no graphical session at all.
    Outcome RunWithoutDisplay(const QStringList& arguments) {
        // Starts from the inherited environment, because the child may need the rest of it, and
        // takes out just the variables that name a display or a Qt platform plugin.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            environment.remove(name);
        return Run(arguments, QString(), environment);
    }

    // The environment is taken by value because it is changed here before it goes to the child;
    // the caller's copy stays as it was.
    Outcome Run(const QStringList& arguments, const QString& password,
                QProcessEnvironment environment) {
        QProcess process;
        // On Linux, Qt derives its default settings and data locations from these two variables.
        // Without them a start that names no --db or --ini would use the real folders of whoever
        // runs the tests.
        environment.insert("XDG_CONFIG_HOME", dir.filePath("config"));
        environment.insert("XDG_DATA_HOME", dir.filePath("data"));
        // Drops a password inherited from the shell that runs the tests. This has to come before
        // the insert below, or it would remove the test's own password.
        environment.remove("TAHOST_PASSWORD");
        if (!password.isNull())
            environment.insert("TAHOST_PASSWORD", password);
        process.setProcessEnvironment(environment);
        process.start(Executable(), arguments);
        Outcome outcome;
        // The wait also returns false when the process could not be started. Kill and the second
        // wait make sure a hung child is gone before the QProcess object is destroyed.
        if (!process.waitForFinished(kGuardMs)) {
            process.kill();
            process.waitForFinished();
            ADD_FAILURE() << "tahost did not end";
            return outcome;
        }
        // exitCode() means something only after a normal exit, so a crash is turned into -1.
        outcome.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        // QProcess buffers both channels while it waits, so reading after the end still yields
        // everything. The two stay separate, which lets tests tell an answer from an error.
        outcome.output = QString::fromUtf8(process.readAllStandardOutput());
        outcome.errors = QString::fromUtf8(process.readAllStandardError());
        return outcome;
    }

    // The database and settings names are fixed, so two calls in one test address the same
    // installation. Options in more follow the common ones.
    QStringList Demo(const QStringList& more) const {
        return QStringList{"--db", dir.filePath("store.sqlite"), "--demo-data", "--ini",
                           dir.filePath("tahost.ini")} +
               more;
    }

    // GoogleTest builds a new fixture object for each test, so each begins with an empty folder,
    // which is deleted together with the fixture.
    QTemporaryDir dir;
};

TEST_F(TahostProcess, ScreenshotWritesAPictureOfTheWindow) {
    const QString shot = dir.filePath("shot.png");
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
    // This first start creates the settings file with its key and the database that belongs to it.
    ASSERT_EQ(Run(Demo({"--screenshot", shot})).exitCode, 0);
    ASSERT_TRUE(QFile::remove(dir.filePath("tahost.ini")));
    // Without this the first start's picture would still be there and the check for no picture
    // below would fail.
    ASSERT_TRUE(QFile::remove(shot));
    const Outcome outcome = Run(Demo({"--screenshot", shot}));
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_TRUE(outcome.errors.contains("安装密钥与数据库不符")) << outcome.errors.toStdString();
    EXPECT_FALSE(QFile::exists(shot));
    EXPECT_FALSE(QFile::exists(dir.filePath("tahost.ini"))) << "a refused key was saved";
}

// Neither a user nor a password is given, so the login has to come from the program's own defaults
// for demo data.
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
    // The line break at the end must not count as part of the password, or this login would fail.
    file.write("admin-2024\n");
    file.close();
    const QString shot = dir.filePath("shot.png");
    // The environment carries a wrong password at the same time, so success shows that the file
    // takes precedence.
    const Outcome outcome = Run(
        Demo({"--user", "admin", "--password-file", passwordFile, "--screenshot", shot}), "wrong");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.errors.toStdString();
    EXPECT_TRUE(QFile::exists(shot));
}

TEST_F(TahostProcess, DatabaseWithoutUsersIsRefused) {
    // With --create but no --demo-data the new database holds no account to log in with.
    const Outcome outcome =
        Run({"--db", dir.filePath("empty.sqlite"), "--create", "--ini", dir.filePath("tahost.ini"),
             "--screenshot", dir.filePath("shot.png")});
    EXPECT_NE(outcome.exitCode, 0);
    EXPECT_TRUE(outcome.errors.contains("没有用户")) << outcome.errors.toStdString();
}

// A mistyped path must not start an empty database beside the real one.
TEST_F(TahostProcess, MissingDatabaseFileIsRefusedAndNotCreated) {
    const QString missing = dir.filePath("mistyped.sqlite");
    const Outcome outcome = Run({"--db", missing, "--ini", dir.filePath("tahost.ini"),
                                 "--screenshot", dir.filePath("shot.png")});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_TRUE(outcome.errors.contains("数据库文件" + missing + "不存在"))
        << outcome.errors.toStdString();
    EXPECT_FALSE(QFile::exists(missing));
}

TEST_F(TahostProcess, DefaultDemoDatabaseIsCreatedOnceInTheDataFolder) {
    const QString shot = dir.filePath("shot.png");
    // Neither --db nor --ini is given, so this exercises the default locations below the
    // redirected folders.
    ASSERT_EQ(Run({"--screenshot", shot}).exitCode, 0);
    const QString demo = dir.filePath("data/RIviru/tahost/demo.sqlite");
    ASSERT_TRUE(QFile::exists(demo));
    EXPECT_FALSE(QFile::exists(demo + ".part"));
    EXPECT_TRUE(QFile::exists(dir.filePath("config/RIviru/tahost/tahost.ini")));
    {
        // A user of its own shows whether the next start keeps this database.
        StoreOptions options;
        // The enclosing block ends before the next start, so this process has let go of the Store
        // by the time the child opens the same file.
        options.path = demo;
        Store store(options);
        store.AddUser("second", "第二次", "second-pass", false);
    }
    const Outcome again = Run({"--user", "second", "--screenshot", shot}, "second-pass");
    EXPECT_EQ(again.exitCode, 0) << again.errors.toStdString();
}

TEST_F(TahostProcess, PictureThatCannotBeSavedIsAFailure) {
    const Outcome outcome = Run(Demo({"--screenshot", dir.filePath("no/such/folder/shot.png")}));
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_TRUE(outcome.errors.contains("无法保存截图")) << outcome.errors.toStdString();
}

TEST_F(TahostProcess, BadCommandLineIsAUsageError) {
    // There is no --password option. Exit code 2 marks a command line that was not understood,
    // while the failures of a started run tested above give 1.
    const Outcome outcome = Run({"--password", "maker-2024"});
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_TRUE(outcome.errors.contains("用法")) << outcome.errors.toStdString();
}

// Help, version and a wrong option are answered before any window object exists: a
// display-less terminal gets its answer instead of an abort.
TEST_F(TahostProcess, CommandLineIsAnsweredWithoutADisplay) {
    const QString version = QStringLiteral("版本 %1").arg(RIVIRU_VERSION);
    const struct {
        QStringList arguments;
        int exitCode;
        QString output;
        QString errors;
    } cases[] = {
        {{"--help"}, 0, "-v, --version", ""},
        {{"-h"}, 0, "--log-file PATH", ""},
        {{"--version"}, 0, version, ""},
        {{"-v"}, 0, version, ""},
        {{"--bogus"}, 2, "", "未知选项：bogus"},
        {{"-x", "--db", "a.sqlite"}, 2, "", "用法：tahost"},
        {{"--screenshot"}, 2, "", "选项--screenshot缺少值"},
    };
    // The checks are EXPECTs, so one failing case does not hide the others; the joined arguments
    // in the message tell which case it was.
    for (const auto& c : cases) {
        const std::string what = c.arguments.join(' ').toStdString();
        const Outcome outcome = RunWithoutDisplay(c.arguments);
        EXPECT_EQ(outcome.exitCode, c.exitCode) << what << outcome.errors.toStdString();
        // Compares emptiness in both directions: a case that names output must print some, and a
        // case that names none, such as --bogus, must keep its standard output empty.
        EXPECT_EQ(outcome.output.isEmpty(), c.output.isEmpty()) << what;
        EXPECT_TRUE(outcome.output.contains(c.output)) << what << outcome.output.toStdString();
        EXPECT_TRUE(outcome.errors.contains(c.errors)) << what << outcome.errors.toStdString();
        // Qt's platform layer logs under this category, so its absence shows that no display
        // plugin was tried and complained.
        EXPECT_FALSE(outcome.errors.contains("qt.qpa")) << what << outcome.errors.toStdString();
    }
}

TEST_F(TahostProcess, HelpListsEveryOptionInChinese) {
    const Outcome outcome = RunWithoutDisplay({"--help"});
    ASSERT_EQ(outcome.exitCode, 0);
    EXPECT_TRUE(outcome.output.startsWith("用法：tahost [选项]\n")) << outcome.output.toStdString();
    for (const char* option :
         {"--db PATH", "--demo-data", "--ini PATH", "--user NAME", "--password-file PATH",
          "--screenshot FILE", "--log-file PATH", "-h, --help", "-v, --version"})
        EXPECT_TRUE(outcome.output.contains(option)) << option;
    EXPECT_TRUE(outcome.output.contains("显示版本后退出"));
}

TEST_F(TahostProcess, LogFileReceivesTheHostsMessagesWithTheirCategory) {
    const QString log = dir.filePath("tahost.log");
    const QString shot = dir.filePath("shot.png");
    const Outcome first = Run(Demo({"--screenshot", shot, "--log-file", log}));
    ASSERT_EQ(first.exitCode, 0) << first.errors.toStdString();
    EXPECT_TRUE(first.errors.contains("tahost: 已登录用户maker")) << first.errors.toStdString();
    // The user does not exist, yet the logged text is the same as for a wrong password. Running
    // this after the successful start fixes the order of the log lines.
    const Outcome second =
        Run(Demo({"--user", "nobody", "--screenshot", shot, "--log-file", log}), "wrong");
    EXPECT_EQ(second.exitCode, 1);
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file ends in a line break, which would otherwise yield an empty last element and spoil
    // the check on lines.last().
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    // Appended, not replaced: the first start's line is still there.
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines.first().contains(" info riviru.host: 已登录用户maker"))
        << lines.first().toStdString();
    EXPECT_TRUE(lines.last().contains(" critical riviru.host: nobody：用户名或密码错误"))
        << lines.last().toStdString();
}

TEST_F(TahostProcess, LogFileThatCannotBeOpenedStopsTheStart) {
    const QString shot = dir.filePath("shot.png");
    const Outcome outcome =
        Run(Demo({"--screenshot", shot, "--log-file", dir.filePath("no/such/folder/log")}));
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_TRUE(outcome.errors.contains("无法打开日志文件")) << outcome.errors.toStdString();
    EXPECT_FALSE(QFile::exists(shot));
}

} // namespace
