/*
 * Holds the constant table that gives each cash type its layout variant, and finds rows by exact
 * code.
 */
#include "business/cash/CashTypeTable.h"

// Only the Flag rows set a width; the others keep 0, which CashListDecl does not read for them.
const QList<CashTypeRow>& CashTypeRows() {
    using enum CashVariant;
    // clang-format off
    static const QList<CashTypeRow> rows{
        {"DLSFF",   Plain},
        {"RGKDZ",   Fee},
        {"SGKDZ",   Fee},
        {"RGTK",    Plain},
        {"SGTK",    Plain},
        {"RSGLXFH", Plain},
        {"RSGLXDZ", Plain},
        {"QPLXJT",  Plain},
        {"QPLXFH",  Plain},
        {"SHKZF",   Flag, 120},
        {"SHFZF",   Plain},
        {"FHKZF",   Flag, 100},
        {"RGFZF",   Plain},
        {"SGFZF",   Plain},
    };
    // clang-format on
    return rows;
}

// The pointer refers into the static table, so the caller does not own it.
const CashTypeRow* FindCashTypeRow(const QString& code) {
    for (const CashTypeRow& row : CashTypeRows())
        if (row.code == code)
            return &row;
    return nullptr;
}
