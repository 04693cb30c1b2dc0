/*
 * Runs an event hub against real calendar files in a scratch folder, with helpers that write such
 * files, build their items and look up what the hub made of them. SavingHub grants device access
 * and creates the device folder before it builds the store and the hub. A test then writes its
 * files, calls load(), and asks find() or count() for the result.
 */
#pragma once

#include <functional>
#include <memory>

#include <QDir>
#include <QFile>

#include "Clock.h"
#include "Defaults.h"
#include "ics/EventCalendarStore.h"
#include "events/EventHub.h"
#include "FolderCalendarStore.h"
#include "TestSupport.h"

namespace daybrook::testing {

// A service in UTC over the scratch folders with the device folder "home" granted and in
// use, and a clock that stands still.
struct SavingHub {
    explicit SavingHub(const Scratch& scratch, Instant now = utc(2025, 6, 18, 10))
        : defaults(scratch.defaultsFile()), clock(now), deviceHome(scratch.deviceRoot() + "/home") {
        QDir().mkpath(deviceHome);
        // Both switches are set before the store and the hub are made, since both are handed these
        // defaults.
        defaults.setBool("usesDeviceCalendars", true);
        defaults.setBool("deviceCalendarAccessGranted", true);
        device = std::make_unique<FolderCalendarStore>(scratch.deviceRoot(), defaults);
        hub = std::make_unique<EventHub>(defaults, scratch.dataFolder(), Calendar(), *device);
        // The hub gets the address of the clock member, so a test that sets `clock` changes the
        // time the hub works with.
        hub->setClock(&clock);
    }
    // Only the window around the given day is asked for; a test about a distant day has to pass
    // that day.
    void load(const DayKey& around = DayKey(2025, 6, 18)) {
        hub->loadAppCalendars();
        hub->ensureWindow(around);
    }
    // The first occurrence of the day with the title.
    Occurrence find(const DayKey& day, const std::string& title) const {
        for (const Occurrence& occurrence : hub->occurrences(day)) {
            if (occurrence.title == title) {
                return occurrence;
            }
        }
        // qFatal() ends the process, so a missing title stops the test here and no value has to be
        // returned.
        qFatal("no occurrence “%s” on %s", title.c_str(), day.description().c_str());
    }
    int count(const std::string& title) const {
        int found = 0;
        for (const auto& [day, list] : hub->byDay()) {
            for (const Occurrence& occurrence : list) {
                // An event over several days is listed under each of them but counted only on its
                // first: one from 18 to 20 June adds 1, not 3.
                found += occurrence.title == title && occurrence.days.first == day;
            }
        }
        return found;
    }

    // The members are destroyed from the bottom up, so the hub goes before the store and the clock
    // it was given.
    Defaults defaults;
    SettableClock clock;
    QString deviceHome;
    std::unique_ptr<FolderCalendarStore> device;
    std::unique_ptr<EventHub> hub;
};

// Start and end are minutes of the same day: 540 and 600 make an event from 09:00 to 10:00. The
// fixed timestamp keeps the items the same from run to run.
inline CalendarItem timedItem(const std::string& title, const DayKey& day, int startMinute,
                              int endMinute, const ItemZone& zone = ItemZone::utc()) {
    return CalendarItem(
        title,
        ItemTime::timed(LocalDateTime(day, startMinute, 0), LocalDateTime(day, endMinute, 0), zone),
        "", "", std::nullopt, utc(2025, 1, 1));
}

inline RepeatSpec weeklyFor(int count) {
    return RepeatSpec(RepeatSpec::Unit::week, 1, {}, {}, {}, RepeatSpec::End::afterCount(count), 2);
}

// Writes an application calendar holding the items and gives back its identifier.
inline std::string writeAppCalendar(const Scratch& scratch, const std::string& name,
                                    std::vector<CalendarItem> items) {
    EventCalendar calendar(name, EventColor("tomato"));
    for (CalendarItem& item : items) {
        calendar.upsert(std::move(item), utc(2025, 1, 1));
    }
    EventCalendarStore(scratch.dataFolder().toStdString()).save(calendar);
    // The identifier is the calendar's own id behind "app:", so it differs from the bare id in the
    // saved calendar.
    return "app:" + calendar.id();
}

// `events` must hold complete VEVENT blocks, each line with its own CRLF, since nothing is added
// between them and the frame.
inline QByteArray deviceFile(const QByteArray& events) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Sync//EN\r\n" + events +
           "END:VCALENDAR\r\n";
}

// A file that cannot be opened reads the same as an empty one.
inline QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace daybrook::testing
