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

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
