#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <optional>

#include <QtQml/qqmlextensionplugin.h>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>

#include "StartUpData.h"
#include "WindowTiming.h"
#include "days/ZoneList.h"
#include "events/EventHub.h"
#include "model/AppModel.h"
#include "model/AppModelType.h"
#include "model/CopyTexts.h"
#include "model/DayTexts.h"
#include "model/Navigation.h"
#include "model/Places.h"
#include "model/Preferences.h"
#include "model/SchedulingPanel.h"
#include "model/Selection.h"
#include "shell/DaybrookApp.h"
#include "shell/ViewModules.h"

DAYBROOK_IMPORT_VIEW_MODULES()

// The main window's start-up against its peers, measured the same way in one run: the first
// frame of an empty Qt Quick window, of the main window over no calendars and over the heavy
// user's calendars, and the time from that first frame to a frame with the events; and the
// resident memory of the whole process after the main window's start-up with the calendars,
// without them, and after an empty window's first frame, each in a fresh process.

using namespace daybrook;
using bench::FrameSwap;
using bench::kFrameTimeoutMilliseconds;
using bench::milliseconds;
using bench::residentKibibytes;
using bench::StartUpData;
using bench::thisThreadClock;
using bench::threadMilliseconds;
using bench::waitForFrame;
using bench::waitUntil;

namespace {

const char* const kResidentChild = "--resident-child";
const char* const kResidentEmptyWindow = "--resident-empty-window";

const StartUpData& data() {
    static const StartUpData made;
    return made;
}

QQuickWindow* rootWindow(QQmlApplicationEngine& engine) {
    return engine.rootObjects().isEmpty()
               ? nullptr
               : qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
}

// Shows an empty window of the main window's size and waits for its first frame: the time on
// the timer when it was swapped.
std::optional<double> showEmptyWindow(QQmlApplicationEngine& engine, const QElapsedTimer& timer) {
    engine.loadData("import QtQuick\nWindow { width: 1120; height: 760; visible: true }");
    QQuickWindow* window = rootWindow(engine);
    const std::optional<FrameSwap> swap =
        window ? waitForFrame(*window, timer) : std::optional<FrameSwap>();
    return swap ? std::optional<double>(swap->at) : std::nullopt;
}

// From a new engine to the first frame of an empty window of the main window's size.
std::optional<double> emptyWindowFirstFrame() {
    QElapsedTimer timer;
    timer.start();
    QQmlApplicationEngine engine;
    return showEmptyWindow(engine, timer);
}

// Runs what the previous start left to the event loop, its deferred deletions among them, so
// that none of it is counted in the next start.
void drainEventLoop() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Shows and closes an empty window before each timed start, then times another. A start
// measured right after a heavier one ran among what that one's teardown left (a heap of freed
// pieces, caches filled with its data): the script engine's own set-up, the same for every
// window, took half as long again after a main window as after an empty one. So every start,
// empty or main, is measured right after an empty window; the second one's first frame is the
// yardstick of the start that follows it.
std::optional<double> settle() {
    drainEventLoop();
    emptyWindowFirstFrame();
    drainEventLoop();
    return emptyWindowFirstFrame();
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

// Whether the window is filled and the model has taken the calendars.
bool eventsTaken(const QQuickWindow& window, DaybrookApp& app) {
    return window.property("isFilled").toBool() && app.hasModel() &&
           !app.model().events()->isLoading();
}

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
    if (!window) {
        return std::nullopt;
    }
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
    const std::optional<FrameSwap> firstFrame = waitForFrame(*window, timer);
    if (!firstFrame) {
        return std::nullopt;
    }
    MainWindowTimes times;
    times.firstFrame = firstFrame->at;
    if (!waitUntil([&] { return eventsTaken(*window, app); })) {
        return std::nullopt;
    }
    if (takenAt == 0) {
        takenAt = milliseconds(timer);
    }
    window->update();
    if (!waitUntil([&drawnAt] { return drawnAt > 0; })) {
        return std::nullopt;
    }
    times.guiThreadAfterFirstFrame =
        threadMilliseconds(thisThreadClock()) - firstFrame->guiThreadAt;
    QObject* panelSlot = window->findChild<QObject*>(QStringLiteral("detailPanelSlot"));
    constexpr int kLoaderReady = 1;
    if (!panelSlot ||
        !waitUntil([panelSlot] { return panelSlot->property("status").toInt() == kLoaderReady; })) {
        return std::nullopt;
    }
    times.panelMade = milliseconds(timer) - times.firstFrame;
    // Neither the first frame nor the one with the events.
    times.framesBetween = std::max(0, frames - 2);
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
    double emptyWindowSum = 0;
    for (auto _ : state) {
        const std::optional<double> emptyWindow = settle();
        const std::optional<MainWindowTimes> times = mainWindowStart(dataFolder, deviceRoot);
        if (!times || !emptyWindow) {
            state.SkipWithError("no frame");
            return;
        }
        state.SetIterationTime(times->firstFrame / 1e3);
        sum += *times;
        emptyWindowSum += *emptyWindow;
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
    // The empty window's first frame, shown right before each start, and the ratio to it.
    state.counters["empty_window_ms"] = mean(emptyWindowSum);
    state.counters["x_empty_window"] = sum.firstFrame / emptyWindowSum;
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

// The resident memory of a fresh process in KiB, after the main window's start-up over the
// folders or, without them, after an empty window's first frame.
std::optional<double> residentAfterStartUp(const QString& dataFolder = QString(),
                                           const QString& deviceRoot = QString()) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                dataFolder.isEmpty()
                    ? QStringList{kResidentEmptyWindow}
                    : QStringList{kResidentChild, data().defaultsFile(), dataFolder, deviceRoot});
    if (!child.waitForFinished(kFrameTimeoutMilliseconds) || child.exitCode() != 0) {
        return std::nullopt;
    }
    bool ok = false;
    const double kibibytes = child.readAllStandardOutput().trimmed().toDouble(&ok);
    return ok ? std::optional<double>(kibibytes) : std::nullopt;
}

// The whole process after the main window's first frame with the events: over no calendars
// against an empty Qt Quick window, and over the heavy user's calendars against no calendars.
void BM_ResidentMemoryPerLoadedEvent(benchmark::State& state) {
    std::optional<double> window;
    std::optional<double> empty;
    std::optional<double> loaded;
    for (auto _ : state) {
        window = residentAfterStartUp();
        empty = residentAfterStartUp(data().emptyDataFolder(), data().emptyDeviceRoot());
        loaded = residentAfterStartUp(data().dataFolder(), data().deviceRoot());
        if (!window || !empty || !loaded) {
            state.SkipWithError("the start-up process failed");
            return;
        }
    }
    state.counters["empty_window_MiB"] = *window / 1024;
    state.counters["empty_start_MiB"] = *empty / 1024;
    state.counters["x_empty_window"] = *empty / *window;
    state.counters["loaded_start_MiB"] = *loaded / 1024;
    state.counters["KiB_per_event"] = (*loaded - *empty) / StartUpData::kLoadedEvents;
}
BENCHMARK(BM_ResidentMemoryPerLoadedEvent)->Unit(benchmark::kMillisecond)->Iterations(1);

// Runs the event loop a while, as a started program would: the memory the calendars' reading
// freed is given back a moment after they are shown.
void settleAfterStartUp() {
    constexpr int kSettleMilliseconds = 2000;
    QEventLoop loop;
    QTimer::singleShot(kSettleMilliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Opens the main window over the folders in the arguments as the program does, waits for the
// frame with the events and prints the resident memory.
int residentChild(char** argv) {
    DaybrookApp app([argv] {
        return std::make_unique<AppModel>(
            StartUpData::platform(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[4])),
            QString::fromLocal8Bit(argv[3]), nullptr, AppModel::EventLoading::inBackground);
    });
    openingApp = &app;
    QQmlApplicationEngine engine;
    if (!app.open(engine)) {
        return 1;
    }
    QQuickWindow* window = rootWindow(engine);
    if (!window || !waitUntil([&] { return eventsTaken(*window, app); })) {
        return 1;
    }
    window->update();
    if (!waitForFrame(*window)) {
        return 1;
    }
    settleAfterStartUp();
    std::printf("%ld\n", residentKibibytes());
    return 0;
}

// Shows an empty window of the main window's size and prints the resident memory after its
// first frame.
int residentEmptyWindow() {
    QElapsedTimer waited;
    waited.start();
    QQmlApplicationEngine engine;
    if (!showEmptyWindow(engine, waited)) {
        return 1;
    }
    settleAfterStartUp();
    std::printf("%ld\n", residentKibibytes());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    if (argc == 2 && std::strcmp(argv[1], kResidentEmptyWindow) == 0) {
        return residentEmptyWindow();
    }
    QQuickStyle::setStyle(QStringLiteral("Fusion"));
    registerModel();
    if (argc == 5 && std::strcmp(argv[1], kResidentChild) == 0) {
        return residentChild(argv);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
