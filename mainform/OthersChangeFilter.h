#pragma once

#include "platform/toolkit/WindowMessage.h"

#include <QString>

// What the front list shows: records of a family and type (0: the frame does not say), in
// the books of the selection text ("1" or "1,2"; empty: every book the user sees), with a
// confirmation date from `begin` to `end` (YYYYMMDD).
struct ShownRecords {
    int family = TAOthersChange::AnyFamily;
    int recordType = 0;
    QString books;
    QString begin;
    QString end;
};

// Whether another desk's change may have changed what the list shows; what is not known of
// either side counts as concerned, so a list never misses a change.
bool ListConcerned(const ShownRecords& shown, const TAOthersChange& change);
