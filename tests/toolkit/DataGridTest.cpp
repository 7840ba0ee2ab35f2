/*
 * Drives a shown DataGrid over a DataSet filled by code and checks the cursor, the geometry, the
 * signals and the painted pixels. Tests act through the grid's methods or through synthetic events
 * from Click, DoubleClick and Key, which sendEvent delivers before it returns; the results are
 * then read from the grid, the DataSet or a grabbed image. Posted layout and paint work is not
 * done by then, so tests that depend on it run processEvents first. Two numberings meet
 * throughout: record numbers count from 1 and grid positions from 0, so record 3 is position 2. A
 * sort changes both, but not the DataSet row that holds the record.
 */
#include "platform/toolkit/DataGrid.h"
#include "platform/toolkit/DataGridDelegate.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {
// The values are chosen to be told apart. Amounts fall as ids rise, so with 20 rows the first
// holds 200 and the last 10, and an ascending sort on en_amount reverses the order. l_flag
// alternates 0, 1, 0, 1 from the first row, which the colour and check box tests rely on.
DataSetPtr MakeDataSet(int rows) {
    auto dataSet = std::make_shared<DataSet>();
    dataSet->AddField("l_id", FieldType::Integer);
    dataSet->AddField("vc_name", FieldType::Text);
    dataSet->AddField("en_amount", FieldType::Float, 2);
    dataSet->AddField("l_flag", FieldType::Integer);
    for (int i = 0; i < rows; ++i) {
        const int row = dataSet->AppendRow();
        dataSet->SetInt(row, 0, i + 1);
        dataSet->SetText(row, 1, QString("名称%1").arg(i + 1));
        dataSet->SetFloat(row, 2, (rows - i) * 10.0);
        dataSet->SetInt(row, 3, i % 2);
    }
    return dataSet;
}

// The position is in the target's own coordinates, so a click on a cell goes to the viewport and
// one on a title to the header's viewport. The release passes an empty set of held buttons because
// Qt reports the state after the button went up.
void Click(QWidget* target, QPoint at, Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers modifiers = {}) {
    const QPointF global = target->mapToGlobal(QPointF(at));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, button, button, modifiers);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, button, {}, modifiers);
    QApplication::sendEvent(target, &release);
}

// Follows the order in which Qt delivers a real double click: press, release, double click,
// release. A handler for single presses therefore runs as well, once, before the double click
// arrives.
void DoubleClick(QWidget* target, QPoint at) {
    Click(target, at);
    const QPointF global = target->mapToGlobal(QPointF(at));
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(at), global, Qt::LeftButton,
                      Qt::LeftButton, {});
    QApplication::sendEvent(target, &twice);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, {}, {});
    QApplication::sendEvent(target, &release);
}

// Sends a press without text and without a release. A test that needs the typed character has to
// build its own event.
void Key(QWidget* target, int key, Qt::KeyboardModifiers modifiers = {}) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &press);
}

// Each test gets a fresh grid and 20 records. The four columns take 320 of the 400 pixels, which
// leaves an empty strip at the right that some tests click on. At 18 pixels a row, 20 rows need
// 360 pixels and so do not fit in the height of 300, which makes vertical scrolling possible.
struct DataGridFixture : ::testing::Test {
    DataGrid grid;
    DataSetPtr dataSet = MakeDataSet(20);
    DataGridFixture() {
        grid.setObjectName("DBGridEh1");
        for (const char* field : {"l_id", "vc_name", "en_amount", "l_flag"})
            grid.AddColumn(field)->SetWidth(80);
        grid.resize(400, 300);
        grid.SetDataSet(dataSet);
        grid.show();
        // Showing the grid only posts part of its layout work. Without this the first test lines
        // could read positions and scroll ranges from before the layout.
        QApplication::processEvents();
    }
    QPoint CellCentre(int position, int column) const {
        return grid.visualRect(grid.model()->index(position, column)).center();
    }
    // The middle of a row's indicator cell, in the viewport.
    QPoint IndicatorAt(int position) const {
        // The indicator is part of the viewport, left of column 0, so cell positions start at
        // IndicatorWidth and not at 0.
        return {grid.IndicatorWidth() / 2,
                grid.rowViewportPosition(position) + grid.RowHeight() / 2};
    }
    // The column whose cell the first row shows at x.
    int ColumnShownAt(int x) const { return grid.indexAt({x, grid.RowHeight() / 2}).column(); }
    // Six more columns of 80 pixels bring the total to 800, twice the grid's width, so that the
    // horizontal scroll bar has a range. They get the indexes 4 to 9.
    void AddExtraColumns() {
        for (int i = 0; i < 6; ++i)
            grid.AddColumn(QString("extra%1").arg(i))->SetWidth(80);
    }
    QImage Paint() {
        // Pending scrolls and layouts must be finished before the grab. The image covers the
        // viewport alone, so positions from visualRect and rowViewportPosition serve directly as
        // pixel positions in it.
        QApplication::processEvents();
        return grid.viewport()->grab().toImage();
    }
};
} // namespace

// The height is 18 * dpi / 96 with the fraction dropped: 120 dpi gives 22.5 and so 22, 72 dpi
// gives 13.5 and so 13. A dpi of 0 falls back to 18, so a row never ends up without height in that
// case.
TEST(DataGridRowHeight, EighteenPixelsAt96ScaledAndTruncated) {
    const struct {
        qreal dpi;
        int height;
    } cases[] = {{96, 18}, {120, 22}, {144, 27}, {72, 13}, {192, 36}, {0, 18}};
    for (const auto& c : cases)
        EXPECT_EQ(DataGridRowHeight(c.dpi), c.height) << c.dpi;
}

// The box is 13 pixels square, and a half pixel left over when centring goes to the left or top:
// in a 30 by 18 cell the offsets 8.5 and 2.5 become 9 and 3. Each side is cut to the cell on its
// own, so a cell 10 wide gets a box 10 wide but still 13 high.
TEST(DataGridCheckBox, BoxIsCentredAndShrinksToSmallCells) {
    const struct {
        QRect cell;
        QRect box;
    } cases[] = {
        {{0, 0, 30, 18}, {9, 3, 13, 13}},
        {{10, 20, 40, 40}, {24, 34, 13, 13}},
        {{5, 0, 10, 18}, {5, 3, 10, 13}},
        {{0, 7, 30, 8}, {9, 7, 13, 8}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DataGridCheckBoxRect(c.cell), c.box);
}

TEST_F(DataGridFixture, RowsHaveTheScreensRowHeightAndTheGridIsReadOnly) {
    // The height follows the screen's resolution, so the tests compute with RowHeight() and do not
    // assume 18.
    EXPECT_EQ(grid.RowHeight(), DataGridRowHeight(grid.logicalDpiY()));
    const QRect first = grid.visualRect(grid.model()->index(0, 1));
    const QRect eighth = grid.visualRect(grid.model()->index(7, 1));
    EXPECT_EQ(first.height() + 1, grid.RowHeight()); // the last pixel row is the grid line
    EXPECT_EQ(eighth.top() - first.top(), 7 * grid.RowHeight());
    EXPECT_EQ(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_TRUE(grid.tabKeyNavigation());

    // Grid lines right of and below each cell, in the style's colour.
    grid.SetCellParamsHook(
        [](const DataGridCell&, DataGridCellParams& params) { params.background = Qt::white; });
    QStyleOptionViewItem option;
    option.initFrom(&grid);
    const QColor line = QColor::fromRgba(
        static_cast<QRgb>(grid.style()->styleHint(QStyle::SH_Table_GridLineColor, &option, &grid)));
    // With a white line colour the pixel checks below would pass without a line being drawn.
    ASSERT_NE(line, QColor(Qt::white));
    const QImage image = Paint();
    // QRect::right() and bottom() are the last pixels inside the cell, so one further on is the
    // line. This agrees with the cell being one pixel lower than the row.
    EXPECT_EQ(image.pixelColor(first.right() + 1, first.center().y()), line);
    EXPECT_EQ(image.pixelColor(first.center().x(), first.bottom() + 1), line);
    EXPECT_EQ(image.pixelColor(first.center()), QColor(Qt::white));
}

// Both directions are checked with one signal list: record 3 set in the DataSet becomes position 2
// in the grid, and position 4 chosen in the grid becomes record 5. One entry per move also shows
// that the two sides do not echo each other's change back as a second signal.
TEST_F(DataGridFixture, CurrentRowFollowsTheDataSetAndTheOtherWay) {
    QList<int> changes;
    QObject::connect(&grid, &DataGrid::currentRowChanged, [&](int recNo) { changes << recNo; });

    ASSERT_TRUE(dataSet->SetRecNo(3));
    EXPECT_EQ(grid.currentIndex().row(), 2);
    EXPECT_TRUE(grid.selectionModel()->isRowSelected(2, {}));

    grid.setCurrentIndex(grid.model()->index(4, 1));
    EXPECT_EQ(dataSet->RecNo(), 5);
    EXPECT_EQ(changes, QList<int>({3, 5}));

    // A new order keeps the record and moves the grid to its new position.
    const int row = dataSet->CurrentRow();
    // Row 4 holds the amount 160. Sorted upwards from 10 it lands at position 15, record number
    // 16, while CurrentRow() still names row 4. The column of the cursor must survive the move
    // too.
    ASSERT_TRUE(dataSet->SetSort("en_amount ASC"));
    EXPECT_EQ(dataSet->CurrentRow(), row);
    EXPECT_EQ(grid.currentIndex().row(), dataSet->RecNo() - 1);
    EXPECT_EQ(grid.CurrentColumn(), 1);
}

// The record changes while the grid is hidden, and position 18 lies below the rows that fit at the
// top. The grid therefore has to bring it into view once it is shown again, fully and not just
// with its upper edge.
TEST_F(DataGridFixture, CurrentRowIsInViewWhenTheGridIsShownAgain) {
    grid.hide();
    ASSERT_TRUE(dataSet->SetRecNo(19));
    grid.show();
    QApplication::processEvents();
    const int top = grid.rowViewportPosition(18);
    EXPECT_GE(top, 0);
    EXPECT_LE(top + grid.RowHeight(), grid.viewport()->height());
}

// Down changes the record, while Tab inside a row changes only the column and must leave the
// record alone.
TEST_F(DataGridFixture, ArrowAndTabKeysMoveTheCursor) {
    grid.setFocus();
    ASSERT_TRUE(dataSet->SetRecNo(1));
    grid.setCurrentIndex(grid.model()->index(0, 0));
    Key(&grid, Qt::Key_Down);
    EXPECT_EQ(dataSet->RecNo(), 2);
    Key(&grid, Qt::Key_Tab);
    EXPECT_EQ(grid.CurrentColumn(), 1);
    EXPECT_EQ(dataSet->RecNo(), 2);
}

// From a cell, a key lands on a cell; a page is the rows the view shows.
TEST_F(DataGridFixture, NavigationKeysMoveTheCursorAsAListExpects) {
    grid.Column(3)->SetVisible(false); // hidden columns are stepped over
    grid.setFocus();
    // A page is counted in whole rows; a partly visible last row does not count. The limits below
    // keep the table meaningful: with a page of 19 or more, PageDown from row 0 would end on the
    // last row and no longer show the length of a page.
    const int page = grid.viewport()->height() / grid.RowHeight();
    ASSERT_GT(page, 2);
    ASSERT_LT(page, 19);
    const struct {
        int row, column;
        int key;
        Qt::KeyboardModifiers modifiers;
        int toRow, toColumn;
    } cases[] = {
        {5, 1, Qt::Key_Up, {}, 4, 1},
        {0, 1, Qt::Key_Up, {}, 0, 1},
        {19, 1, Qt::Key_Down, {}, 19, 1},
        {5, 0, Qt::Key_Left, {}, 5, 0},
        {5, 2, Qt::Key_Right, {}, 5, 2},
        {5, 1, Qt::Key_Home, {}, 5, 0},
        {5, 1, Qt::Key_End, {}, 5, 2},
        {5, 1, Qt::Key_Home, Qt::ControlModifier, 0, 0},
        {5, 1, Qt::Key_End, Qt::ControlModifier, 19, 2},
        {0, 1, Qt::Key_PageDown, {}, page, 1},
        {page, 1, Qt::Key_PageUp, {}, 0, 1},
        {18, 1, Qt::Key_PageDown, {}, 19, 1},
        {5, 2, Qt::Key_Tab, {}, 6, 0},
        {19, 2, Qt::Key_Tab, {}, 0, 0},
        {5, 0, Qt::Key_Backtab, {}, 4, 2},
        {0, 0, Qt::Key_Backtab, {}, 19, 2},
    };
    // With column 3 hidden, column 2 is the last one a key can reach. Right and End stop there,
    // whereas Tab goes on to column 0 of the next row and, from row 19, round to row 0. Starting
    // cells are set afresh for each case, but the scroll position carries over, so the final
    // checks also cover moves that have to scroll back.
    for (const auto& c : cases) {
        grid.setCurrentIndex(grid.model()->index(c.row, c.column));
        Key(&grid, c.key, c.modifiers);
        EXPECT_EQ(grid.currentIndex(), grid.model()->index(c.toRow, c.toColumn))
            << "key " << c.key << " from " << c.row << "," << c.column;
        EXPECT_EQ(dataSet->RecNo(), c.toRow + 1);
        const int top = grid.rowViewportPosition(c.toRow);
        EXPECT_GE(top, 0) << "in view";
        EXPECT_LE(top + grid.RowHeight(), grid.viewport()->height()) << "in view";
    }
}

// The vertical scroll bar counts rows, so a million rows need no more than a thousand.
TEST_F(DataGridFixture, TheVerticalScrollBarCountsRows) {
    const DataSetPtr many = MakeDataSet(1000);
    grid.SetDataSet(many);
    QApplication::processEvents();
    QScrollBar* rows = grid.verticalScrollBar();
    const int page = grid.viewport()->height() / grid.RowHeight();
    // The maximum is the first row shown when the last row stands at the bottom. If 15 rows fit,
    // the bar runs from 0 to 985, and the value 985 shows rows 985 to 999.
    EXPECT_EQ(rows->maximum(), 1000 - page);
    EXPECT_EQ(rows->pageStep(), page);
    rows->setValue(400);
    // The bar's value is the index of the top row, which stands exactly at pixel 0. Rows are never
    // cut at the top, so row 401 starts one row height down.
    EXPECT_EQ(grid.rowAt(0), 400);
    EXPECT_EQ(grid.rowViewportPosition(401), grid.RowHeight());
    EXPECT_EQ(grid.indexAt(CellCentre(402, 1)), grid.model()->index(402, 1));
    ASSERT_TRUE(many->SetRecNo(1000));
    EXPECT_EQ(rows->value(), 1000 - page);
    EXPECT_EQ(grid.rowAt(page * grid.RowHeight() - 1), 999); // the last row at the bottom
    // The strip left under the last whole row belongs to no row once the data ends, so a lookup
    // there gives -1.
    EXPECT_EQ(grid.rowAt(page * grid.RowHeight()), -1);
}

// Made lower, the grid keeps its current row in view when it was, and leaves a row the
// user scrolled away from where it is.
TEST_F(DataGridFixture, AGridMadeLowerKeepsItsCurrentRowInView) {
    const DataSetPtr many = MakeDataSet(1000);
    grid.SetDataSet(many);
    QApplication::processEvents();
    auto fullyShown = [&](int row) {
        return grid.rowViewportPosition(row) >= 0 &&
               grid.rowViewportPosition(row) + grid.RowHeight() <= grid.viewport()->height();
    };
    const int page = grid.viewport()->height() / grid.RowHeight();
    // Record number page is position page - 1, the lowest row that fits without scrolling. Any
    // loss of height would hide it.
    ASSERT_TRUE(many->SetRecNo(page)); // the last row fully shown
    ASSERT_TRUE(fullyShown(page - 1));
    grid.resize(grid.width(), grid.height() - 2 * grid.RowHeight());
    QApplication::processEvents();
    EXPECT_TRUE(fullyShown(page - 1));
    // Two rows of height are lost, so the view moves down by exactly two: rows 2 to page - 1
    // remain, with the current row still at the bottom. Scrolling further than needed would fail
    // here.
    EXPECT_EQ(grid.FirstShownRow(), 2);

    // From here on the current row is far above the view. A resize that brought it back would undo
    // the user's scrolling, so the top row has to stay 500 both when the grid shrinks and when it
    // grows.
    grid.verticalScrollBar()->setValue(500); // the current row out of view
    grid.resize(grid.width(), grid.height() - 2 * grid.RowHeight());
    QApplication::processEvents();
    EXPECT_EQ(grid.FirstShownRow(), 500);
    grid.resize(grid.width(), grid.height() + 4 * grid.RowHeight());
    QApplication::processEvents();
    EXPECT_EQ(grid.FirstShownRow(), 500) << "a grid made higher does not scroll";
}

// The current row's indicator cell holds the marker; the others are blank.
TEST_F(DataGridFixture, TheIndicatorMarksTheCurrentRow) {
    ASSERT_TRUE(dataSet->SetRecNo(3));
    // Counts dark pixels inside the cell and leaves out its outermost pixels, so that grid lines
    // are not taken for the marker. A few dark pixels are enough, which leaves the marker's shape
    // open.
    auto darkPixels = [&](const QImage& image, int position) {
        int dark = 0;
        for (int y = 1; y < grid.RowHeight() - 1; ++y)
            for (int x = 1; x < grid.IndicatorWidth() - 1; ++x)
                dark +=
                    image.pixelColor(x, grid.rowViewportPosition(position) + y).lightness() < 80;
        return dark;
    };
    QImage image = Paint();
    EXPECT_GT(darkPixels(image, 2), 3);
    EXPECT_EQ(darkPixels(image, 1), 0);
    EXPECT_EQ(darkPixels(image, 3), 0);
    // Moving back by one record checks that the old marker is erased as well as the new one drawn.
    ASSERT_TRUE(dataSet->SetRecNo(2));
    image = Paint();
    EXPECT_GT(darkPixels(image, 1), 3);
    EXPECT_EQ(darkPixels(image, 2), 0);
}

// The handler runs inside the key press, before the cursor moves, and what it does to the event
// decides whether the grid goes on. Qt creates key events accepted, so an event the handler leaves
// alone must still count as not handled: the second Down moves to record 2.
TEST_F(DataGridFixture, KeyPressedComesFirstAndAnAcceptedKeyStopsThere) {
    ASSERT_TRUE(dataSet->SetRecNo(1));
    bool stop = true;
    QList<int> keys;
    QObject::connect(&grid, &DataGrid::keyPressed, [&](QKeyEvent* event) {
        keys << event->key();
        EXPECT_EQ(dataSet->RecNo(), 1); // the grid has not moved yet
        if (stop)
            event->accept();
    });
    Key(&grid, Qt::Key_Down);
    EXPECT_EQ(dataSet->RecNo(), 1);
    stop = false;
    Key(&grid, Qt::Key_Down);
    EXPECT_EQ(dataSet->RecNo(), 2);
    EXPECT_EQ(keys, QList<int>({Qt::Key_Down, Qt::Key_Down}));
}

TEST_F(DataGridFixture, TypingDoesNotSearchTheRows) {
    grid.setCurrentIndex(grid.model()->index(0, 0));
    // The text matters here. Qt's item views look up typed characters among the cells of the
    // current column, and a search for 7 in l_id would jump to record 7. Key() sends no text and
    // could not show this.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, "7");
    QApplication::sendEvent(&grid, &press);
    EXPECT_EQ(dataSet->RecNo(), 1);
}

TEST_F(DataGridFixture, PopupRequestsComeFromTheFrozenColumnsToo) {
    AddExtraColumns();
    grid.SetFrozenCols(1);
    grid.setContextMenuPolicy(Qt::CustomContextMenu);
    QList<QPoint> requests;
    QObject::connect(&grid, &QWidget::customContextMenuRequested,
                     [&](const QPoint& at) { requests << at; });
    QApplication::processEvents();
    grid.horizontalScrollBar()->setValue(200);
    // The first point lies in column 0, which is frozen and 80 pixels wide; the second lies 40
    // pixels past its edge, over the scrolled columns. The two asserts confirm this before the
    // events are sent.
    const QPoint frozenCell(grid.IndicatorWidth() + 20, 30);
    const QPoint scrolledCell(grid.IndicatorWidth() + 120, 30);
    ASSERT_EQ(ColumnShownAt(frozenCell.x()), 0);
    ASSERT_GT(ColumnShownAt(scrolledCell.x()), 1);
    for (const QPoint& at : {scrolledCell, frozenCell}) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, grid.viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid.viewport(), &event);
    }
    // Both requests carry the viewport position unchanged. A frozen column must not report
    // positions of its own or swallow the event.
    EXPECT_EQ(requests, QList<QPoint>({scrolledCell, frozenCell}));
}

// The handler notes the DataSet's record at the moment of the signal, which proves that the cursor
// has moved first: a handler may read the current record and get the pressed one. An indicator
// press gives column -1. Five clicks give four signals, because the one right of the last column
// hits no row.
TEST_F(DataGridFixture, PressGivesRowColumnButtonAndModifiersAfterMovingThere) {
    struct Press {
        int recNo, column;
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        int dataSetRecNo;
    };
    QList<Press> presses;
    QObject::connect(&grid, &DataGrid::rowPressed,
                     [&](int recNo, int column, Qt::MouseButton b, Qt::KeyboardModifiers m) {
                         presses.push_back({recNo, column, b, m, dataSet->RecNo()});
                     });
    Click(grid.viewport(), CellCentre(2, 1), Qt::LeftButton, Qt::ControlModifier);
    Click(grid.viewport(), CellCentre(2, 1), Qt::LeftButton, Qt::ControlModifier);
    // Ctrl on the current row does not unselect it: the grid's own selection is the cursor.
    EXPECT_TRUE(grid.selectionModel()->isRowSelected(2, {}));
    Click(grid.viewport(), CellCentre(5, 3), Qt::RightButton);
    Click(grid.viewport(), IndicatorAt(4), Qt::LeftButton, Qt::ShiftModifier);
    Click(grid.viewport(), {grid.viewport()->width() - 2, 5}); // right of the last column

    ASSERT_EQ(presses.size(), 4);
    EXPECT_EQ(presses[0].recNo, 3);
    EXPECT_EQ(presses[0].column, 1);
    EXPECT_EQ(presses[0].modifiers, Qt::ControlModifier);
    EXPECT_EQ(presses[0].dataSetRecNo, 3);
    // The last click fell on the empty strip, yet the row pressed before it is still selected.
    // Clicking beside the columns neither moves nor clears the cursor.
    EXPECT_TRUE(grid.selectionModel()->isRowSelected(4, {}));
    EXPECT_EQ(presses[2].recNo, 6);
    EXPECT_EQ(presses[2].column, 3);
    EXPECT_EQ(presses[2].button, Qt::RightButton);
    EXPECT_EQ(presses[2].dataSetRecNo, 6);
    EXPECT_EQ(presses[3].recNo, 5);
    EXPECT_EQ(presses[3].column, -1);
    EXPECT_EQ(presses[3].modifiers, Qt::ShiftModifier);
    EXPECT_EQ(presses[3].dataSetRecNo, 5);
}

// A double click counts on a cell or on the indicator: positions 3 and 6 give records 4 and 7. The
// title and the empty strip right of the columns give no signal. The title is hit in its middle,
// away from the edges where a double click fits the width.
TEST_F(DataGridFixture, DoubleClickOnARowGivesItsRecordAndElsewhereNothing) {
    QList<int> records;
    QObject::connect(&grid, &DataGrid::recordDoubleClicked, [&](int recNo) { records << recNo; });
    DoubleClick(grid.viewport(), CellCentre(3, 2));
    DoubleClick(grid.viewport(), IndicatorAt(6));
    DoubleClick(grid.horizontalHeader()->viewport(), {40, grid.horizontalHeader()->height() / 2});
    DoubleClick(grid.viewport(), {grid.viewport()->width() - 2, 5}); // right of the columns
    EXPECT_EQ(records, QList<int>({4, 7}));
}

TEST_F(DataGridFixture, TitlePressGivesTheColumnWithOrWithoutTitleButtons) {
    QList<int> titles;
    QObject::connect(&grid, &DataGrid::titleClicked, [&](int column) { titles << column; });
    QHeaderView* header = grid.horizontalHeader();
    auto titleAt = [&](int column) {
        // 20 pixels into the title keeps clear of its edge, where a press would start a resize.
        return QPoint(header->sectionViewportPosition(column) + 20, header->height() / 2);
    };
    Click(header->viewport(), titleAt(2));
    grid.SetTitleButtons(true);
    EXPECT_TRUE(grid.TitleButtons());
    Click(header->viewport(), titleAt(3));

    // Scrolled sideways, the title shown at the left is still the frozen column's.
    AddExtraColumns();
    grid.SetFrozenCols(1);
    QApplication::processEvents();
    grid.horizontalScrollBar()->setValue(200);
    const QPoint onGrid = header->mapTo(&grid, QPoint(20, header->height() / 2));
    // childAt finds the widget that really lies at that point, so the test does not depend on
    // which one shows the frozen title. The position is then converted to that widget's own
    // coordinates for the click.
    QWidget* shown = grid.childAt(onGrid);
    ASSERT_NE(shown, nullptr);
    Click(shown, shown->mapFrom(&grid, onGrid));
    EXPECT_EQ(titles, QList<int>({2, 3, 0}));
}

TEST_F(DataGridFixture, FrozenColumnsAreTheLeftmostVisibleOnes) {
    AddExtraColumns();
    const int left = grid.IndicatorWidth();
    QScrollBar* sideways = grid.horizontalScrollBar();
    sideways->setValue(sideways->maximum());
    EXPECT_NE(ColumnShownAt(left + 1), 0) << "nothing frozen: column 0 scrolls away";

    grid.SetFrozenCols(2);
    QApplication::processEvents();
    EXPECT_EQ(grid.FrozenCols(), 2);
    sideways->setValue(sideways->maximum());
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(grid.IsColumnFrozen(c), c < 2) << c;
    // The frozen columns cover pixels 0 to 159 right of the indicator, 80 for each. Pixel 159 is
    // thus the last of column 1, and 161 must already show a column that has scrolled in.
    EXPECT_EQ(ColumnShownAt(left + 1), 0);
    EXPECT_EQ(ColumnShownAt(left + 159), 1);
    EXPECT_GT(ColumnShownAt(left + 161), 2) << "scrolled columns start right of the frozen";
    EXPECT_EQ(grid.columnViewportPosition(1), left + 80);

    // The frozen count applies to visible columns. With column 0 hidden, columns 1 and 2 are the
    // frozen pair, and after the new width they cover 80 + 50 = 130 pixels, so the edge now lies
    // between 129 and 131.
    grid.Column(0)->SetVisible(false);
    EXPECT_FALSE(grid.IsColumnFrozen(0));
    EXPECT_TRUE(grid.IsColumnFrozen(1));
    EXPECT_TRUE(grid.IsColumnFrozen(2));
    EXPECT_FALSE(grid.IsColumnFrozen(3));
    grid.Column(2)->SetWidth(50);
    sideways->setValue(sideways->maximum());
    EXPECT_EQ(ColumnShownAt(left + 1), 1);
    EXPECT_EQ(ColumnShownAt(left + 129), 2);
    EXPECT_GT(ColumnShownAt(left + 131), 3);

    // A negative count is taken as 0, and column 0 no longer holds its place at the left.
    grid.SetFrozenCols(-3);
    EXPECT_EQ(grid.FrozenCols(), 0);
    sideways->setValue(sideways->maximum());
    EXPECT_GT(ColumnShownAt(left + 1), 2);
}

// The frozen cells are painted at the left over the scrolled ones, rows scrolled with them.
TEST_F(DataGridFixture, FrozenCellsArePaintedAtTheLeftWhenScrolled) {
    AddExtraColumns();
    grid.SetFrozenCols(1);
    // Text gets the colour of its background, so that no sampled pixel can fall on a letter.
    // Yellow then stands for column 0 alone.
    grid.SetCellParamsHook([](const DataGridCell& cell, DataGridCellParams& params) {
        params.background = cell.column == 0 ? QColor(Qt::yellow) : QColor(Qt::white);
        params.foreground = cell.column == 0 ? QColor(Qt::yellow) : QColor(Qt::white);
    });
    grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
    grid.verticalScrollBar()->setValue(3);
    const QImage image = Paint();
    const int left = grid.IndicatorWidth();
    const int y = grid.RowHeight() / 2;
    EXPECT_EQ(image.pixelColor(left + 2, y), QColor(Qt::yellow));
    EXPECT_EQ(image.pixelColor(left + 78, y), QColor(Qt::yellow));
    EXPECT_EQ(image.pixelColor(left + 82, y), QColor(Qt::white));
    // Three rows are scrolled away, so position 3 is at the top in the frozen part too. Lookup and
    // cell rectangle must agree with what is painted there.
    EXPECT_EQ(grid.indexAt({left + 2, y}), grid.model()->index(3, 0));
    EXPECT_EQ(grid.visualRect(grid.model()->index(3, 0)).topLeft(), QPoint(left, 0));
}

TEST_F(DataGridFixture, ScrollingSidewaysKeepsCellsOutFromUnderTheFrozenColumns) {
    AddExtraColumns();
    grid.SetFrozenCols(2);
    QApplication::processEvents();
    QScrollBar* sideways = grid.horizontalScrollBar();

    grid.scrollTo(grid.model()->index(0, 9));
    ASSERT_GT(sideways->value(), 0);
    const int scrolled = sideways->value();
    // Column 0 is in view at any sideways position, so going to it may change the rows but not the
    // horizontal scroll bar.
    grid.scrollTo(grid.model()->index(15, 0)); // frozen: rows only
    EXPECT_EQ(sideways->value(), scrolled);
    // The frozen cells scroll down with the others.
    const int top = grid.verticalScrollBar()->value();
    ASSERT_GT(top, 0);
    EXPECT_EQ(grid.indexAt({grid.IndicatorWidth() + 2, 2}), grid.model()->index(top, 0));
    grid.scrollTo(grid.model()->index(0, 3));
    // Column 3 has to end up right of the 160 frozen pixels. Scrolling it merely to the left edge
    // of the cells would leave it covered by columns 0 and 1.
    EXPECT_GE(grid.columnViewportPosition(3), grid.IndicatorWidth() + 160);
    EXPECT_LT(sideways->value(), scrolled);
}

TEST_F(DataGridFixture, HiddenColumnsTakeNoRoomAndKeepTheirWidth) {
    grid.Column(1)->SetWidth(120);
    grid.Column(1)->SetVisible(false);
    EXPECT_TRUE(grid.isColumnHidden(1));
    EXPECT_EQ(grid.columnViewportPosition(2), grid.IndicatorWidth() + 80);
    // Qt's header reports a size of 0 for a hidden section, so the column has to keep its width
    // itself to have 120 back when it is shown again.
    EXPECT_EQ(grid.Column(1)->Width(), 120);
    grid.Column(1)->SetVisible(true);
    EXPECT_FALSE(grid.isColumnHidden(1));
    EXPECT_EQ(grid.columnWidth(1), 120);
}

// A new column starts at 64 pixels. Removing column 0 moves the others down by one, so the width
// 45 goes from index 3 to 2 and 64 from 4 to 3: widths belong to the columns and not to their
// places.
TEST_F(DataGridFixture, ColumnsKeepTheirWidthsWhenOthersComeAndGo) {
    grid.Column(3)->SetWidth(45);
    DataGridColumn* added = grid.AddColumn("vc_other");
    EXPECT_EQ(added->Width(), 64);
    EXPECT_EQ(grid.columnWidth(4), 64);
    grid.RemoveColumn(0);
    EXPECT_EQ(grid.Column(2)->Width(), 45);
    EXPECT_EQ(grid.columnWidth(2), 45);
    EXPECT_EQ(grid.columnWidth(3), 64);
}

// The width is kept in step both ways: a resize of the header section reaches the column, and
// SetWidth reaches the header.
TEST_F(DataGridFixture, ResizingATitleWritesTheColumnsWidth) {
    grid.horizontalHeader()->resizeSection(2, 133);
    EXPECT_EQ(grid.Column(2)->Width(), 133);
    grid.Column(2)->SetWidth(90);
    EXPECT_EQ(grid.columnWidth(2), 90);
}

// A double click on a title's right edge fits the column to the texts around those in view.
TEST_F(DataGridFixture, DoubleClickOnATitlesEdgeFitsTheColumnToItsTexts) {
    const QString wide = QString::fromUtf8("一个很长很长很长很长很长的名称");
    dataSet->SetText(3, 1, wide);
    // Texts are changed in the DataSet directly, so the model is told to read again before the
    // width is fitted.
    grid.GridModel()->Reload();
    QHeaderView* titles = grid.horizontalHeader();
    // The point is the last pixel inside title 1, where the header takes the mouse for its resize
    // handle. Only that column may change, so column 2 must still have 80.
    DoubleClick(
        titles->viewport(),
        {titles->sectionViewportPosition(1) + titles->sectionSize(1) - 1, titles->height() / 2});
    const int fitted = grid.Column(1)->Width();
    EXPECT_GT(fitted, grid.fontMetrics().horizontalAdvance(wide));
    EXPECT_EQ(grid.columnWidth(1), fitted);
    EXPECT_EQ(grid.Column(2)->Width(), 80);
}

TEST_F(DataGridFixture, MovedColumnsShowInTheirNewOrderWithTheirWidths) {
    grid.Column(0)->SetWidth(30);
    grid.Column(3)->SetIndex(0);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(grid.Column(0)->FieldName(), "l_flag");
    EXPECT_EQ(grid.columnWidth(0), 80);
    EXPECT_EQ(grid.columnWidth(1), 30);
    // Logical and visual order stay equal, so the grid's column index can be used with the header
    // directly. The move is not made by dragging header sections, which would set the two apart.
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(grid.horizontalHeader()->visualIndex(c), c);
    EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal).toString(), "l_flag");
}

// The hook sees both the position on screen, used here for the stripes, and the DataSet row, used
// to read the flag. Position 2 is selected and takes the selection colour; position 1 is striped
// and, with l_flag 1, has red text.
TEST_F(DataGridFixture, HookColoursReachThePaintedCells) {
    grid.SetCellParamsHook([this](const DataGridCell& cell, DataGridCellParams& params) {
        if (cell.selected)
            params.background = QColor(223, 232, 246);
        else
            params.background = cell.position % 2 == 1 ? QColor(245, 255, 240) : Qt::white;
        if (dataSet->IntValue(cell.row, 3) != 0)
            params.foreground = Qt::red;
    });
    ASSERT_TRUE(dataSet->SetRecNo(3));
    const QImage image = Paint();
    auto corner = [&](int position) {
        // One pixel in from the corner is background without text.
        return image.pixelColor(grid.visualRect(grid.model()->index(position, 1)).topLeft() +
                                QPoint(1, 1));
    };
    EXPECT_EQ(corner(0), QColor(Qt::white));
    EXPECT_EQ(corner(1), QColor(245, 255, 240));
    EXPECT_EQ(corner(2), QColor(223, 232, 246));

    auto hasRedText = [&](int position) {
        const QRect cell = grid.visualRect(grid.model()->index(position, 1));
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Anti-aliased letters have mixed colours at their edges, so anything clearly red
                // counts and not just pure red.
                if (c.red() > 150 && c.green() < 100 && c.blue() < 100)
                    return true;
            }
        return false;
    };
    EXPECT_TRUE(hasRedText(1));
    EXPECT_FALSE(hasRedText(0));
}

TEST_F(DataGridFixture, CheckBoxCellsDrawTheBoxStateAndNoText) {
    grid.Column(3)->SetCheckBoxes(true);
    grid.SetCellParamsHook(
        [](const DataGridCell&, DataGridCellParams& params) { params.background = Qt::white; });
    // No cell may be current or selected here. Otherwise one row could be drawn differently, and
    // boxes of equal state would not compare as equal images.
    grid.setCurrentIndex({});
    grid.selectionModel()->clear();
    const QImage image = Paint();
    auto box = [&](int position) {
        const QRect cell = grid.visualRect(grid.model()->index(position, 3));
        return image.copy(DataGridCheckBoxRect(cell));
    };
    auto outsideBox = [&](int position) {
        const QRect cell = grid.visualRect(grid.model()->index(position, 3));
        // Near the left edge is where a cell's text would begin, so white there shows that the
        // number 1 is not drawn beside the box.
        return image.pixelColor(cell.left() + 2, cell.center().y());
    };
    EXPECT_NE(box(0), box(1)); // l_flag 0 and 1
    EXPECT_EQ(box(1), box(3));
    EXPECT_EQ(box(0), box(2));
    EXPECT_EQ(outsideBox(1), QColor(Qt::white));
    const QImage blank(box(0).size(), box(0).format());
    QImage white = blank;
    white.fill(Qt::white);
    // An unticked box must still be visible, with a frame, and not look like an empty cell.
    EXPECT_NE(box(0), white);
}

// BeginUpdate calls nest, and only the EndUpdate matching the outermost one brings the grid up to
// date. Until then the five new rows and the move to the last record do not reach the cursor;
// afterwards there are 25 rows and the cursor is at position 24.
TEST_F(DataGridFixture, EndUpdateShowsRowsLoadedWhileSuspended) {
    grid.BeginUpdate();
    grid.BeginUpdate();
    EXPECT_TRUE(grid.Updating());
    EXPECT_FALSE(grid.updatesEnabled());
    for (int i = 0; i < 5; ++i)
        dataSet->SetInt(dataSet->AppendRow(), 0, 100 + i);
    dataSet->Last();
    grid.EndUpdate();
    EXPECT_TRUE(grid.Updating());
    EXPECT_NE(grid.currentIndex().row(), 24);
    grid.EndUpdate();
    EXPECT_FALSE(grid.Updating());
    EXPECT_TRUE(grid.updatesEnabled());
    EXPECT_EQ(grid.model()->rowCount(), 25);
    EXPECT_EQ(grid.currentIndex().row(), 24);
    grid.EndUpdate(); // unbalanced: ignored
    EXPECT_FALSE(grid.Updating());
    EXPECT_TRUE(grid.updatesEnabled());
}

TEST_F(DataGridFixture, AutoWidthFitsTheWidestTextInView) {
    DataGridColumn* name = grid.Column(1);
    name->SetAutoWidth(true);
    // Row 3 is in view, so its text takes part in the fit. The reload makes the grid measure
    // again, and the fitted width exceeds the bare text because a cell needs some room around it.
    dataSet->SetText(3, 1, u"一个很长很长很长很长很长的名称");
    grid.GridModel()->Reload();
    const int fitted = name->Width();
    EXPECT_GT(fitted, grid.fontMetrics().horizontalAdvance(
                          QString::fromUtf8("一个很长很长很长很长很长的名称")));
    dataSet->SetText(3, 1, u"短");
    grid.GridModel()->Reload();
    // The width also shrinks again, down to what the remaining names need; it is not the largest
    // width seen so far.
    EXPECT_LT(name->Width(), fitted);
}

// In a CJK font the line box is taller than the 18-pixel row: a lone underscore sits at the
// bottom of it, where a vertical text margin clipped it away.
TEST_F(DataGridFixture, UnderscoresShowInEighteenPixelRowsInACjkFont) {
    QFont cjk(QStringLiteral("Noto Sans CJK SC"));
    cjk.setPointSize(9);
    // In a font with a low line box the underscore would fit anyway and the test would pass
    // without proving anything.
    ASSERT_GT(QFontMetrics(cjk).height(), grid.RowHeight() - 4) << "the case needs a tall font";
    grid.setFont(cjk);
    grid.SetCellParamsHook([](const DataGridCell&, DataGridCellParams& params) {
        params.background = Qt::white;
        params.foreground = Qt::black;
    });
    for (int row = 0; row < 3; ++row)
        dataSet->SetText(row, 1, QStringLiteral("_"));
    grid.GridModel()->Reload();
    grid.setCurrentIndex({});
    const QImage image = Paint();
    for (int position = 0; position < 3; ++position) {
        const QRect cell = grid.visualRect(grid.model()->index(position, 1));
        int dark = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                dark += image.pixelColor(x, y).lightness() < 128;
        // Background is white and the underscore the only ink, so dark pixels can come only from
        // it. None at all would mean that it was clipped.
        EXPECT_GT(dark, 2) << "row " << position;
    }
}
