/*
 * Supplies the cash tests with their type cases, their item answers and a way to fill a dialog.
 * The cases come from the business registry, so a cash type registered there joins the
 * parameterized tests without a change here. Item answers and dialog values are both built from
 * CashRecord, which lets a test change one field and leave the rest at their defaults.
 */
#include "tests/business/CashTest.h"

#include "business/registry/BusinessRegistry.h"
#include "platform/hostlib/TqnComboBook.h"
#include "platform/hostlib/TqnCounterparty.h"
#include "platform/toolkit/TComboBox.h"
#include "platform/toolkit/TCurrencyEdit.h"
#include "platform/toolkit/TDateTimePicker.h"
#include "platform/toolkit/TQnEdit.h"
#include "platform/toolkit/TqnComboBoxValue.h"

const QList<CashTypeCase>& CashTypeCases() {
    // Built on the first call and shared afterwards, so the returned reference stays valid for the
    // whole run.
    static const QList<CashTypeCase> cases = [] {
        QList<CashTypeCase> cash;
        for (const BusinessRegistryRow& row : BusinessRegistry()) {
            if (row.type.family != ServiceFamily::Cash)
                continue;
            // A copy for the lambda below, which outlives this loop pass; each call of it builds a
            // fresh dialog.
            const auto declaration = row.declaration;
            // The values fill CashTypeCase by position and must keep the order of its fields.
            cash.append({row.type.code, row.type.displayName, row.type.lb, row.cashVariant,
                         [declaration] { return std::make_unique<TTAEditForm>(declaration()); },
                         row.entries, row.create});
        }
        return cash;
    }();
    return cases;
}

QList<CashTypeCase> CashCasesOf(CashVariant variant) {
    QList<CashTypeCase> cases;
    for (const CashTypeCase& c : CashTypeCases())
        if (c.variant == variant)
            cases.append(c);
    return cases;
}

QList<CashTypeCase> OneCashCasePerVariant() {
    // Each variant needs at least one registered type, because first() must not be called on an
    // empty list.
    return {CashCasesOf(CashVariant::Fee).first(), CashCasesOf(CashVariant::Flag).first(),
            CashCasesOf(CashVariant::Plain).first()};
}

// GoogleTest finds this overload by the argument's type and prints the code in failure messages.
void PrintTo(const CashTypeCase& c, std::ostream* os) {
    *os << c.code.toStdString();
}

std::string CashCaseName(const ::testing::TestParamInfo<CashTypeCase>& info) {
    // GoogleTest demands unique names of letters, digits and underscores, so the type codes have
    // to meet that.
    return info.param.code.toStdString();
}

QString CashItemAnswer(CashVariant variant, const QList<CashRecord>& rows) {
    // Names and row values match by position. The variant's column goes between l_qc and vc_zh,
    // both here and in the loop below.
    QList<QPair<QString, QString>> columns{
        {"l_id", "int"},        {"l_ztbh", "int"},  {"VC_JJDM", "string"},  {"D_RQ", "dateTime"},
        {"D_QRRQ", "dateTime"}, {"EN_JE", "r8"},    {"vc_syrbh", "string"}, {"l_blbz", "int"},
        {"l_fktkbz", "int"},    {"L_SYRLB", "int"}, {"l_qc", "int"}};
    if (variant == CashVariant::Fee)
        columns.append(qMakePair(QString("en_hksxf"), QString("r8")));
    else if (variant == CashVariant::Flag)
        columns.append(qMakePair(QString("l_fhbjsyfp"), QString("int")));
    columns += QList<QPair<QString, QString>>{{"vc_zh", "string"}, {"l_xgbz", "int"}};
    QList<QVariantList> values;
    for (const CashRecord& r : rows) {
        // The yes/no fields and the share class are texts in CashRecord but int columns here; a
        // text that is no number becomes 0.
        QVariantList row{r.id,
                         r.book,
                         r.fund,
                         r.sold,
                         r.confirmed,
                         r.amount,
                         r.beneficiary,
                         r.supplementary.toInt(),
                         r.refund.toInt(),
                         r.shareClass.toInt(),
                         IntOrNull(r.period)};
        if (variant == CashVariant::Fee)
            row.append(r.fee);
        else if (variant == CashVariant::Flag)
            row.append(r.returnFlag.toInt());
        row += QVariantList{r.ownAccount, r.flag};
        values.append(row);
    }
    return Rows(columns, values);
}

void CashTest::Fill(TTAEditForm& dialog, const CashRecord& r) {
    // The book goes first, since choosing one starts its own set-up; the record's values are then
    // put on top of it.
    Get<TqnComboBook>(dialog, "cbZT")->SetValue(QString::number(r.book));
    Get<TComboBox>(dialog, "cbJJDM")->SetText(r.fund);
    // The confirmation date brings the sales date along; the sales date comes after it.
    Get<TDateTimePicker>(dialog, "dtpQRRQ")->SetDate(r.confirmed);
    // With the default record, 5 March is set first and 1 March then replaces the sales date that
    // came with it.
    Get<TDateTimePicker>(dialog, "dtpYWRQ")->SetDate(r.sold);
    Get<TCurrencyEdit>(dialog, "edtJE")->SetValue(r.amount);
    Get<TqnCounterparty>(dialog, "cbbSYR")->SetValue(r.beneficiary);
    Get<TqnComboBoxValue>(dialog, "cbsfbl")->SetValue(r.supplementary);
    Get<TqnComboBoxValue>(dialog, "cbfktkbz")->SetValue(r.refund);
    Get<TqnComboBoxValue>(dialog, "cbFelb")->SetValue(r.shareClass);
    Get<TQnEdit>(dialog, "edtqc")->SetText(r.period);
    // A dialog without the control gives null and the value is skipped, so one record serves all
    // variants.
    if (auto* fee = dialog.findChild<TCurrencyEdit*>("edthksxf"))
        fee->SetValue(r.fee);
    if (auto* flag = dialog.findChild<TqnComboBoxValue*>("cbfhbjsyfp"))
        flag->SetValue(r.returnFlag);
    Get<TqnComboBoxValue>(dialog, "cbbfzh")->SetValue(r.ownAccount);
}
