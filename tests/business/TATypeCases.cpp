/*
 * Builds the test cases for the TA types from the business registry and supplies the record data
 * their tests share. Registry rows are split into two lists by whether the dialog declares
 * edtMjhlx, and the flags fee and completion are read from the declared controls, so a changed
 * declaration changes the cases with it. One Subscription feeds three places that must agree:
 * ItemAnswer turns it into the host's answer, Fill types it into a dialog, and ExpectedFields
 * gives the attributes a save must send.
 */
#include "tests/business/TATypeCases.h"

#include "business/registry/BusinessRegistry.h"
#include "platform/hostlib/TqnComboBook.h"
#include "platform/hostlib/TqnCounterparty.h"
#include "platform/toolkit/TComboBox.h"
#include "platform/toolkit/TCurrencyEdit.h"
#include "platform/toolkit/TDateTimePicker.h"
#include "platform/toolkit/TQnEdit.h"
#include "platform/toolkit/TqnComboBoxValue.h"
#include "platform/toolkit/TqnfDateTimePicker.h"

#include <QLabel>

#include <algorithm>

namespace {
// Format 'g' drops trailing zeros, so 1000.5 gives "1000.5" and 3.0 gives "3"; 15 significant
// digits keep binary rounding noise out of the text.
QString Number(double value) {
    return QString::number(value, 'g', 15);
}

QString Day(const QDate& date) {
    return date.toString("yyyyMMdd");
}

// The comparison is exact, including case, so a control renamed in a declaration silently moves
// its type to the other list or clears its flag.
bool HasControl(const TATypeDecl& type, const QString& name) {
    return std::any_of(type.dialog.controls.begin(), type.dialog.controls.end(),
                       [&](const TAControlDecl& control) { return control.name == name; });
}

TATypeCase CaseOf(const BusinessRegistryRow& row) {
    // The dialog factory below captures this copy of the function pointer, so it does not depend
    // on `row` after the return.
    const auto declaration = row.declaration;
    const TATypeDecl& type = declaration();
    // The values are matched to the members of TATypeCase by position. The two flags at the end
    // are both bool, so swapping them would still compile.
    return {row.type.code,
            row.type.lb,
            type.dialog.displayName,
            declaration,
            [declaration] { return std::make_unique<TTAEditForm>(declaration()); },
            row.entries,
            row.create,
            HasControl(type, "edtHKSXF"),
            HasControl(type, "dtpBlwcrq")};
}

// The registry's TA types whose dialog is (or is not) of the subscription family, told by
// the raising-period interest edtMjhlx.
QList<TATypeCase> TACases(bool subscription) {
    QList<TATypeCase> cases;
    // The cases keep the registry's order. The family is tested first, so the declaration of a row
    // from another family is not called.
    for (const BusinessRegistryRow& row : BusinessRegistry())
        if (row.type.family == ServiceFamily::TA &&
            HasControl(row.declaration(), "edtMjhlx") == subscription)
            cases.append(CaseOf(row));
    return cases;
}
} // namespace

const QList<TATypeCase>& TATypeCases() {
    // Built on the first call and kept for the whole run, which keeps the references returned here
    // and by TACase valid.
    static const QList<TATypeCase> cases = TACases(true);
    return cases;
}

const QList<TATypeCase>& OtherTATypeCases() {
    static const QList<TATypeCase> cases = TACases(false);
    return cases;
}

const TATypeCase& TACase(const QString& code) {
    for (const TATypeCase& type : TATypeCases())
        if (type.code == code)
            return type;
    // qFatal ends the program, so an unknown code stops the run and no return value is needed
    // after it.
    qFatal("No case %s", qPrintable(code));
}

// GoogleTest finds this overload through the argument's type and prints the code in failure
// messages instead of the object's raw bytes.
void PrintTo(const TATypeCase& c, std::ostream* os) {
    *os << c.code.toStdString();
}

// The code becomes part of the test name, so codes must be unique within a suite and use only
// characters GoogleTest accepts there.
std::string CaseName(const ::testing::TestParamInfo<TATypeCase>& info) {
    return info.param.code.toStdString();
}

QString ItemAnswer(const QList<Subscription>& rows) {
    QList<QVariantList> values;
    // Each row lists its values in the order of the columns named below; a field added to one list
    // needs its counterpart at the same place in the other. Period and trust group go through
    // IntOrNull because "" stands for Null, whereas a plain toInt() would turn it into 0.
    for (const Subscription& r : rows)
        values.append({r.id,
                       r.book,
                       r.fund,
                       r.sold,
                       r.confirmed,
                       r.quantity,
                       r.amount,
                       r.fee,
                       r.raisingInterest,
                       r.custodyInterest,
                       r.interestOwner.toInt(),
                       r.institution,
                       r.beneficiary,
                       r.shareClass.toInt(),
                       r.shareLevel,
                       IntOrNull(r.period),
                       IntOrNull(r.trustGroup),
                       r.way.toInt(),
                       r.completed,
                       r.flag});
    return Rows({{"l_id", "int"},        {"l_ztbh", "int"},      {"VC_JJDM", "string"},
                 {"D_RQ", "dateTime"},   {"D_QRRQ", "dateTime"}, {"L_SGSL", "r8"},
                 {"EN_SGJE", "r8"},      {"EN_HKSXF", "r8"},     {"en_lxfy", "r8"},
                 {"en_sglx_bgh", "r8"},  {"en_lxczfs", "int"},   {"VC_JGdm", "string"},
                 {"vc_syrbh", "string"}, {"L_SYRLB", "int"},     {"vc_fejb", "string"},
                 {"l_qc", "int"},        {"l_sjly", "int"},      {"l_zclx", "int"},
                 {"d_clrq", "dateTime"}, {"l_xgbz", "int"}},
                values);
}

Attributes ExpectedFields(const TATypeCase& type, const Subscription& r, bool verify) {
    // A Null completed is not valid and selects the confirmation date. With the defaults that
    // gives 20240305; with completed at 2024-02-01 it gives 20240201.
    const QString clrq = r.completed.isValid() ? Day(r.completed.toDate()) : Day(r.confirmed);
    // The order of this list is part of the expectation, since the tests compare the whole
    // parameter text. An empty beneficiary is expected as "0", and so is hksxf for a type without
    // the fee control, whatever fee the record holds.
    Attributes fields{
        {"ztbh", QString::number(r.book)},
        {"jjdm", r.fund},
        {"rq", Day(r.sold)},
        {"qrrq", Day(r.confirmed)},
        {"sgsl", Number(r.quantity)},
        {"sgje", Number(r.amount)},
        {"jgdm", r.institution},
        {"jgmc", InstitutionName(r.institution)},
        {"syr", r.beneficiary.isEmpty() ? "0" : r.beneficiary},
        {"l_clbz", "1"},
        {"lxfy", Number(r.raisingInterest)},
        {"syrlb", r.shareClass},
        {"vc_fejb", r.shareLevel},
        {"fhzt", verify ? "1" : "0"},
        {"l_qc", r.period},
        {"clrq", clrq},
        {"en_sglx_bgh", Number(r.custodyInterest)},
        {"en_lxczfs", r.interestOwner},
        {"l_sjly", r.trustGroup},
        {"hksxf", type.fee ? Number(r.fee) : "0"},
    };
    // These attributes have no counterpart in Subscription and are expected as "0" for every
    // record. They stand between hksxf and l_zclx, so l_zclx is appended after the loop.
    for (const char* zero : {"shsl", "shje", "en_jgshf", "en_jjshf", "en_hdsgf", "en_yjtcje",
                             "en_zhfsr", "en_bcf", "l_qbbz", "en_fxzbj", "en_shsy", "l_fhbjsyfp"})
        fields.append(qMakePair(QString(zero), QString("0")));
    fields.append(qMakePair(QString("l_zclx"), r.way));
    return fields;
}

TATest::TATest() {
    host.trustGroups[1] = {{"7", "分组七"}, {"8", "分组八"}};
    // Book 2 gets an explicit empty list, so tests can switch to a book without trust groups.
    host.trustGroups[2] = {};
    host.trustGroups[3] = {{"9", "分组九"}};
}

std::unique_ptr<TTAEditForm> TATest::NewDialogOnBook1(const QString& parameter,
                                                      const QString& value, bool trustGroups) {
    // The parameter and the trust groups are set on the host before the dialog exists, so whatever
    // it reads while being created or initialised already sees them.
    host.SetParam(1, parameter, value);
    if (!trustGroups)
        host.trustGroups[1] = {};
    std::unique_ptr<TTAEditForm> dialog = Dialog();
    dialog->SetEditMode(EditMode::New);
    dialog->InitControls(TTAEditForm::ifBook);
    return dialog;
}

void TATest::Fill(TTAEditForm& dialog, const Subscription& r) {
    Get<TqnComboBook>(dialog, "cbZT")->SetValue(QString::number(r.book));
    Get<TComboBox>(dialog, "cbJJDM")->SetText(r.fund);
    // The confirmation date brings the sales date along; the sales date comes after it.
    Get<TDateTimePicker>(dialog, "dtpQRRQ")->SetDate(r.confirmed);
    Get<TDateTimePicker>(dialog, "dtpYWRQ")->SetDate(r.sold);
    Get<TCurrencyEdit>(dialog, "edtSGSL")->SetValue(r.quantity);
    Get<TCurrencyEdit>(dialog, "edtSGJE")->SetValue(r.amount);
    // The fee and completion controls exist only in some types, so they are looked up with
    // findChild and skipped when absent. The other controls are fetched with Get because each type
    // in TATypeCases() is expected to have them.
    if (auto* fee = dialog.findChild<TCurrencyEdit*>("edtHKSXF"))
        fee->SetValue(r.fee);
    Get<TCurrencyEdit>(dialog, "edtMjhlx")->SetValue(r.raisingInterest);
    Get<TCurrencyEdit>(dialog, "edtBghlx")->SetValue(r.custodyInterest);
    Get<TqnComboBoxValue>(dialog, "cbbLxgs")->SetValue(r.interestOwner);
    Get<TqnComboBoxValue>(dialog, "cbJG")->SetValue(r.institution);
    Get<TqnCounterparty>(dialog, "cbbSYR")->SetValue(r.beneficiary);
    Get<TqnComboBoxValue>(dialog, "cbFelb")->SetValue(r.shareClass);
    Get<TQnEdit>(dialog, "edtfejb")->SetText(r.shareLevel);
    Get<TQnEdit>(dialog, "edtqc")->SetText(r.period);
    Get<TqnComboBoxValue>(dialog, "cbbSjly")->SetValue(r.trustGroup);
    Get<TqnComboBoxValue>(dialog, "cbbSgfs")->SetValue(r.way);
    if (auto* completion = dialog.findChild<TqnfDateTimePicker*>("dtpBlwcrq"))
        completion->SetValue(r.completed);
}
