#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "days/Zone.h"

namespace daybrook {

// The user's places: time-zone identifiers shown beside the device's own zone (the home
// zone). The home zone always comes first and is never stored, so at most `limit` − 1
// identifiers are kept. Every identifier names a known zone and none occurs twice.
class ZoneList {
public:
    // Places shown, the home zone included.
    static constexpr std::size_t limit = 6;

    ZoneList() = default;
    // Unknown and repeated identifiers are dropped; at most five are kept.
    explicit ZoneList(const std::vector<std::string>& identifiers);
    // Identifiers separated by ",", each trimmed of blanks and tabs.
    static ZoneList fromList(std::string_view list);

    const std::vector<std::string>& identifiers() const { return identifiers_; }

    // The home zone first, then the listed zones other than it, in list order.
    std::vector<Zone> zones(const Zone& home) const;
    bool canAdd(const Zone& home) const;
    bool contains(std::string_view identifier) const;

    // Each refuses with false and leaves the list unchanged.
    bool add(std::string_view identifier, const Zone& home);
    bool remove(std::string_view identifier);
    // Moves the identifiers at `fromOffsets` so that they stand, in their order, before
    // the identifier that stood at `toOffset`, as a list view's drag does.
    void move(const std::set<std::size_t>& fromOffsets, std::size_t toOffset);

    bool operator==(const ZoneList&) const = default;

private:
    std::vector<std::string> identifiers_;
};

}  // namespace daybrook
