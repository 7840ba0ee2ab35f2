#include "hostapp/app/HostSettings.h"
#include "hostapp/app/HostOptions.h"
#include "platform/hostlib/IniFile.h"
#include "tests/support/QtPrinters.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <tuple>

namespace {

constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

// Readable and writable by its owner, by nobody else.
bool OwnerOnly(const QString& file) {
    // Masks are compared, not the whole value, because permissions() can also report the rights of
    // the current user in flags of their own.
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    const QFile::Permissions permissions = QFile::permissions(file);
    return (permissions & kOwnerOnly) == kOwnerOnly && !(permissions & others);
}

TEST(InstallationKey, IsCreatedOnceRandomAndKeptPrivate) {
    QTemporaryDir dir;
    // The config folder does not exist yet, so the load has to make it along with the file.
    const QString file = dir.filePath("config/tahost.ini");
    QString error;
    const std::optional<QString> first = LoadInstallationKey(file, error);
    ASSERT_TRUE(first) << error.toStdString();
    EXPECT_TRUE(IsInstallationKey(*first)) << first->toStdString();
    EXPECT_TRUE(OwnerOnly(file));
    EXPECT_EQ(LoadInstallationKey(file, error), first);

    QTemporaryDir other;
    // A second, empty folder must give another key, which a fixed default would not.
    EXPECT_NE(LoadInstallationKey(other.filePath("tahost.ini"), error), first);
}

TEST(InstallationKey, StaysPrivateWhenTheFormWritesItsSection) {
    QTemporaryDir dir;
    const QString file = dir.filePath("tahost.ini");
    QString error;
    const std::optional<QString> key = LoadInstallationKey(file, error);
    ASSERT_TRUE(key);
    ASSERT_TRUE(WriteIniValue(file, "RIviruForm", "SelectOption", false));
    EXPECT_TRUE(OwnerOnly(file));
    EXPECT_EQ(LoadInstallationKey(file, error), key);
}

TEST(InstallationKey, ExistingFileIsMadePrivate) {
    QTemporaryDir dir;
    const QString file = dir.filePath("tahost.ini");
    {
        QFile settings(file);
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("[RIviruForm]\nSelectOption=1\n");
    }
    QFile::setPermissions(file, kOwnerOnly | QFile::ReadGroup | QFile::ReadOther);
    // Makes sure the file starts out readable by others; otherwise the check after the load would
    // prove nothing.
    ASSERT_FALSE(OwnerOnly(file));
    QString error;
    ASSERT_TRUE(LoadInstallationKey(file, error));
    EXPECT_TRUE(OwnerOnly(file));
    // Starts as false, so true can only have come from the old SelectOption=1 line.
    bool single = false;
    EXPECT_TRUE(ReadIniValue(file, "RIviruForm", "SelectOption", single));
    EXPECT_TRUE(single);
}

TEST(InstallationKey, InvalidStoredKeyIsAnErrorAndLeftAsItIs) {
    // The first has 5 characters, the second 17 and the third the right 16, but with a '!' at its
    // end.
    for (const char* stored : {"short", "ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNO!", ""}) {
        QTemporaryDir dir;
        const QString file = dir.filePath("tahost.ini");
        {
            // QSettings writes its values out when destroyed, so the block ends before the load.
            QSettings settings(file, QSettings::IniFormat);
            settings.setValue("Installation/SM4Key", QString::fromUtf8(stored));
        }
        QString error;
        EXPECT_EQ(LoadInstallationKey(file, error), std::nullopt) << stored;
        EXPECT_TRUE(error.contains("安装密钥无效")) << error.toStdString();
        EXPECT_EQ(QSettings(file, QSettings::IniFormat).value("Installation/SM4Key").toString(),
                  QString::fromUtf8(stored));
    }
}

TEST(InstallationKey, KeyTextRule) {
    EXPECT_TRUE(IsInstallationKey("RIviruInstallKey"));
    EXPECT_TRUE(IsInstallationKey("0123456789abcdef"));
    // One character short with 15, then one too many with 17.
    EXPECT_FALSE(IsInstallationKey("RIviruInstallKe"));
    EXPECT_FALSE(IsInstallationKey("RIviruInstallKey1"));
    EXPECT_FALSE(IsInstallationKey("RIviru Install K"));
    // 16 characters, but not ASCII: 48 bytes in UTF-8.
    EXPECT_FALSE(IsInstallationKey("安装密钥安装密钥安装密钥安装密钥"));
}

TEST(CommandLine, ReadsEveryOption) {
    QString error;
    const std::optional<HostOptions> options = ParseHostOptions(
        {"tahost", "--db", "/tmp/a.sqlite", "--demo-data", "--ini", "/tmp/h.ini", "--user",
         "checker", "--password-file", "/tmp/pw", "--screenshot", "/tmp/s.png"},
        error);
    ASSERT_TRUE(options) << error.toStdString();
    EXPECT_EQ(options->database, "/tmp/a.sqlite");
    EXPECT_TRUE(options->demoData);
    EXPECT_EQ(options->settingsFile, "/tmp/h.ini");
    EXPECT_EQ(options->user, "checker");
    EXPECT_EQ(options->passwordFile, "/tmp/pw");
    EXPECT_EQ(options->screenshot, "/tmp/s.png");
    EXPECT_TRUE(options->LoginWithoutDialog());
    EXPECT_TRUE(options->Unattended());
}

TEST(CommandLine, ServerDatabaseTakesItsPasswordFromAFile) {
    QString error;
    const std::optional<HostOptions> options =
        ParseHostOptions({"tahost", "--db", "postgresql://maker@db.example:5433/ta",
                          "--db-password-file", "/tmp/dbpw"},
                         error);
    ASSERT_TRUE(options) << error.toStdString();
    EXPECT_EQ(options->database, "postgresql://maker@db.example:5433/ta");
    EXPECT_EQ(options->dbPasswordFile, "/tmp/dbpw");
}

TEST(CommandLine, NoOptionsIsTheInteractiveDemo) {
    QString error;
    const std::optional<HostOptions> options = ParseHostOptions({"tahost"}, error);
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->database.isEmpty());
    EXPECT_FALSE(options->LoginWithoutDialog());
    EXPECT_FALSE(options->Unattended());
}

TEST(CommandLine, UserAloneLogsInWithoutDialogButIsNotUnattended) {
    QString error;
    const std::optional<HostOptions> options =
        ParseHostOptions({"tahost", "--user", "maker"}, error);
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->LoginWithoutDialog());
    EXPECT_FALSE(options->Unattended());
}

TEST(CommandLine, HelpAndVersionTakeShortAndLongNames) {
    const QList<std::tuple<QStringList, bool, bool>> cases = {
        {{"tahost", "--help"}, true, false},    {{"tahost", "-h"}, true, false},
        {{"tahost", "--version"}, false, true}, {{"tahost", "-v"}, false, true},
        {{"tahost", "-h", "-v"}, true, true},   {{"tahost", "--log-file", "/tmp/l"}, false, false},
    };
    for (const auto& [arguments, help, version] : cases) {
        QString error;
        const std::optional<HostOptions> options = ParseHostOptions(arguments, error);
        ASSERT_TRUE(options) << error.toStdString();
        EXPECT_EQ(options->help, help) << arguments.join(' ').toStdString();
        EXPECT_EQ(options->version, version) << arguments.join(' ').toStdString();
    }
}

TEST(CommandLine, UnknownOptionIsNamed) {
    QString error;
    EXPECT_FALSE(ParseHostOptions({"tahost", "--db", "/tmp/a", "--frobnicate"}, error));
    EXPECT_EQ(error, "未知选项：frobnicate");
}

TEST(CommandLine, RefusesWhatItCannotUse) {
    const QList<QStringList> cases = {
        {"tahost", "--user", "maker", "maker-2024"}, // a password on the command line
        {"tahost", "--password", "maker-2024"},
        {"tahost", "--db"},
        {"tahost", "--db", " "},
        {"tahost", "--demo-data"},
        {"tahost", "--password-file", "/tmp/pw"},
        {"tahost", "--screenshot", ""},
        {"tahost", "--db", "postgresql://maker:secret@localhost/ta"}, // a password in the URI
        {"tahost", "--db", "postgres://maker:@db.example/ta"},
        {"tahost", "--db", "postgresql://maker@localhost/ta?sslmode=require&password=secret"},
        {"tahost", "--db", "/tmp/a.sqlite", "--db-password-file", "/tmp/pw"},
        {"tahost", "--log-file", ""},
    };
    for (const QStringList& arguments : cases) {
        QString error;
        EXPECT_FALSE(ParseHostOptions(arguments, error).has_value())
            << arguments.join(' ').toStdString();
        EXPECT_FALSE(error.isEmpty()) << arguments.join(' ').toStdString();
    }
}

} // namespace
