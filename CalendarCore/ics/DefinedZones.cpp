#include "ics/DefinedZones.h"

#include "ics/ZoneDefinition.h"

namespace daybrook {

namespace {

// Some writers quote the TZID property's value as a parameter would be; the events name the
// zone by the text inside the quotes.
std::optional<std::string> definedTZID(const ICSComponent& definition) {
    std::optional<std::string> tzid = definition.value("TZID");
    if (tzid && tzid->size() >= 2 && tzid->front() == '"' && tzid->back() == '"') {
        return tzid->substr(1, tzid->size() - 2);
    }
    return tzid;
}

}  // namespace

DefinedZones::DefinedZones(const std::vector<const ICSComponent*>& definitions) {
    for (const ICSComponent* definition : definitions) {
        const std::optional<std::string> tzid = definedTZID(*definition);
        // A name the database knows is resolved once for the whole program.
        if (!tzid || zones_.contains(*tzid) || ItemZone::named(*tzid).resolved()) {
            continue;
        }
        if (std::optional<Zone> zone = ZoneDefinition::read(*definition, *tzid)) {
            zones_.emplace(*tzid, ItemZone::defined(*tzid, std::move(*zone)));
        }
    }
}

DefinedZones DefinedZones::ofCalendar(const ICSComponent& calendar) {
    std::vector<const ICSComponent*> definitions;
    for (const ICSEntryRef entry : calendar.entries) {
        const ICSComponent* component = entry.component();
        if (component && component->name == "VTIMEZONE") {
            definitions.push_back(component);
        }
    }
    return DefinedZones(definitions);
}

DefinedZones DefinedZones::of(const std::vector<ICSComponent>& definitions) {
    std::vector<const ICSComponent*> pointers;
    pointers.reserve(definitions.size());
    for (const ICSComponent& definition : definitions) {
        pointers.push_back(&definition);
    }
    return DefinedZones(pointers);
}

ItemZone DefinedZones::bound(const ItemZone& zone) const {
    if (zone.kind() != ItemZone::Kind::named) {
        return zone;
    }
    const auto found = zones_.find(zone.tzid());
    return found == zones_.end() ? zone : found->second;
}

}  // namespace daybrook
