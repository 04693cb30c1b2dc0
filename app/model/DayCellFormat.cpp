/*
 * Builds ICU formatters for one calendar's locale in the constructor and uses them for the short
 * texts of single days and for numbers. The calendar itself is not kept, so a changed locale needs
 * a new object. A formatter that could not be made stays null: date texts then come out empty, and
 * numbers in plain digits.
 */
#include "model/DayCellFormat.h"

#include <unicode/dtptngen.h>
#include <unicode/numfmt.h>
#include <unicode/smpdtfmt.h>

#include "days/Calendar.h"
#include "model/DayLabels.h"

namespace daybrook {

namespace {

// Fixes the Gregorian calendar, because some locales default to another one; Thai, for example,
// would count Buddhist years.
icu::Locale gregorianLocaleOf(const Calendar& calendar) {
    return icu::Locale((calendar.localeID() + "@calendar=gregorian").c_str());
}

// The locale's pattern generator is costly to make: one serves all of a format's skeletons.
std::unique_ptr<icu::SimpleDateFormat> skeletonFormat(const Calendar& calendar,
                                                      icu::DateTimePatternGenerator* generator,
                                                      const char* skeleton) {
    if (generator == nullptr) {
        return nullptr;
    }
    const icu::Locale locale = gregorianLocaleOf(calendar);
    UErrorCode status = U_ZERO_ERROR;
    // A skeleton names only the fields, and the locale sets their order: "MMMd" gives "MMM d" in
    // American English and "d MMM" in British. ICU calls do nothing once the status has failed, so
    // one check after both steps is enough.
    const icu::UnicodeString pattern =
        generator->getBestPattern(icu::UnicodeString(skeleton, -1, US_INV), status);
    auto format = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
    if (U_FAILURE(status)) {
        return nullptr;
    }
    Calendar::useProlepticCalendar(*format, locale.getName());
    // Days are written in GMT (see `dayText`), never through the calendar's zone.
    format->setTimeZone(Zone::gmt().icuZone());
    return format;
}

std::unique_ptr<icu::DateTimePatternGenerator> patternGenerator(const Calendar& calendar) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(gregorianLocaleOf(calendar), status));
    return U_SUCCESS(status) ? std::move(generator) : nullptr;
}

// Whole numbers in the locale's own digits, without grouping.
std::unique_ptr<icu::NumberFormat> numberFormat(const Calendar& calendar) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> format(
        icu::NumberFormat::createInstance(icu::Locale(calendar.localeID().c_str()), status));
    if (U_FAILURE(status) || !format) {
        return nullptr;
    }
    format->setGroupingUsed(false);
    format->setMaximumFractionDigits(0);
    return format;
}

QString formatWith(const icu::SimpleDateFormat* format, const DayKey& day) {
    return format == nullptr ? QString() : dayText(*format, day);
}

}  // namespace

// Defined here to keep the ICU headers out of the class header.
struct DayCellFormat::Formatters {
    std::unique_ptr<icu::SimpleDateFormat> month;
    std::unique_ptr<icu::SimpleDateFormat> monthAndDay;
    std::unique_ptr<icu::SimpleDateFormat> weekday;
    std::unique_ptr<icu::SimpleDateFormat> weekdayName;
    std::unique_ptr<icu::NumberFormat> number;
};

DayCellFormat::DayCellFormat(const Calendar& calendar) {
    const std::unique_ptr<icu::DateTimePatternGenerator> generator = patternGenerator(calendar);
    // The values fill the fields by position. Four of them have the same type, so a swapped pair
    // would compile and show the wrong text. The generator is needed only while the patterns are
    // made and goes away with the constructor.
    formatters_ = std::make_unique<Formatters>(
        Formatters{skeletonFormat(calendar, generator.get(), "MMM"),
                   skeletonFormat(calendar, generator.get(), "MMMd"),
                   skeletonFormat(calendar, generator.get(), "EEEEE"),
                   skeletonFormat(calendar, generator.get(), "EEEE"), numberFormat(calendar)});
}

DayCellFormat::~DayCellFormat() = default;

QString DayCellFormat::monthName(const DayKey& day) const {
    return formatWith(formatters_->month.get(), day);
}

QString DayCellFormat::monthAndDay(const DayKey& day) const {
    return formatWith(formatters_->monthAndDay.get(), day);
}

QString DayCellFormat::weekdayLetter(const DayKey& day) const {
    return formatWith(formatters_->weekday.get(), day);
}

QString DayCellFormat::weekdayName(const DayKey& day) const {
    return formatWith(formatters_->weekdayName.get(), day);
}

QString DayCellFormat::number(int value) const {
    if (!formatters_->number) {
        return QString::number(value);
    }
    icu::UnicodeString text;
    formatters_->number->format(static_cast<int32_t>(value), text);
    // ICU and Qt both hold UTF-16, so the buffer can be read as QChar. The length is passed
    // because the buffer need not end in a zero, and QString copies the characters before `text`
    // is destroyed.
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

}  // namespace daybrook
