/*
 * Holds the fixed table of business types and looks its rows up by code. Two macros build a row
 * from a code by token pasting, so the functions of a type must follow one naming pattern. The
 * list is created on the first call of BusinessRegistry and stays constant afterwards.
 * FindRegistryRow scans it and may answer null, while TypeDeclOf and TypeEntriesOf go through
 * RowOf, which ends the program on an unknown code.
 */
#include "business/registry/BusinessRegistry.h"

#include "business/FEZZBGJ/TAFEZZBGJDecl.h"
#include "business/FEZZBGJ/qnTAFEZZBGJEdit.h"
#include "business/FEZZBGJ/qnTAFEZZBGJFrame.h"
#include "business/FHZT/TAFHZTDecl.h"
#include "business/FHZT/qnTAFHZTEdit.h"
#include "business/FHZT/qnTAFHZTFrame.h"
#include "business/RG/TARGDecl.h"
#include "business/RG/qnTARGEdit.h"
#include "business/RG/qnTARGFrame.h"
#include "business/RGBL/TARGBLDecl.h"
#include "business/RGBL/qnTARGBLEdit.h"
#include "business/RGBL/qnTARGBLFrame.h"
#include "business/SG/TASGDecl.h"
#include "business/SG/qnTASGEdit.h"
#include "business/SG/qnTASGFrame.h"
#include "business/SGBL/TASGBLDecl.h"
#include "business/SGBL/qnTASGBLEdit.h"
#include "business/SGBL/qnTASGBLFrame.h"
#include "business/SYQZR/TASYQZRDecl.h"
#include "business/SYQZR/qnTASYQZREdit.h"
#include "business/SYQZR/qnTASYQZRFrame.h"
#include "business/cash/CashTypeDecl.h"
#include "business/cash/qnTADLSFFEdit.h"
#include "business/cash/qnTADLSFFFrame.h"
#include "business/cash/qnTAFHKZFEdit.h"
#include "business/cash/qnTAFHKZFFrame.h"
#include "business/cash/qnTAQPLXFHEdit.h"
#include "business/cash/qnTAQPLXFHFrame.h"
#include "business/cash/qnTAQPLXJTEdit.h"
#include "business/cash/qnTAQPLXJTFrame.h"
#include "business/cash/qnTARGFZFEdit.h"
#include "business/cash/qnTARGFZFFrame.h"
#include "business/cash/qnTARGKDZEdit.h"
#include "business/cash/qnTARGKDZFrame.h"
#include "business/cash/qnTARGTKEdit.h"
#include "business/cash/qnTARGTKFrame.h"
#include "business/cash/qnTARSGLXDZEdit.h"
#include "business/cash/qnTARSGLXDZFrame.h"
#include "business/cash/qnTARSGLXFHEdit.h"
#include "business/cash/qnTARSGLXFHFrame.h"
#include "business/cash/qnTASGFZFEdit.h"
#include "business/cash/qnTASGFZFFrame.h"
#include "business/cash/qnTASGKDZEdit.h"
#include "business/cash/qnTASGKDZFrame.h"
#include "business/cash/qnTASGTKEdit.h"
#include "business/cash/qnTASGTKFrame.h"
#include "business/cash/qnTASHFZFEdit.h"
#include "business/cash/qnTASHFZFFrame.h"
#include "business/cash/qnTASHKZFEdit.h"
#include "business/cash/qnTASHKZFFrame.h"

namespace {
// A row names the type's declaration, creation function and entry functions after its code.
#define RIVIRU_ENTRIES(code)                                                                       \
    TAEntryFunctions {                                                                             \
        ShowAddTA##code, ShowEditTA##code, ShowViewTA##code, ShowVerifyTA##code                    \
    }
// With code RG this yields the string "RG", the functions TARGType and CreateTARGFrame and the
// four entries ShowAddTARG, ShowEditTARG, ShowViewTARG and ShowVerifyTARG; a name that differs
// fails to compile. TARGType is stored as a pointer and not called while the table is built. The
// cash fields keep their defaults, Plain and 0.
#define RIVIRU_TA_ROW(code, caption, lb, listService)                                              \
    BusinessRegistryRow {                                                                          \
        kTAGroup, {#code, lb, caption, ServiceFamily::TA, listService}, TA##code##Type,            \
            CreateTA##code##Frame, RIVIRU_ENTRIES(code)                                            \
    }
// Cash types share CashTypeDecl, which takes the code, while a row needs a function without
// parameters; the lambda bridges the two. It captures nothing, as #code is a literal, and only
// that lets it convert to a plain function pointer. variant is the bare enumerator, so Flag
// becomes CashVariant::Flag.
#define RIVIRU_CASH_ROW(code, caption, lb, variant, flagWidth)                                     \
    BusinessRegistryRow {                                                                          \
        kCashGroup, {#code, lb, caption, ServiceFamily::Cash, {}},                                 \
            []() -> const TATypeDecl& { return CashTypeDecl(#code); }, CreateTA##code##Frame,      \
            RIVIRU_ENTRIES(code), CashVariant::variant, flagWidth                                  \
    }
} // namespace

// Codes must stay unique, because the lookup stops at the first match. lb may repeat between the
// families: 18 stands for both RGBL and DLSFF, so lb identifies a type only together with its
// family. Only the two Flag rows give a column width, 120 and 100.
const QList<BusinessRegistryRow>& BusinessRegistry() {
    // The supplementary entries share a list service of their own.
    // clang-format off
    static const QList<BusinessRegistryRow> rows{
        RIVIRU_TA_ROW(RG,        "认购",             13, ""),
        RIVIRU_TA_ROW(RGBL,      "认购补录",         18, "RIViru_Info_RSGBL_XT"),
        RIVIRU_TA_ROW(SG,        "申购",             1,  ""),
        RIVIRU_TA_ROW(SGBL,      "申购补录",         22, "RIViru_Info_RSGBL_XT"),
        RIVIRU_TA_ROW(SYQZR,     "收益权转让",       9,  ""),
        RIVIRU_TA_ROW(FEZZBGJ,   "份额转资本公积",   34, ""),
        RIVIRU_TA_ROW(FHZT,      "分红再投资",       5,  ""),
        RIVIRU_CASH_ROW(DLSFF,   "支付代理收付费",   18, Plain, 0),
        RIVIRU_CASH_ROW(RGKDZ,   "认购款到账",       0,  Fee,   0),
        RIVIRU_CASH_ROW(SGKDZ,   "申购款到账",       1,  Fee,   0),
        RIVIRU_CASH_ROW(RGTK,    "认购退款",         2,  Plain, 0),
        RIVIRU_CASH_ROW(SGTK,    "申购退款",         3,  Plain, 0),
        RIVIRU_CASH_ROW(RSGLXFH, "认申购期利息返还", 4,  Plain, 0),
        RIVIRU_CASH_ROW(RSGLXDZ, "认申购利息到账",   5,  Plain, 0),
        RIVIRU_CASH_ROW(QPLXJT,  "清盘期利息计提",   8,  Plain, 0),
        RIVIRU_CASH_ROW(QPLXFH,  "清盘期利息返还",   9,  Plain, 0),
        RIVIRU_CASH_ROW(SHKZF,   "赎回款支付",       10, Flag,  120),
        RIVIRU_CASH_ROW(SHFZF,   "赎回费支付",       11, Plain, 0),
        RIVIRU_CASH_ROW(FHKZF,   "分红款支付",       12, Flag,  100),
        RIVIRU_CASH_ROW(RGFZF,   "认购费支付",       13, Plain, 0),
        RIVIRU_CASH_ROW(SGFZF,   "申购费支付",       14, Plain, 0),
    };
    // clang-format on
    return rows;
}

// The pointer aims into the static list, so it stays valid after the call and must not be freed.
// The comparison is case-sensitive: "rg" finds nothing.
const BusinessRegistryRow* FindRegistryRow(const QString& code) {
    for (const BusinessRegistryRow& row : BusinessRegistry())
        if (row.type.code == code)
            return &row;
    return nullptr;
}

namespace {
const BusinessRegistryRow& RowOf(const QString& code) {
    const BusinessRegistryRow* row = FindRegistryRow(code);
    // qFatal logs the code and aborts, so the dereference below is reached only with a row. Where
    // an unknown code is an ordinary case, call FindRegistryRow instead.
    if (!row)
        qFatal("No business type %s", qPrintable(code));
    return *row;
}
} // namespace

const TATypeDecl& TypeDeclOf(const QString& code) {
    // Both row macros fill declaration, so there is no null test here; a row written without them
    // must set it too, as the member defaults to null.
    return RowOf(code).declaration();
}

const TAEntryFunctions& TypeEntriesOf(const QString& code) {
    return RowOf(code).entries;
}
