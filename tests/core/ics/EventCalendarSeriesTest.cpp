/*
 * Checks the edits that touch part of a repeating event: removing or changing one occurrence,
 * ending the series before a day, and splitting it in two. calendarWith builds a calendar from
 * text with one series "s", a test applies an operation for a given day, and the helpers read back
 * the raw properties. The exact text matters because exceptions, RECURRENCE-ID and UNTIL have to
 * follow the form of the series' DTSTART to match its occurrences. Overrides live inside their
 * master, so they are checked through it.
 */
#include "ics/EventCalendar.h"

#include <gtest/gtest.h>

#include "CrlfText.h"
#include "core/CoreTestSupport.h"

namespace daybrook {
namespace {


// A calendar holding one series "s" described by its VEVENT lines, and any further VEVENTs.
EventCalendar calendarWith(const std::vector<std::string>& master,
                           const std::vector<std::vector<std::string>>& others = {}) {
    // The UID comes ahead of the master's lines, so it is entry 0 of the series and the first line
    // passed in is entry 1. Tests that check positions by index count on this.
    std::vector<std::string> lines = {"BEGIN:VCALENDAR", "X-DAYBROOK-ID:c", "BEGIN:VEVENT",
                                      "UID:s"};
    lines.insert(lines.end(), master.begin(), master.end());
    lines.push_back("END:VEVENT");
    // These events bring their own UID line. One with "UID:s" and a RECURRENCE-ID becomes an
    // override of the series, not an item beside it.
    for (const auto& other : others) {
        lines.push_back("BEGIN:VEVENT");
        lines.insert(lines.end(), other.begin(), other.end());
        lines.push_back("END:VEVENT");
    }
    lines.push_back("END:VCALENDAR");
    EventCalendarLoad load = EventCalendar::read(crlf(lines));
    EXPECT_EQ(load.kind(), EventCalendarLoad::Kind::ok);
    return *load.calendar();
}

// Yields one element for each property, not for each date: an EXDATE listing two days is a single
// string with a comma.
std::vector<std::string> values(const CalendarItem& item, std::string_view name) {
    std::vector<std::string> result;
    for (const ICSProperty& property : item.component().properties(name)) {
        result.push_back(property.value);
    }
    return result;
}

// Includes the parameters, which tell a date from a time in a zone; values leaves them out.
std::string line(const CalendarItem& item, std::string_view name) {
    const std::optional<ICSProperty> property = item.component().property(name);
    return property ? property->line() : "<none>";
}

// The series must still exist; tests that delete it look at items() or item("s") instead. The
// result refers into the calendar, so a test that needs the earlier state makes a copy before the
// edit.
const CalendarItem& series(const EventCalendar& calendar) {
    return *calendar.item("s");
}

TEST(EventCalendarSeries, RemoveOccurrenceAddsExceptionAfterTheLastOne) {
    EventCalendar timed = calendarWith(
        {"DTSTART;TZID=Asia/Tokyo:20250501T090000", "RRULE:FREQ=WEEKLY",
         "EXDATE;TZID=Asia/Tokyo:20250515T090000", "SUMMARY:Weekly", "BEGIN:VALARM", "END:VALARM"},
        {{"UID:s", "RECURRENCE-ID;TZID=Asia/Tokyo:20250508T090000",
          "DTSTART;TZID=Asia/Tokyo:20250508T100000"}});
    // The override of 8 May goes and an exception takes its place. That exception names the 09:00
    // at which the series would have occurred, not the 10:00 the override had moved to, since it
    // has to match an occurrence of the rule.
    timed.removeOccurrence("s", {2025, 5, 8}, kNow);
    const CalendarItem& master = series(timed);
    ASSERT_EQ(master.component().properties("EXDATE").size(), 2u);
    EXPECT_EQ(master.component().properties("EXDATE")[1].line(),
              "EXDATE;TZID=Asia/Tokyo:20250508T090000");
    EXPECT_EQ(master.component().entries[4].property()->name, "EXDATE")
        << "placed right after the existing EXDATE";
    EXPECT_EQ(master.sequence(), 1);
    EXPECT_TRUE(master.overrides().empty());

    EventCalendar allDay = calendarWith(
        {"DTSTART;VALUE=DATE:20250501", "RRULE:FREQ=WEEKLY", "BEGIN:VALARM", "END:VALARM"});
    allDay.removeOccurrence("s", {2025, 5, 8}, kNow);
    EXPECT_EQ(line(series(allDay), "EXDATE"), "EXDATE;VALUE=DATE:20250508");
    EXPECT_EQ(series(allDay).component().entries[3].property()->name, "EXDATE")
        << "before the alarm";

    // Without a rule the only occurrence is the event itself, so removing it deletes the item.
    EventCalendar single = calendarWith({"DTSTART;VALUE=DATE:20250501"});
    single.removeOccurrence("s", {2025, 5, 1}, kNow);
    EXPECT_TRUE(single.items().empty());
}

TEST(EventCalendarSeries, UpdateOccurrenceBuildsThenChangesOneOverride) {
    EventCalendar calendar = calendarWith(
        {"DTSTART;TZID=Asia/Tokyo:20250501T090000", "DTEND;TZID=Asia/Tokyo:20250501T100000",
         "RRULE:FREQ=WEEKLY", "EXDATE;TZID=Asia/Tokyo:20250508T090000", "SEQUENCE:2",
         "SUMMARY:Weekly", "X-KEEP:yes"});
    const CalendarItem masterBefore = series(calendar);
    // The edited item still carries the master's time on 1 May. As only the title differs, the
    // override takes the clock times 09:00 to 10:00 on the day being changed, 15 May.
    CalendarItem edited = masterBefore;
    edited.setTitle("Only this one");
    calendar.updateOccurrence("s", {2025, 5, 15}, edited, kNow);
    EXPECT_EQ(series(calendar).component(), masterBefore.component()) << "the master is untouched";
    ASSERT_EQ(series(calendar).overrides().size(), 1u);
    const CalendarItem& override = series(calendar).overrides()[0];
    EXPECT_EQ(override.component().entries[1].property()->line(),
              "RECURRENCE-ID;TZID=Asia/Tokyo:20250515T090000");
    EXPECT_EQ(override.title(), "Only this one");
    EXPECT_EQ(line(override, "DTSTART"), "DTSTART;TZID=Asia/Tokyo:20250515T090000");
    EXPECT_EQ(line(override, "DTEND"), "DTEND;TZID=Asia/Tokyo:20250515T100000");
    // An override stands for one occurrence, so the rule and exceptions stay with the master,
    // while an unknown property such as X-KEEP is carried over.
    EXPECT_TRUE(values(override, "RRULE").empty());
    EXPECT_TRUE(values(override, "EXDATE").empty());
    EXPECT_EQ(override.sequence(), 2);
    EXPECT_EQ(values(override, "X-KEEP"), std::vector<std::string>{"yes"});
    EXPECT_EQ(values(override, "LAST-MODIFIED"), std::vector<std::string>{"20250501T090000Z"});
    EXPECT_EQ(values(override, "DTSTAMP"), std::vector<std::string>{"20250501T090000Z"});

    // A second edit of the same day changes the existing override instead of adding another, and
    // raises its sequence from 2 to 3.
    edited.setTitle("Again");
    calendar.updateOccurrence("s", {2025, 5, 15}, edited, kNow);
    ASSERT_EQ(series(calendar).overrides().size(), 1u);
    EXPECT_EQ(series(calendar).overrides()[0].sequence(), 3);
    EXPECT_EQ(series(calendar).overrides()[0].title(), "Again");

    // The written override comes back as the override of that day.
    const EventCalendarLoad reread = EventCalendar::read(calendar.encoded());
    EXPECT_EQ(
        reread.calendar()->item("s")->overrides()[0].recurrenceDay(reread.calendar()->item("s")),
        DayKey(2025, 5, 15));
}

TEST(EventCalendarSeries, UpdateOccurrenceWithAnotherTimeKeepsThatTime) {
    EventCalendar calendar = calendarWith({"DTSTART:20250501T090000", "RRULE:FREQ=DAILY"});
    // A start moved by the user's edit is kept as given, here 14:00 on 9 May. RECURRENCE-ID still
    // names the original slot, 09:00 on 8 May, as that is how the override finds the occurrence it
    // replaces.
    CalendarItem edited = series(calendar);
    edited.setWhen(ItemTime::timed(LocalDateTime({2025, 5, 9}, 14 * 60, 0),
                                   LocalDateTime({2025, 5, 9}, 15 * 60, 0), ItemZone::floating()));
    calendar.updateOccurrence("s", {2025, 5, 8}, edited, kNow);
    EXPECT_EQ(line(series(calendar).overrides()[0], "DTSTART"), "DTSTART:20250509T140000");
    EXPECT_EQ(line(series(calendar).overrides()[0], "RECURRENCE-ID"),
              "RECURRENCE-ID:20250508T090000");
}

// The last moment lies just before the occurrence of 20 May. For an all-day series that is the
// 19th; for a floating one it is a second before 09:00. In Tokyo 09:00 is 00:00 UTC, so a second
// earlier is 23:59:59Z on the 19th.
TEST(EventCalendarSeries, EndSeriesWritesTheLastMomentInTheSeriesForm) {
    const struct {
        const char* start;
        const char* rule;
    } cases[] = {
        {"DTSTART;VALUE=DATE:20250501", "FREQ=DAILY;UNTIL=20250519"},
        {"DTSTART:20250501T090000", "FREQ=DAILY;UNTIL=20250520T085959"},
        {"DTSTART;TZID=Asia/Tokyo:20250501T090000", "FREQ=DAILY;UNTIL=20250519T235959Z"},
    };
    for (const auto& c : cases) {
        EventCalendar calendar = calendarWith({c.start, "RRULE:FREQ=DAILY"});
        calendar.endSeries("s", {2025, 5, 20}, kNow);
        EXPECT_EQ(values(series(calendar), "RRULE"), std::vector<std::string>{c.rule}) << c.start;
    }
}

// Daily from 1 May, 19 occurrences fall before the 20th, so a count of 30 becomes 19, while a
// count of 10 has run out by then and stays. A rule without an end gets an UNTIL after its other
// parts.
TEST(EventCalendarSeries, EndSeriesCutsCountsAndUntils) {
    const struct {
        const char* rule;
        const char* after;
    } cases[] = {
        {"FREQ=DAILY;COUNT=30", "FREQ=DAILY;COUNT=19"},
        {"FREQ=DAILY;COUNT=10", "FREQ=DAILY;COUNT=10"},
        {"FREQ=DAILY;UNTIL=20250601", "FREQ=DAILY;UNTIL=20250519"},
        {"FREQ=DAILY;BYSETPOS=1", "FREQ=DAILY;BYSETPOS=1;UNTIL=20250519"},
    };
    for (const auto& c : cases) {
        EventCalendar calendar =
            calendarWith({"DTSTART;VALUE=DATE:20250501", std::string("RRULE:") + c.rule});
        calendar.endSeries("s", {2025, 5, 20}, kNow);
        EXPECT_EQ(values(series(calendar), "RRULE"), std::vector<std::string>{c.after}) << c.rule;
    }
}

TEST(EventCalendarSeries, EndSeriesNeverLengthensASeriesThatAlreadyEnds) {
    // Ending before 20 May a series that ends before it must not bring back the days between
    // its own end and 20 May.
    const struct {
        const char* start;
        const char* rule;
        const char* after;
    } cases[] = {
        {"DTSTART;VALUE=DATE:20250501", "FREQ=DAILY;UNTIL=20250510", "FREQ=DAILY;UNTIL=20250510"},
        {"DTSTART;VALUE=DATE:20250501", "FREQ=DAILY;UNTIL=20250510T120000Z",
         "FREQ=DAILY;UNTIL=20250510T120000Z"},
        {"DTSTART:20250501T090000", "FREQ=DAILY;UNTIL=20250520T085959",
         "FREQ=DAILY;UNTIL=20250520T085959"},
        {"DTSTART;TZID=Asia/Tokyo:20250501T090000", "FREQ=DAILY;UNTIL=20250519T120000Z",
         "FREQ=DAILY;UNTIL=20250519T120000Z"},
        // 09:00 in Tokyo on 20 May is 00:00 UTC: that occurrence is still in the series.
        {"DTSTART;TZID=Asia/Tokyo:20250501T090000", "FREQ=DAILY;UNTIL=20250520T000000Z",
         "FREQ=DAILY;UNTIL=20250519T235959Z"},
    };
    // An UNTIL that already ends the series in time stays exactly as written, even a UTC time on
    // an all-day series.
    for (const auto& c : cases) {
        EventCalendar calendar = calendarWith({c.start, std::string("RRULE:") + c.rule});
        calendar.endSeries("s", {2025, 5, 20}, kNow);
        EXPECT_EQ(values(series(calendar), "RRULE"), std::vector<std::string>{c.after}) << c.rule;
    }
}

TEST(EventCalendarSeries, EndSeriesKeepsOnlyEarlierExceptions) {
    // A list of days is trimmed inside its property, so 20250525 goes and 20250510 stays; the
    // property holding only the 26th disappears. The unreadable one is kept, as no day can be told
    // from it. The overrides of the 12th and 22nd are sorted by the same cut.
    EventCalendar calendar = calendarWith(
        {"DTSTART;VALUE=DATE:20250501", "RRULE:FREQ=DAILY", "EXDATE;VALUE=DATE:20250510,20250525",
         "EXDATE;VALUE=DATE:20250526", "EXDATE:bad"},
        {{"UID:s", "RECURRENCE-ID;VALUE=DATE:20250512", "DTSTART;VALUE=DATE:20250512"},
         {"UID:s", "RECURRENCE-ID;VALUE=DATE:20250522", "DTSTART;VALUE=DATE:20250522"}});
    calendar.endSeries("s", {2025, 5, 20}, kNow);
    EXPECT_EQ(values(series(calendar), "EXDATE"), (std::vector<std::string>{"20250510", "bad"}));
    EXPECT_EQ(line(series(calendar), "EXDATE"), "EXDATE;VALUE=DATE:20250510");
    ASSERT_EQ(series(calendar).overrides().size(), 1u);
    EXPECT_EQ(series(calendar).overrides()[0].when().firstDay(), DayKey(2025, 5, 12));
    EXPECT_EQ(series(calendar).sequence(), 1);
}

TEST(EventCalendarSeries, EndSeriesOnOrBeforeTheFirstDayRemovesTheEvent) {
    EventCalendar first = calendarWith({"DTSTART;VALUE=DATE:20250501", "RRULE:FREQ=DAILY"});
    // Nothing comes before the first day, so the whole event goes.
    first.endSeries("s", {2025, 5, 1}, kNow);
    EXPECT_TRUE(first.items().empty());
    EventCalendar single = calendarWith({"DTSTART;VALUE=DATE:20250501"});
    const EventCalendar before = single;
    // An event without a rule has no series to end, so it stays equal to its copy, with no new
    // sequence.
    single.endSeries("s", {2025, 5, 20}, kNow);
    EXPECT_EQ(single, before);
}

TEST(EventCalendarSeries, SplitSeriesContinuesTheCount) {
    // The count of 30 is shared out: 19 occurrences before 20 May stay with the old series and 11
    // go to the new one. An exception goes with the part its day falls in, so the new series has
    // only the 25th.
    EventCalendar calendar =
        calendarWith({"DTSTART;VALUE=DATE:20250501", "RRULE:FREQ=DAILY;COUNT=30", "SEQUENCE:4",
                      "EXDATE;VALUE=DATE:20250505,20250525"});
    CalendarItem edited = series(calendar);
    edited.setTitle("New part");
    const std::string uid = calendar.splitSeries("s", {2025, 5, 20}, edited, kNow);
    EXPECT_NE(uid, "s");
    EXPECT_TRUE(uid.ends_with("@daybrook"));
    EXPECT_EQ(values(series(calendar), "RRULE"), std::vector<std::string>{"FREQ=DAILY;COUNT=19"});
    const CalendarItem& part = *calendar.item(uid);
    EXPECT_EQ(part.when().firstDay(), DayKey(2025, 5, 20));
    EXPECT_EQ(values(part, "RRULE"), std::vector<std::string>{"FREQ=DAILY;COUNT=11"});
    EXPECT_EQ(values(part, "EXDATE"), std::vector<std::string>{"20250525"});
    // The new part is an event of its own, so its sequence starts over instead of going on from 4,
    // and it counts as created now.
    EXPECT_EQ(part.sequence(), 0);
    EXPECT_EQ(part.created(), kNow);
    EXPECT_EQ(part.title(), "New part");
    EXPECT_EQ(&calendar.items().back(), &part);
}

TEST(EventCalendarSeries, SplitAfterTheLastCountedDayLeavesASingleEvent) {
    EventCalendar calendar =
        calendarWith({"DTSTART;VALUE=DATE:20250501", "RRULE:FREQ=DAILY;COUNT=19"});
    // All 19 occurrences are used up by 19 May, so none remain for the new part. It becomes a
    // single event without an RRULE instead of a rule with a count of zero.
    const std::string uid = calendar.splitSeries("s", {2025, 5, 20}, series(calendar), kNow);
    EXPECT_EQ(values(series(calendar), "RRULE"), std::vector<std::string>{"FREQ=DAILY;COUNT=19"});
    EXPECT_TRUE(values(*calendar.item(uid), "RRULE").empty());
}

TEST(EventCalendarSeries, SplitOnTheFirstDayOrOfASingleEvent) {
    EventCalendar calendar = calendarWith({"DTSTART;VALUE=DATE:20250501", "RRULE:FREQ=DAILY"});
    // Splitting on the first day leaves the old series nothing, so it is removed and only the part
    // with the new UID remains. The item passed in is the calendar's own, which this same call
    // removes.
    const std::string uid = calendar.splitSeries("s", {2025, 5, 1}, series(calendar), kNow);
    EXPECT_EQ(calendar.item("s"), nullptr);
    ASSERT_EQ(calendar.items().size(), 1u);
    EXPECT_EQ(calendar.items()[0].uid(), uid);

    EventCalendar single = calendarWith({"DTSTART;VALUE=DATE:20250501", "SEQUENCE:1"});
    CalendarItem edited = series(single);
    edited.setTitle("Replaced");
    // An event without a rule cannot be split, so the edit is applied in place: the UID stays "s"
    // and the sequence rises from 1 to 2.
    EXPECT_EQ(single.splitSeries("s", {2025, 5, 1}, edited, kNow), "s");
    EXPECT_EQ(series(single).title(), "Replaced");
    EXPECT_EQ(series(single).sequence(), 2);
}

TEST(EventCalendarSeries, RuleTextWithoutEnd) {
    // COUNT and UNTIL are found whatever their case and the blanks around the name, and empty
    // parts between semicolons are dropped with them. In ruleText a new count takes the place of
    // an old UNTIL, since a rule may not have both.
    EXPECT_EQ(EventCalendar::ruleTextWithoutEnd("FREQ=WEEKLY;count=3;BYDAY=MO;; UNTIL =20250101"),
              "FREQ=WEEKLY;BYDAY=MO");
    EXPECT_EQ(EventCalendar::ruleText("FREQ=DAILY;UNTIL=20250101", 4), "FREQ=DAILY;COUNT=4");
}

}  // namespace
}  // namespace daybrook
