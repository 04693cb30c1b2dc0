#include "model/AppModel.h"

#include "events/EventHub.h"
#include "model/DayLabels.h"

namespace daybrook {

void AppModel::select(Instant date, bool recordHistory) {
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
    panel_->followFocus();
}

void AppModel::reveal() {
    setVisibleMonth(calendar().startOfMonth(focusDate_));
    setVisibleYear(static_cast<int>(calendar().components(focusDate_).year));
    Q_EMIT revealRequested();
}

void AppModel::step(int count) {
    Instant base = focusDate_;
    if (preferences_->mode() == ViewMode::month &&
        calendar().startOfMonth(focusDate_) != calendar().startOfMonth(visibleMonth_)) {
        base = visibleMonth_;
    }
    if (preferences_->mode() == ViewMode::year &&
        calendar().components(focusDate_).year != visibleYear_) {
        base = calendar().date(visibleYear_, 1, 1).value_or(focusDate_);
    }
    const std::optional<Instant> target =
        calendar().adding(stepComponent(preferences_->mode()), count, base);
    if (!target) {
        return;
    }
    setRangeAnchor(std::nullopt);
    select(*target, true);
    reveal();
}

void AppModel::moveToRow(int row) {
    if (row == grid().row(focusDate_)) {
        return;
    }
    const Instant target = grid().day(row, focusDate_);
    setRangeAnchor(std::nullopt);
    select(target, true);
    reveal();
}

void AppModel::goBack() {
    showHistoryDay(history_.goBack());
}

void AppModel::goForward() {
    showHistoryDay(history_.goForward());
}

void AppModel::showHistoryDay(const std::optional<DayKey>& day) {
    Q_EMIT historyChanged();
    if (!day) {
        return;
    }
    if (const std::optional<Instant> date = day->date(calendar())) {
        setRangeAnchor(std::nullopt);
        select(*date, false);
        reveal();
    }
}

void AppModel::goToToday() {
    refreshToday();
    setRangeAnchor(std::nullopt);
    select(today(), true);
    reveal();
}

// The first shift-click fixes the old focus day as the anchor; later ones keep it.
void AppModel::extendRange(Instant to) {
    const Instant day = calendar().startOfDay(to);
    const Instant anchor = rangeAnchor_.value_or(focusDate_);
    setRangeAnchor(day == anchor ? std::nullopt : std::optional<Instant>(anchor));
    select(day, true);
}

void AppModel::setRangeAnchor(std::optional<Instant> anchor) {
    assign(rangeAnchor_, anchor, &AppModel::rangeAnchorChanged);
}

void AppModel::setFocusDate(Instant day) {
    assign(focusDate_, day, &AppModel::focusDateChanged);
}

void AppModel::refreshTitle() {
    QString title;
    if (panel_->isFlagFilterOn()) {
        title = tr("Flagged days");
    } else {
        switch (preferences_->mode()) {
            case ViewMode::month:
                title = texts_->formats().date(visibleMonth_, calendar(), "yMMMM");
                break;
            case ViewMode::year:
                title = texts_->formats().date(
                    calendar().date(visibleYear_, 1, 1).value_or(focusDate_), calendar(), "y");
                break;
            case ViewMode::day:
            case ViewMode::week:
            case ViewMode::list:
                title = texts_->formats().date(focusDate_, calendar(), "yMMMM");
                break;
        }
    }
    assign(title_, std::move(title), &AppModel::titleChanged);
}

std::optional<Instant> AppModel::dateOfKey(const QString& dayKey) const {
    const std::optional<DayKey> day = DayKey::parse(dayKey.toStdString());
    if (!day) {
        return std::nullopt;
    }
    return day->date(calendar());
}

QString AppModel::keyOf(Instant date) const {
    return QString::fromStdString(DayKey(date, calendar()).description());
}

QString AppModel::focusKey() const {
    return keyOf(focusDate_);
}

QString AppModel::rangeAnchorKey() const {
    return rangeAnchor_ ? keyOf(*rangeAnchor_) : QString();
}

// An empty key ends the range; a key that is no day changes nothing.
void AppModel::setRangeAnchorKey(const QString& dayKey) {
    if (dayKey.isEmpty()) {
        setRangeAnchor(std::nullopt);
    } else if (const std::optional<Instant> date = dateOfKey(dayKey)) {
        setRangeAnchor(*date);
    }
}

QString AppModel::visibleMonthKey() const {
    return keyOf(visibleMonth_);
}

void AppModel::setVisibleMonthKey(const QString& dayKey) {
    if (const std::optional<Instant> date = dateOfKey(dayKey)) {
        setVisibleMonth(calendar().startOfMonth(*date));
    }
}

void AppModel::selectDay(const QString& dayKey, bool recordHistory) {
    if (const std::optional<Instant> date = dateOfKey(dayKey)) {
        select(*date, recordHistory);
    }
}

void AppModel::extendRangeToDay(const QString& dayKey) {
    if (const std::optional<Instant> date = dateOfKey(dayKey)) {
        extendRange(*date);
    }
}

int AppModel::focusRow() const {
    return static_cast<int>(grid().row(focusDate_));
}

void AppModel::followMode(ViewMode previous) {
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
        setVisibleMonth(grid().startOfMonth(focusDate_));
    }
}

// Leaving the month view shows a day of the month the user was looking at, today when it
// lies there.
void AppModel::alignFocusToVisibleMonth() {
    if (calendar().startOfMonth(focusDate_) == calendar().startOfMonth(visibleMonth_)) {
        return;
    }
    const bool todayShown =
        calendar().startOfMonth(today()) == calendar().startOfMonth(visibleMonth_);
    select(todayShown ? today() : visibleMonth_, true);
}

void AppModel::alignFocusToVisibleYear() {
    if (calendar().components(focusDate_).year == visibleYear_) {
        return;
    }
    if (calendar().components(today()).year == visibleYear_) {
        select(today(), true);
        return;
    }
    if (const std::optional<Instant> newYear = calendar().date(visibleYear_, 1, 1)) {
        select(*newYear, true);
    }
}

void AppModel::setVisibleMonth(Instant month) {
    if (!assign(visibleMonth_, month, &AppModel::visibleMonthChanged)) {
        return;
    }
    // The events of a month the user scrolls to are loaded.
    events_->ensureWindow(DayKey(month, calendar()));
}

}  // namespace daybrook
