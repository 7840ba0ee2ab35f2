/*
 * Checks the dialog of the type FEZZBGJ: where its controls stand, how the last row reacts to the
 * chosen book, and what it sends when a record is added. The layout tests create a dialog on book
 * 1 with the beneficiary and trust group items switched on or off, then compare places and height.
 * The request tests go through the type's entry functions and read the calls that the scripted
 * host recorded.
 */
#include "platform/hostlib/TqnComboBook.h"
#include "platform/toolkit/ModalRunner.h"
#include "platform/toolkit/TCurrencyEdit.h"
#include "platform/toolkit/TDateTimePicker.h"
#include "platform/toolkit/TqnComboBoxValue.h"
#include "tests/business/TAOtherTypes.h"

#include <QLabel>
#include <QPushButton>

namespace {

class FEZZBGJ : public TATest {
protected:
    // Hides the base function of the same name and fixes the parameter that controls the
    // beneficiary, turning the bool into the Y or N it expects.
    std::unique_ptr<TTAEditForm> NewDialogOnBook1(bool beneficiaryShown, bool trustGroups) {
        return TATest::NewDialogOnBook1("TAQS_SYLMXHSBZ", beneficiaryShown ? "Y" : "N",
                                        trustGroups);
    }
};

// Both items share one row, as the equal 176 and 180 show, and these places serve the layout tests
// below.
constexpr Place kBeneficiaryHome{88, 176, 24, 180};
constexpr Place kTrustHome{408, 176, 344, 180};

// Two switches and the height and places they must lead to.
struct LayoutCase {
    const char* name;
    bool beneficiaryShown;
    bool trustGroups;
    int height;
    Place beneficiary, trust;
};

// Both items of the last row count; nothing moves.
TEST_P(FEZZBGJ, HidesTheLastRowsItemsAndShrinksOnlyWhenBothAreGone) {
    // One hidden item leaves the height at 300 and the other item where it was. With both gone the
    // row is dropped, and the height falls by 50 to 250.
    const QList<LayoutCase> cases{
        {"AllShown", true, true, 300, kBeneficiaryHome, kTrustHome},
        {"NoBeneficiary", false, true, 300, kHidden, kTrustHome},
        {"NoTrustGroups", true, false, 300, kBeneficiaryHome, kHidden},
        {"Neither", false, false, 250, kHidden, kHidden},
    };
    for (const LayoutCase& c : cases) {
        // Set in each pass, so that all cases start from the same single group whatever the pass
        // before left in the host.
        host.trustGroups[1] = {{"7", "分组七"}};
        const std::unique_ptr<TTAEditForm> dialog =
            NewDialogOnBook1(c.beneficiaryShown, c.trustGroups);
        EXPECT_EQ(dialog->height(), c.height) << c.name;
        EXPECT_EQ(PlaceOf(*dialog, "cbbSYR"), c.beneficiary) << c.name;
        EXPECT_EQ(PlaceOf(*dialog, "cbbSjly"), c.trust) << c.name;
    }
}

TEST_P(FEZZBGJ, ABookWithTrustGroupsPutsTheRowBack) {
    // Starts from the shrunken state, with both items hidden and a height of 250. Book 3 must then
    // bring back the whole row, the beneficiary included.
    const std::unique_ptr<TTAEditForm> dialog = NewDialogOnBook1(false, false);
    Get<TqnComboBook>(*dialog, "cbZT")->SetValue("3");
    EXPECT_EQ(dialog->height(), 300);
    EXPECT_EQ(PlaceOf(*dialog, "cbbSYR"), kBeneficiaryHome);
    EXPECT_EQ(PlaceOf(*dialog, "cbbSjly"), kTrustHome);
}

TEST_P(FEZZBGJ, StandsInEightDeclaredPlacesWithoutSalesDateInstitutionOrPeriod) {
    const std::unique_ptr<TTAEditForm> dialog = Dialog();
    const QList<std::pair<QString, Place>> places{
        {"cbZT", {88, 64, 24, 68}},     {"cbJJDM", {408, 64, 344, 68}},
        {"dtpQRRQ", {88, 96, 24, 100}}, {"edtSHSL", {408, 96, 344, 100}},
        {"cbFelb", {88, 144, 24, 148}}, {"edtfejb", {408, 144, 344, 148}},
        {"cbbSYR", kBeneficiaryHome},   {"cbbSjly", kTrustHome},
    };
    for (const auto& [control, place] : places)
        EXPECT_EQ(PlaceOf(*dialog, control), place) << control.toStdString();
    // Controls the type doesn't declare must not be created at all; a hidden one would still be
    // found here.
    for (const char* absent : {"dtpYWRQ", "edtSGSL", "edtSGJE", "cbJG", "edtqc"})
        EXPECT_EQ(dialog->findChild<QWidget*>(absent), nullptr) << absent;
    EXPECT_EQ(LabelOf(*dialog, "dtpQRRQ")->text(), "转换日期*");
    EXPECT_EQ(LabelOf(*dialog, "edtSHSL")->text(), "转换份额*");
}

// Without a date label, an institution list or a period of its own, the book's set-up
// leaves every other label and list as declared.
TEST_P(FEZZBGJ, TheBookSetUpTouchesNoLabelOrListItDoesNotHave) {
    // The parameter must be in the host before the dialog is set up on book 1.
    host.SetParam(1, "TAQS_SFAGZRQS", "2");
    const std::unique_ptr<TTAEditForm> dialog = NewDialogOnBook1(true, true);
    // Gathers the text of all labels in the dialog, so a sales or pricing date text would be found
    // wherever it was written.
    QStringList labels;
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        labels.append(label->text());
    EXPECT_FALSE(labels.contains("定价日期"));
    EXPECT_FALSE(labels.contains("销售日期"));
    EXPECT_EQ(Get<TqnComboBoxValue>(*dialog, "cbFelb")->Items(),
              (QStringList{"普通", "优先级", "次级"}));
    EXPECT_EQ(Get<TqnComboBoxValue>(*dialog, "cbbSjly")->Items(),
              (QStringList{"分组七", "分组八"}));
}

TEST_P(FEZZBGJ, NeverAsksForTheBusinessDateOffset) {
    const std::unique_ptr<TTAEditForm> dialog = Dialog();
    dialog->SetEditMode(EditMode::New);
    dialog->InitControls(TTAEditForm::ifBook | TTAEditForm::ifBusinessDate);
    // Counted after the set-up, so that just the calls caused by the date change can raise the
    // number.
    const qsizetype asked = host.calls.size();
    Get<TDateTimePicker>(*dialog, "dtpQRRQ")->SetDate(QDate(2024, 6, 10));
    EXPECT_EQ(host.calls.size(), asked); // changing the date changes nothing else
    host.Answer("RIViru_Item_XT", 0, OtherItemAnswer(Type(), {OtherRecord{}}));
    const ModalDriver driver([](QDialog*) { return mrCancel; });
    EXPECT_FALSE(Type().entries.showEdit(52));
    QVariant newId;
    EXPECT_FALSE(Type().entries.showAdd("1", newId));
    EXPECT_EQ(driver.Calls(), 2);
    // Shows that the set-up did make its fund lookups, which gives the missing offset request
    // below its meaning.
    EXPECT_FALSE(host.CallsOf("RIViru_GetJJDM").isEmpty());
    EXPECT_TRUE(host.CallsOf("Get_Fund_DateOffset").isEmpty());
}

TEST_P(FEZZBGJ, SendsTheConvertedSharesAsQuantityAndAmountOnTheConversionDate) {
    // With this result showAdd reports success.
    host.AnswerOnce("RIViru_Add_XT", 61);
    const ModalDriver driver([](QDialog* shown) {
        auto* dialog = static_cast<TTAEditForm*>(shown);
        dialog->findChild<TDateTimePicker*>("dtpQRRQ")->SetDate(QDate(2024, 8, 9));
        dialog->findChild<TCurrencyEdit*>("edtSHSL")->SetValue(1000);
        dialog->BBtnOK->click();
        return dialog->result();
    });
    QVariant newId;
    EXPECT_TRUE(Type().entries.showAdd("1", newId));
    ASSERT_EQ(host.CallsOf("RIViru_Add_XT").size(), 1);
    const Attributes sent = AttributesOf(host.CallsOf("RIViru_Add_XT")[0].params);
    // The one quantity entered, 1000, goes out as both shsl and shje, while sgsl and sgje are 0.
    // The one date fills rq, qrrq and clrq, and l_qc is sent as 1 although the dialog has no
    // period field.
    const QList<std::pair<QString, QString>> expected{
        {"shsl", "1000"},   {"shje", "1000"},     {"sgsl", "0"},        {"sgje", "0"},
        {"rq", "20240809"}, {"qrrq", "20240809"}, {"clrq", "20240809"}, {"l_qc", "1"}};
    // Checks that each pair is present, and leaves the order and any other attributes open.
    for (const auto& [name, value] : expected)
        EXPECT_TRUE(sent.contains(qMakePair(name, value))) << name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Type, FEZZBGJ, ::testing::Values(OtherTypeCase("FEZZBGJ")), CaseName);

} // namespace
