#include "events/EventHub.h"

namespace daybrook {

void EventHub::setPendingImport(std::optional<PendingImport> pending) {
    import_->setPending(std::move(pending));
}

QString EventHub::pendingImportFileName() const {
    const std::optional<PendingImport>& pending = pendingImport();
    return pending ? QString::fromStdString(pending->fileName) : QString();
}

bool EventHub::preparseImport(const std::string& fileName, std::string bytes) {
    if (!import_->prepare(fileName, std::move(bytes))) {
        setLastError(tr("This file can’t be read as a calendar."));
        return false;
    }
    return true;
}

std::optional<int> EventHub::performImport(const ImportDestination& destination) {
    if (!pendingImport()) {
        return std::nullopt;
    }
    std::string calendarID = destination.calendarID();
    CalendarInfo::Kind kind = CalendarInfo::Kind::app;
    switch (destination.kind()) {
        case ImportDestination::Kind::appCalendar:
            break;
        case ImportDestination::Kind::deviceCalendar:
            kind = CalendarInfo::Kind::device;
            break;
        case ImportDestination::Kind::newCalendar: {
            const std::optional<std::string> made =
                createAppCalendar(import_->newCalendarName(), import_->newCalendarColor());
            if (!made) {
                return std::nullopt;
            }
            calendarID = *made;
            break;
        }
    }
    CalendarStore* store = stores_->storeOf(calendarID);
    if (!store || store->kind() != kind) {
        return std::nullopt;
    }
    const StoreResult<int> taken = import_->into(*store, calendarID);
    if (!succeeded(taken)) {
        return std::nullopt;
    }
    reload();
    return *taken;
}

}  // namespace daybrook
