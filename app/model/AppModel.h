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
#include "model/DayContext.h"
#include "model/DayLabels.h"
#include "model/DayTexts.h"
#include "model/DaysOff.h"
#include "model/EventTimeStyle.h"
#include "model/InputBound.h"
#include "model/Navigation.h"
#include "model/PanelContent.h"
#include "model/Preferences.h"
#include "model/SchedulingPanel.h"
#include "model/Selection.h"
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
    Q_PROPERTY(daybrook::Navigation* navigation READ navigation CONSTANT)
    Q_PROPERTY(daybrook::Selection* selection READ selection CONSTANT)
    Q_PROPERTY(double today READ today NOTIFY todayChanged)
    Q_PROPERTY(QString todayKey READ todayKey NOTIFY todayChanged)
    Q_PROPERTY(daybrook::EventHub* events READ events CONSTANT)
    Q_PROPERTY(daybrook::WeatherHub* weather READ weather CONSTANT)

    Q_PROPERTY(daybrook::Preferences* preferences READ preferences CONSTANT)
    Q_PROPERTY(daybrook::DaysOff* daysOff READ daysOff CONSTANT)
    // The scheduling input and what the panel shows.
    Q_PROPERTY(daybrook::SchedulingPanel* panel READ panel CONSTANT)

    Q_PROPERTY(int focusMinute READ focusMinute WRITE setFocusMinute NOTIFY focusMinuteChanged)

    // The date and event texts the views share.
    Q_PROPERTY(daybrook::DayTexts* texts READ texts CONSTANT)
    Q_PROPERTY(QString zoneCopyFormatID READ zoneCopyFormatIDText WRITE setZoneCopyFormatIDText
                   NOTIFY zoneCopyFormatIDChanged)
    Q_PROPERTY(QString zoneClockState READ zoneClockState NOTIFY zoneTextsChanged)
    Q_PROPERTY(QVariantList zoneRows READ zoneRowItems NOTIFY zoneTextsChanged)
    Q_PROPERTY(QString zonesCopyText READ zonesCopyTextOrEmpty NOTIFY zoneTextsChanged)
    Q_PROPERTY(QVariantList zoneCopyFormats READ zoneCopyFormatItems NOTIFY zoneTextsChanged)
    Q_PROPERTY(QVariantList copyRows READ focusCopyRows NOTIFY copyTextsChanged)
    Q_PROPERTY(QVariantList copyLanguageEntries READ copyLanguageItems NOTIFY copyTextsChanged)
    Q_PROPERTY(QString copyLanguagesSummary READ copyLanguagesSummary NOTIFY copyTextsChanged)

    Q_PROPERTY(QString baseZoneID READ baseZoneIDText NOTIFY baseZoneIDChanged)
    Q_PROPERTY(bool readsSecondOccurrence READ readsSecondOccurrence WRITE setReadsSecondOccurrence
                   NOTIFY readsSecondOccurrenceChanged)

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

    bool persistsZones() const { return persistsZones_; }
    bool persistsCopyLocales() const { return persistsCopyLocales_; }
    bool persistsCopyFormats() const { return persistsCopyFormats_; }

    DayContext* days() const { return days_; }
    Navigation* navigation() const { return navigation_; }
    Selection* selection() const { return selection_; }
    Instant today() const { return days_->today(); }
    QString todayKey() const { return days_->todayKey(); }
    const Calendar& calendar() const { return days_->calendar(); }
    const WeekGrid& grid() const { return days_->grid(); }

    Preferences* preferences() const { return preferences_; }
    DaysOff* daysOff() const { return daysOff_; }
    SchedulingPanel* panel() const { return panel_; }
    DayTexts* texts() const { return texts_; }

    // Each assignment writes its list (subject to the persistence switches); observers hear
    // only of a new value.
    void setZoneList(ZoneList value);
    void setCopyLocales(CopyLocaleList value);
    void setCopyFormats(CopyFormatStore value);

    const ZoneList& zoneList() const { return zoneList_; }
    const CopyLocaleList& copyLocales() const { return copyLocales_; }
    const CopyFormatStore& copyFormats() const { return copyFormats_; }

    int focusMinute() const { return focusMinute_; }
    void setFocusMinute(int minute);

    Q_INVOKABLE void copyOccurrence(const QString& occurrenceID) const;

    // Copy languages, copy formats and places: each call writes its list, also when the list
    // refused the change.
    Q_INVOKABLE void toggleCopyLocale(const QString& id);
    Q_INVOKABLE void addCopyLocale(const QString& id);
    Q_INVOKABLE void removeCopyLocale(const QString& id);
    void moveCopyLocales(const std::set<std::size_t>& fromOffsets, std::size_t toOffset);
    Q_INVOKABLE void moveCopyLocales(const QList<int>& fromOffsets, int toOffset);
    // Without an id a new pattern format is added; true when the list took the pattern.
    bool saveCopyFormat(const std::optional<std::string>& id, const QString& pattern);
    Q_INVOKABLE bool saveCopyFormat(const QString& id, const QString& pattern);
    Q_INVOKABLE void removeCopyFormat(const QString& id);
    void moveCopyFormats(bool timed, const std::set<std::size_t>& fromOffsets,
                         std::size_t toOffset);
    Q_INVOKABLE void moveCopyFormats(bool timed, const QList<int>& fromOffsets, int toOffset);
    Q_INVOKABLE void addZone(const QString& id);
    Q_INVOKABLE void removeZone(const QString& id);
    void moveZones(const std::set<std::size_t>& fromOffsets, std::size_t toOffset);
    Q_INVOKABLE void moveZones(const QList<int>& fromOffsets, int toOffset);
    Q_INVOKABLE void resetZoneClock();

    // Time-zone rows and the zone clock.
    const std::optional<std::string>& zoneCopyFormatID() const { return zoneCopyFormatID_; }
    void setZoneCopyFormatID(std::optional<std::string> id);
    QString zoneCopyFormatIDText() const;
    void setZoneCopyFormatIDText(const QString& id);
    Zone baseZone() const;
    ZoneMoment zoneClockMoment() const;
    std::optional<Instant> zoneClockInstant() const;
    std::vector<ZoneRowContent> zoneRows() const;
    QString zoneTimeText(const ZoneReading& reading) const;
    QString copyLine(const ZoneReading& reading) const;
    std::optional<CopyFormat> zoneCopyFormat() const;
    QString zoneCopyLine(const CopyFormat& format) const;
    std::optional<QString> zonesCopyText() const;
    std::optional<QString> placeCopyText(const Zone& zone) const;
    Q_INVOKABLE QString placeCopyText(const QString& zoneID) const;
    // The date of an offset change and the zone's offsets just before and at it.
    std::array<QString, 3> clockChangeTexts(Instant at, const Zone& zone) const;
    // Moves the clock by whole minutes within 00:00 … 23:45.
    Q_INVOKABLE void shiftZoneClock(int minutes);
    // Sets the clock to the nearest half hour within 00:00 … 23:30.
    Q_INVOKABLE void setZoneClock(double minutes);
    // A time of day, free of any zone or daylight saving.
    Q_INVOKABLE QString clockText(int minute) const;
    QString shortDayText(const DayKey& day) const;
    QString longDayText(const DayKey& day) const;
    QString zoneClockState() const;
    QVariantList zoneRowItems() const;
    QString zonesCopyTextOrEmpty() const { return zonesCopyText().value_or(QString()); }
    QVariantList zoneCopyFormatItems() const;

    // Copy texts.
    std::vector<std::string> selectedCopyLocales() const;
    std::string copyLocale(const std::string& id) const;
    std::vector<CopyLocaleList::Entry> copyLanguageEntries() const;
    QString languageName(const std::string& id, const std::vector<std::string>& among) const;
    QString copyLanguagesSummary() const;
    std::vector<CopyRowContent> copyRows(Instant date) const;
    QString copyText(const std::vector<Instant>& dates) const;
    QString copyText(Instant lower, Instant upper) const;
    // A sample line of the format; without a locale the first of the model locale, the copy
    // languages, "ja_JP" and "en_US" that writes one.
    QString previewLine(const CopyFormat& format,
                        const std::optional<std::string>& locale = std::nullopt) const;
    Instant previewInstant() const;
    // The day-of-the-year phrase in the locale's language, from the translation shipped
    // for that language; English without one; nothing for other languages.
    static std::optional<std::string> dayOfYearText(int dayNumber, const std::string& locale);
    CopyComposer makeCopyComposer() const;
    QVariantList focusCopyRows() const;
    QVariantList copyLanguageItems() const;
    Q_INVOKABLE QString copyTextOfDays(const QStringList& days) const;
    Q_INVOKABLE QString copyTextOfRange(const QString& from, const QString& through) const;
    Q_INVOKABLE QString previewLine(const QString& formatID, const QString& locale) const;
    // Replaces the clipboard with the text.
    Q_INVOKABLE void copyToPasteboard(const QString& text) const;
    // The clipboard's plain text, for "Paste and Check Dates".
    Q_INVOKABLE QString pasteboardText() const;

    // Staging of a demonstration run from the "demo…" keys, once, at the end of start-up.
    void applyDemoSettings();
    void setBaseZone(std::optional<std::string> id);
    const std::optional<std::string>& baseZoneID() const { return baseZoneID_; }
    bool readsSecondOccurrence() const { return readsSecondOccurrence_; }
    void setReadsSecondOccurrence(bool reads);
    QString baseZoneIDText() const;
    // Empty for the calendar's own zone.
    Q_INVOKABLE void setBaseZoneID(const QString& id);

    // Readings of typed text (AppModelReadings.cpp).
    // The two explanation texts of a reading of typed text: how it was read (a base text
    // stands for the selected day when given) and what was assumed, up to two lines.
    QString readingText(const DateCandidate& candidate,
                        const std::optional<QString>& baseText = std::nullopt) const;
    std::optional<QString> noteText(const DateCandidate& candidate) const;

Q_SIGNALS:
    void todayChanged();
    void calendarChanged();
    void gridChanged();
    void zoneListChanged();
    void copyLocalesChanged();
    void copyFormatsChanged();
    void focusMinuteChanged();

    void zoneCopyFormatIDChanged();
    void zoneTextsChanged();
    void copyTextsChanged();

    void baseZoneIDChanged();
    void readsSecondOccurrenceChanged();

private:
    // Days off, lists, zones and texts.
    void connectDerivedTexts();
    void writeZoneList();
    void writeCopyLocales();
    void writeCopyFormats();
    Calendar zoneCalendar(const Zone& zone) const;
    Calendar fixedGMTCalendar() const;
    QString zoneTextOf(Instant at, const Zone& zone, const char* skeleton) const;
    void stageLists();
    void stageTimeAndFlags();
    void stageFocusAndInput();
    void stageEventsAndPanels();
    void stageEditor();
    void stageDuplicate(const Occurrence* first);

    void readFixedToday();
    DaysOff::Surroundings daysOffSurroundings();
    void readPlacesAndCopyLists();
    // Today in the calendar: the fixed demonstration day, or the real one.
    Instant todayIn(const Calendar& calendar) const;
    Instant currentToday() const;
    void listenToSystem();
    WeatherHub* makeWeatherHub();

    // Stores the value, telling the observers only of a new one; true when it was new.
    template <typename T>
    bool assign(T& field, T value, void (AppModel::*changed)());
    void deriveViewState();
    std::optional<Instant> dateOfKey(const QString& dayKey) const;
    QString keyOf(Instant date) const;

    AppPlatform platform_;
    Preferences* preferences_ = nullptr;
    DaysOff* daysOff_ = nullptr;
    SchedulingPanel* panel_ = nullptr;
    QString directory_;
    std::optional<DayKey> fixedToday_;
    EventHub* events_ = nullptr;
    WeatherHub* weather_ = nullptr;
    DayChangeNotifier* dayChange_ = nullptr;
    LocaleChangeNotifier* localeChange_ = nullptr;

    bool persistsZones_ = true;
    bool persistsCopyLocales_ = true;
    bool persistsCopyFormats_ = true;

    DayContext* days_ = nullptr;
    DayTexts* texts_ = nullptr;
    Navigation* navigation_ = nullptr;
    Selection* selection_ = nullptr;

    ZoneList zoneList_;
    CopyLocaleList copyLocales_;
    CopyFormatStore copyFormats_;

    int focusMinute_ = 0;

    std::optional<std::string> zoneCopyFormatID_;

    std::optional<std::string> baseZoneID_;
    bool readsSecondOccurrence_ = false;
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
