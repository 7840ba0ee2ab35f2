// Locating a record by its id (the frame's return to a record after every reload) and the
// pending-records filter, against the raw work on the key and flag values: sorting the
// (key, row) pairs and a binary search in them, and one pass that keeps the flagged rows.
#include "bench/BenchRegistry.h"

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace {

const QStringList kKey = {QStringLiteral("l_id")};

// Goes by physical rows rather than list positions, so a filter or sort doesn't affect it, and an
// index in the result is the row number.
std::vector<qint64> RawInts(const DataSet& data, const char* name) {
    const int field = ListData::Field(data, name);
    std::vector<qint64> values;
    values.reserve(size_t(data.PhysicalRowCount()));
    for (int row = 0; row < data.PhysicalRowCount(); ++row)
        values.push_back(data.IntValue(row, field));
    return values;
}

// Ids to look up, in an order that defeats any cache of the last answer.
std::vector<qint64> ShuffledIds(int rows) {
    // The generated ids run from 1 to the row count, so every id looked up here exists. The fixed
    // seed gives each run the same order.
    std::vector<qint64> ids(static_cast<size_t>(rows));
    for (int i = 0; i < rows; ++i)
        ids[size_t(i)] = i + 1;
    std::shuffle(ids.begin(), ids.end(), std::mt19937(7));
    return ids;
}

// Rewriting a cell with its own value drops the data set's key indexes.
void DropIndexes(DataSet& data, int field) {
    // Row 0 must exist, so the list can't be empty. The value stays the same, and so does the
    // content of the shared list.
    data.SetInt(0, field, data.IntValue(0, field));
}

void IndexBuildOurs(benchmark::State& state) {
    const DataSetPtr data = ListData::Loaded(int(state.range(0)));
    const int field = ListData::Field(*data, "l_id");
    // Ids start at 1 without gaps, so the row count is also the last row's id: 10000 in a list of
    // 10,000.
    const QVariantList last = {QVariant(qint64(data->PhysicalRowCount()))};
    for (auto _ : state) {
        // The drop isn't timed, but it is needed in every pass: with the index still in place,
        // FindRow would measure a mere lookup.
        state.PauseTiming();
        DropIndexes(*data, field);
        state.ResumeTiming();
        benchmark::DoNotOptimize(data->FindRow(kKey, last));
    }
}
LIST_BENCH(IndexBuildOurs, "locate index build/ours");

void IndexBuildRaw(benchmark::State& state) {
    const DataSetPtr data = ListData::Loaded(int(state.range(0)));
    const std::vector<qint64> keys = RawInts(*data, "l_id");
    std::vector<std::pair<qint64, int>> index;
    for (auto _ : state) {
        // Clearing keeps the capacity, so only the first pass allocates and the rest measure
        // filling and sorting.
        index.clear();
        index.reserve(keys.size());
        for (size_t row = 0; row < keys.size(); ++row)
            index.emplace_back(keys[row], int(row));
        std::sort(index.begin(), index.end());
        benchmark::DoNotOptimize(index.data());
    }
}
LIST_BENCH(IndexBuildRaw, "locate index build/std::sort keys");

void LookupOurs(benchmark::State& state) {
    const DataSetPtr data = ListData::Loaded(int(state.range(0)));
    const std::vector<qint64> ids = ShuffledIds(data->PhysicalRowCount());
    QVariantList key(1);
    key[0] = ids.front();
    data->Locate(kKey, key); // the index is built before timing
    size_t next = 0;
    for (auto _ : state) {
        key[0] = ids[next];
        // Walks through the shuffled ids and starts over at the end, as there may be more passes
        // than ids.
        next = next + 1 == ids.size() ? 0 : next + 1;
        benchmark::DoNotOptimize(data->Locate(kKey, key));
    }
    // Locate moves the current record of the shared data set, so it is put back to the first one.
    data->First();
}
// The later Unit call overrides the milliseconds set by the macro, as one lookup is far too short
// for them.
LIST_BENCH(LookupOurs, "locate one key/ours")->Unit(benchmark::kNanosecond);

void LookupRaw(benchmark::State& state) {
    const DataSetPtr data = ListData::Loaded(int(state.range(0)));
    const std::vector<qint64> keys = RawInts(*data, "l_id");
    std::vector<std::pair<qint64, int>> index;
    // The sorted index is built here, before timing, to match the warmed-up index in LookupOurs.
    for (size_t row = 0; row < keys.size(); ++row)
        index.emplace_back(keys[row], int(row));
    std::sort(index.begin(), index.end());
    const std::vector<qint64> ids = ShuffledIds(data->PhysicalRowCount());
    size_t next = 0;
    for (auto _ : state) {
        const qint64 id = ids[next];
        next = next + 1 == ids.size() ? 0 : next + 1;
        // Pairs compare by key and then by row. With row -1 the probe sorts before every real pair
        // of the same id, so the search for (5, -1) lands on (5, 4), the first entry for id 5.
        benchmark::DoNotOptimize(
            std::lower_bound(index.begin(), index.end(), std::pair<qint64, int>(id, -1)));
    }
}
LIST_BENCH(LookupRaw, "locate one key/std::lower_bound")->Unit(benchmark::kNanosecond);

void FilterOurs(benchmark::State& state) {
    const DataSetPtr data = ListData::Loaded(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        // Taking the filter off untimed makes each pass filter the full list again.
        data->SetFilter(QString());
        state.ResumeTiming();
        if (!data->SetFilter(QStringLiteral("l_xgbz>0")))
            state.SkipWithError("the filter was refused");
    }
    // The count has to be read while the filter is still on. The next line then removes it, since
    // other cases use the same data set.
    state.counters["passing"] = double(data->RecordCount());
    data->SetFilter(QString());
}
LIST_BENCH(FilterOurs, "filter l_xgbz>0/ours");

void FilterRaw(benchmark::State& state) {
    const DataSetPtr data = ListData::Loaded(int(state.range(0)));
    // The flags are copied out beforehand, so the loop measures only the comparison and the
    // collecting of row numbers.
    const std::vector<qint64> flags = RawInts(*data, "L_XGBZ");
    std::vector<int> passing;
    for (auto _ : state) {
        passing.clear();
        for (size_t row = 0; row < flags.size(); ++row)
            if (flags[row] > 0)
                passing.push_back(int(row));
        benchmark::DoNotOptimize(passing.data());
    }
    // Should equal the counter of the same name in FilterOurs; a difference means the two don't
    // select the same rows.
    state.counters["passing"] = double(passing.size());
}
LIST_BENCH(FilterRaw, "filter l_xgbz>0/loop over flags");

} // namespace
