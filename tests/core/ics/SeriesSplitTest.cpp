/*
 * Splits small hand-written New York series at an occurrence that was moved or retitled on its
 * own, and compares the result with exact expected values. The edits imitate the editor: a copy of
 * the stored series gets the title and times of the occurrence as shown, so the split has to tell
 * the user's change from what that occurrence already had of its own. Results are checked on the
 * properties of the parts and, through libical, on the occurrences another reader finds in the
 * written bytes.
 */
#include "ics/SeriesSplit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "CrlfText.h"
#include "LibicalExpansion.h"
#include "core/CoreTestSupport.h"
#include "ics/EventCalendar.h"

namespace daybrook {
namespace {

const char* const kNewYork = "America/New_York";

// Mondays and Wednesdays at 09:00 in New York; the Wednesday 16 December occurrence moved
// to Thursday 17 December 11:00, the Monday 21 December one under its own title.
EventCalendar standups() {
    // The two changed occurrences differ from the series in one respect each: the moved one keeps
    // the title Standup, the retitled one keeps 09:00. A wrong carry-over of time or title
    // therefore shows up separately. The rule has no end, so an expansion needs a limit.
    const std::vector<std::string> lines = {"BEGIN:VCALENDAR",
                                            "X-DAYBROOK-ID:c",
                                            "BEGIN:VEVENT",
                                            "UID:s",
                                            "DTSTART;TZID=America/New_York:20261130T090000",
                                            "DTEND;TZID=America/New_York:20261130T093000",
                                            "RRULE:FREQ=WEEKLY;BYDAY=MO,WE",
                                            "SUMMARY:Standup",
                                            "END:VEVENT",
                                            "BEGIN:VEVENT",
                                            "UID:s",
                                            "RECURRENCE-ID;TZID=America/New_York:20261216T090000",
                                            "DTSTART;TZID=America/New_York:20261217T110000",
                                            "DTEND;TZID=America/New_York:20261217T113000",
                                            "SUMMARY:Standup",
                                            "END:VEVENT",
                                            "BEGIN:VEVENT",
                                            "UID:s",
                                            "RECURRENCE-ID;TZID=America/New_York:20261221T090000",
                                            "DTSTART;TZID=America/New_York:20261221T090000",
                                            "DTEND;TZID=America/New_York:20261221T093000",
                                            "SUMMARY:Planning",
                                            "END:VEVENT",
                                            "END:VCALENDAR"};
    return *EventCalendar::read(crlf(lines)).calendar();
}

// The occurrences libical reads from the calendar's bytes on the days, as
// "2026-12-17 11:00:00 Standup" in New York time.
std::vector<std::string> asLibicalSees(const EventCalendar& calendar, const DayKey& first,
                                       const DayKey& dayAfter) {
    // The window runs between midnights in UTC, while the texts show New York time. Midnight UTC
    // on 14 December is 19:00 on the 13th in New York; the meetings here start between 09:00 and
    // 12:00, which is 14:00 to 17:00 UTC, so they fall on the same date in both.
    const auto from = static_cast<int64_t>(utc(first.year(), first.month(), first.day()) /
                                           kMillisecondsPerSecond);
    const auto until = static_cast<int64_t>(utc(dayAfter.year(), dayAfter.month(), dayAfter.day()) /
                                            kMillisecondsPerSecond);
    std::vector<std::pair<int64_t, std::string>> seen;
    for (const SeenOccurrence& occurrence : expandWithLibical(calendar.encoded(), until)) {
        // The start of the window is included and its end is not. Occurrences before the window
        // are dropped here, since the series begin earlier than some windows do.
        if (occurrence.start >= from && occurrence.start < until) {
            const LocalDateTime wall(
                static_cast<Instant>(occurrence.start) * kMillisecondsPerSecond, zone(kNewYork));
            seen.emplace_back(occurrence.start, wall.description() + " " + occurrence.title);
        }
    }
    // After a split the occurrences come from two series and their changed occurrences, so they
    // are put in order of start, then text, before being compared with a fixed list.
    std::sort(seen.begin(), seen.end());
    std::vector<std::string> texts;
    for (const auto& [start, text] : seen) {
        texts.push_back(text);
    }
    return texts;
}

// The window opens on Monday 14 December so that it holds an occurrence before the splits on the
// 16th and 21st as well as the changed ones after.
std::vector<std::string> decemberAsLibicalSees(const EventCalendar& calendar) {
    return asLibicalSees(calendar, {2026, 12, 14}, {2027, 1, 1});
}

// One split and its expected outcome. The start and end are those of the occurrence as shown,
// which can lie on another day than the one opened.
struct SplitRow {
    const char* name;
    // The day the rule gives the occurrence, not the day it was moved to: the 16th for the one
    // shown on the 17th.
    DayKey opened;
    // What the editor hands over: the occurrence as it showed it, with the user's change.
    const char* title;
    LocalDateTime start;
    LocalDateTime end;
    const char* laterStart;  // the new series' DTSTART line
    // The occurrences of both series together, from 14 December to the end of the month.
    std::vector<std::string> december;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SplitRow. Without it a failing row would be printed as raw bytes.
void PrintTo(const SplitRow& row, std::ostream* out) {
    *out << row.name;
}

class SeriesSplitFromAChangedOccurrence : public testing::TestWithParam<SplitRow> {};

// Hands the calendar a copy of the series carrying the row's title and times, then looks up the
// new series by the UID that splitSeries returns. The start and rule are read from that series
// alone, the December list from the whole calendar.
TEST_P(SeriesSplitFromAChangedOccurrence, KeepsTheSeriesTimesAndEveryChangedOccurrence) {
    const SplitRow& row = GetParam();
    EventCalendar calendar = standups();
    CalendarItem edited = *calendar.item("s");
    edited.setTitle(row.title);
    // For the moved occurrence this puts 17 December 11:00 on a copy of a 09:00 series. Taken
    // literally, it would move the later meetings to 11:00 as well.
    edited.setWhen(ItemTime::timed(row.start, row.end, ItemZone::named(kNewYork)));

    const std::string uid = calendar.splitSeries("s", row.opened, edited, kNow);

    const CalendarItem& later = *calendar.item(uid);
    EXPECT_EQ(later.component().property("DTSTART")->line(), row.laterStart);
    // The rule has no COUNT or UNTIL to adjust, so the new series carries it unchanged.
    EXPECT_EQ(later.component().property("RRULE")->value, "FREQ=WEEKLY;BYDAY=MO,WE");
    EXPECT_EQ(decemberAsLibicalSees(calendar), row.december);
}

// A shift is measured from the shown time. In the first row 11:00 stays 11:00, so the series stays
// at 09:00 and only the title spreads. In the second, 11:00 becomes 12:00, so the 09:00 slots go
// to 10:00, while Planning, changed on its own, stays at 09:00. In the third, Planning is itself
// the occurrence edited and becomes Review with the later ones. In the last, a plain occurrence is
// edited and both changed ones after it keep their own time and title.
INSTANTIATE_TEST_SUITE_P(
    Rows, SeriesSplitFromAChangedOccurrence,
    testing::Values(
        SplitRow{
            "TitleOfTheMovedOne",
            {2026, 12, 16},
            "Standup, new room",
            at(2026, 12, 17, 11),
            at(2026, 12, 17, 11, 30),
            "DTSTART;TZID=America/New_York:20261216T090000",
            {"2026-12-14 09:00:00 Standup", "2026-12-17 11:00:00 Standup, new room",
             "2026-12-21 09:00:00 Planning", "2026-12-23 09:00:00 Standup, new room",
             "2026-12-28 09:00:00 Standup, new room", "2026-12-30 09:00:00 Standup, new room"}},
        SplitRow{"TimeOfTheMovedOneAnHourLater",
                 {2026, 12, 16},
                 "Standup",
                 at(2026, 12, 17, 12),
                 at(2026, 12, 17, 12, 30),
                 "DTSTART;TZID=America/New_York:20261216T100000",
                 {"2026-12-14 09:00:00 Standup", "2026-12-17 12:00:00 Standup",
                  "2026-12-21 09:00:00 Planning", "2026-12-23 10:00:00 Standup",
                  "2026-12-28 10:00:00 Standup", "2026-12-30 10:00:00 Standup"}},
        SplitRow{"TitleOfTheRetitledOne",
                 {2026, 12, 21},
                 "Review",
                 at(2026, 12, 21, 9),
                 at(2026, 12, 21, 9, 30),
                 "DTSTART;TZID=America/New_York:20261221T090000",
                 {"2026-12-14 09:00:00 Standup", "2026-12-17 11:00:00 Standup",
                  "2026-12-21 09:00:00 Review", "2026-12-23 09:00:00 Review",
                  "2026-12-28 09:00:00 Review", "2026-12-30 09:00:00 Review"}},
        SplitRow{
            "TitleOfAPlainOneBefore",
            {2026, 12, 14},
            "Standup, new room",
            at(2026, 12, 14, 9),
            at(2026, 12, 14, 9, 30),
            "DTSTART;TZID=America/New_York:20261214T090000",
            {"2026-12-14 09:00:00 Standup, new room", "2026-12-17 11:00:00 Standup",
             "2026-12-21 09:00:00 Planning", "2026-12-23 09:00:00 Standup, new room",
             "2026-12-28 09:00:00 Standup, new room", "2026-12-30 09:00:00 Standup, new room"}}),
    [](const testing::TestParamInfo<SplitRow>& info) { return std::string(info.param.name); });

// The moved occurrence stays the new series' changed occurrence, named by its own slot.
TEST(SeriesSplit, TheMovedOccurrenceStaysMovedUnderItsSlot) {
    EventCalendar calendar = standups();
    CalendarItem edited = *calendar.item("s");
    edited.setTitle("Standup, new room");
    edited.setWhen(
        ItemTime::timed(at(2026, 12, 17, 11), at(2026, 12, 17, 11, 30), ItemZone::named(kNewYork)));

    // The parts are examined directly here, without being stored in the calendar.
    const SeriesSplit parts = SeriesSplit::of(*calendar.item("s"), {2026, 12, 16}, edited, kNow);

    // The occurrences of the 16th and 21st both lie on or after the split day and go along. The
    // check is fatal because the first is indexed next.
    ASSERT_EQ(parts.later.overrides().size(), 2u);
    const CalendarItem& moved = parts.later.overrides()[0];
    // The slot keeps the rule's time, 09:00 on the 16th, while DTSTART holds the moved one.
    // Readers match a changed occurrence to its series by this slot, so with the moved time here
    // it would no longer replace the 09:00 occurrence.
    EXPECT_EQ(moved.component().property("RECURRENCE-ID")->line(),
              "RECURRENCE-ID;TZID=America/New_York:20261216T090000");
    EXPECT_EQ(moved.component().property("DTSTART")->line(),
              "DTSTART;TZID=America/New_York:20261217T110000");
    EXPECT_EQ(moved.title(), "Standup, new room");
    // A changed occurrence belongs to the series whose UID it bears, so it has to take the new one
    // along with the series.
    EXPECT_EQ(moved.uid(), parts.later.uid());
    EXPECT_EQ(parts.later.title(), "Standup, new room");
    // Fatal because the earlier part is dereferenced below; it exists here since occurrences
    // precede the split day.
    ASSERT_TRUE(parts.earlier);
    // UNTIL is inclusive, so it lies one second before the split slot: 09:00 in New York on 16
    // December is 14:00:00 UTC, which gives 13:59:59. The last occurrence left is Monday the 14th.
    EXPECT_EQ(parts.earlier->component().property("RRULE")->value,
              "FREQ=WEEKLY;BYDAY=MO,WE;UNTIL=20261216T135959Z");
    EXPECT_TRUE(parts.earlier->overrides().empty());
}

// Edited for all events from its first occurrence, moved on its own: the series keeps its
// time and its UID, the first occurrence stays moved with the edit.
TEST(SeriesSplit, AllEventsFromTheMovedFirstOccurrence) {
    // COUNT=6 gives 30 November and 2, 7, 9, 14 and 16 December. The first is shown on 1 December
    // at 11:00.
    const std::vector<std::string> lines = {"BEGIN:VCALENDAR",
                                            "X-DAYBROOK-ID:c",
                                            "BEGIN:VEVENT",
                                            "UID:s",
                                            "DTSTART;TZID=America/New_York:20261130T090000",
                                            "DTEND;TZID=America/New_York:20261130T093000",
                                            "RRULE:FREQ=WEEKLY;BYDAY=MO,WE;COUNT=6",
                                            "SUMMARY:Standup",
                                            "END:VEVENT",
                                            "BEGIN:VEVENT",
                                            "UID:s",
                                            "RECURRENCE-ID;TZID=America/New_York:20261130T090000",
                                            "DTSTART;TZID=America/New_York:20261201T110000",
                                            "DTEND;TZID=America/New_York:20261201T113000",
                                            "SUMMARY:Standup",
                                            "END:VEVENT",
                                            "END:VCALENDAR"};
    EventCalendar calendar = *EventCalendar::read(crlf(lines)).calendar();
    const CalendarItem& series = *calendar.item("s");
    CalendarItem edited = series;
    edited.setTitle("Standup, new room");
    // This is the time the occurrence already showed, so only the title changes and the series
    // should not shift.
    edited.setWhen(
        ItemTime::timed(at(2026, 12, 1, 11), at(2026, 12, 1, 11, 30), ItemZone::named(kNewYork)));

    // The edited series is stored under the same UID, so it replaces the old one and no second
    // series appears.
    calendar.upsert(SeriesSplit::editedFrom(series, {2026, 11, 30}, edited), kNow);

    const CalendarItem& after = *calendar.item("s");
    EXPECT_EQ(after.component().property("DTSTART")->line(),
              "DTSTART;TZID=America/New_York:20261130T090000");
    // The count stays at six because nothing is split off: the moved first occurrence still uses
    // up one of them.
    EXPECT_EQ(after.component().property("RRULE")->value, "FREQ=WEEKLY;BYDAY=MO,WE;COUNT=6");
    // The window closes before 17 December, just after the sixth occurrence. Nothing is listed for
    // 30 November, as its slot is shown on 1 December instead.
    EXPECT_EQ(
        asLibicalSees(calendar, {2026, 11, 30}, {2026, 12, 17}),
        (std::vector<std::string>{
            "2026-12-01 11:00:00 Standup, new room", "2026-12-02 09:00:00 Standup, new room",
            "2026-12-07 09:00:00 Standup, new room", "2026-12-09 09:00:00 Standup, new room",
            "2026-12-14 09:00:00 Standup, new room", "2026-12-16 09:00:00 Standup, new room"}));
}

}  // namespace
}  // namespace daybrook
