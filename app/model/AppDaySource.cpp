/*
 * Answers the views' questions by asking the part that holds each answer at the moment of the
 * call. Two things are held here instead: whether calendars are visible, refreshed by
 * refreshCalendars(), and the cell format, rebuilt when locale or zone changes. Missing answers
 * become an empty optional or an empty string, and setVisibleMonth() is the one call that passes a
 * change on to a part.
 */
#include "model/AppDaySource.h"

#include "days/DaySpan.h"
#include "events/EventHub.h"
#include "model/DayContext.h"
#include "model/DayTexts.h"
#include "model/DaysOff.h"
#include "model/Navigation.h"
#include "model/PanelContent.h"
#include "model/Preferences.h"
#include "model/SchedulingPanel.h"
#include "model/Selection.h"
#include "weather/WeatherHub.h"

namespace daybrook {

// The constructor does not call this and reads the event hub at once, so a caller has to check the
// parts beforehand.
bool AppDaySource::Parts::complete() const {
    return days != nullptr && preferences != nullptr && navigation != nullptr &&
           selection != nullptr && panel != nullptr && daysOff != nullptr && texts != nullptr &&
           events != nullptr && weather != nullptr;
}

AppDaySource::AppDaySource(const Parts& parts) : parts_(parts) {
    refreshCalendars();
}

// hasVisibleCalendars() returns this stored answer, so a change in the hub goes unseen until the
// next call here.
void AppDaySource::refreshCalendars() {
    hasVisibleCalendars_ = parts_.events->laysOutForCalendars();
}

const Calendar& AppDaySource::calendar() const {
    return parts_.days->calendar();
}

const WeekGrid& AppDaySource::grid() const {
    return parts_.days->grid();
}

DayKey AppDaySource::today() const {
    return parts_.days->today();
}

DayKey AppDaySource::focusDate() const {
    return parts_.navigation->focusDate();
}

std::optional<DayKey> AppDaySource::rangeAnchor() const {
    return parts_.selection->rangeAnchor();
}

// Turns the selection's range into a plain pair, lower day first.
std::optional<std::pair<DayKey, DayKey>> AppDaySource::selectedRange() const {
    if (const std::optional<Selection::DateRange> range = parts_.selection->selectedRange()) {
        return std::pair{range->lower, range->upper};
    }
    return std::nullopt;
}

std::optional<int> AppDaySource::panelWeekday() const {
    // The panel says "no weekday" with a number that is not positive: 3 stays 3, while 0 becomes
    // an empty optional.
    const int weekday = parts_.panel->panelWeekday();
    return weekday > 0 ? std::optional<int>(weekday) : std::nullopt;
}

bool AppDaySource::isFlagged(const DayKey& day) const {
    return parts_.selection->flags().contains(day);
}

bool AppDaySource::isWorkday(const DayKey& day) const {
    return parts_.selection->isWorkday(day);
}

bool AppDaySource::monthContinuous() const {
    return parts_.preferences->monthContinuous();
}

int AppDaySource::monthRowLevel() const {
    return parts_.preferences->monthRowLevel();
}

AdjacentMonthStyle AppDaySource::adjacentMonthStyle() const {
    return parts_.preferences->adjacentMonthStyle();
}

bool AppDaySource::showsWeekNumbers() const {
    return parts_.preferences->showsWeekNumbers();
}

bool AppDaySource::hasVisibleCalendars() const {
    return hasVisibleCalendars_;
}

// Passes on the hub's own list without copying it, so a caller should not hold the reference
// across a reload.
const std::vector<Occurrence>& AppDaySource::occurrences(const DayKey& day) const {
    return parts_.events->occurrences(day);
}

std::size_t AppDaySource::occurrencesLeftOut(const DayKey& day) const {
    return parts_.events->occurrencesLeftOut(day);
}

bool AppDaySource::countsOnlyPartLeftOut(const DayKey& day) const {
    return parts_.events->countsOnlyPartLeftOut(day);
}

EventColor AppDaySource::color(const Occurrence& occurrence) const {
    return parts_.events->color(occurrence);
}

// Keeps only the text of each line, in the order given; a day without labels gives an empty list.
std::vector<QString> AppDaySource::dayLabelLines(const DayKey& day) const {
    std::vector<QString> texts;
    for (const DayLabelLine& line : parts_.daysOff->dayLabelLines(day)) {
        texts.push_back(line.text);
    }
    return texts;
}

// The mark's raw value as text, or an empty string for a day without one.
QString AppDaySource::dayMark(const DayKey& day) const {
    if (const std::optional<DayMark> mark = parts_.panel->dayMark(day)) {
        return QString::fromUtf8(rawValue(*mark));
    }
    return {};
}

// Empty when there is no forecast for the day.
QString AppDaySource::forecastSymbol(const DayKey& day) const {
    if (const std::optional<DayForecast> forecast = parts_.weather->forecast(day)) {
        return forecast->symbol;
    }
    return {};
}

const DayCellFormat& AppDaySource::format() const {
    const Calendar& calendar = parts_.days->calendar();
    // The key joins locale and zone, as in "de_DE|Europe/Berlin". Another zone gives another key
    // and a new format; a calendar that differs only in its first weekday keeps the present one.
    const std::string key = calendar.localeID() + "|" + calendar.zone().identifier();
    if (!format_ || key != formatKey_) {
        format_ = std::make_unique<DayCellFormat>(calendar);
        formatKey_ = key;
    }
    // The reference holds until a call finds a changed key and replaces the format.
    return *format_;
}

QString AppDaySource::weekdayName(const DayKey& day) const {
    return format().weekdayName(day);
}

QString AppDaySource::dayMonthText(const DayKey& day) const {
    return parts_.texts->dayMonthText(day);
}

QString AppDaySource::relativeDayText(const DayKey& day) const {
    return parts_.texts->relativeDayText(day);
}

QString AppDaySource::fullDateText(const DayKey& day) const {
    return parts_.texts->fullDateText(day);
}

// All days come first in the pair, weekdays second; swapping them would still compile.
std::pair<int64_t, int64_t> AppDaySource::dayCounts(const DayKey& from, const DayKey& to) const {
    const DaySpan span = parts_.selection->daySpan(from, to);
    return {span.days, span.weekdays};
}

QString AppDaySource::daysText(int64_t days) const {
    return parts_.texts->daysDurationText(days);
}

Month AppDaySource::visibleMonth() const {
    return parts_.navigation->visibleMonth();
}

// Goes straight to the navigation, which visibleMonth() reads back; no copy is kept here.
void AppDaySource::setVisibleMonth(const Month& month) {
    parts_.navigation->setVisibleMonth(month);
}

}  // namespace daybrook
