#pragma once

#include <QString>

// Display formats of numbers: "0" digit, "#" optional digit, "." decimal point, "," thousands
// separation (anywhere in the section), ";" positive;negative;zero sections, quoted literals.
// Rounds half away from zero. FormatFloat(",##0.00", 12.5) == "12.50".
QString FormatFloat(const QString& format, double value);
