#pragma once

#include <functional>
#include <memory>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>

#include "model/AppDaySource.h"

namespace daybrook {

// The day source the calendar views share, built from the parts of the application model it
// reads, with the changes of those parts that the views draw as its own signals. A view builds
// one and hands it to its view models, which then follow it alone.
class DayViewSource : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("events/EventHub.h")
    Q_MOC_INCLUDE("model/DayContext.h")
    Q_MOC_INCLUDE("model/DayTexts.h")
    Q_MOC_INCLUDE("model/DaysOff.h")
    Q_MOC_INCLUDE("model/Navigation.h")
    Q_MOC_INCLUDE("model/Preferences.h")
    Q_MOC_INCLUDE("model/SchedulingPanel.h")
    Q_MOC_INCLUDE("model/Selection.h")
    Q_MOC_INCLUDE("weather/WeatherHub.h")

    Q_PROPERTY(daybrook::DayContext* days READ days WRITE setDays NOTIFY partsChanged)
    Q_PROPERTY(daybrook::Preferences* preferences READ preferences WRITE setPreferences NOTIFY
                   partsChanged)
    Q_PROPERTY(
        daybrook::Navigation* navigation READ navigation WRITE setNavigation NOTIFY partsChanged)
    Q_PROPERTY(daybrook::Selection* selection READ selection WRITE setSelection NOTIFY partsChanged)
    Q_PROPERTY(daybrook::SchedulingPanel* panel READ panel WRITE setPanel NOTIFY partsChanged)
    Q_PROPERTY(daybrook::DaysOff* daysOff READ daysOff WRITE setDaysOff NOTIFY partsChanged)
    Q_PROPERTY(daybrook::DayTexts* texts READ texts WRITE setTexts NOTIFY partsChanged)
    Q_PROPERTY(daybrook::EventHub* events READ events WRITE setEvents NOTIFY partsChanged)
    Q_PROPERTY(daybrook::WeatherHub* weather READ weather WRITE setWeather NOTIFY partsChanged)

public:
    explicit DayViewSource(QObject* parent = nullptr);
    // Over all the parts at once.
    explicit DayViewSource(const AppDaySource::Parts& parts, QObject* parent = nullptr);
    ~DayViewSource() override;

    DayContext* days() const;
    void setDays(DayContext* days);
    Preferences* preferences() const;
    void setPreferences(Preferences* preferences);
    Navigation* navigation() const;
    void setNavigation(Navigation* navigation);
    Selection* selection() const;
    void setSelection(Selection* selection);
    SchedulingPanel* panel() const;
    void setPanel(SchedulingPanel* panel);
    DaysOff* daysOff() const;
    void setDaysOff(DaysOff* daysOff);
    DayTexts* texts() const;
    void setTexts(DayTexts* texts);
    EventHub* events() const;
    void setEvents(EventHub* events);
    WeatherHub* weather() const;
    void setWeather(WeatherHub* weather);

    // The answers to the views' questions; nothing until every part is there.
    DaySource* source() const;
    // Calls `redraw` on every change a view of days draws: the calendar and the days, today
    // and the focus, the range, flags, marks, days off, the panel, forecasts and events.
    void connectRedraw(QObject* context, const std::function<void()>& redraw) const;

Q_SIGNALS:
    void partsChanged();
    // The source was built over new parts, or went with a part.
    void sourceChanged();

    void calendarChanged();
    void gridChanged();
    void todayChanged();
    void focusDateChanged();
    void revealRequested();
    void flagsChanged();
    // The range's anchor or the selected range.
    void rangeChanged();
    void daysOffChanged();
    // A new revision of the shared day texts.
    void dayTextsChanged();
    // What the panel shows, its day marks or its duplicate targets.
    void marksChanged();
    void forecastsChanged();
    // The events of the days, or their concealment.
    void dayEventsChanged();
    // The calendars shown; the source has counted them again.
    void shownCalendarsChanged();
    void monthContinuousChanged();
    void adjacentMonthStyleChanged();
    void monthRowLevelChanged();
    void showsWeekNumbersChanged();

private:
    template <typename Part>
    void setPart(QPointer<Part>& slot, Part* next);
    AppDaySource::Parts parts() const;
    void rebuild();
    void connectParts();
    void disconnectParts();

    QPointer<DayContext> days_;
    QPointer<Preferences> preferences_;
    QPointer<Navigation> navigation_;
    QPointer<Selection> selection_;
    QPointer<SchedulingPanel> panel_;
    QPointer<DaysOff> daysOff_;
    QPointer<DayTexts> texts_;
    QPointer<EventHub> events_;
    QPointer<WeatherHub> weather_;
    std::unique_ptr<AppDaySource> source_;
};

// Points the model of a view of days at another day source: drops the connections to the old
// one, keeps `source` the answers the new one holds, and calls `redraw` at once and on every
// change a view of days draws. False when the day source stays the same.
bool bindDayView(QObject* receiver, QPointer<DayViewSource>& current, DayViewSource* next,
                 DaySource*& source, const std::function<void()>& redraw);

}  // namespace daybrook
