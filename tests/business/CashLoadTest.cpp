/*
 * Loads cash records into the edit dialog for editing, viewing and verification, and checks the
 * shown values, the marked differences and the requests sent. Each test first puts an item answer
 * into the scripted host. It then either loads a dialog directly through the fixture or goes
 * through the type's entry functions, where a ModalDriver acts as the user. The host's recorded
 * calls and messages show what was asked, saved or reported.
 */
#include "platform/hostlib/TqnComboBook.h"
#include "platform/toolkit/ControlProps.h"
#include "platform/toolkit/ModalRunner.h"
#include "platform/toolkit/TComboBox.h"
#include "platform/toolkit/TCurrencyEdit.h"
#include "platform/toolkit/TDateTimePicker.h"
#include "platform/toolkit/TqnComboBoxValue.h"
#include "tests/business/CashTest.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

using Message = ScriptedHost::Message;

// A null widget counts as not red, so the result of a failed lookup can be passed in.
bool IsRed(const QWidget* widget) {
    return widget && FontColor(widget) == ColorOf(clRed);
}

class CashLoad : public CashTest {
protected:
    // Loads record 41 without showing the dialog modally. The id and mode are set before LoadItem
    // because the request carries both, and the item answer must already be in the host.
    std::unique_ptr<TTAEditForm> Loaded(EditMode mode) {
        std::unique_ptr<TTAEditForm> dialog = Dialog();
        dialog->SetRecordID(41);
        dialog->SetEditMode(mode);
        EXPECT_TRUE(dialog->LoadItem());
        return dialog;
    }
    // Walks the type's declared pairs, so the names come back in declaration order, and the
    // expected lists must follow that order too.
    QStringList RedControls(const TTAEditForm& dialog) const {
        QStringList red;
        for (const TAItemPair& pair : dialog.Type().dialog.pairs)
            if (IsRed(dialog.findChild<QWidget*>(pair.control)))
                red.append(pair.control);
        return red;
    }
    void AnswerItem(const QList<CashRecord>& rows) {
        host.Answer("TTAZJLS_Item_XT", 0, CashItemAnswer(Type().variant, rows));
    }
};

// A record whose yes/no fields are all "是".
CashRecord AllYes() {
    CashRecord record;
    record.supplementary = "1";
    record.refund = "1";
    record.returnFlag = "1";
    return record;
}

TEST_P(CashLoad, YesLoadsAsYesAndIsSavedBackAsOne) {
    AnswerItem({AllYes()});
    const ModalDriver driver([](QDialog* dialog) {
        auto& form = *static_cast<TTAEditForm*>(dialog);
        EXPECT_EQ(Get<TqnComboBoxValue>(form, "cbsfbl")->currentText(), "是");
        EXPECT_EQ(Get<TqnComboBoxValue>(form, "cbfktkbz")->currentText(), "是");
        // The return flag exists in the Flag variant alone, so it is looked up without demanding
        // that it is there.
        if (auto* flag = form.findChild<TqnComboBoxValue*>("cbfhbjsyfp")) {
            EXPECT_EQ(flag->currentText(), "是");
        }
        // The click saves and closes the dialog; its result then becomes the driver's answer to
        // the modal call.
        form.BBtnOK->click();
        return form.result();
    });
    EXPECT_TRUE(Type().entries.showEdit(41));
    const QList<ScriptedHost::Call> edits = host.CallsOf("TTAZJLS_Edit_XT");
    ASSERT_EQ(edits.size(), 1);
    const Attributes sent = AttributesOf(edits[0].params);
    const auto value = [&](const QString& name) {
        for (const auto& [key, text] : sent)
            if (key == name)
                return text;
        // A marker text keeps a missing attribute apart from one sent empty.
        return QString("<absent>");
    };
    EXPECT_EQ(value("l_blbz"), "1");
    EXPECT_EQ(value("l_fktkbz"), "1");
    // The attribute is sent by all variants: those without the control send 0, and the fee below
    // follows the same rule.
    EXPECT_EQ(value("l_fhbjsyfp"), Type().variant == CashVariant::Flag ? "1" : "0");
    EXPECT_EQ(value("en_hksxf"), Type().variant == CashVariant::Fee ? "1.5" : "0");
    EXPECT_EQ(value("vc_zh"), "0");
    EXPECT_EQ(value("l_qc"), "12");
    EXPECT_EQ(value("syrlb"), "2");
    EXPECT_EQ(sent.last(), qMakePair(QString("id"), QString("41")));
    EXPECT_EQ(host.CallsOf("TTAZJLS_Item_XT")[0].params, R"(<Params id="41" Action="Edit"/>)");
    EXPECT_TRUE(host.messages.isEmpty());
}

TEST_P(CashLoad, APendingModificationShowsTheChangedRowAndMarksTheDifferences) {
    CashRecord changed = AllYes();
    changed.flag = 2;
    changed.amount = 3000;
    changed.fee = 2.5;
    // The first row is the record as it stands and the second the pending change. The dialog has
    // to open on the second, with RadioButton2 checked.
    AnswerItem({CashRecord{}, changed});
    const std::unique_ptr<TTAEditForm> dialog = Loaded(EditMode::Verify);
    EXPECT_EQ(dialog->windowTitle(), Type().name + "－修改复核");
    EXPECT_EQ(dialog->LabelTitle->text(), Type().name + "－修改复核");
    EXPECT_FALSE(dialog->VerifyPanel->isHidden());
    EXPECT_TRUE(dialog->RadioButton2->isChecked());
    EXPECT_EQ(Get<TCurrencyEdit>(*dialog, "edtJE")->Value(), 3000);
    // Amount, supplementary and refund differ in all variants. The fee (1.5 against 2.5) and the
    // return flag differ too, but show only where the dialog has their control.
    QStringList expected{"edtJE", "cbsfbl", "cbfktkbz"};
    if (Type().variant == CashVariant::Fee)
        expected.append("edthksxf");
    if (Type().variant == CashVariant::Flag)
        expected.append("cbfhbjsyfp");
    EXPECT_EQ(RedControls(*dialog), expected);
    EXPECT_TRUE(IsRed(LabelOf(*dialog, "cbsfbl")));
    // The share class is 2 in both rows, so its label stays unmarked.
    EXPECT_FALSE(IsRed(LabelOf(*dialog, "cbFelb")));
    EXPECT_TRUE(host.messages.isEmpty());
    ASSERT_EQ(host.CallsOf("TTAZJLS_Item_XT").size(), 1);
    // Verification asks with Action View, whereas editing asks with Action Edit.
    EXPECT_EQ(host.CallsOf("TTAZJLS_Item_XT")[0].params, R"(<Params id="41" Action="View"/>)");
}

TEST_P(CashLoad, SwitchingToTheBaseRowKeepsTheMarks) {
    CashRecord changed = AllYes();
    changed.flag = 2;
    changed.amount = 3000;
    AnswerItem({CashRecord{}, changed});
    const std::unique_ptr<TTAEditForm> dialog = Loaded(EditMode::Verify);
    const QStringList marked = RedControls(*dialog);
    // Shows the first row again, with 2000.25 and 0. The marks must stay, because they tell how
    // the two rows differ and not which one is shown.
    dialog->RadioButton1->click();
    EXPECT_EQ(Get<TCurrencyEdit>(*dialog, "edtJE")->Value(), 2000.25);
    EXPECT_EQ(Get<TqnComboBoxValue>(*dialog, "cbsfbl")->Value(), "0");
    EXPECT_EQ(RedControls(*dialog), marked);
    dialog->RadioButton2->click();
    EXPECT_EQ(Get<TqnComboBoxValue>(*dialog, "cbsfbl")->Value(), "1");
    EXPECT_EQ(host.CallsOf("RIViru_GetJJDM").size(), 1); // the same book needs no new lookups
}

TEST_P(CashLoad, VerifySendsTheIdOnlyToTheCashService) {
    CashRecord record;
    record.flag = 1;
    AnswerItem({record});
    const ModalDriver driver([](QDialog* dialog) {
        static_cast<TTAEditForm*>(dialog)->BBtnOK->click();
        return dialog->result();
    });
    EXPECT_TRUE(Type().entries.showVerify(41));
    const QList<ScriptedHost::Call> verifies = host.CallsOf("TTAZJLS_Verify_XT");
    ASSERT_EQ(verifies.size(), 1);
    // The whole text is compared, so any further attribute would fail the test.
    EXPECT_EQ(verifies[0].params, R"(<Params id="41"/>)");
}

TEST_P(CashLoad, VerifyWithoutVerificationOpensNothing) {
    // The mode is tested before anything is loaded: one message appears, no dialog opens and no
    // item is requested.
    SetVerify(false);
    const ModalDriver driver([](QDialog*) { return mrOk; });
    EXPECT_FALSE(Type().entries.showVerify(41));
    EXPECT_EQ(driver.Calls(), 0);
    EXPECT_EQ(host.messages,
              (QList<Message>{{"复核模式错误，未获取到复核模式！", "复核模式", 16}}));
    EXPECT_TRUE(host.CallsOf("TTAZJLS_Item_XT").isEmpty());
}

TEST_P(CashLoad, AnItemAnswerWithoutRowsOpensNoDialog) {
    AnswerItem({});
    const ModalDriver driver([](QDialog*) { return mrOk; });
    for (auto show : {Type().entries.showEdit, Type().entries.showView}) {
        // Clears the message of the previous pass, so that each entry function must report exactly
        // one of its own.
        host.ClearRecords();
        EXPECT_FALSE(show(41));
        ASSERT_EQ(host.messages.size(), 1);
        EXPECT_EQ(host.messages[0].title, "获取TA申购数据");
        EXPECT_EQ(host.messages[0].flags, 16);
        EXPECT_FALSE(host.messages[0].text.isEmpty());
    }
    EXPECT_EQ(driver.Calls(), 0);
}

TEST_P(CashLoad, AFailedItemRequestIsReportedUnderTheLoadTitle) {
    host.Answer("TTAZJLS_Item_XT", -1, QString(), "记录已锁定");
    const ModalDriver driver([](QDialog*) { return mrOk; });
    EXPECT_FALSE(Type().entries.showView(41));
    // A failed request shows the host's own text with flags 48, while an answer without rows is
    // reported with 16.
    EXPECT_EQ(host.messages, (QList<Message>{{"记录已锁定", "获取TA申购数据", 48}}));
}

TEST_P(CashLoad, LoadingKeepsTheRecordsValuesOverTheBookDefaults) {
    CashRecord record = AllYes();
    // Book, fund, share class and sales date all differ from the CashRecord defaults, so a value
    // put back by the book's set-up would be noticed.
    record.book = 2;
    record.fund = "F201";
    record.shareClass = "3";
    // The confirmation date stays at 5 March 2024. Setting it brings the sales date along, so the
    // older sales date survives only if it is applied afterwards.
    record.sold = QDate(2023, 12, 29);
    // Has to be set before loading; with 0 for book 2 the period field is hidden.
    host.SetParam(2, "JJZCFEKMSFFQ", "0");
    AnswerItem({record});
    const std::unique_ptr<TTAEditForm> dialog = Loaded(EditMode::Edit);
    EXPECT_EQ(Get<TqnComboBook>(*dialog, "cbZT")->Value(), "2");
    EXPECT_EQ(Get<TComboBox>(*dialog, "cbJJDM")->Text(), "F201");
    EXPECT_EQ(Get<TqnComboBoxValue>(*dialog, "cbFelb")->Value(), "3");
    EXPECT_EQ(Get<TDateTimePicker>(*dialog, "dtpYWRQ")->Date(), QDate(2023, 12, 29));
    EXPECT_TRUE(Get<QWidget>(*dialog, "edtqc")->isHidden());
    EXPECT_EQ(Get<TqnComboBoxValue>(*dialog, "cbbfzh")->Value(), "0");
    EXPECT_TRUE(host.messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cash, CashLoad, ::testing::ValuesIn(CashTypeCases()), CashCaseName);

} // namespace
