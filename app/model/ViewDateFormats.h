#pragma once

#include <map>
#include <memory>
#include <string>

#include <QString>
#include <QStringList>

#include <unicode/uversion.h>

#include "days/DayKey.h"

U_NAMESPACE_BEGIN
class SimpleDateFormat;
U_NAMESPACE_END

namespace daybrook {

class Calendar;

// Day texts of the week and year views in the calendar's locale, each from a pattern skeleton
// ("EEE", "LLLL", …) whose formatter is made once and kept.
class ViewDateFormats {
public:
    explicit ViewDateFormats(const Calendar& calendar);
    ~ViewDateFormats();
    ViewDateFormats(const ViewDateFormats&) = delete;
    ViewDateFormats& operator=(const ViewDateFormats&) = delete;

    // True while the formats were made for this calendar's locale.
    bool fits(const Calendar& calendar) const;

    // Empty for a day the calendar does not have.
    QString text(const DayKey& day, const char* skeleton) const;
    // The very short standalone weekday names, Sunday first.
    const QStringList& narrowWeekdays() const { return narrowWeekdays_; }

private:
    std::string localeID_;
    mutable std::map<std::string, std::unique_ptr<icu::SimpleDateFormat>> formats_;
    QStringList narrowWeekdays_;
};

}  // namespace daybrook
