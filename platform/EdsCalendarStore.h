#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>
#include <QTimer>

#include "DeviceCalendarStore.h"
#include "DeviceEventExpansion.h"
#include "DeviceEventFile.h"

namespace daybrook {

class EdsServiceThread;

// The desktop's own calendars, kept by its calendar service (Evolution Data Server): the
// local calendars and those of the online accounts, reached over the session bus.
//
// Each event is the iCalendar text the service gives for its UID (the series with its changed
// occurrences), read and expanded by the same code as a calendar folder's event file, so both
// stores give the same occurrences for the same text. Writes go through the service with the
// span's modification (this occurrence, this and the later ones, or the whole series); a
// commit that fails puts back what it already wrote.
//
// The service asks no permission of its own: access is granted once its source registry
// answers. A registry that is slow to answer at start (or a session without a bus) leaves the
// store without access and with a note, and the registry is asked again in the background,
// at growing intervals, until it answers; then the store tells of the change. A calendar whose
// backend cannot open lists no events and a note naming it; an event whose text cannot be read is
// skipped, counted in a note and never rewritten. A calendar changed in more places than are
// read one at a time (an import, another program's bulk change) is read again whole on the
// service thread and a worker; until that reading comes, the one before stands.
//
// Every call into the calendar factory runs on a thread of the store's own and is waited for
// a few seconds at most, the window's events going on meanwhile; a wait that holds the user's
// input gives up within a moment when the factory doesn't answer a ping. A factory that ended or
// stopped answering makes the store unavailable: its calendars list read-only and without
// events, with a note, and writes fail at once. It is asked every second whether it answers
// again (the bus starts it anew where it ended); then the store opens its calendars afresh and
// tells of the change.
class EdsCalendarStore final : public DeviceCalendarStore {
    Q_OBJECT
public:
    explicit EdsCalendarStore(QObject* parent = nullptr);
    ~EdsCalendarStore() override;

    // False while the calendar factory neither answers nor has been started again.
    bool isAvailable() const { return available_; }
    // Whether the source registry has answered: until it does, the store has no access and
    // asks it again in the background, at growing intervals.
    bool isConnected() const;

    DeviceAuthorization authorizationStatus() const override;
    void requestFullAccess(AccessCompletion completion) override;
    std::vector<DeviceCalendar> calendars() const override;
    std::optional<DeviceCalendar> calendar(const std::string& identifier) const override;
    std::vector<DeviceEvent> events(Instant start, Instant end,
                                    const std::vector<std::string>& calendars) const override;
    std::shared_ptr<DeviceReadAhead> readAhead() const override;
    void adopt(DeviceReadAhead& read) override;
    std::optional<DeviceEvent> event(const std::string& itemIdentifier,
                                     Instant start) const override;
    std::vector<DeviceEvent> eventsOfItem(const std::string& itemIdentifier,
                                          const DayKey& seriesDay) const override;
    DeviceStoreFailure saveEvent(DeviceEvent& event, DeviceSpan span, bool commit) override;
    DeviceStoreFailure removeEvent(const DeviceEvent& event, DeviceSpan span, bool commit) override;
    std::optional<std::string> eventText(const std::string& itemIdentifier) const override;
    DeviceStoreFailure saveEventFrom(DeviceEvent& event, const std::string& formerText,
                                     DeviceSpan span, bool commit) override;
    DeviceStoreFailure commit() override;
    void rollback() override;
    // Its writes go to the service thread a batch at a time, between the window's own calls.
    std::unique_ptr<DeviceEventWriter> newEventWriter(const std::string& calendarIdentifier,
                                                      DeviceStoreFailure& failure) override;
    DeviceStoreKind kind() const override { return DeviceStoreKind::desktopService; }
    std::vector<DeviceStoreNote> notes() const override;

    // How one waiting change reaches the service.
    struct Operation {
        enum class Kind { create, modify, remove };
        // An occurrence alone (the service notes it in its series), it and the later ones, the
        // whole series, or a changed occurrence's own component alone.
        enum class Reach { thisOccurrence, thisAndFuture, all, onlyThis };
        Kind kind = Kind::modify;
        Reach reach = Reach::all;
        std::string calendarIdentifier;
        std::string uid;
        std::string componentText;       // create and modify: the one VEVENT written
        std::string recurrenceID;        // remove: the occurrence, empty for the whole series
        std::vector<std::string> zones;  // the zone definitions the component refers to
    };

private:
    struct Service;
    struct StoreLink;
    struct Connections;
    struct EdsReadAhead;
    // How a calendar's client stands, as the service thread last found it.
    struct ClientStatus {
        bool isOpen = false;
        bool isReadOnly = true;
        DeviceStoreFailure failure;
    };
    using ClientStatuses = std::map<std::string, ClientStatus>;
    // One event's UID as the store last read it: its text's events, ready to expand.
    struct CalendarEvents {
        bool isComplete = false;  // every UID of the calendar was read
        // Changed in more places than are read one at a time: the whole calendar is read
        // again away from the window's thread, and what was read stands until then.
        bool isOutdated = false;
        std::map<std::string, DeviceEventFile> byUID;
        std::set<std::string> unreadable;
        std::set<std::string> stale;  // changed since they were read
        // The events over the span the window last asked for, expanded where the calendar
        // was read, for the next query of that span alone.
        struct Expanded {
            Instant start = 0;
            Instant end = 0;
            std::vector<DeviceEvent> events;
        };
        std::optional<Expanded> expanded;
    };
    using UIDTexts = std::map<std::string, std::vector<std::string>>;
    // A whole calendar being read again: the UIDs told changed since it began, which its
    // reading may have missed, or whether the whole calendar was.
    struct WholeRead {
        std::uint64_t ticket = 0;
        std::set<std::string> changedMeanwhile;
        bool isAllChanged = false;
    };
    // Where an item identifier leads: its calendar and its UID.
    struct ItemPlace {
        std::string calendarIdentifier;
        std::string uid;
    };

    std::optional<ItemPlace> place(const std::string& itemIdentifier) const;
    // The UID's text as it stands, a waiting change included; none when there is no such
    // event, with the failure when the service could not say.
    std::optional<std::string> currentText(const ItemPlace& place,
                                           DeviceStoreFailure& failure) const;
    DeviceStoreFailure writableCalendar(const std::string& identifier) const;
    // Why nothing can be written into the calendar now: a wait under way, or the calendar.
    DeviceStoreFailure refusalToWrite(const std::string& identifier) const;
    // An event's text as it stands and the calendar read from it, to be changed and written.
    struct EventForWriting {
        std::string original;
        EventCalendar events;
    };
    // None, with the failure, when the event is gone or its text can't be read.
    std::optional<EventForWriting> readForWriting(const ItemPlace& found,
                                                  DeviceStoreFailure& failure) const;
    CalendarEvents& readCalendar(const std::string& identifier) const;
    static CalendarEvents eventsOfTexts(const std::string& identifier, const UIDTexts& texts,
                                        const Calendar& local);
    // Expands the events over the span ahead of the query that will ask for them.
    static void expand(CalendarEvents& events, std::pair<Instant, Instant> span,
                       const Calendar& local);
    // The calendar's events over the span, as its reading holds them.
    void appendEvents(CalendarEvents& events, Instant start, Instant end, const Calendar& local,
                      std::vector<DeviceEvent>& found) const;
    // Too much of the calendar changed to read the changes one at a time.
    void outdate(const std::string& identifier) const;
    // Reads the whole calendar on the service thread and a worker; the store takes it when it
    // comes, unless it was forgotten meanwhile.
    void beginWholeRead(const std::string& identifier) const;
    void takeWholeRead(const std::string& identifier, std::uint64_t ticket, ClientStatus status,
                       std::optional<CalendarEvents> read) const;
    void forgetReadings() const;
    void refreshStale(const std::string& identifier, CalendarEvents& events) const;
    // The expansion kept for the next query with the UIDs' events expanded again in their
    // place, rather than every event of the calendar expanded again on the window's thread.
    static void reexpand(CalendarEvents& events, const std::string& identifier,
                         const std::set<std::string>& uids, const Calendar& local);
    // A new event; made from the text of one that is gone, when given.
    DeviceStoreFailure saveNewEvent(DeviceEvent& event, std::vector<Operation>& operations,
                                    std::map<std::string, std::optional<std::string>>& texts,
                                    const FormerEvent& former = {});
    DeviceStoreFailure saveExistingEvent(DeviceEvent& event, DeviceSpan span,
                                         std::vector<Operation>& operations,
                                         std::map<std::string, std::optional<std::string>>& texts);
    DeviceStoreFailure removeOccurrence(const ItemPlace& found, EventForWriting read,
                                        const DayKey& day, Instant at, bool commit);
    DeviceStoreFailure queue(std::vector<Operation> operations,
                             std::map<std::string, std::optional<std::string>> texts, bool commit);
    void markStale(const std::string& calendarIdentifier, const std::string& uid) const;
    // Whether an import's writer of the calendar lives: the changes it brings are read once,
    // when it is done, rather than as each batch of them arrives.
    bool isImportWriting(const std::string& calendarIdentifier) const;
    // Makes the waiting changes on the service thread; false when one failed, after putting
    // back what was written. `touched` gets each calendar and UID read before writing.
    static bool writeAll(Connections& connections, const std::vector<Operation>& operations,
                         std::set<std::pair<std::string, std::string>>& touched);
    static DeviceStoreError noAnswer();
    // Runs the job on the service thread and waits for its answer within the time, the
    // window's events going on; none when it did not answer (the store is then unavailable),
    // when the store is unavailable already, or when another call waits.
    template <typename T>
    std::optional<T> ask(std::function<T(Connections&)> job,
                         std::chrono::milliseconds within) const;
    void takeStatuses(const ClientStatuses& statuses) const;
    // Tells of a change once no call waits; a view's change and the factory's return.
    void announceChange() const;
    void serviceAway() const;
    void probeService();
    void serviceBack();
    // Why the service cannot be reached: it doesn't answer, or there is no bus to ask it on.
    DeviceStoreError unreachable() const;
    void retryRegistryLater();
    // Pings the registry on the service thread; its client is made once it answers.
    void probeRegistry();
    void registryProbed(bool answers, bool hasSessionBus);
    void registryMade(bool connected);

    std::unique_ptr<Service> service_;
    std::shared_ptr<StoreLink> link_;
    std::shared_ptr<Connections> connections_;
    std::shared_ptr<EdsServiceThread> thread_;
    mutable bool available_ = true;
    mutable int waits_ = 0;
    mutable bool changeHeld_ = false;
    bool probing_ = false;
    bool registryProbing_ = false;
    bool hasSessionBus_ = true;
    std::chrono::milliseconds registryBackoff_;
    QTimer registryRetry_;
    mutable ClientStatuses statuses_;
    QTimer probe_;
    mutable QTimer debounce_;
    mutable std::map<std::string, CalendarEvents> events_;
    mutable std::map<std::string, WholeRead> wholeReads_;
    mutable std::uint64_t lastTicket_ = 0;
    // The span of the last query of events, which a calendar read again is expanded over.
    mutable std::optional<std::pair<Instant, Instant>> lastSpan_;
    // The waiting changes in their order, and each touched UID's text once they are made
    // (none: removed), by "calendar/uid".
    std::vector<Operation> waiting_;
    std::map<std::string, std::optional<std::string>> waitingTexts_;
    // Each calendar's import writer, while it lives.
    std::map<std::string, std::weak_ptr<const bool>> importsWriting_;
};

}  // namespace daybrook
