#pragma once

#include "platform/toolkit/DataSet.h"

#include <QByteArray>
#include <QString>

#include <functional>

// Reads a persisted ADO recordset (the answer of every host service) into a new data set.
// On any fault (not XML, not a recordset, a column of unknown type, a cell that does not
// read as its column's type) it returns false with a message and leaves `out` untouched.
// Prefixes are resolved through their namespace declarations. Column types: int, i1..i8,
// ui1..ui8 -> Integer; r4, r8, float -> Float; number with rs:scale (or rs:dbtype currency,
// scale 4) -> Decimal, more decimals than the scale rounding half away from zero, a scale
// above 18 or none -> Float; string, char, uuid -> Text; dateTime, date, time -> DateTime;
// boolean -> Boolean. A missing attribute is Null; a row attribute that no column declares
// is a fault, as is any element in the data other than rows and rs:insert groups.
// The answer is read as the host hands it over, UTF-8; a text is read through its UTF-8 form.
bool XmlToRecordSet(const QByteArray& utf8, DataSetPtr& out, QString* error = nullptr);
bool XmlToRecordSet(const QString& xml, DataSetPtr& out, QString* error = nullptr);

// Cells are read straight from the bytes into the data set while the text is parsed; nothing
// of the text is copied or kept. Every few thousand rows `progress` hears the rows read and
// the rows expected (an estimate, never below the rows read); answering false stops the read,
// which then fails with an empty message.
using RecordSetProgress = std::function<bool(int rows, int expected)>;
bool XmlToRecordSet(const QByteArray& utf8, DataSetPtr& out, QString* error,
                    const RecordSetProgress& progress);
