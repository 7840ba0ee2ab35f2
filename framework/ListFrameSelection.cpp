/*
 * Keeps a list's chosen ids in containers that change together: items, keys and rows share one
 * index, and held repeats the keys as a hash set for lookups. IdKey turns an id into the text by
 * which ids are compared, and Add, Remove and Contains go through it. RemoveIf and Resolve first
 * put their question for each id, then clear and rebuild through Add.
 */
#include "framework/ListFrameSelection.h"

#include <QDateTime>
#include <QList>

#include <cmath>

namespace {
// Whole doubles get the key of the equal integer: 5.0 gives "n5". Below 9.0e15 a double holds
// whole numbers exactly and fits qint64; the rest, such as 2.5 or infinity, are written with 17
// significant digits, enough to tell two doubles apart.
QString NumberKey(double number) {
    double whole = 0;
    if (std::modf(number, &whole) == 0 && std::fabs(whole) < 9.0e15)
        return u'n' + QString::number(static_cast<qint64>(whole));
    return u'n' + QString::number(number, 'g', 17);
}
} // namespace

bool IsNullID(const QVariant& id) {
    return !id.isValid() || id.isNull();
}

// The leading character keeps kinds apart: the number 5 gives "n5", the text "5" gives "t5".
QString IdKey(const QVariant& id) {
    if (IsNullID(id))
        return QStringLiteral("-");
    switch (id.typeId()) {
    case QMetaType::Bool:
        return id.toBool() ? QStringLiteral("n1") : QStringLiteral("n0");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return u'n' + QString::number(id.toLongLong());
    case QMetaType::ULongLong:
        return u'n' + QString::number(id.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return NumberKey(id.toDouble());
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        // A QDate converts to the start of its day, so it matches a QDateTime at that midnight.
        return u'd' + id.toDateTime().toString(Qt::ISODateWithMs);
    case QMetaType::QVariantList: {
        QStringList parts;
        // Elements are keyed by the same rules, so 5 and 5.0 match inside a list too, and a Null
        // element counts as "-".
        for (const QVariant& part : id.toList())
            parts.append(IdKey(part));
        return u'[' + parts.join(QChar(0x1f)) + u']';
    }
    default:
        return u't' + id.toString();
    }
}

bool TListSelection::Contains(const QVariant& id) const {
    return held.contains(IdKey(id));
}

void TListSelection::Add(const QVariant& id, int row) {
    if (IsNullID(id))
        return;
    const QString key = IdKey(id);
    if (held.contains(key))
        return;
    held.insert(key);
    keys.append(key);
    items.Add(id);
    rows.push_back(row < 0 ? -1 : row);
}

void TListSelection::Remove(const QVariant& id) {
    const QString key = IdKey(id);
    // Leaving here for an id that is not held guarantees that indexOf below finds a position; that
    // search is linear, unlike the hash lookup.
    if (!held.remove(key))
        return;
    const int at = static_cast<int>(keys.indexOf(key));
    keys.removeAt(at);
    items.Delete(at);
    rows.erase(rows.begin() + at);
}

void TListSelection::Toggle(const QVariant& id, int row) {
    if (Contains(id))
        Remove(id);
    else
        Add(id, row);
}

void TListSelection::Clear() {
    items.Clear();
    keys.clear();
    held.clear();
    rows.clear();
}

void TListSelection::RemoveIf(const std::function<bool(const QVariant&)>& drop) {
    // Asked from the last id to the first, as the list is walked when pruned.
    const QVariantList before = items.Items();
    QList<bool> dropped(before.size(), false);
    for (qsizetype i = before.size() - 1; i >= 0; --i)
        dropped[i] = drop(before[i]);
    const std::vector<int> rowsBefore = rows;
    // Rebuilding takes one pass, where calling Remove would search keys again for each dropped id.
    Clear();
    for (qsizetype i = 0; i < before.size(); ++i)
        if (!dropped[i])
            Add(before[i], rowsBefore[size_t(i)]);
}

void TListSelection::Resolve(const std::function<int(const QVariant&)>& rowOf) {
    // Asked from the last id to the first, as RemoveIf asks.
    const QVariantList before = items.Items();
    std::vector<int> found(size_t(before.size()), -1);
    for (qsizetype i = before.size() - 1; i >= 0; --i)
        found[size_t(i)] = rowOf(before[i]);
    Clear();
    // With rows 4, -1 and 0 found for three ids, the first and third stay, in that order, with
    // rows 4 and 0.
    for (qsizetype i = 0; i < before.size(); ++i)
        if (found[size_t(i)] >= 0)
            Add(before[i], found[size_t(i)]);
}
