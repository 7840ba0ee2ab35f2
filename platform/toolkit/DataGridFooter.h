#pragma once

#include "platform/toolkit/ColumnTotals.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class DataGrid;

// The lines under a grid: the count and sums of the rows shown, and, given a source of
// selected rows, a second line with the count and sums of those. Each sum stands under its
// column as columns are resized, moved and scrolled. The totals are computed when first
// needed after a change (reload, filter, sort, columns), once, in one pass over the rows.
class DataGridFooter : public QWidget {
    Q_OBJECT
public:
    using RowsSource = std::function<std::vector<int>()>; // physical rows

    explicit DataGridFooter(DataGrid* grid, QWidget* parent = nullptr);

    // With a source, the second line sums the rows it answers; null drops the line.
    void SetSelectedRows(RowsSource source);
    // The selection changed: its line is computed again.
    void SelectionChanged();

    const ListTotals& Shown() const;
    const ListTotals* Selected() const; // null without a source
    int LineCount() const { return selectedRows ? 2 : 1; }
    // "合计 12 条" and "选中 3 条".
    QString Label(int line) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Changed();
    int ColumnLeft(int column) const; // in the footer's coordinates
    int FrozenRight() const;
    // Where a sum is written: its column less the margins, cut at the frozen columns' edge.
    QRect SumRect(const ColumnTotal& total, int top, int frozenRight) const;

    QPointer<DataGrid> grid;
    RowsSource selectedRows;
    mutable std::optional<ListTotals> shown;
    mutable std::optional<ListTotals> selected;
};
