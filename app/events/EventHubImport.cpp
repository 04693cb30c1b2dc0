#include "events/EventHub.h"

namespace daybrook {

void EventHub::setPendingImport(std::optional<PendingImport> pending) {
    import_->setPending(std::move(pending));
}

QString EventHub::pendingImportFileName() const {
    const std::optional<PendingImport>& pending = pendingImport();
    return pending ? QString::fromStdString(pending->fileName) : QString();
}

EventResult<> EventHub::preparseImport(const std::string& fileName, std::string bytes) {
    if (!import_->prepare(fileName, std::move(bytes))) {
        return noted(EventResult<>::failure(EventFailure::unreadableFile()));
    }
    return std::monostate();
}

EventResult<int> EventHub::performImport(const ImportDestination& destination) {
    const auto nothing = EventResult<int>::failure(EventFailure::gone());
    if (!pendingImport()) {
        return nothing;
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
            const EventResult<std::string> made =
                createAppCalendar(import_->newCalendarName(), import_->newCalendarColor());
            if (!made) {
                return EventResult<int>::failure(made.error());
            }
            calendarID = *made;
            break;
        }
    }
    CalendarStore* store = stores_->storeOf(calendarID);
    if (!store || store->kind() != kind) {
        return nothing;
    }
    EventResult<int> taken = noted(import_->into(*store, calendarID));
    if (taken) {
        reload();
    }
    return taken;
}

}  // namespace daybrook
