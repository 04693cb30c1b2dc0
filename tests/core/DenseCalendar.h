#pragma once

#include <string>

#include "days/DayKey.h"
#include "ics/ICSComponent.h"

namespace daybrook {

// The text of an application calendar "dense" of `eventCount` single events, `perDay` of
// them on each day from `first` on: every tenth all-day, the others timed in UTC at their
// own minute of the day. Event `index` is titled "Event <index>".
inline std::string denseCalendarText(int eventCount, const DayKey& first, int perDay) {
    std::string text =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Daybrook//Tests//EN\r\n"
        "X-DAYBROOK-ID:dense\r\nX-WR-CALNAME:Dense\r\n";
    for (int index = 0; index < eventCount; ++index) {
        const DayKey day = first.adding(index / perDay);
        const int minute = (index % perDay) * 1439 / perDay;
        const std::string date = ICSText::dateText(day);
        const std::string time =
            "T" + ICSText::twoDigits(minute / 60) + ICSText::twoDigits(minute % 60) + "00Z";
        text += "BEGIN:VEVENT\r\nUID:dense-" + std::to_string(index) +
                "\r\nDTSTAMP:20250101T000000Z\r\nSUMMARY:Event " + std::to_string(index) + "\r\n";
        if (index % 10 == 0) {
            text += "DTSTART;VALUE=DATE:" + date + "\r\n";
        } else {
            text += "DTSTART:" + date + time + "\r\nDURATION:PT30M\r\n";
        }
        text += "END:VEVENT\r\n";
    }
    return text + "END:VCALENDAR\r\n";
}

}  // namespace daybrook
