#pragma once

#include <string>

#include <QString>

#include "days/Calendar.h"
#include "days/Zone.h"

namespace daybrook {

// The user's current locale as an ICU locale identifier ("ja_JP"); the C locale reads as
// "en_US_POSIX", as it does for ICU itself. It follows QLocale's default, so tests can pin it.
std::string currentLocaleID();

// The two-letter region of the current locale ("JP"), empty when the locale names none.
QString currentRegion();

// The device's time zone, GMT when the platform names a zone ICU does not know.
Zone currentZone();

// The system's current calendar: Gregorian, in the current locale and zone, with the
// locale's first weekday and minimum days in the first week.
Calendar currentCalendar();

}  // namespace daybrook
