#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ics/EventCalendar.h"
#include "ics/EventCalendarStore.h"

namespace daybrook {
namespace {

const char* const kEventZones[] = {"Asia/Tokyo", "Europe/Berlin", "America/New_York"};

std::string timeText(const DayKey& day, int minute) {
    return ICSText::dateText(day) + "T" + ICSText::twoDigits(minute / 60) +
           ICSText::twoDigits(minute % 60) + "00";
}

void addLine(std::string& text, const std::string& line) {
    for (const std::string& physical : ICSText::fold(line)) {
        text += physical;
        text += "\r\n";
    }
}

// One event of a realistic shape: timed in one of three zones (every fifth all-day), with
// stamps, a summary, a location and notes. Every other event repeats: daily, weekly on two
// weekdays, monthly by day or monthly by nth weekday, with an exception and an override.
void addEvent(std::string& text, int index, bool repeating) {
    const DayKey first = DayKey(2025, 1, 1).adding(index % 360);
    const std::string uid = "event-" + std::to_string(index) + "@example.com";
    const bool allDay = index % 5 == 0;
    const std::string zone = kEventZones[index % 3];
    const int minute = 8 * 60 + (index % 20) * 30;
    auto start = [&](const DayKey& day) {
        return allDay ? ";VALUE=DATE:" + ICSText::dateText(day)
                      : ";TZID=" + zone + ":" + timeText(day, minute);
    };
    addLine(text, "BEGIN:VEVENT");
    addLine(text, "UID:" + uid);
    addLine(text, "DTSTAMP:20250101T000000Z");
    addLine(text, "CREATED:20250101T000000Z");
    addLine(text, "LAST-MODIFIED:20250102T000000Z");
    addLine(text, "SEQUENCE:1");
    addLine(text, "SUMMARY:Event number " + std::to_string(index) + "\\, with a comma");
    addLine(text, "DTSTART" + start(first));
    addLine(text, allDay ? "DTEND;VALUE=DATE:" + ICSText::dateText(first.adding(1))
                         : "DTEND;TZID=" + zone + ":" + timeText(first, minute + 60));
    addLine(text, "LOCATION:Room " + std::to_string(index % 40));
    addLine(text,
            "DESCRIPTION:Notes for the event that run on long enough to need folding "
            "when they are written out again\\nSecond line.");
    DayKey exception = first.adding(7);
    if (repeating) {
        static const char* const rules[] = {"FREQ=DAILY;INTERVAL=1", "FREQ=WEEKLY;BYDAY=MO,TH",
                                            "FREQ=MONTHLY;BYMONTHDAY=", "FREQ=MONTHLY;BYDAY=2TU"};
        const int kind = (index / 2) % 4;
        std::string rule = rules[kind];
        if (kind == 2) {
            rule += std::to_string(first.day());
        }
        addLine(text, "RRULE:" + rule);
        // Exceptions on days the rule really gives.
        exception = kind == 0 ? first.adding(3) : kind == 1 ? first.adding(14) : first;
        addLine(text, "EXDATE" + start(exception));
    }
    addLine(text, "END:VEVENT");
    if (repeating && (index / 2) % 4 == 0) {
        const DayKey moved = first.adding(5);
        addLine(text, "BEGIN:VEVENT");
        addLine(text, "UID:" + uid);
        addLine(text, "RECURRENCE-ID" + start(moved));
        addLine(text, "DTSTART" + start(moved));
        addLine(text, "SUMMARY:Moved occurrence");
        addLine(text, "END:VEVENT");
    }
}

std::string calendarText(int eventCount) {
    std::string text;
    addLine(text, "BEGIN:VCALENDAR");
    addLine(text, "VERSION:2.0");
    addLine(text, "PRODID:-//Daybrook//Bench//EN");
    addLine(text, "X-DAYBROOK-ID:bench");
    addLine(text, "X-DAYBROOK-VERSION:1");
    addLine(text, "NAME:Bench");
    for (int index = 0; index < eventCount; ++index) {
        addEvent(text, index, index % 2 == 1);
    }
    addLine(text, "END:VCALENDAR");
    return text;
}

EventCalendar loaded(const std::string& text) {
    EventCalendarLoad load = EventCalendar::read(text);
    return *load.calendar();
}

void BM_OccurrencesOf2000EventsOver361Days(benchmark::State& state) {
    const EventCalendar calendar = loaded(calendarText(2000));
    const Zone display = *Zone::named("Asia/Tokyo");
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
    const std::string text = calendarText(20000);
    for (auto _ : state) {
        EventCalendarLoad load = EventCalendar::read(text);
        benchmark::DoNotOptimize(load.calendar());
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_Load20000EventFile)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_Save20000EventFile(benchmark::State& state) {
    EventCalendar calendar = loaded(calendarText(20000));
    // One edited event, so the writer lays out fresh lines as well as raw ones.
    CalendarItem edited = calendar.items()[10];
    edited.setTitle("Edited");
    calendar.upsert(edited, 1746090000000.0);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "daybrook-bench-calendars";
    const EventCalendarStore store(folder);
    for (auto _ : state) {
        const auto saved = store.save(calendar);
        benchmark::DoNotOptimize(saved.ok());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_Save20000EventFile)->Unit(benchmark::kMillisecond);

void BM_Encode20000EventFile(benchmark::State& state) {
    const EventCalendar calendar = loaded(calendarText(20000));
    for (auto _ : state) {
        const std::string bytes = calendar.encoded();
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_Encode20000EventFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace daybrook
