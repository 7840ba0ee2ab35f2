#pragma once

#include <QList>
#include <QString>

// The three shapes of the cash journal's list and dialog: row 6 left holds the transfer fee
// (Fee), the return-principal flag (Flag), or the own account moved there (Plain).
enum class CashVariant { Fee, Flag, Plain };

// What the cash pattern needs of one cash business type, read from its registry row.
struct CashTypeRow {
    QString code;
    CashVariant variant;
    int flagColumnWidth = 0; // Flag: width of the list's return-principal column
};

// The fourteen cash types in catalogue order.
const QList<CashTypeRow>& CashTypeRows();
// The row of that code, or null.
const CashTypeRow* FindCashTypeRow(const QString& code);
