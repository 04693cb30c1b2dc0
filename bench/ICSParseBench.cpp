/*
 * Times the parsing and writing of a 20,000-event iCalendar text, and asking a zoned value for its
 * day in another zone. The text is generated on first use, outside the timed loops, and shared by
 * the parsing and writing benchmarks. Parsing runs once after keepFreedMemory and once with free
 * memory handed back to the system before each pass, to bring out the cost of obtaining memory.
 */
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "KeptMemory.h"

#include <string>
#include <vector>

#include "ics/ICSComponent.h"
#include "ics/ICSDateValue.h"

namespace daybrook {
namespace {

constexpr int kEventCount = 20000;

const char* const kValueZones[] = {"Europe/Berlin", "America/New_York", "Asia/Tokyo",
                                   "W. Europe Standard Time"};
const char* const kRules[] = {
    "FREQ=WEEKLY;BYDAY=MO,WE,FR;COUNT=30",
    "FREQ=MONTHLY;BYDAY=2TU",
    "FREQ=DAILY;INTERVAL=3;UNTIL=20251231T000000Z",
    "FREQ=YEARLY",
};

// Used for the lines that can outgrow one physical line; the short ASCII ones are pushed as they
// are.
void appendFolded(std::vector<std::string>& lines, const std::string& line) {
    for (std::string& physical : ICSText::fold(line)) {
        lines.push_back(std::move(physical));
    }
}

// A value as long as the width or longer is left whole: pad(7, 2) gives 07 and pad(123, 2) gives
// 123. The comparison comes first because the subtraction is unsigned and would wrap.
std::string pad(int value, int width) {
    std::string text = std::to_string(value);
    return std::string(width > static_cast<int>(text.size()) ? width - text.size() : 0, '0') + text;
}

// A calendar of the size and kind a long-used one reaches: zones, repeating events, long
// folded descriptions in several scripts.
std::string generatedCalendar() {
    std::vector<std::string> lines = {"BEGIN:VCALENDAR", "VERSION:2.0",
                                      "PRODID:-//Daybrook//Daybrook 1.0//EN",
                                      "X-WR-CALNAME:仕事 Work"};
    for (int i = 0; i < kEventCount; ++i) {
        // Days stop at 28, so the date exists in any month. Event 7 gets 20240808.
        const std::string day = "2024" + pad(1 + i % 12, 2) + pad(1 + i % 28, 2);
        const std::string zone = kValueZones[i % 4];
        lines.push_back("BEGIN:VEVENT");
        lines.push_back("UID:" + pad(i, 8) + "-4C2B-9D5E-7A3C-1B2D4E5F0A1B@daybrook");
        lines.push_back("DTSTAMP:20240301T090500Z");
        lines.push_back("LAST-MODIFIED:20240302T101500Z");
        // One digit of i completes both hours: event 7 runs from 07:30 to 17:00. Start and end are
        // thus nine and a half hours apart on the same day.
        lines.push_back("DTSTART;TZID=" + zone + ":" + day + "T0" + std::to_string(i % 10) +
                        "3000");
        lines.push_back("DTEND;TZID=" + zone + ":" + day + "T1" + std::to_string(i % 10) + "0000");
        // i is even here, so halving it steps through the four rules. Even i also selects just the
        // first and third zones, which puts the repeating events in Berlin or Tokyo time.
        if (i % 2 == 0) {
            lines.push_back(std::string("RRULE:") + kRules[(i / 2) % 4]);
        }
        appendFolded(lines, "SUMMARY:Besprechung Nr. " + std::to_string(i) + " — 打ち合わせ");
        appendFolded(lines, "LOCATION:Konferenzraum " + std::to_string(i % 40) +
                                "\\, 3. Stock\\, Hauptgebäude Süd");
        // The closing number differs for each event, so no two descriptions are equal.
        appendFolded(lines,
                     "DESCRIPTION:Tagesordnung: Rückblick\\, offene Punkte und nächste "
                     "Schritte.\\n議題：先週の振り返り、次のステップ。\\nPlease bring the "
                     "figures\\; the room has a projector. Ref " +
                         std::to_string(i * 7919));
        lines.push_back("CATEGORIES:Arbeit,Team");
        lines.push_back("COLOR:dodgerblue");
        lines.push_back("TRANSP:OPAQUE");
        lines.push_back("SEQUENCE:" + std::to_string(i % 5));
        lines.push_back("END:VEVENT");
    }
    lines.push_back("END:VCALENDAR");
    return ICSText::data(lines);
}

const std::string& sampleCalendarText() {
    static const std::string text = generatedCalendar();
    return text;
}

void parseRepeatedly(benchmark::State& state, bool returnMemoryFirst) {
    const std::string& text = sampleCalendarText();
    for (auto _ : state) {
        if (returnMemoryFirst) {
            state.PauseTiming();
            // Gives free heap pages back to the system, so the parse has to fault them in again.
            // The timer is stopped because the trim is not part of the parse.
            malloc_trim(0);
            state.ResumeTiming();
        }
        auto parsed = ICSComponent::parse(text);
        benchmark::DoNotOptimize(parsed);
        // Freeing the tree is not reading it.
        state.PauseTiming();
        { auto discarded = std::move(parsed); }
        // The inner scope has closed by now, so the tree was destroyed while the timer stood
        // still.
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
    state.counters["file_MB"] = static_cast<double>(text.size()) / 1e6;
}

void BM_ParseCalendar(benchmark::State& state) {
    keepFreedMemory();
    parseRepeatedly(state, false);
}
BENCHMARK(BM_ParseCalendar)->Unit(benchmark::kMillisecond);

void BM_ParseCalendarColdMemory(benchmark::State& state) {
    parseRepeatedly(state, true);
}
BENCHMARK(BM_ParseCalendarColdMemory)->Unit(benchmark::kMillisecond);

void BM_WriteCalendar(benchmark::State& state) {
    keepFreedMemory();
    const std::string& text = sampleCalendarText();
    // The parse result is a temporary, so its first component is copied out before the loop.
    const ICSComponent calendar = ICSComponent::parse(text)->components.front();
    for (auto _ : state) {
        // Both steps are timed: laying the component out as lines and joining them into one text.
        std::string written = ICSText::data(calendar.lines());
        benchmark::DoNotOptimize(written);
    }
    // The rate is based on the size of the source text, not on the length written.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_WriteCalendar)->Unit(benchmark::kMillisecond);

// The day of a zoned time as seen from another zone, asked again and again of the same
// value, as a view does while it draws.
void BM_DayOfZonedValue(benchmark::State& state) {
    // 23:00 in Berlin on 1 March is 22:00 UTC and 07:00 on 2 March in Tokyo, so the day asked for
    // differs from the one written in the value.
    const auto value = ICSDateValue::parse(
        "20240301T230000", {{"TZID", {kValueZones[static_cast<std::size_t>(state.range(0))]}}});
    const std::optional<Zone> display = Zone::named("Asia/Tokyo");
    for (auto _ : state) {
        benchmark::DoNotOptimize(value->day(display));
    }
}
// Argument 0 picks an IANA zone name and 3 the Windows name of a zone with the same clock, so the
// two runs differ in the naming alone.
BENCHMARK(BM_DayOfZonedValue)->Arg(0)->Arg(3);

}  // namespace
}  // namespace daybrook
