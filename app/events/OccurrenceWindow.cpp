#include "events/OccurrenceWindow.h"

#include <map>
#include <string_view>
#include <utility>

#include "events/CalendarStoreSet.h"
#include "events/EventHubDayLists.h"
#include "events/TextOrder.h"
#include "ics/EventCalendar.h"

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
    WindowFill fill{*range_, hidden, byDay_, cache_, lists, isLoading};
    for (CalendarStore* store : stores.all()) {
        store->fillWindow(fill);
    }
    OccurrencesByDay byDay = std::move(lists).sorted(LocalizedStandardOrder());
    if (byDay == byDay_) {
        return false;
    }
    byDay_ = std::move(byDay);
    crowded_ = crowded(byDay_);
    return true;
}

std::set<std::string, std::less<>> OccurrenceWindow::crowded(const OccurrencesByDay& byDay) {
    std::set<std::string, std::less<>> calendars;
    std::map<std::string_view, std::size_t> beginning;
    for (const auto& [day, list] : byDay) {
        beginning.clear();
        for (const Occurrence& occurrence : list) {
            if (occurrence.days.first == day &&
                ++beginning[occurrence.calendarID.str()] == EventCalendar::dayOccurrenceLimit) {
                calendars.emplace(occurrence.calendarID.str());
            }
        }
    }
    return calendars;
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
