/*
 * Declares a list of days that starts with one entry and an index marking the current one, so
 * stepping back keeps the later days for a step forward.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "days/DayKey.h"

namespace daybrook {

// Back and forward history of selected days, like a browser's, kept to a limit.
class SelectionHistory {
public:
    SelectionHistory(DayKey current, int64_t limit);

    void visit(const DayKey& day);
    std::optional<DayKey> goBack();
    std::optional<DayKey> goForward();

    const DayKey& current() const { return entries_[static_cast<std::size_t>(index_)]; }
    bool canGoBack() const { return index_ > 0; }
    bool canGoForward() const { return index_ < static_cast<int64_t>(entries_.size()) - 1; }
    const std::vector<DayKey>& entries() const { return entries_; }
    int64_t index() const { return index_; }
    int64_t limit() const { return limit_; }

    bool operator==(const SelectionHistory&) const = default;

private:
    std::vector<DayKey> entries_;
    // Must stay between 0 and entries_.size() - 1, since current() reads there unchecked.
    int64_t index_ = 0;
    // At least 2, as the constructor raises smaller values.
    int64_t limit_;
};

}  // namespace daybrook
