/*
 * Moves or rounds a clock minute, then clamps it: 1420 plus 15 stays at 1425, while 1430 rounds to
 * 1440 and is held at 1410.
 */
#include "model/ZoneSupport.h"

#include <algorithm>
#include <cmath>

namespace daybrook {

int shiftedClockMinute(int minute, int by) {
    return std::clamp(minute + by, 0, kLastClockStep);
}

int halfHourClockMinute(double minutes) {
    // Infinities also give 0 rather than an end of the range.
    if (!std::isfinite(minutes)) {
        return 0;
    }
    // std::round takes halves away from zero.
    const double halfHours = std::round(minutes / 30.0);
    return static_cast<int>(std::clamp(halfHours * 30.0, 0.0, double(kLastClockHalfHour)));
}

}  // namespace daybrook
