/*
 * Turns number and date-time display formats into Excel's number-format codes. A number format is
 * split into sections, which are parsed into tokens, have their thousands comma moved to the place
 * where Excel reads it and are written out token by token. A date format is scanned from left to
 * right instead, runs of one letter being mapped to Excel codes. Both paths send literal text
 * through one quoting writer that holds characters back, so it must be flushed before a code is
 * appended to the shared output and once more at the end.
 */
#include "platform/hostlib/ExcelFormats.h"

#include "platform/toolkit/NumberFormat.h"

#include <algorithm>
#include <vector>

namespace {

// ---- Number formats -------------------------------------------------------------------------

using NumberFormat::Section;
using NumberFormat::Token;

bool IsPlaceholder(const Token& t) {
    return t.kind == Token::Zero || t.kind == Token::Hash;
}

// The answer holds indices into s.tokens, so inserting a token makes it stale and it has to be
// computed again.
std::vector<size_t> IntegerPlaceholders(const Section& s) {
    std::vector<size_t> integer;
    for (size_t i = 0; i < s.tokens.size(); ++i) {
        const Token::Kind kind = s.tokens[i].kind;
        if (kind == Token::Point || kind == Token::Exponent)
            break;
        if (IsPlaceholder(s.tokens[i]))
            integer.push_back(i);
    }
    return integer;
}

// Excel separates thousands only for a comma between integer placeholders: "#,##0".
void PlaceThousands(Section& s) {
    std::vector<size_t> integer = IntegerPlaceholders(s);
    if (integer.empty())
        return;
    // A comma needs a placeholder before the last three, so optional places are put in front,
    // which show nothing for small numbers. For ",0.00" the single 0 becomes ###0, and the comma
    // then goes before the third placeholder from the right: "#,##0.00".
    if (integer.size() < 4) {
        s.tokens.insert(s.tokens.begin() + std::ptrdiff_t(integer.front()), 4 - integer.size(),
                        Token{Token::Hash, {}});
        integer = IntegerPlaceholders(s);
    }
    s.tokens.insert(s.tokens.begin() + std::ptrdiff_t(integer[integer.size() - 3]),
                    Token{Token::Comma, {}});
}

bool HasDecimals(const Section& s, size_t point) {
    // The search ends at the exponent, so the point in "0.E+0" counts as having no decimals.
    for (size_t i = point + 1; i < s.tokens.size(); ++i) {
        if (s.tokens[i].kind == Token::Exponent)
            return false;
        if (IsPlaceholder(s.tokens[i]))
            return true;
    }
    return false;
}

// Writes literal characters: Excel shows a few characters as they are, the rest only quoted.
class LiteralWriter {
public:
    LiteralWriter(QString& out, QStringView plain) : out(out), plain(plain) {}
    // Characters that need quoting gather in `quoted`, so neighbours share one pair of quotes. A
    // plain character or a quote mark flushes them first to keep the order. The quote mark itself
    // is written outside the quotes with a backslash: a"b becomes "a"\""b".
    void Add(QChar c) {
        if (plain.contains(c)) {
            Flush();
            out += c;
        } else if (c == u'"') {
            Flush();
            out += QStringLiteral("\\\"");
        } else {
            quoted += c;
        }
    }
    void Add(const QString& text) {
        for (const QChar c : text)
            Add(c);
    }
    void Flush() {
        if (quoted.isEmpty())
            return;
        out += u'"' + quoted + u'"';
        quoted.clear();
    }

private:
    QString& out;
    QStringView plain;
    QString quoted;
};

constexpr QStringView numberPlain = u"$-+/():!^&'~{}<>= ";

QString ConvertSection(const QString& text) {
    Section s = NumberFormat::ParseSection(text);
    // A display format's comma may stand anywhere; Excel reads one only at its place.
    std::erase_if(s.tokens, [](const Token& t) { return t.kind == Token::Comma; });
    // The commas of a scientific section are already gone at this point and none is put back.
    if (s.thousands && !s.scientific)
        PlaceThousands(s);
    QString out;
    LiteralWriter literal(out, numberPlain);
    for (size_t i = 0; i < s.tokens.size(); ++i) {
        const Token& t = s.tokens[i];
        if (t.kind == Token::Literal) {
            literal.Add(t.text);
            continue;
        }
        literal.Flush();
        switch (t.kind) {
        case Token::Zero:
            out += u'0';
            break;
        case Token::Hash:
            out += u'#';
            break;
        case Token::Comma:
            out += u',';
            break;
        case Token::Point:
            if (HasDecimals(s, i))
                out += u'.';
            break;
        case Token::Exponent:
            // An exponent given without zeros still gets one, so "0E+" becomes "0E+0".
            out += t.text + QString(std::max(t.exponentDigits, 1), u'0');
            break;
        case Token::Literal:
            break;
        }
    }
    literal.Flush();
    return out;
}

// ---- Date formats ---------------------------------------------------------------------------

constexpr QStringView datePlain = u"-/:., ";

qsizetype RunLength(const QString& text, qsizetype i) {
    qsizetype n = 1;
    while (i + n < text.size() && text[i + n] == text[i])
        ++n;
    return n;
}

// Qt's 'quoted' literal at text[i]; '' stands for one quote. Answers the index after it.
qsizetype ReadQuoted(const QString& text, qsizetype i, LiteralWriter& literal) {
    if (i + 1 < text.size() && text[i + 1] == u'\'') {
        literal.Add(u'\'');
        return i + 2;
    }
    // A doubled quote inside the literal is one quote: 'o''clock' adds o'clock. Without a closing
    // quote the rest of the text is literal and the answer is text.size(), which ends the caller's
    // loop.
    for (++i; i < text.size(); ++i) {
        if (text[i] != u'\'') {
            literal.Add(text[i]);
        } else if (i + 1 < text.size() && text[i + 1] == u'\'') {
            literal.Add(u'\'');
            ++i;
        } else {
            return i + 1;
        }
    }
    return i;
}

// The Excel code for a run of one Qt pattern letter, or empty when the letter is no code.
QString DateCode(QChar letter, qsizetype n) {
    switch (letter.unicode()) {
    case 'y':
        return n >= 3 ? QStringLiteral("yyyy") : QStringLiteral("yy");
    case 'M':
        return QString(std::min<qsizetype>(n, 4), u'm');
    case 'd':
        return QString(std::min<qsizetype>(n, 4), u'd');
    case 'h':
    case 'H':
        return QString(std::min<qsizetype>(n, 2), u'h');
    // Minutes get the same letter as months; Excel takes m for minutes only beside an hour or
    // second code.
    case 'm':
        return QString(std::min<qsizetype>(n, 2), u'm');
    case 's':
        return QString(std::min<qsizetype>(n, 2), u's');
    case 'z':
        // Excel writes fractions of a second as zeros, so "ss.zzz" becomes "ss.000".
        return n >= 3 ? QStringLiteral("000") : QStringLiteral("0");
    default:
        return {};
    }
}

} // namespace

QString ExcelNumberFormat(const QString& displayFormat) {
    if (displayFormat.isEmpty())
        return {};
    const QStringList sections = NumberFormat::SplitSections(displayFormat);
    const QString positive = ConvertSection(sections[0]);
    QString out = positive;
    // Excel shows nothing for a section left empty, so the positive one stands in, with a minus
    // sign for negative numbers: "0.0;;0" becomes "0.0;-0.0;0". Sections after the third are
    // dropped.
    if (sections.size() >= 2)
        out += u';' + (sections[1].isEmpty() ? u'-' + positive : ConvertSection(sections[1]));
    if (sections.size() >= 3)
        out += u';' + (sections[2].isEmpty() ? positive : ConvertSection(sections[2]));
    return out;
}

QString ExcelDateFormat(const QString& displayFormat) {
    QString out;
    LiteralWriter literal(out, datePlain);
    // The loop has no step of its own; each branch must move i past what it has read.
    for (qsizetype i = 0; i < displayFormat.size();) {
        const QChar c = displayFormat[i];
        if (c == u'\'') {
            i = ReadQuoted(displayFormat, i, literal);
            continue;
        }
        // Tested before the runs are measured, because the marker is a pair of different letters.
        // A lone "a" counts as the whole marker too.
        if (c == u'A' || c == u'a') {
            literal.Flush();
            out += QStringLiteral("AM/PM");
            const bool pair = i + 1 < displayFormat.size() &&
                              (displayFormat[i + 1] == u'P' || displayFormat[i + 1] == u'p');
            i += pair ? 2 : 1;
            continue;
        }
        const qsizetype n = RunLength(displayFormat, i);
        const QString code = DateCode(c, n);
        if (!code.isEmpty()) {
            literal.Flush();
            out += code;
        } else if (c != u't') { // time zones have no Excel code
            // Separators and letters without a code stay as text, the whole run at once; those
            // outside datePlain end up quoted.
            literal.Add(QString(n, c));
        }
        i += n;
    }
    literal.Flush();
    return out;
}
