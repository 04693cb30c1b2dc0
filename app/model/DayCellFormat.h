#pragma once

#include <memory>

#include <QString>

#include "days/Instant.h"

namespace daybrook {

class Calendar;

// The short date texts the month grid and the range band draw, in the calendar's locale.
class DayCellFormat {
public:
    explicit DayCellFormat(const Calendar& calendar);
    ~DayCellFormat();
    DayCellFormat(const DayCellFormat&) = delete;
    DayCellFormat& operator=(const DayCellFormat&) = delete;

    QString monthName(Instant date) const;      // "Jan"
    QString monthAndDay(Instant date) const;    // "Jan 1"
    QString weekdayLetter(Instant date) const;  // "W"
    QString weekdayName(Instant date) const;    // "Wednesday"
    QString number(int value) const;            // "12" in the locale's digits

private:
    struct Formatters;
    std::unique_ptr<Formatters> formatters_;
};

}  // namespace daybrook
