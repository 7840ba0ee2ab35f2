/*
 * Writes a number as its display format asks. The format is split into at most three sections,
 * each parsed into tokens plus counts of its digit places, and the sign of the value picks one.
 * The value is then turned into decimal digits and rounded as text to the places of that section,
 * and a writer walks the tokens to put the digits in. The section has to be chosen before rounding
 * because it sets the number of decimals, and it is chosen again when the rounded value turns out
 * to be zero.
 */
#include "platform/hostlib/FormatFloat.h"

#include "platform/hostlib/ValueText.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// One piece of a format section.
struct Token {
    enum Kind { Literal, Zero, Hash, Point, Comma, Exponent } kind;
    QString text; // literal text; for an exponent "E+" / "e-" and the like
    int exponentDigits = 0;
};

// The counts are gathered while parsing, so that rounding and writing know the places of the whole
// section before the first token is written.
struct Section {
    std::vector<Token> tokens;
    int integerPlaces = 0; // "0"/"#" before the decimal point
    int minIntegerDigits = 0;
    int decimals = 0;    // "0"/"#" after the decimal point
    int minDecimals = 0; // up to the last "0" after the decimal point
    bool thousands = false;
    bool scientific = false;
    bool empty() const { return tokens.empty(); }
};

// Quote marks stay in the pieces because ParseSection needs them to find the literals; a semicolon
// between them does not split. There is at least one section, even for an empty text, and
// FormatFloat relies on that.
QStringList SplitSections(const QString& format) {
    QStringList sections{QString()};
    QChar quote;
    for (const QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            sections.append(QString());
            continue;
        }
        sections.last() += c;
    }
    return sections;
}

void AddPlaceholder(Section& s, bool zero, bool afterPoint) {
    s.tokens.push_back({zero ? Token::Zero : Token::Hash, {}});
    if (afterPoint) {
        ++s.decimals;
        if (zero)
            s.minDecimals = s.decimals;
    } else {
        ++s.integerPlaces;
        // Integer digits are required from the first "0" onwards, whatever follows it: "#,##0"
        // needs 1 digit, "0##" needs 3. Decimals work the other way round, up to the last "0":
        // "0.0#0#" has 4 decimals, of which 3 are required.
        if (zero && s.minIntegerDigits == 0)
            s.minIntegerDigits = 1;
        else if (s.minIntegerDigits > 0)
            ++s.minIntegerDigits;
    }
}

// "E+00", "e-0": the exponent and its minimum digits (at most 4), at text[i].
bool ReadExponent(const QString& text, int& i, Section& s) {
    if ((text[i] != u'E' && text[i] != u'e') || i + 1 >= text.size() ||
        (text[i + 1] != u'+' && text[i + 1] != u'-'))
        return false;
    Token token{Token::Exponent, text.mid(i, 2)};
    i += 2;
    while (i < text.size() && text[i] == u'0' && token.exponentDigits < 4) {
        ++token.exponentDigits;
        ++i;
    }
    // Steps back to the last character read, since the loop in ParseSection moves on by one
    // itself. When the answer is false, i has not moved.
    --i;
    s.tokens.push_back(token);
    s.scientific = true;
    return true;
}

Section ParseSection(const QString& text) {
    Section s;
    bool afterPoint = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"' || c == u'\'') {
            const int end = text.indexOf(c, i + 1);
            // A quote left open makes the rest of the section literal, and i then ends the loop.
            const int stop = end < 0 ? int(text.size()) : end;
            s.tokens.push_back({Token::Literal, text.mid(i + 1, stop - i - 1)});
            i = stop;
        } else if (c == u'0' || c == u'#') {
            AddPlaceholder(s, c == u'0', afterPoint);
        } else if (c == u'.' && !afterPoint) {
            afterPoint = true;
            s.tokens.push_back({Token::Point, {}});
        } else if (c == u',') {
            // Only the flag matters later; the token writes nothing, so the comma's place in the
            // section has no effect.
            s.thousands = true;
            s.tokens.push_back({Token::Comma, {}});
        } else if (!s.scientific && ReadExponent(text, i, s)) {
            continue;
        } else {
            // A second decimal point or a second exponent letter also ends up here and is shown as
            // plain text.
            s.tokens.push_back({Token::Literal, QString(c)});
        }
    }
    return s;
}

// |value| as decimal digits with the number of them before the decimal point, taken from
// its 15 significant digits so that rounding works on the value as it is written.
struct Digits {
    std::string digits = "0";
    int point = 1;
};

// The value must be finite, as the text is searched for its "e". For 1234.5 it is
// "1.23450000000000e+03", which gives the digits 123450000000000 and point 4; 0.05 gives point -1.
// The binary value of 1.005 lies slightly below it, but its 15 digits are 100500000000000, so two
// decimals give 1.01.
Digits DecimalDigits(double value) {
    Digits d;
    if (value == 0)
        return d;
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    d.digits.clear();
    const char* p = buffer;
    for (; *p && *p != 'e'; ++p) {
        if (*p != '.')
            d.digits += *p;
    }
    d.point = std::atoi(p + 1) + 1;
    return d;
}

// Keeps the first `keep` digits, rounding half away from zero; true when the rounding
// carried into a new leading digit.
bool RoundDigits(std::string& digits, size_t keep) {
    // Needs keep to be at least 1. After a carry the text is one digit longer than keep, "999"
    // kept to 2 becoming "100", and the caller has to move the decimal point to match.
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

// Needs 0 <= point <= digits.size(). The integer part of 0.5 comes out empty, so that the format
// alone decides whether a zero stands before the point.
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
    // Zeros in front bring the point to 1, so 0.05 becomes 005 followed by its zeros. The leading
    // zero also takes up a carry: 0.99 to one decimal is 09 rounded up to 10, which reads 1.0.
    if (d.point <= 0) {
        d.digits.insert(0, size_t(1 - d.point), '0');
        d.point = 1;
    }
    if (RoundDigits(d.digits, size_t(d.point + decimals)))
        ++d.point;
    return Split(d.digits, d.point);
}

// Mantissa with `integerPlaces` digits before the point, and its exponent.
Rounded RoundScientific(double value, int integerPlaces, int decimals) {
    Digits d = DecimalDigits(value);
    const int places = std::max(integerPlaces, 1);
    // Zero has no leading digit to take an exponent from; the formula below would give it -2 with
    // three integer places, so its exponent is left at 0.
    if (value == 0) {
        Rounded r = Split(std::string(size_t(places + decimals), '0'), places);
        return r;
    }
    const bool carried = RoundDigits(d.digits, size_t(places + decimals));
    // The mantissa keeps its length and the carry goes to the exponent: 9.996 in "0.00E+00" rounds
    // to 1000, loses the last zero and is written 1.00E+01.
    if (carried) {
        d.digits.pop_back();
        ++d.point;
    }
    Rounded r = Split(d.digits, places);
    r.exponent = d.point - places;
    return r;
}

// Good for one call of Text(), since the output and the progress flags are kept in members. The
// section is held by reference and must outlive the writer.
class Writer {
public:
    Writer(const Section& s, const Rounded& r)
        : s(s), integer(r.integer), fraction(r.fraction), exponent(r.exponent) {
        // Drops the zeros that only "#" places would show, so 1.5 in "0.0##" keeps the fraction 5,
        // and then pads the integer part, so 7 in "000" becomes 007.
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
                // Needed for a section such as ".00", which has no integer placeholder: 12.5 still
                // shows as "12.50". The point itself is left out when no decimals remain, so 3 in
                // "0.##" is "3".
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
                    // Placeholders are matched to digits from the right. For 12 in "#,##0" the
                    // first two of the four stand for places the number does not have and write
                    // nothing.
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
        // The separator follows a digit that has a multiple of three digits to its right, so
        // 1234567 gets one after the 1 and one after the 4.
        if (s.thousands && fromRight > 0 && fromRight % 3 == 0)
            out += u',';
    }

    void WriteExponent(const Token& t) {
        out += t.text[0];
        // A negative exponent shows its sign in either notation; a plus appears only for "E+".
        // Exponent 4 is "E+04" for "E+00" and "E04" for "E-00".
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

Rounded RoundFor(const Section& s, double value) {
    return s.scientific ? RoundScientific(value, s.integerPlaces, s.decimals)
                        : RoundFixed(value, s.decimals);
}

} // namespace

QString FormatFloat(const QString& format, double value) {
    if (format.isEmpty() || !std::isfinite(value))
        return FloatToStr(value);
    std::vector<Section> sections;
    for (const QString& text : SplitSections(format).mid(0, 3))
        sections.push_back(ParseSection(text));
    const auto pick = [&](int index) -> const Section* {
        // An empty section counts as absent, so the first one takes its place.
        return index < int(sections.size()) && !sections[size_t(index)].empty()
                   ? &sections[size_t(index)]
                   : nullptr;
    };
    const Section* section = &sections[0];
    bool minus = false;
    if (value < 0) {
        section = pick(1) ? pick(1) : &sections[0];
        // A negative section brings its own sign: -2.25 is "(2.3)" in "0.0;(0.0)" but "-2.3" in
        // "0.0".
        minus = !pick(1);
    } else if (value == 0 && pick(2)) {
        section = pick(2);
    }
    Rounded rounded = RoundFor(*section, value);
    if (value != 0 && rounded.isZero()) {
        // A value that rounds to nothing shows as zero, without a sign.
        section = pick(2) ? pick(2) : &sections[0];
        minus = false;
        // Rounded afresh because the zero section may have other places than the one tried first.
        // In "0.00" the value -0.001 comes out as "0.00".
        rounded = RoundFor(*section, 0);
    }
    const QString text = Writer(*section, rounded).Text();
    return minus ? u'-' + text : text;
}
