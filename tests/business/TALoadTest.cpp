/*
 * Checks how the TA edit dialog loads a record: which of the answered rows it shows, when it
 * offers the switch between base and changed data, and when it does not open at all. Each test
 * scripts the RIViru_Item_XT answer on the shared host before the dialog loads, because loading
 * reads that script. Loaded then returns a filled dialog and RedControls names the inputs marked
 * as different. The tests run once for each entry of TATypeCases.
 */
#include "platform/hostlib/TqnComboBook.h"
#include "platform/toolkit/ControlProps.h"
#include "platform/toolkit/ModalRunner.h"
#include "platform/toolkit/TComboBox.h"
#include "platform/toolkit/TCurrencyEdit.h"
#include "platform/toolkit/TqnComboBoxValue.h"
#include "tests/business/TATypeCases.h"

#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

using Message = ScriptedHost::Message;

// A null widget counts as not red, so RedControls can pass on a name lookup that found nothing.
bool IsRed(const QWidget* widget) {
    return widget && FontColor(widget) == ColorOf(clRed);
}

class TALoad : public TATest {
protected:
    // A pending modification: the changed row first, then the base row.
    void AnswerPendingPair(const Subscription& changed, const Subscription& base) {
        // The base row goes into the answer ahead of the changed one, the reverse of the
        // parameters. WithoutVerificationTheFirstRowLoadsAsItIs depends on this order, as it
        // expects the base quantity from the first row.
        host.Answer("RIViru_Item_XT", 0, ItemAnswer({base, changed}));
    }
    // Id and mode are set before LoadItem because the item request is built from both. A failed
    // load is recorded as a test failure, but the dialog is still returned.
    std::unique_ptr<TTAEditForm> Loaded(EditMode mode) {
        std::unique_ptr<TTAEditForm> dialog = Dialog();
        dialog->SetRecordID(41);
        dialog->SetEditMode(mode);
        EXPECT_TRUE(dialog->LoadItem());
        return dialog;
    }
    // Walks the type's pair table, so the names come in table order and expected lists must be
    // written in that order.
    QStringList RedControls(const TTAEditForm& dialog) const {
        QStringList red;
        for (const TAItemPair& pair : Type().type().dialog.pairs)
            if (IsRed(dialog.findChild<QWidget*>(pair.control)))
                red.append(pair.control);
        return red;
    }
};

// Flag 2 marks a pending modification. Against a default Subscription the quantity is 1200 instead
// of 1000.5 and the fund F001 instead of F002; the completion date differs too.
Subscription Changed() {
    Subscription changed;
    changed.flag = 2;
    changed.quantity = 1200;
    changed.fund = "F001";
    changed.completed = QDate(2024, 5, 1);
    return changed;
}

TEST_P(TALoad, AVerifiedModificationShowsTheChangedRowAndMarksTheDifferences) {
    AnswerPendingPair(Changed(), Subscription{});
    const std::unique_ptr<TTAEditForm> dialog = Loaded(EditMode::Verify);
    EXPECT_EQ(dialog->windowTitle(), Type().name + "－修改复核");
    EXPECT_FALSE(dialog->VerifyPanel->isHidden());
    EXPECT_TRUE(dialog->RadioButton2->isChecked());
    EXPECT_EQ(Get<TCurrencyEdit>(*dialog, "edtSGSL")->Value(), 1200);
    // The completion date differs for every type, but a mark is expected only where the type has
    // completion.
    QStringList expected{"cbJJDM", "edtSGSL"};
    if (Type().completion)
        expected.append("dtpBlwcrq");
    EXPECT_EQ(RedControls(*dialog), expected);
    // A label takes the colour of its input. The amount is the same in both rows, so its label
    // stays unmarked.
    EXPECT_TRUE(IsRed(LabelOf(*dialog, "edtSGSL")));
    EXPECT_FALSE(IsRed(LabelOf(*dialog, "edtSGJE")));
}

TEST_P(TALoad, SwitchingRowsShowsTheBaseDataAndKeepsTheMarks) {
    AnswerPendingPair(Changed(), Subscription{});
    const std::unique_ptr<TTAEditForm> dialog = Loaded(EditMode::Verify);
    // Taken before the first click, so that the marks can be compared after the displayed row has
    // changed.
    const QStringList marked = RedControls(*dialog);
    dialog->RadioButton1->click();
    EXPECT_EQ(Get<TCurrencyEdit>(*dialog, "edtSGSL")->Value(), 1000.5);
    EXPECT_EQ(Get<TComboBox>(*dialog, "cbJJDM")->Text(), "F002");
    EXPECT_EQ(RedControls(*dialog), marked);
    dialog->RadioButton2->click();
    EXPECT_EQ(Get<TCurrencyEdit>(*dialog, "edtSGSL")->Value(), 1200);
    EXPECT_EQ(Get<TComboBox>(*dialog, "cbJJDM")->Text(), "F001");
    // Rows of the same book need no new lookups.
    EXPECT_EQ(host.CallsOf("RIViru_GetJJDM").size(), 1);
}

TEST_P(TALoad, ABaseRowInAnotherBookReloadsTheBookLists) {
    // F201 is a fund of book 2, so the base row can be shown only after that book's fund list has
    // been fetched.
    Subscription base;
    base.book = 2;
    base.fund = "F201";
    AnswerPendingPair(Changed(), base);
    const std::unique_ptr<TTAEditForm> dialog = Loaded(EditMode::Verify);
    EXPECT_TRUE(RedControls(*dialog).contains("cbZT"));
    // Drops the lookups made while loading, so the single RIViru_GetJJDM call counted below comes
    // from the click.
    host.ClearRecords();
    dialog->RadioButton1->click();
    EXPECT_EQ(Get<TqnComboBook>(*dialog, "cbZT")->Value(), "2");
    EXPECT_EQ(Get<TComboBox>(*dialog, "cbJJDM")->Items(), QStringList{"F201"});
    EXPECT_EQ(Get<TComboBox>(*dialog, "cbJJDM")->Text(), "F201");
    EXPECT_TRUE(Get<QWidget>(*dialog, "cbbSjly")->isHidden()); // book 2 has no trust groups
    ASSERT_EQ(host.CallsOf("RIViru_GetJJDM").size(), 1);
    EXPECT_EQ(AttributesOf(host.CallsOf("RIViru_GetJJDM")[0].params), (Attributes{{"ztbh", "2"}}));
    // Going back to the changed row must also bring back what depends on its book: the fund and
    // the trust group input with its value.
    dialog->RadioButton2->click();
    EXPECT_EQ(Get<TComboBox>(*dialog, "cbJJDM")->Text(), "F001");
    EXPECT_FALSE(Get<QWidget>(*dialog, "cbbSjly")->isHidden());
    EXPECT_EQ(Get<TqnComboBoxValue>(*dialog, "cbbSjly")->Value(), "8");
}

TEST_P(TALoad, AViewedModificationOffersTheViewButKeepsItsCaption) {
    AnswerPendingPair(Changed(), Subscription{});
    const std::unique_ptr<TTAEditForm> dialog = Loaded(EditMode::View);
    EXPECT_EQ(dialog->windowTitle(), Type().name + "－查看");
    EXPECT_FALSE(dialog->VerifyPanel->isHidden());
}

TEST_P(TALoad, NewAndDeletedRecordsHaveNoVerificationView) {
    for (int flag : {1, 3}) {
        // Flags 1 and 3 come with a single row, so there is no second row to compare or mark.
        Subscription record;
        record.flag = flag;
        host.Answer("RIViru_Item_XT", 0, ItemAnswer({record}));
        const std::unique_ptr<TTAEditForm> dialog = Loaded(EditMode::Verify);
        EXPECT_TRUE(dialog->VerifyPanel->isHidden()) << flag;
        EXPECT_TRUE(RedControls(*dialog).isEmpty()) << flag;
    }
}

TEST_P(TALoad, WithoutVerificationTheFirstRowLoadsAsItIs) {
    SetVerify(false);
    AnswerPendingPair(Changed(), Subscription{});
    const std::unique_ptr<TTAEditForm> dialog = Loaded(EditMode::Edit);
    // 1000.5 is the base quantity; the changed row's 1200 would mean that the second row was
    // taken.
    EXPECT_EQ(Get<TCurrencyEdit>(*dialog, "edtSGSL")->Value(), 1000.5);
    EXPECT_TRUE(dialog->VerifyPanel->isHidden());
    EXPECT_EQ(dialog->windowTitle(), Type().name + "－编辑");
}

TEST_P(TALoad, LoadingDoesNotLetDefaultsOverwriteTheRecord) {
    // Set before the dialog is created. Class 3 and level C contradict what this book forces, so
    // their survival shows that the record wins.
    host.SetParam(1, "PTSZ_SFJGHFJ", "0"); // a book that forces class 1 and no level
    Subscription record;
    record.shareClass = "3";
    record.shareLevel = "C";
    host.Answer("RIViru_Item_XT", 0, ItemAnswer({record}));
    const std::unique_ptr<TTAEditForm> dialog = Loaded(EditMode::Edit);
    EXPECT_EQ(Get<TqnComboBoxValue>(*dialog, "cbFelb")->Value(), "3");
    EXPECT_EQ(Get<QLineEdit>(*dialog, "edtfejb")->text(), "C");
    EXPECT_EQ(Get<QDateTimeEdit>(*dialog, "dtpYWRQ")->date(), record.sold);
    // A count of one means that filling the confirmation date from the record did not request
    // another sales date, which would have replaced the loaded one.
    EXPECT_EQ(host.CallsOf("Get_Fund_DateOffset").size(), 1); // at creation only
}

TEST_P(TALoad, AnItemAnswerWithoutRowsOpensNoDialog) {
    host.Answer("RIViru_Item_XT", 0, ItemAnswer({}));
    // The driver would accept a dialog and count it, so zero calls proves that none was shown.
    const ModalDriver driver([](QDialog*) { return mrOk; });
    EXPECT_FALSE(Type().entries.showEdit(41));
    EXPECT_EQ(driver.Calls(), 0);
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages[0].title, "获取TA申购数据");
    EXPECT_EQ(host.messages[0].flags, 16);
    EXPECT_FALSE(host.messages[0].text.isEmpty());
}

TEST_P(TALoad, AFailedItemRequestOpensNoDialog) {
    // This answer serves all three entry functions below, which is why the same message is
    // expected three times.
    host.Answer("RIViru_Item_XT", -1, QString(), "记录已锁定");
    const ModalDriver driver([](QDialog*) { return mrOk; });
    for (auto entry : {Type().entries.showEdit, Type().entries.showView, Type().entries.showVerify})
        EXPECT_FALSE(entry(41));
    EXPECT_EQ(driver.Calls(), 0);
    EXPECT_EQ(host.messages, QList<Message>(3, {"记录已锁定", "获取TA申购数据", 48}));
    EXPECT_TRUE(host.CallsOf("RIViru_Edit_XT").isEmpty());
}

TEST_P(TALoad, ANullIdOpensNothing) {
    const ModalDriver driver([](QDialog*) { return mrOk; });
    // Neither an empty variant nor the text "x" is usable as an id, and both must be turned away
    // before any item request is sent.
    EXPECT_FALSE(Type().entries.showEdit(QVariant()));
    EXPECT_FALSE(Type().entries.showView("x"));
    EXPECT_EQ(driver.Calls(), 0);
    EXPECT_TRUE(host.CallsOf("RIViru_Item_XT").isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Types, TALoad, ::testing::ValuesIn(TATypeCases()), CaseName);

} // namespace
