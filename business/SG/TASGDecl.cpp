/*
 * Describes the subscription record: list columns, dialog controls, the field behind each control,
 * and the request. It also serves as the template for the offering-period subscription, whose
 * TARGType copies the finished declaration and then edits it by field, control and attribute name.
 * A change here therefore reaches that type too, and renaming a column or control it looks up ends
 * the program with qFatal when TARGType is first called.
 */
#include "business/SG/TASGDecl.h"

#include "business/engine/TADeclParts.h"

namespace {
using namespace TADecl;
using enum TAColumn;

// The offering-period type drops the fee column by the exact text "en_hksxf" and retitles l_sgsl
// and en_sgje. QString comparison is case-sensitive, so the case of these field names matters.
TAListDecl List() {
    return {
        {
            BookColumn(),
            {"vc_jjdm", "width=80;title=基金代码;align=center"},
            {"d_rq", "width=80;title=销售日期;align=center"},
            {"d_qrrq", "width=80;title=确认日期;align=center"},
            {"l_sgsl", "width=150;title=申购数量;align=Right"},
            {"en_sgje", "width=150;title=申购金额;align=Right"},
            {"vc_jgmc", "width=80;title=机构;align=left"},
            {"vc_syr", "width=180;title=受益人;align=left"},
            {"en_hksxf", "width=120;title=POS机划款手续费;align=Right"},
            {"l_syrlb", "width=80;title=份额类别;align=center", kShareClassCodes, kShareClassNames},
            {"vc_fejb", "width=80;title=份额级别;align=center"},
            {"l_qc", "width=80;title=期次;align=center"},
            {"en_lxfy", "width=120;title=募集户认购期利息;align=Right"},
            {"en_sglx_bgh", "width=120;title=保管户认购期利息;align=Right"},
            {"en_lxczfs", "width=80;title=利息归属;align=center", kInterestOwnerCodes,
             kInterestOwnerNames},
            {"l_sjly", "width=80;title=信托分组;align=Right"},
            {"l_zclx", "width=80;title=申购方式;align=center", kSubscribeWayCodes,
             kSubscribeWayNames},
        },
        2,
        {
            ShareFormat("L_SGSL"),
            FixedFormat("EN_SGJE", kAmountFormat),
            FixedFormat("en_hksxf", kAmountFormat),
            FixedFormat("en_lxfy", kAmountFormat),
            FixedFormat("en_sglx_bgh", kAmountFormat),
        },
    };
}

// The offering-period type removes edtHKSXF and moves the three interest controls up: edtMjhlx to
// the left of row 176, edtBghlx to its right, and cbbLxgs to the left of row 208. Changing the
// tops of these two rows means changing the numbers there as well.
QList<TAControlDecl> Controls() {
    return {
        {"Label10", "选择账套", "cbZT", BookPicker(), Left, 64},
        {"Label7", "基金代码", "cbJJDM", FundList(), Right, 64},
        {"lbSgrq", "销售日期", "dtpYWRQ", DateInput(), Left, 96},
        {"Label3", "确认日期*", "dtpQRRQ", DateInput(), Right, 96},
        {"Label2", "申购数量*", "edtSGSL", ShareQuantity(), Left, 144},
        {"lbSgje", "申购金额*", "edtSGJE", Money(true), Right, 144},
        {"Label5", "pos机划款\n手续费", "edtHKSXF", Fee(), Left, 176},
        {"Label11", "募集户\n认购期利息", "edtMjhlx", Money(false), Right, 176},
        {"Label12", "保管户\n认购期利息", "edtBghlx", Money(false), Left, 208},
        {"Label13", "利息归属", "cbbLxgs", Choice(InterestOwnerItems()), Right, 208},
        {"Label1", "机构", "cbJG", PickList(), Left, 256},
        {"lbSyr", "受益人", "cbbSYR", Beneficiary(), Right, 256},
        {"Label4", "份额类别", "cbFelb", Choice(ShareClassItems()), Left, 288},
        {"Label9", "份额级别", "edtfejb", ShareLevel(), Right, 288},
        {"Label8", "期次", "edtqc", Period(), Left, 320},
        {"Label14", "信托分组", "cbbSjly", PickList(), Right, 320},
        {"Label15", "申购方式", "cbbSgfs", Choice(SubscribeWayItems()), Left, 352},
    };
}

// The fee's pair is removed by control name in the offering-period type, together with the control
// itself, so no pair is left there for a control that is gone.
QList<TAItemPair> Pairs() {
    return {
        {"cbZT", "l_ztbh"},       {"cbJJDM", "VC_JJDM"},   {"dtpYWRQ", "D_RQ"},
        {"dtpQRRQ", "D_QRRQ"},    {"edtSGSL", "L_SGSL"},   {"edtSGJE", "EN_SGJE"},
        {"edtHKSXF", "EN_HKSXF"}, {"edtMjhlx", "en_lxfy"}, {"edtBghlx", "en_sglx_bgh"},
        {"cbbLxgs", "en_lxczfs"}, {"cbJG", "VC_JGdm"},     {"cbbSYR", "vc_syrbh"},
        {"cbFelb", "L_SYRLB"},    {"edtfejb", "vc_fejb"},  {"edtqc", "l_qc"},
        {"cbbSjly", "l_sjly"},    {"cbbSgfs", "l_zclx"},
    };
}

// After lb ("1"), before id (edit only).
QList<TARequestAttr> Request() {
    // The fee stands outside Zeros because it has an input here. The offering-period type finds
    // hksxf by name and sets it to "0"; unlike its column and control lookups, that loop passes
    // silently over a missing name. The subscription method comes last, after the zeros, and not
    // right after the trust group.
    return QList<TARequestAttr>{
               {"ztbh", Value("cbZT")},
               {"jjdm", Text("cbJJDM")},
               {"rq", DateText("dtpYWRQ")},
               {"qrrq", DateText("dtpQRRQ")},
               {"sgsl", Value("edtSGSL")},
               {"sgje", Value("edtSGJE")},
               {"jgdm", Value("cbJG")},
               {"jgmc", AfterFirstSpace("cbJG")},
               {"syr", ValueOrZero("cbbSYR")},
               {"l_clbz", Fixed("1")},
               {"lxfy", Value("edtMjhlx")},
               {"syrlb", Value("cbFelb")},
               {"vc_fejb", Text("edtfejb")},
               {"fhzt", VerifyFlag()},
               {"l_qc", PeriodOf("edtqc")},
               {"clrq", DateText("dtpQRRQ")},
               {"en_sglx_bgh", Value("edtBghlx")},
               {"en_lxczfs", Value("cbbLxgs")},
               {"l_sjly", Value("cbbSjly")},
               {"hksxf", Value("edtHKSXF")},
           } +
           Zeros({"shsl", "shje", "en_jgshf", "en_jjshf", "en_hdsgf", "en_yjtcje", "en_zhfsr",
                  "en_bcf", "l_qbbz", "en_fxzbj", "en_shsy", "l_fhbjsyfp"}) +
           QList<TARequestAttr>{{"l_zclx", Integer("cbbSgfs")}};
}

TABookSetup Setup() {
    TABookSetup setup;
    setup.dateLabel = "lbSgrq";
    setup.quantity = "edtSGSL";
    setup.beneficiary = TAHideRule{"cbbSYR", false};
    setup.shareClass = "cbFelb";
    setup.shareLevels = {"edtfejb"};
    // The method is listed first because its target is the place the trust group is about to
    // leave. A hidden period thus puts the trust group on the left of row 320 and the method on
    // its right.
    setup.period = TAHideRule{"edtqc", true, {{"cbbSgfs", "cbbSjly"}, {"cbbSjly", "edtqc"}}};
    setup.trustGroups = TAHideRule{"cbbSjly", true, {{"cbbSgfs", "cbbSjly"}}};
    return setup;
}

TADialogDecl Dialog() {
    TADialogDecl dialog;
    dialog.displayName = "申购";
    dialog.layout.height = 467;
    dialog.layout.reducedHeight = 427;
    // Row 352 holds only the method, which moves up as soon as either the period or the trust
    // group is hidden. One hidden control is therefore enough to shrink the window from 467 to
    // 427, and two give the same height.
    dialog.layout.reducedAt = {1, 2};
    dialog.layout.separators = {128, 240};
    dialog.layout.resetControls = {"edtqc", "cbbSjly", "cbbSgfs"};
    dialog.controls = Controls();
    dialog.pairs = Pairs();
    dialog.request = Request();
    dialog.required = {"dtpQRRQ", "edtSGSL", "edtSGJE"};
    dialog.periodLimited = "edtqc";
    dialog.institutions = "cbJG";
    dialog.setup = Setup();
    return dialog;
}
} // namespace

const TATypeDecl& TASGType() {
    // TARGType takes its copy from this object by value, so its edits never reach the
    // subscription's own declaration.
    static const TATypeDecl type{"SG", List(), Dialog()};
    return type;
}
