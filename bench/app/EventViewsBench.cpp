/*
 * Times the text of one event and the agenda's row building on days filled with events. A single
 * fixture builds an AppModel in a temporary folder on first use, installs a generated calendar and
 * is then shared by the benchmarks here, so a day selected by one is still selected when the next
 * starts. The two agenda benchmarks bind a fresh AgendaListModel to the model's parts before
 * timing and then step the focus day; one times the rebuild by itself, the other the selection
 * with what follows from it.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include <QTemporaryDir>

#include "StartUpData.h"
#include "agenda/AgendaListModel.h"
#include "days/ZoneList.h"
#include "events/EventHub.h"
#include "model/AppModel.h"
#include "model/CopyTexts.h"
#include "model/DayTexts.h"
#include "model/Navigation.h"
#include "model/Places.h"
#include "model/Preferences.h"
#include "model/SchedulingPanel.h"
#include "model/Selection.h"

using namespace daybrook;

namespace {

// A model whose every day from a week before today to a week after holds 100 events of
// five to sixty minutes, some of them running into the next day.
class EventViewsFixture {
public:
    EventViewsFixture() {
        AppPlatform platform = bench::platformIn(folder_.path(), bench::kNow);
        // Set before the platform is moved into the model on the next line, since platform must
        // not be relied on after that.
        platform.defaults->setText("demoToday", "2025-06-18");
        model_ = std::make_unique<AppModel>(std::move(platform), folder_.filePath("data"));
        EventCalendar calendar("Busy", EventColor("tomato"));
        for (int offset = -7; offset <= 7; ++offset) {
            const DayKey day = bench::kToday.adding(offset);
            for (int index = 0; index < 100; ++index) {
                const int start = (index * 13) % 1380;
                const int length = 5 + (index * 7) % 56;
                // Every tenth event lasts an hour longer. Index 10 starts at minute 130 and lasts
                // 5 + 70 % 56 = 19 minutes plus 60, so it runs from 02:10 to 03:29.
                const int end = start + length + (index % 10 == 0 ? 60 : 0);
                const DayKey endDay = end >= 1440 ? day.adding(1) : day;
                calendar.upsert(CalendarItem("Event " + std::to_string(index),
                                             ItemTime::timed(LocalDateTime(day, start, 0),
                                                             LocalDateTime(endDay, end % 1440, 0),
                                                             ItemZone::utc()),
                                             index % 3 == 0 ? "Room " + std::to_string(index) : "",
                                             "", std::nullopt, bench::kNow),
                                bench::kNow);
            }
        }
        model_->events()->installDemo({calendar});
        model_->events()->ensureWindow(bench::kToday);
        // Ends the program when the day came out short, so that no time is reported for a sparse
        // day. It also keeps the modulo by the day's size in timeTextOfAnEvent from dividing by
        // zero.
        if (model_->events()->occurrences(bench::kToday).size() < 100) {
            qFatal("the benchmark's day does not hold 100 events");
        }
    }

    AppModel& model() { return *model_; }

private:
    // Declared before model_ and so destroyed after it: the model's data folder lies inside and
    // must outlast the model.
    QTemporaryDir folder_;
    std::unique_ptr<AppModel> model_;
};

EventViewsFixture& eventViewsFixture() {
    static EventViewsFixture made;
    return made;
}

void bindParts(AgendaListModel& agenda, AppModel& model) {
    agenda.setDays(model.days());
    agenda.setNavigation(model.navigation());
    agenda.setSelection(model.selection());
    agenda.setPreferences(model.preferences());
    agenda.setTexts(model.texts());
    agenda.setEvents(model.events());
    agenda.setPanel(model.panel());
}

void timeTextOfAnEvent(benchmark::State& state) {
    AppModel& model = eventViewsFixture().model();
    const std::vector<Occurrence>& day = model.events()->occurrences(bench::kToday);
    std::size_t index = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(model.texts()->timeText(day[index % day.size()], bench::kToday));
        ++index;
    }
}
BENCHMARK(timeTextOfAnEvent);

// A held arrow key steps the focus day; the agenda rebuilds its rows for each new day.
void agendaOfABusyDay(benchmark::State& state) {
    AppModel& model = eventViewsFixture().model();
    AgendaListModel agenda;
    bindParts(agenda, model);
    int offset = 0;
    for (auto _ : state) {
        // The selection is kept off the clock, with anything the bound agenda does in answer to
        // it, so the explicit rebuild and the row count are what is timed.
        state.PauseTiming();
        // The remainder steps through offsets 0 to 6 and then starts at 0 again, which stays
        // within the days the fixture filled.
        model.navigation()->selectDay(
            QString::fromStdString(bench::kToday.adding(offset % 7).description()), false);
        ++offset;
        state.ResumeTiming();
        agenda.rebuild();
        benchmark::DoNotOptimize(agenda.rowCount());
    }
}
BENCHMARK(agendaOfABusyDay)->Unit(benchmark::kMillisecond);

// The whole step of a held arrow key with the agenda listening: the model's selection and the
// agenda's own rebuild as it follows, an upper bound of the agenda's share.
void agendaFollowsAHeldKey(benchmark::State& state) {
    AppModel& model = eventViewsFixture().model();
    AgendaListModel agenda;
    bindParts(agenda, model);
    int offset = 0;
    for (auto _ : state) {
        // The selection is on the clock here and rebuild() is not called: the agenda learns of the
        // new day only through the parts bound above.
        model.navigation()->selectDay(
            QString::fromStdString(bench::kToday.adding(offset % 7).description()), false);
        ++offset;
        benchmark::DoNotOptimize(agenda.rowCount());
    }
}
BENCHMARK(agendaFollowsAHeldKey)->Unit(benchmark::kMillisecond);

}  // namespace
