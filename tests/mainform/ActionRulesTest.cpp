#include "mainform/ActionRules.h"
#include "mainform/YwlbNode.h"
#include "mainform/YwlbTree.h"
#include "platform/hostlib/IniFile.h"
#include "platform/hostlib/TqnComboBook.h"
#include "platform/toolkit/Action.h"
#include "platform/toolkit/ActionList.h"
#include "tests/mainform/MainFormFixture.h"

#include <QToolButton>

#include <array>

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

class RecordRule : public MainFormTest, public ::testing::WithParamInterface<RecordCase> {};

// One record of book 2 in single selection; the current user is 1.
TEST_P(RecordRule, DecidesWhetherTheCommandMayTouchTheRecord) {
    const RecordCase& c = GetParam();
    AnswerVerifySwitch(c.verifyOn ? "1" : "0");
    host.bookGrants[2] = c.rights;
    host.Answer(TTestListFrame::ListService, 0,
                ListAnswer({{41, 2, c.flag, c.maker}}, c.withFlag, c.withMaker, c.makerType));
    OpenAndBuild();
    TTestListFrame* frame = Frame("RG");
    QVariant selects = "untouched";
    form->CollectActionIDs(frame, selects, c.act);
    if (c.allowed) {
        EXPECT_EQ(selects, QVariant(QVariantList({1, 41})));
    } else {
        EXPECT_FALSE(selects.isValid());
    }
    ASSERT_TRUE(static_cast<bool>(frame->MultiSelectAction()));
    QVariant throughFrame;
    frame->MultiSelectAction()(frame, throughFrame, c.act);
    EXPECT_EQ(throughFrame, selects);
}

INSTANTIATE_TEST_SUITE_P(
    MainForm, RecordRule,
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

class MultiSelection : public MainFormTest {
protected:
    void SetUp() override {
        AnswerVerifySwitch("1");
        ASSERT_TRUE(WriteIniValue(host.iniFilename, host.formSection, "SelectOption", false));
        host.bookGrants = {{1, 15}, {2, 15}, {3, 0}};
        host.Answer(TTestListFrame::ListService, 0,
                    ListAnswer({{11, 1, 0, Null},
                                {12, 1, 2, "7"},
                                {13, 3, 0, Null},
                                {14, 2, 1, "1"},
                                {15, 2, 0, Null},
                                {16, 2, 3, "8"}}));
        OpenAndBuild();
        frame = Frame("RG");
    }

    TTestListFrame* frame = nullptr;
};

TEST_F(MultiSelection, FiveRowsOfWhichTwoQualifyForDelete) {
    ChooseRows(frame, {1, 2, 3, 4, 5}, 3);
    QVariant selects;
    form->CollectActionIDs(frame, selects, "delete");
    EXPECT_EQ(selects, QVariant(QVariantList({2, 11, 15, QVariant(), QVariant(), QVariant()})));
    EXPECT_EQ(frame->dsData()->RecNo(), 3);
    EXPECT_EQ(ActionIDCount(selects), 2);
    EXPECT_EQ(ActionIDs(selects), QVariantList({11, 15}));
}

TEST_F(MultiSelection, OwnChangesAreLeftOutOfAVerifyBatch) {
    ChooseRows(frame, {6, 4, 2}, 5);
    QVariant selects;
    form->CollectActionIDs(frame, selects, "verify");
    EXPECT_EQ(selects, QVariant(QVariantList({2, 16, 12, QVariant()})));
    EXPECT_EQ(frame->dsData()->RecNo(), 5);
}

TEST_F(MultiSelection, IdsFollowTheSelectionOrderNotTheListOrder) {
    ChooseRows(frame, {6, 4, 2, 1}, 1);
    QVariant selects;
    form->CollectActionIDs(frame, selects, "undo");
    EXPECT_EQ(selects, QVariant(QVariantList({3, 16, 14, 12, QVariant()})));
}

TEST_F(MultiSelection, SortedListStillFindsEachSelectedRecord) {
    ChooseRows(frame, {1, 5}, 1);
    ASSERT_TRUE(frame->dsData()->SetSort("l_id DESC"));
    frame->dsData()->SetRecNo(2);
    QVariant selects;
    form->CollectActionIDs(frame, selects, "edit");
    EXPECT_EQ(selects, QVariant(QVariantList({2, 11, 15})));
    EXPECT_EQ(frame->dsData()->RecNo(), 2);
}

TEST_F(MultiSelection, CompoundKeysFindEachSelectedRecord) {
    frame->SetLookField("L_ZTBH;l_id");
    ChooseRows(frame, {1, 2, 5, 3}, 2);
    QVariant selects;
    form->CollectActionIDs(frame, selects, "delete");
    EXPECT_EQ(selects, QVariant(QVariantList({2, QVariantList({1, 11}), QVariantList({2, 15}),
                                              QVariant(), QVariant()})));
    EXPECT_EQ(frame->dsData()->RecNo(), 2);
}

// Every call reads the records as they are now: flags changed between two calls count.
TEST_F(MultiSelection, ChangedRecordsAreSeenByTheNextCall) {
    ChooseRows(frame, {1, 2, 5}, 1);
    QVariant selects;
    form->CollectActionIDs(frame, selects, "delete");
    EXPECT_EQ(selects, QVariant(QVariantList({2, 11, 15, QVariant()})));
    const DataSetPtr data = frame->dsData();
    data->SetInt(0, data->FieldIndex("L_XGBZ"), 2);
    data->SetInt(1, data->FieldIndex("L_XGBZ"), 0);
    form->CollectActionIDs(frame, selects, "delete");
    EXPECT_EQ(selects, QVariant(QVariantList({2, 12, 15, QVariant()})));
}

TEST_F(MultiSelection, NoQualifyingRecordGivesNull) {
    ChooseRows(frame, {3}, 3);
    QVariant selects = 1;
    form->CollectActionIDs(frame, selects, "delete");
    EXPECT_FALSE(selects.isValid());
}

TEST_F(MultiSelection, EmptySelectionGivesNull) {
    ChooseRows(frame, {}, 1);
    ASSERT_TRUE(frame->Selection()->IsEmpty());
    QVariant selects = 1;
    form->CollectActionIDs(frame, selects, "delete");
    EXPECT_FALSE(selects.isValid());
}

TEST_F(MainFormTest, OnlyTheFrameInFrontIsAnswered) {
    host.Answer(TTestListFrame::ListService, 0, ListAnswer({{41, 1, 0, Null}}));
    OpenAndBuild();
    TTestListFrame* back = Frame("RG");
    TTestListFrame* front = Select("RGBL");
    QVariant selects = 1;
    form->CollectActionIDs(back, selects, "edit");
    EXPECT_FALSE(selects.isValid());
    selects = 1;
    form->CollectActionIDs(nullptr, selects, "edit");
    EXPECT_FALSE(selects.isValid());
    form->CollectActionIDs(front, selects, "edit");
    EXPECT_EQ(selects, QVariant(QVariantList({1, 41})));
}

TEST_F(MainFormTest, AnEmptyListGivesNull) {
    host.Answer(TTestListFrame::ListService, 0, ListAnswer({}));
    OpenAndBuild();
    QVariant selects = 1;
    form->CollectActionIDs(Frame("RG"), selects, "edit");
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

// --- update rules ---------------------------------------------------------------------------

namespace {

struct RuleCase {
    const char* name;
    bool verifyOn;
    bool multi;
    QList<ListRow> rows;
    QList<int> chosen; // record numbers chosen in multiple selection
    QString books;     // the picker's selection
    QMap<int, int> grants;
    // 查看, 新建, 编辑, 删除, 复核, 撤销: "+" enabled, "-" disabled
    const char* enabled;
};

void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr bool kVerify = true;
constexpr bool kMulti = true;

} // namespace

class UpdateRules : public MainFormTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(UpdateRules, EnableTheFrontFramesCommands) {
    const RuleCase& c = GetParam();
    AnswerVerifySwitch(c.verifyOn ? "1" : "0");
    ASSERT_TRUE(WriteIniValue(host.iniFilename, host.formSection, "SelectOption", !c.multi));
    host.bookGrants = c.grants;
    host.Answer(TTestListFrame::ListService, 0, ListAnswer(c.rows));
    OpenAndBuild();
    form->cb_ztbh->SetValue(c.books);
    TTestListFrame* frame = Frame("RG");
    if (c.multi)
        ChooseRows(frame, c.chosen, 1);
    frame->ActionList1->UpdateActions();
    const std::array<Action*, 6> commands{frame->acOpen, frame->acAdd,    frame->acEdit,
                                          frame->acDel,  frame->acVerify, frame->acUndo};
    for (size_t i = 0; i < commands.size(); ++i)
        EXPECT_EQ(commands[i]->Enabled(), c.enabled[i] == '+')
            << commands[i]->Caption().toStdString();
    EXPECT_EQ(form->btnEdit->isEnabled(), c.enabled[2] == '+');
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(MainForm, UpdateRules, ::testing::Values(
    RuleCase{"deletion_by_other", kVerify, !kMulti, {{21, 1, 3, "7"}}, {}, "1", {{1, 15}}, "++--++"},
    RuleCase{"deletion_by_self", kVerify, !kMulti, {{21, 1, 3, "1"}}, {}, "1", {{1, 15}}, "++---+"},
    RuleCase{"verification_off", !kVerify, !kMulti, {{21, 1, 2, "7"}}, {}, "1", {{1, 15}}, "++++--"},
    RuleCase{"add_right_only", kVerify, !kMulti, {{21, 1, 0, Null}}, {}, "1", {{1, 1}}, "++----"},
    RuleCase{"no_rights", kVerify, !kMulti, {{21, 1, 1, "7"}}, {}, "1", {}, "+-----"},
    RuleCase{"empty_list", kVerify, !kMulti, {}, {}, "1", {{1, 15}}, "-+----"},
    RuleCase{"multi_two_rows", kVerify, kMulti, {{21, 1, 0, Null}, {22, 1, 0, Null}}, {1, 2}, "1",
             {{1, 15}}, "-+-+--"},
    RuleCase{"multi_one_row", kVerify, kMulti, {{21, 1, 0, Null}, {22, 1, 2, "7"}}, {1}, "1",
             {{1, 15}}, "++++--"},
    RuleCase{"multi_none_chosen", kVerify, kMulti, {{21, 1, 0, Null}, {22, 1, 2, "7"}}, {}, "1",
             {{1, 15}}, "-+----"},
    RuleCase{"multi_pending_pair", kVerify, kMulti, {{21, 1, 2, "7"}, {22, 1, 1, "1"}}, {1, 2}, "1",
             {{1, 15}}, "-+--++"},
    // Book 2 lacks the edit bit, so the mask of both books does too.
    RuleCase{"picked_books_without_edit", kVerify, !kMulti, {{21, 1, 0, Null}}, {}, "1,2",
             {{1, 15}, {2, 13}}, "++-+--"},
    // The list stays as loaded; no book gives no mask bit, and 撤销 asks the record's book.
    RuleCase{"book_selection_cleared", kVerify, !kMulti, {{21, 1, 1, "7"}}, {}, "", {{1, 15}},
             "+----+"}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(MainFormTest, RulesEnableCommandsOnlyForTheFrameInFront) {
    AnswerVerifySwitch("1");
    host.Answer(TTestListFrame::ListService, 0, ListAnswer({{21, 1, 2, "7"}}));
    OpenAndBuild();
    TTestListFrame* back = Frame("RG");
    TTestListFrame* front = Select("RGBL");
    for (TTestListFrame* frame : {back, front})
        frame->ActionList1->UpdateActions();
    for (Action* command :
         {back->acOpen, back->acAdd, back->acEdit, back->acDel, back->acVerify, back->acUndo})
        EXPECT_FALSE(command->Enabled()) << command->Caption().toStdString();
    for (Action* command :
         {front->acOpen, front->acAdd, front->acEdit, front->acDel, front->acVerify, front->acUndo})
        EXPECT_EQ(command->Enabled(), command != front->acDel) << command->Caption().toStdString();
}

TEST_F(MainFormTest, SelectionGrantIsWhatEveryPickedBookAllows) {
    host.bookGrants = {{1, 15}, {2, 6}};
    Open();
    struct Step {
        QString books;
        int mask;
    };
    for (const Step& step : {Step{"1", 15}, Step{"2", 6}, Step{"1,2", 6}, Step{"", 0}}) {
        form->cb_ztbh->SetValue(step.books);
        EXPECT_EQ(SelectionGrant(*form->cb_ztbh), step.mask) << step.books.toStdString();
    }
}
