#pragma once

#include "platform/toolkit/DataSet.h"

#include <QString>

// Reads a persisted ADO recordset (the answer of every host service) into a new data set.
// On any fault (not XML, not a recordset, a column of unknown type, a cell that does not
// read as its column's type) it returns false with a message and leaves `out` untouched.
bool XmlToRecordSet(const QString& xml, DataSetPtr& out, QString* error = nullptr);
