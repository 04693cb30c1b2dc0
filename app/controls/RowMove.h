#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace daybrook {

// One dragged row as a list's move takes it: the source offsets and the destination offset,
// counted before the move, the way a list view's drop names them.
struct RowMove {
    std::set<std::size_t> fromOffsets;
    std::size_t toOffset = 0;

    bool operator==(const RowMove&) const = default;
};

// A row moved from one place to end at another (both counted in the shown rows, the target
// being where the row stands afterwards). A move downwards lands after the row now at the
// target, so it names the offset one further. Nothing for a row that stays or that lies
// outside the rows.
std::optional<RowMove> rowMove(int from, int to, int rowCount);

// The places page's move in positions of the stored identifiers: the shown rows are the
// identifiers other than this device's, which may be stored without a row of its own.
std::optional<RowMove> zoneListMove(const std::vector<std::string>& identifiers,
                                    const std::string& homeID, int fromRow, int toRow);

}  // namespace daybrook
