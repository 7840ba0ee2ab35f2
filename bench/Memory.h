#pragma once

#include <cstddef>
#include <functional>

// What one piece of work costs in memory, measured around it.
struct MemoryUse {
    std::size_t retained = 0; // heap in use afterwards minus before (what the result keeps)
    std::size_t peak = 0;     // resident set growth at its highest point during the work
};

// Runs `work` once, returning the heap it left allocated and the peak resident growth.
// The peak comes from the kernel's high-water mark, reset before the work starts.
MemoryUse MeasureMemory(const std::function<void()>& work);
