#pragma once

#include "platform/toolkit/Action.h"
#include "platform/toolkit/ColumnTotals.h"

#include <QFont>
#include <QPageLayout>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class DataGrid;
class GridTable;
class QPainter;
class QPrinter;

// The list laid out on pages: on each page the title, the header line (books, dates, user,
// time), the column titles and as many rows as fit in the screen's row colours, then
// "第 n 页 共 m 页" at the foot; the last page ends with the totals row (count and sums). Every
// cell prints whole: a column narrower than its texts widens to them, and a list wider than the
// page is shrunk to its width. An empty list still prints one page of titles.
class ListPrintout {
public:
    ListPrintout(const GridTable& table, const QString& title, const QString& header = {});

    // Lays the pages out for the painter's device; area is the printable rectangle in the
    // painter's coordinates. Call again when the device or its page changes.
    void Layout(QPainter& painter, const QRectF& area);
    int PageCount() const;
    int FirstRow(int page) const; // 0-based position in the list's current order
    int RowsOnPage(int page) const;
    void PaintPage(QPainter& painter, int page) const; // 0-based

private:
    void MeasureColumns(QPaintDevice* device);
    void PaintTitle(QPainter& painter) const;
    void PaintColumnTitles(QPainter& painter, double top) const;
    void PaintRow(QPainter& painter, int position, double top) const;
    void PaintTotals(QPainter& painter, double top) const;
    QString TotalText(int column) const;
    void PaintFoot(QPainter& painter, int page) const;
    QRectF Cell(int column, double top, double height) const;

    const GridTable& table;
    QString title;
    QString header;
    QRectF area;
    double scale = 1;     // device units per layout unit
    double pageWidth = 0; // in layout units, as are the heights
    double pageHeight = 0;
    double titleHeight = 0;
    double headerHeight = 0;
    double headHeight = 0;
    double rowHeight = 0;
    double footHeight = 0;
    int rowsPerPage = 1;
    std::vector<double> lefts; // column edges, one more than columns
    QFont titleFont;
    QFont headFont;
    QFont bodyFont;
    ListTotals totals;
    int labelColumn = -1; // where "合计 n 条" stands: the first column without a sum
};

// Prints the list on the printer: every page, or the printer's page range when it has one.
// A printer without a document name gets the title as its name. False when the printer
// cannot be painted on. Many pages show their progress; a cancel aborts the job (true: the
// user's choice, not a failure).
bool PrintList(const GridTable& table, const QString& title, QPrinter* printer,
               const QString& header = {});

// The orientation in which the list fits a portrait page's width best.
QPageLayout::Orientation ListOrientation(const GridTable& table, const QPageLayout& portrait);

// Print with preview of the list shown, as a command a form binds to a button. Running it
// opens the print preview (through ShowModal, so tests drive it) of the source's list under
// the title; printing from the preview goes to the printer chosen there.
class TRepPrintAction : public Action {
    Q_OBJECT
public:
    TRepPrintAction(ActionList* list, const QString& name);

    // A DataGrid, or a widget (a list frame) holding one named "DBGridEh1".
    void SetSource(QWidget* source);
    QWidget* Source() const { return source; }
    void SetTitle(const QString& value) { title = value; }
    QString Title() const { return title; }
    // Asked at each printing for the header line under the title.
    void SetHeader(std::function<QString()> source) { header = std::move(source); }
    QString Header() const { return header ? header() : QString(); }

    // Prints the source's list on the printer (e.g. one set to PDF output); false without a
    // source or when the printer cannot be painted on.
    bool PrintTo(QPrinter* printer);

private:
    void Run();
    DataGrid* Grid();

    QPointer<QWidget> source;
    QPointer<DataGrid> grid;
    QString title;
    std::function<QString()> header;
};
