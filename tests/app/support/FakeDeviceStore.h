/*
 * Stands in for the device's calendar store in tests, with public fields that a test sets to
 * choose the answers and reads to see what was asked. Saves and removals join one queue in the
 * order they are made, and a commit applies that queue to `stored`. The event queries read
 * `stored` alone, so a waiting change can't be found before its commit.
 */
#pragma once

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <QEventLoop>
#include <QTimer>

#include "DeviceCalendarStore.h"

namespace daybrook::testing {

// A device store in memory whose answers and failures a test decides: calendars of every
// kind (subscriptions and birthdays too), single events, and saves, removals and commits that
// fail on request. Saves without commit wait, as the real store's do, until `commit()`.
class FakeDeviceStore final : public DeviceCalendarStore {
public:
    DeviceAuthorization status = DeviceAuthorization::fullAccess;
    bool grants = true;
    std::vector<DeviceCalendar> calendarList;
    std::vector<DeviceEvent> stored;
    bool failSaves = false;
    // Saves that succeed before every later one fails; negative for no limit.
    int saveFailuresAfter = -1;
    bool failRemovals = false;
    bool failCommit = false;
    int commits = 0;
    // Counts calls to `events` only, not those to `event` or `eventsOfItem`.
    int queries = 0;
    // How long a save waits for its answer, the event loop and the user's input going on
    // meanwhile, as the calendar service's store waits.
    int saveWaitMilliseconds = 0;
    // Whether the last save that waited let the user's input go on.
    bool inputWentOn = false;
    DeviceStoreKind storeKind = DeviceStoreKind::folders;
    std::vector<DeviceStoreNote> storeNotes;
    // What a failing save, removal or commit reports.
    DeviceStoreError saveFailure = DeviceStoreError::Kind::calendarReadOnly;
    DeviceStoreError removalFailure = DeviceStoreError::Kind::eventFileUnreadable;
    DeviceStoreError commitFailure = DeviceStoreError::Kind::notSaved;

    DeviceAuthorization authorizationStatus() const override { return status; }
    void requestFullAccess(AccessCompletion completion) override {
        // Answers on a later turn of the event loop, not inside the call, and not at all if the
        // store is destroyed first. A refusal leaves `status` as it was.
        QTimer::singleShot(0, this, [this, completion = std::move(completion)] {
            if (grants) {
                status = DeviceAuthorization::fullAccess;
            }
            completion(grants, std::nullopt);
        });
    }
    std::vector<DeviceCalendar> calendars() const override {
        return status == DeviceAuthorization::fullAccess ? calendarList
                                                         : std::vector<DeviceCalendar>();
    }
    std::optional<DeviceCalendar> calendar(const std::string& identifier) const override {
        for (const DeviceCalendar& calendar : calendars()) {
            if (calendar.identifier == identifier) {
                return calendar;
            }
        }
        return std::nullopt;
    }
    std::vector<DeviceEvent> events(Instant start, Instant end,
                                    const std::vector<std::string>& shown) const override {
        ++const_cast<FakeDeviceStore*>(this)->queries;
        std::vector<DeviceEvent> found;
        for (const DeviceEvent& event : stored) {
            const bool listed =
                std::find(shown.begin(), shown.end(), event.calendarIdentifier) != shown.end();
            // An event is found when it starts before `end` and ends at or after `start`: for a
            // range of 100 to 200, one lasting from 50 to 100 is found and one starting at 200 is
            // not. An end before the start is read as the start.
            if (listed && event.startDate < end &&
                std::max(event.endDate, event.startDate) >= start) {
                found.push_back(event);
            }
        }
        return found;
    }
    std::optional<DeviceEvent> event(const std::string& item, Instant start) const override {
        for (const DeviceEvent& event : stored) {
            if (event.calendarItemIdentifier == item && event.startDate == start) {
                return event;
            }
        }
        return std::nullopt;
    }
    std::vector<DeviceEvent> eventsOfItem(const std::string& item, const DayKey&) const override {
        std::vector<DeviceEvent> found;
        std::copy_if(
            stored.begin(), stored.end(), std::back_inserter(found),
            [&](const DeviceEvent& event) { return event.calendarItemIdentifier == item; });
        return found;
    }
    DeviceStoreFailure saveEvent(DeviceEvent& event, DeviceSpan, bool commitNow) override {
        if (saveWaitMilliseconds > 0) {
            // This nested loop lets other code run during the save, so the failure fields, read
            // only after it, may have changed meanwhile.
            QEventLoop wait;
            QTimer::singleShot(saveWaitMilliseconds, &wait, &QEventLoop::quit);
            inputWentOn = inputGoesOnWhileWaiting();
            wait.exec(inputWentOn ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
        }
        // A refused save queues nothing and leaves the event as it was. With `saveFailuresAfter`
        // at 2, two saves bring it to 0 and the third fails.
        if (failSaves || saveFailuresAfter == 0) {
            return saveFailure;
        }
        if (saveFailuresAfter > 0) {
            --saveFailuresAfter;
        }
        // The caller's event gets its identifier at once, before any commit, and keeps it after a
        // rollback.
        if (event.calendarItemIdentifier.empty()) {
            event.calendarItemIdentifier = "item" + std::to_string(++madeItems_);
        }
        waiting_.emplace_back(event, true);
        // Commits everything waiting, not this event alone; when that fails, the event stays in
        // the queue.
        return commitNow ? commit() : std::nullopt;
    }
    DeviceStoreFailure removeEvent(const DeviceEvent& event, DeviceSpan, bool commitNow) override {
        if (failRemovals) {
            return removalFailure;
        }
        waiting_.emplace_back(event, false);
        return commitNow ? commit() : std::nullopt;
    }
    DeviceStoreFailure commit() override {
        ++commits;
        if (failCommit) {
            // The queue is kept, so a later commit can still apply it unless `rollback` empties it
            // first.
            return commitFailure;
        }
        // Order decides: a save and then a removal of one item leaves nothing stored, the reverse
        // leaves the event. Each entry first drops all stored events with its item identifier, so
        // a saved event replaces them and goes to the end of `stored`.
        for (auto& [event, saves] : waiting_) {
            std::erase_if(stored, [&](const DeviceEvent& held) {
                return held.calendarItemIdentifier == event.calendarItemIdentifier;
            });
            if (saves) {
                stored.push_back(event);
            }
        }
        waiting_.clear();
        return std::nullopt;
    }
    void rollback() override { waiting_.clear(); }
    DeviceStoreKind kind() const override { return storeKind; }
    std::vector<DeviceStoreNote> notes() const override { return storeNotes; }

    std::size_t waitingCount() const { return waiting_.size(); }

private:
    // True marks a save, false a removal.
    std::vector<std::pair<DeviceEvent, bool>> waiting_;
    int madeItems_ = 0;
};

// The fake store doesn't check `writable`: a save into a read-only calendar fails only when a
// failure field says so.
inline DeviceCalendar fakeCalendar(std::string identifier, std::string title,
                                   DeviceCalendarType type = DeviceCalendarType::local,
                                   bool writable = true) {
    DeviceCalendar calendar;
    calendar.identifier = std::move(identifier);
    calendar.title = std::move(title);
    calendar.sourceTitle = "Account";
    calendar.type = type;
    calendar.allowsContentModifications = writable;
    return calendar;
}

}  // namespace daybrook::testing
