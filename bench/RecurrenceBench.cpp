#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "ics/RecurrenceRule.h"

namespace daybrook {
namespace {

struct Series {
    std::string text;
    DayKey start;
    std::optional<DayKey> lastDay;  // the day of the rule's UNTIL, as a caller would test it
};

std::string twoDigits(int64_t value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

std::string untilText(const DayKey& day) {
    return std::to_string(day.year()) + twoDigits(day.month()) + twoDigits(day.day()) + "T235959Z";
}

// The mix of rules a calendar holds: weekly on weekdays with a count, monthly by the nth
// weekday and by day, daily with an interval and an end, yearly. Starts are spread over
// the ten years before the window, so counted series are walked from far back.
std::vector<Series> generatedSeries(std::size_t number) {
    static const char* const kWeekdaySets[] = {"MO", "MO,WE,FR", "TU,TH", "SA,SU",
                                               "MO,TU,WE,TH,FR"};
    static const char* const kNth[] = {"1MO", "2TU", "3WE", "4TH", "-1FR", "-1SU"};
    static const char* const kMonthDays[] = {"1", "15", "-1", "1,15", "10,20,30"};
    std::mt19937 random(20250101);
    const auto pick = [&random](int64_t lowest, int64_t highest) {
        return std::uniform_int_distribution<int64_t>(lowest, highest)(random);
    };
    std::vector<Series> series;
    for (std::size_t i = 0; i < number; ++i) {
        const DayKey start = DayKey(2015, 1, 1).adding(pick(0, 3650));
        Series one{"", start, std::nullopt};
        switch (i % 5) {
            case 0:
                one.text = "FREQ=WEEKLY;BYDAY=" + std::string(kWeekdaySets[pick(0, 4)]) +
                           ";COUNT=" + std::to_string(pick(10, 800));
                break;
            case 1:
                one.text = "FREQ=MONTHLY;INTERVAL=" + std::to_string(pick(1, 3)) +
                           ";BYDAY=" + kNth[pick(0, 5)];
                break;
            case 2:
                one.text = "FREQ=MONTHLY;BYMONTHDAY=" + std::string(kMonthDays[pick(0, 4)]);
                break;
            case 3:
                one.lastDay = DayKey(2024, 6, 1).adding(pick(0, 1000));
                one.text = "FREQ=DAILY;INTERVAL=" + std::to_string(pick(1, 4)) +
                           ";UNTIL=" + untilText(*one.lastDay);
                break;
            default:
                one.text = pick(0, 1) ? "FREQ=YEARLY" : "FREQ=YEARLY;BYMONTH=3,9;BYDAY=-1SU";
                break;
        }
        series.push_back(one);
    }
    return series;
}

const RecurrenceRule::Window kWindow{DayKey(2025, 1, 1), DayKey(2025, 1, 1).adding(360)};
constexpr int64_t kLimit = 5000;

std::size_t expandOne(const RecurrenceRule& rule, const Series& series) {
    if (!series.lastDay) {
        return rule.days(series.start, kWindow, kLimit).size();
    }
    const DayKey last = *series.lastDay;
    return rule
        .days(series.start, kWindow, kLimit, [last](const DayKey& day) { return day > last; })
        .size();
}

void expandParsedRules(benchmark::State& state) {
    const std::vector<Series> series = generatedSeries(2000);
    std::vector<RecurrenceRule> rules;
    for (const Series& one : series) {
        rules.push_back(*RecurrenceRule::parse(one.text));
    }
    std::size_t days = 0;
    for (auto _ : state) {
        days = 0;
        for (std::size_t i = 0; i < rules.size(); ++i) {
            days += expandOne(rules[i], series[i]);
        }
        benchmark::DoNotOptimize(days);
    }
    state.counters["days"] = static_cast<double>(days);
}
BENCHMARK(expandParsedRules)->Unit(benchmark::kMillisecond);

void parseAndExpandRules(benchmark::State& state) {
    const std::vector<Series> series = generatedSeries(2000);
    for (auto _ : state) {
        std::size_t days = 0;
        for (const Series& one : series) {
            days += expandOne(*RecurrenceRule::parse(one.text), one);
        }
        benchmark::DoNotOptimize(days);
    }
}
BENCHMARK(parseAndExpandRules)->Unit(benchmark::kMillisecond);

// Counted rules are walked from their start, up to the cap on periods.
void expandHostileRule(benchmark::State& state, const char* text, DayKey start) {
    const RecurrenceRule rule = *RecurrenceRule::parse(text);
    const RecurrenceRule::Window window{DayKey(9999, 1, 1), DayKey(9999, 12, 31)};
    for (auto _ : state) {
        benchmark::DoNotOptimize(rule.days(start, window, kLimit));
    }
}
BENCHMARK_CAPTURE(expandHostileRule, dailyFromYear1, "FREQ=DAILY;COUNT=1000000000", DayKey(1, 1, 1))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(expandHostileRule, everyDayByYearFromYear1,
                  "FREQ=YEARLY;COUNT=1000000000;BYMONTH=1,2,3,4,5,6,7,8,9,10,11,12;"
                  "BYDAY=SU,MO,TU,WE,TH,FR,SA",
                  DayKey(1, 1, 1))
    ->Unit(benchmark::kMillisecond);

// An application calendar of 3,000 daily series begun in year 1, as start-up expands it over
// its window: counted series beside the same series without a count.
void expandDailySeriesFromYear1(benchmark::State& state, const char* text) {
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
BENCHMARK_CAPTURE(expandDailySeriesFromYear1, counted, "FREQ=DAILY;COUNT=1000000000")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(expandDailySeriesFromYear1, uncounted, "FREQ=DAILY")
    ->Unit(benchmark::kMillisecond);

// A hostile rule may repeat one list value thousands of times; the repeats must not be paid
// for in every period of a walk from centuries back.
void expandRepeatedList(benchmark::State& state, const char* head, const char* value) {
    std::string text = head;
    for (int i = 0; i < 10000; ++i) {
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
