/*
 * Rebuilds an event's start and end from their local times on new days, carrying over the day
 * difference: Monday 22:00 to Tuesday 01:00, moved to Friday, ends on Saturday at 01:00. The
 * elapsed length may therefore change when the clocks do.
 */
#include "ics/EventShift.h"

#include <algorithm>
#include <optional>

#include "days/LocalDateTime.h"
#include "days/ZoneMoment.h"

namespace daybrook::EventShift {

Result move(Instant start, Instant end, bool isAllDay, const DayKey& to, const Calendar& calendar) {
    const Zone& zone = calendar.zone();
    const LocalDateTime oldStart(start, zone);
    const LocalDateTime oldEnd(std::max(start, end), zone);
    const DayKey lastDay = to.adding(oldEnd.day.dayNumber() - oldStart.day.dayNumber());
    if (isAllDay) {
        const std::optional<Instant> newStart = to.date(calendar);
        const std::optional<Instant> newEnd = lastDay.date(calendar);
        if (!newStart || !newEnd) {
            return MissingTime{};
        }
        return Moved{*newStart, std::max(*newStart, *newEnd)};
    }
    const std::optional<Instant> newStart =
        LocalDateTime(to, oldStart.minute, oldStart.second).resolve(zone).firstInstant();
    if (!newStart) {
        return MissingTime{};
    }
    const std::optional<Instant> newEnd =
        LocalDateTime(lastDay, oldEnd.minute, oldEnd.second).resolve(zone).firstInstant();
    if (!newEnd) {
        return MissingTime{};
    }
    // An event from 01:50 to 01:10, across clocks going back an hour, has an end that reads
    // earlier than its start; on an ordinary day that end is raised to 01:50.
    return Moved{*newStart, std::max(*newStart, *newEnd)};
}

}  // namespace daybrook::EventShift
