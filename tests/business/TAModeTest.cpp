/*
 * Checks what the edit mode decides in the TA dialog: captions, the OK button, read-only inputs,
 * the content of the item request and whether the sales date follows the confirmation date. It
 * also covers required inputs and key filters. Most tests build a fresh dialog per case, because a
 * mode leaves its state in the controls; captions that depend on a loaded record are read through
 * a ModalDriver while the entry function runs. Host records are cleared wherever calls or messages
 * are counted per case.
 */
#include "platform/hostlib/TqnComboBook.h"
#include "platform/toolkit/ControlProps.h"
#include "platform/toolkit/ModalRunner.h"
#include "platform/toolkit/TCurrencyEdit.h"
#include "platform/toolkit/TDateTimePicker.h"
#include "tests/business/TATypeCases.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using Message = ScriptedHost::Message;
using TAMode = TATest;

// One row of the mode table: the caption word, the state of the OK button, whether inputs are
// locked, and the entry id expected on the book control.
struct ModeCase {
    EditMode mode;
    const char* word;
    bool okVisible;
    const char* okCaption;
    bool readOnly;
    int entryId;
};

TEST_P(TAMode, SetsCaptionsButtonAndInputsByMode) {
    // View and Verify both lock the inputs and give entry id 0, but only Verify keeps a visible
    // button, captioned 复核. New and Edit differ in the caption word alone.
    const QList<ModeCase> modes{{EditMode::View, "查看", false, "确定", true, 0},
                                {EditMode::New, "新增", true, "确定", false, 1},
                                {EditMode::Edit, "编辑", true, "确定", false, 1},
                                {EditMode::Verify, "复核", true, "复核", true, 0}};
    for (const ModeCase& c : modes) {
        const std::unique_ptr<TTAEditForm> dialog = Dialog();
        dialog->SetEditMode(c.mode);
        const QString title = Type().name + "－" + c.word;
        EXPECT_EQ(dialog->windowTitle(), title);
        EXPECT_EQ(dialog->LabelTitle->text(), title);
        EXPECT_EQ(dialog->LabelDesc->text(), c.word + Type().name + "信息");
        // isHidden reads the explicit hidden state, so it works although this dialog is never
        // shown; isVisible would be false in every mode.
        EXPECT_EQ(dialog->BBtnOK->isHidden(), !c.okVisible) << c.word;
        EXPECT_EQ(dialog->BBtnOK->text(), c.okCaption);
        EXPECT_EQ(IsReadOnly(Get<TCurrencyEdit>(*dialog, "edtSGSL")), c.readOnly) << c.word;
        EXPECT_EQ(Get<TqnComboBook>(*dialog, "cbZT")->EntryID(), c.entryId);
    }
}

TEST_P(TAMode, VerifyCaptionFollowsTheModificationFlag) {
    // Flags 1 to 3 put the kind of change in front of 复核, while flag 0 leaves the plain word.
    const QList<std::pair<int, QString>> flags{
        {1, "新增复核"}, {2, "修改复核"}, {3, "删除复核"}, {0, "复核"}};
    for (const auto& [flag, word] : flags) {
        Subscription record;
        record.flag = flag;
        host.Answer("RIViru_Item_XT", 0, ItemAnswer({record}));
        QString caption;
        QString title;
        QString description;
        // The texts are copied out while the dialog runs, since the test has no handle on it
        // outside the driver. Answering mrCancel makes showVerify return false.
        const ModalDriver driver([&](QDialog* shown) {
            auto* dialog = static_cast<TTAEditForm*>(shown);
            caption = dialog->windowTitle();
            title = dialog->LabelTitle->text();
            description = dialog->LabelDesc->text();
            return mrCancel;
        });
        EXPECT_FALSE(Type().entries.showVerify(record.id));
        EXPECT_EQ(caption, Type().name + "－" + word);
        EXPECT_EQ(title, caption);
        // Only the titles follow the flag; the description keeps the plain word for all four.
        EXPECT_EQ(description, "复核" + Type().name + "信息");
    }
}

TEST_P(TAMode, VerifyWithoutVerificationOpensNothing) {
    SetVerify(false);
    // The mode error has to come before anything else: no dialog, no item request, just the one
    // message.
    const ModalDriver driver([](QDialog*) { return mrOk; });
    EXPECT_FALSE(Type().entries.showVerify(41));
    EXPECT_EQ(driver.Calls(), 0);
    EXPECT_TRUE(host.CallsOf("RIViru_Item_XT").isEmpty());
    EXPECT_EQ(host.messages,
              (QList<Message>{{"复核模式错误，未获取到复核模式！", "复核模式", 16}}));
}

// With verification on, Verify mode asks with the action View, the same as viewing. With it off,
// the request holds nothing but the id.
TEST_P(TAMode, AnItemRequestCarriesTheActionOnlyWithVerification) {
    const QList<std::tuple<bool, EditMode, Attributes>> cases{
        {true, EditMode::View, {{"id", "41"}, {"Action", "View"}}},
        {true, EditMode::Edit, {{"id", "41"}, {"Action", "Edit"}}},
        {true, EditMode::Verify, {{"id", "41"}, {"Action", "View"}}},
        {false, EditMode::View, {{"id", "41"}}},
        {false, EditMode::Edit, {{"id", "41"}}},
    };
    host.Answer("RIViru_Item_XT", 0, ItemAnswer({Subscription{}}));
    for (const auto& [verify, mode, attributes] : cases) {
        // Switched before the dialog is created, so the dialog starts with the setting under test.
        SetVerify(verify);
        host.ClearRecords();
        const std::unique_ptr<TTAEditForm> dialog = Dialog();
        dialog->SetRecordID(41);
        dialog->SetEditMode(mode);
        EXPECT_TRUE(dialog->LoadItem());
        ASSERT_EQ(host.CallsOf("RIViru_Item_XT").size(), 1);
        EXPECT_EQ(host.CallsOf("RIViru_Item_XT")[0].params, ParamsText(attributes));
    }
}

TEST_P(TAMode, TheConfirmationDateMovesTheSalesDateOnlyInNewAndEditMode) {
    for (EditMode mode : {EditMode::View, EditMode::New, EditMode::Edit, EditMode::Verify}) {
        const std::unique_ptr<TTAEditForm> dialog = Dialog();
        dialog->SetEditMode(mode);
        auto* sold = Get<TDateTimePicker>(*dialog, "dtpYWRQ");
        // A date far from the scripted answer, so that a sales date that moved cannot be mistaken
        // for one that stayed.
        sold->SetDate(QDate(2020, 1, 1));
        // Creating a dialog already asks for one offset date; clearing here leaves only the call
        // caused by the change below.
        host.ClearRecords();
        host.offsetDate = QDate(2024, 6, 7);
        Get<TDateTimePicker>(*dialog, "dtpQRRQ")->SetDate(QDate(2024, 6, 10));
        const bool moves = mode == EditMode::New || mode == EditMode::Edit;
        ASSERT_EQ(host.CallsOf("Get_Fund_DateOffset").size(), moves ? 1 : 0);
        EXPECT_EQ(sold->Date(), moves ? QDate(2024, 6, 7) : QDate(2020, 1, 1));
        if (moves) {
            // Dates travel as day numbers counted from 1899-12-30: 2024-06-10 is 45453. The offset
            // -1 asks for an earlier day, and the host answers with the scripted 2024-06-07.
            EXPECT_EQ(AttributesOf(host.CallsOf("Get_Fund_DateOffset")[0].params),
                      (Attributes{{"FundID", "1"}, {"Date", "45453"}, {"Offset", "-1"}}));
        }
    }
}

TEST_P(TAMode, TheConfirmationDateStartsAtTheBusinessDate) {
    // Day 45500 is 2024-07-27; the fraction .75 is the time of day, 18:00, and must not affect the
    // date. It is set before creation because the dialog reads it then.
    host.databaseDate = 45500.75;
    const std::unique_ptr<TTAEditForm> dialog = Dialog();
    EXPECT_EQ(Get<TDateTimePicker>(*dialog, "dtpQRRQ")->Date(), QDate(2024, 7, 27));
    ASSERT_EQ(host.CallsOf("Get_Fund_DateOffset").size(), 1);
    EXPECT_EQ(Get<TDateTimePicker>(*dialog, "dtpYWRQ")->Date(), host.offsetDate);
}

TEST_P(TAMode, RequiredFieldsAreNamedByTheirLabels) {
    // The label wording depends on the type: codes starting with SG say 申购, the others 认购.
    const QString quantity = Type().code.startsWith("SG") ? "申购数量*" : "认购数量*";
    const QString amount = Type().code.startsWith("SG") ? "申购金额*" : "认购金额*";
    // With both values zero only the quantity is reported, so the check stops at the first empty
    // input, and quantity comes before amount.
    const QList<std::tuple<double, double, QString, QString>> cases{
        {0, 5, quantity, "edtSGSL"}, {5, 0, amount, "edtSGJE"}, {0, 0, quantity, "edtSGSL"}};
    for (const auto& [sgsl, sgje, label, focused] : cases) {
        host.ClearRecords();
        const std::unique_ptr<TTAEditForm> dialog = Dialog();
        dialog->SetEditMode(EditMode::New);
        dialog->show();
        Get<TCurrencyEdit>(*dialog, "edtSGSL")->SetValue(sgsl);
        Get<TCurrencyEdit>(*dialog, "edtSGJE")->SetValue(sgje);
        EXPECT_FALSE(dialog->notNullValue());
        EXPECT_EQ(host.messages, (QList<Message>{{"请输入『" + label + "』", "提示", 48}}));
        // A refusal also moves the focus to the input that the message names.
        EXPECT_EQ(dialog->focusWidget(), dialog->findChild<QWidget*>(focused));
    }
}

TEST_P(TAMode, PeriodAndShareLevelTakeOnlyTheirKeys) {
    const std::unique_ptr<TTAEditForm> dialog = Dialog();
    dialog->SetEditMode(EditMode::New);
    auto* period = Get<QLineEdit>(*dialog, "edtqc");
    auto* level = Get<QLineEdit>(*dialog, "edtfejb");
    // Emptied first, so that the expected text consists of typed keys only.
    period->clear();
    // The letter and the dash are dropped and the length ends at four digits, so "1a2-34567"
    // leaves "1234".
    QTest::keyClicks(period, "1a2-34567");
    EXPECT_EQ(period->text(), "1234");
    // The digit is refused, "b" is taken in its own case, and "C" no longer fits because the field
    // holds one character.
    QTest::keyClicks(level, "9bC");
    EXPECT_EQ(level->text(), "b");
}

INSTANTIATE_TEST_SUITE_P(Types, TAMode, ::testing::ValuesIn(TATypeCases()), CaseName);

} // namespace
