#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QObject>
#include <QString>

#include "Calendar.h"
#include "CalendarInfo.h"
#include "CalendarLoader.h"
#include "DayKey.h"
#include "DeviceCalendarStore.h"
#include "EventCalendar.h"
#include "EventCalendarStore.h"
#include "EventColor.h"
#include "EventTemplate.h"
#include "Occurrence.h"

namespace daybrook {

class Defaults;
class LocalizedStandardOrder;

// An application calendar with the name of its file in the data folder.
struct AppCalendarEntry {
    std::string fileName;
    EventCalendar calendar;
    bool operator==(const AppCalendarEntry&) const = default;
};

// The event service: the application's own calendars and the device's calendars side by
// side, through one window of occurrences per day around the day the user looks at. It is
// made once by the application model; all of it runs on the GUI thread.
//
// Calendars are named "app:" + the application calendar's id or "ek:" + the device
// calendar's identifier. Occurrences are named by their calendar, "|" and the id their
// expansion gave them, or "ek|", the device item's identifier, "|" and the whole seconds of
// their start.
class EventHub : public QObject {
    Q_OBJECT

    Q_PROPERTY(bool usesDeviceCalendars READ usesDeviceCalendars NOTIFY usesDeviceCalendarsChanged)
    Q_PROPERTY(int deviceStatus READ deviceStatusValue NOTIFY deviceStatusChanged)
    Q_PROPERTY(int unreadableFiles READ unreadableFiles NOTIFY unreadableFilesChanged)
    Q_PROPERTY(int newerFiles READ newerFiles NOTIFY newerFilesChanged)
    Q_PROPERTY(bool isConcealed READ isConcealed WRITE setConcealed NOTIFY isConcealedChanged)
    Q_PROPERTY(QString lastError READ lastErrorText WRITE setLastErrorText NOTIFY lastErrorChanged)
    Q_PROPERTY(QString windowFirst READ windowFirst NOTIFY windowChanged)
    Q_PROPERTY(QString windowLast READ windowLast NOTIFY windowChanged)

public:
    using Window = Occurrence::DayRange;
    using OccurrencesByDay = std::map<DayKey, std::vector<Occurrence>>;

    static constexpr int kDaysBefore = 120;
    static constexpr int kDaysAfter = 240;
    static constexpr int kFrontMargin = 45;
    static constexpr int kBackMargin = 60;

    // Reads the service's preferences; reads no calendar file and no device event.
    EventHub(Defaults& defaults, const QString& directory, Calendar calendar,
             DeviceCalendarStore& deviceStore, QObject* parent = nullptr);

    // Reads every calendar file of the folder, counting the ones it cannot use, then lists
    // the device calendars and reloads.
    void loadAppCalendars();
    // The same on worker threads, with the device's event files: the calendars are taken as
    // loadAppCalendars() takes them when read, on the GUI thread, and loaded() follows. Until
    // then the days show no events and the device store is not asked for any.
    void startLoadingAppCalendars();
    bool isLoading() const { return loader_ != nullptr; }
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
    // its id, or last; false with the failure in lastError when writing failed.
    bool storeCalendar(const EventCalendar& calendar, const std::string& fileName);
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
    std::optional<Occurrence> occurrence(std::string_view id) const;
    Occurrence makeOccurrence(const DeviceEvent& event) const;
    // True when the first goes before the second in a day's list: spans of several days,
    // then all-day ones, then by start; equal starts by title.
    static bool occurrenceOrder(const Occurrence& a, const Occurrence& b);

    const Calendar& calendar() const { return calendar_; }
    const EventCalendarStore& store() const { return store_; }
    bool persists() const { return persists_; }
    const std::vector<AppCalendarEntry>& appCalendars() const { return appCalendars_; }
    int unreadableFiles() const { return unreadableFiles_; }
    int newerFiles() const { return newerFiles_; }
    bool usesDeviceCalendars() const { return usesDeviceCalendars_; }
    DeviceAuthorization deviceStatus() const { return deviceStatus_; }
    int deviceStatusValue() const { return static_cast<int>(deviceStatus_); }
    const std::vector<CalendarInfo>& deviceCalendars() const { return deviceCalendars_; }
    const std::set<std::string>& hiddenCalendars() const { return hiddenCalendars_; }
    bool isConcealed() const { return isConcealed_; }
    void setConcealed(bool concealed);
    const std::map<std::string, std::string>& deviceEventColors() const {
        return deviceEventColors_;
    }
    const RecentTemplates& recent() const { return recent_; }
    const OccurrencesByDay& byDay() const { return byDay_; }
    const std::map<std::string, DeviceEvent>& deviceEvents() const { return deviceEvents_; }
    const std::optional<Window>& window() const { return window_; }
    const std::optional<Occurrence>& pendingDeletion() const { return pendingDeletion_; }
    void setPendingDeletion(std::optional<Occurrence> occurrence);
    const std::optional<QString>& lastError() const { return lastError_; }
    void setLastError(std::optional<QString> error);
    QString lastErrorText() const { return lastError_.value_or(QString()); }
    void setLastErrorText(const QString& error);
    QString windowFirst() const;
    QString windowLast() const;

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

private:
    void readPreferences();
    void takeAppCalendars(std::vector<EventCalendarStore::Entry> entries);
    void takeLoaded(LoadedCalendars loaded);
    void setUsesDeviceCalendars(bool uses);
    void setDeviceStatus(DeviceAuthorization status);
    void setDeviceCalendars(std::vector<CalendarInfo> calendars);
    void setRecent(RecentTemplates recent);
    void setWindow(std::optional<Window> window);
    void addAppOccurrences(OccurrencesByDay& byDay) const;
    void addDeviceOccurrences(OccurrencesByDay& byDay,
                              std::map<std::string, DeviceEvent>& events) const;
    void spread(const Occurrence& occurrence, OccurrencesByDay& byDay) const;
    CalendarInfo describe(const DeviceCalendar& calendar) const;

    Defaults& defaults_;
    EventCalendarStore store_;
    DeviceCalendarStore& deviceStore_;
    Calendar calendar_;
    bool persists_ = true;
    std::vector<AppCalendarEntry> appCalendars_;
    int unreadableFiles_ = 0;
    int newerFiles_ = 0;
    bool usesDeviceCalendars_ = false;
    DeviceAuthorization deviceStatus_ = DeviceAuthorization::notDetermined;
    std::vector<CalendarInfo> deviceCalendars_;
    std::set<std::string> hiddenCalendars_;
    bool isConcealed_ = false;
    std::map<std::string, std::string> deviceEventColors_;
    RecentTemplates recent_;
    OccurrencesByDay byDay_;
    std::map<std::string, DeviceEvent> deviceEvents_;
    std::optional<Window> window_;
    std::optional<Occurrence> pendingDeletion_;
    std::optional<QString> lastError_;
    CalendarLoader* loader_ = nullptr;
};

}  // namespace daybrook
