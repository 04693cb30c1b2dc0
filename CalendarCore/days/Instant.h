#pragma once

namespace daybrook {

// A moment in time: milliseconds since 1970-01-01T00:00Z, the same scale as ICU's UDate,
// so instants pass to and from ICU without conversion.
using Instant = double;

constexpr Instant kMillisecondsPerSecond = 1000.0;
constexpr Instant kMillisecondsPerMinute = 60.0 * kMillisecondsPerSecond;
constexpr Instant kMillisecondsPerHour = 60.0 * kMillisecondsPerMinute;
constexpr Instant kMillisecondsPerDay = 24.0 * kMillisecondsPerHour;

}  // namespace daybrook
