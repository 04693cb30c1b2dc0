#include "AppMonthSource.h"

#include <QObject>

#include "AppModel.h"
#include "EventHub.h"

namespace daybrook {

AppMonthSource::AppMonthSource(AppModel& model) : model_(model) {
    refreshCalendars();
}

void AppMonthSource::refreshCalendars() {
    hasVisibleCalendars_ = !model_.events()->visibleCalendars().empty();
}

void AppMonthSource::connectExtras(QObject* context, const std::function<void()>& redraw,
                                   const std::function<void()>& retext) {
    (void)context;
    (void)redraw;
    (void)retext;
}

const Calendar& AppMonthSource::calendar() const {
    return model_.calendar();
}

const WeekGrid& AppMonthSource::grid() const {
    return model_.grid();
}

Instant AppMonthSource::today() const {
    return model_.today();
}

Instant AppMonthSource::focusDate() const {
    return model_.focusDate();
}

std::optional<Instant> AppMonthSource::rangeAnchor() const {
    return model_.rangeAnchor();
}

std::optional<std::pair<Instant, Instant>> AppMonthSource::selectedRange() const {
    return std::nullopt;
}

std::optional<int> AppMonthSource::panelWeekday() const {
    return std::nullopt;
}

bool AppMonthSource::isFlagged(const DayKey& day) const {
    return model_.flags().contains(day);
}

bool AppMonthSource::isWorkday(Instant date) const {
    return !model_.calendar().isWeekend(date);
}

bool AppMonthSource::monthContinuous() const {
    return model_.monthContinuous();
}

int AppMonthSource::monthRowLevel() const {
    return model_.monthRowLevel();
}

AdjacentMonthStyle AppMonthSource::adjacentMonthStyle() const {
    return model_.adjacentMonthStyle();
}

bool AppMonthSource::showsWeekNumbers() const {
    return model_.showsWeekNumbers();
}

bool AppMonthSource::hasVisibleCalendars() const {
    return hasVisibleCalendars_;
}

const std::vector<Occurrence>& AppMonthSource::occurrences(const DayKey& day) const {
    return model_.events()->occurrences(day);
}

EventColor AppMonthSource::color(const Occurrence& occurrence) const {
    return model_.events()->color(occurrence);
}

std::vector<QString> AppMonthSource::dayLabelLines(Instant date) const {
    (void)date;
    return {};
}

QString AppMonthSource::dayMark(Instant date) const {
    (void)date;
    return {};
}

QString AppMonthSource::forecastSymbol(const DayKey& day) const {
    (void)day;
    return {};
}

QString AppMonthSource::weekdayName(Instant date) const {
    (void)date;
    return {};
}

QString AppMonthSource::dayMonthText(Instant date) const {
    (void)date;
    return {};
}

QString AppMonthSource::relativeDayText(Instant date) const {
    (void)date;
    return {};
}

QString AppMonthSource::fullDateText(Instant date) const {
    (void)date;
    return {};
}

std::pair<int64_t, int64_t> AppMonthSource::dayCounts(Instant from, Instant to) const {
    (void)from;
    (void)to;
    return {0, 0};
}

QString AppMonthSource::daysText(int64_t days) const {
    return QString::number(days);
}

Instant AppMonthSource::visibleMonth() const {
    return model_.visibleMonth();
}

void AppMonthSource::setVisibleMonth(Instant month) {
    (void)month;
}

int AppMonthSource::revealToken() const {
    return model_.revealToken();
}

}  // namespace daybrook
