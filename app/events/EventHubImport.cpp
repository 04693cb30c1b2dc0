/*
 * Brings events from a calendar file into an application or device calendar. A file is first read
 * into a pending import, then a destination is chosen, and the import runs either directly or on a
 * worker with a completion step back in the hub. Application imports go through begin, run and
 * finish, where only the run belongs on the worker. The background paths report through
 * `importRead` and `importFinished`, and a pending file is dropped once its import succeeds.
 */
#include "events/EventHub.h"

namespace daybrook {

void EventHub::setPendingImport(std::optional<PendingImport> pending) {
    import_->setPending(std::move(pending));
}

QString EventHub::pendingImportFileName() const {
    const PendingImport* pending = pendingImport();
    return pending ? QString::fromStdString(pending->fileName) : QString();
}

// Takes bytes that are already in memory, where `readImportFile` loads them from a path on a
// worker.
EventResult<> EventHub::preparseImport(const std::string& fileName, std::string bytes) {
    if (!import_->prepare(fileName, std::move(bytes))) {
        return noted(EventResult<>::failure(EventFailure::unreadableFile()));
    }
    return std::monostate();
}

std::optional<AppImport> EventHub::beginAppImport(const ImportDestination& destination) const {
    std::optional<AppImport> import;
    // A destination that is neither a new calendar nor one of the application's own gives no
    // import.
    if (destination.kind() == ImportDestination::Kind::newCalendar) {
        import =
            stores_->app().beginNewImport(import_->newCalendarName(), import_->newCalendarColor());
    } else if (CalendarStore* store = stores_->storeOf(destination.calendarID());
               store && store->kind() == CalendarInfo::Kind::app) {
        import = stores_->app().beginImport(destination.calendarID());
    }
    // The window and time zone travel with the import so that the worker can expand the calendar
    // for the days on show. `finishAppImport` compares them again before it uses the result.
    if (import && window_.range()) {
        import->shown = AppImport::ShownWindow{*window_.range(), context_.calendar.zone()};
    }
    return import;
}

// Puts a finished run into the store and refreshes the window. A failure is noted for the user,
// while a cancelled or stale import returns one without a note. In these cases the pending file is
// kept.
EventResult<int> EventHub::finishAppImport(AppImport import) {
    if (import.failure) {
        return noted(EventResult<int>::failure(*import.failure));
    }
    if (import.isCancelled || import.isStale) {
        return EventResult<int>::failure(EventFailure::gone());
    }
    // These are taken out first, because `finishImport` below consumes the import.
    const int taken = import.taken;
    const std::string fileName = import.fileName;
    const std::string calendarID = AppEventCalendarStore::calendarID(import.calendar);
    std::optional<AppImport::ShownWindow> shown = import.shown;
    std::optional<eventhub::SortedDays> occurrences = std::move(import.shownOccurrences);
    stores_->app().finishImport(std::move(import));
    // The worker expanded the calendar over the window shown: the reload takes that.
    if (shown && occurrences && window_.range() == shown->days &&
        shown->zone.identifier() == context_.calendar.zone().identifier()) {
        // Must come before `reload`, which would otherwise expand the same calendar again.
        window_.cache().adopt(fileName, calendarID, shown->days, shown->zone,
                              std::move(*occurrences));
    }
    import_->setPending(std::nullopt);
    reload();
    releaseImportMemory();
    return taken;
}

// Runs the whole import on the calling thread and returns the number of events taken. It fails
// without a pending file or a fitting calendar.
EventResult<int> EventHub::performImport(const ImportDestination& destination) {
    const auto nothing = EventResult<int>::failure(EventFailure::gone());
    if (!pendingImport()) {
        return nothing;
    }
    if (destination.kind() == ImportDestination::Kind::deviceCalendar) {
        CalendarStore* store = stores_->storeOf(destination.calendarID());
        if (!store || store->kind() != CalendarInfo::Kind::device) {
            return nothing;
        }
        EventResult<int> taken = noted(import_->into(*store, destination.calendarID()));
        if (taken) {
            reload();
        }
        return taken;
    }
    std::optional<AppImport> import = beginAppImport(destination);
    if (!import) {
        return nothing;
    }
    ImportProgress progress;
    stores_->app().runImport(*import, pendingImport()->parsed.items, progress);
    return finishAppImport(std::move(*import));
}

void EventHub::readImportFile(const std::string& path, std::size_t largest) {
    // The worker fills this shared slot and the completion step empties it; shared ownership keeps
    // it alive for both callbacks.
    auto read = std::make_shared<std::optional<PendingImport>>();
    import_->start(
        EventImport::Stage::reading,
        [read, path, largest](ImportProgress& progress) {
            *read = EventImport::read(std::filesystem::path(path), largest, progress);
        },
        [this, read] {
            if (!*read) {
                // A pending import from an earlier file is left as it is here.
                setLastFailure(EventFailure::unreadableFile());
                Q_EMIT importRead(false);
                return;
            }
            // The note of an earlier failure would otherwise stand beside a file that read.
            if (lastFailure() == EventFailure::unreadableFile()) {
                setLastFailure(std::nullopt);
            }
            import_->setPending(std::move(**read));
            // The moved-from value is destroyed first, so that its memory is free when
            // `releaseImportMemory` runs.
            read->reset();
            releaseImportMemory();
            Q_EMIT importRead(true);
        });
}

// Tries the worker first and falls back to `performImport`. The fallback also covers a missing
// pending file, which it turns into a failed `importFinished`, so callers need no check of their
// own.
void EventHub::startImport(const ImportDestination& destination) {
    if (pendingImport() && destination.kind() == ImportDestination::Kind::deviceCalendar &&
        startDeviceImport(destination)) {
        return;
    }
    if (!pendingImport() || destination.kind() == ImportDestination::Kind::deviceCalendar) {
        const EventResult<int> taken = performImport(destination);
        Q_EMIT importFinished(taken ? *taken : 0, taken.ok());
        return;
    }
    std::optional<AppImport> begun = beginAppImport(destination);
    if (!begun) {
        Q_EMIT importFinished(0, false);
        return;
    }
    auto import = std::make_shared<AppImport>(std::move(*begun));
    // The worker holds its own share of the parsed file, so it stays valid if the pending import
    // is replaced meanwhile.
    const std::shared_ptr<const PendingImport> pending = import_->sharedPending();
    const AppEventCalendarStore* store = &stores_->app();
    import_->start(
        EventImport::Stage::importing,
        [import, pending, store](ImportProgress& progress) {
            store->runImport(*import, pending->parsed.items, progress);
        },
        [this, import, destination] {
            // The calendar changed on this thread while the worker ran: the import begins
            // again from the calendar as it is now, so that neither change is lost.
            if (!import->failure && !stores_->app().isCurrent(*import)) {
                startImport(destination);
                return;
            }
            const EventResult<int> taken = finishAppImport(std::move(*import));
            Q_EMIT importFinished(taken ? *taken : 0, taken.ok());
        });
}

// Returns true when it has taken the import over, including a failure to begin that it has already
// reported. With false nothing was signalled, and `startImport` goes on to the direct way.
bool EventHub::startDeviceImport(const ImportDestination& destination) {
    CalendarStore* store = stores_->storeOf(destination.calendarID());
    if (!store || store->kind() != CalendarInfo::Kind::device) {
        return false;
    }
    std::optional<DeviceImport> begun = stores_->device().beginImport(destination.calendarID());
    if (!begun) {
        return false;
    }
    if (begun->failure) {
        noted(EventResult<int>::failure(*begun->failure));
        Q_EMIT importFinished(0, false);
        return true;
    }
    auto import = std::make_shared<DeviceImport>(std::move(*begun));
    const std::shared_ptr<const PendingImport> pending = import_->sharedPending();
    import_->start(
        EventImport::Stage::importing,
        [import, pending](ImportProgress& progress) {
            DeviceEventCalendarStore::runImport(*import, pending->parsed.items, progress);
        },
        [this, import] {
            // The pending file is kept after a failure, so the import can be tried again without
            // reading it anew.
            if (import->failure) {
                noted(EventResult<int>::failure(*import->failure));
                Q_EMIT importFinished(0, false);
                return;
            }
            import_->setPending(std::nullopt);
            refreshDeviceCalendars();
            releaseImportMemory();
            Q_EMIT importFinished(import->taken, true);
        },
        // The worker uses the import and the file alone; the writer may wait on a service.
        [import] { import->writer->giveUp(); });
    return true;
}

bool EventHub::cancelImport() {
    const bool cancelled = import_->cancel();
    // Memory is released only when something was really cancelled.
    if (cancelled) {
        releaseImportMemory();
    }
    return cancelled;
}

}  // namespace daybrook
