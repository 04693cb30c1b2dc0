#include <atomic>
#include <cstdio>
#include <cstring>

#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>

#include "ProcessFigures.h"

// The yardsticks of the main window's start-up, each a process of its own that links Qt Quick
// alone: an empty Qt Quick window of the main window's size or, with "--controls", a Qt Quick
// Controls window of that size holding one button and one label. It prints, as the start-up
// benchmark reads it, the monotonic clock at its first frame and, two seconds later, its
// resident memory and the shared libraries it maps.

using namespace daybrook::bench;

namespace {

constexpr int kTimeoutMilliseconds = 30000;
constexpr int kSettleMilliseconds = 2000;

const char* const kEmptyWindow =
    "import QtQuick\nWindow { width: 1120; height: 760; visible: true }";
const char* const kControlsWindow =
    "import QtQuick\nimport QtQuick.Controls\n"
    "ApplicationWindow {\n  width: 1120; height: 760; visible: true\n"
    "  Column { Button { text: \"Button\" } Label { text: \"Label\" } }\n}";

void runFor(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const bool controls = argc == 2 && std::strcmp(argv[1], "--controls") == 0;
    if (controls) {
        // The style the main window's controls use.
        qputenv("QT_QUICK_CONTROLS_STYLE", "Fusion");
    }
    QGuiApplication application(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData(controls ? kControlsWindow : kEmptyWindow);
    auto* window = engine.rootObjects().isEmpty()
                       ? nullptr
                       : qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
    if (!window) {
        return 1;
    }
    std::atomic<long long> firstFrame{0};
    QEventLoop loop;
    QObject::connect(
        window, &QQuickWindow::frameSwapped, &loop,
        [&] {
            firstFrame = monotonicNanoseconds();
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        },
        Qt::ConnectionType(Qt::DirectConnection | Qt::SingleShotConnection));
    QTimer::singleShot(kTimeoutMilliseconds, &loop, [&loop] { loop.exit(1); });
    if (loop.exec() != 0) {
        return 1;
    }
    runFor(kSettleMilliseconds);
    const QByteArray figures = figuresLine({{"first_frame", firstFrame.load()},
                                            {"complete", firstFrame.load()},
                                            {"resident", residentKibibytes()},
                                            {"libraries", mappedLibraries()}});
    std::fwrite(figures.constData(), 1, static_cast<size_t>(figures.size()), stdout);
    return 0;
}
