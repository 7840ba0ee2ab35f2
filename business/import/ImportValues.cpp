/*
 * Turns cell text into numbers and dates: both parsers normalize the text, match it against a
 * strict pattern and only then convert it, answering nullopt for whatever fails, an empty cell
 * included.
 */
#include "business/import/ImportValues.h"

#include <QRegularExpression>

#include <cmath>

QString ImportCellText(const QString& cell) {
    return cell.normalized(QString::NormalizationForm_KC).trimmed();
}

std::optional<double> ParseImportNumber(const QString& cell) {
    static const QRegularExpression form(
        QStringLiteral("^[-+]?(\\d{1,3}(,\\d{3})+|\\d+)(\\.\\d+)?$|^[-+]?\\.\\d+$"));
    QString text = ImportCellText(cell);
    if (!form.match(text).hasMatch())
        return std::nullopt;
    text.remove(u',');
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

std::optional<QDate> ParseImportDate(const QString& cell) {
    static const QRegularExpression separated(
        QStringLiteral("^(\\d{4})([-/.])(\\d{1,2})\\2(\\d{1,2})$"));
    static const QRegularExpression compact(QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})$"));
    const QString text = ImportCellText(cell);
    QRegularExpressionMatch match = separated.match(text);
    // The separated form captures its separator as group 2, so month and day are groups 3 and 4;
    // in the compact form they are 2 and 3.
    int monthGroup = 3;
    if (!match.hasMatch()) {
        match = compact.match(text);
        monthGroup = 2;
    }
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(match.captured(1).toInt(), match.captured(monthGroup).toInt(),
                     match.captured(monthGroup + 1).toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}
