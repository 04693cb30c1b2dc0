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
#include "model/EventTimeStyle.h"
#include "model/InputBound.h"
#include "model/PanelContent.h"
#include "model/Places.h"
#include "model/Preferences.h"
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
// Why the user's days off cannot be edited: a days-off file of a later format version, or one
// that cannot be read.
enum class DaysOffProblem { newer, unreadable };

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

    Q_PROPERTY(QString daysOffProblem READ daysOffProblemName NOTIFY daysOffProblemChanged)
    Q_PROPERTY(bool daysOffSaveFailed READ daysOffSaveFailed NOTIFY daysOffSaveFailedChanged)

    Q_PROPERTY(daybrook::CopyTexts* copyTexts READ copyTexts CONSTANT)
    Q_PROPERTY(daybrook::Places* places READ places CONSTANT)

    // Days off and the shared texts. Per-day texts are calls: a view
    // names `dayTextsRevision` in the same binding so that it is evaluated again.
    Q_PROPERTY(int dayTextsRevision READ dayTextsRevision NOTIFY dayTextsRevisionChanged)
    Q_PROPERTY(bool canAddDayOff READ canAddDayOff NOTIFY canAddDayOffChanged)
    Q_PROPERTY(QVariantList upcomingDaysOff READ upcomingDaysOff NOTIFY dayTextsRevisionChanged)
    Q_PROPERTY(QVariantList pastDaysOff READ pastDaysOff NOTIFY dayTextsRevisionChanged)
    // Panel and editor routing.
    Q_PROPERTY(QString panelKind READ panelKind NOTIFY panelChanged)
    Q_PROPERTY(QVariantList panelCandidates READ panelCandidates NOTIFY panelChanged)
    Q_PROPERTY(daybrook::PanelVerificationItem panelVerification READ panelVerification NOTIFY
                   panelChanged)
    Q_PROPERTY(int panelWeekday READ panelWeekday NOTIFY panelChanged)
    Q_PROPERTY(daybrook::EditorPageItem editorPage READ editorPage NOTIFY panelChanged)
    // Day key → mark name ("match", "mismatch", "info", "relative", "candidate"), duplicate
    // targets laid over the panel's marks as candidates.
    Q_PROPERTY(QVariantMap dayMarks READ dayMarks NOTIFY dayMarksChanged)
    Q_PROPERTY(QStringList duplicateTargets READ duplicateTargetKeys NOTIFY duplicateTargetsChanged)
    Q_PROPERTY(bool isPickingDuplicateDates READ isPickingDuplicateDates NOTIFY panelChanged)
    Q_PROPERTY(bool returnsToSettings READ returnsToSettings NOTIFY returnsToSettingsChanged)
    Q_PROPERTY(bool returnsToSearch READ returnsToSearch NOTIFY returnsToSearchChanged)
    Q_PROPERTY(
        bool isFlagFilterOn READ isFlagFilterOn WRITE setFlagFilter NOTIFY isFlagFilterOnChanged)
    Q_PROPERTY(
        bool showsImporter READ showsImporter WRITE setShowsImporter NOTIFY showsImporterChanged)

    // Navigation and history. Days cross as day keys ("2025-06-18").
    Q_PROPERTY(QString focusKey READ focusKey NOTIFY focusDateChanged)
    Q_PROPERTY(QString rangeAnchorKey READ rangeAnchorKey WRITE setRangeAnchorKey NOTIFY
                   rangeAnchorChanged)
    Q_PROPERTY(QString visibleMonthKey READ visibleMonthKey WRITE setVisibleMonthKey NOTIFY
                   visibleMonthChanged)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY historyChanged)
    Q_PROPERTY(bool canGoForward READ canGoForward NOTIFY historyChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)

    // Scheduling input and search.
    Q_PROPERTY(QString inputText READ inputText WRITE setInputText NOTIFY inputTextChanged)
    // Only the input's first characters were read: the message was longer than the limit.
    Q_PROPERTY(bool inputIsCut READ inputIsCut NOTIFY inputIsCutChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)

    // Selected range and flags.
    Q_PROPERTY(bool hasSelectedRange READ hasSelectedRange NOTIFY selectedRangeChanged)
    Q_PROPERTY(QString rangeStartKey READ rangeStartKey NOTIFY selectedRangeChanged)
    Q_PROPERTY(QString rangeEndKey READ rangeEndKey NOTIFY selectedRangeChanged)
    // The counts of the selected range (days, weekdays, excludedHolidays,
    // holidaysIncomplete); empty without a range.
    Q_PROPERTY(QVariantMap selectedSpan READ selectedSpan NOTIFY selectedSpanChanged)
    // The flagged days as day keys, ascending.
    Q_PROPERTY(QStringList flaggedDays READ flaggedDayKeys NOTIFY flagsChanged)
    // Never shown: they only make a stacked time column as wide as its widest time.
    Q_PROPERTY(
        QStringList timeColumnSamples READ timeColumnSampleTexts NOTIFY dayTextsRevisionChanged)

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
    // Reads every days-off file of the data folder and takes the first usable one as the
    // user's own.
    void loadDaysOff();
    void rebuildDayOffLookup();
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
    const AppCalendarStore& calendarStore() const { return *calendarStore_; }

    bool persistsFlags() const { return persistsFlags_; }
    bool persistsDaysOff() const { return persistsDaysOff_; }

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
    CopyTexts* copyTexts() const { return copyTexts_; }
    Places* places() const { return places_; }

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

    // Date texts and day labels, in the model locale and calendar. Per-day calls from the
    // views take a day key ("2025-06-18"); an unreadable key gives the empty text.
    std::string modelLocaleID() const { return calendar().localeID(); }
    int dayTextsRevision() const { return dayTextsRevision_; }
    QString shortDateText(Instant date) const;
    QString dayMonthText(Instant date) const;
    QString fullDateText(Instant date) const;
    QString relativeDayText(Instant date) const;
    Q_INVOKABLE QString shortDateText(const QString& day) const;
    Q_INVOKABLE QString dayMonthText(const QString& day) const;
    Q_INVOKABLE QString fullDateText(const QString& day) const;
    Q_INVOKABLE QString relativeDayText(const QString& day) const;
    Q_INVOKABLE QString relativeDaysText(qint64 days) const;
    Q_INVOKABLE QString relativeWeeksText(qint64 weeks) const;
    // The allowed units alone are written; zero lengths are left out unless the day is the
    // only unit.
    QString durationText(const DurationComponents& components,
                         const std::set<Calendar::Unit>& units) const;
    Q_INVOKABLE QString daysDurationText(qint64 days) const;
    Q_INVOKABLE QString ordinalText(qint64 number) const;
    // The time of an occurrence on a day: "All Day", "9:00 AM – 10:00 AM", "From 9:00 PM" or
    // "Until 1:00 AM", in the model calendar's locale and zone.
    QString timeText(const Occurrence& occurrence, const DayKey& day) const;
    // Event texts (AppModelEventTexts.cpp).
    struct TimeLines {
        QString first;
        std::optional<QString> second;
        // The first line is the continuation arrow, drawn dimmer.
        bool firstIsArrow = false;
        bool operator==(const TimeLines&) const = default;
    };
    TimeLines timeLines(const Occurrence& occurrence, const DayKey& day) const;
    std::vector<QString> timeColumnSamples() const;
    QStringList timeColumnSampleTexts() const;
    // The start time when the occurrence is timed and starts on that day.
    std::optional<QString> startTimeText(const Occurrence& occurrence, const DayKey& day) const;
    // Title, date or date span, and time, for the pasteboard.
    QString copyText(const Occurrence& occurrence) const;
    // Opens the occurrence's details, or, while duplicate dates are chosen, marks or unmarks
    // the day (the occurrence's first day when none is given).
    void open(const Occurrence& occurrence, const std::optional<DayKey>& day);
    // An empty day key means the occurrence's first day; an unknown id does nothing.
    Q_INVOKABLE void open(const QString& occurrenceID, const QString& dayKey);
    // One event row as the views draw it: id, day, title, location, color, isRecurring,
    // timeText, timeFirst, timeSecond, timeFirstIsArrow.
    QVariantMap eventRowItem(const Occurrence& occurrence, const DayKey& day) const;
    // A colour's readable name: "Red" for "tomato"; a name off the palette as it stands.
    Q_INVOKABLE QString colorDisplayName(const QString& cssName) const;
    // The agenda's day title: abbreviated month, day and wide weekday in the locale's order.
    QString agendaDayText(Instant date) const;
    Q_INVOKABLE QVariantMap eventRowItem(const QString& occurrenceID, const QString& dayKey) const;
    std::vector<DayLabelLine> dayLabelLines(Instant date) const;
    std::optional<QString> dayLabelText(Instant date) const;
    // Lines as {id, text, entryID}; entryID is empty for lines the user cannot edit.
    Q_INVOKABLE QVariantList dayLabelLines(const QString& day) const;
    // Absent (undefined) when the day has no line.
    Q_INVOKABLE QVariant dayLabelText(const QString& day) const;
    // The entry's title, or "Day Off" when it has none.
    static QString displayTitle(const DayEntry& entry);

    // The user's days off.
    std::pair<Instant, Instant> dayOffSelection() const;
    bool canAddDayOff() const;
    Q_INVOKABLE bool addDayOff(const QString& title);
    Q_INVOKABLE void renameDayOff(const QString& id, const QString& title);
    Q_INVOKABLE void removeDayOff(const QString& id);
    void saveDaysOff(AppCalendar calendar);
    // Upcoming (ending today or later) and past entries, each oldest first.
    std::pair<std::vector<DayEntry>, std::vector<DayEntry>> dayOffSections() const;
    QVariantList upcomingDaysOff() const;
    QVariantList pastDaysOff() const;
    std::optional<std::pair<Instant, Instant>> dateRange(const DayEntry& entry) const;
    std::vector<DayEntry> editableDaysOff(Instant date) const;
    // Opens the user's day off on that day, or the page adding one over the selected range
    // when the day lies in it, else over the day alone.
    void openDayOffEditor(Instant date);
    Q_INVOKABLE void openDayOffEditor(const QString& day);
    // "Edit Day Off…" when the day has one of the user's own days off, else "Mark as Day Off…".
    Q_INVOKABLE QString dayOffMenuTitle(const QString& day) const;

    // Staging of a demonstration run from the "demo…" keys, once, at the end of start-up.
    void applyDemoSettings();
    // The repeat choice ("day" … "year") a staged new event starts with; empty for none.
    const QString& stagedRepeat() const { return stagedRepeat_; }
    // Panel and editor routing (AppModelPanel.cpp).
    const PanelContent& panel() const { return panel_; }
    const std::map<DayKey, DayMark>& marks() const { return marks_; }
    // Makes the content the panel and marks its days; showing what is shown changes nothing.
    void show(const PanelContent& content);
    void openEditor(const EditorPage& page);
    // Back to the page's parent, the event being written it was opened over, the settings page
    // or the search it came from, or the day.
    Q_INVOKABLE void closeEditor();
    // The event editor that the page opened over it returns to, while that page or one below it
    // is shown; null otherwise.
    const EditorPage* editorUnderPage() const;
    Q_INVOKABLE void toggleWeekdayPanel(int weekday);
    void setFlagFilter(bool on);
    bool isFlagFilterOn() const { return isFlagFilterOn_; }
    const std::optional<ViewMode>& modeBeforeFlagFilter() const { return modeBeforeFlagFilter_; }
    // Duplicate targets show as candidates above the panel's own mark.
    std::optional<DayMark> dayMark(Instant date) const;
    const std::set<DayKey>& duplicateTargets() const { return duplicateTargets_; }
    void setDuplicateTargets(std::set<DayKey> days);
    bool isPickingDuplicateDates() const;
    void toggleDuplicateTarget(Instant date);
    void addDuplicateTargets(const std::vector<Instant>& dates);
    void removeDuplicateTarget(const DayKey& day);
    void removeDuplicateTargets(const std::vector<DayKey>& days);
    bool returnsToSettings() const { return returnsToSettings_; }
    bool returnsToSearch() const { return returnsToSearch_; }
    bool showsImporter() const { return showsImporter_; }
    void setShowsImporter(bool shows);

    QString panelKind() const;
    QVariantList panelCandidates() const;
    PanelVerificationItem panelVerification() const;
    int panelWeekday() const;
    EditorPageItem editorPage() const;
    QVariantMap dayMarks() const;
    QStringList duplicateTargetKeys() const;
    Q_INVOKABLE void showDay();
    // Opens a page by its case name; `id` empty means none where the page takes an optional
    // one. Unknown names, and pages that need an identifier given none, are ignored.
    Q_INVOKABLE void openEditorPage(const QString& kind, const QString& id = QString(),
                                    bool fromList = false);
    // The event editor for "new" (a day key), "edit" or "duplicate" (an occurrence id).
    Q_INVOKABLE void openEventEditor(const QString& target, const QString& value);
    Q_INVOKABLE QString dayMarkOf(const QString& dayKey) const;
    Q_INVOKABLE void toggleDuplicateTargetDay(const QString& dayKey);
    Q_INVOKABLE void removeDuplicateTargetDay(const QString& dayKey);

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

    // Scheduling input and search (AppModelInput.cpp).
    const QString& inputText() const { return inputText_; }
    // A text equal to the present one (as canonically equivalent texts are) is only stored;
    // a different one is read again.
    void setInputText(const QString& text);
    static constexpr int inputReadLimit = InputBound::readLimit;
    static constexpr int inputFieldLimit = InputBound::fieldLimit;
    bool inputIsCut() const { return inputIsCut_; }
    // Reads the input's first characters against today, the focus day and the calendar and
    // shows the reading.
    void refreshPanel();
    DateQuery::Context queryContext() const;
    void accept(const DateCandidate& candidate);
    // Return in the scheduling field.
    Q_INVOKABLE void acceptFirstCandidate();
    Q_INVOKABLE void acceptCandidate(int index);
    // The two explanation texts of a reading of typed text: how it was read (a base text
    // stands for the selected day when given) and what was assumed, up to two lines.
    QString readingText(const DateCandidate& candidate,
                        const std::optional<QString>& baseText = std::nullopt) const;
    std::optional<QString> noteText(const DateCandidate& candidate) const;
    // The date's wide weekday ("Thursday") and its year alone ("2027"), in the calendar's
    // locale.
    QString weekdayText(Instant date) const;
    QString yearText(Instant date) const;
    // A quick step's spoken and hover text from its first term, always numeric ("in 1 week",
    // "1 month ago"); the step's own text when it has no term.
    QString stepHelpText(const RelativeOffset& offset) const;
    void jump(const RelativeOffset& offset);
    Q_INVOKABLE void jumpBy(int amount, const QString& unit);
    // A pasted or dropped message, line breaks made LF and cut to 4,000 characters.
    Q_INVOKABLE void checkDates(const QString& text);
    const QString& searchText() const { return searchText_; }
    void setSearchText(const QString& text);
    Q_INVOKABLE void beginSearch();
    void openSearchResult(const Occurrence& occurrence);
    Q_INVOKABLE void openSearchResultID(const QString& occurrenceID);
    Q_INVOKABLE void focusInput();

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
    void daysOffCalendarChanged();
    void daysOffProblemChanged();
    void daysOffSaveFailedChanged();
    void dayOffLookupChanged();
    // The shown calendar view scrolls to the visible month or year.
    void revealRequested();

    void dayTextsRevisionChanged();
    void canAddDayOffChanged();

    void panelChanged();
    void marksChanged();
    void dayMarksChanged();
    void duplicateTargetsChanged();
    // The panel left the focused day for other content: the scheduling panel comes into view.
    void expandRequested();
    void returnsToSettingsChanged();
    void returnsToSearchChanged();
    void isFlagFilterOnChanged();
    void modeBeforeFlagFilterChanged();
    void showsImporterChanged();

    void rangeAnchorChanged();
    void titleChanged();

    void inputTextChanged();
    void inputIsCutChanged();
    void searchTextChanged();
    // The scheduling panel puts the keyboard focus in its field, or in the search's.
    void inputFocusRequested();

    void selectedRangeChanged();
    void selectedSpanChanged();

private:
    // Shows the day the history stepped to (none at either end), without recording it again.
    void showHistoryDay(const std::optional<DayKey>& day);
    // Days off, lists, zones and texts.
    void connectDerivedTexts();
    void bumpDayTextsRevision();
    QVariantList dayOffItems(const std::vector<DayEntry>& entries) const;
    void stageDaysOff();
    void stageLists();
    void stageTimeAndFlags();
    void stageFocusAndInput();
    void stageEventsAndPanels();
    void stageEditor();
    void stageDuplicate(const Occurrence* first);
    std::optional<std::string> firstEditableDayOff() const;

    void readFixedToday();
    void makeCopyTextsAndPlaces();
    bool skipsLoadingDaysOff() const;
    void setDaysOffProblem(std::optional<DaysOffProblem> problem);
    // Today in the calendar: the fixed demonstration day, or the real one.
    Instant todayIn(const Calendar& calendar) const;
    Instant currentToday() const;
    void listenToSystem();
    WeatherHub* makeWeatherHub();

    // Stores the value, telling the observers only of a new one; true when it was new.
    template <typename T>
    bool assign(T& field, T value, void (AppModel::*changed)());
    void deriveViewState();
    // The flag filter ends in any mode but the list, and the focus aligns with what the month
    // or year view showed when leaving it.
    void followMode(ViewMode previous);
    void alignFocusToVisibleMonth();
    void alignFocusToVisibleYear();
    void setFocusDate(Instant day);
    void setPanel(PanelContent content);
    // A message cut before it became the input counts as cut, as does an input longer than
    // what is read.
    void storeInput(const QString& text, bool cutBefore);
    void setMarks(std::map<DayKey, DayMark> marks);
    void setReturnsToSettings(bool value);
    void setReturnsToSearch(bool value);
    void setIsFlagFilterOn(bool value);
    void setModeBeforeFlagFilter(std::optional<ViewMode> value);
    void changeDuplicateTargets(const std::function<void(std::set<DayKey>&)>& change);
    void changeFlags(const std::function<void(FlagStore&)>& change);
    void refreshTitle();
    std::optional<Instant> dateOfKey(const QString& dayKey) const;
    std::vector<Instant> datesOfKeys(const QStringList& dayKeys) const;
    QString keyOf(Instant date) const;

    AppPlatform platform_;
    Preferences* preferences_ = nullptr;
    CopyTexts* copyTexts_ = nullptr;
    Places* places_ = nullptr;
    QString directory_;
    std::optional<DayKey> fixedToday_;
    std::unique_ptr<AppCalendarStore> calendarStore_;
    EventHub* events_ = nullptr;
    WeatherHub* weather_ = nullptr;
    DayChangeNotifier* dayChange_ = nullptr;
    LocaleChangeNotifier* localeChange_ = nullptr;

    bool persistsFlags_ = true;
    bool persistsDaysOff_ = true;

    DayContext* days_ = nullptr;
    Instant focusDate_ = 0;
    std::optional<Instant> rangeAnchor_;
    Instant visibleMonth_ = 0;
    int visibleYear_ = 0;
    SelectionHistory history_{DayKey(), 100};

    FlagStore flags_;

    std::optional<AppCalendar> daysOffCalendar_;
    std::optional<DaysOffProblem> daysOffProblem_;
    bool daysOffSaveFailed_ = false;
    std::vector<AppCalendar> otherDayOffCalendars_;
    std::optional<std::string> daysOffFileName_;
    std::optional<int64_t> daysOffUpgradedFrom_;
    DayOffLookup dayOffLookup_{std::nullopt, {}};

    int dayTextsRevision_ = 0;
    // Built formatters, kept by everything their texts depend on.
    std::unique_ptr<DayTextFormats> textFormats_ = std::make_unique<DayTextFormats>();
    std::unique_ptr<EventTimeStyle> eventTimes_ = std::make_unique<EventTimeStyle>();
    PanelContent panel_ = PanelContent::day();
    std::map<DayKey, DayMark> marks_;
    std::set<DayKey> duplicateTargets_;
    bool returnsToSettings_ = false;
    bool returnsToSearch_ = false;
    // A page opened from a menu over the event editor, and that editor, which it returns to.
    struct PageOverEditor {
        EditorPage page;
        EditorPage editor;
    };
    std::optional<PageOverEditor> pageOverEditor_;
    QString stagedRepeat_;
    bool isFlagFilterOn_ = false;
    std::optional<ViewMode> modeBeforeFlagFilter_;
    bool showsImporter_ = false;

    QString title_;

    QString inputText_;
    bool inputIsCut_ = false;
    QString searchText_;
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
