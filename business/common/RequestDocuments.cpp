/*
 * Turns typed values into the XML parameter text that service calls carry. Each request function
 * lists its attributes as name and text pairs in sending order, with numbers and switches put
 * through the value helpers first, and ParamsDocument writes the pairs onto one root element.
 * Nothing is kept between calls, so the functions can be called in any order.
 */
#include "business/common/RequestDocuments.h"

#include "platform/hostlib/TXMLOperator.h"
#include "platform/toolkit/ValueText.h"

#include <QStringList>

QString IntValue(qint64 value) {
    return QString::number(value);
}

QString NumberValue(double value) {
    return FloatToStr(value);
}

QString DateValue(const QDate& date) {
    return qnDateToStr(date);
}

QString SwitchValue(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Names and values go over as parallel lists, so entry i of one belongs to entry i of the other.
// The empty path stands for the root itself, and an empty attribute list leaves the root bare.
QString ParamsDocument(const RequestAttributes& attributes) {
    QStringList names;
    QStringList values;
    for (const RequestAttribute& attribute : attributes) {
        names.append(attribute.name);
        values.append(attribute.value);
    }
    TXMLOperator document(QStringLiteral("<Params/>"));
    document.SetElement(QString(), names, values);
    return document.Xml();
}

// Action is added only with verification on and in the three modes tested here; otherwise the
// document carries id alone. For id 7 in Verify mode with verification on, the attributes are
// id="7" and Action="View".
QString ItemRequest(int id, bool verifyEnabled, EditMode mode) {
    RequestAttributes attributes{{"id", IntValue(id)}};
    if (verifyEnabled && mode == EditMode::Edit)
        attributes.append(RequestAttribute{"Action", "Edit"});
    else if (verifyEnabled && (mode == EditMode::View || mode == EditMode::Verify))
        attributes.append(RequestAttribute{"Action", "View"});
    return ParamsDocument(attributes);
}

QString AddRequest(int lb, const RequestAttributes& fields) {
    return ParamsDocument(RequestAttributes{{"lb", IntValue(lb)}} + fields);
}

QString EditRequest(int lb, const RequestAttributes& fields, int id) {
    return ParamsDocument(RequestAttributes{{"lb", IntValue(lb)}} + fields +
                          RequestAttributes{{"id", IntValue(id)}});
}

QString VerifyRequest(int id) {
    return ParamsDocument({{"id", IntValue(id)}});
}

QString DeleteRequest(bool verifyEnabled, int id) {
    return ParamsDocument({{"fhzt", SwitchValue(verifyEnabled)}, {"id", IntValue(id)}});
}

QString UndoRequest(int id) {
    return ParamsDocument({{"id", IntValue(id)}});
}

QString HistoryRequest(int id) {
    return ParamsDocument({{"id", IntValue(id)}});
}

QString BookRequest(const QString& book) {
    return ParamsDocument({{"ztbh", book}});
}

// The date travels here as a day number, unlike the text DateValue gives: 2024-01-01 is OLE day
// 45292. Trunc drops any time fraction so that IntValue gets a whole number.
QString DateOffsetRequest(const QString& book, const QDate& date) {
    return ParamsDocument({{"FundID", book},
                           {"Date", IntValue(Trunc(DateToOle(date)))},
                           {"Offset", QStringLiteral("-1")}});
}
