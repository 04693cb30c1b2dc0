/*
 * Drives an EventHub over temporary folders and checks what it gives the views: the occurrences of
 * a day, the calendar lists, the window of days around the user's day, and what storing or
 * demonstration calendars change. A test writes calendar files to the data folder and, where
 * needed, event files to the device folder, then builds a Hub, loads the application calendars and
 * opens a window. Days have occurrences after that last step, so the order matters. Helpers make
 * items, files, device events and bare occurrences, the last two for tests of conversion and
 * sorting that need no file. Time runs in UTC unless a test sets another zone.
 */
#include <QtTest>

#include "Defaults.h"
#include "EventHubTestSupport.h"
#include "FolderCalendarStore.h"
#include "TestRegistration.h"
#include "TestSupport.h"
#include "core/DenseCalendar.h"
#include "events/EventHub.h"
#include "ics/EventCalendarStore.h"

using namespace daybrook;
using daybrook::testing::Scratch;
using daybrook::testing::timedItem;
using daybrook::testing::titles;
using daybrook::testing::utc;
using daybrook::testing::writeFile;

namespace {

// A service on the scratch folders, in UTC, with device calendars in use and granted when
// asked for.
struct Hub {
    // The settings are written before the store and the hub are built, because both are given the
    // same defaults object. A test that needs other settings passes them in prepare, which runs
    // after the standard ones and so can override them.
    explicit Hub(const Scratch& scratch, bool grantDevice = true,
                 const std::function<void(Defaults&)>& prepare = {})
        : defaults(scratch.defaultsFile()) {
        defaults.setBool("usesDeviceCalendars", true);
        if (grantDevice) {
            // Without this the key is left unset, not set to false, and the hub then reports its
            // device status as notDetermined.
            defaults.setBool("deviceCalendarAccessGranted", true);
        }
        if (prepare) {
            prepare(defaults);
        }
        device = std::make_unique<FolderCalendarStore>(scratch.deviceRoot(), defaults);
        hub = std::make_unique<EventHub>(defaults, scratch.dataFolder(), Calendar(), *device);
    }
    // The order of these members matters. The hub is built on the store and the store on the
    // defaults, and members are destroyed in reverse order, so the hub goes first and the defaults
    // last.
    Defaults defaults;
    std::unique_ptr<FolderCalendarStore> device;
    std::unique_ptr<EventHub> hub;
};

// Both days belong to the event: from June 18 through June 18 is one day, and January 1 through
// December 31 includes December 31.
CalendarItem allDayItem(const std::string& title, const DayKey& from, const DayKey& through) {
    return CalendarItem(title, ItemTime::allDay(from, through), "", "", std::nullopt,
                        utc(2025, 1, 1));
}

// Writes an application calendar to the data folder and gives it back.
EventCalendar savedAppCalendar(const Scratch& scratch, const std::string& name,
                               std::vector<CalendarItem> items) {
    EventCalendar calendar(name, EventColor("tomato"));
    for (CalendarItem& item : items) {
        calendar.upsert(std::move(item), utc(2025, 1, 1));
    }
    EventCalendarStore store(scratch.dataFolder().toStdString());
    // QVERIFY returns without a value when it fails, so it cannot be used in a function that
    // returns a calendar. A failed write stops the whole run instead.
    if (!store.save(calendar)) {
        qFatal("could not write the calendar");
    }
    // The caller needs the calendar for its id, which is made here and appears in the hub's
    // identifiers as "app:" followed by that id.
    return calendar;
}

// The text in extra stands directly before END:VEVENT, so it must be whole lines that end in CRLF,
// as in "RRULE:FREQ=WEEKLY;COUNT=3\r\n". Start and end are written as given, in UTC when they end
// in Z.
QByteArray deviceEventText(const QByteArray& uid, const QByteArray& summary,
                           const QByteArray& start, const QByteArray& end,
                           const QByteArray& extra = {}) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\nBEGIN:VEVENT\r\nUID:" + uid +
           "\r\nSUMMARY:" + summary + "\r\nDTSTART:" + start + "\r\nDTEND:" + end + "\r\n" + extra +
           "END:VEVENT\r\nEND:VCALENDAR\r\n";
}

// Leaves the time zone, the occurrence date and the recurrence flags at their defaults. A test
// sets those it is about after the call.
DeviceEvent deviceEvent(Instant start, Instant end, bool allDay = false) {
    DeviceEvent event;
    event.calendarItemIdentifier = "home/a.ics";
    event.calendarIdentifier = "home";
    event.title = "Event";
    event.isAllDay = allDay;
    event.startDate = start;
    event.endDate = end;
    return event;
}

// The title serves as the identifier too, and the end equals the start. The calendar identifier is
// not set, so a test that asks for a colour must set it first.
Occurrence occurrence(const std::string& title, DayKey first, DayKey last, bool allDay,
                      std::optional<Instant> start) {
    Occurrence made;
    made.id = title;
    made.title = title;
    made.days = {first, last};
    made.isAllDay = allDay;
    made.start = start;
    made.end = start;
    return made;
}

}  // namespace

class EventHubTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row, so a locale changed by one
    // test or set on the machine does not reach the next.
    void init() { QLocale::setDefault(QLocale("en_US")); }

    void constructionReadsNoCalendar() {
        Scratch scratch;
        // A calendar file is in place before the hub is built, so the empty lists below show that
        // construction leaves it unread. The device status and the use of device calendars come
        // from the defaults and are known at once.
        savedAppCalendar(scratch, "Home", {timedItem("Dentist", DayKey(2025, 6, 18), 540, 600)});
        Hub test(scratch);
        QVERIFY(test.hub->appCalendars().empty());
        QVERIFY(!test.hub->window());
        QVERIFY(test.hub->byDay().empty());
        QCOMPARE(test.hub->deviceStatus(), DeviceAuthorization::fullAccess);
        QVERIFY(test.hub->usesDeviceCalendars());
        QVERIFY(test.hub->persists());
    }

    // A large import of about 74 events a day: every day of the month the user looks at
    // shows all of its events, and only a calendar with a day beyond the day's limit is
    // named as holding more than is shown.
    void denseCalendarShowsEveryDay() {
        Scratch scratch;
        QDir().mkpath(scratch.dataFolder());
        // At 74 events a day from January 1, 2024, 107963 events fill 1458 days and leave 71 for
        // the next, which is late in December 2027. June 2026 lies well inside, so its days have
        // the full 74.
        writeFile(scratch.dataFolder() + "/dense.ics",
                  QByteArray::fromStdString(denseCalendarText(107963, DayKey(2024, 1, 1), 74)));
        // The count is also passed as the number per day, so the whole calendar falls on June 20,
        // with 50 events more than the limit.
        const int crowdedCount = static_cast<int>(EventCalendar::dayOccurrenceLimit) + 50;
        std::string crowded = denseCalendarText(crowdedCount, DayKey(2026, 6, 20), crowdedCount);
        // The generated text carries the id "dense", and 19 is the length of
        // "X-DAYBROOK-ID:dense". The second file needs an id of its own for the checks on
        // "app:crowded" to tell the two apart.
        crowded.replace(crowded.find("X-DAYBROOK-ID:dense"), 19, "X-DAYBROOK-ID:crowded");
        writeFile(scratch.dataFolder() + "/crowded.ics", QByteArray::fromStdString(crowded));
        Hub test(scratch);
        test.hub->loadAppCalendars();
        test.hub->ensureWindow(DayKey(2026, 6, 15));
        QTRY_VERIFY(!test.hub->isLoading());
        for (DayKey day(2026, 6, 1); day <= DayKey(2026, 6, 30); day = day.adding(1)) {
            int dense = 0;
            int crowdedShown = 0;
            for (const Occurrence& occurrence : test.hub->occurrences(day)) {
                // An event that runs past midnight would stand in two lists. Counting it on its
                // first day alone keeps the totals equal to the number of events that begin there.
                if (occurrence.days.first == day) {
                    dense += occurrence.calendarID == "app:dense";
                    crowdedShown += occurrence.calendarID == "app:crowded";
                }
            }
            QCOMPARE(dense, 74);
            // On June 20 the 74 dense events are shown in full beside the crowded calendar's
            // limit, so the limit counts per calendar and not for the day as a whole.
            QCOMPARE(crowdedShown, day == DayKey(2026, 6, 20)
                                       ? static_cast<int>(EventCalendar::dayOccurrenceLimit)
                                       : 0);
        }
        QVERIFY(!test.hub->isCrowded("app:dense"));
        QVERIFY(test.hub->isCrowded("app:crowded"));
        // The day counts what its list leaves out, also once the lists are made again from
        // themselves (another calendar hidden) and when the calendars are read on workers.
        const auto leftOut = [](const EventHub& hub) {
            // Days with nothing left out are not entered, so comparing the whole map also checks
            // that the other 29 days of June leave nothing out.
            std::map<DayKey, std::size_t> days;
            for (DayKey day(2026, 6, 1); day <= DayKey(2026, 6, 30); day = day.adding(1)) {
                if (const std::size_t count = hub.occurrencesLeftOut(day); count > 0) {
                    days.emplace(day, count);
                }
            }
            return days;
        };
        const std::map<DayKey, std::size_t> expected{{DayKey(2026, 6, 20), 50}};
        QCOMPARE(leftOut(*test.hub), expected);
        test.hub->setShown(false, "app:dense");
        QCOMPARE(leftOut(*test.hub), expected);
        // The count belongs to the calendars on show: hiding the dense one left the 50 in place,
        // and hiding the crowded one takes them away.
        test.hub->setShown(false, "app:crowded");
        QCOMPARE(leftOut(*test.hub), (std::map<DayKey, std::size_t>()));
        // The next hub opens the same defaults file. Both calendars are shown again before it is
        // built, since a crowded calendar hidden there would leave it no count to compare.
        test.hub->setShown(true, "app:crowded");
        test.hub->setShown(true, "app:dense");
        Hub loaded(scratch);
        loaded.hub->startLoadingAppCalendars();
        // The window is asked for while the files are still being read. finishLoading then
        // completes the reading, so the counts can be compared without running the event loop.
        loaded.hub->ensureWindow(DayKey(2026, 6, 15));
        loaded.hub->finishLoading();
        QCOMPARE(leftOut(*loaded.hub), expected);
    }

    void windowKeepsWithinItsMargins_data() {
        QTest::addColumn<int>("offset");
        QTest::addColumn<bool>("moves");
        // The window reaches 120 days back and 240 ahead. It stays while at least 45 days remain
        // before the wanted day and at least 60 after it: 120 - 75 is 45, and 240 - 180 is 60. One
        // day more in either direction moves it.
        QTest::newRow("75 days back") << -75 << false;
        QTest::newRow("76 days back") << -76 << true;
        QTest::newRow("180 days ahead") << 180 << false;
        QTest::newRow("181 days ahead") << 181 << true;
        QTest::newRow("the same day") << 0 << false;
    }

    void windowKeepsWithinItsMargins() {
        QFETCH(int, offset);
        QFETCH(bool, moves);
        Scratch scratch;
        Hub test(scratch);
        const DayKey day(2025, 6, 18);
        test.hub->ensureWindow(day);
        QCOMPARE(test.hub->window()->first, DayKey(2025, 2, 18));
        QCOMPARE(test.hub->window()->last, DayKey(2026, 2, 13));
        // The spy is made after the first window has opened, so it counts what the second call
        // does and nothing earlier.
        QSignalSpy windowChanges(test.hub.get(), &EventHub::windowChanged);
        const DayKey next = day.adding(offset);
        test.hub->ensureWindow(next);
        QCOMPARE(windowChanges.size(), moves ? 1 : 0);
        // A window that moves is laid afresh around the wanted day, not pushed along by the
        // missing days. One that stays keeps its old centre.
        const DayKey expectedCentre = moves ? next : day;
        QCOMPARE(test.hub->window()->first, expectedCentre.adding(-120));
        QCOMPARE(test.hub->window()->last, expectedCentre.adding(240));
    }

    // Application and device events of a day stand side by side, in the day's order, with
    // identifiers that say where they come from.
    void applicationAndDeviceEventsSideBySide() {
        Scratch scratch;
        const EventCalendar home = savedAppCalendar(
            scratch, "Home",
            {timedItem("Dentist", DayKey(2025, 6, 18), 540, 600),
             allDayItem("Holiday trip", DayKey(2025, 6, 18), DayKey(2025, 6, 18))});
        QVERIFY(writeFile(
            scratch.deviceRoot() + "/work/standup.ics",
            deviceEventText("standup", "Standup", "20250618T080000Z", "20250618T081500Z")));
        Hub test(scratch);
        test.hub->loadAppCalendars();
        test.hub->ensureWindow(DayKey(2025, 6, 18));

        const std::vector<Occurrence>& day = test.hub->occurrences(DayKey(2025, 6, 18));
        // The all-day event comes first, then the timed ones by start, whichever source they come
        // from: the device event at 08:00, then the application event at minute 540, which is
        // 09:00.
        QCOMPARE(titles(day), (std::vector<std::string>{"Holiday trip", "Standup", "Dentist"}));
        QCOMPARE(day[0].calendarID, "app:" + home.id());
        QVERIFY(day[0].id.starts_with("app:" + home.id() + "|"));
        QCOMPARE(day[1].calendarID, "ek:work");
        // A device occurrence is named by its item identifier and its start in whole seconds.
        // Instants are in milliseconds, so 08:00 on June 18 is 1750233600000 and the identifier
        // ends in 1750233600.
        QCOMPARE(day[1].id, "ek|work/standup.ics|" +
                                std::to_string(static_cast<int64_t>(utc(2025, 6, 18, 8) / 1000)));
        // The folder store keeps the events it read: the hub finds the one behind the
        // occurrence there and keeps no copy of its own.
        QVERIFY(test.hub->deviceEvents().empty());
        const std::optional<DeviceEvent> standup = test.hub->deviceEvent(day[1]);
        QVERIFY(standup);
        QCOMPARE(standup->title, std::optional<std::string>("Standup"));
        QVERIFY(test.hub->occurrence(day[2].id.str()) == day[2]);
        QVERIFY(test.hub->occurrences(DayKey(2025, 6, 19)).empty());
        // Outside the window: nothing, and no error.
        QVERIFY(test.hub->occurrences(DayKey(2027, 1, 1)).empty());
    }

    void withoutAccessOnlyApplicationEvents() {
        Scratch scratch;
        savedAppCalendar(scratch, "Home", {timedItem("Dentist", DayKey(2025, 6, 18), 540, 600)});
        QVERIFY(writeFile(
            scratch.deviceRoot() + "/work/standup.ics",
            deviceEventText("standup", "Standup", "20250618T080000Z", "20250618T081500Z")));
        // The device file exists and device calendars are switched on, but access is not granted.
        // The application event must appear all the same, and the device calendar must not even be
        // listed.
        Hub test(scratch, false);
        test.hub->loadAppCalendars();
        test.hub->ensureWindow(DayKey(2025, 6, 18));
        QCOMPARE(titles(test.hub->occurrences(DayKey(2025, 6, 18))),
                 std::vector<std::string>{"Dentist"});
        QVERIFY(test.hub->deviceCalendars().empty());
        QCOMPARE(test.hub->deviceStatus(), DeviceAuthorization::notDetermined);
    }

    void hiddenCalendarsAddNothing() {
        Scratch scratch;
        const EventCalendar home = savedAppCalendar(
            scratch, "Home", {timedItem("Dentist", DayKey(2025, 6, 18), 540, 600)});
        QVERIFY(writeFile(
            scratch.deviceRoot() + "/work/standup.ics",
            deviceEventText("standup", "Standup", "20250618T080000Z", "20250618T081500Z")));
        // The hidden list holds the prefixed identifiers, so the application calendar has to be
        // saved first to learn its id. It is written in prepare because the hub must find it from
        // the start.
        Hub test(scratch, true, [&](Defaults& defaults) {
            defaults.setTextList("hiddenCalendars",
                                 {QString::fromStdString("app:" + home.id()), "ek:work"});
        });
        test.hub->loadAppCalendars();
        test.hub->ensureWindow(DayKey(2025, 6, 18));
        QVERIFY(test.hub->occurrences(DayKey(2025, 6, 18)).empty());
        QVERIFY(test.hub->deviceEvents().empty());
        // Hidden calendars are still listed, and still found.
        QCOMPARE(test.hub->deviceCalendars().size(), 1u);
        QVERIFY(test.hub->visibleCalendars().empty());
        // One application calendar and one device calendar, both hidden and both still present.
        QCOMPARE(test.hub->hiddenExistingCalendars().size(), 2u);
        QCOMPARE(test.hub->calendarInfo("ek:work")->name, "work");
    }

    // An event lasting past the window stands on each window day it covers, on no other.
    void longEventsAreCutToTheWindow() {
        Scratch scratch;
        savedAppCalendar(scratch, "Home",
                         {allDayItem("Sabbatical", DayKey(2025, 1, 1), DayKey(2025, 12, 31))});
        Hub test(scratch);
        test.hub->loadAppCalendars();
        test.hub->ensureWindow(DayKey(2025, 3, 1));
        const auto& byDay = test.hub->byDay();
        // Around March 1 the window runs from November 1, 2024 to October 27, 2025. The event
        // begins on January 1, which leaves 300 days, and the size of 300 shows that days without
        // events have no entry.
        QCOMPARE(byDay.begin()->first, DayKey(2025, 1, 1));
        QCOMPARE(byDay.rbegin()->first, DayKey(2025, 10, 27));
        QCOMPARE(byDay.size(), 300u);
        // December 1 is 275 days after March 1, beyond the 180 the window allows ahead, so it
        // moves and now starts on August 3. This time the end of the event, not that of the
        // window, sets the last day.
        test.hub->ensureWindow(DayKey(2025, 12, 1));
        QCOMPARE(test.hub->byDay().begin()->first, DayKey(2025, 8, 3));
        QCOMPARE(test.hub->byDay().rbegin()->first, DayKey(2025, 12, 31));
    }

    void deviceEventDays_data() {
        QTest::addColumn<Instant>("start");
        QTest::addColumn<Instant>("end");
        QTest::addColumn<DayKey>("last");
        // The end is exclusive for the days: an event that ends at midnight does not touch the day
        // that begins then, while one second more adds that day. An end at or before the start
        // leaves the event on its first day.
        QTest::newRow("to midnight")
            << utc(2025, 6, 18, 22) << utc(2025, 6, 19) << DayKey(2025, 6, 18);
        QTest::newRow("past midnight")
            << utc(2025, 6, 18, 22) << utc(2025, 6, 19, 0, 0, 1) << DayKey(2025, 6, 19);
        QTest::newRow("end before start")
            << utc(2025, 6, 18, 22) << utc(2025, 6, 18, 21) << DayKey(2025, 6, 18);
        QTest::newRow("no length")
            << utc(2025, 6, 18, 22) << utc(2025, 6, 18, 22) << DayKey(2025, 6, 18);
    }

    void deviceEventDays() {
        QFETCH(Instant, start);
        QFETCH(Instant, end);
        QFETCH(DayKey, last);
        Scratch scratch;
        Hub test(scratch);
        // makeOccurrence needs neither loaded calendars nor a window, so the event is converted
        // directly.
        const Occurrence made = test.hub->makeOccurrence(deviceEvent(start, end));
        QCOMPARE(made.days.first, DayKey(2025, 6, 18));
        QCOMPARE(made.days.last, last);
        QCOMPARE(made.start, std::optional<Instant>(start));
        // The end is passed on as the device gave it, even when it lies before the start. Only the
        // span of days is corrected.
        QCOMPARE(made.end, std::optional<Instant>(end));
        QCOMPARE(made.calendarID, "ek:home");
        QCOMPARE(made.itemID, "home/a.ics");
        QVERIFY(!made.isRecurring);
        // With no occurrence date set, the series day is the day of the start.
        QCOMPARE(made.recurrenceDay, DayKey(2025, 6, 18));
    }

    // A timed event's days are the user's; its series day is read in the event's own zone.
    void deviceEventZones() {
        Scratch scratch;
        Hub test(scratch);
        // 20:00 UTC on June 18 is 05:00 on June 19 in Tokyo. The event is shown on June 18 for a
        // user in UTC, while its series day is June 19.
        DeviceEvent event = deviceEvent(utc(2025, 6, 18, 20), utc(2025, 6, 18, 21));
        event.timeZone = "Asia/Tokyo";
        event.hasRecurrenceRules = true;
        event.occurrenceDate = utc(2025, 6, 18, 20);
        const Occurrence made = test.hub->makeOccurrence(event);
        QCOMPARE(made.days.first, DayKey(2025, 6, 18));
        QCOMPARE(made.recurrenceDay, DayKey(2025, 6, 19));
        QVERIFY(made.isRecurring);

        // An instance detached from its series counts as recurring although it has no recurrence
        // rules itself.
        DeviceEvent detached = deviceEvent(utc(2025, 6, 18, 20), utc(2025, 6, 18, 21));
        detached.isDetached = true;
        QVERIFY(test.hub->makeOccurrence(detached).isRecurring);

        // This all-day event ends one second before June 20 begins, so its last day is June 19. An
        // all-day occurrence has days but no start or end instant.
        const Occurrence allDay =
            test.hub->makeOccurrence(deviceEvent(utc(2025, 6, 18), utc(2025, 6, 20) - 1000, true));
        QCOMPARE(allDay.days.last, DayKey(2025, 6, 19));
        QVERIFY(!allDay.start && !allDay.end);
    }

    void negativeStartsKeepTheirSign() {
        Scratch scratch;
        Hub test(scratch);
        // -1500 milliseconds are -1.5 seconds. The identifier cuts toward zero and gives -1, where
        // rounding down would give -2.
        const Occurrence made = test.hub->makeOccurrence(deviceEvent(-1500, 0));
        QCOMPARE(made.id, "ek|home/a.ics|-1");
    }

    // Two instances of a repeating device event have their own identifiers.
    void repeatingDeviceEvents() {
        Scratch scratch;
        // The rule gives June 2, 9 and 16. The instances share one item identifier, so the start
        // in seconds is what keeps their occurrence identifiers apart.
        QVERIFY(writeFile(scratch.deviceRoot() + "/work/weekly.ics",
                          deviceEventText("weekly", "Weekly", "20250602T080000Z",
                                          "20250602T090000Z", "RRULE:FREQ=WEEKLY;COUNT=3\r\n")));
        Hub test(scratch);
        test.hub->loadAppCalendars();
        test.hub->ensureWindow(DayKey(2025, 6, 18));
        const auto& first = test.hub->occurrences(DayKey(2025, 6, 2));
        const auto& second = test.hub->occurrences(DayKey(2025, 6, 9));
        QCOMPARE(first.size(), 1u);
        QCOMPARE(second.size(), 1u);
        QVERIFY(first[0].id != second[0].id);
        QVERIFY(first[0].isRecurring && second[0].isRecurring);
        QCOMPARE(second[0].recurrenceDay, DayKey(2025, 6, 9));
    }

    void dayOrder() {
        const DayKey day(2025, 6, 18);
        std::vector<Occurrence> list{
            occurrence("nine", day, day, false, utc(2025, 6, 18, 9)),
            occurrence("eight", day, day, false, utc(2025, 6, 18, 8)),
            occurrence("all day", day, day, true, std::nullopt),
            occurrence("two days", day.adding(-1), day, false, utc(2025, 6, 17, 8)),
        };
        // An occurrence that began on an earlier day comes first, even before the all-day one.
        // Then come all-day occurrences, and last the timed ones by start.
        std::stable_sort(list.begin(), list.end(), &EventHub::occurrenceOrder);
        QCOMPARE(titles(list), (std::vector<std::string>{"two days", "all day", "eight", "nine"}));

        std::vector<Occurrence> ties{
            occurrence("b", day, day, true, std::nullopt),
            occurrence("A", day, day, true, std::nullopt),
            occurrence("Item 10", day, day, false, utc(2025, 6, 18, 8)),
            occurrence("item 9", day, day, false, utc(2025, 6, 18, 8)),
        };
        // With equal times the title decides, without regard to case and with numbers by value, so
        // "item 9" precedes "Item 10". Both pairs go in the wrong way round, since a stable sort
        // would otherwise hide a missing tie rule.
        std::stable_sort(ties.begin(), ties.end(), &EventHub::occurrenceOrder);
        QCOMPARE(titles(ties), (std::vector<std::string>{"A", "b", "item 9", "Item 10"}));
    }

    void concealmentEmptiesTheDaysOnly() {
        Scratch scratch;
        savedAppCalendar(scratch, "Home", {timedItem("Dentist", DayKey(2025, 6, 18), 540, 600)});
        Hub test(scratch);
        test.hub->loadAppCalendars();
        test.hub->ensureWindow(DayKey(2025, 6, 18));
        // The identifier is copied out before concealment empties the day's list. It must still
        // find the occurrence afterwards.
        const std::string id = test.hub->occurrences(DayKey(2025, 6, 18)).at(0).id;
        test.hub->setConcealed(true);
        QVERIFY(test.hub->occurrences(DayKey(2025, 6, 18)).empty());
        QVERIFY(test.hub->occurrence(id));
    }

    // After a new calendar, the views still see the old occurrences until a window opens.
    void newCalendarKeepsOccurrencesUntilTheNextWindow() {
        Scratch scratch;
        savedAppCalendar(scratch, "Home", {timedItem("Dentist", DayKey(2025, 6, 18), 540, 600)});
        Hub test(scratch);
        test.hub->loadAppCalendars();
        test.hub->ensureWindow(DayKey(2025, 6, 18));
        // A new calendar drops the window but not the occurrences. Without a window reload has
        // nothing to read for, so the old list stays until ensureWindow is called.
        Calendar tokyo(*Zone::named("Asia/Tokyo"));
        test.hub->setCalendar(tokyo);
        QVERIFY(!test.hub->window());
        QCOMPARE(test.hub->occurrences(DayKey(2025, 6, 18)).size(), 1u);
        test.hub->reload();
        QCOMPARE(test.hub->occurrences(DayKey(2025, 6, 18)).size(), 1u);
        test.hub->ensureWindow(DayKey(2025, 6, 18));
        QCOMPARE(test.hub->window()->first, DayKey(2025, 2, 18));
        // The event keeps its instant, 09:00 UTC. That is 18:00 in Tokyo and still June 18, so it
        // is found under the same day in the new zone.
        QCOMPARE(test.hub->occurrences(DayKey(2025, 6, 18)).at(0).start,
                 std::optional<Instant>(utc(2025, 6, 18, 9)));
    }

    void deviceColoursAreAppliedTrimmedAndLowerCase() {
        Scratch scratch;
        QVERIFY(writeFile(
            scratch.deviceRoot() + "/work/standup.ics",
            deviceEventText("standup", "Standup", "20250618T080000Z", "20250618T081500Z")));
        Hub test(scratch, true, [](Defaults& defaults) {
            // The key is the plain "standup", neither the item identifier "work/standup.ics" nor
            // the occurrence's identifier. The value is cleaned when it is read, so "  Tomato "
            // becomes "tomato".
            defaults.setTextMap("deviceEventColors", {{"standup", "  Tomato "}});
        });
        test.hub->loadAppCalendars();
        test.hub->ensureWindow(DayKey(2025, 6, 18));
        const Occurrence& found = test.hub->occurrences(DayKey(2025, 6, 18)).at(0);
        QVERIFY(found.color);
        QCOMPARE(found.color->name(), "tomato");
        QCOMPARE(test.hub->color(found).name(), "tomato");
    }

    void colourMapWithANumberIsIgnored() {
        Scratch scratch;
        Hub test(scratch, true, [](Defaults& defaults) {
            // One value that is not text makes the hub drop the whole map, including the valid
            // entry for "a".
            defaults.setValue("deviceEventColors", QVariantMap{{"a", "red"}, {"b", 4}});
        });
        QVERIFY(test.hub->deviceEventColors().empty());
    }

    // The device store's change notice reloads the window, later, from the event loop.
    void deviceChangesReloadTheWindow() {
        Scratch scratch;
        QVERIFY(QDir().mkpath(scratch.deviceRoot() + "/work"));
        Hub test(scratch);
        test.hub->loadAppCalendars();
        test.hub->ensureWindow(DayKey(2025, 6, 18));
        QVERIFY(test.hub->occurrences(DayKey(2025, 6, 18)).empty());
        // Made after the first window was filled, so the single change counted below is the reload
        // caused by the new file.
        QSignalSpy reloads(test.hub.get(), &EventHub::byDayChanged);
        QVERIFY(writeFile(
            scratch.deviceRoot() + "/work/standup.ics",
            deviceEventText("standup", "Standup", "20250618T080000Z", "20250618T081500Z")));
        // The change notice needs the event loop, which QTRY_COMPARE runs while it waits. A plain
        // comparison here would look too early.
        QTRY_COMPARE(test.hub->occurrences(DayKey(2025, 6, 18)).size(), 1u);
        QCOMPARE(reloads.size(), 1);
        // An empty folder is a calendar too, so the list grows to two without an event file.
        QVERIFY(QDir().mkpath(scratch.deviceRoot() + "/more"));
        QTRY_COMPARE(test.hub->deviceCalendars().size(), 2u);
    }

    void applicationCalendarsAreLoadedInNameOrderAndCounted() {
        Scratch scratch;
        savedAppCalendar(scratch, "Week 10", {});
        savedAppCalendar(scratch, "week 9", {});
        savedAppCalendar(scratch, "Apples", {});
        QVERIFY(writeFile(scratch.dataFolder() + "/broken.ics", "not a calendar"));
        // The upper-case extension still marks a calendar file, and its version 7 puts it among
        // the newer files, not the unreadable ones. The text file further down is in neither
        // count.
        QVERIFY(writeFile(scratch.dataFolder() + "/later.ICS",
                          "BEGIN:VCALENDAR\r\nX-DAYBROOK-VERSION:7\r\nEND:VCALENDAR\r\n"));
        QVERIFY(writeFile(scratch.dataFolder() + "/notes.txt", "ignored"));
        Hub test(scratch);
        QSignalSpy listChanges(test.hub.get(), &EventHub::appCalendarsChanged);
        test.hub->loadAppCalendars();
        std::vector<std::string> names;
        for (const CalendarInfo& info : test.hub->calendars()) {
            names.push_back(info.name);
        }
        // Names sort without regard to case and with numbers by value: "week 9" comes before "Week
        // 10", which plain character order would reverse.
        QCOMPARE(names, (std::vector<std::string>{"Apples", "week 9", "Week 10"}));
        QCOMPARE(test.hub->unreadableFiles(), 1);
        QCOMPARE(test.hub->newerFiles(), 1);
        // The list is announced once for the whole load, not once per file.
        QCOMPARE(listChanges.size(), 1);
        // Reading never rewrites what it cannot use.
        QFile later(scratch.dataFolder() + "/later.ICS");
        QVERIFY(later.open(QIODevice::ReadOnly));
        QCOMPARE(later.readAll(),
                 QByteArray("BEGIN:VCALENDAR\r\nX-DAYBROOK-VERSION:7\r\nEND:VCALENDAR\r\n"));
    }

    // Device calendars by account, then name; application calendars come first.
    void deviceCalendarsByAccountThenName() {
        Scratch scratch;
        // A calendar two folders deep takes the outer folder as its account and the whole relative
        // path as its identifier, so "I/W" becomes "ek:I/W" with the source "I". The folders are
        // made out of order to show that the hub sorts them.
        QVERIFY(QDir().mkpath(scratch.deviceRoot() + "/I/W"));
        QVERIFY(QDir().mkpath(scratch.deviceRoot() + "/I/H"));
        QVERIFY(QDir().mkpath(scratch.deviceRoot() + "/G/A"));
        QVERIFY(writeFile(scratch.deviceRoot() + "/I/W/displayname", "W"));
        QVERIFY(writeFile(scratch.deviceRoot() + "/I/H/displayname", "H"));
        QVERIFY(writeFile(scratch.deviceRoot() + "/G/A/displayname", "A"));
        QVERIFY(writeFile(scratch.deviceRoot() + "/I/W/color", "#3366FF"));
        savedAppCalendar(scratch, "Mine", {});
        Hub test(scratch);
        test.hub->loadAppCalendars();
        std::vector<std::string> ids;
        for (const CalendarInfo& info : test.hub->calendars()) {
            ids.push_back(info.id);
        }
        QCOMPARE(ids.size(), 4u);
        QVERIFY(ids[0].starts_with("app:"));
        QCOMPARE(std::vector<std::string>(ids.begin() + 1, ids.end()),
                 (std::vector<std::string>{"ek:G/A", "ek:I/H", "ek:I/W"}));
        const CalendarInfo w = *test.hub->calendarInfo("ek:I/W");
        QCOMPARE(w.source, "I");
        QCOMPARE(w.color.name(), "#3366ff");
        QVERIFY(w.kind == CalendarInfo::Kind::device);
        QVERIFY(w.isWritable);
        QVERIFY(!w.isSubscription);
        // No color file was written for this calendar, so it gets the default colour.
        QCOMPARE(test.hub->calendarInfo("ek:G/A")->color.name(), "dodgerblue");
    }

    void lookups() {
        Scratch scratch;
        const EventCalendar home = savedAppCalendar(scratch, "Home", {});
        Hub test(scratch);
        test.hub->loadAppCalendars();
        QVERIFY(test.hub->appCalendar("app:" + home.id()));
        QCOMPARE(test.hub->appCalendar("app:" + home.id())->fileName, home.id() + ".ics");
        QVERIFY(!test.hub->appCalendar("app:nothing"));
        // The lookup wants the full identifier with the "app:" prefix. The bare id and the same id
        // under the device prefix both find nothing.
        QVERIFY(!test.hub->appCalendar(home.id()));
        QVERIFY(!test.hub->appCalendar("ek:" + home.id()));

        Occurrence orphan =
            occurrence("x", DayKey(2025, 6, 18), DayKey(2025, 6, 18), true, std::nullopt);
        // An occurrence whose calendar is not in the list still gets a colour, the default one.
        // Once its calendar is known, that calendar's colour is used.
        orphan.calendarID = "app:gone";
        QCOMPARE(test.hub->color(orphan).name(), "dodgerblue");
        orphan.calendarID = "app:" + home.id();
        QCOMPARE(test.hub->color(orphan).name(), "tomato");
    }

    void colourNames() {
        // Each channel is scaled to 255 and rounded: 0.5 gives 127.5, then 128, which is 80 in
        // hexadecimal. The next line shows that the alpha value has no part in the name.
        QCOMPARE(EventHub::colorName(DeviceColor{1, 0.5, 0, 1}).name(), "#ff8000");
        QCOMPARE(EventHub::colorName(DeviceColor{1, 0.5, 0, 0.2}).name(), "#ff8000");
        QCOMPARE(EventHub::colorName(std::nullopt).name(), "dodgerblue");
        // Channels outside 0 to 1 are clamped, so -1 becomes 00 and 2 becomes ff. 0.0019 scales to
        // about 0.48 and rounds down to 00.
        QCOMPARE(EventHub::colorName(DeviceColor{-1, 2, 0.0019, 1}).name(), "#00ff00");
    }

    void storingReplacesOrAppends() {
        Scratch scratch;
        EventCalendar home = savedAppCalendar(scratch, "Home", {});
        Hub test(scratch);
        test.hub->loadAppCalendars();
        // A new name does not change the calendar's id, so storing replaces the existing entry and
        // gives it the new file name instead of adding a second one.
        home.setName("Home again");
        QVERIFY(test.hub->storeCalendar(home, "renamed.ics"));
        QCOMPARE(test.hub->appCalendars().size(), 1u);
        QCOMPARE(test.hub->appCalendars()[0].fileName, "renamed.ics");
        QVERIFY(QFile::exists(scratch.dataFolder() + "/renamed.ics"));
        const EventCalendar fresh("Another", EventColor("gold"));
        QVERIFY(test.hub->storeCalendar(fresh, "another.ics"));
        // Listed in its place by name, before "Home again".
        QCOMPARE(test.hub->appCalendars().size(), 2u);
        QCOMPARE(test.hub->appCalendars().front().calendar.name(), "Another");

        // A name that leads out of the data folder is refused. The caller gets the error, the hub
        // keeps its text for display, and the list stays as it was.
        QCOMPARE(
            test.hub->storeCalendar(fresh, "../outside.ics").error(),
            EventFailure::calendarFile(EventCalendarStoreError::invalidFileName, "../outside.ics"));
        QCOMPARE(test.hub->lastErrorText(), "“../outside.ics” is not a valid file name.");
        QCOMPARE(test.hub->appCalendars().size(), 2u);
    }

    // Demonstration calendars replace the user's, and nothing is written from then on.
    void demonstrationInstall() {
        Scratch scratch;
        savedAppCalendar(scratch, "Mine", {});
        // This empty device folder is the second calendar counted below. It has to vanish from the
        // list once the demonstration is installed.
        QVERIFY(QDir().mkpath(scratch.deviceRoot() + "/work"));
        Hub test(scratch);
        test.hub->loadAppCalendars();
        QCOMPARE(test.hub->calendars().size(), 2u);

        EventCalendar first("First", EventColor("gold"));
        for (int index = 0; index < 5; ++index) {
            first.upsert(
                timedItem("F" + std::to_string(index), DayKey(2025, 6, 18 + index), 540, 600),
                utc(2025, 1, 1));
        }
        EventCalendar second("Second", EventColor("orchid"));
        second.upsert(allDayItem("S0", DayKey(2025, 6, 20), DayKey(2025, 6, 20)), utc(2025, 1, 1));
        // The window is open before the installation, so installDemo must fill it itself. The
        // check on June 20 below makes no further ensureWindow call.
        test.hub->ensureWindow(DayKey(2025, 6, 18));
        test.hub->installDemo({first, second});

        QVERIFY(!test.hub->persists());
        QVERIFY(!test.hub->usesDeviceCalendars());
        std::vector<std::string> names;
        for (const CalendarInfo& info : test.hub->calendars()) {
            names.push_back(info.name);
        }
        QCOMPARE(names, (std::vector<std::string>{"First", "Second"}));
        QCOMPARE(test.hub->appCalendars()[0].fileName, first.id() + ".ics");
        std::vector<std::string> recent;
        for (const EventTemplate& item : test.hub->recent().items()) {
            recent.push_back(item.title);
        }
        // The recent entries take four of the five items of the first calendar and then the one of
        // the second, so F4 is left out.
        QCOMPARE(recent, (std::vector<std::string>{"F0", "F1", "F2", "F3", "S0"}));
        // F2 falls on June 18 plus 2 days and meets S0 there.
        QCOMPARE(test.hub->occurrences(DayKey(2025, 6, 20)).size(), 2u);

        // Storing still reports success, so callers need no special case for the demonstration,
        // but no file appears in the data folder.
        QVERIFY(test.hub->storeCalendar(first, "first.ics"));
        QVERIFY(!QFile::exists(scratch.dataFolder() + "/first.ics"));
    }
};

DAYBROOK_GUILESS_TEST(EventHubTest)
#include "EventHubTest.moc"
