#include "tests/business/CashTest.h"

#include "business/cash/CashTypes.h"
#include "platform/hostlib/TqnComboBook.h"
#include "platform/hostlib/TqnCounterparty.h"
#include "platform/toolkit/TComboBox.h"
#include "platform/toolkit/TCurrencyEdit.h"
#include "platform/toolkit/TDateTimePicker.h"
#include "platform/toolkit/TQnEdit.h"
#include "platform/toolkit/TqnComboBoxValue.h"

namespace {
template <class Form> std::function<std::unique_ptr<TTAEditForm>()> Maker() {
    return [] { return std::make_unique<Form>(); };
}

#define CASH_CASE(code, name, lb, variant)                                                         \
    CashTypeCase {                                                                                 \
#code, name, lb, CashVariant::variant, Maker < TTA##code##EditForm>(),                     \
            {ShowAddTA##code, ShowEditTA##code, ShowViewTA##code, ShowVerifyTA##code },            \
             CreateTA##code##Frame                                                                 \
    }
} // namespace

const QList<CashTypeCase>& CashTypeCases() {
    static const QList<CashTypeCase> cases{
        CASH_CASE(DLSFF, "支付代理收付费", 18, Plain),
        CASH_CASE(RGKDZ, "认购款到账", 0, Fee),
        CASH_CASE(SGKDZ, "申购款到账", 1, Fee),
        CASH_CASE(RGTK, "认购退款", 2, Plain),
        CASH_CASE(SGTK, "申购退款", 3, Plain),
        CASH_CASE(RSGLXFH, "认申购期利息返还", 4, Plain),
        CASH_CASE(RSGLXDZ, "认申购利息到账", 5, Plain),
        CASH_CASE(QPLXJT, "清盘期利息计提", 8, Plain),
        CASH_CASE(QPLXFH, "清盘期利息返还", 9, Plain),
        CASH_CASE(SHKZF, "赎回款支付", 10, Flag),
        CASH_CASE(SHFZF, "赎回费支付", 11, Plain),
        CASH_CASE(FHKZF, "分红款支付", 12, Flag),
        CASH_CASE(RGFZF, "认购费支付", 13, Plain),
        CASH_CASE(SGFZF, "申购费支付", 14, Plain),
    };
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
    return {CashCasesOf(CashVariant::Fee).first(), CashCasesOf(CashVariant::Flag).first(),
            CashCasesOf(CashVariant::Plain).first()};
}

void PrintTo(const CashTypeCase& c, std::ostream* os) {
    *os << c.code.toStdString();
}

std::string CashCaseName(const ::testing::TestParamInfo<CashTypeCase>& info) {
    return info.param.code.toStdString();
}

QString CashItemAnswer(CashVariant variant, const QList<CashRecord>& rows) {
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
    Get<TqnComboBook>(dialog, "cbZT")->SetValue(QString::number(r.book));
    Get<TComboBox>(dialog, "cbJJDM")->SetText(r.fund);
    // The confirmation date brings the sales date along; the sales date comes after it.
    Get<TDateTimePicker>(dialog, "dtpQRRQ")->SetDate(r.confirmed);
    Get<TDateTimePicker>(dialog, "dtpYWRQ")->SetDate(r.sold);
    Get<TCurrencyEdit>(dialog, "edtJE")->SetValue(r.amount);
    Get<TqnCounterparty>(dialog, "cbbSYR")->SetValue(r.beneficiary);
    Get<TqnComboBoxValue>(dialog, "cbsfbl")->SetValue(r.supplementary);
    Get<TqnComboBoxValue>(dialog, "cbfktkbz")->SetValue(r.refund);
    Get<TqnComboBoxValue>(dialog, "cbFelb")->SetValue(r.shareClass);
    Get<TQnEdit>(dialog, "edtqc")->SetText(r.period);
    if (auto* fee = dialog.findChild<TCurrencyEdit*>("edthksxf"))
        fee->SetValue(r.fee);
    if (auto* flag = dialog.findChild<TqnComboBoxValue*>("cbfhbjsyfp"))
        flag->SetValue(r.returnFlag);
    Get<TqnComboBoxValue>(dialog, "cbbfzh")->SetValue(r.ownAccount);
}
