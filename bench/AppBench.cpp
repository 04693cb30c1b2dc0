#include <benchmark/benchmark.h>

#include <memory>

#include <QCoreApplication>

#include "AppModel.h"
#include "EventHub.h"
#include "StartUpData.h"

using namespace daybrook;

namespace {

// The start-up data with a model started on it.
class Fixture : public bench::StartUpData {
public:
    std::unique_ptr<AppModel> startModel() const {
        return std::make_unique<AppModel>(platform(defaultsFile(), deviceRoot()), dataFolder());
    }
};

const Fixture& fixture() {
    static const Fixture made;
    return made;
}

void BM_StartUpToALoadedWindow(benchmark::State& state) {
    const Fixture& data = fixture();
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
    const std::unique_ptr<AppModel> model = fixture().startModel();
    const EventHub& events = *model->events();
    DayKey day = Fixture::kToday;
    int step = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(events.occurrences(day).size());
        day = Fixture::kToday.adding(step++ % 300 - 100);
    }
}
BENCHMARK(BM_OccurrencesOfADay);

// One keystroke in the scheduling field: the text is read, the panel shown and the days
// marked. The texts take turns, so every keystroke is a new text with dated readings.
void BM_KeystrokeOfATypedDate(benchmark::State& state) {
    const std::unique_ptr<AppModel> model = fixture().startModel();
    const QStringList typed{QStringLiteral("12/3"),          QStringLiteral("next friday"),
                            QStringLiteral("+1w"),           QStringLiteral("Dec 24"),
                            QString::fromUtf8("来週の金曜"), QStringLiteral("2025-07-04")};
    qsizetype index = 0;
    std::size_t marked = 0;
    for (auto _ : state) {
        model->setInputText(typed[index]);
        marked += model->marks().size();
        index = (index + 1) % typed.size();
    }
    state.counters["marks"] =
        benchmark::Counter(static_cast<double>(marked), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_KeystrokeOfATypedDate)->Unit(benchmark::kMicrosecond);

// A keystroke at the end of a pasted message of 4,000 characters with dates on most lines.
void BM_KeystrokeInALongMessage(benchmark::State& state) {
    const std::unique_ptr<AppModel> model = fixture().startModel();
    QString message;
    for (int line = 0; message.size() < 3990; ++line) {
        const DayKey day = Fixture::kToday.adding(line * 3);
        message += QStringLiteral("Could we meet on %1 or the day after? ")
                       .arg(QString::fromStdString(day.description()));
    }
    message.truncate(3999);
    const QString endings[] = {QStringLiteral("a"), QStringLiteral("b")};
    int index = 0;
    for (auto _ : state) {
        model->setInputText(message + endings[index]);
        index = 1 - index;
    }
    state.counters["marks"] = static_cast<double>(model->marks().size());
}
BENCHMARK(BM_KeystrokeInALongMessage)->Unit(benchmark::kMillisecond);

// A year step in the year view: every step leaves the event window, which is loaded again
// from the application and device calendars.
void BM_StepThatMovesTheEventWindow(benchmark::State& state) {
    const std::unique_ptr<AppModel> model = fixture().startModel();
    model->setMode(ViewMode::year);
    int direction = 1;
    for (auto _ : state) {
        model->step(direction);
        direction = -direction;
    }
    state.counters["days"] = static_cast<double>(model->events()->byDay().size());
}
BENCHMARK(BM_StepThatMovesTheEventWindow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
