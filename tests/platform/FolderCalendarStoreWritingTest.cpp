/*
 * Edits, removes and commits events through a folder calendar store and checks both sides of the
 * result: the text in the .ics files and the events the store reads back. The Store helper sets up
 * a root with the calendar "home" and access already granted, and its events() and only() read
 * through the store under test. Saving, removing and committing return a failure or nothing, so a
 * negated call in a check means success. With true as the last argument a change is written at
 * once; with false it waits for commit(). An event is a plain copy: changing its fields does
 * nothing until it is saved, and saving a new one fills in its identifiers.
 */
#include <unistd.h>

#include <QtTest>

#include "Defaults.h"
#include "DeviceEventTexts.h"
#include "FolderCalendarStore.h"
#include "SeriesCaseEdit.h"
#include "TestRegistration.h"
#include "TestSupport.h"

using namespace daybrook;
using daybrook::testing::eventText;
using daybrook::testing::Scratch;
using daybrook::testing::startingFrom;
using daybrook::testing::utc;
using daybrook::testing::writeFile;

namespace {

// The events bring their own closing CRLF; an empty argument gives a calendar without events. The
// PRODID marks the text as another program's.
QByteArray syncCalendarText(const QByteArray& events) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Sync//EN\r\n" + events +
           "END:VCALENDAR\r\n";
}

// A path that cannot be opened gives an empty text, just as an empty file does, so finding
// something absent from it does not show that the file is there.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Only plain files count: a folder named like an event file is left out, which
// aFailedCommitLeavesEverythingAsItWas relies on.
QStringList eventFiles(const QString& folder) {
    return QDir(folder).entryList({"*.ics"}, QDir::Files, QDir::Name);
}

// The lines of a text that are not in the other.
QList<QByteArray> linesNotIn(const QByteArray& text, const QByteArray& other) {
    // Lines are compared by content alone, so one that moved or stands twice is not reported. They
    // keep their '\r', as only '\n' splits them.
    const QList<QByteArray> otherLines = other.split('\n');
    QList<QByteArray> missing;
    for (const QByteArray& line : text.split('\n')) {
        if (!otherLines.contains(line)) {
            missing.append(line);
        }
    }
    return missing;
}

// A granted store over the scratch root with the calendar folder "home".
struct Store {
    // The folder and the remembered grant are in place before the store is made, so a test can
    // read and write without asking for access first.
    explicit Store(const Scratch& scratch)
        : root(scratch.deviceRoot()), home(root + "/home"), defaults(scratch.defaultsFile()) {
        QDir().mkpath(home);
        defaults.setBool("deviceCalendarAccessGranted", true);
        store = std::make_unique<FolderCalendarStore>(root, defaults);
    }
    // The default window takes in the whole ten-week series, which runs from 2 June to 4 August
    // 2025.
    std::vector<DeviceEvent> events(Instant from = utc(2025, 1, 1),
                                    Instant to = utc(2026, 12, 31)) {
        return store->events(from, to, {"home"});
    }
    // Stops the whole test program unless exactly one event is found: QVERIFY returns without a
    // value and so cannot be used in a function that gives one back.
    DeviceEvent only(Instant from = utc(2025, 1, 1), Instant to = utc(2026, 12, 31)) {
        const std::vector<DeviceEvent> found = events(from, to);
        if (found.size() != 1) {
            qFatal("expected one event, found %zu", found.size());
        }
        return found.front();
    }
    // The order of these members matters: home is made from root, and store is made from defaults,
    // so it comes after defaults and is destroyed before it.
    QString root;
    QString home;
    Defaults defaults;
    std::unique_ptr<FolderCalendarStore> store;
};

// The Mondays at 08:00 UTC from 2 June on. Index n is n weeks later, so [2] is 16 June, [3] is 23
// June and [4] is 30 June; the tests below pick occurrences this way.
const QByteArray kTenMondaysFile =
    syncCalendarText(eventText("series@example.org", "Standup", "20250602T080000Z",
                               "20250602T081500Z", "RRULE:FREQ=WEEKLY;COUNT=10;WKST=SU\r\n"));

}  // namespace

class FolderCalendarStoreWritingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and data row. A fixed locale keeps the
    // machine's own settings out of the results.
    void init() { QLocale::setDefault(QLocale("en_US")); }

    // The random series of the calendar library's own test, edited through the store from a
    // random day on, and the files read back by libical.
    void randomSeriesSplitThroughTheStore() {
        for (const SeriesCase& series : daybrook::testing::storeCases(60)) {
            // Each series gets a root of its own, so the files of one case are not counted in the
            // next.
            Scratch scratch;
            Store store(scratch);
            QVERIFY(writeFile(store.home + "/series.ics", QByteArray::fromStdString(series.text)));
            const std::optional<std::string> failure =
                daybrook::testing::editThroughStore(*store.store, "home", series);
            QVERIFY2(!failure, qPrintable(QString::fromStdString(series.description() +
                                                                 failure.value_or(""))));
            std::vector<std::string> texts;
            // An edit from some day on may split the series into two files, so the texts of all
            // files are collected and judged together.
            for (const QString& name : eventFiles(store.home)) {
                texts.push_back(readAll(store.home + "/" + name).toStdString());
            }
            const QString faults = daybrook::testing::splitFaultText(series, texts);
            QVERIFY2(faults.isEmpty(), qPrintable(faults));
        }
    }

    void aNewEventIsAFileOfItsOwn() {
        Scratch scratch;
        Store test(scratch);
        DeviceEvent event = test.store->newEvent();
        event.calendarIdentifier = "home";
        event.title = "Trip";
        event.isAllDay = true;
        event.startDate = utc(2025, 6, 3);
        // Instants are in milliseconds, so this is 23:59:59 on 5 June, the last second of the
        // event. The file names the day after the end instead, hence DTEND 20250606 below, and
        // reading it back has to give this same instant again.
        event.endDate = utc(2025, 6, 6) - 1000;
        QVERIFY(!test.store->saveEvent(event, DeviceSpan::futureEvents, true));

        const QStringList files = eventFiles(test.home);
        QCOMPARE(files.size(), 1);
        QCOMPARE(files[0].size(), 40);  // a UUID and ".ics", never the UID
        QCOMPARE(event.calendarItemIdentifier, "home/" + files[0].toStdString());
        QVERIFY(event.calendarItemExternalIdentifier);
        const QByteArray text = readAll(test.home + "/" + files[0]);
        QVERIFY(text.contains("DTSTART;VALUE=DATE:20250603\r\n"));
        QVERIFY(text.contains("DTEND;VALUE=DATE:20250606\r\n"));
        // The file may be shared with other programs, so no property with this prefix may get into
        // it.
        QVERIFY(!text.contains("X-DAYBROOK"));
        const DeviceEvent read = test.only();
        QCOMPARE(read.title, std::optional<std::string>("Trip"));
        QCOMPARE(read.endDate, event.endDate);
        QCOMPARE(read.calendarItemExternalIdentifier, event.calendarItemExternalIdentifier);
    }

    // What the edit did not touch stays byte for byte, the rule's text with its week start too.
    void anEditKeepsWhatItDidNotChange() {
        Scratch scratch;
        Store test(scratch);
        // Holds things a rewrite could easily lose: a property of the calendar itself, an unknown
        // property with a parameter, an alarm and the rule's WKST.
        const QByteArray original = syncCalendarText(
            "X-SYNC-STATE:42\r\n" +
            eventText("series@example.org", "Standup", "20250602T080000Z", "20250602T081500Z",
                      "RRULE:FREQ=WEEKLY;COUNT=10;WKST=SU\r\nX-UNKNOWN;A=B:kept\r\n"
                      "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT5M\r\nEND:VALARM\r\n"));
        QVERIFY(writeFile(test.home + "/sync.ics", original));
        // This is the first occurrence, so saving it with futureEvents changes the series as a
        // whole and splits nothing off.
        DeviceEvent event = test.events().front();
        event.title = "Daily standup";
        QVERIFY(!test.store->saveEvent(event, DeviceSpan::futureEvents, true));
        const QByteArray written = readAll(test.home + "/sync.ics");
        const QList<QByteArray> changed = linesNotIn(written, original);
        QVERIFY2(changed.size() == 4, written.constData());  // title, stamp, modified, sequence
        QVERIFY(written.contains("SUMMARY:Daily standup\r\n"));
        QVERIFY(written.contains("RRULE:FREQ=WEEKLY;COUNT=10;WKST=SU\r\n"));
        QVERIFY(written.contains("DTSTART:20250602T080000Z\r\n"));
        QVERIFY(!written.contains("X-DAYBROOK"));
        // Only one line of the original is gone, the old title. The other three new lines were
        // therefore added and did not take the place of old ones.
        QCOMPARE(linesNotIn(original, written).size(), 1);
    }

    void severalEventsInOneFile() {
        Scratch scratch;
        Store test(scratch);
        const QByteArray original =
            syncCalendarText(eventText("a@x", "Alpha", "20250610T090000Z", "20250610T100000Z") +
                             eventText("b@x", "Beta", "20250611T090000Z", "20250611T100000Z"));
        QVERIFY(writeFile(test.home + "/both.ics", original));
        const std::vector<DeviceEvent> events = test.events();
        QCOMPARE(events.size(), 2u);
        // The file name alone would not tell the two events apart, so the UID follows it after
        // "#".
        QCOMPARE(events[0].calendarItemIdentifier, "home/both.ics#a@x");
        QCOMPARE(events[1].calendarItemIdentifier, "home/both.ics#b@x");

        DeviceEvent beta = events[1];
        beta.title = "Beta moved";
        QVERIFY(!test.store->saveEvent(beta, DeviceSpan::futureEvents, true));
        const QByteArray written = readAll(test.home + "/both.ics");
        // Built from the same arguments as in the original, so the check below compares Alpha's
        // whole block byte for byte.
        const QByteArray alpha = eventText("a@x", "Alpha", "20250610T090000Z", "20250610T100000Z");
        QVERIFY(written.contains(alpha));
        QVERIFY(written.contains("SUMMARY:Beta moved\r\n"));

        // This event was read before Beta was saved. Its identifier names the UID, so the removal
        // still finds it in the rewritten file.
        QVERIFY(!test.store->removeEvent(events[0], DeviceSpan::futureEvents, true));
        QVERIFY(!readAll(test.home + "/both.ics").contains("Alpha"));
        const DeviceEvent left = test.only();
        // With one event left the UID is dropped: "home/both.ics#b@x" has become "home/both.ics".
        // An identifier can thus change when a neighbour in the file goes.
        QCOMPARE(left.calendarItemIdentifier, "home/both.ics");
        QVERIFY(!test.store->removeEvent(left, DeviceSpan::futureEvents, true));
        // Removing the last event removes its file instead of leaving an empty calendar behind.
        QVERIFY(eventFiles(test.home).isEmpty());
    }

    void oneOccurrenceOfASeries() {
        Scratch scratch;
        Store test(scratch);
        QVERIFY(writeFile(test.home + "/series.ics", kTenMondaysFile));
        std::vector<DeviceEvent> events = test.events();
        QCOMPARE(events.size(), 10u);
        DeviceEvent third = events[2];
        third.title = "Standup, later";
        // One hour in milliseconds, taking 16 June from 08:00 to 09:00.
        third.startDate += 3600 * 1000;
        third.endDate += 3600 * 1000;
        QVERIFY(!test.store->saveEvent(third, DeviceSpan::thisEvent, true));
        // RECURRENCE-ID keeps the start the rule gives, 08:00, and not the new one, since it says
        // which occurrence is replaced.
        QVERIFY(readAll(test.home + "/series.ics").contains("RECURRENCE-ID:20250616T080000Z"));
        events = test.events();
        // Still ten: the changed occurrence stands in for the one of the rule and does not come on
        // top of it.
        QCOMPARE(events.size(), 10u);
        QVERIFY(events[2].isDetached);
        QCOMPARE(events[2].startDate, utc(2025, 6, 16, 9));

        QVERIFY(!test.store->removeEvent(events[4], DeviceSpan::thisEvent, true));
        // Taking out 30 June adds an exception date and leaves the rule alone, so nine occurrences
        // remain.
        QVERIFY(readAll(test.home + "/series.ics").contains("EXDATE:20250630T080000Z"));
        QCOMPARE(test.events().size(), 9u);
    }

    // A counted series changed from its fourth occurrence on: three stay, seven go on in a new
    // file, ten in all.
    void theRestOfACountedSeriesGoesToANewFile() {
        Scratch scratch;
        Store test(scratch);
        QVERIFY(writeFile(test.home + "/series.ics", kTenMondaysFile));
        DeviceEvent fourth = test.events()[3];
        fourth.title = "New standup";
        QVERIFY(!test.store->saveEvent(fourth, DeviceSpan::futureEvents, true));
        QCOMPARE(eventFiles(test.home).size(), 2);
        QVERIFY(readAll(test.home + "/series.ics").contains("COUNT=3"));
        const std::vector<DeviceEvent> events = test.events();
        QCOMPARE(events.size(), 10u);
        const std::vector<DeviceEvent> later = startingFrom(events, utc(2025, 6, 23));
        QCOMPARE(later.size(), 7u);
        QCOMPARE(later.front().title, std::optional<std::string>("New standup"));
        // Saving also moved the caller's copy over: it now names the new file, no longer
        // series.ics.
        QCOMPARE(fourth.calendarItemIdentifier, later.front().calendarItemIdentifier);

        // From the first occurrence it is the whole series, in its own file.
        DeviceEvent first = test.events()[0];
        first.location = "Room 1";
        QVERIFY(!test.store->saveEvent(first, DeviceSpan::futureEvents, true));
        // No third file: from the first occurrence on there is nothing before it to split off.
        QCOMPARE(eventFiles(test.home).size(), 2);
        // Index 2 is 16 June, the last of the three that stayed, so the place reached the whole
        // series and not just the occurrence that was edited.
        QCOMPARE(test.events()[2].location, std::optional<std::string>("Room 1"));
    }

    void endingASeriesFromAnOccurrence() {
        Scratch scratch;
        Store test(scratch);
        QVERIFY(writeFile(test.home + "/series.ics", kTenMondaysFile));
        // From the fourth occurrence on, seven go and 2, 9 and 16 June stay.
        QVERIFY(!test.store->removeEvent(test.events()[3], DeviceSpan::futureEvents, true));
        QCOMPARE(test.events().size(), 3u);
        // From the first occurrence on nothing is left, so the file goes as well.
        QVERIFY(!test.store->removeEvent(test.events()[0], DeviceSpan::futureEvents, true));
        QVERIFY(eventFiles(test.home).isEmpty());
    }

    void aReadOnlyCalendarIsRefused() {
        if (::geteuid() == 0) {
            QSKIP("permissions do not bind the superuser");
        }
        Scratch scratch;
        Store test(scratch);
        QVERIFY(writeFile(
            test.home + "/one.ics",
            syncCalendarText(eventText("one@x", "One", "20250610T090000Z", "20250610T100000Z"))));
        // Only the folder loses its write permission, the file keeps its own: whether a calendar
        // may be changed is decided by its folder.
        QVERIFY(QFile::setPermissions(test.home, QFile::ReadOwner | QFile::ExeOwner));
        DeviceEvent event = test.only();
        event.title = "Two";
        QCOMPARE(test.store->saveEvent(event, DeviceSpan::futureEvents, true),
                 DeviceStoreFailure(DeviceStoreError::Kind::calendarReadOnly));
        QVERIFY(test.store->removeEvent(event, DeviceSpan::futureEvents, true));
        // Deleting a file needs write permission on its folder, so this comes back before the
        // scratch folder goes.
        QVERIFY(QFile::setPermissions(test.home,
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QCOMPARE(test.only().title, std::optional<std::string>("One"));
    }

    // A file that cannot be read whole any more is never rewritten or removed.
    void aFileThatNoLongerReadsIsLeftAlone_data() {
        QTest::addColumn<QByteArray>("replacement");
        QTest::newRow("broken") << QByteArray("BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\n");
        // The padding is 9 * 2^20 = 9,437,184 bytes. The text is otherwise well formed and holds
        // the same event, so its size is the only reason to refuse it.
        QTest::newRow("over the size limit")
            << syncCalendarText("X-PAD:" + QByteArray(9 << 20, 'x') + "\r\n" +
                                eventText("one@x", "One", "20250610T090000Z", "20250610T100000Z"));
    }

    void aFileThatNoLongerReadsIsLeftAlone() {
        QFETCH(QByteArray, replacement);
        Scratch scratch;
        Store test(scratch);
        const QString path = test.home + "/one.ics";
        QVERIFY(writeFile(path, syncCalendarText(eventText("one@x", "One", "20250610T090000Z",
                                                           "20250610T100000Z"))));
        // Read while the file was still good, so the event itself is valid and only the file has
        // changed under it.
        DeviceEvent event = test.only();
        QVERIFY(writeFile(path, replacement));
        event.title = "Changed";
        QVERIFY(test.store->saveEvent(event, DeviceSpan::futureEvents, true));
        // Removing a file's only event deletes the file, so a removal that trusted the earlier
        // reading would take the new content with it.
        QVERIFY(test.store->removeEvent(event, DeviceSpan::futureEvents, true));
        QCOMPARE(readAll(path), replacement);
    }

    // A file changed by a sync tool since it was read: the edit goes into what it holds now.
    void anEditGoesIntoTheFileAsItIsNow() {
        Scratch scratch;
        Store test(scratch);
        const QString path = test.home + "/one.ics";
        QVERIFY(writeFile(path, syncCalendarText(eventText("one@x", "One", "20250610T090000Z",
                                                           "20250610T100000Z"))));
        DeviceEvent event = test.only();
        // The event in hand was read before this line was added and knows nothing of CATEGORIES. A
        // save that wrote out the earlier reading would drop it.
        QVERIFY(writeFile(
            path, syncCalendarText(eventText("one@x", "One", "20250610T090000Z", "20250610T100000Z",
                                             "CATEGORIES:Added elsewhere\r\n"))));
        event.title = "Changed";
        QVERIFY(!test.store->saveEvent(event, DeviceSpan::futureEvents, true));
        const QByteArray written = readAll(path);
        QVERIFY(written.contains("SUMMARY:Changed"));
        QVERIFY(written.contains("CATEGORIES:Added elsewhere"));
    }

    // When one write of a commit fails (here a sync tool put a folder where an event file
    // stood), the folder is left as it was before the commit.
    void aFailedCommitLeavesEverythingAsItWas() {
        Scratch scratch;
        Store test(scratch);
        const QByteArray one =
            syncCalendarText(eventText("one@x", "One", "20250610T090000Z", "20250610T100000Z"));
        QVERIFY(writeFile(test.home + "/one.ics", one));
        QVERIFY(writeFile(
            test.home + "/two.ics",
            syncCalendarText(eventText("two@x", "Two", "20250611T090000Z", "20250611T100000Z"))));
        // The copies are saved with false, so both changes wait and nothing is written yet.
        for (DeviceEvent event : test.events()) {
            event.title = "Changed";
            QVERIFY(!test.store->saveEvent(event, DeviceSpan::futureEvents, false));
        }
        // A third waiting change, this one for a file that does not exist yet: undoing it means
        // removing a file, not restoring one.
        DeviceEvent added = test.store->newEvent();
        added.calendarIdentifier = "home";
        added.startDate = utc(2025, 6, 10, 9);
        added.endDate = utc(2025, 6, 10, 10);
        QVERIFY(!test.store->saveEvent(added, DeviceSpan::futureEvents, false));
        QVERIFY(QFile::remove(test.home + "/two.ics"));
        // A folder cannot be overwritten by a file, so this one write fails while one.ics and the
        // new event could still be written.
        QVERIFY(QDir().mkpath(test.home + "/two.ics"));

        QCOMPARE(test.store->commit(), DeviceStoreFailure(DeviceStoreError::Kind::notSaved));
        QCOMPARE(readAll(test.home + "/one.ics"), one);
        // The folder two.ics does not count here, but a file left behind by the added event would.
        QCOMPARE(eventFiles(test.home), QStringList{"one.ics"});
        // Nothing waits any more.
        QVERIFY(QDir(test.home + "/two.ics").removeRecursively());
        // With the obstacle gone a commit succeeds and still writes nothing: the failed one
        // dropped its changes and did not keep them for another try.
        QVERIFY(!test.store->commit());
        QCOMPARE(eventFiles(test.home), QStringList{"one.ics"});
    }

    // A commit keeps what it wrote instead of reading it back: the store then answers as one
    // that reads the folder afresh, and a file changed on the disk since is read again.
    void committedFilesAnswerAsTheFolderReads() {
        Scratch scratch;
        Store test(scratch);
        QVERIFY(writeFile(test.home + "/series.ics", kTenMondaysFile));
        DeviceEvent second = test.events()[1];
        second.title = "Moved";
        second.startDate += 3600000;
        second.endDate += 3600000;
        // Both this change and the added event below wait for the one commit, which writes an
        // existing and a new file together.
        QVERIFY(!test.store->saveEvent(second, DeviceSpan::thisEvent, false));
        DeviceEvent added = test.store->newEvent();
        added.calendarIdentifier = "home";
        added.title = "Added";
        added.isAllDay = true;
        added.startDate = utc(2025, 6, 20);
        added.endDate = utc(2025, 6, 21) - 1000;
        QVERIFY(!test.store->saveEvent(added, DeviceSpan::futureEvents, false));
        QVERIFY(!test.store->commit());

        const std::vector<DeviceEvent> answered = test.events();
        // The ten Mondays, one of them moved by an hour, and the added day.
        QCOMPARE(answered.size(), 11u);
        Scratch otherPreferences;
        Defaults defaults(otherPreferences.defaultsFile());
        defaults.setBool("deviceCalendarAccessGranted", true);
        FolderCalendarStore fresh(test.root, defaults);
        // Compares whole events in their order, so a detail that was kept differently from what
        // the file says would show.
        QVERIFY(answered == fresh.events(utc(2025, 1, 1), utc(2026, 12, 31), {"home"}));
        // The identifier was given while the event was still waiting, and it must go on naming it
        // after the commit.
        QVERIFY(test.store->event(added.calendarItemIdentifier, added.startDate));

        // mid(5) cuts off "home/", five characters, and leaves the file name.
        const QString addedPath =
            test.home + "/" + QString::fromStdString(added.calendarItemIdentifier).mid(5);
        QVERIFY(writeFile(addedPath,
                          syncCalendarText(eventText("added@x", "Rewritten elsewhere",
                                                     "20250620T090000Z", "20250620T100000Z"))));
        // 20 June 2025 is a Friday, so no Monday of the series falls into this window and the
        // rewritten event stands alone.
        const std::vector<DeviceEvent> reread = test.events(utc(2025, 6, 20), utc(2025, 6, 21));
        QCOMPARE(reread.size(), 1u);
        QCOMPARE(reread[0].title, std::optional<std::string>("Rewritten elsewhere"));
    }

    void aRootMadeAgainIsWatchedAgain() {
        Scratch scratch;
        Store test(scratch);
        QSignalSpy changes(test.store.get(), &DeviceCalendarStore::changed);
        // This takes away the folders being watched along with the root, so the store has to take
        // up watching again once they are back.
        QVERIFY(QDir(test.root).removeRecursively());
        QTRY_COMPARE(changes.size(), 1);
        QVERIFY(QDir().mkpath(test.home));
        // Root and calendar folder are made in one go and told as one change. Waiting for it keeps
        // the file below a change of its own.
        QTRY_COMPARE(changes.size(), 2);
        QVERIFY(writeFile(test.home + "/new.ics", syncCalendarText("")));
        // The third notice comes from inside the calendar folder and so shows that it is watched
        // again, not just the root.
        QTRY_COMPARE(changes.size(), 3);
    }
};

DAYBROOK_GUILESS_TEST(FolderCalendarStoreWritingTest)
#include "FolderCalendarStoreWritingTest.moc"
