// Any display format with any value, and the same format with the values lists show most:
// zero, halves that round, negatives, the largest and smallest magnitudes.
#include "fuzz/FuzzInput.h"
#include "platform/toolkit/FormatFloat.h"

#include <cmath>
#include <cstdlib>
#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const double value = input.Double();
    const QString format = input.Rest();
    const double values[] = {value,
                             0.0,
                             -0.0,
                             12.5,
                             -0.5,
                             1.005,
                             1e15,
                             -1e300,
                             1e-300,
                             123456789.125,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::denorm_min()};
    for (const double v : values) {
        const QString shown = FormatFloat(format, v);
        // Every character of the format stands for at most a digit and a separator; a finite
        // number brings at most 309 integer digits with their separators of its own.
        if (std::isfinite(v) && shown.size() > 2 * format.size() + 500)
            std::abort();
    }
    return 0;
}
