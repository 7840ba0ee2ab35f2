/*
 * Reads whole-number ids out of loosely typed values, one at a time or as a counted list that is
 * taken entirely or not at all.
 */
#include "business/engine/RecordIds.h"

#include <QVariantList>

#include <cmath>
#include <limits>

bool RecordIdOf(const QVariant& NodeID, int& id) {
    if (!NodeID.isValid() || NodeID.isNull())
        return false;
    bool ok = false;
    const double number = NodeID.toDouble(&ok);
    // NaN fails the comparison with itself and infinity fails the range test, so the cast below is
    // always defined.
    if (!ok || std::trunc(number) != number || number < std::numeric_limits<int>::min() ||
        number > std::numeric_limits<int>::max())
        return false;
    id = static_cast<int>(number);
    return true;
}

QList<int> ParseActionSelects(const QVariant& selects) {
    if (selects.typeId() != QMetaType::QVariantList)
        return {};
    const QVariantList elements = selects.toList();
    int count = 0;
    // The count itself takes slot 0: with 3 elements it may be 1 or 2.
    if (elements.isEmpty() || !RecordIdOf(elements.first(), count) || count < 1 ||
        count >= elements.size())
        return {};
    QList<int> ids;
    ids.reserve(count);
    for (int i = 1; i <= count; ++i) {
        int id = 0;
        if (!RecordIdOf(elements[i], id))
            return {};
        ids.append(id);
    }
    return ids;
}
