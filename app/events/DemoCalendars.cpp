/*
 * Builds two sample calendars out of constant tables of events. Each table row gives days as
 * offsets from a passed-in today and times as minutes of the day, so the same rows suit whatever
 * day the program runs on. A row becomes an item, the items go into a calendar, and the texts are
 * picked by language on the way. The shorter entry point only supplies the current zone and time.
 */
#include "events/DemoCalendars.h"

#include <optional>

#include <QDateTime>

#include "SystemCalendar.h"

namespace daybrook {

namespace {

struct DemoEvent {
    const char* english;
    const char* japanese;
    // Offsets in days from today, negative for the past: -14 is two weeks ago.
    int firstDay;
    int lastDay;
    // Minutes of the day of the start (on the first day) and end (on the last day); none
    // for an all-day event.
    std::optional<int> startMinute;
    // Must be set whenever startMinute is: makeItem tests the start alone and then reads both.
    std::optional<int> endMinute;
    const char* englishLocation;
    const char* japaneseLocation;
    // Null leaves the event without a colour of its own.
    const char* color;
    // Weekly repetition: none, without end (0) or ending after a count.
    std::optional<int> weeklyCount;
};

// The sync starts 14 days back and repeats weekly, so it also falls on today. The night release
// runs from minute 1380 (23:00) of day 9 to minute 60 (01:00) of day 10, across midnight.
const DemoEvent kWorkEvents[] = {
    {"Weekly Sync", "定例会議", -14, -14, 600, 660, "", "", nullptr, 0},
    {"Meeting with Acme", "A社 打ち合わせ", 0, 0, 840, 930, "Room 3", "会議室 3", nullptr, {}},
    {"Report Due", "資料の締め切り", 1, 1, 1020, 1080, "", "", nullptr, {}},
    {"Trip to Osaka", "大阪出張", 6, 8, {}, {}, "", "", "darkorange", {}},
    {"Interview", "面接", 2, 2, 690, 750, "", "", "tomato", {}},
    {"Lunch", "ランチ", 2, 2, 750, 810, "", "", nullptr, {}},
    {"1:1", "1on1", 2, 2, 900, 960, "", "", nullptr, {}},
    {"Retro", "振り返り", 2, 2, 990, 1050, "", "", nullptr, {}},
    {"Night Release", "夜間リリース", 9, 10, 1380, 60, "", "", nullptr, {}},
};

const DemoEvent kPersonalEvents[] = {
    {"Dentist", "歯医者", 3, 3, 570, 630, "", "", nullptr, {}},
    {"Vacation", "旅行", 12, 15, {}, {}, "", "", nullptr, {}},
    {"Mom’s Birthday", "母の誕生日", 4, 4, {}, {}, "", "", "orchid", {}},
    {"Gym", "ジム", -6, -6, 1140, 1200, "", "", nullptr, 8},
};

// A count of 8 ends after eight occurrences, while 0 repeats without end.
RepeatSetting weekly(int count) {
    const RepeatSpec::End end =
        count > 0 ? RepeatSpec::End::afterCount(count) : RepeatSpec::End::never();
    return RepeatSetting::rule(RepeatSpec(RepeatSpec::Unit::week, 1, {}, {}, {}, end, 2));
}

CalendarItem makeItem(const DemoEvent& event, bool japanese, const DayKey& today, const Zone& zone,
                      Instant now) {
    const DayKey first = today.adding(event.firstDay);
    const DayKey last = today.adding(event.lastDay);
    const ItemTime when = event.startMinute
                              ? ItemTime::timed(LocalDateTime(first, *event.startMinute, 0),
                                                LocalDateTime(last, *event.endMinute, 0),
                                                ItemZone::named(zone.identifier()))
                              : ItemTime::allDay(first, last);
    std::optional<EventColor> color;
    if (event.color) {
        color = EventColor(event.color);
    }
    CalendarItem item(japanese ? event.japanese : event.english, when,
                      japanese ? event.japaneseLocation : event.englishLocation, "", color, now);
    if (event.weeklyCount) {
        item.setRepeat(weekly(*event.weeklyCount));
    }
    return item;
}

// Taking the table by reference to an array lets the compiler deduce its length, so a row can be
// added without changing a count.
template <std::size_t count>
EventCalendar makeCalendar(const char* english, const char* japanese, const char* color,
                           const DemoEvent (&events)[count], bool isJapanese, const DayKey& today,
                           const Zone& zone, Instant now) {
    EventCalendar calendar(isJapanese ? japanese : english, EventColor(color));
    for (const DemoEvent& event : events) {
        calendar.upsert(makeItem(event, isJapanese, today, zone, now), now);
    }
    return calendar;
}

}  // namespace

std::vector<EventCalendar> demoCalendars(const std::string& language, const DayKey& today,
                                         const Zone& zone, Instant now) {
    // The match is exact: a tag such as "ja-JP" gives the English texts.
    const bool japanese = language == "ja";
    std::vector<EventCalendar> calendars;
    calendars.push_back(
        makeCalendar("Work", "仕事", "dodgerblue", kWorkEvents, japanese, today, zone, now));
    calendars.push_back(makeCalendar("Personal", "個人", "mediumseagreen", kPersonalEvents,
                                     japanese, today, zone, now));
    return calendars;
}

std::vector<EventCalendar> demoCalendars(const std::string& language, const DayKey& today) {
    return demoCalendars(language, today, currentZone(),
                         static_cast<Instant>(QDateTime::currentMSecsSinceEpoch()));
}

}  // namespace daybrook
