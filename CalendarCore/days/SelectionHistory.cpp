/*
 * Keeps visited days in order with a position among them: a visit drops the days ahead of it,
 * while going back or forward only moves the position.
 */
#include "days/SelectionHistory.h"

namespace daybrook {

SelectionHistory::SelectionHistory(DayKey current, int64_t limit)
    : entries_{current}, limit_(limit < 3 ? 2 : limit) {}

void SelectionHistory::visit(const DayKey& day) {
    if (day == current()) {
        return;
    }
    entries_.erase(entries_.begin() + index_ + 1, entries_.end());
    entries_.push_back(day);
    // With limit 2 and entries A, B, visiting C makes three, so excess is 1 and A goes.
    const auto excess = static_cast<int64_t>(entries_.size()) - limit_;
    if (excess > 0) {
        entries_.erase(entries_.begin(), entries_.begin() + excess);
    }
    index_ = static_cast<int64_t>(entries_.size()) - 1;
}

std::optional<DayKey> SelectionHistory::goBack() {
    if (!canGoBack()) {
        return std::nullopt;
    }
    --index_;
    return current();
}

std::optional<DayKey> SelectionHistory::goForward() {
    if (!canGoForward()) {
        return std::nullopt;
    }
    ++index_;
    return current();
}

}  // namespace daybrook
