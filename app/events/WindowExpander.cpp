/*
 * Runs expansions on one worker thread and hands them back to the window's thread. A reload calls
 * beginAsking(), take() for each dense calendar, then endAsking(); a finished expansion arrives
 * through deliver(), which emits ready() so that another reload can take it. The maps of wanted,
 * running and finished work belong to the window's thread, while the mutex guards what workers
 * share with it: the jobs' flags and the count of readers.
 */
#include "events/WindowExpander.h"

#include <utility>

#include <QMetaObject>

#include "events/EventHubWindowCache.h"
#include "events/TextOrder.h"

namespace daybrook {

WindowExpander::WindowExpander(QObject* parent) : QObject(parent) {
    // One at a time: a window left before its expansion began costs nothing.
    workers_.setMaxThreadCount(1);
}

// Jobs still queued find their flag cleared and return without expanding; waiting for the pool
// keeps a worker from using the members after they are gone.
WindowExpander::~WindowExpander() {
    calendarsChanging();
    workers_.waitForDone();
}

void WindowExpander::beginAsking() {
    askedNow_.clear();
}

std::optional<eventhub::SortedDays> WindowExpander::take(const EventCalendar& calendar,
                                                         const std::string& fileName,
                                                         const std::string& calendarID,
                                                         const Occurrence::DayRange& window,
                                                         const Zone& zone) {
    askedNow_.insert(fileName);
    // The generation is part of the request, so one made before a change of the calendars does not
    // match and is started anew.
    const Asked asked{calendarID, window, zone.identifier(), generation_};
    const auto wanted = wanted_.find(fileName);
    if (wanted != wanted_.end() && wanted->second == asked) {
        const auto made = finished_.find(fileName);
        if (made == finished_.end()) {
            return std::nullopt;
        }
        eventhub::SortedDays days = std::move(made->second);
        finished_.erase(made);
        wanted_.erase(wanted);
        jobs_.erase(fileName);
        askedNow_.erase(fileName);
        return days;
    }
    unwant(fileName);
    wanted_.insert_or_assign(fileName, asked);
    start(calendar, fileName, asked, zone);
    return std::nullopt;
}

void WindowExpander::endAsking() {
    const bool wasBusy = isBusy();
    for (auto wanted = wanted_.begin(); wanted != wanted_.end();) {
        if (askedNow_.contains(wanted->first)) {
            ++wanted;
            continue;
        }
        // Copied, and the iterator moved on, because unwant() erases this entry along with its
        // key.
        const std::string fileName = wanted->first;
        ++wanted;
        unwant(fileName);
    }
    if (wasBusy != isBusy()) {
        Q_EMIT busyChanged();
    }
}

// An expansion already running is not interrupted; with its request gone, deliver() drops the
// result.
void WindowExpander::unwant(const std::string& fileName) {
    {
        const std::lock_guard lock(mutex_);
        if (const auto job = jobs_.find(fileName); job != jobs_.end()) {
            job->second->wanted = false;
        }
    }
    jobs_.erase(fileName);
    wanted_.erase(fileName);
    finished_.erase(fileName);
}

// Clears the flags under the same mutex a worker holds while it checks its flag and counts itself
// a reader, so no job from before can begin reading once the wait ends.
void WindowExpander::calendarsChanging() {
    std::unique_lock lock(mutex_);
    ++generation_;
    for (auto& [fileName, job] : jobs_) {
        job->wanted = false;
    }
    idle_.wait(lock, [this] { return readers_ == 0; });
}

void WindowExpander::holdCalendars() {
    const std::lock_guard lock(mutex_);
    ++readers_;
}

void WindowExpander::releaseCalendars() {
    {
        const std::lock_guard lock(mutex_);
        --readers_;
    }
    idle_.notify_all();
}

void WindowExpander::start(const EventCalendar& calendar, const std::string& fileName, Asked asked,
                           const Zone& zone) {
    // Shared with the worker, so the flag outlives its entry in jobs_.
    auto job = std::make_shared<Job>();
    jobs_.insert_or_assign(fileName, job);
    const EventCalendar* read = &calendar;
    workers_.start([this, job, read, fileName, asked, zone] {
        {
            const std::lock_guard lock(mutex_);
            if (!job->wanted) {
                QMetaObject::invokeMethod(
                    this, [this, fileName, asked] { deliver(fileName, asked, std::nullopt); },
                    Qt::QueuedConnection);
                return;
            }
            ++readers_;
        }
        // Runs outside the mutex, so the window's thread can still lock it during a long
        // expansion.
        eventhub::SortedDays made = eventhub::DayLists::sortedDays(
            asked.window,
            eventhub::WindowCache::expand(*read, asked.calendarID, asked.window, zone),
            LocalizedStandardOrder());
        releaseCalendars();
        QMetaObject::invokeMethod(
            this,
            [this, fileName, asked, made = std::move(made)]() mutable {
                deliver(fileName, asked, std::move(made));
            },
            Qt::QueuedConnection);
    });
}

// Runs on this object's thread through the queued call. A result begun in generation 4 and
// delivered in generation 5 is dropped, yet ready() is still emitted so that a reload asks again.
void WindowExpander::deliver(const std::string& fileName, const Asked& asked,
                             std::optional<eventhub::SortedDays> made) {
    const auto wanted = wanted_.find(fileName);
    if (wanted == wanted_.end() || !(wanted->second == asked)) {
        return;
    }
    if (made && asked.generation == generation_) {
        // The request stays in wanted_ until take() collects the result, so isBusy() remains true
        // until then.
        finished_.insert_or_assign(fileName, std::move(*made));
    } else {
        // Stopped by a change of the calendars: the next reload asks again.
        wanted_.erase(wanted);
        jobs_.erase(fileName);
    }
    Q_EMIT ready();
}

}  // namespace daybrook
