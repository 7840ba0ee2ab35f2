// Sorting the list by a number and by a text column (the grid's title click), against
// std::stable_sort of the raw key values, the floor, and against Qt's own sorting proxy
// over an item model holding the same keys.
#include "bench/BenchRegistry.h"

#include <QCoreApplication>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace {

// SortOurs, the raw sorts and the Qt models all look up their column through these two names, so
// the compared versions order the same keys.
constexpr const char* kNumberKey = "en_sgje";
constexpr const char* kTextKey = "vc_syr";

// Each timed SetSort starts from a data set whose sort order was just cleared. The clearing runs
// with the timer paused; without it, later iterations would ask for an order already in force.
void SortOurs(benchmark::State& state, const char* field) {
    const DataSetPtr data = ListData::Loaded(int(state.range(0)));
    const QString order = QString::fromLatin1(field) + " ASC";
    for (auto _ : state) {
        state.PauseTiming();
        data->SetSort(QString());
        state.ResumeTiming();
        if (!data->SetSort(order))
            state.SkipWithError("the sort order was refused");
    }
    // The data set is left with no sort order, whatever the last iteration set.
    data->SetSort(QString());
}

void SortNumberOurs(benchmark::State& state) {
    SortOurs(state, kNumberKey);
}
LIST_BENCH(SortNumberOurs, "sort number/ours");

void SortTextOurs(benchmark::State& state) {
    SortOurs(state, kTextKey);
}
LIST_BENCH(SortTextOurs, "sort text/ours");

// The keys are read out of the data set before the loop, so the time covers std::stable_sort on
// plain doubles and no field access.
void SortNumberRaw(benchmark::State& state) {
    const DataSetPtr data = ListData::Loaded(int(state.range(0)));
    const int field = ListData::Field(*data, kNumberKey);
    std::vector<double> keys;
    for (int row = 0; row < data->PhysicalRowCount(); ++row)
        keys.push_back(data->FloatValue(row, field));
    std::vector<double> sorted;
    for (auto _ : state) {
        state.PauseTiming();
        // The copy brings back the unsorted order, since the sort works in place and a second pass
        // would otherwise meet sorted input. The timer is paused for it.
        sorted = keys;
        state.ResumeTiming();
        std::stable_sort(sorted.begin(), sorted.end());
        benchmark::DoNotOptimize(sorted.data());
    }
}
LIST_BENCH(SortNumberRaw, "sort number/std::stable_sort keys");

void SortTextRaw(benchmark::State& state) {
    const DataSetPtr data = ListData::Loaded(int(state.range(0)));
    const int field = ListData::Field(*data, kTextKey);
    std::vector<QString> keys;
    for (int row = 0; row < data->PhysicalRowCount(); ++row)
        keys.push_back(data->TextValue(row, field));
    std::vector<QString> sorted;
    for (auto _ : state) {
        state.PauseTiming();
        // Copying a QString shares its text and only raises a reference count, so this restores
        // the order without duplicating the characters.
        sorted = keys;
        state.ResumeTiming();
        // Texts that differ only in case compare as equal, and the stable sort keeps them in their
        // incoming order: "ab" before "AB" stays that way. The Qt proxy is set to ignore case too.
        std::stable_sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
        benchmark::DoNotOptimize(sorted.data());
    }
}
LIST_BENCH(SortTextRaw, "sort text/std::stable_sort keys");

// The two key columns in an item model with a sorting proxy over it, made once per size.
struct QtModels {
    // Declared before the proxy so that it is destroyed after it; the proxy never outlives its
    // source model.
    QStandardItemModel items;
    QSortFilterProxyModel proxy;
};

// The map holds pointers because the models are QObjects, which cannot be copied or moved. A
// reference to one stays valid when other sizes are added.
std::map<int, std::unique_ptr<QtModels>>& AllQtModels() {
    static std::map<int, std::unique_ptr<QtModels>> made;
    return made;
}

// Models must go before the application does.
void DropQtModels() {
    AllQtModels().clear();
}

// Returns the models for one size, filling them on the first request. The loaded data set must
// hold at least `rows` rows, because the loop reads up to rows - 1.
QtModels& QtModelsOf(int rows) {
    auto& made = AllQtModels();
    // Tested before made[rows] inserts an entry, so the clean-up routine is registered on the
    // first call and not again for the second size.
    if (made.empty())
        qAddPostRoutine(DropQtModels);
    // A new size gets a null pointer here, and the reference lets the code below fill that same
    // entry.
    auto& models = made[rows];
    if (models)
        return *models;
    models = std::make_unique<QtModels>();
    const DataSetPtr data = ListData::Loaded(rows);
    const int number = ListData::Field(*data, kNumberKey);
    const int text = ListData::Field(*data, kTextKey);
    models->items.setColumnCount(2);
    models->items.setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        models->items.setItem(row, 0, new QStandardItem());
        // The number is stored as a double, not as text, so the proxy compares by value: 9 sorts
        // before 10, while as text "10" would come first.
        models->items.item(row, 0)->setData(data->FloatValue(row, number), Qt::DisplayRole);
        models->items.setItem(row, 1, new QStandardItem(data->TextValue(row, text)));
    }
    // Attached after the rows are filled in, so the proxy does not have to follow every single
    // insertion.
    models->proxy.setSourceModel(&models->items);
    models->proxy.setSortCaseSensitivity(Qt::CaseInsensitive);
    return *models;
}

void SortQt(benchmark::State& state, int column) {
    QtModels& models = QtModelsOf(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        // Column -1 returns the proxy to the source order, so each timed sort has the full work to
        // do.
        models.proxy.sort(-1);
        state.ResumeTiming();
        models.proxy.sort(column, Qt::AscendingOrder);
        // Reading where the first sorted row comes from makes use of the mapping the sort built.
        benchmark::DoNotOptimize(models.proxy.mapToSource(models.proxy.index(0, 0)));
    }
    models.proxy.sort(-1);
}

void SortNumberQt(benchmark::State& state) {
    SortQt(state, 0);
}
LIST_BENCH(SortNumberQt, "sort number/QSortFilterProxyModel");

void SortTextQt(benchmark::State& state) {
    SortQt(state, 1);
}
LIST_BENCH(SortTextQt, "sort text/QSortFilterProxyModel");

} // namespace
