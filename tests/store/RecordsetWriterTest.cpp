/*
 * Selects literal or generated rows from an in-memory SQLite database, runs them through a
 * RecordsetWriter and checks the XML that comes out. Each case takes the same path: prepare a
 * statement, build a writer with one OutColumn for each selected column, call WriteRows, then take
 * the text from Finish. Some tests parse that text back with XmlToRecordSet to show that values
 * survive; others compare the bytes, which also pins down spellings a parser would accept in
 * several forms. The last two tests work out the expected rows without the writer, so a change of
 * output format has to be made there too.
 */
#include "hostapp/store/RecordsetWriter.h"
#include "hostapp/store/SqlDb.h"
#include "platform/hostlib/XmlToRecordSet.h"
#include "platform/toolkit/ValueText.h"
#include "tests/store/StoreFixture.h"

#include <charconv>
#include <cmath>

namespace {

// One row written from a statement and read back with the module's reader.
DataSetPtr RoundTrip(const std::string& select, const std::vector<OutColumn>& columns,
                     QString* xml = nullptr) {
    const auto db = OpenSqlDb(":memory:", 1000);
    SqlStatement row = db->Prepare(select);
    RecordsetWriter writer(columns);
    writer.WriteRows(row);
    const QString text = writer.Finish();
    // Handed out before the parse, so the caller can still print the text when parsing fails.
    if (xml)
        *xml = text;
    DataSetPtr data;
    QString error;
    EXPECT_TRUE(XmlToRecordSet(text, data, &error)) << error << "\n" << text;
    // A failed parse gives an empty set instead of a null pointer, so callers can dereference the
    // result without a check of their own.
    return data ? data : std::make_shared<DataSet>();
}

TEST(RecordsetWriterTest, TextsSurviveMarkupAndLineBreaks) {
    // An XML parser turns a raw tab or line break inside an attribute value into a space, so the
    // third text comes back intact only if those characters are written as character references.
    const QString texts[] = {"甲乙丙", "a&b<c>d\"e'f", "one\ntwo\tthree\r", "]]>"};
    for (const QString& text : texts) {
        const auto db = OpenSqlDb(":memory:", 1000);
        SqlStatement row = db->Prepare("SELECT ?1");
        // Bound instead of spliced into the SQL, so the quotes in the texts need no SQL escaping.
        // Parameters count from 1, unlike the row and field numbers below.
        row.Bind(1, text);
        RecordsetWriter writer({{"t", ColumnType::Text}});
        writer.WriteRows(row);
        DataSetPtr data;
        ASSERT_TRUE(XmlToRecordSet(writer.Finish(), data));
        ASSERT_EQ(data->PhysicalRowCount(), 1);
        EXPECT_EQ(data->TextValue(0, 0), text);
    }
}

TEST(RecordsetWriterTest, ControlCharactersThatXmlCannotHoldAreDropped) {
    // XML 1.0 cannot hold U+0001 or U+001F even as character references, so leaving them out is
    // what keeps the document readable: a, 1, b, 31 becomes "ab".
    const DataSetPtr data =
        RoundTrip("SELECT 'a' || char(1) || 'b' || char(31)", {{"t", ColumnType::Text}});
    ASSERT_EQ(data->PhysicalRowCount(), 1);
    EXPECT_EQ(data->TextValue(0, 0), "ab");
}

TEST(RecordsetWriterTest, NullCellsAreLeftOut) {
    QString xml;
    const DataSetPtr data = RoundTrip("SELECT NULL, 5, NULL, NULL",
                                      {{"a", ColumnType::Text},
                                       {"b", ColumnType::Int},
                                       {"c", ColumnType::Float},
                                       {"d", ColumnType::Date}},
                                      &xml);
    // A missing attribute is what marks a null. An empty text is a different value and is written
    // as an empty attribute.
    EXPECT_TRUE(xml.contains("<z:row b=\"5\"/>")) << xml;
    // Fields are numbered by the declared columns, not by the attributes present: b is field 1
    // although it is the only attribute in its row.
    for (int field : {0, 2, 3})
        EXPECT_TRUE(data->IsNull(0, field));
    EXPECT_EQ(data->IntValue(0, 1), 5);
}

TEST(RecordsetWriterTest, NumbersAndDatesKeepTheirValues) {
    struct Case {
        const char* sql;
        ColumnType type;
        FieldType read;
        // The text the reader gives, which may be spelled differently from the XML: 1e300 reads
        // back as 1E300 here, while the writer's own exponents look like 1e+300.
        QString text;
    } cases[] = {
        {"SELECT 0.1", ColumnType::Float, FieldType::Float, "0.1"},
        {"SELECT -0.5", ColumnType::Float, FieldType::Float, "-0.5"},
        {"SELECT 100000.0", ColumnType::Float, FieldType::Float, "100000"},
        {"SELECT 999999999999.99", ColumnType::Float, FieldType::Float, "999999999999.99"},
        {"SELECT 1e300", ColumnType::Float, FieldType::Float, "1E300"},
        {"SELECT 2147483648", ColumnType::Int, FieldType::Integer, "2147483648"},
        {"SELECT -7", ColumnType::Int, FieldType::Integer, "-7"},
        {"SELECT '20250103'", ColumnType::Date, FieldType::DateTime, "20250103"},
        {"SELECT '18991230'", ColumnType::Date, FieldType::DateTime, "18991230"},
    };
    for (const Case& c : cases) {
        QString xml;
        const DataSetPtr data = RoundTrip(c.sql, {{"v", c.type}}, &xml);
        ASSERT_EQ(data->PhysicalRowCount(), 1) << c.sql;
        EXPECT_EQ(data->FieldTypeOf(0), c.read) << c.sql;
        // A date is read as a number and turned back into its eight digits, so the expected text
        // equals the one selected.
        const QString text = c.read == FieldType::DateTime ? qnDateToStr(data->FloatValue(0, 0))
                                                           : data->TextValue(0, 0);
        EXPECT_EQ(text, c.text) << c.sql << "\n" << xml;
    }
}

TEST(RecordsetWriterTest, DatesAreMidnightDateTimes) {
    QString xml;
    // The returned set is not needed, but RoundTrip still checks that the text parses.
    RoundTrip("SELECT '20250103'", {{"D_DATE", ColumnType::Date}}, &xml);
    EXPECT_TRUE(xml.contains("D_DATE=\"2025-01-03T00:00:00\"")) << xml;
}

TEST(RecordsetWriterTest, ManyRowsInOrder) {
    const auto db = OpenSqlDb(":memory:", 1000);
    SqlStatement rows = db->Prepare("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM "
                                    "n WHERE i < 10000) SELECT i, 'r' || i FROM n");
    RecordsetWriter writer({{"i", ColumnType::Int}, {"s", ColumnType::Text}});
    writer.WriteRows(rows);
    EXPECT_EQ(writer.RowCount(), 10000);
    DataSetPtr data;
    ASSERT_TRUE(XmlToRecordSet(writer.Finish(), data));
    ASSERT_EQ(data->PhysicalRowCount(), 10000);
    // Rows count from 0, so row 9999 holds i = 10000 and row 4999 holds "r5000".
    EXPECT_EQ(data->IntValue(9999, 0), 10000);
    EXPECT_EQ(data->TextValue(4999, 1), "r5000");
}

// The row as the answer carries it: every cell's exact text, whatever path wrote it.
TEST(RecordsetWriterTest, CellsAreWrittenExactly) {
    // A date must be eight digits; anything else leaves the cell out, just as a null does.
    // '2025013' is one character short, '2025010a' ends in a letter, and '2025-1-3' has the right
    // length but contains dashes.
    struct Case {
        const char* sql;
        // The declared type decides the form, whatever type SQLite returns: 3.7 as Int is cut to
        // 3, the text '12' as Int becomes 12, and the number 42 as Text stays 42.
        ColumnType type;
        // Floats are plain decimals from 1e-6 up to, but not including, 1e17, and use an exponent
        // outside that range: 0.000001 stays plain while 0.0000001 becomes 1e-07. In texts, the
        // apostrophe needs no escape because attributes are in double quotes, and character 127
        // stays because XML allows it.
        const char* row;
    } cases[] = {
        {"SELECT NULL", ColumnType::Int, "<z:row/>"},
        {"SELECT 0", ColumnType::Int, "<z:row v=\"0\"/>"},
        {"SELECT -7", ColumnType::Int, "<z:row v=\"-7\"/>"},
        {"SELECT 9223372036854775807", ColumnType::Int, "<z:row v=\"9223372036854775807\"/>"},
        {"SELECT -9223372036854775808", ColumnType::Int, "<z:row v=\"-9223372036854775808\"/>"},
        {"SELECT 3.7", ColumnType::Int, "<z:row v=\"3\"/>"},
        {"SELECT '12'", ColumnType::Int, "<z:row v=\"12\"/>"},
        {"SELECT 0.0", ColumnType::Float, "<z:row v=\"0\"/>"},
        {"SELECT -0.0", ColumnType::Float, "<z:row v=\"-0\"/>"},
        {"SELECT 0.1", ColumnType::Float, "<z:row v=\"0.1\"/>"},
        {"SELECT -12.5", ColumnType::Float, "<z:row v=\"-12.5\"/>"},
        {"SELECT 100000.0", ColumnType::Float, "<z:row v=\"100000\"/>"},
        {"SELECT 999999999999.99", ColumnType::Float, "<z:row v=\"999999999999.99\"/>"},
        {"SELECT 1234.5678", ColumnType::Float, "<z:row v=\"1234.5678\"/>"},
        {"SELECT 5", ColumnType::Float, "<z:row v=\"5\"/>"},
        {"SELECT 0.000001", ColumnType::Float, "<z:row v=\"0.000001\"/>"},
        {"SELECT 0.0000001", ColumnType::Float, "<z:row v=\"1e-07\"/>"},
        {"SELECT 1e17", ColumnType::Float, "<z:row v=\"1e+17\"/>"},
        {"SELECT 99999999999999984.0", ColumnType::Float, "<z:row v=\"99999999999999984\"/>"},
        {"SELECT -1e300", ColumnType::Float, "<z:row v=\"-1e+300\"/>"},
        {"SELECT -0.05", ColumnType::Float, "<z:row v=\"-0.05\"/>"},
        {"SELECT 0.0001", ColumnType::Float, "<z:row v=\"0.0001\"/>"},
        {"SELECT 0.00005", ColumnType::Float, "<z:row v=\"0.00005\"/>"},
        {"SELECT 1.10", ColumnType::Float, "<z:row v=\"1.1\"/>"},
        {"SELECT -7.0", ColumnType::Float, "<z:row v=\"-7\"/>"},
        {"SELECT 999999999.9999", ColumnType::Float, "<z:row v=\"999999999.9999\"/>"},
        {"SELECT 1000000000.5", ColumnType::Float, "<z:row v=\"1000000000.5\"/>"},
        {"SELECT 0.1 + 0.2", ColumnType::Float, "<z:row v=\"0.30000000000000004\"/>"},
        {"SELECT 1.0 / 3", ColumnType::Float, "<z:row v=\"0.3333333333333333\"/>"},
        {"SELECT '20250103'", ColumnType::Date, "<z:row v=\"2025-01-03T00:00:00\"/>"},
        {"SELECT '18991230'", ColumnType::Date, "<z:row v=\"1899-12-30T00:00:00\"/>"},
        {"SELECT '2025013'", ColumnType::Date, "<z:row/>"},
        {"SELECT '2025-1-3'", ColumnType::Date, "<z:row/>"},
        {"SELECT '2025010a'", ColumnType::Date, "<z:row/>"},
        {"SELECT ''", ColumnType::Text, "<z:row v=\"\"/>"},
        {"SELECT '甲乙丙 ü'", ColumnType::Text, "<z:row v=\"甲乙丙 ü\"/>"},
        {"SELECT 'a&b<c>d\"e''f'", ColumnType::Text, "<z:row v=\"a&amp;b&lt;c&gt;d&quot;e'f\"/>"},
        {"SELECT 'one' || char(10) || 'two' || char(9) || 'three' || char(13)", ColumnType::Text,
         "<z:row v=\"one&#10;two&#9;three&#13;\"/>"},
        {"SELECT char(1) || 'a' || char(31) || char(127)", ColumnType::Text,
         "<z:row v=\"a\x7f\"/>"},
        {"SELECT '&&<<' || 'abcdefghijklmnopqrstuvwxyz0123456789' || '\"'", ColumnType::Text,
         "<z:row v=\"&amp;&amp;&lt;&lt;abcdefghijklmnopqrstuvwxyz0123456789&quot;\"/>"},
        {"SELECT 42", ColumnType::Text, "<z:row v=\"42\"/>"},
    };
    for (const Case& c : cases) {
        const auto db = OpenSqlDb(":memory:", 1000);
        SqlStatement row = db->Prepare(c.sql);
        RecordsetWriter writer({{"v", c.type}});
        writer.WriteRows(row);
        const QByteArray xml = writer.Finish();
        const qsizetype start = xml.indexOf("<z:row");
        ASSERT_GE(start, 0) << c.sql;
        // Takes the row up to its line feed. A line break written raw inside a cell would cut the
        // row short here and fail the comparison.
        const QByteArray line = xml.mid(start, xml.indexOf('\n', start) - start);
        EXPECT_EQ(line.toStdString(), c.row) << c.sql;
    }
}

// Every amount, quantity and rate a list carries is written as the shortest text that reads
// back as it, the one the standard library gives: decimals of every length and sign, thirds,
// sums that are no short decimal, and values either side of every power of ten.
TEST(RecordsetWriterTest, FloatsAreTheShortestTextThatReadsBack) {
    // The last column multiplies a factor from -9 to 9 by a power of ten from -11 to 11: i = 12
    // gives 3 * 10 * 1.0000001 = 30.000003. It crosses the lower limit of plain notation, but
    // nothing here reaches 1e17. pow needs an SQLite built with its math functions.
    const char* select =
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) "
        "SELECT i * 0.01 - 200, (i * 7919 % 100003) / 10000.0, -(i * 104729 % 1000003) / 1000.0, "
        "i / 3.0, i * 0.1 + 0.2, (i % 19 - 9) * pow(10, i % 23 - 11) * 1.0000001 FROM n";
    const std::vector<OutColumn> columns = {{"a", ColumnType::Float}, {"b", ColumnType::Float},
                                            {"c", ColumnType::Float}, {"d", ColumnType::Float},
                                            {"e", ColumnType::Float}, {"f", ColumnType::Float}};
    const auto db = OpenSqlDb(":memory:", 1000);
    SqlStatement rows = db->Prepare(select);
    RecordsetWriter writer(columns);
    writer.WriteRows(rows);
    const QByteArray xml = writer.Finish();
    QByteArray expected;
    // The same SQL is run a second time because WriteRows has used up the first statement. The
    // query depends on nothing but i, so it yields the same doubles in the same order.
    SqlStatement again = db->Prepare(select);
    while (again.Step()) {
        expected += "<z:row";
        for (int c = 0; c < int(columns.size()); ++c) {
            const double value = again.Float(c);
            // Ample room: the longest plain value is a sign, "0.", five zeros and 17 digits, 25
            // characters in all.
            char text[64];
            const double magnitude = std::fabs(value);
            const bool plain = magnitude == 0 || (magnitude >= 1e-6 && magnitude < 1e17);
            // Without a format, to_chars picks the shorter notation and would write 100000 as
            // 1e+05, so fixed has to be requested inside the plain range.
            const char* end =
                plain ? std::to_chars(text, text + 64, value, std::chars_format::fixed).ptr
                      : std::to_chars(text, text + 64, value).ptr;
            // to_chars writes no terminating zero, so the length must come from the end pointer.
            expected += " " + columns[std::size_t(c)].name.toUtf8() + "=\"" +
                        QByteArray(text, end - text) + "\"";
        }
        expected += "/>\n";
    }
    const qsizetype start = xml.indexOf("<z:row");
    ASSERT_GE(start, 0);
    const QByteArray written = xml.mid(start, xml.indexOf("</rs:data>") - start);
    // Equal sizes let the loop below cut both texts at the same offsets. Going row by row, it
    // stops at the first difference and names the row.
    ASSERT_EQ(written.size(), expected.size());
    for (qsizetype line = 0, at = 0; at < written.size(); ++line) {
        const qsizetype end = written.indexOf('\n', at) + 1;
        ASSERT_EQ(written.mid(at, end - at).toStdString(), expected.mid(at, end - at).toStdString())
            << "row " << line;
        at = end;
    }
}

// Rows of many cells, long and escaped texts among them, keep every byte in order, however
// the text grows.
TEST(RecordsetWriterTest, LongAnswersKeepEveryRow) {
    const auto db = OpenSqlDb(":memory:", 1000);
    // Each zero byte gives two hex zeros, and each zero becomes "x<". For i = 5 that is ten pairs
    // cut to five characters, "x<x<x". For i = 700 the blob is empty, and the text with it.
    SqlStatement rows = db->Prepare(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
        "SELECT i, i * 0.25, substr(replace(hex(zeroblob(i % 700)), '0', 'x<'), 1, i % 1300), "
        "CASE WHEN i % 3 = 0 THEN NULL ELSE '2025' || printf('%04d', 100 + i % 1200) END FROM n");
    RecordsetWriter writer({{"i", ColumnType::Int},
                            {"f", ColumnType::Float},
                            {"s", ColumnType::Text},
                            {"d", ColumnType::Date}});
    writer.WriteRows(rows);
    const QByteArray xml = writer.Finish();
    QByteArray expected;
    for (int i = 1; i <= 3000; ++i) {
        // Cut first and escaped afterwards, because the query's limit counts unescaped characters.
        // The other order could split an "&lt;".
        const QByteArray text =
            QByteArray("x<").repeated(2 * (i % 700)).left(i % 1300).replace("<", "&lt;");
        // Quarters are exact in binary, so 17 digits print no rounding noise and match the
        // shortest form.
        expected += "<z:row i=\"" + QByteArray::number(i) + "\" f=\"" +
                    QByteArray::number(i * 0.25, 'g', 17) + "\" s=\"" + text + "\"";
        if (i % 3 != 0) {
            // The four digits run from 0100 to 1299, so some are no calendar day: i = 50 gives
            // 0150 and is expected as 2025-01-50. The digits are carried over without a calendar
            // check, and the test compares text instead of parsing it.
            const QByteArray monthDay = QByteArray::number(100 + i % 1200).rightJustified(4, '0');
            expected += " d=\"2025-" + monthDay.left(2) + "-" + monthDay.mid(2) + "T00:00:00\"";
        }
        expected += "/>\n";
    }
    const qsizetype start = xml.indexOf("<z:row");
    const qsizetype end = xml.indexOf("</rs:data>");
    ASSERT_GE(start, 0);
    EXPECT_TRUE(xml.mid(start, end - start) == expected);
    EXPECT_TRUE(xml.endsWith("</rs:data>\n</xml>"));
}

} // namespace
