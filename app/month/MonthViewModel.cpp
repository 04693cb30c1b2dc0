/*
 * Works out the size of the month's rows, which of them are needed around the scroll position, and
 * where the view should scroll. Sizes and settings enter through updateLayout and offsets through
 * setScrollOffset; both lead to sample, which passes a change of half step or row height to react,
 * and updateWindow then hands the rows to MonthRows. Scrolling is only requested by signal, and
 * offset_ changes when the view reports back. The phase, the resize anchor and the wheel's month
 * are shared by these paths and decide whether a movement counts as the user's. Delayed steps
 * check that state again before they act.
 */
#include "month/MonthViewModel.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <QTimer>

#include "days/DayKey.h"
#include "days/WeekGrid.h"
#include "model/DayViewSource.h"
#include "model/ModelBinding.h"
#include "model/TextConversion.h"
#include "month/MonthRows.h"
#include "month/RowSnap.h"

namespace daybrook {

namespace {

// Rows per viewport in continuous scrolling, by level; level 0 has the smallest rows.
constexpr std::array<int, 5> kRowsPerViewport{10, 8, 6, 4, 3};

double roundedHalfAway(double value) {
    return std::round(value);
}

}  // namespace

// A paged month shows six rows, so a height of 600 gives 100 each. In continuous scrolling the
// level picks the divisor: 400 at level 0 gives 40 without an inset, which visible calendars raise
// to 47.
double MonthGeometry::rowHeight(double viewportHeight, double agendaInset, bool continuous,
                                int level, bool hasCalendars) {
    if (!continuous) {
        return std::max(16.0, viewportHeight / 6);
    }
    const int clamped = std::clamp(level, 0, 4);
    const double share =
        roundedHalfAway((viewportHeight + agendaInset) / kRowsPerViewport[clamped]);
    const double least = clamped >= 2 ? 56 : (hasCalendars ? 47 : 40);
    return std::max(share, least);
}

bool MonthGeometry::isCompact(double rowHeight, bool continuous, int level) {
    if (continuous && level >= 2) {
        return false;
    }
    return rowHeight < kCompactBelow;
}

// Starts one row above the top one and spans three rows more than fit. With height 600, rows of
// 100 and half step 21, the span is 9 and the window runs from row 9 up to 18, or to the grid's
// end if that comes first.
MonthGeometry::Window MonthGeometry::window(int64_t halfStep, double viewportHeight,
                                            double rowHeight, int64_t rowCount) {
    const int64_t span =
        rowHeight > 0 ? static_cast<int64_t>(std::ceil(viewportHeight / rowHeight)) + 3 : 3;
    Window window;
    window.first = halfStep < 4 ? 0 : halfStep / 2 - 1;
    window.end = std::min(rowCount, window.first + span);
    // Reached when the position lies past the grid's end: with 100 rows and half step 210, first
    // would be 104 and becomes 91.
    if (window.first >= window.end) {
        window.first = std::max<int64_t>(0, window.end - span);
    }
    return window;
}

// Counts half rows from the top: offset 250 with rows of 100 is half step 5. Rows without a height
// count as 0, which avoids the division.
int64_t MonthGeometry::halfStep(double offset, double rowHeight) {
    if (rowHeight <= 0) {
        return 0;
    }
    return static_cast<int64_t>(std::floor(offset / (rowHeight * 0.5)));
}

MonthViewModel::MonthViewModel(QObject* parent) : QObject(parent) {}

MonthViewModel::MonthViewModel(DaySource& source, QObject* parent)
    : QObject(parent), source_(&source) {
    rows_ = std::make_unique<MonthRows>(source);
    updateLayout();
}

MonthViewModel::~MonthViewModel() = default;

DayViewSource* MonthViewModel::daySource() const {
    return daySource_;
}

void MonthViewModel::setDaySource(DayViewSource* daySource) {
    if (!rebindPart(this, daySource_, daySource)) {
        return;
    }
    if (daySource_) {
        connectDaySource();
    }
    takeSource();
}

QObject* MonthViewModel::rowsObject() const {
    return rows_.get();
}

// The rows are built over the source the day source holds now, and the view starts over
// from its settings.
void MonthViewModel::takeSource() {
    source_ = daySource_ ? daySource_->source() : nullptr;
    if (source_ != nullptr) {
        // Both values are remembered so that a later signal scrolls the view only if the setting
        // differs from the one it started with.
        continuous_ = source_->monthContinuous();
        styleSeen_ = static_cast<int>(source_->adjacentMonthStyle());
        // MonthRows holds its source by reference, so another source needs a new object;
        // updateLayout then fills it.
        rows_ = std::make_unique<MonthRows>(*source_);
        updateLayout();
    }
    Q_EMIT daySourceChanged();
}

void MonthViewModel::connectDaySource() {
    DayViewSource* days = daySource_;
    // The refresh is needed because show rebuilds the rows it already holds only when their shape
    // changed.
    const auto relayout = [this] {
        updateLayout();
        rows_->refresh();
    };
    const auto redraw = [this] { rows_->refresh(); };
    const auto retext = [this] {
        rows_->forgetTexts();
        rows_->refresh();
    };
    connect(days, &DayViewSource::sourceChanged, this, &MonthViewModel::takeSource);
    // The layout goes first, so that rowHeight_ belongs to the new mode when the scroll is worked
    // out. The scroll also drops the resize anchor which that height change may have set.
    connect(days, &DayViewSource::monthContinuousChanged, this, [this, relayout] {
        relayout();
        if (continuous_ != source_->monthContinuous()) {
            continuous_ = source_->monthContinuous();
            scrollToVisibleMonth(false, rowHeight_);
        }
    });
    connect(days, &DayViewSource::adjacentMonthStyleChanged, this, [this, redraw] {
        redraw();
        const int style = static_cast<int>(source_->adjacentMonthStyle());
        if (style != styleSeen_) {
            styleSeen_ = style;
            scrollToVisibleMonth(true, rowHeight_);
        }
    });
    connect(days, &DayViewSource::revealRequested, this, &MonthViewModel::reveal);
    connect(days, &DayViewSource::monthRowLevelChanged, this, relayout);
    connect(days, &DayViewSource::showsWeekNumbersChanged, this, relayout);
    // show compares rows by number alone and would keep those built from the old grid, so the
    // refresh inside retext has to rebuild them. The scroll follows because the visible month may
    // now start at another row.
    connect(days, &DayViewSource::gridChanged, this, [this, retext] {
        retext();
        updateLayout();
        scrollToVisibleMonth(false, rowHeight_);
    });
    for (const auto signal : {&DayViewSource::calendarChanged, &DayViewSource::todayChanged,
                              &DayViewSource::flagsChanged, &DayViewSource::daysOffChanged,
                              &DayViewSource::dayEventsChanged, &DayViewSource::dayTextsChanged}) {
        connect(days, signal, this, retext);
    }
    for (const auto signal : {&DayViewSource::focusDateChanged, &DayViewSource::rangeChanged,
                              &DayViewSource::marksChanged, &DayViewSource::forecastsChanged}) {
        connect(days, signal, this, redraw);
    }
    // Whether calendars are visible affects both row height and lanes. Colours are not part of the
    // stored rows, so they need their own signal.
    connect(days, &DayViewSource::shownCalendarsChanged, this, [this, relayout] {
        relayout();
        rows_->recolor();
    });
}

bool MonthViewModel::hasCalendars() const {
    return source_ != nullptr && source_->hasVisibleCalendars();
}

// The layout is worked out before the view hears of the new size: the view makes its rows
// once it sees a size, and rows made for the old layout would be made again at once.
void MonthViewModel::setViewportHeight(double height) {
    if (height == viewportHeight_) {
        return;
    }
    viewportHeight_ = height;
    updateLayout();
    Q_EMIT viewportChanged();
}

void MonthViewModel::setViewportWidth(double width) {
    if (width == viewportWidth_) {
        return;
    }
    viewportWidth_ = width;
    updateLayout();
    Q_EMIT viewportChanged();
}

void MonthViewModel::setAgendaInset(double inset) {
    if (inset == agendaInset_) {
        return;
    }
    agendaInset_ = inset;
    updateLayout();
    Q_EMIT viewportChanged();
}

double MonthViewModel::leadingInset() const {
    return source_ != nullptr && source_->showsWeekNumbers() ? MonthGeometry::kWeekNumberWidth : 0;
}

double MonthViewModel::contentHeight() const {
    return source_ == nullptr ? 0 : rowHeight_ * static_cast<double>(source_->grid().rowCount());
}

// Where the window's first row lies relative to the top of the viewport: first row 9, rows of 100
// and offset 1050 give -150.
double MonthViewModel::windowOffset() const {
    return rowHeight_ * static_cast<double>(window_.first) - offset_;
}

QString MonthViewModel::focusedMonthKey() const {
    if (!focusedMonth_ || source_ == nullptr) {
        return {};
    }
    return dayKeyText(focusedMonth_->firstDay());
}

QString MonthViewModel::phaseName() const {
    switch (phase_) {
        case Phase::interacting:
            return QStringLiteral("interacting");
        case Phase::decelerating:
            return QStringLiteral("decelerating");
        case Phase::idle:
            break;
    }
    return QStringLiteral("idle");
}

void MonthViewModel::updateLayout() {
    if (source_ == nullptr) {
        return;
    }
    const bool continuous = source_->monthContinuous();
    const int level = source_->monthRowLevel();
    const double rowHeight =
        MonthGeometry::rowHeight(viewportHeight_, agendaInset_, continuous, level, hasCalendars());
    const bool compact = MonthGeometry::isCompact(rowHeight, continuous, level);
    const double cellWidth = std::max(0.0, (viewportWidth_ - leadingInset()) / 7);
    if (rowHeight != rowHeight_ || compact != compact_ || cellWidth != cellWidth_ ||
        continuous != laidOutFree_) {
        laidOutFree_ = continuous;
        rowHeight_ = rowHeight;
        compact_ = compact;
        cellWidth_ = cellWidth;
        Q_EMIT layoutChanged();
    }
    // sample reacts to a new row height. updateWindow must run even if the half step stayed the
    // same, because the rows also depend on the cell width and the viewport's height.
    sample();
    updateWindow();
}

void MonthViewModel::setScrollOffset(double offset) {
    if (offset == offset_) {
        return;
    }
    offset_ = offset;
    Q_EMIT windowOffsetChanged();
    sample();
}

// The first call only records where things stand, so the first layout is not taken for a resize.
// Offsets within the same half row give equal probes and go no further.
void MonthViewModel::sample() {
    const Probe now{MonthGeometry::halfStep(offset_, rowHeight_), rowHeight_};
    if (!sampled_) {
        sampled_ = true;
        probe_ = now;
        latestRowHeight_ = now.rowHeight;
        return;
    }
    if (now == probe_) {
        return;
    }
    const Probe old = probe_;
    probe_ = now;
    react(old, now);
}

void MonthViewModel::react(const Probe& old, const Probe& now) {
    latestRowHeight_ = now.rowHeight;
    const bool heightChanged = std::abs(now.rowHeight - old.rowHeight) > 0.01;
    if (!source_->monthContinuous()) {
        countDetent(old, now);
    }
    if (!heightChanged) {
        // While a week is held through a resize, offsets reported by the view must not move the
        // window.
        if (!resizeAnchor_) {
            setHalfStep(now.halfStep);
        }
        return;
    }
    // A wheel's turn keeps its month's week through the resize, not the week it passes.
    const int64_t anchor = resizeAnchor_.value_or(wheelTargetRow().value_or(currentRow()));
    setResizeAnchor(anchor);
    // Keeps the anchor row at the top: row 10 moves from offset 1000 to 1200 when rows grow from
    // 100 to 120.
    scrollTo(now.rowHeight * static_cast<double>(anchor), false);
    QTimer::singleShot(kResizeSettleMs, this, [this, anchor] {
        // A wheel turn or a scroll to the visible month may have dropped the anchor in the
        // meantime, and must not be undone. The height is read afresh below because it may have
        // changed again.
        if (resizeAnchor_ != anchor) {
            return;
        }
        setResizeAnchor(std::nullopt);
        setHalfStep(2 * anchor);
        scrollTo(latestRowHeight_ * static_cast<double>(anchor), false);
    });
}

// Counts a detent when the user's scrolling reaches another row that holds a month's start. Only
// the row landed on is checked, so a jump over several months adds one at most.
void MonthViewModel::countDetent(const Probe& old, const Probe& now) {
    if (!userDriven_ || resizeAnchor_ || std::abs(now.rowHeight - old.rowHeight) > 0.01) {
        return;
    }
    const int64_t row = MonthGeometry::currentRow(now.halfStep);
    if (row != MonthGeometry::currentRow(old.halfStep) && source_->grid().containsMonthStart(row)) {
        ++detentCount_;
        Q_EMIT detentCountChanged();
    }
}

void MonthViewModel::setHalfStep(int64_t halfStep) {
    if (halfStep == halfStep_) {
        return;
    }
    halfStep_ = halfStep;
    Q_EMIT halfStepChanged();
    updateWindow();
}

void MonthViewModel::updateWindow() {
    if (source_ == nullptr) {
        return;
    }
    const MonthGeometry::Window window =
        MonthGeometry::window(halfStep_, viewportHeight_, rowHeight_, source_->grid().rowCount());
    const bool moved = window != window_;
    window_ = window;
    // Must come before show, since the shape carries the focused month, which decides the days
    // that are dimmed or hidden.
    updateFocusedMonth();
    // The same sum as the window's span, but not cut at the grid's end, so the number of slots
    // stays the same while the viewport and row height do.
    const int capacity =
        rowHeight_ > 0 ? static_cast<int>(std::ceil(viewportHeight_ / rowHeight_)) + 3 : 3;
    rows_->show(window.first, window.end, capacity,
                {cellWidth_, rowHeight_, compact_, focusedMonth_});
    if (moved) {
        Q_EMIT windowChanged();
    }
    Q_EMIT windowOffsetChanged();
}

void MonthViewModel::updateFocusedMonth() {
    const Month month =
        Month::of(DayKey(source_->grid().focusedMonth(currentRow()), source_->calendar()));
    if (focusedMonth_ == month) {
        return;
    }
    // The first value is where the view starts, not a scroll: the model keeps its month.
    const bool first = !focusedMonth_;
    focusedMonth_ = month;
    Q_EMIT focusedMonthChanged();
    if (!first) {
        source_->setVisibleMonth(month);
    }
}

void MonthViewModel::setResizeAnchor(std::optional<int64_t> anchor) {
    if (anchor == resizeAnchor_) {
        return;
    }
    resizeAnchor_ = anchor;
    Q_EMIT resizeAnchorChanged();
}

// Only asks the view to move; offset_ stays as it is until setScrollOffset is called.
void MonthViewModel::scrollTo(double y, bool animated, double response) {
    Q_EMIT scrollRequested(y, animated, response);
}

void MonthViewModel::setPhase(const QString& phase) {
    if (phase == u"interacting") {
        setPhase(Phase::interacting);
    } else if (phase == u"decelerating") {
        setPhase(Phase::decelerating);
    } else {
        setPhase(Phase::idle);
    }
}

// Any movement counts as the user's unless it is the spring of a reveal, and taking hold of the
// view ends that exemption. Going idle clears the wheel's month and remainder, so the next turn
// starts from the focused month.
void MonthViewModel::setPhase(Phase phase) {
    const Phase old = phase_;
    phase_ = phase;
    if (phase == Phase::interacting) {
        revealSprings_ = false;
    }
    if (phase == Phase::idle) {
        userDriven_ = false;
        revealSprings_ = false;
        wheelMonth_.reset();
        wheelRemainder_ = 0;
    } else if (!revealSprings_) {
        userScrolled_ = true;
        userDriven_ = true;
    }
    Q_EMIT phaseChanged();
    // The snap belongs to the moment a paged month starts to decelerate. The target is used once
    // and measured in rows: from offset 1050 to 1200 with rows of 100 is 1.5.
    if (source_ == nullptr || source_->monthContinuous() || phase != Phase::decelerating ||
        old == Phase::decelerating || !snapTarget_) {
        return;
    }
    const double target = *snapTarget_;
    snapTarget_.reset();
    double distance = std::abs(target - offset_);
    if (rowHeight_ > 1) {
        distance /= rowHeight_;
    }
    if (distance > 0.01) {
        scrollTo(target, true, RowSnap::settleDuration(distance));
    }
}

double MonthViewModel::snapTarget(double proposedOffset) {
    if (source_ == nullptr) {
        return proposedOffset;
    }
    // A paged month always rests on a month's first week, whatever shows of its neighbours.
    const RowSnap snap{&source_->grid(), currentRow(), !source_->monthContinuous(), rowHeight_,
                       source_->monthContinuous()};
    // Kept for setPhase, which springs to it when deceleration begins; without a target the
    // proposed offset stands.
    snapTarget_ = snap.target(proposedOffset);
    return snapTarget_.value_or(proposedOffset);
}

void MonthViewModel::settle(double proposedOffset) {
    snapTarget(proposedOffset);
    bool springs = false;
    // Listens for an animated request while the phase changes. The slot runs directly within the
    // signal and writes to a local variable, so it has to be disconnected before this method
    // returns.
    const auto connection =
        connect(this, &MonthViewModel::scrollRequested, this,
                [&springs](double, bool animated, double) { springs = springs || animated; });
    setPhase(Phase::decelerating);
    disconnect(connection);
    // With no spring started there is no movement to wait for, so the phase goes back to idle
    // here.
    if (!springs) {
        setPhase(Phase::idle);
    }
}

void MonthViewModel::flick(double offset, double velocity, double deceleration) {
    settle(RowSnap::predictedRest(offset, velocity, deceleration));
}

namespace {

// Whether every day of the month has a cell in the grid: the months the grid's first and last
// rows only touch are no month to turn to.
bool liesInGrid(const WeekGrid& grid, const Month& month) {
    const std::optional<Instant> first = month.firstDay().date(grid.calendar());
    const std::optional<Instant> last = month.lastDay().date(grid.calendar());
    return first && last && *first >= grid.days(0).front() &&
           *last <= grid.days(grid.rowCount() - 1).back();
}

}  // namespace

// False means the wheel was not taken, as in continuous scrolling; true covers turns too small to
// move anything.
bool MonthViewModel::turnWheel(double angleDelta) {
    if (source_ == nullptr || isFree() || rowHeight_ <= 0) {
        return false;
    }
    constexpr double kNotch = 120;
    wheelRemainder_ += angleDelta;
    // Small deltas add up: three of 50 make 150, which is one notch with 30 left over. The cast
    // drops the fraction in both directions, so -150 gives -1 and leaves -30.
    const auto notches = static_cast<int64_t>(wheelRemainder_ / kNotch);
    if (notches == 0) {
        return true;
    }
    wheelRemainder_ -= static_cast<double>(notches) * kNotch;
    const WeekGrid& grid = source_->grid();
    const Calendar& calendar = grid.calendar();
    // Starts from the month the wheel is already heading for, so a second notch during the spring
    // from March to April leads to May.
    const Month from = wheelMonth_.value_or(
        focusedMonth_.value_or(Month::of(DayKey(grid.days(currentRow())[6], calendar))));
    // Turning away from the user goes back in time, as the rows scroll down.
    const Month month = from.adding(-notches);
    // The notches are already used up here, so pushing against the grid's end does not build up a
    // turn.
    if (!liesInGrid(grid, month)) {
        return true;
    }
    wheelMonth_ = month;
    const int64_t row = *wheelTargetRow();
    // The wheel is the user's: neither the view's spring to a revealed month nor a week held
    // through a resize may take the turn back.
    revealSprings_ = false;
    setResizeAnchor(std::nullopt);
    setPhase(Phase::decelerating);
    const double target = rowHeight_ * static_cast<double>(row);
    const double rows = std::abs(target - offset_) / rowHeight_;
    // Already in place, so no scroll is requested and the phase has to be ended here.
    if (rows < 0.01) {
        setPhase(Phase::idle);
        return true;
    }
    scrollTo(target, true, RowSnap::settleDuration(rows));
    return true;
}

// Clamped to the grid's rows; a month start without a date falls back to the grid's origin.
std::optional<int64_t> MonthViewModel::wheelTargetRow() const {
    if (!wheelMonth_ || source_ == nullptr) {
        return std::nullopt;
    }
    const WeekGrid& grid = source_->grid();
    const Instant start = wheelMonth_->firstDay().date(grid.calendar()).value_or(grid.origin());
    return std::clamp<int64_t>(grid.row(start), 0, grid.rowCount() - 1);
}

bool MonthViewModel::isFree() const {
    return source_ != nullptr && source_->monthContinuous();
}

void MonthViewModel::scrollToVisibleMonth(bool animated, double rowHeight) {
    if (source_ == nullptr) {
        return;
    }
    // Cleared so that rows passed on the way count no detents.
    userDriven_ = false;
    Q_EMIT phaseChanged();
    setResizeAnchor(std::nullopt);
    const WeekGrid& grid = source_->grid();
    const std::optional<Instant> monthStart =
        source_->visibleMonth().firstDay().date(grid.calendar());
    if (!monthStart) {
        return;
    }
    const int64_t target = grid.row(*monthStart);
    const int64_t distance = std::abs(target - currentRow());
    const double y = rowHeight * static_cast<double>(target);
    // A near month is reached by a spring, and the half step follows the offsets reported on the
    // way. Otherwise the half step is set first, so the target's rows are in place before the view
    // jumps. Distance 0 takes the jump too, which lines up an offset that rests within the row.
    if (animated && distance >= 1 && distance <= kRevealSpringRows) {
        revealSprings_ = true;
        scrollTo(y, true, kRevealSpringResponse);
        return;
    }
    setHalfStep(2 * target);
    scrollTo(y, false);
}

void MonthViewModel::appear() {
    scrollToVisibleMonth(false, rowHeight_);
    userScrolled_ = false;
    Q_EMIT phaseChanged();
    if (source_ == nullptr) {
        return;
    }
    // The month is handed over as it is now, because layout changes before the passes run may
    // focus another one and pass that to the source.
    settlePass(source_->visibleMonth(), revealGeneration_, rowHeight_, 2);
}

void MonthViewModel::reveal() {
    // Stops the settle passes still waiting, since they compare this number with the one they were
    // started with.
    ++revealGeneration_;
    scrollToVisibleMonth(true, rowHeight_);
}

// Puts the view back on its month after a delay, then once more after a second delay counted from
// the first pass. Both give way once the user has scrolled or a reveal was asked for.
void MonthViewModel::settlePass(const Month& month, int generation, double rowHeight,
                                int passesLeft) {
    const int delay = passesLeft == 2 ? kAppearSettleMs : kAppearSecondSettleMs;
    QTimer::singleShot(delay, this, [this, month, generation, rowHeight, passesLeft] {
        if (userScrolled_ || revealGeneration_ != generation) {
            return;
        }
        source_->setVisibleMonth(month);
        scrollToVisibleMonth(false, latestRowHeight_ > 0 ? latestRowHeight_ : rowHeight);
        if (passesLeft > 1) {
            settlePass(month, generation, rowHeight, passesLeft - 1);
        }
    });
}

// x counts from the left edge of the first day cell: with cells of 100, 250 is column 2. A row
// outside the window, a position beside the cells or a cell that takes no clicks gives an empty
// text.
QString MonthViewModel::dayKeyAt(double gridRow, double x) const {
    const WeekRowValue* row = rows_->row(static_cast<int64_t>(gridRow));
    if (row == nullptr || cellWidth_ <= 0 || x < 0) {
        return {};
    }
    const auto column = static_cast<std::size_t>(x / cellWidth_);
    if (column >= row->cells.size() || !row->cells[column].takesClicks) {
        return {};
    }
    return row->cells[column].key;
}

}  // namespace daybrook
