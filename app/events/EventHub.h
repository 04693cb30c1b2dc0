#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include "Clock.h"
#include "DeviceCalendarStore.h"
#include "days/Calendar.h"
#include "days/DayKey.h"
#include "events/AppEventCalendarStore.h"
#include "events/CalendarImport.h"
#include "events/CalendarInfo.h"
#include "events/CalendarLoader.h"
#include "events/CalendarSet.h"
#include "events/CalendarStore.h"
#include "events/CalendarStoreSet.h"
#include "events/EventDraft.h"
#include "events/EventEdit.h"
#include "events/EventFailure.h"
#include "events/EventImport.h"
#include "events/EventSearch.h"
#include "events/OccurrenceWindow.h"
#include "ics/EventCalendar.h"
#include "ics/EventCalendarStore.h"
#include "ics/EventColor.h"
#include "ics/EventTemplate.h"
#include "ics/Occurrence.h"
#include "ics/SeriesExceptions.h"

namespace daybrook {

class Defaults;

// The event service as the views use it: the stores of calendars (the application's own and
// the device's) side by side, through one window of occurrences per day around the day the
// user looks at, with search and import over all of them, the hidden calendars and their
// sets, drafts and recent templates. It is made once by the application model; all of it
// runs on the GUI thread.
//
// Each store names its own calendars and occurrences (see the stores); the service routes
// an identifier to its store without reading it.
class EventHub : public QObject {
    Q_OBJECT

    Q_PROPERTY(bool usesDeviceCalendars READ usesDeviceCalendars NOTIFY usesDeviceCalendarsChanged)
    Q_PROPERTY(int deviceStatus READ deviceStatusValue NOTIFY deviceStatusChanged)
    Q_PROPERTY(int unreadableFiles READ unreadableFiles NOTIFY unreadableFilesChanged)
    Q_PROPERTY(int newerFiles READ newerFiles NOTIFY newerFilesChanged)
    Q_PROPERTY(bool isConcealed READ isConcealed WRITE setConcealed NOTIFY isConcealedChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    // The last failure the user is told of, in words; empty when there is none.
    Q_PROPERTY(QString lastError READ lastErrorText NOTIFY lastErrorChanged)
    Q_PROPERTY(QString windowFirst READ windowFirst NOTIFY windowChanged)
    Q_PROPERTY(QString windowLast READ windowLast NOTIFY windowChanged)
    // Raised by every reload, also when the days' occurrences came out equal (a change of
    // notes alone), so a search can run again.
    Q_PROPERTY(int reloadCount READ reloadCount NOTIFY reloadCountChanged)
    // Every calendar as a map: id, name, color, isDevice, source, isWritable,
    // isSubscription, isShown.
    Q_PROPERTY(QVariantList calendarList READ calendarList NOTIFY calendarsChanged)
    Q_PROPERTY(QStringList hiddenCalendarIDs READ hiddenCalendarIDs NOTIFY hiddenCalendarsChanged)
    // Every set as a map: id, name, hidden (list), shownCount.
    Q_PROPERTY(QVariantList calendarSetList READ calendarSetList NOTIFY calendarsChanged)
    // The set being shown; empty for the standard arrangement and while concealed.
    Q_PROPERTY(QString activeSetID READ activeSetIDText NOTIFY calendarsChanged)
    Q_PROPERTY(bool showsStandardCalendars READ showsStandardCalendars NOTIFY calendarsChanged)
    Q_PROPERTY(QString defaultCalendarID READ defaultCalendarIDText NOTIFY calendarsChanged)
    Q_PROPERTY(bool hasPendingImport READ hasPendingImport NOTIFY pendingImportChanged)
    Q_PROPERTY(QString pendingImportFileName READ pendingImportFileName NOTIFY pendingImportChanged)

public:
    using Window = OccurrenceWindow::Range;
    using OccurrencesByDay = OccurrenceWindow::OccurrencesByDay;

    static constexpr int kDaysBefore = OccurrenceWindow::kDaysBefore;
    static constexpr int kDaysAfter = OccurrenceWindow::kDaysAfter;
    static constexpr int kFrontMargin = OccurrenceWindow::kFrontMargin;
    static constexpr int kBackMargin = OccurrenceWindow::kBackMargin;
    static constexpr int kSearchDaysBefore = EventSearch::kDaysBefore;
    static constexpr int kSearchDaysAfter = EventSearch::kDaysAfter;
    static constexpr int kSearchLimit = 80;
    static constexpr int kNameLimit = 60;

    using SearchResult = EventSearch::Result;

    // Reads the service's preferences; reads no calendar file and no device event.
    EventHub(Defaults& defaults, const QString& directory, Calendar calendar,
             DeviceCalendarStore& deviceStore, QObject* parent = nullptr);
    ~EventHub() override;

    // Reads every calendar file of the folder, counting the ones it cannot use, then lists
    // the device calendars and reloads.
    void loadAppCalendars();
    // The same on worker threads, with the device's event files: the calendars are taken as
    // loadAppCalendars() takes them when read, on the GUI thread, and loaded() follows. Until
    // then the days show no events and the device store is not asked for any.
    void startLoadingAppCalendars();
    // Also while a dense calendar's occurrences over the window are being made: the days
    // show it as they did before, or not at all, until then.
    bool isLoading() const { return loader_ != nullptr || stores_->app().expander().isBusy(); }
    // Whether the views lay out days for calendars: some are visible, or the files being
    // read hold some, so that their arrival fills the days without moving them.
    bool laysOutForCalendars() const;
    // While held, read calendars wait to be taken: the window's first frame does not wait
    // for them.
    void holdLoading(bool held);
    // Waits for the reading and takes it now.
    void finishLoading();
    // Shows the given calendars instead of the user's, and writes nothing from then on.
    void installDemo(std::vector<EventCalendar> calendars);
    void refreshDeviceCalendars();

    // Every calendar: the application's in their order, then the device's while they are used.
    std::vector<CalendarInfo> calendars() const;
    std::vector<CalendarInfo> visibleCalendars() const;
    std::set<std::string> hiddenExistingCalendars() const;
    std::optional<CalendarInfo> calendarInfo(std::string_view id) const;
    EventColor color(const Occurrence& occurrence) const;
    const AppCalendarEntry* appCalendar(std::string_view id) const;
    // Writes the calendar (unless in demonstration) and puts it in place of the one with
    // its id, or last.
    EventResult<> storeCalendar(const EventCalendar& calendar, const std::string& fileName);
    // The colour of a device calendar: its sRGB components as "#rrggbb", or dodgerblue.
    static EventColor colorName(const std::optional<DeviceColor>& color);

    // Keeps the window while the day stays within its margins, else opens a new one around
    // the day and reloads.
    void ensureWindow(const DayKey& day);
    // Takes a new calendar and drops the window; the occurrences stay until the next window.
    void setCalendar(Calendar calendar);
    // Rebuilds the occurrences of every day of the window.
    void reload();
    // The day's occurrences in their order; none while events are concealed or outside the
    // window.
    const std::vector<Occurrence>& occurrences(const DayKey& day) const;
    // How many occurrences beginning on the day its list leaves out, being more than the
    // lists keep of one day.
    std::size_t occurrencesLeftOut(const DayKey& day) const;
    // True when the day may leave out more than occurrencesLeftOut() counts: a calendar
    // holds more than the program weighs of one window.
    bool countsOnlyPartLeftOut(const DayKey& day) const;
    std::optional<Occurrence> occurrence(std::string_view id) const;
    // True when a day of the window begins more of the calendar's occurrences than the day
    // lists keep of one day.
    bool isCrowded(std::string_view calendarID) const;
    Occurrence makeOccurrence(const DeviceEvent& event) const;
    // True when the first goes before the second in a day's list: spans of several days,
    // then all-day ones, then by start; equal starts by title.
    static bool occurrenceOrder(const Occurrence& a, const Occurrence& b);

    // Hidden calendars and calendar sets.
    Q_INVOKABLE void setShown(bool shown, const QString& id);
    void replaceHiddenCalendars(std::set<std::string> hidden);
    // The first set equal to the present choice on the existing calendars; none while
    // concealed.
    std::optional<std::string> activeSetID() const;
    void applySet(const CalendarSet& set);
    Q_INVOKABLE void applySet(const QString& id);
    Q_INVOKABLE void showStandardCalendars();
    // Updates the set with the id in place, or appends a new one; gives the set's id.
    std::string saveSet(const std::optional<std::string>& id, const std::string& name,
                        const std::set<std::string>& hidden);
    Q_INVOKABLE QString saveSet(const QString& id, const QString& name, const QStringList& hidden);
    Q_INVOKABLE void deleteSet(const QString& id);
    int shownCount(const CalendarSet& set) const;
    void storeCalendarSets();
    const std::vector<CalendarSet>& calendarSets() const { return calendarSets_; }

    // Device calendar access and the application's calendars.
    Q_INVOKABLE void requestDeviceAccess();
    Q_INVOKABLE void stopUsingDeviceCalendars();
    // Gives "app:" and the new calendar's id.
    EventResult<std::string> createAppCalendar(const std::string& name, const EventColor& color);
    EventResult<> renameAppCalendar(std::string_view id, const std::string& name);
    EventResult<> deleteAppCalendar(std::string_view id);
    // The same for the views, which read a failure from lastError: the new calendar's id, or
    // empty.
    Q_INVOKABLE QString createAppCalendar(const QString& name, const QString& color);
    Q_INVOKABLE void renameAppCalendar(const QString& id, const QString& name);
    Q_INVOKABLE void deleteAppCalendar(const QString& id);

    // Drafts and recent templates.
    // A draft on the day at the next half hour of the wall clock; a day the calendar cannot
    // place starts now.
    EventDraft newDraft(const DayKey& day, const std::optional<std::string>& calendarID = {}) const;
    EventDraft draft(const Occurrence& occurrence) const;
    RepeatSetting draftRepeatSetting(const Occurrence& occurrence) const;
    // The template's event on the day; a day the calendar cannot place gives today.
    EventDraft draft(const EventTemplate& shape, const DayKey& day) const;
    std::optional<std::string> defaultCalendarID() const;
    std::vector<CalendarInfo> writableCalendars() const;
    // Stores a new event; the calendar chosen (perhaps a new "Events" calendar) is written
    // back into the draft so that a retry goes to the same one.
    EventResult<> add(EventDraft& draft);
    // Stores each draft in the first one's calendar; gives how many were stored.
    int addCopies(std::vector<EventDraft>& drafts);
    void remember(const EventDraft& draft);
    void removeRecent(const EventTemplate& shape);
    void saveRecent();

    // Saving and deleting. `span` and `futureEvents`: this occurrence and the later ones.
    EventResult<> save(const EventDraft& draft, const std::optional<Occurrence>& occurrence,
                       bool span);
    EventResult<> deleteOccurrence(const Occurrence& occurrence, bool futureEvents);
    Q_INVOKABLE bool deleteOccurrence(const QString& occurrenceID, bool futureEvents);
    EventResult<> setColor(const std::optional<EventColor>& color, const Occurrence& occurrence);
    void setDeviceColor(const std::optional<EventColor>& color, const std::string& key);
    RepeatSetting repeatSetting(const Occurrence& occurrence) const;
    // The deleted and moved occurrences of an application series; none for device events.
    SeriesExceptions seriesExceptions(const Occurrence& occurrence) const;
    std::string notes(const Occurrence& occurrence) const;
    bool hasInvitees(const Occurrence& occurrence) const;
    ItemTime itemTime(const EventDraft& draft, const std::optional<ItemTime>& former) const;
    // An edit of a stored event, saved onto the event as stored now (see EditChoice); clears
    // lastFailure first, reloads on success.
    EditOutcome saveEdit(const EventEdit& edit, EditChoice choice);
    // The occurrence as its store holds it now, wherever another program moved it; none when
    // it is gone.
    std::optional<Occurrence> storedOccurrence(const Occurrence& occurrence);
    // The same among the occurrences the window shows, without asking any store.
    std::optional<Occurrence> shownOccurrence(const Occurrence& occurrence) const;
    EventSnapshot snapshot(const Occurrence& occurrence) const;
    // The device event behind an occurrence: the one the window loaded, else the one the
    // store finds by its item and start.
    std::optional<DeviceEvent> deviceEvent(const Occurrence& occurrence) const;

    // Import.
    const PendingImport* pendingImport() const { return import_->pending(); }
    void setPendingImport(std::optional<PendingImport> pending);
    bool hasPendingImport() const { return import_->pending() != nullptr; }
    QString pendingImportFileName() const;
    // Parses a chosen file's bytes into the pending import, which keeps them as its text.
    EventResult<> preparseImport(const std::string& fileName, std::string bytes);
    // Gives the number of events taken. An import into a new calendar that fails leaves no
    // calendar behind: the calendar is written only with its events.
    EventResult<int> performImport(const ImportDestination& destination);
    // Reads and parses a chosen file of at most `largest` bytes on a worker, then makes it
    // the pending import (`importRead(true)`) or notes that it does not read as a calendar.
    void readImportFile(const std::string& path, std::size_t largest);
    // Imports the pending file into the destination: on a worker, or at once for a device
    // calendar whose store writes only on this thread; `importFinished` tells the end.
    void startImport(const ImportDestination& destination);
    // Stops the running reading or import, leaving every calendar as it was; false when
    // nothing runs or the import is already being written.
    bool cancelImport();
    EventImport::Stage importStage() const { return import_->stage(); }
    // Waits for the workers of imports, also of those stopped.
    void waitForImportWorkers() { import_->waitForWorkers(); }
    double importProgress() const { return import_->progress(); }

    // Search around a day: each repeating event once, the first `limit` upcoming and the
    // last `limit` past.
    SearchResult search(std::string_view query, const DayKey& day, int limit) const;
    Q_INVOKABLE QVariantMap search(const QString& query, const QString& day, int limit) const;
    // An occurrence as the views read it.
    QVariantMap occurrenceMap(const Occurrence& occurrence) const;

    // The clock new drafts and stamps read; the system clock unless one is given.
    void setClock(const Clock* clock);
    const Clock& clock() const { return *context_.clock; }

    const Calendar& calendar() const { return context_.calendar; }
    const CalendarStoreSet& stores() const { return *stores_; }
    const EventCalendarStore& store() const { return stores_->app().files(); }
    bool persists() const { return context_.persists; }
    const std::vector<AppCalendarEntry>& appCalendars() const { return stores_->app().entries(); }
    int unreadableFiles() const { return stores_->app().unreadableFiles(); }
    int newerFiles() const { return stores_->app().newerFiles(); }
    bool usesDeviceCalendars() const { return stores_->device().isUsed(); }
    DeviceAuthorization deviceStatus() const { return stores_->device().status(); }
    int deviceStatusValue() const { return static_cast<int>(deviceStatus()); }
    const std::vector<CalendarInfo>& deviceCalendars() const { return stores_->device().listed(); }
    DeviceStoreKind deviceStoreKind() const { return stores_->device().device().kind(); }
    // What keeps device calendars or events from showing, while they are in use.
    std::vector<DeviceStoreNote> deviceNotes() const;
    // Why the device's calendars can't be reached now, whether or not they are in use; none
    // while they can be.
    std::optional<DeviceStoreError> deviceUnavailability() const;
    // Why an occurrence that is not loaded can't be reached now: its device store can't be;
    // none when it is simply gone.
    std::optional<DeviceStoreError> whyUnreachable(const std::string& occurrenceID) const;
    // While a caller holds its own part of the window (an editor that saves), the user's
    // input to the rest goes on while the device store waits on its service.
    void setInputGoesOnWhileWaiting(bool goesOn) {
        stores_->device().device().setInputGoesOnWhileWaiting(goesOn);
    }
    const std::set<std::string>& hiddenCalendars() const { return hiddenCalendars_; }
    bool isConcealed() const { return isConcealed_; }
    void setConcealed(bool concealed);
    const std::map<std::string, std::string>& deviceEventColors() const {
        return stores_->device().eventColors();
    }
    const RecentTemplates& recent() const { return recent_; }
    const OccurrencesByDay& byDay() const { return window_.byDay(); }
    const std::map<std::string, DeviceEvent>& deviceEvents() const {
        return stores_->device().events();
    }
    const std::optional<Window>& window() const { return window_.range(); }
    const std::optional<Occurrence>& pendingDeletion() const { return pendingDeletion_; }
    void setPendingDeletion(std::optional<Occurrence> occurrence);
    // The last failure of an operation that the user is told of, until it is cleared: saving
    // and deleting clear it first, so that it belongs to the last try.
    const std::optional<EventFailure>& lastFailure() const { return lastFailure_; }
    void setLastFailure(std::optional<EventFailure> failure);
    QString lastErrorText() const;
    QString windowFirst() const;
    QString windowLast() const;
    int reloadCount() const { return reloadCount_; }
    QVariantList calendarList() const;
    QStringList hiddenCalendarIDs() const;
    QVariantList calendarSetList() const;
    QString activeSetIDText() const;
    bool showsStandardCalendars() const;
    QString defaultCalendarIDText() const;

Q_SIGNALS:
    void appCalendarsChanged();
    void unreadableFilesChanged();
    void newerFilesChanged();
    void usesDeviceCalendarsChanged();
    void deviceStatusChanged();
    void deviceCalendarsChanged();
    void hiddenCalendarsChanged();
    void isConcealedChanged();
    void deviceEventColorsChanged();
    void recentChanged();
    void byDayChanged();
    void windowChanged();
    void pendingDeletionChanged();
    void lastErrorChanged();
    void loaded();
    void isLoadingChanged();
    void calendarSetsChanged();
    void pendingImportChanged();
    void importStageChanged();
    void importProgressChanged();
    // A chosen file was read: `read` false when it is no calendar.
    void importRead(bool read);
    // An import ended: the events taken, or `ok` false when it failed (see the last error).
    void importFinished(int taken, bool ok);
    void reloadCountChanged();
    // Anything a calendar list, the set menu or the default calendar reads has changed.
    void calendarsChanged();

private:
    void readPreferences();
    // Gives back the memory a finished import's worker freed.
    void releaseImportMemory();
    std::optional<AppImport> beginAppImport(const ImportDestination& destination) const;
    EventResult<int> finishAppImport(AppImport import);
    // Starts the import into a device calendar on a worker; false when its store writes only
    // on this thread.
    bool startDeviceImport(const ImportDestination& destination);
    void takeAppCalendars(std::vector<EventCalendarStore::Entry> entries,
                          std::optional<LoadedCalendars::WindowExpansions> expansions = {});
    void takeLoaded(LoadedCalendars loaded);
    void forwardStoreSignals();
    void setRecent(RecentTemplates recent);
    void setWindow(std::optional<Window> window);
    Instant now() const;
    void writeHiddenCalendars();
    void setCalendarSets(std::vector<CalendarSet> sets);
    // Tells that the application calendars changed: only the one with the service identifier
    // given, or any of them. The caches forget what they kept of those first.
    void announceAppCalendars(const std::optional<std::string>& changedID = std::nullopt);
    void hideSubscribedCalendars();
    void finishAccessRequest(bool granted);
    // The calendar a new event goes to: the draft's when it exists, else a new "Events"
    // calendar.
    EventResult<std::string> calendarForNewEvents(const std::string& calendarID);
    std::optional<DayKey> seriesFirstDay(const Occurrence& occurrence) const;
    // A counted rule equal to the series' own, cut to the occurrences left from this one on,
    // so that a series split or moved from a later occurrence never grows.
    RepeatSetting remainingSetting(const RepeatSetting& setting,
                                   const Occurrence& occurrence) const;
    // Keeps a failure the user is told of as the last one, and hands the result on.
    template <typename T>
    EventResult<T> noted(EventResult<T> result) {
        if (!result && result.error().isTold()) {
            setLastFailure(result.error());
        }
        return result;
    }

    SystemClock systemClock_;
    StoreContext context_;
    std::unique_ptr<CalendarStoreSet> stores_;
    OccurrenceWindow window_;
    // What searches keep of the application calendars; a calendar's part is dropped whenever
    // it changes.
    std::unique_ptr<EventSearch> search_;
    EventImport* import_ = nullptr;
    std::set<std::string> hiddenCalendars_;
    bool isConcealed_ = false;
    RecentTemplates recent_;
    std::optional<Occurrence> pendingDeletion_;
    std::optional<EventFailure> lastFailure_;
    CalendarLoader* loader_ = nullptr;
    bool awaitsCalendars_ = false;
    // finishLoading() is waiting for the hand-over.
    bool finishingLoading_ = false;
    std::vector<CalendarSet> calendarSets_;
    int reloadCount_ = 0;
    // The standard arrangement left for a set while nothing is written.
    std::optional<std::set<std::string>> unsavedStandardHidden_;
};

}  // namespace daybrook
