#include "business/cash/CashDialogDecl.h"

#include "business/engine/TADeclParts.h"

namespace {
using namespace TADecl;
using enum TAColumn;

// Tops of the six rows; thin lines run between rows 2 and 3 and rows 4 and 5.
constexpr int kRow1 = 64;
constexpr int kRow2 = 96;
constexpr int kRow3 = 144;
constexpr int kRow4 = 176;
constexpr int kRow5 = 224;
constexpr int kRow6 = 256;

constexpr int kHeight = 372;
// The plain variant without the period: the own account takes its place and row 6 goes.
constexpr int kPlainReducedHeight = 322;

const QString kOwnAccount = QStringLiteral("cbbfzh");
const QString kPeriod = QStringLiteral("edtqc");

// "否" is stored as 0 and "是" as 1, both ways.
TAControlType YesNo() {
    return Choice(
        {{QStringLiteral("否"), QStringLiteral("0")}, {QStringLiteral("是"), QStringLiteral("1")}});
}

// Nothing fills the own account from the host: one blank entry standing for "0".
TAControlType OwnAccount() {
    TAControlType type = PickList();
    type.items = {{QString(), QStringLiteral("0")}};
    return type;
}

// Rows 1 to 5 are the same in every variant.
QList<TAControlDecl> SharedControls() {
    return {
        {"Label10", "选择账套", "cbZT", BookPicker(), Left, kRow1},
        {"Label7", "基金代码", "cbJJDM", FundList(), Right, kRow1},
        {"lbSgrq", "销售日期", "dtpYWRQ", DateInput(), Left, kRow2},
        {"Label3", "确认日期*", "dtpQRRQ", DateInput(), Right, kRow2},
        {"Label2", "金额*", "edtJE", Money(true), Left, kRow3},
        {"lbSyr", "受益人", "cbbSYR", Beneficiary(), Right, kRow3},
        {"Label1", "是否补录", "cbsfbl", YesNo(), Left, kRow4},
        {"Label5", "是否退款", "cbfktkbz", YesNo(), Right, kRow4},
        {"Label4", "份额类别", "cbFelb", Choice(ShareClassItems()), Left, kRow5},
        {"Label8", "期次", kPeriod, Period(), Right, kRow5},
    };
}

QList<TAControlDecl> Controls(CashVariant variant) {
    QList<TAControlDecl> controls = SharedControls();
    switch (variant) {
    case CashVariant::Fee:
        controls.append({"Label6", "划款手续费", "edthksxf", Money(true), Left, kRow6});
        break;
    case CashVariant::Flag:
        controls.append({"Label11", "返还本金\n并收益分配", "cbfhbjsyfp", YesNo(), Left, kRow6});
        break;
    case CashVariant::Plain:
        break;
    }
    const TAColumn ownAccountSide = variant == CashVariant::Plain ? Left : Right;
    controls.append({"Label9", "本方账户", kOwnAccount, OwnAccount(), ownAccountSide, kRow6});
    return controls;
}

// The fee or the flag is loaded and compared between the period and the own account.
QList<TAItemPair> Pairs(CashVariant variant) {
    QList<TAItemPair> pairs{
        {"cbZT", "l_ztbh"},    {"cbJJDM", "VC_JJDM"},    {"dtpYWRQ", "D_RQ"},
        {"dtpQRRQ", "D_QRRQ"}, {"edtJE", "EN_JE"},       {"cbbSYR", "vc_syrbh"},
        {"cbsfbl", "l_blbz"},  {"cbfktkbz", "l_fktkbz"}, {"cbFelb", "L_SYRLB"},
        {kPeriod, "l_qc"},
    };
    if (variant == CashVariant::Fee)
        pairs.append(TAItemPair{"edthksxf", "en_hksxf"});
    else if (variant == CashVariant::Flag)
        pairs.append(TAItemPair{"cbfhbjsyfp", "l_fhbjsyfp"});
    pairs.append(TAItemPair{kOwnAccount, "vc_zh"});
    return pairs;
}

// After lb, before id (edit only). A type without the fee or the flag sends "0" for it.
QList<TARequestAttr> Request(CashVariant variant) {
    const bool fee = variant == CashVariant::Fee;
    const bool flag = variant == CashVariant::Flag;
    return {
        {"ztbh", Value("cbZT")},
        {"jjdm", Text("cbJJDM")},
        {"rq", DateText("dtpYWRQ")},
        {"qrrq", DateText("dtpQRRQ")},
        {"en_je", Value("edtJE")},
        {"syr", ValueOrZero("cbbSYR")},
        {"syrlb", Value("cbFelb")},
        {"l_blbz", Value("cbsfbl")},
        {"l_fktkbz", Value("cbfktkbz")},
        {"fhzt", VerifyFlag()},
        {"l_qc", PeriodOf(kPeriod)},
        {"en_hksxf", fee ? Value("edthksxf") : Fixed("0")},
        {"l_fhbjsyfp", flag ? Value("cbfhbjsyfp") : Fixed("0")},
        {"vc_zh", Value(kOwnAccount)},
    };
}

// Only the plain variant closes the period's gap, by moving the own account into it, and
// shrinks; the flag variant leaves its height and the period to the book set-up alone.
TADialogLayout Layout(CashVariant variant) {
    TADialogLayout layout;
    layout.height = kHeight;
    layout.reducedHeight = kPlainReducedHeight;
    layout.reducedAt = variant == CashVariant::Plain ? QList<int>{1} : QList<int>{};
    layout.separators = {128, 208};
    layout.resetHeight = variant != CashVariant::Flag;
    if (variant == CashVariant::Fee)
        layout.resetControls = {kPeriod};
    else if (variant == CashVariant::Plain)
        layout.resetControls = {kPeriod, kOwnAccount};
    return layout;
}

TABookSetup Setup(CashVariant variant) {
    TABookSetup setup;
    setup.dateLabel = "lbSgrq";
    setup.beneficiary = TAHideRule{"cbbSYR", false};
    setup.shareClass = "cbFelb";
    if (variant == CashVariant::Plain)
        setup.period = TAHideRule{kPeriod, true, {{kOwnAccount, kPeriod}}};
    else
        setup.period = TAHideRule{kPeriod, false};
    return setup;
}
} // namespace

TADialogDecl CashDialogDecl(const CashTypeRow& row, const QString& displayName) {
    TADialogDecl dialog;
    dialog.displayName = displayName;
    dialog.layout = Layout(row.variant);
    dialog.controls = Controls(row.variant);
    dialog.pairs = Pairs(row.variant);
    dialog.request = Request(row.variant);
    dialog.required = {"dtpQRRQ", "edtJE"};
    dialog.periodLimited = kPeriod;
    dialog.setup = Setup(row.variant);
    return dialog;
}
