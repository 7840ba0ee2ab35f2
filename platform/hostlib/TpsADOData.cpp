/*
 * Holds a recordset and a list of index field names, and hands key lookups and field reads on to
 * the recordset.
 */
#include "platform/hostlib/TpsADOData.h"

#include "platform/hostlib/XmlToRecordSet.h"

#include <QRegularExpression>

void TpsADOData::SetRecordset(DataSetPtr recordset) {
    data = std::move(recordset);
}

bool TpsADOData::SetRecordset(const QString& xml, QString* error) {
    DataSetPtr read;
    if (!XmlToRecordSet(xml, read, error))
        return false;
    data = std::move(read);
    return true;
}

void TpsADOData::SetIndexFields(const QString& fields) {
    indexFields.clear();
    // Blank pieces are dropped and the rest trimmed: " A; ;B," gives A and B.
    for (const QString& piece : fields.split(QRegularExpression("[;,]"))) {
        if (!piece.trimmed().isEmpty())
            indexFields.append(piece.trimmed());
    }
}

bool TpsADOData::Locate(const QVariant& key) {
    if (!data || indexFields.isEmpty())
        return false;
    // A single value becomes a one-element list, the form that pairs with indexFields.
    const QVariantList values =
        key.typeId() == QMetaType::QVariantList ? key.toList() : QVariantList{key};
    return data->Locate(indexFields, values);
}

QVariant TpsADOData::GetFieldValue(const QString& name) const {
    return data ? data->FieldValue(name) : QVariant();
}
