/*
 * Checks that an event hub which has lived through changes shows the same days as a second hub
 * started afterwards on the same scratch folder. A test writes its calendar files, loads a
 * SavingHub, makes a change through the hub or on disk, then builds another SavingHub over the
 * same Scratch and compares the two byDay maps. The changes are functions held in QtTest data
 * tables, so one test body serves many of them. The order matters: the files have to be there
 * before the load, and the fresh hub has to be built after the change, or it would not read the
 * final state.
 */
#include <QtTest>

#include "EventHubTestSupport.h"
#include "TestRegistration.h"

using namespace daybrook;
using namespace daybrook::testing;

namespace {

const DayKey kJune2(2025, 6, 2);  // a Monday

using Change = std::function<void(SavingHub&)>;

// Two application calendars and a device calendar with events at the same hour, so that the
// order within a day depends on every source; and a weekly series.
struct Calendars {
    std::string home;
    std::string work;
};

// Alpha, Beta and Gamma all run from 09:00 to 10:00 on kToday (540 to 600 minutes after midnight),
// which gives that day three tied events. The series runs on Mondays from 10:00 to 11:00 and does
// not fall on that day.
Calendars writeCalendars(const Scratch& scratch, const QString& deviceHome) {
    CalendarItem series = timedItem("Series", kJune2, 600, 660);
    series.setRepeat(RepeatSetting::rule(weeklyFor(10)));
    Calendars ids;
    ids.home = writeAppCalendar(scratch, "Home", {timedItem("Alpha", kToday, 540, 600), series});
    ids.work = writeAppCalendar(scratch, "Work", {timedItem("Beta", kToday, 540, 600)});
    writeFile(deviceHome + "/gamma.ics",
              deviceFile("BEGIN:VEVENT\r\nUID:gamma\r\nSUMMARY:Gamma\r\n"
                         "DTSTART:20250618T090000Z\r\nDTEND:20250618T100000Z\r\nEND:VEVENT\r\n"));
    return ids;
}

// Two calendars whose same-named events start together, which the day's order leaves in the
// calendars' order, and events over several days, which each of their days lists.
void writeTiesAndSpans(const Scratch& scratch) {
    CalendarItem trip("Trip", ItemTime::allDay(kToday.adding(1), kToday.adding(3)), "", "",
                      std::nullopt, utc(2025, 1, 1));
    // timedItem takes both of its minutes on one day, so setWhen then replaces the whole time:
    // 22:00 on kToday (1320) to 06:00 on the next day (360), which makes the shift show on two
    // days.
    CalendarItem nightShift = timedItem("Night shift", kToday, 1320, 1440);
    nightShift.setWhen(ItemTime::timed(LocalDateTime(kToday, 1320, 0),
                                       LocalDateTime(kToday.adding(1), 360, 0), ItemZone::utc()));
    writeAppCalendar(scratch, "Home", {timedItem("Standup", kToday, 540, 570), trip});
    writeAppCalendar(scratch, "Work", {timedItem("Standup", kToday, 540, 570), nightShift});
}

// The occurrence of the day with the title in the calendar named.
Occurrence findIn(SavingHub& test, const DayKey& day, const std::string& title,
                  const std::string& calendarName) {
    for (const Occurrence& occurrence : test.hub->occurrences(day)) {
        // The title alone does not settle which event is meant, since both calendars have a
        // "Standup" at the same hour. An occurrence without an application calendar entry is
        // passed over before its name is read.
        const AppCalendarEntry* entry = test.hub->appCalendar(occurrence.calendarID);
        if (occurrence.title == title && entry && entry->calendar.name() == calendarName) {
            return occurrence;
        }
    }
    // qFatal ends the whole test program and does not come back, so no return value is needed
    // here; a missing occurrence means that the test's own setup is broken.
    qFatal("no occurrence “%s” of %s", title.c_str(), calendarName.c_str());
}

// Changing the location leaves title and start alone, so an edited "Standup" still ties with the
// other one and the order of the two is still put to the test.
void saveLocation(SavingHub& test, const Occurrence& occurrence, const std::string& location) {
    EventDraft draft = test.hub->draft(occurrence);
    draft.location = location;
    QVERIFY(test.hub->save(draft, occurrence, true));
}

// With span true the save covers this occurrence and the later ones of its series, with false this
// occurrence alone. A failed check leaves this helper only: the test is marked as failed but runs
// on.
void saveTitle(SavingHub& test, const Occurrence& occurrence, const std::string& title,
               bool span = true) {
    EventDraft draft = test.hub->draft(occurrence);
    draft.title = title;
    QVERIFY(test.hub->save(draft, occurrence, span));
}

}  // namespace

// QtTest keeps table cells as meta types, so the function type has to be declared before addColumn
// and QFETCH can use it. The macro specialises a Qt template and therefore stands outside the
// unnamed namespace.
Q_DECLARE_METATYPE(Change)

// A reload expands again only the calendars that changed: every kind of change must still
// show in the window exactly as a service started afresh on the same files shows it.
class EventHubReloadTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs init before each test function and each data row, so text and order that depend
    // on the locale do not vary with the machine.
    void init() { QLocale::setDefault(QLocale("en_US")); }

    void everyChangeShowsInTheReloadedWindow_data() {
        QTest::addColumn<Change>("change");
        QTest::newRow("an edit saved") << Change(
            [](SavingHub& test) { saveTitle(test, test.find(kToday, "Alpha"), "Alpha edited"); });
        QTest::newRow("one occurrence of a series saved") << Change([](SavingHub& test) {
            saveTitle(test, test.find(kJune2.adding(14), "Series"), "Moved", false);
        });
        // Splits the series at its fourth Monday, 23 June: the three before it keep the old title,
        // and the seven from there on become "Later".
        QTest::newRow("the rest of a series saved") << Change([](SavingHub& test) {
            saveTitle(test, test.find(kJune2.adding(21), "Series"), "Later");
        });
        QTest::newRow("an event deleted") << Change([](SavingHub& test) {
            QVERIFY(test.hub->deleteOccurrence(test.find(kToday, "Beta"), false));
        });
        QTest::newRow("an event moved to the other calendar") << Change([](SavingHub& test) {
            const Occurrence alpha = test.find(kToday, "Alpha");
            EventDraft draft = test.hub->draft(alpha);
            draft.calendarID = test.find(kToday, "Beta").calendarID;
            QVERIFY(test.hub->save(draft, alpha, true));
        });
        QTest::newRow("an event's colour changed") << Change([](SavingHub& test) {
            test.hub->setColor(EventColor("orange"), test.find(kToday, "Beta"));
        });
        QTest::newRow("a calendar hidden") << Change([](SavingHub& test) {
            test.hub->setShown(false,
                               QString::fromStdString(test.find(kToday, "Alpha").calendarID));
        });
        QTest::newRow("a hidden calendar edited and shown again") << Change([](SavingHub& test) {
            // Alpha is looked up before its calendar is hidden, because afterwards the window no
            // longer lists it; the occurrence held here is still good enough to draft and save
            // from.
            const Occurrence alpha = test.find(kToday, "Alpha");
            const QString id = QString::fromStdString(alpha.calendarID);
            test.hub->setShown(false, id);
            saveTitle(test, alpha, "Edited while hidden");
            test.hub->setShown(true, id);
        });
        QTest::newRow("a device event added") << Change([](SavingHub& test) {
            // The file is written straight to disk, past the hub, so the hub has to be told to
            // read the device calendars again.
            writeFile(test.deviceHome + "/delta.ics",
                      deviceFile("BEGIN:VEVENT\r\nUID:delta\r\nSUMMARY:Delta\r\n"
                                 "DTSTART:20250618T090000Z\r\nDTEND:20250618T100000Z\r\n"
                                 "END:VEVENT\r\n"));
            test.hub->refreshDeviceCalendars();
        });
        QTest::newRow("a save, then the window moved away and back") << Change([](SavingHub& test) {
            saveTitle(test, test.find(kToday, "Alpha"), "Alpha edited");
            test.hub->ensureWindow(kToday.adding(400));
            test.hub->ensureWindow(kToday);
        });
    }

    void everyChangeShowsInTheReloadedWindow() {
        QFETCH(Change, change);
        Scratch scratch;
        SavingHub test(scratch);
        writeCalendars(scratch, test.deviceHome);
        test.load(kToday);
        // A copy, not a reference, since the change below alters the hub's own map.
        const EventHub::OccurrencesByDay before = test.hub->byDay();
        QCOMPARE(before.at(kToday).size(), 3u);

        change(test);
        // Without this check, a change that did nothing would pass the comparison with the fresh
        // hub.
        QVERIFY(test.hub->byDay() != before);
        // Only the scratch folder is shared with the first hub, so a hidden calendar or a new
        // colour matches here only if it was stored and not just kept in memory.
        SavingHub fresh(scratch);
        fresh.load(kToday);
        QCOMPARE(test.hub->byDay(), fresh.hub->byDay());
    }

    void tiesAndSpansShowAsAFreshStartShowsThem_data() {
        QTest::addColumn<Change>("change");
        QTest::newRow("the first calendar's tied event edited") << Change([](SavingHub& test) {
            saveLocation(test, findIn(test, kToday, "Standup", "Home"), "Hall");
        });
        QTest::newRow("the second calendar's tied event edited") << Change([](SavingHub& test) {
            saveLocation(test, findIn(test, kToday, "Standup", "Work"), "Hall");
        });
        QTest::newRow("the calendar beside a trip edited") << Change([](SavingHub& test) {
            saveTitle(test, findIn(test, kToday, "Night shift", "Work"), "Late shift");
        });
        QTest::newRow("a trip shortened") << Change([](SavingHub& test) {
            // The trip is picked up on its middle day, and its new last day is that same day. It
            // then covers two days instead of three, so the third day must lose it although the
            // edit began elsewhere.
            const Occurrence trip = findIn(test, kToday.adding(2), "Trip", "Home");
            EventDraft draft = test.hub->draft(trip);
            draft.end = *DayKey(kToday.adding(2)).date(test.hub->calendar());
            QVERIFY(test.hub->save(draft, trip, true));
        });
        QTest::newRow("the first calendar hidden and shown again") << Change([](SavingHub& test) {
            const QString home =
                QString::fromStdString(findIn(test, kToday, "Standup", "Home").calendarID);
            test.hub->setShown(false, home);
            // Work is edited while Home is out of the window; when Home comes back, its "Standup"
            // has to take the place before Work's again rather than be added after it.
            saveLocation(test, findIn(test, kToday, "Standup", "Work"), "Hall");
            test.hub->setShown(true, home);
        });
    }

    void tiesAndSpansShowAsAFreshStartShowsThem() {
        QFETCH(Change, change);
        Scratch scratch;
        SavingHub test(scratch);
        writeTiesAndSpans(scratch);
        test.load(kToday);
        // Two days after kToday there is the trip alone; one day after, the trip and the end of
        // the night shift.
        QCOMPARE(test.hub->occurrences(kToday.adding(2)).size(), 1u);
        QCOMPARE(test.hub->occurrences(kToday.adding(1)).size(), 2u);

        change(test);
        SavingHub fresh(scratch);
        fresh.load(kToday);
        QCOMPARE(test.hub->byDay(), fresh.hub->byDay());
        // Two events answer to this title, and Home's has to be the one found, as before the
        // change.
        const Occurrence first = test.find(kToday, "Standup");
        QCOMPARE(test.hub->appCalendar(first.calendarID)->calendar.name(), std::string("Home"));
    }

    // Two files may carry one calendar's identifier; each keeps its own events in the window.
    void twoFilesOfOneCalendarAreExpandedEachOnItsOwn() {
        Scratch scratch;
        SavingHub test(scratch);
        writeCalendars(scratch, test.deviceHome);
        test.load(kToday);
        const AppCalendarEntry& home =
            *test.hub->appCalendar(test.find(kToday, "Alpha").calendarID);
        // The copy is taken by value before the second load, as home refers to an entry inside the
        // hub. It keeps the calendar's identifier, and saving it under another file name makes two
        // files with one identifier.
        EventCalendar copy = home.calendar;
        copy.upsert(timedItem("Only in the copy", kToday, 700, 760), utc(2025, 1, 1));
        QVERIFY(EventCalendarStore(scratch.dataFolder().toStdString()).save(copy, "copy.ics"));
        test.load(kToday);
        // Alpha is in both files and so shows twice, while the added event is in one file and must
        // not be shown for the other as well.
        QCOMPARE(test.count("Alpha"), 2);
        QCOMPARE(test.count("Only in the copy"), 1);

        // Beta is in the Work calendar, so this save changes neither of the two files that share
        // an identifier; what the window holds for them must come through unmixed.
        saveTitle(test, test.find(kToday, "Beta"), "Beta edited");
        SavingHub fresh(scratch);
        fresh.load(kToday);
        QCOMPARE(test.hub->byDay(), fresh.hub->byDay());
        QCOMPARE(test.count("Only in the copy"), 1);
    }
};

// The moc file is included below because a Q_OBJECT class defined in a source file needs its
// generated code in that same file.
DAYBROOK_GUILESS_TEST(EventHubReloadTest)
#include "EventHubReloadTest.moc"
