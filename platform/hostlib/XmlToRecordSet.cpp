#include "platform/hostlib/XmlToRecordSet.h"

#include "platform/hostlib/CellText.h"
#include "platform/hostlib/XmlPullReader.h"
#include "platform/hostlib/XmlScan.h"
#include "platform/toolkit/DataSetLoader.h"
#include "platform/toolkit/ValueText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <deque>
#include <exception>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// Scope compares these URIs character by character, so a URI in another letter case does not
// match.
constexpr std::string_view SchemaNs = "uuid:BDC6E3F0-6DA3-11d1-A2A3-00805FC79235";
constexpr std::string_view TypesNs = "uuid:C2F41010-65B3-11d1-A29F-00AA00C14882";
constexpr std::string_view RowsetNs = "urn:schemas-microsoft-com:rowset";
constexpr std::string_view RowNs = "#RowsetSchema";

// Real answers nest rs:insert groups once, if at all.
constexpr int maxInsertDepth = 32;
// Rows between two progress reports.
constexpr int progressRows = 4096;

using Attributes = std::vector<XmlPullReader::Attribute>;

// Carries the text for the caller's error string. It does not derive from std::exception, so
// XmlToRecordSet catches it in a clause of its own.
struct Failure {
    QString message;
};

// The length is passed along because a view need not end in NUL.
QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

bool IsDeclaration(std::string_view name) {
    return name.substr(0, 5) == "xmlns" && (name.size() == 5 || name[5] == ':');
}

// Namespace declarations in force at the current tag: prefixes are resolved to URIs, so any
// prefix letters may be used. Enter a tag's declarations before resolving its names.
class Scope {
public:
    size_t Enter(const Attributes& attributes) {
        const size_t mark = bindings.size();
        for (const XmlPullReader::Attribute& a : attributes) {
            if (!IsDeclaration(a.name))
                continue;
            std::string_view uri = a.raw;
            if (!a.plain) {
                std::string buffer;
                uri = decoded->emplace_back(XmlPullReader::Value(a, buffer));
            }
            bindings.emplace_back(a.name.size() == 5 ? std::string_view() : a.name.substr(6), uri);
        }
        if (bindings.size() != mark)
            ++generation;
        return mark;
    }
    void Leave(size_t mark) {
        if (bindings.size() != mark)
            ++generation;
        bindings.resize(mark);
    }
    // Changes whenever the declarations in force change.
    unsigned Generation() const { return generation; }

    std::string_view Uri(std::string_view prefix) const {
        // Searched from the innermost declaration outwards, so a prefix declared again hides the
        // outer meaning.
        for (auto it = bindings.rbegin(); it != bindings.rend(); ++it) {
            if (it->first == prefix)
                return it->second;
        }
        // An undeclared prefix gives an empty URI, which equals none of the namespaces looked for
        // here.
        return {};
    }

    // A prefix under which `uri` is in force ("" for the default namespace), or nullopt.
    std::optional<std::string_view> PrefixOf(std::string_view uri) const {
        for (auto it = bindings.rbegin(); it != bindings.rend(); ++it) {
            if (it->second == uri && Uri(it->first) == uri)
                return it->first;
        }
        return std::nullopt;
    }

    // Element names take the default namespace; attribute names without prefix have none.
    bool Is(std::string_view qualified, bool element, std::string_view uri,
            std::string_view local) const {
        const size_t colon = qualified.find(':');
        if (colon == std::string_view::npos)
            return qualified == local && (element ? Uri("") : std::string_view()) == uri;
        return qualified.substr(colon + 1) == local && Uri(qualified.substr(0, colon)) == uri;
    }

    // The value of a namespaced attribute, decoded, or nullopt.
    std::optional<std::string> Attribute(const Attributes& attributes, std::string_view uri,
                                         std::string_view local) const {
        for (const XmlPullReader::Attribute& a : attributes) {
            if (Is(a.name, false, uri, local)) {
                std::string buffer;
                return std::string(XmlPullReader::Value(a, buffer));
            }
        }
        return std::nullopt;
    }

private:
    std::vector<std::pair<std::string_view, std::string_view>> bindings;
    // Declared URIs that held references; shared by copies, whose views point into it.
    std::shared_ptr<std::deque<std::string>> decoded = std::make_shared<std::deque<std::string>>();
    unsigned generation = 0;
};

// Enters a tag's declarations for the lifetime of the guard.
class Entered {
public:
    Entered(Scope& scope, const Attributes& attributes)
        : scope(scope), mark(scope.Enter(attributes)) {}
    ~Entered() { scope.Leave(mark); }
    Entered(const Entered&) = delete;
    Entered& operator=(const Entered&) = delete;

private:
    Scope& scope;
    size_t mark;
};

// An attribute without prefix, by its exact name, decoded.
std::optional<std::string> Plain(const Attributes& attributes, std::string_view name) {
    for (const XmlPullReader::Attribute& a : attributes) {
        if (a.name == name) {
            std::string buffer;
            return std::string(XmlPullReader::Value(a, buffer));
        }
    }
    return std::nullopt;
}

struct ColumnInfo {
    std::string attribute; // the attribute name in rows
    QString name;
    FieldType type = FieldType::Text;
    int scale = 0;
};

FieldType TypeOf(const QString& column, std::string_view type, std::string_view dbtype,
                 const std::optional<std::string>& scaleText, int& scale) {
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
        const std::string& text = *scaleText;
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

// Whether two short names are equal; inline, as it runs for every cell.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

bool IsName(std::string_view text) {
    return !text.empty() &&
           XmlScan::NameEnd(text.data(), text.data() + text.size()) == text.data() + text.size();
}

// A column's attribute name and its '=', compared sixteen bytes at a time: the form the
// host gives every cell. It never matches when the name is no XML name or too long for it.
class NamePattern {
public:
    explicit NamePattern(std::string_view name) {
        if (!IsName(name) || name.size() + 1 > sizeof words)
            return;
        size = name.size() + 1;
        unsigned char bytes[sizeof words] = {};
        unsigned char covered[sizeof words] = {};
        std::memcpy(bytes, name.data(), name.size());
        bytes[name.size()] = '=';
        std::memset(covered, 0xFF, size);
        std::memcpy(words, bytes, sizeof words);
        std::memcpy(masks, covered, sizeof masks);
    }

    // Past the '=' when the text at p starts with the name and its '=', else null.
    const char* Match(const char* p, const char* end) const {
        if (size == 0 || size_t(end - p) < sizeof words)
            return nullptr;
        quint64 text[2];
        std::memcpy(text, p, sizeof text);
        if (((text[0] ^ words[0]) & masks[0]) | ((text[1] ^ words[1]) & masks[1]))
            return nullptr;
        return p + size;
    }

private:
    quint64 words[2] = {};
    quint64 masks[2] = {};
    size_t size = 0;
};

// Puts the cells of each row into the data set as the row is read.
class RowReader {
public:
    RowReader(const std::vector<ColumnInfo>& columns, DataSetLoader& data,
              const RecordSetProgress& progress)
        : columns(columns), data(data), progress(progress), seen(columns.size(), 0) {
        for (size_t i = 0; i < columns.size(); ++i) {
            byAttribute.emplace(columns[i].attribute, int(i));
            patterns.emplace_back(columns[i].attribute);
        }
    }

    void Expect(int rows) { expected = rows; }

    // A row read whole by the XML reader. True when it declares namespaces of its own.
    bool Read(const Attributes& attributes, size_t tagOffset) {
        const int r = data.AppendRow();
        const bool declares = Cells(r, attributes, tagOffset);
        Progress(r);
        return declares;
    }

    // A row whose attributes the XML reader left to us (Deferred()): the common shape is
    // scanned straight into the data set; anything else has the reader read the tag after
    // all and goes the way of Read, with the same faults in the same order.
    bool ReadDeferred(XmlPullReader& xml) {
        const int r = data.AppendRow();
        bool declares = false;
        if (!Scan(r, xml)) {
            xml.ReadTag();
            declares = Cells(r, xml.Attributes(), xml.TagOffset());
        }
        Progress(r);
        return declares;
    }

    struct Cancelled {};

private:
    bool Cells(int r, const Attributes& attributes, size_t tagOffset) {
        ++pass;
        bool declares = false;
        int next = 0; // rows usually list their attributes in column order
        for (const XmlPullReader::Attribute& a : attributes) {
            int field = -1;
            if (next < int(columns.size()) && SameName(a.name, columns[size_t(next)].attribute)) {
                field = next;
            } else if (const auto found = byAttribute.find(a.name); found != byAttribute.end()) {
                field = found->second;
            } else if (IsDeclaration(a.name)) {
                declares = true;
                continue;
            } else {
                throw Failure{QString("Row %1 has a value \"%2\" that is not a column")
                                  .arg(r + 1)
                                  .arg(Utf8(a.name))};
            }
            if (seen[size_t(field)] == pass)
                throw XmlSyntaxError{"Duplicate attribute", tagOffset};
            seen[size_t(field)] = pass;
            next = field + 1;
            const std::string_view cell = XmlPullReader::Value(a, buffer);
            if (const char* what = SetCell(r, field, cell))
                Bad(r, columns[size_t(field)], cell, what);
        }
        return declares;
    }

    // The row's attributes as the reader would read them, each cell set as it comes. False,
    // at once, for a fault, a declaration or a cell that does not read: a full read then
    // sets the same cells again and reports what is wrong.
    bool Scan(int r, XmlPullReader& xml) {
        ++pass;
        quint64 seenBits = 0;
        const char* p = xml.AttributesBegin();
        const char* const end = xml.TextEnd();
        int next = 0;
        for (;;) {
            const char* spaced = p;
            // One space, then a name: the host's form, checked first.
            if (p + 1 < end && *p == ' ' && (XmlScan::ClassOf(p[1]) & XmlScan::kNameStart)) {
                ++p;
            } else {
                p = XmlScan::SkipSpaces(p, end);
                if (p == end)
                    return false;
                if (*p == '>' || *p == '/') {
                    const bool empty = *p == '/';
                    if (empty && (p + 1 == end || p[1] != '>'))
                        return false;
                    xml.EndTag(p + (empty ? 2 : 1), empty);
                    return true;
                }
                if (p == spaced)
                    return false;
            }
            int field = next;
            const char* named =
                next < int(columns.size()) ? patterns[size_t(next)].Match(p, end) : nullptr;
            if (named) {
                p = named;
            } else {
                field = ScanName(p, end);
                if (field < 0)
                    return false;
                p = XmlScan::SkipSpaces(p, end);
                if (p == end || *p != '=')
                    return false;
                ++p;
            }
            if (!FirstTime(field, seenBits))
                return false;
            next = field + 1;
            char quote = p < end ? *p : 0;
            if (quote != '\'' && quote != '"') {
                p = XmlScan::SkipSpaces(p, end);
                if (p == end || (*p != '"' && *p != '\''))
                    return false;
                quote = *p;
            }
            ++p;
            bool plain = true;
            XmlScan::Fault fault;
            const char* close = XmlScan::ValueEnd(p, end, quote, plain, fault);
            if (!close)
                return false;
            std::string_view cell(p, size_t(close - p));
            if (!plain)
                cell = XmlPullReader::Value(XmlPullReader::Attribute{{}, cell, false}, buffer);
            p = close + 1;
            if (SetCell(r, field, cell))
                return false;
        }
    }

    // The column of the attribute name at p, moving p past it; -1 when it names none.
    int ScanName(const char*& p, const char* end) const {
        const char* nameEnd = XmlScan::NameEnd(p, end);
        const auto found = byAttribute.find(std::string_view(p, size_t(nameEnd - p)));
        if (nameEnd == p || found == byAttribute.end())
            return -1;
        p = nameEnd;
        return found->second;
    }

    // Marks a field read in this pass; false when it was already. The first 64 fields as
    // bits of the row's own word.
    bool FirstTime(int field, quint64& bits) {
        if (field < 64) {
            const quint64 bit = quint64(1) << field;
            const bool first = !(bits & bit);
            bits |= bit;
            return first;
        }
        const bool first = seen[size_t(field)] != pass;
        seen[size_t(field)] = pass;
        return first;
    }

    void Progress(int r) {
        if ((r + 1) % progressRows == 0 && progress && !progress(r + 1, std::max(expected, r + 1)))
            throw Cancelled{};
    }

    // Null when the cell is set, else what it should have been. The common cells inline,
    // the rest out of line.
    [[gnu::always_inline]] const char* SetCell(int row, int field, std::string_view cell) {
        switch (columns[size_t(field)].type) {
        case FieldType::Text:
            data.SetTextUtf8(row, field, QByteArrayView(cell.data(), qsizetype(cell.size())));
            return nullptr;
        case FieldType::Integer: {
            qint64 value = 0;
            if (!CellText::ReadInteger(cell, value))
                return "an integer";
            data.SetInt(row, field, value);
            return nullptr;
        }
        case FieldType::Float: {
            double value = 0;
            if (!CellText::ReadShortDecimal(cell, value))
                return SetOtherCell(row, field, cell);
            data.SetReal(row, field, value);
            return nullptr;
        }
        case FieldType::DateTime: {
            double ole = 0;
            if (!CellText::ReadIsoDateTime(cell, ole))
                return SetOtherCell(row, field, cell);
            data.SetReal(row, field, ole);
            return nullptr;
        }
        case FieldType::Decimal:
        case FieldType::Boolean:
            return SetOtherCell(row, field, cell);
        }
        return nullptr;
    }

    [[gnu::noinline]] const char* SetOtherCell(int row, int field, std::string_view cell) {
        const ColumnInfo& column = columns[size_t(field)];
        switch (column.type) {
        case FieldType::Float: {
            double value = 0;
            if (!ReadFloat(cell, value))
                return "a number";
            data.SetReal(row, field, value);
            return nullptr;
        }
        case FieldType::Decimal: {
            qint64 scaled = 0;
            if (!DecimalTextToScaled(Wide(cell), column.scale, scaled))
                return "a decimal number of this column's range";
            data.SetInt(row, field, scaled);
            return nullptr;
        }
        case FieldType::DateTime: {
            double ole = 0;
            if (!IsoTextToOle(Wide(cell), ole))
                return "a date-time";
            data.SetReal(row, field, ole);
            return nullptr;
        }
        case FieldType::Boolean: {
            const std::optional<bool> value = ReadBoolean(cell);
            if (!value)
                return "a Boolean";
            data.SetInt(row, field, *value ? 1 : 0);
            return nullptr;
        }
        case FieldType::Text:
        case FieldType::Integer:
            break;
        }
        return nullptr;
    }

    static bool ReadFloat(std::string_view text, double& value) {
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
    }

    static std::optional<bool> ReadBoolean(std::string_view text) {
        if (text == "True" || text == "true" || text == "TRUE" || text == "1" || text == "-1")
            return true;
        if (text == "False" || text == "false" || text == "FALSE" || text == "0")
            return false;
        return std::nullopt;
    }

    // Numbers and dates are short ASCII texts: widen them without a heap copy.
    QStringView Wide(std::string_view text) {
        if (text.size() > sizeof wide / sizeof wide[0]) {
            overlong = Utf8(text);
            return overlong;
        }
        for (size_t i = 0; i < text.size(); ++i)
            wide[i] = char16_t(static_cast<unsigned char>(text[i]));
        return QStringView(wide, qsizetype(text.size()));
    }

    [[noreturn]] void Bad(int row, const ColumnInfo& column, std::string_view text,
                          const char* what) {
        // Rows are counted from 1 in messages. The three texts go into a single arg call, so a
        // cell that contains "%4" is not taken for a placeholder.
        throw Failure{QString("Row %1, column \"%2\": \"%3\" is not %4")
                          .arg(row + 1)
                          .arg(column.name, Utf8(text), QString::fromLatin1(what))};
    }

    const std::vector<ColumnInfo>& columns;
    DataSetLoader& data;
    const RecordSetProgress& progress;
    std::unordered_map<std::string_view, int> byAttribute; // views of the column names
    std::vector<NamePattern> patterns;                     // per column
    std::vector<unsigned> seen;                            // per column: the pass that last set it
    unsigned pass = 0;                                     // counts the reads of a row's attributes
    int expected = 0;
    std::string buffer; // a cell holding references
    char16_t wide[96];
    QString overlong;
};

// One recordset answer read from the front: the schema's columns become the data set's
// fields, then every row goes into the data set as it is read.
class RecordsetReader {
public:
    RecordsetReader(QByteArrayView text, const RecordSetProgress& progress)
        : text(text), progress(progress) {}

    DataSetPtr Read() {
        XmlPullReader xml(text);
        xml.Next(); // the document element; anything else fails as not XML
        {
            const Entered root(scope, xml.Attributes());
            while (xml.Next() == XmlPullReader::Token::Start)
                ReadRootChild(xml);
        }
        while (xml.Next() != XmlPullReader::Token::EndOfDocument) {
        }
        if (!out)
            throw Failure{"The answer is not a recordset: it has no schema"};
        if (!dataRead && !deferredData)
            throw Failure{"The answer is not a recordset: it has no data"};
        if (deferredData) {
            // The data came before the schema: read it again, in its own declarations.
            scope = deferredScope;
            XmlPullReader again(text, deferredData->offset);
            again.Next();
            const Entered entered(scope, again.Attributes());
            ReadData(again);
        }
        return out;
    }

private:
    struct Deferred {
        size_t offset;
    };

    void ReadRootChild(XmlPullReader& xml) {
        const Entered entered(scope, xml.Attributes());
        const std::string_view name = xml.Name();
        if (!out && scope.Is(name, true, SchemaNs, "Schema")) {
            ReadSchema(xml);
        } else if (!dataRead && !deferredData && scope.Is(name, true, RowsetNs, "data")) {
            if (out) {
                ReadData(xml);
                dataRead = true;
            } else {
                deferredData = Deferred{xml.TagOffset()};
                deferredScope = scope;
                xml.SkipElement();
            }
        } else {
            xml.SkipElement();
        }
    }

    // An entry of the row type: a column of its own, or one declared at schema level.
    struct Entry {
        std::optional<ColumnInfo> column;
        std::string shared;
    };

    void ReadSchema(XmlPullReader& xml) {
        std::unordered_map<std::string, ColumnInfo> shared; // declared at schema level
        std::vector<Entry> entries;
        bool rowType = false;
        while (xml.Next() == XmlPullReader::Token::Start) {
            const Entered entered(scope, xml.Attributes());
            if (scope.Is(xml.Name(), true, SchemaNs, "AttributeType")) {
                ColumnInfo column = ReadColumn(xml);
                shared.emplace(column.attribute, std::move(column));
            } else if (!rowType && scope.Is(xml.Name(), true, SchemaNs, "ElementType")) {
                rowType = true;
                rowName = Plain(xml.Attributes(), "name").value_or(std::string());
                if (rowName.empty())
                    throw Failure{"The recordset's row type has no name"};
                ReadRowType(xml, entries);
            } else {
                xml.SkipElement();
            }
        }
        if (!rowType)
            throw Failure{"The recordset schema declares no row type"};
        for (Entry& entry : entries) {
            if (entry.column) {
                columns.push_back(std::move(*entry.column));
                continue;
            }
            const auto found = shared.find(entry.shared);
            if (found == shared.end())
                throw Failure{QString("The schema refers to an undeclared column \"%1\"")
                                  .arg(Utf8(entry.shared))};
            columns.push_back(found->second);
        }
        auto data = std::make_shared<DataSet>();
        for (const ColumnInfo& column : columns) {
            if (data->FieldIndex(column.name) >= 0)
                throw Failure{QString("Column \"%1\" is declared twice").arg(column.name)};
            data->AddField(column.name, column.type, column.scale);
        }
        out = std::move(data);
    }

    void ReadRowType(XmlPullReader& xml, std::vector<Entry>& entries) {
        while (xml.Next() == XmlPullReader::Token::Start) {
            const Entered entered(scope, xml.Attributes());
            if (scope.Is(xml.Name(), true, SchemaNs, "AttributeType")) {
                entries.push_back(Entry{ReadColumn(xml), {}});
            } else if (scope.Is(xml.Name(), true, SchemaNs, "attribute")) {
                entries.push_back(
                    Entry{std::nullopt, Plain(xml.Attributes(), "type").value_or(std::string())});
                xml.SkipElement();
            } else {
                xml.SkipElement();
            }
        }
    }

    // Type, database type and scale: on the column's datatype child or on the column itself.
    struct TypeAttributes {
        std::optional<std::string> type, dbtype, scale;

        void Read(const Scope& scope, const Attributes& attributes) {
            type = scope.Attribute(attributes, TypesNs, "type");
            dbtype = scope.Attribute(attributes, RowsetNs, "dbtype");
            scale = scope.Attribute(attributes, RowsetNs, "scale");
        }
        void Under(const TypeAttributes& own) {
            if (!type)
                type = own.type;
            if (!dbtype)
                dbtype = own.dbtype;
            if (!scale)
                scale = own.scale;
        }
    };

    ColumnInfo ReadColumn(XmlPullReader& xml) {
        ColumnInfo column;
        column.attribute = Plain(xml.Attributes(), "name").value_or(std::string());
        if (column.attribute.empty())
            throw Failure{"A column of the recordset has no name"};
        const std::optional<std::string> shown =
            scope.Attribute(xml.Attributes(), RowsetNs, "name");
        column.name = QString::fromStdString(shown ? *shown : column.attribute);
        TypeAttributes own;
        own.Read(scope, xml.Attributes());
        std::optional<TypeAttributes> datatype; // the last one counts
        while (xml.Next() == XmlPullReader::Token::Start) {
            const Entered entered(scope, xml.Attributes());
            if (scope.Is(xml.Name(), true, SchemaNs, "datatype")) {
                datatype.emplace();
                datatype->Read(scope, xml.Attributes());
            }
            xml.SkipElement();
        }
        TypeAttributes found = datatype.value_or(TypeAttributes{});
        found.Under(own);
        if (!found.type)
            throw Failure{QString("Column \"%1\" has no data type").arg(column.name)};
        column.type = TypeOf(column.name, *found.type, found.dbtype.value_or(std::string()),
                             found.scale, column.scale);
        return column;
    }

    // The rows' qualified name as the data's declarations spell it: to count them ahead.
    std::string RowTag() const {
        const std::optional<std::string_view> prefix = scope.PrefixOf(RowNs);
        if (!prefix)
            return {};
        return prefix->empty() ? "<" + rowName : "<" + std::string(*prefix) + ":" + rowName;
    }

    // Rows by their tag from here on, to size the columns once; an estimate, never trusted.
    int CountRows(size_t from) const {
        const std::string tag = RowTag();
        if (tag.empty())
            return 0;
        const std::string_view rest(text.data() + from, size_t(text.size()) - from);
        int count = 0;
        for (size_t at = rest.find(tag); at != std::string_view::npos;
             at = rest.find(tag, at + tag.size())) {
            const size_t after = at + tag.size();
            if (after < rest.size() &&
                (rest[after] == ' ' || rest[after] == '/' || rest[after] == '>' ||
                 rest[after] == '\t' || rest[after] == '\n' || rest[after] == '\r'))
                ++count;
            if (count == std::numeric_limits<int>::max())
                break;
        }
        return count;
    }

    void ReadData(XmlPullReader& xml) {
        const int expected = CountRows(xml.TagOffset());
        DataSetLoader loader(*out, expected);
        RowReader rows(columns, loader, progress);
        rows.Expect(expected);
        ReadGroup(xml, rows, 0);
        loader.Finish();
    }

    void ReadGroup(XmlPullReader& xml, RowReader& rows, int depth) {
        // Rows share one qualified name: resolve it once while the declarations stay.
        std::string_view knownRow;
        unsigned knownGeneration = 0;
        while (xml.Next(knownRow) == XmlPullReader::Token::Start) {
            const std::string_view name = xml.Name();
            if (!knownRow.empty() && name == knownRow && scope.Generation() == knownGeneration) {
                // A row that declares namespaces is a row only if its own declarations say so.
                if (xml.Deferred() ? rows.ReadDeferred(xml)
                                   : rows.Read(xml.Attributes(), xml.TagOffset()))
                    CheckRowRedeclared(xml);
                xml.SkipElement();
                continue;
            }
            if (xml.Deferred())
                xml.ReadTag();
            const Entered entered(scope, xml.Attributes());
            if (scope.Is(name, true, RowNs, rowName)) {
                if (!rows.Read(xml.Attributes(), xml.TagOffset())) {
                    knownRow = name;
                    knownGeneration = scope.Generation();
                }
                xml.SkipElement();
            } else if (scope.Is(name, true, RowsetNs, "insert")) {
                if (depth + 1 > maxInsertDepth)
                    throw Failure{"The recordset's data is nested too deeply"};
                ReadGroup(xml, rows, depth + 1);
            } else {
                throw Failure{
                    QString("Unexpected element <%1> in the recordset data").arg(Utf8(name))};
            }
        }
    }

    void CheckRowRedeclared(const XmlPullReader& xml) {
        const Entered entered(scope, xml.Attributes());
        if (!scope.Is(xml.Name(), true, RowNs, rowName))
            throw Failure{
                QString("Unexpected element <%1> in the recordset data").arg(Utf8(xml.Name()))};
    }

    QByteArrayView text;
    const RecordSetProgress& progress;
    Scope scope;
    std::vector<ColumnInfo> columns;
    std::string rowName;
    DataSetPtr out; // set once the schema is read
    bool dataRead = false;
    std::optional<Deferred> deferredData;
    Scope deferredScope;
};

} // namespace

bool XmlToRecordSet(const QString& xml, DataSetPtr& out, QString* error) {
    return XmlToRecordSet(xml.toUtf8(), out, error);
}

bool XmlToRecordSet(const QByteArray& utf8, DataSetPtr& out, QString* error) {
    return XmlToRecordSet(utf8, out, error, RecordSetProgress());
}

bool XmlToRecordSet(const QByteArray& utf8, DataSetPtr& out, QString* error,
                    const RecordSetProgress& progress) {
    QString message;
    try {
        DataSetPtr result = RecordsetReader(utf8, progress).Read();
        out = std::move(result);
        return true;
    } catch (const XmlSyntaxError& fault) {
        message = QString("The answer is not XML: %1 at offset %2")
                      .arg(QString::fromLatin1(fault.description))
                      .arg(fault.offset);
    } catch (const Failure& failure) {
        message = failure.message;
    } catch (const RowReader::Cancelled&) {
        message.clear();
    } catch (const std::exception& e) {
        message = QString("The recordset could not be read: %1").arg(e.what());
    }
    if (error)
        *error = message;
    return false;
}
