#include "ics/EventShift.h"

#include <gtest/gtest.h>

#include "core/CoreTestSupport.h"

namespace daybrook {
namespace {

TEST(EventShift, KeepsWallClockTimesAcrossOffsetChanges) {
    const Calendar berlin = calendarIn("Europe/Berlin");
    // 2025-03-28 02:30 to 03:15 in Berlin (winter time, UTC+1).
    const Instant start = utc(2025, 3, 28, 1, 30);
    const Instant end = utc(2025, 3, 28, 2, 15);
    EXPECT_EQ(EventShift::move(start, end, false, {2025, 3, 30}, berlin),
              EventShift::Result(EventShift::MissingTime{}));
    EXPECT_EQ(
        EventShift::move(start, end, false, {2025, 3, 31}, berlin),
        EventShift::Result(EventShift::Moved{utc(2025, 3, 31, 0, 30), utc(2025, 3, 31, 1, 15)}));

    // 02:30 to 04:00 moved onto the night the clocks go back: the first 02:30, then 04:00
    // of winter time.
    EXPECT_EQ(
        EventShift::move(utc(2025, 3, 28, 1, 30), utc(2025, 3, 28, 3), false, {2025, 10, 26},
                         berlin),
        EventShift::Result(EventShift::Moved{utc(2025, 10, 26, 0, 30), utc(2025, 10, 26, 3)}));
}

TEST(EventShift, KeepsMidnightsSecondsAndOrder) {
    const Calendar tokyo = calendarIn("Asia/Tokyo");
    // 22:00 to 01:00 the next day, Tokyo time.
    EXPECT_EQ(
        EventShift::move(utc(2025, 5, 1, 13), utc(2025, 5, 1, 16), false, {2025, 6, 10}, tokyo),
        EventShift::Result(EventShift::Moved{utc(2025, 6, 10, 13), utc(2025, 6, 10, 16)}));
    // An end before the start moves as if it ended at the start; seconds carry over.
    EXPECT_EQ(EventShift::move(utc(2025, 5, 1, 0, 0, 17), utc(2025, 4, 30, 0), false, {2025, 6, 10},
                               tokyo),
              EventShift::Result(
                  EventShift::Moved{utc(2025, 6, 10, 0, 0, 17), utc(2025, 6, 10, 0, 0, 17)}));
}

TEST(EventShift, AllDayEventsMoveByWholeDays) {
    const Calendar tokyo = calendarIn("Asia/Tokyo");
    const Instant may1 = *DayKey(2025, 5, 1).date(tokyo);
    const Instant may3 = *DayKey(2025, 5, 3).date(tokyo);
    EXPECT_EQ(EventShift::move(may1, may3, true, {2025, 6, 10}, tokyo),
              EventShift::Result(EventShift::Moved{*DayKey(2025, 6, 10).date(tokyo),
                                                   *DayKey(2025, 6, 12).date(tokyo)}));
}

}  // namespace
}  // namespace daybrook
