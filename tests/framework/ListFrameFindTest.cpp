/*
 * Checks that find stops at the right record when it compares a search text with what the grid's
 * cells show. Two tables fix the expected record for single cases, one by display format and one
 * by the shape of the search text. Between them a larger test compares FindNextRecord with
 * NextByRule, a plain cell-by-cell version of the rule, over awkward values, start records and
 * scopes. All rest on one convention: the search begins after the data set's current record, wraps
 * round without examining that record, and answers with a number counted from 1, or 0 for nothing.
 */
#include "framework/ListFrameFind.h"
#include "framework/ColumnLayout.h"
#include "platform/hostlib/XmlToRecordSet.h"
#include "platform/toolkit/DataGrid.h"
#include "tests/support/Recordset.h"

#include <gtest/gtest.h>

#include "platform/toolkit/ValueText.h"

#include <QDateTime>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Every kind of field, under every kind of display format: the search must find what the
// cells show, whatever characters a format brings in. Record 3 holds the telling values.
DataSetPtr Records() {
    // en_je and en_dec carry the same amounts in two types, a double and a decimal with two
    // places, so the formatting of both is searched.
    Recordset recordset({{"l_id", "int"},
                         {"vc_name", "string"},
                         {"en_je", "r8"},
                         {"en_dec", "number", 2},
                         {"d_rq", "dateTime"},
                         {"l_flag", "boolean"},
                         {"l_lb", "int"}});
    recordset.Row({1, "one", 0.0, "0", QDateTime(QDate(2020, 1, 1), QTime()), false, 1});
    recordset.Row({2, "two", 5.0, "5", QDateTime(QDate(2021, 2, 2), QTime()), false, 1});
    // This row alone has a negative amount with a thousands group, a time of day, a true flag and
    // code 2, so cases on signs, separators, times and names can tell it from the other two.
    recordset.Row(
        {3, "three", -1234.5, "1234.5", QDateTime(QDate(2024, 3, 4), QTime(5, 6, 7)), true, 2});
    DataSetPtr dataSet;
    QString error;
    EXPECT_TRUE(XmlToRecordSet(recordset.Xml(), dataSet, &error)) << error.toStdString();
    return dataSet;
}

// The expected record is counted for a search that starts on record 1, so a text that record 1
// shows as well is expected at its next occurrence.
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
    // The last column has a code list: 1 shows as 普通 and 2 as 优先级, so its cells show a name in
    // place of the number.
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
    // Records only notes a failed read and may return null, so the test stops before the null is
    // used.
    ASSERT_TRUE(dataSet);
    // Cases over every column name no field and leave the formats unset.
    if (c.field)
        SetFieldDisplayFormat(dataSet, c.field, QString::fromUtf8(c.format));
    grid.SetDataSet(dataSet);
    // Fixes the start, which is itself not examined. Under "0.00'元'" records 1 and 2 both show 元,
    // and the expected answer is 2.
    dataSet->First();
    // A scope is passed as text: the index of one column, or All.
    const QString scope =
        c.field ? QString::number(grid.FindColumn(c.field)->Index()) : QStringLiteral("All");
    EXPECT_EQ(FindNextRecord(grid, scope, QString::fromUtf8(c.text)), c.found);
}

// A number matches by its shown text or by its plain text: -1234.5 under ",##0.00" shows
// -1,234.50, yet -1234.5 is found. A flag has no second text, so under 是;否 the word True is not
// found. With "0;-0;'无'" the amount rounds away from zero to -1235, and with "0.00E+00" it shows
// -1.23E+03. A midnight date shows no time, so "2021-02-02 " with its trailing blank finds
// nothing.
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

// Values whose texts sit at the edges of what find tells from a value without writing the
// text: long digit runs, minus signs after digits, years, amounts near a unit of their last
// digit, the exponent notation and its limits, times that round into the next year.
struct Columns {
    // The largest 64-bit value cannot pass through a double unchanged, so its search fails if the
    // digits take that way. The default QVariant at the end of each list stands for a Null cell.
    std::vector<QVariant> integers{0,
                                   5,
                                   -7,
                                   qint64(98765432109),
                                   qint64(-98765432109),
                                   qint64(198765432109),
                                   qint64(9876543210),
                                   std::numeric_limits<qint64>::min(),
                                   std::numeric_limits<qint64>::max(),
                                   2030,
                                   QVariant()};
    // The longest list, whose length sets the number of rows. Several values change their digits
    // when rounded: 9999999999.999999 becomes 10000000000.00 at two decimals, and
    // 12345678901234.56 becomes 12345678901234.6 at fifteen significant digits, a text that is
    // also searched for.
    std::vector<QVariant> floats{0.0,
                                 0.01,
                                 0.1 + 0.2,
                                 1234.56,
                                 -1234.5,
                                 98765432109.0,
                                 -98765432109.0,
                                 9876543210.9,
                                 0.98765432109,
                                 987654.32109,
                                 1e-5,
                                 1.5e-20,
                                 1e15,
                                 999999999999999.9,
                                 99999999999999.99,
                                 12345678901234.56,
                                 0.005,
                                 2030.01,
                                 123456789.0 + 1e-7,
                                 12.0000000000001,
                                 9999999999.999999,
                                 std::numeric_limits<double>::infinity(),
                                 -std::numeric_limits<double>::infinity(),
                                 std::nan(""),
                                 QVariant()};
    // Counts of hundredths, since the field has two decimals: 203001 stands for 2030.01 and
    // 98765432109 for 987654321.09.
    std::vector<QVariant> scaled{
        0,      123,       qint64(-9876543210900), qint64(98765432109), qint64(9876543210), 5,
        203001, QVariant()};
    // Day numbers with the time as a fraction. Below zero the fraction still counts forward from
    // midnight, so -1.25 is 29 December 1899 at 06:00. 0.9999999999 of a day ends less than 9
    // microseconds before the next year. Two values, 400 days before year 1 and 3.1e6, fall
    // outside the years 1 to 9999.
    std::vector<QVariant> dates{DateToOle(QDate(2030, 1, 1)),
                                DateToOle(QDate(2029, 12, 31)),
                                DateToOle(QDate(2030, 12, 31)) + 0.9999999999,
                                DateToOle(QDate(2031, 1, 1)) + 0.5,
                                DateToOle(QDate(2030, 6, 30)) + 0.25,
                                -1.25,
                                -693593.0,
                                DateToOle(QDate(9999, 12, 31)),
                                DateToOle(QDate(1, 1, 1)) - 400,
                                3.1e6,
                                DateToOle(QDate(2030, 1, 1)) - 0.0000001,
                                DateToOle(QDate(2030, 12, 31)) + 0.5,
                                QVariant()};
    // Repeats digits and a date that other columns hold too, so a search in one column and a
    // search in all of them can end at different records.
    std::vector<QVariant> texts{"98765432109", "2030-01-01", "客户2030", "", QVariant()};
};

// Find's own rule, cell by cell: the shown text, and a number's plain text too.
bool CellHolds(const DataGrid& grid, const DataSet& data, int column, int row,
               const QString& text) {
    // The shown text counts for every type of field; only numbers get a second chance below.
    if (grid.DisplayText(column, row).contains(text))
        return true;
    // Grid columns and data fields have their own numbering, so the column is mapped to its field
    // before the data set is asked.
    const int field = grid.Column(column)->FieldIndex();
    const FieldType type = data.FieldTypeOf(field);
    const bool number =
        type == FieldType::Integer || type == FieldType::Float || type == FieldType::Decimal;
    // A Null number is left out here, so it can match only by what its cell shows.
    return number && !data.IsNull(row, field) && data.TextValue(row, field).contains(text);
}

int NextByRule(const DataGrid& grid, const DataSet& data, const std::vector<int>& columns,
               const QString& text) {
    const int count = data.RecordCount();
    // The position is moved to count from 0, stepped, wrapped and moved back. With 25 records and
    // the cursor on 24, step 1 gives (23 + 1) % 25 + 1 = 25 and step 2 gives (23 + 2) % 25 + 1 =
    // 1. The steps end at count - 1, so the current record is not reached, and a data set of one
    // record gives 0 at once.
    for (int step = 1; step < count; ++step) {
        const int recNo = (data.RecNo() - 1 + step) % count + 1;
        for (int column : columns)
            if (CellHolds(grid, data, column, data.RowAt(recNo - 1), text))
                return recNo;
    }
    return 0;
}

// One display format for each of the three number types; dates and texts are left without one in
// this test.
struct FormatCase {
    const char* name;
    const char* floatFormat;
    const char* scaledFormat;
    const char* integerFormat;
};

class FindAgreesWithTheCells : public testing::TestWithParam<FormatCase> {};

TEST_P(FindAgreesWithTheCells, FromEveryRecordInEveryScope) {
    const FormatCase& formats = GetParam();
    const Columns values;
    auto data = std::make_shared<DataSet>();
    const int integer = data->AddField("l_sl", FieldType::Integer);
    const int real = data->AddField("en_je", FieldType::Float);
    const int decimal = data->AddField("en_fe", FieldType::Decimal, 2);
    const int date = data->AddField("d_rq", FieldType::DateTime);
    const int text = data->AddField("vc_name", FieldType::Text);
    data->SetDisplayFormat(real, QString::fromUtf8(formats.floatFormat));
    data->SetDisplayFormat(decimal, QString::fromUtf8(formats.scaledFormat));
    data->SetDisplayFormat(integer, QString::fromUtf8(formats.integerFormat));
    // No list is longer than the floats, so with this many rows each value of each list is used at
    // least once.
    const size_t rows = values.floats.size();
    for (size_t i = 0; i < rows; ++i) {
        const int row = data->AppendRow();
        const auto put = [&](int field, const std::vector<QVariant>& list, auto set) {
            // Shorter lists start again from their beginning: at row index 11 the eleven integers
            // are back at 0 while the floats go on to 1.5e-20, so the columns meet in changing
            // combinations. An invalid value is not written, which leaves the cell of the new row
            // Null.
            const QVariant& v = list[i % list.size()];
            if (v.isValid())
                set(row, field, v);
        };
        put(integer, values.integers,
            [&](int r, int f, const QVariant& v) { data->SetInt(r, f, v.toLongLong()); });
        put(real, values.floats,
            [&](int r, int f, const QVariant& v) { data->SetFloat(r, f, v.toDouble()); });
        put(decimal, values.scaled,
            [&](int r, int f, const QVariant& v) { data->SetScaled(r, f, v.toLongLong()); });
        put(date, values.dates,
            [&](int r, int f, const QVariant& v) { data->SetDateTime(r, f, v.toDouble()); });
        put(text, values.texts,
            [&](int r, int f, const QVariant& v) { data->SetText(r, f, v.toString()); });
    }
    DataGrid grid;
    for (const char* field : {"l_sl", "en_je", "en_fe", "d_rq", "vc_name"})
        grid.AddColumn(field);
    grid.SetDataSet(data);
    // Mixes whole values, fragments and texts that only some formats produce. 4321 lies inside the
    // digits of 98765432109, "0-0" occurs in 2030-01-01, and "1,234" needs a format that groups
    // thousands. Several differ from a stored value only by rounding or by notation, such as 5E-3
    // beside 0.005.
    const QStringList searches = {"98765432109",
                                  "2030-01-01",
                                  "2030",
                                  "2031-01-01 00:00:00",
                                  "1-",
                                  "0-0",
                                  "E-20",
                                  "1.5E-20",
                                  "-98765",
                                  "0.3",
                                  "0000",
                                  "9999",
                                  "1E15",
                                  "999999999999999",
                                  "12345678901234.6",
                                  "1,234",
                                  "34.56",
                                  "-1234.5",
                                  "876543210",
                                  "98765432109.00",
                                  "4321",
                                  "INF",
                                  "-INF",
                                  "NAN",
                                  "1899-12-29 06",
                                  "0001-01-01",
                                  "12:00",
                                  "-9223372036854775808",
                                  "9223372036854775807",
                                  "2030.01",
                                  "123456789.0000001",
                                  "1E-5",
                                  "0.005",
                                  "5E-3",
                                  "987654321.09",
                                  "-98765432109",
                                  "2030-12-31 23",
                                  "0.01",
                                  "2,030.01",
                                  "客户2030",
                                  "2031",
                                  "2029",
                                  "0000000000001",
                                  "10000000000",
                                  "2030-12-31 12"};
    // Here -1 stands for all columns and the other values for one column each. The columns
    // collected for NextByRule must describe the same scope as the text given to FindNextRecord,
    // or the two would answer different questions.
    for (int c = -1; c < grid.ColumnCount(); ++c) {
        const QString scope = c < 0 ? QStringLiteral("All") : QString::number(c);
        std::vector<int> columns;
        for (int i = 0; i < grid.ColumnCount(); ++i)
            if (c < 0 || i == c)
                columns.push_back(i);
        for (const QString& search : searches) {
            int found = 0;
            for (int start = 1; start <= data->RecordCount(); ++start) {
                // The cursor is set anew for every start, because both searches take it as their
                // starting point.
                data->SetRecNo(start);
                const int expected = NextByRule(grid, *data, columns, search);
                found += expected != 0;
                // Stops at the first difference. Each format runs 6 scopes, 45 searches and 25
                // starts, 6750 comparisons, so going on could repeat one difference many times;
                // the message names the search, scope and start needed to reproduce it.
                ASSERT_EQ(FindNextRecord(grid, scope, search), expected)
                    << "search " << search.toStdString() << " in scope " << scope.toStdString()
                    << " from record " << start;
            }
        }
    }
}

// Some formats bring in characters that look like part of a value. "0.00'-1'" puts a minus and a
// digit after an amount, "#,##0.00'2030'" shows 1.23 as 1.232030 and so makes it match a year, and
// the zero section '0-0' makes a zero look like a piece of a date. Find must give the same answer
// as the cells in each case.
INSTANTIATE_TEST_SUITE_P(
    Formats, FindAgreesWithTheCells,
    testing::Values(FormatCase{"Unformatted", "", "", ""},
                    FormatCase{"Grouped", ",##0.00", "#,##0.00;-#,##0.00", "#,##0"},
                    FormatCase{"Ungrouped", "0.00", "0.0000", "0"},
                    FormatCase{"DigitsAndMinusInLiterals", "0.00'-1'", "#,##0.00'2030'", "\"-\"0"},
                    FormatCase{"Scientific", "0.00E+00", "#,##0.0E-0", "0E+0"},
                    FormatCase{"ZeroSection", ",##0.00;(,##0.00);'0-0'", ",0.0000",
                               "#,##0;-#,##0;"}),
    [](const auto& info) { return info.param.name; });

// Searches that digit runs, minus signs and years decide, over number, date, text and Null
// cells alike: record 1 holds Nulls only.
struct ShapeCase {
    const char* name;
    const char* text;
    int found;
};

class FindByShape : public testing::TestWithParam<ShapeCase> {};

TEST_P(FindByShape, FindsOnlyWhatACellShows) {
    const ShapeCase& c = GetParam();
    auto data = std::make_shared<DataSet>();
    const int integer = data->AddField("l_sl", FieldType::Integer);
    const int real = data->AddField("en_je", FieldType::Float);
    const int date = data->AddField("d_rq", FieldType::DateTime);
    const int text = data->AddField("vc_name", FieldType::Text);
    // Grouping makes the shown amount differ from its plain digits, which the amount cases below
    // depend on.
    data->SetDisplayFormat(real, ",##0.00");
    // Left without values, so its cells are all Null. It is also the record the search starts
    // from.
    data->AppendRow();
    // AppendRow gives the row used for writing, while expected answers count records from 1:
    // numbers is record 2, dates is 3 and texts is 4.
    const int numbers = data->AppendRow();
    data->SetInt(numbers, integer, 98765432109);
    data->SetFloat(numbers, real, 1234567.5);
    const int dates = data->AppendRow();
    // The added half day makes it noon, so the cell shows 12:00:00 after the date.
    data->SetDateTime(dates, date, DateToOle(QDate(2030, 1, 1)) + 0.5);
    const int texts = data->AppendRow();
    // Digits and a minus in a text cell: a search of that shape cannot be ruled out by looking at
    // numbers and dates alone.
    data->SetText(texts, text, QStringLiteral("编号12345678901-2"));
    DataGrid grid;
    for (const char* field : {"l_sl", "en_je", "d_rq", "vc_name"})
        grid.AddColumn(field);
    grid.SetDataSet(data);
    data->First();
    EXPECT_EQ(FindNextRecord(grid, "All", QString::fromUtf8(c.text)), c.found);
}

// 1234567.5 shows as 1,234,567.50 and reads plainly as 1234567.5. So 1234567 is found in the plain
// text and 1,234,567.50 in the shown one, but 1234567.50 is in neither and gives 0. 30-01 is found
// inside 2030-01-01, while 01-2 occurs only in the text cell and 9-1 nowhere.
INSTANTIATE_TEST_SUITE_P(Shapes, FindByShape,
                         testing::Values(ShapeCase{"LongDigitsInAnInteger", "98765432109", 2},
                                         ShapeCase{"LongerDigitsNowhere", "987654321090", 0},
                                         ShapeCase{"PlainAmountDigits", "1234567", 2},
                                         ShapeCase{"ShownAmountGroups", "1,234,567.50", 2},
                                         ShapeCase{"ShownGroupsHideTheRun", "1234567.50", 0},
                                         ShapeCase{"DateAndTime", "2030-01-01 12:00:00", 3},
                                         ShapeCase{"Year", "2030", 3},
                                         ShapeCase{"OtherYear", "2031-01-01", 0},
                                         ShapeCase{"DigitBeforeMinusInText", "01-2", 4},
                                         ShapeCase{"DigitBeforeMinusInDate", "30-01", 3},
                                         ShapeCase{"DigitBeforeMinusNowhere", "9-1", 0},
                                         ShapeCase{"DigitsInText", "12345678901", 4}),
                         [](const auto& info) { return info.param.name; });

} // namespace
