#pragma once

#include <QString>

// The modification flag l_xgbz of a record: 0 in force (also the base row of a pending
// modification); 1, 2 and 3 await verification.
namespace RecordFlag {
constexpr int InForce = 0;
constexpr int Added = 1;
constexpr int Modified = 2;
constexpr int Deleted = 3;
} // namespace RecordFlag

// Bookkeeping columns of every record (names match without regard to case).
inline const QString kIdField = QStringLiteral("l_id");
inline const QString kBookField = QStringLiteral("l_ztbh");
inline const QString kFlagField = QStringLiteral("l_xgbz");
inline const QString kMakerField = QStringLiteral("VC_MAKER");
inline const QString kVerifierField = QStringLiteral("VC_FHR");

// Row filters that pick the two rows of a pending modification.
inline const QString kChangedRowFilter = QStringLiteral("l_xgbz>0");
inline const QString kBaseRowFilter = QStringLiteral("l_xgbz=0");

// Status text of a flag in lists: "新增", "修改", "删除"; empty for a record in force.
QString ModificationStatusText(int flag);
