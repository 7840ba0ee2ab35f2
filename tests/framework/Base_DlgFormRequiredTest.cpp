/*
 * Checks what happens between filling in a dialog and leaving it: the test for empty required
 * inputs, the ways a modal run can end, and where the dialog opens. CheckRequired takes controls
 * in the given order, stops at the first empty one that the user could edit, names it in a message
 * and puts the focus there. The OK tests connect this to closing, since the work behind OK may
 * refuse and keep the dialog open. Modal runs block inside ShowModal, so their actions are handed
 * to a ModalDriver created beforehand.
 */
#include "tests/framework/DlgFormFixture.h"

namespace {
// How a case leaves the sample dialog before the check.
using Setup = std::function<void(SampleDialog&)>;

// An empty message stands for a passing check; focused then has no meaning and keeps its default.
struct RequiredCase {
    const char* what;
    QStringList controls;
    Setup setup;
    QString message;          // empty: the check passes
    const char* focused = ""; // the control the check leaves the focus in

    friend void PrintTo(const RequiredCase& c, std::ostream* os) { *os << c.what; }
};

// Leaves the date picker alone, because a picker without a check box counts as filled. The
// currency edits need a value other than 0, since 0 is treated as empty.
void Fill(SampleDialog& d) {
    d.Field<TCurrencyEdit>("edtSGSL")->SetValue(100);
    d.Field<TCurrencyEdit>("edtSGJE")->SetValue(1000.5);
    d.Field<TQnEdit>("edtqc")->setText("1");
}

// A picker can only be empty through an unticked box, so the box has to be shown before it is
// unticked.
void UntickedPicker(SampleDialog& d) {
    auto* picker = d.Field<TDateTimePicker>("dtpQRRQ");
    picker->SetShowCheckbox(true);
    picker->SetChecked(false);
}
} // namespace

class DlgFormRequired : public DlgFormTest, public ::testing::WithParamInterface<RequiredCase> {};

TEST_P(DlgFormRequired, ReportsTheFirstEmptyEditableControl) {
    const RequiredCase& c = GetParam();
    // The dialog is shown before the setup runs, so a case that hides, disables or clears a
    // control acts on a dialog already on screen.
    dialog->show();
    if (c.setup)
        c.setup(*dialog);
    const bool passed = dialog->CheckRequired(dialog->Fields(c.controls));

    EXPECT_EQ(passed, c.message.isEmpty()) << c.what;
    if (c.message.isEmpty()) {
        EXPECT_TRUE(host.messages.isEmpty()) << c.what;
        return;
    }
    // One message even when several controls are empty, because the check stops at the first.
    ASSERT_EQ(host.messages.size(), 1) << c.what;
    EXPECT_EQ(host.messages[0], (ScriptedHost::Message{c.message, "提示", 48})) << c.what;
    // focusWidget() gives the child that last received the focus within the dialog, so the result
    // does not depend on the window system having activated the window.
    ASSERT_NE(dialog->focusWidget(), nullptr) << c.what;
    EXPECT_EQ(dialog->focusWidget()->objectName(), c.focused) << c.what;
}

// The name in the message comes from the label beside the control: an ASCII asterisk stays in it,
// a full-width one is removed. Read-only, disabled and hidden controls are passed over and the
// search goes on, so with edtSGSL hidden the empty edtSGJE is reported instead. A value the list
// does not offer, "9", leaves cbbLxgs unchosen and therefore empty. Names that match no input,
// such as "nope", are skipped without ending the check.
INSTANTIATE_TEST_SUITE_P(
    Cases, DlgFormRequired,
    ::testing::Values(
        RequiredCase{"zero quantity keeps the ASCII asterisk",
                     {"dtpQRRQ", "edtSGSL", "edtSGJE"},
                     nullptr,
                     "请输入『申购数量*』",
                     "edtSGSL"},
        RequiredCase{
            "full-width asterisk removed", {"edtSGJE"}, nullptr, "请输入『申购金额』", "edtSGJE"},
        RequiredCase{"all filled", {"dtpQRRQ", "edtSGSL", "edtSGJE", "edtqc"}, Fill, ""},
        RequiredCase{"stops at the first of two",
                     {"edtqc", "edtSGSL"},
                     [](SampleDialog& d) { d.Field<TQnEdit>("edtqc")->clear(); },
                     "请输入『期次』",
                     "edtqc"},
        RequiredCase{
            "read-only skipped",
            {"edtSGSL", "edtSGJE"},
            [](SampleDialog& d) { d.SetControlReadOnly(d.Field<QWidget>("edtSGSL"), true); },
            "请输入『申购金额』",
            "edtSGJE"},
        RequiredCase{"disabled skipped",
                     {"edtSGSL"},
                     [](SampleDialog& d) { d.Field<QWidget>("edtSGSL")->setEnabled(false); },
                     ""},
        RequiredCase{"hidden skipped",
                     {"edtSGSL", "edtSGJE"},
                     [](SampleDialog& d) { d.Field<QWidget>("edtSGSL")->hide(); },
                     "请输入『申购金额』",
                     "edtSGJE"},
        RequiredCase{"hint without a label",
                     {"cbZT"},
                     [](SampleDialog& d) {
                         auto* books = d.Field<TqnComboBook>("cbZT");
                         // The spaces around the hint must not reach the message, which quotes the
                         // trimmed text.
                         books->setToolTip(" 选择帐套 ");
                         books->SetValue("");
                         // Moving the label far away leaves the control without one, and only then
                         // is the tool tip used as its name.
                         d.findChild<QLabel*>("Label10")->move(500, 500);
                     },
                     "请输入『选择帐套』",
                     "cbZT"},
        RequiredCase{"unticked date picker",
                     {"dtpYWRQ", "dtpQRRQ"},
                     UntickedPicker,
                     "请输入『确认日期*』",
                     "dtpQRRQ"},
        RequiredCase{"empty host date picker",
                     {"dtpBlwcrq"},
                     [](SampleDialog& d) { d.Field<TqnfDateTimePicker>("dtpBlwcrq")->Clear(); },
                     "请输入『补录完成日期』",
                     "dtpBlwcrq"},
        RequiredCase{"unchosen value list",
                     {"cbbLxgs"},
                     [](SampleDialog& d) { d.Field<TqnComboBoxValue>("cbbLxgs")->SetValue("9"); },
                     "请输入『利息归属』",
                     "cbbLxgs"},
        RequiredCase{"drop-down list and calendar are never empty",
                     {"cbJJDM", "calRQ"},
                     [](SampleDialog& d) { d.Field<TComboBox>("cbJJDM")->SetItemIndex(-1); },
                     ""},
        RequiredCase{"labels and unknown names are passed over",
                     {"Label2", "nope", "edtSGJE"},
                     nullptr,
                     "请输入『申购金额』",
                     "edtSGJE"}));

TEST_F(DlgFormTest, OkClosesOnlyAfterItsWorkSucceeds) {
    // While edtSGSL is 0 the check returns false, and that result is what keeps OK from closing
    // the dialog.
    dialog->onOK = [this] { return dialog->CheckRequired(dialog->Fields({"edtSGSL"})); };
    bool stayedOpen = false;
    // Runs while ShowModal is still waiting. The first click must fail and the second, after the
    // quantity becomes 5, must succeed.
    ModalDriver driver([&](QDialog* shown) {
        dialog->BBtnOK->click();
        // Recorded here because the state is gone by the time ShowModal returns.
        stayedOpen = shown->isVisible() && shown->result() == mrNone;
        dialog->Field<TCurrencyEdit>("edtSGSL")->SetValue(5);
        dialog->BBtnOK->click();
        return shown->result();
    });
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    EXPECT_TRUE(stayedOpen);
    // Just the first click complains; the second finds the quantity filled.
    EXPECT_EQ(host.messages.size(), 1);
    EXPECT_EQ(driver.Calls(), 1);
    EXPECT_FALSE(dialog->isVisible());
}

// One way to leave the dialog and the value ShowModal must return for it.
struct Ending {
    const char* what;
    std::function<void(SampleDialog&)> act;
    int result;

    friend void PrintTo(const Ending& e, std::ostream* os) { *os << e.what; }
};

class DlgFormEnding : public DlgFormTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(DlgFormEnding, EndsWithTheModalResult) {
    // The driver must exist before ShowModal, which does not return until the dialog has ended.
    ModalDriver driver([&](QDialog* shown) {
        GetParam().act(*dialog);
        return shown->result();
    });
    EXPECT_EQ(dialog->ShowModal(), GetParam().result) << GetParam().what;
    EXPECT_FALSE(dialog->isVisible()) << GetParam().what;
}

// Anything but OK gives mrCancel, including the case that does nothing, where the dialog still has
// no result of its own when the action returns.
INSTANTIATE_TEST_SUITE_P(
    Ways, DlgFormEnding,
    ::testing::Values(Ending{"OK", [](SampleDialog& d) { d.BBtnOK->click(); }, mrOk},
                      Ending{"Cancel", [](SampleDialog& d) { d.BBtnCancel->click(); }, mrCancel},
                      Ending{"Escape in an input",
                             [](SampleDialog& d) {
                                 auto* edit = d.Field<TQnEdit>("edtqc");
                                 edit->setFocus();
                                 // The key goes to the edit and not to the dialog, so the input
                                 // has to let Escape through for the dialog to end.
                                 PressKey(edit, Qt::Key_Escape);
                             },
                             mrCancel},
                      Ending{"window closed", [](SampleDialog& d) { d.close(); }, mrCancel},
                      Ending{"left open by the driver", [](SampleDialog&) {}, mrCancel}));

TEST_F(DlgFormTest, OpensCentredOnTheHostMainWindow) {
    QWidget main;
    main.setGeometry(200, 100, 1000, 800);
    // The host reports a child, so the dialog must find the window that contains it; centring on
    // the child itself would miss the main window's centre.
    auto* child = new QWidget(&main);
    host.activeChild = child;
    main.show();
    dialog->show();
    // The window frame may add a few pixels the dialog does not know of before it is shown.
    const QPoint offset = dialog->frameGeometry().center() - main.frameGeometry().center();
    // manhattanLength() adds both distances, so an offset of 3 and -5 gives 8 and just passes.
    EXPECT_LE(offset.manhattanLength(), 8) << offset.x() << "," << offset.y();
}
