/*
 * Writes days as localized text through ICU, with the Gregorian calendar requested whatever
 * calendar the locale prefers. The constructor copies the locale identifier and reads the weekday
 * names; text makes a formatter when a skeleton is first used and finds it in the map afterwards.
 * The locale never changes after construction, so once fits returns false a new object is needed.
 */
#include "model/ViewDateFormats.h"

#include <unicode/dtfmtsym.h>
#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>

#include "days/Calendar.h"
#include "model/DayLabels.h"
#include "model/TextConversion.h"

namespace daybrook {

namespace {

icu::Locale gregorianLocale(const std::string& localeID) {
    return icu::Locale((localeID + "@calendar=gregorian").c_str());
}

}  // namespace

ViewDateFormats::ViewDateFormats(const Calendar& calendar) : localeID_(calendar.localeID()) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::DateFormatSymbols symbols(gregorianLocale(localeID_), status);
    if (U_FAILURE(status)) {
        // The weekday list stays empty on failure, so its users cannot count on seven entries.
        return;
    }
    int32_t count = 0;
    const icu::UnicodeString* names = symbols.getWeekdays(count, icu::DateFormatSymbols::STANDALONE,
                                                          icu::DateFormatSymbols::NARROW);
    // ICU's list has an empty first entry so that Sunday is at 1.
    for (int32_t index = 1; index < count; ++index) {
        narrowWeekdays_ << fromICU(names[index]);
    }
}

ViewDateFormats::~ViewDateFormats() = default;

bool ViewDateFormats::fits(const Calendar& calendar) const {
    return calendar.localeID() == localeID_;
}

QString ViewDateFormats::text(const DayKey& day, const char* skeleton) const {
    auto found = formats_.find(skeleton);
    if (found == formats_.end()) {
        const icu::Locale locale = gregorianLocale(localeID_);
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::DateTimePatternGenerator> generator(
            icu::DateTimePatternGenerator::createInstance(locale, status));
        std::unique_ptr<icu::SimpleDateFormat> format;
        if (U_SUCCESS(status)) {
            // The skeleton only names the wanted fields; the generator chooses their order and
            // punctuation for the locale. US_INV limits it to plain ASCII characters.
            const icu::UnicodeString pattern =
                generator->getBestPattern(icu::UnicodeString(skeleton, -1, US_INV), status);
            format = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
            // ICU calls do nothing once the status holds an error, so this one check covers the
            // pattern as well as the formatter.
            if (U_SUCCESS(status)) {
                Calendar::useProlepticCalendar(*format, locale.getName());
                // Days are written in GMT (see `dayText`), never through the calendar's zone.
                format->setTimeZone(Zone::gmt().icuZone());
            } else {
                format.reset();
            }
        }
        // A failed attempt is stored as null, so that skeleton gives empty text from then on and
        // is not tried again.
        found = formats_.emplace(skeleton, std::move(format)).first;
    }
    return found->second ? dayText(*found->second, day) : QString();
}

}  // namespace daybrook
