#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <unordered_set>
#include <vector>

#include <QtQml/qqmlabstracturlinterceptor.h>
#include <QtQml/qqmlextensionplugin.h>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>

#include "StartUpData.h"
#include "WindowTiming.h"
#include "events/EventHub.h"
#include "model/AppModel.h"
#include "shell/DaybrookApp.h"
#include "shell/ViewModules.h"

DAYBROOK_IMPORT_VIEW_MODULES()

// The whole process's memory a second after the first complete frame, each window in a fresh
// process, side by side in interleaved rounds: an empty Qt Quick window, a controls' application
// window with one button and one label, and the main window over no calendars and over the heavy
// user's. Besides the resident total, what it is made of: the heap, the other anonymous memory,
// the program's own code and the number of libraries mapped. Run under each platform
// (QT_QPA_PLATFORM, offscreen by default, or xvfb-run for X11); a child started with
// DAYBROOK_LIST_MAPPINGS set also prints, on its errors, the resident KiB of each file it mapped
// (the anonymous mappings as one), one a line; one started with DAYBROOK_COUNT_OBJECTS set
// prints the number of objects alive, by class, most first.

// Qt's hooks for debugging tools: it calls them as each object is made and destroyed.
Q_DECL_IMPORT extern quintptr qtHookData[];

using namespace daybrook;
using bench::StartUpData;
using bench::waitForFrame;
using bench::waitUntil;

namespace {

const char* const kChild = "--memory-child";

constexpr int kWidth = 1120;
constexpr int kHeight = 760;

const StartUpData& data() {
    static const StartUpData made;
    return made;
}

// Every object alive, kept through Qt's hooks, for the census by class.
class ObjectCensus {
public:
    static void start() {
        constexpr int kAddObject = 3;
        constexpr int kRemoveObject = 4;
        qtHookData[kAddObject] = reinterpret_cast<quintptr>(&added);
        qtHookData[kRemoveObject] = reinterpret_cast<quintptr>(&removed);
    }

    static void print() {
        std::map<std::string, int> byClass;
        std::size_t total = 0;
        {
            const std::lock_guard lock(mutex());
            for (QObject* object : alive()) {
                ++byClass[object->metaObject()->className()];
            }
            total = alive().size();
        }
        std::vector<std::pair<int, std::string>> counts;
        for (const auto& [name, count] : byClass) {
            counts.emplace_back(count, name);
        }
        std::sort(counts.rbegin(), counts.rend());
        std::fprintf(stderr, "%8zu objects\n", total);
        for (const auto& [count, name] : counts) {
            std::fprintf(stderr, "%8d %s\n", count, name.c_str());
        }
    }

private:
    static std::mutex& mutex() {
        static std::mutex made;
        return made;
    }
    static std::unordered_set<QObject*>& alive() {
        static std::unordered_set<QObject*> made;
        return made;
    }
    static void added(QObject* object) {
        const std::lock_guard lock(mutex());
        alive().insert(object);
    }
    static void removed(QObject* object) {
        const std::lock_guard lock(mutex());
        alive().erase(object);
    }
};

// Notes each QML file the engine reads, for a list of them by the census.
class FileNotes : public QQmlAbstractUrlInterceptor {
public:
    QUrl intercept(const QUrl& path, DataType type) override {
        if (type == QmlFile) {
            files.insert(path.toString());
        }
        return path;
    }
    std::set<QString> files;
};

// The parts of the resident memory, in KiB.
struct Resident {
    double total = 0;
    double heap = 0;
    double otherAnonymous = 0;
    double programCode = 0;
    double libraries = 0;
};

bool isLibrary(const QString& path) {
    return path.contains(QStringLiteral(".so"));
}

// Reads the process's mappings: each one's resident size goes to its part.
Resident residentParts() {
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    Resident parts;
    std::set<QString> libraries;
    std::map<QString, double> byFile;
    QString path;
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 5 && fields[0].contains('-') && !fields[0].endsWith(':')) {
            path = fields.size() >= 6 ? QString::fromUtf8(fields[5]) : QString();
            if (isLibrary(path)) {
                libraries.insert(path);
            }
        } else if (fields.size() >= 2 && fields[0] == "Rss:") {
            const double kibibytes = fields[1].toDouble();
            parts.total += kibibytes;
            byFile[path.isEmpty() ? QStringLiteral("[anonymous]") : path] += kibibytes;
            if (path == QStringLiteral("[heap]")) {
                parts.heap += kibibytes;
            } else if (path.isEmpty() || path.startsWith('[')) {
                parts.otherAnonymous += kibibytes;
            } else if (path == program) {
                parts.programCode += kibibytes;
            }
        }
    }
    parts.libraries = static_cast<double>(libraries.size());
    if (qEnvironmentVariableIsSet("DAYBROOK_LIST_MAPPINGS")) {
        for (const auto& [file, kibibytes] : byFile) {
            std::fprintf(stderr, "%8.0f %s\n", kibibytes, qPrintable(file));
        }
    }
    return parts;
}

// Runs the event loop for a second, as a started program would, then prints the parts.
int printAfterASecond(const FileNotes* notes = nullptr) {
    constexpr int kSettleMilliseconds = 1000;
    QEventLoop loop;
    QTimer::singleShot(kSettleMilliseconds, &loop, &QEventLoop::quit);
    loop.exec();
    const Resident parts = residentParts();
    if (qEnvironmentVariableIsSet("DAYBROOK_COUNT_OBJECTS")) {
        ObjectCensus::print();
        for (const QString& file : notes ? notes->files : std::set<QString>{}) {
            std::fprintf(stderr, "file %s\n", qPrintable(file));
        }
    }
    std::printf("%.0f %.0f %.0f %.0f %.0f\n", parts.total, parts.heap, parts.otherAnonymous,
                parts.programCode, parts.libraries);
    // Leaves at once: what the process holds stays as measured for a heap profiler's last look.
    std::fflush(nullptr);
    std::_Exit(0);
}

int showWindow(const QByteArray& qml) {
    QQmlApplicationEngine engine;
    engine.loadData(qml);
    auto* window = engine.rootObjects().isEmpty()
                       ? nullptr
                       : qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
    if (!window || !waitForFrame(*window)) {
        return 1;
    }
    return printAfterASecond();
}

int emptyWindow() {
    return showWindow(QByteArrayLiteral("import QtQuick\n") +
                      QStringLiteral("Window { width: %1; height: %2; visible: true }")
                          .arg(kWidth)
                          .arg(kHeight)
                          .toUtf8());
}

int controlsWindow() {
    QQuickStyle::setStyle(QStringLiteral("Fusion"));
    return showWindow(QStringLiteral("import QtQuick\nimport QtQuick.Controls\n"
                                     "ApplicationWindow { width: %1; height: %2; visible: true\n"
                                     "  Column { Button { text: \"Button\" }\n"
                                     "    Label { text: \"Label\" } } }")
                          .arg(kWidth)
                          .arg(kHeight)
                          .toUtf8());
}

// The main window as the program opens it, over the folders, until the window is filled, the
// calendars are drawn and the scheduling panel is made.
int mainWindow(char** argv) {
    QQuickStyle::setStyle(QStringLiteral("Fusion"));
    DaybrookApp app([argv] {
        return std::make_unique<AppModel>(
            StartUpData::platform(QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[5])),
            QString::fromLocal8Bit(argv[4]), nullptr, AppModel::EventLoading::inBackground);
    });
    app.registerModelType();
    FileNotes notes;
    QQmlApplicationEngine engine;
    engine.addUrlInterceptor(&notes);
    if (!app.open(engine)) {
        return 1;
    }
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
    const auto filled = [&] {
        QObject* panel = window->findChild<QObject*>(QStringLiteral("detailPanelSlot"));
        constexpr int kLoaderReady = 1;
        return window->property("isFilled").toBool() && app.hasModel() &&
               !app.model().events()->isLoading() && panel &&
               panel->property("status").toInt() == kLoaderReady;
    };
    if (!window || !waitUntil(filled)) {
        return 1;
    }
    window->update();
    if (!waitForFrame(*window)) {
        return 1;
    }
    return printAfterASecond(&notes);
}

std::optional<Resident> measure(const QStringList& arguments) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), QStringList{kChild} + arguments);
    if (!child.waitForFinished(bench::kFrameTimeoutMilliseconds) || child.exitCode() != 0) {
        return std::nullopt;
    }
    const QList<QByteArray> fields = child.readAllStandardOutput().simplified().split(' ');
    if (fields.size() != 5) {
        return std::nullopt;
    }
    return Resident{fields[0].toDouble(), fields[1].toDouble(), fields[2].toDouble(),
                    fields[3].toDouble(), fields[4].toDouble()};
}

void addCounters(benchmark::State& state, const char* name, const Resident& sum, int rounds) {
    const std::string prefix(name);
    constexpr double kKiBPerMiB = 1024;
    state.counters[prefix + "_MiB"] = sum.total / rounds / kKiBPerMiB;
    state.counters[prefix + "_heap_MiB"] = sum.heap / rounds / kKiBPerMiB;
    state.counters[prefix + "_anon_MiB"] = sum.otherAnonymous / rounds / kKiBPerMiB;
    state.counters[prefix + "_code_MiB"] = sum.programCode / rounds / kKiBPerMiB;
    state.counters[prefix + "_libs"] = sum.libraries / rounds;
}

void add(Resident& sum, const Resident& one) {
    sum.total += one.total;
    sum.heap += one.heap;
    sum.otherAnonymous += one.otherAnonymous;
    sum.programCode += one.programCode;
    sum.libraries += one.libraries;
}

void BM_ResidentMemoryAgainstTheEmptyWindow(benchmark::State& state) {
    const QStringList noCalendars{QStringLiteral("main"), data().defaultsFile(),
                                  data().emptyDataFolder(), data().emptyDeviceRoot()};
    const QStringList calendars{QStringLiteral("main"), data().defaultsFile(), data().dataFolder(),
                                data().deviceRoot()};
    std::map<const char*, Resident> sums;
    int rounds = 0;
    for (auto _ : state) {
        const std::pair<const char*, QStringList> runs[] = {
            {"empty_window", {QStringLiteral("empty")}},
            {"controls_window", {QStringLiteral("controls")}},
            {"start", noCalendars},
            {"loaded_start", calendars}};
        for (const auto& [name, arguments] : runs) {
            const std::optional<Resident> one = measure(arguments);
            if (!one) {
                state.SkipWithError("a start-up process failed");
                return;
            }
            add(sums[name], *one);
        }
        ++rounds;
    }
    for (const auto& [name, sum] : sums) {
        addCounters(state, name, sum, rounds);
    }
    state.counters["x_empty_window"] = sums["start"].total / sums["empty_window"].total;
    state.counters["controls_x_empty_window"] =
        sums["controls_window"].total / sums["empty_window"].total;
    state.counters["KiB_per_event"] =
        (sums["loaded_start"].total - sums["start"].total) / rounds / StartUpData::kLoadedEvents;
}
BENCHMARK(BM_ResidentMemoryAgainstTheEmptyWindow)->Unit(benchmark::kSecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const bool isChild = argc >= 3 && std::strcmp(argv[1], kChild) == 0;
    if (isChild && qEnvironmentVariableIsSet("DAYBROOK_COUNT_OBJECTS")) {
        ObjectCensus::start();
    }
    QGuiApplication application(argc, argv);
    if (isChild) {
        const QByteArray kind(argv[2]);
        if (kind == "empty") {
            return emptyWindow();
        }
        if (kind == "controls") {
            return controlsWindow();
        }
        return argc == 6 && kind == "main" ? mainWindow(argv) : 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
