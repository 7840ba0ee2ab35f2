#pragma once

#include <QString>

// Display formats of numbers: "0" digit, "#" optional digit, "." decimal point, "," thousands
// separation (anywhere in the section), ";" positive;negative;zero sections, quoted literals.
// Rounds half away from zero. FormatFloat(",##0.00", 12.5) == "12.50".
QString FormatFloat(const QString& format, double value);
// "E+00" / "E-0" (or "e") write the number in scientific form, the mantissa with as many
// integer digits as the section has integer placeholders: ("0.00E+00", 1234.5) -> "1.23E+03".
// A value that rounds to zero is written as zero, without a minus sign. Rounding works on
// the value's 15 significant digits, so ("0.00", 1.005) -> "1.01".
