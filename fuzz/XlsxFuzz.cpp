// Any bytes through the workbook reader: the zip container, the workbook's relations, the
// shared strings, the styles and the first sheet's XML. What it accepts must stay within the
// sheet bounds; a refusal must say why and leave the rows alone.
#include "platform/hostlib/XlsxReader.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    SheetRows rows{{QStringLiteral("kept")}};
    QString error;
    if (!ReadXlsx(bytes, rows, &error)) {
        if (error.isEmpty() || rows != SheetRows{{QStringLiteral("kept")}})
            std::abort();
        return 0;
    }
    if (rows.size() > kMaxSheetRows)
        std::abort();
    qsizetype cells = 0;
    for (const QStringList& row : rows) {
        if (row.size() > kMaxSheetColumns)
            std::abort();
        cells += row.isEmpty() ? 1 : row.size();
    }
    if (cells > kMaxSheetCells)
        std::abort();
    return 0;
}
