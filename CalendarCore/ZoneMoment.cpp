/*
 * Turns wall-clock times into instants and back, for zones whose offset may change. A day and
 * minute become a missing, single or repeated moment, and an instant becomes a day and minute
 * again. One day of a base zone can also be cut where another zone's date changes, and offset
 * changes around a day can be listed. The work goes through a Calendar built for the zone in
 * question, and input that forms no date ends in a missing moment or an empty list.
 */
#include "ZoneMoment.h"

#include <algorithm>

#include "Calendar.h"

namespace daybrook {

namespace {

constexpr int64_t kMinutesPerDay = 1440;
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

bool showsDayAndMinute(const Calendar& calendar, Instant candidate, const DayKey& day,
                       int64_t minute) {
    const Calendar::Components parts = calendar.components(candidate);
    return parts.year == day.year() && parts.month == day.month() && parts.day == day.day() &&
           minuteOfDay(parts) == minute;
}

}  // namespace

// Subtracts nearby offsets from the naive instant and keeps the candidates that read back as the
// wanted day and minute. Say the zone goes from +1h to +2h at 01:00 UTC: 02:30 gives 01:30 UTC,
// shown as 03:30, and 00:30 UTC, shown as 01:30, so it is missing. Going back from +2h to +1h at
// 01:00 UTC, both candidates show 02:30, so it is repeated.
ZoneMoment ZoneMoment::resolve(const DayKey& day, int64_t minute, const Zone& zone) {
    if (minute < 0 || minute >= kMinutesPerDay) {
        return missing();
    }
    // The wall time read as if it were UTC; the zone's true instants lie one offset away.
    const std::optional<Instant> naive =
        gregorianIn(Zone::gmt()).date(day.year(), day.month(), day.day(), minute / 60, minute % 60);
    if (!naive) {
        return missing();
    }
    std::vector<int32_t> offsets;
    for (const Instant probe :
         {*naive - kMillisecondsPerDay, *naive, *naive + kMillisecondsPerDay}) {
        const int32_t offset = zone.offsetSeconds(probe);
        // Equal offsets would give the same instant twice, and an ordinary time would pass for a
        // repeated one.
        if (std::find(offsets.begin(), offsets.end(), offset) == offsets.end()) {
            offsets.push_back(offset);
        }
    }
    const Calendar calendar = gregorianIn(zone);
    std::vector<Instant> kept;
    for (const int32_t offset : offsets) {
        const Instant candidate = *naive - offset * kMillisecondsPerSecond;
        if (showsDayAndMinute(calendar, candidate, day, minute)) {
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
    // The parameter has been moved from by now, so the body must read zone_.
    const Calendar::Components parts = gregorianIn(zone_).components(instant);
    day_ = DayKey(parts.year, parts.month, parts.day);
    minute_ = minuteOfDay(parts);
    dayShift_ = baseDay.distance(day_);
    offsetSeconds_ = zone_.offsetSeconds(instant);
}

bool ZoneReading::isNight() const {
    // The night wraps past midnight: minute 419 (06:59) is night, 420 is day, 1320 (22:00) is
    // night again.
    return minute_ < kNightEndsMinute || minute_ >= kNightStartsMinute;
}

// Walks the base day from one zone midnight to the next. With a UTC base and a zone at +9h, the
// zone's midnight falls at 15:00 UTC, giving minutes 0 to 900 and 900 to 1440.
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
        // A midnight at or before the cursor would stall the walk, so the segment then takes the
        // rest of the day.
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
    // The end is the start of the day after the window and is excluded: within = 1 covers three
    // days.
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
        // A transition may leave the offset as it was; it is skipped but still uses up a pass.
        if (before != after) {
            changes.push_back({*transition, DayKey(*transition, calendar), before, after});
        }
        cursor = *transition;
    }
    return changes;
}

}  // namespace daybrook
