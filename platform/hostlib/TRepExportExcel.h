#pragma once

#include "platform/toolkit/Action.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class DataGrid;

// Export of the list shown to an Excel workbook (.xlsx): a command like any other, so a form
// binds it to a button. Running it asks for a file name and writes one sheet:
//   - with ExportTitle, a first row holding the title;
//   - a row of column titles (bold), then the rows in the data set's current order;
//   - the visible columns in grid order; check-box columns are left out;
//   - code lists written as their texts; with ExportFormat, numbers as numbers carrying
//     the field's display format in Excel's notation and date-times as dates, without it
//     every cell as the text the grid shows;
//   - column widths after the grid's; column titles wrap within their columns;
//   - on paper A4, landscape when the columns are wider than a portrait page, one page
//     wide, the title rows repeated on every page.
// After the file is written the user is told where ("已导出到 …"); the file gets the
// user's normal file mode.
// The file appears only complete: it is written beside the target and moved over it at the
// end, so a failure leaves no file claiming to be the export (nor harms an older one).
class TRepExportExcel : public Action {
    Q_OBJECT
public:
    // Answers the chosen file name, or an empty text when the user cancelled.
    using FileNameProvider = std::function<QString(QWidget* parent, const QString& suggested)>;

    TRepExportExcel(ActionList* list, const QString& name);

    // A DataGrid, or a widget (a list frame) holding one named "DBGridEh1".
    void SetSource(QWidget* source);
    QWidget* Source() const { return source; }
    void SetTitle(const QString& value) { title = value; }
    QString Title() const { return title; }

    bool ExportTitle() const { return exportTitle; }
    void SetExportTitle(bool on) { exportTitle = on; }
    bool ExportFormat() const { return exportFormat; }
    void SetExportFormat(bool on) { exportFormat = on; }

    // Writes the source's list to the file (".xlsx" added when missing). A failure is shown
    // to the user in an error box and answers false. A long list shows its progress and may
    // be cancelled: false, no box, no file.
    bool ExportTo(const QString& fileName);

    // Replaces the save dialog, e.g. in tests; null brings the dialog back.
    static void SetFileNameProvider(FileNameProvider provider);

private:
    void Run();
    DataGrid* Grid();

    QPointer<QWidget> source;
    QPointer<DataGrid> grid;
    QString title;
    bool exportTitle = false;
    bool exportFormat = false;
};
