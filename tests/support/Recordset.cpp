/*
 * Collects columns and rows and writes them as one XML text: a schema with one attribute type per
 * column, then one z:row element per row whose attributes carry the cells. Row returns the object
 * itself so calls can be chained, and Xml can be called repeatedly because it changes nothing.
 */
#include "tests/support/Recordset.h"

#include <QDateTime>

namespace {

QString Escape(QString text) {
    // The ampersand must go first, or the & of an entity just written would be escaped again and <
    // would end up as &amp;lt;.
    text.replace('&', "&amp;");
    text.replace('<', "&lt;");
    text.replace('>', "&gt;");
    text.replace('"', "&quot;");
    text.replace('\'', "&apos;");
    return text;
}

QString CellText(const QVariant& value) {
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString("yyyy-MM-ddTHH:mm:ss");
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString("yyyy-MM-dd") + "T00:00:00";
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? "True" : "False";
    // 17 significant digits bring any finite double back unchanged; 0.1 is written as
    // 0.10000000000000001.
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', 17);
    return value.toString();
}

} // namespace

Recordset::Recordset(QList<Column> columns) : columns(std::move(columns)) {}

Recordset& Recordset::Row(const QVariantList& values) {
    rows.append(values);
    return *this;
}

QString Recordset::Xml() const {
    QString xml = "<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00805FC79235'\n"
                  "\txmlns:dt='uuid:C2F41010-65B3-11d1-A29F-00AA00C14882'\n"
                  "\txmlns:rs='urn:schemas-microsoft-com:rowset'\n"
                  "\txmlns:z='#RowsetSchema'>\n"
                  "<s:Schema id='RowsetSchema'>\n"
                  "\t<s:ElementType name='row' content='eltOnly' rs:updatable='true'>\n";
    int number = 1;
    for (const Column& c : columns) {
        xml += QString("\t\t<s:AttributeType name='%1' rs:number='%2' rs:nullable='true'>\n")
                   .arg(Escape(c.name))
                   .arg(number++);
        QString datatype = QString("\t\t\t<s:datatype dt:type='%1'").arg(c.type);
        if (c.type == "number")
            datatype +=
                QString(" rs:dbtype='numeric' rs:precision='19' rs:scale='%1'").arg(c.scale);
        if (c.type == "string")
            datatype += " dt:maxLength='255'";
        xml += datatype + "/>\n\t\t</s:AttributeType>\n";
    }
    xml += "\t\t<s:extends type='rs:rowbase'/>\n\t</s:ElementType>\n</s:Schema>\n<rs:data>\n";
    for (const QVariantList& row : rows) {
        xml += "\t<z:row";
        // A row shorter than the column list leaves its last columns out; values beyond the
        // columns are dropped.
        for (int i = 0; i < columns.size() && i < row.size(); ++i) {
            if (!row[i].isValid())
                continue;
            // Both texts go in one arg call, which fills the places in a single pass, so a cell
            // containing %1 is kept as it is.
            xml += QString(" %1='%2'").arg(Escape(columns[i].name), Escape(CellText(row[i])));
        }
        xml += "/>\n";
    }
    xml += "</rs:data>\n</xml>";
    return xml;
}
