/*
 * Checks the calendar store that reads a tree of folders: asking for access, listing calendars,
 * write permission and the signal for changes. Each test makes its own Scratch and Defaults before
 * the store, so both outlive it. The store lists nothing until access is granted, so tests that
 * need calendars call grant() first, which runs the event loop until the answer arrives.
 */
#include <QtTest>

#include "Defaults.h"
#include "FolderCalendarStore.h"
#include "TestSupport.h"

using namespace daybrook;
using daybrook::testing::Scratch;
using daybrook::testing::writeFile;

namespace {

// Grants access the way the user would and waits for the answer.
bool grant(FolderCalendarStore& store) {
    bool answered = false;
    bool granted = false;
    store.requestFullAccess([&](bool given, std::optional<QString>) {
        answered = true;
        granted = given;
    });
    // A wait that runs out counts as a refusal, so callers need to check only one result.
    return QTest::qWaitFor([&] { return answered; }) && granted;
}

}  // namespace

class FolderCalendarStoreTest : public QObject {
    Q_OBJECT

private slots:
    void accessIsAskedForAndRemembered() {
        Scratch scratch;
        Defaults defaults(scratch.defaultsFile());
        {
            FolderCalendarStore store(scratch.deviceRoot(), defaults);
            QCOMPARE(store.authorizationStatus(), DeviceAuthorization::notDetermined);
            QVERIFY(store.calendars().empty());
            QVERIFY(grant(store));
            QCOMPARE(store.authorizationStatus(), DeviceAuthorization::fullAccess);
        }
        // A second store on the same Defaults starts with full access without asking, so the grant
        // lives in the defaults and not in the store.
        FolderCalendarStore later(scratch.deviceRoot(), defaults);
        QCOMPARE(later.authorizationStatus(), DeviceAuthorization::fullAccess);
    }

    // The answer never comes inside the request: callers finish their own step first.
    void answerComesLater() {
        Scratch scratch;
        Defaults defaults(scratch.defaultsFile());
        FolderCalendarStore store(scratch.deviceRoot(), defaults);
        bool answered = false;
        store.requestFullAccess([&](bool, std::optional<QString>) { answered = true; });
        // No event loop has run since the request, so an answer here could only have come from
        // inside the call.
        QVERIFY(!answered);
        QTRY_VERIFY(answered);
    }

    void missingRootIsRefusedWithoutRememberingIt() {
        Scratch scratch;
        Defaults defaults(scratch.defaultsFile());
        FolderCalendarStore store(scratch.path("nowhere"), defaults);
        QVERIFY(!grant(store));
        // The state stays "not determined" and not "denied", so access can be asked for again once
        // the folder exists.
        QCOMPARE(store.authorizationStatus(), DeviceAuthorization::notDetermined);
        QVERIFY(!defaults.contains("deviceCalendarAccessGranted"));
    }

    void calendarsOfAccountsAndWithout() {
        Scratch scratch;
        const QString root = scratch.deviceRoot();
        // A folder directly under the root is a calendar when it holds files or nothing at all,
        // and an account when it holds calendar folders: "personal" is a calendar, "work" an
        // account with two.
        QVERIFY(writeFile(root + "/work/team/displayname", "Team\n"));
        QVERIFY(writeFile(root + "/work/team/color", "#FF8000\n"));
        QVERIFY(writeFile(root + "/work/team/a.ics", "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n"));
        QVERIFY(writeFile(root + "/work/alpha/b.ics", "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n"));
        QVERIFY(writeFile(root + "/personal/c.ics", "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n"));
        QVERIFY(writeFile(root + "/personal/color", "not a colour"));
        QVERIFY(QDir().mkpath(root + "/empty"));
        // A folder whose name starts with a dot is passed over, so this one adds nothing to the
        // four calendars expected below.
        QVERIFY(QDir().mkpath(root + "/.sync-state/x"));
        Defaults defaults(scratch.defaultsFile());
        FolderCalendarStore store(root, defaults);
        QVERIFY(grant(store));

        const std::vector<DeviceCalendar> calendars = store.calendars();
        QCOMPARE(calendars.size(), 4u);
        // The order follows the identifiers, which are paths below the root. By title, "alpha"
        // would have come first.
        QCOMPARE(calendars[0].identifier, "empty");
        QCOMPARE(calendars[1].identifier, "personal");
        QCOMPARE(calendars[1].title, "personal");
        // A colour that cannot be parsed leaves the colour unset; the calendar is still listed.
        QVERIFY(!calendars[1].color);
        QVERIFY(!calendars[1].sourceTitle);
        QCOMPARE(calendars[1].type, DeviceCalendarType::local);
        QCOMPARE(calendars[2].identifier, "work/alpha");
        QCOMPARE(calendars[3].identifier, "work/team");
        // The title comes from the displayname file without its line break; "personal" has no such
        // file and takes its folder's name.
        QCOMPARE(calendars[3].title, "Team");
        QCOMPARE(calendars[3].sourceTitle, std::optional<std::string>("work"));
        QVERIFY(calendars[3].color);
        QCOMPARE(calendars[3].color->red, 1.0);
        // The hex pair 80 is 128, and 128 / 255 is about 0.502, not exactly one half.
        QCOMPARE(calendars[3].color->green, 128 / 255.0);
        QCOMPARE(calendars[3].color->blue, 0.0);
        QVERIFY(calendars[3].allowsContentModifications);
        QCOMPARE(store.calendar("work/team"), calendars[3]);
        QVERIFY(!store.calendar("work"));
    }

    void folderWithoutWritePermissionIsReadOnly() {
        // Permission bits do not hold the superuser back, so the folder would still count as
        // writable.
        if (geteuid() == 0) {
            QSKIP("the superuser may write anywhere");
        }
        Scratch scratch;
        const QString folder = scratch.deviceRoot() + "/feed";
        QVERIFY(QDir().mkpath(folder));
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        Defaults defaults(scratch.defaultsFile());
        FolderCalendarStore store(scratch.deviceRoot(), defaults);
        QVERIFY(grant(store));
        QCOMPARE(store.calendars().size(), 1u);
        QVERIFY(!store.calendars()[0].allowsContentModifications);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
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
        // The spy starts after the grant, so signals sent while access was being given are not
        // counted.
        QSignalSpy changes(&store, &DeviceCalendarStore::changed);

        for (int index = 0; index < 5; ++index) {
            QVERIFY(writeFile(root + QString("/home/%1.ics").arg(index), "BEGIN:VCALENDAR\r\n"));
        }
        QVERIFY(changes.isEmpty());
        QTRY_COMPARE(changes.size(), 1);
        // Waits on after the first signal to show that the five writes do not bring a second one.
        QTest::qWait(400);
        QCOMPARE(changes.size(), 1);

        QVERIFY(QDir().mkpath(root + "/added"));
        QTRY_COMPARE(changes.size(), 2);
        // The new folder was already told as a change of its own. This write is noticed only if
        // the store began to watch the folder when it appeared.
        QVERIFY(writeFile(root + "/added/new.ics", "BEGIN:VCALENDAR\r\n"));
        QTRY_COMPARE(changes.size(), 3);
    }
};

// The store needs an event loop for its answers and signals but no window system, so a core
// application is enough.
QTEST_GUILESS_MAIN(FolderCalendarStoreTest)
#include "FolderCalendarStoreTest.moc"
