// Any bytes through the CSV reader. What it accepts must stay within the sheet bounds and
// read back the same after being written out again with every field quoted.
#include "platform/hostlib/CsvReader.h"

#include <cstdlib>

namespace {

QByteArray Quoted(const SheetRows& rows) {
    QString text;
    for (const QStringList& row : rows) {
        QStringList fields;
        for (QString field : row)
            fields.append(u'"' + field.replace(u'"', QStringLiteral("\"\"")) + u'"');
        text += fields.join(u',') + QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    SheetRows rows{{QStringLiteral("kept")}};
    QString error;
    if (!ReadCsv(bytes, rows, &error)) {
        if (error.isEmpty() || rows != SheetRows{{QStringLiteral("kept")}})
            std::abort(); // a refusal says why and leaves the rows alone
        return 0;
    }
    qsizetype cells = 0;
    for (const QStringList& row : rows) {
        if (row.isEmpty() || row.size() > kMaxSheetColumns)
            std::abort();
        cells += row.size();
    }
    if (cells > kMaxSheetCells)
        std::abort();
    SheetRows again;
    if (!ReadCsv(Quoted(rows), again, &error) || again != rows)
        std::abort();
    return 0;
}
