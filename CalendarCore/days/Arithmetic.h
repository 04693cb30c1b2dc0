#pragma once

#include <cstddef>
#include <cstdint>

namespace daybrook {

// The length of a wall-clock day, where no zone takes part.
constexpr int64_t kSecondsPerDay = 86400;
constexpr int64_t kMinutesPerDay = 1440;

// The quotient rounded towards negative infinity, as days, months and seconds before 1970
// need (the built-in division rounds towards zero).
constexpr int64_t floorDivide(int64_t value, int64_t divisor) {
    const int64_t quotient = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

// Mixes the hash of one more field into a seed, so that values whose fields are only
// swapped hash differently.
constexpr std::size_t hashCombined(std::size_t seed, std::size_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

}  // namespace daybrook
