#pragma once

#include <functional>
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
    // The zone a file's VTIMEZONE component defines, known by `tzid`; nothing unless every
    // observance is whole: one DTSTART, TZOFFSETFROM and TZOFFSETTO each, and no parameter on
    // any property that gives a time or an offset.
    static std::optional<Zone> read(const ICSComponent& definition, std::string tzid);
    // What a calendar's definition of a TZID the zone database knows must become once an
    // event from `from` on is written under it; nothing when it stays as it is. The database's
    // own definition reaches back to `from` where it begins later. Any other definition (another
    // program's rules, or rules the database has since changed) gives way to the database's,
    // from the earliest of `from` and `earliestInCalendar()`: the first instant of the
    // calendar's events under the TZID.
    static std::optional<ICSComponent> extended(const ICSComponent& definition,
                                                const std::string& tzid, Instant from,
                                                const std::function<Instant()>& earliestInCalendar);
    // The first instant a definition speaks for: the earliest onset of its observances, each a
    // wall time (DTSTART) on the clock before it (TZOFFSETFROM); nothing when none reads.
    static std::optional<Instant> firstOnset(const ICSComponent& definition);
};

}  // namespace daybrook
