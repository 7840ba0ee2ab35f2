/*
 * Exercises the edit dialog of the cash types: where its inputs stand, the tab order, the exact
 * request documents it sends and the input it refuses. Layout tests make a dialog directly, set
 * its mode and initialise its controls without showing it. Request tests go through the type's
 * entry functions instead: a modal driver fills in the dialog and presses OK, while a scripted
 * host answers the service calls and records them with the messages. Most expectations turn on the
 * type's variant, which decides the extra input in row six, and on whether the book shows the
 * period.
 */
#include "platform/hostlib/HostServices.h"
#include "platform/hostlib/TqnComboBook.h"
#include "platform/toolkit/ControlProps.h"
#include "platform/toolkit/ModalRunner.h"
#include "platform/toolkit/TCurrencyEdit.h"
#include "platform/toolkit/TDateTimePicker.h"
#include "platform/toolkit/TQnEdit.h"
#include "platform/toolkit/TqnComboBoxValue.h"
#include "platform/toolkit/ValueText.h"
#include "tests/business/CashTest.h"

#include <QLabel>
#include <QPushButton>

namespace {

using Message = ScriptedHost::Message;

// Where an input and its label stand; hidden as (-1, -1, -1, -1).
struct Place {
    int left, top, labelLeft, labelTop;
    bool operator==(const Place&) const = default;
};
constexpr Place kHidden{-1, -1, -1, -1};
// The period's place, which the plain variant's own account takes over when the period is hidden.
constexpr Place kRow5Right{408, 224, 344, 228};
constexpr Place kRow6Left{88, 256, 24, 260};
constexpr Place kRow6Right{408, 256, 344, 260};

void PrintTo(const Place& p, std::ostream* os) {
    *os << "(" << p.left << "," << p.top << " label " << p.labelLeft << "," << p.labelTop << ")";
}

// Turns a test's steps into a driver for the next modal dialog, which must be a TTAEditForm
// because the cast is unchecked. A dialog still open after the steps, as after a refused save, is
// cancelled so that the modal call returns; one that has closed keeps its own result. The steps
// are copied, but whatever they capture by reference must outlive the driver.
template <class Drive> ModalDriver Driving(Drive drive) {
    return ModalDriver([drive](QDialog* dialog) {
        drive(*static_cast<TTAEditForm*>(dialog));
        return dialog->isVisible() ? mrCancel : dialog->result();
    });
}

// Names the one input that only this variant has, at the left of row six. Plain has none and gives
// an empty name.
QString VariantField(CashVariant variant) {
    switch (variant) {
    case CashVariant::Fee:
        return "edthksxf";
    case CashVariant::Flag:
        return "cbfhbjsyfp";
    case CashVariant::Plain:
        break;
    }
    return QString();
}

class CashDialog : public CashTest {
protected:
    // A dialog in new mode on book 1, the period shown or hidden by the book's parameter.
    std::unique_ptr<TTAEditForm> NewDialogOnBook1(bool periodShown) {
        host.SetParam(1, "JJZCFEKMSFFQ", periodShown ? "1" : "0");
        std::unique_ptr<TTAEditForm> dialog = Dialog();
        dialog->SetEditMode(EditMode::New);
        dialog->InitControls(TTAEditForm::ifBook);
        return dialog;
    }
    // A missing control counts as hidden, and a missing label gives -1 for its two coordinates.
    // The test is isHidden, not isVisible, because a child of a dialog that was never shown is not
    // visible even when nothing has hidden it.
    static Place PlaceOf(const TTAEditForm& dialog, const QString& name) {
        const QWidget* control = dialog.findChild<QWidget*>(name);
        if (!control || control->isHidden())
            return kHidden;
        const QLabel* label = LabelOf(dialog, name);
        return {control->x(), control->y(), label ? label->x() : -1, label ? label->y() : -1};
    }
    // The own account, the period and the height, as the variant and the period decide.
    void ExpectLayout(const TTAEditForm& dialog, bool periodShown) {
        const bool plain = Type().variant == CashVariant::Plain;
        // Without the period a plain dialog would have only the own account in row six, so that
        // moves up to row five and the height drops from 372 to 322. In the other variants the
        // extra input still needs row six, so the own account and the height stay as they are.
        const bool shrunk = plain && !periodShown;
        EXPECT_EQ(dialog.height(), shrunk ? 322 : 372) << periodShown;
        EXPECT_EQ(PlaceOf(dialog, "edtqc"), periodShown ? kRow5Right : kHidden) << periodShown;
        const Place ownAccount = plain ? (periodShown ? kRow6Left : kRow5Right) : kRow6Right;
        EXPECT_EQ(PlaceOf(dialog, "cbbfzh"), ownAccount) << periodShown;
        if (!plain) {
            EXPECT_EQ(PlaceOf(dialog, VariantField(Type().variant)), kRow6Left);
        }
    }
};

TEST_P(CashDialog, HasTheInputsOfItsVariantInTheirRows) {
    const std::unique_ptr<TTAEditForm> dialog = Dialog();
    QList<std::tuple<QString, QString, Place>> inputs{
        {"cbZT", "选择账套", {88, 64, 24, 68}},     {"cbJJDM", "基金代码", {408, 64, 344, 68}},
        {"dtpYWRQ", "销售日期", {88, 96, 24, 100}}, {"dtpQRRQ", "确认日期*", {408, 96, 344, 100}},
        {"edtJE", "金额*", {88, 144, 24, 148}},     {"cbbSYR", "受益人", {408, 144, 344, 148}},
        {"cbsfbl", "是否补录", {88, 176, 24, 180}}, {"cbfktkbz", "是否退款", {408, 176, 344, 180}},
        {"cbFelb", "份额类别", {88, 224, 24, 228}}, {"edtqc", "期次", kRow5Right}};
    if (Type().variant == CashVariant::Fee)
        inputs.append({"edthksxf", "划款手续费", kRow6Left});
    if (Type().variant == CashVariant::Flag)
        inputs.append({"cbfhbjsyfp", "返还本金\n并收益分配", kRow6Left});
    inputs.append(
        {"cbbfzh", "本方账户", Type().variant == CashVariant::Plain ? kRow6Left : kRow6Right});
    for (const auto& [name, label, place] : inputs) {
        EXPECT_EQ(PlaceOf(*dialog, name), place) << name.toStdString();
        const QLabel* shown = LabelOf(*dialog, name);
        ASSERT_NE(shown, nullptr) << name.toStdString();
        EXPECT_EQ(shown->text(), label);
        EXPECT_EQ(dialog->findChild<QWidget*>(name)->size(), QSize(200, 20)) << name.toStdString();
    }
    // The extra inputs of other variants are not created at all, which is stricter than hidden: a
    // lookup by name must find nothing.
    for (const char* absent : {"edthksxf", "cbfhbjsyfp"})
        if (VariantField(Type().variant) != absent) {
            EXPECT_EQ(dialog->findChild<QWidget*>(absent), nullptr) << absent;
        }
    EXPECT_EQ(dialog->width(), 632);
    EXPECT_EQ(dialog->height(), 372);
    // The ten shared inputs and the own account make 11 pairs; the extra input of Fee or Flag
    // makes 12.
    EXPECT_EQ(dialog->Type().dialog.pairs.size(), Type().variant == CashVariant::Plain ? 11 : 12);
    EXPECT_EQ(Get<TqnComboBoxValue>(*dialog, "cbbfzh")->Value(), "");
    EXPECT_EQ(Get<TQnEdit>(*dialog, "edtqc")->Text(), "1");
    EXPECT_EQ(Get<TqnComboBoxValue>(*dialog, "cbFelb")->Value(), "1");
    EXPECT_TRUE(dialog->VerifyPanel->isHidden());
}

TEST_P(CashDialog, HidesThePeriodByTheBookAndOnlyThePlainVariantClosesTheGap) {
    for (bool periodShown : {true, false})
        ExpectLayout(*NewDialogOnBook1(periodShown), periodShown);
}

TEST_P(CashDialog, ABookThatShowsThePeriodPutsTheRowsBack) {
    const std::unique_ptr<TTAEditForm> dialog = NewDialogOnBook1(false);
    // Book 3 shows the period, while book 1 keeps the parameter that hides it. Going there and
    // back therefore needs the layout to change in both directions on the same dialog.
    Get<TqnComboBook>(*dialog, "cbZT")->SetValue("3");
    ExpectLayout(*dialog, true);
    Get<TqnComboBook>(*dialog, "cbZT")->SetValue("1");
    ExpectLayout(*dialog, false);
}

// Outside new and edit mode the book change only restores the layout: the fee and plain
// variants show the period again, the flag variant leaves height and period alone.
TEST_P(CashDialog, TheBookChangeRestoresTheLayoutByVariant) {
    const std::unique_ptr<TTAEditForm> dialog = NewDialogOnBook1(false);
    dialog->SetEditMode(EditMode::View);
    // 400 is neither of the layout's own heights, so a height left alone can be told from one put
    // back to 372.
    dialog->SetDialogHeight(400);
    // Drops the calls made while the dialog was set up, so the last check proves that a book
    // change in view mode asks the host nothing.
    host.ClearRecords();
    dialog->cbZTChange();
    const bool flag = Type().variant == CashVariant::Flag;
    EXPECT_EQ(dialog->height(), flag ? 400 : 372);
    EXPECT_EQ(PlaceOf(*dialog, "edtqc"), flag ? kHidden : kRow5Right);
    EXPECT_EQ(PlaceOf(*dialog, "cbbfzh"),
              Type().variant == CashVariant::Plain ? kRow6Left : kRow6Right);
    EXPECT_TRUE(host.calls.isEmpty());
}

TEST_P(CashDialog, TabOrderFollowsTheRows) {
    const std::unique_ptr<TTAEditForm> dialog = Dialog();
    QStringList expected{"cbZT",   "cbJJDM", "dtpYWRQ",  "dtpQRRQ", "edtJE",
                         "cbbSYR", "cbsfbl", "cbfktkbz", "cbFelb",  "edtqc"};
    if (Type().variant != CashVariant::Plain)
        expected.append(VariantField(Type().variant));
    // The own account comes after the variant's extra input, as it stands to its right in row six.
    expected += QStringList{"cbbfzh", "BBtnOK", "BBtnCancel"};
    QStringList sequence;
    QWidget* first = Get<QWidget>(*dialog, "cbZT");
    QWidget* w = first;
    // The focus chain is a ring, so the walk ends when it is back at cbZT. Only the names listed
    // above that accept Tab are kept, which leaves out labels and the inner widgets of composite
    // controls.
    do {
        if (expected.contains(w->objectName()) && (w->focusPolicy() & Qt::TabFocus))
            sequence.append(w->objectName());
        w = w->nextInFocusChain();
    } while (w != first);
    EXPECT_EQ(sequence, expected);
}

struct RequestCase {
    QString code;
    CashRecord record;
    QString add; // the exact add document
};

QList<RequestCase> RequestCases() {
    // Each record sets different flags, so that a mix-up between attributes shows: the first gives
    // l_blbz 1 and l_fktkbz 0, the second the reverse together with l_fhbjsyfp 1.
    CashRecord supplementary;
    supplementary.supplementary = "1";
    CashRecord returned;
    returned.returnFlag = "1";
    returned.refund = "1";
    CashRecord plain;
    // The plain variant has no input for the fee or the return flag, so the 7 and the "1" set here
    // must not reach the document, which has 0 for both.
    plain.fee = 7;
    plain.returnFlag = "1";
    return {
        {"RGKDZ", supplementary,
         R"(<Params lb="0" ztbh="1" jjdm="F002" rq="20240301" qrrq="20240305" en_je="2000.25" )"
         R"(syr="C01" syrlb="2" l_blbz="1" l_fktkbz="0" fhzt="1" l_qc="12" en_hksxf="1.5" )"
         R"(l_fhbjsyfp="0" vc_zh="0"/>)"},
        {"SHKZF", returned,
         R"(<Params lb="10" ztbh="1" jjdm="F002" rq="20240301" qrrq="20240305" en_je="2000.25" )"
         R"(syr="C01" syrlb="2" l_blbz="0" l_fktkbz="1" fhzt="1" l_qc="12" en_hksxf="0" )"
         R"(l_fhbjsyfp="1" vc_zh="0"/>)"},
        {"DLSFF", plain,
         R"(<Params lb="18" ztbh="1" jjdm="F002" rq="20240301" qrrq="20240305" en_je="2000.25" )"
         R"(syr="C01" syrlb="2" l_blbz="0" l_fktkbz="0" fhzt="1" l_qc="12" en_hksxf="0" )"
         R"(l_fhbjsyfp="0" vc_zh="0"/>)"},
    };
}

// The reference points into a static list and stays valid. A code without a case throws, so a
// different representative type for a variant fails the test instead of passing unchecked.
const RequestCase& RequestCaseOf(const QString& code) {
    static const QList<RequestCase> cases = RequestCases();
    for (const RequestCase& c : cases)
        if (c.code == code)
            return c;
    throw std::out_of_range("no request case");
}

using CashRequest = CashDialog;

TEST_P(CashRequest, AddSendsTheExactDocument) {
    const RequestCase& c = RequestCaseOf(Type().code);
    // The scripted reply is the new record's id, which showAdd must hand back through newId.
    host.AnswerOnce("TTAZJLS_Add_XT", 57);
    const ModalDriver driver = Driving([&](TTAEditForm& dialog) {
        Fill(dialog, c.record);
        dialog.BBtnOK->click();
    });
    QVariant newId;
    EXPECT_TRUE(Type().entries.showAdd("1,2", newId));
    EXPECT_EQ(newId.toInt(), 57);
    const QList<ScriptedHost::Call> adds = host.CallsOf("TTAZJLS_Add_XT");
    ASSERT_EQ(adds.size(), 1);
    EXPECT_EQ(adds[0].params, c.add);
    EXPECT_TRUE(host.messages.isEmpty());
}

TEST_P(CashRequest, EditSendsTheLoadedRecordBackWithItsIdLast) {
    const RequestCase& c = RequestCaseOf(Type().code);
    SetVerify(false);
    host.Answer("TTAZJLS_Item_XT", 0, CashItemAnswer(Type().variant, {c.record}));
    // Nothing is typed before OK, so the document sent shows that every loaded field survives the
    // way through the controls.
    const ModalDriver driver = Driving([](TTAEditForm& dialog) { dialog.BBtnOK->click(); });
    EXPECT_TRUE(Type().entries.showEdit(c.record.id));
    const QList<ScriptedHost::Call> edits = host.CallsOf("TTAZJLS_Edit_XT");
    ASSERT_EQ(edits.size(), 1);
    QString expected = c.add;
    // The edit document is the add document with two changes: fhzt turns from 1 to 0 and the id is
    // added at the end. The closing "/>" occurs once, so replacing it appends the attribute in the
    // right place.
    expected.replace(R"(fhzt="1")", R"(fhzt="0")").replace("/>", R"( id="41"/>)");
    EXPECT_EQ(edits[0].params, expected);
    EXPECT_EQ(host.CallsOf("TTAZJLS_Item_XT")[0].params, R"(<Params id="41"/>)");
    EXPECT_TRUE(host.messages.isEmpty());
}

// The alias gives these tests a suite name of their own, so they run for one type per variant and
// not for every cash type; exact documents exist for three codes only.
INSTANTIATE_TEST_SUITE_P(Variants, CashRequest, ::testing::ValuesIn(OneCashCasePerVariant()),
                         CashCaseName);

TEST_P(CashDialog, ANewRecordWithTheDefaultsSendsTheDefaultCodes) {
    host.AnswerOnce("TTAZJLS_Add_XT", 3);
    const ModalDriver driver = Driving([](TTAEditForm& dialog) {
        // The amount is the one field that has to be typed, since zero is refused; everything else
        // in the document is a default.
        Get<TCurrencyEdit>(dialog, "edtJE")->SetValue(10);
        dialog.BBtnOK->click();
    });
    QVariant newId;
    EXPECT_TRUE(Type().entries.showAdd("1", newId));
    const QList<ScriptedHost::Call> adds = host.CallsOf("TTAZJLS_Add_XT");
    ASSERT_EQ(adds.size(), 1);
    // The confirmation date defaults to the host's database date, held as an OLE day number, so it
    // is worked out here and not written as a literal.
    const QString confirmed = OleToDateTime(host.databaseDate).date().toString("yyyyMMdd");
    EXPECT_EQ(adds[0].params,
              QString(R"(<Params lb="%1" ztbh="1" jjdm="F001" rq="20240304" qrrq="%2" en_je="10" )"
                      R"(syr="0" syrlb="1" l_blbz="0" l_fktkbz="0" fhzt="1" l_qc="1" )"
                      R"(en_hksxf="0" l_fhbjsyfp="0" vc_zh=""/>)")
                  .arg(Type().lb)
                  .arg(confirmed));
}

TEST_P(CashDialog, AHiddenPeriodIsStillSent) {
    host.SetParam(1, "JJZCFEKMSFFQ", "0");
    host.AnswerOnce("TTAZJLS_Add_XT", 3);
    const ModalDriver driver = Driving([](TTAEditForm& dialog) {
        EXPECT_TRUE(Get<QWidget>(dialog, "edtqc")->isHidden());
        Get<TCurrencyEdit>(dialog, "edtJE")->SetValue(10);
        dialog.BBtnOK->click();
    });
    QVariant newId;
    EXPECT_TRUE(Type().entries.showAdd("1", newId));
    ASSERT_EQ(host.CallsOf("TTAZJLS_Add_XT").size(), 1);
    // Hiding the period affects only the layout: the input keeps its default 1 and the save still
    // sends it.
    EXPECT_TRUE(AttributesOf(host.CallsOf("TTAZJLS_Add_XT")[0].params)
                    .contains(qMakePair(QString("l_qc"), QString("1"))));
}

TEST_P(CashDialog, RefusedSavesSendNothingAndSayWhy) {
    struct Refusal {
        const char* name;
        double amount;
        QString period;
        Message message;
        QString focused;
    };
    // Each row breaks one rule and keeps the others, so the message can come from that rule alone:
    // the zero amount has a valid period, and the bad periods have an amount of 5. The text
    // "12345" is one character over the limit of four.
    const QList<Refusal> refusals{
        {"ZeroAmount", 0, "1", {"请输入『金额*』", "提示", 48}, "edtJE"},
        {"EmptyPeriod", 5, "", {"期次必须是数字", "提示", 48}, "edtqc"},
        {"LongPeriod", 5, "12345", {"输入期次最多4位，请重新输入", "提示", 64}, "edtqc"},
    };
    for (const Refusal& r : refusals) {
        // One host serves all three rounds, so the message of the round before must go first.
        host.ClearRecords();
        bool stayedOpen = false;
        QString focused;
        const ModalDriver driver = Driving([&](TTAEditForm& dialog) {
            auto* period = Get<TQnEdit>(dialog, "edtqc");
            period->SetMaxLength(8); // a longer text can only come from outside the keyboard
            period->SetText(r.period);
            Get<TCurrencyEdit>(dialog, "edtJE")->SetValue(r.amount);
            dialog.BBtnOK->click();
            // Read inside the steps, because the driver cancels a dialog that is still open as
            // soon as they end. That cancel is also why showAdd returns false below.
            stayedOpen = dialog.isVisible();
            focused = dialog.focusWidget() ? dialog.focusWidget()->objectName() : QString();
        });
        QVariant newId;
        EXPECT_FALSE(Type().entries.showAdd("1", newId)) << r.name;
        EXPECT_TRUE(stayedOpen) << r.name;
        EXPECT_EQ(focused, r.focused) << r.name;
        EXPECT_TRUE(host.CallsOf("TTAZJLS_Add_XT").isEmpty()) << r.name;
        EXPECT_EQ(host.messages, QList<Message>{r.message}) << r.name;
    }
}

TEST_P(CashDialog, TheShareClassFollowsTheBooksRule) {
    const QList<std::tuple<QString, bool>> rules{{"2", false}, {"5", true}, {"0", false}};
    for (const auto& [rule, free] : rules) {
        host.SetParam(1, "PTSZ_SFJGHFJ", rule);
        const std::unique_ptr<TTAEditForm> dialog = Dialog();
        dialog->SetEditMode(EditMode::New);
        auto* shareClass = Get<TqnComboBoxValue>(*dialog, "cbFelb");
        // Set before InitControls and different from the default 1, so a reset can be seen: rule 5
        // keeps the 3 and leaves the control editable, while rules 2 and 0 put back 1 and lock it.
        shareClass->SetValue("3");
        dialog->InitControls(TTAEditForm::ifBook);
        EXPECT_EQ(shareClass->Value(), free ? "3" : "1") << rule.toStdString();
        EXPECT_EQ(IsReadOnly(shareClass), !free) << rule.toStdString();
    }
}

TEST_P(CashDialog, ParametersNameTheDateAndHideTheBeneficiary) {
    host.SetParam(1, "TAQS_SFAGZRQS", "2");
    host.SetParam(1, "TAQS_SYLMXHSBZ", "N");
    const std::unique_ptr<TTAEditForm> dialog = NewDialogOnBook1(true);
    EXPECT_EQ(LabelOf(*dialog, "dtpYWRQ")->text(), "定价日期");
    EXPECT_TRUE(Get<QWidget>(*dialog, "cbbSYR")->isHidden());
    EXPECT_EQ(dialog->height(), 372); // the beneficiary is not counted
    // Both parameters were set for book 1 only, so changing to book 2 must undo the date's other
    // name and bring the beneficiary back.
    Get<TqnComboBook>(*dialog, "cbZT")->SetValue("2");
    EXPECT_EQ(LabelOf(*dialog, "dtpYWRQ")->text(), "销售日期");
    EXPECT_FALSE(Get<QWidget>(*dialog, "cbbSYR")->isHidden());
}

TEST_P(CashDialog, TheConfirmDateMovesTheSalesDateOnlyInNewAndEditMode) {
    for (EditMode mode : {EditMode::New, EditMode::View}) {
        const std::unique_ptr<TTAEditForm> dialog = Dialog();
        dialog->SetEditMode(mode);
        auto* sold = Get<TDateTimePicker>(*dialog, "dtpYWRQ");
        sold->SetDate(QDate(2020, 1, 1));
        // The host's scripted date differs from both the starting date and the confirmation date,
        // so 7 June in the sales date can only have come from the host. In view mode the 2020 date
        // must stay.
        host.offsetDate = QDate(2024, 6, 7);
        Get<TDateTimePicker>(*dialog, "dtpQRRQ")->SetDate(QDate(2024, 6, 10));
        EXPECT_EQ(sold->Date(), mode == EditMode::New ? QDate(2024, 6, 7) : QDate(2020, 1, 1));
    }
}

// Runs the suite for every case in the cash table, so expectations that differ by variant have to
// be worked out from Type() inside the tests.
INSTANTIATE_TEST_SUITE_P(Cash, CashDialog, ::testing::ValuesIn(CashTypeCases()), CashCaseName);

} // namespace
