#pragma once

#include "business/engine/TAHistoryForm.h"
#include "business/engine/TATypeDecl.h"

#include <QList>
#include <optional>

class DataSet;
class QWidget;

// A record's history from the host's history service, in the words and display forms of the
// type's edit dialog.

// Whether the history may be offered from a dialog or list frame: yes until a host answered
// that it does not know the service. The answer is kept on the host's active child window
// (the TA operations form), else on `from` itself.
bool HistoryOffered(QWidget* from);

enum class HistoryOutcome { Shown, NotOffered, Failed };

// Fetches the history of record `id` and shows it in its window (modal). A host that does
// not know the service is told once and the history is no longer offered; any other failure
// is reported as the item load's are.
HistoryOutcome ShowTAHistory(const TATypeDecl& type, int id, QWidget* from);

// The lines of a history answer: each change with its time, user name and action word, and
// for an edit each changed field by its dialog caption, old and new value as the dialog
// shows them. Fields the dialog has no control for are left out. Nullopt, with a message,
// when the answer lacks one of its columns.
std::optional<QList<TAHistoryLine>> HistoryLines(const TATypeDecl& type, const DataSet& answer);
