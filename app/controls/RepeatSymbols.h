#pragma once

#include <string>
#include <vector>

#include <QString>

#include "days/Calendar.h"
#include "ics/RepeatSpec.h"

namespace daybrook {

class DayTextFormats;

// The seven weekday numbers (1 = Sunday … 7) from the first weekday on.
std::vector<int> weekdayOrder(int firstWeekday);

// The weekday and month names of one locale, and the texts that describe a repetition: the
// unit with its interval, the nth weekday's ordinal and the one-line summary of a setting.
// Weekday numbers run 1 = Sunday … 7 = Saturday and months 1 … 12; a number outside those
// ranges has no symbol (the empty text) rather than reading past a list.
class RepeatSymbols {
public:
    RepeatSymbols(const Calendar& calendar, const std::string& locale);

    // Short weekday names, Sunday first ("Sun"; one character in Japanese).
    const std::vector<QString>& shortWeekdays() const { return short_; }
    // Standalone weekday names, Sunday first ("Sunday").
    const std::vector<QString>& wideWeekdays() const { return wide_; }
    // Short standalone month names, January first ("Jan").
    const std::vector<QString>& months() const { return months_; }
    const std::string& locale() const { return locale_; }

    QString shortWeekday(int weekday) const;
    QString wideWeekday(int weekday) const;
    QString month(int month) const;

    // "Every Week", "Every 2 Weeks", …
    static QString unitText(RepeatSpec::Unit unit, int64_t interval);
    // "1st" … "4th", and "Last" for any other ordinal.
    static QString ordinalLabel(int ordinal);
    // "Day 15", or "Last Day" for -1.
    static QString monthDayText(int day);

    // The setting in one line: the unit, the weekdays, months, month days or nth weekday the
    // unit uses, and the end, joined by " · ". The end day is written in the calendar's
    // locale and zone. Never empty.
    QString summary(const RepeatSetting& setting, const Calendar& calendar,
                    DayTextFormats& formats) const;

private:
    QString list(const std::vector<QString>& texts, DayTextFormats& formats) const;

    std::vector<QString> short_;
    std::vector<QString> wide_;
    std::vector<QString> months_;
    std::string locale_;
};

}  // namespace daybrook
