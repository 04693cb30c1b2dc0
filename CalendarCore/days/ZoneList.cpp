/*
 * Keeps an ordered list of zone identifiers and turns it into the zones to show beside a given
 * home zone. Text goes through `fromList` into the constructor, which filters and cuts it, and
 * `zones` looks the names up again on every call, so the list holds plain strings and no zone
 * data. The editing methods change that one vector in place and compare identifiers as exact text.
 */
#include "days/ZoneList.h"

#include <algorithm>

#include "days/Unicode.h"

namespace daybrook {

ZoneList::ZoneList(const std::vector<std::string>& identifiers) {
    for (const std::string& identifier : identifiers) {
        if (Zone::named(identifier) && !contains(identifier)) {
            identifiers_.push_back(identifier);
        }
    }
    // Cutting comes after filtering, so unknown or repeated names take up no place: of seven good
    // names the first five stay.
    if (identifiers_.size() >= limit) {
        identifiers_.resize(limit - 1);
    }
}

ZoneList ZoneList::fromList(std::string_view list) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // The bound is inclusive so that text ending in a comma gives one last empty piece, which is
    // skipped; `start` then passes the end and the loop stops.
    while (start <= list.size()) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        const std::string_view piece = list.substr(start, comma - start);
        if (!piece.empty()) {
            pieces.push_back(trimmedBlanks(piece));
        }
        start = comma + 1;
    }
    return ZoneList(pieces);
}

std::vector<Zone> ZoneList::zones(const Zone& home) const {
    std::vector<Zone> zones = {home};
    for (const std::string& identifier : identifiers_) {
        if (identifier == home.identifier()) {
            continue;
        }
        if (std::optional<Zone> zone = Zone::named(identifier)) {
            zones.push_back(std::move(*zone));
        }
    }
    return zones;
}

bool ZoneList::canAdd(const Zone& home) const {
    return zones(home).size() < limit;
}

bool ZoneList::contains(std::string_view identifier) const {
    return std::find(identifiers_.begin(), identifiers_.end(), identifier) != identifiers_.end();
}

bool ZoneList::add(std::string_view identifier, const Zone& home) {
    if (!canAdd(home) || identifier == home.identifier() || contains(identifier) ||
        !Zone::named(identifier)) {
        return false;
    }
    identifiers_.emplace_back(identifier);
    return true;
}

bool ZoneList::remove(std::string_view identifier) {
    const auto found = std::find(identifiers_.begin(), identifiers_.end(), identifier);
    if (found == identifiers_.end()) {
        return false;
    }
    identifiers_.erase(found);
    return true;
}

void ZoneList::move(const std::set<std::size_t>& fromOffsets, std::size_t toOffset) {
    std::vector<std::string> moving;
    for (const std::size_t offset : fromOffsets) {
        if (offset < identifiers_.size()) {
            moving.push_back(identifiers_[offset]);
        }
    }
    if (moving.empty()) {
        return;
    }
    // Each position in front of the destination, even one past the list's end, moves the
    // insertion point one place down once the moving identifiers are taken out.
    const auto below = static_cast<std::size_t>(
        std::count_if(fromOffsets.begin(), fromOffsets.end(),
                      [toOffset](std::size_t offset) { return offset < toOffset; }));
    // Removing by name works because no identifier occurs twice. With A, B, C, D, offsets {0, 2}
    // and destination 4, B and D remain, `below` is 2, and inserting at 4 − 2 gives B, D, A, C.
    for (const std::string& identifier : moving) {
        remove(identifier);
    }
    const std::size_t insertAt = std::min(toOffset - below, identifiers_.size());
    identifiers_.insert(identifiers_.begin() + static_cast<std::ptrdiff_t>(insertAt),
                        moving.begin(), moving.end());
}

}  // namespace daybrook
