// Fuzz target: the expansion of a calendar's events over a window (see FuzzChecks).
#include <cstdlib>

#include "FuzzChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (!daybrook::FuzzChecks::occurrences(daybrook::fuzzText(data, size))) {
        std::abort();
    }
    return 0;
}
