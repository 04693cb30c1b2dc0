#include "events/CalendarLoader.h"

#include <algorithm>
#include <numeric>

#include <QThread>
#include <QtConcurrent>

#include "events/EventHubDayLists.h"
#include "events/EventHubSupport.h"
#include "events/EventHubWindowCache.h"
#include "events/TextOrder.h"

namespace daybrook {

namespace {

// The GUI thread keeps a core for drawing; the reading needs two threads at least, one for
// the application's files and one for the device's. More than three read little faster,
// while each keeps an allocator pool of its own whose freed pieces stay with the program.
constexpr int kMostWorkers = 3;

int workerCount() {
    return std::clamp(QThread::idealThreadCount() - 1, 2, kMostWorkers);
}

using WindowAsked = std::function<std::optional<CalendarLoader::Window>()>;

std::optional<LoadedCalendars::DeviceWindow> deviceWindow(
    DeviceReadAhead& deviceFiles, const std::optional<CalendarLoader::Window>& window) {
    if (!window || !window->span) {
        return std::nullopt;
    }
    const auto [start, end] = *window->span;
    std::optional<std::vector<DeviceEvent>> events = deviceFiles.eventsBetween(start, end);
    if (!events) {
        return std::nullopt;
    }
    return LoadedCalendars::DeviceWindow{start, end, std::move(*events)};
}

// Reads every file side by side, the application's large files first; each application
// calendar read is expanded over the window asked for by then, if any.
LoadedCalendars readCalendars(const EventCalendarStore& store,
                              const std::shared_ptr<DeviceReadAhead>& deviceFiles,
                              QThreadPool& pool, const WindowAsked& windowAsked) {
    const std::vector<std::string> names = store.fileNames();
    LoadedCalendars loaded;
    loaded.appCalendars.reserve(names.size());
    for (const std::string& name : names) {
        loaded.appCalendars.push_back({name, EventCalendarLoad::unreadable()});
    }
    std::vector<std::optional<CalendarLoader::Window>> windows(names.size());
    std::vector<std::optional<eventhub::SortedDays>> expanded(names.size());
    const std::size_t deviceCount = deviceFiles ? deviceFiles->list() : 0;
    std::vector<std::size_t> indices(names.size() + deviceCount);
    std::iota(indices.begin(), indices.end(), std::size_t(0));
    QtConcurrent::blockingMap(&pool, indices, [&](std::size_t index) {
        if (index >= names.size()) {
            deviceFiles->read(index - names.size());
            return;
        }
        EventCalendarStore::Entry& entry = loaded.appCalendars[index];
        entry = store.load(names[index]);
        const EventCalendar* calendar = entry.load.calendar();
        windows[index] = windowAsked();
        const std::optional<Zone> zone =
            windows[index] ? Zone::named(windows[index]->zone) : std::nullopt;
        if (calendar && zone) {
            const Occurrence::DayRange& days = windows[index]->days;
            expanded[index] = eventhub::DayLists::sortedDays(
                days,
                eventhub::WindowCache::expand(*calendar, eventhub::appCalendarID(*calendar), days,
                                              *zone),
                LocalizedStandardOrder());
        }
    });
    // Expansions are handed over only when every calendar was expanded over the same window.
    if (!windows.empty() && windows.front() &&
        std::all_of(windows.begin(), windows.end(),
                    [&](const auto& window) { return window == windows.front(); })) {
        LoadedCalendars::WindowExpansions expansions{
            windows.front()->days, windows.front()->zone, {}};
        for (std::size_t index = 0; index < names.size(); ++index) {
            if (expanded[index]) {
                expansions.occurrences.emplace(names[index], std::move(*expanded[index]));
            }
        }
        loaded.expansions = std::move(expansions);
    }
    if (deviceFiles) {
        loaded.deviceWindow = deviceWindow(*deviceFiles, windowAsked());
    }
    loaded.deviceFiles = deviceFiles;
    return loaded;
}

}  // namespace

CalendarLoader::CalendarLoader(EventCalendarStore store,
                               std::shared_ptr<DeviceReadAhead> deviceFiles, Delivery deliver,
                               QObject* parent)
    : QObject(parent), deviceFiles_(deviceFiles), deliver_(std::move(deliver)) {
    pool_.setMaxThreadCount(workerCount());
    connect(&watcher_, &QFutureWatcherBase::finished, this, &CalendarLoader::deliverIfReady);
    reading_ = QtConcurrent::run(
        &pool_, [this, store = std::move(store), deviceFiles = std::move(deviceFiles)] {
            return readCalendars(store, deviceFiles, pool_, [this] { return requestedWindow(); });
        });
    watcher_.setFuture(reading_);
}

CalendarLoader::~CalendarLoader() {
    watcher_.disconnect(this);
    // A result handed over leaves the future empty: there is nothing to wait for then.
    if (!delivered_) {
        // Quitting does not wait on a calendar service that hangs.
        if (deviceFiles_) {
            deviceFiles_->giveUp();
        }
        reading_.waitForFinished();
    }
}

LoadedCalendars CalendarLoader::read(const EventCalendarStore& store,
                                     const std::shared_ptr<DeviceReadAhead>& deviceFiles,
                                     QThreadPool& pool) {
    return readCalendars(store, deviceFiles, pool, [] { return std::optional<Window>(); });
}

void CalendarLoader::expandOver(Window window) {
    const std::lock_guard<std::mutex> lock(windowMutex_);
    window_ = std::move(window);
}

std::optional<CalendarLoader::Window> CalendarLoader::requestedWindow() const {
    const std::lock_guard<std::mutex> lock(windowMutex_);
    return window_;
}

void CalendarLoader::setHeld(bool held) {
    held_ = held;
    if (!held_) {
        deliverIfReady();
    }
}

void CalendarLoader::finishNow() {
    reading_.waitForFinished();
    held_ = false;
    deliverIfReady();
}

void CalendarLoader::deliverIfReady() {
    if (delivered_ || held_ || !reading_.isFinished()) {
        return;
    }
    delivered_ = true;
    deliver_(reading_.takeResult());
}

}  // namespace daybrook
