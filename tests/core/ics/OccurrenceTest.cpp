/*
 * Reads small calendars written as iCalendar lines, expands them over a window of days seen from a
 * zone, and checks the resulting occurrences. The expected values are instants and minutes worked
 * out by hand, a plain reference computation beside the real one, or what libical reads from the
 * same text. Most tests go through eventCalendarOf and then ask for occurrences, or for an
 * expansion where it matters whether something was cut. The randomized tests derive each case from
 * a numbered seed, so a failure can be repeated by starting from the number it prints.
 */
#include "ics/Occurrence.h"

#include <gtest/gtest.h>
#include <libical/ical.h>

#include "CrlfText.h"

#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "core/DenseCalendar.h"

#include "core/CoreTestSupport.h"
#include "ics/EventCalendar.h"

namespace daybrook {
namespace {

// A calendar "c" holding one VEVENT per list of lines.
EventCalendar eventCalendarOf(const std::vector<std::vector<std::string>>& events) {
    // Events are written in the order given and nothing is added to their lines, so each list must
    // bring its own UID and DTSTART. Two lists may carry the same UID, which is how a test writes
    // a series together with an override of one of its days.
    std::vector<std::string> lines = {"BEGIN:VCALENDAR", "X-DAYBROOK-ID:c"};
    for (const auto& event : events) {
        lines.push_back("BEGIN:VEVENT");
        lines.insert(lines.end(), event.begin(), event.end());
        lines.push_back("END:VEVENT");
    }
    lines.push_back("END:VCALENDAR");
    EventCalendarLoad load = EventCalendar::read(crlf(lines));
    EXPECT_EQ(load.kind(), EventCalendarLoad::Kind::ok);
    return *load.calendar();
}

// The first seed of the limits' random cases: DAYBROOK_LIMIT_SEED, or a fixed one.
uint64_t firstLimitSeed() {
    // An unset or empty variable gives the fixed seed. The text is read as a decimal number, so
    // putting the seed from a failure message here makes that failing case the first one run.
    const char* text = std::getenv("DAYBROOK_LIMIT_SEED");
    return text && *text ? std::strtoull(text, nullptr, 10) : 20261218;
}

// Gives the expected value the same optional pair type that Occurrence::minutes returns, so the
// two compare directly. An occurrence that does not touch the day asked about gives nullopt
// instead of a pair.
std::optional<std::pair<int64_t, int64_t>> minutes(int64_t start, int64_t end) {
    return std::make_pair(start, end);
}

TEST(Occurrence, PaddedWindowFindsAnEventFromAnotherZone) {
    const EventCalendar calendar =
        eventCalendarOf({{"UID:a", "DTSTART;TZID=Asia/Tokyo:20250310T080000",
                          "DTEND;TZID=Asia/Tokyo:20250310T090000", "SUMMARY:Call"}});
    // 08:00 on 10 March in Tokyo is 23:00 UTC on 9 March, which is 16:00 in Los Angeles, where
    // summer time began that same day. The window holds only 9 March although the event is written
    // on the 10th, so a search by written dates alone would miss it.
    const auto found =
        calendar.occurrences({{2025, 3, 9}, {2025, 3, 9}}, zone("America/Los_Angeles"));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].days, (Occurrence::DayRange{{2025, 3, 9}, {2025, 3, 9}}));
    EXPECT_EQ(found[0].start, utc(2025, 3, 9, 23));
    // The identifier takes its day from the event's own zone, 10 March, while the days above are
    // those of the zone asked for. It therefore stays the same whichever zone the calendar is
    // viewed from.
    EXPECT_EQ(found[0].id, "c|a|2025-03-10");
    EXPECT_FALSE(found[0].isRecurring);
    const Calendar losAngeles(zone("America/Los_Angeles"));
    // 16:00 to 17:00 is 16 × 60 = 960 to 17 × 60 = 1020 minutes after midnight.
    EXPECT_EQ(found[0].minutes({2025, 3, 9}, losAngeles), minutes(960, 1020));
}

TEST(Occurrence, MinutesOfEventsAroundMidnight) {
    const EventCalendar calendar =
        eventCalendarOf({{"UID:late", "DTSTART:20250501T230000Z", "DTEND:20250502T000000Z"},
                         {"UID:over", "DTSTART:20250501T220000Z", "DTEND:20250502T020000Z"}});
    const auto found = calendar.occurrences({{2025, 5, 1}, {2025, 5, 3}}, Zone::gmt());
    ASSERT_EQ(found.size(), 2u);
    // The event listed second comes first here because it starts an hour earlier.
    const Occurrence& over = found[0];
    const Occurrence& late = found[1];
    const Calendar gmt(Zone::gmt());
    // An end at exactly midnight belongs to the day before: the event covers 1 May only and ends
    // at minute 1440, not at minute 0 of 2 May.
    EXPECT_EQ(late.days, (Occurrence::DayRange{{2025, 5, 1}, {2025, 5, 1}}));
    EXPECT_EQ(late.minutes({2025, 5, 1}, gmt), minutes(1380, 1440));
    EXPECT_EQ(over.days, (Occurrence::DayRange{{2025, 5, 1}, {2025, 5, 2}}));
    // An event that crosses midnight is clipped to each day: 22:00 to 24:00 is 1320 to 1440 on the
    // first, and 00:00 to 02:00 is 0 to 120 on the second.
    EXPECT_EQ(over.minutes({2025, 5, 1}, gmt), minutes(1320, 1440));
    EXPECT_EQ(over.minutes({2025, 5, 2}, gmt), minutes(0, 120));
    EXPECT_EQ(over.minutes({2025, 5, 3}, gmt), std::nullopt);
}

TEST(Occurrence, MinutesAgreeWithTheCalendarsOwnReading) {
    // Minutes come from the zone's offset without the calendar's field computation; they
    // must read as Calendar::components does around clock changes, half-hour offsets,
    // midnight and before 1970.
    const struct {
        const char* zone;
        Instant start;
    } cases[] = {{"America/New_York", utc(2025, 3, 9, 6, 59, 59)},
                 {"America/New_York", utc(2025, 3, 9, 7)},
                 {"America/New_York", utc(2025, 11, 2, 5, 30)},
                 {"America/New_York", utc(2025, 11, 2, 6, 30)},
                 {"Australia/Lord_Howe", utc(2024, 4, 6, 14, 45)},
                 {"Asia/Kolkata", utc(1969, 12, 31, 18, 29, 59) + 999.5},
                 {"Asia/Kolkata", utc(1950, 1, 1, 0, 0) - 0.25},
                 {"Europe/London", utc(1800, 6, 1, 23, 59)},
                 {"GMT", utc(2025, 5, 1, 23, 59, 59) + 999.9}};
    // Several starts lie a fraction of a millisecond or of a second before a full minute, some of
    // them before 1970, where instants are negative. Minutes must be rounded down, not towards
    // zero: a quarter millisecond before midnight UTC at the start of 1950 is still 05:29 in
    // Kolkata, minute 329 and not 330.
    for (const auto& c : cases) {
        const Calendar calendar(zone(c.zone));
        Occurrence occurrence;
        occurrence.start = c.start;
        occurrence.end = c.start + 45 * kMillisecondsPerMinute;
        // None of the cases ends exactly at midnight, so the day on which the end falls is also
        // the last day covered. A case that did end there would need the day before.
        occurrence.days = {DayKey(*occurrence.start, calendar), DayKey(*occurrence.end, calendar)};
        const auto minuteOf = [&](Instant at) {
            const Calendar::Components parts = calendar.components(at);
            return parts.hour * 60 + parts.minute;
        };
        // For 05:30 UTC on 2 November in New York the start reads 01:30, minute 90. The end, 45
        // minutes later, falls in the repeated hour and reads 01:15, minute 75, so the expected
        // end is raised to 90.
        const int64_t startMinute = minuteOf(*occurrence.start);
        // An end read earlier than the start (the repeated hour) ends at the start.
        const int64_t endMinute = std::max(startMinute, minuteOf(*occurrence.end));
        // A case within one day asks the same question twice. One that crosses midnight must run
        // to 1440 on its first day and begin at 0 on its last, and there the end needs no raising,
        // since it is counted from a new midnight.
        const bool sameDay = occurrence.days.first == occurrence.days.last;
        EXPECT_EQ(occurrence.minutes(occurrence.days.first, calendar),
                  minutes(startMinute, sameDay ? endMinute : 1440))
            << c.zone << " " << c.start;
        EXPECT_EQ(
            occurrence.minutes(occurrence.days.last, calendar),
            minutes(sameDay ? startMinute : 0, sameDay ? endMinute : minuteOf(*occurrence.end)))
            << c.zone << " " << c.start;
    }
}

TEST(Occurrence, AllDaySpanStartingBeforeTheWindowIsFound) {
    const EventCalendar calendar =
        eventCalendarOf({{"UID:a", "DTSTART;VALUE=DATE:20250501", "DTEND;VALUE=DATE:20250504"}});
    const auto found = calendar.occurrences({{2025, 5, 3}, {2025, 5, 10}}, zone("Asia/Tokyo"));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(found[0].isAllDay);
    // The DTEND of an all-day event is exclusive, so 4 May as written makes 3 May the last day.
    // That is the only day the event shares with the window, yet the occurrence reports its full
    // span from 1 May and not the part inside the window.
    EXPECT_EQ(found[0].days, (Occurrence::DayRange{{2025, 5, 1}, {2025, 5, 3}}));
    EXPECT_FALSE(found[0].start);
}

TEST(Occurrence, ExceptionsAndOverridesReplaceSeriesDays) {
    const EventCalendar calendar = eventCalendarOf({
        {"UID:w", "DTSTART:20250501T090000Z", "DTEND:20250501T100000Z", "RRULE:FREQ=WEEKLY;COUNT=4",
         "EXDATE:20250508T090000Z", "SUMMARY:Weekly"},
        {"UID:w", "RECURRENCE-ID:20250515T090000Z", "DTSTART:20250515T130000Z",
         "DTEND:20250515T140000Z", "SUMMARY:Moved", "COLOR:gold"},
    });
    // The rule gives 1, 8, 15 and 22 May. The EXDATE takes out the 8th but still uses up one of
    // the four counts, so no occurrence on the 29th makes up for it, and the override stands in
    // for the 15th.
    const auto found = calendar.occurrences({{2025, 5, 1}, {2025, 5, 31}}, Zone::gmt());
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].recurrenceDay, DayKey(2025, 5, 1));
    EXPECT_EQ(found[1].title, "Moved");
    EXPECT_EQ(found[1].color, EventColor("gold"));
    EXPECT_EQ(found[1].start, utc(2025, 5, 15, 13));
    // The override is matched to its series through RECURRENCE-ID, and its identifier is built
    // from that recurrence day, so moving the time from 09:00 to 13:00 does not change it.
    EXPECT_EQ(found[1].id, "c|w|2025-05-15");
    EXPECT_TRUE(found[1].isRecurring);
    EXPECT_EQ(found[2].recurrenceDay, DayKey(2025, 5, 22));
    EXPECT_EQ(found[2].title, "Weekly");
}

TEST(Occurrence, LongSeriesIsCutAtTheLimit) {
    const EventCalendar allDay =
        eventCalendarOf({{"UID:d", "DTSTART;VALUE=DATE:20000101", "RRULE:FREQ=DAILY"}});
    // The window holds 10,958 days, more than the limit allows. The 5000 earliest are kept, which
    // makes the last of them the first day plus 4999.
    const auto fromStart = allDay.expansion({{2000, 1, 1}, {2029, 12, 31}}, Zone::gmt());
    ASSERT_EQ(fromStart.occurrences.size(), EventCalendar::occurrenceLimit);
    EXPECT_TRUE(fromStart.isCut);
    EXPECT_EQ(fromStart.occurrences.front().days.first, DayKey(2000, 1, 1));
    EXPECT_EQ(fromStart.occurrences.back().days.first, DayKey(2000, 1, 1).adding(4999));
    // The ten years of the series before the window must not use up the limit: the first
    // occurrence kept is the window's own first day, and a full 5000 follow from there.
    const auto later = allDay.occurrences({{2010, 1, 1}, {2039, 12, 31}}, Zone::gmt());
    EXPECT_EQ(later.front().days.first, DayKey(2010, 1, 1));
    EXPECT_EQ(later.size(), EventCalendar::occurrenceLimit);

    const EventCalendar timed =
        eventCalendarOf({{"UID:t", "DTSTART:20000101T090000Z", "RRULE:FREQ=DAILY"}});
    const auto timedLater = timed.occurrences({{2010, 1, 1}, {2039, 12, 31}}, Zone::gmt());
    EXPECT_EQ(timedLater.size(), EventCalendar::occurrenceLimit - 2)
        << "two padding days are collected and dropped";
    // A year of daily occurrences stays below the limit, so nothing may be reported as cut, even
    // though the series itself has no end and began ten years earlier.
    EXPECT_FALSE(timed.expansion({{2010, 1, 1}, {2010, 12, 31}}, Zone::gmt()).isCut);
}

// About 74 events a day for four years, as a large import brings them: every day of the
// window the program loads around a day keeps all of its events.
TEST(Occurrence, DenseCalendarKeepsEveryDayOfTheWindow) {
    // 107963 events at 74 a day fill 1458 whole days and leave 71 for one more, so the last day
    // with events is 29 December 2027 and holds fewer than the others.
    constexpr int kEvents = 107963;
    constexpr int kPerDay = 74;
    const DayKey first(2024, 1, 1);
    EventCalendarLoad load = EventCalendar::read(denseCalendarText(kEvents, first, kPerDay));
    ASSERT_EQ(load.kind(), EventCalendarLoad::Kind::ok);
    const EventCalendar& calendar = *load.calendar();
    ASSERT_EQ(calendar.items().size(), static_cast<std::size_t>(kEvents));
    for (const DayKey focus : {DayKey(2024, 2, 10), DayKey(2026, 6, 15), DayKey(2027, 12, 1)}) {
        // The window spans 361 days. Around the middle focus each of them has 74 events, at least
        // 26,714 occurrences in all and more than five times the limit that cuts a single long
        // series, so that limit must not apply here.
        const Occurrence::DayRange window{focus.adding(-120), focus.adding(240)};
        const EventCalendar::Expansion expanded = calendar.expansion(window, Zone::gmt());
        EXPECT_FALSE(expanded.isCut) << focus.description();
        // Titles are kept as a set, so an event that appeared twice on a day would count once and
        // could not hide another one that is absent.
        std::map<DayKey, std::set<std::string>> titles;
        for (const Occurrence& occurrence : expanded.occurrences) {
            titles[occurrence.days.first].insert(occurrence.title);
        }
        // The whole month around the focus, and the window's last day with events.
        const DayKey lastWithEvents = first.adding((kEvents - 1) / kPerDay);
        const DayKey last = std::min(window.last, lastWithEvents);
        // The window is narrowed to the days that have events: the first one opens before 1
        // January 2024 and the third runs on past 29 December 2027.
        for (DayKey day = std::max(window.first, first); day <= last; day = day.adding(1)) {
            const int dayIndex = static_cast<int>(day.dayNumber() - first.dayNumber());
            const int firstEvent = dayIndex * kPerDay;
            // The smaller value matters on the last day only, where 107963 - 1458 × 74 = 71 events
            // are left.
            const int count = std::min(kPerDay, kEvents - firstEvent);
            ASSERT_EQ(titles[day].size(), static_cast<std::size_t>(count)) << day.description();
            EXPECT_TRUE(titles[day].contains("Event " + std::to_string(firstEvent)));
            EXPECT_TRUE(titles[day].contains("Event " + std::to_string(firstEvent + count - 1)));
        }
    }
}

// Against the whole expansion: each day keeps its first occurrences up to the day's limit,
// the earliest days up to the total, and the cut is told exactly when something is left out.
TEST(Occurrence, LimitsKeepTheFirstOfEachDay) {
    const uint64_t seed = firstLimitSeed();
    for (uint64_t number = seed; number < seed + 300; ++number) {
        std::mt19937_64 random(number);
        auto pick = [&](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        std::vector<std::vector<std::string>> events;
        // With at most 60 events of at most four occurrences each, the unlimited expansion below
        // stays at 240 or fewer. That is far from the default limit, so it can serve as the whole
        // to which the random limits are applied. Zero events is a case too.
        const int eventCount = pick(0, 60);
        for (int index = 0; index < eventCount; ++index) {
            // Starts range from 1 to 10 May while the window is 2 to 9 May, so some events fall
            // outside it and some series begin before it.
            const std::string date = ICSText::dateText(DayKey(2025, 5, 1).adding(pick(0, 9)));
            const std::string uid = "UID:e" + std::to_string(index);
            const std::string title = "SUMMARY:T" + std::to_string(pick(0, 5));
            if (pick(0, 3) == 0) {
                events.push_back({uid, title, "DTSTART;VALUE=DATE:" + date});
            } else {
                const std::string time = ICSText::twoDigits(pick(0, 23)) + "0000Z";
                events.push_back({uid, title, "DTSTART:" + date + "T" + time, "DURATION:PT1H",
                                  pick(0, 4) == 0 ? "RRULE:FREQ=DAILY;COUNT=4" : "X-A:B"});
            }
        }
        const EventCalendar calendar = eventCalendarOf(events);
        const Occurrence::DayRange days{{2025, 5, 2}, {2025, 5, 9}};
        const std::vector<Occurrence> all = calendar.occurrences(days, Zone::gmt());
        EventCalendar::ExpansionLimits limits;
        limits.total = static_cast<std::size_t>(pick(1, 40));
        limits.perDay = static_cast<std::size_t>(pick(1, 8));
        std::vector<Occurrence> expected;
        std::map<DayKey, std::size_t> perDay;
        for (const Occurrence& occurrence : all) {
            // The order of the two conditions matters. Once the total is reached the right side is
            // no longer evaluated, so perDay counts what each day offered only up to that point.
            // Before that, an occurrence over its day's limit is still counted, which gives the
            // number left out further down.
            if (expected.size() < limits.total &&
                ++perDay[occurrence.days.first] <= limits.perDay) {
                expected.push_back(occurrence);
            }
        }
        const EventCalendar::Expansion limited = calendar.expansion(days, Zone::gmt(), limits);
        ASSERT_EQ(limited.occurrences, expected) << "seed " << number;
        // When something is missing the cut must be told, and when everything fits with room to
        // spare it must not be. If all occurrences together come to exactly the total, either
        // answer is accepted, because neither branch applies.
        if (expected.size() < all.size()) {
            ASSERT_TRUE(limited.isCut) << "seed " << number;
        } else if (expected.size() < limits.total) {
            ASSERT_FALSE(limited.isCut) << "seed " << number;
        }
        // Below the total every day that lost some tells how many.
        if (expected.size() < limits.total) {
            std::vector<std::pair<DayKey, std::size_t>> leftOut;
            for (const auto& [day, offered] : perDay) {
                if (offered > limits.perDay) {
                    leftOut.emplace_back(day, offered - limits.perDay);
                }
            }
            ASSERT_EQ(limited.leftOut, leftOut) << "seed " << number;
        }
    }
}

TEST(Occurrence, OrderOfOccurrences) {
    const EventCalendar calendar = eventCalendarOf({
        {"UID:b", "DTSTART:20250501T000000Z", "DTEND:20250501T010000Z", "SUMMARY:Timed"},
        {"UID:a", "DTSTART;VALUE=DATE:20250501", "SUMMARY:Zed all day"},
        {"UID:z", "DTSTART:20250501T090000Z", "DTEND:20250501T100000Z", "SUMMARY:Same"},
        {"UID:y", "DTSTART:20250501T090000Z", "DTEND:20250501T100000Z", "SUMMARY:Same"},
        {"UID:x", "DTSTART:20250501T090000Z", "DTEND:20250502T100000Z", "SUMMARY:Zlong"},
        {"UID:w", "DTSTART:20250501T090000Z", "DTEND:20250501T100000Z", "SUMMARY:Early"},
    });
    const auto found = calendar.occurrences({{2025, 5, 1}, {2025, 5, 1}}, Zone::gmt());
    std::vector<std::string> uids;
    for (const Occurrence& occurrence : found) {
        uids.push_back(occurrence.itemID);
    }
    // All-day events come first, so a precedes b in spite of its title and the midnight start of
    // b. Then the earlier start wins. Among the four at 09:00 the one that runs into the next day
    // leads, although its title sorts last, then titles decide, Early before Same, and equal
    // titles fall back to the UID, y before z.
    EXPECT_EQ(uids, (std::vector<std::string>{"a", "b", "x", "w", "y", "z"}));
    EXPECT_TRUE(std::is_sorted(found.begin(), found.end(), occurrenceOrder));
}

TEST(Occurrence, OccurrencesOfOneCalendarShareItsIdentifier) {
    const EventCalendar calendar = eventCalendarOf({
        {"UID:a", "DTSTART;VALUE=DATE:20250501", "SUMMARY:One"},
        {"UID:b", "DTSTART;VALUE=DATE:20250502", "SUMMARY:Two"},
    });
    const auto found = calendar.occurrences({{2025, 5, 1}, {2025, 5, 2}}, Zone::gmt());
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].calendarID, "c");
    // The same address means both occurrences refer to one stored string. Equal content alone
    // would not show that.
    EXPECT_EQ(&found[0].calendarID.str(), &found[1].calendarID.str());

    // Texts made apart still compare by content, so an occurrence read again equals itself.
    Occurrence again = found[0];
    again.calendarID = std::string("c");
    EXPECT_EQ(again, found[0]);
    again.calendarID = std::string("d");
    EXPECT_NE(again, found[0]);
    EXPECT_LT(found[0].calendarID, again.calendarID);
}

// Each VEVENT's SUMMARY and LOCATION by UID, as libical reads the text.
std::map<std::string, std::pair<std::string, std::string>> libicalTexts(const std::string& text) {
    std::map<std::string, std::pair<std::string, std::string>> texts;
    // The component tree belongs to root, and the texts libical returns belong to the tree, so
    // they are copied into strings before root is freed. An absent SUMMARY or LOCATION comes back
    // as null and is recorded as an empty text.
    icalcomponent* root = icalparser_parse_string(text.c_str());
    for (icalcomponent* event = icalcomponent_get_first_component(root, ICAL_VEVENT_COMPONENT);
         event != nullptr; event = icalcomponent_get_next_component(root, ICAL_VEVENT_COMPONENT)) {
        const char* summary = icalcomponent_get_summary(event);
        const char* location = icalcomponent_get_location(event);
        // The map has one entry for each UID, so a later VEVENT with the same UID would replace an
        // earlier one. The caller writes each UID once.
        texts[icalcomponent_get_uid(event)] = {summary ? summary : "", location ? location : ""};
    }
    icalcomponent_free(root);
    return texts;
}

// The lines from the event's BEGIN to its END, as the text holds them.
std::string eventLines(const std::string& text, const std::string& uid) {
    // The line break in the search keeps e1 from matching a longer identifier such as e10. From
    // there the nearest BEGIN before and the next END after enclose the event, whose END line is
    // not part of the result. An unknown UID gives an empty text.
    const std::size_t at = text.find("UID:" + uid + "\r\n");
    if (at == std::string::npos) {
        return {};
    }
    const std::size_t begin = text.rfind("BEGIN:VEVENT", at);
    const std::size_t end = text.find("END:VEVENT\r\n", at);
    return text.substr(begin, end - begin);
}

// Occurrences share their event's title and location rather than copy them: they must keep
// what they were made with while the event is edited or removed, also while another thread
// copies them, and the calendar must write the new texts and every other event as it was.
TEST(Occurrence, OccurrencesKeepTheirTextsWhileTheirEventsChange) {
    const std::vector<std::string> texts = {"",
                                            "Lunch",
                                            "A title long enough to be held apart from its string",
                                            "Caf\xC3\xA9 \xE2\x80\x94 \xE6\x97\xA5\xE6\x9C\xAC",
                                            "Comma, semicolon; back\\slash",
                                            "Two\nlines"};
    const uint64_t seed = firstLimitSeed();
    for (uint64_t number = seed; number < seed + 150; ++number) {
        std::mt19937_64 random(number);
        const auto pick = [&] { return texts[random() % texts.size()]; };
        std::vector<std::vector<std::string>> events;
        const int count = 2 + static_cast<int>(random() % 8);
        for (int index = 0; index < count; ++index) {
            // The titles and locations contain commas, semicolons, backslashes and line breaks,
            // which have a meaning of their own in iCalendar text, so they are escaped before they
            // go into a line.
            events.push_back({"UID:e" + std::to_string(index),
                              "DTSTART;VALUE=DATE:2025050" + std::to_string(1 + index % 7),
                              "SUMMARY:" + ICSText::escape(pick()),
                              "LOCATION:" + ICSText::escape(pick())});
            if (random() % 3 == 0) {
                events.back().push_back("RRULE:FREQ=DAILY;COUNT=3");
            }
        }
        EventCalendar calendar = eventCalendarOf(events);
        const std::string before = calendar.encoded();
        // Events start from 1 to 7 May and repeat for at most three days, so the last occurrence
        // falls on 9 May and the window takes in everything.
        const std::vector<Occurrence> made =
            calendar.occurrences({{2025, 5, 1}, {2025, 5, 12}}, Zone::gmt());
        std::vector<std::pair<std::string, std::string>> expected;
        for (const Occurrence& occurrence : made) {
            const CalendarItem* item = calendar.item(occurrence.itemID.str());
            ASSERT_NE(item, nullptr) << "seed " << number;
            // The texts are copied into separate strings before anything is edited, so the later
            // comparison does not depend on storage that the occurrences and the calendar may
            // share.
            expected.emplace_back(item->title(), item->location());
        }

        // The thread only reads the vector, and nothing writes to it while the thread runs. What
        // the two threads may have in common is the texts behind the occurrences, which the main
        // thread replaces or drops. Until the join below no ASSERT may be added, because it would
        // return from the test with the thread still joinable, and destroying such a thread ends
        // the program.
        std::thread copier([&made] {
            for (int round = 0; round < 50; ++round) {
                const std::vector<Occurrence> copies = made;
                (void)copies;
            }
        });
        std::map<std::string, std::pair<std::string, std::string>> edited;
        std::set<std::string> removed;
        for (int index = 0; index < count; ++index) {
            const std::string uid = "e" + std::to_string(index);
            // About a third of the events are edited, a third removed and the rest left alone, and
            // each group has its own check once the calendar is written again.
            const auto choice = random() % 3;
            if (choice == 0) {
                CalendarItem item = *calendar.item(uid);
                item.setTitle(pick());
                item.setLocation(pick());
                // The expected texts are what the item reports after the setters ran. They are
                // taken before the item is moved into the calendar.
                edited[uid] = {item.title(), item.location()};
                calendar.upsert(std::move(item), utc(2025, 6, 1));
            } else if (choice == 1) {
                calendar.remove(uid);
                removed.insert(uid);
            }
        }
        copier.join();

        for (std::size_t index = 0; index < made.size(); ++index) {
            EXPECT_EQ(made[index].title, expected[index].first) << "seed " << number;
            EXPECT_EQ(made[index].location, expected[index].second) << "seed " << number;
        }
        const std::string after = calendar.encoded();
        const auto read = libicalTexts(after);
        for (int index = 0; index < count; ++index) {
            const std::string uid = "e" + std::to_string(index);
            if (removed.contains(uid)) {
                EXPECT_FALSE(read.contains(uid)) << "seed " << number;
            } else if (const auto change = edited.find(uid); change != edited.end()) {
                // Edited texts are compared as libical reads them, because their escaping and
                // folding may be written in more than one way. Untouched events are compared line
                // for line, since they must come back exactly as they were.
                EXPECT_EQ(read.at(uid), change->second) << "seed " << number;
            } else {
                EXPECT_EQ(eventLines(after, uid), eventLines(before, uid)) << "seed " << number;
            }
        }
    }
}

TEST(Occurrence, UntilComparesInstantsOrWallClocks) {
    // 09:00 in Tokyo is 00:00 UTC; an UNTIL one second before the third occurrence stops it.
    const EventCalendar named =
        eventCalendarOf({{"UID:n", "DTSTART;TZID=Asia/Tokyo:20250501T090000",
                          "RRULE:FREQ=DAILY;UNTIL=20250502T235959Z"}});
    EXPECT_EQ(named.occurrences({{2025, 5, 1}, {2025, 5, 10}}, zone("Asia/Tokyo")).size(), 2u);
    const EventCalendar floating = eventCalendarOf(
        {{"UID:f", "DTSTART:20250501T090000", "RRULE:FREQ=DAILY;UNTIL=20250502T235959Z"}});
    EXPECT_EQ(floating.occurrences({{2025, 5, 1}, {2025, 5, 10}}, zone("Asia/Tokyo")).size(), 2u);
    const EventCalendar floatingLate = eventCalendarOf(
        {{"UID:f", "DTSTART:20250501T090000", "RRULE:FREQ=DAILY;UNTIL=20250503T090000Z"}});
    // UNTIL is inclusive: the third occurrence starts at 09:00 on 3 May, the very time UNTIL
    // names, so it is kept and three remain.
    EXPECT_EQ(floatingLate.occurrences({{2025, 5, 1}, {2025, 5, 10}}, zone("Asia/Tokyo")).size(),
              3u);
}

TEST(Occurrence, InstantsMatchWallClockConversionAcrossTransitions) {
    // The expansion converts with remembered offsets; its instants must be those of
    // LocalDateTime::date, gaps and repeated hours included.
    const struct {
        const char* zone;
        DayKey first;
    } cases[] = {{"Europe/Berlin", {2024, 3, 29}},
                 {"Europe/Berlin", {2024, 10, 25}},
                 {"America/New_York", {2024, 11, 1}},
                 {"Australia/Lord_Howe", {2024, 4, 5}},
                 {"Asia/Tokyo", {2024, 3, 29}}};
    // The clocks change on the third day of each series except the one in Tokyo, which serves as a
    // control. In Berlin minute 150 is 02:30, which is skipped on 31 March 2024 and occurs twice
    // on 27 October 2024. In Lord Howe the change is only half an hour.
    for (const auto& c : cases) {
        for (int minute : {0, 90, 120, 150, 179, 180, 210}) {
            const std::string start =
                "DTSTART;TZID=" + std::string(c.zone) + ":" + ICSText::dateText(c.first) + "T" +
                ICSText::twoDigits(minute / 60) + ICSText::twoDigits(minute % 60) + "30";
            const EventCalendar calendar =
                eventCalendarOf({{"UID:a", start, "DURATION:PT45M", "RRULE:FREQ=DAILY;COUNT=6"}});
            // The window opens a day before the first date because it is read in London: midnight
            // in Tokyo on 29 March is still 28 March there.
            const auto found = calendar.occurrences({c.first.adding(-1), c.first.adding(7)},
                                                    zone("Europe/London"));
            ASSERT_EQ(found.size(), 6u) << start;
            for (int day = 0; day < 6; ++day) {
                const LocalDateTime wall(c.first.adding(day), minute, 30);
                EXPECT_EQ(found[day].start, wall.date(zone(c.zone))) << start << " +" << day;
                // Minutes of a duration are elapsed time, whatever the clocks do meanwhile, and
                // a start in a gap keeps the event's length.
                EXPECT_EQ(found[day].end,
                          wall.date(zone(c.zone)) + 45 * 60 * kMillisecondsPerSecond)
                    << start << " +" << day;
                EXPECT_EQ(found[day].days.first,
                          DayKey(*found[day].start, Calendar(zone("Europe/London"))));
            }
        }
    }
}

TEST(Occurrence, ClockChangesKeepLengthsThatAreElapsedTime) {
    // A start the clocks skip keeps the event's length; the hours, minutes and seconds of a
    // duration are elapsed time, its days and weeks days of the calendar; a wall-clock end
    // stays the time of day it names.
    const struct {
        // The DTSTART line followed by the line that sets the end. The failure messages below read
        // both entries, so every case needs two.
        std::vector<std::string> lines;
        Instant start;
        Instant end;
    } cases[] = {
        {{"DTSTART;TZID=Pacific/Auckland:20260927T023000",
          "DTEND;TZID=Pacific/Auckland:20260927T033000"},
         utc(2026, 9, 26, 14, 30),
         utc(2026, 9, 26, 15, 30)},
        {{"DTSTART;TZID=Pacific/Auckland:20260927T023000", "DURATION:PT1H"},
         utc(2026, 9, 26, 14, 30),
         utc(2026, 9, 26, 15, 30)},
        {{"DTSTART;TZID=America/New_York:20261031T233000", "DURATION:PT3H"},
         utc(2026, 11, 1, 3, 30),
         utc(2026, 11, 1, 6, 30)},
        {{"DTSTART;TZID=America/New_York:20260307T233000", "DURATION:PT3H"},
         utc(2026, 3, 8, 4, 30),
         utc(2026, 3, 8, 7, 30)},
        {{"DTSTART;TZID=America/New_York:20261031T233000", "DURATION:P1D"},
         utc(2026, 11, 1, 3, 30),
         utc(2026, 11, 2, 4, 30)},
        {{"DTSTART;TZID=America/New_York:20261031T233000", "DURATION:P1DT1H"},
         utc(2026, 11, 1, 3, 30),
         utc(2026, 11, 2, 5, 30)},
        {{"DTSTART;TZID=America/New_York:20261031T233000",
          "DTEND;TZID=America/New_York:20261101T023000"},
         utc(2026, 11, 1, 3, 30),
         utc(2026, 11, 1, 7, 30)},
        {{"DTSTART;TZID=America/New_York:20260308T013000",
          "DTEND;TZID=America/New_York:20260308T033000"},
         utc(2026, 3, 8, 6, 30),
         utc(2026, 3, 8, 7, 30)},
    };
    // 02:30 is skipped in Auckland that day and is read as 03:30 on the new clock, 14:30 UTC. An
    // end written as 03:30 is that same instant, yet the event must keep its hour and end at 15:30
    // UTC. In New York P1D from 23:30 on 31 October reaches 23:30 the next day, 25 hours later,
    // while PT3H lasts three hours and so ends at 01:30 after the clocks go back.
    for (const auto& c : cases) {
        std::vector<std::string> lines = {"UID:a"};
        lines.insert(lines.end(), c.lines.begin(), c.lines.end());
        const EventCalendar calendar = eventCalendarOf({lines});
        const auto found = calendar.occurrences({{2026, 1, 1}, {2026, 12, 31}}, Zone::gmt());
        ASSERT_EQ(found.size(), 1u) << c.lines[0];
        EXPECT_EQ(found[0].start, c.start) << c.lines[0] << " " << c.lines[1];
        EXPECT_EQ(found[0].end, c.end) << c.lines[0] << " " << c.lines[1];
    }
}

// The seconds from the start to the end of the file's first event, as libical reads them.
int64_t libicalLength(const std::string& text) {
    icalcomponent* root = icalparser_parse_string(text.c_str());
    icalcomponent* event = icalcomponent_get_first_component(root, ICAL_VEVENT_COMPONENT);
    const auto seconds = [](icaltimetype time) {
        return static_cast<int64_t>(icaltime_as_timet_with_zone(time, time.zone));
    };
    const icaltimetype start = icalcomponent_get_dtstart(event);
    EXPECT_NE(start.zone, nullptr) << "libical knows the zone";
    // libical works out the end from DTSTART and DURATION when there is no DTEND, so one call
    // serves both forms. Subtracting instants gives elapsed seconds, not the difference between
    // two clock readings.
    const int64_t length = seconds(icalcomponent_get_dtend(event)) - seconds(start);
    icalcomponent_free(root);
    return length;
}

TEST(Occurrence, AStartTheClocksSkipKeepsTheLengthLibicalReads) {
    for (const char* end : {"DTEND;TZID=Pacific/Auckland:20260927T033000", "DURATION:PT1H",
                            "DTEND;TZID=Pacific/Auckland:20260927T053000"}) {
        const std::vector<std::string> lines = {
            "UID:gap", "DTSTART;TZID=Pacific/Auckland:20260927T023000", end};
        const auto found =
            eventCalendarOf({lines}).occurrences({{2026, 9, 26}, {2026, 9, 27}}, Zone::gmt());
        ASSERT_EQ(found.size(), 1u);
        const std::string text = crlf({"BEGIN:VCALENDAR", "BEGIN:VEVENT", lines[0], lines[1],
                                       lines[2], "END:VEVENT", "END:VCALENDAR"});
        // No length is written down as expected. The event's own lines go to both readers, and the
        // test asks only that they agree.
        EXPECT_EQ((*found[0].end - *found[0].start) / kMillisecondsPerSecond, libicalLength(text))
            << end;
    }
}

TEST(Occurrence, ADurationOfHoursLastsThoseHoursOnEveryDayOfASeries) {
    const EventCalendar calendar =
        eventCalendarOf({{"UID:night", "DTSTART;TZID=America/New_York:20261028T233000",
                          "DURATION:PT3H", "RRULE:FREQ=DAILY;COUNT=10"}});
    const auto found = calendar.occurrences({{2026, 10, 1}, {2026, 11, 30}}, Zone::gmt());
    ASSERT_EQ(found.size(), 10u);
    // The night of 31 October contains the hour that New York repeats, so that occurrence ends at
    // 01:30 by the clock and the others at 02:30. Each of them still lasts three hours.
    for (const Occurrence& occurrence : found) {
        EXPECT_EQ(*occurrence.end - *occurrence.start, 3 * 3600 * kMillisecondsPerSecond)
            << occurrence.id;
    }
}

TEST(Occurrence, AnEditedDurationEventIsWrittenWithItsDuration) {
    // Moved to another day, the event keeps a length of elapsed time: written again with a
    // DURATION, read back the same.
    EventCalendar calendar = eventCalendarOf(
        {{"UID:night", "DTSTART;TZID=America/New_York:20261024T233000", "DURATION:P1DT3H"}});
    CalendarItem item = calendar.items()[0];
    // The change is made on a copy of the item and reaches the calendar only through upsert. The
    // item moves from 24 to 31 October, so that its span now crosses the end of summer time.
    item.setWhen(item.movedWhen(item.when(), {2026, 10, 31}));
    calendar.upsert(item, kNow);
    const std::string written = calendar.encoded();
    EXPECT_NE(written.find("DURATION:P1DT3H\r\n"), std::string::npos) << written;
    // An event carries either a DTEND or a DURATION. Writing an end would turn the elapsed hours
    // into a fixed time of day, and the length could change when the event is moved again.
    EXPECT_EQ(written.find("DTEND"), std::string::npos) << written;
    EventCalendarLoad again = EventCalendar::read(written);
    ASSERT_TRUE(again.calendar());
    EXPECT_EQ(again.calendar()->items()[0].when(), calendar.items()[0].when());
    const auto found = again.calendar()->occurrences({{2026, 10, 1}, {2026, 11, 30}}, Zone::gmt());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].start, utc(2026, 11, 1, 3, 30));
    // The day is added by the calendar, from 23:30 on 31 October to 23:30 on 1 November, which is
    // 04:30 UTC on the 2nd after the change. The three elapsed hours then lead to 07:30.
    EXPECT_EQ(found[0].end, utc(2026, 11, 2, 7, 30));
}

TEST(Occurrence, ADraftOfTheTimesAsShownKeepsTheTimeAsRead) {
    // The editor hands back instants: those of the occurrence give back the event's own time,
    // so saving another change does not rewrite a skipped start or a length of elapsed time.
    const EventCalendar calendar = eventCalendarOf(
        {{"UID:gap", "DTSTART;TZID=Pacific/Auckland:20260927T023000", "DURATION:PT1H",
          "RRULE:FREQ=WEEKLY"},
         {"UID:night", "DTSTART;TZID=America/New_York:20261031T233000", "DURATION:PT3H"}});
    const auto found = calendar.occurrences({{2026, 9, 26}, {2026, 11, 1}}, Zone::gmt());
    for (const Occurrence& occurrence : found) {
        const CalendarItem& item = *calendar.item(occurrence.itemID.str());
        const ItemTime::Timed& time = *item.when().timedSpan();
        // The clock is that of the event's own zone, not the GMT the window was read in, because
        // the instants have to be turned back into the wall-clock time the event was written with.
        ZoneClocks::Clock clock(*time.zone.resolved());
        const std::optional<ItemTime> same =
            unchangedTime(time, *occurrence.start, *occurrence.end, clock);
        ASSERT_TRUE(same) << occurrence.id;
        // For a later day of the series the result is the event's time moved to that recurrence
        // day, not the time of the first one.
        EXPECT_EQ(*same, item.movedWhen(item.when(), occurrence.recurrenceDay)) << occurrence.id;
        // An end that differs by a single minute, 60000 milliseconds, is a real edit, so the
        // original time must not be given back.
        EXPECT_EQ(unchangedTime(time, *occurrence.start, *occurrence.end + 60000, clock),
                  std::nullopt);
    }
    // Six weekly starts from 27 September to 1 November, Auckland time, and the one night in New
    // York. The count also shows that the loop above had something to check.
    EXPECT_EQ(found.size(), 7u);
}

TEST(Occurrence, ExceptionDaysMatchTheItemsOwnReading) {
    const EventCalendar calendar =
        eventCalendarOf({{"UID:a", "DTSTART;TZID=America/New_York:20241101T233000",
                          "RRULE:FREQ=DAILY", "EXDATE:20241103T033000Z,20241104T043000Z",
                          "EXDATE;TZID=Tokyo Standard Time:20241106T133000"}});
    const CalendarItem& item = calendar.items()[0];
    // The three exceptions are written in other zones but mean 23:30 in New York on 2, 3 and 5
    // November: 03:30 UTC is still summer time, 04:30 UTC comes after the change, and 13:30 in
    // Tokyo on the 6th is 04:30 UTC.
    const auto excluded = item.excludedDays(zone("America/New_York"));
    const auto found =
        calendar.occurrences({{2024, 11, 1}, {2024, 11, 8}}, zone("America/New_York"));
    for (const Occurrence& occurrence : found) {
        EXPECT_FALSE(excluded.contains(occurrence.recurrenceDay)) << occurrence.id;
    }
    // The loop alone would also pass if too many days were missing. The window has eight days with
    // one start each, so exactly five must be left.
    EXPECT_EQ(found.size(), 8u - excluded.size());
    EXPECT_EQ(excluded.size(), 3u);
}

}  // namespace
}  // namespace daybrook
