#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// Reading of number display formats ("#,##0.00;-#,##0.00;'zero'"), shared by the formatting
// of numbers and their conversion to other notations.
namespace NumberFormat {

// One piece of a format section.
struct Token {
    enum Kind { Literal, Zero, Hash, Point, Comma, Exponent } kind;
    QString text;           // a literal's text; an exponent's "E+" / "e-" and the like
    int exponentDigits = 0; // an exponent's minimum digits, at most 4
};

struct Section {
    std::vector<Token> tokens;
    int integerPlaces = 0; // "0"/"#" before the decimal point
    int minIntegerDigits = 0;
    int decimals = 0;       // "0"/"#" after the decimal point
    int minDecimals = 0;    // up to the last "0" after the decimal point
    bool thousands = false; // a comma anywhere asks for separation, at no fixed place
    bool scientific = false;
    bool empty() const { return tokens.empty(); }
};

// The sections between ";" outside quotes, as written (quotes kept); at least one.
QStringList SplitSections(const QString& format);

// A section's tokens: quoted literals unquoted, a second "." a literal, only the first
// exponent read as one.
Section ParseSection(const QString& text);

} // namespace NumberFormat
