#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "days/LocalDateTime.h"
#include "ics/ICSComponent.h"

namespace daybrook {

// The zones a file defines for itself with VTIMEZONE components, by their TZID text. Calendar
// servers and mail programs name a zone by a display name ("Customized Time Zone") and say in
// the file what it is; read without the definition, such times would float. A TZID the zone
// database knows by name (an identifier, a Windows name, a path tail) keeps the database's
// zone, so those are left out.
class DefinedZones {
public:
    DefinedZones() = default;
    // The first definition of each TZID counts; a definition ICU cannot read is left out.
    explicit DefinedZones(const std::vector<const ICSComponent*>& definitions);
    // The VTIMEZONE components among a calendar's direct entries.
    static DefinedZones ofCalendar(const ICSComponent& calendar);
    static DefinedZones of(const std::vector<ICSComponent>& definitions);

    bool empty() const { return zones_.empty(); }
    bool defines(const std::string& tzid) const { return zones_.contains(tzid); }
    // The zone with the file's definition of its TZID; any other zone as it is.
    ItemZone bound(const ItemZone& zone) const;

private:
    std::unordered_map<std::string, ItemZone> zones_;
};

}  // namespace daybrook
