/*
 * Filters the business registry down to its Cash-family rows on first use and keeps them in
 * registry order until the program ends, so pointers from the exact, linear code lookup stay
 * valid.
 */
#include "business/cash/CashTypeTable.h"

#include "business/registry/BusinessRegistry.h"

const QList<CashTypeRow>& CashTypeRows() {
    static const QList<CashTypeRow> rows = [] {
        QList<CashTypeRow> cash;
        for (const BusinessRegistryRow& row : BusinessRegistry())
            if (row.type.family == ServiceFamily::Cash)
                cash.append({row.type.code, row.cashVariant, row.flagColumnWidth});
        return cash;
    }();
    return rows;
}

const CashTypeRow* FindCashTypeRow(const QString& code) {
    for (const CashTypeRow& row : CashTypeRows())
        if (row.code == code)
            return &row;
    return nullptr;
}
