#include "platform/hostlib/TRepExportExcel.h"

#include "platform/hostlib/GridTable.h"
#include "platform/hostlib/HostServices.h"
#include "platform/toolkit/DataGrid.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

// ---- Number formats -------------------------------------------------------------------------

struct FormatToken {
    enum Kind { Literal, Zero, Hash, Point, Comma, Exponent } kind;
    QString text; // a literal's text; an exponent's "E+" with its digits
};

struct FormatSection {
    std::vector<FormatToken> tokens;
    bool thousands = false;
    bool scientific = false;
};

QStringList SplitSections(const QString& format) {
    QStringList sections{QString()};
    QChar quote;
    for (const QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            sections.append(QString());
            continue;
        }
        sections.last() += c;
    }
    return sections;
}

// "E+00": the exponent sign and its digits at text[i]; i is left on the last character read.
bool ReadExponent(const QString& text, qsizetype& i, FormatSection& s) {
    if ((text[i] != u'E' && text[i] != u'e') || i + 1 >= text.size() ||
        (text[i + 1] != u'+' && text[i + 1] != u'-'))
        return false;
    QString exponent = text.mid(i, 2);
    i += 2;
    while (i < text.size() && text[i] == u'0')
        exponent += text[i++];
    --i;
    if (exponent.size() == 2)
        exponent += u'0';
    s.tokens.push_back({FormatToken::Exponent, exponent});
    s.scientific = true;
    return true;
}

FormatSection ParseSection(const QString& text) {
    FormatSection s;
    bool afterPoint = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"' || c == u'\'') {
            const qsizetype end = text.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? text.size() : end;
            s.tokens.push_back({FormatToken::Literal, text.mid(i + 1, stop - i - 1)});
            i = stop;
        } else if (c == u'0' || c == u'#') {
            s.tokens.push_back({c == u'0' ? FormatToken::Zero : FormatToken::Hash, {}});
        } else if (c == u'.' && !afterPoint) {
            afterPoint = true;
            s.tokens.push_back({FormatToken::Point, {}});
        } else if (c == u',') {
            s.thousands = true; // a comma anywhere asks for separation, at no fixed place
        } else if (!s.scientific && ReadExponent(text, i, s)) {
            continue;
        } else {
            s.tokens.push_back({FormatToken::Literal, QString(c)});
        }
    }
    return s;
}

bool IsPlaceholder(const FormatToken& t) {
    return t.kind == FormatToken::Zero || t.kind == FormatToken::Hash;
}

std::vector<size_t> IntegerPlaceholders(const FormatSection& s) {
    std::vector<size_t> integer;
    for (size_t i = 0; i < s.tokens.size(); ++i) {
        const FormatToken::Kind kind = s.tokens[i].kind;
        if (kind == FormatToken::Point || kind == FormatToken::Exponent)
            break;
        if (IsPlaceholder(s.tokens[i]))
            integer.push_back(i);
    }
    return integer;
}

// Excel separates thousands only for a comma between integer placeholders: "#,##0".
void PlaceThousands(FormatSection& s) {
    std::vector<size_t> integer = IntegerPlaceholders(s);
    if (integer.empty())
        return;
    if (integer.size() < 4) {
        s.tokens.insert(s.tokens.begin() + std::ptrdiff_t(integer.front()), 4 - integer.size(),
                        FormatToken{FormatToken::Hash, {}});
        integer = IntegerPlaceholders(s);
    }
    s.tokens.insert(s.tokens.begin() + std::ptrdiff_t(integer[integer.size() - 3]),
                    FormatToken{FormatToken::Comma, {}});
}

bool HasDecimals(const FormatSection& s, size_t point) {
    for (size_t i = point + 1; i < s.tokens.size(); ++i) {
        if (s.tokens[i].kind == FormatToken::Exponent)
            return false;
        if (IsPlaceholder(s.tokens[i]))
            return true;
    }
    return false;
}

// Writes literal characters: Excel shows a few characters as they are, the rest only quoted.
class LiteralWriter {
public:
    LiteralWriter(QString& out, QStringView plain) : out(out), plain(plain) {}
    void Add(QChar c) {
        if (plain.contains(c)) {
            Flush();
            out += c;
        } else if (c == u'"') {
            Flush();
            out += QStringLiteral("\\\"");
        } else {
            quoted += c;
        }
    }
    void Add(const QString& text) {
        for (const QChar c : text)
            Add(c);
    }
    void Flush() {
        if (quoted.isEmpty())
            return;
        out += u'"' + quoted + u'"';
        quoted.clear();
    }

private:
    QString& out;
    QStringView plain;
    QString quoted;
};

constexpr QStringView numberPlain = u"$-+/():!^&'~{}<>= ";

QString ConvertSection(const QString& text) {
    FormatSection s = ParseSection(text);
    if (s.thousands && !s.scientific)
        PlaceThousands(s);
    QString out;
    LiteralWriter literal(out, numberPlain);
    for (size_t i = 0; i < s.tokens.size(); ++i) {
        const FormatToken& t = s.tokens[i];
        if (t.kind == FormatToken::Literal) {
            literal.Add(t.text);
            continue;
        }
        literal.Flush();
        switch (t.kind) {
        case FormatToken::Zero:
            out += u'0';
            break;
        case FormatToken::Hash:
            out += u'#';
            break;
        case FormatToken::Comma:
            out += u',';
            break;
        case FormatToken::Point:
            if (HasDecimals(s, i))
                out += u'.';
            break;
        case FormatToken::Exponent:
            out += t.text;
            break;
        case FormatToken::Literal:
            break;
        }
    }
    literal.Flush();
    return out;
}

// ---- Date formats ---------------------------------------------------------------------------

constexpr QStringView datePlain = u"-/:., ";

qsizetype RunLength(const QString& text, qsizetype i) {
    qsizetype n = 1;
    while (i + n < text.size() && text[i + n] == text[i])
        ++n;
    return n;
}

// Qt's 'quoted' literal at text[i]; '' stands for one quote. Answers the index after it.
qsizetype ReadQuoted(const QString& text, qsizetype i, LiteralWriter& literal) {
    if (i + 1 < text.size() && text[i + 1] == u'\'') {
        literal.Add(u'\'');
        return i + 2;
    }
    for (++i; i < text.size(); ++i) {
        if (text[i] != u'\'') {
            literal.Add(text[i]);
        } else if (i + 1 < text.size() && text[i + 1] == u'\'') {
            literal.Add(u'\'');
            ++i;
        } else {
            return i + 1;
        }
    }
    return i;
}

// The Excel code for a run of one Qt pattern letter, or empty when the letter is no code.
QString DateCode(QChar letter, qsizetype n) {
    switch (letter.unicode()) {
    case 'y':
        return n >= 3 ? QStringLiteral("yyyy") : QStringLiteral("yy");
    case 'M':
        return QString(std::min<qsizetype>(n, 4), u'm');
    case 'd':
        return QString(std::min<qsizetype>(n, 4), u'd');
    case 'h':
    case 'H':
        return QString(std::min<qsizetype>(n, 2), u'h');
    case 'm':
        return QString(std::min<qsizetype>(n, 2), u'm');
    case 's':
        return QString(std::min<qsizetype>(n, 2), u's');
    case 'z':
        return n >= 3 ? QStringLiteral("000") : QStringLiteral("0");
    default:
        return {};
    }
}

// ---- The workbook ---------------------------------------------------------------------------

constexpr double firstExcelDate = 61;         // 1900-03-01: earlier serials are off by a day
constexpr double pastLastExcelDate = 2958466; // 10000-01-01
constexpr qsizetype maxCellText = 32767;

QByteArray Utf8(const QString& text) {
    QString cut = text.left(maxCellText);
    if (!cut.isEmpty() && cut.back().isHighSurrogate())
        cut.chop(1);
    return cut.toUtf8();
}

// A grid's pixels as Excel's column width (characters of the default font).
double ColumnWidth(int pixels) {
    return pixels <= 12 ? pixels / 12.0 : (pixels - 5) / 7.0;
}

// Excel's sheet names: at most 31 characters, none of []:*?/\, no quote at either end.
QString SheetName(const QString& title) {
    std::u32string name;
    for (const char32_t c : title.toUcs4())
        if (std::u32string_view(U"[]:*?/\\").find(c) == std::u32string_view::npos &&
            QChar::isPrint(c))
            name += c;
    const size_t first = name.find_first_not_of(U'\'');
    const size_t last = name.find_last_not_of(U'\'');
    name = first == std::u32string::npos ? std::u32string() : name.substr(first, last - first + 1);
    name = name.substr(0, 31);
    return name.empty() ? QStringLiteral("Sheet1")
                        : QString::fromUcs4(name.data(), qsizetype(name.size()));
}

struct ExportOptions {
    QString title;
    bool withTitle = false;
    bool withFormats = false;
};

class SheetWriter {
public:
    SheetWriter(const GridTable& table, const ExportOptions& options, lxw_workbook* book)
        : table(table), options(options), book(book) {
        const QByteArray name = Utf8(SheetName(options.title));
        const bool valid = workbook_validate_sheet_name(book, name.constData()) == LXW_NO_ERROR;
        sheet = workbook_add_worksheet(book, valid ? name.constData() : nullptr);
        for (const GridTableColumn& column : table.Columns())
            columnFormats.push_back(ColumnFormat(column));
    }

    void Write() {
        lxw_row_t row = 0;
        if (options.withTitle && !options.title.isEmpty())
            WriteTitle(row++);
        WriteColumnTitles(row++);
        worksheet_freeze_panes(sheet, row, 0);
        for (int position = 0; position < table.RowCount(); ++position, ++row)
            WriteRow(row, position);
        for (int c = 0; c < table.ColumnCount(); ++c)
            worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c),
                                 ColumnWidth(table.Columns()[size_t(c)].width), nullptr);
    }

private:
    void WriteTitle(lxw_row_t row) {
        lxw_format* format = workbook_add_format(book);
        format_set_bold(format);
        format_set_font_size(format, 14);
        format_set_align(format, LXW_ALIGN_CENTER);
        const QByteArray text = Utf8(options.title);
        if (table.ColumnCount() > 1)
            worksheet_merge_range(sheet, row, 0, row, lxw_col_t(table.ColumnCount() - 1),
                                  text.constData(), format);
        else
            worksheet_write_string(sheet, row, 0, text.constData(), format);
    }

    void WriteColumnTitles(lxw_row_t row) {
        lxw_format* format = workbook_add_format(book);
        format_set_bold(format);
        format_set_align(format, LXW_ALIGN_CENTER);
        format_set_border(format, LXW_BORDER_THIN);
        for (int c = 0; c < table.ColumnCount(); ++c)
            worksheet_write_string(sheet, row, lxw_col_t(c),
                                   Utf8(table.Columns()[size_t(c)].title).constData(), format);
    }

    void WriteRow(lxw_row_t row, int position) {
        for (int c = 0; c < table.ColumnCount(); ++c) {
            if (options.withFormats && table.IsNull(c, position))
                continue;
            switch (options.withFormats ? table.Columns()[size_t(c)].kind : GridCellKind::Text) {
            case GridCellKind::Number:
                WriteNumber(row, c, position);
                break;
            case GridCellKind::DateTime:
                WriteDate(row, c, position);
                break;
            case GridCellKind::Text:
                WriteText(row, c, position);
                break;
            }
        }
    }

    void WriteText(lxw_row_t row, int column, int position) {
        const QString text = table.Text(column, position);
        if (!text.isEmpty())
            worksheet_write_string(sheet, row, lxw_col_t(column), Utf8(text).constData(), nullptr);
    }

    void WriteNumber(lxw_row_t row, int column, int position) {
        const double value = table.Number(column, position);
        if (!std::isfinite(value)) {
            WriteText(row, column, position);
            return;
        }
        worksheet_write_number(sheet, row, lxw_col_t(column), value, columnFormats[size_t(column)]);
    }

    void WriteDate(lxw_row_t row, int column, int position) {
        const double days = table.Number(column, position);
        if (!(days >= firstExcelDate && days < pastLastExcelDate)) {
            WriteText(row, column, position);
            return;
        }
        lxw_format* format = columnFormats[size_t(column)];
        if (!format) // without a format of its own, a date shows its time only when it has one
            format = Format(days == std::floor(days) ? QStringLiteral("yyyy-mm-dd")
                                                     : QStringLiteral("yyyy-mm-dd hh:mm:ss"));
        worksheet_write_number(sheet, row, lxw_col_t(column), days, format);
    }

    lxw_format* ColumnFormat(const GridTableColumn& column) {
        switch (column.kind) {
        case GridCellKind::Number:
            return Format(ExcelNumberFormat(column.format));
        case GridCellKind::DateTime:
            return column.format.isEmpty() ? nullptr : Format(ExcelDateFormat(column.format));
        case GridCellKind::Text:
            break;
        }
        return nullptr;
    }

    // One format object per number format; null for General.
    lxw_format* Format(const QString& numberFormat) {
        if (numberFormat.isEmpty())
            return nullptr;
        auto found = formats.find(numberFormat);
        if (found != formats.end())
            return found->second;
        lxw_format* format = workbook_add_format(book);
        format_set_num_format(format, Utf8(numberFormat).constData());
        formats.emplace(numberFormat, format);
        return format;
    }

    const GridTable& table;
    const ExportOptions& options;
    lxw_workbook* book;
    lxw_worksheet* sheet = nullptr;
    std::map<QString, lxw_format*> formats;
    std::vector<lxw_format*> columnFormats; // per column; null: General, or a date by its cell
};

const QString exportCaption = QStringLiteral("导出");

// Writes the workbook into a new file beside the target, then moves it over the target.
bool WriteWorkbook(const GridTable& table, const ExportOptions& options, const QString& target,
                   QString& error) {
    const QFileInfo info(target);
    QTemporaryFile part(info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                        QStringLiteral(".XXXXXX"));
    if (!part.open()) {
        error =
            QStringLiteral("导出失败：无法创建文件“%1”。").arg(QDir::toNativeSeparators(target));
        return false;
    }
    part.close();
    lxw_workbook* book = workbook_new(QFile::encodeName(part.fileName()).constData());
    if (!book) {
        error = QStringLiteral("导出失败：内存不足。");
        return false;
    }
    SheetWriter(table, options, book).Write();
    if (workbook_close(book) != LXW_NO_ERROR) {
        error =
            QStringLiteral("导出失败：写入文件“%1”时出错。").arg(QDir::toNativeSeparators(target));
        return false;
    }
    std::error_code failed;
    std::filesystem::rename(QFile::encodeName(part.fileName()).toStdString(),
                            QFile::encodeName(info.absoluteFilePath()).toStdString(), failed);
    if (failed) {
        error =
            QStringLiteral("导出失败：无法写入文件“%1”。").arg(QDir::toNativeSeparators(target));
        return false;
    }
    part.setAutoRemove(false); // it is the target now
    return true;
}

QString CheckSize(const GridTable& table, bool withTitle) {
    const qint64 rows = qint64(table.RowCount()) + 1 + (withTitle ? 1 : 0);
    if (rows > LXW_ROW_MAX)
        return QStringLiteral("导出失败：列表有 %1 行，超过了Excel工作表的 %2 行。")
            .arg(table.RowCount())
            .arg(LXW_ROW_MAX);
    if (table.ColumnCount() > LXW_COL_MAX)
        return QStringLiteral("导出失败：列表有 %1 列，超过了Excel工作表的 %2 列。")
            .arg(table.ColumnCount())
            .arg(LXW_COL_MAX);
    return {};
}

QString SuggestedName(const QString& title) {
    QString name;
    for (const QChar c : title)
        if (!QStringView(u"\\/:*?\"<>|").contains(c) && c.isPrint())
            name += c;
    if (name.trimmed().isEmpty())
        name = QStringLiteral("列表");
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(folder).filePath(name + QStringLiteral(".xlsx"));
}

QString AskFileName(QWidget* parent, const QString& suggested) {
    return QFileDialog::getSaveFileName(parent, QStringLiteral("导出到Excel文件"), suggested,
                                        QStringLiteral("Excel 文件 (*.xlsx)"));
}

TRepExportExcel::FileNameProvider& Provider() {
    static TRepExportExcel::FileNameProvider provider;
    return provider;
}

} // namespace

QString ExcelNumberFormat(const QString& displayFormat) {
    if (displayFormat.isEmpty())
        return {};
    const QStringList sections = SplitSections(displayFormat);
    const QString positive = ConvertSection(sections[0]);
    QString out = positive;
    if (sections.size() >= 2)
        out += u';' + (sections[1].isEmpty() ? u'-' + positive : ConvertSection(sections[1]));
    if (sections.size() >= 3)
        out += u';' + (sections[2].isEmpty() ? positive : ConvertSection(sections[2]));
    return out;
}

QString ExcelDateFormat(const QString& displayFormat) {
    QString out;
    LiteralWriter literal(out, datePlain);
    for (qsizetype i = 0; i < displayFormat.size();) {
        const QChar c = displayFormat[i];
        if (c == u'\'') {
            i = ReadQuoted(displayFormat, i, literal);
            continue;
        }
        if (c == u'A' || c == u'a') {
            literal.Flush();
            out += QStringLiteral("AM/PM");
            const bool pair = i + 1 < displayFormat.size() &&
                              (displayFormat[i + 1] == u'P' || displayFormat[i + 1] == u'p');
            i += pair ? 2 : 1;
            continue;
        }
        const qsizetype n = RunLength(displayFormat, i);
        const QString code = DateCode(c, n);
        if (!code.isEmpty()) {
            literal.Flush();
            out += code;
        } else if (c != u't') { // time zones have no Excel code
            literal.Add(QString(n, c));
        }
        i += n;
    }
    literal.Flush();
    return out;
}

TRepExportExcel::TRepExportExcel(ActionList* list, const QString& name) : Action(list, name) {
    SetOnExecute([this] { Run(); });
    SetOnUpdate([this](Action& self) {
        DataGrid* shown = Grid();
        self.SetEnabled(shown && shown->GetDataSet());
    });
}

void TRepExportExcel::SetSource(QWidget* value) {
    source = value;
    grid = SourceGrid(value);
}

DataGrid* TRepExportExcel::Grid() {
    if (!grid && source)
        grid = SourceGrid(source);
    return grid;
}

void TRepExportExcel::SetFileNameProvider(FileNameProvider provider) {
    Provider() = std::move(provider);
}

void TRepExportExcel::Run() {
    DataGrid* shown = Grid();
    if (!shown)
        return;
    const QString suggested = SuggestedName(title);
    const QString chosen = Provider() ? Provider()(shown->window(), suggested)
                                      : AskFileName(shown->window(), suggested);
    if (!chosen.isEmpty())
        ExportTo(chosen);
}

bool TRepExportExcel::ExportTo(const QString& fileName) {
    QString target = fileName;
    if (!target.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        target += QStringLiteral(".xlsx");
    DataGrid* shown = Grid();
    if (!shown)
        return false;
    const GridTable table(shown);
    QString error = CheckSize(table, exportTitle);
    if (error.isEmpty()) {
        const ExportOptions options{title, exportTitle, exportFormat};
        WriteWorkbook(table, options, target, error);
    }
    if (!error.isEmpty())
        qnMsgBox(error, exportCaption, MsgBox::IconError);
    return error.isEmpty();
}
