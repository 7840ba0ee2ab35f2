// Any host answer through the recordset reader; what it accepts must be a data set whose
// every cell can be read and shown.
#include "platform/hostlib/XmlToRecordSet.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void ReadEveryCell(const DataSet& data) {
    for (int row = 0; row < data.PhysicalRowCount(); ++row) {
        for (int field = 0; field < data.FieldCount(); ++field) {
            const QVariant value = data.Value(row, field);
            const QString text = data.DisplayText(row, field);
            if (data.IsNull(row, field) != !value.isValid() ||
                (!value.isValid() && !text.isEmpty()))
                std::abort(); // a Null cell must read as Null and show as nothing
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The bytes as the host hands them over: the reader meets invalid UTF-8 too.
    const QByteArray answer(reinterpret_cast<const char*>(data), qsizetype(size));
    DataSetPtr read;
    QString error;
    if (!XmlToRecordSet(answer, read, &error)) {
        if (read || error.isEmpty())
            std::abort(); // a refusal leaves the output alone and says why
        return 0;
    }
    ReadEveryCell(*read);
    if (read->FieldCount() > 0)
        read->SetSort(read->FieldName(0) + " DESC");
    return 0;
}
