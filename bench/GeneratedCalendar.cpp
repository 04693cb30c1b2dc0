/*
 * Builds iCalendar text from an event count alone, with no random input, so equal counts give
 * equal text. generatedCalendarText writes the header and footer and calls addEvent for each
 * index, which derives day, time, zone and rule from remainders of that index. Each line goes
 * through addLine, which folds it and ends the pieces with CRLF.
 */
#include "GeneratedCalendar.h"

#include "days/DayKey.h"
#include "ics/ICSComponent.h"

namespace daybrook {
namespace {

const char* const kEventZones[] = {"Asia/Tokyo", "Europe/Berlin", "America/New_York"};

// minute counts from midnight: 570 splits into 09 and 30, giving 20250101T093000 for the first day
// of 2025. It must stay below 1440, as nothing carries over into the next day.
std::string timeText(const DayKey& day, int minute) {
    return ICSText::dateText(day) + "T" + ICSText::twoDigits(minute / 60) +
           ICSText::twoDigits(minute % 60) + "00";
}

void addLine(std::string& text, const std::string& line) {
    for (const std::string& physical : ICSText::fold(line)) {
        text += physical;
        text += "\r\n";
    }
}

void addEvent(std::string& text, int index, bool repeating) {
    const DayKey first = DayKey(2025, 1, 1).adding(index % 360);
    const std::string uid = "event-" + std::to_string(index) + "@example.com";
    const bool allDay = index % 5 == 0;
    const std::string zone = kEventZones[index % 3];
    // Starts fall on half hours from 08:00 to 17:30, so an end one hour later is still on the same
    // day.
    const int minute = 8 * 60 + (index % 20) * 30;
    // Shared by DTSTART, EXDATE and RECURRENCE-ID so that they agree in value type and zone, as
    // iCalendar asks. Index 7 gives ;TZID=Europe/Berlin:20250108T113000.
    auto start = [&](const DayKey& day) {
        return allDay ? ";VALUE=DATE:" + ICSText::dateText(day)
                      : ";TZID=" + zone + ":" + timeText(day, minute);
    };
    addLine(text, "BEGIN:VEVENT");
    addLine(text, "UID:" + uid);
    addLine(text, "DTSTAMP:20250101T000000Z");
    addLine(text, "CREATED:20250101T000000Z");
    addLine(text, "LAST-MODIFIED:20250102T000000Z");
    addLine(text, "SEQUENCE:1");
    addLine(text, "SUMMARY:Event number " + std::to_string(index) + "\\, with a comma");
    addLine(text, "DTSTART" + start(first));
    // An all-day DTEND is exclusive, so a one-day event ends on the following day.
    addLine(text, allDay ? "DTEND;VALUE=DATE:" + ICSText::dateText(first.adding(1))
                         : "DTEND;TZID=" + zone + ":" + timeText(first, minute + 60));
    addLine(text, "LOCATION:Room " + std::to_string(index % 40));
    addLine(text,
            "DESCRIPTION:Notes for the event that run on long enough to need folding "
            "when they are written out again\\nSecond line.");
    DayKey exception = first.adding(7);
    if (repeating) {
        static const char* const rules[] = {"FREQ=DAILY;INTERVAL=1", "FREQ=WEEKLY;BYDAY=MO,TH",
                                            "FREQ=MONTHLY;BYMONTHDAY=", "FREQ=MONTHLY;BYDAY=2TU"};
        // Repeating events have odd indices, so halving first lets 1, 3, 5 and 7 take the four
        // rules in turn.
        const int kind = (index / 2) % 4;
        std::string rule = rules[kind];
        if (kind == 2) {
            rule += std::to_string(first.day());
        }
        addLine(text, "RRULE:" + rule);
        // Exceptions on days the rule really gives.
        exception = kind == 0 ? first.adding(3) : kind == 1 ? first.adding(14) : first;
        addLine(text, "EXDATE" + start(exception));
    }
    addLine(text, "END:VEVENT");
    if (repeating && (index / 2) % 4 == 0) {
        // Day 5 stays clear of the exception on day 3. RECURRENCE-ID and DTSTART are equal, so the
        // override changes the summary and leaves the start in place.
        const DayKey moved = first.adding(5);
        addLine(text, "BEGIN:VEVENT");
        addLine(text, "UID:" + uid);
        addLine(text, "RECURRENCE-ID" + start(moved));
        addLine(text, "DTSTART" + start(moved));
        addLine(text, "SUMMARY:Moved occurrence");
        addLine(text, "END:VEVENT");
    }
}

}  // namespace

std::string generatedCalendarText(int eventCount) {
    std::string text;
    addLine(text, "BEGIN:VCALENDAR");
    addLine(text, "VERSION:2.0");
    addLine(text, "PRODID:-//Daybrook//Bench//EN");
    addLine(text, "X-DAYBROOK-ID:bench");
    addLine(text, "X-DAYBROOK-VERSION:1");
    addLine(text, "NAME:Bench");
    for (int index = 0; index < eventCount; ++index) {
        addEvent(text, index, index % 2 == 1);
    }
    addLine(text, "END:VCALENDAR");
    return text;
}

}  // namespace daybrook
