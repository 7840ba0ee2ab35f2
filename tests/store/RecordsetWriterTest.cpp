#include "hostapp/store/RecordsetWriter.h"
#include "hostapp/store/SqlDb.h"
#include "platform/hostlib/XmlToRecordSet.h"
#include "platform/toolkit/ValueText.h"
#include "tests/store/StoreFixture.h"

namespace {

// One row written from a statement and read back with the module's reader.
DataSetPtr RoundTrip(const std::string& select, const std::vector<OutColumn>& columns,
                     QString* xml = nullptr) {
    const auto db = OpenSqlDb(":memory:", 1000);
    SqlStatement row = db->Prepare(select);
    RecordsetWriter writer(columns);
    writer.WriteRows(row);
    const QString text = writer.Finish();
    if (xml)
        *xml = text;
    DataSetPtr data;
    QString error;
    EXPECT_TRUE(XmlToRecordSet(text, data, &error)) << error << "\n" << text;
    return data ? data : std::make_shared<DataSet>();
}

TEST(RecordsetWriterTest, TextsSurviveMarkupAndLineBreaks) {
    const QString texts[] = {"甲乙丙", "a&b<c>d\"e'f", "one\ntwo\tthree\r", "]]>"};
    for (const QString& text : texts) {
        const auto db = OpenSqlDb(":memory:", 1000);
        SqlStatement row = db->Prepare("SELECT ?1");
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
    EXPECT_TRUE(xml.contains("<z:row b=\"5\"/>")) << xml;
    for (int field : {0, 2, 3})
        EXPECT_TRUE(data->IsNull(0, field));
    EXPECT_EQ(data->IntValue(0, 1), 5);
}

TEST(RecordsetWriterTest, NumbersAndDatesKeepTheirValues) {
    struct Case {
        const char* sql;
        ColumnType type;
        FieldType read;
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
        const QString text = c.read == FieldType::DateTime ? qnDateToStr(data->FloatValue(0, 0))
                                                           : data->TextValue(0, 0);
        EXPECT_EQ(text, c.text) << c.sql << "\n" << xml;
    }
}

TEST(RecordsetWriterTest, DatesAreMidnightDateTimes) {
    QString xml;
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
    EXPECT_EQ(data->IntValue(9999, 0), 10000);
    EXPECT_EQ(data->TextValue(4999, 1), "r5000");
}

} // namespace
