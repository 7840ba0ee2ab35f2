/*
 * Constant tables describe two record families, TA and cash: the stored fields with their checks,
 * the list columns computed by joins, and the business types with the columns their answers carry.
 * A FamilyDecl ties one set of tables to its database tables and service names, and its lookups
 * scan those tables from the front, so order matters only where entries repeat. Everything points
 * at static data, so the pointers, references and spans handed out stay valid while the program
 * runs. The free functions at the end turn a field's kind into its answer type and its database
 * column type.
 */
#include "hostapp/store/RecordTypes.h"

#include "hostapp/store/SqlDb.h"

#include <QStringList>

#include <array>

namespace {

using K = FieldKind;

// Each row gives column, attribute, kind, min, max and common. Omitted bounds are 0, so a K::Int
// row needs its own range: l_syrlb takes 1 to 3. A new column needs no change to the lookups, but
// the type rows must name it before an answer carries it.
constexpr FieldDecl kTaFields[] = {
    {"l_ztbh", "ztbh", K::Book},
    {"vc_jjdm", "jjdm", K::Fund},
    {"d_rq", "rq", K::Date},
    {"d_qrrq", "qrrq", K::Date},
    {"l_sgsl", "sgsl", K::Number},
    {"en_sgje", "sgje", K::Number},
    {"vc_jgdm", "jgdm", K::Agent},
    {"vc_jgmc", "jgmc", K::AgentName, 0, 100},
    {"vc_syrbh", "syr", K::Party},
    {"l_clbz", "l_clbz", K::Int, 0, 9},
    {"en_lxfy", "lxfy", K::Number},
    {"l_syrlb", "syrlb", K::Int, 1, 3},
    {"vc_fejb", "vc_fejb", K::Letter},
    {"l_qc", "l_qc", K::Int, 0, 9999},
    {"d_clrq", "clrq", K::Date},
    {"en_sglx_bgh", "en_sglx_bgh", K::Number},
    {"en_lxczfs", "en_lxczfs", K::Int, 0, 3},
    {"l_sjly", "l_sjly", K::TrustGroup},
    {"en_hksxf", "hksxf", K::Number},
    {"l_shsl", "shsl", K::Number},
    {"en_shje", "shje", K::Number},
    {"en_jgshf", "en_jgshf", K::Number},
    {"en_jjshf", "en_jjshf", K::Number},
    {"en_hdsgf", "en_hdsgf", K::Number},
    {"en_yjtcje", "en_yjtcje", K::Number},
    {"en_zhfsr", "en_zhfsr", K::Number},
    {"en_bcf", "en_bcf", K::Number},
    {"l_qbbz", "l_qbbz", K::Int, 0, 1},
    {"en_fxzbj", "en_fxzbj", K::Number},
    {"en_shsy", "en_shsy", K::Number},
    {"l_fhbjsyfp", "l_fhbjsyfp", K::Int, 0, 1},
    {"l_zclx", "l_zclx", K::Int, 0, 1},
    {"vc_syrbh2", "syr2", K::Party, 0, 0, false},
    {"vc_fejb2", "vc_fejb2", K::Letter, 0, 0, false},
};

// The SQL relies on the record row being aliased v. The alias p1 belongs to this join, so a second
// join of counterparty needs another alias, as p2 below. The LEFT JOIN keeps a record whose code
// has no counterparty; its name is then Null.
constexpr DerivedColumn kPartyName = {"vc_syr", "p1.vc_name",
                                      "LEFT JOIN counterparty p1 ON p1.vc_code = v.vc_syrbh",
                                      ColumnType::Text};

// vc_jgmc and l_sjly reuse the names of stored fields. COALESCE prefers the joined name and falls
// back to what the record holds: an l_sjly of 7 without a trust_group row 7 is listed as "7". That
// is why l_sjly is Text here although it is stored as an integer.
constexpr DerivedColumn kTaDerived[] = {
    kPartyName,
    {"vc_syr2", "p2.vc_name", "LEFT JOIN counterparty p2 ON p2.vc_code = v.vc_syrbh2",
     ColumnType::Text},
    {"vc_jgmc", "COALESCE(a.vc_name, v.vc_jgmc)",
     "LEFT JOIN sales_agent a ON a.vc_code = v.vc_jgdm", ColumnType::Text},
    {"l_sjly", "COALESCE(g.vc_name, CAST(v.l_sjly AS TEXT))",
     "LEFT JOIN trust_group g ON g.l_id = v.l_sjly", ColumnType::Text},
};

// Several types share a list service, five this one and two the next, so the service name does not
// identify a type; the type code does.
constexpr const char* kInfo = "RIViru_INFO_XT";
constexpr const char* kInfoBl = "RIViru_Info_RSGBL_XT";

// Subscription and its relatives share most columns; each row below says which.
#define SG_LIST_HEAD "l_ztbh,vc_jjdm,d_rq,d_qrrq,l_sgsl,en_sgje,vc_jgmc,vc_syr,"
// Adjacent literals are joined with nothing between them, so the commas must be in the text. The
// head ends with a comma and the tail has none at either end: a column in the middle is written
// "en_hksxf," and one after the tail ",d_clrq".
#define SG_LIST_TAIL "l_syrlb,vc_fejb,l_qc,en_lxfy,en_sglx_bgh,en_lxczfs,l_sjly,l_zclx"
// Item columns carry codes such as vc_syrbh where the list carries names such as vc_syr. The mixed
// case does no harm to FieldIndex, which finds vc_jjdm for VC_JJDM.
#define SG_ITEM_HEAD "l_ztbh,VC_JJDM,D_RQ,D_QRRQ,L_SGSL,EN_SGJE,"
#define SG_ITEM_TAIL                                                                               \
    "en_lxfy,en_sglx_bgh,en_lxczfs,VC_JGdm,vc_syrbh,L_SYRLB,vc_fejb,l_qc,l_sjly,l_zclx"

// Type codes must differ within a family because FindType returns the first match. They may repeat
// across families: 18 is RGBL here and DLSFF in the cash table.
constexpr TypeDecl kTaTypes[] = {
    {"RG", "认购", 13, kInfo, SG_LIST_HEAD SG_LIST_TAIL, SG_ITEM_HEAD SG_ITEM_TAIL, ""},
    {"RGBL", "认购补录", 18, kInfoBl, SG_LIST_HEAD SG_LIST_TAIL,
     SG_ITEM_HEAD SG_ITEM_TAIL ",d_clrq", ""},
    {"SG", "申购", 1, kInfo, SG_LIST_HEAD "en_hksxf," SG_LIST_TAIL,
     SG_ITEM_HEAD "EN_HKSXF," SG_ITEM_TAIL, ""},
    {"SGBL", "申购补录", 22, kInfoBl, SG_LIST_HEAD "en_hksxf," SG_LIST_TAIL ",d_clrq",
     SG_ITEM_HEAD "EN_HKSXF," SG_ITEM_TAIL ",d_clrq", ""},
    {"SYQZR", "收益权转让", 9, kInfo,
     "l_ztbh,vc_jjdm,d_rq,d_qrrq,vc_syr,vc_syr2,l_sgsl,l_qc,vc_fejb,vc_fejb2,l_sjly",
     "l_ztbh,VC_JJDM,D_RQ,D_QRRQ,vc_syrbh,vc_syrbh2,L_SGSL,l_qc,vc_fejb,vc_fejb2,l_sjly",
     "vc_syrbh2,vc_fejb2"},
    {"FEZZBGJ", "份额转资本公积", 34, kInfo,
     "l_ztbh,vc_jjdm,d_rq,l_shsl,vc_syr,l_syrlb,vc_fejb,l_sjly",
     "l_ztbh,VC_JJDM,D_QRRQ,L_SHSL,vc_syrbh,L_SYRLB,vc_fejb,l_sjly", ""},
    {"FHZT", "分红再投资", 5, kInfo,
     "l_ztbh,vc_jjdm,d_rq,d_qrrq,l_sgsl,en_sgje,vc_jgmc,vc_syr,l_syrlb,vc_fejb,l_qc,l_sjly",
     "l_ztbh,VC_JJDM,D_RQ,D_QRRQ,L_SGSL,EN_SGJE,VC_JGdm,vc_syrbh,L_SYRLB,vc_fejb,l_qc,l_sjly", ""},
};

#undef SG_LIST_HEAD
#undef SG_LIST_TAIL
#undef SG_ITEM_HEAD
#undef SG_ITEM_TAIL

// Attribute names are not shared with the TA table: en_hksxf is filled from "en_hksxf" here but
// from "hksxf" there. Every row leaves common at true, so Sends accepts each of these fields for
// any cash type.
constexpr FieldDecl kCashFields[] = {
    {"l_ztbh", "ztbh", K::Book},
    {"vc_jjdm", "jjdm", K::Fund},
    {"d_rq", "rq", K::Date},
    {"d_qrrq", "qrrq", K::Date},
    {"en_je", "en_je", K::Number},
    {"vc_syrbh", "syr", K::Party},
    {"l_syrlb", "syrlb", K::Int, 1, 3},
    {"l_blbz", "l_blbz", K::Int, 0, 1},
    {"l_fktkbz", "l_fktkbz", K::Int, 0, 1},
    {"l_qc", "l_qc", K::Int, 0, 9999},
    {"en_hksxf", "en_hksxf", K::Number},
    {"l_fhbjsyfp", "l_fhbjsyfp", K::Int, 0, 1},
    {"vc_zh", "vc_zh", K::Text, 0, 40},
};

constexpr DerivedColumn kCashDerived[] = {kPartyName};

constexpr const char* kCashInfo = "TTAZJLS_INFO_XT";

// The three layout variants: with the transfer fee, with the return-principal flag, plain.
#define CASH_LIST_HEAD "l_ztbh,vc_jjdm,d_rq,d_qrrq,en_je,vc_syr,l_blbz,l_fktkbz,l_syrlb,l_qc,"
// Both heads end with a comma, so at least one column has to follow them; each variant below
// closes with vc_zh.
#define CASH_ITEM_HEAD "l_ztbh,VC_JJDM,D_RQ,D_QRRQ,EN_JE,vc_syrbh,l_blbz,l_fktkbz,L_SYRLB,l_qc,"
// Each variant expands to the last four initializers of a TypeDecl, from listService to
// extraFields, and so must stand right after the type code.
#define FEE kCashInfo, CASH_LIST_HEAD "en_hksxf,vc_zh", CASH_ITEM_HEAD "en_hksxf,vc_zh", ""
#define FLAG kCashInfo, CASH_LIST_HEAD "l_fhbjsyfp,vc_zh", CASH_ITEM_HEAD "l_fhbjsyfp,vc_zh", ""
#define PLAIN kCashInfo, CASH_LIST_HEAD "vc_zh", CASH_ITEM_HEAD "vc_zh", ""

// Type code 0 is a real type here, RGKDZ, so 0 cannot be used to mean "no type"; a null result
// from FindType says that.
constexpr TypeDecl kCashTypes[] = {
    {"DLSFF", "支付代理收付费", 18, PLAIN},  {"RGKDZ", "认购款到账", 0, FEE},
    {"SGKDZ", "申购款到账", 1, FEE},         {"RGTK", "认购退款", 2, PLAIN},
    {"SGTK", "申购退款", 3, PLAIN},          {"RSGLXFH", "认申购期利息返还", 4, PLAIN},
    {"RSGLXDZ", "认申购利息到账", 5, PLAIN}, {"QPLXJT", "清盘期利息计提", 8, PLAIN},
    {"QPLXFH", "清盘期利息返还", 9, PLAIN},  {"SHKZF", "赎回款支付", 10, FLAG},
    {"SHFZF", "赎回费支付", 11, PLAIN},      {"FHKZF", "分红款支付", 12, FLAG},
    {"RGFZF", "认购费支付", 13, PLAIN},      {"SGFZF", "申购费支付", 14, PLAIN},
};

#undef CASH_LIST_HEAD
#undef CASH_ITEM_HEAD
#undef FEE
#undef FLAG
#undef PLAIN

// The initializers are positional. The service names are all plain strings, so two of them swapped
// would still compile and route calls to the wrong operation; keep them in the member order of
// FamilyDecl.
const FamilyDecl kTa{"TA",
                     "ta_record",
                     "ta_row",
                     kTaFields,
                     kTaDerived,
                     kTaTypes,
                     "RIViru_Item_XT",
                     "RIViru_Add_XT",
                     "RIViru_Edit_XT",
                     "RIViru_Verify_XT",
                     "RIViru_Del_Info_XT",
                     "RIViru_Undo_XT",
                     "RIViru_History_XT"};

const FamilyDecl kCash{"cash",
                       "cash_record",
                       "cash_row",
                       kCashFields,
                       kCashDerived,
                       kCashTypes,
                       "TTAZJLS_Item_XT",
                       "TTAZJLS_Add_XT",
                       "TTAZJLS_Edit_XT",
                       "TTAZJLS_Verify_XT",
                       "TTAZJLS_Del_Info_XT",
                       "TTAZJLS_Undo_XT",
                       "TTAZJLS_History_XT"};

// A further family has to be added here, and the array size raised, before Families() reports it.
constexpr std::array<const FamilyDecl*, 2> kFamilies = {&kTa, &kCash};

} // namespace

// The code is compared at full 64-bit width, so 4294967297 is not mistaken for type 1 as it would
// be after narrowing to int. An unknown code gives null, which the caller must check.
const TypeDecl* FamilyDecl::FindType(qint64 lb) const {
    for (const TypeDecl& type : types)
        if (type.lb == lb)
            return &type;
    return nullptr;
}

// Only stored fields are searched, so the derived vc_syr gives -1. A name in both tables is found
// as the stored field: vc_jgmc gives 7 in the TA family.
int FamilyDecl::FieldIndex(QStringView column) const {
    for (int i = 0; i < int(fields.size()); ++i)
        if (column.compare(QLatin1String(fields[i].column), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Whole names are compared, and with regard to case, unlike in FieldIndex: extraFields must spell
// a column exactly as the field table does. SYQZR names vc_fejb2 and so sends it.
bool FamilyDecl::Sends(const TypeDecl& type, const FieldDecl& field) const {
    if (field.common)
        return true;
    const QStringList extra = QString::fromLatin1(type.extraFields).split(QLatin1Char(','));
    return extra.contains(QLatin1String(field.column));
}

const FamilyDecl& TaFamily() {
    return kTa;
}
const FamilyDecl& CashFamily() {
    return kCash;
}
std::span<const FamilyDecl* const> Families() {
    return kFamilies;
}

// For example, ta_record gives ta_record_maker.
std::string MakerTable(const FamilyDecl& family) {
    return std::string(family.recordTable) + "_maker";
}

// The switch lists each kind and has no default, so a compiler that checks enum switches can point
// out a new kind left unhandled. The kinds that break are kept as text.
ColumnType StoredType(FieldKind kind) {
    switch (kind) {
    case FieldKind::Book:
    case FieldKind::Int:
    case FieldKind::TrustGroup:
        return ColumnType::Int;
    case FieldKind::Number:
        return ColumnType::Float;
    case FieldKind::Date:
        return ColumnType::Date;
    case FieldKind::Fund:
    case FieldKind::Text:
    case FieldKind::Agent:
    case FieldKind::AgentName:
    case FieldKind::Party:
    case FieldKind::Letter:
        break;
    }
    return ColumnType::Text;
}

// Going through StoredType keeps the database column and the answer type in step. Dates share the
// text column because they are stored as eight-digit texts.
SqlColumn SqlType(FieldKind kind) {
    switch (StoredType(kind)) {
    case ColumnType::Int:
        return SqlColumn::Integer;
    case ColumnType::Float:
        return SqlColumn::Number;
    case ColumnType::Date:
    case ColumnType::Text:
        break;
    }
    return SqlColumn::Text;
}
