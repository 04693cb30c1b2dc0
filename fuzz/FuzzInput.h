#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace daybrook {

// The bytes libFuzzer hands a target, read as the text of a file.
inline std::string_view fuzzText(const uint8_t* data, std::size_t size) {
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

// A property every input must keep; a broken one is a finding like a crash.
inline void fuzzRequire(bool holds) {
    if (!holds) {
        std::abort();
    }
}

}  // namespace daybrook
