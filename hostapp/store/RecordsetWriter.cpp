#include "hostapp/store/RecordsetWriter.h"

#include "hostapp/store/SqlDb.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace {

const char* TypeSchema(ColumnType type) {
    switch (type) {
    case ColumnType::Int:
        return "<s:datatype dt:type=\"int\" dt:maxLength=\"4\" rs:precision=\"10\"/>";
    case ColumnType::Float:
        return "<s:datatype dt:type=\"r8\" dt:maxLength=\"8\" rs:precision=\"15\"/>";
    case ColumnType::Date:
        return "<s:datatype dt:type=\"dateTime\" dt:maxLength=\"16\"/>";
    case ColumnType::Text:
        break;
    }
    return "<s:datatype dt:type=\"string\" dt:maxLength=\"4000\"/>";
}

void AppendInt(QByteArray& out, qint64 value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr - buffer);
}

// Shortest text that reads back as the same double; plain decimals in the range money and
// quantities live in, so the reader never meets an exponent there.
void AppendFloat(QByteArray& out, double value) {
    char buffer[400];
    const double magnitude = std::fabs(value);
    const bool plain = magnitude == 0 || (magnitude >= 1e-6 && magnitude < 1e17);
    const auto result =
        plain ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
              : std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr - buffer);
}

// "YYYYMMDD" -> "YYYY-MM-DDT00:00:00"; anything else is not a stored date and stays out.
bool AppendDate(QByteArray& out, const char* text, std::size_t size) {
    if (size != 8)
        return false;
    for (std::size_t i = 0; i < 8; ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    out.append(text, 4).append('-').append(text + 4, 2).append('-');
    out.append(text + 6, 2).append("T00:00:00");
    return true;
}

} // namespace

// Plain runs are copied whole: most cells hold no character that needs escaping.
void AppendEscaped(QByteArray& out, const char* text, std::size_t size) {
    std::size_t run = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const char c = text[i];
        const char* escaped = nullptr;
        switch (c) {
        case '&':
            escaped = "&amp;";
            break;
        case '<':
            escaped = "&lt;";
            break;
        case '>':
            escaped = "&gt;";
            break;
        case '"':
            escaped = "&quot;";
            break;
        case '\t':
            escaped = "&#9;";
            break;
        case '\n':
            escaped = "&#10;";
            break;
        case '\r':
            escaped = "&#13;";
            break;
        default:
            if (static_cast<unsigned char>(c) >= 0x20)
                continue;
            escaped = ""; // not allowed in XML: dropped
        }
        out.append(text + run, qsizetype(i - run)).append(escaped);
        run = i + 1;
    }
    out.append(text + run, qsizetype(size - run));
}

RecordsetWriter::RecordsetWriter(const std::vector<OutColumn>& columns) {
    xml.reserve(4096);
    xml += "<xml xmlns:s=\"uuid:BDC6E3F0-6DA3-11d1-A2A3-00805FC79235\" "
           "xmlns:dt=\"uuid:C2F41010-65B3-11d1-A29F-00AA00C14882\" "
           "xmlns:rs=\"urn:schemas-microsoft-com:rowset\" xmlns:z=\"#RowsetSchema\">\n"
           "<s:Schema id=\"RowsetSchema\">\n"
           "<s:ElementType name=\"row\" content=\"eltOnly\">\n";
    int number = 1;
    for (const OutColumn& column : columns) {
        const QByteArray name = column.name.toUtf8();
        names.emplace_back(name.constData(), name.size());
        types.push_back(column.type);
        xml += "<s:AttributeType name=\"";
        AppendEscaped(xml, name.constData(), name.size());
        xml += "\" rs:number=\"";
        AppendInt(xml, number++);
        xml += "\" rs:nullable=\"true\">";
        xml += TypeSchema(column.type);
        xml += "</s:AttributeType>\n";
    }
    xml += "<s:extends type=\"rs:rowbase\"/>\n</s:ElementType>\n</s:Schema>\n<rs:data>\n";
}

void RecordsetWriter::Cell(const SqlStatement& row, int column) {
    if (row.IsNull(column))
        return;
    const qsizetype mark = xml.size();
    xml += ' ';
    xml.append(names[column].data(), qsizetype(names[column].size()));
    xml += "=\"";
    switch (types[column]) {
    case ColumnType::Int:
        AppendInt(xml, row.Int(column));
        break;
    case ColumnType::Float:
        AppendFloat(xml, row.Float(column));
        break;
    case ColumnType::Date: {
        const std::string_view text = row.Utf8(column);
        if (!AppendDate(xml, text.data(), text.size())) {
            xml.resize(mark);
            return;
        }
        break;
    }
    case ColumnType::Text: {
        const std::string_view text = row.Utf8(column);
        AppendEscaped(xml, text.data(), text.size());
        break;
    }
    }
    xml += '"';
}

void RecordsetWriter::WriteRow(const SqlStatement& row) {
    xml += "<z:row";
    for (int column = 0; column < int(types.size()); ++column)
        Cell(row, column);
    xml += "/>\n";
    ++rows;
}

void RecordsetWriter::WriteRows(SqlStatement& rows) {
    while (rows.Step())
        WriteRow(rows);
}

QByteArray RecordsetWriter::Finish() {
    xml += "</rs:data>\n</xml>";
    return std::move(xml);
}
