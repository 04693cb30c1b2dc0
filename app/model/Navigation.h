#pragma once

#include <functional>

#include <QtQml/qqml.h>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

#include "days/Calendar.h"
#include "days/DayKey.h"
#include "days/Month.h"
#include "days/SelectionHistory.h"
#include "days/ViewMode.h"

namespace daybrook {

class DayContext;
class DayTextFormats;
class EventHub;
class Preferences;

// Where the user is: the focused day, the month and year the month and year views show, the
// days visited before and after, and the window title that names them. Days cross to the
// views as day keys ("2025-06-18").
//
// Observation rule: a field tells its observers only of a new value.
class Navigation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the application model")

    Q_PROPERTY(double focusDate READ focusDateStart NOTIFY focusDateChanged)
    Q_PROPERTY(QString focusKey READ focusKey NOTIFY focusDateChanged)
    Q_PROPERTY(double visibleMonth READ visibleMonthStart NOTIFY visibleMonthChanged)
    Q_PROPERTY(QString visibleMonthKey READ visibleMonthKey WRITE setVisibleMonthKey NOTIFY
                   visibleMonthChanged)
    Q_PROPERTY(int visibleYear READ visibleYear WRITE setVisibleYear NOTIFY visibleYearChanged)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY historyChanged)
    Q_PROPERTY(bool canGoForward READ canGoForward NOTIFY historyChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)

public:
    // Starts on today. `refreshToday` reads the real day again before going to it.
    Navigation(DayContext* days, Preferences* preferences, EventHub* events,
               std::function<void()> refreshToday, QObject* parent = nullptr);
    ~Navigation() override;

    const DayKey& focusDate() const { return focusDate_; }
    // The first instant of the focused day in the calendar's zone.
    Instant focusDateStart() const;
    QString focusKey() const;
    Month visibleMonth() const { return visibleMonth_; }
    // The first instant of the visible month in the calendar's zone.
    Instant visibleMonthStart() const;
    // A different month loads the event window around it.
    void setVisibleMonth(const Month& month);
    QString visibleMonthKey() const;
    // Any day of the month. A key that is no day changes nothing.
    void setVisibleMonthKey(const QString& dayKey);
    int visibleYear() const { return visibleYear_; }
    void setVisibleYear(int year);
    const SelectionHistory& history() const { return history_; }
    bool canGoBack() const { return history_.canGoBack(); }
    bool canGoForward() const { return history_.canGoForward(); }
    QString title() const { return title_; }

    // Makes the day the focus; nothing when it already is. The day is taken by value here and
    // in `moveFocus`: callers hand over a day of a list that the focus change rebuilds.
    void select(DayKey day, bool recordHistory);
    Q_INVOKABLE void selectDay(const QString& dayKey, bool recordHistory = true);
    // Ends any range, selects the day as a visit and brings it into view.
    void moveFocus(DayKey day);
    // Brings the focus into view: its month and year, and the shown calendar view scrolls there.
    Q_INVOKABLE void reveal();
    // Moves by the view mode's unit, from what is shown when the focus lies elsewhere.
    Q_INVOKABLE void step(int count);
    Q_INVOKABLE void moveToRow(int row);
    Q_INVOKABLE int focusRow() const;
    Q_INVOKABLE void goBack();
    Q_INVOKABLE void goForward();
    // Today, freshly read, selected and revealed; any range ends.
    Q_INVOKABLE void goToToday();

    // Leaving the month or year view shows a day of what it showed; entering one shows the
    // focus.
    void followMode(ViewMode previous);
    // The flag filter's list is titled by itself rather than by a month.
    void setFlagFilterOn(bool on);

Q_SIGNALS:
    void focusDateChanged();
    void visibleMonthChanged();
    void visibleYearChanged();
    void historyChanged();
    void titleChanged();
    // The shown calendar view scrolls to the visible month or year.
    void revealRequested();
    // A day became the focus, after its history and events were brought up to date.
    void daySelected();
    // A move that ends any selected range is about to select its day.
    void rangeEndRequested();

private:
    // Shows the day the history stepped to (none at either end), without recording it again.
    void showHistoryDay(const std::optional<DayKey>& day);
    void alignFocusToVisibleMonth();
    void alignFocusToVisibleYear();
    void setFocusDate(const DayKey& day);
    // The focused day stays through a new calendar; its first instant may move with the zone.
    void followCalendar();
    void refreshTitle();
    const Calendar& calendar() const;
    // The first instant of the day the view mode steps from.
    Instant stepBase() const;

    DayContext* days_;
    Preferences* preferences_;
    EventHub* events_;
    std::function<void()> refreshToday_;
    std::unique_ptr<DayTextFormats> textFormats_;

    DayKey focusDate_;
    // The first instant of the focused day as observers last heard of it.
    Instant toldFocusDateStart_ = 0;
    // A month rather than an instant, so that a change of zone keeps the month shown.
    Month visibleMonth_{1970, 1};
    int visibleYear_ = 0;
    SelectionHistory history_{DayKey(), 100};
    bool isFlagFilterOn_ = false;
    QString title_;
};

}  // namespace daybrook
