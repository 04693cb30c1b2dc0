#pragma once

#include <benchmark/benchmark.h>
#include <malloc.h>

namespace daybrook {

// The first touch of a fresh page is slow on some virtual machines (several milliseconds per
// megabyte here), and the allocator hands a freed tree back to the system between
// iterations. Keeping freed memory in the process measures the reader; the cold variant
// gives the memory back before each parse and so measures the page faults with it.
inline void keepFreedMemory() {
    static const bool kept = [] {
        mallopt(M_TRIM_THRESHOLD, 1 << 30);
        mallopt(M_MMAP_THRESHOLD, 1 << 30);
        return true;
    }();
    benchmark::DoNotOptimize(kept);
}

}  // namespace daybrook
