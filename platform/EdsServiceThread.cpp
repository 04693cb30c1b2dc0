#include "EdsServiceThread.h"

#include <memory>

namespace daybrook {

namespace {

// Long enough for the jobs left to end when the service answers.
constexpr std::chrono::milliseconds kEndWait(500);

gboolean runJob(gpointer data) {
    (*static_cast<std::function<void()>*>(data))();
    return G_SOURCE_REMOVE;
}

void dropJob(gpointer data) {
    delete static_cast<std::function<void()>*>(data);
}

}  // namespace

EdsServiceThread::EdsServiceThread()
    : context_(g_main_context_new()), loop_(g_main_loop_new(context_, false)) {
    std::promise<void> ending;
    ended_ = ending.get_future();
    // The thread holds references of its own to its loop: it may outlive this object.
    thread_ = std::thread([context = g_main_context_ref(context_), loop = g_main_loop_ref(loop_),
                           ending = std::move(ending)]() mutable {
        g_main_context_push_thread_default(context);
        g_main_loop_run(loop);
        g_main_context_pop_thread_default(context);
        g_main_loop_unref(loop);
        g_main_context_unref(context);
        ending.set_value();
    });
}

EdsServiceThread::~EdsServiceThread() {
    post([loop = loop_] { g_main_loop_quit(loop); });
    if (ended_.wait_for(kEndWait) == std::future_status::ready) {
        thread_.join();
    } else {
        thread_.detach();
    }
    g_main_loop_unref(loop_);
    g_main_context_unref(context_);
}

void EdsServiceThread::post(std::function<void()> job) {
    // Queued always, never run at once on the calling thread as g_main_context_invoke() may,
    // and run in the order posted.
    auto held = std::make_unique<std::function<void()>>(std::move(job));
    GSource* source = g_idle_source_new();
    g_source_set_priority(source, G_PRIORITY_DEFAULT);
    g_source_set_callback(source, &runJob, held.release(), &dropJob);
    g_source_attach(source, context_);
    g_source_unref(source);
}

}  // namespace daybrook
