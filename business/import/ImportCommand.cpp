/*
 * Carries an import from choosing the file to the closing summary. ImportIntoList takes one sheet
 * and one preview through reading, checking, marking duplicates, the preview form, the run and the
 * report; every exit before the run returns false. The preview has to be built before the stored
 * records are asked for, because its rows supply the books and days of that query. The sheet is
 * kept to the end, since exporting the failed rows needs it again.
 */
#include "business/import/ImportCommand.h"

#include "business/common/FailureReport.h"
#include "business/common/RequestDocuments.h"
#include "business/common/ServiceCall.h"
#include "business/common/ServiceNames.h"
#include "business/import/ImportLookups.h"
#include "business/import/ImportPreviewForm.h"
#include "business/import/ImportRun.h"
#include "platform/hostlib/HostServices.h"
#include "platform/hostlib/SheetFile.h"
#include "platform/hostlib/TXMLOperator.h"
#include "platform/toolkit/LongWork.h"
#include "platform/toolkit/ModalRunner.h"
#include "platform/toolkit/ValueText.h"

#include <QFileDialog>

#include <algorithm>

namespace {
const QString kCaption = QStringLiteral("导入");
constexpr qsizetype kShownFailures = 20;

QString OpenByDialog(QWidget* parent) {
    return QFileDialog::getOpenFileName(parent, QStringLiteral("选择要导入的文件"), QString(),
                                        QStringLiteral("表格文件 (*.xlsx *.csv)"));
}

QString SaveByDialog(QWidget* parent) {
    return QFileDialog::getSaveFileName(parent, QStringLiteral("导出失败的行"), QString(),
                                        QStringLiteral("CSV文件 (*.csv)"));
}

// Returned by reference, so that SetImportFileChoosers assigns to the very object ImportIntoList
// calls. It holds the file dialog until then.
ImportFileChooser& OpenChooser() {
    static ImportFileChooser chooser = OpenByDialog;
    return chooser;
}

ImportFileChooser& SaveChooser() {
    static ImportFileChooser chooser = SaveByDialog;
    return chooser;
}

QString SingleBook(const QString& listXml) {
    const QString books = TXMLOperator(listXml).GetElementAttr(QString(), QStringLiteral("ztbh"));
    // With several books none can be assumed for a row: "12" gives "12", but "12,15" gives an
    // empty string.
    return books.contains(u',') ? QString() : books.trimmed();
}

// The stored records of the rows' books and days, asked for with the list's own query.
DataSetPtr StoredRecords(const TATypeDecl& type, const QString& listXml, const ImportSpan& span) {
    TXMLOperator document(listXml);
    // Without a readable query, a book or a first day there is nothing to ask for; the null result
    // makes ImportIntoList skip the duplicate check.
    if (!document.IsValid() || span.books.isEmpty() || !span.first.isValid())
        return nullptr;
    // The query takes the span of the file's rows, not the period on the list, because a duplicate
    // may lie outside what the list shows. The changes are made in a local document; listXml stays
    // as it was.
    document.SetElement(QString(),
                        {QStringLiteral("ztbh"), QStringLiteral("begindate"),
                         QStringLiteral("enddate"), QStringLiteral("lb")},
                        {span.books.join(u','), qnDateToStr(span.first), qnDateToStr(span.last),
                         IntValue(type.Business().lb)});
    return CallForRecords(ServiceName(type.Business(), RecordService::List), document.Xml(),
                          FailureReportFor(FailureSite::List));
}

ImportOutcome RunWithProgress(QWidget* parent, const TATypeDecl& type,
                              const ImportPreview& preview) {
    // Progress is measured in ticked rows: with 7 of 10 ticked, the window's total is 7.
    const auto ticked = std::count_if(preview.rows.cbegin(), preview.rows.cend(),
                                      [](const ImportRow& row) { return row.ticked; });
    LongWork work(kCaption, int(ticked), parent);
    // The callback's second argument is ignored because the window already has its total. What
    // Next returns goes back to RunImport, so the window has a say in the run.
    ImportOutcome outcome =
        RunImport(type, preview, [&](int done, int) { return work.Next(done); });
    work.Finish();
    return outcome;
}

QString Summary(const ImportOutcome& outcome) {
    const QString counts = QStringLiteral("已导入%1条，失败%2条，跳过%3条")
                               .arg(outcome.imported)
                               .arg(outcome.failed)
                               .arg(outcome.skipped);
    QString text = outcome.cancelled ? QStringLiteral("导入已取消，已导入的记录保留。") + counts
                                     : QStringLiteral("导入完成：") + counts;
    // A long list would not fit the message box; the exported file holds every row.
    const qsizetype shown = std::min<qsizetype>(outcome.failures.size(), kShownFailures);
    // The reason is filled in last, so a "%1" inside it stays as text and is not taken for a
    // placeholder.
    for (qsizetype i = 0; i < shown; ++i)
        text += QStringLiteral("\n第%1行：%2")
                    .arg(outcome.failures[i].line)
                    .arg(outcome.failures[i].reason);
    // With 23 failures, 20 lines are shown and this line reports the other 3.
    if (outcome.failures.size() > shown)
        text += QStringLiteral("\n……另有%1行失败").arg(outcome.failures.size() - shown);
    return text;
}

void ReportOutcome(QWidget* parent, const SheetRows& sheet, const ImportOutcome& outcome) {
    if (outcome.failures.isEmpty()) {
        qnMsgBox(Summary(outcome), kCaption, MsgBox::IconInformation);
        return;
    }
    const QString question =
        Summary(outcome) + QStringLiteral("\n\n是否把失败的行导出到文件，改正后再导入？");
    // Any answer but OK ends here without a file; the counts were already part of the question.
    if (qnMsgBox(question, kCaption, MsgBox::OKCancel | MsgBox::IconWarning) != MsgBox::IdOK)
        return;
    const QString path = SaveChooser()(parent);
    QString error;
    // An empty path means the user cancelled, so nothing is written and no error is shown.
    if (!path.isEmpty() && !WriteFailedRows(path, sheet, outcome, &error))
        qnMsgBox(error, kCaption, MsgBox::IconError);
}
} // namespace

void SetImportFileChoosers(ImportFileChooser open, ImportFileChooser save) {
    // An empty function brings the file dialog back. Storing it as it is would make the next call
    // throw std::bad_function_call.
    OpenChooser() = open ? std::move(open) : OpenByDialog;
    SaveChooser() = save ? std::move(save) : SaveByDialog;
}

bool ImportIntoList(QWidget* parent, const TATypeDecl& type, const QString& listXml) {
    const QString path = OpenChooser()(parent);
    if (path.isEmpty())
        return false;
    SheetRows sheet;
    QString error;
    if (!ReadSheetFile(path, sheet, &error)) {
        qnMsgBox(error, kCaption, MsgBox::IconError);
        return false;
    }
    ImportLookups lookups;
    // SingleBook is empty when the list covers several books; the preview then has no book to give
    // to rows without one.
    ImportPreview preview = BuildImportPreview(type, sheet, SingleBook(listXml), lookups);
    if (!preview.error.isEmpty()) {
        qnMsgBox(preview.error, kCaption, MsgBox::IconError);
        return false;
    }
    // This must come before the form is made, so that the preview it receives already carries the
    // marks. No stored records means no marks, and the import goes on.
    if (const DataSetPtr stored = StoredRecords(type, listXml, SpanOf(preview)))
        MarkDuplicates(type, preview, *stored);
    TImportPreviewForm form(type.dialog.displayName, preview, parent);
    if (form.ShowModal() != mrOk)
        return false;
    // The run reads the ticks from the same preview object the form was given, as they stand once
    // it has closed.
    const ImportOutcome outcome = RunWithProgress(parent, type, preview);
    ReportOutcome(parent, sheet, outcome);
    // A cancelled run that stored at least one record still returns true, because those records
    // stay and the list must show them.
    return outcome.imported > 0;
}
