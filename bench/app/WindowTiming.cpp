/*
 * Gives the window benchmarks their waits and clocks. The waits turn a local event loop, so the
 * GUI thread goes on handling events meanwhile, and give up after the shared time-out. Wall time
 * comes from a QElapsedTimer and processor time from a thread's own clock, both as milliseconds.
 */
#include "WindowTiming.h"

#include <pthread.h>

#include <algorithm>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QQuickWindow>
#include <QTimer>

namespace daybrook::bench {

std::optional<FrameSwap> waitForFrame(QQuickWindow& window, const QElapsedTimer& timer) {
    const clockid_t guiThreadClock = thisThreadClock();
    QEventLoop loop;
    FrameSwap swap;
    QObject::connect(
        &window, &QQuickWindow::frameSwapped, &loop,
        [&] {
            swap = {milliseconds(timer), threadMilliseconds(guiThreadClock)};
            // The handler may run on a render thread, so the quit is queued to the thread that
            // owns the loop, after the swap has been noted.
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        },
        Qt::ConnectionType(Qt::DirectConnection | Qt::SingleShotConnection));
    // The non-zero exit code tells a time-out from a frame. With the loop as its context, the
    // timer cannot fire once the loop is gone.
    QTimer::singleShot(kFrameTimeoutMilliseconds, &loop, [&loop] { loop.exit(1); });
    if (loop.exec() != 0) {
        return std::nullopt;
    }
    return swap;
}

bool waitForFrame(QQuickWindow& window) {
    QElapsedTimer timer;
    timer.start();
    return waitForFrame(window, timer).has_value();
}

bool waitUntil(const std::function<bool()>& condition) {
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        if (waited.elapsed() > kFrameTimeoutMilliseconds) {
            return false;
        }
        QEventLoop loop;
        QTimer::singleShot(1, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

double threadMilliseconds(clockid_t threadClock) {
    timespec now{};
    clock_gettime(threadClock, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

clockid_t thisThreadClock() {
    clockid_t clock{};
    pthread_getcpuclockid(pthread_self(), &clock);
    return clock;
}

double milliseconds(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

double loadAverage() {
    QFile file("/proc/loadavg");
    if (!file.open(QIODevice::ReadOnly)) {
        return -1;
    }
    return file.readAll().split(' ').front().toDouble();
}

StallWatch::StallWatch() {
    ticks_.setInterval(1);
    QObject::connect(&ticks_, &QTimer::timeout, [this] {
        // A pause is counted when the tick after it arrives, so one still going on is not yet in
        // the figure.
        longest_ = std::max(longest_, milliseconds(since_));
        since_.restart();
    });
    since_.start();
    ticks_.start();
}

}  // namespace daybrook::bench
