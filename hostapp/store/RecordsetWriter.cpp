#include "hostapp/store/RecordsetWriter.h"

#include "hostapp/store/SqlDb.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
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

// Widest number text: a 64-bit integer, or a double written plain below 1e17 (at most 17
// significant digits, six leading zeros after the point) or in exponent form.
constexpr std::size_t kNumberRoom = 64;

char* WriteInt(char* out, qint64 value) {
    return std::to_chars(out, out + kNumberRoom, value).ptr;
}

// Amounts and quantities are decimals of a few places. Below 1e9 a decimal of at most four
// places is exact as an integer count of its last place, and reads back as `value` when
// that count divided by its scale is `value` (both exact, the division rounded once, as the
// reader rounds). Decimals of one length lie further apart than the doubles there, so the
// first length that reads back is the one shortest form. Null when `value` is no such decimal
// (zero too: "-0" keeps its sign).
char* WriteShortDecimal(char* out, double value) {
    constexpr double kScale[] = {1, 10, 100, 1000, 10000};
    if (!(std::fabs(value) < 1e9) || value == 0)
        return nullptr;
    for (int places = 0; places < 5; ++places) {
        const double count = std::nearbyint(value * kScale[places]);
        if (count / kScale[places] != value)
            continue;
        auto digits = static_cast<std::uint64_t>(std::fabs(count));
        if (count < 0)
            *out++ = '-';
        const std::uint64_t scale = static_cast<std::uint64_t>(kScale[places]);
        out = std::to_chars(out, out + kNumberRoom, digits / scale).ptr;
        if (places == 0)
            return out;
        *out++ = '.';
        digits %= scale;
        for (int place = places - 1; place >= 0; --place, digits /= 10)
            out[place] = char('0' + digits % 10);
        return out + places;
    }
    return nullptr;
}

// Shortest text that reads back as the same double; plain decimals in the range money and
// quantities live in, so the reader never meets an exponent there.
char* WriteFloat(char* out, double value) {
    if (char* end = WriteShortDecimal(out, value))
        return end;
    const double magnitude = std::fabs(value);
    const bool plain = magnitude == 0 || (magnitude >= 1e-6 && magnitude < 1e17);
    return plain ? std::to_chars(out, out + kNumberRoom, value, std::chars_format::fixed).ptr
                 : std::to_chars(out, out + kNumberRoom, value).ptr;
}

// A stored date is eight digits; anything else is not one and stays out.
bool IsStoredDate(std::string_view text) {
    if (text.size() != 8)
        return false;
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// "YYYYMMDD" -> "YYYY-MM-DDT00:00:00".
char* WriteDate(char* out, const char* date) {
    std::memcpy(out, date, 4);
    out[4] = '-';
    std::memcpy(out + 5, date + 4, 2);
    out[7] = '-';
    std::memcpy(out + 8, date + 6, 2);
    constexpr std::string_view midnight = "T00:00:00";
    return std::copy(midnight.begin(), midnight.end(), out + 10);
}

// What a byte becomes in an attribute value: kPlain stays, any other is the index of its
// replacement (the empty one drops the byte).
constexpr unsigned char kPlain = 0xff;
constexpr std::string_view kReplacement[] = {"",       "&amp;", "&lt;",  "&gt;",
                                             "&quot;", "&#9;",  "&#10;", "&#13;"};
constexpr std::size_t kLongestReplacement = 6;

constexpr std::array<unsigned char, 256> EscapeTable() {
    std::array<unsigned char, 256> table{};
    for (std::size_t c = 0; c < table.size(); ++c)
        table[c] = c < 0x20 ? 0 : kPlain;
    table['&'] = 1;
    table['<'] = 2;
    table['>'] = 3;
    table['"'] = 4;
    table['\t'] = 5;
    table['\n'] = 6;
    table['\r'] = 7;
    return table;
}

constexpr std::array<unsigned char, 256> kEscape = EscapeTable();

// Writes the escaped text at `out`, which has room for kLongestReplacement bytes a byte.
// Plain runs are copied whole: most cells hold no character that needs escaping.
char* WriteEscaped(char* out, const char* text, std::size_t size) {
    const char* end = text + size;
    while (text < end) {
        const char* run = text;
        while (text < end && kEscape[static_cast<unsigned char>(*text)] == kPlain)
            ++text;
        std::memcpy(out, run, std::size_t(text - run));
        out += text - run;
        if (text == end)
            break;
        const std::string_view replacement =
            kReplacement[kEscape[static_cast<unsigned char>(*text++)]];
        out = std::copy(replacement.begin(), replacement.end(), out);
    }
    return out;
}

} // namespace

void AppendEscaped(QByteArray& out, const char* text, std::size_t size) {
    const qsizetype start = out.size();
    out.resize(start + qsizetype(size * kLongestReplacement));
    char* end = WriteEscaped(out.data() + start, text, size);
    out.resize(end - out.constData());
}

RecordsetWriter::RecordsetWriter(const std::vector<OutColumn>& columns) {
    QByteArray head;
    head += "<xml xmlns:s=\"uuid:BDC6E3F0-6DA3-11d1-A2A3-00805FC79235\" "
            "xmlns:dt=\"uuid:C2F41010-65B3-11d1-A29F-00AA00C14882\" "
            "xmlns:rs=\"urn:schemas-microsoft-com:rowset\" xmlns:z=\"#RowsetSchema\">\n"
            "<s:Schema id=\"RowsetSchema\">\n"
            "<s:ElementType name=\"row\" content=\"eltOnly\">\n";
    int number = 1;
    for (const OutColumn& column : columns) {
        const QByteArray name = column.name.toUtf8();
        openings.push_back(" " + name.toStdString() + "=\"");
        types.push_back(column.type);
        head += "<s:AttributeType name=\"";
        AppendEscaped(head, name.constData(), std::size_t(name.size()));
        head += "\" rs:number=\"" + QByteArray::number(number++) + "\" rs:nullable=\"true\">";
        head += TypeSchema(column.type);
        head += "</s:AttributeType>\n";
    }
    head += "<s:extends type=\"rs:rowbase\"/>\n</s:ElementType>\n</s:Schema>\n<rs:data>\n";
    xml.resize(std::max<qsizetype>(4096, head.size()));
    Put(head.constData(), std::size_t(head.size()));
}

char* RecordsetWriter::Room(std::size_t bytes) {
    const std::size_t capacity = std::size_t(xml.size());
    if (used + bytes > capacity)
        xml.resize(qsizetype(std::max(capacity * 2, used + bytes)));
    return xml.data() + used;
}

void RecordsetWriter::Put(const char* text, std::size_t size) {
    std::memcpy(Room(size), text, size);
    used += size;
}

void RecordsetWriter::Cell(const SqlStatement& row, int column) {
    if (row.IsNull(column))
        return;
    const std::string& opening = openings[std::size_t(column)];
    std::string_view text;
    std::size_t room = kNumberRoom;
    switch (types[std::size_t(column)]) {
    case ColumnType::Int:
    case ColumnType::Float:
        break;
    case ColumnType::Date:
        text = row.Utf8(column);
        if (!IsStoredDate(text))
            return;
        room = 19;
        break;
    case ColumnType::Text:
        text = row.Utf8(column);
        room = text.size() * kLongestReplacement;
        break;
    }
    char* const start = Room(opening.size() + room + 1);
    char* out = start;
    out = std::copy(opening.begin(), opening.end(), out);
    switch (types[std::size_t(column)]) {
    case ColumnType::Int:
        out = WriteInt(out, row.Int(column));
        break;
    case ColumnType::Float:
        out = WriteFloat(out, row.Float(column));
        break;
    case ColumnType::Date:
        out = WriteDate(out, text.data());
        break;
    case ColumnType::Text:
        out = WriteEscaped(out, text.data(), text.size());
        break;
    }
    *out++ = '"';
    used += std::size_t(out - start);
}

void RecordsetWriter::WriteRow(const SqlStatement& row) {
    Put("<z:row", 6);
    for (int column = 0; column < int(types.size()); ++column)
        Cell(row, column);
    Put("/>\n", 3);
    ++rows;
}

// Steps before the first write, so pass a statement that has not been stepped yet, or its current
// row is skipped. The parameter hides the member rows, which WriteRow counts up. An empty result
// adds nothing and still leaves a complete document after Finish.
void RecordsetWriter::WriteRows(SqlStatement& rows) {
    while (rows.Step())
        WriteRow(rows);
}

QByteArray RecordsetWriter::Finish() {
    Put("</rs:data>\n</xml>", 17);
    xml.resize(qsizetype(used));
    return std::move(xml);
}
