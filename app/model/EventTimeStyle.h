#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QString>

#include "days/Calendar.h"
#include "days/Instant.h"

U_NAMESPACE_BEGIN
class DateFormat;
U_NAMESPACE_END

namespace daybrook {

// The one time-of-day style of event times: the locale's short time, Gregorian, in the
// calendar's zone. Formatters are kept per locale and zone because the agenda asks for
// hundreds of times while a key steps through the days; a kept one gives what a new one
// would. A short time shows nothing but the wall-clock hour and minute, so each style also
// keeps the text of every minute of the day it has written: a week of busy days repeats a
// few dozen times, and formatting each again would dominate drawing it. GUI thread only.
class EventTimeStyle {
public:
    EventTimeStyle();
    ~EventTimeStyle();
    EventTimeStyle(const EventTimeStyle&) = delete;
    EventTimeStyle& operator=(const EventTimeStyle&) = delete;

    QString text(Instant at, const Calendar& calendar);
    // Made anew on each call: what the kept formatters must agree with.
    static QString freshText(Instant at, const Calendar& calendar);

private:
    struct Style {
        std::string localeID;
        std::string zoneID;
        std::unique_ptr<icu::DateFormat> formatter;
        // Empty when the pattern shows more than the hour and minute of the day.
        std::vector<QString> minuteTexts;
    };
    Style& style(const Calendar& calendar);

    std::map<std::string, std::unique_ptr<Style>> styles_;
    Style* last_ = nullptr;
};

}  // namespace daybrook
