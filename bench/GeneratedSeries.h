#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "days/DayKey.h"
#include "ics/RecurrenceRule.h"

namespace daybrook {

// One repeating series: its RRULE text and first day.
struct GeneratedSeries {
    std::string text;
    DayKey start;
    std::optional<DayKey> lastDay;  // the day of the rule's UNTIL, as a caller would test it
};

// The mix of rules a calendar holds: weekly on weekdays with a count, monthly by the nth
// weekday and by day, daily with an interval and an end, yearly. Starts are spread over
// the ten years before 2025, so counted series are walked from far back. The same seed
// gives the same series on every machine.
std::vector<GeneratedSeries> generatedSeries(std::size_t number);

// The days the series are expanded over: the year 2025 and a few days of the next.
RecurrenceRule::Window generatedSeriesWindow();
constexpr int64_t generatedSeriesLimit = 5000;

// How many start days the rule gives in the window, with the series' end tested as a caller
// tests it.
std::size_t expandedDayCount(const RecurrenceRule& rule, const GeneratedSeries& series);

}  // namespace daybrook
