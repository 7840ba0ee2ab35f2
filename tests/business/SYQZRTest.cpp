#include "platform/hostlib/TqnComboBook.h"
#include "platform/toolkit/ControlProps.h"
#include "platform/toolkit/ModalRunner.h"
#include "platform/toolkit/TCurrencyEdit.h"
#include "platform/toolkit/TQnEdit.h"
#include "platform/toolkit/TqnComboBoxValue.h"
#include "tests/business/TAOtherTypes.h"

#include <QLabel>
#include <QPushButton>

namespace {

class SYQZR : public TATest {
protected:
    // The mode is set before the set-up, which uses it to decide whether inputs are read-only.
    std::unique_ptr<TTAEditForm> NewDialog() {
        std::unique_ptr<TTAEditForm> dialog = Dialog();
        dialog->SetEditMode(EditMode::New);
        dialog->InitControls(TTAEditForm::ifBook);
        return dialog;
    }
    // The attributes an add of this record sends.
    Attributes Added(const OtherRecord& record) {
        // A test may call this more than once; earlier adds must be gone or the count of one below
        // would not hold.
        host.ClearRecords();
        host.AnswerOnce("RIViru_Add_XT", 70);
        // The driver handles the dialog while showAdd runs it. If the dialog is still visible
        // after the click on OK it did not accept the input, and mrCancel is returned in place of
        // its result.
        const ModalDriver driver([&](QDialog* shown) {
            auto* dialog = static_cast<TTAEditForm*>(shown);
            FillOther(*dialog, record);
            dialog->BBtnOK->click();
            return dialog->isVisible() ? mrCancel : dialog->result();
        });
        QVariant newId;
        EXPECT_TRUE(Type().entries.showAdd("1", newId));
        const QList<ScriptedHost::Call> adds = host.CallsOf("RIViru_Add_XT");
        // Without exactly one add the result is empty, so a later lookup yields "(absent)" and the
        // comparison fails.
        return adds.size() == 1 ? AttributesOf(adds[0].params) : Attributes{};
    }
    // The marker keeps a missing attribute apart from one sent with an empty value, which the
    // share levels do when they are locked.
    static QString Sent(const Attributes& attributes, const QString& name) {
        for (const auto& [key, value] : attributes)
            if (key == name)
                return value;
        return "(absent)";
    }
};

// Input left and top, then label left and top. The period shares its row with the quantity; the
// trust groups have the last row to themselves.
constexpr Place kPeriodHome{408, 176, 344, 180};
constexpr Place kTrustHome{88, 256, 24, 260};

// Reads the places before any book set-up has run. Labels stand 64 to the left of their input and
// 4 below its top, except the two-line label of edtfejb2, which starts 2 above it to make room.
TEST_P(SYQZR, StandsInElevenDeclaredPlaces) {
    const std::unique_ptr<TTAEditForm> dialog = Dialog();
    const QList<std::pair<QString, Place>> places{
        {"cbZT", {88, 64, 24, 68}},      {"cbJJDM", {408, 64, 344, 68}},
        {"dtpYWRQ", {88, 96, 24, 100}},  {"dtpQRRQ", {408, 96, 344, 100}},
        {"cbbSYR", {88, 144, 24, 148}},  {"cbbSYR2", {408, 144, 344, 148}},
        {"edtSGSL", {88, 176, 24, 180}}, {"edtqc", kPeriodHome},
        {"edtfejb", {88, 224, 24, 228}}, {"edtfejb2", {408, 224, 344, 222}},
        {"cbbSjly", kTrustHome},
    };
    for (const auto& [control, place] : places)
        EXPECT_EQ(PlaceOf(*dialog, control), place) << control.toStdString();
    EXPECT_EQ(LabelOf(*dialog, "cbbSYR")->text(), "转让人");
    EXPECT_EQ(LabelOf(*dialog, "cbbSYR2")->text(), "受让人");
    EXPECT_EQ(LabelOf(*dialog, "edtfejb2")->text(), "受让方\n份额级别");
    // These controls must not exist at all; a hidden one would still be found here.
    for (const char* absent : {"edtSGJE", "cbJG", "cbFelb", "cbbSgfs"})
        EXPECT_EQ(dialog->findChild<QWidget*>(absent), nullptr) << absent;
}

// An empty party becomes "0" in the request, and the add goes through without a message asking for
// it.
TEST_P(SYQZR, PartiesLeftEmptyAreSentAsZeroAndNotRequired) {
    OtherRecord record;
    record.party.clear();
    record.party2.clear();
    const Attributes sent = Added(record);
    EXPECT_EQ(Sent(sent, "syr"), "0");
    EXPECT_EQ(Sent(sent, "syr2"), "0");
    EXPECT_TRUE(host.messages.isEmpty());
}

// One value of the book's parameter, and whether the two share levels may then be filled.
struct LevelCase {
    const char* rule;
    bool free;
};

// One parameter governs both share levels; the trust-group list, the only other value
// list, is left as the book made it.
TEST_P(SYQZR, BothShareLevelsFollowTheBook) {
    const QList<LevelCase> cases{{"0", false}, {"1", false}, {"2", true},
                                 {"3", true},  {"4", true},  {"5", true}};
    // The texts are entered before the set-up so that its effect shows: rule "1" empties "A" and
    // "B", rule "2" keeps them. Viewing keeps the texts under a free rule too, but leaves the
    // inputs read-only.
    for (const LevelCase& c : cases) {
        host.SetParam(1, "PTSZ_SFJGHFJ", c.rule);
        for (EditMode mode : {EditMode::New, EditMode::View}) {
            const std::unique_ptr<TTAEditForm> dialog = Dialog();
            dialog->SetEditMode(mode);
            Get<TQnEdit>(*dialog, "edtfejb")->SetText("A");
            Get<TQnEdit>(*dialog, "edtfejb2")->SetText("B");
            dialog->InitControls(TTAEditForm::ifBook);
            const bool editable = mode == EditMode::New;
            for (const auto& [name, text] :
                 {std::pair{"edtfejb", "A"}, std::pair{"edtfejb2", "B"}}) {
                auto* level = Get<TQnEdit>(*dialog, name);
                EXPECT_EQ(level->Text(), c.free ? text : "") << c.rule << name;
                EXPECT_EQ(IsReadOnly(level), !(c.free && editable)) << c.rule << name;
            }
            // The trust-group list depends on the mode alone, and nothing is chosen in it under
            // any of the rules.
            auto* groups = Get<TqnComboBoxValue>(*dialog, "cbbSjly");
            EXPECT_EQ(groups->ItemIndex(), -1) << c.rule;
            EXPECT_EQ(IsReadOnly(groups), !editable) << c.rule;
        }
    }
    // The loop ends with rule "5", so a locking rule is set again before the add. Locked levels
    // are still sent, as empty attributes.
    host.SetParam(1, "PTSZ_SFJGHFJ", "1");
    OtherRecord record;
    const Attributes sent = Added(record);
    EXPECT_EQ(Sent(sent, "vc_fejb"), "");
    EXPECT_EQ(Sent(sent, "vc_fejb2"), "");
    EXPECT_EQ(Sent(sent, "syrlb"), "1");
}

TEST_P(SYQZR, ShowsBothPartiesWhateverTheBeneficiaryParameterSays) {
    host.SetParam(1, "TAQS_SYLMXHSBZ", "N");
    const std::unique_ptr<TTAEditForm> dialog = NewDialog();
    EXPECT_FALSE(Get<QWidget>(*dialog, "cbbSYR")->isHidden());
    EXPECT_FALSE(Get<QWidget>(*dialog, "cbbSYR2")->isHidden());
    for (const ScriptedHost::Call& call : host.CallsOf("Get_Account_SysParam"))
        EXPECT_FALSE(call.params.contains("TAQS_SYLMXHSBZ"));
    // Without this check the loop above would also pass if no parameter had been asked for.
    EXPECT_FALSE(host.CallsOf("Get_Account_SysParam").isEmpty());
}

// What the book shows, with the window height and places that must follow from it.
struct LayoutCase {
    const char* name;
    bool periodShown;
    bool trustGroups;
    int height;
    Place period, trust;
};

// The period hides in place and is not counted; only the trust-group row shrinks the window.
TEST_P(SYQZR, OnlyTheTrustGroupRowShrinksTheWindow) {
    const QList<LayoutCase> cases{
        {"AllShown", true, true, 364, kPeriodHome, kTrustHome},
        {"NoPeriod", false, true, 364, kHidden, kTrustHome},
        {"NoTrustGroups", true, false, 324, kPeriodHome, kHidden},
        {"Neither", false, false, 324, kHidden, kHidden},
    };
    // Losing the trust-group row takes 40 off the height, 364 to 324. Hiding the period changes
    // nothing else, since the quantity still needs that row.
    for (const LayoutCase& c : cases) {
        host.SetParam(1, "JJZCFEKMSFFQ", c.periodShown ? "1" : "0");
        // An empty list keeps the book known to the host, which then answers with no rows;
        // removing the entry would hand the request to the scripted answers instead.
        host.trustGroups[1] = c.trustGroups ? QList<CodeName>{{"7", "分组七"}} : QList<CodeName>{};
        const std::unique_ptr<TTAEditForm> dialog = NewDialog();
        EXPECT_EQ(dialog->height(), c.height) << c.name;
        EXPECT_EQ(PlaceOf(*dialog, "edtqc"), c.period) << c.name;
        EXPECT_EQ(PlaceOf(*dialog, "cbbSjly"), c.trust) << c.name;
        EXPECT_TRUE(LabelOf(*dialog, "edtqc")->isHidden() == !c.periodShown) << c.name;
    }
}

// Choosing a book runs the set-up without a call to InitControls. Going from book 2 to book 3
// shows that the shrinking is taken back and the list refilled.
TEST_P(SYQZR, ABookWithTrustGroupsShowsTheRowAgain) {
    const std::unique_ptr<TTAEditForm> dialog = Dialog();
    dialog->SetEditMode(EditMode::New);
    Get<TqnComboBook>(*dialog, "cbZT")->SetValue("2"); // no trust groups
    EXPECT_EQ(dialog->height(), 324);
    EXPECT_EQ(PlaceOf(*dialog, "cbbSjly"), kHidden);
    Get<TqnComboBook>(*dialog, "cbZT")->SetValue("3");
    EXPECT_EQ(dialog->height(), 364);
    EXPECT_EQ(PlaceOf(*dialog, "cbbSjly"), kTrustHome);
    EXPECT_EQ(Get<TqnComboBoxValue>(*dialog, "cbbSjly")->Items(), QStringList{"分组九"});
}

// Two different values are sent, so a fixed default could not pass for the text of the hidden
// input.
TEST_P(SYQZR, AHiddenPeriodStillSendsItsText) {
    host.SetParam(1, "JJZCFEKMSFFQ", "0");
    OtherRecord record;
    record.period = "1";
    EXPECT_EQ(Sent(Added(record), "l_qc"), "1");
    record.period = "37";
    EXPECT_EQ(Sent(Added(record), "l_qc"), "37");
}

// The suite has a single parameter, so each test of the fixture runs once.
INSTANTIATE_TEST_SUITE_P(Type, SYQZR, ::testing::Values(OtherTypeCase("SYQZR")), CaseName);

} // namespace
