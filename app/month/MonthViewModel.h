#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>

#include "days/Instant.h"
#include "days/Month.h"

namespace daybrook {

class MonthRows;
class DaySource;
class DayViewSource;

// The sizes and row numbers of the month scroller, from the viewport and the preferences.
struct MonthGeometry {
    static constexpr double kWeekNumberWidth = 30;
    static constexpr double kCompactBelow = 54;

    // The row height: a share of the viewport by the level in continuous scrolling (rounded,
    // the agenda pane's height counted in), a sixth of it when paged (unrounded, without the
    // agenda).
    static double rowHeight(double viewportHeight, double agendaInset, bool continuous, int level,
                            bool hasCalendars);
    static bool isCompact(double rowHeight, bool continuous, int level);
    // The row at the top: the half step rounded up to whole rows, toward zero when negative.
    static int64_t currentRow(int64_t halfStep) { return (halfStep + 1) / 2; }

    struct Window {
        int64_t first = 0;
        int64_t end = 0;  // one past the last row
        bool operator==(const Window&) const = default;
    };
    // The rows to build: one above the top row through the viewport and two more, never
    // past the grid. A half step beyond the grid's end (a bounce, a held resize anchor) gives
    // the last rows rather than an empty or reversed window.
    static Window window(int64_t halfStep, double viewportHeight, double rowHeight,
                         int64_t rowCount);
    static int64_t halfStep(double offset, double rowHeight);
};

// The month scroller's state. The view's Flickable only drives the offset; this model keeps
// the row height, the window of built rows and their place relative to the viewport (in
// doubles, so rows stay exact at any depth of the grid), follows and writes the visible
// month, keeps the top week through a resize, scrolls to the visible month when asked and
// decides where a paged scroll comes to rest. Its delays are its own timers, each re-checking
// its condition when it fires.
class MonthViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("model/DayViewSource.h")

    Q_PROPERTY(daybrook::DayViewSource* daySource READ daySource WRITE setDaySource NOTIFY
                   daySourceChanged)
    Q_PROPERTY(
        double viewportHeight READ viewportHeight WRITE setViewportHeight NOTIFY viewportChanged)
    Q_PROPERTY(
        double viewportWidth READ viewportWidth WRITE setViewportWidth NOTIFY viewportChanged)
    Q_PROPERTY(double agendaInset READ agendaInset WRITE setAgendaInset NOTIFY viewportChanged)

    Q_PROPERTY(double rowHeight READ rowHeight NOTIFY layoutChanged)
    Q_PROPERTY(bool compact READ compact NOTIFY layoutChanged)
    Q_PROPERTY(double cellWidth READ cellWidth NOTIFY layoutChanged)
    Q_PROPERTY(double leadingInset READ leadingInset NOTIFY layoutChanged)
    Q_PROPERTY(double contentHeight READ contentHeight NOTIFY layoutChanged)
    Q_PROPERTY(int halfStep READ halfStep NOTIFY halfStepChanged)
    Q_PROPERTY(int currentRow READ currentRowValue NOTIFY halfStepChanged)
    Q_PROPERTY(int firstRow READ firstRowValue NOTIFY windowChanged)
    Q_PROPERTY(int endRow READ endRowValue NOTIFY windowChanged)
    Q_PROPERTY(double windowOffset READ windowOffset NOTIFY windowOffsetChanged)
    Q_PROPERTY(double scrollOffset READ scrollOffset NOTIFY windowOffsetChanged)
    Q_PROPERTY(QString focusedMonth READ focusedMonthKey NOTIFY focusedMonthChanged)
    Q_PROPERTY(int detentCount READ detentCount NOTIFY detentCountChanged)
    Q_PROPERTY(bool userScrolled READ userScrolled NOTIFY phaseChanged)
    Q_PROPERTY(bool userDriven READ userDriven NOTIFY phaseChanged)
    Q_PROPERTY(QString phase READ phaseName NOTIFY phaseChanged)
    Q_PROPERTY(int resizeAnchor READ resizeAnchorValue NOTIFY resizeAnchorChanged)
    Q_PROPERTY(QObject* rows READ rowsObject NOTIFY daySourceChanged)
    // Continuous scrolling: flicks run out by themselves and nothing snaps.
    Q_PROPERTY(bool isFree READ isFree NOTIFY layoutChanged)

public:
    enum class Phase { idle, interacting, decelerating };

    static constexpr int kResizeSettleMs = 450;
    static constexpr int kAppearSettleMs = 150;
    static constexpr int kAppearSecondSettleMs = 500;
    static constexpr double kRevealSpringResponse = 0.35;
    static constexpr int64_t kRevealSpringRows = 60;

    explicit MonthViewModel(QObject* parent = nullptr);
    // Over a given source; the source must outlive the view.
    explicit MonthViewModel(DaySource& source, QObject* parent = nullptr);
    ~MonthViewModel() override;

    DayViewSource* daySource() const;
    void setDaySource(DayViewSource* daySource);
    DaySource* source() const { return source_; }

    double viewportHeight() const { return viewportHeight_; }
    void setViewportHeight(double height);
    double viewportWidth() const { return viewportWidth_; }
    void setViewportWidth(double width);
    double agendaInset() const { return agendaInset_; }
    void setAgendaInset(double inset);

    double rowHeight() const { return rowHeight_; }
    bool compact() const { return compact_; }
    double cellWidth() const { return cellWidth_; }
    double leadingInset() const;
    double contentHeight() const;
    int halfStep() const { return static_cast<int>(halfStep_); }
    int64_t currentRow() const { return MonthGeometry::currentRow(halfStep_); }
    int currentRowValue() const { return static_cast<int>(currentRow()); }
    const MonthGeometry::Window& window() const { return window_; }
    int firstRowValue() const { return static_cast<int>(window_.first); }
    int endRowValue() const { return static_cast<int>(window_.end); }
    double windowOffset() const;
    double scrollOffset() const { return offset_; }
    const std::optional<Month>& focusedMonth() const { return focusedMonth_; }
    QString focusedMonthKey() const;
    int detentCount() const { return detentCount_; }
    bool userScrolled() const { return userScrolled_; }
    bool userDriven() const { return userDriven_; }
    Phase phase() const { return phase_; }
    QString phaseName() const;
    std::optional<int64_t> resizeAnchor() const { return resizeAnchor_; }
    int resizeAnchorValue() const { return resizeAnchor_ ? static_cast<int>(*resizeAnchor_) : -1; }
    MonthRows& rows() const { return *rows_; }
    QObject* rowsObject() const;

    // The Flickable's content offset, each time it changes.
    Q_INVOKABLE void setScrollOffset(double offset);
    // "interacting", "decelerating" or "idle": the user drags or wheels, a flick or the
    // settling spring runs, or everything has stopped.
    Q_INVOKABLE void setPhase(const QString& phase);
    void setPhase(Phase phase);
    // Where a scroll proposed to rest at this offset comes to rest; records it for the
    // settling spring. Gives the offset unchanged in continuous scrolling.
    Q_INVOKABLE double snapTarget(double proposedOffset);
    // A flick or a released drag would rest at the offset: snap it, and settle there with a
    // spring unless it is there already. Leaves the phase decelerating while the spring runs.
    Q_INVOKABLE void settle(double proposedOffset);
    // A flick began at this offset and velocity (points per second, positive downward
    // through the grid): where it would rest by itself is snapped and settled to.
    Q_INVOKABLE void flick(double offset, double velocity, double deceleration);
    bool isFree() const;
    // A mouse wheel's turn (angle delta in eighths of a degree, positive away from the user)
    // over a paged month: each notch of 120 turns one month, to that month's first week, and
    // notches during the turn add to its target. Gives false in continuous scrolling, where
    // the wheel scrolls freely.
    Q_INVOKABLE bool turnWheel(double angleDelta);
    // The view came on screen.
    Q_INVOKABLE void appear();
    // The day under a point `x` points from the days' leading edge of a shown grid row, or ""
    // where there is none or it takes no clicks (a hidden day of another month).
    Q_INVOKABLE QString dayKeyAt(double gridRow, double x) const;
    // Scrolls to the first week of the model's visible month, with a spring when it is 1 to
    // 60 rows away and animated is asked for.
    void scrollToVisibleMonth(bool animated, double rowHeight);
    // Brings the visible month into view with a spring; settling passes still waiting from
    // the view's appearing give way to it.
    void reveal();

Q_SIGNALS:
    void daySourceChanged();
    void viewportChanged();
    void layoutChanged();
    void halfStepChanged();
    void windowChanged();
    void windowOffsetChanged();
    void focusedMonthChanged();
    void detentCountChanged();
    void phaseChanged();
    void resizeAnchorChanged();
    // The view moves its offset to y, at once or with a spring of the given response (s).
    void scrollRequested(double y, bool animated, double response);

private:
    struct Probe {
        int64_t halfStep = 0;
        double rowHeight = 0;
        bool operator==(const Probe&) const = default;
    };

    void connectDaySource();
    void takeSource();
    void updateLayout();
    void sample();
    void react(const Probe& old, const Probe& now);
    void countDetent(const Probe& old, const Probe& now);
    void setHalfStep(int64_t halfStep);
    void updateWindow();
    void updateFocusedMonth();
    void setResizeAnchor(std::optional<int64_t> anchor);
    void scrollTo(double y, bool animated, double response = 0);
    void settlePass(const Month& month, int generation, double rowHeight, int passesLeft);
    bool hasCalendars() const;
    // The first row of the month a wheel's turn goes to, while it turns.
    std::optional<int64_t> wheelTargetRow() const;

    QPointer<DayViewSource> daySource_;
    DaySource* source_ = nullptr;
    std::unique_ptr<MonthRows> rows_;

    double viewportHeight_ = 0;
    double viewportWidth_ = 0;
    double agendaInset_ = 0;
    double rowHeight_ = 16;
    bool compact_ = true;
    double cellWidth_ = 0;
    bool laidOutFree_ = false;

    double offset_ = 0;
    int64_t halfStep_ = 0;
    Probe probe_;
    bool sampled_ = false;
    MonthGeometry::Window window_;
    std::optional<Month> focusedMonth_;
    std::optional<int64_t> resizeAnchor_;
    double latestRowHeight_ = 0;
    bool userScrolled_ = false;
    bool userDriven_ = false;
    // The view's own spring to a revealed month runs: its deceleration is not the user's.
    bool revealSprings_ = false;
    // A wheel's turn: the part of a notch not yet turned, and the month it turns to.
    double wheelRemainder_ = 0;
    std::optional<Month> wheelMonth_;
    Phase phase_ = Phase::idle;
    int detentCount_ = 0;
    std::optional<double> snapTarget_;
    bool continuous_ = false;
    int styleSeen_ = -1;
    // Counts the reveals, so that a settling pass knows when a newer one came.
    int revealGeneration_ = 0;
};

}  // namespace daybrook
