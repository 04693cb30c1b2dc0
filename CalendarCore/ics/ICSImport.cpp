/*
 * Turns the bytes of a calendar file into items and the summary shown before import. The text is
 * parsed into a component tree, whose events are moved out into items while pointers to its zone
 * definitions are gathered. The events are then grouped into series, and each series gets copies
 * of the definitions its TZIDs name. Those pointers lead into the tree, so the tree must outlive
 * the whole pass.
 */
#include "ics/ICSImport.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "days/MemoryAdvice.h"
#include "ics/EventCalendar.h"

namespace daybrook {

namespace {

using ZoneDefinitions = std::unordered_map<std::string, const ICSComponent*>;

// The first definition of each TZID wins, across every VCALENDAR of the file.
void rememberZone(const ICSComponent& zone, ZoneDefinitions& definitions) {
    if (const std::optional<ICSProperty> tzid = zone.property("TZID")) {
        // emplace leaves an existing entry alone, so a later definition of the same TZID is
        // ignored.
        definitions.emplace(tzid->value, &zone);
    }
}

// Appends TZIDs in order of first appearance. The caller passes the same set for a series and its
// overrides, so a zone they share is listed once.
void collectTZIDs(const ICSComponent& component, std::vector<std::string>& tzids,
                  std::unordered_set<std::string>& seen) {
    for (const ICSEntryRef entry : component.entries) {
        const std::vector<ICSParameter> parameters = entry.parameters();
        const auto parameter = std::find_if(parameters.begin(), parameters.end(),
                                            [](const ICSParameter& p) { return p.name == "TZID"; });
        // A TZID parameter may carry no values, and front() on an empty list would be undefined.
        if (parameter == parameters.end() || parameter->values.empty()) {
            continue;
        }
        if (seen.insert(parameter->values.front()).second) {
            tzids.push_back(parameter->values.front());
        }
    }
}

// A TZID the file does not define is skipped: if the master uses A, an override uses A and B, and
// only B is defined, the result is B alone.
std::vector<ICSComponent> zoneDefinitionsFor(const CalendarItem& item,
                                             const ZoneDefinitions& definitions) {
    std::vector<std::string> tzids;
    std::unordered_set<std::string> seen;
    collectTZIDs(item.component(), tzids, seen);
    for (const CalendarItem& override : item.overrides()) {
        collectTZIDs(override.component(), tzids, seen);
    }
    std::vector<ICSComponent> result;
    for (const std::string& tzid : tzids) {
        if (const auto found = definitions.find(tzid); found != definitions.end()) {
            result.push_back(*found->second);
        }
    }
    return result;
}

DefinedZones definedZones(const ZoneDefinitions& definitions) {
    std::vector<const ICSComponent*> components;
    components.reserve(definitions.size());
    for (const auto& [tzid, component] : definitions) {
        components.push_back(component);
    }
    return DefinedZones(components);
}

// NAME is consulted only when X-WR-CALNAME is absent. An X-WR-CALNAME that is present but empty
// gives no name, even if NAME has text.
std::optional<std::string> statedName(const ICSComponent& calendar) {
    std::optional<ICSProperty> name = calendar.property("X-WR-CALNAME");
    if (!name) {
        name = calendar.property("NAME");
    }
    if (!name) {
        return std::nullopt;
    }
    std::string text = ICSText::unescape(name->value);
    return text.empty() ? std::nullopt : std::optional<std::string>(std::move(text));
}

}  // namespace

Result<ICSImport, ICSImportError> ICSImport::parse(std::string_view bytes) {
    return parseOwned(std::string(bytes));
}

Result<ICSImport, ICSImportError> ICSImport::parseOwned(std::string bytes) {
    // Every event is read into an item at once.
    auto parsed = ICSComponent::parseOwned(std::move(bytes), ICSNestedComponents::readNow);
    if (!parsed) {
        return Result<ICSImport, ICSImportError>::failure(ICSImportError::unreadable);
    }
    std::vector<ICSComponent*> calendars;
    for (ICSComponent& component : parsed->components) {
        if (component.name == "VCALENDAR") {
            calendars.push_back(&component);
        }
    }
    if (calendars.empty()) {
        return Result<ICSImport, ICSImportError>::failure(ICSImportError::notCalendar);
    }

    ZoneDefinitions definitions;
    std::vector<CalendarItem> events;
    std::size_t eventCount = 0;
    // Counting first lets the vector be allocated once, so the memory advised below is the memory
    // the events fill. The count is an upper bound, as unreadable events are dropped later.
    for (const ICSComponent* calendar : calendars) {
        for (const ICSEntryRef entry : calendar->entries) {
            const ICSComponent* component = entry.component();
            eventCount += component && component->name == "VEVENT" ? 1 : 0;
        }
    }
    events.reserve(eventCount);
    adviseHugePages(events.data(), events.capacity() * sizeof(CalendarItem));
    for (ICSComponent* calendar : calendars) {
        for (std::size_t index = 0; index < calendar->entries.size(); ++index) {
            ICSComponent* component = calendar->entries.component(index);
            // Entries that are not nested components give null here.
            if (!component) {
                continue;
            }
            if (component->name == "VTIMEZONE") {
                rememberZone(*component, definitions);
            } else if (component->name == "VEVENT") {
                // The tree is ours to take apart: the events keep their components. An event
                // whose start does not read is left out.
                if (std::optional<CalendarItem> item = CalendarItem::read(std::move(*component))) {
                    events.push_back(std::move(*item));
                }
            }
        }
    }

    ICSImport result;
    result.linesNotUtf8 = static_cast<int64_t>(parsed->linesNotUtf8);
    result.items = EventCalendar::groupMasters(std::move(events));
    const DefinedZones fileZones = definedZones(definitions);
    // Zones are attached only after all calendars are walked, because a VTIMEZONE may follow the
    // events that use it, and after grouping, so that overrides' TZIDs count too.
    for (CalendarItem& item : result.items) {
        item.setZoneDefinitions(zoneDefinitionsFor(item, definitions));
        item.useDefinedZones(fileZones);
        if (item.isRecurring()) {
            ++result.repeatingCount;
            if (!item.rule()) {
                ++result.unsupportedCount;
            }
        }
        const DayKey first = item.when().firstDay();
        // An end before the start must not invert the range: first day 10 with last day 9 counts
        // as 10 to 10.
        const DayKey last = std::max(first, item.when().lastDay());
        if (!result.span) {
            result.span = Occurrence::DayRange{first, last};
        } else {
            result.span->first = std::min(result.span->first, first);
            result.span->last = std::max(result.span->last, last);
        }
    }
    // Events come from every VCALENDAR, but the name and colour from the first alone.
    result.calendarName = statedName(*calendars.front());
    result.color = EventCalendar::calendarColor(calendars.front()->entries);
    return result;
}

}  // namespace daybrook
