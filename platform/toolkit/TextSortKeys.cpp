/*
 * Turns a text column into code units that can be compared as plain numbers, so the costly
 * collation runs once while ranks are built. Pure ASCII input skips the collator; otherwise each
 * code unit present gets a rank from its place among the others in the same call. Keys from
 * separate calls therefore cannot be compared with each other.
 */
#include "platform/toolkit/TextSortKeys.h"

#include <QChar>
#include <QCollator>
#include <QLocale>
#include <QString>

#include <algorithm>
#include <bitset>
#include <memory>

namespace {

constexpr char16_t firstRank = 0x80;
constexpr size_t unitCount = 0x10000;

const QCollator& Chinese() {
    static const QCollator collator = [] {
        QCollator made(QLocale(QLocale::Chinese, QLocale::SimplifiedHanScript, QLocale::China));
        made.setCaseSensitivity(Qt::CaseInsensitive);
        return made;
    }();
    return collator;
}

// Rank of each non-ASCII code unit present, in collation order from firstRank.
std::vector<char16_t> Ranks(QStringView chars) {
    // A bit per code unit removes duplicates, so the sort handles each character once.
    auto seen = std::make_unique<std::bitset<unitCount>>();
    for (const QChar c : chars)
        if (c.unicode() >= firstRank)
            seen->set(c.unicode());
    std::vector<char16_t> present;
    for (size_t unit = firstRank; unit < unitCount; ++unit)
        if (seen->test(unit))
            present.push_back(char16_t(unit));
    const QCollator& collator = Chinese();
    auto text = [](char16_t unit) { return QString(QChar(unit)); };
    std::stable_sort(present.begin(), present.end(), [&](char16_t a, char16_t b) {
        return collator.compare(text(a), text(b)) < 0;
    });
    std::vector<char16_t> rank(unitCount, 0);
    char16_t next = firstRank;
    for (size_t i = 0; i < present.size(); ++i) {
        // Equal neighbours share a rank: three characters whose first two compare equal get 0x80,
        // 0x80, 0x81.
        if (i > 0 && collator.compare(text(present[i - 1]), text(present[i])) != 0)
            ++next;
        rank[present[i]] = next;
    }
    return rank;
}

} // namespace

std::vector<char16_t> TextSortKeys(QStringView chars) {
    std::vector<char16_t> keys(size_t(chars.size()));
    const bool ascii =
        std::all_of(chars.begin(), chars.end(), [](QChar c) { return c.unicode() < firstRank; });
    const std::vector<char16_t> rank = ascii ? std::vector<char16_t>() : Ranks(chars);
    std::transform(chars.begin(), chars.end(), keys.begin(), [&rank](QChar c) {
        const char16_t unit = c.unicode();
        // Folded ASCII stays below firstRank, so it cannot meet a rank; the empty table of an
        // ASCII column is not indexed.
        return unit < firstRank ? char16_t(QChar::toCaseFolded(unit)) : rank[unit];
    });
    return keys;
}
