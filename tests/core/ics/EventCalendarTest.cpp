/*
 * Checks how EventCalendar turns iCalendar text into items and back into text. The helpers build
 * CRLF text, loadedEvents() reads it, and the tests then look at items() and root() or change the
 * calendar and compare encoded() with the expected lines. Two promises run through the tests: what
 * the calendar does not understand or cannot place is written back as it came, and a change
 * touches only what it concerns. The edits that stamp an item take the time as an argument, so
 * kNow makes their results predictable.
 */
#include "ics/EventCalendar.h"

#include <gtest/gtest.h>

#include "CrlfText.h"

#include <regex>

#include "core/CoreTestSupport.h"

namespace daybrook {
namespace {


// A wrong verdict is recorded with EXPECT because ASSERT cannot be used in a function that returns
// a value. The empty calendar returned in that case lets the test go on without dereferencing a
// missing one.
EventCalendar loadedEvents(const std::string& bytes, std::optional<std::string> expectedID = {}) {
    EventCalendarLoad load = EventCalendar::read(bytes, expectedID);
    EXPECT_EQ(load.kind(), EventCalendarLoad::Kind::ok);
    return load.calendar() ? *load.calendar() : EventCalendar("", EventColor("red"));
}

// Expects each line, the last one included, to end in CRLF. "A\r\nB\r\n" gives A and B with no
// empty entry after them. Folded lines are not joined, so a test sees them as they are written.
std::vector<std::string> linesOf(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Leaves the calendar open: the caller adds its components and END:VCALENDAR. Version and
// identifier are both present, so reading has nothing to add and encoded() can be compared with
// the input.
std::string header(const char* id = "cal-1") {
    return crlf({"BEGIN:VCALENDAR", "VERSION:2.0", std::string("X-DAYBROOK-ID:") + id,
                 "X-DAYBROOK-VERSION:1", "NAME:Work"});
}

// The lines must form a readable event, since neither result is checked before it is dereferenced.
// The item comes from a component of its own and so has no place yet in the calendar under test.
CalendarItem itemFromLines(const std::vector<std::string>& lines) {
    auto parsed = ICSComponent::parse("BEGIN:VEVENT\r\n" + crlf(lines) + "END:VEVENT\r\n");
    return *CalendarItem::read(parsed->components.front());
}

// Every event starts on 1 May 2025, even an override for another day. The extra text goes in
// unescaped as one entry, so a CRLF inside it yields two property lines.
std::string event(const char* uid, const char* extra = nullptr, const char* summary = nullptr) {
    std::vector<std::string> lines = {"BEGIN:VEVENT", std::string("UID:") + uid,
                                      "DTSTART;VALUE=DATE:20250501"};
    if (extra) {
        lines.push_back(extra);
    }
    if (summary) {
        lines.push_back(std::string("SUMMARY:") + summary);
    }
    lines.push_back("END:VEVENT");
    return crlf(lines);
}

TEST(EventCalendar, NewCalendarWritesItsPropertiesAndReadsBackEqual) {
    const EventCalendar calendar("Work, Home", EventColor("tomato"));
    EXPECT_TRUE(std::regex_match(calendar.id(), std::regex("[0-9a-f-]{36}")));
    const std::vector<std::string> lines = linesOf(calendar.encoded());
    // The line count is part of the check: a new calendar writes these ten lines and nothing else.
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], "BEGIN:VCALENDAR");
    EXPECT_EQ(lines[1], "VERSION:2.0");
    EXPECT_TRUE(lines[2].starts_with("PRODID:"));
    EXPECT_EQ(lines[3], "CALSCALE:GREGORIAN");
    EXPECT_EQ(lines[4], "X-DAYBROOK-ID:" + calendar.id());
    EXPECT_EQ(lines[5], "X-DAYBROOK-VERSION:1");
    // A comma in a text value is escaped with a backslash. The name is written twice, as NAME and
    // as X-WR-CALNAME, and both have to agree.
    EXPECT_EQ(lines[6], "NAME:Work\\, Home");
    EXPECT_EQ(lines[7], "X-WR-CALNAME:Work\\, Home");
    EXPECT_EQ(lines[8], "COLOR:tomato");
    EXPECT_EQ(lines[9], "END:VCALENDAR");
    EXPECT_EQ(loadedEvents(calendar.encoded()), calendar);
}

TEST(EventCalendar, VersionAndIdentifierVerdicts) {
    // Sixty-four characters is the longest identifier accepted; the case with one more "a" is
    // unreadable.
    const std::string id64(64, 'a');
    // Spaces around the version are ignored. A newer version is reported even when the identifier
    // is bad, so the version must be judged first: a later format may have other rules for
    // identifiers. Zero, negative, decimal and worded versions are unreadable, not newer, while a
    // missing version is accepted. An identifier that is blank, or has a dot or a letter outside
    // ASCII, makes the file unreadable.
    const struct {
        std::vector<std::string> properties;
        EventCalendarLoad::Kind kind;
        std::optional<int64_t> newer;
    } cases[] = {
        {{"X-DAYBROOK-VERSION: 1 ", "X-DAYBROOK-ID:x"}, EventCalendarLoad::Kind::ok, {}},
        {{"X-DAYBROOK-VERSION:2", "X-DAYBROOK-ID:x"}, EventCalendarLoad::Kind::newer, 2},
        {{"X-DAYBROOK-VERSION:2", "X-DAYBROOK-ID:bad id"}, EventCalendarLoad::Kind::newer, 2},
        {{"X-DAYBROOK-VERSION:0"}, EventCalendarLoad::Kind::unreadable, {}},
        {{"X-DAYBROOK-VERSION:-1"}, EventCalendarLoad::Kind::unreadable, {}},
        {{"X-DAYBROOK-VERSION:1.0"}, EventCalendarLoad::Kind::unreadable, {}},
        {{"X-DAYBROOK-VERSION:one"}, EventCalendarLoad::Kind::unreadable, {}},
        {{"X-DAYBROOK-ID:" + id64}, EventCalendarLoad::Kind::ok, {}},
        {{"X-DAYBROOK-ID:" + id64 + "a"}, EventCalendarLoad::Kind::unreadable, {}},
        {{"X-DAYBROOK-ID: "}, EventCalendarLoad::Kind::unreadable, {}},
        {{"X-DAYBROOK-ID:b\xC3\xA4r"}, EventCalendarLoad::Kind::unreadable, {}},
        {{"X-DAYBROOK-ID:a.b"}, EventCalendarLoad::Kind::unreadable, {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> lines = {"BEGIN:VCALENDAR"};
        lines.insert(lines.end(), c.properties.begin(), c.properties.end());
        lines.push_back("END:VCALENDAR");
        const EventCalendarLoad load = EventCalendar::read(crlf(lines));
        EXPECT_EQ(load.kind(), c.kind) << c.properties.front();
        // The version number is filled in for the newer verdict only; the other cases expect it to
        // be empty.
        EXPECT_EQ(load.newerVersion(), c.newer) << c.properties.front();
    }
}

TEST(EventCalendar, StructuralVerdicts) {
    // In order: bytes that are not UTF-8, a calendar that is never closed, two calendars in one
    // file, a property before the calendar begins, an event without a calendar around it, and
    // empty text. Each is refused as a whole; no part of it is loaded.
    for (const std::string& text :
         {std::string("\xFF\xFE"), crlf({"BEGIN:VCALENDAR"}),
          crlf({"BEGIN:VCALENDAR", "END:VCALENDAR", "BEGIN:VCALENDAR", "END:VCALENDAR"}),
          crlf({"VERSION:2.0", "BEGIN:VCALENDAR", "END:VCALENDAR"}),
          crlf({"BEGIN:VEVENT", "END:VEVENT"}), std::string()}) {
        EXPECT_EQ(EventCalendar::read(text), EventCalendarLoad::unreadable()) << text;
    }
}

TEST(EventCalendar, MissingVersionAndIdentifierAreAddedBeforeTheFirstComponent) {
    const std::string text = crlf(
        {"BEGIN:VCALENDAR", "NAME:Team", "BEGIN:VTODO", "UID:t", "END:VTODO", "END:VCALENDAR"});
    // The text has no identifier, so the expected one is used. Both added lines go after NAME and
    // before BEGIN:VTODO, which keeps the properties of the calendar ahead of its components.
    const EventCalendar calendar = loadedEvents(text, "team_a");
    EXPECT_EQ(calendar.id(), "team_a");
    EXPECT_EQ(linesOf(calendar.encoded()),
              (std::vector<std::string>{"BEGIN:VCALENDAR", "NAME:Team", "X-DAYBROOK-VERSION:1",
                                        "X-DAYBROOK-ID:team_a", "BEGIN:VTODO", "UID:t", "END:VTODO",
                                        "END:VCALENDAR"}));
    // "my file" contains a space and cannot serve as an identifier, so a fresh UUID takes its
    // place and the load still succeeds.
    const EventCalendar unnamed = loadedEvents(text, "my file");
    EXPECT_TRUE(std::regex_match(unnamed.id(), std::regex("[0-9a-f-]{36}"))) << unnamed.id();
}

TEST(EventCalendar, UnknownContentIsWrittenBackWithItsLines) {
    const std::string text = header() + crlf({"X-OTHER-PRODUCT;Q=\"a,b\":value",
                                              "BEGIN:VTIMEZONE",
                                              "TZID:Asia/Tokyo",
                                              "END:VTIMEZONE",
                                              "BEGIN:VEVENT",
                                              "UID:s",
                                              "DTSTART;VALUE=DATE:20250501",
                                              "RRULE:FREQ=WEEKLY",
                                              "X-ALT-DESC;FMTTYPE=text/html:<b>x</b>",
                                              "DESCRIPTION:long te",
                                              " xt folded",
                                              "BEGIN:VALARM",
                                              "TRIGGER:-PT15M",
                                              "END:VALARM",
                                              "END:VEVENT",
                                              "BEGIN:VEVENT",
                                              "UID:s",
                                              "RECURRENCE-ID;VALUE=DATE:20250508",
                                              "DTSTART;VALUE=DATE:20250508",
                                              "END:VEVENT",
                                              "BEGIN:VTODO",
                                              "UID:todo",
                                              "END:VTODO",
                                              "BEGIN:VEVENT",
                                              "UID:s",
                                              "RECURRENCE-ID;VALUE=DATE:20250515",
                                              "DTSTART;VALUE=DATE:20250516",
                                              "END:VEVENT",
                                              "end:vcalendar"});
    EventCalendar calendar = loadedEvents(text);
    // An unchanged calendar gives back the same bytes, including the quoted parameter, the folded
    // description and the END line in lower case.
    EXPECT_EQ(calendar.encoded(),
              text.substr(0, text.size() - std::string("end:vcalendar\r\n").size()) +
                  "end:vcalendar\r\n");
    // Three events share the UID "s": the first is the master and the other two become its
    // overrides, even though a VTODO stands between them.
    ASSERT_EQ(calendar.items().size(), 1u);
    EXPECT_EQ(calendar.items()[0].overrides().size(), 2u);
    // Unfolding removes the line break and the one space after it, so "long te" and " xt folded"
    // join as "long text folded".
    EXPECT_EQ(calendar.items()[0].notes(), "long text folded");

    CalendarItem series = calendar.items()[0];
    // This override was parsed apart from the calendar, so the file holds no position for it and
    // the writer has to choose one.
    series.overrides().push_back(
        itemFromLines({"UID:s", "RECURRENCE-ID;VALUE=DATE:20250522", "DTSTART;VALUE=DATE:20250522"}));
    calendar.upsert(series, kNow);
    const std::vector<std::string> lines = linesOf(calendar.encoded());
    // One past END:VALARM is the END:VEVENT line of the master. The new override therefore begins
    // one line further on, with its UID at + 2 and its RECURRENCE-ID at + 3.
    const auto endOfMaster = std::find(lines.begin(), lines.end(), "END:VALARM") + 1;
    ASSERT_NE(endOfMaster, lines.end());
    EXPECT_EQ(*(endOfMaster + 1), "BEGIN:VEVENT");
    EXPECT_EQ(*(endOfMaster + 3), "RECURRENCE-ID;VALUE=DATE:20250522")
        << "an override without a place follows its master";
    EXPECT_EQ(EventCalendar::read(calendar.encoded()).calendar()->items()[0].overrides().size(),
              3u);
}

// The first copy of an event or an override wins and becomes an item. The later copy is not shown
// as an item but keeps its place in the text, so reading and writing a file loses nothing.
TEST(EventCalendar, DuplicatesStayInTheRootUnchanged) {
    const std::string text =
        header() + event("a", nullptr, "First") + event("a", nullptr, "Second") +
        event("s", "RRULE:FREQ=DAILY") + event("s", "RECURRENCE-ID;VALUE=DATE:20250503", "One") +
        event("s", "RECURRENCE-ID;VALUE=DATE:20250503", "Two") + crlf({"END:VCALENDAR"});
    const EventCalendar calendar = loadedEvents(text);
    ASSERT_EQ(calendar.items().size(), 2u);
    EXPECT_EQ(calendar.items()[0].title(), "First");
    ASSERT_EQ(calendar.items()[1].overrides().size(), 1u);
    EXPECT_EQ(calendar.items()[1].overrides()[0].title(), "One");
    EXPECT_EQ(calendar.encoded(), text);
}

TEST(EventCalendar, DeletingAnEventAlsoDropsItsKeptCopies) {
    const std::string text = header() + event("a", nullptr, "First") + event("b") +
                             event("a", nullptr, "Second") + crlf({"END:VCALENDAR"});
    EventCalendar calendar = loadedEvents(text);
    // If only the shown copy were removed, "Second" would be the first copy at the next read and
    // the deleted event would come back.
    calendar.remove("a");
    const EventCalendar reread = loadedEvents(calendar.encoded());
    ASSERT_EQ(reread.items().size(), 1u);
    EXPECT_EQ(reread.items()[0].uid(), "b");
    EXPECT_EQ(calendar.encoded().find("Second"), std::string::npos);
}

TEST(EventCalendar, DeletingAnOverrideAlsoDropsItsKeptCopies) {
    const std::string text = header() + event("s", "RRULE:FREQ=DAILY") +
                             event("s", "RECURRENCE-ID;VALUE=DATE:20250503", "One") +
                             event("s", "RECURRENCE-ID;VALUE=DATE:20250504", "Four") +
                             event("s", "RECURRENCE-ID;VALUE=DATE:20250503", "Two") +
                             crlf({"END:VCALENDAR"});
    EventCalendar calendar = loadedEvents(text);
    // The same holds for a single day: "Two" would become the override of 3 May at the next read
    // if it stayed. The override of 4 May is not touched.
    calendar.removeOccurrence("s", {2025, 5, 3}, kNow);
    const EventCalendar reread = loadedEvents(calendar.encoded());
    ASSERT_EQ(reread.items()[0].overrides().size(), 1u);
    EXPECT_EQ(reread.items()[0].overrides()[0].title(), "Four");
    EXPECT_EQ(calendar.encoded().find("Two"), std::string::npos);
}

TEST(EventCalendar, OrphanOverrideBecomesAnItemAndCollectsLaterOnes) {
    const EventCalendar calendar =
        loadedEvents(header() + event("o", "RECURRENCE-ID;VALUE=DATE:20250501") +
               event("o", "RECURRENCE-ID;VALUE=DATE:20250508") + crlf({"END:VCALENDAR"}));
    // With no master in the file, the first override stands in as the item and the second is
    // attached to it, hence one override and not two.
    ASSERT_EQ(calendar.items().size(), 1u);
    EXPECT_EQ(calendar.items()[0].overrides().size(), 1u);

    // Masters are taken before orphans, whatever the file order.
    const std::vector<CalendarItem> items = {
        itemFromLines({"UID:o", "RECURRENCE-ID;VALUE=DATE:20250501", "DTSTART;VALUE=DATE:20250501"}),
        itemFromLines({"UID:m", "DTSTART;VALUE=DATE:20250501", "RRULE:FREQ=DAILY"}),
        itemFromLines({"UID:m", "RECURRENCE-ID;VALUE=DATE:20250503", "DTSTART;VALUE=DATE:20250504"}),
        itemFromLines({"UID:m", "DTSTART;VALUE=DATE:20250601", "SUMMARY:Second master"})};
    // The slots run parallel to the input items. The orphan has a slot without a day, like a
    // master. The slot of the override takes its day from RECURRENCE-ID, 3 May, and not from the
    // start it was moved to, 4 May. A second master with the same UID gets no slot.
    const auto grouping = EventCalendar::groupItems(items);
    EXPECT_EQ(EventCalendar::groupMasters(items), grouping.masters);
    ASSERT_EQ(grouping.masters.size(), 2u);
    // "m" comes first although the orphan "o" stands ahead of it in the input.
    EXPECT_EQ(grouping.masters[0].uid(), "m");
    EXPECT_EQ(grouping.masters[0].overrides().size(), 1u);
    EXPECT_EQ(grouping.masters[1].uid(), "o");
    EXPECT_EQ(grouping.slots[0], (ICSSlot{"o", std::nullopt}));
    EXPECT_EQ(grouping.slots[2], (ICSSlot{"m", DayKey(2025, 5, 3)}));
    EXPECT_EQ(grouping.slots[3], std::nullopt);
}

TEST(EventCalendar, UpsertStampsAndNumbersInPlace) {
    EventCalendar calendar =
        loadedEvents(header() + event("a", "SEQUENCE:3") + event("b") + crlf({"END:VCALENDAR"}));
    CalendarItem changed = calendar.items()[0];
    changed.setTitle("Changed");
    // iCalendar times hold whole seconds, so the extra 700 is dropped and the stamps equal those
    // of kNow. The item replaces the old one where it stood, and its sequence goes from 3 to 4 so
    // that other programs see a newer version.
    calendar.upsert(changed, kNow + 700);
    EXPECT_EQ(calendar.items()[0].uid(), "a");
    EXPECT_EQ(calendar.items()[0].sequence(), 4);
    EXPECT_EQ(calendar.items()[0].lastModified(), kNow);
    EXPECT_EQ(calendar.items()[0].component().property("DTSTAMP")->value, "20250501T090000Z");

    // An item with an unknown UID goes to the end and keeps the sequence it came with; only a
    // change to an existing item raises the number.
    CalendarItem fresh = itemFromLines({"UID:new", "SEQUENCE:7", "DTSTART;VALUE=DATE:20250601"});
    calendar.upsert(fresh, kNow);
    EXPECT_EQ(calendar.items().back().uid(), "new");
    EXPECT_EQ(calendar.items().back().sequence(), 7);
}

TEST(EventCalendar, UpsertAdoptsOnlyUnknownZoneDefinitions) {
    EventCalendar calendar =
        loadedEvents(header() + crlf({"BEGIN:VTIMEZONE", "TZID:Europe/Paris", "END:VTIMEZONE"}) +
               event("a") + crlf({"END:VCALENDAR"}));
    auto zone = [](const char* tzid) {
        ICSComponent component("VTIMEZONE");
        component.entries.emplace_back(ICSProperty("TZID", {}, tzid));
        return component;
    };
    CalendarItem item = itemFromLines({"UID:z", "DTSTART;TZID=Asia/Tokyo:20250501T090000"});
    // The item brings two definitions along, one of which the calendar already has. Adding
    // Europe/Paris again would define the same TZID twice.
    item.setZoneDefinitions({zone("Europe/Paris"), zone("Asia/Tokyo")});
    calendar.upsert(item, kNow);
    // The definitions now belong to the calendar, and the item no longer carries them.
    EXPECT_TRUE(calendar.items().back().zoneDefinitions().empty());
    std::vector<std::string> tzids;
    // Each component found here has a TZID, which shows that events taken up as items are not
    // among the components of the root.
    for (const ICSComponent* component : calendar.root().components()) {
        tzids.push_back(component->property("TZID")->value);
    }
    EXPECT_EQ(tzids, (std::vector<std::string>{"Europe/Paris", "Asia/Tokyo"}));
}

TEST(EventCalendar, MergeAddsAndReplacesByVersion) {
    EventCalendar calendar = loadedEvents(header() + event("higher", "SEQUENCE:1") +
                                    event("later", "LAST-MODIFIED:20250101T000000Z") +
                                    event("neither") + crlf({"END:VCALENDAR"}));
    // "new" is added. "higher" is replaced because its sequence rises from 1 to 2, and "later"
    // because its LAST-MODIFIED moves from January to February while neither side has a sequence.
    // "neither" offers nothing newer, so the calendar keeps its own copy. That makes one added and
    // two replaced.
    const auto counts = calendar.merge({
        itemFromLines({"UID:new", "DTSTART;VALUE=DATE:20250501"}),
        itemFromLines({"UID:higher", "SEQUENCE:2", "DTSTART;VALUE=DATE:20250502"}),
        itemFromLines({"UID:later", "LAST-MODIFIED:20250201T000000Z", "DTSTART;VALUE=DATE:20250502"}),
        itemFromLines({"UID:neither", "DTSTART;VALUE=DATE:20250502"}),
    });
    EXPECT_EQ(counts, (EventCalendar::MergeCounts{1, 2}));
    EXPECT_EQ(calendar.item("higher")->when().firstDay(), DayKey(2025, 5, 2));
    EXPECT_EQ(calendar.item("neither")->when().firstDay(), DayKey(2025, 5, 1));
    EXPECT_EQ(calendar.item("higher")->sequence(), 2) << "merged items are not renumbered";
}

TEST(EventCalendar, RemoveTakesOverridesAndSlotsAlong) {
    EventCalendar calendar = loadedEvents(header() + event("s", "RRULE:FREQ=DAILY") +
                                    event("s", "RECURRENCE-ID;VALUE=DATE:20250503") + event("b") +
                                    crlf({"END:VCALENDAR"}));
    calendar.remove("s");
    EXPECT_EQ(calendar.encoded().find("UID:s"), std::string::npos);
    EXPECT_EQ(calendar.items().size(), 1u);
}

TEST(EventCalendar, UnsupportedCountCountsUnreadableRepetition) {
    // The CRLF inside the extra text gives one event two repetition properties. Two RRULE lines,
    // an RDATE, and a frequency of SECONDLY each count as unsupported; an EXDATE or a single daily
    // rule does not, which leaves three.
    const EventCalendar calendar =
        loadedEvents(header() + event("two", "RRULE:FREQ=DAILY\r\nRRULE:FREQ=WEEKLY") +
               event("rdate", "RRULE:FREQ=DAILY\r\nRDATE;VALUE=DATE:20250505") +
               event("bad", "RRULE:FREQ=SECONDLY") + event("ex", "EXDATE;VALUE=DATE:20250502") +
               event("fine", "RRULE:FREQ=DAILY") + crlf({"END:VCALENDAR"}));
    EXPECT_EQ(calendar.unsupportedCount(), 3);
}

TEST(EventCalendar, EqualityIgnoresRawLinesAndPlaces) {
    const EventCalendar a = loadedEvents(header() + event("a") + event("b") + crlf({"END:VCALENDAR"}));
    // NAME is folded here and unfolds to "Work", the name header() writes. The bytes differ but
    // the content does not, and equality looks at the content.
    const std::string refolded = crlf({"BEGIN:VCALENDAR", "VERSION:2.0", "X-DAYBROOK-ID:cal-1",
                                       "X-DAYBROOK-VERSION:1", "NAME:Wo", " rk"}) +
                                 event("a") + event("b") + crlf({"END:VCALENDAR"});
    EXPECT_EQ(a, loadedEvents(refolded));
    EventCalendar moved = a;
    moved.setName("Other");
    EXPECT_NE(a, moved);
}

TEST(EventCalendar, NameAndColourSettersRewriteTheirProperties) {
    EventCalendar calendar =
        loadedEvents(header() + crlf({"X-WR-CALNAME:Work", "COLOR:#FF0000CC", "END:VCALENDAR"}));
    // The last two digits of the eight are dropped and the rest is compared in lower case, so
    // #FF0000CC equals #ff0000.
    EXPECT_EQ(calendar.color(), EventColor("#ff0000"));
    // The semicolon needs a backslash in the file and has to lose it again on reading, as the last
    // check of this test shows.
    calendar.setName("A;B");
    calendar.setColor(EventColor("gold"));
    const std::string text = calendar.encoded();
    EXPECT_NE(text.find("NAME:A\\;B\r\n"), std::string::npos);
    EXPECT_NE(text.find("X-WR-CALNAME:A\\;B\r\n"), std::string::npos);
    EXPECT_NE(text.find("COLOR:gold\r\n"), std::string::npos);
    EXPECT_EQ(loadedEvents(text).name(), "A;B");
}

TEST(EventCalendar, HostileFileStaysBounded) {
    // 5,000 overrides of one series and a COUNT of a billion: grouping, writing and the
    // expansion must stay near linear.
    std::string text = header() + event("s", "RRULE:FREQ=DAILY;COUNT=1000000000");
    // Each pass uses another day, so none of the 5,000 overrides is a duplicate and all of them
    // must be attached to the series.
    for (int day = 0; day < 5000; ++day) {
        const DayKey key = DayKey(2025, 5, 1).adding(day);
        const std::string date = ICSText::dateText(key);
        text += crlf({"BEGIN:VEVENT", "UID:s", "RECURRENCE-ID;VALUE=DATE:" + date,
                      "DTSTART;VALUE=DATE:" + date, "END:VEVENT"});
    }
    text += crlf({"END:VCALENDAR"});
    const EventCalendar calendar = loadedEvents(text);
    EXPECT_EQ(calendar.items()[0].overrides().size(), 5000u);
    EXPECT_EQ(calendar.encoded(), text);
    // From May 2025 to 2060 a daily rule gives more than 12,000 dates, and COUNT would allow far
    // more. The expansion must stop at its limit and say so through isCut, so that a caller can
    // tell a shortened list from a complete one.
    const auto expanded = calendar.expansion({{2025, 1, 1}, {2060, 1, 1}}, Zone::gmt());
    EXPECT_EQ(expanded.occurrences.size(), EventCalendar::occurrenceLimit);
    EXPECT_TRUE(expanded.isCut);
}

}  // namespace
}  // namespace daybrook
