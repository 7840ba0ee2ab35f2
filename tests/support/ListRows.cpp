/*
 * Builds list service answers for tests and drives a list frame's selection through the frame's
 * own mouse handlers.
 */
#include "tests/support/ListRows.h"

#include "framework/Base_ListFrame.h"
#include "platform/toolkit/DataGridColumn.h"
#include "tests/support/Recordset.h"

QString ListAnswer(const QList<ListRow>& rows, bool withFlag, bool withMaker,
                   const QString& makerType) {
    QList<Recordset::Column> columns{{"l_id", "int"}, {"L_ZTBH", "int"}};
    if (withFlag)
        columns.append(Recordset::Column{"L_XGBZ", "int"});
    if (withMaker)
        columns.append(Recordset::Column{"VC_MAKER", makerType});
    Recordset recordset(columns);
    for (const ListRow& row : rows) {
        // Values go in the order of the columns above, since Recordset pairs them by position:
        // with the flag off, the maker is the third value and the third column.
        QVariantList values{row.id, row.book};
        if (withFlag)
            values.append(row.flag);
        if (withMaker)
            values.append(row.maker);
        recordset.Row(values);
    }
    return recordset.Xml();
}

void ChooseRows(TBaseListFrame* frame, const QList<int>& recNos, int cursorRecNo) {
    const DataSetPtr data = frame->dsData();
    const int selectColumn = frame->FindColumn("_Select", false)->Index();
    if (!frame->Selection()->IsEmpty())
        frame->SelectTitleClick(selectColumn);
    for (int recNo : recNos) {
        data->SetRecNo(recNo);
        frame->SelectMousePress(recNo, selectColumn, Qt::LeftButton, Qt::NoModifier);
    }
    // Comes last because each press above moved the cursor to its own row.
    data->SetRecNo(cursorRecNo);
}
