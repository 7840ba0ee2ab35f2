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
} // namespace

// The frame's batch handler is the form's: it answers what CollectActionIDs answers, a
// record the command may touch as well as one it may not.
TEST_F(MainFormTest, TheFramesBatchHandlerAnswersAsTheForm) {
    AnswerVerifySwitch("1");
    host.bookGrants[2] = 2;
    host.Answer(TTestListFrame::ListService, 0, ListAnswer({{41, 2, 2, "7"}}));
    OpenAndBuild();
    TTestListFrame* frame = Frame("RG");
    ASSERT_TRUE(static_cast<bool>(frame->MultiSelectAction()));
    for (const QString act : {"edit", "verify"}) {
        QVariant selects = "untouched";
        form->CollectActionIDs(frame, selects, act);
        EXPECT_EQ(selects.isValid(), act == "edit") << act.toStdString();
        QVariant throughFrame;
        frame->MultiSelectAction()(frame, throughFrame, act);
        EXPECT_EQ(throughFrame, selects) << act.toStdString();
    }
}

TEST_F(MainFormTest, OnlyTheFrameInFrontIsAnswered) {
    host.Answer(TTestListFrame::ListService, 0, ListAnswer({{41, 1, 0, Null}}));
    OpenAndBuild();
    TTestListFrame* back = Frame("RG");
    // Puts the RGBL frame in front; RG keeps its loaded list but is no longer answered.
    TTestListFrame* front = Select("RGBL");
    QVariant selects = 1;
    form->CollectActionIDs(back, selects, "edit");
    EXPECT_FALSE(selects.isValid());
    // Set again so that the null frame has to clear the value by itself.
    selects = 1;
    form->CollectActionIDs(nullptr, selects, "edit");
    EXPECT_FALSE(selects.isValid());
    form->CollectActionIDs(front, selects, "edit");
    EXPECT_EQ(selects, QVariant(QVariantList({1, 41})));
}

// --- update rules ---------------------------------------------------------------------------

namespace {

// The state of the form and the enabling expected from it. The string needs six characters, since
// the test indexes it once per command.
struct RuleCase {
    const char* name;
    bool verifyOn;
    bool multi;
    QList<ListRow> rows;
    QList<int> chosen; // record numbers chosen in multiple selection
    QString books;     // the picker's selection
    // Grant mask by book number; a book left out gives no rights.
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

// An example is deletion_by_other: flag 3 by user 7 gives ++--++, as edit and delete refuse a
// pending deletion while verify and undo take it; made by user 1, verify goes to minus. With two
// rows chosen, view and edit are off, and a batch command is on as soon as one row qualifies: in
// multi_pending_pair only 21 can be verified, which is enough.
class UpdateRules : public MainFormTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(UpdateRules, EnableTheFrontFramesCommands) {
    const RuleCase& c = GetParam();
    AnswerVerifySwitch(c.verifyOn ? "1" : "0");
    // The option stands for single selection, hence the negation.
    ASSERT_TRUE(WriteIniValue(host.iniFilename, host.formSection, "SelectOption", !c.multi));
    host.bookGrants = c.grants;
    host.Answer(TTestListFrame::ListService, 0, ListAnswer(c.rows));
    OpenAndBuild();
    // Set after the list is loaded, so a case can pick books that differ from those of its rows.
    form->cb_ztbh->SetValue(c.books);
    TTestListFrame* frame = Frame("RG");
    if (c.multi)
        ChooseRows(frame, c.chosen, 1);
    // Runs the rules once selection and books are in place; the states read below are their
    // result.
    frame->ActionList1->UpdateActions();
    // The order must match the characters of the expected string.
    const std::array<Action*, 6> commands{frame->acOpen, frame->acAdd,    frame->acEdit,
                                          frame->acDel,  frame->acVerify, frame->acUndo};
    for (size_t i = 0; i < commands.size(); ++i)
        EXPECT_EQ(commands[i]->Enabled(), c.enabled[i] == '+')
            << commands[i]->Caption().toStdString();
    // The tool button has to follow the action it is bound to.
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
    // Both lists are updated, so the disabled commands of the back frame come from its rules and
    // not from a missed update.
    for (TTestListFrame* frame : {back, front})
        frame->ActionList1->UpdateActions();
    for (Action* command :
         {back->acOpen, back->acAdd, back->acEdit, back->acDel, back->acVerify, back->acUndo})
        EXPECT_FALSE(command->Enabled()) << command->Caption().toStdString();
    // Flag 2 by user 7 leaves delete as the one command refused, because delete needs flag 0 while
    // verification is on.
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
    // The masks are combined bit by bit: 15 and 6 share bits 2 and 4, so both books together give
    // 6. No book gives 0, not the full mask that an AND over nothing could yield.
    for (const Step& step : {Step{"1", 15}, Step{"2", 6}, Step{"1,2", 6}, Step{"", 0}}) {
        form->cb_ztbh->SetValue(step.books);
        EXPECT_EQ(SelectionGrant(*form->cb_ztbh), step.mask) << step.books.toStdString();
    }
}
