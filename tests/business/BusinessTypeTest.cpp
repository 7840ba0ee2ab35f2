/*
 * Guards the table of business types and the service names derived from it. The first test walks
 * the whole table for distinct codes and numbers, the second pins what an unknown code answers,
 * and TypeServices looks up sample types by code and compares number, display name and service
 * name with written-out values.
 */
#include "business/common/BusinessType.h"
#include "business/common/ServiceNames.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

TEST(BusinessTypes, SevenTAAndFourteenCashTypesWithDistinctCodes) {
    QSet<QString> codes;
    QSet<int> taCodes;
    QSet<int> cashCodes;
    for (const BusinessType& type : BusinessTypes()) {
        codes.insert(type.code);
        // The services tell the types of a family apart by lb alone.
        QSet<int>& family = type.family == ServiceFamily::TA ? taCodes : cashCodes;
        // Checked before the insert so that a clash names its type; the set sizes below would show
        // just that one is missing. RGBL and DLSFF may both have lb 18, because their families
        // differ.
        EXPECT_FALSE(family.contains(type.lb)) << type.code.toStdString();
        family.insert(type.lb);
        EXPECT_FALSE(type.displayName.isEmpty());
    }
    EXPECT_EQ(BusinessTypes().size(), 21);
    // A repeated code would collapse in the set and leave fewer than 21.
    EXPECT_EQ(codes.size(), 21);
    EXPECT_EQ(taCodes.size(), 7);
    EXPECT_EQ(cashCodes.size(), 14);
}

TEST(BusinessTypes, UnknownCodeIsNotFound) {
    // SG is a known code, so this pins the lookup as case-sensitive.
    EXPECT_EQ(FindBusinessType("sg"), nullptr);
    EXPECT_EQ(FindBusinessType(""), nullptr);
    EXPECT_EQ(FindBusinessType("XX"), nullptr);
}

struct ServiceCase {
    const char* code;
    int lb;
    const char* name;
    RecordService service;
    const char* serviceName;
};

class TypeServices : public ::testing::TestWithParam<ServiceCase> {};

TEST_P(TypeServices, AreNamedByFamily) {
    const ServiceCase& c = GetParam();
    const BusinessType* type = FindBusinessType(c.code);
    // Ends the test on an unknown code, before type is dereferenced.
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->lb, c.lb);
    EXPECT_EQ(type->displayName, QString::fromUtf8(c.name));
    EXPECT_EQ(ServiceName(*type, c.service), c.serviceName);
}

// SGBL and RGBL share a list service of their own, while RGBL's Item has the same name as SG's.
// Spelling counts: INFO in the one list name, Info in the other.
INSTANTIATE_TEST_SUITE_P(
    BusinessTypes, TypeServices,
    ::testing::Values(
        ServiceCase{"SG", 1, "申购", RecordService::List, "RIViru_INFO_XT"},
        ServiceCase{"SG", 1, "申购", RecordService::Item, "RIViru_Item_XT"},
        ServiceCase{"SG", 1, "申购", RecordService::Add, "RIViru_Add_XT"},
        ServiceCase{"SG", 1, "申购", RecordService::Edit, "RIViru_Edit_XT"},
        ServiceCase{"SG", 1, "申购", RecordService::Verify, "RIViru_Verify_XT"},
        ServiceCase{"SG", 1, "申购", RecordService::Delete, "RIViru_Del_Info_XT"},
        ServiceCase{"SG", 1, "申购", RecordService::Undo, "RIViru_Undo_XT"},
        ServiceCase{"SGBL", 22, "申购补录", RecordService::List, "RIViru_Info_RSGBL_XT"},
        ServiceCase{"RGBL", 18, "认购补录", RecordService::List, "RIViru_Info_RSGBL_XT"},
        ServiceCase{"RGBL", 18, "认购补录", RecordService::Item, "RIViru_Item_XT"},
        ServiceCase{"RG", 13, "认购", RecordService::List, "RIViru_INFO_XT"},
        ServiceCase{"FEZZBGJ", 34, "份额转资本公积", RecordService::Add, "RIViru_Add_XT"},
        ServiceCase{"RGKDZ", 0, "认购款到账", RecordService::List, "TTAZJLS_INFO_XT"},
        ServiceCase{"RGKDZ", 0, "认购款到账", RecordService::Item, "TTAZJLS_Item_XT"},
        ServiceCase{"DLSFF", 18, "支付代理收付费", RecordService::Add, "TTAZJLS_Add_XT"},
        ServiceCase{"QPLXJT", 8, "清盘期利息计提", RecordService::Edit, "TTAZJLS_Edit_XT"},
        ServiceCase{"SHKZF", 10, "赎回款支付", RecordService::Verify, "TTAZJLS_Verify_XT"},
        ServiceCase{"SGFZF", 14, "申购费支付", RecordService::Delete, "TTAZJLS_Del_Info_XT"},
        ServiceCase{"RSGLXDZ", 5, "认申购利息到账", RecordService::Undo, "TTAZJLS_Undo_XT"}));

} // namespace
