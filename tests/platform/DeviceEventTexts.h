#pragma once

#include <vector>

#include <QByteArray>

#include "DeviceCalendarStore.h"
#include "days/Instant.h"

namespace daybrook::testing {

// One VEVENT as a device calendar holds it; `extra` holds further lines, each ended by CR LF.
inline QByteArray eventText(const QByteArray& uid, const QByteArray& summary,
                            const QByteArray& start, const QByteArray& end,
                            const QByteArray& extra = {}) {
    return "BEGIN:VEVENT\r\nUID:" + uid + "\r\nSUMMARY:" + summary + "\r\nDTSTART:" + start +
           "\r\nDTEND:" + end + "\r\n" + extra + "END:VEVENT\r\n";
}

// The event that starts at the instant; none when no event does.
inline const DeviceEvent* findEvent(const std::vector<DeviceEvent>& events, Instant start) {
    for (const DeviceEvent& event : events) {
        if (event.startDate == start) {
            return &event;
        }
    }
    return nullptr;
}

// The events that start at the instant or later, in their order.
inline std::vector<DeviceEvent> startingFrom(const std::vector<DeviceEvent>& events,
                                             Instant start) {
    std::vector<DeviceEvent> later;
    for (const DeviceEvent& event : events) {
        if (event.startDate >= start) {
            later.push_back(event);
        }
    }
    return later;
}

}  // namespace daybrook::testing
