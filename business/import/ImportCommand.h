#pragma once

#include "business/engine/TATypeDecl.h"

#include <QString>

#include <functional>

class QWidget;

// Where the file to import and the file for the failed rows come from; the file dialogs
// unless a test or a host sets its own. An empty answer cancels.
using ImportFileChooser = std::function<QString(QWidget* parent)>;
void SetImportFileChoosers(ImportFileChooser open, ImportFileChooser save);

// 导入 on a type's list: pick a file, read and check its rows, show the preview, store the
// ticked rows one by one with a progress window, and sum up. listXml is the list's query
// document (books, period, verification state); a single book there is every row's book
// when the file has none. True when a record was stored, so that the list reloads.
bool ImportIntoList(QWidget* parent, const TATypeDecl& type, const QString& listXml);
