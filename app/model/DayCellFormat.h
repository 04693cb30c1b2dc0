#pragma once

#include <memory>

#include <QString>

#include "days/DayKey.h"

namespace daybrook {

class Calendar;

// The short date texts the month grid and the range band draw, in the calendar's locale.
class DayCellFormat {
public:
    explicit DayCellFormat(const Calendar& calendar);
    ~DayCellFormat();
    DayCellFormat(const DayCellFormat&) = delete;
    DayCellFormat& operator=(const DayCellFormat&) = delete;

    // Empty for a day the calendar does not have.
    QString monthName(const DayKey& day) const;      // "Jan"
    QString monthAndDay(const DayKey& day) const;    // "Jan 1"
    QString weekdayLetter(const DayKey& day) const;  // "W"
    QString weekdayName(const DayKey& day) const;    // "Wednesday"
    QString number(int value) const;                 // "12" in the locale's digits

private:
    struct Formatters;
    std::unique_ptr<Formatters> formatters_;
};

}  // namespace daybrook
