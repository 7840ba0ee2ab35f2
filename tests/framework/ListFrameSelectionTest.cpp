/*
 * Drives the multi-row selection of a list frame with clicks, title clicks and reloads, then
 * checks which ids it holds, which row it keeps for an id and how the grid paints the result. The
 * frame tests start from loaded rows, while the last group exercises TListSelection alone, without
 * a window. Ids identify records and survive a reload; a row number only fits the data set it was
 * found in, so a reload has to look it up again. The ids stand in the order they were added, and
 * commands work on the first one.
 */
#include "tests/framework/ListFrameFixture.h"

#include "framework/ListFrameSelection.h"
#include "platform/toolkit/DataGridModel.h"

using namespace listframe_test;

namespace {

// The rows are loaded before multi-select is switched on, so there is a current row to select: the
// tests of this fixture start with id 10 selected and no anchor for shift clicks. Position n holds
// id (n + 1) * 10, so position 3 is id 40.
class MultiSelection : public ListFrameFixture {
protected:
    MultiSelection() {
        Load(NumberedRows(6));
        frame->SetMultiSelect(true);
    }
    // The column is looked up by field name because the select column sits at index 0 while the
    // mode is on and shifts the others by one.
    Qt::CheckState Box(int position) const {
        const QModelIndex cell = Grid()->model()->index(position, ColumnOf("_Select"));
        return Grid()->model()->data(cell, Qt::CheckStateRole).value<Qt::CheckState>();
    }
    // Whether a box may be ticked is a model role of its own, separate from the check state, so a
    // row can be unchecked and still enabled.
    bool BoxEnabled(int position) const {
        const QModelIndex cell = Grid()->model()->index(position, ColumnOf("_Select"));
        return Grid()->model()->data(cell, DataGridModel::CheckEnabledRole).toBool();
    }
    QColor Background(int position) const {
        const QModelIndex cell = Grid()->model()->index(position, ColumnOf("vc_name"));
        return Grid()->model()->data(cell, Qt::BackgroundRole).value<QColor>();
    }
};

TEST_F(MultiSelection, SwitchingOnAddsTheSelectColumnFirstAndSelectsTheCurrentRow) {
    const DataGridColumn* column = Grid()->Column(0);
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->FieldName(), "_Select");
    EXPECT_EQ(column->Title(), "选择");
    EXPECT_TRUE(column->CheckBoxes());
    // The width is 30 pixels at 96 per inch and scales with the display, with the fraction cut
    // off: at 120 per inch 30 * 120 / 96 is 37.5, giving 37.
    EXPECT_EQ(column->Width(), static_cast<int>(30 * frame->PixelsPerInch() / 96));
    EXPECT_EQ(Selected(), (QList<int>{10}));
    EXPECT_EQ(Box(0), Qt::Checked);
    EXPECT_EQ(Box(1), Qt::Unchecked);
}

TEST_F(MultiSelection, SwitchingOffRemovesTheColumnAndForgetsTheSelection) {
    frame->SetMultiSelect(false);
    // With the mode off there is no list at all, so callers must test the pointer before using it.
    EXPECT_EQ(frame->SelectList(), nullptr);
    EXPECT_EQ(Grid()->FindColumn("_Select"), nullptr);
    EXPECT_EQ(Grid()->ColumnCount(), 3);
    frame->SetMultiSelect(true);
    EXPECT_EQ(Selected(), (QList<int>{10}));
}

TEST_F(MultiSelection, PlainClickSelectsThatRowAlone) {
    ClickRow(2);
    EXPECT_EQ(CurrentId(), 30);
    EXPECT_EQ(Selected(), (QList<int>{30}));
    ClickRow(4);
    EXPECT_EQ(Selected(), (QList<int>{50}));
}

// A ctrl click toggles one row and leaves the others alone: the second click on position 3 takes
// id 40 out from between 20 and 60.
TEST_F(MultiSelection, CtrlClickAddsAndRemovesARow) {
    ClickRow(1);
    ClickRow(3, Qt::ControlModifier);
    ClickRow(5, Qt::ControlModifier);
    EXPECT_EQ(Selected(), (QList<int>{20, 40, 60}));
    ClickRow(3, Qt::ControlModifier);
    EXPECT_EQ(Selected(), (QList<int>{20, 60}));
}

// The plain click sets the anchor at position 4. A shift click replaces the selection with the
// rows between anchor and click, listed from top to bottom even when the click lies above:
// positions 1 to 4 give 20 to 50. The next one spans 4 to 5 from the same anchor.
TEST_F(MultiSelection, ShiftClickAfterAClickSelectsTheRangeBetweenThem) {
    ClickRow(4);
    ClickRow(1, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), (QList<int>{20, 30, 40, 50}));
    EXPECT_EQ(CurrentId(), 20);
    ClickRow(5, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), (QList<int>{50, 60})) << "the anchor stays at the first click";
}

// Switching the mode on selects a row but sets no anchor. The first shift click therefore has no
// range to build and leaves id 10 selected; the second spans positions 2 to 3 and replaces it.
TEST_F(MultiSelection, ShiftClickAsTheFirstClickOnlySetsTheAnchor) {
    ClickRow(2, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), (QList<int>{10}));
    ClickRow(3, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), (QList<int>{30, 40}));
}

TEST_F(MultiSelection, RightClickDropsTheAnchorAndKeepsTheSelection) {
    ClickRow(1);
    ClickRow(2, Qt::ControlModifier);
    // The right click lands on an unselected row and still changes no selection. The anchor left
    // by the earlier clicks is gone, so the shift click on position 5 becomes the new one and the
    // last click spans positions 3 to 5.
    ClickRow(4, {}, Qt::RightButton);
    EXPECT_EQ(Selected(), (QList<int>{20, 30}));
    ClickRow(5, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), (QList<int>{20, 30})) << "no anchor: the shift click sets it";
    ClickRow(3, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), (QList<int>{40, 50, 60}));
}

// A click on the box column toggles its row like a ctrl click. The anchor stays at position 1 even
// after that row is unticked, so the shift click yields positions 1 to 2 and drops id 40.
TEST_F(MultiSelection, ClickOnTheSelectColumnTogglesWithoutMovingTheAnchor) {
    ClickRow(1);
    ClickRow(3, {}, Qt::LeftButton, "_Select");
    EXPECT_EQ(Selected(), (QList<int>{20, 40}));
    ClickRow(1, {}, Qt::LeftButton, "_Select");
    EXPECT_EQ(Selected(), (QList<int>{40}));
    ClickRow(2, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), (QList<int>{20, 30})) << "the range starts at the plain click";
}

// In this mode a click without modifiers adds or removes its row, so id 10 from the start remains
// until its own row is clicked.
TEST_F(MultiSelection, WithMultiSelectExAPlainClickToggles) {
    frame->SetMultiSelectEx(true);
    ClickRow(2);
    ClickRow(3);
    EXPECT_EQ(Selected(), (QList<int>{10, 30, 40}));
    ClickRow(0);
    EXPECT_EQ(Selected(), (QList<int>{30, 40}));
}

// The title click depends only on whether something is selected: if so it clears, otherwise it
// takes all rows. Starting from a non-empty selection, two clicks thus select everything.
TEST_F(MultiSelection, SelectTitleClearsASelectionAndSelectsEveryRowOfAnEmptyOne) {
    ClickRow(2);
    ClickTitle("_Select");
    EXPECT_TRUE(Selected().isEmpty());
    ClickTitle("_Select");
    EXPECT_EQ(Selected(), (QList<int>{10, 20, 30, 40, 50, 60}));
    EXPECT_EQ(CurrentId(), 30) << "the current row stays";
}

TEST_F(MultiSelection, SelectAllTakesTheCurrentFilterAndOrder) {
    ASSERT_TRUE(Data()->SetFilter("l_id>20"));
    ASSERT_TRUE(Data()->SetSort("l_id DESC"));
    // The first call clears id 10, which the filter now hides; the second takes the shown rows in
    // shown order, so 10 and 20 are missing and 60 comes first.
    frame->SelectTitleClick(ColumnOf("_Select"));
    frame->SelectTitleClick(ColumnOf("_Select"));
    EXPECT_EQ(Selected(), (QList<int>{60, 50, 40, 30}));
}

TEST_F(MultiSelection, OtherTitlesDoNotTouchTheSelection) {
    ClickTitle("vc_name");
    EXPECT_EQ(Selected(), (QList<int>{10}));
}

TEST_F(MultiSelection, RefusedRowsNeverJoinAndShowADisabledBox) {
    // The handler answers through its reference parameter. Here it refuses ids 30 and 50, at
    // positions 2 and 4.
    frame->SetOnCanSelect([](const QVariant& id, bool& canSelect) {
        canSelect = id.toInt() != 30 && id.toInt() != 50;
    });
    ClickRow(2);
    EXPECT_EQ(Selected(), (QList<int>{10})) << "a refused plain click changes nothing";
    ClickRow(3, Qt::ControlModifier);
    ClickRow(4, Qt::ControlModifier);
    EXPECT_EQ(Selected(), (QList<int>{10, 40}));
    ClickRow(0);
    // The range covers positions 0 to 5, but the rule is asked row by row, so the refused ids are
    // left out and the rest still join.
    ClickRow(5, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), (QList<int>{10, 20, 40, 60}));
    frame->SelectTitleClick(ColumnOf("_Select"));
    frame->SelectTitleClick(ColumnOf("_Select"));
    EXPECT_EQ(Selected(), (QList<int>{10, 20, 40, 60}));
    EXPECT_FALSE(BoxEnabled(2));
    EXPECT_EQ(Box(2), Qt::Unchecked);
    EXPECT_TRUE(BoxEnabled(1));
    EXPECT_EQ(Box(1), Qt::Checked);
}

TEST_F(MultiSelection, ReloadDropsVanishedAndRefusedIds) {
    ClickTitle("_Select");
    ClickTitle("_Select");
    // Position 1 is id 20. The rule below is installed only after everything was selected, so id
    // 40 is held although it is now refused, and the reload has to drop it.
    source.removeAt(1);
    QList<int> asked;
    frame->SetOnCanSelect([&](const QVariant& id, bool& canSelect) {
        asked.append(id.toInt());
        canSelect = id.toInt() != 40;
    });
    frame->RefreshList();
    EXPECT_EQ(Selected(), (QList<int>{10, 30, 50, 60}));
    // Id 20 is missing from the questions because its record is gone before the rule is consulted.
    // Walking backwards lets an id be removed without shifting those still to be visited.
    EXPECT_EQ(asked, (QList<int>{60, 50, 40, 30, 10})) << "walked from the last id to the first";
}

TEST_F(MultiSelection, RefreshWithAnEmptySelectionSelectsTheCurrentRow) {
    // One title click empties the selection, so the reload has nothing to keep and falls back to
    // the current row.
    ClickTitle("_Select");
    GoTo(40);
    frame->RefreshList();
    EXPECT_EQ(Selected(), (QList<int>{40}));
}

TEST_F(MultiSelection, CommandsUseTheFirstSelectedId) {
    ClickRow(4);
    ClickRow(1, Qt::ControlModifier);
    QVariant handed;
    frame->SetOnEditNode([&](const QVariant& id) {
        handed = id;
        return false;
    });
    ASSERT_TRUE(frame->acEdit->Execute());
    // The selection is 50 then 20, so the command gets the id selected first, not the row clicked
    // last.
    EXPECT_EQ(handed.toInt(), 50);
    ClickTitle("_Select");
    frame->ActionList1->UpdateActions();
    EXPECT_FALSE(frame->acEdit->Enabled()) << "nothing selected";
}

// Unselected rows alternate by position, white on even and tinted on odd ones; the highlight
// replaces that colour.
TEST_F(MultiSelection, SelectedRowsAreHighlightedAndOthersStriped) {
    ClickRow(2);
    EXPECT_EQ(Background(2), QColor(223, 232, 246));
    EXPECT_EQ(Background(0), QColor(255, 255, 255));
    EXPECT_EQ(Background(1), QColor(245, 255, 240));
    EXPECT_EQ(Background(3), QColor(245, 255, 240));
}

// The row the selection keeps for each id must be the row holding that id in the list
// shown now, whatever order a reload brought the records back in.
TEST_F(MultiSelection, KeptRowsFollowTheRecordsThroughAReload) {
    ClickRow(1);
    ClickRow(4, Qt::ControlModifier);
    ClickRow(2, Qt::ControlModifier);
    ASSERT_EQ(Selected(), (QList<int>{20, 50, 30}));
    // Reversing and then removing id 30 leaves 60, 50, 40, 20, 10. Id 20 moves from row 1 to row 3
    // and id 50 from row 4 to row 1, so a row remembered from before would point at another
    // record.
    std::reverse(source.begin(), source.end());
    source.removeAt(source.size() - 3); // id 30
    frame->RefreshList();
    ASSERT_EQ(Selected(), (QList<int>{20, 50}));
    const int id = Data()->FieldIndex("l_id");
    for (int i = 0; i < frame->Selection()->Count(); ++i) {
        const int row = frame->SelectedRow(*Data(), i);
        ASSERT_GE(row, 0);
        EXPECT_EQ(Data()->IntValue(row, id), Selected()[i]) << "selected id " << Selected()[i];
    }
}

TEST_F(MultiSelection, ASelectedRecordFilteredOutHasNoShownRow) {
    ClickTitle("_Select");
    ClickTitle("_Select");
    ASSERT_TRUE(Data()->SetFilter("l_id>30"));
    QList<int> shown;
    // A negative row means the record is not shown, which is the case for 10, 20 and 30 here; it
    // must be tested before the row is used to read a field.
    for (int i = 0; i < frame->Selection()->Count(); ++i)
        if (const int row = frame->SelectedRow(*Data(), i); row >= 0)
            shown.append(Data()->IntValue(row, Data()->FieldIndex("l_id")));
    EXPECT_EQ(shown, (QList<int>{40, 50, 60}));
}

struct FrozenCase {
    int before;
    int withSelection;
};

class FrozenColumns : public ListFrameFixture, public ::testing::WithParamInterface<FrozenCase> {};

// With no frozen columns the select column is not frozen either. Otherwise the count grows by one
// so that the same data columns stay frozen behind it, and switching off restores the old count.
TEST_P(FrozenColumns, SelectColumnFreezesOneMoreOnlyWhenSomeAreFrozen) {
    Grid()->SetFrozenCols(GetParam().before);
    frame->SetMultiSelect(true);
    EXPECT_EQ(Grid()->FrozenCols(), GetParam().withSelection);
    frame->SetMultiSelect(false);
    EXPECT_EQ(Grid()->FrozenCols(), GetParam().before);
}

INSTANTIATE_TEST_SUITE_P(Counts, FrozenColumns,
                         ::testing::Values(FrozenCase{0, 0}, FrozenCase{1, 2}, FrozenCase{2, 3}));

TEST_F(ListFrameFixture, SingleSelectionHighlightsTheCurrentRow) {
    Load(NumberedRows(3));
    GoTo(20);
    const auto background = [&](int position) {
        return Grid()
            ->model()
            ->data(Grid()->model()->index(position, 1), Qt::BackgroundRole)
            .value<QColor>();
    };
    // Without multi-select the highlight follows the current record, id 20 at position 1, and no
    // selection list exists.
    EXPECT_EQ(background(1), QColor(223, 232, 246));
    EXPECT_EQ(background(2), QColor(255, 255, 255));
    EXPECT_EQ(frame->SelectList(), nullptr);
}

// --- the selection list itself --------------------------------------------------------------

TEST(ListSelection, IdsCompareByValue) {
    // The same number may arrive as int, double or 64-bit integer depending on where the id was
    // read, so all three count as one id. An invalid value is never added.
    TListSelection selection;
    selection.Add(5);
    selection.Add(5.0);
    selection.Add(qlonglong(5));
    selection.Add(QVariant());
    EXPECT_EQ(selection.Count(), 1);
    EXPECT_TRUE(selection.Contains(5.0));
    EXPECT_FALSE(selection.Contains(5.5));
    selection.Toggle(qlonglong(5));
    EXPECT_TRUE(selection.IsEmpty());
}

TEST(ListSelection, KeysOfSeveralFieldsCompareElementByElement) {
    TListSelection selection;
    selection.Add(QVariantList{3, "A01"});
    selection.Add(QVariantList{3, "A02"});
    // The first element is a double here, yet the key equals the first one, so the count stays at
    // two.
    selection.Add(QVariantList{3.0, "A01"});
    EXPECT_EQ(selection.Count(), 2);
    EXPECT_TRUE(selection.Contains(QVariantList{3, "A02"}));
    EXPECT_FALSE(selection.Contains(QVariantList{4, "A02"}));
    selection.Remove(QVariantList{3, "A01"});
    EXPECT_EQ(selection.Get(0).toList().value(1).toString(), "A02");
}

TEST(ListSelection, RemoveIfKeepsTheOrderOfTheRest) {
    TListSelection selection;
    for (int id : {4, 1, 3, 2})
        selection.Add(id);
    // The predicate answers true for ids to drop: 1 and 3 go, and 4 stays ahead of 2.
    selection.RemoveIf([](const QVariant& id) { return id.toInt() % 2 == 1; });
    EXPECT_EQ(selection.List().Items(), (QVariantList{4, 2}));
    EXPECT_FALSE(selection.Contains(1));
}

// Each id's row goes with it: added, toggled, removed, pruned or found anew.
TEST(ListSelection, RowsStayWithTheirIds) {
    // A row of -1 stands for no known row, both for an id added without one and for an index
    // outside the list.
    TListSelection selection;
    selection.Add(4, 40);
    selection.Add(1);
    selection.Add(3, 30);
    selection.Toggle(2, 20);
    selection.Add(3, 99); // held already: its row stays
    EXPECT_EQ(selection.Row(0), 40);
    EXPECT_EQ(selection.Row(1), -1) << "added without a row";
    EXPECT_EQ(selection.Row(2), 30);
    EXPECT_EQ(selection.Row(3), 20);
    EXPECT_EQ(selection.Row(4), -1) << "outside";
    EXPECT_EQ(selection.Row(-1), -1);
    // Remove takes an id, not an index: id 1 goes, and id 3 moves up to index 1 together with its
    // row 30.
    selection.Remove(1);
    EXPECT_EQ(selection.Row(1), 30);
    selection.RemoveIf([](const QVariant& id) { return id.toInt() == 3; });
    EXPECT_EQ(selection.List().Items(), (QVariantList{4, 2}));
    EXPECT_EQ(selection.Row(0), 40);
    EXPECT_EQ(selection.Row(1), 20);
    QList<int> asked;
    // The callback gives the new row for an id, and a negative answer drops the id. Id 2 gets row
    // 7 and id 4 disappears, so the rest move up.
    selection.Resolve([&asked](const QVariant& id) {
        asked.append(id.toInt());
        return id.toInt() == 4 ? -1 : 7;
    });
    EXPECT_EQ(asked, (QList<int>{2, 4})) << "asked from the last id to the first";
    EXPECT_EQ(selection.List().Items(), (QVariantList{2}));
    EXPECT_EQ(selection.Row(0), 7);
    EXPECT_FALSE(selection.Contains(4));
    selection.Clear();
    EXPECT_EQ(selection.Row(0), -1);
}

} // namespace
