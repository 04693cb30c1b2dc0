#pragma once

#include <algorithm>
#include <cstddef>
#include <set>

#include <QList>

namespace daybrook {

// The views move rows of a list by their offsets; a negative offset names no row.
inline std::set<std::size_t> offsetsOf(const QList<int>& offsets) {
    std::set<std::size_t> positions;
    for (const int offset : offsets) {
        if (offset >= 0) {
            positions.insert(static_cast<std::size_t>(offset));
        }
    }
    return positions;
}

// A drop before the first row lands at the top.
inline std::size_t offsetOf(int offset) {
    return static_cast<std::size_t>(std::max(offset, 0));
}

}  // namespace daybrook
