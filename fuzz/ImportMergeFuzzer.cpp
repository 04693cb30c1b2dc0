// Fuzz target: a foreign file imported and merged into a new calendar (see FuzzChecks).
#include <cstdlib>

#include "FuzzChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (!daybrook::FuzzChecks::importMerge(daybrook::fuzzText(data, size))) {
        std::abort();
    }
    return 0;
}
