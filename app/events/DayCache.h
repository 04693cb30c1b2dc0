#pragma once

#include <iterator>
#include <map>
#include <optional>

#include "days/Calendar.h"
#include "days/DayKey.h"
#include "days/Instant.h"

namespace daybrook {

// The days of instants in each calendar, remembered by their spans: thousands of events fall
// on a few hundred days, each worked out in its calendar once. The calendars must outlive the
// cache and keep their zones meanwhile.
class DayCache {
public:
    DayKey dayOf(Instant at, const Calendar& calendar) {
        std::map<Instant, Span>& spans = byCalendar_[&calendar];
        if (const auto after = spans.upper_bound(at); after != spans.begin()) {
            const Span& span = std::prev(after)->second;
            if (at < span.end) {
                return span.day;
            }
        }
        const DayKey day(at, calendar);
        const std::optional<Instant> start = day.date(calendar);
        const std::optional<Instant> end = day.adding(1).date(calendar);
        if (start && end && *start <= at && at < *end) {
            spans.emplace(*start, Span{*end, day});
        }
        return day;
    }

private:
    struct Span {
        Instant end = 0;
        DayKey day;
    };
    std::map<const Calendar*, std::map<Instant, Span>> byCalendar_;
};

}  // namespace daybrook
