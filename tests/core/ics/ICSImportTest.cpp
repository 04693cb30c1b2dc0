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
constexpr double kCheckedBuildSlowdown = 1;
#endif

std::string eventFixture(const char* name) {
    const auto bytes = readWholeFile(std::string(DAYBROOK_CORE_FIXTURES) + "/events/" + name);
    EXPECT_TRUE(bytes) << name;
    return bytes.value_or("");
}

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
    EXPECT_EQ(weekly.overrides()[0].recurrenceDay(&weekly), DayKey(2025, 5, 12));
    EXPECT_EQ(tzidsOf(weekly), std::vector<std::string>{"Asia/Tokyo"});
    EXPECT_TRUE(tzidsOf(file.items[1]).empty());
    EXPECT_EQ(file.repeatingCount, 1);
    EXPECT_EQ(file.unsupportedCount, 0);
    EXPECT_EQ(file.span, (Occurrence::DayRange{{2025, 5, 3}, {2025, 5, 5}}));

    // Taken into an application calendar, the events keep every line they came with.
    EventCalendar calendar("Imported", EventColor("gold"));
    calendar.merge(file.items);
    const std::string written = calendar.encoded();
    for (const char* kept :
         {"ATTENDEE;CUTYPE=INDIVIDUAL;ROLE=REQ-PARTICIPANT;PARTSTAT=ACCEPTED;CN=Ben\r\n Jones;",
          "X-EXAMPLE-CONFERENCE:https://meet.example.com/abc\r\n", "TRIGGER:-P0DT0H10M0S\r\n",
          "BEGIN:VTIMEZONE\r\nTZID:Asia/Tokyo\r\nX-LIC-LOCATION:Asia/Tokyo\r\n"}) {
        EXPECT_NE(written.find(kept), std::string::npos) << kept;
    }
    const EventCalendarLoad reread = EventCalendar::read(written);
    ASSERT_EQ(reread.kind(), EventCalendarLoad::Kind::ok);
    EXPECT_EQ(reread.calendar()->items(), calendar.items());
    const auto occurrences =
        reread.calendar()->occurrences({{2025, 5, 1}, {2025, 5, 31}}, *Zone::named("Asia/Tokyo"));
    std::vector<std::string> ids;
    for (const Occurrence& occurrence : occurrences) {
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
    EXPECT_EQ(time->end, LocalDateTime({2025, 5, 8}, 9 * 60, 0)) << "17:00 in Los Angeles";
    EXPECT_EQ(tzidsOf(review),
              (std::vector<std::string>{"Pacific Standard Time", "Tokyo Standard Time"}));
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

TEST(ICSImport, Errors) {
    EXPECT_EQ(ICSImport::parse("").error(), ICSImportError::notCalendar);
    EXPECT_EQ(ICSImport::parse("just some text\nno calendar").error(), ICSImportError::notCalendar);
    EXPECT_EQ(ICSImport::parse(crlf({"BEGIN:VEVENT", "END:VEVENT"})).error(),
              ICSImportError::notCalendar);
    EXPECT_EQ(ICSImport::parse("BEGIN:VCALENDAR\r\nSUMMARY:\xC3\x28\r\nEND:VCALENDAR\r\n").error(),
              ICSImportError::unreadable);
    EXPECT_EQ(ICSImport::parse(crlf({"BEGIN:VCALENDAR"})).error(), ICSImportError::unreadable);
    const ICSImport empty = imported(crlf({"BEGIN:VCALENDAR", "END:VCALENDAR"}));
    EXPECT_TRUE(empty.items.empty());
    EXPECT_FALSE(empty.span);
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
    EXPECT_FALSE(file.calendarName);
    EXPECT_EQ(file.color, EventColor("#1e90ff"));
    ASSERT_EQ(file.items.size(), 2u);
    EXPECT_EQ(tzidsOf(file.items[0]), std::vector<std::string>{"Asia/Tokyo"});
    EXPECT_EQ(file.items[0].zoneDefinitions()[0].property("X-N")->value, "1");
    EXPECT_EQ(tzidsOf(file.items[1]), (std::vector<std::string>{"Asia/Tokyo", "America/New_York"}));
}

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

}  // namespace
}  // namespace daybrook
