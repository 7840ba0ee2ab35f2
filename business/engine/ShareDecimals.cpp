/*
 * Reads a book's share decimals from its parameter and builds the display format that goes with a
 * decimal count.
 */
#include "business/engine/ShareDecimals.h"

#include "host/SysParam.h"

namespace {
constexpr int kDefaultDecimals = 2;
constexpr int kMaxDecimals = 15;
} // namespace

int ShareDecimals(int book) {
    const QString text = GetSysParam(book, QStringLiteral("JCSZ_ZCFEXSWS"), QStringLiteral("2"));
    bool ok = false;
    const int decimals = text.trimmed().toInt(&ok);
    return ok && decimals >= 0 && decimals <= kMaxDecimals ? decimals : kDefaultDecimals;
}

QString ShareDisplayFormat(int decimals) {
    // Both signs share the same digits; the part after the semicolon only adds the minus.
    const QString section = QStringLiteral("#,##0.") + QString(decimals, QLatin1Char('0'));
    return section + QStringLiteral(";-") + section;
}
