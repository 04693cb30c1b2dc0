#include "model/Navigation.h"

#include <utility>

#include "events/EventHub.h"
#include "model/DayContext.h"
#include "model/DayLabels.h"
#include "model/Preferences.h"

namespace daybrook {

namespace {

const int kHistoryLimit = 100;

}  // namespace

Navigation::Navigation(DayContext* days, Preferences* preferences, EventHub* events,
                       std::function<void()> refreshToday, QObject* parent)
    : QObject(parent),
      days_(days),
      preferences_(preferences),
      events_(events),
      refreshToday_(std::move(refreshToday)),
      textFormats_(std::make_unique<DayTextFormats>()) {
    const Instant today = days_->today();
    focusDate_ = today;
    visibleMonth_ = monthOf(today);
    visibleYear_ = static_cast<int>(calendar().components(today).year);
    history_ = SelectionHistory(DayKey(today, calendar()), kHistoryLimit);

    connect(preferences_, &Preferences::modeChanged, this, &Navigation::refreshTitle);
    connect(days_, &DayContext::calendarChanged, this, &Navigation::refreshTitle);
    for (auto source : {&Navigation::visibleMonthChanged, &Navigation::visibleYearChanged,
                        &Navigation::focusDateChanged}) {
        connect(this, source, this, &Navigation::refreshTitle);
    }
    refreshTitle();
}

Navigation::~Navigation() = default;

const Calendar& Navigation::calendar() const {
    return days_->calendar();
}

Month Navigation::monthOf(Instant date) const {
    return Month::of(DayKey(date, calendar()));
}

QString Navigation::focusKey() const {
    return days_->keyOf(focusDate_);
}

Instant Navigation::visibleMonthStart() const {
    return visibleMonth_.firstDay().date(calendar()).value_or(focusDate_);
}

QString Navigation::visibleMonthKey() const {
    return QString::fromStdString(visibleMonth_.firstDay().description());
}

void Navigation::setVisibleMonthKey(const QString& dayKey) {
    const std::optional<DayKey> day = DayKey::parse(dayKey.toStdString());
    if (day && day->date(calendar())) {
        setVisibleMonth(Month::of(*day));
    }
}

void Navigation::setVisibleMonth(const Month& month) {
    if (month == visibleMonth_) {
        return;
    }
    visibleMonth_ = month;
    Q_EMIT visibleMonthChanged();
    // The events of a month the user scrolls to are loaded.
    events_->ensureWindow(month.firstDay());
}

void Navigation::setVisibleYear(int year) {
    if (year == visibleYear_) {
        return;
    }
    visibleYear_ = year;
    Q_EMIT visibleYearChanged();
}

void Navigation::setFocusDate(Instant day) {
    if (day == focusDate_) {
        return;
    }
    focusDate_ = day;
    Q_EMIT focusDateChanged();
}

void Navigation::select(Instant date, bool recordHistory) {
    const Instant day = calendar().startOfDay(date);
    if (day == focusDate_) {
        return;
    }
    setFocusDate(day);
    events_->ensureWindow(DayKey(day, calendar()));
    if (recordHistory) {
        history_.visit(DayKey(day, calendar()));
        Q_EMIT historyChanged();
    }
    Q_EMIT daySelected();
}

void Navigation::selectDay(const QString& dayKey, bool recordHistory) {
    const std::optional<DayKey> day = DayKey::parse(dayKey.toStdString());
    if (const std::optional<Instant> date = day ? day->date(calendar()) : std::nullopt) {
        select(*date, recordHistory);
    }
}

void Navigation::moveFocus(Instant date) {
    Q_EMIT rangeEndRequested();
    select(date, true);
    reveal();
}

void Navigation::reveal() {
    setVisibleMonth(monthOf(focusDate_));
    setVisibleYear(static_cast<int>(calendar().components(focusDate_).year));
    Q_EMIT revealRequested();
}

void Navigation::step(int count) {
    const ViewMode mode = preferences_->mode();
    Instant base = focusDate_;
    if (mode == ViewMode::month && monthOf(focusDate_) != visibleMonth_) {
        base = visibleMonthStart();
    }
    if (mode == ViewMode::year && calendar().components(focusDate_).year != visibleYear_) {
        base = calendar().date(visibleYear_, 1, 1).value_or(focusDate_);
    }
    if (const std::optional<Instant> target = calendar().adding(stepComponent(mode), count, base)) {
        moveFocus(*target);
    }
}

void Navigation::moveToRow(int row) {
    if (row == days_->grid().row(focusDate_)) {
        return;
    }
    moveFocus(days_->grid().day(row, focusDate_));
}

int Navigation::focusRow() const {
    return static_cast<int>(days_->grid().row(focusDate_));
}

void Navigation::goBack() {
    showHistoryDay(history_.goBack());
}

void Navigation::goForward() {
    showHistoryDay(history_.goForward());
}

void Navigation::showHistoryDay(const std::optional<DayKey>& day) {
    Q_EMIT historyChanged();
    if (!day) {
        return;
    }
    if (const std::optional<Instant> date = day->date(calendar())) {
        Q_EMIT rangeEndRequested();
        select(*date, false);
        reveal();
    }
}

void Navigation::goToToday() {
    if (refreshToday_) {
        refreshToday_();
    }
    moveFocus(days_->today());
}

void Navigation::followMode(ViewMode previous) {
    const ViewMode value = preferences_->mode();
    if (previous == ViewMode::year && value != ViewMode::year) {
        alignFocusToVisibleYear();
    } else if (previous == ViewMode::month && value != ViewMode::month) {
        alignFocusToVisibleMonth();
    }
    if (value == ViewMode::year) {
        setVisibleYear(static_cast<int>(calendar().components(focusDate_).year));
    }
    if (value == ViewMode::month) {
        setVisibleMonth(monthOf(focusDate_));
    }
}

// Leaving the month view shows a day of the month the user was looking at, today when it
// lies there.
void Navigation::alignFocusToVisibleMonth() {
    if (monthOf(focusDate_) == visibleMonth_) {
        return;
    }
    const Instant today = days_->today();
    select(monthOf(today) == visibleMonth_ ? today : visibleMonthStart(), true);
}

void Navigation::alignFocusToVisibleYear() {
    if (calendar().components(focusDate_).year == visibleYear_) {
        return;
    }
    if (calendar().components(days_->today()).year == visibleYear_) {
        select(days_->today(), true);
        return;
    }
    if (const std::optional<Instant> newYear = calendar().date(visibleYear_, 1, 1)) {
        select(*newYear, true);
    }
}

void Navigation::setFlagFilterOn(bool on) {
    if (on == isFlagFilterOn_) {
        return;
    }
    isFlagFilterOn_ = on;
    refreshTitle();
}

void Navigation::refreshTitle() {
    QString title;
    if (isFlagFilterOn_) {
        title = tr("Flagged days");
    } else {
        switch (preferences_->mode()) {
            case ViewMode::month:
                title = textFormats_->date(visibleMonthStart(), calendar(), "yMMMM");
                break;
            case ViewMode::year:
                title = textFormats_->date(calendar().date(visibleYear_, 1, 1).value_or(focusDate_),
                                           calendar(), "y");
                break;
            case ViewMode::day:
            case ViewMode::week:
            case ViewMode::list:
                title = textFormats_->date(focusDate_, calendar(), "yMMMM");
                break;
        }
    }
    if (title == title_) {
        return;
    }
    title_ = std::move(title);
    Q_EMIT titleChanged();
}

}  // namespace daybrook
