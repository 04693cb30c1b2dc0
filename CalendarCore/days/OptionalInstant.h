#pragma once

#include <compare>
#include <limits>
#include <optional>
#include <stdexcept>

#include "days/Instant.h"

namespace daybrook {

// An optional instant in eight bytes rather than sixteen: absent is NaN, which no instant a
// file gives or a clock reads is. Reads like a std::optional<Instant>; thousands of loaded
// occurrences and events each keep a few.
class OptionalInstant {
public:
    constexpr OptionalInstant() = default;
    constexpr OptionalInstant(std::nullopt_t) {}                 // NOLINT: implicit, as an optional
    constexpr OptionalInstant(Instant at) : at_(at) {}           // NOLINT
    constexpr OptionalInstant(const std::optional<Instant>& at)  // NOLINT
        : at_(at.value_or(absent())) {}

    constexpr bool has_value() const { return at_ == at_; }
    constexpr explicit operator bool() const { return has_value(); }
    constexpr Instant operator*() const { return at_; }
    Instant value() const {
        if (!has_value()) {
            throw std::bad_optional_access();
        }
        return at_;
    }
    constexpr Instant value_or(Instant fallback) const { return has_value() ? at_ : fallback; }
    constexpr void reset() { at_ = absent(); }
    constexpr operator std::optional<Instant>() const {  // NOLINT
        return has_value() ? std::optional<Instant>(at_) : std::nullopt;
    }

    friend constexpr bool operator==(const OptionalInstant& a, const OptionalInstant& b) {
        return a.has_value() ? a.at_ == b.at_ : !b.has_value();
    }
    friend constexpr bool operator==(const OptionalInstant& a, std::nullopt_t) {
        return !a.has_value();
    }
    friend constexpr std::partial_ordering operator<=>(const OptionalInstant& a,
                                                       const OptionalInstant& b) {
        return std::optional<Instant>(a) <=> std::optional<Instant>(b);
    }

private:
    static constexpr Instant absent() { return std::numeric_limits<Instant>::quiet_NaN(); }
    Instant at_ = absent();
};

}  // namespace daybrook
