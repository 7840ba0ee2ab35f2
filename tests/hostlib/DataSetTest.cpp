/*
 * Checks DataSet, a typed table kept in memory with a cursor, a filter, a sort order, key lookups,
 * bookmarks and display formats. Most tests start from Sample(), eight fixed rows whose ties,
 * Nulls and mixed case make the expected orders telling. Two numberings run through them: a
 * physical row, counted from 0 and unaffected by sorting and filtering, and a position in the
 * current order, which RowAt turns into a row. RecNo is that position counted from 1. Filter, sort
 * and lookups must follow later cell changes without being set again.
 */
#include "platform/toolkit/DataSet.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <iterator>
#include <limits>
#include <utility>
#include <vector>

namespace {

// Counts the emissions of a signal.
struct SignalCount {
    // The connection holds this object's address and is not cut when the object goes, so a counter
    // must stay where it was made and outlive the last emission it could receive.
    template <typename Signal> SignalCount(DataSet* data, Signal signal) {
        QObject::connect(data, signal, [this] { ++emitted; });
    }
    int count() const { return emitted; }
    int emitted = 0;
};

// Field numbers, in the order in which Sample() adds the fields.
enum { Id, Name, Amount, Flag, Rate, Date, Done };

struct Row {
    QVariant id, name, amount, flag, rate, date, done;
};

// Eight rows with ties, Nulls and mixed case, in a fixed load order.
DataSetPtr Sample() {
    auto data = std::make_shared<DataSet>();
    data->AddField("l_id", FieldType::Integer);
    data->AddField("vc_name", FieldType::Text);
    data->AddField("en_je", FieldType::Decimal, 2);
    data->AddField("L_XGBZ", FieldType::Integer);
    data->AddField("en_rate", FieldType::Float);
    data->AddField("d_date", FieldType::DateTime);
    data->AddField("b_done", FieldType::Boolean);
    // Ids run from 1 and rows from 0, so id 5 is physical row 4; the tests use both. QVariant()
    // leaves a cell Null.
    const Row rows[] = {
        {1, "b", 12.5, 0, 0.5, QDate(2024, 1, 31), true},
        {2, "A", 3, 1, 1.5, QDate(2024, 2, 1), false},
        {3, "c", 12.5, 2, QVariant(), QDate(2023, 12, 31), true},
        {4, "a", QVariant(), 0, 0.1, QVariant(), false},
        {5, QVariant(), 100, 3, 5.0, QDate(2024, 1, 31), QVariant()},
        {6, "B", 3, 0, 2.0, QDate(2024, 3, 1), true},
        {7, "b", 0.01, 1, -1.0, QDate(2024, 1, 1), false},
        {8, "d", -5, 0, 7.75, QDate(2024, 1, 31), true},
    };
    for (const Row& r : rows) {
        const int row = data->AppendRow();
        // The cells must stand in the order of the AddField calls above, as they are stored by
        // field number.
        const QVariant cells[] = {r.id, r.name, r.amount, r.flag, r.rate, r.date, r.done};
        for (int f = 0; f < 7; ++f)
            data->SetValue(row, f, cells[f]);
    }
    return data;
}

// Reads the ids in the current order through RowAt, without touching the cursor.
QList<int> Ids(const DataSet& data) {
    QList<int> ids;
    for (int p = 0; p < data.RecordCount(); ++p)
        ids.append(int(data.IntValue(data.RowAt(p), Id)));
    return ids;
}

// Reads the same ids by walking the cursor, which it leaves on the last row with Eof set.
QList<int> IdsByCursor(DataSet& data) {
    QList<int> ids;
    for (data.First(); !data.Eof(); data.Next())
        ids.append(data.FieldValue("l_id").toInt());
    return ids;
}

TEST(DataSet, FieldsMatchWithoutRegardToCase) {
    const DataSetPtr data = Sample();
    EXPECT_EQ(data->FieldIndex("l_xgbz"), Flag);
    EXPECT_EQ(data->FieldIndex("L_ID"), Id);
    EXPECT_EQ(data->FieldIndex("missing"), -1);
    // The lookup ignores case, but the name keeps the spelling it was added with.
    EXPECT_EQ(data->FieldName(Flag), "L_XGBZ");
    EXPECT_EQ(data->FieldScale(Amount), 2);
}

TEST(DataSet, CellsKeepTheirTypes) {
    const DataSetPtr data = Sample();
    EXPECT_EQ(data->Value(0, Id).typeId(), QMetaType::LongLong);
    EXPECT_EQ(data->Value(0, Id).toInt(), 1);
    EXPECT_EQ(data->Value(0, Name), QVariant("b"));
    EXPECT_EQ(data->Value(0, Amount), QVariant(12.5));
    // A decimal is kept as an integer scaled by its field's digits: 12.5 with 2 digits is 1250.
    EXPECT_EQ(data->ScaledValue(0, Amount), 1250);
    EXPECT_EQ(data->TextValue(0, Amount), "12.5");
    EXPECT_EQ(data->Value(0, Date), QVariant(QDateTime(QDate(2024, 1, 31), QTime(0, 0))));
    // Read as a number, a date is a count of days: 2024-01-31 gives 45322, and 2023-12-31, checked
    // below, gives 45291.
    EXPECT_DOUBLE_EQ(data->FloatValue(0, Date), 45322);
    EXPECT_EQ(data->Value(0, Done), QVariant(true));
    EXPECT_EQ(data->TextValue(1, Done), "False");
    EXPECT_FALSE(data->Value(3, Amount).isValid());
    EXPECT_TRUE(data->IsNull(4, Name));
    EXPECT_EQ(data->TextView(0, Name), u"b");
    // 0.01 rounds to 0, which is not the same as Null.
    EXPECT_EQ(data->IntValue(6, Amount), 0);
    EXPECT_EQ(data->IntValue(2, Date), 45291);
}

TEST(DataSet, DecimalsToFloatKeepsEveryValueAndNull) {
    const DataSetPtr data = Sample();
    const int amount = data->FieldIndex("en_je");
    data->SetSort("en_je DESC");
    // Sorts and looks up by the decimal field first, so the conversion meets an order and a lookup
    // already in use on the old type.
    ASSERT_TRUE(data->Locate({"en_je"}, {12.5}));
    data->DecimalsToFloat();
    EXPECT_EQ(data->FieldTypeOf(amount), FieldType::Float);
    EXPECT_EQ(data->FieldTypeOf(data->FieldIndex("l_id")), FieldType::Integer);
    const QVariant amounts[] = {12.5, 3.0, 12.5, QVariant(), 100.0, 3.0, 0.01, -5.0};
    for (int row = 0; row < 8; ++row) {
        EXPECT_EQ(data->Value(row, amount), amounts[row]) << row;
        EXPECT_EQ(data->Value(row, amount).typeId(),
                  amounts[row].isValid() ? QMetaType::Double : QMetaType::UnknownType)
            << row;
    }
    // The order and the key lookups follow the new values.
    EXPECT_EQ(Ids(*data), (QList<int>{5, 1, 3, 2, 6, 7, 8, 4}));
    EXPECT_EQ(data->FindRow({"en_je"}, {0.01}), 6);
}

TEST(DataSet, SetValueConvertsToTheFieldType) {
    DataSet data;
    const int i = data.AddField("i", FieldType::Integer);
    const int dec = data.AddField("d", FieldType::Decimal, 4);
    const int t = data.AddField("t", FieldType::Text);
    const int dt = data.AddField("dt", FieldType::DateTime);
    const int b = data.AddField("b", FieldType::Boolean);
    const int row = data.AppendRow();
    data.SetValue(row, i, "42");
    // More digits than the field's 4 are rounded: 1.23456 becomes 1.2346, stored as 12346.
    data.SetValue(row, dec, "1.23456");
    data.SetValue(row, t, 2.5);
    // Six o'clock is a quarter of a day, hence the .25 in the number checked below.
    data.SetValue(row, dt, "2024-01-31T06:00:00");
    data.SetValue(row, b, "false");
    EXPECT_EQ(data.IntValue(row, i), 42);
    EXPECT_EQ(data.ScaledValue(row, dec), 12346);
    EXPECT_EQ(data.TextValue(row, t), "2.5");
    EXPECT_DOUBLE_EQ(data.FloatValue(row, dt), 45322.25);
    EXPECT_EQ(data.Value(row, b), QVariant(false));
    // Text that is no number clears the cell; the 42 from before must not remain.
    data.SetValue(row, i, "not a number");
    EXPECT_TRUE(data.IsNull(row, i));
    data.SetValue(row, i, QVariant());
    EXPECT_TRUE(data.IsNull(row, i));
    // An integer is scaled on its way into a decimal: 7 with 4 digits is 70000. The largest qint64
    // cannot be scaled that way, so the next write leaves the cell Null instead of a wrapped
    // value.
    data.SetInt(row, dec, 7);
    EXPECT_EQ(data.ScaledValue(row, dec), 70000);
    data.SetInt(row, dec, std::numeric_limits<qint64>::max());
    EXPECT_TRUE(data.IsNull(row, dec));
}

TEST(DataSet, TextCellsCanBeRewritten) {
    DataSet data;
    const int t = data.AddField("t", FieldType::Text);
    for (int r = 0; r < 3; ++r)
        data.SetText(data.AppendRow(), t, QString("row%1").arg(r));
    // Rewrites one cell shorter, one longer and one empty; each must read back its own text
    // without spilling into its neighbours. The empty text is still not Null.
    data.SetText(1, t, u"x");
    data.SetText(0, t, u"a much longer text than before");
    data.SetText(2, t, u"");
    EXPECT_EQ(data.TextValue(0, t), "a much longer text than before");
    EXPECT_EQ(data.TextValue(1, t), "x");
    EXPECT_EQ(data.TextValue(2, t), "");
    EXPECT_FALSE(data.IsNull(2, t));
}

// UTF-8 cells of every length around the eight-byte steps, with a non-ASCII character
// first, inside or last, and bytes that are not UTF-8, read as the UTF-8 decoder reads them.
TEST(DataSet, Utf8TextIsDecodedInPlace) {
    const std::pair<QByteArray, QString> cells[] = {{"", ""},
                                                    {"1234567", "1234567"},
                                                    {"12345678", "12345678"},
                                                    {"123456789", "123456789"},
                                                    {"1234567890123456", "1234567890123456"},
                                                    {"12345678901234567", "12345678901234567"},
                                                    {"\xe7\x94\xb3"
                                                     "abcdefgh",
                                                     "申abcdefgh"},
                                                    {"abcdefgh\xe7\x94\xb3", "abcdefgh申"},
                                                    {"abcdefg\xe7\x94\xb3"
                                                     "h",
                                                     "abcdefg申h"},
                                                    {"a\xff"
                                                     "b",
                                                     "a\uFFFDb"},
                                                    {"\xf0\x9f\x98\x80", "\U0001F600"}};
    DataSet data;
    const int t = data.AddField("t", FieldType::Text);
    const int n = data.AddField("n", FieldType::Integer);
    for (const auto& cell : cells)
        data.SetTextUtf8(data.AppendRow(), t, cell.first);
    // The same setter on an Integer field parses the bytes, ignoring the blanks around the number.
    data.SetTextUtf8(0, n, " 42 ");
    for (int row = 0; row < int(std::size(cells)); ++row)
        EXPECT_EQ(data.TextValue(row, t), cells[row].second) << row;
    EXPECT_EQ(data.IntValue(0, n), 42);
}

TEST(DataSet, RecordNumbersAndCursor) {
    const DataSetPtr data = Sample();
    EXPECT_EQ(data->RecordCount(), 8);
    EXPECT_EQ(data->RecNo(), 1);
    EXPECT_TRUE(data->Bof());
    // The walk ends when Next fails to move on from the last row: Eof is set and the record number
    // stays 8.
    EXPECT_EQ(IdsByCursor(*data), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(data->Eof());
    EXPECT_EQ(data->RecNo(), 8); // stays on the last row
    // Record 3 is physical row 2. Going to a record also clears Eof, which the walk had set.
    ASSERT_TRUE(data->SetRecNo(3));
    EXPECT_EQ(data->CurrentRow(), 2);
    EXPECT_FALSE(data->Eof());
    // Valid record numbers run from 1 to RecordCount; others are refused and leave the cursor
    // where it was.
    EXPECT_FALSE(data->SetRecNo(0));
    EXPECT_FALSE(data->SetRecNo(9));
    EXPECT_EQ(data->RecNo(), 3);
    QList<int> backwards;
    for (data->Last(); !data->Bof(); data->Prior())
        backwards.append(data->FieldValue("L_ID").toInt());
    EXPECT_EQ(backwards, (QList<int>{8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(data->RecNo(), 1);
    EXPECT_FALSE(data->FieldValue("missing").isValid());
}

// With no rows the cursor is at both ends at once, the record number is 0 and the row is -1.
// Moving it does nothing.
TEST(DataSet, EmptySetHasNoCurrentRow) {
    DataSet data;
    data.AddField("l_id", FieldType::Integer);
    EXPECT_TRUE(data.IsEmpty());
    EXPECT_TRUE(data.Eof());
    EXPECT_TRUE(data.Bof());
    EXPECT_EQ(data.RecNo(), 0);
    EXPECT_EQ(data.CurrentRow(), -1);
    EXPECT_EQ(data.RowAt(0), -1);
    data.First();
    data.Next();
    EXPECT_EQ(data.GetBookmark(), -1);
    EXPECT_FALSE(data.FieldValue("l_id").isValid());
    // The first row added becomes the current one by itself, without a call to First.
    data.SetInt(data.AppendRow(), 0, 4);
    EXPECT_FALSE(data.Eof());
    EXPECT_EQ(data.RecNo(), 1);
}

struct FilterCase {
    const char* filter;
    QList<int> ids;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print a parameter, so a failed
// case shows its filter text.
void PrintTo(const FilterCase& c, std::ostream* os) {
    *os << c.filter;
}

class FilterTest : public testing::TestWithParam<FilterCase> {};

// Checks the selected rows by position and by cursor, since the two ways of reading must agree
// under a filter.
TEST_P(FilterTest, SelectsRows) {
    const DataSetPtr data = Sample();
    QString error;
    ASSERT_TRUE(data->SetFilter(QString::fromUtf8(GetParam().filter), &error))
        << error.toStdString();
    EXPECT_EQ(Ids(*data), GetParam().ids);
    EXPECT_EQ(IdsByCursor(*data), GetParam().ids);
    EXPECT_EQ(data->Filter(), QString::fromUtf8(GetParam().filter));
}

// Text compares without regard to case, so 'B' finds ids 1, 6 and 7. A Null cell meets no
// comparison, not even <>: vc_name<>'b' leaves out id 5, whose name is Null, and en_je>-5.5 leaves
// out id 4. Numbers compare by value, so '12.50' finds 12.5. Expected ids stand in load order.
INSTANTIATE_TEST_SUITE_P(
    Expressions, FilterTest,
    testing::Values(FilterCase{"l_xgbz>0", {2, 3, 5, 7}}, FilterCase{"l_xgbz=0", {1, 4, 6, 8}},
                    FilterCase{"L_XGBZ <> 0", {2, 3, 5, 7}}, FilterCase{"l_id<=2", {1, 2}},
                    FilterCase{"l_id>=7", {7, 8}}, FilterCase{"l_id<2", {1}},
                    FilterCase{"l_xgbz>0 AND en_je>=10", {3, 5}},
                    FilterCase{"l_xgbz=0 or vc_name='A'", {1, 2, 4, 6, 8}},
                    FilterCase{"(l_xgbz=1 OR l_xgbz=2) AND l_id<>3", {2, 7}},
                    FilterCase{"l_xgbz=1 OR l_xgbz=2 AND l_id<>3", {2, 7}},
                    FilterCase{"l_id=1 OR l_id=2 AND l_xgbz=0", {1}}, FilterCase{"((l_id=1))", {1}},
                    FilterCase{"vc_name='B'", {1, 6, 7}}, FilterCase{"vc_name<>'b'", {2, 3, 4, 8}},
                    FilterCase{"vc_name>'b'", {3, 8}}, FilterCase{"vc_name=\"a\"", {2, 4}},
                    FilterCase{"en_je=12.5", {1, 3}}, FilterCase{"en_je='12.50'", {1, 3}},
                    FilterCase{"en_je<0", {8}}, FilterCase{"en_je=0.01", {7}},
                    FilterCase{"en_je>-5.5", {1, 2, 3, 5, 6, 7, 8}},
                    FilterCase{"en_rate>=2", {5, 6, 8}}, FilterCase{"en_rate=0.1", {4}},
                    FilterCase{"en_je=0.1", {}}, FilterCase{"d_date='2024-01-31'", {1, 5, 8}},
                    FilterCase{"d_date>=45322", {1, 2, 5, 6, 8}},
                    FilterCase{"b_done=True", {1, 3, 6, 8}},
                    FilterCase{"b_done<>false", {1, 3, 6, 8}},
                    FilterCase{"b_done='true'", {1, 3, 6, 8}}, FilterCase{"b_done=0", {2, 4, 7}},
                    FilterCase{"[l_id]=4", {4}}, FilterCase{"vc_name='it''s'", {}},
                    FilterCase{"l_id=1e0", {1}}));

TEST(DataSetFilter, BadTextIsRefusedAndChangesNothing) {
    const DataSetPtr data = Sample();
    ASSERT_TRUE(data->SetFilter("l_xgbz>0"));
    // Each text breaks one rule: an unknown field, a missing value or bracket, an unknown
    // operator, a field on the right-hand side, or a value that the field's type cannot take, such
    // as 'abc' for an integer.
    const char* bad[] = {"l_xgbz",
                         "foo>0",
                         "l_xgbz>>0",
                         "l_xgbz>0 AND",
                         "l_xgbz>0)",
                         "(l_xgbz>0",
                         "vc_name>5",
                         "l_id='abc'",
                         "l_xgbz>0 XOR l_id=1",
                         "vc_name='unclosed",
                         "l_id=1.2.3",
                         "l_id IS NULL",
                         "0<l_id",
                         "l_id=",
                         "AND l_id=1",
                         "l_id==1",
                         "l_id=[l_xgbz]",
                         "d_date='yesterday'",
                         "b_done='maybe'",
                         "l_id!=1"};
    // Connected after the good filter was set, so a count of 0 means that the refused texts did
    // not touch the order.
    SignalCount spy(data.get(), &DataSet::orderChanged);
    for (const char* text : bad) {
        QString error;
        EXPECT_FALSE(data->SetFilter(QString::fromLatin1(text), &error)) << text;
        EXPECT_FALSE(error.isEmpty()) << text;
        EXPECT_EQ(data->Filter(), "l_xgbz>0");
        EXPECT_EQ(Ids(*data), (QList<int>{2, 3, 5, 7})) << text;
    }
    EXPECT_EQ(spy.count(), 0);
}

// Texts far beyond any real filter are refused before parsing or evaluation could exhaust
// the stack; texts within the bounds still work.
TEST(DataSetFilter, DeepOrLongTextsAreRefusedNotACrash) {
    const DataSetPtr data = Sample();
    // Two ways to a large expression: brackets nested to a depth, and a flat chain of OR terms.
    // Both reduce to l_id=1, so the result stays the same while the size grows.
    const auto nested = [](int depth) {
        return QString(depth, '(') + "l_id=1" + QString(depth, ')');
    };
    const auto chain = [](int terms) {
        QStringList parts(terms, QStringLiteral("l_id=1"));
        return parts.join(QStringLiteral(" OR "));
    };
    EXPECT_TRUE(data->SetFilter(nested(60)));
    EXPECT_EQ(Ids(*data), (QList<int>{1}));
    EXPECT_TRUE(data->SetFilter(chain(500)));
    EXPECT_EQ(Ids(*data), (QList<int>{1}));
    // Refusal must also leave the last accepted filter, chain(500), in force, which still selects
    // id 1.
    for (const QString& text : {nested(50000), chain(200000)}) {
        QString error;
        EXPECT_FALSE(data->SetFilter(text, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(Ids(*data), (QList<int>{1})) << "the filter before stays";
    }
}

TEST(DataSetFilter, EmptyTextClearsAndCursorMovesOnlyWhenItsRowGoes) {
    const DataSetPtr data = Sample();
    ASSERT_TRUE(data->SetRecNo(3)); // id 3, flag 2
    SignalCount order(data.get(), &DataSet::orderChanged);
    SignalCount current(data.get(), &DataSet::currentChanged);
    // Id 3 passes this filter and is the second of 2, 3, 5 and 7. The cursor stays on its row, so
    // its record number changes from 3 to 2 without currentChanged.
    ASSERT_TRUE(data->SetFilter("l_xgbz>0"));
    EXPECT_EQ(data->FieldValue("l_id").toInt(), 3);
    EXPECT_EQ(data->RecNo(), 2);
    EXPECT_EQ(current.count(), 0);
    // Now id 3 is filtered out and the cursor goes to the first row left, id 1.
    ASSERT_TRUE(data->SetFilter("l_xgbz=0"));
    EXPECT_EQ(data->FieldValue("l_id").toInt(), 1);
    EXPECT_EQ(current.count(), 1);
    ASSERT_TRUE(data->SetFilter(""));
    EXPECT_EQ(data->Filter(), "");
    EXPECT_EQ(data->RecordCount(), 8);
    // One orderChanged for each of the three filters set, the clearing one included.
    EXPECT_EQ(order.count(), 3);
}

TEST(DataSetFilter, FollowsChangedCells) {
    const DataSetPtr data = Sample();
    ASSERT_TRUE(data->SetFilter("l_xgbz>0"));
    // Row 0 enters the filtered set and row 1 leaves it, without SetFilter being called again. The
    // appended row enters once its flag is 1.
    data->SetInt(0, Flag, 2);
    data->SetInt(1, Flag, 0);
    EXPECT_EQ(Ids(*data), (QList<int>{1, 3, 5, 7}));
    data->SetInt(data->AppendRow(), Flag, 1);
    EXPECT_EQ(data->RecordCount(), 5);
}

struct SortCase {
    const char* sort;
    QList<int> ids;
};

void PrintTo(const SortCase& c, std::ostream* os) {
    *os << c.sort;
}

class SortTest : public testing::TestWithParam<SortCase> {};

// Beyond the order itself, PositionOf must undo RowAt for each position.
TEST_P(SortTest, OrdersStably) {
    const DataSetPtr data = Sample();
    QString error;
    ASSERT_TRUE(data->SetSort(QString::fromUtf8(GetParam().sort), &error)) << error.toStdString();
    EXPECT_EQ(Ids(*data), GetParam().ids);
    EXPECT_EQ(IdsByCursor(*data), GetParam().ids);
    for (int p = 0; p < data->RecordCount(); ++p)
        EXPECT_EQ(data->PositionOf(data->RowAt(p)), p);
}

// Null sorts before any value, so id 5 comes first by name ascending and last descending. Equal
// keys keep load order in both directions: the names b, B and b of ids 1, 6 and 7 appear as 1, 6,
// 7 under DESC too, so a descending order is not simply the ascending one reversed.
INSTANTIATE_TEST_SUITE_P(
    Orders, SortTest,
    testing::Values(SortCase{"vc_name ASC", {5, 2, 4, 1, 6, 7, 3, 8}},
                    SortCase{"vc_name DESC", {8, 3, 1, 6, 7, 2, 4, 5}},
                    SortCase{"vc_name", {5, 2, 4, 1, 6, 7, 3, 8}},
                    SortCase{"en_je ASC", {4, 8, 7, 2, 6, 1, 3, 5}},
                    SortCase{"EN_JE desc", {5, 1, 3, 2, 6, 7, 8, 4}},
                    SortCase{"l_xgbz ASC, l_id DESC", {8, 6, 4, 1, 7, 2, 3, 5}},
                    SortCase{"l_xgbz DESC,vc_name ASC", {5, 3, 2, 7, 4, 1, 6, 8}},
                    SortCase{"en_rate", {3, 7, 4, 1, 2, 6, 5, 8}},
                    SortCase{"d_date DESC", {6, 2, 1, 5, 8, 7, 3, 4}},
                    SortCase{"b_done", {5, 2, 4, 7, 1, 3, 6, 8}},
                    SortCase{"[vc_name] DESC", {8, 3, 1, 6, 7, 2, 4, 5}},
                    SortCase{"", {1, 2, 3, 4, 5, 6, 7, 8}}));

// Chinese names in pinyin order, after Latin text and digits, which keep their case-blind
// code order; a name's later characters decide between equal first ones.
TEST(DataSetSort, ChineseTextInPinyinOrder) {
    // 张大 precedes 张三 because da comes before san, and the longer 张三丰 follows its own beginning 张三.
    // 张 and 章 are read alike, yet the names with 张 stay together ahead of 章三. Digits compare as
    // characters, so "10号" precedes "2号".
    struct Case {
        QStringList names;
        QStringList ascending;
    } cases[] = {
        {{"张三", "华安", "王五", "李四"}, {"华安", "李四", "王五", "张三"}},
        {{"赵六", "钱七", "孙八", "周九", "吴十", "郑一"},
         {"钱七", "孙八", "吴十", "赵六", "郑一", "周九"}},
        {{"张三丰", "张三", "张大", "章三"}, {"张大", "张三", "张三丰", "章三"}},
        {{"信托B", "Bob", "10号", "alice", "2号", "信托a", "_x"},
         {"10号", "2号", "_x", "alice", "Bob", "信托a", "信托B"}},
    };
    for (const Case& c : cases) {
        DataSet data;
        const int name = data.AddField("vc_name", FieldType::Text);
        for (const QString& text : c.names)
            data.SetText(data.AppendRow(), name, text);
        ASSERT_TRUE(data.SetSort("vc_name ASC"));
        QStringList ascending;
        for (int p = 0; p < data.RecordCount(); ++p)
            ascending << data.TextValue(data.RowAt(p), name);
        EXPECT_EQ(ascending, c.ascending);
        ASSERT_TRUE(data.SetSort("vc_name DESC"));
        QStringList descending;
        // Read from the end, the descending order must give the ascending one. This holds because
        // no two names in a case are equal; ties would keep their load order instead.
        for (int p = data.RecordCount() - 1; p >= 0; --p)
            descending << data.TextValue(data.RowAt(p), name);
        EXPECT_EQ(descending, c.ascending);
    }
}

TEST(DataSetSort, SortingTwiceDependsOnlyOnTheLastOrder) {
    const DataSetPtr data = Sample();
    ASSERT_TRUE(data->SetSort("l_id DESC"));
    // Sorting on top of the earlier order would leave the equal names as 7, 6, 1; expected is 1,
    // 6, 7, so ties go back to load order.
    ASSERT_TRUE(data->SetSort("vc_name ASC"));
    EXPECT_EQ(Ids(*data), (QList<int>{5, 2, 4, 1, 6, 7, 3, 8}));
    ASSERT_TRUE(data->SetSort("vc_name DESC"));
    // Setting the same order again must not turn it round.
    ASSERT_TRUE(data->SetSort("vc_name DESC"));
    EXPECT_EQ(Ids(*data), (QList<int>{8, 3, 1, 6, 7, 2, 4, 5}));
    EXPECT_EQ(data->Sort(), "vc_name DESC");
}

TEST(DataSetSort, BadOrderIsRefused) {
    const DataSetPtr data = Sample();
    ASSERT_TRUE(data->SetSort("l_id DESC"));
    SignalCount spy(data.get(), &DataSet::orderChanged);
    // An unknown field, a comma with nothing after or before it, and a wrong or second direction
    // word are refused; the earlier order stays and no signal is sent.
    for (const char* text : {"nope", "l_id DESC,", "l_id UP", ",l_id", "l_id ASC DESC"}) {
        QString error;
        EXPECT_FALSE(data->SetSort(QString::fromLatin1(text), &error)) << text;
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(data->Sort(), "l_id DESC");
        EXPECT_EQ(Ids(*data).first(), 8);
    }
    EXPECT_EQ(spy.count(), 0);
}

TEST(DataSetSort, KeepsTheCurrentRowAndWorksWithTheFilter) {
    const DataSetPtr data = Sample();
    ASSERT_TRUE(data->SetRecNo(2)); // id 2
    SignalCount current(data.get(), &DataSet::currentChanged);
    ASSERT_TRUE(data->SetSort("l_id DESC"));
    EXPECT_EQ(data->FieldValue("l_id").toInt(), 2);
    // Id 2 is second from the end when eight ids run downwards, so its record number is 7. The
    // cursor is still on the same row, hence no currentChanged.
    EXPECT_EQ(data->RecNo(), 7);
    EXPECT_EQ(current.count(), 0);
    ASSERT_TRUE(data->SetFilter("l_xgbz>0"));
    EXPECT_EQ(Ids(*data), (QList<int>{7, 5, 3, 2}));
    EXPECT_EQ(data->RecNo(), 4);
    // An empty sort text goes back to load order and leaves the filter in force.
    ASSERT_TRUE(data->SetSort(""));
    EXPECT_EQ(Ids(*data), (QList<int>{2, 3, 5, 7}));
}

TEST(DataSetLocate, FindsByOneOrSeveralFields) {
    const DataSetPtr data = Sample();
    // FindRow answers a physical row, here 5 for id 6, and -1 when nothing matches.
    EXPECT_EQ(data->FindRow({"l_id"}, {6}), 5);
    EXPECT_EQ(data->FindRow({"L_ID"}, {qint64(8)}), 7);
    // Text keys ignore case as the filter does: "B" finds the b in row 0, and "a" finds the A in
    // row 1 ahead of the a in row 3.
    EXPECT_EQ(data->FindRow({"vc_name"}, {"B"}), 0);
    EXPECT_EQ(data->FindRow({"vc_name"}, {"a"}), 1);
    EXPECT_EQ(data->FindRow({"vc_name", "l_xgbz"}, {"b", 1}), 6);
    EXPECT_EQ(data->FindRow({"vc_name", "l_xgbz"}, {"b", 2}), -1);
    EXPECT_EQ(data->FindRow({"l_id"}, {99}), -1);
    // An unknown field, fewer values than fields, and no fields at all count as not found.
    EXPECT_EQ(data->FindRow({"nope"}, {1}), -1);
    EXPECT_EQ(data->FindRow({"l_id", "l_xgbz"}, {1}), -1);
    EXPECT_EQ(data->FindRow({}, {}), -1);
}

// One lookup: the field by number, the key in some type, and the physical row expected, or -1.
struct KeyCase {
    int field;
    QVariant key;
    int row;
};

class LocateKeyTest : public testing::TestWithParam<KeyCase> {};

TEST_P(LocateKeyTest, ComparesNumbersByValueAndTextAsText) {
    const DataSetPtr data = Sample();
    // Puts a digit text into a name cell, so that the integer key 5 has a text to match in row 0.
    data->SetText(0, Name, u"5");
    EXPECT_EQ(data->FindRow({data->FieldName(GetParam().field)}, {GetParam().key}), GetParam().row);
}

// Runs the same cases through a prepared KeyLookup, by its single-key and its list form, which
// must both agree with FindRow.
TEST_P(LocateKeyTest, PreparedLookupAnswersTheSame) {
    const DataSetPtr data = Sample();
    data->SetText(0, Name, u"5");
    const DataSet::KeyLookup lookup(*data, {data->FieldName(GetParam().field)});
    EXPECT_EQ(lookup.FindOne(GetParam().key), GetParam().row);
    EXPECT_EQ(lookup.Find({GetParam().key}), GetParam().row);
}

// A key is compared by value and not rounded to fit: 5.5 finds no integer, and 0.011 does not find
// 0.01 although the field keeps two digits. A Null key finds the first Null cell, row 3 for the
// amount and row 4 for the name. Dates are found by date, text or day number.
INSTANTIATE_TEST_SUITE_P(
    Keys, LocateKeyTest,
    testing::Values(KeyCase{Id, 5.0, 4}, KeyCase{Id, "5", 4}, KeyCase{Id, " 5 ", 4},
                    KeyCase{Id, 5.5, -1}, KeyCase{Id, "5.0", 4}, KeyCase{Id, "x", -1},
                    KeyCase{Amount, 100, 4}, KeyCase{Amount, 12.5, 0}, KeyCase{Amount, "3.00", 1},
                    KeyCase{Amount, 0.01, 6}, KeyCase{Amount, 0.011, -1},
                    KeyCase{Amount, QVariant(), 3}, KeyCase{Rate, 5, 4}, KeyCase{Rate, "0.1", 3},
                    KeyCase{Rate, -0.0, -1}, KeyCase{Name, 5, 0}, KeyCase{Name, QVariant(), 4},
                    KeyCase{Date, QDate(2024, 2, 1), 1}, KeyCase{Date, "2024-03-01", 5},
                    KeyCase{Date, 45322, 0}, KeyCase{Done, false, 1}, KeyCase{Done, "True", 0},
                    KeyCase{Done, 1, 0}, KeyCase{Flag, true, 1}));

// Integer keys of every width and signedness find the integer and the decimal by value.
struct IntegralKeyCase {
    const char* name;
    QVariant key; // the value 3 or 100
    int idRow;
    int amountRow;
};

class IntegralKeyTest : public testing::TestWithParam<IntegralKeyCase> {};

TEST_P(IntegralKeyTest, FindsByValue) {
    const DataSetPtr data = Sample();
    EXPECT_EQ(data->FindRow({"l_id"}, {GetParam().key}), GetParam().idRow);
    EXPECT_EQ(data->FindRow({"en_je"}, {GetParam().key}), GetParam().amountRow);
}

// The value 3 is the id in row 2 and the amount in row 1; 100 is no id but the amount in row 4,
// and -5 the amount in row 7. The last argument names each test after its case, so the names must
// differ and be usable in a test name.
INSTANTIATE_TEST_SUITE_P(
    Types, IntegralKeyTest,
    testing::Values(IntegralKeyCase{"int", 3, 2, 1}, IntegralKeyCase{"uint", 3u, 2, 1},
                    IntegralKeyCase{"longlong", qint64(3), 2, 1},
                    IntegralKeyCase{"ulonglong", quint64(3), 2, 1},
                    IntegralKeyCase{"short", QVariant::fromValue(short(3)), 2, 1},
                    IntegralKeyCase{"ushort", QVariant::fromValue(ushort(3)), 2, 1},
                    IntegralKeyCase{"long", QVariant::fromValue(long(100)), -1, 4},
                    IntegralKeyCase{"ulong", QVariant::fromValue(ulong(100)), -1, 4},
                    IntegralKeyCase{"negative", -5, -1, 7}),
    [](const testing::TestParamInfo<IntegralKeyCase>& info) { return info.param.name; });

// A key whose value leaves the 64-bit range of its field finds nothing, not a wrapped value.
TEST(DataSetLocate, OutOfRangeIntegersFindNothing) {
    const DataSetPtr data = Sample();
    constexpr qint64 big = qint64(1) << 62;
    // The largest quint64, looked up below, would wrap to -1 as a qint64 and then wrongly find
    // this row.
    data->SetInt(0, Id, -1);
    data->SetInt(1, Id, std::numeric_limits<qint64>::min());
    data->SetInt(2, Id, std::numeric_limits<qint64>::max());
    // 2^62 times 100 is 25 times 2^64, so the product wraps to 0 and this cell holds 0. A lookup
    // that scaled its key without an overflow check would find it for the key 2^62. The product is
    // formed unsigned, as signed overflow is undefined.
    data->SetScaled(0, Amount, qint64(quint64(big) * 100u));
    EXPECT_EQ(data->FindRow({"l_id"}, {std::numeric_limits<quint64>::max()}), -1);
    EXPECT_EQ(data->FindRow({"l_id"}, {std::numeric_limits<qint64>::min()}), 1);
    EXPECT_EQ(data->FindRow({"l_id"}, {std::numeric_limits<qint64>::max()}), 2);
    EXPECT_EQ(data->FindRow({"l_id"}, {quint64(std::numeric_limits<qint64>::max())}), 2);
    EXPECT_EQ(data->FindRow({"en_je"}, {big}), -1);
    EXPECT_EQ(data->FindRow({"en_je"}, {std::numeric_limits<qint64>::max()}), -1);
    // Division drops the remainder, so min / 100 scaled again ends in 00 and not in the 08 of the
    // true minimum. The key therefore misses this cell and finds the exact multiple stored next.
    data->SetScaled(1, Amount, std::numeric_limits<qint64>::min());
    EXPECT_EQ(data->FindRow({"en_je"}, {std::numeric_limits<qint64>::min() / 100}), -1);
    data->SetScaled(1, Amount, std::numeric_limits<qint64>::min() / 100 * 100);
    EXPECT_EQ(data->FindRow({"en_je"}, {std::numeric_limits<qint64>::min() / 100}), 1);
}

TEST(DataSetLocate, FindsTheFirstRowOfTheCurrentOrder) {
    const DataSetPtr data = Sample();
    // Flag 0 is held by rows 0, 3, 5 and 7. Load order gives row 0, descending ids give row 7, and
    // with id 8 filtered out the first one left is row 5.
    EXPECT_EQ(data->FindRow({"l_xgbz"}, {0}), 0);
    ASSERT_TRUE(data->SetSort("l_id DESC"));
    EXPECT_EQ(data->FindRow({"l_xgbz"}, {0}), 7);
    ASSERT_TRUE(data->SetFilter("l_id<8"));
    EXPECT_EQ(data->FindRow({"l_xgbz"}, {0}), 5);
    // A row hidden by the filter is not found, and is found again once the filter is cleared.
    EXPECT_EQ(data->FindRow({"l_id"}, {8}), -1);
    ASSERT_TRUE(data->SetFilter(""));
    EXPECT_EQ(data->FindRow({"l_id"}, {8}), 7);
}

TEST(DataSetLocate, MovesTheCursorAndFollowsChangedCells) {
    const DataSetPtr data = Sample();
    SignalCount current(data.get(), &DataSet::currentChanged);
    ASSERT_TRUE(data->Locate({"l_id"}, {4}));
    EXPECT_EQ(data->RecNo(), 4);
    EXPECT_EQ(current.count(), 1);
    // A failed Locate leaves the cursor where it was.
    EXPECT_FALSE(data->Locate({"l_id"}, {40}));
    EXPECT_EQ(data->RecNo(), 4);
    // The lookup for l_id has been used already, so it must notice the rewritten cell: 40 is
    // found, and 4 no longer.
    data->SetInt(3, Id, 40);
    ASSERT_TRUE(data->Locate({"l_id"}, {40}));
    EXPECT_EQ(data->CurrentRow(), 3);
    EXPECT_EQ(data->FindRow({"l_id"}, {4}), -1);
    data->SetInt(data->AppendRow(), Id, 41);
    EXPECT_EQ(data->FindRow({"l_id"}, {41}), 8);
}

TEST(DataSetKeyLookup, UnknownFieldsOrWrongCountsFindNothing) {
    const DataSetPtr data = Sample();
    const DataSet::KeyLookup none(*data, {});
    // One unknown name makes the whole lookup unusable, with a field count of 0, rather than
    // matching on the known field alone.
    const DataSet::KeyLookup unknown(*data, {"l_id", "nope"});
    const DataSet::KeyLookup pair(*data, {"vc_name", "l_xgbz"});
    EXPECT_EQ(none.FieldCount(), 0);
    EXPECT_EQ(none.Find({}), -1);
    EXPECT_EQ(unknown.FieldCount(), 0);
    EXPECT_EQ(unknown.Find({1, 2}), -1);
    EXPECT_EQ(pair.FieldCount(), 2);
    EXPECT_EQ(pair.Find({"b", 1}), 6);
    // The number of keys must equal the number of fields; a part of the key, by Find or FindOne,
    // finds nothing.
    EXPECT_EQ(pair.Find({"b"}), -1);
    EXPECT_EQ(pair.FindOne("b"), -1);
}

// A lookup kept across changes sees them: rewritten cells, new rows, another order.
TEST(DataSetKeyLookup, FollowsTheDataSet) {
    const DataSetPtr data = Sample();
    const DataSet::KeyLookup byId(*data, {"L_ID"});
    const DataSet::KeyLookup byFlag(*data, {"l_xgbz"});
    EXPECT_EQ(byId.FindOne(4), 3);
    data->SetInt(3, Id, 40);
    EXPECT_EQ(byId.FindOne(4), -1);
    EXPECT_EQ(byId.FindOne(40), 3);
    data->SetInt(data->AppendRow(), Id, 41);
    EXPECT_EQ(byId.FindOne(41), 8);
    EXPECT_EQ(byFlag.FindOne(0), 0);
    ASSERT_TRUE(data->SetSort("l_id DESC"));
    // Descending, the appended id 41 comes first but its flag is Null, so the first row with flag
    // 0 is row 3, whose id is now 40. The filter below hides it, and the answer becomes row 5, id
    // 6.
    EXPECT_EQ(byFlag.FindOne(0), 3);
    ASSERT_TRUE(data->SetFilter("l_id<8"));
    EXPECT_EQ(byFlag.FindOne(0), 5);
    EXPECT_EQ(byId.FindOne(40), -1);
}

// Keys spread unevenly over their range, with repeats and Nulls: every lookup answers the
// first row of the current order that holds the value, as a plain scan finds it.
class KeySpreadTest : public testing::TestWithParam<std::vector<qint64>> {};

TEST_P(KeySpreadTest, FindsWhatAScanFinds) {
    const std::vector<qint64>& values = GetParam();
    DataSet data;
    const int key = data.AddField("l_key", FieldType::Integer);
    const int text = data.AddField("vc_key", FieldType::Text);
    for (size_t i = 0; i < values.size() * 3; ++i) {
        const int row = data.AppendRow();
        // Steps of 7 visit each element three times in mixed order, because 7 shares no factor
        // with the list sizes used below: 1, 10, 5, 5 and 13. A list whose size is a multiple of 7
        // would repeat some elements and miss others.
        const qint64 value = values[(i * 7) % values.size()];
        // Row 5 and each eleventh row after it keep both cells Null. The one-value list has three
        // rows and so no Null, which makes its Null probe a miss.
        if (i % 11 != 5) {
            data.SetInt(row, key, value);
            data.SetText(row, text, QString::number(value));
        }
    }
    // Sorting by the text form gives an order that is neither load order nor numeric: descending,
    // "9" comes before "10". The first match then has to be picked by position, not by row number.
    ASSERT_TRUE(data.SetSort("vc_key DESC"));
    // The plain answer to compare with: walks the current order and returns the first row whose
    // text equals the probe, or the first Null cell for a Null probe.
    const auto scan = [&data](int field, const QVariant& value) {
        for (int p = 0; p < data.RecordCount(); ++p) {
            const int row = data.RowAt(p);
            if (value.isValid()
                    ? !data.IsNull(row, field) && data.TextValue(row, field) == value.toString()
                    : data.IsNull(row, field))
                return row;
        }
        return -1;
    };
    const DataSet::KeyLookup byKey(data, {"l_key"});
    const DataSet::KeyLookup byText(data, {"vc_key"});
    std::vector<QVariant> probes = {QVariant()};
    for (const qint64 v : values) {
        probes.push_back(v);
        // Probes the neighbours of each value, which may be near misses or other keys in the list.
        // The checks keep the subtraction and the addition from overflowing at the ends of the
        // range.
        if (v > std::numeric_limits<qint64>::min())
            probes.push_back(v - 1);
        if (v < std::numeric_limits<qint64>::max())
            probes.push_back(v + 1);
    }
    for (const QVariant& probe : probes) {
        SCOPED_TRACE(probe.toString().toStdString());
        EXPECT_EQ(byKey.FindOne(probe), scan(key, probe));
        // A Null probe stays an invalid QVariant; turned into text it would be an empty string,
        // which is a value and not Null.
        const QVariant asText = probe.isValid() ? QVariant(probe.toString()) : QVariant();
        EXPECT_EQ(byText.FindOne(asText), scan(text, asText));
    }
}

// A single key, a dense run, a few keys with huge gaps, the full qint64 range, where the largest
// minus the smallest no longer fits in a qint64, and a list with many repeats.
INSTANTIATE_TEST_SUITE_P(
    Spreads, KeySpreadTest,
    testing::Values(std::vector<qint64>{7}, std::vector<qint64>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                    std::vector<qint64>{1, 2, 3, 1000000000000000LL, -1000000000000000LL},
                    std::vector<qint64>{std::numeric_limits<qint64>::min(), -1, 0, 1,
                                        std::numeric_limits<qint64>::max()},
                    std::vector<qint64>{0, 0, 0, 5, 5, 100, 101, 102, 103, 104, 105, 106, 107}));

TEST(DataSetBookmark, ReturnsToTheSameRow) {
    const DataSetPtr data = Sample();
    ASSERT_TRUE(data->SetRecNo(5));
    const DataSet::Bookmark mark = data->GetBookmark();
    // The bookmark is the physical row, 4 for record 5, and so survives the new sort order.
    EXPECT_EQ(mark, 4);
    ASSERT_TRUE(data->SetSort("vc_name DESC"));
    data->First();
    ASSERT_TRUE(data->GotoBookmark(mark));
    EXPECT_EQ(data->FieldValue("l_id").toInt(), 5);
    // Id 5 has a Null name, which comes last in the descending order.
    EXPECT_EQ(data->RecNo(), 8);
    // Id 5 has flag 3 and is hidden now. A bookmark to a hidden row is refused, as are numbers
    // that are no row.
    ASSERT_TRUE(data->SetFilter("l_xgbz=0"));
    EXPECT_FALSE(data->GotoBookmark(mark));
    EXPECT_FALSE(data->GotoBookmark(-1));
    EXPECT_FALSE(data->GotoBookmark(100));
}

TEST(DataSetDisplay, AppliesFormats) {
    const DataSetPtr data = Sample();
    EXPECT_EQ(data->DisplayText(0, Amount), "12.5");
    data->SetDisplayFormat(Amount, ",##0.00");
    EXPECT_EQ(data->DisplayFormat(Amount), ",##0.00");
    EXPECT_EQ(data->DisplayText(0, Amount), "12.50");
    EXPECT_EQ(data->DisplayText(7, Amount), "-5.00");
    // A Null cell shows as empty text even with a number format set.
    EXPECT_EQ(data->DisplayText(3, Amount), "");
    data->SetDisplayFormat(Id, "000");
    EXPECT_EQ(data->DisplayText(0, Id), "001");
    data->SetDisplayFormat(Rate, "0.0");
    EXPECT_EQ(data->DisplayText(7, Rate), "7.8");
    EXPECT_EQ(data->DisplayText(0, Date), "2024-01-31");
    // Half a day is noon. Without a format the time is shown when it is not midnight, so the same
    // cell showed the bare date before.
    data->SetDateTime(0, Date, 45322.5);
    EXPECT_EQ(data->DisplayText(0, Date), "2024-01-31 12:00:00");
    data->SetDisplayFormat(Date, "yyyy/MM/dd");
    EXPECT_EQ(data->DisplayText(0, Date), "2024/01/31");
    EXPECT_EQ(data->DisplayText(0, Done), "True");
    // For a Boolean the format gives two texts, the one for true before the semicolon and the one
    // for false after it; row 1 is false and shows 否.
    data->SetDisplayFormat(Done, "是;否");
    EXPECT_EQ(data->DisplayText(1, Done), "否");
    EXPECT_EQ(data->DisplayText(0, Name), "b");
}

} // namespace
