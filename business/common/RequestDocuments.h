#pragma once

#include "business/common/EditMode.h"

#include <QDate>
#include <QList>
#include <QString>

// Request documents: a "<Params/>" root whose attributes carry the values, set in one call
// in the order given, which is also their order in the document. Values are escaped by
// the XML writer.

struct RequestAttribute {
    QString name;
    QString value; // already in the form it travels in (see the value helpers below)
    bool operator==(const RequestAttribute&) const = default;
};
using RequestAttributes = QList<RequestAttribute>;

// Value forms: integers as decimal text, money and quantities as the shortest general text
// (up to 15 significant digits, "."), dates as the host's eight-digit date text, switches
// as "1" / "0".
QString IntValue(qint64 value);
QString NumberValue(double value);
QString DateValue(const QDate& date);
QString SwitchValue(bool on);

// The document text with the attributes set on the root, in order.
QString ParamsDocument(const RequestAttributes& attributes);

// Item: id; with verification on also Action, "View" in view and verify mode, "Edit" in edit.
QString ItemRequest(int id, bool verifyEnabled, EditMode mode);
// Add: lb first, then the type's fields (fhzt among them) in the type's order.
QString AddRequest(int lb, const RequestAttributes& fields);
// Edit: as Add, with id last.
QString EditRequest(int lb, const RequestAttributes& fields, int id);
QString VerifyRequest(int id);
// Delete: fhzt ("1" with verification on, else "0"), then id.
QString DeleteRequest(bool verifyEnabled, int id);
QString UndoRequest(int id);
// A record's history: id.
QString HistoryRequest(int id);
// Fund codes and trust groups of a book: ztbh.
QString BookRequest(const QString& book);
// Business-date offset: FundID = book, Date = whole day number of the date, Offset = "-1".
QString DateOffsetRequest(const QString& book, const QDate& date);
