#include <benchmark/benchmark.h>
#include <libical/ical.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ics/EventCalendar.h"
#include "ics/ICSComponent.h"
#include "ics/RecurrenceRule.h"

#include "GeneratedCalendar.h"
#include "GeneratedSeries.h"
#include "KeptMemory.h"

// The same work through this library and through libical, one after the other in every
// iteration, so that both meet the same load on a shared machine and the ratio holds on any
// machine. Iterations are counted out, as libical's time is many times the time that
// decides how long a benchmark runs. The time reported is this library's; `libical_ms` is libical's
// for the same work, and `x_libical` how many times longer libical takes.
namespace daybrook {
namespace {

constexpr int kComparedEventCount = 20000;
constexpr std::size_t kComparedSeriesCount = 2000;

// Both libraries read and write with freed memory kept in the process, so that neither pays
// for the first touch of fresh pages, which costs more than reading on some machines.
const std::string& comparedCalendarText() {
    keepFreedMemory();
    static const std::string text = generatedCalendarText(kComparedEventCount);
    return text;
}

struct LibicalComponentFree {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using LibicalComponent = std::unique_ptr<icalcomponent, LibicalComponentFree>;

LibicalComponent libicalParsed(const std::string& text) {
    return LibicalComponent(icalparser_parse_string(text.c_str()));
}

class SideBySide {
public:
    using Clock = std::chrono::steady_clock;

    template <typename Work>
    void timeOurs(const Work& work) {
        const Clock::time_point start = Clock::now();
        work();
        ours_ = Clock::now() - start;
        oursTotal_ += ours_;
    }

    template <typename Work>
    void timeLibical(const Work& work) {
        const Clock::time_point start = Clock::now();
        work();
        libicalTotal_ += Clock::now() - start;
    }

    void endIteration(benchmark::State& state) const { state.SetIterationTime(ours_.count()); }

    void report(benchmark::State& state) const {
        const double iterations = static_cast<double>(state.iterations());
        state.counters["libical_ms"] = 1e3 * libicalTotal_.count() / iterations;
        state.counters["x_libical"] = libicalTotal_.count() / oursTotal_.count();
    }

private:
    std::chrono::duration<double> ours_{};
    std::chrono::duration<double> oursTotal_{};
    std::chrono::duration<double> libicalTotal_{};
};

// Reading the text into a tree; freeing the tree is not reading it, on either side.
void BM_ParseVersusLibical(benchmark::State& state) {
    const std::string& text = comparedCalendarText();
    SideBySide timing;
    for (auto _ : state) {
        std::optional<Result<ICSComponent::Parsed, ICSParseError>> ours;
        LibicalComponent theirs;
        timing.timeOurs([&] { ours = ICSComponent::parse(text); });
        timing.timeLibical([&] { theirs = libicalParsed(text); });
        benchmark::DoNotOptimize(ours);
        benchmark::DoNotOptimize(theirs.get());
        timing.endIteration(state);
    }
    timing.report(state);
    state.counters["file_MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_ParseVersusLibical)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

// Writing a tree back into the text of a file: `writeOurs` gives this library's text.
template <typename Write>
void writeSideBySide(benchmark::State& state, const Write& writeOurs, icalcomponent* theirs) {
    SideBySide timing;
    for (auto _ : state) {
        std::string written;
        char* theirsWritten = nullptr;
        timing.timeOurs([&] { written = writeOurs(); });
        timing.timeLibical([&] { theirsWritten = icalcomponent_as_ical_string_r(theirs); });
        benchmark::DoNotOptimize(written.data());
        std::free(theirsWritten);
        timing.endIteration(state);
    }
    timing.report(state);
}

// Writing a parsed tree back into the text of a file.
void BM_WriteVersusLibical(benchmark::State& state) {
    const std::string& text = comparedCalendarText();
    const ICSComponent ours = ICSComponent::parse(text)->components.front();
    const LibicalComponent theirs = libicalParsed(text);
    writeSideBySide(
        state, [&ours] { return ours.text(); }, theirs.get());
}
BENCHMARK(BM_WriteVersusLibical)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

// What a calendar program reads of each event beside the tree: its UID, times, texts,
// repetition, exceptions and the occurrence it replaces.
std::size_t libicalEventsRead(icalcomponent* calendar) {
    std::size_t events = 0;
    for (icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
         event != nullptr;
         event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
        benchmark::DoNotOptimize(icalcomponent_get_uid(event));
        benchmark::DoNotOptimize(icalcomponent_get_dtstart(event));
        benchmark::DoNotOptimize(icalcomponent_get_dtend(event));
        benchmark::DoNotOptimize(icalcomponent_get_summary(event));
        benchmark::DoNotOptimize(icalcomponent_get_location(event));
        benchmark::DoNotOptimize(icalcomponent_get_description(event));
        benchmark::DoNotOptimize(icalcomponent_get_recurrenceid(event));
        if (icalproperty* rule = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY)) {
            benchmark::DoNotOptimize(icalproperty_get_rrule(rule));
        }
        for (icalproperty* exception =
                 icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY);
             exception != nullptr;
             exception = icalcomponent_get_next_property(event, ICAL_EXDATE_PROPERTY)) {
            benchmark::DoNotOptimize(icalproperty_get_exdate(exception));
        }
        ++events;
    }
    return events;
}

// Reading a calendar file into its events.
void BM_LoadCalendarVersusLibical(benchmark::State& state) {
    const std::string& text = comparedCalendarText();
    SideBySide timing;
    std::size_t libicalEvents = 0;
    std::size_t ourEvents = 0;
    for (auto _ : state) {
        std::optional<EventCalendarLoad> ours;
        LibicalComponent theirs;
        timing.timeOurs([&] { ours = EventCalendar::read(text); });
        timing.timeLibical([&] {
            theirs = libicalParsed(text);
            libicalEvents = libicalEventsRead(theirs.get());
        });
        ourEvents = ours->calendar()->items().size();
        timing.endIteration(state);
    }
    timing.report(state);
    state.counters["series"] = static_cast<double>(ourEvents);
    state.counters["libical_events"] = static_cast<double>(libicalEvents);
}
BENCHMARK(BM_LoadCalendarVersusLibical)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);

// Writing a loaded calendar back into the text of its file.
void BM_EncodeCalendarVersusLibical(benchmark::State& state) {
    const std::string& text = comparedCalendarText();
    const EventCalendar ours = *EventCalendar::read(text).calendar();
    const LibicalComponent theirs = libicalParsed(text);
    writeSideBySide(
        state, [&ours] { return ours.encoded(); }, theirs.get());
}
BENCHMARK(BM_EncodeCalendarVersusLibical)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(20);

icaltimetype libicalDay(const DayKey& day) {
    return icaltime_from_string(ICSText::dateText(day).c_str());
}

// The start days the rule gives in the window, as libical walks them from the series' start.
std::size_t libicalDayCount(const icalrecurrencetype& rule, const GeneratedSeries& series) {
    const RecurrenceRule::Window window = generatedSeriesWindow();
    const icaltimetype lower = libicalDay(window.lower);
    const icaltimetype upper = libicalDay(window.upper);
    icalrecur_iterator* walk = icalrecur_iterator_new(rule, libicalDay(series.start));
    std::size_t days = 0;
    for (icaltimetype day = icalrecur_iterator_next(walk);
         !icaltime_is_null_time(day) && icaltime_compare_date_only(day, upper) <= 0 &&
         days < static_cast<std::size_t>(generatedSeriesLimit);
         day = icalrecur_iterator_next(walk)) {
        days += icaltime_compare_date_only(day, lower) >= 0 ? 1 : 0;
    }
    icalrecur_iterator_free(walk);
    return days;
}

// Expanding parsed rules over a year: the same 2,000 series through both.
void BM_ExpandRulesVersusLibical(benchmark::State& state) {
    const std::vector<GeneratedSeries> series = generatedSeries(kComparedSeriesCount);
    std::vector<RecurrenceRule> ours;
    std::vector<icalrecurrencetype> theirs;
    for (const GeneratedSeries& one : series) {
        ours.push_back(*RecurrenceRule::parse(one.text));
        theirs.push_back(icalrecurrencetype_from_string(one.text.c_str()));
    }
    SideBySide timing;
    std::size_t ourDays = 0;
    std::size_t libicalDays = 0;
    for (auto _ : state) {
        timing.timeOurs([&] {
            ourDays = 0;
            for (std::size_t i = 0; i < ours.size(); ++i) {
                ourDays += expandedDayCount(ours[i], series[i]);
            }
        });
        timing.timeLibical([&] {
            libicalDays = 0;
            for (std::size_t i = 0; i < theirs.size(); ++i) {
                libicalDays += libicalDayCount(theirs[i], series[i]);
            }
        });
        benchmark::DoNotOptimize(ourDays);
        benchmark::DoNotOptimize(libicalDays);
        timing.endIteration(state);
    }
    timing.report(state);
    state.counters["days"] = static_cast<double>(ourDays);
    state.counters["libical_days"] = static_cast<double>(libicalDays);
}
BENCHMARK(BM_ExpandRulesVersusLibical)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

}  // namespace
}  // namespace daybrook
