#include <benchmark/benchmark.h>

#include <libical/ical.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "ics/EventCalendar.h"
#include "ics/ICSComponent.h"

#include "../GeneratedCalendar.h"

// Every allocation of this program is counted, so that a benchmark can tell how much memory
// a step holds at most and keeps afterwards. It lives in a program of its own: the counting
// would slow the other benchmarks a little.
namespace {

std::atomic<std::size_t> gCurrentBytes{0};
std::atomic<std::size_t> gPeakBytes{0};
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* counted(std::size_t size) {
    void* block = std::malloc(size + kHeader);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    *static_cast<std::size_t*>(block) = size;
    const std::size_t now = gCurrentBytes.fetch_add(size) + size;
    std::size_t peak = gPeakBytes.load();
    while (now > peak && !gPeakBytes.compare_exchange_weak(peak, now)) {
    }
    return static_cast<char*>(block) + kHeader;
}

void released(void* pointer) noexcept {
    if (pointer == nullptr) {
        return;
    }
    void* block = static_cast<char*>(pointer) - kHeader;
    gCurrentBytes.fetch_sub(*static_cast<std::size_t*>(block));
    std::free(block);
}

}  // namespace

void* operator new(std::size_t size) {
    return counted(size);
}
void* operator new[](std::size_t size) {
    return counted(size);
}
void operator delete(void* pointer) noexcept {
    released(pointer);
}
void operator delete[](void* pointer) noexcept {
    released(pointer);
}
void operator delete(void* pointer, std::size_t) noexcept {
    released(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept {
    released(pointer);
}

namespace daybrook {
namespace {

// Memory held from now on: the peak above the start, and what is still held at the end.
class MemoryWatch {
public:
    MemoryWatch() : start_(gCurrentBytes.load()) { gPeakBytes.store(start_); }
    double peak() const { return static_cast<double>(gPeakBytes.load() - start_); }
    double held() const { return static_cast<double>(gCurrentBytes.load() - start_); }

private:
    std::size_t start_;
};

// A file of `size` bytes: one component holding nothing but lines of `line` each.
std::string linesInOneComponent(const std::string& line, std::size_t size) {
    std::string text = "BEGIN:X-LINES\n";
    while (text.size() + line.size() < size - 12) {
        text += line;
    }
    return text + "END:X-LINES\n";
}

// The most a parse of the text holds while it reads, and what its tree keeps.
struct ParseMemory {
    double peak = 0;
    double held = 0;
};

ParseMemory parseMemory(const std::string& text) {
    const MemoryWatch watch;
    auto parsed = ICSComponent::parse(text);
    ParseMemory memory{watch.peak(), watch.held()};
    benchmark::DoNotOptimize(parsed);
    return memory;
}

void parseLines(benchmark::State& state, const std::string& line) {
    const std::string text = linesInOneComponent(line, std::size_t(5) << 20);
    double peak = 0;
    double held = 0;
    for (auto _ : state) {
        const ParseMemory memory = parseMemory(text);
        peak = memory.peak;
        held = memory.held;
    }
    const auto size = static_cast<double>(text.size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
    state.counters["file_MB"] = size / 1e6;
    state.counters["peak_x_file"] = peak / size;
    state.counters["tree_x_file"] = held / size;
}
BENCHMARK_CAPTURE(parseLines, threeBytesAndLineFeed, std::string("a:b\n"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(parseLines, threeBytesWithLineFeed, std::string("ab\n"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(parseLines, threeBytesAndCRLF, std::string("a:b\r\n"))
    ->Unit(benchmark::kMillisecond);

std::string eventLines(int index) {
    const std::string day =
        "202503" + std::string(index % 28 < 9 ? "0" : "") + std::to_string(1 + index % 28);
    std::string text = "BEGIN:VEVENT\r\n";
    text += "UID:" + std::to_string(100000 + index) + "-4C2B-9D5E-7A3C-1B2D4E5F0A1B@daybrook\r\n";
    text += "DTSTAMP:20250301T090500Z\r\nCREATED:20250301T090500Z\r\n";
    text += "LAST-MODIFIED:20250302T101500Z\r\nSEQUENCE:1\r\n";
    text += "DTSTART;TZID=Europe/Berlin:" + day + "T093000\r\n";
    text += "DTEND;TZID=Europe/Berlin:" + day + "T103000\r\n";
    if (index % 4 == 0) {
        text += "RRULE:FREQ=WEEKLY;BYDAY=MO,WE;COUNT=20\r\n";
    }
    text += "SUMMARY:Team meeting " + std::to_string(index) + "\r\n";
    text += "LOCATION:Room " + std::to_string(index % 40) + "\\, second floor\r\n";
    text += "DESCRIPTION:Agenda: last week\\, open points and next steps. Please bring th\r\n";
    text += " e figures.\r\n";
    text += "TRANSP:OPAQUE\r\nEND:VEVENT\r\n";
    return text;
}

// A calendar file of the application as start-up loads it: what its events keep in memory
// beside the size of their text.
void loadCalendar(benchmark::State& state) {
    const int events = static_cast<int>(state.range(0));
    std::string text =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Daybrook//Daybrook Calendar//EN\r\n"
        "X-DAYBROOK-ID:work\r\nX-DAYBROOK-VERSION:1\r\nNAME:Work\r\nCOLOR:gold\r\n";
    for (int index = 0; index < events; ++index) {
        text += eventLines(index);
    }
    text += "END:VCALENDAR\r\n";
    double held = 0;
    double tree = 0;
    for (auto _ : state) {
        const MemoryWatch watch;
        {
            EventCalendarLoad load = EventCalendar::read(text);
            held = watch.held();
            benchmark::DoNotOptimize(load);
        }
        const MemoryWatch treeWatch;
        {
            auto parsed = ICSComponent::parse(text);
            tree = treeWatch.held();
            benchmark::DoNotOptimize(parsed);
        }
    }
    state.counters["text_bytes_per_event"] = static_cast<double>(text.size()) / events;
    state.counters["held_bytes_per_event"] = held / events;
    state.counters["tree_bytes_per_event"] = tree / events;
}
BENCHMARK(loadCalendar)->Arg(10000)->Unit(benchmark::kMillisecond);

// The bytes the C library's allocator holds for the program; libical allocates with malloc,
// which the counting above does not see.
std::size_t mallocHeldBytes() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// What a tree keeps once every component nested in its outermost ones has been asked for.
double readTreeMemory(const std::string& text) {
    const MemoryWatch watch;
    auto parsed = ICSComponent::parse(text);
    for (const ICSComponent& component : parsed->components) {
        benchmark::DoNotOptimize(component.components());
    }
    const double held = watch.held();
    benchmark::DoNotOptimize(parsed);
    return held;
}

// The memory a parse takes beyond the file it reads, beside libical's for the same file:
// `peak_x_file` is the most this library holds while parsing (the tree's own copy of the
// text included), `tree_x_file` what the tree keeps, `read_tree_x_file` what it keeps once
// every event has been asked for, `libical_x_file` what libical's tree keeps.
void parseMemoryVersusLibical(benchmark::State& state) {
    const std::string text = generatedCalendarText(20000);
    double peak = 0;
    double held = 0;
    double readHeld = 0;
    double libicalHeld = 0;
    for (auto _ : state) {
        const ParseMemory memory = parseMemory(text);
        peak = memory.peak;
        held = memory.held;
        readHeld = readTreeMemory(text);
        const std::size_t before = mallocHeldBytes();
        icalcomponent* parsed = icalparser_parse_string(text.c_str());
        libicalHeld = static_cast<double>(mallocHeldBytes() - before);
        icalcomponent_free(parsed);
    }
    const auto size = static_cast<double>(text.size());
    state.counters["file_MB"] = size / 1e6;
    state.counters["peak_x_file"] = peak / size;
    state.counters["tree_x_file"] = held / size;
    state.counters["read_tree_x_file"] = readHeld / size;
    state.counters["libical_x_file"] = libicalHeld / size;
}
BENCHMARK(parseMemoryVersusLibical)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace daybrook
