/*
 * Turns the first sheet of a zipped XML workbook into rows of text. ReadXlsx hands the job to
 * ReadWorkbook, which opens the archive, finds the sheet's part, loads the shared strings and the
 * date flags of the cell styles, and lets SheetReader walk the rows in document order. Helpers
 * report trouble by throwing Failure, which ReadXlsx turns into a return value and a message. The
 * archive reads the caller's bytes in place, so it lives only inside ReadWorkbook. Cells name
 * their shared text and their style by index, so both lists must keep the order of the XML.
 */
#include "platform/hostlib/XlsxReader.h"

#include "platform/toolkit/ValueText.h"

#include <QDate>
#include <QHash>
#include <QSet>

#include <pugixml.hpp>
#include <zip.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <optional>

namespace {
// A part larger than this, once unpacked, is refused: it guards against zip bombs.
constexpr zip_uint64_t kMaxPartBytes = zip_uint64_t{256} * 1024 * 1024;

// zip_discard closes the archive without writing anything back; unique_ptr does not call it for a
// null pointer.
struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct Failure {
    QString message;
};

// Null when the bytes do not open as a zip with at least one entry. The bytes must outlive the
// returned archive: the source is made with a free flag of 0, so libzip neither copies nor
// releases them.
Archive OpenArchive(const QByteArray& bytes) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source =
        zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    zip_error_fini(&error);
    if (!source)
        return nullptr;
    // A successful open hands the source to the archive, which releases it on closing; after a
    // failed open it still belongs to this function and has to be freed here.
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, nullptr);
    if (!archive) {
        zip_source_free(source);
        return nullptr;
    }
    // An empty file opens as an empty archive; it is no workbook either.
    Archive opened(archive);
    if (zip_get_num_entries(archive, 0) <= 0)
        return nullptr;
    return opened;
}

// The part's bytes; nullopt when the archive has no such part.
std::optional<std::string> ReadPart(zip_t* archive, const std::string& name) {
    // A missing part is an answer, not a fault: the caller picks a default or raises its own
    // error. An entry that is found but is too large or does not unpack throws.
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(archive, name.c_str(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        return std::nullopt;
    // Checked before the buffer is allocated, since the size is whatever the archive states;
    // exactly 256 MiB still passes.
    if (stat.size > kMaxPartBytes)
        throw Failure{QStringLiteral("工作簿的部件%1过大").arg(QString::fromStdString(name))};
    zip_file_t* file = zip_fopen(archive, name.c_str(), 0);
    if (!file)
        throw Failure{QStringLiteral("工作簿的部件%1无法解压").arg(QString::fromStdString(name))};
    std::string content(stat.size, '\0');
    // The handle is closed before the result is judged, so the throw below does not leak it. A
    // short read is a failure, because the rest of the buffer would stay zero bytes.
    const zip_int64_t read = zip_fread(file, content.data(), stat.size);
    zip_fclose(file);
    if (read < 0 || zip_uint64_t(read) != stat.size)
        throw Failure{QStringLiteral("工作簿的部件%1无法解压").arg(QString::fromStdString(name))};
    return content;
}

// load_buffer makes its own copy of the text, so the document does not depend on content
// afterwards; name serves only the message.
void ParseXml(pugi::xml_document& document, const std::string& content, const std::string& name) {
    if (!document.load_buffer(content.data(), content.size(), pugi::parse_default,
                              pugi::encoding_utf8))
        throw Failure{QStringLiteral("工作簿的部件%1不是XML").arg(QString::fromStdString(name))};
}

// Element names in these parts may carry any prefix; the local name decides.
const char* LocalName(const pugi::xml_node node) {
    const char* name = node.name();
    const char* colon = std::strrchr(name, ':');
    return colon ? colon + 1 : name;
}

// Comments, text and other nodes that are not elements never match, so loops can pass every child
// through this test.
bool Is(const pugi::xml_node node, const char* local) {
    return node.type() == pugi::node_element && std::strcmp(LocalName(node), local) == 0;
}

// The first match only. A null node has no children, so lookups can be nested: a missing level
// simply gives a null node at the end.
pugi::xml_node Child(const pugi::xml_node node, const char* local) {
    for (const pugi::xml_node child : node.children())
        if (Is(child, local))
            return child;
    return {};
}

// Gives an empty string for a missing attribute, never null, so results can go straight into
// strcmp, atoi or std::string; missing and empty look the same. Matching the local name lets "id"
// find r:id, while sheetId remains a different name.
const char* Attribute(const pugi::xml_node node, const char* local) {
    for (const pugi::xml_attribute attribute : node.attributes()) {
        const char* name = attribute.name();
        const char* colon = std::strrchr(name, ':');
        if (std::strcmp(colon ? colon + 1 : name, local) == 0)
            return attribute.value();
    }
    return "";
}

// The text of a shared or inline string: its <t>, or the <t> of each of its runs.
QString StringItemText(const pugi::xml_node item) {
    // Runs are joined without a separator: "To" and "tal" give "Total". Children other than t and
    // r add nothing.
    QString text;
    for (const pugi::xml_node child : item.children()) {
        if (Is(child, "t"))
            text += QString::fromUtf8(child.text().get());
        else if (Is(child, "r"))
            text += QString::fromUtf8(Child(child, "t").text().get());
    }
    return text;
}

// The part of the workbook's first sheet, by its relationship; the usual name when the
// workbook does not say.
std::string FirstSheetPart(zip_t* archive) {
    std::string fallback = "xl/worksheets/sheet1.xml";
    const std::optional<std::string> workbook = ReadPart(archive, "xl/workbook.xml");
    const std::optional<std::string> relations = ReadPart(archive, "xl/_rels/workbook.xml.rels");
    // A missing part leads to the usual name, while one that is present but does not parse throws
    // from ParseXml.
    if (!workbook || !relations)
        return fallback;
    pugi::xml_document book;
    pugi::xml_document links;
    ParseXml(book, *workbook, "xl/workbook.xml");
    ParseXml(links, *relations, "xl/_rels/workbook.xml.rels");
    const pugi::xml_node sheet = Child(Child(book.document_element(), "sheets"), "sheet");
    const std::string id = Attribute(sheet, "id");
    for (const pugi::xml_node link : links.document_element().children()) {
        if (!Is(link, "Relationship") || id != Attribute(link, "Id"))
            continue;
        // Targets are relative to the xl folder unless they start with a slash, and entry names in
        // the zip have no leading slash. So "worksheets/sheet2.xml" gains "xl/", and
        // "/xl/worksheets/sheet2.xml" only loses its slash.
        std::string target = Attribute(link, "Target");
        if (target.starts_with('/'))
            return target.substr(1);
        return "xl/" + target;
    }
    return fallback;
}

// Each si element adds one entry, even with an empty text, or the indexes held by later cells
// would shift. Without the part the list is empty, and CellText refuses a cell that still refers
// to it.
QStringList SharedStrings(zip_t* archive) {
    QStringList strings;
    const std::string name = "xl/sharedStrings.xml";
    const std::optional<std::string> content = ReadPart(archive, name);
    if (!content)
        return strings;
    pugi::xml_document document;
    ParseXml(document, *content, name);
    for (const pugi::xml_node item : document.document_element().children())
        if (Is(item, "si"))
            strings.append(StringItemText(item));
    return strings;
}

// Built-in number formats that show dates, and custom ones whose code holds a day, month or
// year outside quotes and brackets.
bool IsDateFormatCode(const QString& code) {
    // One matching letter is enough, so the m of "h:mm" counts too. The d of "[Red]0" does not,
    // being inside brackets. A bracket within quotes is plain text, hence the quoted test on both
    // bracket branches.
    bool quoted = false;
    bool bracket = false;
    for (const QChar c : code) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && c == u'[')
            bracket = true;
        else if (!quoted && c == u']')
            bracket = false;
        else if (!quoted && !bracket && QStringLiteral("ymdYMD").contains(c))
            return true;
    }
    return false;
}

// These ids stand for formats a workbook may use without giving their code, so IsDateFormatCode
// never sees them. Some show only a time; NumberText keeps a value below 1 under them as its
// stored number.
bool IsBuiltInDateFormat(int id) {
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
           (id >= 50 && id <= 58);
}

// For each cell style (the cell's s attribute), whether it shows a date.
QList<bool> DateStyles(zip_t* archive) {
    QList<bool> dates;
    const std::string name = "xl/styles.xml";
    const std::optional<std::string> content = ReadPart(archive, name);
    if (!content)
        return dates;
    pugi::xml_document document;
    ParseXml(document, *content, name);
    const pugi::xml_node root = document.document_element();
    // Collected before the styles are read, because each style refers to its format by id.
    QSet<int> customDates;
    for (const pugi::xml_node format : Child(root, "numFmts").children())
        if (Is(format, "numFmt") &&
            IsDateFormatCode(QString::fromUtf8(Attribute(format, "formatCode"))))
            customDates.insert(std::atoi(Attribute(format, "numFmtId")));
    for (const pugi::xml_node style : Child(root, "cellXfs").children()) {
        if (!Is(style, "xf"))
            continue;
        const int id = std::atoi(Attribute(style, "numFmtId"));
        dates.append(IsBuiltInDateFormat(id) || customDates.contains(id));
    }
    return dates;
}

// The zero-based column of a reference such as "AB12"; nullopt when it has no letters or
// lies beyond the last column.
std::optional<int> ColumnOfReference(const char* reference) {
    // Letters act as digits 1 to 26: for "AB12", A gives 1, B gives 1 * 26 + 2 = 28, and the
    // result is 27. The row digits end the loop and are not looked at. Testing the limit after
    // each letter keeps a long run of letters from overflowing the int.
    int column = 0;
    int letters = 0;
    for (; *reference >= 'A' && *reference <= 'Z'; ++reference, ++letters) {
        column = column * 26 + (*reference - 'A' + 1);
        if (column > kMaxSheetColumns)
            return std::nullopt;
    }
    if (letters == 0)
        return std::nullopt;
    return column - 1;
}

// Builds the rows of one sheet, filling gaps so that positions in the lists equal positions in the
// sheet: rows[r][c] is row number r + 1, zero-based column c. A row ends at its last stored cell,
// so lengths may differ.
class SheetReader {
public:
    SheetReader(QStringList shared, QList<bool> dateStyles)
        : shared(std::move(shared)), dateStyles(std::move(dateStyles)) {}

    SheetRows Read(const pugi::xml_node worksheet) {
        SheetRows rows;
        for (const pugi::xml_node row : Child(worksheet, "sheetData").children()) {
            if (!Is(row, "row"))
                continue;
            // A row without a number follows the one before it. With one row read and the next
            // numbered 4, two empty rows are added and the new one lands at index 3.
            const int number = RowNumber(row, int(rows.size()) + 1);
            while (rows.size() < number - 1) {
                rows.append(QStringList());
                Count(1);
            }
            // For a row in order the size is now number - 1. A larger size means this number was
            // already passed, and appending would put the row in the wrong place.
            if (rows.size() >= number)
                throw Failure{QStringLiteral("第%1行出现了两次或顺序颠倒").arg(number)};
            rows.append(ReadRow(row, number));
        }
        return rows;
    }

private:
    // Empty rows count as one cell each: they cost memory too.
    void Count(qsizetype added) {
        cells += added;
        if (cells > kMaxSheetCells)
            throw Failure{QStringLiteral("工作表超过%1个单元格").arg(kMaxSheetCells)};
    }

    static int RowNumber(const pugi::xml_node row, int next) {
        const char* text = Attribute(row, "r");
        if (!*text)
            return next;
        // Text without leading digits gives 0 and an oversized number saturates, so the range test
        // refuses both.
        const long number = std::strtol(text, nullptr, 10);
        if (number < 1 || number > kMaxSheetRows)
            throw Failure{QStringLiteral("行号%1超出范围").arg(QString::fromUtf8(text))};
        return int(number);
    }

    QStringList ReadRow(const pugi::xml_node row, int number) {
        // This list hides the member of the same name; Count still adds to the member.
        QStringList cells;
        for (const pugi::xml_node cell : row.children()) {
            if (!Is(cell, "c"))
                continue;
            // Without a reference the cell takes the column after the last one filled.
            int column = int(cells.size());
            if (const char* reference = Attribute(cell, "r"); *reference) {
                const std::optional<int> at = ColumnOfReference(reference);
                if (!at)
                    throw Failure{QStringLiteral("第%1行的单元格%2无效")
                                      .arg(number)
                                      .arg(QString::fromUtf8(reference))};
                column = *at;
            }
            if (column < cells.size())
                throw Failure{QStringLiteral("第%1行的单元格重复或顺序颠倒").arg(number)};
            // Counted before the list grows, blanks included: with one cell present and the next
            // at index 3, this adds 3, for two blanks and the cell.
            Count(column - cells.size() + 1);
            while (cells.size() < column)
                cells.append(QString());
            cells.append(CellText(cell));
        }
        return cells;
    }

    QString CellText(const pugi::xml_node cell) const {
        const std::string type = Attribute(cell, "t");
        QString value = QString::fromUtf8(Child(cell, "v").text().get());
        if (type == "s") {
            // An empty v is refused here as well, since toInt does not accept it.
            bool ok = false;
            const int index = value.toInt(&ok);
            if (!ok || index < 0 || index >= shared.size())
                throw Failure{QStringLiteral("单元格引用了不存在的共享文本%1").arg(value)};
            return shared[index];
        }
        if (type == "inlineStr")
            return StringItemText(Child(cell, "is"));
        if (type.empty() || type == "n")
            return NumberText(cell, value);
        return value; // str, b, e and anything newer: the stored text
    }

    // The stored digits come back untouched unless the style is marked as a date and the value is
    // a day number in range. A cell without a style index counts as a plain number.
    QString NumberText(const pugi::xml_node cell, const QString& value) const {
        const char* styleText = Attribute(cell, "s");
        const int style = *styleText ? std::atoi(styleText) : -1;
        if (style < 0 || style >= dateStyles.size() || !dateStyles[style])
            return value;
        bool ok = false;
        const double day = value.toDouble(&ok);
        if (!ok || !std::isfinite(day) || day < 1 || day > 2958465) // 9999-12-31
            return value;
        // The fraction is the time of day and is dropped: 45000.75 is converted as day 45000.
        return OleToDate(std::floor(day)).toString(QStringLiteral("yyyy-MM-dd"));
    }

    QStringList shared;
    QList<bool> dateStyles;
    // Running total for the whole sheet, never reset, so a reader serves one Read.
    qsizetype cells = 0;
};

SheetRows ReadWorkbook(const QByteArray& bytes) {
    const Archive archive = OpenArchive(bytes);
    if (!archive)
        throw Failure{QStringLiteral("文件不是xlsx工作簿（无法作为zip打开）")};
    const std::string part = FirstSheetPart(archive.get());
    const std::optional<std::string> content = ReadPart(archive.get(), part);
    if (!content)
        throw Failure{QStringLiteral("工作簿中没有工作表")};
    SheetReader reader(SharedStrings(archive.get()), DateStyles(archive.get()));
    // Must outlive the Read call below, as pugixml nodes are only handles into their document.
    pugi::xml_document sheet;
    ParseXml(sheet, *content, part);
    return reader.Read(sheet.document_element());
}
} // namespace

bool ReadXlsx(const QByteArray& bytes, SheetRows& rows, QString* error) {
    try {
        // Assigned only after a complete read, which is why a Failure leaves rows untouched. Other
        // exceptions, such as a failed allocation, pass on to the caller.
        rows = ReadWorkbook(bytes);
        return true;
    } catch (const Failure& failure) {
        if (error)
            *error = failure.message;
        return false;
    }
}
