#pragma once

#include <memory>
#include <optional>
#include <set>

#include <QObject>
#include <QString>

#include "AppCalendar.h"
#include "AppPlatform.h"
#include "Calendar.h"
#include "CopyComposer.h"
#include "CopyFormat.h"
#include "DayKey.h"
#include "DayOffLookup.h"
#include "FlagStore.h"
#include "SelectionHistory.h"
#include "ViewMode.h"
#include "ViewStyle.h"
#include "WeekGrid.h"
#include "ZoneList.h"

namespace daybrook {

class EventHub;
class DayChangeNotifier;
class LocaleChangeNotifier;

// The one object that holds the interface state and the user's preferences. It is made once,
// starts itself from the saved preferences and the data folder, owns the event service, and
// follows the system's day and locale. Everything runs on the GUI thread.
//
// Observation rule: assigning a field notifies only when the value differs from the present
// one; a field's change action runs on every assignment.
// Why the user's days off cannot be edited: a days-off file of a later format version, or one
// that cannot be read.
enum class DaysOffProblem { newer, unreadable };

class AppModel : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("EventHub.h")

    Q_PROPERTY(double today READ today NOTIFY todayChanged)
    Q_PROPERTY(QString todayKey READ todayKey NOTIFY todayChanged)
    Q_PROPERTY(double focusDate READ focusDate NOTIFY focusDateChanged)
    Q_PROPERTY(double visibleMonth READ visibleMonth NOTIFY visibleMonthChanged)
    Q_PROPERTY(int visibleYear READ visibleYear WRITE setVisibleYear NOTIFY visibleYearChanged)
    Q_PROPERTY(daybrook::EventHub* events READ events CONSTANT)

    Q_PROPERTY(QString weekStart READ weekStartName NOTIFY weekStartChanged)
    Q_PROPERTY(
        QString adjacentMonthStyle READ adjacentMonthStyleName NOTIFY adjacentMonthStyleChanged)
    Q_PROPERTY(QString mode READ modeName NOTIFY modeChanged)
    Q_PROPERTY(bool dayShowsTimeline READ dayShowsTimeline NOTIFY dayShowsTimelineChanged)
    Q_PROPERTY(bool weekShowsTimeline READ weekShowsTimeline NOTIFY weekShowsTimelineChanged)
    Q_PROPERTY(QString dayStyle READ dayStyleName NOTIFY dayStyleChanged)
    Q_PROPERTY(double agendaHeight READ agendaHeight NOTIFY agendaHeightChanged)
    Q_PROPERTY(double hourHeight READ hourHeight NOTIFY hourHeightChanged)
    Q_PROPERTY(bool monthContinuous READ monthContinuous NOTIFY monthContinuousChanged)
    Q_PROPERTY(int monthRowLevel READ monthRowLevel NOTIFY monthRowLevelChanged)
    Q_PROPERTY(QString weekStyle READ weekStyleName NOTIFY weekStyleChanged)
    Q_PROPERTY(double listSpacing READ listSpacing NOTIFY listSpacingChanged)
    Q_PROPERTY(bool flagsDuplicateDates READ flagsDuplicateDates NOTIFY flagsDuplicateDatesChanged)
    Q_PROPERTY(bool showsWeather READ showsWeather NOTIFY showsWeatherChanged)
    Q_PROPERTY(bool showsWeekNumbers READ showsWeekNumbers NOTIFY showsWeekNumbersChanged)
    Q_PROPERTY(bool showsHolidays READ showsHolidays NOTIFY showsHolidaysChanged)
    Q_PROPERTY(bool showsInspector READ showsInspector NOTIFY showsInspectorChanged)
    Q_PROPERTY(bool showsTimeZones READ showsTimeZones NOTIFY showsTimeZonesChanged)
    Q_PROPERTY(QString zoneLabelStyle READ zoneLabelStyleName NOTIFY zoneLabelStyleChanged)

    Q_PROPERTY(QString daysOffProblem READ daysOffProblemName NOTIFY daysOffProblemChanged)
    Q_PROPERTY(bool daysOffSaveFailed READ daysOffSaveFailed NOTIFY daysOffSaveFailedChanged)
    Q_PROPERTY(int revealToken READ revealToken NOTIFY revealTokenChanged)
    Q_PROPERTY(int focusMinute READ focusMinute WRITE setFocusMinute NOTIFY focusMinuteChanged)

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
    // The minute of the day of the instant in the zone, rounded to the half hour, at most
    // 23:30 (1410).
    static int clockMinute(Instant at, const Zone& zone);

    // Follows the real day, or stays on the fixed demonstration day.
    void refreshToday();
    // Rebuilds the calendar from the week start (and the system's current locale) and
    // brings what depends on it up to date.
    void applyWeekStart();
    // Reads every days-off file of the data folder and takes the first usable one as the
    // user's own.
    void loadDaysOff();
    void rebuildDayOffLookup();

    Defaults& defaults() const { return *platform_.defaults; }
    const Clock& clock() const { return *platform_.clock; }
    const QString& directory() const { return directory_; }
    EventHub* events() const { return events_; }
    const std::optional<DayKey>& fixedToday() const { return fixedToday_; }
    const AppCalendarStore& calendarStore() const { return *calendarStore_; }

    bool persistsFlags() const { return persistsFlags_; }
    bool persistsZones() const { return persistsZones_; }
    bool persistsCopyLocales() const { return persistsCopyLocales_; }
    bool persistsCopyFormats() const { return persistsCopyFormats_; }
    bool persistsDaysOff() const { return persistsDaysOff_; }
    bool persistsAgendaHeight() const { return persistsAgendaHeight_; }

    Instant today() const { return today_; }
    QString todayKey() const;
    const Calendar& calendar() const { return calendar_; }
    const WeekGrid& grid() const { return *grid_; }
    Instant focusDate() const { return focusDate_; }
    const std::optional<Instant>& rangeAnchor() const { return rangeAnchor_; }
    Instant visibleMonth() const { return visibleMonth_; }
    int visibleYear() const { return visibleYear_; }
    void setVisibleYear(int year);
    const SelectionHistory& history() const { return history_; }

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

    const FlagStore& flags() const { return flags_; }

    const std::optional<AppCalendar>& daysOffCalendar() const { return daysOffCalendar_; }
    // Assigning rebuilds the day-off lookup, every time.
    void setDaysOffCalendar(std::optional<AppCalendar> calendar);
    const std::optional<DaysOffProblem>& daysOffProblem() const { return daysOffProblem_; }
    QString daysOffProblemName() const;
    bool daysOffSaveFailed() const { return daysOffSaveFailed_; }
    const std::vector<AppCalendar>& otherDayOffCalendars() const { return otherDayOffCalendars_; }
    const std::optional<std::string>& daysOffFileName() const { return daysOffFileName_; }
    const std::optional<int64_t>& daysOffUpgradedFrom() const { return daysOffUpgradedFrom_; }
    const DayOffLookup& dayOffLookup() const { return dayOffLookup_; }

    const ZoneList& zoneList() const { return zoneList_; }
    const CopyLocaleList& copyLocales() const { return copyLocales_; }
    const CopyFormatStore& copyFormats() const { return copyFormats_; }

    int revealToken() const { return revealToken_; }
    int focusMinute() const { return focusMinute_; }
    void setFocusMinute(int minute);

Q_SIGNALS:
    void todayChanged();
    void calendarChanged();
    void gridChanged();
    void focusDateChanged();
    void visibleMonthChanged();
    void visibleYearChanged();
    void historyChanged();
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
    void flagsChanged();
    void daysOffCalendarChanged();
    void daysOffProblemChanged();
    void daysOffSaveFailedChanged();
    void dayOffLookupChanged();
    void zoneListChanged();
    void copyLocalesChanged();
    void copyFormatsChanged();
    void revealTokenChanged();
    void focusMinuteChanged();

private:
    void readViewPreferences();
    void readFixedToday();
    void readPlacesAndCopyLists();
    bool skipsLoadingDaysOff() const;
    void setDaysOffProblem(std::optional<DaysOffProblem> problem);
    Instant currentToday() const;
    void setToday(Instant day);
    void setCalendar(Calendar calendar);
    void setGrid(WeekGrid grid);
    void listenToSystem();

    AppPlatform platform_;
    QString directory_;
    std::optional<DayKey> fixedToday_;
    std::unique_ptr<AppCalendarStore> calendarStore_;
    EventHub* events_ = nullptr;
    DayChangeNotifier* dayChange_ = nullptr;
    LocaleChangeNotifier* localeChange_ = nullptr;

    bool persistsFlags_ = true;
    bool persistsZones_ = true;
    bool persistsCopyLocales_ = true;
    bool persistsCopyFormats_ = true;
    bool persistsDaysOff_ = true;
    bool persistsAgendaHeight_ = true;

    Instant today_ = 0;
    Calendar calendar_;
    // Always present after start-up; optional only because a grid needs its calendar.
    std::optional<WeekGrid> grid_;
    Instant focusDate_ = 0;
    std::optional<Instant> rangeAnchor_;
    Instant visibleMonth_ = 0;
    int visibleYear_ = 0;
    SelectionHistory history_{DayKey(), 100};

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

    FlagStore flags_;

    std::optional<AppCalendar> daysOffCalendar_;
    std::optional<DaysOffProblem> daysOffProblem_;
    bool daysOffSaveFailed_ = false;
    std::vector<AppCalendar> otherDayOffCalendars_;
    std::optional<std::string> daysOffFileName_;
    std::optional<int64_t> daysOffUpgradedFrom_;
    DayOffLookup dayOffLookup_{std::nullopt, {}};

    ZoneList zoneList_;
    CopyLocaleList copyLocales_;
    CopyFormatStore copyFormats_;

    int revealToken_ = 0;
    int focusMinute_ = 0;
};

}  // namespace daybrook
