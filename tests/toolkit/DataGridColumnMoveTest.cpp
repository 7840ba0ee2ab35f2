/*
 * Drives a grid's title row with mouse events to check that dragging a title reorders the grid's
 * own columns, and that this needs AllowColumnMoves first. Drag positions are worked out from the
 * header's geometry, so the fixture shows the window and processes events before a test starts.
 * Results are read back from the grid's column list, the header's order and the cell texts.
 */
#include "platform/toolkit/DataGridColumnMove.h"
#include "platform/toolkit/DataGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

struct DataGridColumnMoveTest : ::testing::Test {
    QWidget window;
    DataGrid* grid = new DataGrid(&window);
    int titleClicks = 0;

    DataGridColumnMoveTest() {
        auto data = std::make_shared<DataSet>();
        for (const char* field : {"l_id", "vc_name", "en_je", "d_rq"}) {
            data->AddField(field, FieldType::Text);
            grid->AddColumn(field)->SetWidth(80);
        }
        for (int i = 0; i < 3; ++i) {
            const int row = data->AppendRow();
            // Each text names its row and field, "1-3" being row 1 of field 3, so a cell tells
            // which column it came from.
            for (int field = 0; field < 4; ++field)
                data->SetText(row, field, QString("%1-%2").arg(i).arg(field));
        }
        grid->SetDataSet(data);
        grid->resize(500, 200);
        window.resize(520, 220);
        window.show();
        QApplication::processEvents();
        QObject::connect(grid, &DataGrid::titleClicked, [this] { ++titleClicks; });
    }

    QHeaderView* Titles() const { return grid->horizontalHeader(); }
    QStringList Fields() const {
        QStringList fields;
        for (int c = 0; c < grid->ColumnCount(); ++c)
            fields.append(grid->Column(c)->FieldName());
        return fields;
    }
    QPoint TitleCentre(int column) const {
        return {Titles()->sectionViewportPosition(column) + Titles()->sectionSize(column) / 2,
                Titles()->height() / 2};
    }
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        // A scroll area gets its mouse input on the viewport, and the title positions are in the
        // viewport's coordinates too.
        QWidget* target = Titles()->viewport();
        QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          buttons, {});
        QApplication::sendEvent(target, &event);
    }
    // Presses on one title, drags in steps and lets go over another place.
    void Drag(QPoint from, QPoint to) {
        Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
        // The fourth step reaches the target; a press and release with no moves between would be a
        // click.
        for (int step = 1; step <= 4; ++step)
            Mouse(QEvent::MouseMove, from + (to - from) * step / 4, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
        QApplication::processEvents();
    }
};

TEST_F(DataGridColumnMoveTest, DraggingATitleMovesTheColumnItself) {
    AllowColumnMoves(grid);
    // Titles are 80 wide, so 30 left of the centre is 10 pixels into the first one: a drop before
    // it. The second drag lands 30 right of a centre, a drop after that column.
    Drag(TitleCentre(3), TitleCentre(0) - QPoint(30, 0));
    EXPECT_EQ(Fields(), (QStringList{"d_rq", "l_id", "vc_name", "en_je"}));
    // The header's own order must stay plain, so that a column's index is also its place on
    // screen.
    for (int c = 0; c < grid->ColumnCount(); ++c)
        EXPECT_EQ(Titles()->visualIndex(c), c);
    EXPECT_EQ(grid->DisplayText(0, 1), "1-3") << "the cells follow their column";
    EXPECT_EQ(grid->columnWidth(0), 80);
    EXPECT_EQ(titleClicks, 0) << "a drag is no press on a title";

    Drag(TitleCentre(0), TitleCentre(2) + QPoint(30, 0));
    EXPECT_EQ(Fields(), (QStringList{"l_id", "vc_name", "d_rq", "en_je"}));
}

TEST_F(DataGridColumnMoveTest, WithoutItTitlesStayWhereTheyAre) {
    Drag(TitleCentre(3), TitleCentre(0) - QPoint(30, 0));
    EXPECT_EQ(Fields(), (QStringList{"l_id", "vc_name", "en_je", "d_rq"}));
    EXPECT_EQ(Titles()->visualIndex(3), 3);
}

} // namespace
