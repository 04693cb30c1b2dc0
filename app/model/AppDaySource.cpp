#include "model/AppDaySource.h"

#include <QObject>

#include "days/DaySpan.h"
#include "events/EventHub.h"
#include "model/AppModel.h"
#include "model/PanelContent.h"
#include "weather/WeatherHub.h"

namespace daybrook {

AppDaySource::AppDaySource(AppModel& model) : model_(model) {
    refreshCalendars();
}

void AppDaySource::refreshCalendars() {
    hasVisibleCalendars_ = model_.events()->laysOutForCalendars();
}

void AppDaySource::connectExtras(QObject* context, const std::function<void()>& redraw,
                                 const std::function<void()>& retext) {
    QObject::connect(model_.texts(), &DayTexts::dayTextsRevisionChanged, context, retext);
    QObject::connect(model_.weather(), &WeatherHub::forecastsChanged, context, redraw);
    QObject::connect(model_.selection(), &Selection::rangeAnchorChanged, context, redraw);
    QObject::connect(model_.selection(), &Selection::selectedRangeChanged, context, redraw);
    for (const auto signal : {&SchedulingPanel::panelChanged, &SchedulingPanel::dayMarksChanged,
                              &SchedulingPanel::duplicateTargetsChanged}) {
        QObject::connect(model_.panel(), signal, context, redraw);
    }
}

const Calendar& AppDaySource::calendar() const {
    return model_.calendar();
}

const WeekGrid& AppDaySource::grid() const {
    return model_.grid();
}

Instant AppDaySource::today() const {
    return model_.today();
}

Instant AppDaySource::focusDate() const {
    return model_.navigation()->focusDate();
}

std::optional<Instant> AppDaySource::rangeAnchor() const {
    return model_.selection()->rangeAnchor();
}

std::optional<std::pair<Instant, Instant>> AppDaySource::selectedRange() const {
    if (const std::optional<Selection::DateRange> range = model_.selection()->selectedRange()) {
        return std::pair{range->lower, range->upper};
    }
    return std::nullopt;
}

std::optional<int> AppDaySource::panelWeekday() const {
    const int weekday = model_.panel()->panelWeekday();
    return weekday > 0 ? std::optional<int>(weekday) : std::nullopt;
}

bool AppDaySource::isFlagged(const DayKey& day) const {
    return model_.selection()->flags().contains(day);
}

bool AppDaySource::isWorkday(Instant date) const {
    return model_.selection()->isWorkday(date);
}

bool AppDaySource::monthContinuous() const {
    return model_.preferences()->monthContinuous();
}

int AppDaySource::monthRowLevel() const {
    return model_.preferences()->monthRowLevel();
}

AdjacentMonthStyle AppDaySource::adjacentMonthStyle() const {
    return model_.preferences()->adjacentMonthStyle();
}

bool AppDaySource::showsWeekNumbers() const {
    return model_.preferences()->showsWeekNumbers();
}

bool AppDaySource::hasVisibleCalendars() const {
    return hasVisibleCalendars_;
}

const std::vector<Occurrence>& AppDaySource::occurrences(const DayKey& day) const {
    return model_.events()->occurrences(day);
}

EventColor AppDaySource::color(const Occurrence& occurrence) const {
    return model_.events()->color(occurrence);
}

std::vector<QString> AppDaySource::dayLabelLines(Instant date) const {
    std::vector<QString> texts;
    for (const DayLabelLine& line : model_.daysOff()->dayLabelLines(date)) {
        texts.push_back(line.text);
    }
    return texts;
}

QString AppDaySource::dayMark(Instant date) const {
    if (const std::optional<DayMark> mark = model_.panel()->dayMark(date)) {
        return QString::fromUtf8(rawValue(*mark));
    }
    return {};
}

QString AppDaySource::forecastSymbol(const DayKey& day) const {
    if (const std::optional<DayForecast> forecast = model_.weather()->forecast(day)) {
        return forecast->symbol;
    }
    return {};
}

const DayCellFormat& AppDaySource::format() const {
    const Calendar& calendar = model_.calendar();
    const std::string key = calendar.localeID() + "|" + calendar.zone().identifier();
    if (!format_ || key != formatKey_) {
        format_ = std::make_unique<DayCellFormat>(calendar);
        formatKey_ = key;
    }
    return *format_;
}

QString AppDaySource::weekdayName(Instant date) const {
    return format().weekdayName(date);
}

QString AppDaySource::dayMonthText(Instant date) const {
    return model_.texts()->dayMonthText(date);
}

QString AppDaySource::relativeDayText(Instant date) const {
    return model_.texts()->relativeDayText(date);
}

QString AppDaySource::fullDateText(Instant date) const {
    return model_.texts()->fullDateText(date);
}

std::pair<int64_t, int64_t> AppDaySource::dayCounts(Instant from, Instant to) const {
    const DaySpan span = model_.selection()->daySpan(from, to);
    return {span.days, span.weekdays};
}

QString AppDaySource::daysText(int64_t days) const {
    return model_.texts()->daysDurationText(days);
}

Instant AppDaySource::visibleMonth() const {
    return model_.navigation()->visibleMonth();
}

void AppDaySource::setVisibleMonth(Instant month) {
    model_.navigation()->setVisibleMonth(month);
}

}  // namespace daybrook
