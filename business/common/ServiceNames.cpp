/*
 * Picks the service name for a record command from a table with one row per RecordService and one
 * column per family. A type's own list service takes precedence over the table.
 */
#include "business/common/ServiceNames.h"

#include <array>

namespace {

struct FamilyServices {
    const char* ta;
    const char* cash;
};

// Indexed by RecordService.
constexpr std::array<FamilyServices, 8> kServices{{
    {"RIViru_INFO_XT", "TTAZJLS_INFO_XT"},
    {"RIViru_Item_XT", "TTAZJLS_Item_XT"},
    {"RIViru_Add_XT", "TTAZJLS_Add_XT"},
    {"RIViru_Edit_XT", "TTAZJLS_Edit_XT"},
    {"RIViru_Verify_XT", "TTAZJLS_Verify_XT"},
    {"RIViru_Del_Info_XT", "TTAZJLS_Del_Info_XT"},
    {"RIViru_Undo_XT", "TTAZJLS_Undo_XT"},
    {"RIViru_History_XT", "TTAZJLS_History_XT"},
}};
// History is the last enumerator, 7, so the table needs 8 rows. Only the number is checked: the
// rows must be kept in enum order by hand.
static_assert(kServices.size() == static_cast<size_t>(RecordService::History) + 1);

} // namespace

QString ServiceName(const BusinessType& type, RecordService service) {
    // The override holds for List alone; an empty listService falls through to the family's name.
    if (service == RecordService::List && !type.listService.isEmpty())
        return type.listService;
    const FamilyServices& names = kServices.at(static_cast<size_t>(service));
    return QString::fromLatin1(type.family == ServiceFamily::TA ? names.ta : names.cash);
}
