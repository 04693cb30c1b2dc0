#pragma once

#include <optional>

#include <QtQml/qqml.h>
#include <QObject>
#include <QString>

#include "days/Calendar.h"
#include "days/DayKey.h"
#include "days/WeekGrid.h"

namespace daybrook {

// Today and the calendar every other part of the model reads days in: the system's locale and
// zone with the user's week start, and the grid of weeks built on it. The application model
// sets them; the other parts and the views only read and follow them.
class DayContext : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the application model")

    Q_PROPERTY(double today READ todayStart NOTIFY todayChanged)
    Q_PROPERTY(QString todayKey READ todayKey NOTIFY todayChanged)

public:
    DayContext(Calendar calendar, const DayKey& today, QObject* parent = nullptr);

    const DayKey& today() const { return today_; }
    // The first instant of today in the calendar's zone.
    Instant todayStart() const;
    QString todayKey() const;
    const Calendar& calendar() const { return calendar_; }
    const WeekGrid& grid() const { return *grid_; }

    // Each tells its observers only of a new value.
    void setToday(const DayKey& day);
    // A different calendar brings a new grid of weeks with it, and a different zone a new
    // first instant of today.
    void setCalendar(Calendar calendar);

Q_SIGNALS:
    void todayChanged();
    void calendarChanged();
    void gridChanged();

private:
    DayKey today_;
    Calendar calendar_;
    // Always present; optional only because a grid is built from its calendar.
    std::optional<WeekGrid> grid_;
};

}  // namespace daybrook
