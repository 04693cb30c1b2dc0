/*
 * Checks a calendar store that takes its calendars from folders and its events from .ics files:
 * the tests write into a temporary root and compare what the store lists with what they wrote. A
 * test makes a Scratch, then Defaults on its preferences file, then the store over both, so one
 * test leaves nothing for the next. Access comes first: grant() asks for it and runs the event
 * loop until the answer is there, and the store gives no events before that. The change notices
 * need the event loop as well, because the store sends its signal only some time after the files
 * changed.
 */
#include <QtTest>

#include "Defaults.h"
#include "DeviceEventTexts.h"
#include "FolderCalendarStore.h"
#include "TestRegistration.h"
#include "TestSupport.h"

using namespace daybrook;
using daybrook::testing::findEvent;
using daybrook::testing::Scratch;
using daybrook::testing::utc;
using daybrook::testing::writeFile;

namespace {

// Grants access the way the user would and waits for the answer.
bool grant(FolderCalendarStore& store) {
    // Two flags, because a refusal is an answer too: waiting for granted alone would sit out the
    // whole timeout whenever access is refused.
    bool answered = false;
    bool granted = false;
    store.requestFullAccess([&](bool given, DeviceStoreFailure) {
        answered = true;
        granted = given;
    });
    // The answer needs a running event loop, which qWaitFor provides. It returns false on a
    // timeout, so no answer at all counts as not granted.
    return QTest::qWaitFor([&] { return answered; }) && granted;
}

// The events must bring their own closing CRLF, as END:VCALENDAR follows them directly.
QByteArray calendarText(const QByteArray& events) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\n" + events +
           "END:VCALENDAR\r\n";
}

// Four event files: a timed event in Paris, an all-day event over three days, a weekly series
// with one changed and one removed occurrence, and a floating time.
void writeEventFiles(const QString& folder) {
    // Paris is at UTC+2 in June, so 09:00 there is 07:00 UTC, the instant the lookup below uses.
    // No VTIMEZONE comes with the TZID, so the zone has to be found by its name alone.
    QVERIFY(writeFile(folder + "/paris.ics",
                      calendarText("BEGIN:VEVENT\r\n"
                                   "UID:paris@example.org\r\n"
                                   "SUMMARY:Meeting\r\n"
                                   "LOCATION:Office\r\n"
                                   "DESCRIPTION:Bring slides\r\n"
                                   "ATTENDEE:mailto:a@example.org\r\n"
                                   "DTSTART;TZID=Europe/Paris:20250610T090000\r\n"
                                   "DTEND;TZID=Europe/Paris:20250610T100000\r\n"
                                   "END:VEVENT\r\n")));
    // DTEND of an all-day event is the first day after it: 12 to 15 June covers the 12th, 13th and
    // 14th.
    QVERIFY(writeFile(folder + "/trip.ics", calendarText("BEGIN:VEVENT\r\n"
                                                         "UID:trip@example.org\r\n"
                                                         "SUMMARY:Trip\r\n"
                                                         "DTSTART;VALUE=DATE:20250612\r\n"
                                                         "DTEND;VALUE=DATE:20250615\r\n"
                                                         "END:VEVENT\r\n")));
    // COUNT=6 from Monday 2 June gives 2, 9, 16, 23 and 30 June and 7 July. EXDATE takes out the
    // 16th, the second VEVENT moves the 9th from 08:00 to 09:00, and 7 July lies past a window
    // that ends on 1 July, so June shows four. The upper-case suffix checks that .ICS files are
    // read as well.
    QVERIFY(writeFile(folder + "/weekly.ICS", calendarText("BEGIN:VEVENT\r\n"
                                                           "UID:weekly@example.org\r\n"
                                                           "SUMMARY:Standup\r\n"
                                                           "DTSTART:20250602T080000Z\r\n"
                                                           "DTEND:20250602T081500Z\r\n"
                                                           "RRULE:FREQ=WEEKLY;BYDAY=MO;COUNT=6\r\n"
                                                           "EXDATE:20250616T080000Z\r\n"
                                                           "END:VEVENT\r\n"
                                                           "BEGIN:VEVENT\r\n"
                                                           "UID:weekly@example.org\r\n"
                                                           "RECURRENCE-ID:20250609T080000Z\r\n"
                                                           "SUMMARY:Standup moved\r\n"
                                                           "DTSTART:20250609T090000Z\r\n"
                                                           "DTEND:20250609T091500Z\r\n"
                                                           "END:VEVENT\r\n")));
    // Without a Z or a TZID the instant depends on the zone it is read in, so the tests only count
    // this event and do not look it up by its start.
    QVERIFY(writeFile(folder + "/floating.ics", calendarText("BEGIN:VEVENT\r\n"
                                                             "UID:floating@example.org\r\n"
                                                             "DTSTART:20250611T120000\r\n"
                                                             "DTEND:20250611T130000\r\n"
                                                             "END:VEVENT\r\n")));
    // Neither the calendar nor the event is closed. The file must add no event and must not keep
    // the other four from being read.
    QVERIFY(writeFile(folder + "/broken.ics", "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\n"));
}

}  // namespace

// Qt Test runs the private slots as tests and feeds a slot the rows of the one with its name and
// "_data". The Q_OBJECT class stands in a source file, so the .moc include at the end has to stay.
class FolderCalendarStoreTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The grant is kept in the Defaults, so a second store over the same ones has full access
    // without asking.
    void accessIsAskedForAndRemembered() {
        Scratch scratch;
        Defaults defaults(scratch.defaultsFile());
        {
            // The inner block ends the first store before the second is made, so that only the
            // saved preference can carry the grant over.
            FolderCalendarStore store(scratch.deviceRoot(), defaults);
            QCOMPARE(store.authorizationStatus(), DeviceAuthorization::notDetermined);
            QVERIFY(store.calendars().empty());
            QVERIFY(grant(store));
            QCOMPARE(store.authorizationStatus(), DeviceAuthorization::fullAccess);
        }
        FolderCalendarStore later(scratch.deviceRoot(), defaults);
        QCOMPARE(later.authorizationStatus(), DeviceAuthorization::fullAccess);
    }

    // The answer never comes inside the request: callers finish their own step first.
    void answerComesLater() {
        Scratch scratch;
        Defaults defaults(scratch.defaultsFile());
        FolderCalendarStore store(scratch.deviceRoot(), defaults);
        bool answered = false;
        store.requestFullAccess([&](bool, DeviceStoreFailure) { answered = true; });
        // The test has run no event loop since the request, so an answer here could only have come
        // from inside the call.
        QVERIFY(!answered);
        QTRY_VERIFY(answered);
    }

    // A root that does not exist is refused, but the status stays undecided instead of becoming a
    // lasting denial.
    void missingRootIsRefusedWithoutRememberingIt() {
        Scratch scratch;
        Defaults defaults(scratch.defaultsFile());
        FolderCalendarStore store(scratch.path("nowhere"), defaults);
        QVERIFY(!grant(store));
        QCOMPARE(store.authorizationStatus(), DeviceAuthorization::notDetermined);
        // The key has to be absent altogether: a stored false would be a remembered answer too.
        QVERIFY(!defaults.contains("deviceCalendarAccessGranted"));
    }

    // A folder below the root that holds event files, or nothing, is a calendar without an
    // account. One that holds only folders is an account, and its folders become calendars named
    // "account/calendar".
    void calendarsOfAccountsAndWithout() {
        Scratch scratch;
        const QString root = scratch.deviceRoot();
        // The line end belongs to the file and not to the name: the title below is expected as
        // "Team".
        QVERIFY(writeFile(root + "/work/team/displayname", "Team\n"));
        QVERIFY(writeFile(root + "/work/team/color", "#FF8000\n"));
        QVERIFY(writeFile(root + "/work/team/a.ics", "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n"));
        QVERIFY(writeFile(root + "/work/alpha/b.ics", "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n"));
        QVERIFY(writeFile(root + "/personal/c.ics", "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n"));
        // A colour that cannot be read leaves the calendar without one; the calendar is still
        // listed.
        QVERIFY(writeFile(root + "/personal/color", "not a colour"));
        QVERIFY(QDir().mkpath(root + "/empty"));
        // A folder whose name starts with a dot is passed over with what is in it, so x does not
        // appear as a calendar of an account.
        QVERIFY(QDir().mkpath(root + "/.sync-state/x"));
        Defaults defaults(scratch.defaultsFile());
        FolderCalendarStore store(root, defaults);
        QVERIFY(grant(store));

        const std::vector<DeviceCalendar> calendars = store.calendars();
        // The list is in the order of the identifiers: work/alpha comes before work/team although
        // it was written later.
        QCOMPARE(calendars.size(), 4u);
        QCOMPARE(calendars[0].identifier, "empty");
        QCOMPARE(calendars[1].identifier, "personal");
        QCOMPARE(calendars[1].title, "personal");
        QVERIFY(!calendars[1].color);
        QVERIFY(!calendars[1].sourceTitle);
        QCOMPARE(calendars[1].type, DeviceCalendarType::local);
        QCOMPARE(calendars[2].identifier, "work/alpha");
        QCOMPARE(calendars[3].identifier, "work/team");
        QCOMPARE(calendars[3].title, "Team");
        QCOMPARE(calendars[3].sourceTitle, std::optional<std::string>("work"));
        QVERIFY(calendars[3].color);
        QCOMPARE(calendars[3].color->red, 1.0);
        // Hex 80 is 128, so the green part is 128/255, about 0.502, while FF gives exactly 1.
        QCOMPARE(calendars[3].color->green, 128 / 255.0);
        QCOMPARE(calendars[3].color->blue, 0.0);
        QVERIFY(calendars[3].allowsContentModifications);
        QCOMPARE(store.calendar("work/team"), calendars[3]);
        // An account is not a calendar, so its bare name finds nothing.
        QVERIFY(!store.calendar("work"));
    }

    // The calendar folders are remembered between calls: each change below the root must
    // still show as a store made afresh lists it.
    void calendarsFollowTheFolders_data() {
        // A change is a verb and a path below the root, parted by a space. The rows start from the
        // calendars home and work/alpha.
        QTest::addColumn<QString>("change");
        QTest::newRow("calendar added") << "add personal";
        QTest::newRow("calendar added to an account") << "add work/beta";
        QTest::newRow("calendar removed") << "remove home";
        // This leaves work as an empty folder, the same state as the one
        // calendarsOfAccountsAndWithout expects in the list.
        QTest::newRow("calendar of an account removed") << "remove work/alpha";
        QTest::newRow("account named as a calendar itself") << "name work";
        QTest::newRow("folder hidden by its name") << "hide home";
    }

    void calendarsFollowTheFolders() {
        QFETCH(QString, change);
        Scratch scratch;
        const QString root = scratch.deviceRoot();
        const QByteArray empty = "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n";
        QVERIFY(writeFile(root + "/home/a.ics", empty));
        QVERIFY(writeFile(root + "/work/alpha/b.ics", empty));
        Defaults defaults(scratch.defaultsFile());
        FolderCalendarStore store(root, defaults);
        QVERIFY(grant(store));
        // This first listing makes the store remember the folders. Without it the later call would
        // be a first reading, and the test would prove nothing.
        QCOMPARE(store.calendars().size(), 2u);

        const QString verb = change.section(' ', 0, 0);
        // For "add work/beta" the verb is "add" and the folder is the root with "/work/beta":
        // section(' ', 1) takes all that follows the first space.
        const QString folder = root + "/" + change.section(' ', 1);
        if (verb == "add") {
            QVERIFY(writeFile(folder + "/c.ics", empty));
        } else if (verb == "remove") {
            QVERIFY(QDir(folder).removeRecursively());
        } else if (verb == "name") {
            QVERIFY(writeFile(folder + "/displayname", "Work\n"));
        } else {
            QVERIFY(QDir(root).rename("home", ".home"));
        }
        const auto identifiers = [](const std::vector<DeviceCalendar>& calendars) {
            QStringList names;
            for (const DeviceCalendar& calendar : calendars) {
                names.append(QString::fromStdString(calendar.identifier));
            }
            return names;
        };
        Scratch otherPreferences;
        Defaults freshDefaults(otherPreferences.defaultsFile());
        // Setting the remembered grant directly spares a request, and with it a run of the event
        // loop. The first store therefore has to find the change when it is asked, not through a
        // notice that arrives in between.
        freshDefaults.setBool("deviceCalendarAccessGranted", true);
        const FolderCalendarStore fresh(root, freshDefaults);
        QCOMPARE(identifiers(store.calendars()), identifiers(fresh.calendars()));
        // Equal lists would also result if the change had done nothing, so the list must differ
        // from the one at the start.
        QVERIFY(identifiers(store.calendars()) != QStringList({"home", "work/alpha"}));
    }

    void folderWithoutWritePermissionIsReadOnly() {
        if (geteuid() == 0) {
            QSKIP("the superuser may write anywhere");
        }
        Scratch scratch;
        const QString folder = scratch.deviceRoot() + "/feed";
        QVERIFY(QDir().mkpath(folder));
        // Reading and entering stay allowed, so the calendar can still be listed; only writing is
        // taken away.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        Defaults defaults(scratch.defaultsFile());
        FolderCalendarStore store(scratch.deviceRoot(), defaults);
        QVERIFY(grant(store));
        QCOMPARE(store.calendars().size(), 1u);
        QVERIFY(!store.calendars()[0].allowsContentModifications);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The events' shared behaviour is in the device stores' contract; here what the folders
    // add: access first, item identifiers named by the files, and a broken file left out.
    void eventsOfAWindowNamedByTheirFiles() {
        Scratch scratch;
        writeEventFiles(scratch.deviceRoot() + "/home");
        Defaults defaults(scratch.defaultsFile());
        FolderCalendarStore store(scratch.deviceRoot(), defaults);
        // The files are there already, yet without access the answer is an empty list and not a
        // failure.
        QVERIFY(store.events(utc(2025, 6, 1), utc(2025, 7, 1), {"home"}).empty());
        QVERIFY(grant(store));

        const std::vector<DeviceEvent> events =
            store.events(utc(2025, 6, 1), utc(2025, 7, 1), {"home"});
        // Floating, Paris, the trip, and the standups of 2, 9 (moved), 23 and 30 June.
        QCOMPARE(events.size(), 7u);
        const DeviceEvent* paris = findEvent(events, utc(2025, 6, 10, 7));
        QVERIFY(paris);
        // A file with one UID is named by its calendar and file name alone. With several UIDs in
        // the file, "#" and the UID follow, as severalEventsInOneFile in the writing tests shows.
        QCOMPARE(paris->calendarItemIdentifier, "home/paris.ics");
        const DeviceEvent* first = findEvent(events, utc(2025, 6, 2, 8));
        // The moved occurrence is found at its new start, 09:00, not at the 08:00 its
        // RECURRENCE-ID names.
        const DeviceEvent* moved = findEvent(events, utc(2025, 6, 9, 9));
        QVERIFY(first && moved);
        // A changed occurrence shares the identifier of its series, and the file name keeps its
        // upper-case suffix.
        QCOMPARE(first->calendarItemIdentifier, "home/weekly.ICS");
        QCOMPARE(moved->calendarItemIdentifier, "home/weekly.ICS");
    }

    // A file read once is read again only after it changed.
    void changedFilesAreReadAgain() {
        Scratch scratch;
        const QString file = scratch.deviceRoot() + "/home/one.ics";
        QVERIFY(writeFile(file, calendarText("BEGIN:VEVENT\r\nUID:one\r\nSUMMARY:Old\r\n"
                                             "DTSTART:20250611T120000Z\r\nEND:VEVENT\r\n")));
        Defaults defaults(scratch.defaultsFile());
        FolderCalendarStore store(scratch.deviceRoot(), defaults);
        QVERIFY(grant(store));
        QCOMPARE(store.events(utc(2025, 6, 1), utc(2025, 7, 1), {"home"}).at(0).title,
                 std::optional<std::string>("Old"));
        // The new title is six characters longer, so the file differs in size too, and not only in
        // a modification time that two quick writes might share.
        QVERIFY(writeFile(file, calendarText("BEGIN:VEVENT\r\nUID:one\r\nSUMMARY:Newer one\r\n"
                                             "DTSTART:20250611T120000Z\r\nEND:VEVENT\r\n")));
        QCOMPARE(store.events(utc(2025, 6, 1), utc(2025, 7, 1), {"home"}).at(0).title,
                 std::optional<std::string>("Newer one"));
    }

    // A burst of file changes is one change, told after it settles; a folder that appears is
    // watched too.
    void changesAreToldOnceTheySettle() {
        Scratch scratch;
        const QString root = scratch.deviceRoot();
        QVERIFY(QDir().mkpath(root + "/home"));
        Defaults defaults(scratch.defaultsFile());
        FolderCalendarStore store(root, defaults);
        QVERIFY(grant(store));
        // The spy starts after the grant and so counts only the notices from here on.
        QSignalSpy changes(&store, &DeviceCalendarStore::changed);

        for (int index = 0; index < 5; ++index) {
            QVERIFY(writeFile(root + QString("/home/%1.ics").arg(index), "BEGIN:VCALENDAR\r\n"));
        }
        QVERIFY(changes.isEmpty());
        QTRY_COMPARE(changes.size(), 1);
        // The wait gives a second notice time to show up; the comparison before it is content as
        // soon as the first has come.
        QTest::qWait(400);
        QCOMPARE(changes.size(), 1);

        QVERIFY(QDir().mkpath(root + "/added"));
        // Waiting here keeps the new folder and the file in it apart. Made in one go they could
        // settle into a single notice, and the count would not reach three.
        QTRY_COMPARE(changes.size(), 2);
        // The third notice shows that the new folder is itself watched, not only the root it
        // appeared in.
        QVERIFY(writeFile(root + "/added/new.ics", "BEGIN:VCALENDAR\r\n"));
        QTRY_COMPARE(changes.size(), 3);
    }

    // Some editors and sync tools rewrite a file where it stands, which leaves its folder
    // unchanged: the event or the calendar's name still changed.
    void filesRewrittenInPlaceAreChanges_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("event file") << "home/one.ics";
        QTest::newRow("calendar name") << "home/displayname";
        QTest::newRow("file of a calendar that appeared later") << "added/two.ics";
    }

    void filesRewrittenInPlaceAreChanges() {
        QFETCH(QString, file);
        Scratch scratch;
        const QString root = scratch.deviceRoot();
        QVERIFY(writeFile(root + "/home/one.ics", "BEGIN:VCALENDAR\r\n"));
        QVERIFY(writeFile(root + "/home/displayname", "Home\n"));
        Defaults defaults(scratch.defaultsFile());
        FolderCalendarStore store(root, defaults);
        QVERIFY(grant(store));
        QSignalSpy changes(&store, &DeviceCalendarStore::changed);
        QVERIFY(writeFile(root + "/added/two.ics", "BEGIN:VCALENDAR\r\n"));
        // The new folder's own notice has to be over before the edit below, or the two could be
        // told as one.
        QTRY_COMPARE(changes.size(), 1);

        QFile existing(root + "/" + file);
        // ReadWrite does not empty the file, and one byte at its end changes it where it stands.
        // No entry of the folder is added, removed or renamed, so watching folders alone would
        // miss this.
        QVERIFY(existing.open(QIODevice::ReadWrite));
        QVERIFY(existing.seek(existing.size()));
        QVERIFY(existing.write("X") == 1);
        // The byte may wait in QFile's buffer until the file is closed, so the change is sure to
        // be on the disk only after this.
        existing.close();
        QTRY_COMPARE(changes.size(), 2);
    }
};

DAYBROOK_GUILESS_TEST(FolderCalendarStoreTest)
#include "FolderCalendarStoreTest.moc"
