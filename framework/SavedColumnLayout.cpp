/*
 * Turns a column layout into one line of settings text and back. The writer is lenient: it leaves
 * out or clamps what the format cannot hold. The reader is strict: it splits at ";", gives the
 * first entry to ReadSort and the others to ReadColumn, and one bad entry refuses the whole text.
 * Both sides share IsSavedLayoutField, which admits none of the separators, so splitting a written
 * text gives its entries back.
 */
#include "framework/SavedColumnLayout.h"

#include <QSet>
#include <QStringList>

#include <algorithm>

namespace {

const QString sortPrefix = QStringLiteral("sort=");
const QString ascending = QStringLiteral("ASC");
const QString descendingWord = QStringLiteral("DESC");

bool IsFieldStart(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}

bool IsFieldChar(QChar c) {
    return IsFieldStart(c) || (c >= u'0' && c <= u'9');
}

// Digits only, no sign, no blanks: toInt alone would take " 60" and "+60".
std::optional<int> ReadWidth(const QString& text) {
    // Four digits are as many as MaxWidth has, so toInt cannot overflow. Leading zeros pass:
    // "0060" reads as 60, while "0" fails the range check below.
    if (text.isEmpty() || text.size() > 4 ||
        !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    const int width = text.toInt();
    if (width < 1 || width > SavedLayoutLimits::MaxWidth)
        return std::nullopt;
    return width;
}

// Writes to the layout only once the entry has passed its checks; a bare "sort=" succeeds and
// leaves the unsorted defaults. Two blanks between field and direction split into three parts and
// are refused.
bool ReadSort(const QString& entry, TSavedColumnLayout& layout) {
    if (!entry.startsWith(sortPrefix))
        return false;
    const QString order = entry.mid(sortPrefix.size());
    if (order.isEmpty())
        return true;
    const QStringList parts = order.split(u' ');
    if (parts.size() != 2 || !IsSavedLayoutField(parts[0]) ||
        (parts[1] != ascending && parts[1] != descendingWord))
        return false;
    layout.sortField = parts[0];
    layout.descending = parts[1] == descendingWord;
    return true;
}

std::optional<TSavedColumn> ReadColumn(const QString& entry) {
    const QStringList parts = entry.split(u':');
    if (parts.size() != 3 || !IsSavedLayoutField(parts[0]) ||
        (parts[2] != u"0" && parts[2] != u"1"))
        return std::nullopt;
    const std::optional<int> width = ReadWidth(parts[1]);
    if (!width)
        return std::nullopt;
    return TSavedColumn{parts[0], *width, parts[2] == u"1"};
}

} // namespace

bool IsSavedLayoutField(const QString& field) {
    return !field.isEmpty() && field.size() <= SavedLayoutLimits::MaxFieldLength &&
           IsFieldStart(field.front()) && std::all_of(field.begin(), field.end(), IsFieldChar);
}

QString SavedColumnLayoutText(const TSavedColumnLayout& layout) {
    QStringList entries;
    QString sort = sortPrefix;
    // Without a usable sort field the direction is dropped too, leaving "sort=" alone.
    if (IsSavedLayoutField(layout.sortField))
        sort += layout.sortField + u' ' + (layout.descending ? descendingWord : ascending);
    entries.append(sort);
    QSet<QString> written;
    for (const TSavedColumn& column : layout.columns) {
        // Upper case makes "l_id" and "L_ID" the same field, as the reader counts them; the first
        // one wins.
        const QString key = column.field.toUpper();
        if (!IsSavedLayoutField(column.field) || written.contains(key))
            continue;
        written.insert(key);
        // A width of 0 is written as 1 and 12000 as 9999, so the reader takes it.
        const int width = std::clamp(column.width, 1, SavedLayoutLimits::MaxWidth);
        // The field has passed the name check and holds no "%", so the later arg calls cannot
        // replace anything inside it.
        entries.append(
            QStringLiteral("%1:%2:%3").arg(column.field).arg(width).arg(column.visible ? 1 : 0));
    }
    return entries.join(u';');
}

std::optional<TSavedColumnLayout> ParseSavedColumnLayout(const QString& text) {
    const QStringList entries = text.split(u';');
    // At least the sort entry and one column are needed; the sort entry does not count towards
    // MaxColumns. Empty text splits into a single entry and is refused here.
    if (entries.size() < 2 || entries.size() - 1 > SavedLayoutLimits::MaxColumns)
        return std::nullopt;
    TSavedColumnLayout layout;
    if (!ReadSort(entries.first(), layout))
        return std::nullopt;
    QSet<QString> seen;
    for (qsizetype i = 1; i < entries.size(); ++i) {
        // A trailing ";" yields an empty last entry, which ReadColumn refuses.
        const std::optional<TSavedColumn> column = ReadColumn(entries[i]);
        if (!column || seen.contains(column->field.toUpper()))
            return std::nullopt;
        seen.insert(column->field.toUpper());
        layout.columns.append(*column);
    }
    if (std::none_of(layout.columns.begin(), layout.columns.end(),
                     [](const TSavedColumn& column) { return column.visible; }))
        return std::nullopt;
    return layout;
}
