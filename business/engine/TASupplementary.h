#pragma once

#include "business/engine/TATypeDecl.h"

// A supplementary entry (补录) of a subscription-family type: the base type with a
// completion date dtpBlwcrq (label Label6) after the subscription method, loaded from d_clrq
// and sent as clrq when it is set (the confirmation date otherwise). Hiding the period or
// the trust groups moves it into the subscription method's place first; the window shrinks
// only when both are hidden.
struct TASupplementary {
    QString code;
    QString displayName;
    QString labelText; // "\n" breaks it into lines
    int labelTop;
    bool listColumn;   // the list shows d_clrq as its last column
    QString salesText; // the date label's text when not pricing; empty: the base type's
};

TATypeDecl SupplementaryOf(const TATypeDecl& base, const TASupplementary& entry);
