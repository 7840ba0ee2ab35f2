/*
 * Brackets a callback with readings of glibc's heap counters and the kernel's process status, and
 * returns the differences. The heap is trimmed, both starting values are read and the peak is
 * reset before the callback runs; in another order, earlier memory use would be counted.
 */
#include "bench/Memory.h"

#include <malloc.h>

#include <fstream>
#include <string>

namespace {

std::size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    // hblkhd adds the large blocks that malloc maps separately, which uordblks leaves out.
    return info.uordblks + info.hblkhd;
}

// A field of /proc/self/status in bytes ("VmRSS:  1234 kB").
std::size_t StatusBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // The colon stops a longer field name from matching. stoul skips the blanks and stops at
        // "kB", so 1234 kB gives 1263616.
        if (line.rfind(field + ":", 0) == 0)
            return std::stoul(line.substr(field.size() + 1)) * 1024;
    }
    return 0;
}

void ResetPeakRss() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

} // namespace

MemoryUse MeasureMemory(const std::function<void()>& work) {
    malloc_trim(0);
    const std::size_t heapBefore = HeapInUse();
    const std::size_t rssBefore = StatusBytes("VmRSS");
    ResetPeakRss();
    work();
    const std::size_t peak = StatusBytes("VmHWM");
    const std::size_t heapAfter = HeapInUse();
    // The sizes are unsigned: if the work freed more than it allocated, a plain subtraction would
    // wrap to a huge number.
    return {heapAfter > heapBefore ? heapAfter - heapBefore : 0,
            peak > rssBefore ? peak - rssBefore : 0};
}
