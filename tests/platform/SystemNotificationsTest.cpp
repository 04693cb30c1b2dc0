/*
 * Checks the notifiers for a new day and a changed locale by counting the signals they send. The
 * day tests pair a settable clock with the notifier's real timer: the clock decides which day it
 * is, while the waits let real time pass.
 */
#include <QtTest>

#include "Clock.h"
#include "SystemNotifications.h"
#include "TestRegistration.h"
#include "TestSupport.h"

using namespace daybrook;
using daybrook::testing::utc;

class SystemNotificationsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void waitsUntilTheNextLocalMidnight() {
        QCOMPARE(DayChangeNotifier::millisecondsToNextMidnight(utc(2025, 6, 18, 23, 59, 59)), 1000);
        // Exactly at midnight the wait is the whole day, 86,400,000 ms, and not 0.
        QCOMPARE(DayChangeNotifier::millisecondsToNextMidnight(utc(2025, 6, 18)),
                 qint64(24) * 3600 * 1000);
    }

    // The timer is armed for midnight and tells of the new day once it has come.
    void tellsWhenTheDayHasChanged() {
        // At 23:59:59.600 the timer has 400 ms to run, so the clock can be moved past midnight
        // before it fires.
        SettableClock clock(utc(2025, 6, 18, 23, 59, 59) + 600);
        DayChangeNotifier notifier(clock);
        QSignalSpy changes(&notifier, &DayChangeNotifier::dayChanged);
        clock.set(utc(2025, 6, 19, 0, 0, 0) + 100);
        QTRY_COMPARE_WITH_TIMEOUT(changes.size(), 1, 20000);
        // A further second would reveal a repeated signal for the same midnight.
        QTest::qWait(1000);
        QCOMPARE(changes.size(), 1);
    }

    // A timer that fires early (the clock was set back) tells nothing.
    void staysQuietWhileTheDayIsTheSame() {
        SettableClock clock(utc(2025, 6, 18, 23, 59, 59) + 700);
        DayChangeNotifier notifier(clock);
        QSignalSpy changes(&notifier, &DayChangeNotifier::dayChanged);
        clock.set(utc(2025, 6, 18, 23, 59, 59) + 800);
        // The timer was armed with 300 ms left, so this wait outlasts it.
        QTest::qWait(1200);
        QCOMPARE(changes.size(), 0);
    }

    void tellsOfLocaleChanges() {
        LocaleChangeNotifier notifier;
        QSignalSpy changes(&notifier, &LocaleChangeNotifier::localeChanged);
        QEvent other(QEvent::LanguageChange);
        // sendEvent delivers before it returns, so the count can be checked without waiting.
        QCoreApplication::sendEvent(QCoreApplication::instance(), &other);
        QCOMPARE(changes.size(), 0);
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
        QCOMPARE(changes.size(), 1);
    }
};

DAYBROOK_GUILESS_TEST(SystemNotificationsTest)
#include "SystemNotificationsTest.moc"
