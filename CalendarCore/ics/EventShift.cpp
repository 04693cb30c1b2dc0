#include "ics/EventShift.h"

#include <algorithm>
#include <optional>

#include "days/LocalDateTime.h"
#include "days/ZoneMoment.h"

namespace daybrook::EventShift {

namespace {

// A single instant as it is, the first pass of a repeated time, nothing for a skipped one.
std::optional<Instant> firstInstant(const LocalDateTime& time, const Zone& zone) {
    const ZoneMoment moment = time.resolve(zone);
    if (const auto* single = std::get_if<ZoneMoment::Single>(&moment.value())) {
        return single->instant;
    }
    if (const auto* repeated = std::get_if<ZoneMoment::Repeated>(&moment.value())) {
        return repeated->first;
    }
    return std::nullopt;
}

}  // namespace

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
        firstInstant(LocalDateTime(to, oldStart.minute, oldStart.second), zone);
    if (!newStart) {
        return MissingTime{};
    }
    const std::optional<Instant> newEnd =
        firstInstant(LocalDateTime(lastDay, oldEnd.minute, oldEnd.second), zone);
    if (!newEnd) {
        return MissingTime{};
    }
    return Moved{*newStart, std::max(*newStart, *newEnd)};
}

}  // namespace daybrook::EventShift
