#pragma once

#include <QByteArray>
#include <QString>

#include <string>
#include <vector>

class SqlStatement;

// How a column travels in the answer. Dates are kept as eight-digit texts (YYYYMMDD) in
// the store and written as date-times at midnight.
enum class ColumnType { Int, Float, Text, Date };

struct OutColumn {
    QString name;
    ColumnType type;
};

// Writes a persisted ADO recordset straight from statement rows: the schema first, then
// one z:row per row, a Null cell being an attribute left out. The text is UTF-8 and is
// written once: Finish hands the bytes over as they are.
class RecordsetWriter {
public:
    explicit RecordsetWriter(const std::vector<OutColumn>& columns);

    // One row: answer column i takes statement column i.
    void WriteRow(const SqlStatement& row);
    // Every remaining row of the statement.
    void WriteRows(SqlStatement& rows);
    int RowCount() const { return rows; }
    QByteArray Finish();

private:
    // Room for `bytes` more at the end; the text grows by doubling, so a long answer is
    // copied a few times at most.
    char* Room(std::size_t bytes);
    void Put(const char* text, std::size_t size);
    void Cell(const SqlStatement& row, int column);

    std::vector<ColumnType> types;
    std::vector<std::string> openings; // ` name="` of each column
    QByteArray xml;                    // its size is the capacity; `used` bytes are written
    std::size_t used = 0;
    int rows = 0;
};

// Appends text to an XML attribute value: markup characters escaped, tab and line breaks
// kept as character references, other control characters (not allowed in XML) dropped.
void AppendEscaped(QByteArray& out, const char* text, std::size_t size);
