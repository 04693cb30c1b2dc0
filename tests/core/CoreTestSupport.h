/*
 * Builds zones, calendars, instants and wall-clock times for the tests from short literals, so
 * that a case can name a moment without conversion code of its own.
 */
#pragma once

#include <cstdint>

#include "days/Arithmetic.h"
#include "days/Calendar.h"
#include "days/DayKey.h"
#include "days/Instant.h"
#include "days/LocalDateTime.h"
#include "days/Zone.h"

namespace daybrook {

// The moment the event tests take for now: 2025-05-01 09:00 UTC.
constexpr Instant kNow = 1746090000000.0;

inline Zone zone(const char* identifier) {
    // The result is dereferenced unchecked, so the identifier must be one that Zone::named knows.
    return *Zone::named(identifier);
}

inline Calendar calendarIn(const char* zone, int firstWeekday = 1) {
    return Calendar(*Zone::named(zone), "en_US", firstWeekday);
}

inline Calendar calendarIn(const char* zone, const char* locale) {
    return Calendar(*Zone::named(zone), locale);
}

inline Instant utc(int64_t year, int64_t month, int64_t day, int64_t hour = 0, int64_t minute = 0,
                   int64_t second = 0) {
    // Whole seconds are added up as integers and turned into milliseconds last: utc(1970, 1, 2, 1)
    // is 90000 seconds, so 90000000.
    const int64_t seconds = DayKey(year, month, day).dayNumber() * kSecondsPerDay + hour * 3600 +
                            minute * 60 + second;
    return static_cast<Instant>(seconds) * kMillisecondsPerSecond;
}

// A wall-clock time without a zone.
inline LocalDateTime at(int64_t year, int64_t month, int64_t day, int64_t hour,
                        int64_t minute = 0, int64_t second = 0) {
    return LocalDateTime(DayKey(year, month, day), hour * 60 + minute, second);
}

}  // namespace daybrook
