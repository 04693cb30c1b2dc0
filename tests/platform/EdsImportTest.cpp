#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include <QtTest>

#include "Defaults.h"
#include "DeviceEventTexts.h"
#include "EdsCalendarStore.h"
#include "EdsTestService.h"
#include "ServiceHub.h"
#include "TestRegistration.h"
#include "TestSupport.h"
#include "events/EventHub.h"
#include "events/FailureText.h"

using namespace daybrook;
using daybrook::testing::EdsTestService;
using daybrook::testing::eventText;
using daybrook::testing::utc;

// Imports into the desktop's calendar service: written from a worker in batches, stopped
// before writing or failing midway, the calendar is left as it was.

namespace {

QString sharesText(const QList<int>& shares) {
    QStringList texts;
    for (const int share : shares) {
        texts << QString::number(share);
    }
    return texts.join(' ');
}

QByteArray manyEvents(int count) {
    QByteArray events;
    for (int index = 0; index < count; ++index) {
        const QByteArray day =
            QDate(2025, 6, 1).addDays(index % 200).toString("yyyyMMdd").toLatin1();
        events += "BEGIN:VEVENT\r\nUID:e" + QByteArray::number(index) +
                  "@x\r\nSUMMARY:Many\r\nDTSTART:" + day + "T090000Z\r\nEND:VEVENT\r\n";
    }
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//EN\r\n" + events +
           "END:VCALENDAR\r\n";
}

DeviceEvent manyEvent(int index) {
    DeviceEvent event;
    event.title = "Many";
    event.startDate = utc(2025, 6, 1) + Instant(index % 200) * 86400 * 1000 + 9 * 3600 * 1000;
    event.endDate = event.startDate + 3600 * 1000;
    event.timeZone = "Europe/Paris";
    return event;
}

// The longest pause of the event loop, from its making on.
class LoopPauses {
public:
    LoopPauses() {
        clock_.start();
        ticks_.setInterval(5);
        QObject::connect(&ticks_, &QTimer::timeout,
                         [this] { longest_ = std::max(longest_, clock_.restart()); });
        ticks_.start();
    }
    qint64 longest() const { return longest_; }

private:
    QElapsedTimer clock_;
    QTimer ticks_;
    qint64 longest_ = 0;
};

// How long the event loop saw a progress between start and end, sampling it as often as the
// loop turns: the time from the first such sighting to the last.
class ProgressSightings {
public:
    explicit ProgressSightings(std::function<double()> progress) : progress_(std::move(progress)) {
        clock_.start();
        samples_.setInterval(5);
        QObject::connect(&samples_, &QTimer::timeout, [this] { sample(); });
        samples_.start();
    }
    qint64 span() const { return first_ < 0 ? 0 : last_ - first_; }

private:
    void sample() {
        // Shown in whole hundredths, so only these show as a step between start and end.
        const double progress = progress_();
        if (progress >= 0.005 && progress < 0.995) {
            last_ = clock_.elapsed();
            if (first_ < 0) {
                first_ = last_;
            }
        }
    }

    std::function<double()> progress_;
    QElapsedTimer clock_;
    QTimer samples_;
    qint64 first_ = -1;
    qint64 last_ = -1;
};

}  // namespace

class EdsImportTest : public QObject {
    Q_OBJECT

    std::unique_ptr<EdsTestService> service_;
    std::string home_;

    // How many events the service keeps in the calendar, as it gives them.
    int storedCount(const std::string& calendar) {
        const std::optional<std::string> text = service_->calendarText(calendar);
        return text ? static_cast<int>(QByteArray::fromStdString(*text).count("BEGIN:VEVENT")) : -1;
    }

private Q_SLOTS:
    void initTestCase() {
        if (const auto missing = EdsTestService::missingPrograms()) {
            QSKIP(qPrintable(*missing));
        }
        service_ = std::make_unique<EdsTestService>();
        QVERIFY2(service_->isRunning(), "the private session bus did not start");
    }

    void init() {
        QLocale::setDefault(QLocale("en_US"));
        home_ = service_->addCalendar("Home");
        QVERIFY(!home_.empty());
        QVERIFY(service_->putEvent(
            home_, eventText("kept@x", "Kept", "20250618T090000Z", "20250618T100000Z")));
    }

    void cleanup() { service_->removeCalendars(); }

    // Stopped before it writes, an import leaves the calendar as it was and the file staged;
    // run to its end it writes every event with progress while the window goes on, and the
    // window shows them.
    void aLargeImportRunsOnAWorker() {
        daybrook::testing::ServiceHub fixture(true);
        EventHub& hub = *fixture.hub;
        hub.loadAppCalendars();
        hub.ensureWindow(DayKey(2025, 6, 18));
        const ImportDestination destination = ImportDestination::deviceCalendar("ek:" + home_);
        constexpr int kCount = 3000;
        QVERIFY(hub.preparseImport("many.ics", manyEvents(kCount).toStdString()));
        QSignalSpy finished(&hub, &EventHub::importFinished);

        hub.startImport(destination);
        QCOMPARE(hub.importStage(), EventImport::Stage::importing);
        QVERIFY(hub.cancelImport());
        hub.waitForImportWorkers();
        QCoreApplication::processEvents();
        QCOMPARE(finished.count(), 0);
        QVERIFY(hub.hasPendingImport());
        QCOMPARE(storedCount(home_), 1);

        QList<int> shares;
        QObject::connect(&hub, &EventHub::importProgressChanged, [&] {
            if (finished.isEmpty()) {
                shares.append(qRound(hub.importProgress() * 100));
            }
        });
        LoopPauses pauses;
        QElapsedTimer took;
        took.start();
        hub.startImport(destination);
        ProgressSightings sightings([&hub] { return hub.importProgress(); });
        QCOMPARE(hub.importStage(), EventImport::Stage::importing);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 120000);
        const qint64 tookMilliseconds = took.elapsed();
        qInfo(
            "%d events imported into the service in %lld ms, seen in progress for %lld ms; the "
            "longest loop pause was %lld ms",
            kCount, tookMilliseconds, sightings.span(), pauses.longest());
        QCOMPARE(finished.first(), (QList<QVariant>{kCount, true}));
        // Writing them on the window's thread would hold it for seconds; reading the
        // calendar back afterwards takes it a moment on a busy machine.
        QVERIFY2(pauses.longest() < 1000, qPrintable(QString::number(pauses.longest())));
        // Progress is shown at ticks a tenth of a second apart, as the loop turns, and never
        // goes back. A fast import, or one whose writing a busy machine held up while the loop
        // did not turn, shows no step between start and end; but once the loop has seen the
        // import midway for a quarter of a second, a tick has come meanwhile and shown a step.
        const QString shown = sharesText(shares);
        QVERIFY2(std::is_sorted(shares.begin(), shares.end()), qPrintable(shown));
        const auto between = std::count_if(shares.begin(), shares.end(),
                                           [](int share) { return share > 0 && share < 100; });
        if (sightings.span() >= 250) {
            QVERIFY2(between >= 1, qPrintable(shown));
        }
        QCOMPARE(storedCount(home_), kCount + 1);
        QVERIFY(!hub.hasPendingImport());
        QTRY_COMPARE_WITH_TIMEOUT(hub.occurrences(DayKey(2025, 6, 18)).size(), 16u, 20000);
    }

    // The program quits while an import waits on a factory that hangs: it does not wait for
    // the service, and once the factory goes on the calendar holds what it held before.
    void quittingDoesNotWaitForAHungImport() {
        auto fixture = std::make_unique<daybrook::testing::ServiceHub>(true);
        EventHub* hub = fixture->hub.get();
        hub->loadAppCalendars();
        hub->ensureWindow(DayKey(2025, 6, 18));
        QVERIFY(hub->preparseImport("many.ics", manyEvents(6000).toStdString()));
        QSignalSpy finished(hub, &EventHub::importFinished);
        hub->startImport(ImportDestination::deviceCalendar("ek:" + home_));
        // The events are made first, then written: once some are written the factory stops.
        QTRY_VERIFY_WITH_TIMEOUT(hub->importProgress() > 0.3 || !finished.isEmpty(), 60000);
        if (!finished.isEmpty()) {
            QSKIP("the import ended before the factory could be stopped");
        }
        QVERIFY(service_->stopCalendarFactory());
        auto goesOn = qScopeGuard([this] { service_->continueCalendarFactory(); });
        QElapsedTimer quitting;
        quitting.start();
        fixture.reset();
        // Far less than the writer waits for a batch before it gives up on the service.
        QVERIFY2(quitting.elapsed() < 5000, qPrintable(QString::number(quitting.elapsed())));
        goesOn.dismiss();
        QVERIFY(service_->continueCalendarFactory());
        QTRY_COMPARE_WITH_TIMEOUT(storedCount(home_), 1, 60000);
    }

    // A calendar the service keeps read-only takes no import, and says why; the file stays
    // staged.
    void aReadOnlyCalendarTakesNoImport() {
        const std::string birthdays =
            service_->addCalendar("Birthdays", std::nullopt, QString(), "contacts");
        // On a loaded machine the service, still busy with the test before, may open the new
        // calendar later than the store waits: the store then rightly says it does not answer,
        // and the user, like this test, tries again with the service settled.
        const QString silent = FailureText::of(DeviceStoreError::Kind::serviceSilent);
        for (int attempt = 1;; ++attempt) {
            daybrook::testing::ServiceHub fixture(true);
            EventHub& hub = *fixture.hub;
            hub.loadAppCalendars();
            hub.ensureWindow(DayKey(2025, 6, 18));
            QVERIFY(hub.preparseImport("many.ics", manyEvents(10).toStdString()));
            QSignalSpy finished(&hub, &EventHub::importFinished);
            hub.startImport(ImportDestination::deviceCalendar("ek:" + birthdays));
            QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
            QCOMPARE(finished.first(), (QList<QVariant>{0, false}));
            QVERIFY(hub.hasPendingImport());
            if (hub.lastErrorText() == silent && attempt < 3) {
                continue;
            }
            QCOMPARE(hub.lastErrorText(), "This calendar is read-only.");
            break;
        }
    }

    // The factory stops answering midway (stopped): the writer gives up on it, and every event
    // it created, those confirmed and those of the batch that got no answer, is removed once
    // the factory goes on. The calendar holds what it held before.
    void aFactoryThatStopsMidwayLeavesTheCalendarAsItWas() {
        EdsCalendarStore store;
        DeviceStoreFailure failure;
        std::unique_ptr<DeviceEventWriter> writer = store.newEventWriter(home_, failure);
        QVERIFY(writer);
        for (int index = 0; index < 1000; ++index) {
            DeviceEvent event = manyEvent(index);
            event.calendarIdentifier = home_;
            writer->add(event);
            QVERIFY(event.calendarItemExternalIdentifier);
        }
        std::mutex mutex;
        std::condition_variable turned;
        bool firstBatch = false;
        bool stopped = false;
        DeviceStoreFailure written;
        std::thread worker([&] {
            written = writer->write([&](double) {
                std::unique_lock<std::mutex> lock(mutex);
                if (!firstBatch) {
                    firstBatch = true;
                    turned.notify_all();
                    turned.wait(lock, [&] { return stopped; });
                }
            });
        });
        {
            std::unique_lock<std::mutex> lock(mutex);
            turned.wait(lock, [&] { return firstBatch; });
            stopped = service_->stopCalendarFactory();
            turned.notify_all();
        }
        QVERIFY(stopped);
        auto goesOn = qScopeGuard([this] { service_->continueCalendarFactory(); });
        worker.join();
        QVERIFY(written);
        QCOMPARE(written->kind, DeviceStoreError::Kind::serviceSilentWhileSaving);
        goesOn.dismiss();
        QVERIFY(service_->continueCalendarFactory());
        QTRY_COMPARE_WITH_TIMEOUT(storedCount(home_), 1, 30000);
        // Nothing comes back later either.
        QTest::qWait(1000);
        QCOMPARE(storedCount(home_), 1);
    }
};

DAYBROOK_GUILESS_TEST(EdsImportTest)
#include "EdsImportTest.moc"
