#include "platform/toolkit/DataGridColumnMove.h"

#include "platform/toolkit/DataGrid.h"

#include <QHeaderView>
#include <QSignalBlocker>

void AllowColumnMoves(DataGrid* grid) {
    QHeaderView* titles = grid ? grid->horizontalHeader() : nullptr;
    if (!titles || titles->sectionsMovable())
        return;
    titles->setSectionsMovable(true);
    QObject::connect(titles, &QHeaderView::sectionMoved, grid,
                     [grid, titles](int logical, int from, int to) {
                         // Titles show the columns in their own order: undo the visual move
                         // and move the column itself.
                         {
                             const QSignalBlocker quiet(titles);
                             titles->moveSection(to, from);
                         }
                         if (DataGridColumn* column = grid->Column(logical))
                             column->SetIndex(to);
                     });
}
