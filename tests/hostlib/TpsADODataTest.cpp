/*
 * Positions a cursor on a recordset row by key values and reads fields of that row. A Locate can
 * succeed only after SetRecordset and SetIndexFields have both been given something usable; a
 * failed one returns false and leaves the cursor where it was. In the three rows of Funds neither
 * key column is unique alone, which is why the two-field test needs both.
 */
#include "platform/hostlib/TpsADOData.h"

#include "tests/support/Recordset.h"

#include <gtest/gtest.h>

namespace {

QString Funds() {
    return Recordset({{"l_ztbh", "int"}, {"vc_jjdm"}, {"vc_name"}})
        .Row({1, "A01", "甲"})
        .Row({1, "b02", "乙"})
        .Row({2, "A01", "丙"})
        .Xml();
}

TEST(TpsADOData, LocatesBySeveralIndexFields) {
    TpsADOData data;
    ASSERT_TRUE(data.SetRecordset(Funds()));
    data.SetIndexFields("L_ZTBH;vc_jjdm");
    EXPECT_EQ(data.IndexFields(), (QStringList{"L_ZTBH", "vc_jjdm"}));
    ASSERT_TRUE(data.Locate(QVariantList{2, "a01"}));
    EXPECT_EQ(data.GetFieldValue("vc_name"), QVariant("丙"));
    // Keys match across types and letter case: the text "1" finds the integer 1 and "B02" finds
    // b02.
    ASSERT_TRUE(data.Locate(QVariantList{"1", "B02"}));
    EXPECT_EQ(data.GetFieldValue("VC_NAME"), QVariant("乙"));
    EXPECT_FALSE(data.Locate(QVariantList{3, "A01"}));
    EXPECT_EQ(data.GetFieldValue("vc_name"), QVariant("乙"));
    // One key value for two index fields is refused, not taken as a prefix.
    EXPECT_FALSE(data.Locate(QVariantList{1}));
}

TEST(TpsADOData, LocatesByOneFieldAndSeparators) {
    TpsADOData data;
    ASSERT_TRUE(data.SetRecordset(Funds()));
    data.SetIndexFields(" vc_jjdm ,");
    EXPECT_EQ(data.IndexFields(), QStringList{"vc_jjdm"});
    ASSERT_TRUE(data.Locate("b02"));
    EXPECT_EQ(data.GetFieldValue("vc_name"), QVariant("乙"));
    EXPECT_FALSE(data.GetFieldValue("missing").isValid());
}

TEST(TpsADOData, WithoutRecordsetOrIndexNothingIsFound) {
    TpsADOData data;
    data.SetIndexFields("l_ztbh");
    EXPECT_FALSE(data.Locate(1));
    EXPECT_FALSE(data.GetFieldValue("l_ztbh").isValid());
    ASSERT_TRUE(data.SetRecordset(Funds()));
    data.SetIndexFields("");
    EXPECT_FALSE(data.Locate(1));
}

TEST(TpsADOData, ABadRecordsetKeepsTheOldOne) {
    TpsADOData data;
    ASSERT_TRUE(data.SetRecordset(Funds()));
    const DataSetPtr before = data.Recordset();
    QString error;
    EXPECT_FALSE(data.SetRecordset("<oops", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(data.Recordset(), before);
}

} // namespace
