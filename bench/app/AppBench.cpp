#include <benchmark/benchmark.h>

#include <memory>

#include "StartUpData.h"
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
#include "shell/SearchPanelModel.h"

using namespace daybrook;

namespace {

// The start-up data with a model started on it.
class AppFixture : public bench::StartUpData {
public:
    std::unique_ptr<AppModel> startModel() const {
        return std::make_unique<AppModel>(platform(defaultsFile(), deviceRoot()), dataFolder());
    }
};

const AppFixture& appFixture() {
    static const AppFixture made;
    return made;
}

// The search over the model's parts, as the search panel binds it.
void bindSearch(SearchPanelModel& search, const AppModel& model) {
    search.setPanel(model.panel());
    search.setDays(model.days());
    search.setNavigation(model.navigation());
    search.setTexts(model.texts());
    search.setEvents(model.events());
}

void BM_StartUpToALoadedWindow(benchmark::State& state) {
    const AppFixture& data = appFixture();
    std::size_t days = 0;
    for (auto _ : state) {
        std::unique_ptr<AppModel> model = data.startModel();
        days = model->events()->byDay().size();
        benchmark::DoNotOptimize(days);
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
    state.counters["days"] = static_cast<double>(days);
}
BENCHMARK(BM_StartUpToALoadedWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OccurrencesOfADay(benchmark::State& state) {
    const std::unique_ptr<AppModel> model = appFixture().startModel();
    const EventHub& events = *model->events();
    DayKey day = bench::kToday;
    int step = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(events.occurrences(day).size());
        day = bench::kToday.adding(step++ % 300 - 100);
    }
}
BENCHMARK(BM_OccurrencesOfADay);

// One keystroke in the search field: the text stored, the dates read again, the event search
// put off until the typing pauses.
void BM_SearchDateReadingsPerKeystroke(benchmark::State& state) {
    const std::unique_ptr<AppModel> model = appFixture().startModel();
    model->panel()->beginSearch();
    SearchPanelModel search;
    bindSearch(search, *model);
    const QStringList typed{"n",        "ne", "nex", "next", "next t", "next th",
                            "next thu", "1",  "12",  "12/",  "12/3",   "+1w"};
    qsizetype index = 0;
    std::size_t readings = 0;
    for (auto _ : state) {
        model->panel()->setSearchText(typed[index++ % typed.size()]);
        readings += search.readings().size();
    }
    benchmark::DoNotOptimize(readings);
}
BENCHMARK(BM_SearchDateReadingsPerKeystroke)->Unit(benchmark::kMicrosecond);

// The rows of a full result, 80 upcoming and 80 past, on top of the search itself.
void BM_SearchResultRows(benchmark::State& state) {
    const std::unique_ptr<AppModel> model = appFixture().startModel();
    model->panel()->beginSearch();
    SearchPanelModel search;
    bindSearch(search, *model);
    model->panel()->setSearchText(QStringLiteral("event"));
    search.searchNow();
    if (search.upcoming().size() != 80 || search.past().size() != 80) {
        state.SkipWithError("the search did not fill both lists");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(search.upcomingRows().size() + search.pastRows().size());
    }
}
BENCHMARK(BM_SearchResultRows)->Unit(benchmark::kMicrosecond);
// One keystroke in the scheduling field: the text is read, the panel shown and the days
// marked. The texts take turns, so every keystroke is a new text with dated readings.
void BM_KeystrokeOfATypedDate(benchmark::State& state) {
    const std::unique_ptr<AppModel> model = appFixture().startModel();
    const QStringList typed{QStringLiteral("12/3"),          QStringLiteral("next friday"),
                            QStringLiteral("+1w"),           QStringLiteral("Dec 24"),
                            QString::fromUtf8("来週の金曜"), QStringLiteral("2025-07-04")};
    qsizetype index = 0;
    std::size_t marked = 0;
    for (auto _ : state) {
        model->panel()->setInputText(typed[index]);
        marked += model->panel()->marks().size();
        index = (index + 1) % typed.size();
    }
    state.counters["marks"] =
        benchmark::Counter(static_cast<double>(marked), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_KeystrokeOfATypedDate)->Unit(benchmark::kMicrosecond);

// A keystroke at the end of a pasted message of 4,000 characters: prose with a date on
// every line (argument 0), or nothing but dates with weekdays (argument 1).
void BM_KeystrokeInALongMessage(benchmark::State& state) {
    const std::unique_ptr<AppModel> model = appFixture().startModel();
    const QString line = state.range(0) == 0
                             ? QStringLiteral("Could we meet on %1 or the day after? ")
                             : QStringLiteral("%1 (Mon), ");
    QString message;
    for (int index = 0; message.size() < 3990; ++index) {
        message += line.arg(QString::fromStdString(bench::kToday.adding(index * 3).description()));
    }
    message.truncate(3999);
    const QString endings[] = {QStringLiteral("a"), QStringLiteral("b")};
    int index = 0;
    for (auto _ : state) {
        model->panel()->setInputText(message + endings[index]);
        index = 1 - index;
    }
    state.counters["marks"] = static_cast<double>(model->panel()->marks().size());
}
BENCHMARK(BM_KeystrokeInALongMessage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A year step in the year view: every step leaves the event window, which is loaded again
// from the application and device calendars.
void BM_StepThatMovesTheEventWindow(benchmark::State& state) {
    const std::unique_ptr<AppModel> model = appFixture().startModel();
    model->preferences()->setMode(ViewMode::year);
    int direction = 1;
    for (auto _ : state) {
        model->navigation()->step(direction);
        direction = -direction;
    }
    state.counters["days"] = static_cast<double>(model->events()->byDay().size());
}
BENCHMARK(BM_StepThatMovesTheEventWindow)->Unit(benchmark::kMillisecond);

}  // namespace
