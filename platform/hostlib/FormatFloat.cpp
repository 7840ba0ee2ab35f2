#include "platform/hostlib/FormatFloat.h"

#include "platform/hostlib/ValueText.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// One piece of a format section.
struct Token {
    enum Kind { Literal, Zero, Hash, Point, Comma } kind;
    QString text; // for literals
};

struct Section {
    std::vector<Token> tokens;
    int integerPlaces = 0; // "0"/"#" before the decimal point
    int minIntegerDigits = 0;
    int decimals = 0;    // "0"/"#" after the decimal point
    int minDecimals = 0; // up to the last "0" after the decimal point
    bool thousands = false;
    bool empty() const { return tokens.empty(); }
};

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
        if (zero && s.minIntegerDigits == 0)
            s.minIntegerDigits = 1;
        else if (s.minIntegerDigits > 0)
            ++s.minIntegerDigits;
    }
}

Section ParseSection(const QString& text) {
    Section s;
    bool afterPoint = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"' || c == u'\'') {
            const int end = text.indexOf(c, i + 1);
            const int stop = end < 0 ? int(text.size()) : end;
            s.tokens.push_back({Token::Literal, text.mid(i + 1, stop - i - 1)});
            i = stop;
        } else if (c == u'0' || c == u'#') {
            AddPlaceholder(s, c == u'0', afterPoint);
        } else if (c == u'.' && !afterPoint) {
            afterPoint = true;
            s.tokens.push_back({Token::Point, {}});
        } else if (c == u',') {
            s.thousands = true;
            s.tokens.push_back({Token::Comma, {}});
        } else {
            s.tokens.push_back({Token::Literal, QString(c)});
        }
    }
    return s;
}

// |value| rounded half away from zero to `decimals` places, from its 15 significant digits.
struct Rounded {
    std::string integer;  // no leading zeros; empty for 0
    std::string fraction; // exactly `decimals` digits
    bool isZero() const {
        return integer.empty() && fraction.find_first_not_of('0') == std::string::npos;
    }
};

Rounded RoundDecimal(double value, int decimals) {
    std::string digits = "0";
    int point = 1; // digits before the decimal point
    if (value != 0) {
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
        digits.clear();
        const char* p = buffer;
        for (; *p && *p != 'e'; ++p) {
            if (*p != '.')
                digits += *p;
        }
        point = std::atoi(p + 1) + 1;
    }
    if (point <= 0) {
        digits.insert(0, 1 - point, '0');
        point = 1;
    }
    const size_t keep = size_t(point + decimals);
    if (digits.size() < keep)
        digits.append(keep - digits.size(), '0');
    const bool roundUp = digits.size() > keep && digits[keep] >= '5';
    digits.resize(keep);
    if (roundUp) {
        int i = int(keep) - 1;
        for (; i >= 0 && digits[i] == '9'; --i)
            digits[i] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {
            digits.insert(0, 1, '1');
            ++point;
        }
    }
    Rounded r;
    r.integer = digits.substr(0, point);
    r.fraction = digits.substr(point);
    const size_t first = r.integer.find_first_not_of('0');
    r.integer = first == std::string::npos ? std::string() : r.integer.substr(first);
    return r;
}

class Writer {
public:
    Writer(const Section& s, const Rounded& r) : s(s), integer(r.integer), fraction(r.fraction) {
        while (fraction.size() > size_t(s.minDecimals) && fraction.back() == '0')
            fraction.pop_back();
        if (integer.size() < size_t(s.minIntegerDigits))
            integer.insert(0, s.minIntegerDigits - integer.size(), '0');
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
            case Token::Point:
                WriteExcessDigits();
                if (!fraction.empty())
                    out += u'.';
                break;
            case Token::Zero:
            case Token::Hash:
                if (pointSeen) {
                    if (size_t(fractionIndex) < fraction.size())
                        out += QChar(fraction[fractionIndex]);
                    ++fractionIndex;
                } else {
                    WriteExcessDigits();
                    WriteIntegerDigit(s.integerPlaces - 1 - integerIndex++);
                }
                break;
            }
            if (t.kind == Token::Point)
                pointSeen = true;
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
        out += QChar(integer[index]);
        if (s.thousands && fromRight > 0 && fromRight % 3 == 0)
            out += u',';
    }

    const Section& s;
    std::string integer;
    std::string fraction;
    QString out;
    bool pointSeen = false;
    bool excessWritten = false;
};

} // namespace

QString FormatFloat(const QString& format, double value) {
    if (format.isEmpty() || !std::isfinite(value))
        return FloatToStr(value);
    std::vector<Section> sections;
    for (const QString& text : SplitSections(format).mid(0, 3))
        sections.push_back(ParseSection(text));
    const auto pick = [&](int index) -> const Section* {
        return index < int(sections.size()) && !sections[index].empty() ? &sections[index]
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
    Rounded rounded = RoundDecimal(value, section->decimals);
    if (value != 0 && rounded.isZero()) {
        // A value that rounds to nothing shows as zero, without a sign.
        section = pick(2) ? pick(2) : &sections[0];
        minus = false;
        rounded = RoundDecimal(0, section->decimals);
    }
    const QString text = Writer(*section, rounded).Text();
    return minus ? u'-' + text : text;
}
