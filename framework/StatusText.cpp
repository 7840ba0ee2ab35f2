/*
 * Climbs from the widget itself through its parents and shows the text for 15 seconds in the first
 * QMainWindow met.
 */
#include "framework/StatusText.h"

#include <QMainWindow>
#include <QStatusBar>

namespace {
constexpr int shownMilliseconds = 15000;
}

void ShowStatusText(QWidget* from, const QString& text) {
    for (QWidget* widget = from; widget; widget = widget->parentWidget())
        if (auto* main = qobject_cast<QMainWindow*>(widget)) {
            main->statusBar()->showMessage(text, shownMilliseconds);
            return;
        }
}
