#pragma once

#include <QString>

// Decimal places of share quantities in a book: its parameter JCSZ_ZCFEXSWS (default "2"),
// 2 when the text is not a whole number from 0 to 15 (what a quantity edit can show).
int ShareDecimals(int book);
// The share quantity format: n = 2 gives "#,##0.00;-#,##0.00", n = 0 "#,##0.;-#,##0.".
QString ShareDisplayFormat(int decimals);
