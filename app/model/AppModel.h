#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include "AppPlatform.h"
#include "days/AppCalendar.h"
#include "days/Calendar.h"
#include "days/DayKey.h"
#include "days/DayOffLookup.h"
#include "days/DaySpan.h"
#include "days/FlagStore.h"
#include "days/SelectionHistory.h"
#include "days/ViewMode.h"
#include "days/WeekGrid.h"
#include "days/ZoneList.h"
#include "days/ZoneMoment.h"
#include "ics/Occurrence.h"
#include "model/CopySupport.h"
#include "model/CopyTexts.h"
#include "model/DayContext.h"
#include "model/DayLabels.h"
#include "model/DayTexts.h"
#include "model/DaysOff.h"
#include "model/EventTimeStyle.h"
#include "model/InputBound.h"
#include "model/PanelContent.h"
#include "model/Places.h"
#include "model/Preferences.h"
#include "model/SchedulingPanel.h"
#include "model/ViewStyle.h"
#include "model/ZoneSupport.h"
#include "text/CopyComposer.h"
#include "text/CopyFormat.h"
#include "text/DateQuery.h"
#include "text/RelativeOffset.h"

namespace daybrook {

class EventHub;
class WeatherHub;
class DayChangeNotifier;
class LocaleChangeNotifier;
struct Occurrence;

// The one object that holds the interface state. It owns the user's preferences and the event
// service, is made once, starts itself from the saved preferences and the data folder, and
// follows the system's day and locale. Everything runs on the GUI thread.
//
// Observation rule: assigning a field notifies only when the value differs from the present
// one; a field's change action runs on every assignment.
class AppModel : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("events/EventHub.h")
    Q_MOC_INCLUDE("weather/WeatherHub.h")

    Q_PROPERTY(daybrook::DayContext* days READ days CONSTANT)
    Q_PROPERTY(double today READ today NOTIFY todayChanged)
    Q_PROPERTY(QString todayKey READ todayKey NOTIFY todayChanged)
    Q_PROPERTY(double focusDate READ focusDate NOTIFY focusDateChanged)
    Q_PROPERTY(double visibleMonth READ visibleMonth NOTIFY visibleMonthChanged)
    Q_PROPERTY(int visibleYear READ visibleYear WRITE setVisibleYear NOTIFY visibleYearChanged)
    Q_PROPERTY(daybrook::EventHub* events READ events CONSTANT)
    Q_PROPERTY(daybrook::WeatherHub* weather READ weather CONSTANT)

    Q_PROPERTY(daybrook::Preferences* preferences READ preferences CONSTANT)
    Q_PROPERTY(daybrook::DaysOff* daysOff READ daysOff CONSTANT)
    // The scheduling input and what the panel shows.
    Q_PROPERTY(daybrook::SchedulingPanel* panel READ panel CONSTANT)

    // The date and event texts the views share.
    Q_PROPERTY(daybrook::DayTexts* texts READ texts CONSTANT)
    Q_PROPERTY(daybrook::CopyTexts* copyTexts READ copyTexts CONSTANT)
    Q_PROPERTY(daybrook::Places* places READ places CONSTANT)

    // Navigation and history. Days cross as day keys ("2025-06-18").
    Q_PROPERTY(QString focusKey READ focusKey NOTIFY focusDateChanged)
    Q_PROPERTY(QString rangeAnchorKey READ rangeAnchorKey WRITE setRangeAnchorKey NOTIFY
                   rangeAnchorChanged)
    Q_PROPERTY(QString visibleMonthKey READ visibleMonthKey WRITE setVisibleMonthKey NOTIFY
                   visibleMonthChanged)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY historyChanged)
    Q_PROPERTY(bool canGoForward READ canGoForward NOTIFY historyChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)

    // Selected range and flags.
    Q_PROPERTY(bool hasSelectedRange READ hasSelectedRange NOTIFY selectedRangeChanged)
    Q_PROPERTY(QString rangeStartKey READ rangeStartKey NOTIFY selectedRangeChanged)
    Q_PROPERTY(QString rangeEndKey READ rangeEndKey NOTIFY selectedRangeChanged)
    // The counts of the selected range (days, weekdays, excludedHolidays,
    // holidaysIncomplete); empty without a range.
    Q_PROPERTY(QVariantMap selectedSpan READ selectedSpan NOTIFY selectedSpanChanged)
    // The flagged days as day keys, ascending.
    Q_PROPERTY(QStringList flaggedDays READ flaggedDayKeys NOTIFY flagsChanged)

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

    bool persistsFlags() const { return persistsFlags_; }

    DayContext* days() const { return days_; }
    Instant today() const { return days_->today(); }
    QString todayKey() const { return days_->todayKey(); }
    const Calendar& calendar() const { return days_->calendar(); }
    const WeekGrid& grid() const { return days_->grid(); }
    Instant focusDate() const { return focusDate_; }
    const std::optional<Instant>& rangeAnchor() const { return rangeAnchor_; }
    Instant visibleMonth() const { return visibleMonth_; }
    // A different month loads the event window around it.
    void setVisibleMonth(Instant month);
    int visibleYear() const { return visibleYear_; }
    void setVisibleYear(int year);
    const SelectionHistory& history() const { return history_; }

    Preferences* preferences() const { return preferences_; }
    DaysOff* daysOff() const { return daysOff_; }
    SchedulingPanel* panel() const { return panel_; }
    DayTexts* texts() const { return texts_; }
    CopyTexts* copyTexts() const { return copyTexts_; }
    Places* places() const { return places_; }

    const FlagStore& flags() const { return flags_; }

    // Staging of a demonstration run from the "demo…" keys, once, at the end of start-up.
    void applyDemoSettings();
    // Navigation and history (AppModelNavigation.cpp).
    // Makes the day of the date the focus; nothing when it already is.
    void select(Instant date, bool recordHistory);
    // Brings the focus into view: its month and year, and the shown calendar view scrolls there.
    Q_INVOKABLE void reveal();
    // Moves by the view mode's unit, from what is shown when the focus lies elsewhere.
    Q_INVOKABLE void step(int count);
    Q_INVOKABLE void moveToRow(int row);
    Q_INVOKABLE void goBack();
    Q_INVOKABLE void goForward();
    // Today, freshly read, selected and revealed; any range ends.
    Q_INVOKABLE void goToToday();
    void extendRange(Instant to);
    void setRangeAnchor(std::optional<Instant> anchor);
    QString title() const { return title_; }
    bool canGoBack() const { return history_.canGoBack(); }
    bool canGoForward() const { return history_.canGoForward(); }

    QString focusKey() const;
    QString rangeAnchorKey() const;
    void setRangeAnchorKey(const QString& dayKey);
    QString visibleMonthKey() const;
    // Any day of the month; the month's first day is stored.
    void setVisibleMonthKey(const QString& dayKey);
    Q_INVOKABLE void selectDay(const QString& dayKey, bool recordHistory = true);
    // A shift-click on a day.
    Q_INVOKABLE void extendRangeToDay(const QString& dayKey);
    Q_INVOKABLE int focusRow() const;

    // Readings of typed text (AppModelReadings.cpp).
    // The two explanation texts of a reading of typed text: how it was read (a base text
    // stands for the selected day when given) and what was assumed, up to two lines.
    QString readingText(const DateCandidate& candidate,
                        const std::optional<QString>& baseText = std::nullopt) const;
    std::optional<QString> noteText(const DateCandidate& candidate) const;

    // Selected range and flags (AppModelRange.cpp).
    struct DateRange {
        Instant lower = 0;
        Instant upper = 0;
        bool operator==(const DateRange&) const = default;
    };
    std::optional<DateRange> selectedRange() const;
    std::vector<Instant> days(const DateRange& range) const;
    std::vector<Instant> days(Instant from, int count) const;
    // Empty past 366 days.
    std::vector<Instant> selectedDays(bool weekdaysOnly) const;
    bool isWorkday(Instant date) const;
    DaySpan daySpan(Instant from, Instant to) const;
    bool isBeyondHolidayTable(Instant date) const;
    void toggleFlag(Instant date);
    void flag(const std::vector<Instant>& dates);
    void unflag(const std::vector<Instant>& dates);
    void clearFlags();
    std::vector<Instant> flaggedDates() const;
    // Writes the whole set under "flaggedDays" while flags persist.
    void saveFlags();

    bool hasSelectedRange() const { return selectedRange().has_value(); }
    QString rangeStartKey() const;
    QString rangeEndKey() const;
    QStringList flaggedDayKeys() const;
    QVariantMap selectedSpan() const;
    Q_INVOKABLE QVariantMap daySpanBetween(const QString& fromKey, const QString& toKey) const;
    Q_INVOKABLE QStringList daysFrom(const QString& dayKey, int count) const;
    Q_INVOKABLE QStringList selectedDayKeys(bool weekdaysOnly) const;
    Q_INVOKABLE bool isWorkdayKey(const QString& dayKey) const;
    Q_INVOKABLE bool isBeyondHolidayTableKey(const QString& dayKey) const;
    Q_INVOKABLE void toggleFlagDay(const QString& dayKey);
    Q_INVOKABLE void flagDays(const QStringList& dayKeys);
    Q_INVOKABLE void unflagDays(const QStringList& dayKeys);
    Q_INVOKABLE void flagSelectedDays(bool weekdaysOnly);
    Q_INVOKABLE void unflagSelectedDays();
    Q_INVOKABLE void removeAllFlags() { clearFlags(); }
    Q_INVOKABLE bool isFlagged(const QString& dayKey) const;

Q_SIGNALS:
    void todayChanged();
    void calendarChanged();
    void gridChanged();
    void focusDateChanged();
    void visibleMonthChanged();
    void visibleYearChanged();
    void historyChanged();
    void flagsChanged();
    // The shown calendar view scrolls to the visible month or year.
    void revealRequested();

    void rangeAnchorChanged();
    void titleChanged();

    void selectedRangeChanged();
    void selectedSpanChanged();

private:
    // Shows the day the history stepped to (none at either end), without recording it again.
    void showHistoryDay(const std::optional<DayKey>& day);
    // Days off, lists, zones and texts.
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
    Instant todayIn(const Calendar& calendar) const;
    Instant currentToday() const;
    void listenToSystem();
    WeatherHub* makeWeatherHub();

    // Stores the value, telling the observers only of a new one; true when it was new.
    template <typename T>
    bool assign(T& field, T value, void (AppModel::*changed)());
    void deriveViewState();
    // The focus aligns with what the month or year view showed when leaving it.
    void followMode(ViewMode previous);
    void alignFocusToVisibleMonth();
    void alignFocusToVisibleYear();
    void setFocusDate(Instant day);
    void changeFlags(const std::function<void(FlagStore&)>& change);
    void refreshTitle();
    std::optional<Instant> dateOfKey(const QString& dayKey) const;
    std::vector<Instant> datesOfKeys(const QStringList& dayKeys) const;
    QString keyOf(Instant date) const;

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

    bool persistsFlags_ = true;

    DayContext* days_ = nullptr;
    DayTexts* texts_ = nullptr;
    Instant focusDate_ = 0;
    std::optional<Instant> rangeAnchor_;
    Instant visibleMonth_ = 0;
    int visibleYear_ = 0;
    SelectionHistory history_{DayKey(), 100};

    FlagStore flags_;

    QString title_;
};

template <typename T>
bool AppModel::assign(T& field, T value, void (AppModel::*changed)()) {
    if (field == value) {
        field = std::move(value);
        return false;
    }
    field = std::move(value);
    Q_EMIT(this->*changed)();
    return true;
}

}  // namespace daybrook
