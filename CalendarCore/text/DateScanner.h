#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <unicode/unistr.h>

#include "days/Calendar.h"
#include "days/Instant.h"

U_NAMESPACE_BEGIN
class RegexMatcher;
class RegexPattern;
U_NAMESPACE_END

namespace daybrook {

// A stretch of text measured in UTF-16 code units.
struct TextRange {
    int32_t start = 0;
    int32_t length = 0;

    int32_t end() const { return start + length; }
    bool overlaps(const TextRange& other) const {
        return start < other.end() && other.start < end();
    }
    bool operator==(const TextRange&) const = default;
};

// What resolving a written date had to supply: nothing, the year, or the month and year.
enum class DateInference { none, year, monthAndYear };

// One date written in text, its numbers as written (month 13 and 30 February included)
// and the weekday the writer put beside it.
struct DateToken {
    struct Resolution {
        Instant date = 0;  // first instant of the resolved day
        DateInference inference = DateInference::none;
        bool operator==(const Resolution&) const = default;
    };

    TextRange range;
    std::optional<int64_t> year;
    std::optional<int64_t> month;
    int64_t day = 0;
    std::optional<int> statedWeekday;  // 1 = Sunday … 7 = Saturday
    // The year as written in a Japanese era ("令和10年", "R10"); `year` is then its Gregorian
    // year, or nothing when the era has no such year, and the date resolves to no day.
    std::optional<int64_t> eraYear = std::nullopt;
    // The dash, with the blanks around it, that makes this date the end of a range begun by
    // the date before it ("12/21(月)-12/25(金)", "Dec 21 – Dec 25").
    std::optional<TextRange> dashBefore = std::nullopt;

    // The written date as a real day. A date without a year is the first such day on or
    // after today (a leap day looks up to eight years ahead); a day without a month is the
    // first month from this one, 24 at most, that has it. Nothing when no such day exists.
    // The end of a range passes its start's day as today.
    std::optional<Resolution> resolve(Instant today, const Calendar& calendar) const;

    bool operator==(const DateToken&) const = default;
};

// One dated reading of typed text. The date query makes them; the text verifier hands
// them on for the relative phrases it finds, so they live beside the written dates.
struct DateCandidate {
    // An absolute date; `inferred` tells what of it was not typed.
    // (No member initialisers in the cases: they would keep the reading from being default
    // constructible inside this struct; a variant value-initialises its first case anyway.)
    struct Date {
        DateInference inferred;
        bool operator==(const Date&) const = default;
    };
    // The named weekday in the week `weekOffset` weeks from the current one.
    struct WeekdayInWeek {
        int64_t weekOffset;
        Instant weekStart;
        Instant weekEnd;  // first instant of the week's last day
        bool operator==(const WeekdayInWeek&) const = default;
    };
    struct OffsetFromSelection {
        bool operator==(const OffsetFromSelection&) const = default;
    };
    struct OffsetFromToday {
        bool operator==(const OffsetFromToday&) const = default;
    };
    struct NextOccurrence {
        bool operator==(const NextOccurrence&) const = default;
    };
    struct PreviousOccurrence {
        bool operator==(const PreviousOccurrence&) const = default;
    };
    struct Today {
        bool operator==(const Today&) const = default;
    };
    using Reading = std::variant<Date, WeekdayInWeek, OffsetFromSelection, OffsetFromToday,
                                 NextOccurrence, PreviousOccurrence, Today>;

    Instant date = 0;  // first instant of the candidate day
    Reading reading;
    bool clampedToMonthEnd = false;

    // Equal for two candidates with the same date and reading; used to tell list rows apart.
    std::string id() const;

    bool operator==(const DateCandidate&) const = default;
};

// Finds the dates written in running text, in Japanese and English notations.
namespace DateScanner {

// Full-width ASCII forms, the ideographic space, lenticular and tortoise-shell brackets and
// the hyphen-like dashes become their ASCII forms. One UTF-16 unit out for each unit in, so
// a range found in the result designates the same characters in the text given.
icu::UnicodeString normalizeWidth(const icu::UnicodeString& text);

// Every written date in text already passed through normalizeWidth, in text order and
// without overlaps, each with the weekday stated right after it (or, in English, right
// before it). A date right after a dash is read only as the end of a range, after another
// date: elsewhere it is likely a piece of a longer number ("2025-12/3").
std::vector<DateToken> scan(const icu::UnicodeString& text);

// Where text cut at `cut` (UTF-16 units) keeps no piece of a written date: the start of the
// date, with its stated weekday, that the cut runs through, else `cut`. Cut inside
// "Dec 15, 2025", the text would still hold a date, of another year.
std::size_t cutBeforeDate(std::u16string_view text, std::size_t cut);

// "日" … "土" → 1 … 7; anything but exactly one of the seven characters gives nothing.
std::optional<int> japaneseWeekday(const icu::UnicodeString& text);
// By the first three letters lowercased: "Fri", "friday" and "FRIDAY" all give 6.
std::optional<int> englishWeekday(const icu::UnicodeString& text);
// By the first three letters lowercased: "Sept" and "september" both give 9.
std::optional<int> englishMonth(const icu::UnicodeString& text);

// Shared by the date-text code: a built-in pattern compiled case-insensitively (a pattern
// that does not compile is a programming error and stops the program), and a captured
// group read as an ASCII decimal number. ICU's \d also matches other scripts' digits;
// those groups read as nothing.
std::unique_ptr<const icu::RegexPattern> compilePattern(std::u16string_view source);
std::optional<int64_t> groupNumber(const icu::RegexMatcher& matcher, int32_t group);
icu::UnicodeString groupText(const icu::RegexMatcher& matcher, int32_t group);

}  // namespace DateScanner

}  // namespace daybrook
