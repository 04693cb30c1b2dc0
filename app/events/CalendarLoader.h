#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QThreadPool>

#include "DeviceCalendarStore.h"
#include "days/Zone.h"
#include "events/EventHubDayLists.h"
#include "ics/EventCalendarStore.h"
#include "ics/Occurrence.h"

namespace daybrook {

// What start-up reads from disk, each file parsed into plain calendar values: the
// application's calendar files and, where the device store reads ahead, the device's event
// files.
struct LoadedCalendars {
    // Each application calendar's occurrences over a window, as the event service names them,
    // put on the days, by the calendar's file name.
    struct WindowExpansions {
        Occurrence::DayRange window;
        std::string zone;
        std::map<std::string, eventhub::SortedDays> occurrences;
    };

    // The device's events overlapping a span of instants, as the device store's first query
    // over that span would list them.
    struct DeviceWindow {
        Instant start = 0;
        Instant end = 0;
        std::vector<DeviceEvent> events;
    };

    std::vector<EventCalendarStore::Entry> appCalendars;
    std::shared_ptr<DeviceReadAhead> deviceFiles;
    // Made on the workers when a window was asked for before the calendars were read.
    std::optional<WindowExpansions> expansions;
    std::optional<DeviceWindow> deviceWindow;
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
    // The window the views show: its days in a zone and, where the days have instants, the
    // span of instants they cover.
    struct Window {
        Occurrence::DayRange days;
        std::string zone;
        std::optional<std::pair<Instant, Instant>> span;
        bool operator==(const Window&) const = default;
    };

    // Asks the workers to expand each application calendar over the window too, once read,
    // and to find the device's events over its span; the last window asked for counts.
    void expandOver(Window window);
    bool isDelivered() const { return delivered_; }

    // The same reading on the given pool, waited for; the calling thread helps.
    static LoadedCalendars read(const EventCalendarStore& store,
                                const std::shared_ptr<DeviceReadAhead>& deviceFiles,
                                QThreadPool& pool);

private:
    void deliverIfReady();
    // The window asked for, if any; safe on any thread.
    std::optional<Window> requestedWindow() const;

    QThreadPool pool_;
    std::shared_ptr<DeviceReadAhead> deviceFiles_;
    QFuture<LoadedCalendars> reading_;
    QFutureWatcher<LoadedCalendars> watcher_;
    Delivery deliver_;
    bool held_ = false;
    bool delivered_ = false;
    mutable std::mutex windowMutex_;
    std::optional<Window> window_;
};

}  // namespace daybrook
