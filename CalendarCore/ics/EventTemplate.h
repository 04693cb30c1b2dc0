#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "ics/CalendarItem.h"
#include "days/DayKey.h"
#include "days/Instant.h"
#include "days/LocalDateTime.h"

namespace daybrook {

// The shape of a saved event (title, all-day or start minute, length, calendar, colour,
// location), without its date or notes, so the editor can offer it again.
struct EventTemplate {
    std::string title;
    bool isAllDay = false;
    // Minute of the day the event starts; absent for an all-day event.
    std::optional<int64_t> startMinute;
    // Length in minutes; days × 1440 for an all-day event.
    int64_t durationMinutes = 0;
    // "app:" or "ek:" and the calendar's own identifier.
    std::string calendarID;
    // Name of the event's own colour; absent when the calendar's colour applies.
    std::optional<std::string> color;
    std::string location;

    EventTemplate() = default;
    EventTemplate(std::string title, bool isAllDay, std::optional<int64_t> startMinute,
                  int64_t durationMinutes, std::string calendarID, std::optional<std::string> color,
                  std::string location);
    EventTemplate(const CalendarItem& item, std::string calendarID);

    // A new event of this shape on the day: all-day days from the length, or a timed event
    // in the zone at the start minute; stamped with `now`.
    CalendarItem makeItem(const DayKey& day, const ItemZone& zone, Instant now) const;

    // JSON object with every key, "startMinute" and "color" left out when absent. Reading
    // gives nothing when a required key is missing or has the wrong type.
    nlohmann::json toJSON() const;
    static std::optional<EventTemplate> fromJSON(const nlohmann::json& json);

    bool operator==(const EventTemplate&) const = default;
};

// Recently saved event shapes, newest first, at most `limit` after `init` or `record`.
class RecentTemplates {
public:
    static constexpr std::size_t limit = 20;

    RecentTemplates() = default;
    explicit RecentTemplates(std::vector<EventTemplate> items);

    const std::vector<EventTemplate>& items() const { return items_; }

    // Puts the template first, dropping older ones of the same title, time, length and
    // calendar (colour and location do not count).
    void record(EventTemplate item);
    void remove(const EventTemplate& item);
    void removeAll() { items_.clear(); }
    // The templates whose title holds the typed text, ignoring case and character width.
    std::vector<EventTemplate> matching(std::string_view text) const;

    // {"items": [...]}. Reading keeps a stored list whole (the limit applies from the next
    // record) and gives nothing when any template in it does not read.
    nlohmann::json toJSON() const;
    static std::optional<RecentTemplates> fromJSON(const nlohmann::json& json);

    bool operator==(const RecentTemplates&) const = default;

private:
    std::vector<EventTemplate> items_;
};

}  // namespace daybrook

template <>
struct std::hash<daybrook::EventTemplate> {
    std::size_t operator()(const daybrook::EventTemplate& item) const noexcept;
};
