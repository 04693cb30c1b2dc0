/*
 * Checks that a weekly series' deleted and moved occurrences are read as days in its own zone, and
 * that the list of coming days honours both.
 */
#include "ics/SeriesExceptions.h"

#include <gtest/gtest.h>

#include "CrlfText.h"
#include "ics/EventCalendar.h"

namespace daybrook {
namespace {

const RepeatSpec kWeekly(RepeatSpec::Unit::week, 1, {}, {}, {}, RepeatSpec::End::never(), 2);

TEST(SeriesExceptions, ReadFromTheSeriesInItsZone) {
    // The EXDATE is in UTC: 23:00 on 12 January is 08:00 on the 13th in Tokyo, so the deleted day
    // is the 13th.
    EventCalendarLoad load = EventCalendar::read(
        crlf({"BEGIN:VCALENDAR", "BEGIN:VEVENT", "UID:s", "DTSTART;TZID=Asia/Tokyo:20250106T080000",
              "RRULE:FREQ=WEEKLY", "EXDATE:20250112T230000Z", "END:VEVENT", "BEGIN:VEVENT", "UID:s",
              "RECURRENCE-ID;TZID=Asia/Tokyo:20250120T080000",
              "DTSTART;TZID=Asia/Tokyo:20250122T080000", "END:VEVENT", "END:VCALENDAR"}));
    const SeriesExceptions exceptions = SeriesExceptions::of(*load.calendar()->item("s"));
    EXPECT_EQ(exceptions.deleted, std::set<DayKey>{DayKey(2025, 1, 13)});
    EXPECT_EQ(exceptions.moved,
              (std::map<DayKey, DayKey>{{DayKey(2025, 1, 20), DayKey(2025, 1, 22)}}));
}

TEST(SeriesExceptions, UpcomingDaysLeaveTheDeletedOutAndShowTheMovedOnTheirDay) {
    SeriesExceptions exceptions;
    exceptions.deleted = {DayKey(2025, 1, 13)};
    exceptions.moved = {{DayKey(2025, 1, 20), DayKey(2025, 1, 29)}};
    // The rule gives 6, 13, 20 and 27 January, then 3 February. The 13th drops out and the 20th
    // sorts in as the 29th, so four shown days reach 3 February.
    EXPECT_EQ(exceptions.upcomingDays(kWeekly, DayKey(2025, 1, 6), 4),
              (std::vector<DayKey>{{2025, 1, 6}, {2025, 1, 27}, {2025, 1, 29}, {2025, 2, 3}}));
    EXPECT_EQ(SeriesExceptions().upcomingDays(kWeekly, DayKey(2025, 1, 6), 2),
              (std::vector<DayKey>{{2025, 1, 6}, {2025, 1, 13}}));
}

}  // namespace
}  // namespace daybrook
