#include "platform/hostlib/XmlToRecordSet.h"

#include "platform/toolkit/ValueText.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <cstring>
#include <exception>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

constexpr std::string_view SchemaNs = "uuid:BDC6E3F0-6DA3-11d1-A2A3-00805FC79235";
constexpr std::string_view TypesNs = "uuid:C2F41010-65B3-11d1-A29F-00AA00C14882";
constexpr std::string_view RowsetNs = "urn:schemas-microsoft-com:rowset";
constexpr std::string_view RowNs = "#RowsetSchema";

struct Failure {
    QString message;
};

// Namespace declarations in force at a node: prefixes are resolved to URIs, so any
// prefix letters may be used.
class Scope {
public:
    size_t Enter(pugi::xml_node node) {
        const size_t mark = bindings.size();
        for (const pugi::xml_attribute a : node.attributes()) {
            const std::string_view name = a.name();
            if (name == "xmlns")
                bindings.emplace_back("", a.value());
            else if (name.substr(0, 6) == "xmlns:")
                bindings.emplace_back(name.substr(6), a.value());
        }
        return mark;
    }
    void Leave(size_t mark) { bindings.resize(mark); }

    std::string_view Uri(std::string_view prefix) const {
        for (auto it = bindings.rbegin(); it != bindings.rend(); ++it) {
            if (it->first == prefix)
                return it->second;
        }
        return {};
    }

    // Element names take the default namespace; attribute names without prefix have none.
    bool Is(std::string_view qualified, bool element, std::string_view uri,
            std::string_view local) const {
        const size_t colon = qualified.find(':');
        if (colon == std::string_view::npos)
            return qualified == local && (element ? Uri("") : std::string_view()) == uri;
        return qualified.substr(colon + 1) == local && Uri(qualified.substr(0, colon)) == uri;
    }
    // An element's name may use a prefix it declares itself.
    bool IsElement(pugi::xml_node n, std::string_view uri, std::string_view local) const {
        if (n.type() != pugi::node_element)
            return false;
        const std::string_view qualified = n.name();
        const size_t colon = qualified.find(':');
        const std::string_view prefix =
            colon == std::string_view::npos ? std::string_view() : qualified.substr(0, colon);
        const std::string declaration =
            prefix.empty() ? std::string("xmlns") : "xmlns:" + std::string(prefix);
        if (const pugi::xml_attribute own = n.attribute(declaration.c_str()))
            return qualified.substr(colon == std::string_view::npos ? 0 : colon + 1) == local &&
                   std::string_view(own.value()) == uri;
        return Is(qualified, true, uri, local);
    }

    const char* Attribute(pugi::xml_node n, std::string_view uri, std::string_view local) const {
        for (const pugi::xml_attribute a : n.attributes()) {
            if (Is(a.name(), false, uri, local))
                return a.value();
        }
        return nullptr;
    }

private:
    std::vector<std::pair<std::string_view, std::string_view>> bindings;
};

// Enters a node's namespace declarations for the lifetime of the guard.
class Entered {
public:
    Entered(Scope& scope, pugi::xml_node node) : scope(scope), mark(scope.Enter(node)) {}
    ~Entered() { scope.Leave(mark); }
    Entered(const Entered&) = delete;
    Entered& operator=(const Entered&) = delete;

private:
    Scope& scope;
    size_t mark;
};

struct ColumnInfo {
    std::string attribute; // the attribute name in rows
    QString name;
    FieldType type = FieldType::Text;
    int scale = 0;
};

QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

FieldType TypeOf(const QString& column, std::string_view type, std::string_view dbtype,
                 const char* scaleText, int& scale) {
    static const std::unordered_map<std::string_view, FieldType> simple = {
        {"int", FieldType::Integer},     {"i1", FieldType::Integer},
        {"i2", FieldType::Integer},      {"i4", FieldType::Integer},
        {"i8", FieldType::Integer},      {"ui1", FieldType::Integer},
        {"ui2", FieldType::Integer},     {"ui4", FieldType::Integer},
        {"ui8", FieldType::Integer},     {"r4", FieldType::Float},
        {"r8", FieldType::Float},        {"float", FieldType::Float},
        {"string", FieldType::Text},     {"char", FieldType::Text},
        {"uuid", FieldType::Text},       {"dateTime", FieldType::DateTime},
        {"date", FieldType::DateTime},   {"time", FieldType::DateTime},
        {"boolean", FieldType::Boolean},
    };
    if (const auto found = simple.find(type); found != simple.end())
        return found->second;
    if (type != "number" && type != "decimal" && type != "fixed.14.4")
        throw Failure{
            QString("Column \"%1\" has an unknown data type \"%2\"").arg(column, Utf8(type))};
    if (scaleText) {
        const std::string_view text = scaleText;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), scale);
        if (ec != std::errc() || end != text.data() + text.size() || scale < 0)
            throw Failure{QString("Column \"%1\" has a bad scale \"%2\"").arg(column, Utf8(text))};
    } else if (dbtype == "currency" || type == "fixed.14.4") {
        scale = 4;
    } else {
        return FieldType::Float; // a number without a fixed number of decimals
    }
    // More decimals than a 64-bit count of units holds: keep it as a float.
    return scale <= 18 ? FieldType::Decimal : FieldType::Float;
}

ColumnInfo ReadColumn(Scope& scope, pugi::xml_node node) {
    const Entered entered(scope, node);
    ColumnInfo column;
    const char* attribute = node.attribute("name").value();
    if (!*attribute)
        throw Failure{"A column of the recordset has no name"};
    column.attribute = attribute;
    const char* shown = scope.Attribute(node, RowsetNs, "name");
    column.name = QString::fromUtf8(shown ? shown : attribute);

    pugi::xml_node datatype;
    for (const pugi::xml_node child : node.children()) {
        if (scope.IsElement(child, SchemaNs, "datatype"))
            datatype = child;
    }
    std::unique_ptr<Entered> inner;
    if (datatype)
        inner = std::make_unique<Entered>(scope, datatype);
    const auto lookup = [&](std::string_view uri, std::string_view local) -> const char* {
        const char* value = datatype ? scope.Attribute(datatype, uri, local) : nullptr;
        return value ? value : scope.Attribute(node, uri, local);
    };
    const char* type = lookup(TypesNs, "type");
    if (!type)
        throw Failure{QString("Column \"%1\" has no data type").arg(column.name)};
    const char* dbtype = lookup(RowsetNs, "dbtype");
    column.type =
        TypeOf(column.name, type, dbtype ? dbtype : "", lookup(RowsetNs, "scale"), column.scale);
    return column;
}

std::vector<ColumnInfo> ReadSchema(Scope& scope, pugi::xml_node schema, std::string& rowName) {
    const Entered entered(scope, schema);
    std::unordered_map<std::string, ColumnInfo> shared; // declared at schema level
    pugi::xml_node elementType;
    for (const pugi::xml_node child : schema.children()) {
        if (scope.IsElement(child, SchemaNs, "AttributeType")) {
            ColumnInfo column = ReadColumn(scope, child);
            shared.emplace(column.attribute, std::move(column));
        } else if (!elementType && scope.IsElement(child, SchemaNs, "ElementType")) {
            elementType = child;
        }
    }
    if (!elementType)
        throw Failure{"The recordset schema declares no row type"};
    const Entered inner(scope, elementType);
    rowName = elementType.attribute("name").value();
    if (rowName.empty())
        throw Failure{"The recordset's row type has no name"};
    std::vector<ColumnInfo> columns;
    for (const pugi::xml_node child : elementType.children()) {
        if (scope.IsElement(child, SchemaNs, "AttributeType")) {
            columns.push_back(ReadColumn(scope, child));
        } else if (scope.IsElement(child, SchemaNs, "attribute")) {
            const auto found = shared.find(child.attribute("type").value());
            if (found == shared.end())
                throw Failure{QString("The schema refers to an undeclared column \"%1\"")
                                  .arg(QString::fromUtf8(child.attribute("type").value()))};
            columns.push_back(found->second);
        }
    }
    return columns;
}

// Whether a NUL-terminated name is the attribute name; inline, as it runs for every cell.
bool SameName(const char* name, const std::string& attribute) {
    for (const char c : attribute) {
        if (*name++ != c)
            return false;
    }
    return *name == 0;
}

// A plain decimal integer as std::from_chars reads it (an optional minus, digits, the 64-bit
// range), straight from the NUL-terminated cell.
bool ReadInteger(const char* text, qint64& value) {
    const bool negative = *text == '-';
    const char* p = text + (negative ? 1 : 0);
    if (*p < '0' || *p > '9')
        return false;
    const quint64 limit = quint64(std::numeric_limits<qint64>::max()) + (negative ? 1 : 0);
    quint64 magnitude = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        const unsigned digit = unsigned(*p - '0');
        if (magnitude > (limit - digit) / 10)
            return false;
        magnitude = magnitude * 10 + digit;
    }
    if (*p != 0)
        return false;
    value = negative ? qint64(0 - magnitude) : qint64(magnitude);
    return true;
}

// The common cell of a float column, "-123.45" with at most 15 digits, straight from the
// NUL-terminated text: its digits and 10^decimals are exact doubles, so one division
// rounds as std::from_chars does. False for any other form, which from_chars then reads.
bool ReadShortDecimal(const char* text, double& value) {
    constexpr double powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const bool negative = *text == '-';
    const char* p = text + (negative ? 1 : 0);
    quint64 digits = 0;
    int count = 0;
    for (; *p >= '0' && *p <= '9'; ++p, ++count)
        digits = digits * 10 + unsigned(*p - '0');
    if (count == 0)
        return false;
    int decimals = 0;
    if (*p == '.') {
        for (++p; *p >= '0' && *p <= '9'; ++p, ++decimals)
            digits = digits * 10 + unsigned(*p - '0');
        if (decimals == 0)
            return false;
    }
    if (*p != 0 || count + decimals > 15)
        return false;
    const double magnitude = double(digits) / powers[decimals];
    value = negative ? -magnitude : magnitude;
    return true;
}

class RowReader {
public:
    RowReader(const std::vector<ColumnInfo>& columns, DataSet& data)
        : columns(columns), data(data) {
        for (size_t i = 0; i < columns.size(); ++i)
            byAttribute.emplace(columns[i].attribute, int(i));
    }

    // True when the row declares namespaces of its own.
    bool Read(pugi::xml_node row) {
        bool declares = false;
        const int r = next++;
        if (r >= data.PhysicalRowCount())
            throw Failure{"The recordset's rows could not be counted"};
        int expected = 0; // rows usually list their attributes in column order
        for (const pugi::xml_attribute a : row.attributes()) {
            const char* name = a.name();
            int field = -1;
            if (expected < int(columns.size()) &&
                SameName(name, columns[size_t(expected)].attribute)) {
                field = expected;
            } else if (const auto found = byAttribute.find(name); found != byAttribute.end()) {
                field = found->second;
            } else if (std::strncmp(name, "xmlns", 5) == 0 && (name[5] == 0 || name[5] == ':')) {
                declares = true;
                continue;
            } else {
                throw Failure{QString("Row %1 has a value \"%2\" that is not a column")
                                  .arg(r + 1)
                                  .arg(QString::fromUtf8(name))};
            }
            expected = field + 1;
            SetCell(r, field, a.value());
        }
        return declares;
    }

    int Count() const { return next; }

private:
    void SetCell(int row, int field, const char* cell) {
        const ColumnInfo& column = columns[size_t(field)];
        switch (column.type) {
        case FieldType::Text:
            data.SetTextUtf8(row, field, QByteArrayView(cell, qsizetype(std::strlen(cell))));
            return;
        case FieldType::Integer: {
            qint64 value = 0;
            if (!ReadInteger(cell, value))
                Bad(row, column, cell, "an integer");
            data.SetInt(row, field, value);
            return;
        }
        case FieldType::Float: {
            double value = 0;
            if (!ReadShortDecimal(cell, value))
                value = ReadFloat(row, column, cell);
            data.SetFloat(row, field, value);
            return;
        }
        case FieldType::Decimal: {
            qint64 scaled = 0;
            if (!DecimalTextToScaled(Wide(cell), column.scale, scaled))
                Bad(row, column, cell, "a decimal number of this column's range");
            data.SetScaled(row, field, scaled);
            return;
        }
        case FieldType::DateTime: {
            double ole = 0;
            if (!IsoTextToOle(Wide(cell), ole))
                Bad(row, column, cell, "a date-time");
            data.SetDateTime(row, field, ole);
            return;
        }
        case FieldType::Boolean:
            data.SetBool(row, field, ReadBoolean(row, column, cell));
            return;
        }
    }

    double ReadFloat(int row, const ColumnInfo& column, std::string_view text) {
        double value = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
            Bad(row, column, text, "a number");
        return value;
    }

    bool ReadBoolean(int row, const ColumnInfo& column, std::string_view text) {
        if (text == "True" || text == "true" || text == "TRUE" || text == "1" || text == "-1")
            return true;
        if (text == "False" || text == "false" || text == "FALSE" || text == "0")
            return false;
        Bad(row, column, text, "a Boolean");
        return false;
    }

    // Numbers and dates are short ASCII texts: widen them without a heap copy.
    QStringView Wide(std::string_view text) {
        if (text.size() > sizeof buffer / sizeof buffer[0]) {
            overlong = Utf8(text);
            return overlong;
        }
        for (size_t i = 0; i < text.size(); ++i)
            buffer[i] = char16_t(static_cast<unsigned char>(text[i]));
        return QStringView(buffer, qsizetype(text.size()));
    }

    [[noreturn]] void Bad(int row, const ColumnInfo& column, std::string_view text,
                          const char* what) {
        throw Failure{QString("Row %1, column \"%2\": \"%3\" is not %4")
                          .arg(row + 1)
                          .arg(column.name, Utf8(text), QString::fromLatin1(what))};
    }

    const std::vector<ColumnInfo>& columns;
    DataSet& data;
    std::unordered_map<std::string_view, int> byAttribute; // views of the column names
    int next = 0;                                          // the row to fill
    char16_t buffer[96];
    QString overlong;
};

// Real answers nest rs:insert groups once, if at all. CountRows refuses deeper nesting before
// ReadData, which recurses into the same groups, ever runs.
constexpr int maxInsertDepth = 32;

void ReadData(Scope& scope, pugi::xml_node node, const std::string& rowName, RowReader& rows) {
    const Entered entered(scope, node);
    // Rows share one qualified name: resolve it once, again only for a row that declares
    // namespaces itself.
    std::string_view knownRow;
    for (const pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element)
            continue;
        const bool known = !knownRow.empty() && knownRow == child.name();
        if (known || scope.IsElement(child, RowNs, rowName)) {
            if (rows.Read(child) && !scope.IsElement(child, RowNs, rowName))
                throw Failure{QString("Unexpected element <%1> in the recordset data")
                                  .arg(QString::fromUtf8(child.name()))};
            knownRow = child.name();
        } else if (scope.IsElement(child, RowsetNs, "insert")) {
            ReadData(scope, child, rowName, rows);
        } else {
            throw Failure{QString("Unexpected element <%1> in the recordset data")
                              .arg(QString::fromUtf8(child.name()))};
        }
    }
}

std::string_view LocalName(const char* qualified) {
    const std::string_view name = qualified;
    const size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Rows by local name, to size the columns once; ReadData checks their namespaces.
int CountRows(pugi::xml_node data, std::string_view rowName, int depth = 0) {
    if (depth > maxInsertDepth)
        throw Failure{"The recordset's data is nested too deeply"};
    int count = 0;
    for (const pugi::xml_node child : data.children()) {
        if (child.type() != pugi::node_element)
            continue;
        const std::string_view local = LocalName(child.name());
        if (local == rowName)
            ++count;
        else if (local == "insert")
            count += CountRows(child, rowName, depth + 1);
    }
    return count;
}

DataSetPtr Read(const QByteArray& text) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(
        text.constData(), size_t(text.size()), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed)
        throw Failure{QString("The answer is not XML: %1 at offset %2")
                          .arg(QString::fromLatin1(parsed.description()))
                          .arg(parsed.offset)};
    const pugi::xml_node root = document.document_element();
    Scope scope;
    const Entered entered(scope, root);
    pugi::xml_node schema, data;
    for (const pugi::xml_node child : root.children()) {
        if (!schema && scope.IsElement(child, SchemaNs, "Schema"))
            schema = child;
        else if (!data && scope.IsElement(child, RowsetNs, "data"))
            data = child;
    }
    if (!schema)
        throw Failure{"The answer is not a recordset: it has no schema"};
    if (!data)
        throw Failure{"The answer is not a recordset: it has no data"};
    std::string rowName;
    const std::vector<ColumnInfo> columns = ReadSchema(scope, schema, rowName);
    auto out = std::make_shared<DataSet>();
    for (const ColumnInfo& column : columns) {
        if (out->FieldIndex(column.name) >= 0)
            throw Failure{QString("Column \"%1\" is declared twice").arg(column.name)};
        out->AddField(column.name, column.type, column.scale);
    }
    out->AppendRows(CountRows(data, rowName));
    RowReader rows(columns, *out);
    ReadData(scope, data, rowName, rows);
    if (rows.Count() != out->PhysicalRowCount())
        throw Failure{"The recordset's rows could not be counted"};
    return out;
}

} // namespace

bool XmlToRecordSet(const QString& xml, DataSetPtr& out, QString* error) {
    return XmlToRecordSet(xml.toUtf8(), out, error);
}

bool XmlToRecordSet(const QByteArray& utf8, DataSetPtr& out, QString* error) {
    try {
        DataSetPtr result = Read(utf8);
        out = std::move(result);
        return true;
    } catch (const Failure& failure) {
        if (error)
            *error = failure.message;
    } catch (const std::exception& e) {
        if (error)
            *error = QString("The recordset could not be read: %1").arg(e.what());
    }
    return false;
}
