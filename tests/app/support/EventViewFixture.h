/*
 * Gives view tests a ready model with a small, fixed set of events on one day. The constructor
 * does everything in order: it saves the application calendar to disk, fills the fake device
 * store, builds the model over both and reloads its events. After that, find() fetches an
 * occurrence by title, and `device` lets a test alter the store behind the model.
 */
#pragma once

#include <memory>
#include <string>

#include "FakeDeviceStore.h"
#include "TestSupport.h"
#include "days/ZoneList.h"
#include "events/EventHub.h"
#include "ics/EventCalendarStore.h"
#include "model/AppModel.h"
#include "model/CopyTexts.h"
#include "model/DayTexts.h"
#include "model/Navigation.h"
#include "model/Places.h"
#include "model/Preferences.h"
#include "model/SchedulingPanel.h"
#include "model/Selection.h"

namespace daybrook::testing {

inline const DayKey kDay(2025, 6, 18);

// The identifier joins calendar and title, as in "rw/Review", so titles must differ within a
// calendar. The hour is fixed to 09:00 to 10:00 UTC on the day kDay names.
inline DeviceEvent deviceEvent(const std::string& calendar, const std::string& title,
                               bool attendees) {
    DeviceEvent event;
    event.calendarItemIdentifier = calendar + "/" + title;
    event.calendarIdentifier = calendar;
    event.title = title;
    event.startDate = utc(2025, 6, 18, 9);
    event.endDate = utc(2025, 6, 18, 10);
    event.timeZone = "UTC";
    event.hasAttendees = attendees;
    return event;
}

// A model on 18 June 2025 with one application calendar ("Own": "Plan") and two device
// calendars: writable "rw" ("Review", and "Party" with invitees) and read-only "ro" ("Notice").
struct EventViewFixture {
    explicit EventViewFixture(const Scratch& scratch) {
        EventCalendar own("Own", EventColor("slateblue"));
        // Minutes 600 to 660 are 10:00 to 11:00, straight after the device events, so "Plan" does
        // not overlap them.
        own.upsert(CalendarItem("Plan",
                                ItemTime::timed(LocalDateTime(kDay, 600, 0),
                                                LocalDateTime(kDay, 660, 0), ItemZone::utc()),
                                "", "", std::nullopt, utc(2025, 1, 1)),
                   utc(2025, 1, 1));
        // Has to be on disk before the model loads its calendars from the same folder.
        EventCalendarStore(scratch.dataFolder().toStdString()).save(own);

        auto test = makePlatform(scratch, utc(2025, 6, 18, 8));
        test.defaults->setText("demoToday", "2025-06-18");
        test.defaults->setBool("usesDeviceCalendars", true);
        test.defaults->setBool("deviceCalendarAccessGranted", true);
        auto store = std::make_unique<FakeDeviceStore>();
        // Kept before the store is moved away; the pointer does not own the store and is of use
        // only while the model lives.
        device = store.get();
        device->calendarList = {fakeCalendar("rw", "Team"),
                                fakeCalendar("ro", "News", DeviceCalendarType::local, false)};
        device->stored = {deviceEvent("rw", "Review", false), deviceEvent("rw", "Party", true),
                          deviceEvent("ro", "Notice", false)};
        test.platform.deviceStore = std::move(store);
        model = std::make_unique<AppModel>(std::move(test.platform), scratch.dataFolder());
        // Loads the events now, so that find() works as soon as the fixture is built.
        model->events()->reload();
    }

    // Looks only at kDay, and ends the process when the title is not there.
    Occurrence find(const std::string& title) const {
        for (const Occurrence& occurrence : model->events()->occurrences(kDay)) {
            if (occurrence.title == title) {
                return occurrence;
            }
        }
        qFatal("no occurrence %s", title.c_str());
    }

    FakeDeviceStore* device = nullptr;
    std::unique_ptr<AppModel> model;
};

}  // namespace daybrook::testing
