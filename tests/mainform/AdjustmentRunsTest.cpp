#include "mainform/AdjustmentRuns.h"
#include "platform/hostlib/TqnComboBook.h"
#include "platform/toolkit/TqnfDateTimePicker.h"
#include "tests/mainform/MainFormFixture.h"

#include <QToolButton>

namespace {

struct RunCase {
    const char* name;
    bool rgbl; // which button
    int checkStatus;
    QString checkError;
    QList<int> replies; // buttons pressed in the message boxes
    int runStatus;
    QString runError;
    bool runCalled;
    // Expected boxes in order, each as text, title and flags.
    QList<ScriptedHost::Message> messages;
};

void PrintTo(const RunCase& c, std::ostream* os) {
    *os << c.name;
}

QString Title(bool rgbl) {
    return rgbl ? "认购补录调帐处理" : "申购补录调帐处理";
}

} // namespace

// Each case runs one of the two buttons through the same steps; rgbl selects the services, the
// list type and the title.
class AdjustmentRunCase : public MainFormTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(AdjustmentRunCase, ChecksRunsAndTellsTheOutcome) {
    const RunCase& c = GetParam();
    const QString check = c.rgbl ? "Cal_rgbltzCheck" : "Cal_sgbltzCheck";
    const QString run = c.rgbl ? "Cal_rgbltz" : "Cal_sgbltz";
    host.Answer(check, c.checkStatus, QString(), c.checkError);
    host.Answer(run, c.runStatus, QString(), c.runError);
    host.ReplyToMessages(c.replies);
    OpenAndBuild();
    Select(c.rgbl ? "RGBL" : "SGBL");
    form->cb_ztbh->SetValue("1,2");
    // The fraction is a time of day and has to be cut: the document below carries 45658.
    form->begindate->SetDateTime(45658.75);
    form->enddate->SetDateTime(45688);
    // Opening, selecting and changing the filters make calls of their own, so the records are
    // emptied just before the click.
    host.ClearRecords();

    (c.rgbl ? form->BtnRgbl : form->BtnSgbl)->click();

    const QString document = R"(<Params ztbh="1,2" begindate="45658" enddate="45688"/>)";
    QList<ScriptedHost::Call> expected{{check, document}};
    if (c.runCalled)
        expected.append({run, document});
    // Stops on a different number of calls, because the loop indexes both lists.
    ASSERT_EQ(host.calls.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(host.calls[i].service, expected[i].service);
        EXPECT_EQ(host.calls[i].params, expected[i].params);
    }
    EXPECT_EQ(host.messages, c.messages);
}

INSTANTIATE_TEST_SUITE_P(
    MainForm, AdjustmentRunCase,
    ::testing::Values(
        RunCase{
            "sgbl_check_passes", false, 0, "", {}, 0, "", true, {{"处理完成！", Title(false), 64}}},
        RunCase{
            "rgbl_check_passes", true, 3, "", {}, 5, "", true, {{"处理完成！", Title(true), 64}}},
        RunCase{"sgbl_question_ok",
                false,
                -1,
                "已有调帐记录，是否继续？",
                {1},
                0,
                "",
                true,
                {{"已有调帐记录，是否继续？", TRIviruForm::Caption, 289},
                 {"处理完成！", Title(false), 64}}},
        RunCase{"rgbl_question_cancel",
                true,
                -2,
                "期间内无补录数据，继续？",
                {2},
                0,
                "",
                false,
                {{"期间内无补录数据，继续？", TRIviruForm::Caption, 289}}},
        RunCase{"sgbl_run_fails_with_text",
                false,
                0,
                "",
                {},
                -1,
                "调帐失败",
                true,
                {{"调帐失败", Title(false), 48}}},
        RunCase{"rgbl_run_fails_silently", true, 0, "", {}, -1, "", true, {}},
        // An empty check text is no question: the run stops, whatever the next reply.
        RunCase{"sgbl_check_fails_without_text",
                false,
                -1,
                "",
                {1},
                0,
                "",
                false,
                {{"调帐检查未通过（未返回原因），未进行调帐处理", Title(false), 48}}},
        RunCase{"rgbl_check_fails_with_blank_text",
                true,
                -3,
                "  ",
                {1},
                0,
                "",
                false,
                {{"调帐检查未通过（未返回原因），未进行调帐处理", Title(true), 48}}}),
    [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

TEST_F(MainFormTest, AdjustmentRunWithoutBooksCallsNoService) {
    host.accountBook = "";
    Open();
    ASSERT_TRUE(form->cb_ztbh->Value().isEmpty());
    host.ClearRecords();
    // With no book picked, both handlers must return before the check service and stay silent.
    form->BtnSgblClick();
    form->BtnRgblClick();
    EXPECT_TRUE(host.calls.isEmpty());
    EXPECT_TRUE(host.messages.isEmpty());
}

TEST_F(MainFormTest, AdjustmentRunDoesNotReloadTheList) {
    OpenAndBuild();
    Select("SGBL");
    const int before = Frame("SGBL")->refreshes;
    form->BtnSgbl->click();
    EXPECT_EQ(Frame("SGBL")->refreshes, before);
    // Shows that the click did start a run, so the unchanged refresh count is not due to an idle
    // button.
    EXPECT_EQ(host.CallsOf("Cal_sgbltz").size(), 1);
}
