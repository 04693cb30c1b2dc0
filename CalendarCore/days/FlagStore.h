#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "days/DayKey.h"

namespace daybrook {

// The days the user has flagged, and their stored form: {"days":[…],"version":1}, compact,
// the days ascending.
class FlagStore {
public:
    FlagStore() = default;
    explicit FlagStore(std::set<DayKey> days) : days_(std::move(days)) {}

    // The stored form's days; an empty store when anything is wrong (no partial list).
    static FlagStore decoding(std::string_view bytes);
    std::optional<std::string> encoded() const;

    const std::set<DayKey>& days() const { return days_; }
    std::size_t count() const { return days_.size(); }
    std::vector<DayKey> sorted() const { return {days_.begin(), days_.end()}; }
    bool contains(const DayKey& day) const { return days_.contains(day); }
    // Whether a flagged day lies in the inclusive range.
    bool containsAny(const DayKey& from, const DayKey& through) const;

    // The day's new state: true when it is now flagged.
    bool toggle(const DayKey& day);
    // Number of days that were not flagged before.
    std::size_t insert(const std::vector<DayKey>& days);
    // Number of days that were flagged before.
    std::size_t remove(const std::vector<DayKey>& days);
    void removeAll() { days_.clear(); }

    bool operator==(const FlagStore&) const = default;

private:
    std::set<DayKey> days_;
};

}  // namespace daybrook
