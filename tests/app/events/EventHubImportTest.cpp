/*
 * Checks the import of iCalendar files through EventHub into a new calendar, an application
 * calendar, a device calendar or a device folder. An import has two steps: preparseImport reads
 * the bytes and stages them, then performImport finishes the work before it returns, or
 * startImport gives it to a worker and importFinished tells of the end. hasPendingImport shows
 * whether a file is staged: a completed import clears it, even one that took nothing, while a
 * failed write, a cancel or a missing destination keeps it for another try. The tests build their
 * files as text and look for the events in the hub's days, the device store or the folder.
 */
#include <QtTest>

#include "EventHubTestSupport.h"
#include "FakeDeviceStore.h"
#include "TestRegistration.h"

using namespace daybrook;
using namespace daybrook::testing;

namespace {

// The lines passed in must each end in CRLF. Nothing is put between them and END:VEVENT, so a
// missing line end would run the two together.
QByteArray vevent(const QByteArray& uid, const QByteArray& lines) {
    return "BEGIN:VEVENT\r\nUID:" + uid + "\r\n" + lines + "END:VEVENT\r\n";
}

// The header goes before the events, where properties of the whole calendar belong. Other
// components, such as a VTIMEZONE, can be passed at the front of the events.
QByteArray calendarFile(const QByteArray& events, const QByteArray& header = {}) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//EN\r\n" + header + events +
           "END:VCALENDAR\r\n";
}

// A service over a fake device store with the calendar "work", in the given zone.
struct ImportHub {
    // Loads the application calendars and sets the window at once, so calendar files a test wants
    // listed must be written before this is made. The zone decides where days begin and how times
    // without a zone are read; with the default GMT, a time ending in Z keeps its date and hour.
    explicit ImportHub(const Scratch& scratch, const Zone& zone = Zone::gmt())
        : defaults(scratch.defaultsFile()) {
        defaults.setBool("usesDeviceCalendars", true);
        device.calendarList = {fakeCalendar("work", "Work")};
        hub = std::make_unique<EventHub>(defaults, scratch.dataFolder(), Calendar(zone), device);
        hub->loadAppCalendars();
        hub->ensureWindow(DayKey(2025, 6, 18));
    }
    // Answers only whether the file was staged. The reason for a refusal is found in the hub's
    // lastFailure.
    bool prepare(const QByteArray& bytes, const std::string& name = "trip.ics") {
        return hub->preparseImport(name, bytes.toStdString()).ok();
    }
    // How many of the window's occurrences with the title begin on their day.
    int count(const std::string& title) const {
        int found = 0;
        for (const auto& [day, list] : hub->byDay()) {
            for (const Occurrence& occurrence : list) {
                // An occurrence of several days can stand in the list of each day it covers.
                // Comparing its first day with the day of the list counts it once; the comparison
                // adds 0 or 1.
                found += occurrence.title == title && occurrence.days.first == day;
            }
        }
        return found;
    }
    Defaults defaults;
    FakeDeviceStore device;
    std::unique_ptr<EventHub> hub;
};

// Event "Many" number `index`, on one of 200 days from 1 June 2025.
QByteArray manyEvent(int index) {
    // The remainder spreads the events evenly: numbers 5 and 205 both fall on 6 June, and the last
    // of the 200 days is 17 December 2025. So 3000 events make 15 a day and 20000 make 100. The
    // UID holds the full index, which keeps events on the same day distinct.
    const QByteArray day = QDate(2025, 6, 1).addDays(index % 200).toString("yyyyMMdd").toLatin1();
    return vevent("e" + QByteArray::number(index) + "@x",
                  "SUMMARY:Many\r\nDTSTART:" + day + "T090000Z\r\n");
}

// Gives the first event with the title, or null if there is none. The pointer leads into the
// vector passed in, so it holds only until that vector changes.
const DeviceEvent* titled(const std::vector<DeviceEvent>& events, const std::string& title) {
    for (const DeviceEvent& event : events) {
        if (event.title == title) {
            return &event;
        }
    }
    return nullptr;
}

}  // namespace

class EventHubImportTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale("en_US")); }

    // Bytes that are no calendar stage nothing, so the import tried afterwards has nothing to work
    // on and fails as well.
    void aFileThatIsNoCalendarSaysSo() {
        Scratch scratch;
        ImportHub test(scratch);
        QVERIFY(!test.prepare("not a calendar"));
        QCOMPARE(test.hub->lastFailure(), EventFailure::unreadableFile());
        QVERIFY(!test.hub->hasPendingImport());
        QVERIFY(!test.hub->performImport(ImportDestination::newCalendar()));
    }

    // A new calendar is named after the file without its last extension, in slate blue.
    void aNewCalendarForTheFile_data() {
        // The header may name and colour the calendar. The first row leaves both out and gets the
        // name from the file and the default colour; the second shows that the file's own
        // properties win.
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("color");
        QTest::newRow("nothing given") << QByteArray() << "trip.2025"
                                       << "slateblue";
        QTest::newRow("name and colour given")
            << QByteArray("X-WR-CALNAME:Travel\r\nCOLOR:gold\r\n") << "Travel"
            << "gold";
    }

    void aNewCalendarForTheFile() {
        QFETCH(QByteArray, header);
        QFETCH(QString, name);
        QFETCH(QString, color);
        Scratch scratch;
        ImportHub test(scratch);
        // The name has two dots on purpose: only ".ics" is dropped, which leaves "trip.2025".
        QVERIFY(test.prepare(calendarFile(vevent("a@x",
                                                 "SUMMARY:Flight\r\nDTSTART:20250620T090000Z"
                                                 "\r\nDTEND:20250620T100000Z\r\n"),
                                          header),
                             "trip.2025.ics"));
        QCOMPARE(test.hub->performImport(ImportDestination::newCalendar()), EventResult<int>(1));
        QCOMPARE(test.hub->appCalendars().size(), 1u);
        const EventCalendar& made = test.hub->appCalendars()[0].calendar;
        QCOMPARE(QString::fromStdString(made.name()), name);
        QCOMPARE(QString::fromStdString(made.color().name()), color);
        QVERIFY(!test.hub->hasPendingImport());
        // The event is found with no further call to ensureWindow, so the import itself brings the
        // days up to date.
        QCOMPARE(test.hub->occurrences(DayKey(2025, 6, 20)).size(), 1u);
    }

    // The second import of a file takes only what is newer; an unchanged file gives 0 and
    // still clears the pending import.
    void importingTwiceTakesWhatIsNewer() {
        Scratch scratch;
        ImportHub test(scratch);
        const std::string home = *test.hub->createAppCalendar("Home", EventColor("gold"));
        const QByteArray first =
            vevent("a@x", "SUMMARY:One\r\nSEQUENCE:1\r\nDTSTART:20250620T090000Z\r\n");
        const QByteArray second =
            vevent("b@x", "SUMMARY:Two\r\nSEQUENCE:1\r\nDTSTART:20250621T090000Z\r\n");
        QVERIFY(test.prepare(calendarFile(first + second)));
        QCOMPARE(test.hub->performImport(ImportDestination::appCalendar(home)),
                 EventResult<int>(2));
        QVERIFY(test.prepare(calendarFile(first + second)));
        // Read after the file is staged, so that the rise checked below belongs to performImport.
        // An import that takes nothing still reloads.
        const int reloads = test.hub->reloadCount();
        QCOMPARE(test.hub->performImport(ImportDestination::appCalendar(home)),
                 EventResult<int>(0));
        QVERIFY(!test.hub->hasPendingImport());
        QVERIFY(test.hub->reloadCount() > reloads);
        const QByteArray newer =
            vevent("b@x", "SUMMARY:Two again\r\nSEQUENCE:2\r\nDTSTART:20250621T090000Z\r\n");
        const QByteArray third = vevent("c@x", "SUMMARY:Three\r\nDTSTART:20250622T090000Z\r\n");
        QVERIFY(test.prepare(calendarFile(first + newer + third)));
        // Of the three events, a@x is unchanged, b@x goes from SEQUENCE 1 to 2, and c@x is new:
        // one replaced and one added give 2.
        QCOMPARE(test.hub->performImport(ImportDestination::appCalendar(home)),
                 EventResult<int>(2));
        // Three items and not four, because the newer b@x took the place of the old one, matched
        // by its UID.
        QCOMPARE(test.hub->appCalendar(home)->calendar.items().size(), 3u);
    }

    // Covers ids that lead to no calendar. Each attempt fails, yet the file stays staged and no
    // failure is set, so another destination can still be chosen.
    void aDeletedCalendarTakesNothing() {
        Scratch scratch;
        ImportHub test(scratch);
        QVERIFY(test.prepare(calendarFile(vevent("a@x", "DTSTART:20250620T090000Z\r\n"))));
        QVERIFY(!test.hub->performImport(ImportDestination::appCalendar("app:gone")));
        // The device calendar exists, but its id in the hub is "ek:work"; the bare identifier is
        // not accepted.
        QVERIFY(!test.hub->performImport(ImportDestination::deviceCalendar("work")));
        QVERIFY(!test.hub->performImport(ImportDestination::deviceCalendar("ek:gone")));
        QVERIFY(test.hub->hasPendingImport());
        QVERIFY(!test.hub->lastFailure());
    }

    // What a device event takes from each item; every save waits for the one commit.
    void itemsBecomeDeviceEvents() {
        Scratch scratch;
        // New York is used because its offset, four hours behind UTC in June, makes a time read in
        // the wrong zone visible, and because its clock changes give the two awkward hours below.
        ImportHub test(scratch, *Zone::named("America/New_York"));
        // Eight events, each with its own difficulty. On 9 March 2025 the New York clocks skip
        // from 2:00 to 3:00, so 2:30 doesn't exist; on 2 November they go back from 2:00 to 1:00,
        // so 1:30 comes twice. The others have an end before the start, whole days, no zone, a
        // rule that isn't carried over, a plain weekly rule, and a zone defined in the file.
        const QByteArray events =
            vevent("gap@x",
                   "SUMMARY:In the gap\r\nDTSTART;TZID=America/New_York:20250309T023000\r\n"
                   "DTEND;TZID=America/New_York:20250309T033000\r\n") +
            vevent("twice@x",
                   "SUMMARY:Repeated hour\r\nDTSTART;TZID=America/New_York:20251102T013000\r\n"
                   "DTEND;TZID=America/New_York:20251102T014500\r\n") +
            vevent("back@x",
                   "SUMMARY:Backwards\r\nLOCATION:Hall\r\nDTSTART:20250620T100000Z\r\n"
                   "DTEND:20250620T090000Z\r\n") +
            vevent("days@x",
                   "SUMMARY:Three days\r\nDTSTART;VALUE=DATE:20250603\r\n"
                   "DTEND;VALUE=DATE:20250606\r\n") +
            vevent("float@x",
                   "SUMMARY:Floating\r\nDTSTART:20250620T090000\r\n"
                   "DTEND:20250620T100000\r\n") +
            vevent("odd@x",
                   "SUMMARY:Odd rule\r\nDTSTART:20250602T090000Z\r\n"
                   "RRULE:FREQ=MONTHLY;BYDAY=MO;BYSETPOS=1,3\r\n") +
            vevent("weekly@x",
                   "SUMMARY:Weekly\r\nDTSTART:20250602T090000Z\r\n"
                   "RRULE:FREQ=WEEKLY;COUNT=4\r\n") +
            vevent("fiji@x",
                   "SUMMARY:Fiji\r\nDTSTART;TZID=Fiji custom:20250620T100000\r\n"
                   "DTEND;TZID=Fiji custom:20250620T110000\r\n");
        // Defines a zone at a steady +12:00 under a name of the file's own. The events refer to it
        // by that TZID.
        const QByteArray fiji =
            "BEGIN:VTIMEZONE\r\nTZID:Fiji custom\r\nBEGIN:STANDARD\r\n"
            "DTSTART:19700101T000000\r\nTZOFFSETFROM:+1200\r\nTZOFFSETTO:+1200\r\n"
            "END:STANDARD\r\nEND:VTIMEZONE\r\n";
        QVERIFY(test.prepare(calendarFile(fiji + events)));
        // Seven of the eight are taken; the one in the skipped hour is left out and doesn't make
        // the import fail.
        QCOMPARE(test.hub->performImport(ImportDestination::deviceCalendar("ek:work")),
                 EventResult<int>(7));
        // The seven saves share one commit, so the events reach the device store together or, if
        // it fails, not at all.
        QCOMPARE(test.device.commits, 1);
        const std::vector<DeviceEvent>& stored = test.device.stored;
        QVERIFY(!titled(stored, "In the gap"));
        // The first of the two 1:30s is taken, still on summer time at UTC-4, which gives 5:30
        // UTC. The second would be 6:30.
        QCOMPARE(titled(stored, "Repeated hour")->startDate, utc(2025, 11, 2, 5, 30));
        QCOMPARE(titled(stored, "Repeated hour")->timeZone,
                 std::optional<std::string>("America/New_York"));
        const DeviceEvent* backwards = titled(stored, "Backwards");
        // The end at 9:00 lies before the start at 10:00, so it is moved up to the start and the
        // event has no length.
        QCOMPARE(backwards->endDate, backwards->startDate);
        QCOMPARE(backwards->location, std::optional<std::string>("Hall"));
        QVERIFY(!backwards->notes);
        const DeviceEvent* days = titled(stored, "Three days");
        QVERIFY(days->isAllDay);
        // Whole days run from midnight in the hub's zone, which in June is 4:00 UTC.
        QCOMPARE(days->startDate, utc(2025, 6, 3, 4));
        // DTEND names the day after the last one, 6 June. The stored end falls just short of that
        // midnight, so the event covers 3, 4 and 5 June and doesn't touch the 6th.
        QCOMPARE(days->endDate, utc(2025, 6, 6, 4) - 1000);
        const DeviceEvent* floating = titled(stored, "Floating");
        QVERIFY(!floating->timeZone);
        // A time without a zone is read in the hub's zone, so 9:00 in New York becomes 13:00 UTC,
        // while the event itself is stored with no zone.
        QCOMPARE(floating->startDate, utc(2025, 6, 20, 13));
        // This rule isn't passed on to the device event, but the event is kept with its first
        // date. The plain weekly rule below does go through.
        QVERIFY(titled(stored, "Odd rule")->recurrenceRules.empty());
        QCOMPARE(titled(stored, "Weekly")->recurrenceRules.size(), 1u);
        // A zone only the file defines has no name the device calendar knows.
        QCOMPARE(titled(stored, "Fiji")->startDate, utc(2025, 6, 19, 22));
        // The moment is still right: 10:00 at +12:00 is 22:00 UTC on the day before. Only the
        // zone's name gives way to UTC.
        QCOMPARE(titled(stored, "Fiji")->timeZone, std::optional<std::string>("UTC"));
        QVERIFY(!test.hub->hasPendingImport());
    }

    // An event whose save fails is passed over and not counted. The import still completes with 0
    // and clears the staged file, unlike a failed commit, which is an error and keeps it.
    void savesThatFailAreSkipped() {
        Scratch scratch;
        ImportHub test(scratch);
        test.device.failSaves = true;
        QVERIFY(test.prepare(calendarFile(vevent("a@x", "DTSTART:20250620T090000Z\r\n"))));
        QCOMPARE(test.hub->performImport(ImportDestination::deviceCalendar("ek:work")),
                 EventResult<int>(0));
        QVERIFY(!test.hub->hasPendingImport());
    }

    // A failed commit leaves nothing waiting: no event lands with a later commit, and trying
    // again makes no doubles.
    void aFailedCommitLeavesNothingBehind() {
        Scratch scratch;
        ImportHub test(scratch);
        test.device.failCommit = true;
        QVERIFY(test.prepare(calendarFile(vevent("a@x", "DTSTART:20250620T090000Z\r\n") +
                                          vevent("b@x", "DTSTART:20250621T090000Z\r\n"))));
        QCOMPARE(test.hub->performImport(ImportDestination::deviceCalendar("ek:work")).error(),
                 EventFailure::deviceStore(DeviceStoreError::Kind::notSaved));
        QCOMPARE(test.hub->lastFailure(),
                 EventFailure::deviceStore(DeviceStoreError::Kind::notSaved));
        QVERIFY(test.hub->hasPendingImport());
        // The saves made before the failed commit must be dropped. If they stayed, the next commit
        // would bring them in along with the new ones, and four events would be stored instead of
        // two.
        QCOMPARE(test.device.waitingCount(), 0u);
        test.device.failCommit = false;
        // The file is still staged, so the second try needs no new preparseImport.
        QCOMPARE(test.hub->performImport(ImportDestination::deviceCalendar("ek:work")),
                 EventResult<int>(2));
        QCOMPARE(test.device.stored.size(), 2u);
    }

    // Here the device calendar "ek:home" is a folder on disk, and each event becomes an .ics file
    // of its own: two events, two files.
    void importingIntoADeviceFolder() {
        Scratch scratch;
        SavingHub test(scratch);
        test.load();
        QVERIFY(test.hub->preparseImport(
            "trip.ics", calendarFile(vevent("a@x", "SUMMARY:One\r\nDTSTART:20250620T090000Z\r\n") +
                                     vevent("b@x", "SUMMARY:Two\r\nDTSTART:20250621T090000Z\r\n"))
                            .toStdString()));
        QCOMPARE(test.hub->performImport(ImportDestination::deviceCalendar("ek:home")),
                 EventResult<int>(2));
        QCOMPARE(QDir(test.deviceHome).entryList({"*.ics"}).size(), 2);
        QCOMPARE(test.count("One") + test.count("Two"), 2);
    }

    // An import into a device folder runs on a worker like one into the program's calendars:
    // stopped before it writes, it leaves the folder as it was (no event file, no temporary)
    // and the file staged; run to its end it writes every event.
    void aDeviceFolderImportRunsOnAWorker() {
        Scratch scratch;
        SavingHub test(scratch);
        test.load();
        // A file that was in the folder before the import, to show that neither the cancelled nor
        // the finished import disturbs it.
        QVERIFY(writeFile(test.deviceHome + "/kept.ics",
                          calendarFile(vevent("kept@x",
                                              "SUMMARY:Kept\r\n"
                                              "DTSTART:20250618T090000Z\r\n"))));
        // Hidden entries are listed too, so that a temporary file whose name starts with a dot
        // would be noticed.
        const QStringList before =
            QDir(test.deviceHome).entryList(QDir::Files | QDir::Hidden | QDir::System);
        QByteArray events;
        for (int index = 0; index < 3000; ++index) {
            events += manyEvent(index);
        }
        QVERIFY(test.hub->preparseImport("many.ics", calendarFile(events).toStdString()));
        QSignalSpy finished(test.hub.get(), &EventHub::importFinished);
        const ImportDestination home = ImportDestination::deviceCalendar("ek:home");
        test.hub->startImport(home);
        QCOMPARE(test.hub->importStage(), EventImport::Stage::importing);
        // Called straight after the start, so that the worker is stopped before it writes.
        QVERIFY(test.hub->cancelImport());
        // The worker has to end first, and only then are events processed, because a message it
        // sent would be delivered by the event loop. Checking the signal count earlier could miss
        // an importFinished that came in late.
        test.hub->waitForImportWorkers();
        QCoreApplication::processEvents();
        QCOMPARE(finished.count(), 0);
        QCOMPARE(QDir(test.deviceHome).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 before);
        QVERIFY(test.hub->hasPendingImport());

        // Starts again from the file that is still staged, which shows that the cancel lost
        // nothing.
        test.hub->startImport(home);
        QCOMPARE(test.hub->importStage(), EventImport::Stage::importing);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
        // The signal carries the number of events taken and whether the import went well.
        QCOMPARE(finished.first(), (QList<QVariant>{3000, true}));
        // The 3000 new files and kept.ics.
        QCOMPARE(QDir(test.deviceHome).entryList({"*.ics"}).size(), 3001);
        // The same total with hidden files included, so no temporary file was left behind.
        QCOMPARE(QDir(test.deviceHome).entryList(QDir::Files | QDir::Hidden).size(), 3001);
        QCOMPARE(test.count("Many"), 3000);
        QCOMPARE(test.count("Kept"), 1);
        QVERIFY(!test.hub->hasPendingImport());
    }

    // An import into a new calendar that cannot be written leaves no calendar behind, in
    // the service or in the data folder, and the file stays staged.
    void aFailedImportIntoANewCalendarLeavesNoCalendar() {
        Scratch scratch;
        ImportHub test(scratch);
        QVERIFY(test.prepare(calendarFile(vevent("a@x", "DTSTART:20250620T090000Z\r\n"))));
        // A file where the data folder should be: the folder cannot be made.
        QVERIFY(QDir(scratch.dataFolder()).removeRecursively());
        QVERIFY(writeFile(scratch.dataFolder(), "in the way"));
        const EventResult<int> failed = test.hub->performImport(ImportDestination::newCalendar());
        QVERIFY(!failed);
        QCOMPARE(failed.error().kind, EventFailure::Kind::calendarFile);
        QVERIFY(test.hub->appCalendars().empty());
        // Still staged, so the user can try again once the folder can be made.
        QVERIFY(test.hub->hasPendingImport());
        QVERIFY(QFile::remove(scratch.dataFolder()));
        QVERIFY(QDir().mkpath(scratch.dataFolder()));
        QCOMPARE(QDir(scratch.dataFolder()).entryList(QDir::Files), QStringList());
    }

    // Stopped before it was written, an import on a worker changes nothing: no calendar, no
    // file, the file still staged; run to its end it brings the events in.
    void aCancelledImportChangesNothing_data() {
        // The two rows differ in what a cancel could leave behind: a calendar that wasn't there
        // before, or changes to one that was.
        QTest::addColumn<bool>("intoNewCalendar");
        QTest::newRow("a new calendar") << true;
        QTest::newRow("a calendar of the program") << false;
    }

    void aCancelledImportChangesNothing() {
        QFETCH(bool, intoNewCalendar);
        Scratch scratch;
        // Written before ImportHub is made, since its constructor loads the calendars.
        const std::string home = writeAppCalendar(scratch, "Home", {});
        ImportHub test(scratch);
        // Read once the hub has loaded, so that the comparison after the cancel, byte for byte,
        // shows whether the import touched the file.
        const QByteArray homeBytes =
            readAll(scratch.dataFolder() + "/" + QString::fromStdString(home.substr(4)) + ".ics");
        QByteArray events;
        // So many events give the worker a long job, which lets the cancel below arrive before
        // anything is written.
        for (int index = 0; index < 20000; ++index) {
            events += manyEvent(index);
        }
        QVERIFY(test.prepare(calendarFile(events)));
        const ImportDestination destination = intoNewCalendar
                                                  ? ImportDestination::newCalendar()
                                                  : ImportDestination::appCalendar(home);
        QSignalSpy finished(test.hub.get(), &EventHub::importFinished);
        test.hub->startImport(destination);
        QCOMPARE(test.hub->importStage(), EventImport::Stage::importing);
        QVERIFY(test.hub->cancelImport());
        // The stage is idle at once, before the worker has been waited for, so the hub doesn't
        // hold its caller up until the worker ends.
        QCOMPARE(test.hub->importStage(), EventImport::Stage::idle);
        test.hub->waitForImportWorkers();
        QCoreApplication::processEvents();
        QCOMPARE(finished.count(), 0);
        // Only Home is listed in both rows: the new calendar isn't added ahead of the worker's
        // result.
        QCOMPARE(test.hub->appCalendars().size(), 1u);
        QCOMPARE(QDir(scratch.dataFolder()).entryList(QDir::Files).size(), 1);
        QCOMPARE(
            readAll(scratch.dataFolder() + "/" + QString::fromStdString(home.substr(4)) + ".ics"),
            homeBytes);
        QVERIFY(test.hub->hasPendingImport());

        test.hub->startImport(destination);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
        QCOMPARE(finished.first(), (QList<QVariant>{20000, true}));
        // A new calendar joins Home and makes two; an import into Home leaves one.
        QCOMPARE(test.hub->appCalendars().size(), intoNewCalendar ? 2u : 1u);
        // 20000 events over 200 days are 100 a day, and all of them are listed.
        QCOMPARE(test.count("Many"), 20000);
        QVERIFY(!test.hub->hasPendingImport());
    }

    // A calendar changed while the worker imported into it keeps both changes.
    void aChangeDuringAnImportIsKept() {
        Scratch scratch;
        const std::string home = writeAppCalendar(scratch, "Home", {});
        ImportHub test(scratch);
        QByteArray events;
        for (int index = 0; index < 5000; ++index) {
            events += manyEvent(index);
        }
        QVERIFY(test.prepare(calendarFile(events)));
        QSignalSpy finished(test.hub.get(), &EventHub::importFinished);
        test.hub->startImport(ImportDestination::appCalendar(home));
        // Changes the calendar on this thread while the worker is importing into it. If the
        // worker's result simply replaced the calendar, the name would fall back to "Home"; if the
        // rename won outright, the events would be lost.
        test.hub->renameAppCalendar(QString::fromStdString(home), "Renamed");
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
        QCOMPARE(test.hub->appCalendars().front().calendar.name(), "Renamed");
        QCOMPARE(test.count("Many"), 5000);
        // Reads the file itself, since the hub could show both changes while only one had been
        // written.
        EventCalendarLoad load = EventCalendar::read(
            readAll(scratch.dataFolder() + "/" + QString::fromStdString(home.substr(4)) + ".ics")
                .toStdString());
        QVERIFY(load.calendar());
        QCOMPARE(load.calendar()->name(), "Renamed");
        QCOMPARE(load.calendar()->items().size(), 5000u);
    }

    // A hostile file finishes in bounded time: many events, each repeating without end.
    void aHostileFileFinishes() {
        Scratch scratch;
        ImportHub test(scratch);
        QByteArray events;
        for (int index = 0; index < 100000; ++index) {
            // All the events start on 1 June and repeat daily a thousand million times, so each of
            // the 100000 claims every later day in the window. Listing them all would take 100000
            // entries a day.
            events += vevent("e" + QByteArray::number(index) + "@x",
                             "DTSTART:20250601T090000Z\r\nRRULE:FREQ=DAILY;COUNT=1000000000\r\n");
        }
        QVERIFY(test.prepare(calendarFile(events)));
        // The number returned counts events, not their occurrences, so the day limit doesn't lower
        // it.
        QCOMPARE(test.hub->performImport(ImportDestination::newCalendar()),
                 EventResult<int>(100000));
        // Each day keeps its limit instead of listing every event, and the calendar says so.
        QCOMPARE(test.hub->occurrences(DayKey(2025, 6, 1)).size(),
                 EventCalendar::dayOccurrenceLimit);
        // Three months on, the repeats are as dense as on the first day and the same limit holds.
        QCOMPARE(test.hub->occurrences(DayKey(2025, 9, 1)).size(),
                 EventCalendar::dayOccurrenceLimit);
        QVERIFY(test.hub->isCrowded("app:" + test.hub->appCalendars().front().calendar.id()));
        // What the limit kept out of a day is counted, so that the user can be told the list isn't
        // complete.
        QVERIFY(test.hub->occurrencesLeftOut(DayKey(2025, 6, 1)) > 0);
    }

    // The kind of destination counts as well as the id: the same text "a" names two different
    // destinations as an application and as a device calendar.
    void destinationsAreEqualByCaseAndText() {
        QVERIFY(ImportDestination::appCalendar("app:a") == ImportDestination::appCalendar("app:a"));
        QVERIFY(ImportDestination::appCalendar("a") != ImportDestination::deviceCalendar("a"));
        const std::hash<ImportDestination> hash;
        // Equal destinations must have equal hashes, or a hashed container would fail to find
        // them. Nothing is asked of unequal ones, since hashes may collide.
        QVERIFY(hash(ImportDestination::newCalendar()) == hash(ImportDestination::newCalendar()));
        // Without a dot the whole name is kept; with several, only the part after the last is
        // dropped, so "a.b.ics" gives "a.b".
        QCOMPARE(calendarNameOfFile("plain"), "plain");
        QCOMPARE(calendarNameOfFile("a.b.ics"), "a.b");
    }
};

DAYBROOK_GUILESS_TEST(EventHubImportTest)
#include "EventHubImportTest.moc"
