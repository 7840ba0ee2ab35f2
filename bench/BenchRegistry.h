#pragma once

#include "bench/ListData.h"

#include <benchmark/benchmark.h>

// Every workload is registered as "<workload>/<implementation>": bench/table.py puts the
// implementation "ours" beside the others of the same workload and size.
inline void ListSizes(benchmark::internal::Benchmark* b) {
    for (const int rows : ListData::kSizes)
        b->Arg(rows);
}

#define LIST_BENCH(function, name)                                                                 \
    BENCHMARK(function)->Name(name)->Apply(ListSizes)->Unit(benchmark::kMillisecond)
