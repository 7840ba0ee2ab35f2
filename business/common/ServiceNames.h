#pragma once

#include "business/common/BusinessType.h"

#include <QString>

// The record services every business type has, named per service family.
enum class RecordService { List, Item, Add, Edit, Verify, Delete, Undo, History };

// "RIViru_Add_XT" for a TA type, "TTAZJLS_Add_XT" for a cash type; the list service is the
// type's own where it has one.
QString ServiceName(const BusinessType& type, RecordService service);

// Services shared by all families.
inline const QString kFundCodesService = QStringLiteral("RIViru_GetJJDM");
inline const QString kTrustGroupsService = QStringLiteral("RIViru_GetXtfz");
inline const QString kDateOffsetService = QStringLiteral("Get_Fund_DateOffset");
