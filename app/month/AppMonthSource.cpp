/*
 * Answers the month grid's questions by reading AppModel and the event, weather and preference
 * objects it hands out, changing their results into the plain types the grid uses. Most answers
 * are read afresh on each call. Two are held here: whether calendars are laid out, which stays as
 * it was until refreshCalendars runs, and the day format, which is rebuilt on demand when locale
 * or zone changes.
 */
#include "month/AppMonthSource.h"

#include <QObject>

#include "days/DaySpan.h"
#include "events/EventHub.h"
#include "model/AppModel.h"
#include "model/PanelContent.h"
#include "weather/WeatherHub.h"

namespace daybrook {

// The first snapshot is taken here, so hasVisibleCalendars has an answer before anyone calls
// refreshCalendars.
AppMonthSource::AppMonthSource(AppModel& model) : model_(model) {
    refreshCalendars();
}

// The flag decides the layout of whole rows. Holding it keeps the answer the same for every cell
// until the caller asks for a new one, so this must run before a redraw that should follow a
// calendar change.
void AppMonthSource::refreshCalendars() {
    hasVisibleCalendars_ = model_.events()->laysOutForCalendars();
}

// The context object bounds these connections: Qt drops them when it is destroyed, so whatever the
// two callbacks capture must live at least as long as it does. A change of the day texts calls
// only retext; the other signals call redraw.
void AppMonthSource::connectExtras(QObject* context, const std::function<void()>& redraw,
                                   const std::function<void()>& retext) {
    QObject::connect(&model_, &AppModel::dayTextsRevisionChanged, context, retext);
    QObject::connect(model_.weather(), &WeatherHub::forecastsChanged, context, redraw);
    // The loop needs these signals to share one member function type; a signal with other
    // parameters has to be connected on its own.
    for (const auto signal :
         {&AppModel::rangeAnchorChanged, &AppModel::selectedRangeChanged, &AppModel::panelChanged,
          &AppModel::dayMarksChanged, &AppModel::duplicateTargetsChanged}) {
        QObject::connect(&model_, signal, context, redraw);
    }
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
    if (const std::optional<AppModel::DateRange> range = model_.selectedRange()) {
        return std::pair{range->lower, range->upper};
    }
    return std::nullopt;
}

std::optional<int> AppMonthSource::panelWeekday() const {
    const int weekday = model_.panelWeekday();
    // The model's 0 or less means that no weekday is chosen; the grid gets an empty optional
    // instead.
    return weekday > 0 ? std::optional<int>(weekday) : std::nullopt;
}

bool AppMonthSource::isFlagged(const DayKey& day) const {
    return model_.flags().contains(day);
}

bool AppMonthSource::isWorkday(Instant date) const {
    return model_.isWorkday(date);
}

bool AppMonthSource::monthContinuous() const {
    return model_.preferences()->monthContinuous();
}

int AppMonthSource::monthRowLevel() const {
    return model_.preferences()->monthRowLevel();
}

AdjacentMonthStyle AppMonthSource::adjacentMonthStyle() const {
    return model_.preferences()->adjacentMonthStyle();
}

bool AppMonthSource::showsWeekNumbers() const {
    return model_.preferences()->showsWeekNumbers();
}

bool AppMonthSource::hasVisibleCalendars() const {
    return hasVisibleCalendars_;
}

const std::vector<Occurrence>& AppMonthSource::occurrences(const DayKey& day) const {
    // The list is passed on by reference, not copied, so it is the event object's own storage.
    return model_.events()->occurrences(day);
}

EventColor AppMonthSource::color(const Occurrence& occurrence) const {
    return model_.events()->color(occurrence);
}

std::vector<QString> AppMonthSource::dayLabelLines(Instant date) const {
    std::vector<QString> texts;
    // Just the text of each line goes on, in the model's order.
    for (const DayLabelLine& line : model_.dayLabelLines(date)) {
        texts.push_back(line.text);
    }
    return texts;
}

QString AppMonthSource::dayMark(Instant date) const {
    // A mark travels as its raw string, which DayCell compares with names such as "candidate"; a
    // day without one gives an empty string.
    if (const std::optional<DayMark> mark = model_.dayMark(date)) {
        return QString::fromUtf8(rawValue(*mark));
    }
    return {};
}

QString AppMonthSource::forecastSymbol(const DayKey& day) const {
    if (const std::optional<DayForecast> forecast = model_.weather()->forecast(day)) {
        return forecast->symbol;
    }
    return {};
}

// Building a formatter for each cell would repeat the same work across the grid, so one is kept
// for as long as the key, such as "en_US|Europe/Paris", stays the same. A returned reference ends
// its life when a later call finds another key, so callers should not hold it across a calendar
// change.
const DayCellFormat& AppMonthSource::format() const {
    const Calendar& calendar = model_.calendar();
    const std::string key = calendar.localeID() + "|" + calendar.zone().identifier();
    if (!format_ || key != formatKey_) {
        format_ = std::make_unique<DayCellFormat>(calendar);
        formatKey_ = key;
    }
    return *format_;
}

QString AppMonthSource::weekdayName(Instant date) const {
    // Going through format() rather than format_ makes sure the formatter exists and fits the
    // current calendar.
    return format().weekdayName(date);
}

QString AppMonthSource::dayMonthText(Instant date) const {
    return model_.dayMonthText(date);
}

QString AppMonthSource::relativeDayText(Instant date) const {
    return model_.relativeDayText(date);
}

QString AppMonthSource::fullDateText(Instant date) const {
    return model_.fullDateText(date);
}

std::pair<int64_t, int64_t> AppMonthSource::dayCounts(Instant from, Instant to) const {
    const DaySpan span = model_.daySpan(from, to);
    return {span.days, span.weekdays};
}

QString AppMonthSource::daysText(int64_t days) const {
    return model_.daysDurationText(days);
}

Instant AppMonthSource::visibleMonth() const {
    return model_.visibleMonth();
}

void AppMonthSource::setVisibleMonth(Instant month) {
    model_.setVisibleMonth(month);
}

}  // namespace daybrook
