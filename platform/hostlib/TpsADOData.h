#pragma once

#include "platform/toolkit/DataSet.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// A recordset with index fields, located by a key: the host's small lookup helper.
class TpsADOData {
public:
    void SetRecordset(DataSetPtr data);
    // Reads a recordset text; on a fault keeps the recordset it had and gives the message.
    bool SetRecordset(const QString& xml, QString* error = nullptr);
    DataSetPtr Recordset() const { return data; }

    // Field names separated by ";" or ",".
    void SetIndexFields(const QString& fields);
    QStringList IndexFields() const { return indexFields; }

    // Makes current the first row whose index fields equal the key: one value, or a
    // QVariantList of one value per index field.
    bool Locate(const QVariant& key);
    QVariant GetFieldValue(const QString& name) const; // current row; invalid when none

private:
    DataSetPtr data;
    QStringList indexFields;
};
