/*
 * Checks how calendar items are read from VEVENT text, edited, and kept in step with that text.
 * The tests write content lines, turn them into items through parsedEvent and itemOf, and compare
 * the typed getters with the raw properties underneath, because an edit has to show in both. Later
 * tests cover repeat rules, exceptions and overrides, where a day depends on the zone it is
 * counted in. Each test builds what it needs, so their order does not matter.
 */
#include "ics/CalendarItem.h"

#include <gtest/gtest.h>

#include <regex>

#include "core/CoreTestSupport.h"

namespace daybrook {
namespace {

// The lines are only joined with CR LF, so one element may carry a fold of its own. The text has
// to parse, as the result is dereferenced right after the check.
ICSComponent parsedEvent(const std::vector<std::string>& lines) {
    std::string text = "BEGIN:VEVENT\r\n";
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    text += "END:VEVENT\r\n";
    auto parsed = ICSComponent::parse(text);
    EXPECT_TRUE(parsed);
    return parsed->components.front();
}

// The lines need at least a readable DTSTART; a UID may be left out. Tests that expect no item
// call CalendarItem::read themselves.
CalendarItem itemOf(const std::vector<std::string>& lines) {
    std::optional<CalendarItem> item = CalendarItem::read(parsedEvent(lines));
    EXPECT_TRUE(item);
    return *item;
}

// Names come in file order with duplicates kept, so a comparison also shows where a property was
// inserted. Those of nested components are not included.
std::vector<std::string> propertyNames(const ICSComponent& component) {
    std::vector<std::string> names;
    for (const ICSProperty& property : component.properties()) {
        names.push_back(property.name);
    }
    return names;
}

// Gives the text as stored, escapes included. The marker keeps a missing property apart from one
// whose value is empty.
std::string value(const CalendarItem& item, std::string_view name) {
    const std::optional<ICSProperty> property = item.component().property(name);
    return property ? property->value : "<none>";
}

LocalDateTime timeOn(DayKey day, int hour, int minute, int second = 0) {
    return LocalDateTime(day, hour * 60 + minute, second);
}

TEST(CalendarItem, MissingOrBlankUIDGetsNewOneFirst) {
    const std::regex form("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}@daybrook");
    const CalendarItem missing = itemOf({"DTSTART;VALUE=DATE:20250501"});
    EXPECT_TRUE(std::regex_match(missing.uid(), form)) << missing.uid();
    EXPECT_EQ(missing.component().properties().front().value, missing.uid());

    // A blank UID line is not replaced: the new one goes in front and the old one stays as
    // written, blanks included.
    const CalendarItem blank = itemOf({"UID:  \t", "DTSTART;VALUE=DATE:20250501"});
    EXPECT_TRUE(std::regex_match(blank.uid(), form));
    EXPECT_EQ(propertyNames(blank.component()),
              (std::vector<std::string>{"UID", "UID", "DTSTART"}));
    EXPECT_EQ(blank.component().properties()[1].value, "  \t");
}

TEST(CalendarItem, NoItemWithoutReadableStartOrForOtherComponents) {
    EXPECT_FALSE(CalendarItem::read(parsedEvent({"UID:a", "SUMMARY:x"})));
    EXPECT_FALSE(CalendarItem::read(parsedEvent({"UID:a", "DTSTART:2025-05-01"})));
    // The same properties read well as a VEVENT, so only the changed name can cause the refusal.
    ICSComponent todo = parsedEvent({"UID:a", "DTSTART;VALUE=DATE:20250501"});
    todo.name = "VTODO";
    EXPECT_FALSE(CalendarItem::read(todo));
}

TEST(CalendarItem, SequenceReadsSignedDecimalsElseZero) {
    const struct {
        const char* line;
        int64_t sequence;
    } cases[] = {{"SEQUENCE:+3", 3},  {"SEQUENCE: 7 ", 7},
                 {"SEQUENCE:-2", -2}, {"SEQUENCE:abc", 0},
                 {"SEQUENCE:", 0},    {"X-NOTHING:1", 0},
                 {"SEQUENCE:1.5", 0}, {"SEQUENCE:99999999999999999999", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(itemOf({"UID:a", "DTSTART;VALUE=DATE:20250501", c.line}).sequence(), c.sequence)
            << c.line;
    }
}

// Values are read where they stand in the text when they can be: a folded line, one with
// parameters, one with escapes or with blanks around it must read as any other.
TEST(CalendarItem, FieldsReadTheSameHoweverTheirLinesAreWritten) {
    // 2025-01-02 00:00:00 UTC in milliseconds since 1970.
    const Instant january2 = 1735776000000;
    // Unfolding removes the line break and just one blank after it, so a fold followed by two
    // blanks keeps one. The bytes C2 A0 are a no-break space in UTF-8; the literal is split after
    // them because the hex escape would otherwise take in the digits that follow.
    const struct {
        const char* line;
        std::string title;
        std::string notes;
        std::optional<Instant> modified;
    } cases[] = {
        {"SUMMARY:Plain", "Plain", "", std::nullopt},
        {"SUMMARY:a\\, b\\nc", "a, b\nc", "", std::nullopt},
        {"SUMMARY:fol\r\n ded\\; x", "folded; x", "", std::nullopt},
        {"DESCRIPTION;LANGUAGE=en:with parameters", "", "with parameters", std::nullopt},
        {"DESCRIPTION:first\r\n  second", "", "first second", std::nullopt},
        {"LAST-MODIFIED:20250102T000000Z", "", "", january2},
        {"LAST-MODIFIED: 20250102T000000Z\t", "", "", january2},
        {"LAST-MODIFIED:\xC2\xA0"
         "20250102T000000Z",
         "", "", january2},
        {"LAST-MODIFIED:2025010\r\n 2T000000Z", "", "", january2},
        {"LAST-MODIFIED;X-A=b:20250102T000000Z", "", "", january2},
        {"LAST-MODIFIED:yesterday", "", "", std::nullopt},
    };
    for (const auto& c : cases) {
        const CalendarItem item = itemOf({"UID:a", "DTSTART;VALUE=DATE:20250501", c.line});
        EXPECT_EQ(item.title(), c.title) << c.line;
        EXPECT_EQ(item.notes(), c.notes) << c.line;
        EXPECT_EQ(item.lastModified(), c.modified) << c.line;
    }
    const DayKey may1(2025, 5, 1);
    for (const char* start : {"DTSTART;VALUE=DATE: 20250501 ",
                              "DTSTART;VALUE=DATE:\xC2\xA0"
                              "20250501",
                              "DTSTART;VALUE=DATE:2025\r\n 0501"}) {
        EXPECT_EQ(itemOf({"UID:a", start}).when(), ItemTime::allDay(may1, may1)) << start;
    }
}

// DTEND names the first day after the event, while ItemTime holds the last day itself: 20250503
// reads as through 2 May. An end on or before the start, or an unreadable one, leaves a single
// day.
TEST(CalendarItem, AllDayEndsFromDTENDOrDuration) {
    const DayKey may1(2025, 5, 1);
    // An end with a time counts its day only if part of that day is used: midnight on 3 May gives
    // 2 May, one second later gives 3 May. Likewise P1DT1H runs to 01:00 on 2 May and takes that
    // day in, while PT1H stays within the first.
    const struct {
        const char* end;
        DayKey through;
    } cases[] = {
        {"DTEND;VALUE=DATE:20250503", {2025, 5, 2}},
        {"DTEND;VALUE=DATE:20250501", may1},
        {"DTEND;VALUE=DATE:20250420", may1},
        {"DURATION:P2D", {2025, 5, 2}},
        {"DURATION:P1DT1H", {2025, 5, 2}},
        {"DURATION:PT1H", may1},
        {"DTEND:20250503T000000", {2025, 5, 2}},
        {"DTEND:20250503T000001", {2025, 5, 3}},
        {"X-NONE:1", may1},
        {"DTEND:garbage", may1},
    };
    for (const auto& c : cases) {
        const CalendarItem item = itemOf({"UID:a", "DTSTART;VALUE=DATE:20250501", c.end});
        EXPECT_EQ(item.when(), ItemTime::allDay(may1, c.through)) << c.end;
    }
}

TEST(CalendarItem, TimedEndsFromDTENDOrDurationAcrossZones) {
    const DayKey day(2025, 5, 1);
    // A span has one zone, the start's, and the end is converted into it: 01:00Z is 10:00 in
    // Tokyo, and 02:00 in London in May is that same 01:00Z. A floating start has no zone to
    // convert into, so the end's clock time is taken as written. A plain date means midnight at
    // the start of that day, and an end before the start becomes the start.
    const struct {
        std::vector<std::string> lines;
        LocalDateTime end;
        ItemZone zone;
    } cases[] = {
        {{"DTSTART:20250501T090000", "DURATION:PT90M"}, timeOn(day, 10, 30), ItemZone::floating()},
        {{"DTSTART:20250501T090000"}, timeOn(day, 9, 0), ItemZone::floating()},
        {{"DTSTART:20250501T090000", "DTEND:20250501T080000"},
         timeOn(day, 9, 0),
         ItemZone::floating()},
        {{"DTSTART;TZID=Asia/Tokyo:20250501T090000", "DTEND:20250501T010000Z"},
         timeOn(day, 10, 0),
         ItemZone::named("Asia/Tokyo")},
        {{"DTSTART:20250501T090000", "DTEND:20250501T230000Z"},
         timeOn(day, 23, 0),
         ItemZone::floating()},
        {{"DTSTART;TZID=Asia/Tokyo:20250501T090000", "DTEND;TZID=Europe/London:20250501T020000"},
         timeOn(day, 10, 0),
         ItemZone::named("Asia/Tokyo")},
        {{"DTSTART;TZID=Asia/Tokyo:20250501T090000", "DTEND;VALUE=DATE:20250502"},
         timeOn(day.adding(1), 0, 0),
         ItemZone::named("Asia/Tokyo")},
    };
    for (const auto& c : cases) {
        std::vector<std::string> lines = c.lines;
        lines.insert(lines.begin(), "UID:a");
        const CalendarItem item = itemOf(lines);
        ASSERT_NE(item.when().timedSpan(), nullptr);
        EXPECT_EQ(item.when().timedSpan()->end, c.end) << c.lines.back();
        EXPECT_EQ(item.when().timedSpan()->zone, c.zone) << c.lines.back();
    }
}

TEST(CalendarItem, NewItemReadsBackNormalised) {
    // The last day lies before the first, so it is raised to 3 May and DTEND becomes the 4th. The
    // empty notes leave no DESCRIPTION.
    const CalendarItem item("Plan, review\nnext", ItemTime::allDay({2025, 5, 3}, {2025, 5, 1}),
                            "Room 1", "", EventColor("Tomato"), kNow + 456);
    EXPECT_EQ(propertyNames(item.component()),
              (std::vector<std::string>{"UID", "DTSTAMP", "CREATED", "LAST-MODIFIED", "SEQUENCE",
                                        "SUMMARY", "DTSTART", "DTEND", "LOCATION", "COLOR"}));
    EXPECT_EQ(value(item, "SUMMARY"), "Plan\\, review\\nnext");
    EXPECT_EQ(item.title(), "Plan, review\nnext");
    EXPECT_EQ(item.when(), ItemTime::allDay({2025, 5, 3}, {2025, 5, 3}));
    EXPECT_EQ(value(item, "DTEND"), "20250504");
    // iCalendar times hold whole seconds, so the extra 456 ms are dropped from the getter as well
    // as from the text.
    EXPECT_EQ(item.created(), kNow);
    EXPECT_EQ(value(item, "CREATED"), "20250501T090000Z");
    EXPECT_EQ(item.color(), EventColor("tomato"));
    EXPECT_EQ(item.sequence(), 0);
}

TEST(CalendarItem, TimePropertiesOfAllDayAndTimed) {
    // Writing reverses the step taken on reading: an event through 2 May gets the day after,
    // 20250503, as its DTEND.
    const auto [start, end] =
        CalendarItem::timeProperties(ItemTime::allDay({2025, 5, 1}, {2025, 5, 2}));
    EXPECT_EQ(start.line(), "DTSTART;VALUE=DATE:20250501");
    EXPECT_EQ(end.line(), "DTEND;VALUE=DATE:20250503");
    const DayKey day(2025, 5, 1);
    const auto [timedStart, timedEnd] = CalendarItem::timeProperties(
        ItemTime::timed(timeOn(day, 9, 0), timeOn(day, 8, 0), ItemZone::named("Asia/Tokyo")));
    EXPECT_EQ(timedStart.line(), "DTSTART;TZID=Asia/Tokyo:20250501T090000");
    EXPECT_EQ(timedEnd.line(), "DTEND;TZID=Asia/Tokyo:20250501T090000") << "end before start";
}

TEST(CalendarItem, SettersTouchOnlyTheirPropertyAndOnlyOnChange) {
    // The element " ld" starts with a blank and so continues the SUMMARY line, making the title
    // "Old".
    CalendarItem item =
        itemOf({"UID:a", "SUMMARY:O", " ld", "DTSTART;VALUE=DATE:20250501", "X-CUSTOM;P=1:kept",
                "BEGIN:VALARM", "ACTION:DISPLAY", "END:VALARM"});
    const CalendarItem before = item;
    // Setting the value already there must not rewrite the line, or its original folding would be
    // lost.
    item.setTitle("Old");
    EXPECT_TRUE(item.component().property("SUMMARY")->raw) << "raw lines kept when unchanged";
    EXPECT_EQ(item, before);

    item.setTitle("");
    EXPECT_FALSE(item.component().property("SUMMARY"));
    item.setLocation("Hall; B");
    EXPECT_EQ(value(item, "LOCATION"), "Hall\\; B");
    // A new property goes after the existing ones but ahead of nested components, so the VALARM
    // stays the last entry.
    EXPECT_EQ(propertyNames(item.component()),
              (std::vector<std::string>{"UID", "DTSTART", "X-CUSTOM", "LOCATION"}));
    EXPECT_EQ(item.component().entries.back().component()->name, "VALARM");

    // Both times fall within the second of kNow: the 999 ms are cut, not rounded up, and the later
    // call with 10 ms finds nothing to change.
    item.setLastModified(kNow + 999);
    EXPECT_EQ(item.lastModified(), kNow);
    const CalendarItem stamped = item;
    item.setLastModified(kNow + 10);
    EXPECT_EQ(item, stamped);
    EXPECT_EQ(value(item, "LAST-MODIFIED"), "20250501T090000Z");
}

// Notes, colour, overrides and zone definitions are held apart from the rest of an item:
// copies must not share them, and an item that never had them equals one that lost them.
TEST(CalendarItem, RarelyUsedFieldsCopyAndCompareByValue) {
    const CalendarItem plain = itemOf({"UID:a", "DTSTART;VALUE=DATE:20250501"});
    EXPECT_EQ(plain.notes(), "");
    EXPECT_EQ(plain.color(), std::nullopt);
    EXPECT_TRUE(plain.overrides().empty());

    CalendarItem noted = plain;
    noted.setNotes("Bring slides");
    noted.setColor(EventColor("tomato"));
    noted.overrides().push_back(plain);
    noted.setZoneDefinitions({ICSComponent("VTIMEZONE")});
    EXPECT_EQ(plain.notes(), "") << "the copy changed alone";
    EXPECT_TRUE(plain.overrides().empty());
    EXPECT_NE(noted, plain);

    CalendarItem copy = noted;
    EXPECT_EQ(copy, noted);
    copy.setNotes("Bring coffee");
    EXPECT_EQ(noted.notes(), "Bring slides");
    EXPECT_EQ(value(copy, "DESCRIPTION"), "Bring coffee");

    // Fields emptied again must count as never set. The hashes have to match too, since unordered
    // containers need equal keys to hash alike.
    noted.setNotes("");
    noted.setColor(std::nullopt);
    noted.overrides().clear();
    noted.setZoneDefinitions({});
    EXPECT_EQ(noted, plain);
    EXPECT_EQ(std::hash<CalendarItem>()(noted), std::hash<CalendarItem>()(plain));
}

// 5 May 2025 is a Monday, so BYDAY=MO, BYMONTHDAY=5 and BYMONTH=5 only repeat what the start says.
// Left in place they would hold the series to the old day after the move to Tuesday the 6th;
// without them the rule takes its day from DTSTART. The rule with INTERVAL=2 is kept as written.
TEST(CalendarItem, MovingAPlainWeeklyRuleKeepsItFollowingTheStart) {
    const struct {
        const char* rule;
        const char* after;
    } cases[] = {
        {"FREQ=WEEKLY;BYDAY=MO", "FREQ=WEEKLY"},
        {"FREQ=WEEKLY;INTERVAL=2;BYDAY=MO", "FREQ=WEEKLY;INTERVAL=2;BYDAY=MO"},
        {"FREQ=WEEKLY", "FREQ=WEEKLY"},
        {"FREQ=MONTHLY;BYMONTHDAY=5", "FREQ=MONTHLY"},
        {"FREQ=YEARLY;BYMONTH=5;BYMONTHDAY=5", "FREQ=YEARLY"},
    };
    for (const auto& c : cases) {
        CalendarItem item =
            itemOf({"UID:a", "DTSTART;VALUE=DATE:20250505", std::string("RRULE:") + c.rule});
        item.setWhen(ItemTime::allDay({2025, 5, 6}, {2025, 5, 6}));
        EXPECT_EQ(value(item, "RRULE"), c.after) << c.rule;
        EXPECT_EQ(value(item, "DTSTART"), "20250506");
    }
}

// A second RRULE, an RDATE beside the rule, an hourly frequency or several numbered weekdays make
// the setting unsupported. An EXDATE alone has no rule to take days from, so it reads as none.
TEST(CalendarItem, RepeatSettingOfRules) {
    const struct {
        std::vector<std::string> lines;
        RepeatSetting::Kind kind;
    } cases[] = {
        {{"EXDATE;VALUE=DATE:20250508"}, RepeatSetting::Kind::none},
        {{"RRULE:FREQ=DAILY", "RRULE:FREQ=WEEKLY"}, RepeatSetting::Kind::unsupported},
        {{"RRULE:FREQ=DAILY", "RDATE;VALUE=DATE:20250509"}, RepeatSetting::Kind::unsupported},
        {{"RRULE:FREQ=HOURLY"}, RepeatSetting::Kind::unsupported},
        {{"RRULE:FREQ=MONTHLY;BYDAY=1MO,3MO"}, RepeatSetting::Kind::unsupported},
        {{"RRULE:FREQ=WEEKLY;BYDAY=MO"}, RepeatSetting::Kind::rule},
    };
    for (const auto& c : cases) {
        std::vector<std::string> lines = c.lines;
        lines.insert(lines.begin(), "DTSTART;VALUE=DATE:20250505");
        lines.insert(lines.begin(), "UID:a");
        EXPECT_EQ(itemOf(lines).repeatSetting().kind(), c.kind) << c.lines.front();
    }
}

TEST(CalendarItem, SetRepeatReplacesRuleAndDropsExceptions) {
    CalendarItem item = itemOf({"UID:a", "DTSTART;VALUE=DATE:20250505", "RRULE:FREQ=DAILY",
                                "RDATE;VALUE=DATE:20250601", "EXDATE;VALUE=DATE:20250507"});
    item.overrides().push_back(
        itemOf({"UID:a", "RECURRENCE-ID;VALUE=DATE:20250506", "DTSTART;VALUE=DATE:20250506"}));
    // Setting unsupported leaves the rule, its exceptions and its overrides as they are, so a rule
    // that has no setting of its own is not lost.
    CalendarItem unchanged = item;
    unchanged.setRepeat(RepeatSetting::unsupported());
    EXPECT_EQ(unchanged, item);

    // RDATE, EXDATE and overrides belong to the old rule's days, so they go together with it.
    item.setRepeat(RepeatSetting::none());
    EXPECT_FALSE(item.isRecurring());
    EXPECT_EQ(propertyNames(item.component()), (std::vector<std::string>{"UID", "DTSTART"}));
    EXPECT_TRUE(item.overrides().empty());

    // UNTIL is inclusive, so the end day is written unchanged. Setting an equal spec again alters
    // nothing.
    RepeatSpec spec;
    spec.unit = RepeatSpec::Unit::week;
    spec.end = RepeatSpec::End::onDay({2025, 5, 31});
    item.setRepeat(RepeatSetting::rule(spec));
    EXPECT_EQ(value(item, "RRULE"), "FREQ=WEEKLY;UNTIL=20250531");
    const CalendarItem again = item;
    item.setRepeat(RepeatSetting::rule(spec));
    EXPECT_EQ(item, again);
}

// The text takes the form of DTSTART: a date for an all-day item, the start's clock time for a
// floating one, UTC for one in a named zone. 09:30 in Tokyo on 31 May is 00:30 UTC that day.
TEST(CalendarItem, UntilTextFollowsTheItemsTime) {
    const DayKey last(2025, 5, 31);
    EXPECT_EQ(itemOf({"UID:a", "DTSTART;VALUE=DATE:20250501"}).untilText(last), "20250531");
    EXPECT_EQ(itemOf({"UID:a", "DTSTART:20250501T093000"}).untilText(last), "20250531T093000");
    EXPECT_EQ(itemOf({"UID:a", "DTSTART;TZID=Asia/Tokyo:20250501T093000"}).untilText(last),
              "20250531T003000Z");
}

TEST(CalendarItem, ExcludedDaysAreReadInTheGivenZone) {
    // 20:00 UTC on 2 May is already 05:00 on 3 May in Tokyo, while 09:00 UTC is 18:00 on the 2nd.
    // With no zone given both count as 2 May. Empty and unreadable entries are skipped, and a
    // plain date is the same day either way.
    const CalendarItem item =
        itemOf({"UID:a", "DTSTART:20250501T090000Z",
                "EXDATE:20250502T090000Z,,bad,20250502T200000Z", "EXDATE;VALUE=DATE:20250510"});
    EXPECT_EQ(item.excludedDays(Zone::named("Asia/Tokyo")),
              (std::set<DayKey>{{2025, 5, 2}, {2025, 5, 3}, {2025, 5, 10}}));
    EXPECT_EQ(item.excludedDays(std::nullopt), (std::set<DayKey>{{2025, 5, 2}, {2025, 5, 10}}));
}

TEST(CalendarItem, RecurrenceDayCountsInTheSeriesZone) {
    // 23:00 UTC on 7 May is 08:00 on 8 May in Tokyo, the hour at which the series starts. Without
    // the master, the override's own UTC time gives the 7th.
    const CalendarItem master =
        itemOf({"UID:a", "DTSTART;TZID=Asia/Tokyo:20250501T080000", "RRULE:FREQ=DAILY"});
    const CalendarItem override =
        itemOf({"UID:a", "RECURRENCE-ID:20250507T230000Z", "DTSTART:20250507T230000Z"});
    EXPECT_EQ(override.recurrenceDay(&master), DayKey(2025, 5, 8));
    EXPECT_EQ(override.recurrenceDay(nullptr), DayKey(2025, 5, 7));
}

TEST(CalendarItem, MovedWhenMovesOnlyTheItemsOwnTime) {
    const DayKey may1(2025, 5, 1);
    const CalendarItem item = itemOf({"UID:a", "DTSTART:20250501T090000", "DTEND:20250501T103000"});
    // The item's own time moves to the new day with its clock times kept. A time that differs from
    // it comes back unchanged, whatever day is given.
    const ItemTime own = item.when();
    EXPECT_EQ(item.movedWhen(own, {2025, 5, 8}),
              ItemTime::timed(timeOn({2025, 5, 8}, 9, 0), timeOn({2025, 5, 8}, 10, 30),
                              ItemZone::floating()));
    EXPECT_EQ(item.movedWhen(own, may1), own);
    const ItemTime other =
        ItemTime::timed(timeOn(may1, 11, 0), timeOn(may1, 12, 0), ItemZone::floating());
    EXPECT_EQ(item.movedWhen(other, {2025, 5, 8}), other);
}

// Overrides are tied to their series by a shared UID, so one left with the old UID would no longer
// belong to it.
TEST(CalendarItem, SettingUIDReachesEveryOverride) {
    CalendarItem item = itemOf({"UID:a", "DTSTART;VALUE=DATE:20250501", "RRULE:FREQ=DAILY"});
    for (const char* day : {"20250502", "20250503"}) {
        item.overrides().push_back(itemOf({"UID:a", std::string("RECURRENCE-ID;VALUE=DATE:") + day,
                                           std::string("DTSTART;VALUE=DATE:") + day}));
    }
    item.setUID("b");
    EXPECT_EQ(value(item, "UID"), "b");
    for (const CalendarItem& override : item.overrides()) {
        EXPECT_EQ(override.uid(), "b");
        EXPECT_EQ(value(override, "UID"), "b");
    }
}

}  // namespace
}  // namespace daybrook
