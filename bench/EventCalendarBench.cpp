/*
 * Times the main operations on an event calendar: expanding occurrences, reading, saving and
 * encoding. Each benchmark gets its text from generatedCalendarText and, apart from the reading
 * one, parses it before the timed loop. Saving goes through a store in a temporary folder, while
 * encoding only builds the bytes in memory.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ics/EventCalendar.h"
#include "ics/EventCalendarStore.h"

#include "GeneratedCalendar.h"

namespace daybrook {
namespace {

// Returns the calendar by value, as load ends with this function. The text must be readable, since
// the result is dereferenced without a test.
EventCalendar loaded(const std::string& text) {
    EventCalendarLoad load = EventCalendar::read(text);
    return *load.calendar();
}

void BM_OccurrencesOf2000EventsOver361Days(benchmark::State& state) {
    const EventCalendar calendar = loaded(generatedCalendarText(2000));
    const Zone display = *Zone::named("Asia/Tokyo");
    // Adding 360 to the first day gives 361 days with both ends counted, 2025-03-01 to 2026-02-24.
    // Generated events start from January 2025, so some repeating ones begin before the range and
    // have to be followed into it.
    const Occurrence::DayRange days{{2025, 3, 1}, DayKey(2025, 3, 1).adding(360)};
    std::size_t count = 0;
    for (auto _ : state) {
        const std::vector<Occurrence> occurrences = calendar.occurrences(days, display);
        count = occurrences.size();
        benchmark::DoNotOptimize(occurrences.data());
    }
    state.counters["occurrences"] = static_cast<double>(count);
}
BENCHMARK(BM_OccurrencesOf2000EventsOver361Days)->Unit(benchmark::kMillisecond);

void BM_Load20000EventFile(benchmark::State& state) {
    const std::string text = generatedCalendarText(20000);
    for (auto _ : state) {
        // load is destroyed inside the loop, so freeing the parsed calendar is part of the
        // measured time.
        EventCalendarLoad load = EventCalendar::read(text);
        benchmark::DoNotOptimize(load.calendar());
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_Load20000EventFile)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_Save20000EventFile(benchmark::State& state) {
    EventCalendar calendar = loaded(generatedCalendarText(20000));
    // One edited event, so the writer lays out fresh lines as well as raw ones.
    CalendarItem edited = calendar.items()[10];
    edited.setTitle("Edited");
    calendar.upsert(edited, 1746090000000.0);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "daybrook-bench-calendars";
    const EventCalendarStore store(folder);
    for (auto _ : state) {
        // Each pass saves to the same folder, which is removed once the loop has ended.
        const auto saved = store.save(calendar);
        benchmark::DoNotOptimize(saved.ok());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_Save20000EventFile)->Unit(benchmark::kMillisecond);

void BM_Encode20000EventFile(benchmark::State& state) {
    const EventCalendar calendar = loaded(generatedCalendarText(20000));
    for (auto _ : state) {
        const std::string bytes = calendar.encoded();
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_Encode20000EventFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace daybrook
