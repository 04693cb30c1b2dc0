/*
 * Fills a temporary folder with made-up calendars and builds platforms that read such folders. The
 * constructor saves the application calendars through the event store, then writes the device
 * events as plain .ics files, so both are on disk before a platform is opened over them. Content
 * depends only on the index and the fixed day and moment, which keeps runs comparable.
 */
#include "StartUpData.h"

#include <string>

#include <QDir>
#include <QFile>

#include "FolderCalendarStore.h"
#include "ics/EventCalendarStore.h"

namespace daybrook::bench {

namespace {

CalendarItem item(int index) {
    // Runs from 365 days before today to 364 after; index 730 starts again at the first day.
    const DayKey day = kToday.adding(index % 730 - 365);
    // Starts fall between 08:00 (480) and 17:30 (1050), so the 45 minutes added below never cross
    // midnight.
    const int64_t minute = 480 + (index % 20) * 30;
    CalendarItem made(
        "Event " + std::to_string(index),
        ItemTime::timed(LocalDateTime(day, minute, 0), LocalDateTime(day, minute + 45, 0),
                        ItemZone::named("Europe/Paris")),
        "Room " + std::to_string(index % 7), "", std::nullopt, kNow);
    if (index % 10 == 0) {
        made.setRepeat(RepeatSetting::rule(
            RepeatSpec(RepeatSpec::Unit::week, 1, {}, {}, {}, RepeatSpec::End::afterCount(20), 2)));
    }
    return made;
}

}  // namespace

// Keeps a defaults.ini already in the folder, unlike StartUpData::platform, which deletes it
// first.
AppPlatform platformIn(const QString& folder, Instant now) {
    const QDir dir(folder);
    AppPlatform platform;
    platform.defaults = std::make_unique<Defaults>(dir.filePath("defaults.ini"));
    platform.clock = std::make_unique<SettableClock>(now);
    platform.deviceStore =
        std::make_unique<FolderCalendarStore>(dir.filePath("device"), *platform.defaults);
    return platform;
}

void writeDeviceEvent(const QString& root, int index, const std::string& notes) {
    const DayKey day = kToday.adding(index % 365 - 180);
    const QString folder = root + (index % 2 ? "/work" : "/home");
    QDir().mkpath(folder);
    // The index names the file, so writing the same index again under one root replaces the event.
    QFile file(folder + QString("/event-%1.ics").arg(index));
    if (!file.open(QIODevice::WriteOnly)) {
        qFatal("could not write a device event");
    }
    const std::string date = day.description();
    // Relies on a YYYY-MM-DD description: 2025-06-18 becomes 20250618.
    const std::string compact = date.substr(0, 4) + date.substr(5, 2) + date.substr(8, 2);
    const std::string text =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Bench//EN\r\n"
        "BEGIN:VEVENT\r\nUID:device-" +
        std::to_string(index) + "\r\nSUMMARY:Device " + std::to_string(index) +
        (notes.empty() ? std::string() : "\r\nDESCRIPTION:" + notes) + "\r\nDTSTART:" + compact +
        "T090000Z\r\nDTEND:" + compact + "T100000Z\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    file.write(text.data(), static_cast<qint64>(text.size()));
}

StartUpData::StartUpData() {
    EventCalendarStore store(dataFolder().toStdString());
    for (int calendarIndex = 0; calendarIndex < kAppCalendars; ++calendarIndex) {
        // Calendars 8 and 9 reuse the colours of 0 and 1.
        EventCalendar calendar("Calendar " + std::to_string(calendarIndex),
                               EventColor::palette()[calendarIndex % 8]);
        for (int index = 0; index < kEventsPerCalendar; ++index) {
            calendar.upsert(item(index), kNow);
        }
        if (!store.save(calendar)) {
            qFatal("could not write a calendar");
        }
    }
    for (int index = 0; index < kDeviceEvents; ++index) {
        writeDeviceEvent(deviceRoot(), index, "");
    }
    QDir().mkpath(emptyDataFolder());
    QDir().mkpath(emptyDeviceRoot());
}

AppPlatform StartUpData::platform(const QString& defaultsFile, const QString& deviceRoot) {
    // Must come before Defaults is made on this path, so that no settings from an earlier run are
    // read.
    QFile::remove(defaultsFile);
    AppPlatform platform;
    platform.defaults = std::make_unique<Defaults>(defaultsFile);
    platform.defaults->setBool("usesDeviceCalendars", true);
    platform.defaults->setBool("deviceCalendarAccessGranted", true);
    platform.clock = std::make_unique<SettableClock>(kNow);
    platform.deviceStore = std::make_unique<FolderCalendarStore>(deviceRoot, *platform.defaults);
    return platform;
}

}  // namespace daybrook::bench
