#include "events/EventImport.h"

#include <utility>

namespace daybrook {

void EventImport::setPending(std::optional<PendingImport> pending) {
    if (pending == pending_) {
        return;
    }
    pending_ = std::move(pending);
    Q_EMIT pendingChanged();
}

bool EventImport::prepare(const std::string& fileName, std::string bytes) {
    auto parsed = ICSImport::parseOwned(std::move(bytes));
    if (!parsed) {
        return false;
    }
    setPending(PendingImport{fileName, std::move(*parsed)});
    return true;
}

std::string EventImport::newCalendarName() const {
    return pending_->parsed.calendarName.value_or(calendarNameOfFile(pending_->fileName));
}

EventColor EventImport::newCalendarColor() const {
    return pending_->parsed.color.value_or(EventColor::palette()[5]);
}

EventResult<int> EventImport::into(CalendarStore& store, const std::string& calendarID) {
    EventResult<int> taken = store.import(pending_->parsed.items, calendarID);
    if (taken) {
        setPending(std::nullopt);
    }
    return taken;
}

}  // namespace daybrook
