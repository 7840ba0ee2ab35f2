/*
 * Checks where the edit dialog puts its controls, and which of them it hides, locks or fills, for
 * each type that TATypeCases lists. A test first sets the host's parameters and groups for book 1,
 * then builds the dialog and runs InitControls, which reads them; changing the host afterwards
 * would come too late for that run. PlaceOf turns a control and its label into a Place that can be
 * compared as a whole. Some tests then choose book 3 in cbZT to see the set-up run again with
 * other values.
 */
#include "platform/hostlib/HostServices.h"
#include "platform/hostlib/TqnComboBook.h"
#include "platform/toolkit/ControlProps.h"
#include "platform/toolkit/TCurrencyEdit.h"
#include "platform/toolkit/TQnEdit.h"
#include "platform/toolkit/TqnComboBoxValue.h"
#include "tests/business/TATypeCases.h"

#include <QLabel>

namespace {

using Message = ScriptedHost::Message;

// Where an input and its label stand: input left and top, label left and top; hidden as
// (-1, -1, -1, -1).
struct Place {
    int left, top, labelLeft, labelTop;
    bool operator==(const Place&) const = default;
};
constexpr Place kHidden{-1, -1, -1, -1};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages, so it has to
// stay in the namespace of Place.
void PrintTo(const Place& p, std::ostream* os) {
    *os << "(" << p.left << "," << p.top << " label " << p.labelLeft << "," << p.labelTop << ")";
}

struct LayoutCase {
    const char* name;
    bool periodShown;
    bool trustGroups;
    int height;
    Place period, trust, way, completion;
};

class TALayout : public TATest {
protected:
    // A dialog in new mode on book 1, whose parameters and groups the case sets.
    std::unique_ptr<TTAEditForm> NewDialogOnBook1(bool periodShown, bool trustGroups) {
        host.SetParam(1, "JJZCFEKMSFFQ", periodShown ? "1" : "0");
        // The empty list keeps book 1 in the map, so the host answers with no rows instead of
        // treating the book as unknown. With trustGroups true the map is left as it is, and the
        // caller must have groups there.
        if (!trustGroups)
            host.trustGroups[1] = {};
        std::unique_ptr<TTAEditForm> dialog = Dialog();
        dialog->SetEditMode(EditMode::New);
        dialog->InitControls(TTAEditForm::ifBook);
        return dialog;
    }
    static Place PlaceOf(const TTAEditForm& dialog, const QString& name) {
        const QWidget* control = dialog.findChild<QWidget*>(name);
        // isHidden tells whether the control itself was hidden, so it also works on a dialog that
        // is not on screen, where isVisible would be false for all its controls. A control the
        // dialog lacks gives kHidden too.
        if (!control || control->isHidden())
            return kHidden;
        const QLabel* label = LabelOf(dialog, name);
        return {control->x(), control->y(), label ? label->x() : -1, label ? label->y() : -1};
    }
    void ExpectLayout(const TTAEditForm& dialog, const LayoutCase& c) {
        EXPECT_EQ(dialog.height(), c.height) << c.name;
        EXPECT_EQ(PlaceOf(dialog, "edtqc"), c.period) << c.name;
        EXPECT_EQ(PlaceOf(dialog, "cbbSjly"), c.trust) << c.name;
        EXPECT_EQ(PlaceOf(dialog, "cbbSgfs"), c.way) << c.name;
        // The base cases leave completion as {}, which is four zeros and not kHidden, so it must
        // not be compared for them.
        if (Type().completion) {
            EXPECT_EQ(PlaceOf(dialog, "dtpBlwcrq"), c.completion) << c.name;
        }
    }
    int CompletionLabelTop() const { return Type().code == "SGBL" ? 350 : 353; }
};

// In these three places the label stands 64 left of its input and 4 below its top: 88 - 64 = 24
// and 320 + 4 = 324.
constexpr Place kPeriodHome{88, 320, 24, 324};
constexpr Place kTrustHome{408, 320, 344, 324};
constexpr Place kWayHome{88, 352, 24, 356};

// The base types shrink at one hidden item already; the supplementary ones only at two,
// their completion date taking the subscription method's place first.
TEST_P(TALayout, HidesAndMovesByTheBookAndShrinksByTheHiddenCount) {
    const int top = CompletionLabelTop();
    // At home the completion date's label does not follow the offset of 4: its top is 350 or 353
    // beside an input at 352. Once the date moves to another place, its label takes that place's
    // regular offset, such as 356.
    const Place completionHome{408, 352, 344, top};
    // The items still shown fill the places in order, two to a row. Three base items need the
    // second row only while all are shown, so hiding one gives 467 - 40 = 427. Four supplementary
    // items less one still need it and stay at 467; less two, they fit one row.
    const QList<LayoutCase> base{
        {"AllShown", true, true, 467, kPeriodHome, kTrustHome, kWayHome, {}},
        {"NoPeriod", false, true, 427, kHidden, kPeriodHome, kTrustHome, {}},
        {"NoTrustGroups", true, false, 427, kPeriodHome, kHidden, kTrustHome, {}},
        {"Neither", false, false, 427, kHidden, kHidden, kPeriodHome, {}},
    };
    const QList<LayoutCase> supplementary{
        {"AllShown", true, true, 467, kPeriodHome, kTrustHome, kWayHome, completionHome},
        {"NoPeriod", false, true, 467, kHidden, kPeriodHome, kTrustHome, kWayHome},
        {"NoTrustGroups", true, false, 467, kPeriodHome, kHidden, kTrustHome, kWayHome},
        {"Neither", false, false, 427, kHidden, kHidden, kPeriodHome, kTrustHome},
    };
    for (const LayoutCase& c : Type().completion ? supplementary : base) {
        // Refilled for each case, because a case without trust groups leaves book 1's list empty.
        host.trustGroups[1] = {{"7", "分组七"}};
        // The temporary unique_ptr lives to the end of the full expression, so the dialog exists
        // while it is measured.
        ExpectLayout(*NewDialogOnBook1(c.periodShown, c.trustGroups), c);
    }
}

// Starts from the layout with both items hidden, where the subscription method stands in the
// period's place, and then changes the book. Positions must return to the home values exactly and
// the height must grow from 427 to 467, so moves may not add up from one set-up to the next.
TEST_P(TALayout, ABookThatHidesNothingPutsEveryRowBack) {
    const std::unique_ptr<TTAEditForm> dialog = NewDialogOnBook1(false, false);
    Get<TqnComboBook>(*dialog, "cbZT")->SetValue("3");
    ExpectLayout(*dialog, {"Restored",
                           true,
                           true,
                           467,
                           kPeriodHome,
                           kTrustHome,
                           kWayHome,
                           {408, 352, 344, CompletionLabelTop()}});
    EXPECT_EQ(Get<TqnComboBoxValue>(*dialog, "cbbSjly")->Items(), QStringList{"分组九"});
}

// The offering types have the label 2 above the input's top (174 against 176), the others 4 below
// it (180). For the others edtMjhlx stays at 408 whether or not the fee takes the place at 88, so
// a type without the fee keeps a gap there.
TEST_P(TALayout, TheInterestLabelsOfTheOfferingPeriodTypesStandHigher) {
    const std::unique_ptr<TTAEditForm> dialog = Dialog();
    const bool offering = Type().code.startsWith("RG");
    EXPECT_EQ(PlaceOf(*dialog, "edtMjhlx"),
              (offering ? Place{88, 176, 24, 174} : Place{408, 176, 344, 180}));
    EXPECT_EQ(PlaceOf(*dialog, "edtBghlx"),
              (offering ? Place{408, 176, 344, 174} : Place{88, 208, 24, 212}));
    EXPECT_EQ(PlaceOf(*dialog, "edtHKSXF"), (Type().fee ? Place{88, 176, 24, 180} : kHidden));
}

// What each value of PTSZ_SFJGHFJ leaves free. The values are no bit mask: "4" frees the level
// just as "2" does, and "5" frees both like "3".
struct ShareCase {
    const char* rule;
    bool classFree;
    bool levelFree;
};

TEST_P(TALayout, ShareClassAndLevelFollowTheBook) {
    const QList<ShareCase> cases{{"0", false, false}, {"1", true, false}, {"2", false, true},
                                 {"3", true, true},   {"4", false, true}, {"5", true, true}};
    for (const ShareCase& c : cases) {
        host.SetParam(1, "PTSZ_SFJGHFJ", c.rule);
        for (EditMode mode : {EditMode::New, EditMode::View}) {
            const std::unique_ptr<TTAEditForm> dialog = Dialog();
            dialog->SetEditMode(mode);
            auto* shareClass = Get<TqnComboBoxValue>(*dialog, "cbFelb");
            auto* level = Get<TQnEdit>(*dialog, "edtfejb");
            // Both values are entered before InitControls to show which survive it: a fixed class
            // goes back to "1" and a fixed level is emptied. With rule "1" in View mode the class
            // keeps "3" but is read-only, since editing needs both a free field and New mode.
            shareClass->SetValue("3");
            level->SetText("B");
            dialog->InitControls(TTAEditForm::ifBook);
            const bool editable = mode == EditMode::New;
            EXPECT_EQ(shareClass->Value(), c.classFree ? "3" : "1") << c.rule;
            EXPECT_EQ(IsReadOnly(shareClass), !(c.classFree && editable)) << c.rule;
            EXPECT_EQ(level->Text(), c.levelFree ? "B" : "") << c.rule;
            EXPECT_EQ(IsReadOnly(level), !(c.levelFree && editable)) << c.rule;
        }
    }
}

TEST_P(TALayout, ParametersNameTheDateHideTheBeneficiaryAndSetQuantityDecimals) {
    host.SetParam(1, "TAQS_SYLMXHSBZ", "N");
    host.SetParam(1, "JCSZ_ZCFEXSWS", "0");
    host.SetParam(1, "TAQS_SFAGZRQS", "2");
    // Not a number, so book 3 must fall back to 2 decimals below.
    host.SetParam(3, "JCSZ_ZCFEXSWS", "x");
    const std::unique_ptr<TTAEditForm> dialog = NewDialogOnBook1(true, true);
    auto* quantity = Get<TCurrencyEdit>(*dialog, "edtSGSL");
    EXPECT_EQ(LabelOf(*dialog, "dtpYWRQ")->text(), "定价日期");
    EXPECT_TRUE(Get<QWidget>(*dialog, "cbbSYR")->isHidden());
    EXPECT_TRUE(LabelOf(*dialog, "cbbSYR")->isHidden());
    EXPECT_EQ(dialog->height(), 467); // the beneficiary is not counted
    EXPECT_EQ(quantity->DecimalPlaces(), 0);
    EXPECT_EQ(quantity->DisplayFormat(), "#,##0.;-#,##0.");

    Get<TqnComboBook>(*dialog, "cbZT")->SetValue("3");
    EXPECT_EQ(LabelOf(*dialog, "dtpYWRQ")->text(),
              Type().code == "SGBL" ? "原确认日期" : "销售日期");
    EXPECT_FALSE(Get<QWidget>(*dialog, "cbbSYR")->isHidden());
    EXPECT_EQ(quantity->DecimalPlaces(), 2);
    EXPECT_EQ(quantity->DisplayFormat(), "#,##0.00;-#,##0.00");
}

TEST_P(TALayout, AFailedLookupEndsTheSetUpBeforeTheHeight) {
    // TAHost would answer for a book it knows before the scripted answer is reached, so book 1 has
    // to go for the failure to arrive.
    host.funds.remove(1);
    host.Answer("RIViru_GetJJDM", -1, QString(), "基金代码查询失败");
    const std::unique_ptr<TTAEditForm> dialog = NewDialogOnBook1(false, false);
    // Completed, this set-up would hide both items and give 427; the full height shows that it
    // stopped earlier.
    EXPECT_EQ(dialog->height(), 467);
    EXPECT_TRUE(host.CallsOf("RIViru_GetXtfz").isEmpty());
    EXPECT_TRUE(host.messages.contains(Message{"基金代码查询失败", "获取账套的基金代码", 48}));
}

TEST_P(TALayout, TrustGroupsFillTheListWithNothingChosen) {
    const std::unique_ptr<TTAEditForm> dialog = NewDialogOnBook1(true, true);
    auto* groups = Get<TqnComboBoxValue>(*dialog, "cbbSjly");
    EXPECT_EQ(groups->Items(), (QStringList{"分组七", "分组八"}));
    // The host sends l_id as an int column, and the list keeps the ids as text in the order of the
    // names.
    EXPECT_EQ(groups->Values(), (QStringList{"7", "8"}));
    EXPECT_EQ(groups->ItemIndex(), -1);
    EXPECT_EQ(AttributesOf(host.CallsOf("RIViru_GetXtfz").last().params),
              (Attributes{{"ztbh", "1"}}));
}

TEST_P(TALayout, InstitutionsShowCodeAndName) {
    const std::unique_ptr<TTAEditForm> dialog = Dialog();
    // No InitControls is needed: the institutions are there as soon as the dialog is made.
    auto* institutions = Get<TqnComboBoxValue>(*dialog, "cbJG");
    EXPECT_EQ(institutions->Items(), (QStringList{"X01 直销", "X02 代销银行"}));
    EXPECT_EQ(institutions->Values(), (QStringList{"X01", "X02"}));
}

INSTANTIATE_TEST_SUITE_P(Types, TALayout, ::testing::ValuesIn(TATypeCases()), CaseName);

} // namespace
