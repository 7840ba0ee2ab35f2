/*
 * Checks a sheet file's extension, opening and size in that order, then hands its whole content to
 * the CSV or workbook reader.
 */
#include "platform/hostlib/SheetFile.h"

#include "platform/hostlib/CsvReader.h"
#include "platform/hostlib/XlsxReader.h"

#include <QFile>
#include <QFileInfo>

namespace {
// Answers false so that a caller can report and return in one statement; a null error drops the
// message.
bool Fail(QString* error, const QString& message) {
    if (error)
        *error = message;
    return false;
}
} // namespace

bool ReadSheetFile(const QString& path, SheetRows& rows, QString* error) {
    // Lower-cased, so "DAY.CSV" is accepted; only the part after the last dot counts.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != u"csv" && suffix != u"xlsx")
        return Fail(error, QStringLiteral("只能导入xlsx或csv文件"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Fail(error, QStringLiteral("无法打开文件：%1").arg(file.errorString()));
    if (file.size() > kMaxSheetBytes)
        return Fail(error,
                    QStringLiteral("文件超过%1 MB").arg(kMaxSheetBytes / (qsizetype{1024} * 1024)));
    const QByteArray bytes = file.readAll();
    return suffix == u"csv" ? ReadCsv(bytes, rows, error) : ReadXlsx(bytes, rows, error);
}
