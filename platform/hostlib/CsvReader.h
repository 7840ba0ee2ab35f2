#pragma once

#include "platform/hostlib/SheetRows.h"

#include <QByteArray>

// Comma-separated text as RFC 4180 has it: quoted fields may hold commas, quotes ("") and
// line breaks; records end with CRLF or a bare LF. The text is UTF-8, with or without a
// byte-order mark, or GB18030, which is taken when the bytes are not valid UTF-8. False, with
// a message naming the row, for text in neither encoding or a quote left open or followed by
// anything but a comma or the end of the record; rows is then left as it was.
bool ReadCsv(const QByteArray& bytes, SheetRows& rows, QString* error);
