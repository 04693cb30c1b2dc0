#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>

#include <QtQml/qqmlextensionplugin.h>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>

#include "model/AppModel.h"
#include "model/AppModelType.h"
#include "shell/DaybrookApp.h"
#include "events/EventHub.h"
#include "StartUpData.h"
#include "WindowTiming.h"

Q_IMPORT_QML_PLUGIN(DaybrookPlugin)

// The main window's start-up against its peers, measured the same way in one run: the first
// frame of an empty Qt Quick window, of the main window over no calendars and over the heavy
// user's calendars, and the time from that first frame to a frame with the events; and the
// resident memory after start-up with the calendars against an empty start, each in a fresh
// process.

using namespace daybrook;
using bench::kFrameTimeoutMilliseconds;
using bench::milliseconds;
using bench::residentKibibytes;
using bench::StartUpData;
using bench::threadMilliseconds;
using bench::waitForFrame;
using bench::waitUntil;

namespace {

const char* const kResidentChild = "--resident-child";

const StartUpData& data() {
    static const StartUpData made;
    return made;
}

QQuickWindow* rootWindow(QQmlApplicationEngine& engine) {
    return engine.rootObjects().isEmpty()
               ? nullptr
               : qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
}

// From a new engine to the first frame of an empty window of the main window's size.
std::optional<double> emptyWindowFirstFrame() {
    QElapsedTimer timer;
    timer.start();
    QQmlApplicationEngine engine;
    engine.loadData("import QtQuick\nWindow { width: 1120; height: 760; visible: true }");
    QQuickWindow* window = rootWindow(engine);
    if (!window || !waitForFrame(*window)) {
        return std::nullopt;
    }
    return milliseconds(timer);
}

// Shows and closes an empty window, untimed, before each timed start. A start measured right
// after a heavier one ran among what that one's teardown left (a heap of freed pieces, caches
// filled with its data): the script engine's own set-up, the same for every window, took half
// as long again after a main window as after an empty one. So every start, empty or main, is
// measured right after an empty window.
void settle() {
    emptyWindowFirstFrame();
}

// The application, opened the way main() opens it, over the given folders.
DaybrookApp* openingApp = nullptr;

void registerModel() {
    AppModelType::provide(nullptr, [] { return &openingApp->model(); });
}

struct MainWindowTimes {
    double firstFrame = 0;
    // From the first frame to the first frame drawn with the views made and the events taken.
    double eventsAfterFirstFrame = 0;
    // Its shares: from the first frame until the views are made, then until the events are
    // taken (with the views' reactions), then until the next frame is drawn.
    double viewsMade = 0;
    double eventsTaken = 0;
    double frameDrawn = 0;
    // The GUI thread's processor time from the first frame to the frame with the events.
    double guiThreadAfterFirstFrame = 0;
    // The frames drawn in between, each a cost the events wait for.
    double framesBetween = 0;
    // From the first frame until the scheduling panel, made after the frame with the events,
    // is made too.
    double panelMade = 0;

    // Sums the times of several starts, for their means.
    MainWindowTimes& operator+=(const MainWindowTimes& other) {
        firstFrame += other.firstFrame;
        eventsAfterFirstFrame += other.eventsAfterFirstFrame;
        viewsMade += other.viewsMade;
        eventsTaken += other.eventsTaken;
        frameDrawn += other.frameDrawn;
        guiThreadAfterFirstFrame += other.guiThreadAfterFirstFrame;
        framesBetween += other.framesBetween;
        panelMade += other.panelMade;
        return *this;
    }
};

std::optional<MainWindowTimes> mainWindowStart(const QString& dataFolder,
                                               const QString& deviceRoot) {
    QElapsedTimer timer;
    timer.start();
    DaybrookApp app([&] {
        return std::make_unique<AppModel>(StartUpData::platform(data().defaultsFile(), deviceRoot),
                                          dataFolder, nullptr,
                                          AppModel::EventLoading::inBackground);
    });
    openingApp = &app;
    QQmlApplicationEngine engine;
    if (!app.open(engine)) {
        return std::nullopt;
    }
    QQuickWindow* window = rootWindow(engine);
    if (!window || !waitForFrame(*window)) {
        return std::nullopt;
    }
    MainWindowTimes times;
    times.firstFrame = milliseconds(timer);
    const double threadAtFirstFrame = threadMilliseconds();
    // Noted when they happen, not when the polling below sees them: the window's QML signal
    // reaches a lambda through a relay's signal. The frame with the events is the first one
    // swapped after they were taken.
    double filledAt = 0;
    double takenAt = 0;
    double drawnAt = 0;
    int frames = 0;
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        if (drawnAt == 0) {
            ++frames;
            drawnAt = takenAt > 0 ? milliseconds(timer) : 0;
        }
    });
    QTimer relay;
    QObject::connect(window, SIGNAL(isFilledChanged()), &relay, SIGNAL(timeout()));
    QObject::connect(&relay, &QTimer::timeout, [&] {
        filledAt = milliseconds(timer);
        // The content has made the model; its calendars are handed over after this.
        QObject::connect(app.model().events(), &EventHub::loaded,
                         [&] { takenAt = milliseconds(timer); });
    });
    const auto eventsTaken = [&] {
        return window->property("isFilled").toBool() && app.hasModel() &&
               !app.model().events()->isLoading();
    };
    if (!waitUntil(eventsTaken)) {
        return std::nullopt;
    }
    if (takenAt == 0) {
        takenAt = milliseconds(timer);
    }
    window->update();
    if (!waitUntil([&drawnAt] { return drawnAt > 0; })) {
        return std::nullopt;
    }
    times.guiThreadAfterFirstFrame = threadMilliseconds() - threadAtFirstFrame;
    QObject* panelSlot = window->findChild<QObject*>(QStringLiteral("detailPanelSlot"));
    constexpr int kLoaderReady = 1;
    if (!panelSlot ||
        !waitUntil([panelSlot] { return panelSlot->property("status").toInt() == kLoaderReady; })) {
        return std::nullopt;
    }
    times.panelMade = milliseconds(timer) - times.firstFrame;
    times.framesBetween = std::max(0, frames - 1);
    times.eventsAfterFirstFrame = drawnAt - times.firstFrame;
    times.viewsMade = filledAt - times.firstFrame;
    times.eventsTaken = takenAt - filledAt;
    times.frameDrawn = drawnAt - takenAt;
    return times;
}

void BM_FirstFrameOfAnEmptyQtQuickWindow(benchmark::State& state) {
    for (auto _ : state) {
        settle();
        const std::optional<double> first = emptyWindowFirstFrame();
        if (!first) {
            state.SkipWithError("no frame");
            return;
        }
        state.SetIterationTime(*first / 1e3);
    }
}
BENCHMARK(BM_FirstFrameOfAnEmptyQtQuickWindow)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

void mainWindowBenchmark(benchmark::State& state, const QString& dataFolder,
                         const QString& deviceRoot) {
    mainWindowStart(dataFolder, deviceRoot);
    MainWindowTimes sum;
    for (auto _ : state) {
        settle();
        const std::optional<MainWindowTimes> times = mainWindowStart(dataFolder, deviceRoot);
        if (!times) {
            state.SkipWithError("no frame");
            return;
        }
        state.SetIterationTime(times->firstFrame / 1e3);
        sum += *times;
    }
    const auto mean = [&state](double total) {
        return total / static_cast<double>(state.iterations());
    };
    state.counters["events_ms_after_first_frame"] = mean(sum.eventsAfterFirstFrame);
    state.counters["views_made_ms"] = mean(sum.viewsMade);
    state.counters["events_taken_ms"] = mean(sum.eventsTaken);
    state.counters["frame_ms"] = mean(sum.frameDrawn);
    state.counters["gui_thread_cpu_ms"] = mean(sum.guiThreadAfterFirstFrame);
    state.counters["frames_between"] = mean(sum.framesBetween);
    state.counters["panel_made_ms"] = mean(sum.panelMade);
}

void BM_FirstFrameOfTheMainWindowWithoutCalendars(benchmark::State& state) {
    mainWindowBenchmark(state, data().emptyDataFolder(), data().emptyDeviceRoot());
}
BENCHMARK(BM_FirstFrameOfTheMainWindowWithoutCalendars)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

void BM_FirstFrameOfTheMainWindowWithCalendars(benchmark::State& state) {
    mainWindowBenchmark(state, data().dataFolder(), data().deviceRoot());
}
BENCHMARK(BM_FirstFrameOfTheMainWindowWithCalendars)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// The resident memory of a fresh process after start-up over the folders, in KiB.
std::optional<double> residentAfterStartUp(const QString& dataFolder, const QString& deviceRoot) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {kResidentChild, data().defaultsFile(), dataFolder, deviceRoot});
    if (!child.waitForFinished(kFrameTimeoutMilliseconds) || child.exitCode() != 0) {
        return std::nullopt;
    }
    bool ok = false;
    const double kibibytes = child.readAllStandardOutput().trimmed().toDouble(&ok);
    return ok ? std::optional<double>(kibibytes) : std::nullopt;
}

void BM_ResidentMemoryPerLoadedEvent(benchmark::State& state) {
    std::optional<double> empty;
    std::optional<double> loaded;
    for (auto _ : state) {
        empty = residentAfterStartUp(data().emptyDataFolder(), data().emptyDeviceRoot());
        loaded = residentAfterStartUp(data().dataFolder(), data().deviceRoot());
        if (!empty || !loaded) {
            state.SkipWithError("the start-up process failed");
            return;
        }
    }
    state.counters["empty_start_MiB"] = *empty / 1024;
    state.counters["loaded_start_MiB"] = *loaded / 1024;
    state.counters["KiB_per_event"] = (*loaded - *empty) / StartUpData::kLoadedEvents;
}
BENCHMARK(BM_ResidentMemoryPerLoadedEvent)->Unit(benchmark::kMillisecond)->Iterations(1);

// Starts the model over the folders in the arguments, waits for the calendars and prints the
// resident memory.
int residentChild(char** argv) {
    std::unique_ptr<AppModel> model = std::make_unique<AppModel>(
        StartUpData::platform(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[4])),
        QString::fromLocal8Bit(argv[3]), nullptr, AppModel::EventLoading::inBackground);
    model->events()->finishLoading();
    QCoreApplication::processEvents();
    std::printf("%ld\n", residentKibibytes());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    if (argc == 5 && std::strcmp(argv[1], kResidentChild) == 0) {
        return residentChild(argv);
    }
    QQuickStyle::setStyle(QStringLiteral("Fusion"));
    registerModel();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
