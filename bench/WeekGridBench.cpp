#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "days/Calendar.h"
#include "days/DayKey.h"
#include "days/WeekGrid.h"

namespace daybrook {
namespace {

// The zones the grid must be fast in: with changes of offset every year since early in the
// last century, with none, and with rules into the far future.
const char* const kGridZones[] = {"America/New_York", "Europe/Berlin", "Asia/Tokyo",
                                  "Africa/Casablanca"};

Calendar benchCalendar(int64_t zoneIndex) {
    return Calendar(*Zone::named(kGridZones[zoneIndex]), "en_US", 2);
}

void BM_WeekGridBuild(benchmark::State& state) {
    const Calendar calendar = benchCalendar(state.range(0));
    state.SetLabel(kGridZones[state.range(0)]);
    for (auto _ : state) {
        WeekGrid grid(calendar, 1900, 2199);
        benchmark::DoNotOptimize(grid);
    }
}
BENCHMARK(BM_WeekGridBuild)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// Instants spread over the grid's years, in random order so that no cache is warm for them.
std::vector<Instant> spreadInstants(const WeekGrid& grid) {
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> offset(0, grid.rowCount() * 7 * kMillisecondsPerDay);
    std::vector<Instant> instants(4096);
    for (Instant& at : instants) {
        at = grid.origin() + offset(random);
    }
    return instants;
}

void BM_WeekGridRowContaining(benchmark::State& state) {
    const WeekGrid grid(benchCalendar(state.range(0)), 1900, 2199);
    state.SetLabel(kGridZones[state.range(0)]);
    const std::vector<Instant> instants = spreadInstants(grid);
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(grid.row(instants[next]));
        next = (next + 1) % instants.size();
    }
}
BENCHMARK(BM_WeekGridRowContaining)->DenseRange(0, 3);

void BM_WeekGridDaysInRow(benchmark::State& state) {
    const WeekGrid grid(benchCalendar(state.range(0)), 1900, 2199);
    state.SetLabel(kGridZones[state.range(0)]);
    std::mt19937_64 random(7);
    std::uniform_int_distribution<int64_t> rows(0, grid.rowCount() - 1);
    std::vector<int64_t> picked(4096);
    for (int64_t& row : picked) {
        row = rows(random);
    }
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(grid.days(picked[next]));
        next = (next + 1) % picked.size();
    }
}
BENCHMARK(BM_WeekGridDaysInRow)->DenseRange(0, 3);

}  // namespace
}  // namespace daybrook
