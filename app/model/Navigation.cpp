/*
 * Keeps the focused day, the visible month and year, the visit history and the title in step. Most
 * moves go through moveFocus: it asks for the range to end, selects the day, which loads its
 * events and records the visit, then reveals it. History steps follow the same path without
 * recording. Setters return early on an equal value, and changes of month, year, focus, mode and
 * calendar lead back to refreshTitle.
 */
#include "model/Navigation.h"

#include <utility>

#include "events/EventHub.h"
#include "model/DayContext.h"
#include "model/DayLabels.h"
#include "model/Preferences.h"
#include "model/TextConversion.h"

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
    // The fields are set directly rather than through the setters, so starting up sends no focus,
    // month or year signal and asks for no events.
    const DayKey& today = days_->today();
    focusDate_ = today;
    visibleMonth_ = Month::of(today);
    visibleYear_ = static_cast<int>(today.year());
    history_ = SelectionHistory(today, kHistoryLimit);
    toldFocusDateStart_ = focusDateStart();

    connect(preferences_, &Preferences::modeChanged, this, &Navigation::refreshTitle);
    connect(days_, &DayContext::calendarChanged, this, &Navigation::followCalendar);
    // Connected on its own because followCalendar stays silent when the day's first instant has
    // not moved, and the title is formatted with the calendar too.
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

Instant Navigation::focusDateStart() const {
    return focusDate_.date(calendar()).value_or(0);
}

QString Navigation::focusKey() const {
    return dayKeyText(focusDate_);
}

Instant Navigation::visibleMonthStart() const {
    return visibleMonth_.firstDay().date(calendar()).value_or(focusDateStart());
}

QString Navigation::visibleMonthKey() const {
    return dayKeyText(visibleMonth_.firstDay());
}

void Navigation::setVisibleMonthKey(const QString& dayKey) {
    if (const std::optional<DayKey> day = dayOfKeyText(dayKey, calendar())) {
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

void Navigation::setFocusDate(const DayKey& day) {
    if (day == focusDate_) {
        return;
    }
    focusDate_ = day;
    toldFocusDateStart_ = focusDateStart();
    Q_EMIT focusDateChanged();
}

// A zone change from UTC to UTC+2 makes the same day begin 7,200,000 ms earlier; focusDateChanged
// then goes out although focusDate_ itself is the same.
void Navigation::followCalendar() {
    const Instant start = focusDateStart();
    if (start == toldFocusDateStart_) {
        return;
    }
    toldFocusDateStart_ = start;
    Q_EMIT focusDateChanged();
}

void Navigation::select(DayKey day, bool recordHistory) {
    if (day == focusDate_) {
        return;
    }
    setFocusDate(day);
    events_->ensureWindow(day);
    if (recordHistory) {
        history_.visit(day);
        Q_EMIT historyChanged();
    }
    Q_EMIT daySelected();
}

void Navigation::selectDay(const QString& dayKey, bool recordHistory) {
    if (const std::optional<DayKey> day = dayOfKeyText(dayKey, calendar())) {
        select(*day, recordHistory);
    }
}

// The range request and the reveal stand outside select, which returns early for the focused day:
// moving to the day already in focus still ends the range and scrolls back to it.
void Navigation::moveFocus(DayKey day) {
    Q_EMIT rangeEndRequested();
    select(day, true);
    reveal();
}

void Navigation::reveal() {
    setVisibleMonth(Month::of(focusDate_));
    setVisibleYear(static_cast<int>(focusDate_.year()));
    Q_EMIT revealRequested();
}

// With the focus on 18 June 2025 and the month view scrolled to September, a step of 1 starts from
// 1 September and lands on 1 October rather than in July. Modes other than month and year step
// from the focus.
Instant Navigation::stepBase() const {
    const ViewMode mode = preferences_->mode();
    if (mode == ViewMode::month && Month::of(focusDate_) != visibleMonth_) {
        return visibleMonthStart();
    }
    if (mode == ViewMode::year && focusDate_.year() != visibleYear_) {
        return calendar().date(visibleYear_, 1, 1).value_or(focusDateStart());
    }
    return focusDateStart();
}

// Months and years step by the calendar's rules, which keep the day of the month where they
// can.
void Navigation::step(int count) {
    const std::optional<Instant> target =
        calendar().adding(stepComponent(preferences_->mode()), count, stepBase());
    if (target) {
        moveFocus(DayKey(*target, calendar()));
    }
}

void Navigation::moveToRow(int row) {
    const Instant focus = focusDateStart();
    // A row that already holds the focus returns before moveFocus, so the range and the scroll
    // position are left alone.
    if (row == days_->grid().row(focus)) {
        return;
    }
    moveFocus(DayKey(days_->grid().day(row, focus), calendar()));
}

int Navigation::focusRow() const {
    return static_cast<int>(days_->grid().row(focusDateStart()));
}

void Navigation::goBack() {
    showHistoryDay(history_.goBack());
}

void Navigation::goForward() {
    showHistoryDay(history_.goForward());
}

void Navigation::showHistoryDay(const std::optional<DayKey>& day) {
    // Sent even when there is no day to show, because the caller has already asked the history to
    // step.
    Q_EMIT historyChanged();
    if (!day) {
        return;
    }
    if (day->date(calendar())) {
        Q_EMIT rangeEndRequested();
        // Not moveFocus, which would record the day as a new visit while the user is stepping
        // through old ones.
        select(*day, false);
        reveal();
    }
}

void Navigation::goToToday() {
    // Has to come before today is read, or after midnight the move could go to yesterday.
    if (refreshToday_) {
        refreshToday_();
    }
    moveFocus(days_->today());
}

// Expects the preferences to hold the new mode already. Leaving is handled before entering, so the
// entered view opens on the aligned focus: with the focus in June 2025, the year view on 2027 and
// today outside 2027, switching to month selects 1 January 2027 and then shows that month.
void Navigation::followMode(ViewMode previous) {
    const ViewMode value = preferences_->mode();
    if (previous == ViewMode::year && value != ViewMode::year) {
        alignFocusToVisibleYear();
    } else if (previous == ViewMode::month && value != ViewMode::month) {
        alignFocusToVisibleMonth();
    }
    if (value == ViewMode::year) {
        setVisibleYear(static_cast<int>(focusDate_.year()));
    }
    if (value == ViewMode::month) {
        setVisibleMonth(Month::of(focusDate_));
    }
}

// Leaving the month view shows a day of the month the user was looking at, today when it
// lies there.
void Navigation::alignFocusToVisibleMonth() {
    if (Month::of(focusDate_) == visibleMonth_) {
        return;
    }
    const DayKey& today = days_->today();
    select(Month::of(today) == visibleMonth_ ? today : visibleMonth_.firstDay(), true);
}

void Navigation::alignFocusToVisibleYear() {
    if (focusDate_.year() == visibleYear_) {
        return;
    }
    if (days_->today().year() == visibleYear_) {
        select(days_->today(), true);
        return;
    }
    const DayKey newYear(visibleYear_, 1, 1);
    // A year whose first day the calendar cannot place leaves the focus where it was.
    if (newYear.date(calendar())) {
        select(newYear, true);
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
                title = textFormats_->date(
                    calendar().date(visibleYear_, 1, 1).value_or(focusDateStart()), calendar(),
                    "y");
                break;
            case ViewMode::day:
            case ViewMode::week:
            case ViewMode::list:
                title = textFormats_->date(focusDateStart(), calendar(), "yMMMM");
                break;
        }
    }
    // Many triggers end here without a new title: moving from 18 to 19 June keeps the same month
    // and year.
    if (title == title_) {
        return;
    }
    title_ = std::move(title);
    Q_EMIT titleChanged();
}

}  // namespace daybrook
