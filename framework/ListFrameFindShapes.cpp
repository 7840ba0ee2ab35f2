#include "framework/ListFrameFindShapes.h"

#include "platform/toolkit/NumberFormat.h"
#include "platform/toolkit/ValueText.h"

#include <algorithm>
#include <cmath>

namespace {

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

quint64 Magnitude(qint64 value) {
    return value < 0 ? 0 - quint64(value) : quint64(value);
}

// A whole number's text has the run when it has at least that many digits.
bool WholeHoldsRun(quint64 magnitude, const SearchShape& shape) {
    return shape.digitRun <= 1 || magnitude >= shape.leastWithRun;
}

bool LiteralHolds(const NumberFormat::Token& token, bool (*test)(QChar)) {
    return std::any_of(token.text.begin(), token.text.end(), test);
}

// Longest digit run of one section's texts, or -1 when it is not bounded.
int SectionDigitRun(const NumberFormat::Section& s) {
    if (s.scientific || !s.thousands)
        return -1;
    int decimals = 0;
    bool pointSeen = false;
    for (const NumberFormat::Token& t : s.tokens) {
        if (t.kind == NumberFormat::Token::Literal && LiteralHolds(t, IsDigit))
            return -1;
        pointSeen = pointSeen || t.kind == NumberFormat::Token::Point;
        const bool placeholder =
            t.kind == NumberFormat::Token::Zero || t.kind == NumberFormat::Token::Hash;
        decimals += pointSeen && placeholder ? 1 : 0;
    }
    // Thousands separation leaves at most three digits together before the point.
    return std::max(3, decimals);
}

// True when a minus in the section's texts can only come before its first digit.
bool SectionMinusOnlyLeads(const NumberFormat::Section& s) {
    if (s.scientific)
        return false;
    bool placeholderSeen = false;
    for (const NumberFormat::Token& t : s.tokens) {
        if (t.kind == NumberFormat::Token::Literal &&
            (LiteralHolds(t, IsDigit) ||
             (placeholderSeen && LiteralHolds(t, [](QChar c) { return c == u'-'; }))))
            return false;
        placeholderSeen = placeholderSeen || t.kind == NumberFormat::Token::Zero ||
                          t.kind == NumberFormat::Token::Hash;
    }
    return true;
}

// Every section that may be used, as the formatting picks them (the first three).
template <typename Each> void ForEachSection(const QString& format, Each each) {
    for (const QString& text : NumberFormat::SplitSections(format).mid(0, 3))
        each(NumberFormat::ParseSection(text));
}

// Well inside the years 1 to 9999 a date's text is written with a four-digit year, its
// only run of more than two digits.
constexpr double firstFourDigitDay = -693000; // in the year 2
constexpr double lastFourDigitDay = 2958000;  // in the year 9998

void PinYear(SearchShape& shape, int year) {
    shape.pinsYear = true;
    if (year < 1 || year > 9999)
        return; // no such year is written with four digits: the window stays empty
    shape.yearFirstDay = DateToOle(QDate(year, 1, 1)) - 1;
    shape.yearLastDay = year == 9999 ? lastFourDigitDay + 1 : DateToOle(QDate(year + 1, 1, 1)) + 1;
}

} // namespace

SearchShape ShapeOf(QStringView text) {
    SearchShape shape;
    int run = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool digit = i < text.size() && IsDigit(text[i]);
        if (!digit && run == 4 && !shape.pinsYear)
            PinYear(shape, text.mid(i - 4, 4).toInt());
        run = digit ? run + 1 : 0;
        shape.digitRun = std::max(shape.digitRun, run);
        if (i < text.size() && text[i] == u'-' && i > 0 && IsDigit(text[i - 1]))
            shape.digitBeforeMinus = true;
    }
    // Past 20 digits no 64-bit number reaches: the bound stays at the largest.
    shape.leastWithRun = 1;
    for (int i = 1; i < std::min(shape.digitRun, 20); ++i)
        shape.leastWithRun *= 10;
    if (shape.digitRun > 20)
        shape.leastWithRun = ~quint64(0);
    return shape;
}

int FormatDigitRunBound(const QString& format) {
    int bound = 0;
    ForEachSection(format, [&bound](const NumberFormat::Section& s) {
        const int run = s.empty() ? 0 : SectionDigitRun(s);
        bound = bound < 0 || run < 0 ? -1 : std::max(bound, run);
    });
    return bound;
}

bool FormatMinusOnlyLeads(const QString& format) {
    bool leads = true;
    ForEachSection(format, [&leads](const NumberFormat::Section& s) {
        leads = leads && SectionMinusOnlyLeads(s);
    });
    return leads;
}

bool IntegerMayHoldRun(qint64 value, const SearchShape& shape) {
    return WholeHoldsRun(Magnitude(value), shape);
}

bool ScaledMayHoldRun(qint64 scaled, int scale, const SearchShape& shape) {
    if (shape.digitRun <= scale || scale < 0 || scale > 18)
        return true;
    quint64 whole = Magnitude(scaled);
    for (int i = 0; i < scale; ++i)
        whole /= 10;
    return WholeHoldsRun(whole, shape);
}

bool FloatMayHoldRun(double value, const SearchShape& shape) {
    const double magnitude = std::fabs(value);
    if (shape.digitRun <= 2 || magnitude == 0)
        return true;
    // An amount: its 15-significant-digit text is a whole number of hundredths when the
    // value lies within a quarter of the last digit's unit of one; then the text is
    // [-]whole[.d[d]] in fixed notation (0.01 up to 1e14, far from exponent notation).
    if (!(magnitude >= 0.01 && magnitude < 1e14))
        return true;
    const double hundredths = magnitude * 100;
    const double nearest = std::nearbyint(hundredths);
    if (std::fabs(hundredths - nearest) > 2.5e-14 * magnitude)
        return true;
    return WholeHoldsRun(quint64(nearest) / 100, shape);
}

bool DateMayHold(double oleDays, const SearchShape& shape) {
    if (!(oleDays >= firstFourDigitDay && oleDays <= lastFourDigitDay))
        return true;
    if (shape.digitRun > 4)
        return false;
    // Before day 0 the time of day runs backwards within a day; those are not told here.
    return !shape.pinsYear || oleDays < 0 ||
           (oleDays >= shape.yearFirstDay && oleDays <= shape.yearLastDay);
}
