/*
 * Builds one table of Japanese eras from ICU's symbols and calendar, then uses it to find an era
 * by name or letter and to turn era years into Gregorian ones. The table is read on the first call
 * to all() and kept in a static, and the lookups return pointers into it that callers must not
 * free. If the reading fails, the table stays empty for the rest of the run and both lookups
 * return null.
 */
#include "text/JapaneseEra.h"

#include <algorithm>
#include <memory>

#include <unicode/calendar.h>
#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

namespace daybrook {

namespace {

std::u16string textOf(const icu::UnicodeString& text) {
    return std::u16string(text.getBuffer(), static_cast<std::size_t>(text.length()));
}

// The short forms ("R6.1.5") use an era's narrow name when it is one ASCII capital.
std::optional<char16_t> letterOf(const icu::UnicodeString& narrow) {
    if (narrow.length() != 1 || narrow.charAt(0) < u'A' || narrow.charAt(0) > u'Z') {
        return std::nullopt;
    }
    return narrow.charAt(0);
}

// The year ICU's Japanese calendar counts as the era's first: the one its year 1 falls in.
std::optional<int64_t> firstYearOf(icu::Calendar& calendar, int32_t era) {
    UErrorCode status = U_ZERO_ERROR;
    // One calendar serves all eras in turn, so fields left from the era before must be cleared
    // first.
    calendar.clear();
    calendar.set(UCAL_ERA, era);
    calendar.set(UCAL_YEAR, 1);
    calendar.set(UCAL_MONTH, UCAL_JULY);
    calendar.set(UCAL_DATE, 1);
    const int32_t year = calendar.get(UCAL_EXTENDED_YEAR, status);
    return U_SUCCESS(status) ? std::optional<int64_t>(year) : std::nullopt;
}

std::vector<JapaneseEra> readEras() {
    const icu::Locale japanese("ja_JP@calendar=japanese");
    UErrorCode status = U_ZERO_ERROR;
    const icu::DateFormatSymbols symbols(japanese, "japanese", status);
    std::unique_ptr<icu::Calendar> calendar(
        icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(), japanese, status));
    // ICU calls leave an earlier failure in the status, so one check covers both the symbols and
    // the calendar.
    if (U_FAILURE(status) || !calendar) {
        return {};
    }
    int32_t nameCount = 0;
    int32_t narrowCount = 0;
    const icu::UnicodeString* names = symbols.getEras(nameCount);
    const icu::UnicodeString* narrow = symbols.getNarrowEras(narrowCount);
    // The smallest count keeps the index valid for both name arrays and for the calendar.
    const int32_t count = std::min({nameCount, narrowCount, calendar->getMaximum(UCAL_ERA) + 1});
    std::vector<JapaneseEra> eras;
    for (int32_t era = 0; era < count; ++era) {
        const std::optional<int64_t> first = firstYearOf(*calendar, era);
        if (!first || names[era].isEmpty()) {
            return {};
        }
        eras.push_back({textOf(names[era]), letterOf(narrow[era]), *first, std::nullopt});
    }
    // Neighbouring eras share the year of the change. Comparing index + 1 keeps an empty list from
    // wrapping below zero.
    for (std::size_t index = 0; index + 1 < eras.size(); ++index) {
        eras[index].lastYear = eras[index + 1].firstYear;
    }
    return eras;
}

}  // namespace

const std::vector<JapaneseEra>& JapaneseEra::all() {
    static const std::vector<JapaneseEra> eras = readEras();
    return eras;
}

const JapaneseEra* JapaneseEra::named(std::u16string_view name) {
    const std::vector<JapaneseEra>& eras = all();
    // Searched from the newest era back, so a repeated name gives the latest one.
    const auto found = std::find_if(eras.rbegin(), eras.rend(),
                                    [&](const JapaneseEra& era) { return era.name == name; });
    return found == eras.rend() ? nullptr : &*found;
}

const JapaneseEra* JapaneseEra::lettered(char16_t letter) {
    const std::vector<JapaneseEra>& eras = all();
    // An era without a letter holds an empty optional, which equals no character.
    const auto found = std::find_if(eras.rbegin(), eras.rend(),
                                    [&](const JapaneseEra& era) { return era.letter == letter; });
    return found == eras.rend() ? nullptr : &*found;
}

// With a first year of 1989 and a last year of 2019, year 31 gives 2019 and year 32 gives none.
std::optional<int64_t> JapaneseEra::gregorianYear(int64_t eraYear) const {
    const int64_t year = firstYear + eraYear - 1;
    if (eraYear < 1 || (lastYear && year > *lastYear)) {
        return std::nullopt;
    }
    return year;
}

}  // namespace daybrook
