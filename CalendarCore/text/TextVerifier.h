#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "days/Calendar.h"
#include "days/Instant.h"
#include "text/DateScanner.h"

namespace daybrook {

// One date found in a checked text, with its verdict.
struct VerifiedMention {
    // The date falls on another weekday; `suggestion` is the nearest day, at most three
    // days away, that has the stated one.
    // (No member initialisers in the cases: they would keep the verdict from being default
    // constructible inside this struct; a variant value-initialises its first case anyway.)
    struct Mismatch {
        int statedWeekday;
        Instant suggestion;
        bool operator==(const Mismatch&) const = default;
    };
    // The date as resolved falls on another weekday, but the same written date in the last
    // 183 days fell on the stated one.
    struct MatchesIfPast {
        int statedWeekday;
        Instant pastDate;
        bool operator==(const MatchesIfPast&) const = default;
    };
    // A relative phrase ("明日", "next fri") and its readings.
    struct Relative {
        std::vector<DateCandidate> readings;
        bool operator==(const Relative&) const = default;
    };
    struct Match {
        bool operator==(const Match&) const = default;
    };
    struct NoWeekday {
        bool operator==(const NoWeekday&) const = default;
    };
    // February 30, month 13, February 29 of a common year.
    struct Nonexistent {
        bool operator==(const Nonexistent&) const = default;
    };
    using Verdict = std::variant<Mismatch, MatchesIfPast, Relative, Match, NoWeekday, Nonexistent>;

    int id = 0;                   // position among all mentions of the text, from 0
    TextRange range;              // UTF-16 units of the text checked
    std::string text;             // the checked text over the range
    std::optional<Instant> date;  // first instant of the day read
    Verdict verdict;
    DateInference inference = DateInference::none;
    // The dash as written, with its blanks, when the date ends a range begun by the mention
    // before ("-" of "12/21(月)-12/25(金)"); empty otherwise.
    std::string dashBefore;

    bool operator==(const VerifiedMention&) const = default;
};

// A checked text with the dates found in it, in text order.
struct Verification {
    std::string text;
    std::vector<VerifiedMention> mentions;

    int matchCount() const;
    // Mismatched and nonexistent dates.
    int mismatchCount() const;
    // The written dates of mismatches and matches, in mention order.
    std::vector<Instant> correctedDates() const;
    // The same dates, each with what joins it to the date before in the corrected notation:
    // the dash of a range as written, or nothing for dates written apart.
    struct CorrectedDate {
        Instant date = 0;
        std::string joinBefore;
        bool operator==(const CorrectedDate&) const = default;
    };
    std::vector<CorrectedDate> correctedNotation() const;
    // The dates of mismatches, matches and dates without a weekday, each once, ascending.
    std::vector<Instant> resolvedDates() const;

    bool operator==(const Verification&) const = default;
};

// Checks a pasted message: every written date must exist and fall on the weekday written
// beside it; relative phrases get their readings.
namespace TextVerifier {

// Ranges are UTF-16 offsets into the text (invalid UTF-8 is read as U+FFFD first).
Verification verify(std::string_view text, Instant today, const Calendar& calendar);

}  // namespace TextVerifier

}  // namespace daybrook
