#include "business/common/RecordRule.h"
#include "framework/Base_ListFrame.h"
#include "platform/hostlib/XmlToRecordSet.h"
#include "tests/support/ListRows.h"
#include "tests/support/ScriptedHost.h"

#include <gtest/gtest.h>

// A list frame set up as the TA operations form sets one up (sorting on, verification and
// selection as given), over a scripted host whose current user is 1, with all rights on the
// books 1 and 2.
class RecordRuleTest : public ::testing::Test {
protected:
    RecordRuleTest() {
        host.bookGrants = {{1, 15}, {2, 15}};
        host.userId = 1;
        frame->SetLookField(QStringLiteral("l_id"));
    }

    // Lists the answer with verification and multiple selection on or off.
    void List(const QString& answer, bool verifyOn, bool multiSelect) {
        frame->SetSortEnabled(true);
        frame->SetVerifyEnabled(verifyOn);
        frame->SetMultiSelect(multiSelect);
        frame->SetOnRefresh([answer](DataSetPtr& data) { XmlToRecordSet(answer, data); });
        frame->RefreshList();
    }
    // The batch handler's answer for the command, as the form gives it to the frame.
    QVariant Collect(const QString& act) {
        return CollectFrameActionIDs(*frame, act, host.userId,
                                     [this](int book) { return host.BookGrant(book); });
    }

    ScriptedHost host;
    QWidget owner;
    TBaseListFrame* frame = new TBaseListFrame(&owner);
};

namespace {

const QVariant Null;

struct RecordCase {
    const char* name;
    QString act;
    bool verifyOn;
    int rights;
    bool withFlag;
    QVariant flag;
    bool withMaker;
    QVariant maker;
    QString makerType;
    bool allowed;
};

void PrintTo(const RecordCase& c, std::ostream* os) {
    *os << c.name;
}

RecordCase Case(const char* name, QString act, bool verifyOn, int rights, QVariant flag,
                QVariant maker, bool allowed) {
    return RecordCase{name, act, verifyOn, rights, true, flag, true, maker, "string", allowed};
}

RecordCase WithoutFlag(RecordCase c) {
    c.withFlag = false;
    return c;
}

RecordCase WithoutMaker(RecordCase c) {
    c.withMaker = false;
    return c;
}

RecordCase IntegerMaker(RecordCase c) {
    c.makerType = "int";
    return c;
}

} // namespace

class RecordRule : public RecordRuleTest, public ::testing::WithParamInterface<RecordCase> {};

// One record of book 2 in single selection; the current user is 1.
TEST_P(RecordRule, DecidesWhetherTheCommandMayTouchTheRecord) {
    const RecordCase& c = GetParam();
    host.bookGrants[2] = c.rights;
    List(ListAnswer({{41, 2, c.flag, c.maker}}, c.withFlag, c.withMaker, c.makerType), c.verifyOn,
         false);
    const QVariant selects = Collect(c.act);
    if (c.allowed) {
        EXPECT_EQ(selects, QVariant(QVariantList({1, 41})));
    } else {
        EXPECT_FALSE(selects.isValid());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Records, RecordRule,
    ::testing::Values(
        Case("edit_in_force", "edit", true, 2, 0, Null, true),
        Case("edit_new", "edit", true, 2, 1, Null, true),
        Case("edit_modified", "edit", false, 2, 2, Null, true),
        Case("edit_deletion", "edit", true, 15, 3, "7", false),
        Case("edit_without_right", "edit", true, 13, 0, Null, false),
        Case("edit_null_flag", "edit", true, 15, Null, Null, false),
        WithoutFlag(Case("edit_no_flag_field", "edit", true, 15, Null, Null, false)),
        Case("edit_upper_case", "EDIT", true, 2, 0, Null, true),
        Case("undo_new", "undo", true, 2, 1, "7", true),
        Case("undo_deletion", "undo", true, 2, 3, "1", true),
        Case("undo_in_force", "undo", true, 15, 0, "7", false),
        Case("undo_without_right", "undo", true, 13, 2, "7", false),
        Case("undo_verification_off", "undo", false, 15, 2, "7", false),
        WithoutFlag(Case("undo_no_flag_field", "undo", true, 15, Null, Null, false)),
        Case("delete_in_force", "delete", true, 4, 0, Null, true),
        Case("delete_pending", "delete", true, 15, 2, "7", false),
        Case("delete_without_right", "delete", true, 11, 0, Null, false),
        WithoutFlag(Case("delete_no_flag_field", "delete", true, 15, Null, Null, false)),
        Case("delete_off_pending", "delete", false, 4, 3, Null, true),
        WithoutFlag(Case("delete_off_no_flag_field", "delete", false, 4, Null, Null, true)),
        Case("delete_off_without_right", "delete", false, 11, 0, Null, false),
        Case("verify_other_maker", "verify", true, 8, 2, "7", true),
        Case("verify_new", "Verify", true, 8, 1, "12", true),
        Case("verify_own_change", "verify", true, 15, 2, "1", false),
        Case("verify_maker_with_more_digits", "verify", true, 8, 2, "11", true),
        Case("verify_null_maker", "verify", true, 15, 2, Null, false),
        Case("verify_empty_maker", "verify", true, 15, 2, "", false),
        WithoutMaker(Case("verify_no_maker_field", "verify", true, 15, 2, Null, false)),
        IntegerMaker(Case("verify_numeric_maker", "verify", true, 8, 2, 7, true)),
        IntegerMaker(Case("verify_numeric_own_maker", "verify", true, 8, 2, 1, false)),
        Case("verify_in_force", "verify", true, 15, 0, "7", false),
        Case("verify_without_right", "verify", true, 7, 2, "7", false),
        Case("verify_verification_off", "verify", false, 15, 2, "7", false),
        Case("other_command", "open", true, 15, 0, "7", false),
        Case("empty_command", "", true, 15, 0, "7", false)),
    [](const ::testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

// --- multiple selection ---------------------------------------------------------------------

class MultiSelection : public RecordRuleTest {
protected:
    void SetUp() override {
        host.bookGrants = {{1, 15}, {2, 15}, {3, 0}};
        List(ListAnswer({{11, 1, 0, Null},
                         {12, 1, 2, "7"},
                         {13, 3, 0, Null},
                         {14, 2, 1, "1"},
                         {15, 2, 0, Null},
                         {16, 2, 3, "8"}}),
             true, true);
    }
};

TEST_F(MultiSelection, FiveRowsOfWhichTwoQualifyForDelete) {
    ChooseRows(frame, {1, 2, 3, 4, 5}, 3);
    const QVariant selects = Collect("delete");
    EXPECT_EQ(selects, QVariant(QVariantList({2, 11, 15, QVariant(), QVariant(), QVariant()})));
    EXPECT_EQ(frame->dsData()->RecNo(), 3);
    EXPECT_EQ(ActionIDCount(selects), 2);
    EXPECT_EQ(ActionIDs(selects), QVariantList({11, 15}));
}

TEST_F(MultiSelection, OwnChangesAreLeftOutOfAVerifyBatch) {
    ChooseRows(frame, {6, 4, 2}, 5);
    const QVariant selects = Collect("verify");
    EXPECT_EQ(selects, QVariant(QVariantList({2, 16, 12, QVariant()})));
    EXPECT_EQ(frame->dsData()->RecNo(), 5);
}

TEST_F(MultiSelection, IdsFollowTheSelectionOrderNotTheListOrder) {
    ChooseRows(frame, {6, 4, 2, 1}, 1);
    const QVariant selects = Collect("undo");
    EXPECT_EQ(selects, QVariant(QVariantList({3, 16, 14, 12, QVariant()})));
}

TEST_F(MultiSelection, SortedListStillFindsEachSelectedRecord) {
    ChooseRows(frame, {1, 5}, 1);
    ASSERT_TRUE(frame->dsData()->SetSort("l_id DESC"));
    frame->dsData()->SetRecNo(2);
    const QVariant selects = Collect("edit");
    EXPECT_EQ(selects, QVariant(QVariantList({2, 11, 15})));
    EXPECT_EQ(frame->dsData()->RecNo(), 2);
}

TEST_F(MultiSelection, CompoundKeysFindEachSelectedRecord) {
    frame->SetLookField("L_ZTBH;l_id");
    ChooseRows(frame, {1, 2, 5, 3}, 2);
    const QVariant selects = Collect("delete");
    EXPECT_EQ(selects, QVariant(QVariantList({2, QVariantList({1, 11}), QVariantList({2, 15}),
                                              QVariant(), QVariant()})));
    EXPECT_EQ(frame->dsData()->RecNo(), 2);
}

// Every call reads the records as they are now: flags changed between two calls count.
TEST_F(MultiSelection, ChangedRecordsAreSeenByTheNextCall) {
    ChooseRows(frame, {1, 2, 5}, 1);
    QVariant selects = Collect("delete");
    EXPECT_EQ(selects, QVariant(QVariantList({2, 11, 15, QVariant()})));
    const DataSetPtr data = frame->dsData();
    data->SetInt(0, data->FieldIndex("L_XGBZ"), 2);
    data->SetInt(1, data->FieldIndex("L_XGBZ"), 0);
    selects = Collect("delete");
    EXPECT_EQ(selects, QVariant(QVariantList({2, 12, 15, QVariant()})));
}

TEST_F(MultiSelection, NoQualifyingRecordGivesNull) {
    ChooseRows(frame, {3}, 3);
    const QVariant selects = Collect("delete");
    EXPECT_FALSE(selects.isValid());
}

TEST_F(MultiSelection, EmptySelectionGivesNull) {
    ChooseRows(frame, {}, 1);
    ASSERT_TRUE(frame->Selection()->IsEmpty());
    const QVariant selects = Collect("delete");
    EXPECT_FALSE(selects.isValid());
}

TEST(ActionIDs, ReadTheCountAndTheIdsOfAnAnswer) {
    EXPECT_EQ(ActionIDCount(QVariant()), 0);
    EXPECT_TRUE(ActionIDs(QVariant()).isEmpty());
    EXPECT_EQ(ActionIDs(QVariantList({1, 9})), QVariantList{9});
    EXPECT_EQ(ActionIDs(QVariantList({2, 9, 8, QVariant()})), QVariantList({9, 8}));
    EXPECT_EQ(ActionIDCount(QVariantList({5, 9})), 1); // a count beyond the ids is cut
    EXPECT_EQ(ActionIDCount(QVariantList({-1, 9})), 0);
}

TEST_F(RecordRuleTest, AnEmptyListGivesNull) {
    List(ListAnswer({}), false, false);
    const QVariant selects = Collect("edit");
    EXPECT_FALSE(selects.isValid());
}
