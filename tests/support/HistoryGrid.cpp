/*
 * Finds the dialog's gridHistory table by object name and flattens it row by row, so a test can
 * compare a whole history as plain strings.
 */
#include "tests/support/HistoryGrid.h"

#include <QDialog>
#include <QTableWidget>

QStringList HistoryGridLines(const QDialog* window) {
    const auto* grid = window->findChild<QTableWidget*>("gridHistory");
    QStringList lines;
    for (int row = 0; grid && row < grid->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < grid->columnCount(); ++column)
            cells.append(grid->item(row, column)->text());
        lines.append(cells.join(u'|'));
    }
    return lines;
}
