/*
 * Prints a grid's rows as a ruled list with column titles, totals and page numbers, reached
 * through a print preview. A printout object first measures the texts on the target device and
 * derives column edges, a scale and the rows per page; painting any page then only reads these
 * figures, so the layout step has to come first. The print function drives it page by page within
 * the printer's chosen range. The action supplies the grid, the title and the header line, and
 * repeats the whole job each time the preview asks for pages.
 */
#include "platform/hostlib/TRepPrintAction.h"

#include "platform/hostlib/GridTable.h"
#include "platform/hostlib/HostServices.h"
#include "platform/toolkit/DataGrid.h"
#include "platform/toolkit/LongWork.h"
#include "platform/toolkit/ModalRunner.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace {

// Grid widths are pixels at this density; the layout converts them to the device's units.
constexpr double screenDpi = 96;
constexpr double bodyPoints = 9;
constexpr double titlePoints = 14;
const QColor titleBackground(230, 230, 230);

// The list's own face (the forms' 宋体), so that paper shows the glyphs the screen does.
QFont PrintFont(const QFont& face, double points, bool bold) {
    QFont font = face;
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

double CellPadding(const QFontMetricsF& metrics) {
    return metrics.averageCharWidth() / 2;
}

// One line of text in a cell, line breaks flattened; the column is wide enough for it.
void DrawCellText(QPainter& painter, const QRectF& cell, const QString& text,
                  Qt::Alignment alignment) {
    // Measured on the painter's own device, so the padding matches the one MeasureColumns allowed
    // for.
    const double pad = CellPadding(QFontMetricsF(painter.font(), painter.device()));
    QString line = text;
    line.replace(u'\n', u' ').replace(u'\r', u' ');
    painter.drawText(cell.adjusted(pad, 0, -pad, 0),
                     int(alignment | Qt::AlignVCenter) | Qt::TextSingleLine | Qt::TextDontClip,
                     line);
}

// Flattens breaks the same way as DrawCellText. The two must agree, or the measured width would
// differ from the drawn one.
QString OneLine(QString text) {
    return text.replace(u'\n', u' ').replace(u'\r', u' ');
}

} // namespace

ListPrintout::ListPrintout(const GridTable& table, const QString& title, const QString& header)
    : table(table), title(title), header(header),
      titleFont(PrintFont(table.Font(), titlePoints, true)),
      headFont(PrintFont(table.Font(), bodyPoints, true)),
      bodyFont(PrintFont(table.Font(), bodyPoints, false)), totals(table.Totals()) {
    // The first column without a sum carries the count. When every column has one, labelColumn
    // stays negative and no count is printed.
    for (int c = 0; c < table.ColumnCount() && labelColumn < 0; ++c)
        if (!totals.Of(table.Columns()[size_t(c)].gridColumn))
            labelColumn = c;
}

// Serves both measuring and painting, so the totals row is sure to fit its columns.
QString ListPrintout::TotalText(int column) const {
    if (column == labelColumn)
        return QStringLiteral("合计 %1 条").arg(totals.count);
    const ColumnTotal* total = totals.Of(table.Columns()[size_t(column)].gridColumn);
    return total ? total->text : QString();
}

void ListPrintout::MeasureColumns(QPaintDevice* device) {
    // At 600 dpi one grid pixel is 6.25 device units, so a column of 100 pixels is at least 625
    // wide.
    const double pixel = device->logicalDpiX() / screenDpi;
    const QFontMetricsF head(headFont, device);
    const QFontMetricsF body(bodyFont, device);
    // Holds one edge more than there are columns: column c runs from lefts[c] to lefts[c + 1], and
    // the last entry is the list's full width.
    lefts.assign(1, 0.0);
    for (int c = 0; c < table.ColumnCount(); ++c) {
        const GridTableColumn& column = table.Columns()[size_t(c)];
        double width = head.horizontalAdvance(OneLine(column.title)) + 2 * CellPadding(head);
        width = std::max(width, head.horizontalAdvance(TotalText(c)) + 2 * CellPadding(head));
        // Every row is measured, not just those of one page, so a column has the same width
        // throughout and no text is cut.
        for (int position = 0; position < table.RowCount(); ++position)
            width = std::max(width, body.horizontalAdvance(OneLine(table.Text(c, position))) +
                                        2 * CellPadding(body));
        lefts.push_back(lefts.back() + std::max(column.width * pixel, std::ceil(width)));
    }
}

void ListPrintout::Layout(QPainter& painter, const QRectF& printable) {
    area = printable;
    QPaintDevice* device = painter.device();
    MeasureColumns(device);
    const double headerWidth = QFontMetricsF(bodyFont, device).horizontalAdvance(header);
    // The page is laid out at full size and shrunk to fit. With 4000 units of paper and 5000 of
    // columns the scale is 0.8, and a paper height of 6000 holds 7500 layout units. As the paper
    // width is among the maxima, a narrow list is not enlarged.
    pageWidth = std::max({area.width(), lefts.back(), headerWidth});
    scale = pageWidth > 0 ? area.width() / pageWidth : 1;
    pageHeight = area.height() / scale;

    const double body = QFontMetricsF(bodyFont, device).height();
    titleHeight = QFontMetricsF(titleFont, device).height() * 2;
    headerHeight = header.isEmpty() ? 0 : body * 1.5;
    headHeight = QFontMetricsF(headFont, device).height() * 1.8;
    rowHeight = body * 1.5;
    footHeight = body * 2;
    // Every page keeps a row's room, so that the totals fit under the last row.
    const double free =
        pageHeight - titleHeight - headerHeight - headHeight - footHeight - rowHeight;
    // At least one row even on tiny paper: zero would make PageCount divide by zero.
    rowsPerPage = std::max(1, int(std::floor(free / rowHeight)));
}

int ListPrintout::PageCount() const {
    // Rounds up: 101 rows at 50 a page take 3 pages. An empty list still gets one, with its titles
    // and totals.
    return std::max(1, (table.RowCount() + rowsPerPage - 1) / rowsPerPage);
}

int ListPrintout::FirstRow(int page) const {
    return std::min(page * rowsPerPage, table.RowCount());
}

int ListPrintout::RowsOnPage(int page) const {
    if (page < 0 || page >= PageCount())
        return 0;
    // The last page takes what is left: with 101 rows at 50 a page, page index 2 has one row.
    return std::min(rowsPerPage, table.RowCount() - FirstRow(page));
}

QRectF ListPrintout::Cell(int column, double top, double height) const {
    return QRectF(lefts[size_t(column)], top, lefts[size_t(column) + 1] - lefts[size_t(column)],
                  height);
}

void ListPrintout::PaintPage(QPainter& painter, int page) const {
    painter.save();
    // Moved before scaling, so that the offset counts in device units and is not shrunk.
    painter.translate(area.topLeft());
    painter.scale(scale, scale);
    QPen line(Qt::black);
    // Lines are one screen pixel wide before scaling; they shrink along with the page.
    line.setWidthF(painter.device()->logicalDpiX() / screenDpi);
    painter.setPen(line);
    PaintTitle(painter);
    const double top = titleHeight + headerHeight;
    PaintColumnTitles(painter, top);
    const int first = FirstRow(page);
    for (int i = 0; i < RowsOnPage(page); ++i)
        PaintRow(painter, first + i, top + headHeight + i * rowHeight);
    // The totals follow the last row directly and use the row's room that Layout kept free on
    // every page.
    if (page == PageCount() - 1)
        PaintTotals(painter, top + headHeight + RowsOnPage(page) * rowHeight);
    PaintFoot(painter, page);
    painter.restore();
}

void ListPrintout::PaintTitle(QPainter& painter) const {
    painter.setFont(titleFont);
    painter.drawText(QRectF(0, 0, pageWidth, titleHeight), Qt::AlignCenter | Qt::TextSingleLine,
                     title);
    if (header.isEmpty())
        return;
    painter.setFont(bodyFont);
    painter.drawText(QRectF(0, titleHeight, pageWidth, headerHeight),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, header);
}

void ListPrintout::PaintColumnTitles(QPainter& painter, double top) const {
    painter.setFont(headFont);
    for (int c = 0; c < table.ColumnCount(); ++c) {
        const QRectF cell = Cell(c, top, headHeight);
        // Filled before the frame is drawn, as the fill would otherwise cover part of the line.
        painter.fillRect(cell, titleBackground);
        painter.drawRect(cell);
        DrawCellText(painter, cell, table.Columns()[size_t(c)].title, Qt::AlignHCenter);
    }
}

void ListPrintout::PaintRow(QPainter& painter, int position, double top) const {
    painter.setFont(bodyFont);
    // Text is drawn in the pen's colour, so the line pen is kept and set again before each frame
    // and at the end. Otherwise the frames would take the colour of the text before them.
    const QPen line = painter.pen();
    for (int c = 0; c < table.ColumnCount(); ++c) {
        const QRectF cell = Cell(c, top, rowHeight);
        const DataGridCellParams colours = table.Colours(c, position);
        painter.fillRect(cell, colours.background);
        painter.setPen(line);
        painter.drawRect(cell);
        const Qt::Alignment horizontal =
            table.Columns()[size_t(c)].alignment & Qt::AlignHorizontal_Mask;
        painter.setPen(colours.foreground);
        DrawCellText(painter, cell, table.Text(c, position), horizontal);
    }
    painter.setPen(line);
}

void ListPrintout::PaintTotals(QPainter& painter, double top) const {
    painter.setFont(headFont);
    for (int c = 0; c < table.ColumnCount(); ++c) {
        const QRectF cell = Cell(c, top, rowHeight);
        painter.fillRect(cell, titleBackground);
        painter.drawRect(cell);
        DrawCellText(painter, cell, TotalText(c),
                     c == labelColumn ? Qt::AlignLeft : Qt::AlignRight);
    }
}

void ListPrintout::PaintFoot(QPainter& painter, int page) const {
    painter.setFont(bodyFont);
    const QString text = QStringLiteral("第 %1 页 共 %2 页").arg(page + 1).arg(PageCount());
    // Placed from the bottom of the page, so the number stays put however few rows the page has.
    painter.drawText(QRectF(0, pageHeight - footHeight, pageWidth, footHeight),
                     Qt::AlignCenter | Qt::TextSingleLine, text);
}

bool PrintList(const GridTable& table, const QString& title, QPrinter* printer,
               const QString& header) {
    if (!printer)
        return false;
    if (printer->docName().isEmpty())
        printer->setDocName(title);
    QPainter painter;
    if (!painter.begin(printer))
        return false;
    ListPrintout printout(table, title, header);
    // Starts at zero because a QPrinter's painter has its origin at the corner of the printable
    // area, margins already excluded.
    const QRect paintRect = printer->pageLayout().paintRectPixels(printer->resolution());
    printout.Layout(painter, QRectF(QPointF(0, 0), QSizeF(paintRect.size())));
    const int count = printout.PageCount();
    // Printer pages count from 1, and 0 means no limit. Asking for 2 to 9 of 5 pages prints
    // indexes 1 to 4.
    const int first = printer->fromPage() > 0 ? std::min(printer->fromPage(), count) - 1 : 0;
    const int last = printer->toPage() > 0 ? std::min(printer->toPage(), count) - 1 : count - 1;
    LongWork work(QStringLiteral("打印"), last - first + 1);
    for (int page = first; page <= last; ++page) {
        if (!work.Next(page - first)) {
            printer->abort(); // a cancelled job prints nothing rather than a part
            // A cancel is no failure: answering true keeps the caller from showing its error box.
            return true;
        }
        // begin() has already opened the first sheet, so only later pages ask for a new one.
        if (page > first && !printer->newPage())
            return false;
        printout.PaintPage(painter, page);
    }
    return painter.end();
}

QPageLayout::Orientation ListOrientation(const GridTable& table, const QPageLayout& portrait) {
    // Converted to points, 72 to the inch: 1000 pixels are 750 points. The layout passed in must
    // be portrait for the comparison to hold.
    const double listPoints = table.TotalWidth() * 72 / screenDpi;
    const double portraitPoints = portrait.paintRect(QPageLayout::Point).width();
    return listPoints > portraitPoints ? QPageLayout::Landscape : QPageLayout::Portrait;
}

TRepPrintAction::TRepPrintAction(ActionList* list, const QString& name) : Action(list, name) {
    SetOnExecute([this] { Run(); });
    SetOnUpdate([this](Action& self) {
        DataGrid* shown = Grid();
        self.SetEnabled(shown && shown->GetDataSet());
    });
}

void TRepPrintAction::SetSource(QWidget* value) {
    source = value;
    grid = SourceGrid(value);
}

DataGrid* TRepPrintAction::Grid() {
    if (!grid && source)
        grid = SourceGrid(source);
    return grid;
}

bool TRepPrintAction::PrintTo(QPrinter* printer) {
    DataGrid* shown = Grid();
    // The temporary table lives until PrintList returns, which is as long as the printout refers
    // to it.
    return shown && PrintList(GridTable(shown), title, printer, Header());
}

void TRepPrintAction::Run() {
    DataGrid* shown = Grid();
    if (!shown)
        return;
    const GridTable table(shown);
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    printer.setPageSize(QPageSize(QPageSize::A4));
    // Portrait is set first because ListOrientation measures the printer's current layout.
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageOrientation(ListOrientation(table, printer.pageLayout()));
    QPrintPreviewDialog preview(&printer, shown->window());
    preview.setObjectName(QStringLiteral("PrintPreview"));
    preview.setWindowTitle(QStringLiteral("打印预览"));
    const QString headerLine = Header();
    // Called for each refresh of the preview and again for the real print, with the same table and
    // header each time. The locals are captured by reference, so ShowModal must not return before
    // the dialog is done.
    connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&](QPrinter* target) {
        if (!PrintList(table, title, target, headerLine))
            qnMsgBox(QStringLiteral("打印失败：无法在打印机上输出列表。"), QStringLiteral("打印"),
                     MsgBox::IconError);
    });
    ShowModal(&preview);
}
