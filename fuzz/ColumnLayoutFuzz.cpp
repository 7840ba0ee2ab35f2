// Any column layout string on a column of a five-column grid, at any screen density the
// module may meet. The grid keeps its columns, the column a sane width and position.
#include "framework/ColumnLayout.h"
#include "fuzz/FuzzInput.h"
#include "platform/toolkit/DataGrid.h"

#include <QApplication>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const int chosen = input.Byte() % 5;
    const qreal pixelsPerInch = 48 + input.Byte(); // 48 to 303
    const QString layout = input.Rest();
    static DataGrid grid; // made once: a grid per input would cost more than the layout
    while (grid.ColumnCount() > 0)
        grid.RemoveColumn(0);
    for (const char* field : {"l_ztbh", "vc_jjdm", "d_rq", "l_sgsl", "_Select"})
        FindColumn(&grid, QLatin1String(field), true)->SetWidth(64);
    DataGridColumn* column = grid.Column(chosen);
    ApplyColumnLayout(column, layout, pixelsPerInch);
    if (grid.ColumnCount() != 5 || column->Width() < 0 || column->Index() < 0 ||
        column->Index() >= 5)
        std::abort();
    for (const QString& entry : SplitColumnLayout(layout))
        if (entry.size() > layout.size())
            std::abort(); // an entry is a piece of the text
    return 0;
}
