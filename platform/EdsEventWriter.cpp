/*
 * Writes many new events into one calendar of the desktop's calendar service, batch by batch, and
 * takes them out again when a batch fails. Adding an event only turns it into text and gathers the
 * zone definitions it uses; the write then sends the zones, followed by the events. Calls to the
 * service run as jobs on the service thread, each sharing a Pending with the caller, who blocks
 * until the outcome, the deadline or giveUp. components_ and uids_ are sliced by the same indexes,
 * so they must stay in step for a failed batch to be undone by UID.
 */
#include "EdsEventWriter.h"

#include <condition_variable>
#include <mutex>

#include <QDateTime>
#include <QScopeGuard>

// The service's headers name members "signals"; the program builds with QT_NO_KEYWORDS, so
// nothing here clashes.
#include <libecal/libecal.h>

#include "DeviceEventExpansion.h"
#include "EdsServiceThread.h"
#include "ics/EventCalendar.h"

namespace daybrook {

namespace {

// An empty calendar that add reads afresh for each event. It must stay a text EventCalendar can
// read, since the calendar is taken straight out of the result.
const std::string kCalendarText =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Daybrook//Daybrook Calendar//EN\r\n"
    "END:VCALENDAR\r\n";

// Takes over a string the library allocated and frees it after copying; null gives an empty
// string.
std::string ownedText(gchar* text) {
    std::string taken = text ? text : "";
    g_free(text);
    return taken;
}

// Takes over the error and frees it, so it also serves callers that drop the message and only need
// the error released.
QString errorMessage(GError* error) {
    if (!error) {
        return {};
    }
    QString message = QString::fromUtf8(error->message);
    g_error_free(error);
    return message;
}

// Frees a list and each of its members.
struct OwnedList {
    GSList* list = nullptr;
    GDestroyNotify free = nullptr;
    ~OwnedList() { g_slist_free_full(list, free); }
};

bool createAll(ECalClient* client, GCancellable* cancellable,
               const std::vector<std::string>& components, QString& message) {
    OwnedList made{nullptr, &g_object_unref};
    // Prepending to a GSList reverses the order, so walking from the last component to the first
    // leaves the list in the order the events were added.
    for (auto text = components.rbegin(); text != components.rend(); ++text) {
        ICalComponent* component = i_cal_component_new_from_string(text->c_str());
        if (!component) {
            message = QStringLiteral("An event could not be written.");
            return false;
        }
        made.list = g_slist_prepend(made.list, component);
    }
    GSList* uids = nullptr;
    GError* error = nullptr;
    const bool created = e_cal_client_create_objects_sync(
        client, made.list, E_CAL_OPERATION_FLAG_NONE, &uids, cancellable, &error);
    g_slist_free_full(uids, g_free);
    message = errorMessage(error);
    return created;
}

// The null recurrence ID together with E_CAL_OBJ_MOD_ALL addresses the whole series rather than
// one occurrence.
bool removeAll(ECalClient* client, GCancellable* cancellable,
               const std::vector<std::string>& uids) {
    OwnedList ids{nullptr, &e_cal_component_id_free};
    for (const std::string& uid : uids) {
        ids.list = g_slist_prepend(ids.list, e_cal_component_id_new(uid.c_str(), nullptr));
    }
    GError* error = nullptr;
    const bool removed = e_cal_client_remove_objects_sync(
        client, ids.list, E_CAL_OBJ_MOD_ALL, E_CAL_OPERATION_FLAG_NONE, cancellable, &error);
    errorMessage(error);
    return removed;
}

// A UID that is not there (its create never reached the service) counts as removed.
bool removeEach(ECalClient* client, GCancellable* cancellable,
                const std::vector<std::string>& uids) {
    bool removed = true;
    for (const std::string& uid : uids) {
        GError* error = nullptr;
        if (!e_cal_client_remove_object_sync(client, uid.c_str(), nullptr, E_CAL_OBJ_MOD_ALL,
                                             E_CAL_OPERATION_FLAG_NONE, cancellable, &error) &&
            !g_error_matches(error, E_CAL_CLIENT_ERROR, E_CAL_CLIENT_ERROR_OBJECT_NOT_FOUND)) {
            removed = false;
        }
        errorMessage(error);
        // Once cancelled, the calls for the remaining UIDs would fail as well, so the loop stops
        // here.
        if (g_cancellable_is_cancelled(cancellable)) {
            return false;
        }
    }
    return removed;
}

}  // namespace

// What counts about `writing` is how long it is held, not its value: write releases it when it
// ends.
EdsEventWriter::EdsEventWriter(std::shared_ptr<EdsServiceThread> thread, ClientOpener openClient,
                               std::string calendarIdentifier, Calendar local, Timing timing,
                               std::shared_ptr<const bool> writing)
    : thread_(std::move(thread)),
      openClient_(std::move(openClient)),
      calendarIdentifier_(std::move(calendarIdentifier)),
      local_(std::move(local)),
      timing_(timing),
      writing_(std::move(writing)) {}

EdsEventWriter::~EdsEventWriter() = default;

// Goes through a one-item calendar file and splits its encoded text with libical, so that the
// VEVENT and the zone definitions can be sent separately.
void EdsEventWriter::add(DeviceEvent& event) {
    const Instant at = QDateTime::currentMSecsSinceEpoch();
    CalendarItem item("", ItemTime::allDay({}, {}), "", "", std::nullopt, at);
    applyEventFields(event, local_, item);
    applyEventRules(event, local_, item);
    EventCalendar file = std::move(*EventCalendar::read(kCalendarText, "device").calendar());
    file.upsert(item, at);
    ICalComponent* root = i_cal_component_new_from_string(file.encoded().c_str());
    if (!root) {
        return;
    }
    for (ICalComponent* child = i_cal_component_get_first_component(root, I_CAL_ANY_COMPONENT);
         child; child = i_cal_component_get_next_component(root, I_CAL_ANY_COMPONENT)) {
        const ICalComponentKind kind = i_cal_component_isa(child);
        if (kind == I_CAL_VEVENT_COMPONENT) {
            components_.push_back(ownedText(i_cal_component_as_ical_string(child)));
        } else if (kind == I_CAL_VTIMEZONE_COMPONENT) {
            ICalProperty* tzid = i_cal_component_get_first_property(child, I_CAL_TZID_PROPERTY);
            // The name is copied before the property is released, because the returned text
            // belongs to the property.
            const std::string name = tzid ? i_cal_property_get_tzid(tzid) : "";
            if (tzid) {
                g_object_unref(tzid);
            }
            // Keyed by TZID, so a hundred events in one zone leave a single definition to send.
            if (!zones_.contains(name)) {
                zones_.emplace(name, ownedText(i_cal_component_as_ical_string(child)));
            }
        }
        g_object_unref(child);
    }
    g_object_unref(root);
    uids_.push_back(item.uid());
    // The event gets its calendar/UID identifier before anything is sent, so it leads to a stored
    // event only once write has succeeded.
    event.calendarItemIdentifier = calendarIdentifier_ + "/" + item.uid();
    event.calendarItemExternalIdentifier = item.uid();
    event.hasRecurrenceRules = item.isRecurring();
    if (event.hasRecurrenceRules) {
        event.occurrenceDate = event.startDate;
        event.seriesStartDate = event.startDate;
    }
}

DeviceStoreFailure EdsEventWriter::write(const WriteProgress& progress) {
    // Once written, the store reads the calendar's changes as they come, though the writer
    // may live on a while with the import that made it.
    const auto written = qScopeGuard([this] { writing_.reset(); });
    std::vector<std::string> zones;
    for (auto& [name, text] : zones_) {
        zones.push_back(std::move(text));
    }
    zones_.clear();
    // Zones go first because the events refer to them by TZID. The job holds its own copy of the
    // texts, since after a timeout it may still run when write has returned.
    const Outcome zonesAdded = runOnService(
        [zones](ECalClient* client, GCancellable* cancellable, QString& message) {
            for (const std::string& text : zones) {
                ICalTimezone* zone = i_cal_timezone_new();
                ICalComponent* component = i_cal_component_new_from_string(text.c_str());
                GError* error = nullptr;
                const bool added =
                    component && i_cal_timezone_set_component(zone, component) &&
                    e_cal_client_add_timezone_sync(client, zone, cancellable, &error);
                message = errorMessage(error);
                g_object_unref(zone);
                if (component) {
                    g_object_unref(component);
                }
                if (!added) {
                    return false;
                }
            }
            return true;
        },
        timing_.batchWait);
    // No event has been sent yet, so silence here is serviceSilent and not
    // serviceSilentWhileSaving.
    if (!zonesAdded.ended) {
        return DeviceStoreError::Kind::serviceSilent;
    }
    if (!zonesAdded.succeeded) {
        return DeviceStoreError(DeviceStoreError::Kind::notSaved, zonesAdded.message);
    }
    // With 120 components and a batch size of 50, the ranges are 0-50, 50-100 and 100-120, and
    // progress gets about 0.42, 0.83 and 1. The batch size must be above zero or begin would not
    // advance.
    for (std::size_t begin = 0; begin < components_.size(); begin += timing_.batchSize) {
        const std::size_t end = std::min(components_.size(), begin + timing_.batchSize);
        if (givenUp_) {
            // This batch has not been sent, so only the ones before begin are removed.
            removeSent(begin);
            return DeviceStoreError::Kind::serviceSilentWhileSaving;
        }
        if (DeviceStoreFailure failure = writeBatch(begin, end)) {
            // Unlike above, the failed batch is included: the service may have created part of it
            // before failing or falling silent.
            const bool removed = removeSent(end);
            // Once what it created is gone again, a service that fell silent changed nothing.
            if (removed && failure->kind == DeviceStoreError::Kind::serviceSilentWhileSaving) {
                failure->kind = DeviceStoreError::Kind::serviceSilent;
            }
            return failure;
        }
        progress(static_cast<double>(end) / static_cast<double>(components_.size()));
    }
    components_.clear();
    return std::nullopt;
}

DeviceStoreFailure EdsEventWriter::writeBatch(std::size_t begin, std::size_t end) {
    std::vector<std::string> batch(components_.begin() + static_cast<std::ptrdiff_t>(begin),
                                   components_.begin() + static_cast<std::ptrdiff_t>(end));
    const Outcome written = runOnService(
        [batch = std::move(batch)](ECalClient* client, GCancellable* cancellable,
                                   QString& message) {
            return createAll(client, cancellable, batch, message);
        },
        timing_.batchWait);
    if (!written.ended) {
        return DeviceStoreError::Kind::serviceSilentWhileSaving;
    }
    if (!written.succeeded) {
        return DeviceStoreError(DeviceStoreError::Kind::notSaved, written.message);
    }
    return std::nullopt;
}

// Undoes the first `sent` events and tells whether all of them are known to be gone. After giveUp
// the waits end at once, usually with false, but the removals already posted still run.
bool EdsEventWriter::removeSent(std::size_t sent) {
    // Every removal is handed over before any is waited for, so that a service that answers
    // only after the wait still removes them all.
    std::vector<std::shared_ptr<Pending>> removals;
    for (std::size_t begin = 0; begin < sent; begin += timing_.batchSize) {
        const std::size_t end = std::min(sent, begin + timing_.batchSize);
        std::vector<std::string> uids(uids_.begin() + static_cast<std::ptrdiff_t>(begin),
                                      uids_.begin() + static_cast<std::ptrdiff_t>(end));
        removals.push_back(post([uids = std::move(uids)](ECalClient* client,
                                                         GCancellable* cancellable, QString&) {
            // A batch the service refused or never answered may be partly there: its
            // UIDs are removed one at a time.
            return removeAll(client, cancellable, uids) || removeEach(client, cancellable, uids);
        }));
    }
    // One deadline covers all the removals together. Those waited for after it has passed still
    // count if they have ended by then.
    const auto deadline = std::chrono::steady_clock::now() + timing_.removalWait;
    bool removedAll = true;
    for (const std::shared_ptr<Pending>& removal : removals) {
        // Not cancelled when late, because a late removal is still wanted.
        const Outcome outcome = wait(removal, deadline, false);
        removedAll = removedAll && outcome.ended && outcome.succeeded;
    }
    return removedAll;
}

// A job handed to the service thread and its outcome once it ends.
struct EdsEventWriter::Pending {
    // Guards the outcome, which the service thread writes and the waiting thread reads.
    std::mutex mutex;
    std::condition_variable finished;
    Outcome outcome;
    GCancellable* cancellable = g_cancellable_new();
    ~Pending() { g_object_unref(cancellable); }
};

// The job captures its Pending, the opener and its own data but not the writer, so it can still
// run after a wait has timed out. The client is opened on the service thread too.
std::shared_ptr<EdsEventWriter::Pending> EdsEventWriter::post(Job job) {
    auto pending = std::make_shared<Pending>();
    thread_->post([pending, job = std::move(job), open = openClient_] {
        Outcome outcome;
        outcome.ended = true;
        if (ECalClient* client = open()) {
            outcome.succeeded = job(client, pending->cancellable, outcome.message);
        } else {
            outcome.message = QStringLiteral("The calendar could not be opened.");
        }
        // The outcome is stored whole under the lock, so a waiter that sees `ended` also sees the
        // result and message that go with it.
        const std::lock_guard<std::mutex> lock(pending->mutex);
        pending->outcome = std::move(outcome);
        pending->finished.notify_all();
    });
    return pending;
}

EdsEventWriter::Outcome EdsEventWriter::wait(const std::shared_ptr<Pending>& pending,
                                             std::chrono::steady_clock::time_point deadline,
                                             bool cancelLate) {
    {
        // Set before the wait begins, so that giveUp can find what to wake; waitingMutex_ guards
        // only this pointer, not the outcome.
        const std::lock_guard<std::mutex> lock(waitingMutex_);
        waiting_ = pending;
    }
    std::unique_lock<std::mutex> lock(pending->mutex);
    pending->finished.wait_until(lock, deadline,
                                 [&] { return pending->outcome.ended || givenUp_; });
    // Copied under the lock, as the job may still finish and store its outcome later. An outcome
    // that has not ended means the deadline passed or giveUp was called.
    Outcome outcome = pending->outcome;
    lock.unlock();
    if (!outcome.ended && cancelLate) {
        // The service thread goes on to the next job once this one's call gives up.
        g_cancellable_cancel(pending->cancellable);
    }
    return outcome;
}

// Meant for another thread while write blocks. The flag is set before waiting_ is read, so a wait
// that starts too late to be found here sees the flag at its first check.
void EdsEventWriter::giveUp() {
    givenUp_ = true;
    std::shared_ptr<Pending> waiting;
    {
        const std::lock_guard<std::mutex> lock(waitingMutex_);
        waiting = waiting_;
    }
    if (waiting) {
        // Holding the mutex keeps the notification from falling between the waiter's check of
        // givenUp_ and its going to sleep, where it would be lost and the wait would last until
        // the deadline.
        const std::lock_guard<std::mutex> lock(waiting->mutex);
        waiting->finished.notify_all();
    }
}

// The time counts from the posting, so it includes whatever the service thread still has to finish
// before this job.
EdsEventWriter::Outcome EdsEventWriter::runOnService(Job job, std::chrono::milliseconds within) {
    const std::shared_ptr<Pending> pending = post(std::move(job));
    return wait(pending, std::chrono::steady_clock::now() + within, true);
}

}  // namespace daybrook
