#pragma once

#include <QList>
#include <QString>

#include <optional>

// A list's columns as its user left them: every column in grid order with its width (in
// pixels at 96 pixels per inch, as layout strings give widths) and whether it is shown, and
// the column the list is sorted by.
struct TSavedColumn {
    QString field;
    int width = 0;
    bool visible = true;
    bool operator==(const TSavedColumn&) const = default;
};

struct TSavedColumnLayout {
    QList<TSavedColumn> columns;
    QString sortField; // empty: the list's load order
    bool descending = false;
    bool operator==(const TSavedColumnLayout&) const = default;
};

// Limits of a readable layout: the text comes back from a settings file anyone may edit.
namespace SavedLayoutLimits {
constexpr int MaxWidth = 9999;
constexpr qsizetype MaxColumns = 500;
constexpr qsizetype MaxFieldLength = 64;
} // namespace SavedLayoutLimits

// True for a field name a saved layout can hold: a letter or "_" first, then letters,
// digits and "_" (ASCII), at most MaxFieldLength characters.
bool IsSavedLayoutField(const QString& field);

// "sort=EN_JE DESC;L_ID:60:1;VC_NAME:100:0" ("sort=" alone when unsorted): the sort entry
// first, then one "field:width:shown" entry per column in order. Columns whose field a
// saved layout cannot hold, or that repeat an earlier field, are left out.
QString SavedColumnLayoutText(const TSavedColumnLayout& layout);

// The layout of such a text, or none when any part of it does not read: an unknown entry,
// a field that is not a plain name or appears twice (letter case aside), a width outside
// 1..MaxWidth, a shown flag other than 0 or 1, no column shown, more than MaxColumns
// columns, or a sort entry other than "sort=" or "sort=FIELD ASC|DESC".
std::optional<TSavedColumnLayout> ParseSavedColumnLayout(const QString& text);
