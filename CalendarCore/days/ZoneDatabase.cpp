/*
 * Lists the zone names of the system's time-zone database and tells whether a name is among them.
 * The folder and both lists are worked out on first use and kept for the life of the process, so
 * later changes to TZDIR or to the files go unseen.
 */
#include "days/ZoneDatabase.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace daybrook {

namespace {

// The database's own summary of its source: "Z <zone> …" and "L <target> <other name>" lines.
std::vector<std::string> summaryIdentifiers(std::istream& summary) {
    std::vector<std::string> names;
    std::string line;
    while (std::getline(summary, line)) {
        std::istringstream fields(line);
        std::string kind;
        std::string first;
        std::string second;
        // A field missing from a short line leaves its string empty, which the checks below pass
        // over. "L America/New_York US/Eastern" adds US/Eastern; its target has a Z line of its
        // own.
        fields >> kind >> first >> second;
        if (kind == "Z" && !first.empty()) {
            names.push_back(first);
        } else if (kind == "L" && !second.empty()) {
            names.push_back(second);
        }
    }
    return names;
}

// The zones of a table of places: "<code>\t<coordinates>\t<zone>…".
std::vector<std::string> tableIdentifiers(std::istream& table) {
    std::vector<std::string> names;
    std::string line;
    while (std::getline(table, line)) {
        if (line.empty() || line.front() == '#') {
            continue;
        }
        std::istringstream fields(line);
        std::string code;
        std::string coordinates;
        std::string zone;
        fields >> code >> coordinates >> zone;
        if (!zone.empty()) {
            names.push_back(zone);
        }
    }
    return names;
}

std::vector<std::string> readIdentifiers() {
    std::vector<std::string> names;
    if (std::ifstream summary(ZoneDatabase::folder() + "/tzdata.zi"); summary) {
        names = summaryIdentifiers(summary);
    } else {
        // Without the summary, the places' zones.
        names = ZoneDatabase::places();
        // UTC belongs to no place, so the table does not list it.
        names.emplace_back("UTC");
    }
    // Sorting serves twice: unique drops only neighbouring duplicates, and the binary search in
    // holds needs this order.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

}  // namespace

const std::string& ZoneDatabase::folder() {
    static const std::string path = [] {
        const char* variable = std::getenv("TZDIR");
        // An empty TZDIR counts as unset.
        return variable && *variable ? std::string(variable) : std::string("/usr/share/zoneinfo");
    }();
    return path;
}

const std::vector<std::string>& ZoneDatabase::identifiers() {
    static const std::vector<std::string> names = readIdentifiers();
    return names;
}

const std::vector<std::string>& ZoneDatabase::places() {
    static const std::vector<std::string> names = [] {
        // The first table that opens is used alone; the two are not merged.
        for (const char* table : {"/zone.tab", "/zone1970.tab"}) {
            if (std::ifstream file(folder() + table); file) {
                return tableIdentifiers(file);
            }
        }
        return std::vector<std::string>();
    }();
    return names;
}

bool ZoneDatabase::holds(std::string_view identifier) {
    const std::vector<std::string>& names = identifiers();
    // The match is exact and case-sensitive: "europe/paris" does not find Europe/Paris.
    return std::binary_search(names.begin(), names.end(), identifier);
}

}  // namespace daybrook
