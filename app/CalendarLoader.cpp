#include "CalendarLoader.h"

#include <algorithm>
#include <numeric>

#include <QThread>
#include <QtConcurrent>

namespace daybrook {

namespace {

// The GUI thread keeps a core for drawing; the reading needs two threads at least, one for
// the application's files and one for the device's.
int workerCount() {
    return std::max(2, QThread::idealThreadCount() - 1);
}

}  // namespace

CalendarLoader::CalendarLoader(EventCalendarStore store,
                               std::shared_ptr<DeviceReadAhead> deviceFiles, Delivery deliver,
                               QObject* parent)
    : QObject(parent), deliver_(std::move(deliver)) {
    pool_.setMaxThreadCount(workerCount());
    connect(&watcher_, &QFutureWatcherBase::finished, this, &CalendarLoader::deliverIfReady);
    reading_ = QtConcurrent::run(
        &pool_, [this, store = std::move(store), deviceFiles = std::move(deviceFiles)] {
            return read(store, deviceFiles, pool_);
        });
    watcher_.setFuture(reading_);
}

CalendarLoader::~CalendarLoader() {
    watcher_.disconnect(this);
    // A result handed over leaves the future empty: there is nothing to wait for then.
    if (!delivered_) {
        reading_.waitForFinished();
    }
}

LoadedCalendars CalendarLoader::read(const EventCalendarStore& store,
                                     const std::shared_ptr<DeviceReadAhead>& deviceFiles,
                                     QThreadPool& pool) {
    QFuture<std::vector<EventCalendarStore::Entry>> appCalendars =
        QtConcurrent::run(&pool, [&store] { return store.loadAll(); });
    if (deviceFiles) {
        std::vector<std::size_t> indices(deviceFiles->list());
        std::iota(indices.begin(), indices.end(), std::size_t(0));
        QtConcurrent::blockingMap(&pool, indices,
                                  [&deviceFiles](std::size_t index) { deviceFiles->read(index); });
    }
    LoadedCalendars loaded;
    loaded.appCalendars = appCalendars.takeResult();
    loaded.deviceFiles = deviceFiles;
    return loaded;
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
