/*
 * Checks wall clock times that carry no zone, the time spans of items built from them, and the
 * zones items name by TZID. A local time is a day, a minute of that day and a second; a zone
 * matters just when it is read from an instant or turned into one. That is where skipped and
 * repeated hours show up. An item's zone may be floating or unknown, and then the caller's
 * fallback zone decides.
 */
#include "days/LocalDateTime.h"

#include <unordered_set>

#include <gtest/gtest.h>

#include "core/CoreTestSupport.h"
#include "days/Calendar.h"

namespace daybrook {
namespace {

constexpr Instant kSecond = kMillisecondsPerSecond;

// Dereferences without a check, so the identifier has to be one that Zone::named knows.
Zone zoneNamed(const char* identifier) {
    return *Zone::named(identifier);
}

TEST(LocalDateTime, DescriptionPadsEachField) {
    EXPECT_EQ(at(2025, 3, 9, 7, 7, 5).description(), "2025-03-09 07:07:05");
    EXPECT_EQ(at(2025, 3, 9, 0, 7, 5).description(), "2025-03-09 00:07:05");
    EXPECT_EQ(at(12, 12, 31, 23, 59, 59).description(), "0012-12-31 23:59:59");
}

TEST(LocalDateTime, OrdersByDayThenMinuteThenSecond) {
    EXPECT_LT(at(2024, 12, 31, 23, 59, 59), at(2025, 1, 1, 0, 0, 0));
    EXPECT_LT(at(2025, 1, 1, 9, 0, 59), at(2025, 1, 1, 9, 1, 0));
    EXPECT_LT(at(2025, 1, 1, 9, 0, 0), at(2025, 1, 1, 9, 0, 1));
    EXPECT_EQ(at(2025, 1, 1, 9, 0, 0), at(2025, 1, 1, 9, 0, 0));
    // Equal values have to hash alike for use as keys in unordered containers.
    EXPECT_EQ(std::hash<LocalDateTime>()(at(2025, 1, 1, 9, 0)),
              std::hash<LocalDateTime>()(at(2025, 1, 1, 9, 0)));
}

TEST(LocalDateTime, AddingStepsOverDaysOfExactly86400Seconds) {
    // The long step goes back over 2024, a leap year: 366 days lead to 2024-01-01 00:00:00, and
    // one more second to the last second of 2023.
    struct Case {
        LocalDateTime from;
        int64_t seconds;
        LocalDateTime expected;
    } cases[] = {
        {at(2025, 1, 1, 0, 0, 0), -1, at(2024, 12, 31, 23, 59, 59)},
        {at(2025, 1, 1, 13, 14, 15), 86400, at(2025, 1, 2, 13, 14, 15)},
        {at(2024, 2, 28, 23, 0, 0), 3600, at(2024, 2, 29, 0, 0, 0)},
        {at(2025, 1, 1, 0, 0, 0), -86400 * 366 - 1, at(2023, 12, 31, 23, 59, 59)},
        {at(2024, 3, 31, 1, 30, 0), 3600, at(2024, 3, 31, 2, 30, 0)},  // no zone gap applies
        {at(2025, 6, 1, 12, 0, 0), 0, at(2025, 6, 1, 12, 0, 0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.from.adding(c.seconds), c.expected)
            << c.from.description() << " + " << c.seconds;
    }
}

TEST(LocalDateTime, ReadsTheWallClockOfAnInstant) {
    // 03:00:07.999Z is 22:00:07 of the previous day in New York, five hours behind. The 999
    // milliseconds are dropped, not rounded up.
    EXPECT_EQ(LocalDateTime(utc(2024, 1, 15, 3, 0, 7) + 999, zoneNamed("America/New_York")),
              at(2024, 1, 14, 22, 0, 7));
    EXPECT_EQ(LocalDateTime(utc(2024, 6, 30, 20, 30), zoneNamed("Asia/Tokyo")),
              at(2024, 7, 1, 5, 30));
    // The instant is -500 ms. Cutting towards zero would give 1970-01-01 00:00:00, so the division
    // has to round down.
    EXPECT_EQ(LocalDateTime(utc(1969, 12, 31, 23, 59, 59) + 500, Zone::gmt()),
              at(1969, 12, 31, 23, 59, 59))
        << "fractions are dropped towards the past";
    // By default ICU's Gregorian calendar uses Julian dates before October 1582, so 1500 shows
    // whether such a switch creeps in.
    EXPECT_EQ(LocalDateTime(utc(1500, 3, 1, 12, 0), Zone::gmt()), at(1500, 3, 1, 12, 0))
        << "the proleptic Gregorian calendar";
}

TEST(LocalDateTime, ReadsInstantsAsAGregorianCalendarDoes) {
    // Amsterdam's 1930 offset was 19 minutes 32 seconds; Kiritimati skipped a whole day.
    for (const char* identifier : {"Europe/Amsterdam", "Pacific/Kiritimati", "America/St_Johns",
                                   "Asia/Kolkata", "Europe/Berlin"}) {
        const Zone zone = zoneNamed(identifier);
        const Calendar calendar(zone);
        // The start isn't on a whole minute or second, and the .3 in the step moves the time of
        // day by 7 hours 12 minutes each time. The samples thus vary in season, hour and fraction
        // instead of hitting midnight again and again.
        for (Instant instant = utc(1900, 1, 1, 0, 0) + 1234567; instant < utc(2040, 1, 1, 0, 0);
             instant += 86400 * 97.3 * kSecond) {
            const Calendar::Components parts = calendar.components(instant);
            const LocalDateTime expected(DayKey(parts.year, parts.month, parts.day),
                                         parts.hour * 60 + parts.minute, parts.second);
            EXPECT_EQ(LocalDateTime(instant, zone), expected) << identifier << " " << instant;
        }
    }
}

TEST(LocalDateTime, ResolveAndDateAcrossDaylightSavingEdges) {
    const Zone berlin = zoneNamed("Europe/Berlin");

    const LocalDateTime skipped = at(2024, 3, 31, 2, 30);
    EXPECT_TRUE(skipped.resolve(berlin).isMissing());
    // The skipped 02:30 is read with the offset before the gap, +1 hour, which gives 01:30Z or
    // 03:30 summer time. Calendar::atWallClock differs: it would take the gap's end, 03:00.
    EXPECT_EQ(skipped.date(berlin), utc(2024, 3, 31, 1, 30));
    // The way back gives 03:30, so a skipped time doesn't survive the round trip.
    EXPECT_EQ(LocalDateTime(skipped.date(berlin), berlin), at(2024, 3, 31, 3, 30));

    const LocalDateTime repeated = at(2024, 10, 27, 2, 30, 15);
    EXPECT_EQ(repeated.resolve(berlin),
              ZoneMoment::repeated(utc(2024, 10, 27, 0, 30, 15), utc(2024, 10, 27, 1, 30, 15)))
        << "the seconds are added to both instants";
    // Of the two instants the earlier is chosen, the one still in summer time.
    EXPECT_EQ(repeated.date(berlin), utc(2024, 10, 27, 0, 30, 15));

    EXPECT_EQ(at(2024, 6, 1, 9, 0, 30).resolve(zoneNamed("Asia/Tokyo")),
              ZoneMoment::single(utc(2024, 6, 1, 0, 0, 30)));
    EXPECT_EQ(at(2024, 3, 10, 2, 15).date(zoneNamed("America/New_York")), utc(2024, 3, 10, 7, 15))
        << "02:15 in New York's gap becomes 03:15 EDT";
}

TEST(ItemTime, FirstAndLastDay) {
    const ItemZone tokyo = ItemZone::named("Asia/Tokyo");
    // A timed end is exclusive: ending at 00:00:00 leaves May 1 as the last day, and one second
    // later makes it May 2. An all-day end is inclusive. An end before the start never puts the
    // last day before the first.
    struct Case {
        ItemTime time;
        DayKey first;
        DayKey last;
    } cases[] = {
        {ItemTime::timed(at(2025, 5, 1, 22, 0), at(2025, 5, 2, 0, 0), tokyo),
         {2025, 5, 1},
         {2025, 5, 1}},
        {ItemTime::timed(at(2025, 5, 1, 22, 0), at(2025, 5, 2, 0, 0, 1), tokyo),
         {2025, 5, 1},
         {2025, 5, 2}},
        {ItemTime::timed(at(2025, 5, 1, 22, 0), at(2025, 5, 1, 22, 0), tokyo),
         {2025, 5, 1},
         {2025, 5, 1}},
        {ItemTime::timed(at(2025, 5, 3, 22, 0), at(2025, 5, 1, 9, 0), tokyo),
         {2025, 5, 3},
         {2025, 5, 3}},
        {ItemTime::allDay({2025, 5, 3}, {2025, 5, 1}), {2025, 5, 3}, {2025, 5, 3}},
        {ItemTime::allDay({2025, 5, 1}, {2025, 5, 3}), {2025, 5, 1}, {2025, 5, 3}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.time.firstDay(), c.first);
        EXPECT_EQ(c.time.lastDay(), c.last);
    }
    // The indexes depend on the order of the table above: 4 is the first all-day case, 0 a timed
    // one.
    EXPECT_TRUE(cases[4].time.isAllDay());
    EXPECT_FALSE(cases[0].time.isAllDay());
}

TEST(ItemTime, EqualityAndHashingCoverCaseAndPayload) {
    const ItemTime timed =
        ItemTime::timed(at(2025, 5, 1, 9, 0), at(2025, 5, 1, 10, 0), ItemZone::utc());
    // The three timed entries have the same start and end and differ just in their zone. UTC,
    // floating and a zone named "UTC" are three different values, so nothing collapses.
    const std::unordered_set<ItemTime> times = {
        timed,
        ItemTime::timed(at(2025, 5, 1, 9, 0), at(2025, 5, 1, 10, 0), ItemZone::floating()),
        ItemTime::timed(at(2025, 5, 1, 9, 0), at(2025, 5, 1, 10, 0), ItemZone::named("UTC")),
        ItemTime::allDay({2025, 5, 1}, {2025, 5, 1}),
    };
    EXPECT_EQ(times.size(), 4u);
    EXPECT_TRUE(
        times.count(ItemTime::timed(at(2025, 5, 1, 9, 0), at(2025, 5, 1, 10, 0), ItemZone::utc())));
    EXPECT_EQ(ItemZone::named("Asia/Tokyo"), ItemZone::named("Asia/Tokyo"));
    // Zones compare by the name as given, so a difference in case makes them unequal.
    EXPECT_NE(ItemZone::named("Asia/Tokyo"), ItemZone::named("asia/tokyo"));
}

TEST(ItemZone, ResolvesTzidValues) {
    // Spaces and tabs around the value are trimmed, but a line feed isn't. Windows names match in
    // any case. A value starting with a slash is searched for a known zone name at its end, which
    // may have one, two or three parts; "Custom/UTC" has no such slash and is refused.
    struct Case {
        const char* tzid;
        const char* expected;  // nullptr: no zone
    } cases[] = {
        {"Asia/Tokyo", "Asia/Tokyo"},
        {" Asia/Tokyo\t", "Asia/Tokyo"},
        {"UTC", "UTC"},
        {"tokyo standard time", "Asia/Tokyo"},
        {"Tokyo Standard Time", "Asia/Tokyo"},
        {"Coordinated Universal Time", "UTC"},
        {"W. Europe Standard Time", "Europe/Berlin"},
        {"/vendor/20050126_1/America/New_York", "America/New_York"},
        {"/mozilla.org/20070129_1/America/Argentina/Buenos_Aires",
         "America/Argentina/Buenos_Aires"},
        {"/freeassociation.sourceforge.net/Asia/Tokyo", "Asia/Tokyo"},
        {"/freeassociation.sourceforge.net/Tzfile/Asia/Tokyo", "Asia/Tokyo"},
        {"/freeassociation.sourceforge.net/UTC", "UTC"},
        {"/freeassociation.sourceforge.net/Tzfile/Japan", "Japan"},
        {"/freeassociation.sourceforge.net/Tzfile/Europe/London", "Europe/London"},
        {"/freeassociation.sourceforge.net/Tzfile/Mars/Olympus", nullptr},
        {"Custom/UTC", nullptr},
        {"Foo/Bar", nullptr},
        {"Mars Standard Time", nullptr},
        {"Asia/Tokyo\n", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<Zone> zone = ItemZone::timeZone(std::string_view(c.tzid));
        if (c.expected == nullptr) {
            EXPECT_FALSE(zone) << c.tzid;
        } else {
            ASSERT_TRUE(zone) << c.tzid;
            EXPECT_EQ(zone->identifier(), c.expected) << c.tzid;
        }
    }
}

TEST(ItemZone, TimeZoneFallsBackForFloatingAndUnknownZones) {
    const Zone fallback = zoneNamed("Asia/Tokyo");
    EXPECT_EQ(ItemZone::floating().timeZone(fallback), fallback);
    // A name that can't be resolved acts like a floating zone, while one that resolves, as below,
    // ignores the fallback.
    EXPECT_EQ(ItemZone::named("Foo/Bar").timeZone(fallback), fallback);
    EXPECT_EQ(ItemZone::named("Eastern Standard Time").timeZone(fallback).identifier(),
              "America/New_York");
    const Zone utcZone = ItemZone::utc().timeZone(fallback);
    // Zero in both July and January rules out a zone that matches UTC just in winter, such as
    // London.
    EXPECT_EQ(utcZone.offsetSeconds(utc(2024, 7, 1, 0, 0)), 0);
    EXPECT_EQ(utcZone.offsetSeconds(utc(2024, 1, 1, 0, 0)), 0);
}

// A named zone looks its TZID up once; the fallback is still the caller's of each call.
TEST(ItemZone, RemembersItsLookupButNotTheFallback) {
    const Zone tokyo = zoneNamed("Asia/Tokyo");
    const Zone berlin = zoneNamed("Europe/Berlin");
    const ItemZone unknown = ItemZone::named("Foo/Bar");
    // Copied before the first lookup, then asked with another fallback. If the fallback were
    // remembered as the lookup's result, the third call below would still answer Tokyo.
    const ItemZone copy = unknown;
    EXPECT_EQ(unknown.timeZone(tokyo), tokyo);
    EXPECT_EQ(copy.timeZone(berlin), berlin);
    EXPECT_EQ(unknown.timeZone(berlin), berlin);

    const ItemZone eastern = ItemZone::named("Eastern Standard Time");
    EXPECT_EQ(eastern.timeZone(tokyo).identifier(), "America/New_York");
    EXPECT_EQ(eastern.timeZone(berlin).identifier(), "America/New_York");
    const ItemZone fresh = ItemZone::named("Eastern Standard Time");
    // One zone has done its lookup and the other hasn't, so the remembered result must stay out of
    // equality and hashing.
    EXPECT_EQ(eastern, fresh);
    EXPECT_EQ(std::hash<ItemZone>()(eastern), std::hash<ItemZone>()(fresh));
}

TEST(ItemZone, WindowsTableIsCompleteAndEveryTargetResolves) {
    const auto& names = ItemZone::windowsZoneNames();
    ASSERT_EQ(names.size(), 39u);
    EXPECT_EQ(names.front().first, "Tokyo Standard Time");
    EXPECT_EQ(names.back().second, "UTC");
    EXPECT_EQ(ItemZone::windowsZoneAliases().size(), 39u);
    // A target that Zone::named doesn't know would go unnoticed elsewhere, because timeZone would
    // quietly return the fallback.
    for (const auto& [windowsName, identifier] : names) {
        EXPECT_TRUE(Zone::named(identifier)) << identifier;
    }
}

}  // namespace
}  // namespace daybrook
