#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QString>

#include "days/Calendar.h"
#include "days/DayKey.h"
#include "days/Instant.h"

#include <unicode/ureldatefmt.h>

U_NAMESPACE_BEGIN
class DateFormat;
class DateTimePatternGenerator;
class ListFormatter;
class LocaleDisplayNames;
class MeasureFormat;
class RelativeDateTimeFormatter;
class RuleBasedNumberFormat;
class SimpleDateFormat;
U_NAMESPACE_END

namespace daybrook {

// One label line of a day: its holiday ("holiday") or one of its days off (the entry's id).
// `entryID` is set only for an entry of the user's own days-off calendar, which the views may
// offer to edit.
struct DayLabelLine {
    std::string id;
    QString text;
    std::optional<std::string> entryID;

    bool operator==(const DayLabelLine&) const = default;
};

// A length of time by calendar unit; an absent unit is not part of the length.
struct DurationComponents {
    std::optional<int64_t> year;
    std::optional<int64_t> month;
    std::optional<int64_t> weekOfMonth;
    std::optional<int64_t> day;
    std::optional<int64_t> hour;
    std::optional<int64_t> minute;
    std::optional<int64_t> second;
};

// The ICU formatters behind the model's texts. Each is built once for everything its text
// depends on (locale, zone, first weekday, skeleton) and kept under that key, so a change
// of calendar, locale or zone simply asks for another one. GUI thread only.
class DayTextFormats {
public:
    DayTextFormats();
    ~DayTextFormats();
    DayTextFormats(const DayTextFormats&) = delete;
    DayTextFormats& operator=(const DayTextFormats&) = delete;

    // The instant with exactly the skeleton's fields ("EEEMMMd"), in the calendar's zone,
    // locale (in the Gregorian calendar) and first weekday.
    QString date(Instant at, const Calendar& calendar, const char* skeleton);
    // The day with the skeleton's date fields, in the calendar's locale and first weekday;
    // empty for a day the calendar does not have.
    QString date(const DayKey& day, const Calendar& calendar, const char* skeleton);
    // Named ("today", "next week") or numeric ("in 0 days") relative text of full width.
    QString relative(double offset, URelativeDateTimeUnit unit, bool numeric,
                     const std::string& locale);
    // The lengths spelled out in full ("2 months, 3 days"); empty when none can be written.
    QString measures(const std::vector<std::pair<Calendar::Unit, int64_t>>& lengths,
                     const std::string& locale);
    // "1st", "2nd"; nothing when the locale has no ordinal rules.
    std::optional<QString> ordinal(int64_t number, const std::string& locale);
    // The texts joined as the locale's narrow "and" list.
    QString conjunction(const std::vector<QString>& texts, const std::string& locale);
    // The display name of a whole locale identifier or of a language code, in the display
    // locale; nothing when the locale data has none.
    std::optional<QString> localeName(const std::string& identifier,
                                      const std::string& displayLocale);
    std::optional<QString> languageName(const std::string& languageCode,
                                        const std::string& displayLocale);

private:
    icu::SimpleDateFormat* dateFormatter(const Calendar& calendar, const Zone& zone,
                                         const char* skeleton);
    icu::DateTimePatternGenerator* generator(const std::string& locale);
    icu::LocaleDisplayNames* displayNames(const std::string& displayLocale);

    std::map<std::string, std::unique_ptr<icu::SimpleDateFormat>> dates_;
    std::map<std::string, std::unique_ptr<icu::DateTimePatternGenerator>> generators_;
    std::map<std::string, std::unique_ptr<icu::RelativeDateTimeFormatter>> relatives_;
    std::map<std::string, std::unique_ptr<icu::MeasureFormat>> measures_;
    std::map<std::string, std::unique_ptr<icu::RuleBasedNumberFormat>> ordinals_;
    std::map<std::string, std::unique_ptr<icu::ListFormatter>> lists_;
    std::map<std::string, std::unique_ptr<icu::LocaleDisplayNames>> names_;
};

// The day as a formatter set to GMT writes it; empty for a day no calendar has
// ("2025-02-30"). In GMT a day starts at a whole multiple of a day's length from 1970, so
// writing a day asks no zone where it begins, and its date fields read the same in any zone.
QString dayText(const icu::DateFormat& formatter, const DayKey& day);

// The language code of a locale identifier ("ja" of "ja_JP"); nothing for a locale without
// one ("", "und_JP").
std::optional<std::string> languageCode(const std::string& localeID);

// The locale of the words that go into the program's own texts: weekday names inside a
// sentence, relative days, lengths, ordinals, list words. Those texts are English in every
// locale (there is no translation of them), so their words are English too, in the region of
// the given locale ("en_JP" for "ja_JP"); an English locale stands as it is. Dates, times and
// names keep the locale's own writing.
std::string wordsLocaleID(const std::string& localeID);

}  // namespace daybrook
