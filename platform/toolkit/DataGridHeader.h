#pragma once

#include <QHeaderView>

// The grid's title row and its indicator column. Titles show each column's sort marker and
// look like buttons only while title buttons are on; the vertical header draws the marker of
// the current row instead of row numbers.
class DataGridHeader : public QHeaderView {
    Q_OBJECT
public:
    DataGridHeader(Qt::Orientation orientation, QWidget* parent);

    void SetTitleButtons(bool on);
    bool TitleButtons() const { return titleButtons; }

signals:
    // Any mouse button on a section, after the header's own handling.
    void sectionPressedWith(int section, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void PaintCurrentRowMarker(QPainter* painter, const QRect& rect) const;

    bool titleButtons = false;
};
