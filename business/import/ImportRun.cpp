/*
 * Stores the ticked rows of a preview one by one through the type's edit form and writes the rows
 * that failed to a CSV file. RunImport calls ImportOneRow for each ticked row it reaches and
 * collects the ids, or the line numbers and reasons. WriteFailedRows uses those line numbers to
 * fetch the original cells, so it must be given the same sheet the preview was built from.
 */
#include "business/import/ImportRun.h"

#include "business/engine/TAEditForm.h"
#include "business/import/ImportMessages.h"

#include <QFile>
#include <QSaveFile>

namespace {
// A field the row has no value for is not touched and keeps what the form's set-up gave it.
void Write(TTAEditForm& form, const ImportRow& row, const QString& control) {
    const auto value = row.values.constFind(control);
    if (value != row.values.cend())
        form.WriteInput(control, *value);
}

// Quotes a field only when it holds a comma, a quote or a line break, and doubles the quotes
// inside: 5" pipe becomes "5"" pipe".
QString CsvField(QString text) {
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') &&
        !text.contains(u'\r'))
        return text;
    return u'"' + text.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QString CsvLine(const QStringList& cells) {
    QStringList fields;
    for (const QString& cell : cells)
        fields.append(CsvField(cell));
    return fields.join(u',') + QStringLiteral("\r\n");
}
} // namespace

int ImportOneRow(const TATypeDecl& type, const ImportRow& row, QString& reason) {
    // Made before the form, so it is already there while the form is set up, filled and checked.
    ImportMessages messages;
    TTAEditForm form(type);
    form.SetEditMode(EditMode::New);
    form.InitControls(TTAEditForm::ifBook);
    // In the order a user fills the dialog: the book and the confirmation date set up the
    // fields after them.
    Write(form, row, kBookControl);
    Write(form, row, kConfirmDateControl);
    for (const TAControlDecl& control : type.dialog.controls)
        if (control.name != kBookControl && control.name != kConfirmDateControl)
            Write(form, row, control.name);
    // The order matters: the add request is made only once the required fields pass, and the id is
    // read only after the request succeeds.
    const bool stored = form.notNullValue() && form.InsertItem() && form.RecordID() > 0;
    const QStringList said = messages.Take();
    if (stored)
        return form.RecordID();
    reason = said.isEmpty() ? QStringLiteral("保存失败") : said.join(u'；');
    return 0;
}

ImportOutcome RunImport(const TATypeDecl& type, const ImportPreview& preview,
                        const ImportProgress& progress) {
    ImportOutcome outcome;
    int total = 0;
    for (const ImportRow& row : preview.rows)
        total += row.ticked ? 1 : 0;
    int done = 0;
    for (const ImportRow& row : preview.rows) {
        // After a cancel the loop runs on only to count the rest as skipped, so imported, failed
        // and skipped add up to the number of rows.
        if (!row.ticked || outcome.cancelled) {
            ++outcome.skipped;
            continue;
        }
        if (progress && !progress(done, total)) {
            outcome.cancelled = true;
            ++outcome.skipped;
            continue;
        }
        QString reason;
        if (const int id = ImportOneRow(type, row, reason); id > 0) {
            ++outcome.imported;
            outcome.ids.append(id);
        } else {
            ++outcome.failed;
            outcome.failures.append({row.line, reason});
        }
        ++done;
    }
    // The last report has done equal to total, failed rows included; its answer is ignored because
    // nothing is left to stop.
    if (progress && !outcome.cancelled)
        progress(done, total);
    return outcome;
}

bool WriteFailedRows(const QString& path, const SheetRows& sheet, const ImportOutcome& outcome,
                     QString* error) {
    // QSaveFile replaces the target only on commit, so a failed write leaves an existing file as
    // it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = QStringLiteral("无法写入文件：%1").arg(file.errorString());
        return false;
    }
    QStringList titles = sheet.isEmpty() ? QStringList() : sheet.first();
    QString text = CsvLine(titles << QStringLiteral("失败原因"));
    for (const ImportFailure& failure : outcome.failures) {
        const qsizetype index = failure.line - 1;
        QStringList cells = index < sheet.size() ? sheet[index] : QStringList();
        // Fills a short row up to the width of the titles, so the reason lands under its own
        // title: with 6 titles, a row of 4 cells gets 2 empty ones.
        while (!sheet.isEmpty() && cells.size() < sheet.first().size())
            cells.append(QString());
        text += CsvLine(cells << failure.reason);
    }
    file.write("\xEF\xBB\xBF");
    file.write(text.toUtf8());
    // A failed write above also shows up here, which is why the write calls are not checked one by
    // one.
    if (!file.commit()) {
        if (error)
            *error = QStringLiteral("无法写入文件：%1").arg(file.errorString());
        return false;
    }
    return true;
}
