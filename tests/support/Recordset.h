#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// Builds the text of a persisted ADO recordset, the form every host service answers in.
// Written independently of the module's reader so that tests check one against the other.
class Recordset {
public:
    struct Column {
        QString name;
        QString type = "string"; // dt:type: int, i4, i8, r8, number, string, dateTime, boolean
        int scale = 0;           // rs:scale for number
    };

    explicit Recordset(QList<Column> columns);
    // One row; an invalid QVariant leaves the attribute out, which reads as Null.
    Recordset& Row(const QVariantList& values);
    QString Xml() const;

private:
    QList<Column> columns;
    QList<QVariantList> rows;
};
