/*
 * Checks how rowset XML, with its column schema and its rows, is read into a DataSet, and how bad
 * input is refused. Input comes from the Recordset writer where its output is enough, and from the
 * helper Custom where a test needs markup of its own. Tests that expect a good answer mostly go
 * through Read and then inspect types, nulls and values; those that may fail call XmlToRecordSet
 * directly to see its result, its error text and the untouched output pointer. Tables of cases
 * drive the parameterised tests, and MalformedTest is fed by two such tables. The last group of
 * tests compares two reading paths with each other instead of with fixed values.
 */
#include "platform/hostlib/XmlToRecordSet.h"

#include "tests/support/Recordset.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

namespace {

using Column = Recordset::Column;

// The failure is recorded with EXPECT because ASSERT cannot be used in a function that returns a
// value. A failed read therefore still returns, usually with a null pointer, and a caller has to
// check it with ASSERT_TRUE before using it.
DataSetPtr Read(const QString& xml) {
    DataSetPtr data;
    QString error;
    EXPECT_TRUE(XmlToRecordSet(xml, data, &error)) << error.toStdString();
    return data;
}

// A recordset written by hand with prefixes of its own, for what the test writer does not
// produce: other type names, rs:insert, declarations on other elements.
QString Custom(const QString& attributeTypes, const QString& rows) {
    // The letters matter to every caller: a is the schema namespace, b the data types, c the
    // rowset and r the rows. Both arguments are inserted unescaped, so they must already be XML.
    // The arg call with two strings replaces both markers in one pass, so a percent marker inside
    // the first argument would not be filled by the second.
    return QString("<root xmlns:a='uuid:BDC6E3F0-6DA3-11d1-A2A3-00805FC79235' "
                   "xmlns:b='uuid:C2F41010-65B3-11d1-A29F-00AA00C14882' "
                   "xmlns:c='urn:schemas-microsoft-com:rowset' xmlns:r='#RowsetSchema'>"
                   "<a:Schema id='RowsetSchema'><a:ElementType name='row' content='eltOnly'>%1"
                   "</a:ElementType></a:Schema><c:data>%2</c:data></root>")
        .arg(attributeTypes, rows);
}

// The extra text lands inside the datatype element as it stands, so it has to be whole attributes
// with the prefixes of Custom, for example c:scale='2'.
QString Attribute(const QString& name, const QString& type, const QString& extra = {}) {
    return QString("<a:AttributeType name='%1'><a:datatype b:type='%2' %3/></a:AttributeType>")
        .arg(name, type, extra);
}

TEST(XmlToRecordSet, ReadsEveryColumnTypeOfTheWriter) {
    // The third member, where given, is the scale: en_je is expected back as a Decimal with scale
    // 2.
    const Recordset rs({{"l_id", "int"},
                        {"l_ztbh", "i4"},
                        {"l_big", "i8"},
                        {"en_rate", "r8"},
                        {"en_je", "number", 2},
                        {"vc_name", "string"},
                        {"d_date", "dateTime"},
                        {"l_flag", "boolean"}});
    // The rows are added to a copy because rs itself is const. The second row holds the edge
    // values: negatives, an empty string and a date before day zero.
    const QString xml = Recordset(rs)
                            .Row({5, 1, qint64(9000000000LL), 0.125, 1234.56, "申购 <&>\"'",
                                  QDateTime(QDate(2024, 1, 31), QTime(0, 0)), true})
                            .Row({6, 2, -1, -2.5, -0.01, "", QDate(1899, 12, 29), false})
                            .Xml();
    const DataSetPtr data = Read(xml);
    ASSERT_TRUE(data);
    ASSERT_EQ(data->FieldCount(), 8);
    ASSERT_EQ(data->PhysicalRowCount(), 2);
    EXPECT_EQ(data->FieldTypeOf(0), FieldType::Integer);
    EXPECT_EQ(data->FieldTypeOf(2), FieldType::Integer);
    EXPECT_EQ(data->FieldTypeOf(3), FieldType::Float);
    EXPECT_EQ(data->FieldTypeOf(4), FieldType::Decimal);
    EXPECT_EQ(data->FieldScale(4), 2);
    EXPECT_EQ(data->FieldTypeOf(5), FieldType::Text);
    EXPECT_EQ(data->FieldTypeOf(6), FieldType::DateTime);
    EXPECT_EQ(data->FieldTypeOf(7), FieldType::Boolean);

    EXPECT_EQ(data->IntValue(0, 0), 5);
    EXPECT_EQ(data->IntValue(0, 2), 9000000000LL);
    EXPECT_DOUBLE_EQ(data->FloatValue(0, 3), 0.125);
    // A decimal is held as an integer scaled by its column: with scale 2, 1234.56 becomes 123456
    // and -0.01 becomes -1.
    EXPECT_EQ(data->ScaledValue(0, 4), 123456);
    EXPECT_EQ(data->ScaledValue(1, 4), -1);
    EXPECT_EQ(data->TextValue(0, 4), "1234.56");
    EXPECT_EQ(data->TextValue(0, 5), "申购 <&>\"'");
    // An empty string that was written is a value, not a null; MissingAttributesAreNull covers the
    // other case.
    EXPECT_FALSE(data->IsNull(1, 5));
    EXPECT_EQ(data->TextValue(1, 5), "");
    // As a number, a date-time counts days from 1899-12-30: 2024-01-31 is 45322, and 1899-12-29,
    // one day before the start, is -1.
    EXPECT_DOUBLE_EQ(data->FloatValue(0, 6), 45322);
    EXPECT_DOUBLE_EQ(data->FloatValue(1, 6), -1);
    EXPECT_EQ(data->Value(0, 7), QVariant(true));
    EXPECT_EQ(data->Value(1, 7), QVariant(false));
    // The name is looked up without regard to case: the column was declared as l_ztbh.
    EXPECT_EQ(data->FieldIndex("L_ZTBH"), 1);
}

TEST(XmlToRecordSet, MissingAttributesAreNull) {
    // An invalid QVariant stands for a cell without a value. Each column gets a null in one row
    // and a value in the other, so a null in one row cannot be hidden by what its neighbour left
    // behind.
    const QString xml = Recordset({{"l_id", "int"}, {"vc_name"}, {"en_je", "number", 2}})
                            .Row({1, QVariant(), QVariant()})
                            .Row({QVariant(), "x", 3})
                            .Xml();
    const DataSetPtr data = Read(xml);
    ASSERT_TRUE(data);
    EXPECT_FALSE(data->IsNull(0, 0));
    EXPECT_TRUE(data->IsNull(0, 1));
    EXPECT_TRUE(data->IsNull(0, 2));
    EXPECT_TRUE(data->IsNull(1, 0));
    EXPECT_FALSE(data->Value(1, 0).isValid());
    // A null and an empty text both give an empty string here, so a caller who needs the
    // difference has to ask IsNull.
    EXPECT_EQ(data->TextValue(1, 0), "");
    // The whole number 3 is scaled like any other decimal of the column: 3 with scale 2 is 300.
    EXPECT_EQ(data->ScaledValue(1, 2), 300);
}

TEST(XmlToRecordSet, EmptyRecordsetHasColumnsAndNoRows) {
    // The columns come from the schema alone, so an answer without rows still describes them, and
    // the cursor is at the end from the start.
    const DataSetPtr data = Read(Recordset({{"l_id", "int"}, {"vc_name"}}).Xml());
    ASSERT_TRUE(data);
    EXPECT_EQ(data->FieldCount(), 2);
    EXPECT_EQ(data->RecordCount(), 0);
    EXPECT_TRUE(data->Eof());
}

struct TypeCase {
    const char* type;
    // Further attributes for the datatype element, passed on to Attribute.
    const char* extra;
    // Stands between single quotes in the row, so it must be written as escaped XML; the expected
    // text is the unescaped form.
    const char* cell;
    FieldType field;
    // Compared with FieldScale for every type, so a column without a scale expects 0.
    int scale;
    const char* text; // TextValue of the cell
};

// Has no members: it only ties the case type to the test, as the other parameterised fixtures here
// do.
class ColumnTypeTest : public testing::TestWithParam<TypeCase> {};

TEST_P(ColumnTypeTest, ReadsTheType) {
    const TypeCase& c = GetParam();
    // The schema has one column and the data one row, so column 0 and cell (0, 0) are the whole
    // result.
    const QString xml = Custom(Attribute("v", c.type, QString::fromLatin1(c.extra)),
                               QString("<r:row v='%1'/>").arg(QString::fromUtf8(c.cell)));
    const DataSetPtr data = Read(xml);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->FieldTypeOf(0), c.field);
    EXPECT_EQ(data->FieldScale(0), c.scale);
    EXPECT_EQ(data->TextValue(0, 0).toStdString(), c.text);
}

// A number column is Decimal when it has a usable scale: currency brings 4 without stating it,
// numeric states its own. With no scale, or with 24, it falls back to Float, though FieldScale
// still reports the 24. Decimals are rounded to the scale, which clears the noise of a printed
// double: 12.339999999999999858 at scale 2 becomes 12.34, and 1.0000000000000001e-05 becomes 0.
// The text of a date-time leaves out the fraction of a second, and that of a plain date leaves out
// the time.
INSTANTIATE_TEST_SUITE_P(
    Types, ColumnTypeTest,
    testing::Values(
        TypeCase{"i1", "", "-8", FieldType::Integer, 0, "-8"},
        TypeCase{"i2", "", "300", FieldType::Integer, 0, "300"},
        TypeCase{"ui1", "", "255", FieldType::Integer, 0, "255"},
        TypeCase{"ui2", "", "65535", FieldType::Integer, 0, "65535"},
        TypeCase{"ui4", "", "4294967295", FieldType::Integer, 0, "4294967295"},
        TypeCase{"i8", "", "-9223372036854775808", FieldType::Integer, 0, "-9223372036854775808"},
        TypeCase{"r4", "", "1.5", FieldType::Float, 0, "1.5"},
        TypeCase{"float", "", "1E-5", FieldType::Float, 0, "1E-5"},
        TypeCase{"number", "c:dbtype='currency'", "12.3456", FieldType::Decimal, 4, "12.3456"},
        TypeCase{"number", "c:dbtype='numeric' c:scale='6'", "0.000001", FieldType::Decimal, 6,
                 "0.000001"},
        TypeCase{"number", "c:dbtype='numeric' c:scale='2'", "12.339999999999999858",
                 FieldType::Decimal, 2, "12.34"},
        TypeCase{"number", "c:dbtype='numeric' c:scale='2'", "1.0000000000000001e-05",
                 FieldType::Decimal, 2, "0"},
        TypeCase{"number", "", "0.1", FieldType::Float, 0, "0.1"},
        TypeCase{"number", "c:scale='24'", "0.1", FieldType::Float, 24, "0.1"},
        TypeCase{"string", "", "&#x7533;&amp;&lt;", FieldType::Text, 0, "申&<"},
        TypeCase{"uuid", "", "{AB}", FieldType::Text, 0, "{AB}"},
        TypeCase{"date", "", "2024-01-31", FieldType::DateTime, 0, "2024-01-31"},
        TypeCase{"dateTime", "", "2024-01-31T10:20:30.25", FieldType::DateTime, 0,
                 "2024-01-31 10:20:30"},
        TypeCase{"boolean", "", "1", FieldType::Boolean, 0, "True"},
        TypeCase{"boolean", "", "0", FieldType::Boolean, 0, "False"},
        TypeCase{"boolean", "", "true", FieldType::Boolean, 0, "True"},
        TypeCase{"boolean", "", "False", FieldType::Boolean, 0, "False"}));

// Integer cells: an optional minus, decimal digits, the 64-bit range; nothing else.
struct IntegerCellCase {
    const char* cell;
    bool reads;
    // Looked at only when reads is true; refused cells carry 0 as filler.
    qint64 value;
};

class IntegerCellTest : public testing::TestWithParam<IntegerCellCase> {};

TEST_P(IntegerCellTest, ReadsOnlyPlainDecimalIntegers) {
    const IntegerCellCase& c = GetParam();
    const QString xml =
        Custom(Attribute("n", "i8"), QString("<r:row n='%1'/>").arg(QString::fromUtf8(c.cell)));
    DataSetPtr data;
    QString error;
    // This has to be an ASSERT: if a cell that should read were refused, data would be null and
    // the IntValue call below would dereference it.
    ASSERT_EQ(XmlToRecordSet(xml, data, &error), c.reads) << error.toStdString();
    if (c.reads)
        EXPECT_EQ(data->IntValue(0, 0), c.value);
    else
        EXPECT_TRUE(error.contains("is not an integer")) << error.toStdString();
}

// The lowest value, -9223372036854775808, has no positive counterpart in 64 bits, so reading the
// digits as a positive qint64 and negating afterwards would fail on it. One further down is
// refused, not wrapped. Leading zeros do not mean octal: 007 is 7. The last case is an
// Arabic-Indic digit one, which Unicode counts as a digit but which is not accepted here.
INSTANTIATE_TEST_SUITE_P(
    Cells, IntegerCellTest,
    testing::Values(
        IntegerCellCase{"0", true, 0}, IntegerCellCase{"-0", true, 0},
        IntegerCellCase{"007", true, 7}, IntegerCellCase{"-42", true, -42},
        IntegerCellCase{"9223372036854775807", true, std::numeric_limits<qint64>::max()},
        IntegerCellCase{"-9223372036854775808", true, std::numeric_limits<qint64>::min()},
        IntegerCellCase{"-9223372036854775809", false, 0},
        IntegerCellCase{"999999999999999999", true, 999999999999999999LL},
        IntegerCellCase{"-999999999999999999", true, -999999999999999999LL},
        IntegerCellCase{"12345678901234567a", false, 0},
        IntegerCellCase{"99999999999999999999", false, 0}, IntegerCellCase{"+1", false, 0},
        IntegerCellCase{"-", false, 0}, IntegerCellCase{" 1", false, 0},
        IntegerCellCase{"1 ", false, 0}, IntegerCellCase{"&#9;1", false, 0},
        IntegerCellCase{"1.0", false, 0}, IntegerCellCase{"0x10", false, 0},
        IntegerCellCase{"&#x661;", false, 0}));

// Float cells read as the nearest double, whatever the form; a bad one is refused.
struct FloatCellCase {
    const char* cell;
    bool reads;
    // Also carries the expected sign, so negative zero is written as -0.0.
    double value;
};

class FloatCellTest : public testing::TestWithParam<FloatCellCase> {};

TEST_P(FloatCellTest, ReadsTheNearestDouble) {
    const FloatCellCase& c = GetParam();
    const QString xml =
        Custom(Attribute("n", "r8"), QString("<r:row n='%1'/>").arg(QString::fromUtf8(c.cell)));
    DataSetPtr data;
    QString error;
    // Stops on a wrong verdict, because data is null after a refused read and must not be used.
    ASSERT_EQ(XmlToRecordSet(xml, data, &error), c.reads) << error.toStdString();
    if (c.reads) {
        // Compared exactly on purpose: EXPECT_DOUBLE_EQ would let a result a few units off in the
        // last place pass, and the rule is the nearest double.
        EXPECT_EQ(data->FloatValue(0, 0), c.value);
        // The comparison above takes -0.0 and 0.0 as equal, so the sign needs a check of its own
        // for the -0.00 cell.
        EXPECT_EQ(std::signbit(data->FloatValue(0, 0)), std::signbit(c.value));
    } else {
        EXPECT_TRUE(error.contains("is not a number")) << error.toStdString();
    }
}

// Some cells have more digits than a double can hold. 9007199254740993 is 2^53 + 1, which lies
// halfway between two doubles, so both the literal and the cell must end at 9007199254740992.
// 0.30000000000000004 needs all its 17 digits to stay apart from 0.3. A bare point at either end
// is accepted, a leading plus and the word nan are not.
INSTANTIATE_TEST_SUITE_P(
    Cells, FloatCellTest,
    testing::Values(FloatCellCase{"0.1", true, 0.1}, FloatCellCase{"8218071.25", true, 8218071.25},
                    FloatCellCase{"-3.36", true, -3.36}, FloatCellCase{"-0.00", true, -0.0},
                    FloatCellCase{"00012.50", true, 12.5}, FloatCellCase{"42", true, 42},
                    FloatCellCase{"123456789012.345", true, 123456789012.345},
                    FloatCellCase{"1234567890123.4567", true, 1234567890123.4567},
                    FloatCellCase{"0.30000000000000004", true, 0.30000000000000004},
                    FloatCellCase{"9007199254740993", true, 9007199254740993.0},
                    FloatCellCase{"5.", true, 5}, FloatCellCase{".5", true, 0.5},
                    FloatCellCase{"-1.5E3", true, -1500}, FloatCellCase{"-", false, 0},
                    FloatCellCase{"1.2.3", false, 0}, FloatCellCase{"+1", false, 0},
                    FloatCellCase{"nan", false, 0}));

// Text cells keep their characters: plain ASCII, other scripts, characters beyond the
// basic plane, references, a zero-width no-break space inside the text, long texts.
TEST(XmlToRecordSet, TextCellsKeepTheirCharacters) {
    // The only character outside ASCII comes after 200 plain ones, so a reader that treats plain
    // text specially has to notice the change late in the value.
    const QString longText = QString(200, QChar(u'w')) + "尾";
    // The first of each pair is the value as written in the XML, the second the text expected from
    // the data set.
    const std::pair<QString, QString> cells[] = {{"plain", "plain"},
                                                 {"工商银行", "工商银行"},
                                                 {"a工b", "a工b"},
                                                 {"x&#x1F600;y", "x\U0001F600y"},
                                                 {"a&#xFEFF;", "a\uFEFF"},
                                                 {"&amp;&lt;", "&<"},
                                                 {"", ""},
                                                 {longText, longText}};
    QString rows;
    for (const auto& cell : cells)
        rows += QString("<r:row v='%1'/>").arg(cell.first);
    const DataSetPtr data = Read(Custom(Attribute("v", "string"), rows));
    ASSERT_TRUE(data);
    // Has to hold before the loop, which uses the row number as an index into cells.
    ASSERT_EQ(data->PhysicalRowCount(), int(std::size(cells)));
    for (int row = 0; row < data->PhysicalRowCount(); ++row)
        EXPECT_EQ(data->TextValue(row, 0), cells[row].second) << row;
}

TEST(XmlToRecordSet, TypeMayStandOnTheAttributeType) {
    // There is no datatype child here; the type is an attribute of the column's own element.
    const QString xml = Custom("<a:AttributeType name='n' b:type='int'/>", "<r:row n='3'/>");
    const DataSetPtr data = Read(xml);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->FieldTypeOf(0), FieldType::Integer);
    EXPECT_EQ(data->IntValue(0, 0), 3);
}

TEST(XmlToRecordSet, AcceptsInsertGroupsAndRowsAroundThem) {
    // The values are numbered in document order, so the loop below fails if grouped rows are moved
    // behind the loose ones, or left out.
    const QString xml = Custom(Attribute("n", "int"),
                               "<r:row n='1'/><c:insert><r:row n='2'/><r:row n='3'/></c:insert>"
                               "<r:row n='4'/>");
    const DataSetPtr data = Read(xml);
    ASSERT_TRUE(data);
    ASSERT_EQ(data->RecordCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(data->IntValue(i, 0), i + 1);
}

// A hostile answer must not exhaust the stack: nesting far beyond any real answer is a
// clear failure, a few levels still read.
TEST(XmlToRecordSet, DeeplyNestedInsertGroupsAreRefusedNotACrash) {
    // Builds a well-formed document at each depth, with one row in the innermost group, so only
    // the nesting can be the reason for a refusal.
    const auto nested = [](int depth) {
        return Custom(Attribute("n", "int"), QString("<c:insert>").repeated(depth) +
                                                 "<r:row n='1'/>" +
                                                 QString("</c:insert>").repeated(depth));
    };
    const DataSetPtr shallow = Read(nested(3));
    ASSERT_TRUE(shallow);
    EXPECT_EQ(shallow->RecordCount(), 1);
    DataSetPtr out;
    QString error;
    // At 50000 levels, a reader that called itself for each group would use a stack frame per
    // level; the expected result is an ordinary failure with a message.
    EXPECT_FALSE(XmlToRecordSet(nested(50000), out, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(out) << "nothing half-read is handed out";
}

// The prefix T is declared on the very element whose attribute uses it, so an element's
// declarations must be taken in before its attributes are resolved. The row has no prefix at all
// and is known only through the default namespace.
TEST(XmlToRecordSet, ResolvesPrefixesByNamespaceNotByLetters) {
    // The data namespace is declared on the data element only, under a different prefix,
    // and the row namespace is the default one.
    const QString xml =
        "<xml xmlns:S='uuid:BDC6E3F0-6DA3-11d1-A2A3-00805FC79235'>"
        "<S:Schema><S:ElementType name='row'>"
        "<S:AttributeType name='n'><S:datatype xmlns:T='uuid:C2F41010-65B3-11d1-A29F-00AA00C14882'"
        " T:type='int'/></S:AttributeType></S:ElementType></S:Schema>"
        "<q:data xmlns:q='urn:schemas-microsoft-com:rowset' xmlns='#RowsetSchema'>"
        "<row n='7'/></q:data></xml>";
    const DataSetPtr data = Read(xml);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->IntValue(0, 0), 7);
}

TEST(XmlToRecordSet, UsesTheRowsetNameWhenTheAttributeNameIsEncoded) {
    // Two names are in play: rows refer to the column by its XML name c0, while the data set shows
    // the rowset name, which has a space and so could not be an attribute name.
    const QString xml = Custom("<a:AttributeType name='c0' c:name='Fund Name'>"
                               "<a:datatype b:type='string'/></a:AttributeType>",
                               "<r:row c0='x'/>");
    const DataSetPtr data = Read(xml);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->FieldName(0), "Fund Name");
    EXPECT_EQ(data->TextValue(0, 0), "x");
}

TEST(XmlToRecordSet, ReadsSchemaLevelAttributeTypes) {
    // The column is declared beside the row type, not inside it, and the row type only refers to
    // it by name. The case UndeclaredSharedType covers a reference that leads nowhere.
    const QString xml =
        "<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00805FC79235' "
        "xmlns:dt='uuid:C2F41010-65B3-11d1-A29F-00AA00C14882' "
        "xmlns:rs='urn:schemas-microsoft-com:rowset' xmlns:z='#RowsetSchema'>"
        "<s:Schema><s:AttributeType name='n' dt:type='i4'/>"
        "<s:ElementType name='row'><s:attribute type='n'/></s:ElementType></s:Schema>"
        "<rs:data><z:row n='9'/></rs:data></xml>";
    const DataSetPtr data = Read(xml);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->IntValue(0, 0), 9);
}

struct BadCase {
    // Doubles as the last part of the test's name, so it must be unique within its table and hold
    // only characters googletest allows in names.
    const char* name;
    QString xml;
    const char* message; // a piece of the failure text
};

// Googletest finds this by argument-dependent lookup, so it must stay in the namespace of BadCase.
// It keeps failure reports to the short name instead of a dump of the object.
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

class MalformedTest : public testing::TestWithParam<BadCase> {};

TEST_P(MalformedTest, FailsClearlyAndLeavesTheOutputAlone) {
    // The output starts as a real data set, not null, so the pointer comparison below catches both
    // a replaced output and a cleared one.
    auto before = std::make_shared<DataSet>();
    DataSetPtr out = before;
    QString error;
    EXPECT_FALSE(XmlToRecordSet(GetParam().xml, out, &error));
    EXPECT_EQ(out, before);
    EXPECT_TRUE(error.contains(QString::fromUtf8(GetParam().message))) << error.toStdString();
}

// A good recordset for the malformed cases to spoil, by cutting it short, renaming a part or
// appending to it. Cases that use replace take a copy first, since replace edits a string in place
// and this one is const.
const QString Rowset = Recordset(QList<Column>{{"n", "int"}}).Row({1}).Xml();

// These inputs fail for what they say, apart from the first few, which are not whole XML. Rows are
// counted from 1 in messages: in BadInteger the second row holds 12a, so the text says Row 2.
// DuplicateColumn declares n and N, which clash because names ignore case. In
// RowRedeclaringItsPrefix the second row binds r to another namespace, so it is no longer a row,
// whatever its letters say. DecimalOverflow would need 1e20 times 10^4, or 1e24, which no 64-bit
// integer holds.
INSTANTIATE_TEST_SUITE_P(
    Inputs, MalformedTest,
    testing::Values(
        BadCase{"NotXml", "not xml at all", "not XML"}, BadCase{"Empty", "", "not XML"},
        BadCase{"Truncated", Rowset.left(Rowset.size() - 10), "not XML"},
        BadCase{"WrongRoot", "<Params a='1'/>", "no schema"},
        BadCase{"MissingSchema",
                "<xml xmlns:rs='urn:schemas-microsoft-com:rowset'><rs:data/></xml>", "no schema"},
        BadCase{"MissingData", QString(Rowset).replace("rs:data", "rs:other"), "no data"},
        BadCase{"SchemaUnderWrongNamespace",
                QString(Rowset).replace("uuid:BDC6E3F0-6DA3-11d1-A2A3-00805FC79235", "uuid:x"),
                "no schema"},
        BadCase{"NoRowType",
                Custom("", "")
                    .replace("<a:ElementType name='row' content='eltOnly'>", "")
                    .replace("</a:ElementType>", ""),
                "no row type"},
        BadCase{"UnknownType", Custom(Attribute("n", "bin.hex"), ""), "unknown data type"},
        BadCase{"NoType", Custom("<a:AttributeType name='n'/>", ""), "no data type"},
        BadCase{"NoName", Custom("<a:AttributeType b:type='int'/>", ""), "no name"},
        BadCase{"DuplicateColumn", Custom(Attribute("n", "int") + Attribute("N", "int"), ""),
                "declared twice"},
        BadCase{"BadScale", Custom(Attribute("n", "number", "c:scale='x'"), ""), "bad scale"},
        BadCase{"BadInteger", Custom(Attribute("n", "int"), "<r:row n='1'/><r:row n='12a'/>"),
                "Row 2, column \"n\": \"12a\" is not an integer"},
        BadCase{"IntegerOutOfRange",
                Custom(Attribute("n", "i8"), "<r:row n='9223372036854775808'/>"), "not an integer"},
        BadCase{"EmptyInteger", Custom(Attribute("n", "int"), "<r:row n=''/>"), "not an integer"},
        BadCase{"BadFloat", Custom(Attribute("n", "r8"), "<r:row n='1,5'/>"), "not a number"},
        BadCase{"InfiniteFloat", Custom(Attribute("n", "r8"), "<r:row n='1e999'/>"),
                "not a number"},
        BadCase{"DecimalOverflow",
                Custom(Attribute("n", "number", "c:scale='4'"), "<r:row n='1e20'/>"), "decimal"},
        BadCase{"BadDate", Custom(Attribute("n", "dateTime"), "<r:row n='2024-02-30T00:00:00'/>"),
                "not a date-time"},
        BadCase{"BadBoolean", Custom(Attribute("n", "boolean"), "<r:row n='yes'/>"),
                "not a Boolean"},
        BadCase{"UndeclaredRowAttribute", Custom(Attribute("n", "int"), "<r:row n='1' m='2'/>"),
                "\"m\" that is not a column"},
        BadCase{"RowRedeclaringItsPrefix",
                Custom(Attribute("n", "int"), "<r:row n='1'/><r:row xmlns:r='urn:x' n='2'/>"),
                "Unexpected element"},
        BadCase{"ForeignElementInData", Custom(Attribute("n", "int"), "<r:other/>"),
                "Unexpected element"},
        BadCase{"UndeclaredSharedType", Custom("<a:attribute type='zz'/>", ""),
                "undeclared column"}),
    [](const testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

// What the reader meets in a well-formed answer besides rows: each case one text cell.
struct FormCase {
    const char* name;
    QString xml;
    const char* cell; // the first row's text
};

// Serves the same purpose as the overload for BadCase; each case type needs its own.
void PrintTo(const FormCase& c, std::ostream* os) {
    *os << c.name;
}

class WellFormedTest : public testing::TestWithParam<FormCase> {};

TEST_P(WellFormedTest, ReadsTheCell) {
    const DataSetPtr data = Read(GetParam().xml);
    ASSERT_TRUE(data);
    // Guards the access to row 0 below.
    ASSERT_GE(data->PhysicalRowCount(), 1);
    // Looking at the first row is enough to catch markup wrongly taken for a row: in
    // CommentsCDataAndText the decoys stand before the real row and hold no, so one of them would
    // come first.
    EXPECT_EQ(data->TextValue(0, 0).toStdString(), GetParam().cell);
}

// Literal white space in an attribute value is read as spaces, and a carriage return with its line
// feed counts as one break, so 'a\tb\nc\r\nd\re' gives "a b c d e". The same characters written as
// references are kept. DataBeforeSchema brings the row before its column is known, so rows cannot
// simply be refused when no schema has been seen yet. DeclarationWithReference spells the # of the
// row namespace as &#35;, so references must be resolved in declarations before namespaces are
// compared.
INSTANTIATE_TEST_SUITE_P(
    Forms, WellFormedTest,
    testing::Values(
        FormCase{"Declaration",
                 "<?xml version='1.0' encoding='UTF-8'?>\n" +
                     Custom(Attribute("v", "string"), "<r:row v='x'/>"),
                 "x"},
        FormCase{"ByteOrderMark",
                 "\xEF\xBB\xBF" + Custom(Attribute("v", "string"), "<r:row v='x'/>"), "x"},
        FormCase{"CommentsCDataAndText",
                 "<!-- head -->" +
                     Custom(Attribute("v", "string"),
                            "<!-- <r:row v='no'/> --><![CDATA[<r:row v='no'/>]]>text"
                            "<r:row v='x'/><?pi <r:row v='no'/>?>") +
                     "<!-- tail -->",
                 "x"},
        FormCase{"LineBreaksAndTabsReadAsSpaces",
                 Custom(Attribute("v", "string"), "<r:row v='a\tb\nc\r\nd\re'/>"), "a b c d e"},
        FormCase{"ReferencedWhiteSpaceKept",
                 Custom(Attribute("v", "string"), "<r:row v='a&#9;b&#10;c&#xD;'/>"), "a\tb\nc\r"},
        FormCase{"EveryPredefinedEntity",
                 Custom(Attribute("v", "string"), "<r:row v=\"&lt;&gt;&amp;&quot;&apos;'\"/>"),
                 "<>&\"''"},
        FormCase{"QuotesOfBothKinds", Custom(Attribute("v", "string"), "<r:row v = \"it's\" />"),
                 "it's"},
        FormCase{"RowWithContent",
                 Custom(Attribute("v", "string"), "<r:row v='x'><child a='1'/>t</r:row>"), "x"},
        FormCase{"DataBeforeSchema",
                 "<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00805FC79235' "
                 "xmlns:dt='uuid:C2F41010-65B3-11d1-A29F-00AA00C14882'>"
                 "<rs:data xmlns:rs='urn:schemas-microsoft-com:rowset' xmlns:z='#RowsetSchema'>"
                 "<z:row v='late'/></rs:data>"
                 "<s:Schema><s:ElementType name='row'><s:AttributeType name='v' dt:type='string'/>"
                 "</s:ElementType></s:Schema></xml>",
                 "late"},
        FormCase{"DeclarationWithReference",
                 QString(Custom(Attribute("v", "string"), "<r:row v='x'/>"))
                     .replace("xmlns:r='#RowsetSchema'", "xmlns:r='&#35;RowsetSchema'"),
                 "x"},
        FormCase{"InsertRedeclaringTheRowPrefix",
                 Custom(Attribute("v", "string"),
                        "<c:insert xmlns:q='#RowsetSchema'><q:row v='x'/></c:insert>"),
                 "x"}),
    [](const testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });

// Faults of the text itself: refused as not XML, wherever they stand.
INSTANTIATE_TEST_SUITE_P(
    Syntax, MalformedTest,
    testing::Values(
        BadCase{"MismatchedEndTag", Custom(Attribute("n", "int"), "<r:row n='1'></r:wor>"),
                "not XML: Start-end tags mismatch"},
        BadCase{"UnquotedValue", Custom(Attribute("n", "int"), "<r:row n=1/>"), "not XML"},
        BadCase{"LessThanInValue", Custom(Attribute("n", "string"), "<r:row n='<'/>"), "not XML"},
        BadCase{"UnknownEntity", Custom(Attribute("n", "string"), "<r:row n='&nbsp;'/>"),
                "not XML: Invalid entity or character reference"},
        BadCase{"BareAmpersand", Custom(Attribute("n", "string"), "<r:row n='a & b'/>"), "not XML"},
        BadCase{"ReferenceToNul", Custom(Attribute("n", "string"), "<r:row n='&#0;'/>"), "not XML"},
        BadCase{"ReferenceToSurrogate", Custom(Attribute("n", "string"), "<r:row n='&#xD800;'/>"),
                "not XML"},
        BadCase{"ReferenceBeyondUnicode",
                Custom(Attribute("n", "string"), "<r:row n='&#x110000;'/>"), "not XML"},
        BadCase{"DuplicateCell", Custom(Attribute("n", "int"), "<r:row n='1' n='2'/>"),
                "not XML: Duplicate attribute"},
        BadCase{"AttributesNotApart",
                Custom(Attribute("n", "int") + Attribute("m", "int"), "<r:row n='1'm='2'/>"),
                "not XML"},
        BadCase{"SecondRoot", Rowset + "<xml/>", "not XML"},
        BadCase{"UnclosedComment", Custom(Attribute("n", "int"), "<!-- <r:row n='1'/>"), "not XML"},
        BadCase{"BrokenAfterTheData", Rowset + "<", "not XML"}),
    [](const testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

// Long values are scanned in blocks: a reference, a line break or the closing quote is found
// wherever it stands, also across a block's edge.
TEST(XmlToRecordSet, FindsEscapesAtEveryPlaceOfALongValue) {
    // Each pair holds the mark as written and as read. The double quote is an ordinary character
    // here, because the values stand in single quotes and it must not end them.
    const std::pair<QString, QString> marks[] = {
        {"&amp;", "&"}, {"\t", " "}, {"&#x7533;", "申"}, {"\"", "\""}, {"申", "申"}};
    QString rows;
    QStringList expected;
    for (const auto& [written, read] : marks) {
        // The mark moves through all 40 places while the filler stays at 39 characters: at 3 there
        // are three x, the mark, then 36 y. Different letters on the two sides show up a character
        // lost or moved across the mark.
        for (int at = 0; at < 40; ++at) {
            rows += QString("<r:row v='%1%2%3'/>")
                        .arg(QString(at, u'x'), written, QString(39 - at, u'y'));
            expected.append(QString(at, u'x') + read + QString(39 - at, u'y'));
        }
    }
    const DataSetPtr data = Read(Custom(Attribute("v", "string"), rows));
    ASSERT_TRUE(data);
    ASSERT_EQ(data->PhysicalRowCount(), expected.size());
    // The printed row leads back to the case: row 85 is mark 85 / 40 = 2, the reference, at place
    // 85 % 40 = 5.
    for (int row = 0; row < data->PhysicalRowCount(); ++row)
        EXPECT_EQ(data->TextValue(row, 0), expected[row]) << row;
}

// Progress while reading: rows read, never more than expected, and a stop that leaves the
// output alone.
TEST(XmlToRecordSet, ReportsProgressAndStopsWhenAsked) {
    Recordset rs({{"l_id", "int"}, {"vc_name"}});
    for (int i = 0; i < 10000; ++i)
        rs.Row({i, QString("n%1").arg(i)});
    // Passed as UTF-8 bytes, while most tests here pass a QString.
    const QByteArray xml = rs.Xml().toUtf8();
    QList<std::pair<int, int>> heard;
    DataSetPtr data;
    QString error;
    // The callback gets the rows read so far and the number expected; returning true lets the
    // reading go on.
    ASSERT_TRUE(XmlToRecordSet(xml, data, &error, [&](int rows, int expected) {
        heard.append({rows, expected});
        return true;
    })) << error.toStdString();
    EXPECT_EQ(data->PhysicalRowCount(), 10000);
    // With 10000 rows the callback must be heard more than once, otherwise the check for growing
    // numbers below would compare nothing.
    ASSERT_GE(heard.size(), 2);
    for (qsizetype i = 0; i < heard.size(); ++i) {
        EXPECT_EQ(heard[i].second, 10000) << "the store's rows are counted exactly";
        if (i > 0) {
            // Strictly greater: the same count must not be reported twice.
            EXPECT_GT(heard[i].first, heard[i - 1].first);
        }
    }

    auto before = std::make_shared<DataSet>();
    DataSetPtr out = before;
    int calls = 0;
    // Answers true on the first call and false on the second. The count of exactly 2 afterwards
    // shows that the reader does not ask again once it has been told to stop.
    EXPECT_FALSE(XmlToRecordSet(xml, out, &error, [&](int, int) { return ++calls < 2; }));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(out, before);
    // A false result with an empty error is how a caller tells a requested stop from a failed
    // read.
    EXPECT_TRUE(error.isEmpty()) << "a stop is no fault to report";
}

// A row after the first of its group is read another way than the first (scanned straight
// into the data set while the text allows it): each row here is read both ways, as the
// first row of an insert group and as a later row, with the same cells or the same fault.
class LaterRowTest : public testing::TestWithParam<const char*> {};

TEST_P(LaterRowTest, ReadsAsTheFirstRowOfAGroup) {
    // One column for each kind of field: integer, float, text, date-time, boolean and decimal, so
    // a row can exercise the conversion of each of them on both paths.
    const QString columns = Attribute("n", "i8") + Attribute("f", "r8") + Attribute("t", "string") +
                            Attribute("d", "dateTime") + Attribute("b", "boolean") +
                            Attribute("m", "number", "c:scale='2'");
    // Takes row 0 in both documents, which puts the row under test at index 1 and makes it a later
    // row in the second document.
    const QString first = "<r:row n='0' t='first'/>";
    const QString row = QString::fromUtf8(GetParam());
    // The same length around the row, so that faults stand at the same offsets.
    const QString asFirst = Custom(columns, first + "<c:insert>" + row + "</c:insert>");
    // The comments are as long as the tags they replace: 10 characters before the row, as in
    // <c:insert>, and 11 after it, as in </c:insert>. Whoever changes one side must keep the other
    // equal, because the error texts are compared whole.
    const QString asLater = Custom(columns, first + "<!--abc-->" + row + "<!--abcd-->");
    DataSetPtr firstWay;
    DataSetPtr laterWay;
    QString firstError;
    QString laterError;
    const bool firstReads = XmlToRecordSet(asFirst, firstWay, &firstError);
    // The two ways must agree on the verdict before anything else is compared; past this point
    // either both data sets exist or neither does.
    ASSERT_EQ(XmlToRecordSet(asLater, laterWay, &laterError), firstReads)
        << laterError.toStdString();
    // Also compared when both succeed, where the two texts must match as well.
    EXPECT_EQ(laterError.toStdString(), firstError.toStdString());
    if (!firstReads)
        return;
    ASSERT_EQ(laterWay->PhysicalRowCount(), 2);
    ASSERT_EQ(firstWay->PhysicalRowCount(), 2);
    for (int field = 0; field < firstWay->FieldCount(); ++field) {
        EXPECT_EQ(laterWay->IsNull(1, field), firstWay->IsNull(1, field)) << field;
        // Value compares the typed cell and TextValue its printed form, so a difference in either
        // is seen. Null is checked apart because its text is the same as that of an empty string.
        EXPECT_EQ(laterWay->Value(1, field), firstWay->Value(1, field)) << field;
        EXPECT_EQ(laterWay->TextValue(1, field).toStdString(),
                  firstWay->TextValue(1, field).toStdString())
            << field;
    }
}

// Only agreement is tested, so a new row needs no expected value and may be good or bad. Rows with
// two faults check which is reported: n='x' n='1' has both a bad integer and a duplicate
// attribute, and both ways must name the same one. Some rows are cut short on purpose, such as
// t='a/>, whose open quote swallows the markup that follows it in the document.
INSTANTIATE_TEST_SUITE_P(
    Rows, LaterRowTest,
    testing::Values(
        "<r:row n='1' f='2.5' t='x' d='2024-01-31T00:00:00' b='1' m='12.34'/>",
        "<r:row m='1' t='y' n='2'/>", "<r:row t='only'/>", "<r:row/>", "<r:row></r:row>",
        "<r:row n = '3'  t=\"q\" />", "<r:row\n n='4'\tt='a'\r\n>text<child a='1'/></r:row>",
        "<r:row t='A&amp;B&lt;&#x7533;' n='&#49;'/>", "<r:row t='a\tb\r\nc'/>",
        "<r:row n='-9223372036854775808' f='-1.5E3'/>", "<r:row n='9223372036854775807' f='5.'/>",
        "<r:row f='0.30000000000000004' m='-0.005'/>", "<r:row f='-0.00' m='1e3'/>",
        "<r:row f='1234567890123.4567' m='-12'/>", "<r:row d='1899-12-30'/>",
        "<r:row d='1899-12-29T06:00:00'/>", "<r:row d='2024-01-31T10:20:30.25'/>",
        "<r:row d='0001-01-01' b='true'/>", "<r:row d='9999-12-31T23:59:59' b='False'/>",
        "<r:row d='2024-02-29 12:00:00' b='-1'/>", "<r:row t='工商银行' n='7'/>",
        "<r:row t='x&#x1F600;y\xF0\x9F\x98\x80'/>", "<r:row t='\xEF\xBB\xBFlead'/>",
        "<r:row xmlns:x='urn:y' n='5'/>", "<r:row n='6' xmlns:r='#RowsetSchema'/>",
        // Faults, one of each kind, and faults behind faults.
        "<r:row n='12a'/>", "<r:row n='1' n='2'/>", "<r:row n='1'm='2'/>", "<r:row zz='1'/>",
        "<r:row n='1' zz='1' t='x'/>", "<r:row n='1' t='&nbsp;'/>", "<r:row n='x' t='<'/>",
        "<r:row n='x' n='1'/>", "<r:row n='x' zz='1'/>", "<r:row n='1' t='a/>", "<r:row n='1' /",
        "<r:row n='1' f='1,5'/>", "<r:row f='1e999'/>", "<r:row d='2024-02-30T00:00:00'/>",
        "<r:row b='yes'/>", "<r:row m='1e20'/>", "<r:row n=1/>", "<r:row n='1' / >",
        "<r:row n'1'/>", "<r:row ='1'/>", "<r:row xmlns:r='urn:x' n='2'/>",
        "<r:row n='1' xmlns:r='urn:x'/>", "<r:row n='1'"));

TEST(XmlToRecordSet, DoesNotExpandDeclaredEntities) {
    QString xml = Custom(Attribute("n", "string"), "<r:row n='&e;'/>");
    // The declaration has to stand before the root element, so it is put in front of the finished
    // document.
    xml.prepend("<!DOCTYPE root [<!ENTITY e \"boom\">]>");
    DataSetPtr data;
    QString error;
    // Either outcome is accepted: the document may be refused, or read with something other than
    // the replacement text in the cell.
    if (XmlToRecordSet(xml, data, &error)) {
        EXPECT_NE(data->TextValue(0, 0), "boom");
    }
}

TEST(XmlToRecordSet, ReadsALargeRecordsetInOrder) {
    Recordset rs({{"l_id", "int"}, {"vc_name"}, {"en_je", "number", 2}});
    // Each id equals its row index, so a cell read from the wrong row shows at once. Quarters are
    // exact in binary and fit two decimals: row 4321 holds 4321 / 4 = 1080.25.
    for (int i = 0; i < 5000; ++i)
        rs.Row({i, QString("n%1").arg(i), i / 4.0});
    const DataSetPtr data = Read(rs.Xml());
    ASSERT_TRUE(data);
    ASSERT_EQ(data->RecordCount(), 5000);
    EXPECT_EQ(data->IntValue(4999, 0), 4999);
    EXPECT_EQ(data->TextValue(4321, 1), "n4321");
    EXPECT_EQ(data->TextValue(4321, 2), "1080.25");
}

} // namespace
