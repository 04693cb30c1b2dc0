#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include <QObject>
#include <QThreadPool>

#include "days/Zone.h"
#include "events/EventHubDayLists.h"
#include "ics/EventCalendar.h"
#include "ics/Occurrence.h"

namespace daybrook {

// Expands dense application calendars over the window on a worker, so that a new window or
// such a calendar shown again never holds the window's thread for the whole expansion. The
// workers read the store's calendars where they stand: the store calls calendarsChanging()
// before it changes, moves or drops any of them, which waits for the worker reading one.
//
// A reload asks for each dense calendar it shows: it gets the finished expansion, or none
// while it runs, and ready() tells when the next reload will get it.
class WindowExpander : public QObject {
    Q_OBJECT
public:
    // A calendar of at least this many events is expanded on a worker: expanding it over a
    // window takes longer than a frame.
    static constexpr std::size_t kDenseEvents = 20000;

    explicit WindowExpander(QObject* parent = nullptr);
    ~WindowExpander() override;

    static bool isDense(const EventCalendar& calendar) {
        return calendar.items().size() >= kDenseEvents;
    }

    // A reload begins asking: an expansion it does not ask for again is no longer wanted.
    void beginAsking();
    // The calendar's finished expansion over the window, given up; none while it is being
    // made, which it is from this call on.
    std::optional<eventhub::SortedDays> take(const EventCalendar& calendar,
                                             const std::string& fileName,
                                             const std::string& calendarID,
                                             const Occurrence::DayRange& window, const Zone& zone);
    // The reload has asked for all it shows.
    void endAsking();
    // Whether an expansion the last reload asked for is still being made.
    bool isBusy() const { return !wanted_.empty(); }

    // Waits until no worker reads a calendar, and stops the expansions not begun yet: the
    // calendars are about to change.
    void calendarsChanging();
    // Another worker reads a calendar from now until it releases them: calendarsChanging()
    // waits for it too.
    void holdCalendars();
    void releaseCalendars();

Q_SIGNALS:
    // An expansion asked for was made, or must be asked for again: the next reload takes it.
    void ready();
    void busyChanged();

private:
    struct Asked {
        std::string calendarID;
        Occurrence::DayRange window;
        std::string zone;
        uint64_t generation = 0;
        bool operator==(const Asked&) const = default;
    };
    // Whether a worker may still begin the expansion; cleared under the mutex.
    struct Job {
        bool wanted = true;
    };

    void start(const EventCalendar& calendar, const std::string& fileName, Asked asked,
               const Zone& zone);
    void deliver(const std::string& fileName, const Asked& asked,
                 std::optional<eventhub::SortedDays> made);
    void unwant(const std::string& fileName);

    std::mutex mutex_;
    std::condition_variable idle_;
    int readers_ = 0;
    // Counts the changes of the calendars: what was begun before one is of no use.
    uint64_t generation_ = 0;
    std::map<std::string, Asked> wanted_;
    std::map<std::string, std::shared_ptr<Job>> jobs_;
    std::map<std::string, eventhub::SortedDays> finished_;
    std::set<std::string> askedNow_;
    QThreadPool workers_;
};

}  // namespace daybrook
