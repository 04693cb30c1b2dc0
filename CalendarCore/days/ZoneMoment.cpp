#include "days/ZoneMoment.h"

#include <algorithm>
#include <cmath>

#include "days/Arithmetic.h"
#include "days/Calendar.h"

namespace daybrook {

namespace {

constexpr int64_t kNightEndsMinute = 7 * 60;
constexpr int64_t kNightStartsMinute = 22 * 60;
constexpr int kMostDaySegments = 4;
constexpr int kMostTransitionsExamined = 8;
// Far beyond any date a calendar can form; a wider window has no first instant.
constexpr int64_t kWidestWindowDays = int64_t{1} << 40;

Calendar gregorianIn(const Zone& zone) {
    return Calendar(zone);
}

int64_t minuteOfDay(const Calendar::Components& parts) {
    return parts.hour * 60 + parts.minute;
}

// Within this many years of 1970 instants stay exact to the millisecond.
constexpr int64_t kFarthestYear = 200'000;
constexpr Instant kFarthestInstant = kFarthestYear * 366 * kMillisecondsPerDay;

struct WallReading {
    DayKey day;
    int64_t minute = 0;
};

// The zone's clock worked out from day numbers and its offset. A Gregorian calendar in the
// zone reads the same fields, but building one costs far more than the whole answer, and
// events resolve thousands of wall times at once.
std::optional<WallReading> wallReading(const Zone& zone, Instant at) {
    if (!(std::abs(at) <= kFarthestInstant)) {
        return std::nullopt;
    }
    const Instant wall = at + zone.offsetSeconds(at) * kMillisecondsPerSecond;
    const auto dayNumber = static_cast<int64_t>(std::floor(wall / kMillisecondsPerDay));
    const Instant intoDay = wall - static_cast<Instant>(dayNumber) * kMillisecondsPerDay;
    return WallReading{DayKey::fromDayNumber(dayNumber),
                       static_cast<int64_t>(std::floor(intoDay / kMillisecondsPerMinute))};
}

bool showsDayAndMinute(const Zone& zone, Instant candidate, const DayKey& day, int64_t minute) {
    const std::optional<WallReading> reading = wallReading(zone, candidate);
    return reading && reading->day == day && reading->minute == minute;
}

}  // namespace

std::optional<Instant> ZoneMoment::firstInstant() const {
    if (const auto* single = std::get_if<Single>(&value_)) {
        return single->instant;
    }
    if (const auto* repeated = std::get_if<Repeated>(&value_)) {
        return repeated->first;
    }
    return std::nullopt;
}

ZoneMoment ZoneMoment::resolve(const DayKey& day, int64_t minute, const Zone& zone) {
    if (minute < 0 || minute >= kMinutesPerDay) {
        return missing();
    }
    // No calendar shows a month or day beyond these, so such a key never matches.
    if (day.month() < 1 || day.month() > 12 || day.day() < 1 || day.day() > 31 ||
        std::abs(day.year()) > kFarthestYear) {
        return missing();
    }
    // The wall time read as if it were UTC; the zone's true instants lie one offset away.
    // A day past its month's end runs on into the next month and is refused below.
    const Instant naive = static_cast<Instant>(day.dayNumber()) * kMillisecondsPerDay +
                          static_cast<Instant>(minute) * kMillisecondsPerMinute;
    std::vector<int32_t> offsets;
    for (const Instant probe : {naive - kMillisecondsPerDay, naive, naive + kMillisecondsPerDay}) {
        const int32_t offset = zone.offsetSeconds(probe);
        if (std::find(offsets.begin(), offsets.end(), offset) == offsets.end()) {
            offsets.push_back(offset);
        }
    }
    std::vector<Instant> kept;
    for (const int32_t offset : offsets) {
        const Instant candidate = naive - offset * kMillisecondsPerSecond;
        if (showsDayAndMinute(zone, candidate, day, minute)) {
            kept.push_back(candidate);
        }
    }
    std::sort(kept.begin(), kept.end());
    if (kept.empty()) {
        return missing();
    }
    if (kept.size() == 1) {
        return single(kept.front());
    }
    return repeated(kept.front(), kept.back());
}

ZoneReading::ZoneReading(Instant instant, Zone zone, const DayKey& baseDay)
    : zone_(std::move(zone)), instant_(instant) {
    // An instant no calendar can read gives the fields' defaults: day 1-01-01, minute 0.
    const WallReading reading = wallReading(zone_, instant).value_or(WallReading{{1, 1, 1}, 0});
    day_ = reading.day;
    minute_ = reading.minute;
    dayShift_ = baseDay.distance(day_);
    offsetSeconds_ = zone_.offsetSeconds(instant);
}

bool ZoneReading::isNight() const {
    return minute_ < kNightEndsMinute || minute_ >= kNightStartsMinute;
}

DayBoundaries::DayBoundaries(const DayKey& baseDay, const Zone& base, const Zone& zone) {
    const Calendar baseCalendar = gregorianIn(base);
    const Calendar zoneCalendar = gregorianIn(zone);
    const std::optional<Instant> dayStart = baseDay.date(baseCalendar);
    if (!dayStart) {
        return;
    }
    const std::optional<Instant> dayEnd = baseDay.adding(1).date(baseCalendar);
    if (!dayEnd || *dayStart >= *dayEnd) {
        return;
    }
    Instant cursor = *dayStart;
    int64_t previousEndMinute = 0;
    for (int pass = 0; pass < kMostDaySegments && cursor < *dayEnd; ++pass) {
        const DayKey zoneDay(cursor, zoneCalendar);
        const Instant nextMidnight = zoneDay.adding(1).date(zoneCalendar).value_or(*dayEnd);
        const Instant segmentEnd =
            nextMidnight > cursor ? std::min(nextMidnight, *dayEnd) : *dayEnd;
        int64_t endMinute = kMinutesPerDay;
        if (segmentEnd < *dayEnd) {
            // The base clock may repeat an hour: the minutes must still never go back.
            const int64_t clockMinute =
                segmentEnd <= *dayStart ? 0 : minuteOfDay(baseCalendar.components(segmentEnd));
            endMinute = std::max(previousEndMinute, clockMinute);
        }
        segments_.push_back({previousEndMinute, endMinute, zoneDay, baseDay.distance(zoneDay)});
        cursor = segmentEnd;
        previousEndMinute = endMinute;
    }
}

std::vector<OffsetChange> OffsetChange::near(const DayKey& day, const Zone& zone, int64_t within) {
    if (within < 0 || within > kWidestWindowDays) {
        return {};
    }
    const Calendar calendar = gregorianIn(zone);
    const std::optional<Instant> windowStart = day.adding(-within).date(calendar);
    const std::optional<Instant> windowEnd = day.adding(within + 1).date(calendar);
    if (!windowStart || !windowEnd) {
        return {};
    }
    std::vector<OffsetChange> changes;
    Instant cursor = *windowStart;
    for (int pass = 0; pass < kMostTransitionsExamined; ++pass) {
        const std::optional<Instant> transition = zone.nextTransition(cursor);
        if (!transition || *transition >= *windowEnd) {
            break;
        }
        const int64_t before = zone.offsetSeconds(*transition - kMillisecondsPerSecond);
        const int64_t after = zone.offsetSeconds(*transition);
        if (before != after) {
            changes.push_back({*transition, DayKey(*transition, calendar), before, after});
        }
        cursor = *transition;
    }
    return changes;
}

}  // namespace daybrook
