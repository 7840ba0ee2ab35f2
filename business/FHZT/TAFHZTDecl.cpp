/*
 * Describes the dividend reinvestment record as data: the columns of its list, the controls of its
 * dialog, the record field behind each control and the attributes of its request. The parts are
 * tied together by control names held as strings, so a name changed in Controls must also change
 * in Pairs, Request, Setup and Dialog wherever it occurs. Dialog gathers the dialog's parts, and
 * TAFHZTType joins them with List under the code "FHZT".
 */
#include "business/FHZT/TAFHZTDecl.h"

#include "business/engine/TADeclParts.h"

namespace {
using namespace TADecl;
using enum TAColumn;

TAListDecl List() {
    return {
        {
            BookColumn(),
            {"vc_jjdm", "width=80;title=基金代码;align=center"},
            {"d_rq", "width=80;title=销售日期;align=center"},
            {"d_qrrq", "width=80;title=确认日期;align=center"},
            {"l_sgsl", "width=150;title=再投数量;align=Right"},
            {"en_sgje", "width=150;title=再投金额;align=Right"},
            {"vc_jgmc", "width=80;title=机构;align=left"},
            {"vc_syr", "width=180;title=受益人;align=left"},
            {"l_syrlb", "width=80;title=份额类别;align=center", kShareClassCodes, kShareClassNames},
            {"vc_fejb", "width=80;title=份额级别;align=center"},
            {"l_qc", "width=80;title=期次;align=center"},
            {"l_sjly", "width=80;title=信托分组;align=Right"},
        },
        2,
        {ShareFormat("L_SGSL"), FixedFormat("EN_SGJE", kAmountFormat)},
    };
}

// Rows lie 32 apart, but 48 apart across a separator: 96 to 144 around the one at 128, 176 to 224
// around the one at 208. The star in a label is plain text and marks the same three controls that
// Dialog lists as required, so the two must be changed together.
QList<TAControlDecl> Controls() {
    return {
        {"Label10", "选择账套", "cbZT", BookPicker(), Left, 64},
        {"Label7", "基金代码", "cbJJDM", FundList(), Right, 64},
        {"lbSgrq", "销售日期", "dtpYWRQ", DateInput(), Left, 96},
        {"Label3", "确认日期*", "dtpQRRQ", DateInput(), Right, 96},
        {"Label2", "再投数量*", "edtSGSL", ShareQuantity(), Left, 144},
        {"lbSgje", "再投金额*", "edtSGJE", Money(true), Right, 144},
        {"Label1", "机构", "cbJG", PickList(), Left, 176},
        {"lbSyr", "受益人", "cbbSYR", Beneficiary(), Right, 176},
        {"Label4", "份额类别", "cbFelb", Choice(ShareClassItems()), Left, 224},
        {"Label9", "份额级别", "edtfejb", ShareLevel(), Right, 224},
        {"Label8", "期次", "edtqc", Period(), Left, 256},
        {"Label14", "信托分组", "cbbSjly", PickList(), Right, 256},
    };
}

// The two combos for institution and beneficiary are tied to VC_JGdm and vc_syrbh, not to vc_jgmc
// and vc_syr, which the list shows.
QList<TAItemPair> Pairs() {
    return {
        {"cbZT", "l_ztbh"},    {"cbJJDM", "VC_JJDM"},  {"dtpYWRQ", "D_RQ"}, {"dtpQRRQ", "D_QRRQ"},
        {"edtSGSL", "L_SGSL"}, {"edtSGJE", "EN_SGJE"}, {"cbJG", "VC_JGdm"}, {"cbbSYR", "vc_syrbh"},
        {"cbFelb", "L_SYRLB"}, {"edtfejb", "vc_fejb"}, {"edtqc", "l_qc"},   {"cbbSjly", "l_sjly"},
    };
}

// After lb ("5"), before id (edit only). No interest, fee or subscription method: those
// travel with fixed values, the method right after the trust group.
QList<TARequestAttr> Request() {
    // The confirmation date fills both qrrq and clrq, and cbJG fills both jgdm and jgmc. The
    // attribute fhzt carries the verify flag, not the type code of the same letters.
    return QList<TARequestAttr>{
               {"ztbh", Value("cbZT")},        {"jjdm", Text("cbJJDM")},
               {"rq", DateText("dtpYWRQ")},    {"qrrq", DateText("dtpQRRQ")},
               {"sgsl", Value("edtSGSL")},     {"sgje", Value("edtSGJE")},
               {"jgdm", Value("cbJG")},        {"jgmc", AfterFirstSpace("cbJG")},
               {"syr", ValueOrZero("cbbSYR")}, {"l_clbz", Fixed("1")},
               {"lxfy", Fixed("0")},           {"syrlb", Value("cbFelb")},
               {"vc_fejb", Text("edtfejb")},   {"fhzt", VerifyFlag()},
               {"l_qc", PeriodOf("edtqc")},    {"clrq", DateText("dtpQRRQ")},
               {"en_sglx_bgh", Fixed("0")},    {"en_lxczfs", Fixed("2")},
               {"l_sjly", Value("cbbSjly")},   {"l_zclx", Fixed("0")},
           } +
           Zeros({"hksxf", "shsl", "shje", "en_jgshf", "en_jjshf", "en_hdsgf", "en_yjtcje",
                  "en_zhfsr", "en_bcf", "l_qbbz", "en_fxzbj", "en_shsy", "l_fhbjsyfp"});
}

// A hidden period gives its place to the trust group; the window shrinks only when both are
// gone and the last row is empty.
TABookSetup Setup() {
    TABookSetup setup;
    setup.dateLabel = "lbSgrq";
    setup.quantity = "edtSGSL";
    setup.beneficiary = TAHideRule{"cbbSYR", false};
    setup.shareClass = "cbFelb";
    setup.shareLevels = {"edtfejb"};
    // With only the period hidden, the trust group moves to the left of row 256 and the row stays
    // in use. With both hidden the count reaches the 2 in reducedAt, and the height goes from 372
    // to 322.
    setup.period = TAHideRule{"edtqc", true, {{"cbbSjly", "edtqc"}}};
    setup.trustGroups = TAHideRule{"cbbSjly", true};
    return setup;
}

TADialogDecl Dialog() {
    TADialogDecl dialog;
    dialog.displayName = "分红再投";
    dialog.layout.height = 372;
    dialog.layout.reducedHeight = 322;
    dialog.layout.reducedAt = {2};
    dialog.layout.separators = {128, 208};
    dialog.layout.resetControls = {"edtqc", "cbbSjly"};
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

const TATypeDecl& TAFHZTType() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const TATypeDecl type{"FHZT", List(), Dialog()};
    return type;
}
