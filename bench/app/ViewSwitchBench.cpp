#include <benchmark/benchmark.h>

#include <string>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>

#include "OpenedMainWindow.h"
#include "StartUpData.h"
#include "WindowTiming.h"
#include "days/ViewMode.h"
#include "events/EventHub.h"
#include "model/AppModel.h"
#include "model/Preferences.h"
#include "shell/ViewModules.h"

DAYBROOK_IMPORT_VIEW_MODULES()

// A switch from one view of the main window to another, as the View menu or the toolbar gives
// it, in a window holding the start-up data's 12,000 events. Measured: from the switch until
// the frame showing the new view is drawn, on the clock (the iteration time) and in the GUI
// thread's processor time (which does not grow when other programs share the processors).

using namespace daybrook;
using bench::FrameSwap;
using bench::thisThreadClock;
using bench::threadMilliseconds;
using bench::waitForFrame;

namespace {

bench::StartUpData* sharedData = nullptr;
bench::OpenedMainWindow* sharedWindow = nullptr;

bench::OpenedMainWindow* openedWindow() {
    static const bool opened =
        sharedWindow && sharedData &&
        sharedWindow->open(sharedData->defaultsFile(), sharedData->dataFolder(),
                           sharedData->deviceRoot()) &&
        bench::waitUntil([] { return !sharedWindow->model().events()->isLoading(); });
    return opened ? sharedWindow : nullptr;
}

void settle() {
    QEventLoop loop;
    QTimer::singleShot(300, &loop, &QEventLoop::quit);
    loop.exec();
}

std::optional<FrameSwap> switchTo(bench::OpenedMainWindow& window, ViewMode mode) {
    QElapsedTimer timer;
    timer.start();
    const double threadAtSwitch = threadMilliseconds(thisThreadClock());
    if (window.model().preferences()->mode() == mode) {
        return FrameSwap{};
    }
    window.model().preferences()->setMode(mode);
    std::optional<FrameSwap> drawn = waitForFrame(window.window(), timer);
    if (drawn) {
        drawn->guiThreadAt -= threadAtSwitch;
    }
    return drawn;
}

void BM_SwitchView(benchmark::State& state, ViewMode from, ViewMode to) {
    bench::OpenedMainWindow* window = openedWindow();
    if (!window) {
        state.SkipWithError("the main window did not open");
        return;
    }
    double guiThread = 0;
    double longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const bool shownFirst = switchTo(*window, from).has_value();
        // What the view left for later (its pages off screen) is done before the switch.
        settle();
        state.ResumeTiming();
        const std::optional<FrameSwap> drawn = shownFirst ? switchTo(*window, to) : std::nullopt;
        if (!drawn) {
            state.SkipWithError("the view was not drawn");
            return;
        }
        state.SetIterationTime(drawn->at / 1e3);
        guiThread += drawn->guiThreadAt;
        longest = std::max(longest, drawn->at);
    }
    state.counters["gui_thread_cpu_ms"] = guiThread / static_cast<double>(state.iterations());
    state.counters["longest_ms"] = longest;
}

void registerSwitches() {
    for (const ViewMode from : kAllViewModes) {
        for (const ViewMode to : kAllViewModes) {
            if (from == to) {
                continue;
            }
            const std::string name =
                "BM_SwitchView/" + std::string(rawValue(from)) + "_to_" + std::string(rawValue(to));
            benchmark::RegisterBenchmark(name.c_str(), BM_SwitchView, from, to)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(5);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Fusion"));
    bench::StartUpData data;
    bench::OpenedMainWindow window;
    sharedData = &data;
    sharedWindow = &window;
    registerSwitches();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    sharedWindow = nullptr;
    sharedData = nullptr;
    return 0;
}
