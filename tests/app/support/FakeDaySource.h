/*
 * Answers the questions a day view asks of the model from plain public members, so a test sets a
 * field and the next call reflects it. Days, events and marks are looked up in maps, and a day
 * with no entry gives an empty or zero answer. The wording of dates is fixed text that ignores the
 * day asked for. Of the overrides, only setVisibleMonth() changes anything, and it counts its
 * calls.
 */
#pragma once

#include <map>
#include <set>

#include "days/WeekGrid.h"
#include "model/DaySource.h"

namespace daybrook::testing {

// A small stand-in for the application model: a UTC calendar whose weeks start on Sunday,
// the grid of 1900 to 2199, and whatever days, marks and events a test puts in.
class FakeDaySource : public DaySource {
public:
    // The grid is built from calendar_, which therefore has to stay declared before grid_.
    FakeDaySource() : grid_(calendar_, 1900, 2199) {}

    // The day must exist in the calendar, since the optional is read without a check.
    Instant date(const DayKey& day) const { return *day.date(calendar_); }

    const Calendar& calendar() const override { return calendar_; }
    const WeekGrid& grid() const override { return grid_; }
    DayKey today() const override { return today_; }
    DayKey focusDate() const override { return focus_; }
    std::optional<DayKey> rangeAnchor() const override { return anchor_; }
    std::optional<std::pair<DayKey, DayKey>> selectedRange() const override {
        // An anchor on the focus day is no range. Otherwise the earlier day comes first whichever
        // way the selection ran: anchor 20 June and focus 18 June give 18 to 20 June.
        if (!anchor_ || *anchor_ == focus_) {
            return std::nullopt;
        }
        return std::pair{std::min(*anchor_, focus_), std::max(*anchor_, focus_)};
    }
    std::optional<int> panelWeekday() const override { return panelWeekday_; }
    bool isFlagged(const DayKey& day) const override { return flags_.contains(day); }
    // A label stands for a day off here: giving a weekday an entry in labels_, even one with no
    // lines, stops it from being a workday.
    bool isWorkday(const DayKey& day) const override {
        return !calendar_.isWeekend(date(day)) && !labels_.contains(day);
    }
    bool monthContinuous() const override { return continuous_; }
    int monthRowLevel() const override { return level_; }
    AdjacentMonthStyle adjacentMonthStyle() const override { return style_; }
    bool showsWeekNumbers() const override { return weekNumbers_; }
    bool hasVisibleCalendars() const override { return hasCalendars_; }
    const std::vector<Occurrence>& occurrences(const DayKey& day) const override {
        // The method returns a reference, so the empty answer must be an object that outlives the
        // call.
        static const std::vector<Occurrence> none;
        const auto found = events_.find(day);
        return found == events_.end() ? none : found->second;
    }
    std::size_t occurrencesLeftOut(const DayKey& day) const override {
        const auto found = leftOut_.find(day);
        return found == leftOut_.end() ? 0 : found->second;
    }
    bool countsOnlyPartLeftOut(const DayKey& day) const override {
        return partlyCounted_.contains(day);
    }
    EventColor color(const Occurrence& occurrence) const override {
        // An occurrence without a colour of its own gets one fixed colour, not that of a calendar.
        return occurrence.color.value_or(EventColor("dodgerblue"));
    }
    std::vector<QString> dayLabelLines(const DayKey& day) const override {
        const auto found = labels_.find(day);
        return found == labels_.end() ? std::vector<QString>{} : found->second;
    }
    QString dayMark(const DayKey& day) const override {
        const auto found = marks_.find(day);
        return found == marks_.end() ? QString() : found->second;
    }
    QString forecastSymbol(const DayKey&) const override { return {}; }
    QString weekdayName(const DayKey&) const override { return QStringLiteral("Wednesday"); }
    QString dayMonthText(const DayKey&) const override { return QStringLiteral("18 Jun"); }
    QString relativeDayText(const DayKey&) const override { return QStringLiteral("today"); }
    QString fullDateText(const DayKey&) const override {
        return QStringLiteral("Wednesday, 18 June 2025");
    }
    // Both counts are the same plain distance, so a test cannot tell from the result which of the
    // two a view has used.
    std::pair<int64_t, int64_t> dayCounts(const DayKey& from, const DayKey& to) const override {
        const int64_t days = from.distance(to);
        return {days, days};
    }
    QString daysText(int64_t days) const override { return QStringLiteral("%1 days").arg(days); }
    Month visibleMonth() const override { return visibleMonth_; }
    void setVisibleMonth(const Month& month) override {
        visibleMonth_ = month;
        // Counts writes of an unchanged month too, so a test can notice a view that sets it more
        // often than needed.
        ++visibleMonthWrites;
    }

    // A day's events; one-day timed events unless `allDay`.
    void addEvent(const std::string& id, DayKey first, DayKey last, bool allDay,
                  std::optional<EventColor> color = std::nullopt) {
        Occurrence occurrence;
        // The id serves as the title too, so a test can look for either in what a view shows.
        occurrence.id = id;
        occurrence.title = id;
        occurrence.isAllDay = allDay;
        occurrence.days = {first, last};
        occurrence.color = std::move(color);
        // The last day is included and every day gets its own copy: 18 to 20 June makes three
        // entries. A last day before the first adds nothing.
        for (DayKey day = first; day <= last; day = day.adding(1)) {
            events_[day].push_back(occurrence);
        }
    }

    Calendar calendar_;
    WeekGrid grid_;
    DayKey today_{2025, 6, 18};
    // Copied from today_ once, at construction; a test that changes today_ later must move the
    // focus itself.
    DayKey focus_ = today_;
    std::optional<DayKey> anchor_;
    std::optional<int> panelWeekday_;
    std::set<DayKey> flags_;
    bool continuous_ = false;
    int level_ = 2;
    AdjacentMonthStyle style_ = AdjacentMonthStyle::dimmed;
    bool weekNumbers_ = false;
    bool hasCalendars_ = true;
    std::map<DayKey, std::vector<Occurrence>> events_;
    // Independent of events_: a test sets how many occurrences were left out, and nothing is
    // worked out from the lists.
    std::map<DayKey, std::size_t> leftOut_;
    std::set<DayKey> partlyCounted_;
    std::map<DayKey, std::vector<QString>> labels_;
    std::map<DayKey, QString> marks_;
    Month visibleMonth_{2025, 6};
    int visibleMonthWrites = 0;
};

}  // namespace daybrook::testing
