#pragma once

#include <cstdlib>

// A promise of the code under test: broken, the fuzzer stops on the input that broke it.
inline void Require(bool promise) {
    if (!promise)
        std::abort();
}
