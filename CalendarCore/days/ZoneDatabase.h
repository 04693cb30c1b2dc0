#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace daybrook {

// The system's time-zone database (the tzdata package's files, or the folder TZDIR names):
// which zone identifiers it holds. The rules themselves are read by SystemZone.
class ZoneDatabase {
public:
    // The folder of the database's files.
    static const std::string& folder();
    // Every identifier of a zone or of another name for one, sorted; read once.
    static const std::vector<std::string>& identifiers();
    // The zones of the database's table of places (zone.tab: the zones of each country), in
    // the table's order, read once; the places a person picks a zone from.
    static const std::vector<std::string>& places();
    // Whether `identifier` is one of them, letter case included.
    static bool holds(std::string_view identifier);
};

}  // namespace daybrook
