/*
 * Holds the catalogue of record kinds for both service families and finds entries by code. Two
 * small builders fill in the family, so a row lists only what varies.
 */
#include "business/common/BusinessType.h"

namespace {

// Codes and service names are ASCII, so Latin-1 is enough; the display name is Chinese and needs
// the UTF-8 conversion.
BusinessType TA(const char* code, int lb, const char* name, const char* listService = "") {
    return BusinessType{QString::fromLatin1(code), lb, QString::fromUtf8(name), ServiceFamily::TA,
                        QString::fromLatin1(listService)};
}

BusinessType Cash(const char* code, int lb, const char* name) {
    return BusinessType{QString::fromLatin1(code), lb, QString::fromUtf8(name), ServiceFamily::Cash,
                        QString()};
}

} // namespace

// lb alone does not identify a type: SG and SGKDZ both have 1, RGBL and DLSFF both 18. It needs
// the family beside it.
const QList<BusinessType>& BusinessTypes() {
    // The supplementary entries share a list service of their own.
    static const QList<BusinessType> types{
        TA("RG", 13, "认购"),
        TA("RGBL", 18, "认购补录", "RIViru_Info_RSGBL_XT"),
        TA("SG", 1, "申购"),
        TA("SGBL", 22, "申购补录", "RIViru_Info_RSGBL_XT"),
        TA("SYQZR", 9, "收益权转让"),
        TA("FEZZBGJ", 34, "份额转资本公积"),
        TA("FHZT", 5, "分红再投资"),
        Cash("DLSFF", 18, "支付代理收付费"),
        Cash("RGKDZ", 0, "认购款到账"),
        Cash("SGKDZ", 1, "申购款到账"),
        Cash("RGTK", 2, "认购退款"),
        Cash("SGTK", 3, "申购退款"),
        Cash("RSGLXFH", 4, "认申购期利息返还"),
        Cash("RSGLXDZ", 5, "认申购利息到账"),
        Cash("QPLXJT", 8, "清盘期利息计提"),
        Cash("QPLXFH", 9, "清盘期利息返还"),
        Cash("SHKZF", 10, "赎回款支付"),
        Cash("SHFZF", 11, "赎回费支付"),
        Cash("FHKZF", 12, "分红款支付"),
        Cash("RGFZF", 13, "认购费支付"),
        Cash("SGFZF", 14, "申购费支付"),
    };
    return types;
}

// The result points into the static list, so the caller does not own it.
const BusinessType* FindBusinessType(const QString& code) {
    for (const BusinessType& type : BusinessTypes())
        if (type.code == code)
            return &type;
    return nullptr;
}
