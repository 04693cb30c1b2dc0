#include "EdsServiceThread.h"

#include <memory>

namespace daybrook {

namespace {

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
    thread_ = std::thread([context = context_, loop = loop_] {
        g_main_context_push_thread_default(context);
        g_main_loop_run(loop);
        g_main_context_pop_thread_default(context);
    });
}

EdsServiceThread::~EdsServiceThread() {
    post([loop = loop_] { g_main_loop_quit(loop); });
    thread_.join();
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
