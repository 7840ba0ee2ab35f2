/*
 * Turns a number display format into tokens for its digits, point, commas, exponent and literal
 * text. SplitSections cuts the format at semicolons but leaves the quotes in, so that ParseSection
 * can still tell quoted text from placeholders in the section it is given. ParseSection walks the
 * characters once; its helpers append the tokens and keep the section's digit counts in step with
 * them.
 */
#include "platform/toolkit/NumberFormat.h"

namespace NumberFormat {

namespace {

void AddPlaceholder(Section& s, bool zero, bool afterPoint) {
    s.tokens.push_back({zero ? Token::Zero : Token::Hash, {}});
    if (afterPoint) {
        ++s.decimals;
        if (zero)
            s.minDecimals = s.decimals;
    } else {
        ++s.integerPlaces;
        // After the first "0" each further integer placeholder counts, "#" included: "#,##0" needs
        // 1 digit, "0##" needs 3.
        if (zero && s.minIntegerDigits == 0)
            s.minIntegerDigits = 1;
        else if (s.minIntegerDigits > 0)
            ++s.minIntegerDigits;
    }
}

// "E+00", "e-0": the exponent and its minimum digits, at text[i]; i is left on the last
// character read.
bool ReadExponent(const QString& text, qsizetype& i, Section& s) {
    if ((text[i] != u'E' && text[i] != u'e') || i + 1 >= text.size() ||
        (text[i + 1] != u'+' && text[i + 1] != u'-'))
        return false;
    Token token{Token::Exponent, text.mid(i, 2)};
    i += 2;
    while (i < text.size() && text[i] == u'0' && token.exponentDigits < 4) {
        ++token.exponentDigits;
        ++i;
    }
    // The caller's loop advances i itself, so without this step back the character after the
    // exponent would be skipped.
    --i;
    s.tokens.push_back(token);
    s.scientific = true;
    return true;
}

} // namespace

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
        // Quote characters are copied as well; an unclosed quote takes in the rest of the format,
        // semicolons included.
        sections.last() += c;
    }
    return sections;
}

Section ParseSection(const QString& text) {
    Section s;
    bool afterPoint = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"' || c == u'\'') {
            const qsizetype end = text.indexOf(c, i + 1);
            // An unclosed quote makes a literal of everything up to the end.
            const qsizetype stop = end < 0 ? text.size() : end;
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
        } else if (!s.scientific && ReadExponent(text, i, s)) {
            continue;
        } else {
            s.tokens.push_back({Token::Literal, QString(c)});
        }
    }
    return s;
}

} // namespace NumberFormat
