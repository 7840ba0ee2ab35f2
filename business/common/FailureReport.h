#pragma once

#include <QString>

// Where a service call failed; each place reports under its own caption.
enum class FailureSite {
    DialogSave, // add, edit or verify from an edit dialog: the dialog's current caption
    Item,       // loading a record
    FundCodes,
    TrustGroups,
    DateOffset,
    List,
    Delete,      // per record of a delete
    BatchVerify, // per record of a verify without dialog
    Undo,        // per record of an undo
};

// How a failure's error text is shown: caption, message-box style, and whether an empty
// text is shown too.
struct FailureReport {
    QString caption;
    int style = 0;
    bool showEmpty = false;
};

// The report of a call site; DialogSave takes the dialog's caption.
FailureReport FailureReportFor(FailureSite site, const QString& dialogCaption = QString());

// Shows the error text as the report says; an empty text shows nothing unless showEmpty.
void ReportFailure(const FailureReport& report, const QString& error);

// Asks an OK/Cancel question (Cancel the default); true only when OK is pressed.
bool ConfirmAction(const QString& question, const QString& caption);
