#pragma once

#include <QString>

class QWidget;

// Shows a passing note in the status bar of the host's main window that holds the widget;
// nothing when no main window holds it.
void ShowStatusText(QWidget* from, const QString& text);
