#pragma once

#include <string>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "DeviceCalendarStore.h"
#include "editors/CalendarRowList.h"
#include "events/CalendarInfo.h"

namespace daybrook {

class EventHub;
class SchedulingPanel;

// The device calendars of one account, in the order the service lists them.
struct DeviceCalendarGroup {
    // Empty for calendars without an account.
    std::string source;
    std::vector<CalendarInfo> calendars;
    bool operator==(const DeviceCalendarGroup&) const = default;
};

// The calendars page: notes about calendar files left untouched and the service's last
// error; the application's calendars with their event counts; the device's calendars by
// account, or what it takes to use them. Every row's toggle shows or hides its calendar.
class CalendarsPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("events/EventHub.h")
    Q_MOC_INCLUDE("model/SchedulingPanel.h")
    Q_PROPERTY(daybrook::EventHub* events READ events WRITE setEvents NOTIFY eventsChanged)
    Q_PROPERTY(daybrook::SchedulingPanel* panel READ panel WRITE setPanel NOTIFY panelChanged)
    // The problem notes of the first section, in their order; empty hides the section.
    Q_PROPERTY(QStringList notes READ notes NOTIFY changed)
    Q_PROPERTY(daybrook::CalendarRowList* appRows READ appRows CONSTANT)
    Q_PROPERTY(daybrook::CalendarRowList* deviceRows READ deviceRows CONSTANT)
    // The device's calendars are in use and may be read: their rows and the way to stop.
    Q_PROPERTY(bool showsDeviceCalendars READ showsDeviceCalendars NOTIFY changed)
    // Otherwise: what using them means, and either the request button or the access note.
    Q_PROPERTY(QString deviceNote READ deviceNote NOTIFY changed)
    Q_PROPERTY(bool offersAccess READ offersAccess NOTIFY changed)
    Q_PROPERTY(QString accessNote READ accessNote NOTIFY changed)

public:
    explicit CalendarsPageModel(QObject* parent = nullptr);

    EventHub* events() const;
    void setEvents(EventHub* events);
    SchedulingPanel* panel() const;
    void setPanel(SchedulingPanel* panel);

    // Groups by account: accounts in ascending code-point order, case-sensitive ("Office"
    // before "Personal" before "office"), the calendars of each in their given order.
    static std::vector<DeviceCalendarGroup> groupedByAccount(
        const std::vector<CalendarInfo>& calendars);
    // The device store's status asks the user to change the folder, not to press a button.
    static bool isRefused(DeviceAuthorization status);
    // Beside a calendar with a day that holds more events than the day lists keep.
    static QString crowdedNote();

    QStringList notes() const { return notes_; }
    CalendarRowList* appRows() { return &appRows_; }
    CalendarRowList* deviceRows() { return &deviceRows_; }
    bool showsDeviceCalendars() const;
    QString deviceNote() const;
    bool offersAccess() const;
    QString accessNote() const;

    // Shows a hidden calendar, hides a shown one.
    Q_INVOKABLE void toggle(const QString& calendarID);
    Q_INVOKABLE void openCalendar(const QString& calendarID);
    Q_INVOKABLE void newCalendar();
    Q_INVOKABLE void importFile();
    Q_INVOKABLE void requestAccess();
    Q_INVOKABLE void stopUsingDeviceCalendars();

Q_SIGNALS:
    void eventsChanged();
    void panelChanged();
    void changed();

private:
    void refresh();
    std::vector<CalendarRowItem> appRowItems(const EventHub& events) const;
    std::vector<CalendarRowItem> deviceRowItems(const EventHub& events) const;

    QPointer<EventHub> events_;
    QPointer<SchedulingPanel> panel_;
    QStringList notes_;
    CalendarRowList appRows_;
    CalendarRowList deviceRows_;
};

}  // namespace daybrook
