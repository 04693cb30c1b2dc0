#pragma once

#include <ctime>
#include <functional>
#include <optional>

#include <QElapsedTimer>
#include <QTimer>

#include "ProcessFigures.h"

class QQuickWindow;

namespace daybrook::bench {

// How long the window benchmarks wait for a frame or a condition before they give up.
constexpr int kFrameTimeoutMilliseconds = 30000;

// When a frame was swapped: the time on the timer and the GUI thread's processor time.
struct FrameSwap {
    double at = 0;
    double guiThreadAt = 0;
};

// Runs the event loop until the window has swapped a frame; nothing after the time-out. The
// swap is noted as it happens, on whichever thread renders: a notice of the frame queued from
// a render thread can come after the GUI thread has gone on to make the next frame's content.
std::optional<FrameSwap> waitForFrame(QQuickWindow& window, const QElapsedTimer& timer);
// The same, for a caller that only needs the frame drawn: false after the time-out.
bool waitForFrame(QQuickWindow& window);
// Runs the event loop until the condition holds, looking each millisecond; false after the
// time-out.
bool waitUntil(const std::function<bool()>& condition);
// The processor time a thread has used, in milliseconds, read from any thread by its clock:
// unlike the time on the clock, it does not grow when other programs share the processors.
double threadMilliseconds(clockid_t threadClock);
// The clock of the calling thread's processor time.
clockid_t thisThreadClock();
double milliseconds(const QElapsedTimer& timer);
// The one-minute load average of the machine, beside figures of pauses; -1 when unknown.
double loadAverage();

// The longest the event loop of the window's thread went without turning, watched by a
// timer that ticks as often as it can.
class StallWatch {
public:
    StallWatch();
    double longestMilliseconds() const { return longest_; }

private:
    QTimer ticks_;
    QElapsedTimer since_;
    double longest_ = 0;
};

}  // namespace daybrook::bench
