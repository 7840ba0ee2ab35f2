/*
 * Checks how ReadCsv and ReadXlsx turn the bytes of a table file into SheetRows, and how
 * ReadSheetFile chooses a reader by extension. The CSV part runs on two tables of cases: inputs
 * that must give exact rows, and inputs that must fail with an exact message. The xlsx part writes
 * real workbooks with libxlsxwriter into a temporary directory, loads their bytes back and
 * compares the rows. Cells are expected as plain text, with the number formats of the workbook
 * taken off.
 */
#include "platform/hostlib/CsvReader.h"
#include "platform/hostlib/SheetFile.h"
#include "platform/hostlib/XlsxReader.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <functional>

namespace {

// ---- CSV ------------------------------------------------------------------------------------

struct CsvCase {
    const char* name;
    QByteArray bytes;
    SheetRows rows;
};

class CsvReads : public testing::TestWithParam<CsvCase> {};

TEST_P(CsvReads, RowsAndCells) {
    SheetRows rows;
    QString error;
    ASSERT_TRUE(ReadCsv(GetParam().bytes, rows, &error)) << error.toStdString();
    EXPECT_EQ(rows, GetParam().rows);
}

// The encoder is looked up by name because GB18030 is not among the encodings built into
// QStringConverter. Qt finds it only where its build has a converter for it, for instance through
// ICU.
QByteArray Gb18030(const QString& text) {
    QStringEncoder encoder("GB18030");
    return encoder.encode(text);
}

// A blank line is a row with one empty cell, but a line break at the very end starts no further
// row: ",,\r\n\r\nx\r\n" gives three empty cells, then {""}, then {"x"}. Input without a single
// byte gives no rows at all. Within quotes a doubled quote stands for one, and commas and line
// breaks are text.
INSTANTIATE_TEST_SUITE_P(
    Csv, CsvReads,
    testing::Values(
        CsvCase{"Plain", "a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}},
        CsvCase{"BareLineFeeds", "a,b\n1,2", {{"a", "b"}, {"1", "2"}}},
        CsvCase{"QuotedCommaQuoteAndBreak",
                "\"1,000.00\",\"say \"\"hi\"\"\",\"two\r\nlines\"\r\n",
                {{"1,000.00", "say \"hi\"", "two\r\nlines"}}},
        CsvCase{"EmptyFieldsKept", ",,\r\n\r\nx\r\n", {{"", "", ""}, {""}, {"x"}}},
        CsvCase{"LoneCarriageReturnIsText", "a\rb,c\n", {{"a\rb", "c"}}},
        CsvCase{"Utf8WithBom",
                "\xEF\xBB\xBF" + QString("基金代码,金额\n").toUtf8(),
                {{"基金代码", "金额"}}},
        CsvCase{"Utf8WithoutBom", QString("受益人\n张三\n").toUtf8(), {{"受益人"}, {"张三"}}},
        CsvCase{"Gb18030",
                Gb18030("基金代码,确认日期,金额\nJJ001,2026-12-31,\"1,000.00\"\n"),
                {{"基金代码", "确认日期", "金额"}, {"JJ001", "2026-12-31", "1,000.00"}}},
        CsvCase{"Empty", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct CsvRefusal {
    const char* name;
    QByteArray bytes;
    QString error;
};

class CsvRefuses : public testing::TestWithParam<CsvRefusal> {};

TEST_P(CsvRefuses, WithMessageAndRowsUntouched) {
    // The marker row shows whether a failing read clears or partly fills the caller's rows.
    SheetRows rows{{"kept"}};
    QString error;
    EXPECT_FALSE(ReadCsv(GetParam().bytes, rows, &error));
    EXPECT_EQ(error, GetParam().error);
    EXPECT_EQ(rows, SheetRows({{"kept"}}));
}

// The row named is the one where the quote opens. In "a\n\"b,c\n" that is row 2, and the line
// break after c is swallowed as quoted text.
INSTANTIATE_TEST_SUITE_P(Csv, CsvRefuses,
                         testing::Values(CsvRefusal{"OpenQuote", "a\n\"b,c\n", "第2行引号没有闭合"},
                                         CsvRefusal{"TextAfterQuote", "\"a\"b\n",
                                                    "第1行引号后面只能是逗号或换行"},
                                         CsvRefusal{"CarriageReturnAfterQuote", "\"a\"\rb\n",
                                                    "第1行引号后面只能是逗号或换行"},
                                         // 0xFF never starts a GB18030 character either.
                                         CsvRefusal{"NeitherEncoding", "\xFF\xFF\n",
                                                    "文件既不是UTF-8编码也不是GB18030编码"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Csv, RefusesMoreColumnsThanASheetHas) {
    SheetRows rows;
    QString error;
    // A row of n commas has n + 1 fields, so this is the shortest row that goes over the limit.
    EXPECT_FALSE(ReadCsv(QByteArray(kMaxSheetColumns, ','), rows, &error));
    EXPECT_EQ(error, QString("第1行超过%1列").arg(kMaxSheetColumns));
}

// ---- xlsx -----------------------------------------------------------------------------------

class Xlsx : public testing::Test {
protected:
    // Builds a workbook with one sheet, lets fill write into it and returns its path. The counter
    // gives each call its own file name within the test. EXPECT is used because GoogleTest's
    // ASSERT macros need a function that returns void.
    QString Write(const std::function<void(lxw_workbook*, lxw_worksheet*)>& fill) {
        const QString path = dir.filePath(QString("book%1.xlsx").arg(++count));
        lxw_workbook* book = workbook_new(path.toUtf8().constData());
        lxw_worksheet* sheet = workbook_add_worksheet(book, "导入");
        fill(book, sheet);
        // Closing is what writes the file, and it also frees the workbook, so the pointers handed
        // to fill must not be kept beyond this call.
        EXPECT_EQ(workbook_close(book), LXW_NO_ERROR);
        return path;
    }

    static QByteArray Bytes(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    SheetRows Read(const QString& path) {
        SheetRows rows;
        QString error;
        EXPECT_TRUE(ReadXlsx(Bytes(path), rows, &error)) << error.toStdString();
        return rows;
    }

    QTemporaryDir dir;
    int count = 0;
};

TEST_F(Xlsx, TextsNumbersAndDatesOfTheFirstSheet) {
    // The date comes back as 2026-12-31 although its format is yyyy/mm/dd, and 1000.5 without the
    // padding of its format. The number 20261231 has no date format and so stays a number. Sheet
    // row 2 is never written and must still appear as an empty row, or the row after it would move
    // up.
    const QString path = Write([](lxw_workbook* book, lxw_worksheet* sheet) {
        lxw_format* date = workbook_add_format(book);
        format_set_num_format(date, "yyyy/mm/dd");
        lxw_format* amount = workbook_add_format(book);
        format_set_num_format(amount, "#,##0.00");
        worksheet_write_string(sheet, 0, 0, "基金代码", nullptr);
        worksheet_write_string(sheet, 0, 1, "确认日期", nullptr);
        worksheet_write_string(sheet, 0, 2, "申购金额", nullptr);
        worksheet_write_string(sheet, 1, 0, "JJ001", nullptr);
        lxw_datetime day = {2026, 12, 31, 0, 0, 0};
        worksheet_write_datetime(sheet, 1, 1, &day, date);
        worksheet_write_number(sheet, 1, 2, 1000.5, amount);
        // A repeated text is stored once and referenced twice.
        worksheet_write_string(sheet, 3, 0, "JJ001", nullptr);
        worksheet_write_number(sheet, 3, 2, 20261231, nullptr);
        lxw_worksheet* second = workbook_add_worksheet(book, "其他");
        worksheet_write_string(second, 0, 0, "不读", nullptr);
    });
    EXPECT_EQ(Read(path), SheetRows({{"基金代码", "确认日期", "申购金额"},
                                     {"JJ001", "2026-12-31", "1000.5"},
                                     {},
                                     {"JJ001", "", "20261231"}}));
}

TEST_F(Xlsx, CellsLeftEmptyKeepTheirColumn) {
    const QString path = Write([](lxw_workbook*, lxw_worksheet* sheet) {
        worksheet_write_string(sheet, 0, 0, "a", nullptr);
        // Columns count from 0, so Z is 25, AA is 26 and AB is 27, and the row must be 28 cells
        // long.
        worksheet_write_string(sheet, 0, 27, "ab", nullptr); // column AB
        // libxlsxwriter does not calculate. It stores the 2 passed here as the result of the
        // formula, and that stored value is what must be read.
        worksheet_write_formula_num(sheet, 1, 1, "=1+1", nullptr, 2);
    });
    const SheetRows rows = Read(path);
    ASSERT_EQ(rows.size(), 2);
    ASSERT_EQ(rows[0].size(), 28);
    EXPECT_EQ(rows[0][0], "a");
    EXPECT_EQ(rows[0][27], "ab");
    EXPECT_EQ(rows[1], QStringList({"", "2"}));
}

TEST_F(Xlsx, RefusesWhatIsNoWorkbook) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QString error;
    };
    const QByteArray book = Bytes(Write([](lxw_workbook*, lxw_worksheet* sheet) {
        worksheet_write_string(sheet, 0, 0, "a", nullptr);
    }));
    // The front half still begins like a zip file but has lost the central directory, which zip
    // keeps at the end.
    QByteArray cut = book.left(book.size() / 2);
    const Case cases[] = {
        {"NotAZip", "a,b\n", "文件不是xlsx工作簿（无法作为zip打开）"},
        {"Truncated", cut, "文件不是xlsx工作簿（无法作为zip打开）"},
        {"Empty", "", "文件不是xlsx工作簿（无法作为zip打开）"},
    };
    for (const Case& c : cases) {
        SheetRows rows{{"kept"}};
        QString error;
        EXPECT_FALSE(ReadXlsx(c.bytes, rows, &error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
        EXPECT_EQ(rows, SheetRows({{"kept"}})) << c.name;
    }
}

// ---- By file --------------------------------------------------------------------------------

TEST_F(Xlsx, SheetFileReadsByExtensionAndRefusesOthers) {
    const QString xlsx = Write([](lxw_workbook*, lxw_worksheet* sheet) {
        worksheet_write_string(sheet, 0, 0, "金额", nullptr);
    });
    // The upper-case extension must be recognised as csv too.
    const QString csv = dir.filePath("day.CSV");
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Gb18030("金额\n1000\n"));
    // Closing flushes the text to disk before ReadSheetFile opens the same path.
    file.close();

    SheetRows rows;
    QString error;
    ASSERT_TRUE(ReadSheetFile(xlsx, rows, &error)) << error.toStdString();
    EXPECT_EQ(rows, SheetRows({{"金额"}}));
    // rows still holds the result of the workbook here, so the comparison also shows that a read
    // replaces the old rows instead of adding to them.
    ASSERT_TRUE(ReadSheetFile(csv, rows, &error)) << error.toStdString();
    EXPECT_EQ(rows, SheetRows({{"金额"}, {"1000"}}));

    // Neither of these files exists. The first error is about the type, so the extension is
    // checked before the file is opened; the second gets past that check and fails on opening.
    EXPECT_FALSE(ReadSheetFile(dir.filePath("day.xls"), rows, &error));
    EXPECT_EQ(error, "只能导入xlsx或csv文件");
    EXPECT_FALSE(ReadSheetFile(dir.filePath("missing.csv"), rows, &error));
    EXPECT_TRUE(error.startsWith("无法打开文件：")) << error.toStdString();
}

} // namespace
