/*
 * Writes days, instants, offsets, lengths, numbers and lists as locale text through ICU. A public
 * call builds a key from what its text depends on, asks kept() for the formatter under that key,
 * and formats with it; only the first call for a key pays for building. Dates take a longer path:
 * the skeleton goes through the locale's pattern generator, and the resulting pattern goes into a
 * date formatter with its own calendar and zone. When ICU cannot build or format, the caller gets
 * an empty text or nothing, not an error. The maps have no lock and drop no entry while the
 * DayTextFormats object lives.
 */
#include "model/DayLabels.h"

#include <unicode/dtptngen.h>
#include <unicode/listformatter.h>
#include <unicode/locdspnm.h>
#include <unicode/measfmt.h>
#include <unicode/measunit.h>
#include <unicode/measure.h>
#include <unicode/numfmt.h>
#include <unicode/rbnf.h>
#include <unicode/reldatefmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include "days/Unicode.h"
#include "model/TextConversion.h"

namespace daybrook {

namespace {

// Every text of the model is Gregorian, whatever the locale's own calendar is.
icu::Locale gregorian(const std::string& identifier) {
    // A malformed identifier makes a bogus locale; the root locale takes its place so that the
    // formatters still get a usable one.
    icu::Locale locale(identifier.c_str());
    if (locale.isBogus()) {
        locale = icu::Locale::getRoot();
    }
    UErrorCode status = U_ZERO_ERROR;
    locale.setKeywordValue("calendar", "gregorian", status);
    return locale;
}

// Returns the unit by value; measures() clones it, because ICU wants a heap object it can own. The
// return after the switch covers a value outside the enumerators.
icu::MeasureUnit measureUnit(Calendar::Unit unit) {
    switch (unit) {
        case Calendar::Unit::year:
            return icu::MeasureUnit::getYear();
        case Calendar::Unit::month:
            return icu::MeasureUnit::getMonth();
        case Calendar::Unit::weekOfYear:
            return icu::MeasureUnit::getWeek();
        case Calendar::Unit::day:
            return icu::MeasureUnit::getDay();
        case Calendar::Unit::hour:
            return icu::MeasureUnit::getHour();
        case Calendar::Unit::minute:
            return icu::MeasureUnit::getMinute();
        case Calendar::Unit::second:
            return icu::MeasureUnit::getSecond();
    }
    return icu::MeasureUnit::getDay();
}

// Finds a formatter by key, making and keeping it on first use; null when it cannot be made.
template <typename Formatter, typename Make>
Formatter* kept(std::map<std::string, std::unique_ptr<Formatter>>& cache, const std::string& key,
                Make make) {
    // A null from make() is stored too, so a key that failed once stays null and is not tried
    // again. The map keeps ownership: callers must not delete the pointer, and it stays valid when
    // later keys are added, since the formatter itself lives on the heap.
    auto found = cache.find(key);
    if (found == cache.end()) {
        found = cache.emplace(key, make()).first;
    }
    return found->second.get();
}

}  // namespace

std::optional<std::string> languageCode(const std::string& localeID) {
    const icu::Locale locale(localeID.c_str());
    const std::string code = locale.isBogus() ? "" : locale.getLanguage();
    // An empty code and "und" both mean that no language is named, so either one gives nothing.
    if (code.empty() || code == "und") {
        return std::nullopt;
    }
    return code;
}

// Only the region is carried over to the English locale: "zh_Hant_TW" becomes "en_TW", and plain
// "fr", having no region, becomes "en". An English identifier is returned whole, with any script
// or keywords it has. A locale without a language compares unequal to "en" and takes the second
// path.
std::string wordsLocaleID(const std::string& localeID) {
    if (languageCode(localeID) == "en") {
        return localeID;
    }
    const icu::Locale locale(localeID.c_str());
    const std::string region = locale.isBogus() ? "" : locale.getCountry();
    return region.empty() ? "en" : "en_" + region;
}

// Defaulted here and not in the header, which only forward-declares the ICU classes: destroying
// the maps' unique_ptrs needs the complete types.
DayTextFormats::DayTextFormats() = default;
DayTextFormats::~DayTextFormats() = default;

// One generator per locale serves that locale's skeletons, whatever the zone or first weekday.
// createInstance hands over a raw pointer, so it goes straight into a unique_ptr and is freed if
// the status reports a failure.
icu::DateTimePatternGenerator* DayTextFormats::generator(const std::string& locale) {
    return kept(generators_, locale, [&] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::DateTimePatternGenerator> made(
            icu::DateTimePatternGenerator::createInstance(gregorian(locale), status));
        return U_SUCCESS(status) ? std::move(made) : nullptr;
    });
}

icu::SimpleDateFormat* DayTextFormats::dateFormatter(const Calendar& calendar, const Zone& zone,
                                                     const char* skeleton) {
    const std::string key = calendar.localeID() + "|" + zone.identifier() + "|" +
                            std::to_string(calendar.firstWeekday()) + "|" + skeleton;
    // The builder calls generator() while this lookup is still open. That is harmless to dates_,
    // because the generators sit in a map of their own.
    return kept(dates_, key, [&]() -> std::unique_ptr<icu::SimpleDateFormat> {
        icu::DateTimePatternGenerator* patterns = generator(calendar.localeID());
        if (!patterns) {
            return nullptr;
        }
        UErrorCode status = U_ZERO_ERROR;
        // A skeleton names the fields but not their order; the generator picks the locale's
        // pattern. "MMMd" becomes "MMM d" for US English and "d MMM" for British English.
        const icu::UnicodeString pattern =
            patterns->getBestPattern(icu::UnicodeString(skeleton, -1, US_INV), status);
        const icu::Locale locale = gregorian(calendar.localeID());
        // ICU calls leave a failed status as it is, so the one check below covers both the pattern
        // and the formatter.
        auto formatter = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
        if (U_FAILURE(status)) {
            return nullptr;
        }
        Calendar::useProlepticCalendar(*formatter, calendar.localeID());
        // getCalendar() gives a const calendar, so the week settings go on a clone that the
        // formatter then adopts. The clone is taken after useProlepticCalendar, so that it starts
        // from the calendar as that call leaves it.
        std::unique_ptr<icu::Calendar> own(formatter->getCalendar()->clone());
        own->setFirstDayOfWeek(static_cast<UCalendarDaysOfWeek>(calendar.firstWeekday()));
        own->setMinimalDaysInFirstWeek(static_cast<uint8_t>(calendar.minimumDaysInFirstWeek()));
        formatter->adoptCalendar(own.release());
        // The zone is held by the formatter's calendar, so it is set after the adoption; set on
        // the old calendar once the clone was taken, it would be lost with it.
        formatter->setTimeZone(zone.icuZone());
        return formatter;
    });
}

QString DayTextFormats::date(Instant at, const Calendar& calendar, const char* skeleton) {
    icu::SimpleDateFormat* formatter = dateFormatter(calendar, calendar.zone(), skeleton);
    if (!formatter) {
        return {};
    }
    icu::UnicodeString text;
    formatter->format(at, text);
    return fromICU(text);
}

// Formats in GMT and not in the calendar's zone, so calendars that differ only in zone share one
// formatter here. The instant overload must use the calendar's zone, because there the zone
// decides which day it is.
QString DayTextFormats::date(const DayKey& day, const Calendar& calendar, const char* skeleton) {
    static const Zone gmt = Zone::gmt();
    const icu::SimpleDateFormat* formatter = dateFormatter(calendar, gmt, skeleton);
    return formatter ? dayText(*formatter, day) : QString();
}

// The formatter must already be set to GMT: this function passes midnight GMT, which a zone west
// of it would write as the day before.
QString dayText(const icu::DateFormat& formatter, const DayKey& day) {
    if (!day.exists() || !day.isCountable()) {
        return {};
    }
    constexpr double kMillisecondsPerDay = 86'400'000.0;
    icu::UnicodeString text;
    // ICU takes milliseconds since 1970. 2025-06-18 is day 20257, so it passes 20257 × 86,400,000
    // = 1,750,204,800,000.
    formatter.format(static_cast<double>(day.dayNumber()) * kMillisecondsPerDay, text);
    return fromICU(text);
}

// One formatter per locale serves both styles. With numeric set, -1 day reads "1 day ago"; without
// it the locale's name is used, "yesterday", and ICU falls back to the numeric form where no name
// exists, as in "in 5 days".
QString DayTextFormats::relative(double offset, URelativeDateTimeUnit unit, bool numeric,
                                 const std::string& locale) {
    icu::RelativeDateTimeFormatter* formatter =
        kept(relatives_, locale, [&]() -> std::unique_ptr<icu::RelativeDateTimeFormatter> {
            UErrorCode status = U_ZERO_ERROR;
            auto made = std::make_unique<icu::RelativeDateTimeFormatter>(
                gregorian(locale), nullptr, UDAT_STYLE_LONG, UDISPCTX_CAPITALIZATION_NONE, status);
            return U_SUCCESS(status) ? std::move(made) : nullptr;
        });
    if (!formatter) {
        return {};
    }
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString text;
    if (numeric) {
        formatter->formatNumeric(offset, unit, text, status);
    } else {
        formatter->format(offset, unit, text, status);
    }
    return U_SUCCESS(status) ? fromICU(text) : QString();
}

// Writes the lengths in the order given, without sorting or merging them; durationText() passes
// them from the largest unit down.
QString DayTextFormats::measures(const std::vector<std::pair<Calendar::Unit, int64_t>>& lengths,
                                 const std::string& locale) {
    if (lengths.empty()) {
        return {};
    }
    icu::MeasureFormat* formatter =
        kept(measures_, locale, [&]() -> std::unique_ptr<icu::MeasureFormat> {
            UErrorCode status = U_ZERO_ERROR;
            auto made = std::make_unique<icu::MeasureFormat>(gregorian(locale), UMEASFMT_WIDTH_WIDE,
                                                             status);
            return U_SUCCESS(status) ? std::move(made) : nullptr;
        });
    if (!formatter) {
        return {};
    }
    std::vector<icu::Measure> measures;
    measures.reserve(lengths.size());
    UErrorCode status = U_ZERO_ERROR;
    for (const auto& [unit, value] : lengths) {
        // Measure takes ownership of the unit, hence the clone. The status is shared by the whole
        // loop and the formatting, so one bad measure makes the whole text empty instead of
        // leaving out a part.
        measures.emplace_back(icu::Formattable(value), measureUnit(unit).clone(), status);
    }
    icu::UnicodeString text;
    icu::FieldPosition position;
    formatter->formatMeasures(measures.data(), static_cast<int32_t>(measures.size()), text,
                              position, status);
    return U_SUCCESS(status) ? fromICU(text) : QString();
}

// Uses the plain locale without the Gregorian keyword, since number rules involve no calendar. An
// empty result counts as nothing too, which lets the caller put plain digits in its place.
std::optional<QString> DayTextFormats::ordinal(int64_t number, const std::string& locale) {
    icu::RuleBasedNumberFormat* formatter =
        kept(ordinals_, locale, [&]() -> std::unique_ptr<icu::RuleBasedNumberFormat> {
            UErrorCode status = U_ZERO_ERROR;
            auto made = std::make_unique<icu::RuleBasedNumberFormat>(
                icu::URBNF_ORDINAL, icu::Locale(locale.c_str()), status);
            return U_SUCCESS(status) ? std::move(made) : nullptr;
        });
    if (!formatter) {
        return std::nullopt;
    }
    icu::UnicodeString text;
    formatter->format(number, text);
    if (text.isEmpty()) {
        return std::nullopt;
    }
    return fromICU(text);
}

QString DayTextFormats::conjunction(const std::vector<QString>& texts, const std::string& locale) {
    icu::ListFormatter* formatter =
        kept(lists_, locale, [&]() -> std::unique_ptr<icu::ListFormatter> {
            UErrorCode status = U_ZERO_ERROR;
            std::unique_ptr<icu::ListFormatter> made(icu::ListFormatter::createInstance(
                icu::Locale(locale.c_str()), ULISTFMT_TYPE_AND, ULISTFMT_WIDTH_NARROW, status));
            return U_SUCCESS(status) ? std::move(made) : nullptr;
        });
    if (!formatter) {
        return {};
    }
    // ICU reads the items from one contiguous array of its own string type, so the texts are
    // converted first.
    std::vector<icu::UnicodeString> items;
    items.reserve(texts.size());
    for (const QString& text : texts) {
        items.push_back(toICU(text));
    }
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString joined;
    formatter->format(items.data(), static_cast<int32_t>(items.size()), joined, status);
    return U_SUCCESS(status) ? fromICU(joined) : QString();
}

icu::LocaleDisplayNames* DayTextFormats::displayNames(const std::string& displayLocale) {
    return kept(names_, displayLocale, [&] {
        // Without this context ICU hands back the code itself when it has no name for it. With it
        // the result is bogus, which is what localeName() and languageName() test for. The 1 below
        // is the length of this array.
        UDisplayContext contexts[] = {UDISPCTX_NO_SUBSTITUTE};
        return std::unique_ptr<icu::LocaleDisplayNames>(icu::LocaleDisplayNames::createInstance(
            icu::Locale(displayLocale.c_str()), contexts, 1));
    });
}

// Names the identifier as a whole, region included: "pt_BR" reads "Portuguese (Brazil)" in
// English. An empty identifier gives nothing and does not reach ICU.
std::optional<QString> DayTextFormats::localeName(const std::string& identifier,
                                                  const std::string& displayLocale) {
    icu::LocaleDisplayNames* names = displayNames(displayLocale);
    if (!names || identifier.empty()) {
        return std::nullopt;
    }
    icu::UnicodeString name;
    names->localeDisplayName(identifier.c_str(), name);
    if (name.isBogus() || name.isEmpty()) {
        return std::nullopt;
    }
    return fromICU(name);
}

// Names the language alone. Inside this method the parameter hides the free function
// languageCode(), so a call to that function here would need the daybrook:: qualifier.
std::optional<QString> DayTextFormats::languageName(const std::string& languageCode,
                                                    const std::string& displayLocale) {
    icu::LocaleDisplayNames* names = displayNames(displayLocale);
    if (!names || languageCode.empty()) {
        return std::nullopt;
    }
    icu::UnicodeString name;
    names->languageDisplayName(languageCode.c_str(), name);
    if (name.isBogus() || name.isEmpty()) {
        return std::nullopt;
    }
    return fromICU(name);
}

}  // namespace daybrook
