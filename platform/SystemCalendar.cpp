/*
 * Builds the app's view of the system's locale, zone and calendar from Qt's settings. Nothing is
 * kept between calls, so a changed setting shows on the next one.
 */
#include "SystemCalendar.h"

#include <QLocale>
#include <QTimeZone>

namespace daybrook {

std::string currentLocaleID() {
    const QLocale locale;
    if (locale.language() == QLocale::C) {
        return "en_US_POSIX";
    }
    return locale.name().toStdString();
}

QString currentRegion() {
    const QLocale locale;
    if (locale.language() == QLocale::C || locale.territory() == QLocale::AnyTerritory) {
        return {};
    }
    const QString name = locale.name();
    // The region is what follows the last underscore: "ja_JP" gives "JP".
    const qsizetype separator = name.lastIndexOf(QLatin1Char('_'));
    return separator < 0 ? QString() : name.mid(separator + 1);
}

Zone currentZone() {
    const QByteArray identifier = QTimeZone::systemTimeZoneId();
    // An identifier that Zone cannot resolve falls back to GMT, so callers need no error path.
    return Zone::named(identifier.toStdString()).value_or(Zone::gmt());
}

Calendar currentCalendar() {
    const std::string localeID = currentLocaleID();
    return Calendar(currentZone(), localeID, Calendar::localeFirstWeekday(localeID),
                    Calendar::localeMinimumDaysInFirstWeek(localeID));
}

}  // namespace daybrook
