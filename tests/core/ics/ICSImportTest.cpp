/*
 * Feeds calendar text to ICSImport and checks the items, the calendar's name and colour, the span
 * of days and the counts that come out. The text comes from export fixtures, from lines joined by
 * crlf and, in one test, from a generated file of 100,001 events. Several tests merge the items
 * into an EventCalendar, encode it and read the result back, so that a loss at a later stage shows
 * as well. The stray-character test sends the same damaged text through the import and through
 * EventCalendar::read, and asks that damage inside one event spares its neighbour.
 */
#include "ics/ICSImport.h"

#include <gtest/gtest.h>

#include "CrlfText.h"

#include <ctime>
#include <regex>

#include "days/FileAccess.h"
#include "ics/EventCalendar.h"

namespace daybrook {
namespace {

// The address sanitizer's checks make this work about ten times slower (at a lighter
// optimisation too); the bounds below are for how the work grows, not for its speed.
#if defined(__SANITIZE_ADDRESS__)
constexpr double kCheckedBuildSlowdown = 5;
#else
// Multiplies the processor-time bound of the large-file test: 20 seconds here, 5 * 20 = 100 under
// the address sanitizer.
constexpr double kCheckedBuildSlowdown = 1;
#endif

// A fixture that cannot be read is recorded as a failure under its name and yields empty text,
// which the parser then refuses as notCalendar.
std::string eventFixture(const char* name) {
    const auto bytes = readWholeFile(std::string(DAYBROOK_CORE_FIXTURES) + "/events/" + name);
    EXPECT_TRUE(bytes) << name;
    return bytes.value_or("");
}

// EXPECT_TRUE does not stop the caller, so a refused parse hands back a default import. A test
// that indexes `items` therefore has to assert their number first.
ICSImport imported(const std::string& bytes) {
    auto result = ICSImport::parse(bytes);
    EXPECT_TRUE(result);
    return result ? *result : ICSImport();
}

std::vector<std::string> tzidsOf(const CalendarItem& item) {
    std::vector<std::string> tzids;
    for (const ICSComponent& definition : item.zoneDefinitions()) {
        tzids.push_back(definition.property("TZID")->value);
    }
    return tzids;
}

TEST(ICSImport, WebServiceExportWithFoldedUTF8AndAttendees) {
    const ICSImport file = imported(eventFixture("web-service-export.ics"));
    EXPECT_EQ(ICSImport::parseOwned(eventFixture("web-service-export.ics")), file);
    EXPECT_EQ(file.calendarName, "Team , Projects");
    ASSERT_EQ(file.items.size(), 2u);
    const CalendarItem& weekly = file.items[0];
    EXPECT_EQ(weekly.title(), "週次ミーティング");
    EXPECT_EQ(weekly.notes(),
              "Agenda: 週次の進捗確認とリリース計画の見直し。資料は共有フォルダにあります。"
              "よろしくお願いします。");
    ASSERT_EQ(weekly.overrides().size(), 1u);
    // The override is asked for its day with its master passed in. The answer is 12 May, the day
    // in the series that it replaces.
    EXPECT_EQ(weekly.overrides()[0].recurrenceDay(&weekly), DayKey(2025, 5, 12));
    EXPECT_EQ(tzidsOf(weekly), std::vector<std::string>{"Asia/Tokyo"});
    EXPECT_TRUE(tzidsOf(file.items[1]).empty());
    EXPECT_EQ(file.repeatingCount, 1);
    EXPECT_EQ(file.unsupportedCount, 0);
    // The series has occurrences up to 26 May, yet the span ends on 5 May: a repeating event
    // counts with its own first days, not with its repeats or overrides.
    EXPECT_EQ(file.span, (Occurrence::DayRange{{2025, 5, 3}, {2025, 5, 5}}));

    // Taken into an application calendar, the events keep every line they came with.
    EventCalendar calendar("Imported", EventColor("gold"));
    calendar.merge(file.items);
    const std::string written = calendar.encoded();
    for (const char* kept :
         {"ATTENDEE;CUTYPE=INDIVIDUAL;ROLE=REQ-PARTICIPANT;PARTSTAT=ACCEPTED;CN=Ben\r\n Jones;",
          "X-EXAMPLE-CONFERENCE:https://meet.example.com/abc\r\n", "TRIGGER:-P0DT0H10M0S\r\n",
          "BEGIN:VTIMEZONE\r\nTZID:Asia/Tokyo\r\n"}) {
        // The ATTENDEE text includes a line break and the space after it, so the fold is checked
        // too: the same value folded at another column would fail.
        EXPECT_NE(written.find(kept), std::string::npos) << kept;
    }
    // Under a name the zone database knows, the database's definition stands in the file's.
    EXPECT_EQ(written.find("X-LIC-LOCATION"), std::string::npos);
    const EventCalendarLoad reread = EventCalendar::read(written);
    ASSERT_EQ(reread.kind(), EventCalendarLoad::Kind::ok);
    EXPECT_EQ(reread.calendar()->items(), calendar.items());
    const auto occurrences =
        reread.calendar()->occurrences({{2025, 5, 1}, {2025, 5, 31}}, *Zone::named("Asia/Tokyo"));
    std::vector<std::string> ids;
    for (const Occurrence& occurrence : occurrences) {
        // What follows the last '|' of the id is the occurrence's day. The moved occurrence is
        // listed under 2025-05-12, the day it had in the series.
        ids.push_back(occurrence.id.substr(occurrence.id.rfind('|') + 1) + " " + occurrence.title);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{
                       "2025-05-03 Constitution Day", "2025-05-05 週次ミーティング",
                       "2025-05-12 週次ミーティング (moved)", "2025-05-26 週次ミーティング"}));
}

TEST(ICSImport, DesktopExportWithWindowsZonesAndLineFeeds) {
    const ICSImport file = imported(eventFixture("desktop-export.ics"));
    ASSERT_EQ(file.items.size(), 1u) << "the VTODO and the event without start are not imported";
    const CalendarItem& review = file.items[0];
    EXPECT_EQ(review.notes(), "Quarterly review\nRoom booked, bring slides");
    const ItemTime::Timed* time = review.when().timedSpan();
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->zone, ItemZone::named("Tokyo Standard Time"));
    // A timed span has one zone, so an end given in another is converted into it. 17:00 on 7 May
    // in Los Angeles, at UTC-7, is 00:00 UTC on 8 May and 09:00 in Tokyo, which is minute 9 * 60 =
    // 540 of that day.
    EXPECT_EQ(time->end, LocalDateTime({2025, 5, 8}, 9 * 60, 0)) << "17:00 in Los Angeles";
    EXPECT_EQ(tzidsOf(review),
              (std::vector<std::string>{"Pacific Standard Time", "Tokyo Standard Time"}));
    // GMT goes in and Asia/Tokyo comes out: the item's own zone, found through its Windows name,
    // wins over the one passed.
    EXPECT_EQ(review.timeZone(Zone::gmt())->identifier(), "Asia/Tokyo");
    EXPECT_FALSE(file.calendarName);
    EXPECT_FALSE(file.color);
}

TEST(ICSImport, PhoneExportCountsRulesItCannotExpand) {
    const ICSImport file = imported(eventFixture("phone-export.ics"));
    EXPECT_EQ(file.calendarName, "Home");
    EXPECT_EQ(file.color, EventColor("#ff2968"));
    ASSERT_EQ(file.items.size(), 3u);
    EXPECT_EQ(file.repeatingCount, 2);
    EXPECT_EQ(file.unsupportedCount, 2);
    EXPECT_TRUE(std::regex_match(file.items[2].uid(), std::regex(".*@daybrook")));
    EXPECT_EQ(file.span, (Occurrence::DayRange{{2025, 5, 1}, {2025, 5, 20}}));
}

// Two failures are kept apart. Text in which no VCALENDAR opens is notCalendar, even if it holds a
// VEVENT; a VCALENDAR that opens and is not closed is unreadable. A calendar without events is no
// failure, but has no days to give a span.
TEST(ICSImport, Errors) {
    EXPECT_EQ(ICSImport::parse("").error(), ICSImportError::notCalendar);
    EXPECT_EQ(ICSImport::parse("just some text\nno calendar").error(), ICSImportError::notCalendar);
    EXPECT_EQ(ICSImport::parse(crlf({"BEGIN:VEVENT", "END:VEVENT"})).error(),
              ICSImportError::notCalendar);
    EXPECT_EQ(ICSImport::parse(crlf({"BEGIN:VCALENDAR"})).error(), ICSImportError::unreadable);
    const ICSImport empty = imported(crlf({"BEGIN:VCALENDAR", "END:VCALENDAR"}));
    EXPECT_TRUE(empty.items.empty());
    EXPECT_FALSE(empty.span);
}

TEST(ICSImport, LinesNotUtf8AreReadAsLatin1AndCounted) {
    // Older programs and mail clients wrote Latin-1; a byte that is not UTF-8 costs the file
    // nothing but that line's reading.
    const struct {
        // The whole property line as raw bytes, with the UTF-8 text it must be read as in `title`.
        // Byte E9 is é in Latin-1; C3 would begin a two-byte UTF-8 character, but the line ends
        // there, so it reads as Ã.
        const char* summary;
        const char* title;
    } cases[] = {
        {"SUMMARY:Caf\xE9", "Café"},
        {"SUMMARY:\xFF", "ÿ"},
        {"SUMMARY:Caf\xC3", "CafÃ"},
    };
    for (const auto& c : cases) {
        // Two lines in each case are not UTF-8, the summary and the calendar name, which gives the
        // count of 2 below. The second event is plain ASCII and must not be touched by the
        // fallback.
        const ICSImport file = imported(
            crlf({"BEGIN:VCALENDAR", "X-WR-CALNAME:R\xE9union", "BEGIN:VEVENT", "UID:a",
                  "DTSTART;VALUE=DATE:20261218", c.summary, "END:VEVENT", "BEGIN:VEVENT", "UID:b",
                  "DTSTART;VALUE=DATE:20261219", "SUMMARY:Plain", "END:VEVENT", "END:VCALENDAR"}));
        ASSERT_EQ(file.items.size(), 2u) << c.summary;
        EXPECT_EQ(file.items[0].title(), c.title);
        EXPECT_EQ(file.items[1].title(), "Plain");
        EXPECT_EQ(file.calendarName, "Réunion");
        EXPECT_EQ(file.linesNotUtf8, 2);
        EventCalendar calendar("Target", EventColor("gold"));
        calendar.merge(file.items);
        const std::string written = calendar.encoded();
        EXPECT_NE(written.find(std::string(c.summary) + "\r\n"), std::string::npos)
            << "written back byte for byte";
        EventCalendarLoad again = EventCalendar::read(written);
        ASSERT_TRUE(again.calendar());
        EXPECT_EQ(again.calendar()->items().size(), 2u);
        EXPECT_EQ(again.calendar()->encoded(), written);
    }
    EXPECT_EQ(imported(eventFixture("phone-export.ics")).linesNotUtf8, 0);
}

// The same fallback on the path of EventCalendar::read: the line in event e14 must cost neither
// that event nor the 27 others.
TEST(ICSImport, AnApplicationCalendarWithALatin1LineShowsEveryEvent) {
    std::vector<std::string> lines = {"BEGIN:VCALENDAR", "VERSION:2.0", "X-DAYBROOK-ID:held",
                                      "X-DAYBROOK-VERSION:1", "NAME:Held"};
    for (int day = 1; day <= 28; ++day) {
        const std::string date = "202612" + std::string(day < 10 ? "0" : "") + std::to_string(day);
        lines.insert(lines.end(),
                     {"BEGIN:VEVENT", "UID:e" + std::to_string(day), "DTSTART;VALUE=DATE:" + date,
                      day == 14 ? "SUMMARY:Caf\xE9" : "SUMMARY:Day", "END:VEVENT"});
    }
    lines.push_back("END:VCALENDAR");
    const std::string text = crlf(lines);
    EventCalendarLoad load = EventCalendar::read(text);
    ASSERT_EQ(load.kind(), EventCalendarLoad::Kind::ok);
    EventCalendar& calendar = *load.calendar();
    EXPECT_EQ(calendar.occurrences({{2026, 12, 1}, {2026, 12, 31}}, Zone::gmt()).size(), 28u);
    EXPECT_EQ(calendar.item("e14")->title(), "Café");
    EXPECT_EQ(calendar.encoded(), text);
    // Another event changed: the line is still written as it was.
    CalendarItem changed = *calendar.item("e2");
    changed.setTitle("Changed");
    calendar.upsert(changed, kNow);
    EXPECT_NE(calendar.encoded().find("SUMMARY:Caf\xE9\r\n"), std::string::npos);
}

TEST(ICSImport, NameColourAndZonesComeFromTheFirstOfTheirKind) {
    const ICSImport file = imported(crlf({"BEGIN:VCALENDAR",
                                          "X-WR-CALNAME:",
                                          "NAME:Hidden",
                                          "COLOR:  ",
                                          "X-APPLE-CALENDAR-COLOR:#1E90FF",
                                          "BEGIN:VTIMEZONE",
                                          "TZID:Asia/Tokyo",
                                          "X-N:1",
                                          "END:VTIMEZONE",
                                          "BEGIN:VTIMEZONE",
                                          "TZID:Asia/Tokyo",
                                          "X-N:2",
                                          "END:VTIMEZONE",
                                          "BEGIN:VTIMEZONE",
                                          "TZID:Europe/Paris",
                                          "END:VTIMEZONE",
                                          "BEGIN:VEVENT",
                                          "UID:a",
                                          "DTSTART;TZID=Asia/Tokyo:20250501T090000",
                                          "END:VEVENT",
                                          "END:VCALENDAR",
                                          "BEGIN:VCALENDAR",
                                          "NAME:Second",
                                          "COLOR:red",
                                          "BEGIN:VTIMEZONE",
                                          "TZID:America/New_York",
                                          "END:VTIMEZONE",
                                          "BEGIN:VEVENT",
                                          "UID:b",
                                          "DTSTART;TZID=Asia/Tokyo:20250501T090000",
                                          "DTEND;TZID=America/New_York:20250501T010000",
                                          "END:VEVENT",
                                          "END:VCALENDAR"}));
    // An empty X-WR-CALNAME leaves the name unset: neither the NAME below it nor the one in the
    // second calendar takes its place.
    EXPECT_FALSE(file.calendarName);
    // The blank COLOR does not keep X-APPLE-CALENDAR-COLOR from being used, and the second
    // calendar's red does not replace it. The case of the hex digits makes no difference.
    EXPECT_EQ(file.color, EventColor("#1e90ff"));
    ASSERT_EQ(file.items.size(), 2u);
    // Of the three definitions in the first calendar the item gets just the one it refers to.
    // Europe/Paris is not used by it, and of the two for Asia/Tokyo the first counts, which X-N
    // tells apart.
    EXPECT_EQ(tzidsOf(file.items[0]), std::vector<std::string>{"Asia/Tokyo"});
    EXPECT_EQ(file.items[0].zoneDefinitions()[0].property("X-N")->value, "1");
    // Definitions are looked up across the whole file: this event lies in the second calendar,
    // which defines only New York, and still gets Asia/Tokyo from the first.
    EXPECT_EQ(tzidsOf(file.items[1]), (std::vector<std::string>{"Asia/Tokyo", "America/New_York"}));
}

// A second event with the same UID and no RECURRENCE-ID is dropped. An override whose series is
// absent is kept and becomes an item of its own, so three events make two items.
TEST(ICSImport, GroupingKeepsTheFirstOfDuplicates) {
    const ICSImport file = imported(crlf(
        {"BEGIN:VCALENDAR", "BEGIN:VEVENT", "UID:a", "DTSTART;VALUE=DATE:20250501", "SUMMARY:First",
         "END:VEVENT", "BEGIN:VEVENT", "UID:a", "DTSTART;VALUE=DATE:20250502", "SUMMARY:Second",
         "END:VEVENT", "BEGIN:VEVENT", "UID:orphan", "RECURRENCE-ID;VALUE=DATE:20250510",
         "DTSTART;VALUE=DATE:20250511", "END:VEVENT", "END:VCALENDAR"}));
    ASSERT_EQ(file.items.size(), 2u);
    EXPECT_EQ(file.items[0].title(), "First");
    EXPECT_EQ(file.items[1].uid(), "orphan");
}

// The starts come in the order 3, 1 and 7 May, so the span has to take the earliest day rather
// than the first event's. An all-day event without DTEND covers its start day alone, here 7 May.
TEST(ICSImport, SpanEndsOnTheDayBeforeAMidnightEnd) {
    const ICSImport file = imported(crlf(
        {"BEGIN:VCALENDAR", "BEGIN:VEVENT", "UID:a", "DTSTART;VALUE=DATE:20250503", "END:VEVENT",
         "BEGIN:VEVENT", "UID:b", "DTSTART:20250501T100000", "DTEND:20250502T000000", "END:VEVENT",
         "BEGIN:VEVENT", "UID:c", "DTSTART;VALUE=DATE:20250507", "END:VEVENT", "END:VCALENDAR"}));
    EXPECT_EQ(file.span, (Occurrence::DayRange{{2025, 5, 1}, {2025, 5, 7}}));
}

TEST(ICSImport, HostileFileFinishesInBoundedTime) {
    // 100,000 events and a rule with a billion occurrences: linear work, and the expansion
    // of the result stays at its limit.
    std::string text = "BEGIN:VCALENDAR\r\n";
    text += crlf({"BEGIN:VEVENT", "UID:many", "DTSTART;VALUE=DATE:20250101",
                  "RRULE:FREQ=DAILY;COUNT=1000000000", "END:VEVENT"});
    for (int index = 0; index < 100000; ++index) {
        // The UIDs must differ, or grouping would keep just the first of these events and the file
        // would shrink to two items.
        text += "BEGIN:VEVENT\r\nUID:e" + std::to_string(index) +
                "\r\nDTSTART:20250501T090000Z\r\nSUMMARY:Spam\r\nEND:VEVENT\r\n";
    }
    text += "END:VCALENDAR\r\n";
    // Processor time, not wall time: a busy machine must not fail the bound.
    const std::clock_t started = std::clock();
    const ICSImport file = imported(text);
    EXPECT_EQ(file.items.size(), 100001u);
    EventCalendar calendar("Target", EventColor("gold"));
    EXPECT_EQ(calendar.merge(file.items), (EventCalendar::MergeCounts{100001, 0}));
    const EventCalendar::Expansion expanded =
        calendar.expansion({{2025, 1, 1}, {2099, 12, 31}}, Zone::gmt());
    EXPECT_TRUE(expanded.isCut);
    // The series gives its most start days; the crowded day keeps its first ones.
    EXPECT_EQ(expanded.occurrences.size(),
              EventCalendar::occurrenceLimit + EventCalendar::dayOccurrenceLimit - 1);
    EXPECT_LT(double(std::clock() - started) / CLOCKS_PER_SEC, 20.0 * kCheckedBuildSlowdown);
}

// A calendar of two events, the second beside the first; the lines of the first carry
// parameters, quotes, escapes, a rule and a non-ASCII title.
const std::vector<std::string> kStrayCharacterCalendar = {
    "BEGIN:VCALENDAR",
    "VERSION:2.0",
    "X-DAYBROOK-ID:strays",
    "X-DAYBROOK-VERSION:1",
    "BEGIN:VEVENT",
    "UID:first",
    "DTSTART;TZID=Europe/Berlin;VALUE=DATE-TIME:20261218T090000",
    "DTEND;TZID=\"Europe/Berlin\":20261218T100000",
    "RRULE:FREQ=WEEKLY;BYDAY=FR,MO;COUNT=4",
    "EXDATE;TZID=Europe/Berlin:20261221T090000",
    "SUMMARY;LANGUAGE=de:Café\\, Kuchen\\nund mehr",
    "ATTENDEE;CN=\"Doe; Jane\";ROLE=REQ-PARTICIPANT:mailto:jane@example.com",
    "DURATION:P1DT2H",
    "END:VEVENT",
    "BEGIN:VEVENT",
    "UID:beside",
    "DTSTART:20261219T120000Z",
    "SUMMARY:Beside",
    "END:VEVENT",
    "END:VCALENDAR",
};

std::vector<Occurrence> december(const EventCalendar& calendar) {
    return calendar.occurrences({{2026, 12, 1}, {2027, 1, 31}}, Zone::gmt());
}

bool showsEvent(const std::vector<Occurrence>& occurrences, std::string_view uid) {
    return std::any_of(occurrences.begin(), occurrences.end(),
                       [uid](const Occurrence& occurrence) { return occurrence.itemID == uid; });
}

// The file with `inserted` put before byte `at` of line `line`.
std::string withInserted(std::size_t line, std::size_t at, std::string_view inserted) {
    // Works on a copy, so each insertion starts from the undamaged calendar. `at` counts bytes and
    // can fall between the two of the é; it may equal the line's length, which appends, but insert
    // throws for anything beyond.
    std::vector<std::string> lines = kStrayCharacterCalendar;
    lines[line].insert(at, inserted);
    return crlf(lines);
}

TEST(ICSImport, AStrayQuoteEscapeOrFoldAnywhereEndsTheReadAndSparesTheEventBeside) {
    // Each scan of a line must move on at every step, whatever it meets: a quote that opens a
    // parameter value and is never closed, a quote inside a value, a backslash before any
    // character or at the end, a fold at any byte (inside a character too).
    EventCalendarLoad read = EventCalendar::read(crlf(kStrayCharacterCalendar));
    ASSERT_TRUE(read.calendar());
    const EventCalendar& original = *read.calendar();
    // Weekly on Friday and Monday with COUNT=4 gives 18, 21, 25 and 28 December. EXDATE removes
    // the 21st and the event beside adds the 19th: 3 + 1 = 4.
    ASSERT_EQ(december(original).size(), 4u);
    const std::string_view strays[] = {"\"", "\\", "\r\n ", "\"\\", ";\"", "=\""};
    for (const std::string_view stray : strays) {
        for (std::size_t line = 0; line < kStrayCharacterCalendar.size(); ++line) {
            const bool insideFirst = line > 4 && line < 13;
            // Includes the length itself, so the stray also lands at the very end, where a scan
            // looking one character ahead finds nothing.
            for (std::size_t at = 0; at <= kStrayCharacterCalendar[line].size(); ++at) {
                const bool isFold = stray == "\r\n ";
                if (isFold && at == 0) {
                    continue;  // a fold before the first byte continues the line above
                }
                SCOPED_TRACE(testing::Message()
                             << "line " << line << " byte " << at << " \"" << stray << "\"");
                const std::string text = withInserted(line, at, stray);
                const auto file = ICSImport::parse(text);
                EventCalendarLoad load = EventCalendar::read(text);
                if (isFold) {
                    // Unfolding gives back the same lines.
                    ASSERT_TRUE(load.calendar());
                    EXPECT_EQ(december(*load.calendar()), december(original));
                    ASSERT_TRUE(file);
                    EXPECT_EQ(file->items.size(), 2u);
                    continue;
                }
                // The import may refuse a file whose structure was hit. Otherwise the items go on
                // through merge and encoding, since the writer has to get through the damaged
                // lines too.
                if (file) {
                    EventCalendar target("Target", EventColor("gold"));
                    target.merge(file->items);
                    EXPECT_FALSE(target.encoded().empty());
                }
                if (!insideFirst) {
                    continue;
                }
                ASSERT_EQ(load.kind(), EventCalendarLoad::Kind::ok);
                EXPECT_TRUE(showsEvent(december(*load.calendar()), "beside"));
                EXPECT_FALSE(load.calendar()->encoded().empty());
                // The first event may lose a value it cannot do without, never the file.
                ASSERT_TRUE(file);
                EXPECT_TRUE(
                    std::any_of(file->items.begin(), file->items.end(),
                                [](const CalendarItem& item) { return item.uid() == "beside"; }));
            }
        }
    }
}

// Covers the quote in two places: at the end of an unquoted value, where it must not hide the
// colon after it, and at the start of one, where it opens a quoted value that the line does not
// close and that the colon lies inside.
TEST(ICSImport, AParameterQuoteNeverClosedReadsAsFarAsItGoes) {
    const std::string text =
        crlf({"BEGIN:VCALENDAR", "BEGIN:VEVENT", "UID:stray", "DTSTART;X=B\":20261218T090000",
              "DTEND;X=\"B:20261218T100000", "SUMMARY:Stray", "END:VEVENT", "BEGIN:VEVENT",
              "UID:beside", "DTSTART;X=B\";VALUE=DATE:20261219", "END:VEVENT", "END:VCALENDAR"});
    const ICSImport file = imported(text);
    ASSERT_EQ(file.items.size(), 2u);
    EXPECT_EQ(file.items[0].title(), "Stray");
    EXPECT_EQ(file.span, (Occurrence::DayRange{{2026, 12, 18}, {2026, 12, 19}}));
    EXPECT_TRUE(file.items[1].when().isAllDay()) << "the value type after the stray quote is read";
}

}  // namespace
}  // namespace daybrook
