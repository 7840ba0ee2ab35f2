/*
 * Writes the rows of a grid to an .xlsx workbook with libxlsxwriter, as plain texts or as typed
 * cells. The command asks for a file name, wraps the grid in a table view, checks it against the
 * sheet limits and has the workbook built in a temporary file that replaces the target at the end.
 * Within the sheet one row counter runs downwards, and the totals and page setup derive their
 * positions from it, so the order of the writing steps matters. Failures travel back as an error
 * text; false with an empty text means the user cancelled.
 */
#include "platform/hostlib/TRepExportExcel.h"

#include "platform/hostlib/ExcelFormats.h"
#include "platform/hostlib/GridTable.h"
#include "platform/hostlib/HostServices.h"
#include "platform/toolkit/DataGrid.h"
#include "platform/toolkit/LongWork.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr double firstExcelDate = 61;         // 1900-03-01: earlier serials are off by a day
constexpr double pastLastExcelDate = 2958466; // 10000-01-01
// Excel's limit for the characters of one cell; libxlsxwriter refuses a longer string.
constexpr qsizetype maxCellText = 32767;
// Rows written between two looks at the window: often enough to answer, rare enough to cost
// nothing beside the writing.
constexpr int rowsPerStep = 512;

// Texts bound for the workbook are cut to the cell limit here. When the cut falls inside a
// surrogate pair, the high half left at the end is dropped too, since alone it has no valid UTF-8
// form.
QByteArray Utf8(const QString& text) {
    QString cut = text.left(maxCellText);
    if (!cut.isEmpty() && cut.back().isHighSurrogate())
        cut.chop(1);
    return cut.toUtf8();
}

constexpr int paperA4 = 9;
// A4 portrait less Excel's default margins (0.7 inch each side), in screen pixels.
constexpr int portraitPixels = int((8.27 - 1.4) * 96);

// A grid's pixels as Excel's column width (characters of the default font).
double ColumnWidth(int pixels) {
    // Seven pixels a character plus five of padding: 75 pixels give 10 characters. Narrow columns
    // scale evenly instead, and both formulas give 1 at 12 pixels, so there is no jump and no
    // negative width.
    return pixels <= 12 ? pixels / 12.0 : (pixels - 5) / 7.0;
}

// Excel's sheet names: at most 31 characters, none of []:*?/\, no quote at either end.
QString SheetName(const QString& title) {
    // Built in UTF-32 so that cutting to 31 characters cannot split a surrogate pair.
    std::u32string name;
    for (const char32_t c : title.toUcs4())
        if (std::u32string_view(U"[]:*?/\\").find(c) == std::u32string_view::npos &&
            QChar::isPrint(c))
            name += c;
    const size_t first = name.find_first_not_of(U'\'');
    const size_t last = name.find_last_not_of(U'\'');
    // A title of nothing but quotes, or one emptied by the filter above, has no first character to
    // keep and ends as "Sheet1".
    name = first == std::u32string::npos ? std::u32string() : name.substr(first, last - first + 1);
    name = name.substr(0, 31);
    return name.empty() ? QStringLiteral("Sheet1")
                        : QString::fromUcs4(name.data(), qsizetype(name.size()));
}

// The title names the sheet even when withTitle is off. withFormats decides between typed cells
// and plain texts for the whole sheet, totals included.
struct ExportOptions {
    QString title;
    bool withTitle = false;
    bool withFormats = false;
};

// Fills one worksheet of a workbook it does not own: the caller closes or frees the book, which
// also releases the sheet and every format made here. Meant for a single Write call, since each
// format and row is laid down once.
class SheetWriter {
public:
    SheetWriter(const GridTable& table, const ExportOptions& options, lxw_workbook* book)
        : table(table), options(options), book(book) {
        const QByteArray name = Utf8(SheetName(options.title));
        // The cut to 31 characters can leave a quote at the end again. A name the library still
        // refuses is replaced by null, which makes it choose a default name.
        const bool valid = workbook_validate_sheet_name(book, name.constData()) == LXW_NO_ERROR;
        sheet = workbook_add_worksheet(book, valid ? name.constData() : nullptr);
        // One entry per table column in the same order, as the cell writers index this list by
        // column number.
        for (const GridTableColumn& column : table.Columns())
            columnFormats.push_back(ColumnFormat(column));
    }

    // False when the user cancelled part-way.
    bool Write(LongWork& work) {
        // Zero-based. With a title and ten rows: title in 0, column titles in 1, data in 2 to 11,
        // totals in 12.
        lxw_row_t row = 0;
        if (options.withTitle && !options.title.isEmpty())
            WriteTitle(row++);
        WriteColumnTitles(row++);
        // The counter already stands on the first data row, so everything above it stays in view
        // while scrolling.
        worksheet_freeze_panes(sheet, row, 0);
        for (int position = 0; position < table.RowCount(); ++position, ++row) {
            // Asked at rows 0, 512, 1024 and so on. Stopping here leaves a half-filled sheet,
            // which the caller must discard.
            if (position % rowsPerStep == 0 && !work.Next(position))
                return false;
            WriteRow(row, position);
        }
        // The counter is now one past the last data row, so going back by the row count finds the
        // first one, title row or not.
        const lxw_row_t firstRow = row - lxw_row_t(table.RowCount());
        WriteTotals(row++, firstRow);
        for (int c = 0; c < table.ColumnCount(); ++c)
            worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c),
                                 ColumnWidth(table.Columns()[size_t(c)].width), nullptr);
        // The counter has passed the totals as well: in the example of ten rows with a title, 13 -
        // 10 - 2 gives 1, the row of the column titles.
        SetUpPages(row - lxw_row_t(table.RowCount()) - 2);
        return true;
    }

private:
    // On paper: A4, across when the columns are wider than a portrait page, one page wide,
    // the title rows (through the column titles) repeated on every page.
    void SetUpPages(lxw_row_t columnTitles) {
        worksheet_set_paper(sheet, paperA4);
        if (table.TotalWidth() > portraitPixels)
            worksheet_set_landscape(sheet);
        // One page across; the zero leaves the number of pages down open.
        worksheet_fit_to_pages(sheet, 1, 0);
        worksheet_repeat_rows(sheet, 0, columnTitles);
    }

    // The last row: the count and the sums, as the list's footer shows them. With typed
    // cells the sums are SUM formulas over their columns (their results cached), so the
    // sheet stays right when the user edits it.
    void WriteTotals(lxw_row_t row, lxw_row_t first) {
        const ListTotals totals = table.Totals();
        lxw_format* label = workbook_add_format(book);
        format_set_bold(label);
        // SUM would skip cells written as text, and without rows the range would run backwards
        // from first to row - 1. In both cases the totals are written as texts.
        const bool formulas = options.withFormats && table.RowCount() > 0;
        for (const ColumnTotal& total : totals.columns) {
            const int c = table.ColumnOf(total);
            // This total's column is not in the table, so there is no cell to put it in.
            if (c < 0)
                continue;
            if (!formulas) {
                worksheet_write_string(sheet, row, lxw_col_t(c), Utf8(total.text).constData(),
                                       label);
                continue;
            }
            char range[64];
            // Three rows from row index 2 in column index 1 give "B3:B5", as the library turns
            // zero-based positions into Excel's names.
            lxw_rowcol_to_range(range, first, lxw_col_t(c), row - 1, lxw_col_t(c));
            const QByteArray sum = QByteArray("=SUM(") + range + ")";
            // The value goes along as the stored result, so that a program which does not
            // recalculate on opening still shows the sum.
            worksheet_write_formula_num(sheet, row, lxw_col_t(c), sum.constData(),
                                        TotalFormat(table.Columns()[size_t(c)]), total.value);
        }
        // The count goes into the first column that has no sum of its own. When every column has
        // one, no count is written.
        for (int c = 0; c < table.ColumnCount(); ++c) {
            if (totals.Of(table.Columns()[size_t(c)].gridColumn))
                continue;
            const QByteArray text = Utf8(QStringLiteral("合计 %1 条").arg(totals.count));
            if (!formulas) {
                worksheet_write_string(sheet, row, lxw_col_t(c), text.constData(), label);
                return;
            }
            char range[64];
            lxw_rowcol_to_range(range, first, lxw_col_t(c), row - 1, lxw_col_t(c));
            // For three rows this reads ="合计 "&ROWS(A3:A5)&" 条". ROWS counts the rows of the range
            // whether their cells are filled or not, so null values do not lower the count.
            const QByteArray count =
                QByteArray("=\"合计 \"&ROWS(") + range + QByteArray(")&\" 条\"");
            worksheet_write_formula_str(sheet, row, lxw_col_t(c), count.constData(), label,
                                        text.constData());
            return;
        }
    }

    // Makes a format of its own rather than using the shared ones from Format, because setting
    // bold on a shared one would turn the data cells bold too.
    lxw_format* TotalFormat(const GridTableColumn& column) {
        lxw_format* format = workbook_add_format(book);
        format_set_bold(format);
        const QString number = ExcelNumberFormat(column.format);
        if (!number.isEmpty())
            format_set_num_format(format, Utf8(number).constData());
        return format;
    }

    void WriteTitle(lxw_row_t row) {
        lxw_format* format = workbook_add_format(book);
        format_set_bold(format);
        format_set_font_size(format, 14);
        format_set_align(format, LXW_ALIGN_CENTER);
        const QByteArray text = Utf8(options.title);
        // The library refuses to merge a single cell, so a table of one column gets a plain cell.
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
        format_set_align(format, LXW_ALIGN_VERTICAL_CENTER);
        format_set_border(format, LXW_BORDER_THIN);
        format_set_text_wrap(format); // a long title wraps instead of spilling over its column
        for (int c = 0; c < table.ColumnCount(); ++c)
            worksheet_write_string(sheet, row, lxw_col_t(c),
                                   Utf8(table.Columns()[size_t(c)].title).constData(), format);
    }

    void WriteRow(lxw_row_t row, int position) {
        for (int c = 0; c < table.ColumnCount(); ++c) {
            // A null stays an empty cell, distinct from a zero. In text mode WriteText decides by
            // the text alone.
            if (options.withFormats && table.IsNull(c, position))
                continue;
            // Without formats each column is treated as text, whatever its kind.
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
        // No cell is made for an empty text, which keeps the file smaller and the cell truly
        // blank.
        if (!text.isEmpty())
            worksheet_write_string(sheet, row, lxw_col_t(column), Utf8(text).constData(), nullptr);
    }

    void WriteNumber(lxw_row_t row, int column, int position) {
        const double value = table.Number(column, position);
        // A workbook cell cannot hold infinity or NaN as a number, so the grid's text stands in.
        if (!std::isfinite(value)) {
            WriteText(row, column, position);
            return;
        }
        worksheet_write_number(sheet, row, lxw_col_t(column), value, columnFormats[size_t(column)]);
    }

    void WriteDate(lxw_row_t row, int column, int position) {
        const double days = table.Number(column, position);
        // Written as a negated range so that NaN, which fails both comparisons, also takes the
        // text path. Dates outside the range keep the text the grid shows, as Excel would show
        // them wrongly or not at all.
        if (!(days >= firstExcelDate && days < pastLastExcelDate)) {
            WriteText(row, column, position);
            return;
        }
        lxw_format* format = columnFormats[size_t(column)];
        // For example 45292 shows the date alone, while 45292.5 shows 12:00:00 with it.
        if (!format) // without a format of its own, a date shows its time only when it has one
            format = Format(days == std::floor(days) ? QStringLiteral("yyyy-mm-dd")
                                                     : QStringLiteral("yyyy-mm-dd hh:mm:ss"));
        // Excel stores a date as a day count; only the format makes it look like one.
        worksheet_write_number(sheet, row, lxw_col_t(column), days, format);
    }

    // Null has two meanings here: for a number it is Excel's General format, for a date it tells
    // WriteDate to choose by the cell's value.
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
        // Dates without a column format ask for one cell by cell. Without this lookup a long list
        // would add a format object to the workbook for every such row.
        auto found = formats.find(numberFormat);
        if (found != formats.end())
            return found->second;
        lxw_format* format = workbook_add_format(book);
        format_set_num_format(format, Utf8(numberFormat).constData());
        formats.emplace(numberFormat, format);
        return format;
    }

    // Table and options are only referred to, so both must outlive the writer.
    const GridTable& table;
    const ExportOptions& options;
    lxw_workbook* book;
    lxw_worksheet* sheet = nullptr;
    std::map<QString, lxw_format*> formats;
    std::vector<lxw_format*> columnFormats; // per column; null: General, or a date by its cell
};

const QString exportCaption = QStringLiteral("导出");

// The temporary file is private to its owner; the export is an ordinary document.
void GiveNormalFileMode(const QString& path) {
#ifdef Q_OS_UNIX
    // The mask can only be read by setting it, hence the zero and the immediate restore. With a
    // mask of 022 the file gets mode 0644.
    const mode_t mask = umask(0);
    umask(mask);
    chmod(QFile::encodeName(path).constData(), 0666 & ~mask);
#else
    Q_UNUSED(path);
#endif
}

// Writes the workbook into a new file beside the target, then moves it over the target.
// False with an empty error when the user cancelled: no file is left.
bool WriteWorkbook(const GridTable& table, const ExportOptions& options, const QString& target,
                   QString& error) {
    const QFileInfo info(target);
    // Placed in the target's own folder so that the final rename stays within one file system. The
    // leading dot hides it on Unix, and the X's become a unique part.
    QTemporaryFile part(info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                        QStringLiteral(".XXXXXX"));
    if (!part.open()) {
        error =
            QStringLiteral("导出失败：无法创建文件“%1”。").arg(QDir::toNativeSeparators(target));
        return false;
    }
    // Closes the handle but keeps the file, as libxlsxwriter opens it by name. Until auto-removal
    // is switched off below, each return deletes it.
    part.close();
    lxw_workbook* book = workbook_new(QFile::encodeName(part.fileName()).constData());
    if (!book) {
        error = QStringLiteral("导出失败：内存不足。");
        return false;
    }
    LongWork work(exportCaption, table.RowCount());
    if (!SheetWriter(table, options, book).Write(work)) {
        // Frees the book without writing it. The error stays empty, which tells the caller that
        // this was a cancel.
        lxw_workbook_free(book);
        return false;
    }
    work.Finish(); // the workbook is zipped at close: the wait cursor alone says it
    // The file is actually written here. The library frees the book whether this succeeds or not,
    // so it must not be touched or freed afterwards.
    if (workbook_close(book) != LXW_NO_ERROR) {
        error =
            QStringLiteral("导出失败：写入文件“%1”时出错。").arg(QDir::toNativeSeparators(target));
        return false;
    }
    // Done before the rename, so that the target appears with its final mode.
    GiveNormalFileMode(part.fileName());
    std::error_code failed;
    // This rename replaces an existing target, where QFile::rename would refuse.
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

// Answers an empty text when the table fits. The sum is made in 64 bits so that it cannot
// overflow. Without a title row 1048574 rows just fit, with one they do not.
QString CheckSize(const GridTable& table, bool withTitle) {
    const qint64 rows = qint64(table.RowCount()) + 2 + (withTitle ? 1 : 0); // titles, totals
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

// Leaves out the characters Windows forbids in file names, so "a/b:c" suggests "abc.xlsx". A name
// with nothing visible left becomes "列表".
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

// Applying this twice changes nothing, so Run can rebuild the name ExportTo wrote. "list.XLSX" is
// kept, "list.csv" becomes "list.csv.xlsx".
QString ExportTarget(const QString& fileName) {
    if (fileName.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        return fileName;
    return fileName + QStringLiteral(".xlsx");
}

// One provider for all export actions of the process, created empty at first use.
TRepExportExcel::FileNameProvider& Provider() {
    static TRepExportExcel::FileNameProvider provider;
    return provider;
}

} // namespace

TRepExportExcel::TRepExportExcel(ActionList* list, const QString& name) : Action(list, name) {
    SetOnExecute([this] { Run(); });
    // Looks the grid up at each update, so the command follows a grid or data set that comes or
    // goes later.
    SetOnUpdate([this](Action& self) {
        DataGrid* shown = Grid();
        self.SetEnabled(shown && shown->GetDataSet());
    });
}

void TRepExportExcel::SetSource(QWidget* value) {
    source = value;
    grid = SourceGrid(value);
}

// The grid pointer clears itself when the grid is destroyed, and it is null when the source held
// no grid yet. Either way the source is searched again.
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
    // An empty name is a cancelled dialog. After a failed export ExportTo has already shown its
    // box, so nothing is added here.
    if (chosen.isEmpty() || !ExportTo(chosen))
        return;
    qnMsgBox(QStringLiteral("已导出到 %1").arg(QDir::toNativeSeparators(ExportTarget(chosen))),
             exportCaption, MsgBox::IconInformation);
}

bool TRepExportExcel::ExportTo(const QString& fileName) {
    const QString target = ExportTarget(fileName);
    DataGrid* shown = Grid();
    if (!shown)
        return false;
    const GridTable table(shown);
    // Checked before any file is created; an oversized list leaves the target untouched.
    QString error = CheckSize(table, exportTitle);
    bool written = false;
    if (error.isEmpty()) {
        const ExportOptions options{title, exportTitle, exportFormat};
        written = WriteWorkbook(table, options, target, error);
    }
    // A cancel comes back with an empty error and so shows no box.
    if (!error.isEmpty())
        qnMsgBox(error, exportCaption, MsgBox::IconError);
    return written;
}
