#pragma once

#include <map>
#include <optional>
#include <string>

#include "days/Instant.h"
#include "days/Zone.h"
#include "ics/CalendarItem.h"
#include "ics/ICSComponent.h"

namespace daybrook {

// VTIMEZONE components made from the zone database's rules, for a calendar that names a zone
// without defining it: stricter readers drop or shift times under a TZID they find no
// definition for.
struct ZoneDefinition {
    // Each TZID under which the item's date values are written (its overrides' included) and
    // that reads as a known zone, with the earliest instant written under it.
    static std::map<std::string, Instant> namedZones(const CalendarItem& item);
    // A VTIMEZONE with the TZID text, holding the offsets of the zone the TZID reads as from
    // the last change at or before `from` on; nothing when the TZID names no known zone.
    static std::optional<ICSComponent> make(const std::string& tzid, Instant from);
    // The program's own definition of the TZID made again from the change in force at `from`
    // on, when it begins after `from`. Nothing when it covers `from` already, and nothing for
    // a definition the zone database does not give word for word from its first change on:
    // that one came from a file, and a file's definitions are never changed.
    // The zone a file's VTIMEZONE component defines, known by `tzid`; nothing unless every
    // observance is whole: one DTSTART, TZOFFSETFROM and TZOFFSETTO each, and no parameter on
    // any property that gives a time or an offset.
    static std::optional<Zone> read(const ICSComponent& definition, std::string tzid);
    static std::optional<ICSComponent> extended(const ICSComponent& definition,
                                                const std::string& tzid, Instant from);
};

}  // namespace daybrook
