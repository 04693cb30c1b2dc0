#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QObject>
#include <QString>

#include "AppPlatform.h"
#include "days/Calendar.h"
#include "days/DayKey.h"
#include "days/ViewMode.h"
#include "days/WeekGrid.h"
#include "model/DayContext.h"
#include "model/DaysOff.h"

namespace daybrook {

class CopyTexts;
class DayTexts;
class EventHub;
class Navigation;
class Places;
class Preferences;
class SchedulingPanel;
class Selection;
class WeatherHub;
class DayChangeNotifier;
class LocaleChangeNotifier;
struct Occurrence;

// The root of the interface state. It is made once, starts itself from the saved preferences
// and the data folder, follows the system's day and locale, and owns the parts the views bind
// to, each with its own state and signals: today and the calendar, the preferences, the
// navigation and the selection, the scheduling panel, the days off, the places, the copy texts
// and the shared date texts, beside the event and weather services. It wires the parts to one
// another; no part holds it. Everything runs on the GUI thread.
class AppModel : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("events/EventHub.h")
    Q_MOC_INCLUDE("model/CopyTexts.h")
    Q_MOC_INCLUDE("model/DayTexts.h")
    Q_MOC_INCLUDE("model/Navigation.h")
    Q_MOC_INCLUDE("model/Places.h")
    Q_MOC_INCLUDE("model/Preferences.h")
    Q_MOC_INCLUDE("model/SchedulingPanel.h")
    Q_MOC_INCLUDE("model/Selection.h")
    Q_MOC_INCLUDE("weather/WeatherHub.h")

    Q_PROPERTY(daybrook::DayContext* days READ days CONSTANT)
    Q_PROPERTY(daybrook::Preferences* preferences READ preferences CONSTANT)
    Q_PROPERTY(daybrook::Navigation* navigation READ navigation CONSTANT)
    Q_PROPERTY(daybrook::Selection* selection READ selection CONSTANT)
    // The scheduling input and what the panel shows.
    Q_PROPERTY(daybrook::SchedulingPanel* panel READ panel CONSTANT)
    Q_PROPERTY(daybrook::DaysOff* daysOff READ daysOff CONSTANT)
    Q_PROPERTY(daybrook::Places* places READ places CONSTANT)
    Q_PROPERTY(daybrook::CopyTexts* copyTexts READ copyTexts CONSTANT)
    // The date and event texts the views share.
    Q_PROPERTY(daybrook::DayTexts* texts READ texts CONSTANT)
    Q_PROPERTY(daybrook::EventHub* events READ events CONSTANT)
    Q_PROPERTY(daybrook::WeatherHub* weather READ weather CONSTANT)

public:
    // How start-up reads the event calendars: before the constructor returns, or on worker
    // threads, taken by the event service when read (the application's, so that its window
    // does not wait for them).
    enum class EventLoading { now, inBackground };

    // Runs the whole start-up. Without a folder the model uses the default data folder.
    explicit AppModel(AppPlatform platform, std::optional<QString> directory = std::nullopt,
                      QObject* parent = nullptr, EventLoading loading = EventLoading::now);
    ~AppModel() override;

    // The model's calendar: the system's locale, zone and minimum days in the first week, and
    // the first weekday the week start asks for.
    static Calendar makeCalendar(WeekStart weekStart);
    static QString defaultDirectory();

    // Follows the real day, or stays on the fixed demonstration day.
    void refreshToday();
    // Rebuilds the calendar from the week start (and the system's current locale) and
    // brings what depends on it up to date.
    void applyWeekStart();
    // Switches the forecast on or off by the weather preference.
    void applyShowsWeather();
    // Shows the demonstration's ten days of weather from today on, for the rest of the run.
    void stageDemoWeather();

    Defaults& defaults() const { return *platform_.defaults; }
    const Clock& clock() const { return *platform_.clock; }
    const QString& directory() const { return directory_; }
    EventHub* events() const { return events_; }
    WeatherHub* weather() const { return weather_; }
    const std::optional<DayKey>& fixedToday() const { return fixedToday_; }

    DayContext* days() const { return days_; }
    Navigation* navigation() const { return navigation_; }
    Selection* selection() const { return selection_; }
    const DayKey& today() const { return days_->today(); }
    QString todayKey() const { return days_->todayKey(); }
    const Calendar& calendar() const { return days_->calendar(); }
    const WeekGrid& grid() const { return days_->grid(); }

    Preferences* preferences() const { return preferences_; }
    DaysOff* daysOff() const { return daysOff_; }
    SchedulingPanel* panel() const { return panel_; }
    DayTexts* texts() const { return texts_; }
    CopyTexts* copyTexts() const { return copyTexts_; }
    Places* places() const { return places_; }

    // Staging of a demonstration run from the "demo…" keys, once, at the end of start-up.
    void applyDemoSettings();

Q_SIGNALS:
    void todayChanged();
    void calendarChanged();
    void gridChanged();

private:
    // The texts that follow several parts, and the demonstration staging.
    void connectDerivedTexts();
    void stageLists();
    void stageTimeAndFlags();
    void stageFocusAndInput();
    void stageEventsAndPanels();
    void stageEditor();
    void stageDuplicate(const Occurrence* first);

    void readFixedToday();
    DaysOff::Surroundings daysOffSurroundings();
    void makeCopyTextsAndPlaces();
    // Today in the calendar: the fixed demonstration day, or the real one.
    DayKey todayIn(const Calendar& calendar) const;
    DayKey currentToday() const;
    void listenToSystem();
    WeatherHub* makeWeatherHub();

    void deriveViewState();

    AppPlatform platform_;
    Preferences* preferences_ = nullptr;
    DaysOff* daysOff_ = nullptr;
    SchedulingPanel* panel_ = nullptr;
    CopyTexts* copyTexts_ = nullptr;
    Places* places_ = nullptr;
    QString directory_;
    std::optional<DayKey> fixedToday_;
    EventHub* events_ = nullptr;
    WeatherHub* weather_ = nullptr;
    DayChangeNotifier* dayChange_ = nullptr;
    LocaleChangeNotifier* localeChange_ = nullptr;

    DayContext* days_ = nullptr;
    DayTexts* texts_ = nullptr;
    Navigation* navigation_ = nullptr;
    Selection* selection_ = nullptr;
};

}  // namespace daybrook
