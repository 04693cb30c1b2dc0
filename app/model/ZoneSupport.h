#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "days/ZoneMoment.h"

namespace daybrook {

// One place's row of the time-zone section: the zone clock read there, how the focus day of
// the base place falls on that place's days, and the place's offset changes near it.
struct ZoneRowContent {
    std::string id;
    Zone zone;
    QString city;
    bool isBase = false;
    // Absent while the zone clock's wall time does not exist on the focus day.
    std::optional<ZoneReading> reading;
    DayBoundaries boundaries;
    std::vector<OffsetChange> changes;

    bool operator==(const ZoneRowContent&) const = default;
};

// The zone clock never leaves its day: steps stop at 23:45, half hours at 23:30.
constexpr int kLastClockStep = 1425;
constexpr int kLastClockHalfHour = 1410;

// The clock minute moved by whole minutes, held within 0 … 23:45.
int shiftedClockMinute(int minute, int by);
// The nearest half hour (halves away from zero) within 0 … 23:30; 0 for a value that is no
// number.
int halfHourClockMinute(double minutes);

}  // namespace daybrook
