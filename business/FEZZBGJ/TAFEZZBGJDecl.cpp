/*
 * Describes one record type, FEZZBGJ, as data: its list columns, dialog controls, field pairs and
 * request attributes, joined into a single TATypeDecl. Control names hold the parts together: a
 * name given in Controls() is used again by Pairs(), Request(), Setup() and Dialog(), as a plain
 * string the compiler does not check. Renaming a control therefore means changing all of them. The
 * edit form and the list frame both take the finished declaration from TAFEZZBGJType().
 */
#include "business/FEZZBGJ/TAFEZZBGJDecl.h"

#include "business/engine/TADeclParts.h"

namespace {
using namespace TADecl;
using enum TAColumn;

// The share class column carries parallel lists of codes and names. The number format is tied to
// its column by field name, written L_SHSL there and l_shsl in the column.
TAListDecl List() {
    return {
        {
            BookColumn(),
            {"vc_jjdm", "width=80;title=基金代码;align=center"},
            {"d_rq", "width=80;title=转换日期;align=center"},
            {"l_shsl", "width=150;title=转换份额;align=Right"},
            {"vc_syr", "width=180;title=受益人;align=left"},
            {"l_syrlb", "width=80;title=份额类别;align=center", kShareClassCodes, kShareClassNames},
            {"vc_fejb", "width=80;title=份额级别;align=center"},
            {"l_sjly", "width=80;title=信托分组;align=Right"},
        },
        2,
        {ShareFormat("L_SHSL")},
    };
}

// Controls sharing the last number form one row, with a left and a right half: 64, 96, 144 and
// 176. An asterisk in the caption goes with an entry in Dialog()'s `required` list, so change the
// two together.
QList<TAControlDecl> Controls() {
    return {
        {"Label10", "选择账套", "cbZT", BookPicker(), Left, 64},
        {"Label7", "基金代码", "cbJJDM", FundList(), Right, 64},
        {"Label3", "转换日期*", "dtpQRRQ", DateInput(), Left, 96},
        {"Label2", "转换份额*", "edtSHSL", ShareQuantity(), Right, 96},
        {"Label4", "份额类别", "cbFelb", Choice(ShareClassItems()), Left, 144},
        {"Label9", "份额级别", "edtfejb", ShareLevel(), Right, 144},
        {"lbSyr", "受益人", "cbbSYR", Beneficiary(), Left, 176},
        {"Label14", "信托分组", "cbbSjly", PickList(), Right, 176},
    };
}

// Ties each control to a record field. The beneficiary is paired with vc_syrbh, while the list
// column shows vc_syr.
QList<TAItemPair> Pairs() {
    return {
        {"cbZT", "l_ztbh"},     {"cbJJDM", "VC_JJDM"},  {"dtpQRRQ", "D_QRRQ"},
        {"edtSHSL", "L_SHSL"},  {"cbbSYR", "vc_syrbh"}, {"cbFelb", "L_SYRLB"},
        {"edtfejb", "vc_fejb"}, {"cbbSjly", "l_sjly"},
    };
}

// After lb ("34"), before id (edit only). The conversion date is the record's every date,
// and the converted shares its redeemed quantity and amount alike; what the dialog does not
// ask for travels with fixed values.
QList<TARequestAttr> Request() {
    // The type is spelled out because a bare braced list cannot stand on the left of the + that
    // appends the zero fields. A quantity of 500 goes out as both shsl and shje, while sgsl and
    // sgje stay 0.
    return QList<TARequestAttr>{
               {"ztbh", Value("cbZT")},
               {"jjdm", Text("cbJJDM")},
               {"rq", DateText("dtpQRRQ")},
               {"qrrq", DateText("dtpQRRQ")},
               {"sgsl", Fixed("0")},
               {"sgje", Fixed("0")},
               {"jgdm", Fixed("")},
               {"jgmc", Fixed("")},
               {"syr", ValueOrZero("cbbSYR")},
               {"l_clbz", Fixed("1")},
               {"lxfy", Fixed("0")},
               {"syrlb", Value("cbFelb")},
               {"vc_fejb", Text("edtfejb")},
               {"fhzt", VerifyFlag()},
               {"l_qc", Fixed("1")},
               {"clrq", DateText("dtpQRRQ")},
               {"en_sglx_bgh", Fixed("0")},
               {"en_lxczfs", Fixed("0")},
               {"l_sjly", Value("cbbSjly")},
               {"l_zclx", Fixed("0")},
               {"hksxf", Fixed("0")},
               {"shsl", Value("edtSHSL")},
               {"shje", Value("edtSHSL")},
           } +
           Zeros({"en_jgshf", "en_jjshf", "en_hdsgf", "en_yjtcje", "en_zhfsr", "en_bcf", "l_qbbz",
                  "en_fxzbj", "en_shsy", "l_fhbjsyfp"});
}

// No sales date, no period: the date changes nothing else. Beneficiary and trust group
// both count; with both gone the last row is empty.
TABookSetup Setup() {
    TABookSetup setup;
    setup.quantity = "edtSHSL";
    // The true makes a hidden control count towards reducedAt in Dialog(). The beneficiary and the
    // trust group are the whole of the row at 176, so each counts once.
    setup.beneficiary = TAHideRule{"cbbSYR", true};
    setup.shareClass = "cbFelb";
    setup.shareLevels = {"edtfejb"};
    setup.trustGroups = TAHideRule{"cbbSjly", true};
    setup.dateOffset = false;
    return setup;
}

TADialogDecl Dialog() {
    TADialogDecl dialog;
    dialog.displayName = "份额转资本公积";
    dialog.layout.height = 300;
    dialog.layout.reducedHeight = 250;
    // With both counted controls hidden the count is 2, and the height drops from 300 to 250. With
    // one hidden, the other still needs the row and the height stays.
    dialog.layout.reducedAt = {2};
    dialog.layout.separators = {128};
    dialog.layout.resetControls = {"cbbSjly"};
    dialog.controls = Controls();
    dialog.pairs = Pairs();
    dialog.request = Request();
    dialog.required = {"dtpQRRQ", "edtSHSL"};
    dialog.setup = Setup();
    return dialog;
}
} // namespace

// Built once, on the first call, and kept until the program ends, so callers may hold on to the
// reference.
const TATypeDecl& TAFEZZBGJType() {
    static const TATypeDecl type{"FEZZBGJ", List(), Dialog()};
    return type;
}
