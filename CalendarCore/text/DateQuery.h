#pragma once

#include <string_view>
#include <variant>
#include <vector>

#include "days/Calendar.h"
#include "text/DateScanner.h"
#include "days/Instant.h"
#include "text/TextVerifier.h"

namespace daybrook {

// What typed text made of: nothing, dated readings of a query, a check of the dates written
// in running text, or no date at all.
struct InputInterpretation {
    struct Candidates {
        std::vector<DateCandidate> list;  // never empty
        bool operator==(const Candidates&) const = default;
    };
    struct Empty {
        bool operator==(const Empty&) const = default;
    };
    struct Nothing {
        bool operator==(const Nothing&) const = default;
    };

    std::variant<Candidates, Verification, Empty, Nothing> outcome;

    bool operator==(const InputInterpretation&) const = default;
};

// Reads what the user types into the scheduling field, in English and Japanese: offsets
// ("+1w"), words for nearby days, counted steps ("in 2 weeks", "3日後"), weekday phrases
// ("next fri", "来週の金曜") and absolute dates ("12/3", "2025年12月3日", "Dec 3", "15日").
namespace DateQuery {

// Today, the selected day and the calendar typed text is read against. The constructor
// keeps the first instants of the two days; the fields store what they are given.
struct Context {
    Context(Instant today, Instant selection, Calendar calendar);

    Instant today;
    Instant selection;
    Calendar calendar;
};

// Every reading of the text as one query; empty when it reads as no date. Invalid UTF-8
// is read as U+FFFD.
std::vector<DateCandidate> candidates(std::string_view text, const Context& context);

// Whether the unchanged text is a relative offset such as "+1w" (kept in the field after a
// pick so that it can be repeated).
bool isOffset(std::string_view text);

// The one entry point for typed text: readings of a query first, else the dates found in
// it as running text.
InputInterpretation interpret(std::string_view text, const Context& context);

}  // namespace DateQuery

}  // namespace daybrook
