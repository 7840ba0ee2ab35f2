#include "platform/hostlib/IniFile.h"

#include "tests/support/ScriptedHost.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

class IniFileTest : public ::testing::Test {
protected:
    // Must be declared before `file`, whose initializer calls TempPath on it.
    ScriptedHost host;
    QString file = host.TempPath("settings.ini");

    // Replaces the whole file. The QFile closes when the helper returns, so the bytes are on disk
    // before the test reads them. A failed ASSERT here leaves the helper but not the calling test.
    void WriteFile(const QByteArray& text) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
    }
};

TEST_F(IniFileTest, ValuesRoundTrip) {
    ASSERT_TRUE(WriteIniValue(file, "RIviruForm", "SelectOption", true));
    ASSERT_TRUE(WriteIniValue(file, "SysInfo", "AccountDateStep", -12));
    // The text holds characters that INI syntax may treat specially, and non-ASCII ones; all must
    // come back unchanged.
    ASSERT_TRUE(WriteIniValue(file, "Texts", "Plain", QString("演示, 账套 = 1; #x")));
    // A string literal converts to bool more readily than to QString, so this checks that it is
    // stored as text and not as a flag.
    ASSERT_TRUE(WriteIniValue(file, "Texts", "Literal", "a,b"));
    bool flag = false;
    int number = 0;
    QString text;
    ASSERT_TRUE(ReadIniValue(file, "RIviruForm", "SelectOption", flag));
    EXPECT_TRUE(flag);
    ASSERT_TRUE(ReadIniValue(file, "SysInfo", "AccountDateStep", number));
    EXPECT_EQ(number, -12);
    ASSERT_TRUE(ReadIniValue(file, "Texts", "Plain", text));
    EXPECT_EQ(text, "演示, 账套 = 1; #x");
    ASSERT_TRUE(ReadIniValue(file, "Texts", "Literal", text));
    EXPECT_EQ(text, "a,b");
    ASSERT_TRUE(WriteIniValue(file, "RIviruForm", "SelectOption", false));
    ASSERT_TRUE(ReadIniValue(file, "RIviruForm", "SelectOption", flag));
    EXPECT_FALSE(flag);
}

TEST_F(IniFileTest, BooleansAreWrittenAsDigits) {
    ASSERT_TRUE(WriteIniValue(file, "RIviruForm", "SelectOption", true));
    // Looks at the raw bytes, because ReadIniValue also accepts the word "True" and would hide a
    // change of format.
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_TRUE(in.readAll().contains("SelectOption=1"));
}

// An empty optional means that the read as that type must fail and keep the target.
struct ReadCase {
    const char* name;
    QByteArray value; // text after "Key="
    std::optional<bool> flag;
    std::optional<int> number;
};

class IniFileRead : public IniFileTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(IniFileRead, ReadsTheAskedType) {
    const ReadCase& c = GetParam();
    // The same key in an earlier section would give 7 if the section name were ignored.
    WriteFile("[Other]\nKey=7\n[Sec]\nKey=" + c.value + "\n");
    bool flag = false;
    EXPECT_EQ(ReadIniValue(file, "Sec", "Key", flag), c.flag.has_value());
    EXPECT_EQ(flag, c.flag.value_or(false));
    // Second start value: for "yes" the first flag stays false and this one stays true, so a
    // failed read that stored either value is noticed.
    bool unchanged = true;
    ReadIniValue(file, "Sec", "Key", unchanged);
    EXPECT_EQ(unchanged, c.flag.value_or(true));
    int number = 99;
    EXPECT_EQ(ReadIniValue(file, "Sec", "Key", number), c.number.has_value());
    EXPECT_EQ(number, c.number.value_or(99));
    QString text = "untouched";
    EXPECT_TRUE(ReadIniValue(file, "Sec", "Key", text));
}

// Any non-zero integer counts as true, so " 5 " and "-1" do. 99999999999 exceeds a 32-bit int and
// then reads as neither number nor flag.
INSTANTIATE_TEST_SUITE_P(
    Table, IniFileRead,
    ::testing::Values(ReadCase{"one", "1", true, 1}, ReadCase{"zero", "0", false, 0},
                      ReadCase{"minus one", "-1", true, -1}, ReadCase{"spaced", " 5 ", true, 5},
                      ReadCase{"true word", "True", true, std::nullopt},
                      ReadCase{"false word", "FALSE", false, std::nullopt},
                      ReadCase{"other word", "yes", std::nullopt, std::nullopt},
                      ReadCase{"decimal", "1.5", std::nullopt, std::nullopt},
                      ReadCase{"too big", "99999999999", std::nullopt, std::nullopt}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(IniFileTest, AbsentValuesLeaveTheirTargets) {
    WriteFile("[Sec]\nKey=1\n");
    int number = 42;
    QString text = "keep";
    EXPECT_FALSE(ReadIniValue(file, "Sec", "Other", number));
    EXPECT_FALSE(ReadIniValue(file, "Nope", "Key", text));
    EXPECT_FALSE(ReadIniValue(host.TempPath("missing.ini"), "Sec", "Key", number));
    EXPECT_EQ(number, 42);
    EXPECT_EQ(text, "keep");
}

TEST_F(IniFileTest, NamesWithSeparatorsNameNoValue) {
    WriteFile("[Sec]\nKey=1\n[Sec/Sub]\nKey=2\n");
    for (const auto& [section, key] : QList<QPair<QString, QString>>{{"Sec/Sub", "Key"},
                                                                     {"Sec", "Sub/Key"},
                                                                     {"Sec\\Sub", "Key"},
                                                                     {"", "Key"},
                                                                     {"Sec", ""}}) {
        int number = 0;
        EXPECT_FALSE(ReadIniValue(file, section, key, number)) << section.toStdString();
        EXPECT_FALSE(WriteIniValue(file, section, key, 3)) << section.toStdString();
        EXPECT_FALSE(RemoveIniValue(file, section, key)) << section.toStdString();
    }
    int number = 0;
    ASSERT_TRUE(ReadIniValue(file, "Sec", "Key", number));
    EXPECT_EQ(number, 1);
}

TEST_F(IniFileTest, WriteKeepsOtherValues) {
    WriteFile("[SysInfo]\nAccountDateStep=-1\n[RIviruForm]\nSelectOption=0\n");
    ASSERT_TRUE(WriteIniValue(file, "RIviruForm", "SelectOption", true));
    int step = 0;
    ASSERT_TRUE(ReadIniValue(file, "SysInfo", "AccountDateStep", step));
    EXPECT_EQ(step, -1);
}

TEST_F(IniFileTest, RemoveTakesOnlyTheOneKey) {
    WriteFile("[RIviruForm.ColumnLayout.1]\nSG=a\nRG=b\n[RIviruForm.ColumnLayout.2]\nSG=c\n");
    ASSERT_TRUE(RemoveIniValue(file, "RIviruForm.ColumnLayout.1", "SG"));
    QString text;
    EXPECT_FALSE(ReadIniValue(file, "RIviruForm.ColumnLayout.1", "SG", text));
    ASSERT_TRUE(ReadIniValue(file, "RIviruForm.ColumnLayout.1", "RG", text));
    EXPECT_EQ(text, "b");
    ASSERT_TRUE(ReadIniValue(file, "RIviruForm.ColumnLayout.2", "SG", text));
    EXPECT_EQ(text, "c");
    EXPECT_TRUE(RemoveIniValue(file, "RIviruForm.ColumnLayout.1", "SG")) << "gone already";
}

TEST_F(IniFileTest, UnwritableFileIsReported) {
    // The parent of x.ini is a regular file, so the write fails whatever rights the user has.
    WriteFile("a file where a folder should be");
    EXPECT_FALSE(WriteIniValue(file + "/x.ini", "Sec", "Key", 1));
}

} // namespace
