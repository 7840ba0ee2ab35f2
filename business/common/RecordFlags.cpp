/*
 * Maps a record's modification flag to its status word; zero and unknown values give an empty
 * string.
 */
#include "business/common/RecordFlags.h"

QString ModificationStatusText(int flag) {
    switch (flag) {
    case RecordFlag::Added:
        return QStringLiteral("新增");
    case RecordFlag::Modified:
        return QStringLiteral("修改");
    case RecordFlag::Deleted:
        return QStringLiteral("删除");
    default:
        return QString();
    }
}
