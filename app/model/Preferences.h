#pragma once

#include <QtQml/qqml.h>
#include <QObject>
#include <QString>

#include "days/ViewMode.h"
#include "model/ViewStyle.h"
#include "text/CopyComposer.h"

namespace daybrook {

class Defaults;

// The user's view preferences, read from the stored keys at start and written back on every
// assignment. Enumerations cross to QML as their case names; a name that is no case is
// ignored.
//
// Observation rule: assigning a preference notifies only when the value differs from the
// present one, while its key is written, and its `…Assigned` signal raised, on every
// assignment: the parts that act on a preference (the calendar on the week start, the forecast
// on the weather switch) act again even for an equal value.
class Preferences : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the application model")

    Q_PROPERTY(QString weekStart READ weekStartName WRITE setWeekStartName NOTIFY weekStartChanged)
    Q_PROPERTY(QString adjacentMonthStyle READ adjacentMonthStyleName WRITE
                   setAdjacentMonthStyleName NOTIFY adjacentMonthStyleChanged)
    Q_PROPERTY(QString mode READ modeName WRITE setModeName NOTIFY modeChanged)
    Q_PROPERTY(bool dayShowsTimeline READ dayShowsTimeline WRITE setDayShowsTimeline NOTIFY
                   dayShowsTimelineChanged)
    Q_PROPERTY(bool weekShowsTimeline READ weekShowsTimeline WRITE setWeekShowsTimeline NOTIFY
                   weekShowsTimelineChanged)
    Q_PROPERTY(QString dayStyle READ dayStyleName WRITE setDayStyleName NOTIFY dayStyleChanged)
    Q_PROPERTY(
        double agendaHeight READ agendaHeight WRITE setAgendaHeight NOTIFY agendaHeightChanged)
    Q_PROPERTY(double hourHeight READ hourHeight WRITE setHourHeight NOTIFY hourHeightChanged)
    Q_PROPERTY(bool monthContinuous READ monthContinuous WRITE setMonthContinuous NOTIFY
                   monthContinuousChanged)
    Q_PROPERTY(
        int monthRowLevel READ monthRowLevel WRITE setMonthRowLevel NOTIFY monthRowLevelChanged)
    Q_PROPERTY(QString weekStyle READ weekStyleName WRITE setWeekStyleName NOTIFY weekStyleChanged)
    Q_PROPERTY(double listSpacing READ listSpacing WRITE setListSpacing NOTIFY listSpacingChanged)
    Q_PROPERTY(bool flagsDuplicateDates READ flagsDuplicateDates WRITE setFlagsDuplicateDates NOTIFY
                   flagsDuplicateDatesChanged)
    Q_PROPERTY(bool showsWeather READ showsWeather WRITE setShowsWeather NOTIFY showsWeatherChanged)
    Q_PROPERTY(bool showsWeekNumbers READ showsWeekNumbers WRITE setShowsWeekNumbers NOTIFY
                   showsWeekNumbersChanged)
    Q_PROPERTY(
        bool showsHolidays READ showsHolidays WRITE setShowsHolidays NOTIFY showsHolidaysChanged)
    Q_PROPERTY(bool showsInspector READ showsInspector WRITE setShowsInspector NOTIFY
                   showsInspectorChanged)
    Q_PROPERTY(bool showsTimeZones READ showsTimeZones WRITE setShowsTimeZones NOTIFY
                   showsTimeZonesChanged)
    Q_PROPERTY(QString zoneLabelStyle READ zoneLabelStyleName WRITE setZoneLabelStyleName NOTIFY
                   zoneLabelStyleChanged)
    // Derived from the preferences above and written through them.
    Q_PROPERTY(
        bool showsTimeline READ showsTimeline WRITE setShowsTimeline NOTIFY showsTimelineChanged)
    Q_PROPERTY(QString dayLayout READ dayLayoutName WRITE setDayLayoutName NOTIFY dayLayoutChanged)
    Q_PROPERTY(
        QString weekLayout READ weekLayoutName WRITE setWeekLayoutName NOTIFY weekLayoutChanged)

public:
    // Reads every preference from the stored keys; the defaults outlive the preferences.
    explicit Preferences(Defaults& defaults, QObject* parent = nullptr);

    WeekStart weekStart() const { return weekStart_; }
    AdjacentMonthStyle adjacentMonthStyle() const { return adjacentMonthStyle_; }
    ViewMode mode() const { return mode_; }
    bool dayShowsTimeline() const { return dayShowsTimeline_; }
    bool weekShowsTimeline() const { return weekShowsTimeline_; }
    DayStyle dayStyle() const { return dayStyle_; }
    double agendaHeight() const { return agendaHeight_; }
    double hourHeight() const { return hourHeight_; }
    bool monthContinuous() const { return monthContinuous_; }
    int monthRowLevel() const { return monthRowLevel_; }
    WeekStyle weekStyle() const { return weekStyle_; }
    double listSpacing() const { return listSpacing_; }
    bool flagsDuplicateDates() const { return flagsDuplicateDates_; }
    bool showsWeather() const { return showsWeather_; }
    bool showsWeekNumbers() const { return showsWeekNumbers_; }
    bool showsHolidays() const { return showsHolidays_; }
    bool showsInspector() const { return showsInspector_; }
    bool showsTimeZones() const { return showsTimeZones_; }
    CopyComposer::PlaceLabel zoneLabelStyle() const { return zoneLabelStyle_; }

    QString weekStartName() const;
    QString adjacentMonthStyleName() const;
    QString modeName() const;
    QString dayStyleName() const;
    QString weekStyleName() const;
    QString zoneLabelStyleName() const;

    void setWeekStart(WeekStart value);
    void setAdjacentMonthStyle(AdjacentMonthStyle value);
    // The list shown in place of the user's mode is not stored (see `setListStandsIn`).
    void setMode(ViewMode value);
    void setDayShowsTimeline(bool value);
    void setWeekShowsTimeline(bool value);
    void setFlagsDuplicateDates(bool value);
    void setDayStyle(DayStyle value);
    // Written only while the agenda's height persists.
    void setAgendaHeight(double value);
    void setShowsWeather(bool value);
    void setHourHeight(double value);
    void setMonthContinuous(bool value);
    void setMonthRowLevel(int value);
    void setWeekStyle(WeekStyle value);
    void setListSpacing(double value);
    void setShowsWeekNumbers(bool value);
    void setShowsHolidays(bool value);
    void setShowsInspector(bool value);
    void setShowsTimeZones(bool value);
    void setZoneLabelStyle(CopyComposer::PlaceLabel value);

    void setWeekStartName(const QString& name);
    void setAdjacentMonthStyleName(const QString& name);
    void setModeName(const QString& name);
    void setDayStyleName(const QString& name);
    void setWeekStyleName(const QString& name);
    void setZoneLabelStyleName(const QString& name);

    // The week view's timeline switch in week mode, the day view's in every other.
    bool showsTimeline() const;
    void setShowsTimeline(bool value);
    DayLayout dayLayout() const;
    void setDayLayout(DayLayout value);
    WeekLayout weekLayout() const;
    void setWeekLayout(WeekLayout value);
    QString dayLayoutName() const;
    void setDayLayoutName(const QString& name);
    QString weekLayoutName() const;
    void setWeekLayoutName(const QString& name);

    // The stored keys the preferences are read from.
    const Defaults& defaults() const { return defaults_; }
    bool persistsAgendaHeight() const { return persistsAgendaHeight_; }
    // A demonstration's staged height is shown but never written over the user's.
    void stopPersistingAgendaHeight() { persistsAgendaHeight_ = false; }
    // While a list stands in for the user's mode (the flag filter's), list mode is shown
    // without being stored, so the stored mode stays the one to return to.
    void setListStandsIn(bool standsIn) { listStandsIn_ = standsIn; }

Q_SIGNALS:
    void weekStartChanged();
    void adjacentMonthStyleChanged();
    void modeChanged();
    void dayShowsTimelineChanged();
    void weekShowsTimelineChanged();
    void dayStyleChanged();
    void agendaHeightChanged();
    void hourHeightChanged();
    void monthContinuousChanged();
    void monthRowLevelChanged();
    void weekStyleChanged();
    void listSpacingChanged();
    void flagsDuplicateDatesChanged();
    void showsWeatherChanged();
    void showsWeekNumbersChanged();
    void showsHolidaysChanged();
    void showsInspectorChanged();
    void showsTimeZonesChanged();
    void zoneLabelStyleChanged();
    void showsTimelineChanged();
    void dayLayoutChanged();
    void weekLayoutChanged();

    // Raised on every assignment, equal or not, after the key is written.
    void weekStartAssigned();
    void modeAssigned(daybrook::ViewMode previous);
    void showsWeatherAssigned();
    void showsHolidaysAssigned();

private:
    void read();
    void deriveLayouts();
    // Stores the value, telling the observers only of a new one.
    template <typename T>
    void assign(T& field, T value, void (Preferences::*changed)());

    Defaults& defaults_;
    bool persistsAgendaHeight_ = true;
    bool listStandsIn_ = false;

    WeekStart weekStart_ = WeekStart::system;
    AdjacentMonthStyle adjacentMonthStyle_ = AdjacentMonthStyle::dimmed;
    ViewMode mode_ = ViewMode::month;
    bool dayShowsTimeline_ = false;
    bool weekShowsTimeline_ = true;
    DayStyle dayStyle_ = DayStyle::page;
    double agendaHeight_ = 180;
    double hourHeight_ = 52;
    bool monthContinuous_ = false;
    int monthRowLevel_ = 2;
    WeekStyle weekStyle_ = WeekStyle::rows;
    double listSpacing_ = 1;
    bool flagsDuplicateDates_ = false;
    bool showsWeather_ = false;
    bool showsWeekNumbers_ = false;
    bool showsHolidays_ = false;
    bool showsInspector_ = true;
    bool showsTimeZones_ = false;
    CopyComposer::PlaceLabel zoneLabelStyle_ = CopyComposer::PlaceLabel::city;
};

template <typename T>
void Preferences::assign(T& field, T value, void (Preferences::*changed)()) {
    if (field == value) {
        return;
    }
    field = std::move(value);
    Q_EMIT(this->*changed)();
}

}  // namespace daybrook
