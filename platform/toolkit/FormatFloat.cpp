#include "platform/toolkit/FormatFloat.h"

#include "platform/toolkit/NumberFormat.h"
#include "platform/toolkit/ValueText.h"

#include <QHash>

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace {

using NumberFormat::Section;
using NumberFormat::Token;

// |value| as decimal digits with the number of them before the decimal point, taken from
// its 15 significant digits so that rounding works on the value as it is written.
struct Digits {
    std::string digits = "0";
    int point = 1;
};

Digits DecimalDigits(double value) {
    Digits d;
    if (value == 0)
        return d;
    // "d.dddddddddddddde+XX", as printf's "%.14e" writes it, without the locale and the cost.
    char buffer[32];
    const char* end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                    std::chars_format::scientific, 14)
                          .ptr;
    buffer[1] = buffer[0]; // the first digit over the point: all 15 in a row
    d.digits.assign(buffer + 1, 15);
    int exponent = 0;
    std::from_chars(buffer + 18, end, exponent);
    d.point = (buffer[17] == '-' ? -exponent : exponent) + 1;
    return d;
}

// Keeps the first `keep` digits, rounding half away from zero; true when the rounding
// carried into a new leading digit.
bool RoundDigits(std::string& digits, size_t keep) {
    if (digits.size() < keep)
        digits.append(keep - digits.size(), '0');
    const bool roundUp = digits.size() > keep && digits[keep] >= '5';
    digits.resize(keep);
    if (!roundUp)
        return false;
    int i = int(keep) - 1;
    for (; i >= 0 && digits[i] == '9'; --i)
        digits[i] = '0';
    if (i >= 0) {
        ++digits[i];
        return false;
    }
    digits.insert(0, 1, '1');
    return true;
}

struct Rounded {
    std::string integer;  // no leading zeros; empty for 0
    std::string fraction; // exactly `decimals` digits
    int exponent = 0;     // scientific sections only
    bool isZero() const {
        return integer.empty() && fraction.find_first_not_of('0') == std::string::npos;
    }
};

Rounded Split(const std::string& digits, int point) {
    Rounded r;
    r.integer = digits.substr(0, size_t(point));
    r.fraction = digits.substr(size_t(point));
    const size_t first = r.integer.find_first_not_of('0');
    r.integer = first == std::string::npos ? std::string() : r.integer.substr(first);
    return r;
}

Rounded RoundFixed(double value, int decimals) {
    Digits d = DecimalDigits(value);
    if (d.point <= 0) {
        const int zeros = 1 - d.point;
        d.digits.insert(0, size_t(zeros), '0');
        d.point = 1;
    }
    const int kept = d.point + decimals;
    if (RoundDigits(d.digits, size_t(kept)))
        ++d.point;
    return Split(d.digits, d.point);
}

// Mantissa with `integerPlaces` digits before the point, and its exponent.
Rounded RoundScientific(double value, int integerPlaces, int decimals) {
    Digits d = DecimalDigits(value);
    const int places = std::max(integerPlaces, 1);
    if (value == 0) {
        const int zeros = places + decimals;
        Rounded r = Split(std::string(size_t(zeros), '0'), places);
        return r;
    }
    const int kept = places + decimals;
    const bool carried = RoundDigits(d.digits, size_t(kept));
    if (carried) {
        d.digits.pop_back();
        ++d.point;
    }
    Rounded r = Split(d.digits, places);
    r.exponent = d.point - places;
    return r;
}

class Writer {
public:
    Writer(const Section& s, const Rounded& r)
        : s(s), integer(r.integer), fraction(r.fraction), exponent(r.exponent) {
        while (fraction.size() > size_t(s.minDecimals) && fraction.back() == '0')
            fraction.pop_back();
        if (integer.size() < size_t(s.minIntegerDigits))
            integer.insert(0, size_t(s.minIntegerDigits) - integer.size(), '0');
    }

    QString Text() {
        int integerIndex = 0;
        int fractionIndex = 0;
        for (const Token& t : s.tokens) {
            switch (t.kind) {
            case Token::Literal:
                out += t.text;
                break;
            case Token::Comma:
                break;
            case Token::Exponent:
                WriteExponent(t);
                break;
            case Token::Point:
                WriteExcessDigits();
                if (!fraction.empty())
                    out += u'.';
                pointSeen = true;
                break;
            case Token::Zero:
            case Token::Hash:
                if (pointSeen) {
                    if (size_t(fractionIndex) < fraction.size())
                        out += QChar(fraction[size_t(fractionIndex)]);
                    ++fractionIndex;
                } else {
                    WriteExcessDigits();
                    WriteIntegerDigit(s.integerPlaces - 1 - integerIndex++);
                }
                break;
            }
        }
        return out;
    }

private:
    // Digits the integer placeholders cannot hold go out before the first of them.
    void WriteExcessDigits() {
        if (excessWritten)
            return;
        excessWritten = true;
        for (int r = int(integer.size()) - 1; r >= s.integerPlaces; --r)
            WriteIntegerDigit(r);
    }

    // Writes the integer digit `fromRight` places left of the decimal point, if there is one.
    void WriteIntegerDigit(int fromRight) {
        const int index = int(integer.size()) - 1 - fromRight;
        if (index < 0)
            return;
        out += QChar(integer[size_t(index)]);
        if (s.thousands && fromRight > 0 && fromRight % 3 == 0)
            out += u',';
    }

    void WriteExponent(const Token& t) {
        out += t.text[0];
        if (exponent < 0)
            out += u'-';
        else if (t.text[1] == u'+')
            out += u'+';
        out += QString::number(std::abs(exponent)).rightJustified(t.exponentDigits, u'0');
    }

    const Section& s;
    std::string integer;
    std::string fraction;
    int exponent;
    QString out;
    bool pointSeen = false;
    bool excessWritten = false;
};

using Sections = std::vector<Section>;

Sections ParseFormat(const QString& format) {
    Sections sections;
    for (const QString& text : NumberFormat::SplitSections(format).mid(0, 3))
        sections.push_back(NumberFormat::ParseSection(text));
    return sections;
}

// A list shows the same few formats on every row, so each is read once. Bounded: a caller
// that makes up formats endlessly only costs a fresh start now and then.
const Sections& CachedSections(const QString& format) {
    constexpr qsizetype maxFormats = 64;
    thread_local QHash<QString, Sections> cache;
    const auto found = cache.constFind(format);
    if (found != cache.constEnd())
        return *found;
    if (cache.size() >= maxFormats)
        cache.clear();
    return *cache.insert(format, ParseFormat(format));
}

Rounded RoundFor(const Section& s, double value) {
    return s.scientific ? RoundScientific(value, s.integerPlaces, s.decimals)
                        : RoundFixed(value, s.decimals);
}

} // namespace

QString FormatFloat(const QString& format, double value) {
    if (format.isEmpty() || !std::isfinite(value))
        return FloatToStr(value);
    const Sections& sections = CachedSections(format);
    const auto pick = [&](int index) -> const Section* {
        return index < int(sections.size()) && !sections[size_t(index)].empty()
                   ? &sections[size_t(index)]
                   : nullptr;
    };
    const Section* section = &sections[0];
    bool minus = false;
    if (value < 0) {
        section = pick(1) ? pick(1) : &sections[0];
        minus = !pick(1);
    } else if (value == 0 && pick(2)) {
        section = pick(2);
    }
    Rounded rounded = RoundFor(*section, value);
    if (value != 0 && rounded.isZero()) {
        // A value that rounds to nothing shows as zero, without a sign.
        section = pick(2) ? pick(2) : &sections[0];
        minus = false;
        rounded = RoundFor(*section, 0);
    }
    const QString text = Writer(*section, rounded).Text();
    return minus ? u'-' + text : text;
}
