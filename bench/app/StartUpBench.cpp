#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QtQml/qqmlextensionplugin.h>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMetaMethod>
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

// The main window's start-up against its peers, measured the same way in one run: within one
// process, the first frame of an empty Qt Quick window, of the main window over no calendars
// and over the heavy user's calendars, and the time from that first frame to a frame with the
// events; and, each in a fresh process timed from its start, the time to the first frame
// showing the main window's content in full and the resident memory once settled, against an
// empty window and a Controls window.

using namespace daybrook;
using bench::figuresLine;
using bench::FrameSwap;
using bench::kFrameTimeoutMilliseconds;
using bench::mappedLibraries;
using bench::milliseconds;
using bench::monotonicNanoseconds;
using bench::parseFiguresLine;
using bench::residentKibibytes;
using bench::StartUpData;
using bench::thisThreadClock;
using bench::threadMilliseconds;
using bench::waitForFrame;
using bench::waitUntil;

namespace {

const char* const kStartChild = "--start-child";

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

// A start of a fresh process as its user sees it, the process timed from the moment it was
// started: its first frame, the first frame showing its content in full, and its resident
// memory and mapped libraries once settled. The main window's also give when its content was
// made and when its calendars were taken.
using ProcessStart = std::map<std::string, double>;

const char* const kFirstFrame = "first_frame";
const char* const kComplete = "complete";
const char* const kContent = "content";
const char* const kEvents = "events";
// The GUI thread's processor time from the process's start to the complete frame: unlike the
// time on the clock, it does not grow when other programs share the processors.
const char* const kGuiThreadTime = "gui_thread_cpu";
const char* const kResident = "resident";
const char* const kLibraries = "libraries";

// Runs the program with the arguments, which prints its figures, its times on the monotonic
// clock; gives the times from the process's start in milliseconds.
std::optional<ProcessStart> startProcess(const QString& program, const QStringList& arguments) {
    QProcess child;
    const long long startedAt = monotonicNanoseconds();
    child.start(program, arguments);
    if (!child.waitForFinished(kFrameTimeoutMilliseconds) || child.exitCode() != 0) {
        return std::nullopt;
    }
    ProcessStart start;
    const QMap<QByteArray, long long> figures = parseFiguresLine(child.readAllStandardOutput());
    for (auto figure = figures.cbegin(); figure != figures.cend(); ++figure) {
        const bool isCount = figure.key() == kResident || figure.key() == kLibraries;
        const bool isDuration = figure.key() == kGuiThreadTime;
        const long long since = isDuration ? 0 : startedAt;
        start[figure.key().toStdString()] = isCount
                                                ? static_cast<double>(figure.value())
                                                : static_cast<double>(figure.value() - since) / 1e6;
    }
    if (!start.contains(kFirstFrame) || !start.contains(kComplete) || !start.contains(kResident)) {
        return std::nullopt;
    }
    return start;
}

QString emptyWindowProgram() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/daybrook_empty_window");
}

double median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The same figure of each round's start of one kind.
std::vector<double> figureOf(const std::vector<ProcessStart>& starts, const char* name) {
    std::vector<double> values;
    for (const ProcessStart& start : starts) {
        values.push_back(start.at(name));
    }
    return values;
}

// Rounds of four fresh processes, interleaved so that whatever else the machine does weighs on
// each alike: an empty Qt Quick window, a Controls window with a button and a label, the
// main window over no calendars and over the heavy user's. Medians of the rounds; times from
// each process's start in ms, memory in MiB once settled.
void BM_StartUpOfAFreshProcess(benchmark::State& state) {
    constexpr int kRounds = 7;
    const QStringList withCalendars{kStartChild, data().defaultsFile(), data().dataFolder(),
                                    data().deviceRoot()};
    const QStringList withoutCalendars{kStartChild, data().defaultsFile(), data().emptyDataFolder(),
                                       data().emptyDeviceRoot()};
    std::vector<ProcessStart> empty;
    std::vector<ProcessStart> controls;
    std::vector<ProcessStart> bare;
    std::vector<ProcessStart> loaded;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            const std::optional<ProcessStart> emptyStart = startProcess(emptyWindowProgram(), {});
            const std::optional<ProcessStart> controlsStart =
                startProcess(emptyWindowProgram(), {QStringLiteral("--controls")});
            const std::optional<ProcessStart> bareStart =
                startProcess(QCoreApplication::applicationFilePath(), withoutCalendars);
            const std::optional<ProcessStart> loadedStart =
                startProcess(QCoreApplication::applicationFilePath(), withCalendars);
            if (!emptyStart || !controlsStart || !bareStart || !loadedStart) {
                state.SkipWithError("a start-up process failed");
                return;
            }
            empty.push_back(*emptyStart);
            controls.push_back(*controlsStart);
            bare.push_back(*bareStart);
            loaded.push_back(*loadedStart);
        }
    }
    const auto medianOf = [](const std::vector<ProcessStart>& starts, const char* name) {
        return median(figureOf(starts, name));
    };
    const double emptyFrame = medianOf(empty, kFirstFrame);
    state.counters["empty_window_ms"] = emptyFrame;
    state.counters["controls_window_ms"] = medianOf(controls, kFirstFrame);
    state.counters["first_frame_ms"] = medianOf(loaded, kFirstFrame);
    state.counters["content_made_ms"] = medianOf(loaded, kContent);
    state.counters["events_taken_ms"] = medianOf(loaded, kEvents);
    state.counters["filled_ms"] = medianOf(loaded, kComplete);
    state.counters["filled_x_empty_window"] = medianOf(loaded, kComplete) / emptyFrame;
    state.counters["filled_gui_thread_cpu_ms"] = medianOf(loaded, kGuiThreadTime);
    state.counters["filled_no_data_ms"] = medianOf(bare, kComplete);
    state.counters["filled_no_data_x_empty_window"] = medianOf(bare, kComplete) / emptyFrame;

    constexpr double kKibibytesPerMebibyte = 1024;
    const double emptyResident = medianOf(empty, kResident);
    state.counters["empty_window_MiB"] = emptyResident / kKibibytesPerMebibyte;
    state.counters["controls_window_MiB"] = medianOf(controls, kResident) / kKibibytesPerMebibyte;
    state.counters["no_data_MiB"] = medianOf(bare, kResident) / kKibibytesPerMebibyte;
    state.counters["no_data_x_empty_window"] = medianOf(bare, kResident) / emptyResident;
    state.counters["loaded_MiB"] = medianOf(loaded, kResident) / kKibibytesPerMebibyte;
    state.counters["KiB_per_event"] =
        (medianOf(loaded, kResident) - medianOf(bare, kResident)) / StartUpData::kLoadedEvents;
    state.counters["empty_window_libraries"] = medianOf(empty, kLibraries);
    state.counters["controls_window_libraries"] = medianOf(controls, kLibraries);
    state.counters["no_data_libraries"] = medianOf(bare, kLibraries);
}
BENCHMARK(BM_StartUpOfAFreshProcess)->Unit(benchmark::kMillisecond)->Iterations(1);

// Runs the event loop a while, as a started program would: the memory the calendars' reading
// freed is given back a moment after they are shown.
void settleAfterStartUp() {
    constexpr int kSettleMilliseconds = 2000;
    QEventLoop loop;
    QTimer::singleShot(kSettleMilliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Relays a change of one of the window's QML properties, whose signal is known only by name,
// to an action through the relay's signal.
void onPropertyChange(QQuickWindow& window, const char* name, QTimer& relay,
                      const std::function<void()>& action) {
    const QMetaObject* type = window.metaObject();
    const QMetaMethod notifier = type->property(type->indexOfProperty(name)).notifySignal();
    QObject::connect(&window, notifier, &relay, QMetaMethod::fromSignal(&QTimer::timeout));
    QObject::connect(&relay, &QTimer::timeout, action);
}

// Opens the main window over the folders in the arguments as the program does, and prints the
// monotonic clock at its first frame, at the first frame drawn after its content was complete,
// when the content was made and when the calendars were taken; then, settled, its resident
// memory and the libraries it maps.
int startChild(char** argv) {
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
    if (!window) {
        return 1;
    }
    // The frames are noted on whichever thread renders. The complete frame is the first one
    // swapped after a synchronisation that saw the content complete: an earlier one may still
    // be on its way from the render thread when the content completes.
    std::atomic<long long> firstFrame{0};
    std::atomic<long long> completeFrame{0};
    std::atomic<long long> guiThreadTime{0};
    const clockid_t guiThreadClock = thisThreadClock();
    std::atomic<bool> complete{false};
    std::atomic<bool> completeSynchronised{false};
    QObject::connect(
        window, &QQuickWindow::afterSynchronizing, window,
        [&] { completeSynchronised = completeSynchronised || complete; }, Qt::DirectConnection);
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [&] {
            const long long now = monotonicNanoseconds();
            if (firstFrame == 0) {
                firstFrame = now;
            }
            if (completeSynchronised && completeFrame == 0) {
                completeFrame = now;
                guiThreadTime = static_cast<long long>(threadMilliseconds(guiThreadClock) * 1e6);
            }
        },
        Qt::DirectConnection);
    long long contentMade = 0;
    long long eventsTaken = 0;
    QTimer filledRelay;
    onPropertyChange(*window, "isFilled", filledRelay, [&] {
        contentMade = monotonicNanoseconds();
        QObject::connect(app.model().events(), &EventHub::loaded,
                         [&] { eventsTaken = monotonicNanoseconds(); });
    });
    QTimer completeRelay;
    onPropertyChange(*window, "isComplete", completeRelay, [&] {
        if (window->property("isComplete").toBool()) {
            complete = true;
            window->update();
        }
    });
    if (!waitUntil([&] { return completeFrame != 0; })) {
        return 1;
    }
    settleAfterStartUp();
    const QByteArray figures = figuresLine({{kFirstFrame, firstFrame.load()},
                                            {kComplete, completeFrame.load()},
                                            {kContent, contentMade},
                                            {kEvents, eventsTaken != 0 ? eventsTaken : contentMade},
                                            {kGuiThreadTime, guiThreadTime.load()},
                                            {kResident, residentKibibytes()},
                                            {kLibraries, mappedLibraries()}});
    std::fwrite(figures.constData(), 1, static_cast<size_t>(figures.size()), stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Fusion"));
    registerModel();
    if (argc == 5 && std::strcmp(argv[1], kStartChild) == 0) {
        return startChild(argv);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
