/*
 * Runs FindNextRecord against a grid bound to a small data set and compares the record number it
 * returns. A FindCase may put a display format on one field before the data set goes to the grid;
 * the search then starts from the first record, over one column or the whole grid. The expected
 * number is that of the next record whose cell matches the text, either as shown or, for numbers
 * and code lists, by the plain value too.
 */
#include "framework/ListFrameFind.h"
#include "framework/ColumnLayout.h"
#include "platform/hostlib/XmlToRecordSet.h"
#include "platform/toolkit/DataGrid.h"
#include "tests/support/Recordset.h"

#include <gtest/gtest.h>

#include <QDateTime>

namespace {

// Every kind of field, under every kind of display format: the search must find what the
// cells show, whatever characters a format brings in. Record 3 holds the telling values.
DataSetPtr Records() {
    Recordset recordset({{"l_id", "int"},
                         {"vc_name", "string"},
                         {"en_je", "r8"},
                         {"en_dec", "number", 2},
                         {"d_rq", "dateTime"},
                         {"l_flag", "boolean"},
                         {"l_lb", "int"}});
    // Records 1 and 2 get a null QTime, which QDateTime turns into midnight; an unformatted date
    // cell then shows the date alone, which the case DateWithoutTimeHasNoColon relies on.
    recordset.Row({1, "one", 0.0, "0", QDateTime(QDate(2020, 1, 1), QTime()), false, 1});
    recordset.Row({2, "two", 5.0, "5", QDateTime(QDate(2021, 2, 2), QTime()), false, 1});
    // The amount is negative and above a thousand, so sign, group separator, rounding and exponent
    // each leave a mark in the text; en_dec repeats the digits without the sign.
    recordset.Row(
        {3, "three", -1234.5, "1234.5", QDateTime(QDate(2024, 3, 4), QTime(5, 6, 7)), true, 2});
    DataSetPtr dataSet;
    QString error;
    EXPECT_TRUE(XmlToRecordSet(recordset.Xml(), dataSet, &error)) << error.toStdString();
    return dataSet;
}

struct FindCase {
    const char* name;
    const char* field; // the one column searched; nullptr for every column
    const char* format;
    const char* text;
    int found; // record number, 0 for none
};

class FindNextRecordTest : public testing::TestWithParam<FindCase> {};

TEST_P(FindNextRecordTest, FindsWhatTheCellsShow) {
    const FindCase& c = GetParam();
    DataGrid grid;
    DeclareColumns(&grid,
                   {{"l_id", "width=60;title=编号"},
                    {"vc_name", "width=60;title=名称"},
                    {"en_je", "width=60;title=金额"},
                    {"en_dec", "width=60;title=份额"},
                    {"d_rq", "width=60;title=日期"},
                    {"l_flag", "width=60;title=标志"},
                    {"l_lb", "width=60;title=类别", "1,2", "普通,优先级"}},
                   96);
    const DataSetPtr dataSet = Records();
    ASSERT_TRUE(dataSet);
    // The every-column cases pass nullptr as field, so their format is not applied and the fields
    // keep their unformatted text.
    if (c.field)
        SetFieldDisplayFormat(dataSet, c.field, QString::fromUtf8(c.format));
    grid.SetDataSet(dataSet);
    // The search passes over the record it starts on: in LiteralSuffix record 1 already shows
    // 0.00元, yet record 2 is expected.
    dataSet->First();
    // The scope travels as text, either the column index in decimal or the word All.
    const QString scope =
        c.field ? QString::number(grid.FindColumn(c.field)->Index()) : QStringLiteral("All");
    EXPECT_EQ(FindNextRecord(grid, scope, QString::fromUtf8(c.text)), c.found);
}

// For -1234.5 the format 0.00E+00 gives -1.23E+03, and the section -0 rounds to -1235. PlainFloat
// finds -1234.5 although the cell shows -1,234.50, and CodeListPlainNumber finds 2 behind 优先级. A
// formatted boolean has no such second text: with 是;否 the word True finds nothing.
INSTANTIATE_TEST_SUITE_P(
    Formats, FindNextRecordTest,
    testing::Values(FindCase{"LiteralSuffix", "en_je", "0.00'元'", "元", 2},
                    FindCase{"QuotedPrefix", "en_je", "\"¥\"#,##0.00", "-¥1,", 3},
                    FindCase{"Exponent", "en_je", "0.00E+00", "E+03", 3},
                    FindCase{"LowerExponent", "en_je", "0.0e+0", "2e+3", 3},
                    FindCase{"NegativeSection", "en_je", "#,##0.00;(#,##0.00)", "(1,234.50)", 3},
                    FindCase{"NegativeSectionRounds", "en_je", "0;-0;'无'", "-1235", 3},
                    FindCase{"PlainFloat", "en_je", ",##0.00", "-1234.5", 3},
                    FindCase{"UnformattedFloat", "en_je", "", "-1234.5", 3},
                    FindCase{"LiteralAbsentFromOtherFormat", "en_je", ",##0.00", "元", 0},
                    FindCase{"DecimalShown", "en_dec", ",##0.00", "1,234.50", 3},
                    FindCase{"DecimalPlain", "en_dec", ",##0.00", "1234.5", 3},
                    FindCase{"DecimalLiteral", "en_dec", "0.00'份'", "5.00份", 2},
                    FindCase{"DateAndTime", "d_rq", "", "2024-03-04 05:06:07", 3},
                    FindCase{"DateWithoutTimeHasNoColon", "d_rq", "", "2021-02-02 ", 0},
                    FindCase{"DateFormatLiterals", "d_rq", "yyyy年MM月dd日", "2024年", 3},
                    FindCase{"DateFormatMonthName", "d_rq", "dd MMM yyyy", "Mar", 3},
                    FindCase{"UnformattedDateHasNoLetters", "d_rq", "", "年", 0},
                    FindCase{"Boolean", "l_flag", "", "True", 3},
                    FindCase{"BooleanFormat", "l_flag", "是;否", "是", 3},
                    FindCase{"BooleanFormatHidesTrue", "l_flag", "是;否", "True", 0},
                    FindCase{"CodeListName", "l_lb", "", "优先级", 3},
                    FindCase{"CodeListPlainNumber", "l_lb", "", "2", 3},
                    FindCase{"CodeListNameAbsent", "l_lb", "", "次级", 0},
                    FindCase{"TextCell", "vc_name", "", "hre", 3},
                    FindCase{"EveryColumnText", nullptr, "", "thr", 3},
                    FindCase{"EveryColumnCodeName", nullptr, "", "优先", 3},
                    FindCase{"EveryColumnNothing", nullptr, "", "不存在", 0}),
    [](const auto& info) { return info.param.name; });

} // namespace
