/*
 * Plays the host's history answers to a dialog's history button and compares the lines that the
 * window shows. HistoryAnswer builds the answer from Change and Edited rows, Opened prepares a
 * dialog in a given mode, and PressHistory clicks the button and reads the window before closing
 * it. Besides the display forms, the tests cover an empty history, the modes that offer the
 * button, a host without the service and other failures. Cash dialogs repeat the main check
 * against their own service.
 */
#include "business/engine/TAHistory.h"
#include "platform/toolkit/Action.h"
#include "platform/toolkit/ModalRunner.h"
#include "tests/business/CashTest.h"
#include "tests/business/TATypeCases.h"
#include "tests/support/HistoryGrid.h"

#include <QPushButton>
#include <QTest>

namespace {

using Message = ScriptedHost::Message;

const QString kService = "RIViru_History_XT";

// Cells are matched to these columns by position, so each row needs nine values in this order.
QString HistoryAnswer(const QList<QVariantList>& rows) {
    return Rows({{"L_SEQ", "int"},
                 {"D_TIME", "string"},
                 {"L_USER", "int"},
                 {"VC_USER", "string"},
                 {"L_ACTION", "int"},
                 {"L_ZTBH", "int"},
                 {"VC_FIELD", "string"},
                 {"VC_OLD", "string"},
                 {"VC_NEW", "string"}},
                rows);
}

// An event without field details: the last three cells are null. The user id is the same
// everywhere, as the expected lines show only the name.
QVariantList Change(int seq, const QString& time, const QString& user, int action, int book) {
    return {seq, time, 5, user, action, book, QVariant(), QVariant(), QVariant()};
}

// One changed field of an edit, which is action 2. Rows that share a seq belong to the same edit,
// so time, user and book are fixed here to keep them alike.
QVariantList Edited(int seq, const QString& field, const QVariant& before, const QVariant& after) {
    return {seq, "2024-03-05 10:00:00", 5, "张经办", 2, 1, field, before, after};
}

// Presses 历史 and answers the lines its window showed; none when no window came.
std::optional<QStringList> PressHistory(TTAEditForm& dialog) {
    // Stays without a value when no window opens, which keeps that case apart from a window that
    // opens with no lines.
    std::optional<QStringList> shown;
    const ModalDriver driver([&](QDialog* window) {
        EXPECT_EQ(window->objectName(), "TAHistoryForm");
        shown = HistoryGridLines(window);
        // Escape has to close the window by itself, and the lines are read before that.
        QTest::keyClick(window, Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible());
        return window->result();
    });
    // The driver must already exist at this point, since the click opens the window and returns
    // only after it has closed.
    dialog.BBtnHistory->click();
    return shown;
}

class TAHistory : public TATest {
protected:
    // Sets the id and the mode but never loads the record, so the history request can depend on
    // nothing but the id.
    std::unique_ptr<TTAEditForm> Opened(EditMode mode) {
        std::unique_ptr<TTAEditForm> dialog = Dialog();
        dialog->SetRecordID(41);
        dialog->SetEditMode(mode);
        return dialog;
    }
};

TEST_P(TAHistory, ShowsEachChangeInTheDialogsCaptionsAndDisplayForms) {
    host.Answer(kService, 0,
                HistoryAnswer({
                    Change(1, "2024-03-05 09:00:00", "张经办", 1, 1),
                    Edited(2, "en_sgje", "2000.25", "3000.5"),
                    Edited(2, "en_lxczfs", "0", "2"),
                    Edited(2, "d_qrrq", "20240305", "20240306"),
                    Edited(2, "vc_syrbh", "C01", QVariant()),
                    Edited(2, "l_qc", QVariant(), "12"),
                    Edited(2, "vc_jgmc", "直销", "代销银行"), // no control shows the stored name
                    Edited(2, "l_ztbh", "1", "2"),
                    Change(3, "2024-03-06 08:00:00", "李复核", 4, 2),
                    Change(4, "2024-03-06 08:30:00", "李复核", 3, 2),
                    Change(5, "2024-03-06 08:40:00", "张经办", 5, 2),
                    // An edit of fields the dialog does not show is still an edit.
                    {6, "2024-03-06 09:00:00", 5, "张经办", 2, 2, "vc_jgmc", "直销", "代销银行"},
                }));
    const std::unique_ptr<TTAEditForm> dialog = Opened(EditMode::Verify);
    ASSERT_FALSE(dialog->BBtnHistory->isHidden());
    EXPECT_EQ(dialog->BBtnHistory->text(), "历史");
    const std::optional<QStringList> lines = PressHistory(*dialog);
    ASSERT_TRUE(lines);
    // Types whose code starts with RG caption the same amount field differently, and the history
    // must use the caption of its own dialog.
    const QString amount = Type().code.startsWith("RG") ? "认购金额" : "申购金额";
    // The fields stand in the dialog's order, whatever the host's.
    const QStringList expected = {
        "2024-03-05 09:00:00|张经办|新增|||",
        "2024-03-05 10:00:00|张经办|修改|选择账套|1_账套一|2_账套二",
        "|||确认日期|2024-03-05|2024-03-06",
        "|||" + amount + "|2,000.25|3,000.50",
        "|||利息归属|归信托资产|返还投资者",
        "|||受益人|C01 受益人甲|",
        "|||期次||12",
        "2024-03-06 08:00:00|李复核|复核|||",
        "2024-03-06 08:30:00|李复核|删除|||",
        "2024-03-06 08:40:00|张经办|撤销|||",
        "2024-03-06 09:00:00|张经办|修改|||",
    };
    // The seven rows of seq 2 become six lines: vc_jgmc has no control and drops out. The first
    // line carries time, user and action, the others leave them blank. Values take their display
    // form, so "2000.25" reads 2,000.25 and a null reads as empty. Seq 6 changes only vc_jgmc and
    // still keeps its own line, with the field cells empty.
    EXPECT_EQ(*lines, expected);
    ASSERT_EQ(host.CallsOf(kService).size(), 1);
    EXPECT_EQ(host.CallsOf(kService)[0].params, "<Params id=\"41\"/>");
}

TEST_P(TAHistory, ARecordWithoutChangesShowsAnEmptyWindow) {
    // An answer with all columns but no rows is a success, so the window opens and shows its empty
    // label.
    host.Answer(kService, 0, HistoryAnswer({}));
    const std::unique_ptr<TTAEditForm> dialog = Opened(EditMode::View);
    bool emptyShown = false;
    const ModalDriver driver([&](QDialog* window) {
        emptyShown = !window->findChild<QWidget*>("lblEmpty")->isHidden() &&
                     HistoryGridLines(window).isEmpty();
        window->findChild<QPushButton*>("BBtnClose")->click();
        EXPECT_FALSE(window->isVisible());
        return window->result();
    });
    dialog->BBtnHistory->click();
    // Checked outside the callback together with the call count, so a window that never opens
    // fails the test as well.
    EXPECT_TRUE(emptyShown);
    EXPECT_EQ(driver.Calls(), 1);
}

TEST_P(TAHistory, OfferedInViewAndVerifyModeOnly) {
    const struct {
        EditMode mode;
        bool shown;
    } cases[] = {{EditMode::View, true},
                 {EditMode::Verify, true},
                 {EditMode::New, false},
                 {EditMode::Edit, false}};
    for (const auto& c : cases) {
        const std::unique_ptr<TTAEditForm> dialog = Opened(c.mode);
        // The dialog is never shown, so isVisible would be false for every child; isHidden tells
        // whether the button itself was hidden.
        EXPECT_EQ(!dialog->BBtnHistory->isHidden(), c.shown) << int(c.mode);
        // Never over another button of the footer.
        EXPECT_FALSE(dialog->BBtnHistory->geometry().intersects(dialog->BBtnCancel->geometry()));
        // A hidden button keeps its geometry, so overlap with OK matters only while OK is offered.
        if (!dialog->BBtnOK->isHidden()) {
            EXPECT_FALSE(dialog->BBtnHistory->geometry().intersects(dialog->BBtnOK->geometry()));
        }
    }
}

TEST_P(TAHistory, AHostWithoutTheServiceHidesButtonAndCommandFromThenOn) {
    host.Answer(kService, -1, QString(), "未知的服务『RIViru_History_XT』");
    // Dialog and list are both created before the failing request, so they start out offering the
    // history and have to withdraw it.
    std::unique_ptr<TTAEditForm> dialog = Opened(EditMode::View);
    QWidget owner;
    TBaseListFrame* frame = Type().create(&owner, Type().code, {});
    auto* command = frame->findChild<Action*>("acHistory");
    ASSERT_NE(command, nullptr);
    // The command's visibility is brought up to date by Update, so it is called before each check.
    command->Update();
    EXPECT_TRUE(command->Visible());

    EXPECT_FALSE(PressHistory(*dialog));
    // A missing service is told as information, not as an error.
    EXPECT_EQ(host.messages, QList<Message>({{"当前主机不提供记录历史", "获取记录历史",
                                              MsgBox::IconInformation}}));
    EXPECT_TRUE(dialog->BBtnHistory->isHidden());
    // A dialog opened afterwards hides the button without asking the host again, so the finding
    // outlives the dialog that made it.
    EXPECT_TRUE(Opened(EditMode::Verify)->BBtnHistory->isHidden());
    command->Update();
    EXPECT_FALSE(command->Visible());
}

TEST_P(TAHistory, OtherFailuresAreReportedAndKeepTheButton) {
    // The code -2 stands for a refusal of this request, unlike the unknown service above, so it
    // must not switch the history off.
    host.Answer(kService, -2, QString(), "您没有查看账套2的权限");
    const std::unique_ptr<TTAEditForm> dialog = Opened(EditMode::Verify);
    EXPECT_FALSE(PressHistory(*dialog));
    EXPECT_EQ(host.messages,
              QList<Message>({{"您没有查看账套2的权限", "获取记录历史", MsgBox::IconError}}));
    EXPECT_FALSE(dialog->BBtnHistory->isHidden());
    // A new dialog must offer the button too, which shows that nothing was remembered from the
    // failure.
    EXPECT_FALSE(Opened(EditMode::View)->BBtnHistory->isHidden());

    // An answer without one of its columns shows nothing either.
    host.messages.clear();
    // Only the first column is present. The message names D_TIME alone, the first of the missing
    // ones, and comes as a warning.
    host.Answer(kService, 0, Rows({{"L_SEQ", "int"}}, {{1}}));
    EXPECT_FALSE(PressHistory(*dialog));
    EXPECT_EQ(host.messages, QList<Message>({{"返回的数据缺少列『D_TIME』", "获取记录历史",
                                              MsgBox::IconWarning}}));
}

INSTANTIATE_TEST_SUITE_P(Types, TAHistory, ::testing::ValuesIn(TATypeCases()), CaseName);

// Adds nothing to its base; the separate class gives these tests their own suite to instantiate.
class CashHistory : public CashTest {};

TEST_P(CashHistory, AskedOfTheCashServicesAndShownInTheCashDialogsForms) {
    const QString service = "TTAZJLS_History_XT";
    host.Answer(
        service, 0,
        HistoryAnswer({Change(1, "2024-03-05 09:00:00", "张经办", 1, 1),
                       Edited(2, "en_je", "2000.25", "10"), Edited(2, "l_fktkbz", "0", "1")}));
    std::unique_ptr<TTAEditForm> dialog = Dialog();
    dialog->SetRecordID(7);
    dialog->SetEditMode(EditMode::View);
    const std::optional<QStringList> lines = PressHistory(*dialog);
    ASSERT_TRUE(lines);
    // The flag values "0" and "1" appear as the words the dialog uses for them, and "10" gains its
    // two decimals as 10.00.
    EXPECT_EQ(*lines, QStringList({"2024-03-05 09:00:00|张经办|新增|||",
                                   "2024-03-05 10:00:00|张经办|修改|金额|2,000.25|10.00",
                                   "|||是否退款|否|是"}));
    ASSERT_EQ(host.CallsOf(service).size(), 1);
    EXPECT_EQ(host.CallsOf(service)[0].params, "<Params id=\"7\"/>");
    // The service depends on the type's family, so the one used by the other dialogs must not be
    // asked.
    EXPECT_TRUE(host.CallsOf(kService).isEmpty());
}

// One case for each cash variant is enough here, as the full case list is not needed to reach the
// cash service.
INSTANTIATE_TEST_SUITE_P(Variants, CashHistory, ::testing::ValuesIn(OneCashCasePerVariant()),
                         CashCaseName);

} // namespace
