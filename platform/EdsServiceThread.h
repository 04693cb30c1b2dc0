#pragma once

#include <chrono>
#include <functional>
#include <future>
#include <thread>

#include <glib.h>

namespace daybrook {

// A thread of its own for the calls into the desktop's calendar service, with a GLib loop
// that is its thread's default: the clients opened there deliver their signals (a view's
// changes, a backend that died) on it, whichever thread asked for them, and a service that
// hangs holds up this thread alone.
class EdsServiceThread {
public:
    EdsServiceThread();
    // The thread runs the jobs posted so far, then ends. It is waited for a moment at most:
    // one held up in a call to a service that hangs ends on its own once the call returns.
    ~EdsServiceThread();
    EdsServiceThread(const EdsServiceThread&) = delete;
    EdsServiceThread& operator=(const EdsServiceThread&) = delete;

    // Runs the job on the thread, after the jobs posted before it.
    void post(std::function<void()> job);

private:
    GMainContext* context_;
    GMainLoop* loop_;
    std::future<void> ended_;
    std::thread thread_;
};

}  // namespace daybrook
