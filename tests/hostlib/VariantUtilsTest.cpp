/*
 * Checks helpers for loosely typed values: a list of variants, a comparison, a stable sort and
 * small text functions. The comparison ranks null first, then single values, then lists, and goes
 * by value rather than type, so 5 and "5.0" are equal. Sorting without a comparer gives that same
 * order. Lookup in TVariantList matches by value too, including ids made of several fields.
 */
#include "platform/hostlib/VariantUtils.h"

#include <QDateTime>
#include <QDebug>

#include <gtest/gtest.h>

namespace {

std::string Shown(const QVariant& v) {
    QString text;
    // The temporary QDebug ends with this statement, which flushes its output into text before it
    // is read.
    QDebug(&text) << v;
    return text.toStdString();
}

TEST(TVariantList, KeepsValuesInOrder) {
    TVariantList list;
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Add(7), 0);
    EXPECT_EQ(list.Add("x"), 1);
    EXPECT_EQ(list.Add(qint64(9)), 2);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Get(1), QVariant("x"));
    // Bad indexes are tolerated: Get yields an invalid variant and Delete does nothing.
    EXPECT_FALSE(list.Get(3).isValid());
    EXPECT_FALSE(list.Get(-1).isValid());
    list.Delete(0);
    EXPECT_EQ(list.Items(), (QVariantList{"x", qint64(9)}));
    list.Delete(5);
    list.Delete(-1);
    EXPECT_EQ(list.Count(), 2);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(TVariantList, IndexOfComparesByValue) {
    TVariantList list;
    list.Add(5);
    list.Add(qint64(12));
    list.Add("abc");
    list.Add(5);
    EXPECT_EQ(list.IndexOf(5), 0);
    EXPECT_EQ(list.IndexOf(qint64(5)), 0);
    EXPECT_EQ(list.IndexOf(5.0), 0);
    EXPECT_EQ(list.IndexOf(12), 1);
    EXPECT_EQ(list.IndexOf("abc"), 2);
    // Letter case counts here, unlike in the keys of TpsADOData::Locate.
    EXPECT_EQ(list.IndexOf("ABC"), -1);
    EXPECT_EQ(list.IndexOf(6), -1);
    EXPECT_EQ(list.IndexOf(QVariant()), -1);
}

// Multi-field ids: lists of key values, found by every value, not by their text.
struct IndexOfCase {
    QVariant id;
    int index;
};

// Google Test finds PrintTo by argument type, so it has to stand in the namespace of the struct;
// it makes a failed case show its id instead of raw bytes.
void PrintTo(const IndexOfCase& c, std::ostream* os) {
    *os << Shown(c.id);
}

class TVariantListIndexOfTest : public testing::TestWithParam<IndexOfCase> {};

TEST_P(TVariantListIndexOfTest, FindsMultiFieldIds) {
    TVariantList list;
    list.Add(QVariantList{1, "A01"});
    list.Add(QVariantList{1, "A02"});
    list.Add(QVariantList{2, "A01"});
    list.Add(QVariantList{2, "A01", 7});
    list.Add(QStringList{"x", "y"});
    EXPECT_EQ(list.IndexOf(GetParam().id), GetParam().index);
}

// The number of fields must agree: {1} does not match as a prefix, nor does a trailing null count
// as absent. QStringList and QVariantList ids with equal items are interchangeable, but the single
// value 1 does not match a list.
INSTANTIATE_TEST_SUITE_P(
    Ids, TVariantListIndexOfTest,
    testing::Values(
        IndexOfCase{QVariantList{1, "A01"}, 0}, IndexOfCase{QVariantList{1, "A02"}, 1},
        IndexOfCase{QVariantList{2, "A01"}, 2}, IndexOfCase{QVariantList{qint64(2), "A01", 7.0}, 3},
        IndexOfCase{QVariantList{"1", "A02"}, 1}, IndexOfCase{QVariantList{1, "a01"}, -1},
        IndexOfCase{QVariantList{3, "A01"}, -1}, IndexOfCase{QVariantList{1}, -1},
        IndexOfCase{QVariantList{1, "A01", QVariant()}, -1}, IndexOfCase{QVariantList{}, -1},
        IndexOfCase{QVariantList{"x", "y"}, 4}, IndexOfCase{QStringList{"1", "A01"}, 0},
        IndexOfCase{1, -1}, IndexOfCase{"", -1}, IndexOfCase{QVariant(), -1}));

struct CompareCase {
    QVariant a;
    QVariant b;
    int sign;
};

void PrintTo(const CompareCase& c, std::ostream* os) {
    *os << Shown(c.a) << " vs " << Shown(c.b);
}

class VarCompareValueTest : public testing::TestWithParam<CompareCase> {};

TEST_P(VarCompareValueTest, Orders) {
    const CompareCase& c = GetParam();
    const int result = VarCompareValue(c.a, c.b);
    // Only the sign of the result is compared, so it is reduced to -1, 0 or 1. The swapped call
    // must give the opposite sign, or a sort could not rely on the order.
    EXPECT_EQ((result > 0) - (result < 0), c.sign);
    const int reverse = VarCompareValue(c.b, c.a);
    EXPECT_EQ((reverse > 0) - (reverse < 0), -c.sign);
}

// Integers must not pass through double: 9007199254740993 and 9007199254740992 would become equal
// there. Numeric text counts as a number, so 10 is above "9", while "abc" ranks after 5. A date
// equals its day number, 45322 for 2024-01-31.
INSTANTIATE_TEST_SUITE_P(
    Values, VarCompareValueTest,
    testing::Values(CompareCase{5, 5, 0}, CompareCase{5, qint64(5), 0}, CompareCase{5, 5.0, 0},
                    CompareCase{5, "5", 0}, CompareCase{"5.0", 5, 0}, CompareCase{4, 5, -1},
                    CompareCase{10, "9", 1}, CompareCase{2.5, 2, 1},
                    CompareCase{qint64(9007199254740993LL), qint64(9007199254740992LL), 1},
                    CompareCase{"a", "b", -1}, CompareCase{"a", "A", 1}, CompareCase{"x", "x", 0},
                    CompareCase{QVariant(), QVariant(), 0}, CompareCase{QVariant(), 0, -1},
                    CompareCase{QVariant(), "", -1}, CompareCase{true, 1, 0},
                    CompareCase{QDate(2024, 1, 31), QDate(2024, 2, 1), -1},
                    CompareCase{QDate(2024, 1, 31), 45322, 0}, CompareCase{"abc", 5, 1}));

// The first differing item decides, and length matters only when one list is the start of the
// other: {2} is above {1, "a"}, and {1} is below it. A list ranks above a single value even when
// it holds just that value.
INSTANTIATE_TEST_SUITE_P(
    Lists, VarCompareValueTest,
    testing::Values(
        CompareCase{QVariantList{1, "a"}, QVariantList{1, "a"}, 0},
        CompareCase{QVariantList{1, "a"}, QVariantList{1, "b"}, -1},
        CompareCase{QVariantList{2, "a"}, QVariantList{1, "b"}, 1},
        CompareCase{QVariantList{10, "a"}, QVariantList{9, "a"}, 1},
        CompareCase{QVariantList{1}, QVariantList{1, "a"}, -1},
        CompareCase{QVariantList{}, QVariantList{QVariant()}, -1},
        CompareCase{QVariantList{}, QVariantList{}, 0},
        CompareCase{QVariantList{2}, QVariantList{1, "a"}, 1},
        CompareCase{QVariantList{5, 2.5}, QVariantList{"5", "2.5"}, 0},
        CompareCase{QVariantList{5, "abc"}, QVariantList{"5.0", 3}, 1},
        CompareCase{QVariantList{QVariant(), 1}, QVariantList{0, 1}, -1},
        CompareCase{QVariantList{QVariantList{1, 2}, 3}, QVariantList{QVariantList{1, 2}, 3}, 0},
        CompareCase{QVariantList{QVariantList{1, 10}}, QVariantList{QVariantList{1, 9}}, 1},
        CompareCase{QStringList{"a", "b"}, QVariantList{"a", "b"}, 0},
        CompareCase{QVariantList{}, "", 1}, CompareCase{QVariantList{5}, 5, 1},
        CompareCase{QVariantList{}, QVariant(), 1}));

TEST(StrToArray, SplitsInOrder) {
    EXPECT_EQ(StrToArray("1,2,3", ","), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(StrToArray("a,,b,", ","), (QStringList{"a", "", "b", ""}));
    EXPECT_EQ(StrToArray("a||b", "||"), (QStringList{"a", "b"}));
    EXPECT_EQ(StrToArray("abc", ","), (QStringList{"abc"}));
    // Empty text has no parts, not one empty part.
    EXPECT_EQ(StrToArray("", ","), QStringList());
    EXPECT_EQ(StrToArray("a,b", ""), (QStringList{"a,b"}));
}

TEST(IIF, ChoosesByCondition) {
    EXPECT_EQ(IIF(true, 1, "x"), QVariant(1));
    EXPECT_EQ(IIF(false, 1, "x"), QVariant("x"));
}

TEST(GetVarValue, TakesTheTextAfterTheFirstEquals) {
    EXPECT_EQ(GetVarValue("ztbh=1"), "1");
    EXPECT_EQ(GetVarValue("expr=a=b"), "a=b");
    EXPECT_EQ(GetVarValue("name="), "");
    // By the result, a text without an equals sign cannot be told from one with an empty value.
    EXPECT_EQ(GetVarValue("name"), "");
}

TEST(doListSort, SortsStably) {
    QVariantList list{3, "2", 1.5, QVariant(), 10};
    doListSort(list);
    EXPECT_EQ(list, (QVariantList{QVariant(), 1.5, "2", 3, 10}));
    QVariantList pairs{"b1", "a1", "b2", "a2", "c1"};
    // Looks at the first letter only, so b1 and b2 tie and must keep their given order.
    doListSort(pairs, [](const QVariant& x, const QVariant& y) {
        return VarCompareValue(x.toString().left(1), y.toString().left(1));
    });
    EXPECT_EQ(pairs, (QVariantList{"a1", "a2", "b1", "b2", "c1"}));
    doListSort(pairs, [](const QVariant& x, const QVariant& y) { return VarCompareValue(y, x); });
    EXPECT_EQ(pairs, (QVariantList{"c1", "b2", "b1", "a2", "a1"}));
    QVariantList ids{QVariantList{2, "a"}, QVariantList{1, "b"}, QVariantList{1},
                     QVariantList{1, "a"}, 7};
    doListSort(ids);
    EXPECT_EQ(ids, (QVariantList{7, QVariantList{1}, QVariantList{1, "a"}, QVariantList{1, "b"},
                                 QVariantList{2, "a"}}));
}

} // namespace
