/*
 * Checks sorting by a click on a column title: the order the data set gets, the marker the column
 * shows, and what becomes of the current record on a sort or reload. SortByTitle loads five rows
 * with sorting switched on, clicks titles, and reads back the Sort() text and the row order. The
 * last test calls SortByColumn on a bare grid to cover its refusals.
 */
#include "tests/framework/ListFrameFixture.h"

#include "framework/ListFrameSort.h"

using namespace listframe_test;

namespace {

using Marker = DataGridColumn::SortMarker;

// Ids, names and amounts each give a different order, so a sort by the wrong column shows up. The
// amounts are distinct, and 甲 stands twice, at ids 20 and 40, to test ties.
const QList<SourceRow> Rows = {
    {10, "丙", 30}, {20, "甲", 10}, {30, "乙", 20}, {40, "甲", 40}, {50, "丁", 5}};

class SortByTitle : public ListFrameFixture {
protected:
    SortByTitle() {
        frame->SetSortEnabled(true);
        Load(Rows);
    }
    // RowAt turns a position in the current order into a row; field 0 is l_id.
    QList<int> Order() const {
        QList<int> ids;
        for (int position = 0; position < Data()->RecordCount(); ++position)
            ids.append(static_cast<int>(Data()->IntValue(Data()->RowAt(position), 0)));
        return ids;
    }
    Marker MarkerOf(const QString& field) const { return Grid()->FindColumn(field)->Marker(); }
};

TEST_F(SortByTitle, TitlesAreButtonsWhileSortingIsOn) {
    EXPECT_TRUE(Grid()->TitleButtons());
    frame->SetSortEnabled(false);
    EXPECT_FALSE(Grid()->TitleButtons());
}

// Ascending amounts 5, 10, 20, 30, 40 belong to ids 50, 20, 30, 10, 40. The second press on the
// same column reverses the direction.
TEST_F(SortByTitle, PressingATitleTwiceSortsAscendingThenDescending) {
    ClickTitle("en_je");
    EXPECT_EQ(Data()->Sort(), "en_je ASC");
    EXPECT_EQ(Order(), (QList<int>{50, 20, 30, 10, 40}));
    EXPECT_EQ(MarkerOf("en_je"), Marker::Up);
    ClickTitle("en_je");
    EXPECT_EQ(Data()->Sort(), "en_je DESC");
    EXPECT_EQ(Order(), (QList<int>{40, 10, 30, 20, 50}));
    EXPECT_EQ(MarkerOf("en_je"), Marker::Down);
}

struct AcrossCase {
    const char* name;
    int pressesOnFirst;
    QString order;
    Marker marker;
};

class SortAcrossColumns : public SortByTitle, public ::testing::WithParamInterface<AcrossCase> {};

// The direction flips only when the pressed column is the one already sorted. Another column takes
// over the direction in force: after one press on en_je it is ASC and stays ASC, after two it is
// DESC and l_id starts with DESC.
TEST_P(SortAcrossColumns, DirectionComesFromTheColumnSortedBefore) {
    const AcrossCase& c = GetParam();
    for (int i = 0; i < c.pressesOnFirst; ++i)
        ClickTitle("en_je");
    ClickTitle("l_id");
    EXPECT_EQ(Data()->Sort(), c.order);
    EXPECT_EQ(MarkerOf("l_id"), c.marker);
    EXPECT_EQ(MarkerOf("en_je"), Marker::None);
}

INSTANTIATE_TEST_SUITE_P(Table, SortAcrossColumns,
                         ::testing::Values(AcrossCase{"FirstPress", 0, "l_id ASC", Marker::Up},
                                           AcrossCase{"AfterAscending", 1, "l_id ASC", Marker::Up},
                                           AcrossCase{"AfterDescending", 2, "l_id DESC",
                                                      Marker::Down}),
                         [](const auto& info) { return info.param.name; });

// Id 30 has the amount 20, the third smallest, so its record number becomes 3 while it stays
// current.
TEST_F(SortByTitle, CurrentRecordStaysCurrentAfterASort) {
    GoTo(30);
    ClickTitle("en_je");
    EXPECT_EQ(CurrentId(), 30);
    EXPECT_EQ(Data()->RecNo(), 3);
    ClickTitle("vc_name");
    EXPECT_EQ(CurrentId(), 30);
    EXPECT_EQ(Grid()->currentIndex().row() + 1, Data()->RecNo()) << "the grid follows";
}

// The sort must be stable, or rows with equal values would change places from one press to the
// next.
TEST_F(SortByTitle, EqualValuesKeepTheirOrder) {
    ClickTitle("vc_name");
    const QList<int> order = Order();
    EXPECT_LT(order.indexOf(20), order.indexOf(40)) << "甲 twice, load order kept";
}

TEST_F(SortByTitle, SortIsReappliedAfterEveryReload) {
    ClickTitle("en_je");
    ClickTitle("en_je");
    source.append({60, "戊", 100});
    // Answering true makes the edit command reload, which puts a new data set in place of the
    // sorted one. The order has to be carried over to it, and the added id 60, with amount 100,
    // comes first.
    frame->SetOnEditNode([](const QVariant&) { return true; });
    GoTo(20);
    frame->acEditExecute();
    EXPECT_EQ(Data()->Sort(), "en_je DESC");
    EXPECT_EQ(Order(), (QList<int>{60, 40, 10, 30, 20, 50}));
    EXPECT_EQ(CurrentId(), 20);
    EXPECT_EQ(MarkerOf("en_je"), Marker::Down) << "the markers stay";
}

// A click on this title changes the selection instead.
TEST_F(SortByTitle, SelectColumnTitleDoesNotSort) {
    frame->SetMultiSelect(true);
    ClickTitle("_Select");
    EXPECT_EQ(Data()->Sort(), "");
    EXPECT_EQ(MarkerOf("_Select"), Marker::None);
}

TEST_F(SortByTitle, SwitchedOffTitlesDoNotSortAndTheOrderStays) {
    ClickTitle("en_je");
    frame->SetSortEnabled(false);
    ClickTitle("l_id");
    EXPECT_EQ(Data()->Sort(), "en_je ASC");
    EXPECT_EQ(MarkerOf("en_je"), Marker::Up);
    frame->SetSortEnabled(true);
    // Switching on a second time must not hook up the title click again: two handlings of one
    // click would sort l_id ASC and at once reverse it to DESC.
    frame->SetSortEnabled(true);
    ClickTitle("l_id");
    EXPECT_EQ(Data()->Sort(), "l_id ASC") << "one handling, not two";
}

TEST_F(SortByTitle, ColumnWithoutFieldInTheDataDoesNotSort) {
    // Passing true adds the column to the grid when it is not there; the data set still has no
    // such field.
    frame->FindColumn("vc_missing", true);
    ClickTitle("vc_missing");
    EXPECT_EQ(Data()->Sort(), "");
}

// Refused are a null grid, a grid without a data set and a field the data set does not know. Field
// names match without regard to case, and Sort() keeps the spelling it was given.
TEST(SortByColumnAlone, NeedsADataSetAndAKnownField) {
    DataGrid grid;
    DataGridColumn* column = grid.AddColumn("l_id");
    EXPECT_FALSE(SortByColumn(&grid, "l_id"));
    EXPECT_FALSE(SortByColumn(nullptr, "l_id"));
    auto dataSet = std::make_shared<DataSet>();
    dataSet->AddField("l_id", FieldType::Integer);
    grid.SetDataSet(dataSet);
    column->SetSortMarker(Marker::Down);
    EXPECT_FALSE(SortByColumn(&grid, "vc_other"));
    EXPECT_EQ(column->Marker(), Marker::Down) << "a refused order changes no marker";
    EXPECT_TRUE(SortByColumn(&grid, "L_ID"));
    EXPECT_EQ(dataSet->Sort(), "L_ID ASC");
    EXPECT_EQ(column->Marker(), Marker::Up);
}

} // namespace
