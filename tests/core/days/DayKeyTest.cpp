/*
 * Checks a year-month-day key and the calendar it leans on. A key comes from plain fields, parsed
 * text, JSON, an instant read in a zone, or a day number, and many tests carry it back out by
 * another route and compare. Holding a key does not mean the day exists: 2023-02-29 can be built,
 * and date() is what refuses it. Counts that cannot be made give a zero distance or an unchanged
 * key instead of an error, so they look the same as real results.
 */
#include "days/DayKey.h"

#include <limits>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/CoreTestSupport.h"

namespace daybrook {
namespace {

TEST(DayKey, TextFormPadsYearMonthAndDay) {
    struct Case {
        DayKey key;
        const char* text;
    } cases[] = {
        {{2024, 3, 5}, "2024-03-05"},
        {{5, 1, 1}, "0005-01-01"},
        {{12345, 1, 1}, "12345-01-01"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.key.description(), c.text);
        EXPECT_EQ(DayKey::parse(c.text), c.key);
    }
    // Parsing accepts unpadded fields, while description() writes the padded form, so a round trip
    // through text normalises it.
    EXPECT_EQ(DayKey::parse("2024-3-5")->description(), "2024-03-05");
}

// Month and day must lie in 1 to 12 and 1 to 31, spaces are not trimmed, and a year too large for
// 64 bits is refused rather than wrapped.
TEST(DayKey, ParseRefusesMalformedText) {
    for (const char* text : {"2024-03", "2024-03-05-", "2024--03-05", "2024/03/05", "2024-13-01",
                             "2024-00-10", "2024-01-00", "2024-01-32", " 2024-03-05", "2024-03-05 ",
                             "", "2024-03-0x", "99999999999999999999-01-01", "2024-+-01"}) {
        EXPECT_FALSE(DayKey::parse(text)) << text;
    }
    // The day is checked against 31, not against the length of its month, so text naming a day
    // that does not exist still gives a key.
    EXPECT_EQ(DayKey::parse("2023-02-30"), DayKey(2023, 2, 30));
    // A plus sign before the year's digits is read, whereas "2024-+-01" above fails because its
    // sign has no digits after it.
    EXPECT_EQ(DayKey::parse("+2024-03-05"), DayKey(2024, 3, 5));
    EXPECT_FALSE(DayKey::parse("٢٠٢٤-03-05")) << "non-ASCII digits are not read";
}

TEST(DayKey, JsonIsOneString) {
    EXPECT_EQ(nlohmann::json(DayKey(2024, 3, 5)).dump(), "\"2024-03-05\"");
    EXPECT_EQ(nlohmann::json("2024-03-05").get<DayKey>(), DayKey(2024, 3, 5));
    try {
        (void)nlohmann::json("2024/03/05").get<DayKey>();
        // Reached when nothing was thrown; FAIL() records the failure and returns from the test.
        FAIL();
    } catch (const nlohmann::json::exception& error) {
        // The library puts its own prefix before the message, so the text is searched for rather
        // than compared whole.
        EXPECT_NE(std::string(error.what()).find("not a day: 2024/03/05"), std::string::npos);
    }
    EXPECT_THROW((void)nlohmann::json(20240305).get<DayKey>(), nlohmann::json::type_error);
}

// The constructor takes month 13 and day 0 as given, unlike parse(), so date() has to answer with
// an empty result for them.
TEST(DayKey, DateIsStartOfExistingDayOnly) {
    const Calendar tokyo = calendarIn("Asia/Tokyo");
    EXPECT_FALSE(DayKey(2023, 2, 29).date(tokyo));
    EXPECT_FALSE(DayKey(2024, 13, 1).date(tokyo));
    EXPECT_FALSE(DayKey(2024, 1, 0).date(tokyo));
    const auto leapDay = DayKey(2024, 2, 29).date(tokyo);
    ASSERT_TRUE(leapDay);
    // Tokyo is nine hours ahead of UTC, so its midnight on the 29th falls at 15:00 UTC on the
    // 28th, counted in milliseconds since 1970.
    EXPECT_EQ(*leapDay, 1709132400000.0);  // 2024-02-28T15:00Z
}

TEST(DayKey, DateWhereMidnightIsSkipped) {
    // Santiago skips from 00:00 to 01:00 on 2023-09-03.
    const Calendar santiago = calendarIn("America/Santiago");
    const auto start = DayKey(2023, 9, 3).date(santiago);
    ASSERT_TRUE(start);
    // Reading the instant back in the same zone shows that the day starts at its first existing
    // hour, instead of being refused or slipping into the 2nd.
    const Calendar::Components parts = santiago.components(*start);
    EXPECT_EQ(parts.day, 3);
    EXPECT_EQ(parts.hour, 1);
}

TEST(DayKey, OrderAndHashFollowFields) {
    EXPECT_LT(DayKey(2023, 12, 31), DayKey(2024, 1, 1));
    EXPECT_LT(DayKey(2024, 1, 1), DayKey(2024, 1, 2));
    EXPECT_EQ(std::hash<DayKey>()(DayKey(2024, 1, 2)), std::hash<DayKey>()(DayKey(2024, 1, 2)));
}

TEST(DayKey, DistanceAndAdding) {
    // The sign runs from the receiver to the argument, and the leap day makes this 2: February 29,
    // then March 1.
    EXPECT_EQ(DayKey(2024, 2, 28).distance(DayKey(2024, 3, 1)), 2);
    EXPECT_EQ(DayKey(2024, 3, 1).distance(DayKey(2024, 2, 28)), -2);
    EXPECT_EQ(DayKey(2023, 12, 31).distance(DayKey(2024, 12, 31)), 366);
    EXPECT_EQ(DayKey(2024, 12, 31).adding(1), DayKey(2025, 1, 1));
    EXPECT_EQ(DayKey(2024, 3, 1).adding(-1), DayKey(2024, 2, 29));
}

TEST(DayKey, DistanceAndAddingBeyondTheCalendarFallBack) {
    // Keys read from text may carry any 64-bit year; no calendar can count such days.
    const DayKey huge = *DayKey::parse("9223372036854775807-01-01");
    // Zero is the fallback here, not a measured distance, and it holds whichever side carries the
    // uncountable key.
    EXPECT_EQ(huge.distance(DayKey(2024, 1, 1)), 0);
    EXPECT_EQ(DayKey(2024, 1, 1).distance(huge), 0);
    // This year fits in 32 bits, but the days up to it number about 2.19 billion, more than a
    // signed 32-bit count can hold.
    EXPECT_EQ(DayKey(6000000, 1, 1).distance(DayKey(2024, 1, 1)), 0);
    EXPECT_EQ(huge.adding(1), huge);
    EXPECT_EQ(DayKey(2024, 1, 1).adding(std::numeric_limits<int64_t>::max()), DayKey(2024, 1, 1));
    // The lowest 64-bit value has no positive counterpart, so an implementation that negates the
    // offset first would overflow here.
    EXPECT_EQ(DayKey(2024, 1, 1).adding(std::numeric_limits<int64_t>::min()), DayKey(2024, 1, 1));
    EXPECT_EQ(std::hash<DayKey>()(huge), std::hash<DayKey>()(*DayKey::parse(huge.description())));
}

TEST(DayKey, DaysBeyondThirtyTwoBitsStayUncounted) {
    // Such a day is held at the 32-bit limit; counting it as that limit would move it.
    struct Case {
        // Countable does not mean valid: 40 and -400 lie outside January yet can be counted from.
        // The limit is 2,147,483,647, so two billion passes and five trillion does not.
        int64_t day;
        bool countable;
    } cases[] = {
        {40, true},
        {-400, true},
        {2'000'000'000, true},
        {5'000'000'000'000, false},
        {-5'000'000'000'000, false},
        {std::numeric_limits<int64_t>::max(), false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.day);
        const DayKey key(2024, 1, test.day);
        EXPECT_EQ(key.isCountable(), test.countable);
        if (!test.countable) {
            EXPECT_EQ(key.distance(DayKey(2024, 1, 1)), 0);
            EXPECT_EQ(key.adding(1), key);
        }
    }
    // January 40 is nine days past January 31, which is February 9. This zero is a real count,
    // since the table above shows day 40 to be countable.
    EXPECT_EQ(DayKey(2024, 1, 40).distance(DayKey(2024, 2, 9)), 0);
}

TEST(DayKey, KeyOfInstantDependsOnCalendarZone) {
    const Instant at = 1704065400000.0;  // 2023-12-31T23:30Z
    // The same instant is 23:30 in UTC, 13:30 in Honolulu and 08:30 the next morning in Tokyo.
    EXPECT_EQ(DayKey(at, calendarIn("UTC")), DayKey(2023, 12, 31));
    EXPECT_EQ(DayKey(at, calendarIn("Pacific/Honolulu")), DayKey(2023, 12, 31));
    EXPECT_EQ(DayKey(at, calendarIn("Asia/Tokyo")), DayKey(2024, 1, 1));
}

// Day 0 is 1970-01-01 and the Gregorian rules run backwards without a break. February 28 and March
// 1 of 1900 are neighbours because 1900 is no leap year, while February 29 of 2000 has its own
// number.
TEST(DayKey, DayNumbers) {
    struct Case {
        DayKey key;
        int64_t number;
    } cases[] = {
        {{1970, 1, 1}, 0},      {{1969, 12, 31}, -1},     {{2000, 3, 1}, 11017},
        {{2000, 2, 29}, 11016}, {{1900, 2, 28}, -25509},  {{1900, 3, 1}, -25508},
        {{1, 1, 1}, -719162},   {{10000, 1, 1}, 2932897}, {{1582, 10, 14}, -141428},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.key.dayNumber(), c.number) << c.key.description();
        EXPECT_EQ(DayKey::fromDayNumber(c.number), c.key);
    }
    // Covers roughly year -220 to 10183. A step of 997 is no multiple of a week or a year, so the
    // samples land on varied months and days.
    for (int64_t n = -800000; n < 3000000; n += 997) {
        EXPECT_EQ(DayKey::fromDayNumber(n).dayNumber(), n);
    }
}

TEST(DayKey, DayNumbersAgreeWithCalendarFarFromToday) {
    const Calendar utc = calendarIn("UTC");
    for (const DayKey key : {DayKey(1, 1, 1), DayKey(1500, 2, 28), DayKey(1582, 10, 5),
                             DayKey(1900, 2, 28), DayKey(9999, 12, 31), DayKey(12000, 6, 1)}) {
        const auto start = key.date(utc);
        ASSERT_TRUE(start) << key.description();
        // UTC days have equal length, so the start must be the day number times that length. A
        // calendar that switched to Julian dates before October 1582 would disagree on the early
        // keys.
        EXPECT_EQ(*start, static_cast<double>(key.dayNumber()) * kMillisecondsPerDay)
            << key.description();
        EXPECT_EQ(DayKey(*start, utc), key);
    }
}

TEST(DayKey, DaysInMonth) {
    EXPECT_EQ(DayKey::daysInMonth(1900, 2), 28);
    EXPECT_EQ(DayKey::daysInMonth(2000, 2), 29);
    EXPECT_EQ(DayKey::daysInMonth(2024, 2), 29);
    EXPECT_EQ(DayKey::daysInMonth(2023, 2), 28);
    EXPECT_EQ(DayKey::daysInMonth(2023, 4), 30);
    // Month 13 is answered with 31 rather than an error.
    EXPECT_EQ(DayKey::daysInMonth(2023, 13), 31);
}

TEST(Calendar, DayDistanceCountsCalendarDaysAcrossZoneChanges) {
    const Calendar berlin = calendarIn("Europe/Berlin");
    // 2024-03-31 has 23 hours in Berlin, 2024-10-27 has 25.
    const Instant beforeSpring = *berlin.date(2024, 3, 30, 23, 30);
    const Instant afterSpring = *berlin.date(2024, 3, 31, 23, 30);
    // Only 23 hours pass between these instants, so dividing elapsed time by 24 hours would give
    // 0.
    EXPECT_EQ(berlin.dayDistance(beforeSpring, afterSpring), 1);
    const Instant beforeAutumn = *berlin.date(2024, 10, 27, 0, 10);
    const Instant afterAutumn = *berlin.date(2024, 10, 27, 23, 50);
    // Here the error would go the other way: 24 hours and 40 minutes pass within one calendar day.
    EXPECT_EQ(berlin.dayDistance(beforeAutumn, afterAutumn), 0);
    EXPECT_EQ(berlin.dayDistance(beforeAutumn, *berlin.date(2024, 10, 28, 0, 10)), 1);
    EXPECT_EQ(berlin.dayDistance(afterSpring, beforeSpring), -1);
}

}  // namespace
}  // namespace daybrook
