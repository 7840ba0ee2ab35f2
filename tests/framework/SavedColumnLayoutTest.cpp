#include "framework/SavedColumnLayout.h"

#include <gtest/gtest.h>

namespace {

TSavedColumnLayout ThreeColumns() {
    return {{{"l_id", 60, true}, {"VC_NAME", 100, false}, {"en_je", 80, true}}, "en_je", true};
}

TEST(SavedColumnLayoutText, WritesTheSortThenEveryColumnInOrder) {
    EXPECT_EQ(SavedColumnLayoutText(ThreeColumns()),
              "sort=en_je DESC;l_id:60:1;VC_NAME:100:0;en_je:80:1");
    TSavedColumnLayout unsorted = ThreeColumns();
    unsorted.sortField.clear();
    EXPECT_EQ(SavedColumnLayoutText(unsorted), "sort=;l_id:60:1;VC_NAME:100:0;en_je:80:1");
}

TEST(SavedColumnLayoutText, ReadsBackWhatItWrote) {
    for (TSavedColumnLayout layout :
         {ThreeColumns(), TSavedColumnLayout{{{"_Select", 30, true}}, {}, false},
          TSavedColumnLayout{
              {{"a", 1, false}, {"b", SavedLayoutLimits::MaxWidth, true}}, "b", false}}) {
        const QString text = SavedColumnLayoutText(layout);
        const std::optional<TSavedColumnLayout> read = ParseSavedColumnLayout(text);
        ASSERT_TRUE(read.has_value()) << text.toStdString();
        EXPECT_EQ(*read, layout) << text.toStdString();
    }
}

TEST(SavedColumnLayoutText, LeavesOutColumnsItCouldNotReadBack) {
    const TSavedColumnLayout layout{
        {{"l_id", 60, true}, {"L_ID", 70, true}, {"a:b", 50, true}, {"名称", 50, true}},
        "x;y",
        false};
    EXPECT_EQ(SavedColumnLayoutText(layout), "sort=;l_id:60:1");
}

struct BadText {
    const char* name;
    const char* text;
};

class SavedColumnLayoutBadText : public ::testing::TestWithParam<BadText> {};

TEST_P(SavedColumnLayoutBadText, IsNotRead) {
    EXPECT_FALSE(ParseSavedColumnLayout(QString::fromUtf8(GetParam().text)).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SavedColumnLayoutBadText,
    ::testing::Values(
        BadText{"Empty", ""}, BadText{"SortOnly", "sort="}, BadText{"NoSortEntry", "l_id:60:1"},
        BadText{"SortNotFirst", "l_id:60:1;sort="},
        BadText{"SortWithoutDirection", "sort=l_id;l_id:60:1"},
        BadText{"SortLowerCaseDirection", "sort=l_id desc;l_id:60:1"},
        BadText{"SortBadField", "sort=1d ASC;l_id:60:1"},
        BadText{"SortExtraWord", "sort=l_id ASC x;l_id:60:1"},
        BadText{"WidthZero", "sort=;l_id:0:1"}, BadText{"WidthTooLarge", "sort=;l_id:10000:1"},
        BadText{"WidthNegative", "sort=;l_id:-5:1"}, BadText{"WidthSigned", "sort=;l_id:+5:1"},
        BadText{"WidthBlank", "sort=;l_id: 60:1"}, BadText{"WidthNotNumber", "sort=;l_id:wide:1"},
        BadText{"ShownNotFlag", "sort=;l_id:60:2"}, BadText{"ShownWord", "sort=;l_id:60:true"},
        BadText{"MissingPart", "sort=;l_id:60"}, BadText{"ExtraPart", "sort=;l_id:60:1:9"},
        BadText{"FieldNotPlain", "sort=;l-id:60:1"}, BadText{"FieldChinese", "sort=;名称:60:1"},
        BadText{"FieldRepeated", "sort=;l_id:60:1;L_ID:70:1"},
        BadText{"EmptyEntry", "sort=;l_id:60:1;"},
        BadText{"NoColumnShown", "sort=;l_id:60:0;vc_name:100:0"},
        BadText{"Garbage", "\xe4\xb9\xb1\xe7\xa0\x81"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SavedColumnLayoutText, RefusesMoreColumnsThanTheLimit) {
    QString text = "sort=";
    for (qsizetype i = 0; i <= SavedLayoutLimits::MaxColumns; ++i)
        text += QString(";f%1:10:1").arg(i);
    EXPECT_FALSE(ParseSavedColumnLayout(text).has_value());
    text.truncate(text.lastIndexOf(u';'));
    EXPECT_TRUE(ParseSavedColumnLayout(text).has_value()) << "exactly the limit reads";
}

TEST(SavedColumnLayoutText, FieldNamesArePlainAsciiNamesUpToTheLimit) {
    EXPECT_TRUE(IsSavedLayoutField("_Select"));
    EXPECT_TRUE(IsSavedLayoutField("L_ZTBH2"));
    EXPECT_TRUE(IsSavedLayoutField(QString(SavedLayoutLimits::MaxFieldLength, u'a')));
    EXPECT_FALSE(IsSavedLayoutField(QString(SavedLayoutLimits::MaxFieldLength + 1, u'a')));
    for (const char* bad : {"", "2a", "a b", "a;b", "a:b", "a=b", "名称"})
        EXPECT_FALSE(IsSavedLayoutField(QString::fromUtf8(bad))) << bad;
}

} // namespace
