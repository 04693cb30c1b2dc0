/*
 * Compares two readings of the same calendar. A case's builder fills an EventCalendar by saving,
 * editing, importing or loading; expectSamePlacements then encodes it, takes the program's
 * occurrences from programPlacements and libical's from libicalPlacements, and compares them event
 * by event. Both sides reduce an occurrence to seconds since 1970 under its UID and cut it by the
 * same Window, so a wrong or misread zone definition shows up as a shifted number. Finally the
 * file is read back and the program's own placements are compared before and after.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <libical/ical.h>

#include "CrlfText.h"
#include "core/CoreTestSupport.h"
#include "ics/EventCalendar.h"
#include "ics/ICSImport.h"

// Another program reads what this one writes: libical places every occurrence of every event
// of a written calendar, and each must fall at the instant the program itself shows.

namespace daybrook {
// Named apart: the tests are built in unity files, beside others' helpers.
namespace zone_differential {
namespace {

// Where an occurrence falls, as seconds since 1970: the instant of a timed one, the first
// moment of the day in UTC for an all-day one (the program shows in UTC here, where a
// floating time reads as written).
using Placements = std::map<std::string, std::multiset<int64_t>>;

// Both days belong to the window, while the seconds run half-open: first 2026-01-01 and last
// 2026-12-31 give from() at 2026-01-01 00:00 UTC and to() at 2027-01-01 00:00 UTC, which
// contains() already leaves out.
struct Window {
    DayKey first;
    DayKey last;
    int64_t from() const { return first.dayNumber() * kSecondsPerDay; }
    int64_t to() const { return (last.dayNumber() + 1) * kSecondsPerDay; }
    bool contains(int64_t seconds) const { return seconds >= from() && seconds < to(); }
};

Placements programPlacements(const EventCalendar& calendar, const Window& window) {
    Placements placed;
    for (const Occurrence& occurrence :
         calendar.occurrences({window.first, window.last}, Zone::gmt())) {
        // start is dereferenced for timed occurrences only; an all-day one is placed by its first
        // day, so a holiday from 3 to 5 July 2026 counts once, at 00:00 UTC on 3 July.
        const int64_t seconds =
            occurrence.isAllDay ? occurrence.days.first.dayNumber() * kSecondsPerDay
                                : static_cast<int64_t>(*occurrence.start / kMillisecondsPerSecond);
        // The start decides, as in collectSpan; an occurrence that merely reaches into the window
        // must not count on one side alone.
        if (window.contains(seconds)) {
            placed[occurrence.itemID.str()].insert(seconds);
        }
    }
    return placed;
}

// libical's own reading of a date-time property, its TZID looked up in the file.
icaltimetype libicalTime(icalproperty* property, icalcomponent* event) {
    return icalproperty_get_datetime_with_component(property, event);
}

int64_t libicalSeconds(const icaltimetype& time) {
    // A floating or all-day time has no zone in libical. Reading it as UTC matches the program's
    // side, which is asked for its occurrences in GMT.
    return icaltime_as_timet_with_zone(time,
                                       time.zone ? time.zone : icaltimezone_get_utc_timezone());
}

// What collectSpan needs besides the span, handed through libical's untyped data pointer. window
// and placed are borrowed and must outlive the icalcomponent_foreach_recurrence call.
struct Expansion {
    const Window* window;
    std::set<int64_t> replaced;  // the recurrence instants that changed occurrences stand for
    std::multiset<int64_t>* placed;
};

void collectSpan(icalcomponent*, icaltime_span* span, void* data) {
    auto* expansion = static_cast<Expansion*>(data);
    const auto start = static_cast<int64_t>(span->start);
    // libical expands a series by its rule and does not know that another component replaces one
    // of its instants. Without the second test the Standup moved on 9 March 2026 would count
    // twice: at 08:00 UTC from the series and at 10:00 UTC from the changed occurrence.
    if (expansion->window->contains(start) && !expansion->replaced.contains(start)) {
        expansion->placed->insert(start);
    }
}

Placements libicalPlacements(const std::string& bytes, const Window& window) {
    Placements placed;
    icalcomponent* root = icalcomponent_new_from_string(bytes.c_str());
    EXPECT_NE(root, nullptr);
    if (!root) {
        return placed;
    }
    // Filled in a first pass over all events, before any is expanded, because a changed occurrence
    // may stand before or after its series in the file.
    std::map<std::string, std::set<int64_t>> replaced;
    std::vector<icalcomponent*> events;
    for (icalcomponent* event = icalcomponent_get_first_component(root, ICAL_VEVENT_COMPONENT);
         event; event = icalcomponent_get_next_component(root, ICAL_VEVENT_COMPONENT)) {
        events.push_back(event);
        if (icalproperty* id =
                icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY)) {
            replaced[icalcomponent_get_uid(event)].insert(libicalSeconds(libicalTime(id, event)));
        }
    }
    const icaltimetype start = icaltime_from_timet_with_zone(static_cast<time_t>(window.from()), 0,
                                                             icaltimezone_get_utc_timezone());
    const icaltimetype end = icaltime_from_timet_with_zone(static_cast<time_t>(window.to()), 0,
                                                           icaltimezone_get_utc_timezone());
    for (icalcomponent* event : events) {
        const std::string uid = icalcomponent_get_uid(event);
        // placed[uid] makes the entry if it is missing; a std::map keeps its address valid while
        // later events add theirs. A series and its changed occurrences share a UID and so one
        // multiset.
        Expansion expansion{&window, {}, &placed[uid]};
        // A changed occurrence keeps an empty set. Given the series' set, one that changes its
        // title but not its time would be dropped for standing at its own recurrence instant, and
        // nothing would be placed there.
        if (!icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY)) {
            expansion.replaced = replaced[uid];
        }
        icalcomponent_foreach_recurrence(event, start, end, &collectSpan, &expansion);
    }
    // The event pointers belong to root, so it is freed after the last expansion; the UIDs were
    // copied into strings.
    icalcomponent_free(root);
    // Drops the entries made above for events with nothing in the window; programPlacements makes
    // an entry only when it has a placement.
    std::erase_if(placed, [](const auto& entry) { return entry.second.empty(); });
    return placed;
}

std::string utcText(int64_t seconds) {
    return LocalDateTime(static_cast<Instant>(seconds) * kMillisecondsPerSecond, Zone::gmt())
               .description() +
           "Z";
}

std::string describe(const std::multiset<int64_t>& placements) {
    std::string text;
    for (const int64_t seconds : placements) {
        text += (text.empty() ? "" : ", ") + utcText(seconds);
    }
    return text.empty() ? "nothing" : text;
}

// Names the event, what each reader places where the other does not, and the file.
void expectSamePlacements(const EventCalendar& calendar, const Window& window) {
    // Encoded once, so the file shown in a failure is the very text that libical read.
    const std::string bytes = calendar.encoded();
    const Placements ours = programPlacements(calendar, window);
    const Placements theirs = libicalPlacements(bytes, window);
    std::set<std::string> uids;
    // UIDs from both sides are gathered, so an event that one reader misses altogether is compared
    // too, against the empty multiset below.
    for (const Placements* placements : {&ours, &theirs}) {
        for (const auto& [uid, seconds] : *placements) {
            uids.insert(uid);
        }
    }
    for (const std::string& uid : uids) {
        const auto shown = ours.find(uid);
        const auto read = theirs.find(uid);
        const std::multiset<int64_t> none;
        const std::multiset<int64_t>& program = shown == ours.end() ? none : shown->second;
        const std::multiset<int64_t>& libical = read == theirs.end() ? none : read->second;
        const CalendarItem* item = calendar.item(uid);
        std::multiset<int64_t> onlyOurs;
        std::multiset<int64_t> onlyTheirs;
        // Multisets are sorted, as set_difference requires, and repeats count: an instant placed
        // twice here and once there leaves one in the difference.
        std::set_difference(program.begin(), program.end(), libical.begin(), libical.end(),
                            std::inserter(onlyOurs, onlyOurs.end()));
        std::set_difference(libical.begin(), libical.end(), program.begin(), program.end(),
                            std::inserter(onlyTheirs, onlyTheirs.end()));
        EXPECT_TRUE(onlyOurs.empty() && onlyTheirs.empty())
            << "event \"" << (item ? item->title() : uid) << "\" (" << uid << ")\n"
            << "  the program shows: " << describe(onlyOurs) << "\n"
            << "  libical places:    " << describe(onlyTheirs) << "\n"
            << "the file:\n"
            << bytes;
    }
    // Two empty sides would agree, so a builder that failed or a window that misses the events has
    // to be caught here.
    EXPECT_FALSE(ours.empty()) << "nothing to compare in\n" << bytes;
}

CalendarItem event(const char* title, const LocalDateTime& start, int64_t minutes, ItemZone zone) {
    return CalendarItem(title, ItemTime::timed(start, start.adding(minutes * 60), std::move(zone)),
                        "", "", std::nullopt, kNow);
}

CalendarItem zoned(const char* title, const LocalDateTime& start, const char* tzid) {
    return event(title, start, 60, ItemZone::named(tzid));
}

CalendarItem repeating(CalendarItem item, const std::string& rule) {
    // The rule goes onto the item's component as RRULE text, without passing through a
    // RepeatSetting, so a case can state a rule such as FREQ=WEEKLY;COUNT=40 directly.
    item.componentForUncachedEdits().setProperties({ICSProperty("RRULE", {}, rule)}, "RRULE");
    return item;
}

// Saves each event in the order given, one save after another, as the user makes them.
std::function<void(EventCalendar&)> saved(std::vector<CalendarItem> items) {
    // The lambda holds its own copy of the items, since it runs long after the argument is gone.
    // The order matters to the cases that save a later event before an earlier one.
    return [items](EventCalendar& calendar) {
        for (const CalendarItem& item : items) {
            calendar.upsert(item, kNow);
        }
    };
}

// A weekly series at 09:00 in Berlin from 2026-03-02: one occurrence moved, one removed, the
// series split from 30 March (the week after the clocks go forward) and the new part ended
// in May.
void editedSeries(EventCalendar& calendar) {
    CalendarItem series =
        repeating(zoned("Standup", at(2026, 3, 2, 9), "Europe/Berlin"), "FREQ=WEEKLY");
    const std::string uid = series.uid();
    calendar.upsert(series, kNow);
    // The occurrences are named by their day in the series: 9 and 16 March are the Mondays after
    // the first, 2 March.
    calendar.updateOccurrence(uid, {2026, 3, 9},
                              zoned("Standup, later", at(2026, 3, 9, 11), "Europe/Berlin"), kNow);
    calendar.removeOccurrence(uid, {2026, 3, 16}, kNow);
    CalendarItem later = *calendar.item(uid);
    later.setTitle("Standup, new room");
    // The later part goes on under the UID returned here, and that one is ended, not uid. Its
    // first occurrence, 30 March at 09:00, is 07:00 UTC, while 23 March in the first part is still
    // 08:00 UTC.
    const std::string laterUID = calendar.splitSeries(uid, {2026, 3, 30}, later, kNow);
    calendar.endSeries(laterUID, {2026, 5, 18}, kNow);
}

// Eastern time as mail programs define it under a name of their own.
std::vector<std::string> easternRules(const std::string& tzid) {
    return {"BEGIN:VTIMEZONE",
            "TZID:" + tzid,
            "BEGIN:STANDARD",
            "DTSTART:16010101T020000",
            "TZOFFSETFROM:-0400",
            "TZOFFSETTO:-0500",
            "RRULE:FREQ=YEARLY;BYDAY=1SU;BYMONTH=11",
            "END:STANDARD",
            "BEGIN:DAYLIGHT",
            "DTSTART:16010101T020000",
            "TZOFFSETFROM:-0500",
            "TZOFFSETTO:-0400",
            "RRULE:FREQ=YEARLY;BYDAY=2SU;BYMONTH=3",
            "END:DAYLIGHT",
            "END:VTIMEZONE"};
}

// A mail program's file whose zones are display names, each defined in the file.
std::string displayNamedZones() {
    std::vector<std::string> lines = {"BEGIN:VCALENDAR", "VERSION:2.0",
                                      "PRODID:-//Mail program//EN"};
    // The second name contains a colon, so the events below must quote it as a parameter value; in
    // the TZID property of the definition it stands unquoted.
    for (const char* tzid : {"Customized Time Zone", "(UTC-05:00) Eastern Time (US & Canada)"}) {
        const std::vector<std::string> rules = easternRules(tzid);
        lines.insert(lines.end(), rules.begin(), rules.end());
    }
    // The monthly review has eight instants, 15 January to 15 August 2027, less the excluded 15
    // March. In January 09:00 is 14:00 UTC; on 15 March, a day after the clocks change, it is
    // 13:00 UTC, so the exclusion matches only if the file's rules are applied to it. Fiji's 10:00
    // on 10 February is 22:00 UTC the day before.
    for (const char* line : {
             "BEGIN:VTIMEZONE",
             "TZID:Fiji custom",
             "BEGIN:STANDARD",
             "DTSTART:19700101T000000",
             "TZOFFSETFROM:+1200",
             "TZOFFSETTO:+1200",
             "END:STANDARD",
             "END:VTIMEZONE",
             "BEGIN:VEVENT",
             "UID:review@mail",
             "SUMMARY:Review",
             "DTSTART;TZID=Customized Time Zone:20270115T090000",
             "DTEND;TZID=Customized Time Zone:20270115T100000",
             "RRULE:FREQ=MONTHLY;COUNT=8",
             "EXDATE;TZID=Customized Time Zone:20270315T090000",
             "END:VEVENT",
             "BEGIN:VEVENT",
             "UID:call@mail",
             "SUMMARY:Call",
             "DTSTART;TZID=\"(UTC-05:00) Eastern Time (US & Canada)\":20270610T083000",
             "DTEND;TZID=\"(UTC-05:00) Eastern Time (US & Canada)\":20270610T090000",
             "END:VEVENT",
             "BEGIN:VEVENT",
             "UID:fiji@mail",
             "SUMMARY:Fiji",
             "DTSTART;TZID=Fiji custom:20270210T100000",
             "DTEND;TZID=Fiji custom:20270210T110000",
             "END:VEVENT",
             "END:VCALENDAR",
         }) {
        lines.push_back(line);
    }
    return crlf(lines);
}

void imported(EventCalendar& calendar) {
    // ASSERT_TRUE leaves this function only. The case then goes on with an empty calendar, which
    // expectSamePlacements reports as well.
    auto read = ICSImport::parse(displayNamedZones());
    ASSERT_TRUE(read);
    calendar.merge(read->items);
}

// Eastern time by the rules before 2007 (first Sunday of April to last Sunday of October), as
// older programs still write it, under the name the zone database knows.
std::vector<std::string> easternBefore2007() {
    // These rules disagree with the database for some weeks each spring and autumn. In 2026 summer
    // time starts on 5 April here but on 8 March in the database, so 09:00 on 10 March is 14:00
    // UTC by the one and 13:00 UTC by the other.
    return {"BEGIN:VTIMEZONE",
            "TZID:America/New_York",
            "BEGIN:STANDARD",
            "DTSTART:19671029T020000",
            "TZOFFSETFROM:-0400",
            "TZOFFSETTO:-0500",
            "RRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=10",
            "END:STANDARD",
            "BEGIN:DAYLIGHT",
            "DTSTART:19870405T020000",
            "TZOFFSETFROM:-0500",
            "TZOFFSETTO:-0400",
            "RRULE:FREQ=YEARLY;BYDAY=1SU;BYMONTH=4",
            "END:DAYLIGHT",
            "END:VTIMEZONE"};
}

// A file with the old Eastern rules and two March events under them.
std::string easternBefore2007File(const char* calendarLines) {
    // The one line passed in marks the file as another program's or as a stored calendar. The
    // weekly March event falls on 10, 17, 24 and 31 March 2026, all within the weeks where the old
    // rules and the database differ; on 10 July 2025 they agree.
    std::vector<std::string> lines = {"BEGIN:VCALENDAR", "VERSION:2.0", calendarLines};
    const std::vector<std::string> rules = easternBefore2007();
    lines.insert(lines.end(), rules.begin(), rules.end());
    for (const char* line :
         {"BEGIN:VEVENT", "UID:march@old", "SUMMARY:March",
          "DTSTART;TZID=America/New_York:20260310T090000",
          "DTEND;TZID=America/New_York:20260310T100000", "RRULE:FREQ=WEEKLY;COUNT=4", "END:VEVENT",
          "BEGIN:VEVENT", "UID:summer@old", "SUMMARY:Summer",
          "DTSTART;TZID=America/New_York:20250710T090000",
          "DTEND;TZID=America/New_York:20250710T100000", "END:VEVENT", "END:VCALENDAR"}) {
        lines.push_back(line);
    }
    return crlf(lines);
}

void importedOldEastern(EventCalendar& calendar) {
    auto read = ICSImport::parse(easternBefore2007File("PRODID:-//Older program//EN"));
    ASSERT_TRUE(read);
    calendar.merge(read->items);
}

// The calendar's own file holds the old rules; an event added through the program later.
void storedOldEastern(EventCalendar& calendar) {
    EventCalendarLoad load = EventCalendar::read(easternBefore2007File("X-DAYBROOK-ID:old"));
    ASSERT_EQ(load.kind(), EventCalendarLoad::Kind::ok);
    calendar = *load.calendar();
    // 20 March 2026 also lies where the two sets of rules differ. The new event shares its TZID
    // with the stored ones, so what is written for that name has to place old and new alike.
    calendar.upsert(zoned("Added", at(2026, 3, 20, 9), "America/New_York"), kNow);
}

// A zone whose last change keeps the offset (summer time made all year): an event of today,
// then older ones in winter and summer, saved newest first.
std::function<void(EventCalendar&)> newestFirst(const char* tzid) {
    // Two seasons of 2015 are needed because their offsets differ. In Istanbul noon is 09:00 UTC
    // in July 2015 and 10:00 UTC in December 2015, while in March 2026 it is 09:00 UTC again,
    // though in winter.
    return saved({zoned("Now", at(2026, 3, 10, 12), tzid),
                  zoned("Summer 2015", at(2015, 7, 15, 12), tzid),
                  zoned("Winter 2015", at(2015, 12, 15, 12), tzid)});
}

TEST(ZoneDifferential, LibicalPlacesEveryOccurrenceWhereTheProgramShowsIt) {
    // Each window must hold the events its builder makes. The times are chosen to lie where a
    // wrong rule shows: 20 March at 09:00 in New York is 14:00 UTC in 2006 but 13:00 UTC in 2007,
    // and Lord Howe's 08:00 moves from 21:00 to 21:30 UTC of the day before when summer time ends
    // in April 2026.
    const struct {
        const char* name;
        Window window;
        std::function<void(EventCalendar&)> build;
    } cases[] = {
        {"New York: a later event saved first, then one before its zone's first rule",
         {{2027, 1, 1}, {2028, 12, 31}},
         saved({zoned("December", at(2027, 12, 1, 9), "America/New_York"),
                zoned("January", at(2027, 1, 11, 5), "America/New_York")})},
        {"New York: autumn 2026 under a definition from spring 2027",
         {{2026, 1, 1}, {2027, 12, 31}},
         saved({zoned("March", at(2027, 3, 20, 9), "America/New_York"),
                zoned("September", at(2026, 9, 1, 4, 30), "America/New_York")})},
        {"London: summer 2025 under a definition from autumn 2026",
         {{2025, 1, 1}, {2026, 12, 31}},
         saved({zoned("Autumn", at(2026, 10, 25, 12), "Europe/London"),
                zoned("Summer", at(2025, 7, 1, 12), "Europe/London")})},
        {"Lord Howe's half-hour summer time, weekly across both changes",
         {{2026, 1, 1}, {2027, 12, 31}},
         saved({repeating(zoned("Lord Howe", at(2026, 3, 2, 8), "Australia/Lord_Howe"),
                          "FREQ=WEEKLY;COUNT=40")})},
        {"Kathmandu's 45 minutes",
         {{2026, 1, 1}, {2027, 12, 31}},
         saved({repeating(zoned("Kathmandu", at(2026, 6, 1, 9, 15), "Asia/Kathmandu"),
                          "FREQ=MONTHLY;COUNT=12")})},
        {"Auckland's summer in January, winter in July, saved summer last",
         {{2026, 1, 1}, {2027, 12, 31}},
         saved({zoned("Winter", at(2027, 7, 5, 9), "Pacific/Auckland"),
                zoned("Summer", at(2026, 1, 12, 9), "Pacific/Auckland")})},
        {"New York before and after the rules changed in 2007",
         {{2006, 1, 1}, {2007, 12, 31}},
         saved({zoned("2007", at(2007, 3, 20, 9), "America/New_York"),
                zoned("2006", at(2006, 3, 20, 9), "America/New_York"),
                zoned("2006 autumn", at(2006, 10, 31, 9), "America/New_York")})},
        {"all-day, floating and UTC",
         {{2026, 1, 1}, {2027, 12, 31}},
         saved({CalendarItem("Holiday", ItemTime::allDay({2026, 7, 3}, {2026, 7, 5}), "", "",
                             std::nullopt, kNow),
                event("Floating", at(2026, 8, 1, 7), 30, ItemZone::floating()),
                repeating(event("UTC", at(2026, 3, 27, 23, 30), 60, ItemZone::utc()),
                          "FREQ=DAILY;COUNT=5")})},
        {"a weekly series across summer time, one moved, one removed, split and ended",
         {{2026, 1, 1}, {2027, 12, 31}},
         editedSeries},
        {"an imported file whose zones are display names it defines",
         {{2027, 1, 1}, {2028, 12, 31}},
         imported},
        {"Amman, summer time all year since 2022, older events saved last",
         {{2015, 1, 1}, {2026, 12, 31}},
         newestFirst("Asia/Amman")},
        {"Damascus, the same", {{2015, 1, 1}, {2026, 12, 31}}, newestFirst("Asia/Damascus")},
        {"Istanbul, the same since 2016",
         {{2015, 1, 1}, {2026, 12, 31}},
         newestFirst("Europe/Istanbul")},
        {"Whitehorse, the same since 2020",
         {{2015, 1, 1}, {2026, 12, 31}},
         newestFirst("America/Whitehorse")},
        {"Dawson, the same since 2020",
         {{2015, 1, 1}, {2026, 12, 31}},
         newestFirst("America/Dawson")},
        {"an imported file defining New York by the rules before 2007",
         {{2025, 1, 1}, {2026, 12, 31}},
         importedOldEastern},
        {"a calendar file defining New York by the rules before 2007, an event added later",
         {{2025, 1, 1}, {2026, 12, 31}},
         storedOldEastern},
        {"Mexico City, without summer time since 2022, an older summer saved last",
         {{2021, 1, 1}, {2026, 12, 31}},
         saved({zoned("July", at(2026, 7, 15, 12), "America/Mexico_City"),
                zoned("January", at(2026, 1, 15, 12), "America/Mexico_City"),
                zoned("Summer 2021", at(2021, 7, 15, 12), "America/Mexico_City")})},
        {"Ciudad Juarez, on the United States' summer time since 2022",
         {{2021, 1, 1}, {2026, 12, 31}},
         saved({repeating(zoned("Monthly", at(2026, 1, 15, 12), "America/Ciudad_Juarez"),
                          "FREQ=MONTHLY;COUNT=12"),
                zoned("Summer 2021", at(2021, 7, 15, 12), "America/Ciudad_Juarez")})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new calendar for each case, so no zone definition written for one can help another.
        EventCalendar calendar("Differential", EventColor("blue"));
        c.build(calendar);
        expectSamePlacements(calendar, c.window);
        // The file read again shows the same.
        EventCalendarLoad load = EventCalendar::read(calendar.encoded());
        // A file that cannot be read ends the whole test here, and the remaining cases do not run.
        ASSERT_EQ(load.kind(), EventCalendarLoad::Kind::ok);
        // Here the program is compared with itself: the UIDs are the keys, so they must survive
        // writing and reading along with the times.
        EXPECT_EQ(programPlacements(*load.calendar(), c.window),
                  programPlacements(calendar, c.window));
    }
}

}  // namespace
}  // namespace zone_differential
}  // namespace daybrook
