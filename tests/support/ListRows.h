#pragma once

#include <QList>
#include <QString>
#include <QVariant>

class TBaseListFrame;

// A list row: id, book, flag, maker; an invalid QVariant is Null.
struct ListRow {
    QVariant id;
    QVariant book;
    QVariant flag;
    QVariant maker;
};
// The answer of a list service with the columns l_id, L_ZTBH, and L_XGBZ / VC_MAKER when
// asked for.
QString ListAnswer(const QList<ListRow>& rows, bool withFlag = true, bool withMaker = true,
                   const QString& makerType = QStringLiteral("string"));

// Multiple selection of the rows with these record numbers, in this order; the cursor then
// stands on cursorRecNo.
void ChooseRows(TBaseListFrame* frame, const QList<int>& recNos, int cursorRecNo);
