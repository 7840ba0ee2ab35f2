/*
 * Pins down the texts and switches that depend on a dialog's edit mode and on a record's change
 * flag. Three groups of checks cover the mode texts, the verify captions with their status words,
 * and the conversion of integers to modes. The functions under test are called directly, without a
 * dialog or a host.
 */
#include "business/common/EditMode.h"
#include "business/common/RecordFlags.h"

#include <gtest/gtest.h>

namespace {

struct ModeCase {
    const char* name;
    EditMode mode;
    const char* title;
    const char* description;
    bool okVisible;
    // Left empty where okVisible is false, as the test does not compare the caption of a hidden
    // button.
    const char* okCaption;
    bool readOnly;
};

class ModeTexts : public ::testing::TestWithParam<ModeCase> {};

// Literals are held as UTF-8 bytes and converted here, so the source file must stay in UTF-8.
TEST_P(ModeTexts, FollowTheDisplayNameAndTheMode) {
    const ModeCase& c = GetParam();
    const EditModeTexts texts = TextsForMode(QString::fromUtf8(c.name), c.mode);
    EXPECT_EQ(texts.title, QString::fromUtf8(c.title));
    EXPECT_EQ(texts.description, QString::fromUtf8(c.description));
    EXPECT_EQ(texts.okVisible, c.okVisible);
    if (c.okVisible) {
        EXPECT_EQ(texts.okCaption, QString::fromUtf8(c.okCaption));
    }
    EXPECT_EQ(texts.readOnly, c.readOnly);
}

// Edit and Verify both show the button but differ in its caption and in readOnly: verifying shows
// the data without letting it change.
INSTANTIATE_TEST_SUITE_P(
    EditMode, ModeTexts,
    ::testing::Values(
        ModeCase{"申购", EditMode::View, "申购－查看", "查看申购信息", false, "", true},
        ModeCase{"申购", EditMode::New, "申购－新增", "新增申购信息", true, "确定", false},
        ModeCase{"申购", EditMode::Edit, "申购－编辑", "编辑申购信息", true, "确定", false},
        ModeCase{"申购", EditMode::Verify, "申购－复核", "复核申购信息", true, "复核", true},
        ModeCase{"赎回款支付", EditMode::View, "赎回款支付－查看", "查看赎回款支付信息", false, "",
                 true},
        ModeCase{"认购款到账", EditMode::Verify, "认购款到账－复核", "复核认购款到账信息", true,
                 "复核", true}));

struct FlagCase {
    int flag;
    const char* caption;
    const char* status;
};

class VerifyCaptions : public ::testing::TestWithParam<FlagCase> {};

TEST_P(VerifyCaptions, NameThePendingChange) {
    EXPECT_EQ(VerifyCaption(QStringLiteral("申购"), GetParam().flag),
              QString::fromUtf8(GetParam().caption));
    EXPECT_EQ(ModificationStatusText(GetParam().flag), QString::fromUtf8(GetParam().status));
}

// The values 4 and -1 lie outside the named flags and must read like InForce: a plain verify
// caption and an empty status.
INSTANTIATE_TEST_SUITE_P(EditMode, VerifyCaptions,
                         ::testing::Values(FlagCase{RecordFlag::InForce, "申购－复核", ""},
                                           FlagCase{RecordFlag::Added, "申购－新增复核", "新增"},
                                           FlagCase{RecordFlag::Modified, "申购－修改复核", "修改"},
                                           FlagCase{RecordFlag::Deleted, "申购－删除复核", "删除"},
                                           FlagCase{4, "申购－复核", ""},
                                           FlagCase{-1, "申购－复核", ""}));

TEST(EditMode, OnlyTheFourModesAreRead) {
    for (int value = 0; value <= 3; ++value) {
        // The assertion protects the next line, which dereferences the optional. The round trip
        // also fixes the numeric values of the modes at 0 to 3.
        ASSERT_TRUE(EditModeFromInt(value).has_value()) << value;
        EXPECT_EQ(static_cast<int>(*EditModeFromInt(value)), value);
    }
    // Includes the nearest values on both sides of the valid range, -1 and 4.
    for (int value : {-1, 4, 8, 255})
        EXPECT_FALSE(EditModeFromInt(value).has_value()) << value;
}

} // namespace
