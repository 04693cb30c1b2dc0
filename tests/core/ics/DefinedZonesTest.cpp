#include "ics/DefinedZones.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "CrlfText.h"
#include "core/CoreTestSupport.h"
#include "ics/EventCalendar.h"
#include "ics/ICSImport.h"

namespace daybrook {
// Named apart: the tests are built in unity files, beside others' helpers.
namespace defined_zones {
namespace {

// A definition of one fixed offset, as mail programs write one beside their events.
std::vector<std::string> fixedDefinition(const std::string& tzid, const std::string& offset) {
    return {"BEGIN:VTIMEZONE",        "TZID:" + tzid,
            "BEGIN:STANDARD",         "DTSTART:19700101T000000",
            "TZOFFSETFROM:" + offset, "TZOFFSETTO:" + offset,
            "END:STANDARD",           "END:VTIMEZONE"};
}

// One event at 2027-02-10 10:00 under the TZID, with the definition given (none: empty).
std::string fileNaming(const std::string& tzid, const std::vector<std::string>& definition) {
    std::vector<std::string> lines = {"BEGIN:VCALENDAR", "VERSION:2.0", "X-DAYBROOK-ID:zones"};
    lines.insert(lines.end(), definition.begin(), definition.end());
    for (const std::string& line : {std::string("BEGIN:VEVENT"), std::string("UID:e"),
                                    "DTSTART;TZID=\"" + tzid + "\":20270210T100000",
                                    "DTEND;TZID=\"" + tzid + "\":20270210T110000",
                                    std::string("END:VEVENT"), std::string("END:VCALENDAR")}) {
        lines.push_back(line);
    }
    return crlf(lines);
}

Instant startShown(const CalendarItem& item, const Zone& display) {
    const ItemTime::Timed* timed = item.when().timedSpan();
    return timed->start.date(timed->zone.timeZone(display));
}

// A name the zone database knows wins over the file's definition of it; a display name reads
// through its definition; a Windows name and a path tail through their tables; a name with
// neither, or with a definition no observance fills, reads in the display zone.
TEST(DefinedZones, ResolutionOrder) {
    const Zone display = zone("Europe/Berlin");
    const struct {
        const char* name;
        std::string tzid;
        std::vector<std::string> definition;
        Instant start;
    } cases[] = {
        {"an IANA identifier over a definition of the same name", "Asia/Tokyo",
         fixedDefinition("Asia/Tokyo", "+0100"), utc(2027, 2, 10, 1)},
        {"a display name through its definition", "Fiji custom",
         fixedDefinition("Fiji custom", "+1200"), utc(2027, 2, 9, 22)},
        {"a display name with parentheses and an ampersand",
         "(UTC-05:00) Eastern Time (US & Canada)",
         fixedDefinition("(UTC-05:00) Eastern Time (US & Canada)", "-0500"), utc(2027, 2, 10, 15)},
        {"a definition whose TZID value is quoted", "Customized Time Zone",
         fixedDefinition("\"Customized Time Zone\"", "-0300"), utc(2027, 2, 10, 13)},
        {"a Windows name over a definition", "Tokyo Standard Time",
         fixedDefinition("Tokyo Standard Time", "+0100"), utc(2027, 2, 10, 1)},
        {"a path tail over a definition", "/vendor/2005/America/New_York",
         fixedDefinition("/vendor/2005/America/New_York", "+0100"), utc(2027, 2, 10, 15)},
        {"a name with no definition", "Nowhere", {}, utc(2027, 2, 10, 9)},
        {"a definition without any observance",
         "Empty",
         {"BEGIN:VTIMEZONE", "TZID:Empty", "END:VTIMEZONE"},
         utc(2027, 2, 10, 9)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = fileNaming(c.tzid, c.definition);

        EventCalendarLoad load = EventCalendar::read(bytes);
        ASSERT_EQ(load.kind(), EventCalendarLoad::Kind::ok);
        EXPECT_EQ(startShown(load.calendar()->items().front(), display), c.start);
        const auto shown = load.calendar()->occurrences({{2027, 2, 8}, {2027, 2, 12}}, display);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(*shown.front().start, c.start);

        auto imported = ICSImport::parse(bytes);
        ASSERT_TRUE(imported);
        EXPECT_EQ(startShown(imported->items.front(), display), c.start);
    }
}

// Two files may mean different zones by one display name: each reads in its own.
TEST(DefinedZones, EachFileReadsItsOwnDefinitionOfAName) {
    EventCalendarLoad east = EventCalendar::read(
        fileNaming("Customized Time Zone", fixedDefinition("Customized Time Zone", "-0500")));
    EventCalendarLoad west = EventCalendar::read(
        fileNaming("Customized Time Zone", fixedDefinition("Customized Time Zone", "-0800")));
    ASSERT_EQ(east.kind(), EventCalendarLoad::Kind::ok);
    ASSERT_EQ(west.kind(), EventCalendarLoad::Kind::ok);
    EXPECT_EQ(startShown(east.calendar()->items().front(), Zone::gmt()), utc(2027, 2, 10, 15));
    EXPECT_EQ(startShown(west.calendar()->items().front(), Zone::gmt()), utc(2027, 2, 10, 18));
}

// An imported event keeps the instant of its file's definition in the calendar it joins,
// and the calendar's file, read again, shows it there too; an excluded day in the same zone
// is excluded.
TEST(DefinedZones, AnImportedSeriesKeepsItsInstantsInTheCalendarItJoins) {
    std::vector<std::string> lines = {"BEGIN:VCALENDAR", "VERSION:2.0"};
    for (const std::string& line : fixedDefinition("Fiji custom", "+1200")) {
        lines.push_back(line);
    }
    for (const char* line :
         {"BEGIN:VEVENT", "UID:s", "DTSTART;TZID=Fiji custom:20270210T100000",
          "DTEND;TZID=Fiji custom:20270210T110000", "RRULE:FREQ=DAILY;COUNT=3",
          "EXDATE;TZID=Fiji custom:20270211T100000", "END:VEVENT", "END:VCALENDAR"}) {
        lines.push_back(line);
    }
    auto imported = ICSImport::parse(crlf(lines));
    ASSERT_TRUE(imported);
    EventCalendar calendar("Home", EventColor("blue"));
    calendar.merge(imported->items);
    const Occurrence::DayRange days{{2027, 2, 8}, {2027, 2, 14}};
    const std::vector<Instant> expected = {utc(2027, 2, 9, 22), utc(2027, 2, 11, 22)};
    const EventCalendarLoad reread = EventCalendar::read(calendar.encoded());
    for (const EventCalendar* shown :
         {static_cast<const EventCalendar*>(&calendar), reread.calendar()}) {
        ASSERT_NE(shown, nullptr);
        std::vector<Instant> starts;
        for (const Occurrence& occurrence : shown->occurrences(days, zone("America/Chicago"))) {
            starts.push_back(*occurrence.start);
        }
        EXPECT_EQ(starts, expected);
    }
}

// Definitions some servers and older programs write that ICU cannot read whole: an
// observance whose DTSTART carries a parameter, or a STANDARD block left empty. Importing
// one into a calendar must not crash; the definition is refused and its events read as under
// a zone nobody defined (the database's zone for a name it knows, the display zone else).
TEST(DefinedZones, ADefinitionICUCannotReadWholeIsRefused) {
    // The STANDARD block with the DTSTART line given (none: an empty block), then DAYLIGHT;
    // or the other way round, where ICU would take the daylight's start for the standard's.
    const auto definition = [](const std::string& tzid, const std::string& standardStart,
                               bool daylightFirst) {
        std::vector<std::string> standard = {"BEGIN:STANDARD"};
        using Block = const std::vector<std::string>*;
        if (!standardStart.empty()) {
            standard.insert(standard.end(),
                            {standardStart, "TZOFFSETFROM:-0400", "TZOFFSETTO:-0500",
                             "RRULE:FREQ=YEARLY;BYDAY=1SU;BYMONTH=11"});
        }
        standard.emplace_back("END:STANDARD");
        const std::vector<std::string> daylight = {"BEGIN:DAYLIGHT",
                                                   "DTSTART:20070311T020000",
                                                   "TZOFFSETFROM:-0500",
                                                   "TZOFFSETTO:-0400",
                                                   "RRULE:FREQ=YEARLY;BYDAY=2SU;BYMONTH=3",
                                                   "END:DAYLIGHT"};
        std::vector<std::string> lines = {"BEGIN:VTIMEZONE", "TZID:" + tzid};
        for (const auto* block : daylightFirst ? std::array<Block, 2>{&daylight, &standard}
                                               : std::array<Block, 2>{&standard, &daylight}) {
            lines.insert(lines.end(), block->begin(), block->end());
        }
        lines.emplace_back("END:VTIMEZONE");
        return lines;
    };
    const Zone display = zone("Europe/Berlin");
    const struct {
        const char* name;
        std::string tzid;
        std::string standardStart;
        Instant start;
        bool daylightFirst = false;
    } cases[] = {
        {"DTSTART with a TZID, under a known name", "America/New_York",
         "DTSTART;TZID=America/New_York:20071104T020000", utc(2027, 2, 10, 15)},
        {"DTSTART as a date, under a known name", "America/New_York", "DTSTART;VALUE=DATE:20071104",
         utc(2027, 2, 10, 15)},
        {"an empty STANDARD block, under a known name", "America/New_York", "",
         utc(2027, 2, 10, 15)},
        {"DTSTART with a TZID, under a name of the file's own", "Eastern custom",
         "DTSTART;TZID=Eastern custom:20071104T020000", utc(2027, 2, 10, 9)},
        {"DTSTART as a date, under a name of the file's own", "Eastern custom",
         "DTSTART;VALUE=DATE:20071104", utc(2027, 2, 10, 9)},
        {"an empty STANDARD block, under a name of the file's own", "Eastern custom", "",
         utc(2027, 2, 10, 9)},
        {"DTSTART with a TZID after a whole DAYLIGHT block", "Eastern custom",
         "DTSTART;TZID=Eastern custom:20071104T020000", utc(2027, 2, 10, 9), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto imported = ICSImport::parse(
            fileNaming(c.tzid, definition(c.tzid, c.standardStart, c.daylightFirst)));
        ASSERT_TRUE(imported);
        ASSERT_EQ(imported->items.size(), 1u);
        EXPECT_EQ(startShown(imported->items.front(), display), c.start);
        EventCalendar calendar("Imported", EventColor("blue"));
        calendar.merge(imported->items);
        ASSERT_EQ(calendar.items().size(), 1u);
        EXPECT_EQ(startShown(calendar.items().front(), display), c.start);
        EventCalendarLoad reread = EventCalendar::read(calendar.encoded());
        ASSERT_EQ(reread.kind(), EventCalendarLoad::Kind::ok);
        EXPECT_EQ(startShown(reread.calendar()->items().front(), display), c.start);
    }
}

}  // namespace
}  // namespace defined_zones
}  // namespace daybrook
