/*
 * Times DaySpan over ten years in Tokyo, with and without an application calendar of days off, and
 * then the building of the lookup and of the holiday table. Inputs are made before each timed
 * loop, so the two span benchmarks leave out the cost of construction.
 */
#include <benchmark/benchmark.h>

#include "days/DaySpan.h"

namespace daybrook {
namespace {

const Calendar& tokyo() {
    static const Calendar calendar(*Zone::named("Asia/Tokyo"), "ja_JP");
    return calendar;
}

// 1,000 entries of one to three days spread over the ten years from 2015.
AppCalendar thousandEntries() {
    AppCalendar calendar("leave", "Leave", DayEffect::off());
    for (int i = 0; i < 1000; ++i) {
        // 3653 is the number of days from 2015 to 2024, leap days included. Entry 500 starts 1826
        // days in, on 2020-01-01, and ends on 2020-01-03. Starts lie three or four days apart, so
        // no two entries share a day.
        const DayKey from = DayKey(2015, 1, 1).adding(i * 3653 / 1000);
        std::string id = "e";
        id += std::to_string(i);
        calendar.add("Leave", from, from.adding(i % 3), id);
    }
    return calendar;
}

void tenYearSpan(benchmark::State& state) {
    const DayOffLookup lookup(HolidayTable::japan(), {thousandEntries()});
    Calendar calendar = tokyo();
    const Instant from = *calendar.date(2015, 1, 1, 9);
    const Instant to = *calendar.date(2025, 1, 1, 18);
    for (auto _ : state) {
        benchmark::DoNotOptimize(DaySpan(from, to, calendar, &lookup));
    }
}
BENCHMARK(tenYearSpan);

void tenYearSpanHolidaysOnly(benchmark::State& state) {
    Calendar calendar = tokyo();
    const Instant from = *calendar.date(2015, 1, 1, 9);
    const Instant to = *calendar.date(2025, 1, 1, 18);
    for (auto _ : state) {
        benchmark::DoNotOptimize(DaySpan(from, to, calendar, &HolidayTable::japan()));
    }
}
BENCHMARK(tenYearSpanHolidaysOnly);

void buildLookupWithThousandEntries(benchmark::State& state) {
    const std::vector<AppCalendar> calendars = {thousandEntries()};
    for (auto _ : state) {
        benchmark::DoNotOptimize(DayOffLookup(HolidayTable::japan(), calendars));
    }
}
BENCHMARK(buildLookupWithThousandEntries);

void buildJapaneseHolidayTable(benchmark::State& state) {
    const HolidayTable& japan = HolidayTable::japan();
    std::vector<std::pair<DayKey, std::string>> rows;
    // The rows are copied out first, so the loop times the table's constructor and not the
    // gathering of its names.
    for (const auto& [day, name] : japan.names()) {
        rows.emplace_back(day, name);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(HolidayTable(japan.coveredYears(), rows));
    }
}
BENCHMARK(buildJapaneseHolidayTable);

}  // namespace
}  // namespace daybrook
