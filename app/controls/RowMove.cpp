/*
 * Turns a row drag into source and destination offsets, for a plain list and for one that hides a
 * stored identifier.
 */
#include "controls/RowMove.h"

namespace daybrook {

std::optional<RowMove> rowMove(int from, int to, int rowCount) {
    if (from < 0 || from >= rowCount || to < 0 || to >= rowCount || from == to) {
        return std::nullopt;
    }
    // With five rows, 1 to 3 gives offset 4, while 3 to 1 gives 1.
    const int destination = to > from ? to + 1 : to;
    return RowMove{{static_cast<std::size_t>(from)}, static_cast<std::size_t>(destination)};
}

std::optional<RowMove> zoneListMove(const std::vector<std::string>& identifiers,
                                    const std::string& homeID, int fromRow, int toRow) {
    std::vector<std::size_t> rowPositions;
    for (std::size_t position = 0; position < identifiers.size(); ++position) {
        if (identifiers[position] != homeID) {
            rowPositions.push_back(position);
        }
    }
    const std::optional<RowMove> rows =
        rowMove(fromRow, toRow, static_cast<int>(rowPositions.size()));
    if (!rows) {
        return std::nullopt;
    }
    // An offset equal to the row count has no stored position, so it means the end: in A, home, B,
    // moving row 0 to 1 gives 3.
    const std::size_t destination =
        rows->toOffset < rowPositions.size() ? rowPositions[rows->toOffset] : identifiers.size();
    return RowMove{{rowPositions[static_cast<std::size_t>(fromRow)]}, destination};
}

}  // namespace daybrook
