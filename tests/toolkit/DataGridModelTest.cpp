/*
 * Checks how DataGridModel presents a DataSet to a view: which rows and texts it gives, and how
 * columns bind to fields. The fixture adds its columns first and then attaches a five-row data
 * set. A test changes the data set, a column or the cell hook, then reads the outcome back through
 * data(), headerData() or the columns. View positions follow the filter and sort, while physical
 * rows keep the order of appending, and several tests depend on the two being different.
 */
#include "platform/toolkit/DataGridModel.h"

#include <gtest/gtest.h>

namespace {
// l_id, vc_name, en_amount, l_flag; one row per entry.
struct Row {
    // The field order in MakeDataSet must match these members, because values are stored by field
    // index 0 to 3.
    qint64 id;
    const char* name;
    double amount;
    // A QVariant rather than an integer, so that a row can hold a null flag as well as 0.
    QVariant flag;
};

DataSetPtr MakeDataSet(const std::vector<Row>& rows) {
    auto dataSet = std::make_shared<DataSet>();
    dataSet->AddField("l_id", FieldType::Integer);
    dataSet->AddField("vc_name", FieldType::Text);
    dataSet->AddField("en_amount", FieldType::Float, 2);
    dataSet->AddField("l_flag", FieldType::Integer);
    for (const Row& r : rows) {
        const int row = dataSet->AppendRow();
        dataSet->SetInt(row, 0, r.id);
        dataSet->SetText(row, 1, QString::fromUtf8(r.name));
        dataSet->SetFloat(row, 2, r.amount);
        dataSet->SetValue(row, 3, r.flag);
    }
    return dataSet;
}

// The amounts run in a different order from the ids, so a sort by amount can't be mistaken for the
// loading order: ascending gives ids 2, 4, 1, 5, 3. The last flag is null.
const std::vector<Row> fiveRows = {
    {1, "甲", 30, 0}, {2, "乙", 10, 1}, {3, "丙", 50, 0}, {4, "丁", 20, 2}, {5, "戊", 40, {}}};

struct DataGridModelFixture : ::testing::Test {
    // Members are initialised in the order of declaration, so the model must stay above the
    // columns it creates.
    DataGridModel model;
    DataSetPtr dataSet = MakeDataSet(fiveRows);
    // Written in capitals although the field is l_id, so the tests also cover binding that ignores
    // case.
    DataGridColumn* id = model.AddColumn("L_ID");
    DataGridColumn* name = model.AddColumn("vc_name");
    DataGridColumn* amount = model.AddColumn("en_amount");
    DataGridColumn* flag = model.AddColumn("l_flag");
    DataGridModelFixture() { model.SetDataSet(dataSet); }

    // Reads a column from top to bottom by view position, so the texts come out filtered and
    // sorted. An invalid value turns into an empty string here; tests that need to tell the two
    // apart call data() directly.
    QStringList Column(int column) const {
        QStringList texts;
        for (int r = 0; r < model.rowCount(); ++r)
            texts << model.data(model.index(r, column), Qt::DisplayRole).toString();
        return texts;
    }
};
} // namespace

TEST_F(DataGridModelFixture, RowsFollowFilterAndSortOfTheDataSet) {
    int resets = 0;
    // Connected after the fixture has attached the data set, so that attachment isn't counted.
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++resets; });
    EXPECT_EQ(model.rowCount(), 5);
    EXPECT_EQ(Column(0), QStringList({"1", "2", "3", "4", "5"}));

    // Keeps the amounts 30, 50 and 40, and the model must announce this with a single reset.
    ASSERT_TRUE(dataSet->SetFilter("en_amount>=30"));
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(Column(0), QStringList({"1", "3", "5"}));

    // The filter stays in force: 50, 40, 30 gives ids 3, 5, 1.
    ASSERT_TRUE(dataSet->SetSort("en_amount DESC"));
    EXPECT_EQ(resets, 2);
    EXPECT_EQ(Column(0), QStringList({"3", "5", "1"}));
    // Id 3 was appended third, so position 0 maps to physical row 2.
    EXPECT_EQ(model.PhysicalRow(model.index(0, 0)), 2);

    // The five rows are back and still in the descending order of 50, 40, 30, 20, 10.
    ASSERT_TRUE(dataSet->SetFilter(""));
    EXPECT_EQ(Column(1), QStringList({"丙", "戊", "甲", "丁", "乙"}));
}

TEST_F(DataGridModelFixture, ADataSetSwappedOutNoLongerDrivesTheModel) {
    auto other = MakeDataSet({{9, "壬", 1, 0}});
    model.SetDataSet(other);
    EXPECT_EQ(Column(0), QStringList({"9"}));
    int resets = 0;
    // Counting starts after the swap, so a reset seen from here on could only come from the old
    // data set.
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++resets; });
    dataSet->SetSort("l_id DESC");
    EXPECT_EQ(resets, 0);
    // Detaching is allowed and leaves no rows, so the index asked for below lies outside the model
    // and must give an invalid value.
    model.SetDataSet(nullptr);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(model.data(model.index(0, 0), Qt::DisplayRole).isValid());
}

// A column may name a field the data set lacks. It stays in the grid with field index -1 and blank
// cells.
TEST_F(DataGridModelFixture, ColumnsWithoutAFieldShowNothing) {
    DataGridColumn* select = model.AddColumn("_Select");
    EXPECT_EQ(select->FieldIndex(), -1);
    EXPECT_EQ(Column(4), QStringList({"", "", "", "", ""}));
    // Renaming binds at once, without a Reload.
    select->SetFieldName("vc_name");
    EXPECT_EQ(select->FieldIndex(), 1);
    EXPECT_EQ(Column(4).first(), "甲");
}

TEST_F(DataGridModelFixture, FieldsDeclaredAfterTheDataSetWasShownBindOnReload) {
    DataGridColumn* late = model.AddColumn("vc_late");
    EXPECT_EQ(late->FieldIndex(), -1);
    const int field = dataSet->AddField("vc_late", FieldType::Text);
    // The rows exist already, so the new field is filled in for physical row 0.
    dataSet->SetText(0, field, u"迟");
    // Reload looks the field names up again, which turns the column's index from -1 into that of
    // the new field.
    model.Reload();
    EXPECT_EQ(late->FieldIndex(), field);
    EXPECT_EQ(Column(4).first(), "迟");
}

namespace {
// One stored value with its code list: codes and texts run in parallel, so the value equal to
// codes[i] shows texts[i].
struct CodeCase {
    FieldType type;
    QVariant stored;
    QStringList codes;
    QStringList texts;
    QString shown;
};

// Numbers match by value, so a Float 1.0 finds "1" and a Decimal 0.0 finds "0". Text matches
// exactly, so "b" does not find "B". A value outside the list shows nothing rather than its raw
// form, which keeps 2.0 from appearing beside a yes/no list.
const CodeCase codeCases[] = {
    {FieldType::Integer, 1, {"1", "2", "3"}, {"新增", "修改", "删除"}, "新增"},
    {FieldType::Integer, 3, {"1", "2", "3"}, {"新增", "修改", "删除"}, "删除"},
    {FieldType::Integer, 0, {"1", "2", "3"}, {"新增", "修改", "删除"}, ""},
    {FieldType::Integer, {}, {"1", "2", "3"}, {"新增", "修改", "删除"}, ""},
    {FieldType::Float, 1.0, {"0", "1"}, {"否", "是"}, "是"},
    {FieldType::Float, 2.0, {"0", "1"}, {"否", "是"}, ""},
    {FieldType::Decimal, 0.0, {"0", "1"}, {"否", "是"}, "否"},
    {FieldType::Text, "B", {"A", "B"}, {"甲", "乙"}, "乙"},
    {FieldType::Text, "b", {"A", "B"}, {"甲", "乙"}, ""},
    {FieldType::Text, "", {"A", "B"}, {"甲", "乙"}, ""},
};
} // namespace

TEST(DataGridCodeList, CellShowsTheTextOfItsCodeAndUnknownCodesShowEmpty) {
    for (const CodeCase& c : codeCases) {
        SCOPED_TRACE(c.stored.toString().toStdString());
        DataGridModel model;
        auto dataSet = std::make_shared<DataSet>();
        dataSet->AddField("code", c.type, c.type == FieldType::Decimal ? 2 : 0);
        dataSet->SetValue(dataSet->AppendRow(), 0, c.stored);
        DataGridColumn* column = model.AddColumn("code");
        // Set before a data set is attached, so accepting a list can't depend on the field's type.
        ASSERT_TRUE(column->SetCodeList(c.codes, c.texts));
        model.SetDataSet(dataSet);
        EXPECT_EQ(model.data(model.index(0, 0), Qt::DisplayRole).toString(), c.shown);
        // The direct call must agree with the display role.
        EXPECT_EQ(model.DisplayText(0, 0), c.shown);
    }
}

TEST_F(DataGridModelFixture, CodeListsOfUnequalLengthAreRefused) {
    ASSERT_TRUE(flag->SetCodeList({"1", "2"}, {"新增", "修改"}));
    // A refused list must leave the earlier pair whole, as a mix of old codes and new texts would
    // label values wrongly.
    EXPECT_FALSE(flag->SetCodeList({"1", "2"}, {"新增"}));
    EXPECT_EQ(flag->KeyList(), QStringList({"1", "2"}));
    EXPECT_EQ(flag->PickList(), QStringList({"新增", "修改"}));
    // The flags are 0, 1, 0, 2 and null; only 1 and 2 have a text.
    EXPECT_EQ(Column(3), QStringList({"", "新增", "", "修改", ""}));
    // Without the list the raw numbers return, and null remains blank.
    flag->ClearCodeList();
    EXPECT_EQ(Column(3), QStringList({"0", "1", "0", "2", ""}));
}

TEST_F(DataGridModelFixture, NumbersShowThroughTheFieldsDisplayFormat) {
    auto numbers = MakeDataSet({{1, "a", 12.5, 0}, {2, "b", -0.5, 0}, {3, "c", 1234567.891, 0}});
    // The format belongs to the data set's field, not to the column. It pads 12.5 to 12.50, keeps
    // the zero before the point in -0.50, and groups and rounds 1234567.891 to 1,234,567.89.
    numbers->SetDisplayFormat(2, ",##0.00");
    model.SetDataSet(numbers);
    EXPECT_EQ(Column(2), QStringList({"12.50", "-0.50", "1,234,567.89"}));
}

TEST_F(DataGridModelFixture, NumbersAlignRightUnlessTheColumnSaysOtherwise) {
    // The mask drops the vertical part, so the comparison is about left, right and centre alone.
    auto alignment = [&](int column) {
        return model.data(model.index(0, column), Qt::TextAlignmentRole).value<Qt::Alignment>() &
               Qt::AlignHorizontal_Mask;
    };
    EXPECT_EQ(alignment(0), Qt::AlignRight);
    EXPECT_EQ(alignment(1), Qt::AlignLeft);
    amount->SetAlignment(Qt::AlignHCenter);
    EXPECT_EQ(alignment(2), Qt::AlignHCenter);
    // With a code list the cell shows words, so the column aligns like text although its field is
    // an Integer.
    flag->SetCodeList({"1"}, {"新增"});
    EXPECT_EQ(alignment(3), Qt::AlignLeft);
}

TEST_F(DataGridModelFixture, CheckBoxColumnsAreTickedByTheFieldValue) {
    // Until check boxes are switched on the model gives no check state, so a view draws no box.
    EXPECT_FALSE(model.data(model.index(1, 3), Qt::CheckStateRole).isValid());
    flag->SetCheckBoxes(true);
    QList<int> states;
    for (int r = 0; r < model.rowCount(); ++r)
        states << model.data(model.index(r, 3), Qt::CheckStateRole).toInt();
    // Any value other than zero ticks the box, so flag 2 counts as ticked. Null counts as
    // unticked.
    EXPECT_EQ(states,
              QList<int>({Qt::Unchecked, Qt::Checked, Qt::Unchecked, Qt::Checked, Qt::Unchecked}));
    // The number is withheld so that it isn't drawn beside the box.
    EXPECT_FALSE(model.data(model.index(1, 3), Qt::DisplayRole).isValid());
}

TEST_F(DataGridModelFixture, HookSeesThePhysicalRowAndSetsColours) {
    std::vector<DataGridCell> seen;
    // The hook holds seen by reference, so cells may be read only while this test body runs.
    model.SetCellParamsHook([&](const DataGridCell& cell, DataGridCellParams& params) {
        seen.push_back(cell);
        params.background = cell.position % 2 == 1 ? QColor(245, 255, 240) : Qt::white;
        // The data set is read by physical row. Using the position here would colour the wrong
        // record after a sort.
        if (dataSet->IntValue(cell.row, 3) != 0)
            params.foreground = Qt::red;
    });
    ASSERT_TRUE(dataSet->SetSort("en_amount ASC")); // ids 2, 4, 1, 5, 3

    // Position 0 now shows id 2, which is physical row 1 with flag 1, hence red.
    EXPECT_EQ(model.data(model.index(0, 1), Qt::ForegroundRole).value<QColor>(), Qt::red);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().position, 0);
    EXPECT_EQ(seen.back().row, 1);
    EXPECT_EQ(seen.back().column, 1);
    // Position 2 shows id 1, whose flag is 0.
    EXPECT_NE(model.data(model.index(2, 1), Qt::ForegroundRole).value<QColor>(), Qt::red);
    EXPECT_EQ(model.data(model.index(1, 0), Qt::BackgroundRole).value<QColor>(),
              QColor(245, 255, 240));
    EXPECT_EQ(model.data(model.index(2, 0), Qt::BackgroundRole).value<QColor>(), Qt::white);
}

// A box can live without a field: the hook supplies its state and whether it is enabled, here by
// physical row.
TEST_F(DataGridModelFixture, HookDecidesTheBoxOfAColumnWithoutField) {
    DataGridColumn* select = model.AddColumn("_Select");
    select->SetCheckBoxes(true);
    model.SetCellParamsHook([&](const DataGridCell& cell, DataGridCellParams& params) {
        // Compares the column object rather than a number, so the hook still fits if columns are
        // moved.
        if (model.Column(cell.column) != select)
            return;
        params.checkState = cell.row == 3 ? Qt::Checked : Qt::Unchecked;
        params.checkEnabled = cell.row != 0;
    });
    // Nothing is sorted or filtered, so position 3 is also physical row 3. Column 4 follows the
    // fixture's four.
    const QModelIndex ticked = model.index(3, 4);
    const QModelIndex refused = model.index(0, 4);
    EXPECT_EQ(model.data(ticked, Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(model.data(refused, Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_FALSE(model.data(refused, DataGridModel::CheckEnabledRole).toBool());
    EXPECT_TRUE(model.data(ticked, DataGridModel::CheckEnabledRole).toBool());
}

TEST_F(DataGridModelFixture, TitlesCarryCaptionAlignmentAndSortMarker) {
    amount->SetTitle("金额");
    amount->SetTitleAlignment(Qt::AlignRight);
    amount->SetSortMarker(DataGridColumn::SortMarker::Down);
    EXPECT_EQ(model.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "金额");
    // Without a title the header shows the field name as the column spells it, not as the data set
    // does.
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "L_ID");
    EXPECT_EQ(model.headerData(2, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>() &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    EXPECT_EQ(model.headerData(2, Qt::Horizontal, DataGridModel::SortMarkerRole).toInt(),
              static_cast<int>(DataGridColumn::SortMarker::Down));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, DataGridModel::SortMarkerRole).toInt(),
              static_cast<int>(DataGridColumn::SortMarker::None));
    EXPECT_FALSE(model.headerData(0, Qt::Vertical, Qt::DisplayRole).isValid());
}

TEST_F(DataGridModelFixture, IndexMovesAColumnAndIgnoresPositionsOutOfRange) {
    // The order becomes flag, id, name, amount.
    flag->SetIndex(0);
    EXPECT_EQ(flag->Index(), 0);
    EXPECT_EQ(id->Index(), 1);
    EXPECT_EQ(Column(0), QStringList({"0", "1", "0", "2", ""}));
    // Positions out of range are ignored, not clamped; clamping 99 would have moved the column to
    // the end.
    flag->SetIndex(99);
    flag->SetIndex(-1);
    EXPECT_EQ(flag->Index(), 0);
    // The index is the final place after the move: flag, name, amount, id.
    id->SetIndex(3);
    EXPECT_EQ(model.Column(3), id);
    EXPECT_EQ(model.Column(1), name);
    EXPECT_EQ(model.Column(2), amount);
}

TEST_F(DataGridModelFixture, FindColumnIgnoresCaseAndRemoveDropsIt) {
    EXPECT_EQ(model.FindColumn("l_id"), id);
    EXPECT_EQ(model.FindColumn("VC_NAME"), name);
    EXPECT_EQ(model.FindColumn("nothing"), nullptr);
    // The pointer id is not used after this; the remaining columns move one place to the left.
    model.RemoveColumn(0);
    EXPECT_EQ(model.FindColumn("l_id"), nullptr);
    EXPECT_EQ(model.columnCount(), 3);
    EXPECT_EQ(Column(0).first(), "甲");
}
