/*
 * Describes the transfer of beneficial rights between two parties as list, dialog and request. It
 * has two beneficiary inputs and two share level inputs, and no input for amount, institution or
 * share class; the request still carries those attributes, with fixed values. Dialog collects the
 * parts and TASYQZRType hands them out under the code "SYQZR".
 */
#include "business/SYQZR/TASYQZRDecl.h"

#include "business/engine/TADeclParts.h"

namespace {
using namespace TADecl;
using enum TAColumn;

// The columns ending in 2 belong to the transferee and those without it to the transferor. The
// same suffix runs through the control names, the pairs and the request.
TAListDecl List() {
    return {
        {
            BookColumn(),
            {"vc_jjdm", "width=80;title=基金代码;align=center"},
            {"d_rq", "width=80;title=销售日期;align=center"},
            {"d_qrrq", "width=80;title=确认日期;align=center"},
            {"vc_syr", "width=180;title=转让人;align=left"},
            {"vc_syr2", "width=180;title=受让人;align=left"},
            {"l_sgsl", "width=80;title=转让份额;align=right"},
            {"l_qc", "width=80;title=期次;align=center"},
            {"vc_fejb", "width=80;title=份额级别;align=center"},
            {"vc_fejb2", "width=120;title=受让方份额级别;align=center"},
            {"l_sjly", "width=80;title=信托分组;align=Right"},
        },
        2,
        {ShareFormat("L_SGSL")},
    };
}

// The 222 after the transferee's level is the top of its label, 2 above the input at 224, because
// that label has two lines.
QList<TAControlDecl> Controls() {
    return {
        {"Label10", "选择账套", "cbZT", BookPicker(), Left, 64},
        {"Label7", "基金代码", "cbJJDM", FundList(), Right, 64},
        {"lbSgrq", "销售日期", "dtpYWRQ", DateInput(), Left, 96},
        {"Label3", "确认日期*", "dtpQRRQ", DateInput(), Right, 96},
        {"lbSyr", "转让人", "cbbSYR", Beneficiary(), Left, 144},
        {"lbSyr2", "受让人", "cbbSYR2", Beneficiary(), Right, 144},
        {"Label2", "转让份额*", "edtSGSL", ShareQuantity(), Left, 176},
        {"Label8", "期次", "edtqc", Period(), Right, 176},
        {"Label9", "份额级别", "edtfejb", ShareLevel(), Left, 224},
        {"Label5", "受让方\n份额级别", "edtfejb2", ShareLevel(), Right, 224, 222},
        {"Label14", "信托分组", "cbbSjly", PickList(), Left, 256},
    };
}

// Both parties are tied to their number fields, vc_syrbh and vc_syrbh2, while the list shows
// vc_syr and vc_syr2.
QList<TAItemPair> Pairs() {
    return {
        {"cbZT", "l_ztbh"},       {"cbJJDM", "VC_JJDM"},  {"dtpYWRQ", "D_RQ"},
        {"dtpQRRQ", "D_QRRQ"},    {"cbbSYR", "vc_syrbh"}, {"cbbSYR2", "vc_syrbh2"},
        {"edtSGSL", "L_SGSL"},    {"edtqc", "l_qc"},      {"edtfejb", "vc_fejb"},
        {"edtfejb2", "vc_fejb2"}, {"cbbSjly", "l_sjly"},
    };
}

// After lb ("9"), before id (edit only). The transferee and his share level come after the
// attributes every TA record has; the share class is always ordinary.
QList<TARequestAttr> Request() {
    // The quantity is the only figure the user enters: the amount, interest and fees go out as
    // "0". The confirmation date is sent twice, as qrrq and as clrq.
    return QList<TARequestAttr>{
               {"ztbh", Value("cbZT")},
               {"jjdm", Text("cbJJDM")},
               {"rq", DateText("dtpYWRQ")},
               {"qrrq", DateText("dtpQRRQ")},
               {"sgsl", Value("edtSGSL")},
               {"sgje", Fixed("0")},
               {"jgdm", Fixed("")},
               {"jgmc", Fixed("")},
               {"syr", ValueOrZero("cbbSYR")},
               {"l_clbz", Fixed("1")},
               {"lxfy", Fixed("0")},
               {"syrlb", Fixed("1")},
               {"vc_fejb", Text("edtfejb")},
               {"fhzt", VerifyFlag()},
               {"l_qc", PeriodOf("edtqc")},
               {"clrq", DateText("dtpQRRQ")},
               {"en_sglx_bgh", Fixed("0")},
               {"en_lxczfs", Fixed("0")},
               {"l_sjly", Value("cbbSjly")},
               {"l_zclx", Fixed("0")},
           } +
           Zeros({"hksxf", "shsl", "shje", "en_jgshf", "en_jjshf", "en_hdsgf", "en_yjtcje",
                  "en_zhfsr", "en_bcf", "l_qbbz", "en_fxzbj", "en_shsy", "l_fhbjsyfp"}) +
           QList<TARequestAttr>{
               {"syr2", ValueOrZero("cbbSYR2")},
               {"vc_fejb2", Text("edtfejb2")},
           };
}

// Both parties are always shown; the period hides in place without counting; only a book
// without trust groups empties the last row.
TABookSetup Setup() {
    TABookSetup setup;
    setup.dateLabel = "lbSgrq";
    setup.quantity = "edtSGSL";
    // Both parties' levels are listed, so that the book's setup covers the two inputs alike.
    setup.shareLevels = {"edtfejb", "edtfejb2"};
    // The period shares row 176 with the quantity, so hiding it frees no row and nothing has to
    // move into its place.
    setup.period = TAHideRule{"edtqc", false};
    setup.trustGroups = TAHideRule{"cbbSjly", true};
    return setup;
}

TADialogDecl Dialog() {
    TADialogDecl dialog;
    dialog.displayName = "收益权转让";
    dialog.layout.height = 364;
    dialog.layout.reducedHeight = 324;
    // Only the trust group's rule counts, so 1 is the highest count possible. It stands alone in
    // row 256, and hiding it takes the height from 364 to 324. No resetControls are given, since
    // neither hide rule moves a control.
    dialog.layout.reducedAt = {1};
    dialog.layout.separators = {128, 208};
    dialog.controls = Controls();
    dialog.pairs = Pairs();
    dialog.request = Request();
    // No amount is required, unlike in the subscription and reinvestment dialogs, because this
    // dialog has no control for one.
    dialog.required = {"dtpQRRQ", "edtSGSL"};
    dialog.periodLimited = "edtqc";
    dialog.setup = Setup();
    return dialog;
}
} // namespace

const TATypeDecl& TASYQZRType() {
    // The declaration is put together once, on the first call, and every later call returns the
    // same object.
    static const TATypeDecl type{"SYQZR", List(), Dialog()};
    return type;
}
