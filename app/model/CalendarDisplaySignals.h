#pragma once

#include <QObject>

#include "events/EventHub.h"

namespace daybrook {

// Calls `slot` of `receiver` whenever what the calendars show may have changed: the calendars,
// the calendar sets, the hidden calendars or the concealment of events.
template <typename Receiver, typename Slot>
void followCalendarDisplay(EventHub* events, Receiver* receiver, Slot slot) {
    for (auto signal : {&EventHub::calendarsChanged, &EventHub::calendarSetsChanged,
                        &EventHub::hiddenCalendarsChanged, &EventHub::isConcealedChanged}) {
        QObject::connect(events, signal, receiver, slot);
    }
}

}  // namespace daybrook
