/*
 * Sets up a whole application model for tests of the calendar pages, and builds the device
 * calendars and .ics texts they need. Setting up takes two steps: the constructor only keeps the
 * settings, so a test can write files into `scratch`, and start() then builds the model over that
 * folder. Until start() has run, `model` and `device` are null and the other methods must not be
 * called.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QByteArray>

#include "EventHubTestSupport.h"
#include "FakeDeviceStore.h"
#include "TestSupport.h"
#include "days/ZoneList.h"
#include "events/EventHub.h"
#include "model/AppModel.h"
#include "model/CopyTexts.h"
#include "model/DayTexts.h"
#include "model/Navigation.h"
#include "model/Places.h"
#include "model/Preferences.h"
#include "model/SchedulingPanel.h"
#include "model/Selection.h"

namespace daybrook::testing {

// A model on 18 June 2025 (UTC) over the application calendars written into the scratch
// folder first, and device calendars kept in memory with the access status and use given.
struct CalendarPagesFixture {
    explicit CalendarPagesFixture(std::vector<DeviceCalendar> deviceCalendars = {},
                                  bool usesDevice = true,
                                  DeviceAuthorization status = DeviceAuthorization::fullAccess) {
        calendars = std::move(deviceCalendars);
        this->usesDevice = usesDevice;
        this->status = status;
    }

    // Call after writing the application calendars.
    void start() {
        auto test = makePlatform(scratch, utc(2025, 6, 18, 9));
        // Set before the model is built, so the model finds the choice already in its defaults.
        test.defaults->setBool("usesDeviceCalendars", usesDevice);
        auto store = std::make_unique<FakeDeviceStore>();
        // The raw pointer is taken before the store is moved into the platform and on to the
        // model. It lets a test change the fake afterwards, but owns nothing.
        device = store.get();
        device->status = status;
        device->calendarList = calendars;
        test.platform.deviceStore = std::move(store);
        model = std::make_unique<AppModel>(std::move(test.platform), scratch.dataFolder());
    }

    EventHub& hub() const { return *model->events(); }
    void openPage(EditorPage::Plain page) const {
        model->panel()->openEditor(EditorPage::plain(page));
    }
    // For an editor the name is that of the page inside it, not of the editor itself; for other
    // content it is the name of the content.
    std::string panelKind() const {
        const EditorPage* page = model->panel()->content().asEditor();
        return page ? std::string(page->kindName())
                    : std::string(model->panel()->content().kindName());
    }

    // Declared first and so destroyed last: the model goes before the scratch folder it was built
    // on.
    Scratch scratch;
    std::vector<DeviceCalendar> calendars;
    bool usesDevice = true;
    DeviceAuthorization status = DeviceAuthorization::fullAccess;
    FakeDeviceStore* device = nullptr;
    std::unique_ptr<AppModel> model;
};

// An account of nullopt leaves the calendar without a source title.
inline DeviceCalendar accountCalendar(const std::string& identifier, const std::string& title,
                                      const std::optional<std::string>& account,
                                      bool writable = true) {
    DeviceCalendar calendar = fakeCalendar(identifier, title, DeviceCalendarType::local, writable);
    calendar.sourceTitle = account;
    return calendar;
}

// An .ics file of all-day events on the given days ("20250620"), the first `repeating` of
// them weekly, and an hourly one (which the editor cannot show) when asked.
inline QByteArray icsFile(const QByteArray& calendarName, const std::vector<QByteArray>& days,
                          int repeating = 0, bool hourly = false) {
    // Lines end in CRLF, as the iCalendar format asks.
    QByteArray text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\n";
    if (!calendarName.isEmpty()) {
        text += "X-WR-CALNAME:" + calendarName + "\r\n";
    }
    // The running number goes into UID and title, so two events on the same day stay distinct:
    // "event0@test" and "event1@test".
    int index = 0;
    for (const QByteArray& day : days) {
        // A start given as a date, with no end, makes an event of exactly that one day.
        text += "BEGIN:VEVENT\r\nUID:event" + QByteArray::number(index) +
                "@test\r\nDTSTAMP:20250101T000000Z\r\nDTSTART;VALUE=DATE:" + day +
                "\r\nSUMMARY:Event " + QByteArray::number(index) + "\r\n";
        // With days 20250620 and 20250621 and `repeating` 1, event 0 falls on 20 June, 27 June and
        // 4 July, and event 1 only on 21 June.
        if (index < repeating) {
            text += "RRULE:FREQ=WEEKLY;COUNT=3\r\n";
        }
        text += "END:VEVENT\r\n";
        ++index;
    }
    if (hourly) {
        // Placed on the first day, so `days` must not be empty when `hourly` is set. The
        // quarter-hour event starts at 09:00, 10:00 and 11:00 UTC.
        text +=
            "BEGIN:VEVENT\r\nUID:hourly@test\r\nDTSTAMP:20250101T000000Z\r\n"
            "DTSTART:" +
            days.front() + "T090000Z\r\nDTEND:" + days.front() +
            "T091500Z\r\nSUMMARY:Check\r\nRRULE:FREQ=HOURLY;COUNT=3\r\nEND:VEVENT\r\n";
    }
    return text + "END:VCALENDAR\r\n";
}

}  // namespace daybrook::testing
