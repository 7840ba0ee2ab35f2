/*
 * Runs each business type of three families through a set of stored values its dialog may not
 * offer. StoredTypes wraps the families' case tables in one StoredType, whose closures turn a
 * Stored into the host's item answer and into the attributes expected back. Cases pairs these with
 * Scenarios, and the fixture prepares the host for one pair. One test then saves through the edit
 * dialog and compares the request, the other loads two equal rows in verify mode and looks for red
 * controls.
 */
#include "business/cash/CashTypeDecl.h"
#include "platform/toolkit/ControlProps.h"
#include "platform/toolkit/ModalRunner.h"
#include "tests/business/BusinessTest.h"
#include "tests/business/CashTest.h"
#include "tests/business/TAOtherTypes.h"
#include "tests/business/TATypeCases.h"

#include <QPushButton>
#include <QRadioButton>

#include <optional>

// A record opened in edit mode and saved without a change goes back exactly as it was
// stored, whatever its dialog's lists and edits offer today; in verify mode nothing of it
// is marked as changed. Every type runs every scenario that concerns a control it has.

namespace {

// What a stored record holds that its dialog may no longer offer.
struct Stored {
    QString fund = "F002";        // book 1 lists F001 and F002
    QString institution = "X02";  // the host's institutions are X01 and X02
    QString trustGroup = "8";     // book 1's trust groups are 7 and 8
    QString ownAccount = "0";     // the own-account list holds only "0"
    // Unset leaves the amounts at the defaults of the record type built from this, so only the
    // amount scenarios override them.
    std::optional<double> amount; // every amount and quantity of the record, when set
    QString period = "12";        // "": Null
};

struct Scenario {
    const char* name;
    Stored stored;
    QString control;           // the scenario concerns the types whose dialog has it
    bool periodHidden = false; // JJZCFEKMSFFQ "0" in the record's book
    // HiddenNullPeriod stores an empty period and expects l_qc to be sent as "1"; HiddenPeriod
    // leaves this empty, so its stored "12" must come back as "12".
    Attributes sent = {};      // attributes sent otherwise than the stored row holds them
};

// Takes a plain function pointer, so only lambdas without captures fit; whatever `change` leaves
// alone keeps its listed default.
Stored With(void (*change)(Stored&)) {
    Stored stored;
    change(stored);
    return stored;
}

Stored Amount(double value) {
    Stored stored;
    stored.amount = value;
    return stored;
}

// The control named in a scenario only selects types. NothingListed asks for cbJJDM alone, so it
// also reaches types without the other three lists, and the amount scenarios go by cbZT rather
// than by an amount edit.
const QList<Scenario>& Scenarios() {
    static const QList<Scenario> scenarios{
        {"FundNoLongerListed", With([](Stored& s) { s.fund = "F999"; }), "cbJJDM"},
        {"InstitutionNoLongerListed", With([](Stored& s) { s.institution = "X99"; }), "cbJG"},
        {"TrustGroupNoLongerListed", With([](Stored& s) { s.trustGroup = "99"; }), "cbbSjly"},
        {"OwnAccountNotListed", With([](Stored& s) { s.ownAccount = "6222020200112233"; }),
         "cbbfzh"},
        {"NothingListed", With([](Stored& s) {
             s.fund = "F999";
             s.institution = "X99";
             s.trustGroup = "99";
             s.ownAccount = "6222020200112233";
         }),
         "cbJJDM"},
        {"NegativeAmounts", Amount(-3.25), "cbZT"},
        {"AmountsAboveTheMaximum", Amount(1.5e13), "cbZT"},
        {"AmountsJustAboveTheMaximum", Amount(1e12), "cbZT"},
        {"HiddenNullPeriod",
         With([](Stored& s) { s.period = ""; }),
         "edtqc",
         true,
         {{"l_qc", "1"}}},
        {"HiddenPeriod", Stored{}, "edtqc", true},
    };
    return scenarios;
}

// One business type, whatever its family, as these tests reach it.
struct StoredType {
    QString code;
    int lb;
    int id;
    QString itemService;
    QString editService;
    // Points at a declaration owned elsewhere, which must outlive the case list; copying a
    // StoredType copies only the pointer.
    const TATypeDecl* decl;
    std::function<std::unique_ptr<TTAEditForm>()> dialog;
    TAEntryFunctions entries;
    // The item answer of rows (stored values, flag); the add attributes after lb that a
    // dialog holding the stored values sends, verification on.
    std::function<QString(const QList<std::pair<Stored, int>>&)> answer;
    std::function<Attributes(const Stored&)> expected;
};

// One amount fills all five number fields, so -3.25 tests every one of them at once. The own
// account is not carried over, as this record gets none from Stored.
Subscription AsSubscription(const Stored& s, int flag) {
    Subscription r;
    r.fund = s.fund;
    r.institution = s.institution;
    r.trustGroup = s.trustGroup;
    r.period = s.period;
    if (s.amount)
        r.quantity = r.amount = r.fee = r.raisingInterest = r.custodyInterest = *s.amount;
    r.flag = flag;
    return r;
}

// Only quantity and amount take the stored number here; the other fields keep the record's
// defaults.
OtherRecord AsOther(const Stored& s, int flag) {
    OtherRecord r;
    r.fund = s.fund;
    r.institution = s.institution;
    r.trustGroup = s.trustGroup;
    r.period = s.period;
    if (s.amount)
        r.quantity = r.amount = *s.amount;
    r.flag = flag;
    return r;
}

// Cash records take the own account but neither institution nor trust group, so a scenario that
// changes those two has no effect on them here.
CashRecord AsCash(const Stored& s, int flag) {
    CashRecord r;
    r.fund = s.fund;
    r.ownAccount = s.ownAccount;
    r.period = s.period;
    if (s.amount)
        r.amount = r.fee = *s.amount;
    r.flag = flag;
    return r;
}

// The order of the entries is part of the expectation, because the save test compares attributes
// position by position. The fee is expected only for the Fee variant and the return flag only for
// the Flag variant; every other variant must send "0" in their place.
Attributes CashFields(CashVariant variant, const CashRecord& r) {
    return {{"ztbh", QString::number(r.book)},
            {"jjdm", r.fund},
            {"rq", Day(r.sold)},
            {"qrrq", Day(r.confirmed)},
            {"en_je", Number(r.amount)},
            {"syr", r.beneficiary},
            {"syrlb", r.shareClass},
            {"l_blbz", r.supplementary},
            {"l_fktkbz", r.refund},
            {"fhzt", "1"},
            {"l_qc", r.period},
            {"en_hksxf", variant == CashVariant::Fee ? Number(r.fee) : "0"},
            {"l_fhbjsyfp", variant == CashVariant::Flag ? r.returnFlag : "0"},
            {"vc_zh", r.ownAccount}};
}

// Record cannot be deduced from the arguments, so callers name it. Row order is kept, which the
// verify test needs for its flag 0 row to come before its flag 2 row.
template <class Record, class Convert>
QList<Record> RecordsOf(const QList<std::pair<Stored, int>>& rows, Convert convert) {
    QList<Record> records;
    for (const auto& [stored, flag] : rows)
        records.append(convert(stored, flag));
    return records;
}

// The closures that need the case capture it by value, since they are called long after the loop
// variable is gone. A new family needs its own loop here with its services, its answer builder and
// its expected attributes.
QList<StoredType> StoredTypes() {
    QList<StoredType> types;
    for (const TATypeCase& c : TATypeCases())
        types.append(
            {c.code, c.lb, 41, "RIViru_Item_XT", "RIViru_Edit_XT", &c.type(), c.dialog, c.entries,
             [](const QList<std::pair<Stored, int>>& rows) {
                 return ItemAnswer(RecordsOf<Subscription>(rows, AsSubscription));
             },
             [c](const Stored& s) { return ExpectedFields(c, AsSubscription(s, 0), true); }});
    for (const TATypeCase& c : OtherTATypeCases())
        types.append({c.code, c.lb, 52, "RIViru_Item_XT", "RIViru_Edit_XT", &c.type(), c.dialog,
                      c.entries,
                      [c](const QList<std::pair<Stored, int>>& rows) {
                          return OtherItemAnswer(c, RecordsOf<OtherRecord>(rows, AsOther));
                      },
                      [c](const Stored& s) { return ExpectOf(c).request(AsOther(s, 0), true); }});
    for (const CashTypeCase& c : CashTypeCases())
        types.append({c.code, c.lb, 41, "TTAZJLS_Item_XT", "TTAZJLS_Edit_XT", &CashTypeDecl(c.code),
                      c.dialog, c.entries,
                      [c](const QList<std::pair<Stored, int>>& rows) {
                          return CashItemAnswer(c.variant, RecordsOf<CashRecord>(rows, AsCash));
                      },
                      [c](const Stored& s) { return CashFields(c.variant, AsCash(s, 0)); }});
    return types;
}

bool HasControl(const TATypeDecl& decl, const QString& name) {
    for (const TAControlDecl& control : decl.dialog.controls)
        if (control.name == name)
            return true;
    return false;
}

struct Case {
    StoredType type;
    Scenario scenario;
};

// A type without the scenario's control is left out instead of skipped at run time: one without
// edtqc gets neither of the hidden period cases.
QList<Case> Cases() {
    QList<Case> cases;
    for (const StoredType& type : StoredTypes())
        for (const Scenario& scenario : Scenarios())
            if (HasControl(*type.decl, scenario.control))
                cases.append({type, scenario});
    return cases;
}

// GoogleTest requires unique names made of letters, digits and underscores. The type code must
// therefore be unique across all three families, and scenario names must stay free of spaces and
// dashes.
std::string Name(const ::testing::TestParamInfo<Case>& info) {
    return info.param.type.code.toStdString() + "_" + info.param.scenario.name;
}

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.type.code.toStdString() << " " << c.scenario.name;
}

// Overwrites values in place, so order and length stay as they were. A replacement whose name is
// not among the attributes is dropped without a sign.
Attributes Replaced(Attributes attributes, const Attributes& replacements) {
    for (const auto& [name, value] : replacements)
        for (auto& attribute : attributes)
            if (attribute.first == name)
                attribute.second = value;
    return attributes;
}

class StoredRecord : public ::testing::TestWithParam<Case> {
protected:
    // The parameter is already available in the constructor, so the host is fully set up before a
    // test body creates its dialog.
    StoredRecord() {
        SetUpBusinessHost(host, activeChild);
        // Makes the default trust group "8" a listed one, so that only the scenarios with "99"
        // meet a missing entry.
        host.trustGroups[1] = {{"7", "分组七"}, {"8", "分组八"}};
        if (Scene().periodHidden)
            host.SetParam(1, "JJZCFEKMSFFQ", "0");
    }
    // Members are destroyed in reverse order, activeChild before host, so the host's pointer is
    // cleared while the widget still exists.
    ~StoredRecord() override { host.activeChild = nullptr; }

    const StoredType& Type() const { return GetParam().type; }
    const Scenario& Scene() const { return GetParam().scenario; }
    // Looks only at the controls that the declaration pairs with a field, and passes over a pair
    // whose control the dialog does not have. The result follows the order of the pairs.
    QStringList RedControls(const TTAEditForm& dialog) const {
        QStringList red;
        for (const TAItemPair& pair : Type().decl->dialog.pairs) {
            const QWidget* control = dialog.findChild<QWidget*>(pair.control);
            if (control && FontColor(control) == ColorOf(clRed))
                red.append(pair.control);
        }
        return red;
    }

    TAHost host;
    QWidget activeChild;
};

TEST_P(StoredRecord, SavedUnchangedGoesBackAsStored) {
    const Stored& stored = Scene().stored;
    host.Answer(Type().itemService, 0, Type().answer({{stored, 0}}));
    host.AnswerOnce(Type().editService, 0);
    // The cast relies on showEdit opening the type's edit form and no other dialog. OK is clicked
    // without touching a control, so whatever is sent comes from loading alone.
    const ModalDriver driver([](QDialog* dialog) {
        static_cast<TTAEditForm*>(dialog)->BBtnOK->click();
        return dialog->result();
    });
    EXPECT_TRUE(Type().entries.showEdit(Type().id));
    EXPECT_TRUE(host.messages.isEmpty()) << host.messages.value(0).text.toStdString();
    const QList<ScriptedHost::Call> edits = host.CallsOf(Type().editService);
    ASSERT_EQ(edits.size(), 1);
    // The request starts with lb, then carries the type's fields, and ends with the record's id.
    const Attributes expected = Attributes{{"lb", QString::number(Type().lb)}} +
                                Replaced(Type().expected(stored), Scene().sent) +
                                Attributes{{"id", QString::number(Type().id)}};
    const Attributes sent = AttributesOf(edits[0].params);
    // Must stop the test on a mismatch, because the loop below indexes `sent` by the length of
    // `expected`.
    ASSERT_EQ(sent.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(sent[i], expected[i]) << expected[i].first.toStdString();
}

TEST_P(StoredRecord, VerifyingItMarksNothingAsChanged) {
    const Stored& stored = Scene().stored;
    // Both rows hold the same values and differ only in their flags, 0 for the base and 2 for the
    // modification. A red control would therefore come from how the dialog shows or compares a
    // value, not from a real change.
    host.Answer(Type().itemService, 0, Type().answer({{stored, 0}, {stored, 2}}));
    std::unique_ptr<TTAEditForm> dialog = Type().dialog();
    dialog->SetRecordID(Type().id);
    dialog->SetEditMode(EditMode::Verify);
    ASSERT_TRUE(dialog->LoadItem());
    // Shows that the dialog took the two rows as a modification; without this the empty red list
    // below would prove nothing.
    EXPECT_FALSE(dialog->VerifyPanel->isHidden());
    EXPECT_EQ(RedControls(*dialog), QStringList());
    // Switches the dialog to the base row, which must not bring up marks either.
    dialog->RadioButton1->click();
    EXPECT_EQ(RedControls(*dialog), QStringList());
    EXPECT_TRUE(host.messages.isEmpty()) << host.messages.value(0).text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Types, StoredRecord, ::testing::ValuesIn(Cases()), Name);

} // namespace
