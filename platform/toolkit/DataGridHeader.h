#pragma once

#include <QHeaderView>

// The grid's title row. Titles show each column's sort marker and look like buttons only
// while title buttons are on.
class DataGridHeader : public QHeaderView {
    Q_OBJECT
public:
    DataGridHeader(Qt::Orientation orientation, QWidget* parent);

    void SetTitleButtons(bool on);
    bool TitleButtons() const { return titleButtons; }

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;

private:
    bool titleButtons = false;
};
