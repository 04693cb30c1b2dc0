/*
 * Gathers what the calendars page shows from the event service: problem notes, the application's
 * calendars and the device's calendars. The service's signals lead to refresh, which rebuilds the
 * notes and both row lists and then sends changed, on which the page reads the access properties
 * again. Those properties are worked out on demand from the service's state. Row clicks go the
 * other way, visibility and access to the service, editors and the importer to the panel, and each
 * does nothing while its target is missing.
 */
#include "editors/CalendarsPageModel.h"

#include <map>

#include <QDir>
#include <QLocale>

#include "FolderCalendarStore.h"
#include "events/EventColorName.h"
#include "events/EventHub.h"
#include "events/EventHubSupport.h"
#include "events/FailureText.h"
#include "model/CountedText.h"
#include "model/ModelBinding.h"
#include "model/SchedulingPanel.h"

namespace daybrook {

namespace {

const char* const kPagesContext = "CalendarPages";

// The device calendars' folder as the user would type it, the home folder as "~".
QString deviceFolderText() {
    // Both paths are cleaned first, so that a doubled or trailing slash in one of them does not
    // spoil the prefix test.
    const QString folder = QDir::cleanPath(FolderCalendarStore::defaultRoot());
    const QString home = QDir::cleanPath(QDir::homePath());
    // The slash keeps a sibling folder from matching. With the home folder /home/ann,
    // /home/ann/cal becomes ~/cal because mid keeps the slash, while /home/anna/cal is shown in
    // full.
    if (folder.startsWith(home + QLatin1Char('/'))) {
        return QStringLiteral("~") + folder.mid(home.size());
    }
    return QDir::toNativeSeparators(folder);
}

CalendarRowItem rowOf(const CalendarInfo& info, const EventHub& events) {
    CalendarRowItem row;
    row.calendarID = QString::fromStdString(info.id);
    row.name = QString::fromStdString(info.name);
    row.color = EventColorName::drawnColor(info.color);
    row.isShown = !events.hiddenCalendars().contains(info.id);
    return row;
}

}  // namespace

CalendarsPageModel::CalendarsPageModel(QObject* parent) : QObject(parent) {}

EventHub* CalendarsPageModel::events() const {
    return events_;
}

void CalendarsPageModel::setEvents(EventHub* events) {
    // A false result means the service is the same as before, so nothing is rebuilt or announced.
    // The signals listed here are the ones that lead to refresh.
    if (!followPart(this, &CalendarsPageModel::refresh, events_, events,
                    &EventHub::calendarsChanged, &EventHub::lastErrorChanged,
                    &EventHub::newerFilesChanged, &EventHub::unreadableFilesChanged,
                    &EventHub::deviceStatusChanged, &EventHub::reloadCountChanged)) {
        return;
    }
    Q_EMIT eventsChanged();
    // Connecting delivers nothing by itself, so the first fill is done by hand. With a null
    // service this empties the page.
    refresh();
}

SchedulingPanel* CalendarsPageModel::panel() const {
    return panel_;
}

void CalendarsPageModel::setPanel(SchedulingPanel* panel) {
    if (rebindPart(this, panel_, panel)) {
        Q_EMIT panelChanged();
    }
}

std::vector<DeviceCalendarGroup> CalendarsPageModel::groupedByAccount(
    const std::vector<CalendarInfo>& calendars) {
    // std::string compares its bytes unsigned, and UTF-8 keeps code-point order that way.
    std::map<std::string, std::vector<CalendarInfo>> byAccount;
    for (const CalendarInfo& info : calendars) {
        byAccount[info.source].push_back(info);
    }
    std::vector<DeviceCalendarGroup> groups;
    // The empty source sorts before the others, so calendars without an account lead. Sources
    // Work, empty, Work give two groups: the empty one with one calendar, then Work with two in
    // their given order. The key is constant and gets copied; the members can be moved, as the map
    // is dropped afterwards.
    for (auto& [source, members] : byAccount) {
        groups.push_back({source, std::move(members)});
    }
    return groups;
}

QString CalendarsPageModel::crowdedNote() {
    // The number is written in the default locale's style, with its own digit grouping.
    return tr("Some days show only their first %1 events.")
        .arg(QLocale().toString(static_cast<int>(EventCalendar::dayOccurrenceLimit)));
}

bool CalendarsPageModel::isRefused(DeviceAuthorization status) {
    return status == DeviceAuthorization::denied || status == DeviceAuthorization::restricted;
}

std::vector<CalendarRowItem> CalendarsPageModel::appRowItems(const EventHub& events) const {
    std::vector<CalendarRowItem> rows;
    for (const AppCalendarEntry& entry : events.appCalendars()) {
        CalendarInfo info;
        // The id has to be in the service's form, because rowOf looks it up among the hidden
        // calendars, isCrowded is asked with it, and the page hands it back to toggle and
        // openCalendar.
        info.id = eventhub::appCalendarID(entry.calendar);
        info.name = entry.calendar.name();
        info.color = entry.calendar.color();
        CalendarRowItem row = rowOf(info, events);
        row.detail = countedText(kPagesContext, "%n events",
                                 static_cast<int>(entry.calendar.items().size()));
        if (events.isCrowded(info.id)) {
            row.detail += QStringLiteral(" · ") + crowdedNote();
        }
        // Set for the application's own calendars only; deviceRowItems leaves it at its default.
        row.opens = true;
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<CalendarRowItem> CalendarsPageModel::deviceRowItems(const EventHub& events) const {
    std::vector<CalendarRowItem> rows;
    // Keeps the device list empty until the calendars are in use and access is full, whatever the
    // service still lists.
    if (!showsDeviceCalendars()) {
        return rows;
    }
    for (const DeviceCalendarGroup& group : groupedByAccount(events.deviceCalendars())) {
        // Headings are rows of the same flat list, with a heading text and no calendar. Groups of
        // a without an account and b, c under Work give four rows: a, the heading Work, b, c.
        // Without an account name there is no heading.
        if (!group.source.empty()) {
            CalendarRowItem heading;
            heading.heading = QString::fromStdString(group.source);
            rows.push_back(std::move(heading));
        }
        for (const CalendarInfo& info : group.calendars) {
            CalendarRowItem row = rowOf(info, events);
            if (!info.isWritable) {
                row.detail = tr("Read-only");
            }
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

void CalendarsPageModel::refresh() {
    QStringList notes;
    if (const EventHub* events = events_.data()) {
        if (events->newerFiles() > 0) {
            notes << countedText(kPagesContext,
                                 "%n calendars were saved by a newer version of Daybrook. They "
                                 "are left untouched.",
                                 events->newerFiles());
        }
        if (events->unreadableFiles() > 0) {
            notes << countedText(kPagesContext,
                                 "%n calendar files couldn’t be read. They are left untouched.",
                                 events->unreadableFiles());
        }
        for (const DeviceStoreNote& note : events->deviceNotes()) {
            notes << FailureText::of(note);
        }
        // The last failure comes after the lasting notes about files and the device store.
        if (events->lastFailure()) {
            notes << events->lastErrorText();
        }
        appRows_.setRows(appRowItems(*events));
        deviceRows_.setRows(deviceRowItems(*events));
    } else {
        // Without a service the old rows must go, or they would still offer calendars that toggle
        // can no longer reach.
        appRows_.setRows({});
        deviceRows_.setRows({});
    }
    notes_ = notes;
    // Sent last, so that a handler finds the notes and both lists already replaced.
    Q_EMIT changed();
}

bool CalendarsPageModel::showsDeviceCalendars() const {
    const EventHub* events = events_.data();
    // Permission alone is not enough: the user may have stopped using the device calendars while
    // access is still granted.
    return events && events->usesDeviceCalendars() &&
           events->deviceStatus() == DeviceAuthorization::fullAccess;
}

QString CalendarsPageModel::deviceNote() const {
    const EventHub* events = events_.data();
    // Without a service the folder text is used, as it needs nothing from the service.
    if (events && events->deviceStoreKind() == DeviceStoreKind::desktopService) {
        return tr(
            "Show the calendars of this desktop, those of your online accounts included, "
            "and add events to them. Daybrook reads and writes them through the desktop’s "
            "calendar service and keeps no copy.");
    }
    return tr("Show the events of the calendar folders in %1, which calendar sync tools keep "
              "up to date, and add events to them. Daybrook reads and writes them directly and "
              "keeps no copy.")
        .arg(deviceFolderText());
}

bool CalendarsPageModel::offersAccess() const {
    const EventHub* events = events_.data();
    // Together with accessNote this splits the state in which no device rows show: a refused
    // status gives the note, another status gives the button. The two never appear together, and
    // without a service neither does.
    return events && !showsDeviceCalendars() && !isRefused(events->deviceStatus());
}

QString CalendarsPageModel::accessNote() const {
    const EventHub* events = events_.data();
    if (!events || showsDeviceCalendars() || !isRefused(events->deviceStatus())) {
        return {};
    }
    if (events->deviceStoreKind() == DeviceStoreKind::desktopService) {
        // If the service gives no reason for being unavailable, the text for a silent service is
        // used.
        return FailureText::ofUnavailableStore(
            events->deviceUnavailability().value_or(DeviceStoreError::Kind::serviceSilent));
    }
    return tr("Access to calendars is turned off. Daybrook uses them once the folder %1 "
              "exists and can be read.")
        .arg(deviceFolderText());
}

void CalendarsPageModel::toggle(const QString& calendarID) {
    if (EventHub* events = events_.data()) {
        // Whether the calendar is hidden now is also the wanted new shown state: a hidden one
        // gives true and is shown, a shown one gives false and is hidden.
        events->setShown(events->hiddenCalendars().contains(calendarID.toStdString()), calendarID);
    }
}

void CalendarsPageModel::openCalendar(const QString& calendarID) {
    // An empty id, as a row without a calendar would pass, must not reach the editor.
    if (panel_ && !calendarID.isEmpty()) {
        panel_->openEditor(EditorPage::calendarEditor(calendarID.toStdString()));
    }
}

void CalendarsPageModel::newCalendar() {
    if (panel_) {
        // The empty optional opens the editor for a new calendar instead of an existing one.
        panel_->openEditor(EditorPage::calendarEditor(std::nullopt));
    }
}

void CalendarsPageModel::importFile() {
    if (panel_) {
        panel_->setShowsImporter(true);
    }
}

void CalendarsPageModel::requestAccess() {
    if (EventHub* events = events_.data()) {
        events->requestDeviceAccess();
    }
}

void CalendarsPageModel::stopUsingDeviceCalendars() {
    if (EventHub* events = events_.data()) {
        events->stopUsingDeviceCalendars();
    }
}

}  // namespace daybrook
