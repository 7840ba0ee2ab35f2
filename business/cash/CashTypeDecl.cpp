/*
 * Joins each cash table row with its list and dialog declarations on first use, then answers
 * lookups by code from that fixed collection.
 */
#include "business/cash/CashTypeDecl.h"

#include "business/cash/CashDialogDecl.h"
#include "business/cash/CashListDecl.h"
#include "business/cash/CashTypeTable.h"

#include <deque>

namespace {
TATypeDecl Declare(const CashTypeRow& row) {
    // The type exists before its dialog because the dialog's captions need the display name that
    // Business() gives.
    TATypeDecl type{row.code, CashListDecl(row), {}};
    type.dialog = CashDialogDecl(row, type.Business().displayName);
    return type;
}

// Frames and dialogs keep a reference to their declaration: the storage never moves.
const std::deque<TATypeDecl>& Declarations() {
    static const std::deque<TATypeDecl> declarations = [] {
        std::deque<TATypeDecl> built;
        for (const CashTypeRow& row : CashTypeRows())
            built.push_back(Declare(row));
        return built;
    }();
    return declarations;
}
} // namespace

const TATypeDecl& CashTypeDecl(const QString& code) {
    for (const TATypeDecl& type : Declarations())
        if (type.code == code)
            return type;
    // qFatal ends the program, so a caller never receives a missing declaration.
    qFatal("No cash type %s", qPrintable(code));
}
