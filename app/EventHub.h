#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include <QObject>
#include <QString>

#include "Calendar.h"
#include "DayKey.h"
#include "DeviceCalendarStore.h"

namespace daybrook {

class Defaults;

// A closed range of days.
struct DayWindow {
    DayKey first;
    DayKey last;
    bool contains(const DayKey& day) const { return first <= day && day <= last; }
    bool operator==(const DayWindow&) const = default;
};

// The event service: the application's own calendars and the device's calendars side by
// side, through one window of occurrences per day around the day the user looks at. All of
// it runs on the GUI thread.
class EventHub : public QObject {
    Q_OBJECT

    Q_PROPERTY(bool usesDeviceCalendars READ usesDeviceCalendars NOTIFY usesDeviceCalendarsChanged)
    Q_PROPERTY(int deviceStatus READ deviceStatusValue NOTIFY deviceStatusChanged)
    Q_PROPERTY(QString windowFirst READ windowFirst NOTIFY windowChanged)
    Q_PROPERTY(QString windowLast READ windowLast NOTIFY windowChanged)

public:
    static constexpr int kDaysBefore = 120;
    static constexpr int kDaysAfter = 240;
    static constexpr int kFrontMargin = 45;
    static constexpr int kBackMargin = 60;

    // Reads the service's preferences; reads no calendar file and no device event.
    EventHub(Defaults& defaults, QString directory, Calendar calendar,
             DeviceCalendarStore& deviceStore, QObject* parent = nullptr);

    void loadAppCalendars();
    void refreshDeviceCalendars();

    // Keeps the window while the day stays within its margins, else opens a new one around
    // the day and reloads.
    void ensureWindow(const DayKey& day);
    // Takes a new calendar and drops the window; the occurrences stay until the next window.
    void setCalendar(Calendar calendar);
    void reload();

    const Calendar& calendar() const { return calendar_; }
    const QString& directory() const { return directory_; }
    bool persists() const { return persists_; }
    const std::optional<DayWindow>& window() const { return window_; }
    bool usesDeviceCalendars() const { return usesDeviceCalendars_; }
    DeviceAuthorization deviceStatus() const { return deviceStatus_; }
    int deviceStatusValue() const { return static_cast<int>(deviceStatus_); }
    const std::set<std::string>& hiddenCalendars() const { return hiddenCalendars_; }
    const std::map<std::string, std::string>& deviceEventColors() const {
        return deviceEventColors_;
    }
    QString windowFirst() const;
    QString windowLast() const;

Q_SIGNALS:
    void usesDeviceCalendarsChanged();
    void deviceStatusChanged();
    void windowChanged();
    void hiddenCalendarsChanged();
    void deviceEventColorsChanged();

private:
    void setWindow(std::optional<DayWindow> window);

    Defaults& defaults_;
    QString directory_;
    DeviceCalendarStore& deviceStore_;
    Calendar calendar_;
    bool persists_ = true;
    bool usesDeviceCalendars_ = false;
    DeviceAuthorization deviceStatus_ = DeviceAuthorization::notDetermined;
    std::set<std::string> hiddenCalendars_;
    std::map<std::string, std::string> deviceEventColors_;
    std::optional<DayWindow> window_;
};

}  // namespace daybrook
