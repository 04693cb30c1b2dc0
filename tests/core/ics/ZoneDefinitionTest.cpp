/*
 * Checks which VTIMEZONE definitions a written calendar holds and whether they are right. The
 * tests fill an EventCalendar by saving events or reading a file, encode it, and pass the bytes to
 * zonesOf, which separates the zones the events name from the definitions given. The text of one
 * definition then goes to definedOffset, where ICU works out an offset from that text alone, to be
 * compared with the offset of the program's own Zone at the same instant. Each test starts from a
 * calendar of its own.
 */
#include "ics/ZoneDefinition.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include <unicode/unistr.h>
#include <unicode/vtzone.h>

#include "CrlfText.h"
#include "core/CoreTestSupport.h"
#include "ics/EventCalendar.h"

namespace daybrook {
namespace {

// A one-hour event: adding takes seconds. The tzid is passed on as given, so a Windows name or an
// unknown one can be tried as well as a database name.
CalendarItem timedEvent(const char* title, const LocalDateTime& start, const std::string& tzid) {
    return CalendarItem(title, ItemTime::timed(start, start.adding(3600), ItemZone::named(tzid)),
                        "", "", std::nullopt, kNow);
}

RepeatSetting every(RepeatSpec::Unit unit) {
    RepeatSpec spec;
    spec.unit = unit;
    return RepeatSetting::rule(spec);
}

// What a written file holds: the TZIDs its events' values name, and the text of each
// definition by its TZID.
struct WrittenZones {
    std::set<std::string> named;
    std::map<std::string, std::string> definitions;
};

WrittenZones zonesOf(const std::string& bytes) {
    WrittenZones zones;
    auto parsed = ICSComponent::parse(bytes);
    EXPECT_TRUE(parsed);
    for (const ICSComponent* component : parsed->components.front().components()) {
        if (component->name == "VTIMEZONE") {
            std::string text;
            component->appendText(text);
            zones.definitions.emplace(component->property("TZID")->value, text);
        }
        if (component->name != "VEVENT") {
            continue;
        }
        // Other properties than DTSTART may carry a TZID, so the parameters of all of them are
        // looked at; the set folds repeats, such as one zone on both start and end.
        for (const ICSProperty& property : component->properties()) {
            for (const ICSParameter& parameter : property.parameters) {
                if (parameter.name == "TZID") {
                    zones.named.insert(parameter.values.front());
                }
            }
        }
    }
    return zones;
}

// The offset, in seconds, that the zone database's reading of a definition gives.
int32_t definedOffset(const std::string& definition, Instant instant) {
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::VTimeZone> zone(
        icu::VTimeZone::createVTimeZone(icu::UnicodeString::fromUTF8(definition), status));
    EXPECT_TRUE(zone && U_SUCCESS(status)) << definition;
    // A failed EXPECT does not stop the function, so null is caught before the zone is used. No
    // zone tested here has an offset of -1 second, so a caller's check for equality fails too.
    if (!zone) {
        return -1;
    }
    int32_t raw = 0;
    int32_t daylight = 0;
    // false means the instant is UTC, not local time. ICU gives the standard offset and the summer
    // addition apart, in milliseconds: New York in July has -18000000 and 3600000, together -14400
    // seconds.
    zone->getOffset(instant, false, raw, daylight, status);
    return (raw + daylight) / 1000;
}

// Summer and winter, a zone without changes, a series from before the United States moved
// its change of clocks to March, and a zone given by its Windows name.
TEST(ZoneDefinition, EveryZoneAWrittenFileNamesIsDefinedWithTheZonesOffsets) {
    // tzid is what the event names and the file must define; zone is the database name whose
    // offsets are expected. The two differ just for the Windows name.
    const struct {
        const char* tzid;
        const char* zone;
        LocalDateTime start;
        std::vector<LocalDateTime> instants;  // the event's own and its series' later ones
    } cases[] = {
        {"Asia/Tokyo", "Asia/Tokyo", at(2025, 7, 1, 9), {}},
        {"America/New_York", "America/New_York", at(2025, 7, 1, 9), {at(2026, 1, 15, 9)}},
        {"Europe/Paris", "Europe/Paris", at(2025, 1, 15, 9), {at(2025, 7, 15, 9)}},
        {"America/Chicago",
         "America/Chicago",
         at(1990, 3, 20, 9),
         {at(1990, 4, 10, 9), at(2010, 3, 20, 9), at(2025, 11, 20, 9)}},
        {"Tokyo Standard Time", "Asia/Tokyo", at(2025, 7, 1, 9), {}},
    };
    EventCalendar calendar("Home", EventColor("blue"));
    for (const auto& c : cases) {
        CalendarItem item = timedEvent(c.tzid, c.start, c.tzid);
        if (!c.instants.empty()) {
            item.setRepeat(every(RepeatSpec::Unit::day));
        }
        calendar.upsert(std::move(item), kNow);
    }
    const WrittenZones written = zonesOf(calendar.encoded());
    EXPECT_EQ(written.named.size(), std::size(cases));
    for (const std::string& tzid : written.named) {
        EXPECT_TRUE(written.definitions.contains(tzid)) << tzid;
    }
    for (const auto& c : cases) {
        const Zone zone = *Zone::named(c.zone);
        std::vector<LocalDateTime> instants = c.instants;
        // The start is checked as well; for the cases without later instants it is the one check.
        instants.push_back(c.start);
        for (const LocalDateTime& time : instants) {
            // The database zone turns the wall-clock time into an instant, and both sides are
            // asked about that instant: 09:00 on 15 January 2026 in New York is 14:00 UTC, where
            // both must answer -18000.
            const Instant instant = time.date(zone);
            EXPECT_EQ(definedOffset(written.definitions.at(c.tzid), instant),
                      zone.offsetSeconds(instant))
                << c.tzid << " at " << time.description();
        }
    }
}

TEST(ZoneDefinition, FilesReadAreLeftAsTheyAreUntilTheirEventIsWritten) {
    const std::string bytes =
        crlf({"BEGIN:VCALENDAR", "VERSION:2.0", "X-DAYBROOK-ID:cal-1", "X-DAYBROOK-VERSION:1",
              "BEGIN:VEVENT", "UID:a", "DTSTART;TZID=Asia/Tokyo:20250501T090000", "END:VEVENT",
              "END:VCALENDAR"});
    EventCalendarLoad load = EventCalendar::read(bytes);
    ASSERT_EQ(load.kind(), EventCalendarLoad::Kind::ok);
    EventCalendar calendar = *load.calendar();
    // The event names Asia/Tokyo, which the file does not define. Equal bytes show that reading
    // and encoding alone add no definition.
    EXPECT_EQ(calendar.encoded(), bytes);

    // Another event names another zone: only that one is defined.
    calendar.upsert(timedEvent("Call", at(2025, 5, 2, 9), "Europe/Berlin"), kNow);
    WrittenZones written = zonesOf(calendar.encoded());
    EXPECT_EQ(written.definitions.size(), 1u);
    EXPECT_TRUE(written.definitions.contains("Europe/Berlin"));

    // The old event written again gains its own; a second writing adds nothing more.
    CalendarItem old = *calendar.item("a");
    old.setTitle("Renamed");
    calendar.upsert(old, kNow);
    calendar.upsert(old, kNow);
    written = zonesOf(calendar.encoded());
    EXPECT_EQ(written.definitions.size(), 2u);
    EXPECT_TRUE(written.definitions.contains("Asia/Tokyo"));
}

// A changed occurrence of a series may name a zone the series does not.
TEST(ZoneDefinition, AChangedOccurrenceDefinesItsZone) {
    EventCalendar calendar("Home", EventColor("blue"));
    CalendarItem series = timedEvent("Standup", at(2025, 5, 5, 9), "Asia/Tokyo");
    series.setRepeat(every(RepeatSpec::Unit::week));
    // Taken before the series is moved into the calendar, as updateOccurrence needs it afterwards.
    const std::string uid = series.uid();
    calendar.upsert(std::move(series), kNow);
    // 12 May is the second Monday of the weekly series that starts on 5 May; the day names the
    // occurrence that the London event replaces.
    calendar.updateOccurrence(uid, {2025, 5, 12},
                              timedEvent("Standup", at(2025, 5, 12, 9), "Europe/London"), kNow);
    const WrittenZones written = zonesOf(calendar.encoded());
    EXPECT_EQ(written.named, (std::set<std::string>{"Asia/Tokyo", "Europe/London"}));
    EXPECT_EQ(written.definitions.size(), 2u);
}

// An event stored before the first change the program's definition holds gets that
// definition written again from its own time on, also in a file read back.
TEST(ZoneDefinition, TheProgramsOwnDefinitionReachesBackToEarlierEvents) {
    const Zone newYork = zone("America/New_York");
    const Instant january = at(2027, 1, 11, 5).date(newYork);
    EventCalendar calendar("Home", EventColor("blue"));
    calendar.upsert(timedEvent("December", at(2027, 12, 1, 9), "America/New_York"), kNow);
    const std::string fromDecember = zonesOf(calendar.encoded()).definitions.at("America/New_York");
    // The premise of what follows: the definition made for December alone does not give January's
    // offset, -18000. If it did, the checks below would pass even with the definition never
    // written again.
    EXPECT_NE(definedOffset(fromDecember, january), newYork.offsetSeconds(january));

    // Read back before January is added, so both calendars in the loop start from the December
    // definition.
    EventCalendarLoad reread = EventCalendar::read(calendar.encoded());
    for (EventCalendar* written : {&calendar, reread.calendar()}) {
        written->upsert(timedEvent("January", at(2027, 1, 11, 5), "America/New_York"), kNow);
        const WrittenZones zones = zonesOf(written->encoded());
        EXPECT_EQ(zones.definitions.size(), 1u);
        EXPECT_EQ(definedOffset(zones.definitions.at("America/New_York"), january),
                  newYork.offsetSeconds(january));
    }

    // A file's own definition gives way to the database's under a name the database knows,
    // from the calendar's first event in it on; under a name only the file defines it stays.
    const std::vector<std::string> filesOwn = {
        "BEGIN:VTIMEZONE",    "TZID:America/New_York", "BEGIN:STANDARD", "DTSTART:20271107T020000",
        "TZOFFSETFROM:-0400", "TZOFFSETTO:-0500",      "END:STANDARD",   "END:VTIMEZONE"};
    const std::vector<std::string> customOwn = {"BEGIN:VTIMEZONE",    "TZID:Customized Time Zone",
                                                "BEGIN:STANDARD",     "DTSTART:19700101T000000",
                                                "TZOFFSETFROM:-0300", "TZOFFSETTO:-0300",
                                                "END:STANDARD",       "END:VTIMEZONE"};
    std::vector<std::string> lines = {"BEGIN:VCALENDAR", "VERSION:2.0", "X-DAYBROOK-ID:c"};
    lines.insert(lines.end(), filesOwn.begin(), filesOwn.end());
    lines.insert(lines.end(), customOwn.begin(), customOwn.end());
    for (const char* line :
         {"BEGIN:VEVENT", "UID:older", "DTSTART;TZID=America/New_York:20180711T090000",
          "END:VEVENT", "BEGIN:VEVENT", "UID:custom",
          "DTSTART;TZID=Customized Time Zone:20270711T090000", "END:VEVENT", "END:VCALENDAR"}) {
        lines.push_back(line);
    }
    EventCalendarLoad foreign = EventCalendar::read(crlf(lines));
    ASSERT_EQ(foreign.kind(), EventCalendarLoad::Kind::ok);
    foreign.calendar()->upsert(timedEvent("Later", at(2027, 3, 20, 9), "America/New_York"), kNow);
    const WrittenZones zones = zonesOf(foreign.calendar()->encoded());
    const std::string& written = zones.definitions.at("America/New_York");
    // All three times lie before the one change in the file's own definition, 7 November 2027. The
    // database gives -14400 for July 2018 and March 2027 but -18000 for December 2018, so a single
    // fixed offset cannot satisfy them all.
    for (const LocalDateTime& time :
         {at(2018, 7, 11, 9), at(2018, 12, 11, 9), at(2027, 3, 20, 9)}) {
        const Instant instant = time.date(newYork);
        EXPECT_EQ(definedOffset(written, instant), newYork.offsetSeconds(instant))
            << time.description();
    }
    // Equal text, down to the line ends, shows that the definition was carried over and not made
    // anew.
    EXPECT_EQ(zones.definitions.at("Customized Time Zone"), crlf(customOwn));
}

TEST(ZoneDefinition, AZoneNoDatabaseKnowsIsLeftUndefined) {
    // make reports an unknown name by an empty result, and saving such an event must still leave a
    // calendar that can be encoded and parsed.
    EXPECT_FALSE(ZoneDefinition::make("Mars/Olympus", kNow));
    EventCalendar calendar("Home", EventColor("blue"));
    calendar.upsert(timedEvent("Launch", at(2025, 5, 2, 9), "Mars/Olympus"), kNow);
    EXPECT_TRUE(zonesOf(calendar.encoded()).definitions.empty());
}

}  // namespace
}  // namespace daybrook
