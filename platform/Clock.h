#pragma once

#include "days/Instant.h"

namespace daybrook {

// The one source of the current instant, so that tests can fix the time.
class Clock {
public:
    virtual ~Clock() = default;
    virtual Instant now() const = 0;
};

class SystemClock final : public Clock {
public:
    Instant now() const override;
};

// A clock that stands still until it is set.
class SettableClock final : public Clock {
public:
    explicit SettableClock(Instant at) : at_(at) {}
    Instant now() const override { return at_; }
    void set(Instant at) { at_ = at; }

private:
    Instant at_;
};

}  // namespace daybrook
