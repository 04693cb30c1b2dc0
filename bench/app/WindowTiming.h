#pragma once

#include <functional>

class QElapsedTimer;
class QQuickWindow;

namespace daybrook::bench {

// How long the window benchmarks wait for a frame or a condition before they give up.
constexpr int kFrameTimeoutMilliseconds = 30000;

// Runs the event loop until the window has swapped a frame; false after the time-out.
bool waitForFrame(QQuickWindow& window);
// Runs the event loop until the condition holds, looking each millisecond; false after the
// time-out.
bool waitUntil(const std::function<bool()>& condition);
// The processor time this thread has used, in milliseconds: unlike the time on the clock, it
// does not grow when other programs share the processors.
double threadMilliseconds();
double milliseconds(const QElapsedTimer& timer);
// VmRSS of this process in KiB, or -1.
long residentKibibytes();

}  // namespace daybrook::bench
