#include <QtTest>

#include "AppPlatform.h"
#include "Defaults.h"
#include "EdsCalendarStore.h"
#include "TestRegistration.h"
#include "TestSupport.h"

using namespace daybrook;

// Where the desktop's calendar service is not there at all: a session bus nobody answers on.
// The test runs in a process of its own, which opens no other bus first.
class EdsStoreWithoutServiceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/daybrook-test-bus");
    }

    void noCalendarsNoAccessAndANote() {
        QCOMPARE(calendarServicePresence(), CalendarServicePresence::noSessionBus);
        EdsCalendarStore store;
        QVERIFY(!store.isConnected());
        QCOMPARE(store.authorizationStatus(), DeviceAuthorization::restricted);
        QVERIFY(store.calendars().empty());
        QVERIFY(store.readAhead() == nullptr);
        const std::vector<DeviceStoreNote> notes = store.notes();
        QCOMPARE(notes.size(), 1u);
        QCOMPARE(notes[0].kind, DeviceStoreNote::Kind::storeUnavailable);
        QCOMPARE(notes[0].reason, DeviceStoreError(DeviceStoreError::Kind::noSessionBus));
        bool answered = false;
        bool granted = true;
        DeviceStoreFailure failure;
        store.requestFullAccess([&](bool given, DeviceStoreFailure why) {
            answered = true;
            granted = given;
            failure = why;
        });
        QTRY_VERIFY(answered);
        QVERIFY(!granted);
        QCOMPARE(failure, DeviceStoreFailure(DeviceStoreError::Kind::noSessionBus));
    }

    // At start the folders stand in where there is no bus, and say that the desktop's
    // calendars are not available here, unless the service is asked for by name.
    void theStoreChosenAtStart() {
        daybrook::testing::Scratch scratch;
        Defaults defaults(scratch.defaultsFile());
        qunsetenv("DAYBROOK_DEVICE_CALENDARS");
        qunsetenv("DAYBROOK_DEVICE_STORE");
        const std::unique_ptr<DeviceCalendarStore> chosen = makeDeviceStore(defaults);
        QCOMPARE(chosen->kind(), DeviceStoreKind::folders);
        const std::vector<DeviceStoreNote> notes = chosen->notes();
        QCOMPARE(notes.size(), 1u);
        QCOMPARE(notes[0].kind, DeviceStoreNote::Kind::storeUnavailable);
        QCOMPARE(notes[0].reason, DeviceStoreError(DeviceStoreError::Kind::noSessionBus));
        qputenv("DAYBROOK_DEVICE_STORE", "eds");
        const std::unique_ptr<DeviceCalendarStore> forced = makeDeviceStore(defaults);
        qunsetenv("DAYBROOK_DEVICE_STORE");
        QCOMPARE(forced->kind(), DeviceStoreKind::desktopService);
        QCOMPARE(forced->authorizationStatus(), DeviceAuthorization::restricted);
    }
};

DAYBROOK_GUILESS_TEST(EdsStoreWithoutServiceTest)
#include "EdsStoreWithoutServiceTest.moc"
