#include "events/OccurrenceWindow.h"

#include <map>
#include <string_view>
#include <utility>

#include "events/CalendarStoreSet.h"
#include "events/EventHubDayLists.h"
#include "events/TextOrder.h"

namespace daybrook {

bool OccurrenceWindow::keeps(const DayKey& day) const {
    return range_ && day >= range_->first.adding(kFrontMargin) &&
           day <= range_->last.adding(-kBackMargin);
}

OccurrenceWindow::Range OccurrenceWindow::around(const DayKey& day) {
    return Range{day.adding(-kDaysBefore), day.adding(kDaysAfter)};
}

bool OccurrenceWindow::setRange(std::optional<Range> range) {
    if (range == range_) {
        return false;
    }
    range_ = range;
    return true;
}

bool OccurrenceWindow::reload(const CalendarStoreSet& stores, const std::set<std::string>& hidden,
                              bool isLoading) {
    if (!range_) {
        return false;
    }
    eventhub::DayLists lists(*range_);
    WindowFill fill{*range_, hidden, byDay_, leftOut_, cache_, lists, isLoading};
    for (CalendarStore* store : stores.all()) {
        store->fillWindow(fill);
    }
    LeftOutByCalendar leftOut = lists.takeLeftOut();
    OccurrencesByDay byDay = std::move(lists).sorted(LocalizedStandardOrder());
    if (byDay == byDay_ && leftOut == leftOut_) {
        return false;
    }
    byDay_ = std::move(byDay);
    leftOut_ = std::move(leftOut);
    crowded_.clear();
    for (const auto& [calendarID, days] : leftOut_) {
        crowded_.insert(calendarID);
    }
    return true;
}

std::size_t OccurrenceWindow::leftOut(const DayKey& day) const {
    std::size_t count = 0;
    for (const auto& [calendarID, days] : leftOut_) {
        if (const auto found = days.find(day); found != days.end()) {
            count += found->second;
        }
    }
    return count;
}

const std::vector<Occurrence>& OccurrenceWindow::occurrences(const DayKey& day) const {
    static const std::vector<Occurrence> none;
    const auto found = byDay_.find(day);
    return found == byDay_.end() ? none : found->second;
}

std::optional<Occurrence> OccurrenceWindow::occurrence(std::string_view id) const {
    for (const auto& [day, list] : byDay_) {
        for (const Occurrence& occurrence : list) {
            if (occurrence.id == id) {
                return occurrence;
            }
        }
    }
    return std::nullopt;
}

}  // namespace daybrook
