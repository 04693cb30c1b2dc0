// Fuzz target: the iCalendar reader on any bytes (see FuzzChecks).
#include <cstdlib>

#include "FuzzChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (!daybrook::FuzzChecks::reader(daybrook::fuzzText(data, size))) {
        std::abort();
    }
    return 0;
}
