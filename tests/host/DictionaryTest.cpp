#include "host/Dictionary.h"

#include "platform/hostlib/IniFile.h"
#include "platform/toolkit/ValueText.h"
#include "tests/support/ScriptedHost.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>

#include <gtest/gtest.h>

#include <optional>

namespace {

const QList<CodeName> Books = {{"3", "演示"}, {"5", "信托一号"}};

class DictionaryTest : public ::testing::Test {
protected:
    // The build puts libqnCommon beside the test program.
    void UseCommonLibrary() { host.installFolder = QCoreApplication::applicationDirPath(); }

    // GoogleTest creates a fixture object per test, so dictionaries, dates and the install folder
    // set by one test do not reach the next.
    ScriptedHost host;
};

// Shows whether the library can be loaded at all. If this fails, look here first when other tests
// that call UseCommonLibrary fail too.
TEST_F(DictionaryTest, CommonLibraryIsBuiltBesideTheTests) {
    UseCommonLibrary();
    QStringList codes;
    QStringList names;
    host.dictionaries["用户列表"] = {{"1", "管理员"}};
    ASSERT_EQ(FillDictionary("用户列表", &codes, &names), 1)
        << "libqnCommon not found in " << host.installFolder.toStdString();
}

struct FillCase {
    const char* name;
    QString dictionary;
    // No value calls the overload without the flag, so the dictionary's name decides whether codes
    // are shown; true or false overrides that.
    std::optional<bool> showCode;
    QStringList names;
};

class DictionaryFill : public DictionaryTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(DictionaryFill, FillsCodesAndNames) {
    const FillCase& c = GetParam();
    UseCommonLibrary();
    host.dictionaries[c.dictionary] = Books;
    // Old contents prove that filling replaces the lists rather than appending to them.
    QStringList codes = {"old"};
    QStringList names = {"old"};
    const int count = c.showCode ? FillDictionary(c.dictionary, &codes, &names, *c.showCode)
                                 : FillDictionary(c.dictionary, &codes, &names);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(codes, (QStringList{"3", "5"}));
    EXPECT_EQ(names, c.names);
}

// Every case loads the same two entries, so differences in the names come only from the
// dictionary's name and the flag. Tests are named by index because the descriptions contain
// spaces, which GoogleTest does not allow.
INSTANTIATE_TEST_SUITE_P(
    Table, DictionaryFill,
    ::testing::Values(
        FillCase{"user books show codes", "用户账套", std::nullopt, {"3_演示", "5_信托一号"}},
        FillCase{"fund books show codes", "基金账套", std::nullopt, {"3_演示", "5_信托一号"}},
        FillCase{"managed books show codes", "管理账套", std::nullopt, {"3_演示", "5_信托一号"}},
        FillCase{"sales agents plain", "销售商编码", std::nullopt, {"演示", "信托一号"}},
        FillCase{"flag set shows codes", "销售商编码", true, {"3_演示", "5_信托一号"}},
        FillCase{"flag cleared on books", "用户账套", false, {"演示", "信托一号"}},
        FillCase{"flag set on books", "用户账套", true, {"3_演示", "5_信托一号"}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(DictionaryTest, WithoutTheLibraryListsStayAsTheyWere) {
    // The host does have entries, so the zero count below comes from the library being absent.
    host.dictionaries["用户账套"] = Books;
    QStringList codes = {"9"};
    QStringList names = {"旧"};
    EXPECT_EQ(FillDictionary("用户账套", &codes, &names), 0);
    EXPECT_EQ(FillDictionary("用户账套", &codes, &names, true), 0);
    EXPECT_EQ(codes, QStringList{"9"});
    EXPECT_EQ(names, QStringList{"旧"});
}

TEST_F(DictionaryTest, NoEntriesLeaveTheNamesUnchangedEvenWithTheFlag) {
    UseCommonLibrary();
    QStringList codes = {"9"};
    QStringList names = {"旧"};
    // Asking for codes must not touch lists that were not refilled: the old name must not turn
    // into "9_旧".
    EXPECT_EQ(FillDictionary("用户账套", &codes, &names, true), 0);
    EXPECT_EQ(codes, QStringList{"9"});
    EXPECT_EQ(names, QStringList{"旧"});
}

TEST_F(DictionaryTest, EitherListMayBeAbsent) {
    UseCommonLibrary();
    host.dictionaries["用户账套"] = Books;
    QStringList names;
    EXPECT_EQ(FillDictionary("用户账套", nullptr, &names), 2);
    EXPECT_EQ(names, (QStringList{"演示", "信托一号"}));
    QStringList codes;
    EXPECT_EQ(FillDictionary("用户账套", &codes, nullptr), 2);
    EXPECT_EQ(codes, (QStringList{"3", "5"}));
    // The count reports the entries found, even when there is no list to receive them.
    EXPECT_EQ(FillDictionary("用户账套", nullptr, nullptr), 2);
}

TEST_F(DictionaryTest, DatabaseDateComesFromTheLibrary) {
    UseCommonLibrary();
    // The fraction is the time of day, .75 being 18:00, and must survive the call.
    host.databaseDate = 45292.75;
    EXPECT_EQ(DatabaseDate(), 45292.75);
}

TEST_F(DictionaryTest, DatabaseDateWithoutTheLibraryIsTheLocalClock) {
    // A value far from the present, so using it by mistake would fall outside the two clock
    // readings that bracket the call.
    host.databaseDate = 1000.5;
    const double before = DateTimeToOle(QDateTime::currentDateTime());
    const double date = DatabaseDate();
    const double after = DateTimeToOle(QDateTime::currentDateTime());
    EXPECT_GE(date, before);
    EXPECT_LE(date, after);
}

struct SettingsFileCase {
    QString executable;
    QString settings;
};

class HostSettingsFileName : public DictionaryTest,
                             public ::testing::WithParamInterface<SettingsFileCase> {};

TEST_P(HostSettingsFileName, ReplacesTheExtension) {
    host.executablePath = GetParam().executable;
    EXPECT_EQ(HostSettingsFile(), GetParam().settings);
}

// Only the last extension of the file name is replaced: "ta.host.bin" becomes "ta.host.ini". The
// dot in the folder "ta.v2" must not count as one, and a name without an extension gains ".ini".
INSTANTIATE_TEST_SUITE_P(
    Table, HostSettingsFileName,
    ::testing::Values(SettingsFileCase{"/opt/ta/tahost", "/opt/ta/tahost.ini"},
                      SettingsFileCase{"C:/TA/qnHost.exe", "C:/TA/qnHost.ini"},
                      SettingsFileCase{"/opt/ta.v2/tahost", "/opt/ta.v2/tahost.ini"},
                      SettingsFileCase{"/opt/ta/ta.host.bin", "/opt/ta/ta.host.ini"}));

// Settings text for the host's file beside its executable; nothing = no file.
struct BusinessDateCase {
    const char* name;
    std::optional<QByteArray> settings;
    int step;
};

class BusinessDateStep : public DictionaryTest,
                         public ::testing::WithParamInterface<BusinessDateCase> {
protected:
    // ASSERT_TRUE needs a function returning void; when it fails it marks the test as failed but
    // leaves only this helper.
    void WriteSettings() {
        if (!GetParam().settings)
            return;
        QFile file(HostSettingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(*GetParam().settings);
    }
};

TEST_P(BusinessDateStep, AddsTheStepToTheDatabaseDate) {
    UseCommonLibrary();
    host.databaseDate = 46000.75;
    WriteSettings();
    // The time of day is dropped before the step is added: 46000.75 with step -1 gives 45999.
    EXPECT_EQ(BusinessDate(), 46000 + GetParam().step);
}

TEST_P(BusinessDateStep, WithoutTheLibraryAddsTheStepToToday) {
    WriteSettings();
    const double before = DateToOle(QDate::currentDate());
    const double date = BusinessDate();
    const double after = DateToOle(QDate::currentDate());
    // Midnight may pass between the readings, so the day before or after the call is accepted.
    EXPECT_TRUE(date == before + GetParam().step || date == after + GetParam().step) << date;
}

// A missing file, section or key and a value that is not a number all count as step 0. The "other
// section" case shows that the key is honoured only under SysInfo.
INSTANTIATE_TEST_SUITE_P(
    Table, BusinessDateStep,
    ::testing::Values(
        BusinessDateCase{"no file", std::nullopt, 0},
        BusinessDateCase{"no key", QByteArray("[SysInfo]\nOther=3\n"), 0},
        BusinessDateCase{"yesterday", QByteArray("[SysInfo]\nAccountDateStep=-1\n"), -1},
        BusinessDateCase{"ahead", QByteArray("[Main]\nx=1\n[SysInfo]\nAccountDateStep=3\n"), 3},
        BusinessDateCase{"not a number", QByteArray("[SysInfo]\nAccountDateStep=abc\n"), 0},
        BusinessDateCase{"other section", QByteArray("[Main]\nAccountDateStep=5\n"), 0}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(DictionaryTest, BusinessDateHasNoTimeOfDay) {
    UseCommonLibrary();
    // Just short of midnight, to tell truncation from rounding: truncating gives 46000 - 1 =
    // 45999, while rounding would give 46000.
    host.databaseDate = 46000.999;
    ASSERT_TRUE(WriteIniValue(HostSettingsFile(), "SysInfo", "AccountDateStep", -1));
    const double date = BusinessDate();
    EXPECT_EQ(date, 45999.0);
}

} // namespace
