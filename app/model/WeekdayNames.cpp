/*
 * Turns a calendar's locale and week order into a list of weekday names that a view can bind to. A
 * change of the followed DayContext runs refresh, which asks weekdayNames for the names in display
 * order and packs each one into a map. The list is published through namesChanged only if it
 * differs from the one held.
 */
#include "model/WeekdayNames.h"

#include <memory>

#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>

#include "model/DayContext.h"
#include "model/ModelBinding.h"
#include "model/TextConversion.h"

namespace daybrook {
std::vector<WeekdayName> weekdayNames(const std::string& localeID,
                                      const std::array<int, 7>& orderedWeekdays) {
    UErrorCode status = U_ZERO_ERROR;
    // The keyword makes ICU load the Gregorian symbols even for a locale whose usual calendar is
    // another one.
    const icu::Locale locale((localeID + "@calendar=gregorian").c_str());
    const icu::DateFormatSymbols symbols(locale, status);
    int32_t shortCount = 0;
    int32_t fullCount = 0;
    // ICU's arrays start with an empty entry so that UCAL_SUNDAY (1) indexes Sunday.
    const icu::UnicodeString* shortNames = symbols.getWeekdays(
        shortCount, icu::DateFormatSymbols::STANDALONE, icu::DateFormatSymbols::ABBREVIATED);
    const icu::UnicodeString* fullNames = symbols.getWeekdays(
        fullCount, icu::DateFormatSymbols::STANDALONE, icu::DateFormatSymbols::WIDE);
    std::vector<WeekdayName> names;
    for (const int weekday : orderedWeekdays) {
        // The number itself is the fallback, so an entry still has text when ICU gives no name.
        WeekdayName name{weekday, QString::number(weekday), QString::number(weekday)};
        // With the empty entry 0, a full week has a count of 8, and weekday 7 is still in range.
        if (U_SUCCESS(status) && weekday < shortCount && weekday < fullCount) {
            name.shortName = fromICU(shortNames[weekday]);
            name.fullName = fromICU(fullNames[weekday]);
        }
        names.push_back(name);
    }
    return names;
}

WeekdayNames::WeekdayNames(QObject* parent) : QObject(parent) {}

DayContext* WeekdayNames::days() const {
    return days_;
}

void WeekdayNames::setDays(DayContext* days) {
    // When followPart returns false, neither the names nor daysChanged are touched.
    if (!followPart(this, &WeekdayNames::refresh, days_, days, &DayContext::gridChanged,
                    &DayContext::calendarChanged)) {
        return;
    }
    refresh();
    Q_EMIT daysChanged();
}

void WeekdayNames::refresh() {
    QVariantList names;
    if (days_) {
        for (const WeekdayName& name :
             weekdayNames(days_->calendar().localeID(), days_->grid().orderedWeekdays())) {
            names.append(QVariantMap{{QStringLiteral("weekday"), name.weekday},
                                     {QStringLiteral("shortName"), name.shortName},
                                     {QStringLiteral("fullName"), name.fullName}});
        }
    }
    // Both signals lead here, and many grid changes leave the names as they were, so equal lists
    // raise no notice.
    if (names != names_) {
        names_ = names;
        Q_EMIT namesChanged();
    }
}

}  // namespace daybrook
