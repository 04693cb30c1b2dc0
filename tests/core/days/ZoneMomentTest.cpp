/*
 * Checks how wall-clock times and instants are converted into each other around clock changes and
 * the date line. ZoneMoment turns a day and minute in a zone into no instant, one or two;
 * ZoneReading goes the other way and adds the shift from a base day. DayBoundaries cuts one zone's
 * day where another zone's date changes, and OffsetChange lists the clock changes near a day.
 * Minutes follow the wall clock from midnight, offsets are in seconds, and instants are
 * floating-point milliseconds. The expected values rest on the time zone data in use.
 */
#include "days/ZoneMoment.h"

#include <cmath>

#include <gtest/gtest.h>

#include "core/CoreTestSupport.h"

namespace daybrook {
namespace {

TEST(ZoneMoment, ResolvesGapsRepeatsAndPlainTimes) {
    // The minute is a clock reading, not time elapsed since midnight: 150 means 02:30. In Berlin
    // on 31 March 2024 the clock jumps from 02:00 to 03:00, so 150 has no instant, while 180 is
    // 01:00 UTC. On 27 October 02:30 comes twice, and the earlier instant is listed first. Minutes
    // outside 0 to 1439 and dates that do not exist come out as missing instead of rolling into a
    // neighbouring day.
    struct Case {
        const char* zone;
        DayKey day;
        int64_t minute;
        ZoneMoment expected;
    } cases[] = {
        {"Europe/Berlin", {2024, 3, 31}, 150, ZoneMoment::missing()},
        {"Europe/Berlin", {2024, 3, 31}, 180, ZoneMoment::single(utc(2024, 3, 31, 1))},
        {"Europe/Berlin", {2024, 3, 31}, 119, ZoneMoment::single(utc(2024, 3, 31, 0, 59))},
        {"Europe/Berlin",
         {2024, 10, 27},
         150,
         ZoneMoment::repeated(utc(2024, 10, 27, 0, 30), utc(2024, 10, 27, 1, 30))},
        {"Europe/Berlin", {2024, 10, 27}, 180, ZoneMoment::single(utc(2024, 10, 27, 2))},
        {"America/New_York", {2024, 3, 10}, 150, ZoneMoment::missing()},
        {"America/New_York", {2024, 3, 10}, 180, ZoneMoment::single(utc(2024, 3, 10, 7))},
        {"America/New_York",
         {2024, 11, 3},
         90,
         ZoneMoment::repeated(utc(2024, 11, 3, 5, 30), utc(2024, 11, 3, 6, 30))},
        {"Asia/Tokyo", {2024, 6, 1}, 540, ZoneMoment::single(utc(2024, 6, 1, 0))},
        {"Pacific/Pago_Pago", {2024, 1, 15}, 0, ZoneMoment::single(utc(2024, 1, 15, 11))},
        {"Pacific/Kiritimati", {2024, 1, 15}, 1439, ZoneMoment::single(utc(2024, 1, 15, 9, 59))},
        // Samoa and Kiritimati each skipped a whole day when they moved across the date line.
        {"Pacific/Apia", {2011, 12, 30}, 720, ZoneMoment::missing()},
        {"Pacific/Kiritimati", {1994, 12, 31}, 0, ZoneMoment::missing()},
        {"Pacific/Kiritimati", {1995, 1, 1}, 0, ZoneMoment::single(utc(1994, 12, 31, 10))},
        {"Asia/Tokyo", {2024, 6, 1}, -1, ZoneMoment::missing()},
        {"Asia/Tokyo", {2024, 6, 1}, 1440, ZoneMoment::missing()},
        {"Asia/Tokyo", {2023, 2, 29}, 540, ZoneMoment::missing()},
        {"Europe/Berlin", {2024, 13, 1}, 540, ZoneMoment::missing()},
        {"Europe/Berlin", {2024, 4, 31}, 540, ZoneMoment::missing()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZoneMoment::resolve(c.day, c.minute, zone(c.zone)), c.expected)
            << c.zone << " " << c.day.description() << " minute " << c.minute;
    }
}

TEST(ZoneMoment, EveryResolvedInstantReadsBackAsTheWallTime) {
    for (const char* name : {"Europe/Berlin", "America/New_York", "Pacific/Pago_Pago",
                             "Pacific/Kiritimati", "Asia/Tokyo"}) {
        const Zone place = zone(name);
        const Calendar calendar(place);
        for (const DayKey day : {DayKey(2024, 3, 10), DayKey(2024, 3, 31), DayKey(2024, 10, 27),
                                 DayKey(2024, 11, 3)}) {
            // Counts probes, not minutes: the loop steps by 15, so a skipped hour adds 4.
            int missingMinutes = 0;
            for (int64_t minute = 0; minute < 1440; minute += 15) {
                const ZoneMoment moment = ZoneMoment::resolve(day, minute, place);
                std::vector<Instant> instants;
                if (const auto* one = std::get_if<ZoneMoment::Single>(&moment.value())) {
                    instants = {one->instant};
                } else if (const auto* two = std::get_if<ZoneMoment::Repeated>(&moment.value())) {
                    // One hour holds for the zones and days listed here, not for zones in general:
                    // Lord Howe Island shifts by half an hour.
                    EXPECT_EQ(two->second - two->first, kMillisecondsPerHour);
                    instants = {two->first, two->second};
                } else {
                    ++missingMinutes;
                }
                for (const Instant at : instants) {
                    const Calendar::Components parts = calendar.components(at);
                    EXPECT_EQ(DayKey(parts.year, parts.month, parts.day), day) << name;
                    EXPECT_EQ(parts.hour * 60 + parts.minute, minute)
                        << name << " " << day.description();
                    EXPECT_EQ(ZoneReading(at, place, day).minute(), minute);
                }
            }
            // Only the skipped hour of a spring-forward day is missing.
            EXPECT_TRUE(missingMinutes == 0 || missingMinutes == 4)
                << name << " " << day.description() << " " << missingMinutes;
        }
    }
}

TEST(ZoneMoment, DistantYearsFollowTheProlepticCalendar) {
    const Calendar gmt(Zone::gmt());
    EXPECT_EQ(ZoneMoment::resolve({-5, 3, 1}, 61, zone("UTC")),
              ZoneMoment::single(*gmt.date(-5, 3, 1, 1, 1)));
    // 1200 is divisible by 400 and so has a 29 February; 1500 is divisible by 100 but not by 400
    // and has none.
    EXPECT_EQ(ZoneMoment::resolve({1200, 2, 29}, 0, zone("UTC")),
              ZoneMoment::single(*gmt.date(1200, 2, 29)));
    // Not a leap year in the Gregorian calendar, though it was in the Julian one.
    EXPECT_TRUE(ZoneMoment::resolve({1500, 2, 29}, 0, zone("UTC")).isMissing());
    EXPECT_TRUE(ZoneMoment::resolve({300000, 1, 1}, 0, zone("UTC")).isMissing());
    EXPECT_TRUE(ZoneMoment::resolve({2024, 1, INT64_MAX}, 0, zone("UTC")).isMissing());
}

TEST(ZoneMoment, EqualityComparesCaseAndInstants) {
    EXPECT_EQ(ZoneMoment::missing(), ZoneMoment::missing());
    EXPECT_NE(ZoneMoment::single(1000), ZoneMoment::single(2000));
    EXPECT_NE(ZoneMoment::repeated(1000, 2000), ZoneMoment::repeated(1000, 3000));
    // The case counts as well as the instants: a repeated time whose two instants coincide still
    // differs from a single one.
    EXPECT_NE(ZoneMoment::single(1000), ZoneMoment::repeated(1000, 1000));
}

TEST(ZoneReading, ReadsDayMinuteShiftAndOffset) {
    // 03:00 UTC is 22:00 on the day before in New York, so the minute is 22 * 60 = 1320, the shift
    // from the base day is -1, and the offset is -5 * 3600 = -18000.
    const ZoneReading reading(utc(2024, 1, 15, 3), zone("America/New_York"), {2024, 1, 15});
    EXPECT_EQ(reading.day(), DayKey(2024, 1, 14));
    EXPECT_EQ(reading.minute(), 1320);
    EXPECT_EQ(reading.dayShift(), -1);
    EXPECT_EQ(reading.offsetSeconds(), -18000);
    EXPECT_TRUE(reading.isNight());
    EXPECT_EQ(reading.zone(), zone("America/New_York"));
    EXPECT_EQ(reading.instant(), utc(2024, 1, 15, 3));

    // The two ends of the date line read the same instant two days apart.
    const Instant noon = utc(2024, 1, 15, 12);
    EXPECT_EQ(ZoneReading(noon, zone("Pacific/Pago_Pago"), {2024, 1, 15}).dayShift(), 0);
    EXPECT_EQ(ZoneReading(noon, zone("Pacific/Kiritimati"), {2024, 1, 15}).day(),
              DayKey(2024, 1, 16));
    // Noon UTC at an offset of 14 hours is 02:00 on 16 January. The shift depends on the base day
    // passed in, so measuring from the 14th instead of the 15th gives 2.
    EXPECT_EQ(ZoneReading(noon, zone("Pacific/Kiritimati"), {2024, 1, 14}).dayShift(), 2);
    EXPECT_EQ(ZoneReading(noon, zone("Pacific/Kiritimati"), {2024, 1, 14}).offsetSeconds(), 50400);
}

TEST(ZoneReading, AnUnreadableInstantGivesTheFieldDefaults) {
    for (const Instant at : {Instant{NAN}, Instant{INFINITY}, 1e300}) {
        // The day falls back to 1 January of year 1. The base day is the day after, which is why
        // the shift is -1 and not 0.
        const ZoneReading reading(at, zone("Asia/Tokyo"), {1, 1, 2});
        EXPECT_EQ(reading.day(), DayKey(1, 1, 1));
        EXPECT_EQ(reading.minute(), 0);
        EXPECT_EQ(reading.dayShift(), -1);
    }
}

TEST(ZoneReading, NightIsBeforeSevenAndFromTen) {
    const Zone tokyo = zone("Asia/Tokyo");
    struct Case {
        int64_t minute;
        bool night;
    } cases[] = {{0, true}, {419, true}, {420, false}, {1319, false}, {1320, true}, {1439, true}};
    for (const Case& c : cases) {
        // Tokyo is nine hours ahead of UTC, so subtracting them gives its midnight. Its clock does
        // not change on this day, which lets elapsed minutes be added as clock minutes.
        const Instant at =
            utc(2024, 6, 1, 0) - 9 * kMillisecondsPerHour + c.minute * kMillisecondsPerMinute;
        const ZoneReading reading(at, tokyo, {2024, 6, 1});
        ASSERT_EQ(reading.minute(), c.minute);
        EXPECT_EQ(reading.isNight(), c.night) << c.minute;
    }
}

TEST(ZoneReading, EqualityCoversTheZone) {
    const Instant at = utc(2024, 6, 1, 0);
    EXPECT_EQ(ZoneReading(at, zone("Asia/Tokyo"), {2024, 6, 1}),
              ZoneReading(at, zone("Asia/Tokyo"), {2024, 6, 1}));
    // Seoul reads the same day, minute and offset as Tokyo.
    EXPECT_NE(ZoneReading(at, zone("Asia/Tokyo"), {2024, 6, 1}),
              ZoneReading(at, zone("Asia/Seoul"), {2024, 6, 1}));
}

using Segment = DayBoundaries::Segment;

TEST(DayBoundaries, CutsTheBaseDayWhereTheOtherDateChanges) {
    // A segment holds its start and end minute on the base clock, the other zone's date and that
    // date's shift from the base day. Each end is the next start, and together they cover 0 to
    // 1440. New York is 14 hours behind Tokyo in January, so its midnight comes at 14:00 in Tokyo:
    // the cut is at 14 * 60 = 840 and the shift goes from -1 to 0.
    struct Case {
        const char* base;
        const char* other;
        DayKey day;
        std::vector<Segment> segments;
    } cases[] = {
        {"Asia/Tokyo",
         "America/New_York",
         {2024, 1, 15},
         {{0, 840, {2024, 1, 14}, -1}, {840, 1440, {2024, 1, 15}, 0}}},
        {"Pacific/Pago_Pago",
         "Pacific/Kiritimati",
         {2024, 1, 15},
         {{0, 1380, {2024, 1, 16}, 1}, {1380, 1440, {2024, 1, 17}, 2}}},
        {"Pacific/Kiritimati",
         "Pacific/Pago_Pago",
         {2024, 1, 17},
         {{0, 60, {2024, 1, 15}, -2}, {60, 1440, {2024, 1, 16}, -1}}},
        // A 23-hour base day: Tokyo's midnight is 17:00 on Berlin's clock, not 16:00.
        {"Europe/Berlin",
         "Asia/Tokyo",
         {2024, 3, 31},
         {{0, 1020, {2024, 3, 31}, 0}, {1020, 1440, {2024, 4, 1}, 1}}},
        // A 25-hour base day: London's midnight is 19:00 on New York's clock.
        {"America/New_York",
         "Europe/London",
         {2024, 11, 3},
         {{0, 1140, {2024, 11, 3}, 0}, {1140, 1440, {2024, 11, 4}, 1}}},
        // The other zone's midnight falls in the hour that the base clock repeats.
        {"America/New_York",
         "America/Regina",
         {2024, 11, 3},
         {{0, 60, {2024, 11, 2}, -1}, {60, 1440, {2024, 11, 3}, 0}}},
        // The other zone skips a whole day: the base day sees its dates jump by two.
        {"Asia/Tokyo",
         "Pacific/Apia",
         {2011, 12, 30},
         {{0, 1140, {2011, 12, 29}, -1}, {1140, 1440, {2011, 12, 31}, 1}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DayBoundaries(c.day, zone(c.base), zone(c.other)).segments(), c.segments)
            << c.base << " / " << c.other;
    }
}

TEST(DayBoundaries, SameZoneIsOneWholeSegment) {
    for (const char* name : {"Europe/Berlin", "America/New_York", "Asia/Tokyo"}) {
        for (const DayKey day : {DayKey(2024, 3, 10), DayKey(2024, 3, 31), DayKey(2024, 10, 27),
                                 DayKey(2024, 11, 3)}) {
            // A 23-hour or 25-hour day also ends at 1440, because the ends are clock readings and
            // not elapsed minutes.
            const std::vector<Segment> expected = {{0, 1440, day, 0}};
            EXPECT_EQ(DayBoundaries(day, zone(name), zone(name)).segments(), expected)
                << name << " " << day.description();
        }
    }
}

TEST(DayBoundaries, DayWithoutFirstInstantHasNoSegments) {
    const Zone apia = zone("Pacific/Apia");
    // Samoa had no 30 December 2011, so there is no instant to start from. Dates that are in no
    // calendar give the same empty result.
    EXPECT_TRUE(DayBoundaries({2011, 12, 30}, apia, zone("Asia/Tokyo")).segments().empty());
    EXPECT_TRUE(DayBoundaries({2023, 2, 29}, apia, apia).segments().empty());
    EXPECT_TRUE(DayBoundaries({2024, 0, 10}, apia, apia).segments().empty());
}

TEST(OffsetChange, FindsTheChangesAroundADay) {
    const Zone newYork = zone("America/New_York");
    const std::vector<OffsetChange> spring = {{utc(2024, 3, 10, 7), {2024, 3, 10}, -18000, -14400}};
    const std::vector<OffsetChange> autumn = {{utc(2024, 11, 3, 6), {2024, 11, 3}, -14400, -18000}};
    EXPECT_EQ(OffsetChange::near({2024, 3, 10}, newYork, 14), spring);
    // The reach is inclusive on both sides: 10 March is exactly 14 days from 24 March and from 25
    // February, and 15 days is too far. A reach of 0 still covers the day itself, and a negative
    // one gives nothing.
    EXPECT_EQ(OffsetChange::near({2024, 3, 24}, newYork, 14), spring);
    EXPECT_EQ(OffsetChange::near({2024, 2, 25}, newYork, 14), spring);
    EXPECT_TRUE(OffsetChange::near({2024, 3, 25}, newYork, 14).empty());
    EXPECT_TRUE(OffsetChange::near({2024, 2, 24}, newYork, 14).empty());
    EXPECT_EQ(OffsetChange::near({2024, 11, 3}, newYork, 14), autumn);
    EXPECT_EQ(OffsetChange::near({2024, 11, 3}, newYork, 0), autumn);
    EXPECT_TRUE(OffsetChange::near({2024, 11, 3}, newYork, -1).empty());

    for (const DayKey day : {DayKey(2024, 1, 1), DayKey(2024, 3, 31), DayKey(2024, 10, 27)}) {
        EXPECT_TRUE(OffsetChange::near(day, zone("Asia/Tokyo"), 14).empty());
    }
}

TEST(OffsetChange, DateLineJumpChangesTheDayByTheWholeOffset) {
    // The offset goes from -10 to +14 hours, a full 24, so the midnight that would open 31
    // December opens 1 January instead. The day recorded is the one the clock shows after the
    // change.
    const std::vector<OffsetChange> expected = {
        {utc(1994, 12, 31, 10), {1995, 1, 1}, -36000, 50400}};
    EXPECT_EQ(OffsetChange::near({1995, 1, 1}, zone("Pacific/Kiritimati"), 3), expected);
}

TEST(OffsetChange, ExaminesAtMostEightTransitions) {
    // A reach of 3650 days takes in about forty changes, two a year. The limit keeps the earliest
    // ones, so the eight run from October 2014 to March 2018 and do not come near the day asked
    // about.
    const std::vector<OffsetChange> changes =
        OffsetChange::near({2024, 6, 1}, zone("Europe/Berlin"), 3650);
    ASSERT_EQ(changes.size(), 8u);
    for (std::size_t i = 1; i < changes.size(); ++i) {
        EXPECT_LT(changes[i - 1].instant, changes[i].instant);
        // The offsets must join up, which would fail if a single change in between were left out.
        EXPECT_EQ(changes[i - 1].after, changes[i].before);
    }
    EXPECT_EQ(changes.front().day, DayKey(2014, 10, 26));
}

}  // namespace
}  // namespace daybrook
