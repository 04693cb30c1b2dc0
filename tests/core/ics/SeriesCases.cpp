/*
 * Builds random but repeatable calendar series with an edit that starts at one occurrence, and
 * checks what the edit left behind. SeriesCase::make derives the calendar text, the split day and
 * the edit from a case number, and edited() turns the series' master item into what a user would
 * save from that occurrence. splitFaults then expands the text before the edit and the texts after
 * it with libical and returns every difference it finds as a sentence. CaseForm sits under both
 * halves and translates a day and a minute into property text or seconds for the four ways a start
 * can be written.
 */
#include "SeriesCases.h"

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "LibicalExpansion.h"
#include "days/Arithmetic.h"
#include "days/LocalDateTime.h"
#include "days/Zone.h"
#include "ics/EventCalendar.h"

namespace daybrook {

namespace {

// Days of a series that are compared: more for yearly series, which have few.
constexpr int64_t kHorizonDays = 400;
// 1500 days hold five yearly occurrences, the fifth being 1461 days after the first. That is just
// enough for make to consider giving such a series a COUNT or UNTIL.
constexpr int64_t kYearlyHorizonDays = 1500;
// Comparison stops this many days before the horizon. Moves of up to two days and shifts of one
// day could otherwise carry an occurrence over the horizon in only one of the two expansions.
constexpr int64_t kComparedMargin = 10;
// Three of these zones change their clocks, on both hemispheres, and Tokyo does not. make draws an
// index below 4, so the length of the list is fixed there.
const char* const kZones[] = {"America/New_York", "Europe/Berlin", "Asia/Tokyo",
                              "Australia/Sydney"};
// Indexed by the numeric value of SeriesCase::Form, so the order must follow that enum. The same
// holds for kEdits and SeriesCase::Edit.
const char* const kForms[] = {"all-day", "floating", "UTC", "zoned"};
const char* const kEdits[] = {"title", "start time", "rule", "calendar"};
// Minutes since midnight. A start at 23:00 with a length of 5400 seconds ends at 00:30 on the next
// day, so the end day can differ from the start day. make relies on there being five entries.
const int64_t kStartMinutes[] = {0, 9 * 60, 10 * 60, 17 * 60 + 30, 23 * 60};

// The lines of properties the editor does not show; each must stay on the new series.
const std::vector<std::string>& keptLines() {
    static const std::vector<std::string> lines = {"CATEGORIES:Sport,Health",
                                                   "CLASS:PRIVATE",
                                                   "PRIORITY:3",
                                                   "URL:https://example.org/yoga",
                                                   "ORGANIZER:mailto:coach@example.org",
                                                   "ATTENDEE;CN=Me:mailto:me@example.org",
                                                   "X-TEST-MARK:kept",
                                                   "BEGIN:VALARM",
                                                   "TRIGGER:-PT15M"};
    return lines;
}

// Expects a value from 0 to 99; only values below 10 get a leading zero.
std::string twoDigits(int64_t value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

std::string dateText(const DayKey& day) {
    return std::to_string(day.year()) + twoDigits(day.month()) + twoDigits(day.day());
}

// LocalDateTime counts minutes from midnight, so minute 1050 is split into 17 and 30 and gives
// T173000.
std::string wallText(const LocalDateTime& time) {
    return dateText(time.day) + "T" + twoDigits(time.minute / 60) + twoDigits(time.minute % 60) +
           twoDigits(time.second);
}

// The source of every random choice in a case. Each draw moves the engine on, so adding, removing
// or reordering draws changes what later draws give for the same case number.
struct Picker {
    std::mt19937_64 engine;
    int64_t below(int64_t count) {
        // Gives 0 to count - 1, so count must be at least 1. The standard does not fix how the
        // distribution uses the engine, so a case number can mean a different case with another
        // standard library.
        return std::uniform_int_distribution<int64_t>(0, count - 1)(engine);
    }
    bool chance(int percent) { return below(100) < percent; }
};

class CaseForm {
public:
    explicit CaseForm(const SeriesCase& series) : series_(series) {}

    bool isTimed() const { return series_.form != SeriesCase::Form::allDay; }
    // Dereferences the lookup directly, so zoneName must be a name that Zone knows. Forms without
    // a zone of their own carry UTC there.
    Zone zone() const { return *Zone::named(series_.zoneName); }

    // ";VALUE=DATE:…", ":…Z", ";TZID=…:…" for a start on the day at the minute.
    std::string value(const DayKey& day, int64_t minute) const {
        const LocalDateTime time(day, minute, 0);
        switch (series_.form) {
            case SeriesCase::Form::allDay:
                return ";VALUE=DATE:" + dateText(day);
            case SeriesCase::Form::floating:
                return ":" + wallText(time);
            case SeriesCase::Form::utc:
                return ":" + wallText(time) + "Z";
            case SeriesCase::Form::named:
                return ";TZID=" + series_.zoneName + ":" + wallText(time);
        }
        return {};
    }
    std::string endValue(const DayKey& day, int64_t minute, int64_t length) const {
        if (!isTimed()) {
            // DTEND is exclusive, so a one-day event ends on the following day. The length is not
            // used for all-day events.
            return ";VALUE=DATE:" + dateText(day.adding(1));
        }
        // The length is in seconds and is added to the wall clock: 17:30 plus 5400 gives 19:00.
        // Seconds are not passed on, so lengths must be whole minutes.
        const LocalDateTime end = LocalDateTime(day, minute, 0).adding(length);
        return value(end.day, end.minute);
    }
    // The seconds libical gives for the start on the day at the minute.
    int64_t seconds(const DayKey& day, int64_t minute) const {
        const LocalDateTime time(day, minute, 0);
        switch (series_.form) {
            case SeriesCase::Form::allDay:
                return day.dayNumber() * kSecondsPerDay;
            case SeriesCase::Form::floating:
            case SeriesCase::Form::utc:
                // A floating time is read as if it were UTC, so 09:00 gives the same number in
                // both forms. Only the named form below goes through a zone, where 09:00 in New
                // York in January becomes 14:00 UTC.
                return time.wallClockSeconds();
            case SeriesCase::Form::named:
                return static_cast<int64_t>(time.date(zone()) / kMillisecondsPerSecond);
        }
        return 0;
    }
    // UNTIL naming the occurrence on the day (inclusive).
    std::string until(const DayKey& day) const {
        switch (series_.form) {
            case SeriesCase::Form::allDay:
                return dateText(day);
            case SeriesCase::Form::floating:
                return wallText(LocalDateTime(day, series_.startMinute, 0));
            case SeriesCase::Form::utc:
                return wallText(LocalDateTime(day, series_.startMinute, 0)) + "Z";
            case SeriesCase::Form::named:
                // A start with a TZID needs its UNTIL in UTC, so the wall time is turned into an
                // instant and written out again in GMT. 23:00 on 10 January in New York becomes
                // 20260111T040000Z, a day later than the occurrence it names.
                return wallText(LocalDateTime(
                           LocalDateTime(day, series_.startMinute, 0).date(zone()), Zone::gmt())) +
                       "Z";
        }
        return {};
    }

private:
    // Only a reference, so the series must outlive this object. make relies on that: it creates
    // the form before startMinute is set, and until() reads the value that is there when it is
    // called.
    const SeriesCase& series_;
};

// Walks from the first of the month to its first Monday, which is weekday 2, and adds a week.
// January 2026 starts on a Thursday, so the Mondays are the 5th and the 12th and the result is the
// 12th, even for a later day passed in.
DayKey secondMonday(const DayKey& inMonth) {
    DayKey day(inMonth.year(), inMonth.month(), 1);
    while (RecurrenceRule::weekdayOfDayNumber(day.dayNumber()) != 2) {
        day = day.adding(1);
    }
    return day.adding(7);
}

// May move `first`, so that the start of the series is itself an occurrence of the rule. Callers
// must use the day only after this call.
std::string ruleFor(Picker& pick, DayKey& first) {
    static const char* const codes[] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};
    switch (pick.below(5)) {
        case 0:
            return "FREQ=DAILY" + (pick.chance(30)
                                       ? ";INTERVAL=" + std::to_string(2 + pick.below(2))
                                       : std::string());
        case 1: {
            const int weekday = RecurrenceRule::weekdayOfDayNumber(first.dayNumber());
            // The weekday of the first day is always included. The second draw may hit the same
            // weekday, and the set then leaves a single code. Codes are indexed from 0, weekdays
            // from 1.
            std::set<int> days = {weekday, 1 + static_cast<int>(pick.below(7))};
            std::string list;
            for (int day : days) {
                list += (list.empty() ? "" : ",") + std::string(codes[day - 1]);
            }
            return "FREQ=WEEKLY;BYDAY=" + list;
        }
        case 2:
            // Days after the 28th do not exist in every month, and the series would skip those
            // months.
            first = DayKey(first.year(), first.month(), std::min<int64_t>(first.day(), 28));
            return "FREQ=MONTHLY;BYMONTHDAY=" + std::to_string(first.day());
        case 3:
            first = secondMonday(first);
            return "FREQ=MONTHLY;BYDAY=2MO";
        default:
            return "FREQ=YEARLY";
    }
}

// The recurrence days of a series text, read by the program itself.
std::vector<DayKey> seriesDays(const std::string& text, const std::string& uid, const DayKey& first,
                               int64_t horizonDays, const Zone& zone) {
    // The rule is expanded by the program so that make can pick real days by position. That needs
    // the days sorted and without duplicates, as done below.
    EventCalendarLoad load = EventCalendar::read(text);
    std::vector<DayKey> days;
    for (const Occurrence& occurrence :
         load.calendar()->occurrences({first.adding(-2), first.adding(horizonDays)}, zone)) {
        if (occurrence.itemID.str() == uid) {
            days.push_back(occurrence.recurrenceDay);
        }
    }
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    return days;
}

// Each event must already end with a line break, as the text from lines() does.
std::string calendarText(const std::vector<std::string>& events) {
    std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Tests//Series//EN\r\n";
    for (const std::string& event : events) {
        text += event;
    }
    return text + "END:VCALENDAR\r\n";
}

std::string lines(const std::vector<std::string>& list) {
    std::string text;
    for (const std::string& line : list) {
        text += line + "\r\n";
    }
    return text;
}

}  // namespace

// Works in a fixed order: form and zone, rule and first day, an expansion without an end, then
// COUNT or UNTIL, exceptions, overrides and finally the edit. Later steps index into the expanded
// days, so the list is cut whenever the end shortens the series.
SeriesCase SeriesCase::make(uint64_t number) {
    Picker pick{std::mt19937_64(number)};
    SeriesCase series;
    series.number = number;
    series.uid = "series-" + std::to_string(number) + "@tests";
    series.form = static_cast<Form>(pick.below(4));
    // Only a zoned series draws a zone; the other forms use up no random number here.
    series.zoneName = series.form == Form::named ? kZones[pick.below(4)] : "UTC";
    const CaseForm form(series);
    // Up to 329 days after 5 January 2026, so the last possible day is 30 November 2026.
    DayKey first = DayKey(2026, 1, 5).adding(pick.below(330));
    const std::string rule = ruleFor(pick, first);
    series.firstDay = first;
    // Compares the whole rule text, which works because the yearly rule is drawn without any
    // further parts and the end is added only later.
    series.horizonDays = rule == "FREQ=YEARLY" ? kYearlyHorizonDays : kHorizonDays;
    series.startMinute = form.isTimed() ? kStartMinutes[pick.below(5)] : 0;
    const int64_t length = form.isTimed() ? (pick.chance(50) ? 3600 : 5400) : kSecondsPerDay;
    series.length = length;

    const std::vector<std::string> head = {
        "BEGIN:VEVENT",
        "UID:" + series.uid,
        "DTSTAMP:20260101T000000Z",
        "DTSTART" + form.value(first, series.startMinute),
        "DTEND" + form.endValue(first, series.startMinute, length),
        "SUMMARY:Yoga"};
    std::vector<std::string> tail = keptLines();
    // Puts both lines between BEGIN:VALARM and TRIGGER, which leaves the last kept line where it
    // was and completes the alarm.
    tail.insert(tail.end() - 1, {"ACTION:DISPLAY", "DESCRIPTION:Reminder"});
    tail.push_back("END:VALARM");
    tail.push_back("END:VEVENT");
    // Expanded without COUNT or UNTIL on purpose: the end is chosen from the days that the open
    // series really has.
    std::vector<DayKey> days = seriesDays(
        calendarText({lines(head) + "RRULE:" + rule + "\r\n" + lines(tail)}), series.uid, first,
        series.horizonDays, series.form == Form::named ? form.zone() : Zone::gmt());

    std::string end;
    const int64_t reach = std::min<int64_t>(static_cast<int64_t>(days.size()), 30);
    // With fewer than five days the series stays open. From five on, `reach - 3` is at least 2, so
    // the draw for UNTIL has a valid range.
    switch (reach < 5 ? 2 : pick.below(3)) {
        case 0: {
            // 4 to 25 occurrences. The count can exceed the days inside the horizon, for instance
            // for a yearly series, and the list then keeps its size.
            const int64_t count = 4 + pick.below(22);
            end = ";COUNT=" + std::to_string(count);
            days.resize(std::min<std::size_t>(days.size(), count));
            break;
        }
        case 1: {
            // An index from 3 to `reach - 1`, so at least four days remain. UNTIL includes the day
            // it names, which is why `last + 1` days are kept.
            const int64_t last = 3 + pick.below(reach - 3);
            end = ";UNTIL=" + form.until(days[last]);
            days.resize(last + 1);
            break;
        }
        default:
            break;
    }
    const int64_t shown = std::min<int64_t>(static_cast<int64_t>(days.size()), 30);
    // Now and then from the first occurrence: an edit of all events.
    const int64_t split = pick.chance(10) ? 0 : 1 + pick.below(shown - 1);
    series.splitDay = days[split];

    std::vector<std::string> event = head;
    event.push_back("RRULE:" + rule + end);
    // The split day is marked as taken at first, so it is never deleted and the edit has an
    // occurrence to start from.
    std::set<int64_t> taken = {split};
    std::vector<std::string> overrides;
    for (int64_t count = pick.below(4); count > 0; --count) {
        const int64_t index = pick.below(shown);
        // A day drawn twice is simply skipped, so there may be fewer exceptions than the draw of
        // up to three suggests.
        if (taken.insert(index).second) {
            event.push_back("EXDATE" + form.value(days[index], series.startMinute));
        }
    }
    // The split day becomes available again, because it may be changed even though it may not be
    // deleted. Deleted days stay taken and get no override.
    taken.erase(split);
    for (int64_t count = pick.below(4); count > 0; --count) {
        // Often the split day itself, so that splits start from moved and retitled
        // occurrences.
        const int64_t index = pick.chance(40) ? split : pick.below(shown);
        if (!taken.insert(index).second) {
            continue;
        }
        const DayKey day = days[index];
        DayKey movedDay = day;
        int64_t movedMinute = series.startMinute;
        switch (pick.below(3)) {
            case 0:
                // Moves the start one to almost three hours later but never past 22:00, which
                // keeps it on the same day. A start at 17:30 lands between 18:30 and 20:29, while
                // one at 23:00 moves back to 22:00. All-day events keep their time, so only the
                // title changes.
                movedMinute = form.isTimed()
                                  ? std::min<int64_t>(movedMinute + 60 + pick.below(120), 22 * 60)
                                  : movedMinute;
                break;
            case 1:
                movedDay = day.adding(1 + pick.below(2));
                break;
            default:
                break;
        }
        // Remembered because the user then sees the changed occurrence, so title, day and time of
        // the edit start from there and not from the series.
        if (index == split) {
            series.splitDayChanged = Changed{movedDay, movedMinute};
        }
        // RECURRENCE-ID names the original day and minute, DTSTART the moved ones. The title uses
        // the original day as well, which shownTitle relies on.
        overrides.push_back(lines({"BEGIN:VEVENT", "UID:" + series.uid, "DTSTAMP:20260101T000000Z",
                                   "RECURRENCE-ID" + form.value(day, series.startMinute),
                                   "DTSTART" + form.value(movedDay, movedMinute),
                                   "DTEND" + form.endValue(movedDay, movedMinute, length),
                                   "SUMMARY:Changed " + dateText(day), "END:VEVENT"}));
    }
    std::vector<std::string> events = {lines(event) + lines(tail)};
    events.insert(events.end(), overrides.begin(), overrides.end());
    series.text = calendarText(events);

    series.edit = static_cast<Edit>(pick.below(4));
    series.title = "Yoga";
    series.newStartMinute = series.startMinute;
    switch (series.edit) {
        case Edit::title:
        case Edit::calendar:
            series.title = "Yoga, new";
            break;
        case Edit::startTime:
            // The index moves on by 1 to 4 places modulo 5, so it never comes back to the same
            // time. From 09:00 at index 1, a draw of 3 gives 5, which wraps to 0 and midnight.
            if (form.isTimed()) {
                // Another of the start times, none of which a daylight-saving change skips
                // or repeats in the zones used.
                series.newStartMinute =
                    kStartMinutes[(std::find(std::begin(kStartMinutes), std::end(kStartMinutes),
                                             series.startMinute) -
                                   std::begin(kStartMinutes) + 1 + pick.below(4)) %
                                  5];
            } else if (rule == "FREQ=DAILY") {
                // Only a plain daily rule still fits every occurrence after a shift by one day;
                // the other rules are tied to weekdays or dates, or have gaps between their days.
                series.shiftDays = 1;
            } else {
                // The edit keeps its startTime label here, although what changes is the title.
                series.title = "Yoga, new";
            }
            break;
        case Edit::rule:
            // Every second day or week, without an end. The later series therefore drops the COUNT
            // or UNTIL of the old one.
            series.newRule =
                RepeatSpec(pick.chance(50) ? RepeatSpec::Unit::day : RepeatSpec::Unit::week, 2, {},
                           {}, {}, RepeatSpec::End::never(), 2);
            break;
    }
    return series;
}

// Includes the case number, from which make can build the same case again. The local stream hides
// the member of the same name, hence `this->text`.
std::string SeriesCase::description() const {
    std::ostringstream text;
    text << "case " << number << ": " << kForms[static_cast<int>(form)] << " " << zoneName
         << ", split on " << splitDay.description() << ", edit of the "
         << kEdits[static_cast<int>(edit)] << "\n"
         << this->text;
    return text.str();
}

std::string SeriesCase::shownTitle() const {
    return splitDayChanged ? "Changed " + dateText(splitDay) : "Yoga";
}

// In seconds, and negative when the new start is earlier. From 09:00 to 17:30 it is 510 minutes,
// or 30600.
int64_t SeriesCase::startShift() const {
    return form == Form::allDay ? shiftDays * kSecondsPerDay : (newStartMinute - startMinute) * 60;
}

// Starts from what the split occurrence shows, which may be moved or retitled, and applies the
// edit on top. The master is copied, so fields that are not set here keep its values.
CalendarItem SeriesCase::edited(const CalendarItem& master) const {
    CalendarItem item = master;
    item.setTitle(editsTitle() ? title : shownTitle());
    const DayKey shownDay = splitDayChanged ? splitDayChanged->day : splitDay;
    if (const ItemTime::Timed* timed = master.when().timedSpan()) {
        const LocalDateTime shown(shownDay, splitDayChanged ? splitDayChanged->minute : startMinute,
                                  0);
        // The shift is added instead of setting the new time directly. If a 09:00 series has its
        // split occurrence moved to 10:30 and the edit takes 09:00 to 17:30, the result is 19:00.
        const LocalDateTime start = shown.adding(startShift());
        item.setWhen(ItemTime::timed(start, start.adding(length), timed->zone));
    } else {
        // The distance between first and last day is kept, so a shift moves both ends together.
        const int64_t span =
            master.when().lastDay().dayNumber() - master.when().firstDay().dayNumber();
        item.setWhen(
            ItemTime::allDay(shownDay.adding(shiftDays), shownDay.adding(shiftDays + span)));
    }
    if (newRule) {
        item.setRepeat(RepeatSetting::rule(*newRule));
    }
    return item;
}

namespace {

// An occurrence without its UID: which half holds it is told by `isLater`.
struct Shown {
    bool isLater = false;
    int64_t recurrence = 0;
    int64_t start = 0;
    int64_t length = 0;
    std::string title;
    bool isOverride = false;
    // Compares the fields in the order they are declared. The sorts, set differences and searches
    // in splitFaults depend on this, and the brace lists there fill the fields in the same order.
    auto operator<=>(const Shown&) const = default;
};

std::string describe(const Shown& shown) {
    std::ostringstream text;
    text << (shown.isLater ? "later" : "earlier") << " rec=" << shown.recurrence
         << " start=" << shown.start << " len=" << shown.length << " '" << shown.title << "'"
         << (shown.isOverride ? " changed" : "");
    return text.str();
}

// Long lines in calendar files are folded: a line break followed by one space or tab continues the
// line. Removing these lets properties be compared as whole lines.
std::string unfolded(const std::string& text) {
    std::string result;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text.compare(at, 3, "\r\n ") == 0 || text.compare(at, 3, "\r\n\t") == 0) {
            // Skips two of the three characters; the loop's own increment skips the third.
            at += 2;
            continue;
        }
        result += text[at];
    }
    return result;
}

// The lines of the later series' master VEVENT.
std::vector<std::string> masterLines(const std::vector<std::string>& texts,
                                     const std::string& uid) {
    // Returns the first event with the UID that is not an override, or an empty list if there is
    // none. splitFaults then reports every kept line as lost.
    for (const std::string& text : texts) {
        std::istringstream stream(unfolded(text));
        std::vector<std::string> event;
        bool inside = false;
        int depth = 0;
        for (std::string line; std::getline(stream, line);) {
            // getline stops at the line feed, so the carriage return is still there and would
            // spoil every exact comparison.
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            if (line == "BEGIN:VEVENT") {
                inside = true;
                event.clear();
            }
            if (inside) {
                // Counts nested components so that the end of an alarm does not end the event:
                // VEVENT gives 1, VALARM 2, END:VALARM 1 and END:VEVENT 0.
                depth += line.starts_with("BEGIN:") ? 1 : line.starts_with("END:") ? -1 : 0;
                event.push_back(line);
            }
            if (inside && depth == 0) {
                inside = false;
                const bool ofUID =
                    std::find(event.begin(), event.end(), "UID:" + uid) != event.end();
                const bool isOverride = std::any_of(event.begin(), event.end(), [](const auto& l) {
                    return l.starts_with("RECURRENCE-ID");
                });
                if (ofUID && !isOverride) {
                    return event;
                }
            }
        }
    }
    return {};
}

}  // namespace

// An empty result means that no difference was found. `after` holds all calendar texts left by the
// edit, because moving to another calendar puts the later series into a text of its own.
std::vector<std::string> splitFaults(const SeriesCase& series,
                                     const std::vector<std::string>& after) {
    std::vector<std::string> faults;
    const CaseForm form(series);
    const int64_t horizon = form.seconds(series.firstDay.adding(series.horizonDays), 0);
    const DayKey lastCompared = series.firstDay.adding(series.horizonDays - kComparedMargin);
    const DayKey& day = series.splitDay;

    std::vector<SeenOccurrence> seenAfter;
    for (const std::string& text : after) {
        const std::vector<SeenOccurrence> seen = expandWithLibical(text, horizon);
        seenAfter.insert(seenAfter.end(), seen.begin(), seen.end());
    }
    std::set<std::string> uids;
    for (const SeenOccurrence& seen : seenAfter) {
        uids.insert(seen.uid);
    }
    uids.erase(series.uid);
    // An edit from the first occurrence leaves nothing for an earlier half, so the series is
    // changed in place and keeps its UID. A change of calendar is the exception and gives a new
    // UID even then.
    const bool editsAll =
        series.splitDay == series.firstDay && series.edit != SeriesCase::Edit::calendar;
    if (uids.size() != (editsAll ? 0u : 1u)) {
        faults.push_back("expected " + std::string(editsAll ? "no" : "one") +
                         " new series, found " + std::to_string(uids.size()));
        // Further comparison needs exactly one known later series; with none, `uids.begin()` could
        // not be dereferenced.
        return faults;
    }
    const std::string laterUID = editsAll ? series.uid : *uids.begin();

    std::vector<Shown> expected;
    std::set<DayKey> deleted;
    std::map<DayKey, SeenOccurrence> changed;
    // The expected result is derived from the series before the edit: days before the split stay
    // as they are, and the rest are moved to the later half.
    for (const SeenOccurrence& seen : expandWithLibical(series.text, horizon)) {
        if (seen.recurrenceDay > lastCompared) {
            continue;
        }
        if (seen.isOverride) {
            changed.emplace(seen.recurrenceDay, seen);
        }
        if (seen.recurrenceDay < day) {
            expected.push_back(
                {false, seen.recurrence, seen.start, seen.length, seen.title, seen.isOverride});
            continue;
        }
        const DayKey newDay = seen.recurrenceDay.adding(series.shiftDays);
        const int64_t recurrence = form.seconds(newDay, series.newStartMinute);
        // Later changes by the user keep their own start, length and title. Only the recurrence
        // they belong to moves to the new day and time.
        if (seen.isOverride && seen.recurrenceDay > day) {
            expected.push_back({true, recurrence, seen.start, seen.length, seen.title, true});
            continue;
        }
        if (seen.isOverride) {
            // The occurrence the edit started from stays as changed, with the edit.
            const LocalDateTime start =
                LocalDateTime(series.splitDayChanged->day, series.splitDayChanged->minute, 0)
                    .adding(series.startShift());
            expected.push_back({true, recurrence, form.seconds(start.day, start.minute),
                                series.length, series.editsTitle() ? series.title : seen.title,
                                true});
            continue;
        }
        // An unchanged occurrence starts exactly at its recurrence, so the same number is used
        // twice.
        expected.push_back({true, recurrence, recurrence, series.length, series.title, false});
    }
    {
        EventCalendarLoad load = EventCalendar::read(series.text);
        // Zoned and UTC series need a zone to turn the deleted instants into days; floating and
        // all-day ones already name a day.
        const bool zoned =
            series.form == SeriesCase::Form::utc || series.form == SeriesCase::Form::named;
        deleted = load.calendar()
                      ->item(series.uid)
                      ->excludedDays(zoned ? std::optional<Zone>(form.zone()) : std::nullopt);
    }

    std::vector<Shown> actual;
    std::map<std::pair<bool, DayKey>, int> perDay;
    for (const SeenOccurrence& seen : seenAfter) {
        const bool isLater = seen.uid == laterUID;
        // The later half is shifted, so its limit moves too. Otherwise its last expected
        // occurrence would be cut off and reported as missing.
        if (seen.recurrenceDay > lastCompared.adding(isLater ? series.shiftDays : 0)) {
            continue;
        }
        // Counted separately for each half, so a day shown in both is not reported here but by the
        // next check.
        if (++perDay[{isLater, seen.recurrenceDay}] > 1) {
            faults.push_back("shown twice: " + seen.recurrenceDay.description());
        }
        if (!isLater && seen.recurrenceDay >= day) {
            faults.push_back("the old series goes on: " + seen.recurrenceDay.description());
        }
        actual.push_back(
            {isLater, seen.recurrence, seen.start, seen.length, seen.title, seen.isOverride});
    }
    // set_difference and binary_search below need both lists in the same order.
    std::sort(expected.begin(), expected.end());
    std::sort(actual.begin(), actual.end());

    if (!series.newRule) {
        std::vector<Shown> missing;
        std::vector<Shown> extra;
        std::set_difference(expected.begin(), expected.end(), actual.begin(), actual.end(),
                            std::back_inserter(missing));
        std::set_difference(actual.begin(), actual.end(), expected.begin(), expected.end(),
                            std::back_inserter(extra));
        for (const Shown& shown : missing) {
            faults.push_back("missing: " + describe(shown));
        }
        for (const Shown& shown : extra) {
            faults.push_back("unexpected: " + describe(shown));
        }
    } else {
        // A new rule decides which days the later series has; what it has must keep what
        // the user did: before the day as before, deleted days deleted, changes kept.
        for (const Shown& shown : expected) {
            if (!shown.isLater && !std::binary_search(actual.begin(), actual.end(), shown)) {
                faults.push_back("missing before the split: " + describe(shown));
            }
        }
        for (const SeenOccurrence& seen : seenAfter) {
            if (seen.uid != laterUID) {
                continue;
            }
            // The split day itself is left out, as it carries the edit and is never among the
            // deleted days.
            if (!seen.isOverride && deleted.contains(seen.recurrenceDay) &&
                seen.recurrenceDay > day) {
                faults.push_back("deleted day back: " + seen.recurrenceDay.description());
            }
            const auto was = changed.find(seen.recurrenceDay);
            // Only days that the new rule still has are looked at, so a changed occurrence on a
            // day it skips is no difference. Days can be looked up directly because a rule edit
            // does not shift them.
            if (seen.recurrenceDay >= day && was != changed.end() &&
                (seen.start != was->second.start || seen.title != was->second.title)) {
                faults.push_back("changed occurrence lost: " + seen.recurrenceDay.description());
            }
        }
    }
    if (!series.newRule) {
        for (const DayKey& excluded : deleted) {
            // Deleted days are stated in terms of the old series, so they are shifted before the
            // lookup: with a shift of one day, a deletion on the 10th must show as a gap on the
            // 11th. A day that also has an override is passed over.
            if (excluded > day && excluded <= lastCompared) {
                const DayKey newDay = excluded.adding(series.shiftDays);
                if (perDay.contains({true, newDay}) && !changed.contains(excluded)) {
                    faults.push_back("deleted day back: " + excluded.description());
                }
            }
        }
    }

    // libical keeps each category on a line of its own; the categories are what counts.
    std::vector<std::string> master;
    std::string categories;
    for (const std::string& line : masterLines(after, laterUID)) {
        if (line.starts_with("CATEGORIES:")) {
            // 11 is the length of "CATEGORIES:". The lines for Sport and Health become
            // "CATEGORIES:Sport,Health" again, which matches the kept line only if their order is
            // unchanged.
            categories += (categories.empty() ? "CATEGORIES:" : ",") + line.substr(11);
        } else {
            master.push_back(line);
        }
    }
    master.push_back(categories);
    for (const std::string& line : keptLines()) {
        if (std::find(master.begin(), master.end(), line) == master.end()) {
            std::string kept;
            // The name ends at the first colon or semicolon, so "ATTENDEE;CN=Me:..." gives
            // ATTENDEE. The message then lists what the new series has under that name, which
            // tells a rewritten line from a missing one.
            const std::string name = line.substr(0, line.find_first_of(":;"));
            for (const std::string& has : master) {
                kept += has.starts_with(name) ? " [" + has + "]" : "";
            }
            faults.push_back("lost from the new series: " + line + ", it has" + kept);
        }
    }
    return faults;
}

}  // namespace daybrook
