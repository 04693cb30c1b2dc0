#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QThreadPool>

#include "DeviceCalendarStore.h"
#include "EventCalendarStore.h"

namespace daybrook {

// What start-up reads from disk, each file parsed into plain calendar values: the
// application's calendar files and, where the device store reads ahead, the device's event
// files.
struct LoadedCalendars {
    std::vector<EventCalendarStore::Entry> appCalendars;
    std::shared_ptr<DeviceReadAhead> deviceFiles;
};

// Reads the calendar files on worker threads, each file on its own, and hands them over once,
// on the GUI thread, through the given callback. The workers touch only the files and the
// values they make; the callback does what the event service's state needs.
class CalendarLoader : public QObject {
    Q_OBJECT
public:
    using Delivery = std::function<void(LoadedCalendars)>;

    // Starts reading at once; nothing is handed over before the event loop runs or
    // finishNow() is called.
    CalendarLoader(EventCalendarStore store, std::shared_ptr<DeviceReadAhead> deviceFiles,
                   Delivery deliver, QObject* parent = nullptr);
    // Waits for the workers; hands nothing over.
    ~CalendarLoader() override;

    // While held, finished reading waits to be handed over; releasing hands it over when
    // it is ready.
    void setHeld(bool held);
    bool isHeld() const { return held_; }
    // Waits for the reading and hands it over now, held or not.
    void finishNow();
    bool isDelivered() const { return delivered_; }

    // The same reading on the given pool, waited for; the calling thread helps.
    static LoadedCalendars read(const EventCalendarStore& store,
                                const std::shared_ptr<DeviceReadAhead>& deviceFiles,
                                QThreadPool& pool);

private:
    void deliverIfReady();

    QThreadPool pool_;
    QFuture<LoadedCalendars> reading_;
    QFutureWatcher<LoadedCalendars> watcher_;
    Delivery deliver_;
    bool held_ = false;
    bool delivered_ = false;
};

}  // namespace daybrook
