#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "days/Calendar.h"
#include "days/Instant.h"

namespace daybrook {

// A typed step such as "+1w", "-3d" or "+1m-2d": signed amounts of days, weeks, months or
// years applied in order to a day.
class RelativeOffset {
public:
    enum class Unit { day, week, month, year };

    struct Term {
        int64_t value = 0;
        Unit unit = Unit::day;
        bool operator==(const Term&) const = default;
    };

    struct Applied {
        Instant date = 0;  // first instant of the resulting day
        bool clampedToMonthEnd = false;
        bool operator==(const Applied&) const = default;
    };

    static constexpr Unit kAllUnits[] = {Unit::day, Unit::week, Unit::month, Unit::year};

    RelativeOffset() = default;
    explicit RelativeOffset(std::vector<Term> terms) : terms_(std::move(terms)) {}
    RelativeOffset(int64_t value, Unit unit) : terms_{{value, unit}} {}

    static std::optional<RelativeOffset> parse(std::string_view text);
    static std::optional<Unit> unitFromRaw(std::string_view letter);
    static char rawValue(Unit unit);

    const std::vector<Term>& terms() const { return terms_; }

    std::optional<Applied> apply(Instant to, const Calendar& calendar) const;
    std::string normalized() const;

    bool operator==(const RelativeOffset&) const = default;

private:
    std::vector<Term> terms_;
};

}  // namespace daybrook
