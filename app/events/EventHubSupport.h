#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <QString>

#include "events/TextOrder.h"
#include "ics/EventCalendar.h"
#include "ics/EventCalendarStore.h"
#include "ics/EventColor.h"
#include "ics/Occurrence.h"

namespace daybrook::eventhub {

inline constexpr std::string_view kAppPrefix = "app:";
inline constexpr std::string_view kDevicePrefix = "ek:";

inline std::string appCalendarID(const EventCalendar& calendar) {
    return std::string(kAppPrefix) + calendar.id();
}

// The device store's identifier of an "ek:" calendar identifier; empty for any other text.
inline std::string deviceCalendarIdentifier(std::string_view id) {
    return id.starts_with(kDevicePrefix) ? std::string(id.substr(kDevicePrefix.size()))
                                         : std::string();
}

// None for an empty text.
inline std::optional<std::string> unlessEmpty(const std::string& text) {
    return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

const EventColor& fallbackColor();

// The order of occurrences within a day, with one collator for a whole sort.
bool occurrenceLess(const Occurrence& a, const Occurrence& b, const LocalizedStandardOrder& order);

}  // namespace daybrook::eventhub
