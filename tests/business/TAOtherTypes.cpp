/*
 * Holds the expected data and the helpers for the TA types described by their differences from
 * subscription. ExpectOf maps a type code to its columns, titles, required inputs and request
 * builder; OtherItemAnswer turns records into a host answer with those columns, and FillOther
 * types the same records into a dialog. Since one OtherRecord feeds both the input and the
 * expected request, a test can compare the two exactly. Attribute and column order is part of the
 * expectation throughout, so entries must not be rearranged.
 */
#include "tests/business/TAOtherTypes.h"

#include "platform/hostlib/TqnComboBook.h"
#include "platform/hostlib/TqnCounterparty.h"
#include "platform/toolkit/ControlProps.h"
#include "platform/toolkit/TComboBox.h"
#include "platform/toolkit/TCurrencyEdit.h"
#include "platform/toolkit/TDateTimePicker.h"
#include "platform/toolkit/TQnEdit.h"
#include "platform/toolkit/TqnComboBoxValue.h"

#include <QLabel>

namespace {

// Keeps the order of the names, which matters because requests are compared as whole texts.
Attributes ZeroAttributes(const QStringList& names) {
    Attributes zeros;
    for (const QString& name : names)
        zeros.append({name, "0"});
    return zeros;
}

// The attributes that close the common part of all three requests, sent as zeros. SYQZRRequest
// alone adds more after them.
const QStringList kTail{"en_jgshf", "en_jjshf", "en_hdsgf", "en_yjtcje", "en_zhfsr",
                        "en_bcf",   "l_qbbz",   "en_fxzbj", "en_shsy",   "l_fhbjsyfp"};

// Carries quantity and amount in sgsl and sgje and is the only builder that fills in the
// institution, sending its name beside its code. The processing date clrq repeats the confirmation
// date, not the sales date. An empty party is sent as "0", and fhzt is "1" only with verification.
Attributes FHZTRequest(const OtherRecord& r, bool verify) {
    return Attributes{{"ztbh", QString::number(r.book)},
                      {"jjdm", r.fund},
                      {"rq", Day(r.sold)},
                      {"qrrq", Day(r.confirmed)},
                      {"sgsl", Number(r.quantity)},
                      {"sgje", Number(r.amount)},
                      {"jgdm", r.institution},
                      {"jgmc", InstitutionName(r.institution)},
                      {"syr", r.party.isEmpty() ? "0" : r.party},
                      {"l_clbz", "1"},
                      {"lxfy", "0"},
                      {"syrlb", r.shareClass},
                      {"vc_fejb", r.level},
                      {"fhzt", verify ? "1" : "0"},
                      {"l_qc", r.period},
                      {"clrq", Day(r.confirmed)},
                      {"en_sglx_bgh", "0"},
                      {"en_lxczfs", "2"},
                      {"l_sjly", r.trustGroup},
                      {"l_zclx", "0"}} +
           ZeroAttributes(QStringList{"hksxf", "shsl", "shje"} + kTail);
}

// This type has a single date, so rq, qrrq and clrq all carry the confirmation date and r.sold is
// unused. The quantity goes into both shsl and shje, while sgsl and sgje stay "0"; a quantity of
// 1000 thus appears twice. The period is fixed at "1" and does not come from the record.
Attributes FEZZBGJRequest(const OtherRecord& r, bool verify) {
    return Attributes{{"ztbh", QString::number(r.book)},
                      {"jjdm", r.fund},
                      {"rq", Day(r.confirmed)},
                      {"qrrq", Day(r.confirmed)},
                      {"sgsl", "0"},
                      {"sgje", "0"},
                      {"jgdm", ""},
                      {"jgmc", ""},
                      {"syr", r.party.isEmpty() ? "0" : r.party},
                      {"l_clbz", "1"},
                      {"lxfy", "0"},
                      {"syrlb", r.shareClass},
                      {"vc_fejb", r.level},
                      {"fhzt", verify ? "1" : "0"},
                      {"l_qc", "1"},
                      {"clrq", Day(r.confirmed)},
                      {"en_sglx_bgh", "0"},
                      {"en_lxczfs", "0"},
                      {"l_sjly", r.trustGroup},
                      {"l_zclx", "0"},
                      {"hksxf", "0"},
                      {"shsl", Number(r.quantity)},
                      {"shje", Number(r.quantity)}} +
           ZeroAttributes(kTail);
}

// Moves a quantity between two parties without an amount, so sgje is "0", and the share class is
// fixed at "1" whatever the record says. The second party and its level come after the zero tail,
// not beside the first party, and an empty second party is also sent as "0".
Attributes SYQZRRequest(const OtherRecord& r, bool verify) {
    return Attributes{{"ztbh", QString::number(r.book)},
                      {"jjdm", r.fund},
                      {"rq", Day(r.sold)},
                      {"qrrq", Day(r.confirmed)},
                      {"sgsl", Number(r.quantity)},
                      {"sgje", "0"},
                      {"jgdm", ""},
                      {"jgmc", ""},
                      {"syr", r.party.isEmpty() ? "0" : r.party},
                      {"l_clbz", "1"},
                      {"lxfy", "0"},
                      {"syrlb", "1"},
                      {"vc_fejb", r.level},
                      {"fhzt", verify ? "1" : "0"},
                      {"l_qc", r.period},
                      {"clrq", Day(r.confirmed)},
                      {"en_sglx_bgh", "0"},
                      {"en_lxczfs", "0"},
                      {"l_sjly", r.trustGroup},
                      {"l_zclx", "0"}} +
           ZeroAttributes(QStringList{"hksxf", "shsl", "shje"} + kTail) +
           Attributes{{"syr2", r.party2.isEmpty() ? "0" : r.party2}, {"vc_fejb2", r.level2}};
}

// Built on first use and kept until the program ends, so references into it handed out by ExpectOf
// stay valid. The initialisers are positional and must follow the member order of OtherTypeExpect.
// Item columns and list fields differ in letter case and sometimes in name: FEZZBGJ loads its date
// from D_QRRQ but lists it as d_rq.
const QMap<QString, OtherTypeExpect>& Expectations() {
    static const QMap<QString, OtherTypeExpect> expectations{
        {"FHZT",
         {"edtSGSL",
          {"l_ztbh", "VC_JJDM", "D_RQ", "D_QRRQ", "L_SGSL", "EN_SGJE", "VC_JGdm", "vc_syrbh",
           "L_SYRLB", "vc_fejb", "l_qc", "l_sjly"},
          {"l_ztbh", "vc_jjdm", "d_rq", "d_qrrq", "l_sgsl", "en_sgje", "vc_jgmc", "vc_syr",
           "l_syrlb", "vc_fejb", "l_qc", "l_sjly"},
          {"账套名称", "基金代码", "销售日期", "确认日期", "再投数量", "再投金额", "机构", "受益人",
           "份额类别", "份额级别", "期次", "信托分组"},
          {"L_SGSL", "EN_SGJE"},
          "EN_SGJE",
          {{"edtSGSL", "再投数量*"}, {"edtSGJE", "再投金额*"}},
          FHZTRequest}},
        {"FEZZBGJ",
         {"edtSHSL",
          {"l_ztbh", "VC_JJDM", "D_QRRQ", "L_SHSL", "vc_syrbh", "L_SYRLB", "vc_fejb", "l_sjly"},
          {"l_ztbh", "vc_jjdm", "d_rq", "l_shsl", "vc_syr", "l_syrlb", "vc_fejb", "l_sjly"},
          {"账套名称", "基金代码", "转换日期", "转换份额", "受益人", "份额类别", "份额级别",
           "信托分组"},
          {"L_SHSL"},
          "",
          {{"edtSHSL", "转换份额*"}},
          FEZZBGJRequest}},
        {"SYQZR",
         {"edtSGSL",
          {"l_ztbh", "VC_JJDM", "D_RQ", "D_QRRQ", "vc_syrbh", "vc_syrbh2", "L_SGSL", "l_qc",
           "vc_fejb", "vc_fejb2", "l_sjly"},
          {"l_ztbh", "vc_jjdm", "d_rq", "d_qrrq", "vc_syr", "vc_syr2", "l_sgsl", "l_qc", "vc_fejb",
           "vc_fejb2", "l_sjly"},
          {"账套名称", "基金代码", "销售日期", "确认日期", "转让人", "受让人", "转让份额", "期次",
           "份额级别", "受让方份额级别", "信托分组"},
          {"L_SGSL"},
          "",
          {{"edtSGSL", "转让份额*"}},
          SYQZRRequest}},
    };
    return expectations;
}

// The value and the recordset type of an item column.
std::pair<QVariant, QString> ColumnOf(const OtherRecord& r, const QString& column) {
    // Keys are case-sensitive and must match the itemColumns spelling exactly. A name that is not
    // here yields an empty value with an empty type instead of an error, so a new item column
    // needs an entry too. L_SGSL and L_SHSL both carry the record's quantity, since a type has
    // only one of them.
    const QMap<QString, std::pair<QVariant, QString>> columns{
        {"l_ztbh", {r.book, "int"}},
        {"VC_JJDM", {r.fund, "string"}},
        {"D_RQ", {r.sold, "dateTime"}},
        {"D_QRRQ", {r.confirmed, "dateTime"}},
        {"L_SGSL", {r.quantity, "r8"}},
        {"L_SHSL", {r.quantity, "r8"}},
        {"EN_SGJE", {r.amount, "r8"}},
        {"VC_JGdm", {r.institution, "string"}},
        {"vc_syrbh", {r.party, "string"}},
        {"vc_syrbh2", {r.party2, "string"}},
        {"L_SYRLB", {r.shareClass.toInt(), "int"}},
        {"vc_fejb", {r.level, "string"}},
        {"vc_fejb2", {r.level2, "string"}},
        {"l_qc", {IntOrNull(r.period), "int"}},
        {"l_sjly", {IntOrNull(r.trustGroup), "int"}},
    };
    return columns.value(column);
}

// Gives null when the dialog has no such control of that class. FillOther uses this to skip the
// fields a type lacks.
template <class Control> Control* Find(const TTAEditForm& dialog, const QString& name) {
    return dialog.findChild<Control*>(name);
}
} // namespace

// An unknown code ends the test program through qFatal, so callers can use the reference without a
// check.
const OtherTypeExpect& ExpectOf(const TATypeCase& type) {
    const auto found = Expectations().constFind(type.code);
    if (found == Expectations().cend())
        qFatal("No expectations for %s", qPrintable(type.code));
    return *found;
}

// Returns a reference to the element in the list, not a copy. Nothing follows qFatal because it
// does not return.
const TATypeCase& OtherTypeCase(const QString& code) {
    for (const TATypeCase& type : OtherTATypeCases())
        if (type.code == code)
            return type;
    qFatal("No case %s", qPrintable(code));
}

// Up to 15 significant digits without trailing zeros: 1000 becomes "1000" and 2500.5 stays
// "2500.5".
QString Number(double value) {
    return QString::number(value, 'g', 15);
}

// Month and day are zero-padded, so 5 March 2024 gives "20240305".
QString Day(const QDate& date) {
    return date.toString("yyyyMMdd");
}

QString OtherItemAnswer(const TATypeCase& type, const QList<OtherRecord>& rows) {
    const QStringList& names = ExpectOf(type).itemColumns;
    // The header is l_id, the type's item columns, then l_xgbz. The rows below are filled in the
    // same sequence, and the two must be changed together.
    QList<QPair<QString, QString>> columns{{"l_id", "int"}};
    // Only the column type is needed here and it does not depend on the values, so a default
    // record will do.
    for (const QString& name : names)
        columns.append(qMakePair(name, ColumnOf(OtherRecord{}, name).second));
    columns.append(qMakePair(QString("l_xgbz"), QString("int")));
    QList<QVariantList> values;
    for (const OtherRecord& r : rows) {
        QVariantList row{r.id};
        for (const QString& name : names)
            row.append(ColumnOf(r, name).first);
        row.append(r.flag);
        values.append(row);
    }
    return Rows(columns, values);
}

// The order of the steps matters. The book comes first because the fund list belongs to it.
// Controls used without a null check, such as cbZT, cbJJDM, dtpQRRQ, cbbSYR and cbbSjly, must
// exist in every dialog passed in; the others are filled only where found.
void FillOther(TTAEditForm& dialog, const OtherRecord& r) {
    Find<TqnComboBook>(dialog, "cbZT")->SetValue(QString::number(r.book));
    Find<TComboBox>(dialog, "cbJJDM")->SetText(r.fund);
    // The confirmation date brings the sales date along; the sales date comes after it.
    Find<TDateTimePicker>(dialog, "dtpQRRQ")->SetDate(r.confirmed);
    // FEZZBGJ has no sales date, so this step is skipped when the control is missing.
    if (auto* sold = Find<TDateTimePicker>(dialog, "dtpYWRQ"))
        sold->SetDate(r.sold);
    // The quantity input has one of two names depending on the type; the name that is not found is
    // passed over.
    for (const char* quantity : {"edtSGSL", "edtSHSL"})
        if (auto* edit = Find<TCurrencyEdit>(dialog, quantity))
            edit->SetValue(r.quantity);
    if (auto* amount = Find<TCurrencyEdit>(dialog, "edtSGJE"))
        amount->SetValue(r.amount);
    if (auto* institutions = Find<TqnComboBoxValue>(dialog, "cbJG"))
        institutions->SetValue(r.institution);
    Find<TqnCounterparty>(dialog, "cbbSYR")->SetValue(r.party);
    if (auto* party2 = Find<TqnCounterparty>(dialog, "cbbSYR2"))
        party2->SetValue(r.party2);
    // The share fields the book locks cannot be typed into.
    if (auto* shareClass = Find<TqnComboBoxValue>(dialog, "cbFelb");
        shareClass && !IsReadOnly(shareClass))
        shareClass->SetValue(r.shareClass);
    // Each level is tested for its own lock, so one can be filled while the other is left alone.
    for (const auto& [name, text] :
         {std::pair{"edtfejb", r.level}, std::pair{"edtfejb2", r.level2}})
        if (auto* level = Find<TQnEdit>(dialog, name); level && !IsReadOnly(level))
            level->SetText(text);
    if (auto* period = Find<TQnEdit>(dialog, "edtqc"))
        period->SetText(r.period);
    Find<TqnComboBoxValue>(dialog, "cbbSjly")->SetValue(r.trustGroup);
}

// GoogleTest finds this overload by the argument's type and uses it to print both places when a
// comparison fails.
void PrintTo(const Place& p, std::ostream* os) {
    *os << "(" << p.left << "," << p.top << " label " << p.labelLeft << "," << p.labelTop << ")";
}

// Positions are relative to each widget's parent. A control that is missing and one that is hidden
// both give kHidden, so a caller cannot tell them apart.
Place PlaceOf(const TTAEditForm& dialog, const QString& name) {
    const QWidget* control = dialog.findChild<QWidget*>(name);
    // isHidden is true only for a widget hidden explicitly or by default as a window, so places
    // can be read from a dialog that was never shown.
    if (!control || control->isHidden())
        return kHidden;
    // A visible input without a label keeps its own position and gets -1 for both label
    // coordinates.
    const QLabel* label = dialog.FieldLabel(control);
    return {control->x(), control->y(), label ? label->x() : -1, label ? label->y() : -1};
}
