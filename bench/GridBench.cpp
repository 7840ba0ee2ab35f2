// The grid reads rows on demand: painting, scrolling and reloading a million-row list should
// cost what a thousand-row list does. Each case runs at both sizes, side by side.
#include "platform/toolkit/ColumnTotals.h"
#include "platform/toolkit/DataGrid.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <map>

namespace {
// Times how long DataGrid takes to paint, scroll, jump, reload and total its rows at 1,000 and
// 1,000,000 rows, with a plain QTableView as the yardstick. Data sets are built on first use, kept
// in static maps and shared by the cases of one size, while each case makes its own grid. The
// painting cases render that grid into a QImage, so drawing happens inside the timed loop instead
// of waiting for a paint event. The cases create widgets, so main has to construct the
// QApplication before it runs them.
DataSetPtr MakeDataSet(int rows) {
    auto dataSet = std::make_shared<DataSet>();
    const int id = dataSet->AddField("l_id", FieldType::Integer);
    const int book = dataSet->AddField("l_ztbh", FieldType::Integer);
    const int name = dataSet->AddField("vc_name", FieldType::Text);
    const int amount = dataSet->AddField("en_amount", FieldType::Float, 2);
    const int flag = dataSet->AddField("l_xgbz", FieldType::Integer);
    dataSet->SetDisplayFormat(amount, ",##0.00");
    dataSet->Reserve(rows);
    for (int i = 0; i < rows; ++i) {
        const int row = dataSet->AppendRow();
        dataSet->SetInt(row, id, i + 1);
        dataSet->SetInt(row, book, i % 7);
        dataSet->SetText(row, name, QString("客户%1").arg(i));
        // Steps of 1.25 are exact in binary and need two decimals at most: row 3 holds 3.75.
        dataSet->SetFloat(row, amount, i * 1.25);
        // Flags cycle through 0 to 3, so three rows in four are non-zero and take the red text of
        // MakeGrid's hook. The value 0 has no entry in that grid's code list.
        dataSet->SetInt(row, flag, i % 4);
    }
    return dataSet;
}

// One data set per size, built once for all cases.
DataSetPtr DataSetOf(int rows) {
    static std::map<int, DataSetPtr> made;
    // For a new size operator[] inserts an empty pointer, and the reference lets the assignment
    // below fill the map's own slot.
    auto& dataSet = made[rows];
    if (!dataSet)
        dataSet = MakeDataSet(rows);
    return dataSet;
}

// A grid laid out like a list frame's: frozen columns, a code list, the colour hook.
std::unique_ptr<DataGrid> MakeGrid() {
    auto grid = std::make_unique<DataGrid>();
    grid->setObjectName("DBGridEh1");
    for (const char* field : {"l_ztbh", "l_id", "vc_name", "en_amount", "l_xgbz"})
        grid->AddColumn(field)->SetWidth(140);
    grid->FindColumn("l_xgbz")->SetCodeList({"1", "2", "3"}, {"新增", "修改", "删除"});
    grid->SetFrozenCols(2);
    // The hook captures a raw pointer under the same name. It stays valid when the unique_ptr is
    // handed to the caller, because the grid itself does not move.
    grid->SetCellParamsHook([grid = grid.get()](const DataGridCell& cell, DataGridCellParams& p) {
        // Stripes follow the shown position, not the stored row, so positions 1, 3 and 5 are
        // tinted whichever rows stand there.
        p.background = cell.position % 2 == 1 ? QColor(245, 255, 240) : QColor(Qt::white);
        const DataSetPtr dataSet = grid->GetDataSet();
        // The field is looked up by name on each call, so that lookup is part of the painting cost
        // measured.
        if (dataSet->IntValue(cell.row, dataSet->FieldIndex("l_xgbz")) != 0)
            p.foreground = Qt::red;
    });
    grid->resize(1000, 600);
    grid->show();
    // Delivers the pending show and layout events now, so that they do not fall into a case's
    // timed loop.
    QApplication::processEvents();
    return grid;
}

// Handing the pixel pointer to DoNotOptimize keeps the compiler from treating the rendered image
// as unused.
void Paint(DataGrid& grid, QImage& image) {
    grid.render(&image);
    benchmark::DoNotOptimize(image.constBits());
}

void BM_FirstPaint(benchmark::State& state) {
    const DataSetPtr dataSet = DataSetOf(int(state.range(0)));
    auto grid = MakeGrid();
    QImage image(grid->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        state.PauseTiming();
        // Detaching the data set, outside the clock, makes every iteration attach it anew. Without
        // this, later iterations would set the data set the grid already has.
        grid->SetDataSet(nullptr);
        state.ResumeTiming();
        grid->SetDataSet(dataSet);
        Paint(*grid, image);
    }
}

void BM_ScrollStep(benchmark::State& state) {
    const DataSetPtr dataSet = DataSetOf(int(state.range(0)));
    auto grid = MakeGrid();
    grid->SetDataSet(dataSet);
    QImage image(grid->size(), QImage::Format_ARGB32_Premultiplied);
    // One paint before the loop keeps first-paint work out of the measured steps.
    Paint(*grid, image);
    QScrollBar* rows = grid->verticalScrollBar();
    for (auto _ : state) {
        // Moves down one step at a time and returns to the top after 500: 499 goes to 500, then
        // 500 goes to 0. The limit keeps both list sizes within the same range of scroll values.
        rows->setValue(rows->value() < 500 ? rows->value() + 1 : 0);
        Paint(*grid, image);
    }
}

void BM_JumpToRecord(benchmark::State& state) {
    const DataSetPtr dataSet = DataSetOf(int(state.range(0)));
    auto grid = MakeGrid();
    grid->SetDataSet(dataSet);
    QImage image(grid->size(), QImage::Format_ARGB32_Premultiplied);
    int recNo = 1;
    for (auto _ : state) {
        // Record numbers start at 1. The jump alternates between the first record and the one at
        // three quarters: with 1,000 records 1, 750, 1, and with 1,000,000 the far end is 750,000.
        // The multiplication comes first and still fits an int at these sizes.
        recNo = recNo == 1 ? dataSet->RecordCount() * 3 / 4 : 1;
        dataSet->SetRecNo(recNo);
        Paint(*grid, image);
    }
}

void BM_ReloadAndPaint(benchmark::State& state) {
    const DataSetPtr dataSet = DataSetOf(int(state.range(0)));
    auto grid = MakeGrid();
    grid->SetDataSet(dataSet);
    QImage image(grid->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Nothing changes between the two calls, so the case times what the pair itself makes the
        // grid do, plus one paint.
        grid->BeginUpdate();
        grid->EndUpdate();
        Paint(*grid, image);
    }
}
// The floor: Qt's own QTableView, its own delegate and headers, over a model of as many rows
// and columns that makes up its texts, painted once its rows arrive. Its vertical header keeps
// one section per row, as every QTableView does.
class RowsModel : public QAbstractTableModel {
public:
    void SetRows(int count) {
        // The count may change only between these two calls: they tell the view to drop what it
        // knows of the model and ask for its rows again.
        beginResetModel();
        rows = count;
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override {
        // A valid parent is a cell, and cells of a flat table have no children. Returning the row
        // count there would describe a tree.
        return parent.isValid() ? 0 : rows;
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : 5;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        // Each cell shows its running number: row 2, column 3 gives 13. Other roles get an empty
        // value, so the delegate falls back on its defaults.
        return role == Qt::DisplayRole ? QVariant(QString::number(index.row() * 5 + index.column()))
                                       : QVariant();
    }

private:
    int rows = 0;
};

void BM_TableViewFirstPaint(benchmark::State& state) {
    // Declared before the view, so the model is destroyed after the view that points to it.
    RowsModel model;
    QTableView view;
    view.setModel(&model);
    // With fixed sections the header does not measure row contents to find their heights.
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view.verticalHeader()->setDefaultSectionSize(18);
    view.horizontalHeader()->setDefaultSectionSize(140);
    view.resize(1000, 600);
    view.show();
    QApplication::processEvents();
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        state.PauseTiming();
        model.SetRows(0);
        state.ResumeTiming();
        model.SetRows(int(state.range(0)));
        view.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// A list with the three kinds of summed column: a float amount, a decimal share count and
// an integer quantity, each with its display format.
DataSetPtr TotalsDataSetOf(int rows) {
    static std::map<int, DataSetPtr> made;
    auto& dataSet = made[rows];
    if (dataSet)
        return dataSet;
    dataSet = std::make_shared<DataSet>();
    const int amount = dataSet->AddField("en_je", FieldType::Float, 2);
    const int shares = dataSet->AddField("en_fe", FieldType::Decimal, 4);
    const int count = dataSet->AddField("l_sl", FieldType::Integer);
    dataSet->SetDisplayFormat(amount, ",##0.00");
    dataSet->SetDisplayFormat(shares, ",0.0000");
    dataSet->SetDisplayFormat(count, "#,##0");
    dataSet->Reserve(rows);
    for (int i = 0; i < rows; ++i) {
        const int row = dataSet->AppendRow();
        dataSet->SetFloat(row, amount, i * 1.25);
        // Every tenth row, starting with row 0, gets no share count, so the totals also meet cells
        // that were not written.
        if (i % 10 != 0)
            dataSet->SetScaled(row, shares, i * 7);
        dataSet->SetInt(row, count, i % 100);
    }
    return dataSet;
}

// Unlike MakeGrid's, this grid is not shown, since the totals cases read it without painting.
std::unique_ptr<DataGrid> TotalsGrid(int rows) {
    auto grid = std::make_unique<DataGrid>();
    for (const char* field : {"en_je", "en_fe", "l_sl"})
        grid->AddColumn(field);
    grid->SetDataSet(TotalsDataSetOf(rows));
    return grid;
}

// The footer's line of the rows shown, after a reload or a filter.
void BM_ShownTotals(benchmark::State& state) {
    auto grid = TotalsGrid(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ShownTotals(*grid).columns.data());
}

// The selected rows' line with every row selected.
void BM_SelectedTotals(benchmark::State& state) {
    auto grid = TotalsGrid(int(state.range(0)));
    std::vector<int> rows(size_t(state.range(0)));
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = int(i);
    // The temporary totals live until the end of the full expression, so the pointer is still
    // valid when DoNotOptimize receives it.
    for (auto _ : state)
        benchmark::DoNotOptimize(RowTotals(*grid, rows).columns.data());
}
} // namespace

BENCHMARK(BM_ShownTotals)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectedTotals)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstPaint)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableViewFirstPaint)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollStep)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JumpToRecord)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReloadAndPaint)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Must come before the QApplication, which picks its platform plugin while being constructed.
    // A value already set in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // QApplication has already taken its own options out of the arguments and this call takes the
    // benchmark ones, so whatever remains is reported as unknown and ends the run with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
