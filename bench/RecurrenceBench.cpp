/*
 * Times how long recurrence rules take to expand into days, first over 2,000 generated series and
 * then over single rules or sets chosen to make the walk long. Rules are parsed before the timed
 * loop except in parseAndExpandRules, whose extra time over expandParsedRules is therefore the
 * cost of parsing. Every rule text must be one the parser accepts, as each result is dereferenced
 * at once. Results pass through DoNotOptimize so that the compiler cannot drop the work being
 * timed.
 */
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "ics/RecurrenceRule.h"

#include "GeneratedSeries.h"

namespace daybrook {
namespace {

const RecurrenceRule::Window kWindow = generatedSeriesWindow();
constexpr int64_t kLimit = generatedSeriesLimit;

void expandParsedRules(benchmark::State& state) {
    const std::vector<GeneratedSeries> series = generatedSeries(2000);
    // Filled in the order of `series`, as the timed loop pairs rules[i] with series[i].
    std::vector<RecurrenceRule> rules;
    for (const GeneratedSeries& one : series) {
        rules.push_back(*RecurrenceRule::parse(one.text));
    }
    std::size_t days = 0;
    for (auto _ : state) {
        // Starts again in each iteration, so the counter reports the days of one pass and not a
        // sum that grows with the iterations.
        days = 0;
        for (std::size_t i = 0; i < rules.size(); ++i) {
            days += expandedDayCount(rules[i], series[i]);
        }
        benchmark::DoNotOptimize(days);
    }
    state.counters["days"] = static_cast<double>(days);
}
BENCHMARK(expandParsedRules)->Unit(benchmark::kMillisecond);

void parseAndExpandRules(benchmark::State& state) {
    const std::vector<GeneratedSeries> series = generatedSeries(2000);
    for (auto _ : state) {
        std::size_t days = 0;
        for (const GeneratedSeries& one : series) {
            days += expandedDayCount(*RecurrenceRule::parse(one.text), one);
        }
        benchmark::DoNotOptimize(days);
    }
}
BENCHMARK(parseAndExpandRules)->Unit(benchmark::kMillisecond);

// Counted rules are walked from their start, up to the cap on periods.
void expandHostileRule(benchmark::State& state, const char* text, DayKey start) {
    const RecurrenceRule rule = *RecurrenceRule::parse(text);
    // The window is the last year a four-digit date can name. From year 1 that is about 3.65
    // million days away, so a count of 1,000,000,000 cannot run out before it.
    const RecurrenceRule::Window window{DayKey(9999, 1, 1), DayKey(9999, 12, 31)};
    for (auto _ : state) {
        benchmark::DoNotOptimize(rule.days(start, window, kLimit));
    }
}
BENCHMARK_CAPTURE(expandHostileRule, dailyFromYear1, "FREQ=DAILY;COUNT=1000000000", DayKey(1, 1, 1))
    ->Unit(benchmark::kMillisecond);
// With all twelve months and all seven weekdays listed, one yearly period covers 365 or 366 days,
// so few periods carry many days each.
BENCHMARK_CAPTURE(expandHostileRule, everyDayByYearFromYear1,
                  "FREQ=YEARLY;COUNT=1000000000;BYMONTH=1,2,3,4,5,6,7,8,9,10,11,12;"
                  "BYDAY=SU,MO,TU,WE,TH,FR,SA",
                  DayKey(1, 1, 1))
    ->Unit(benchmark::kMillisecond);

// An application calendar of 3,000 daily series begun in year 1, as start-up expands it over
// its window: counted series beside the same series without a count.
void expandDailyGeneratedSeriesFromYear1(benchmark::State& state, const char* text) {
    const RecurrenceRule rule = *RecurrenceRule::parse(text);
    const RecurrenceRule::Window window{DayKey(2025, 1, 1), DayKey(2025, 1, 1).adding(360)};
    std::size_t days = 0;
    for (auto _ : state) {
        days = 0;
        for (int series = 0; series < 3000; ++series) {
            days += rule.days(DayKey(1, 1, 1).adding(series), window, kLimit).size();
        }
        benchmark::DoNotOptimize(days);
    }
    state.counters["days"] = static_cast<double>(days);
}
// Some 740,000 days lie between the starts and the window, far fewer than the count, so the count
// ends no series early and the gap between the two timings is what counting costs.
BENCHMARK_CAPTURE(expandDailyGeneratedSeriesFromYear1, counted, "FREQ=DAILY;COUNT=1000000000")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(expandDailyGeneratedSeriesFromYear1, uncounted, "FREQ=DAILY")
    ->Unit(benchmark::kMillisecond);

// A hostile rule may repeat one list value thousands of times; the repeats must not be paid
// for in every period of a walk from centuries back.
void expandRepeatedList(benchmark::State& state, const char* head, const char* value) {
    std::string text = head;
    for (int i = 0; i < 10000; ++i) {
        // No comma goes before the first value: "-1" gives "-1,-1,-1" and so on, 10,000 times.
        text += i == 0 ? "" : ",";
        text += value;
    }
    const RecurrenceRule rule = *RecurrenceRule::parse(text);
    for (auto _ : state) {
        benchmark::DoNotOptimize(rule.days(DayKey(1600, 1, 1), kWindow, kLimit));
    }
}
BENCHMARK_CAPTURE(expandRepeatedList, dailyMonthDays,
                  "FREQ=DAILY;COUNT=1000000000;BYMONTHDAY=", "-1")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(expandRepeatedList, monthlyNthWeekdays,
                  "FREQ=MONTHLY;COUNT=1000000000;BYDAY=", "-1FR")
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace daybrook
