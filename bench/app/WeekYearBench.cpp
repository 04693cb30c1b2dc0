/*
 * Times the models behind the week and year pages with Google Benchmark, with no window in play.
 * Each benchmark fills a FakeDaySource and sizes its models before the state loop, which keeps
 * that work out of the measured time. The loops switch between two inputs, so that a pass hands
 * the model a change rather than what it already shows. Results go through DoNotOptimize, or the
 * compiler could drop the reads being timed.
 */
#include <benchmark/benchmark.h>

#include "../tests/app/support/FakeDaySource.h"
#include "ics/Occurrence.h"
#include "week/WeekEventList.h"
#include "week/WeekViewModel.h"
#include "year/YearPageModel.h"
#include "year/YearScroller.h"

using namespace daybrook;
using daybrook::testing::FakeDaySource;

namespace {

// 1,000 flagged days around the shown years, a selected range and a few candidate days.
void markDays(FakeDaySource& source) {
    // Flags every second day: index 999 lies 1,998 days after 1 January 2023, on 21 June 2028, so
    // 2025 and 2026 are covered in full.
    for (int index = 0; index < 1000; ++index) {
        source.flags_.insert(DayKey(2023, 1, 1).adding(index * 2));
    }
    source.anchor_ = DayKey(2025, 5, 20);
    for (int day = 1; day <= 28; day += 3) {
        source.marks_[DayKey(2025, 7, day)] = QStringLiteral("candidate");
    }
}

class BenchYearSource : public YearSource {
public:
    int visibleYear() const override { return year; }
    void setVisibleYear(int value) override { year = value; }
    int year = 2025;
};

// One year page's model with its marks, built for another year each time.
void BM_YearPageWithMarks(benchmark::State& state) {
    FakeDaySource source;
    markDays(source);
    YearPageModel page(source);
    page.setWidth(1000);
    page.setHeight(700);
    int year = 2025;
    for (auto _ : state) {
        // The first pass asks for 2026 and the next for 2025, so setYear is not given the same
        // year twice running, which could cost next to nothing.
        year = year == 2025 ? 2026 : 2025;
        page.setYear(year);
        benchmark::DoNotOptimize(page.months());
    }
}
BENCHMARK(BM_YearPageWithMarks)->Unit(benchmark::kMicrosecond);

// A step to the next page: the probe, the visible year, the snap and the page that comes in
// beside it.
void BM_YearPageStep(benchmark::State& state) {
    FakeDaySource source;
    markDays(source);
    BenchYearSource years;
    YearScroller view(years, YearPages(1900, 2199));
    // Plays the part of the scrolling view: a requested offset is applied at once, whatever the
    // flag says. It is connected before appear() so that requests made from there on are answered.
    QObject::connect(&view, &YearScroller::scrollRequested,
                     [&view](double y, bool) { view.setScrollOffset(y); });
    view.setViewHeight(700);
    view.appear();
    YearPageModel incoming(source);
    incoming.setWidth(1000);
    incoming.setHeight(700);
    int direction = 1;
    for (auto _ : state) {
        // From page 125 with direction 1, next is 126: the drag ends at 88,000, 200 short of that
        // page's offset of 88,200, and the incoming page gets 1900 + 126 + 1 = 2027.
        const int next = view.page() + direction;
        view.beginDrag();
        view.setScrollOffset(700.0 * next - 200);
        view.settle(700.0 * next - 200);
        incoming.setYear(1900 + next + direction);
        // Turning round after each step keeps a long run near its starting page instead of walking
        // towards the last year of the range.
        direction = -direction;
        benchmark::DoNotOptimize(view.slotPages());
    }
}
BENCHMARK(BM_YearPageStep)->Unit(benchmark::kMicrosecond);

// Every role of every event, more than a card or a line reads.
void readEveryRole(const WeekEventList& list) {
    const QList<int> roles = list.roleNames().keys();
    for (int row = 0; row < list.rowCount(); ++row) {
        const QModelIndex index = list.index(row);
        for (int role : roles) {
            benchmark::DoNotOptimize(list.data(index, role));
        }
    }
}

// The week model of a week with 30 events a day, with what the views read of it.
void BM_WeekWith30EventsADay(benchmark::State& state) {
    FakeDaySource source;
    for (int day = 0; day < 14; ++day) {
        const DayKey key = DayKey(2025, 6, 15).adding(day);
        for (int index = 0; index < 30; ++index) {
            // Minutes from the start of the day, turned into milliseconds: index 3 starts at 420 +
            // 60 = 480, or 8:00, and index 29 at 16:40. Starts are 20 minutes apart and events
            // last 30, so neighbours overlap by 10. Indexes 0 to 2 are all-day and leave start and
            // end empty.
            const Instant start = source.date(key) + (7 * 60 + index * 20) * 60e3;
            Occurrence occurrence;
            occurrence.id = key.description() + "|" + std::to_string(index);
            occurrence.title = "Event " + std::to_string(index);
            occurrence.isAllDay = index < 3;
            occurrence.days = {key, key};
            if (!occurrence.isAllDay) {
                occurrence.start = start;
                occurrence.end = start + 30 * 60e3;
            }
            source.events_[key].push_back(occurrence);
        }
    }
    // Both text functions return fixed strings, so the cost of formatting times stays out of the
    // figures.
    WeekViewModel week(source, {[](const Occurrence& occurrence, const DayKey&) {
                                    return occurrence.isAllDay ? QStringLiteral("All Day")
                                                               : QStringLiteral("9:00 – 9:30");
                                },
                                [](const Occurrence& occurrence, const DayKey&) {
                                    return occurrence.isAllDay
                                               ? std::nullopt
                                               : std::optional(QStringLiteral("9:00"));
                                }});
    week.setWidth(900);
    week.setHeight(700);
    // The two weeks together are the 14 days filled above; a date outside them would bring an
    // empty day and less work.
    const QStringList first{"2025-06-15", "2025-06-16", "2025-06-17", "2025-06-18",
                            "2025-06-19", "2025-06-20", "2025-06-21"};
    const QStringList second{"2025-06-22", "2025-06-23", "2025-06-24", "2025-06-25",
                             "2025-06-26", "2025-06-27", "2025-06-28"};
    bool odd = false;
    for (auto _ : state) {
        odd = !odd;
        week.setDays(odd ? second : first);
        const QVariantList days = week.dayItems();
        benchmark::DoNotOptimize(days);
        for (int day = 0; day < days.size(); ++day) {
            readEveryRole(*week.eventList(day));
            readEveryRole(*week.rowEventList(day));
        }
    }
}
BENCHMARK(BM_WeekWith30EventsADay)->Unit(benchmark::kMicrosecond);

}  // namespace
