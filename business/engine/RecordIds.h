#pragma once

#include <QList>
#include <QVariant>

// A record id as a list frame hands it (NodeID): a whole number; false for Null and
// anything else.
bool RecordIdOf(const QVariant& NodeID, int& id);

// The records a batch handler offers for a command: element 0 their number n, elements 1 to
// n their ids. Null, a malformed answer (n not a whole number from 1 to the number of id
// slots, or an id that is not a whole number) and n = 0 all give no records.
QList<int> ParseActionSelects(const QVariant& selects);
