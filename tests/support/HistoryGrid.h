#pragma once

#include <QStringList>

class QDialog;

// The lines a history window's grid shows, a line's cells joined by "|"; none without a grid.
QStringList HistoryGridLines(const QDialog* window);
