#include <atomic>
#include <map>
#include <thread>

#include <QtTest>

#include "AppPlatform.h"
#include "Defaults.h"
#include "DeviceEventTexts.h"
#include "EdsCalendarStore.h"
#include "EdsTestService.h"
#include "LibicalExpansion.h"
#include "SeriesCaseEdit.h"
#include "ServiceHub.h"
#include "TestRegistration.h"
#include "TestSupport.h"
#include "events/EventHub.h"
#include "events/FailureText.h"

using namespace daybrook;
using daybrook::testing::EdsTestService;
using daybrook::testing::eventText;
using daybrook::testing::ServiceHub;
using daybrook::testing::utc;

// What only the desktop's calendar service does to the store: its faults. The store's
// contract is in DeviceStoreContractTest.

namespace {

// The VEVENTs of a calendar text, without the VCALENDAR around them.
QByteArray componentsOf(const std::string& text) {
    const std::size_t first = text.find("BEGIN:VEVENT");
    const std::size_t last = text.rfind("END:VCALENDAR");
    return QByteArray::fromStdString(text.substr(first, last - first));
}

std::vector<DeviceEvent> eventsOf(const EdsCalendarStore& store, const std::string& calendar) {
    return store.events(utc(2025, 1, 1), utc(2026, 12, 31), {calendar});
}

void setOrUnset(const char* name, const QByteArray& value) {
    if (value.isEmpty()) {
        qunsetenv(name);
    } else {
        qputenv(name, value);
    }
}

// The longest time the event loop went without turning, from its making on. Time the thread
// was ready to run but waited for a processor (the machine busy with other work) is not the
// loop's doing and is left out; time spent in a call that blocks counts in full.
class EventLoopGaps {
public:
    EventLoopGaps() {
        clock_.start();
        waitedBefore_ = waitedForProcessor();
        ticks_.setInterval(5);
        QObject::connect(&ticks_, &QTimer::timeout, [this] { tick(); });
        ticks_.start();
    }
    qint64 longest() {
        tick();
        return longest_;
    }
    qint64 longestCountingWaits() const { return longestCountingWaits_; }

private:
    // Milliseconds the GUI thread has spent runnable in the run queue.
    static qint64 waitedForProcessor() {
        QFile stat(QStringLiteral("/proc/thread-self/schedstat"));
        if (!stat.open(QIODevice::ReadOnly)) {
            return 0;
        }
        const QList<QByteArray> fields = stat.readAll().split(' ');
        return fields.size() > 1 ? fields[1].toLongLong() / 1000000 : 0;
    }

    void tick() {
        const qint64 waited = waitedForProcessor();
        const qint64 gap = clock_.restart();
        longestCountingWaits_ = std::max(longestCountingWaits_, gap);
        longest_ = std::max(longest_, gap - (waited - waitedBefore_));
        waitedBefore_ = waited;
    }

    QElapsedTimer clock_;
    QTimer ticks_;
    qint64 waitedBefore_ = 0;
    qint64 longest_ = 0;
    qint64 longestCountingWaits_ = 0;
};

const QString kUnavailable =
    "The calendars of this desktop are not available yet: the calendar service doesn’t answer.";

QStringList texts(const std::vector<DeviceStoreNote>& notes) {
    QStringList words;
    for (const DeviceStoreNote& note : notes) {
        words << FailureText::of(note);
    }
    return words;
}

QStringList titles(const std::vector<DeviceEvent>& events) {
    QStringList found;
    for (const DeviceEvent& event : events) {
        found << QString::fromStdString(event.title.value_or(""));
    }
    found.sort();
    return found;
}

}  // namespace

class EdsCalendarStoreTest : public QObject {
    Q_OBJECT

    std::unique_ptr<EdsTestService> service_;
    std::string home_;

    // The calendar as a restarted factory reads it from its files.
    std::optional<std::string> textAfterRestart(const std::string& calendar) {
        if (!service_->killCalendarFactory()) {
            return std::nullopt;
        }
        // The registry names the ended factory until the bus has started a new one.
        for (int attempt = 0; attempt < 50; ++attempt) {
            QTest::qWait(200);
            if (std::optional<std::string> text = service_->calendarText(calendar)) {
                return text;
            }
        }
        return std::nullopt;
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
    }

    void cleanup() { service_->removeCalendars(); }

    // A series whose future was deleted keeps its past once the service has restarted.
    void anEndedSeriesSurvivesARestart() {
        QVERIFY(service_->putEvent(home_,
                                   "BEGIN:VEVENT\r\nUID:weekly@x\r\nSUMMARY:Weekly\r\n"
                                   "DTSTART:20250602T090000Z\r\nDTEND:20250602T100000Z\r\n"
                                   "RRULE:FREQ=WEEKLY\r\nEND:VEVENT\r\n"));
        {
            EdsCalendarStore store;
            const std::vector<DeviceEvent> events =
                store.events(utc(2025, 6, 16), utc(2025, 6, 17), {home_});
            QCOMPARE(events.size(), 1u);
            QVERIFY(!store.removeEvent(events.front(), DeviceSpan::futureEvents, true));
        }
        const std::optional<std::string> text = textAfterRestart(home_);
        QVERIFY(text);
        const std::vector<SeenOccurrence> seen = expandWithLibical(*text, 1767225600);
        QCOMPARE(seen.size(), 2u);
        QCOMPARE(seen.back().recurrenceDay, DayKey(2025, 6, 9));
    }

    // The random series of the calendar library's own test, edited through the store from a
    // random day on, and read back by libical after the service has restarted.
    void randomSeriesSplitSurvivesARestart() {
        for (const SeriesCase& series : daybrook::testing::storeCases(8)) {
            const std::string calendar = service_->addCalendar("Case");
            QVERIFY(service_->putEvent(calendar, componentsOf(series.text)));
            std::optional<std::string> failure;
            {
                EdsCalendarStore store;
                failure = daybrook::testing::editThroughStore(store, calendar, series);
            }
            QVERIFY2(!failure, qPrintable(QString::fromStdString(series.description() +
                                                                 failure.value_or(""))));
            const std::optional<std::string> text = textAfterRestart(calendar);
            QVERIFY(text);
            const QString faults = daybrook::testing::splitFaultText(series, {*text});
            QVERIFY2(faults.isEmpty(),
                     qPrintable(faults + "--- read back\n" + QString::fromStdString(*text)));
        }
    }

    void theServiceIsOnTheBus() {
        QCOMPARE(calendarServicePresence(), CalendarServicePresence::present);
    }

    // The registry answers late (stopped as the store is made, then let go on): meanwhile the
    // store has no access and says why, without holding up the window for long; once the
    // registry answers, its calendars and events show without anyone asking. The program
    // chooses the service at start all the same, not the folders.
    void aRegistryThatAnswersLate() {
        QVERIFY(service_->putEvent(
            home_, eventText("late@x", "Late", "20250610T090000Z", "20250610T100000Z")));
        QVERIFY(service_->stopRegistry());
        auto goesOn = qScopeGuard([this] { service_->continueRegistry(); });
        {
            daybrook::testing::Scratch scratch;
            Defaults defaults(scratch.defaultsFile());
            QCOMPARE(makeDeviceStore(defaults)->kind(), DeviceStoreKind::desktopService);
        }
        QElapsedTimer making;
        making.start();
        ServiceHub fixture(true);
        const qint64 madeIn = making.elapsed();
        qInfo("the store and the event service were made in %lld ms", madeIn);
        QVERIFY2(madeIn < 3000, qPrintable(QString::number(madeIn)));
        EventHub& hub = *fixture.hub;
        hub.loadAppCalendars();
        const DayKey day(2025, 6, 10);
        hub.ensureWindow(day);
        QVERIFY(!fixture.store.isConnected());
        QTRY_COMPARE(hub.deviceStatus(), DeviceAuthorization::restricted);
        QCOMPARE(texts(fixture.store.notes()), QStringList{kUnavailable});
        QCOMPARE(hub.deviceUnavailability(),
                 std::optional(DeviceStoreError(DeviceStoreError::Kind::serviceSilent)));
        QVERIFY(hub.occurrences(day).empty());
        // A try or two fails meanwhile.
        QTest::qWait(3000);
        QVERIFY(!fixture.store.isConnected());

        goesOn.dismiss();
        QVERIFY(service_->continueRegistry());
        QElapsedTimer recovery;
        recovery.start();
        QTRY_COMPARE_WITH_TIMEOUT(hub.occurrences(day).size(), 1u, 20000);
        qInfo("the desktop's calendars showed %lld ms after the registry went on",
              recovery.elapsed());
        QCOMPARE(hub.deviceStatus(), DeviceAuthorization::fullAccess);
        QCOMPARE(hub.occurrences(day).front().title, "Late");
        QVERIFY(!hub.deviceUnavailability());
    }

    // A calendar whose backend cannot open shows no events and a note naming it; the
    // others show as ever.
    void aCalendarThatCannotOpen() {
        const std::string broken =
            service_->addCalendar("Broken", std::nullopt, QString(), "no-such-backend");
        QVERIFY(!broken.empty());
        QVERIFY(service_->putEvent(
            home_, eventText("one@x", "One", "20250610T090000Z", "20250610T100000Z")));
        EdsCalendarStore store;
        QCOMPARE(titles(eventsOf(store, home_)), QStringList{"One"});
        QVERIFY(eventsOf(store, broken).empty());
        QVERIFY(store.calendar(broken));
        QVERIFY(!store.calendar(broken)->allowsContentModifications);
        const std::vector<DeviceStoreNote> notes = store.notes();
        QCOMPARE(notes.size(), 1u);
        QCOMPARE(notes[0].kind, DeviceStoreNote::Kind::calendarUnopenable);
        QCOMPARE(notes[0].calendarTitle, "Broken");
        QCOMPARE(notes[0].reason.kind, DeviceStoreError::Kind::calendarRefused);
    }

    // The service keeps an event without a start; the reader refuses it. It is counted,
    // and neither a save nor a removal touches it.
    void anEventTheReaderRefusesIsSkippedAndCounted() {
        QVERIFY(service_->putEvent(home_,
                                   "BEGIN:VEVENT\r\nUID:nostart@x\r\nSUMMARY:No start\r\n"
                                   "END:VEVENT\r\n"));
        QVERIFY(service_->putEvent(
            home_, eventText("one@x", "One", "20250610T090000Z", "20250610T100000Z")));
        EdsCalendarStore store;
        QCOMPARE(titles(eventsOf(store, home_)), QStringList{"One"});
        const DeviceStoreNote unreadableEvents{DeviceStoreNote::Kind::eventsUnreadable,
                                               DeviceStoreError::Kind::eventUnreadable, "Home", 1};
        QCOMPARE(store.notes(), std::vector<DeviceStoreNote>{unreadableEvents});

        DeviceEvent refused;
        refused.calendarIdentifier = home_;
        refused.calendarItemIdentifier = home_ + "/nostart@x";
        refused.title = "Rewritten";
        const DeviceStoreFailure unreadable(DeviceStoreError::Kind::eventUnreadable);
        QCOMPARE(store.saveEvent(refused, DeviceSpan::futureEvents, true), unreadable);
        QCOMPARE(store.removeEvent(refused, DeviceSpan::futureEvents, true), unreadable);
        EdsCalendarStore fresh;
        eventsOf(fresh, home_);
        QCOMPARE(fresh.notes().size(), 1);
    }

    // The second write of a commit fails (the event went meanwhile): the first is put back.
    void aFailedCommitPutsBackWhatItWrote() {
        QVERIFY(service_->putEvent(
            home_, eventText("one@x", "One", "20250610T090000Z", "20250610T100000Z")));
        QVERIFY(service_->putEvent(
            home_, eventText("two@x", "Two", "20250611T090000Z", "20250611T100000Z")));
        EdsCalendarStore store;
        for (DeviceEvent event : eventsOf(store, home_)) {
            event.title = *event.title + " changed";
            QVERIFY(!store.saveEvent(event, DeviceSpan::futureEvents, false));
        }
        DeviceEvent added = store.newEvent();
        added.calendarIdentifier = home_;
        added.title = "Added";
        added.startDate = utc(2025, 6, 12, 9);
        added.endDate = utc(2025, 6, 12, 10);
        QVERIFY(!store.saveEvent(added, DeviceSpan::futureEvents, false));
        QVERIFY(service_->removeEvent(home_, "two@x"));

        QCOMPARE(store.commit(), DeviceStoreFailure(DeviceStoreError::Kind::notSaved));
        EdsCalendarStore fresh;
        QCOMPARE(titles(eventsOf(fresh, home_)), QStringList{"One"});
        // Nothing waits any more.
        QVERIFY(!store.commit());
        QCOMPARE(titles(eventsOf(fresh, home_)), QStringList{"One"});
    }

    // The calendar factory ends mid-session: the store says its calendars are unavailable,
    // and opens them again once the bus has started the factory anew.
    void theFactoryStopsAndComesBack() {
        QVERIFY(service_->putEvent(
            home_, eventText("one@x", "One", "20250610T090000Z", "20250610T100000Z")));
        EdsCalendarStore store;
        QCOMPARE(titles(eventsOf(store, home_)), QStringList{"One"});
        QSignalSpy changes(&store, &DeviceCalendarStore::changed);
        QVERIFY(service_->killCalendarFactory());
        QTRY_VERIFY_WITH_TIMEOUT(!changes.isEmpty(), 10000);
        if (!store.isAvailable()) {
            QCOMPARE(texts(store.notes()), QStringList{kUnavailable});
            QVERIFY(eventsOf(store, home_).empty());
            QVERIFY(!store.calendar(home_)->allowsContentModifications);
        }

        QTRY_VERIFY_WITH_TIMEOUT(store.isAvailable(), 10000);
        QCOMPARE(titles(eventsOf(store, home_)), QStringList{"One"});
        DeviceEvent added = store.newEvent();
        added.calendarIdentifier = home_;
        added.title = "After";
        added.startDate = utc(2025, 6, 12, 9);
        added.endDate = utc(2025, 6, 12, 10);
        QVERIFY(!store.saveEvent(added, DeviceSpan::futureEvents, true));
        QCOMPARE(titles(eventsOf(store, home_)), (QStringList{"After", "One"}));
    }

    // The program's own path through the store: the event service shows an event of the
    // desktop's calendar, saves an edit and deletes it, and another program sees each step.
    void theEventServiceShowsEditsAndDeletes() {
        QVERIFY(service_->putEvent(
            home_, eventText("one@x", "One", "20250610T090000Z", "20250610T100000Z")));
        ServiceHub fixture(true);
        EventHub& hub = *fixture.hub;
        hub.loadAppCalendars();
        const DayKey day(2025, 6, 10);
        hub.ensureWindow(day);
        QCOMPARE(hub.occurrences(day).size(), 1u);
        const Occurrence shown = hub.occurrences(day).front();
        QCOMPARE(shown.title, "One");

        EventDraft draft = hub.draft(shown);
        draft.title = "One, edited";
        QVERIFY(hub.save(draft, shown, true));
        QCOMPARE(hub.occurrences(day).size(), 1u);
        QCOMPARE(hub.occurrences(day).front().title, "One, edited");
        EdsCalendarStore elsewhere;
        QCOMPARE(titles(eventsOf(elsewhere, home_)), QStringList{"One, edited"});

        QVERIFY(hub.deleteOccurrence(hub.occurrences(day).front(), true));
        QVERIFY(hub.occurrences(day).empty());
        EdsCalendarStore afterwards;
        QVERIFY(eventsOf(afterwards, home_).empty());
    }

    // Another program adds hundreds of events at once: the calendar is read again whole,
    // and until that reading comes the window keeps the events it showed. An edit saved
    // meanwhile stays shown: the reading, begun before it, does not bring back the event as it
    // was. Every event shows once.
    // Events told changed after a calendar was read again whole come as a fresh reading
    // gives them, in its order.
    void eventsChangedAfterAWholeReadingComeAsReadFresh() {
        EdsCalendarStore store;
        QVERIFY(eventsOf(store, home_).empty());
        std::vector<QByteArray> added;
        for (int index = 0; index < 300; ++index) {
            const QByteArray start =
                QDate(2025, 6, 1).addDays(index % 100).toString("yyyyMMdd").toLatin1();
            added.push_back(eventText("bulk" + QByteArray::number(index) + "@x", "Bulk",
                                      start + "T140000Z", start + "T150000Z"));
        }
        QSignalSpy told(&store, &DeviceCalendarStore::changed);
        QVERIFY(service_->putEvents(home_, added));
        QTRY_VERIFY_WITH_TIMEOUT(!told.isEmpty(), 20000);
        // Asking begins the whole reading; the store tells when it came.
        eventsOf(store, home_);
        told.clear();
        QTRY_VERIFY_WITH_TIMEOUT(!told.isEmpty(), 20000);
        told.clear();
        QVERIFY(service_->changeEvent(
            home_, eventText("bulk7@x", "Changed", "20250603T080000Z", "20250603T090000Z")));
        QVERIFY(service_->changeEvent(
            home_, eventText("bulk150@x", "Changed too", "20250720T080000Z", "20250720T090000Z")));
        QVERIFY(service_->removeEvent(home_, "bulk20@x"));
        QVERIFY(service_->putEvent(
            home_, eventText("bulk2a@x", "New", "20250605T080000Z", "20250605T090000Z")));
        QTRY_VERIFY_WITH_TIMEOUT(!told.isEmpty(), 20000);
        QTest::qWait(500);
        const std::vector<DeviceEvent> shown = eventsOf(store, home_);
        EdsCalendarStore fresh;
        QCOMPARE(shown.size(), std::size_t(300));
        QVERIFY(shown == eventsOf(fresh, home_));
    }

    void aBulkChangeElsewhereIsReadAgainWhole() {
        QVERIFY(service_->putEvent(
            home_, eventText("kept@x", "Kept", "20250610T090000Z", "20250610T100000Z")));
        ServiceHub fixture(true);
        EventHub& hub = *fixture.hub;
        hub.loadAppCalendars();
        const DayKey day(2025, 6, 10);
        hub.ensureWindow(day);
        QCOMPARE(hub.occurrences(day).size(), 1u);
        QStringList shownTwice;
        const auto shown = [&hub, &shownTwice] {
            std::map<std::string, std::string> titles;
            for (const auto& [shownDay, occurrences] : hub.byDay()) {
                for (const Occurrence& occurrence : occurrences) {
                    if (!titles.emplace(occurrence.id.str(), occurrence.title).second) {
                        shownTwice << QString::fromStdString(occurrence.id.str());
                    }
                }
            }
            return titles;
        };
        const auto keptTitle = [](const std::map<std::string, std::string>& titles) {
            for (const auto& [id, title] : titles) {
                if (title.starts_with("Kept")) {
                    return title;
                }
            }
            return std::string();
        };
        enum class Save { before, during, after } save = Save::before;
        QStringList seenWhileRead;
        QObject::connect(&hub, &EventHub::byDayChanged, [&] {
            const std::map<std::string, std::string> titles = shown();
            const std::string title = keptTitle(titles);
            const bool expected = save == Save::before  ? title == "Kept"
                                  : save == Save::after ? title == "Kept, edited"
                                                        : !title.empty();
            if (!expected) {
                seenWhileRead << QString("%1 events, the kept one as \"%2\"")
                                     .arg(titles.size())
                                     .arg(QString::fromStdString(keptTitle(titles)));
            }
        });
        constexpr int kAdded = 400;
        std::vector<QByteArray> added;
        for (int index = 0; index < kAdded; ++index) {
            const QByteArray start =
                QDate(2025, 6, 1).addDays(index % 200).toString("yyyyMMdd").toLatin1();
            added.push_back(eventText("bulk" + QByteArray::number(index) + "@x", "Bulk",
                                      start + "T140000Z", start + "T150000Z"));
        }
        QSignalSpy told(&fixture.store, &DeviceCalendarStore::changed);
        QVERIFY(service_->putEvents(home_, added));
        QTRY_VERIFY_WITH_TIMEOUT(!told.isEmpty(), 20000);

        const auto kept =
            std::find_if(hub.occurrences(day).begin(), hub.occurrences(day).end(),
                         [](const Occurrence& occurrence) { return occurrence.title == "Kept"; });
        QVERIFY(kept != hub.occurrences(day).end());
        const Occurrence edited = *kept;
        EventDraft draft = hub.draft(edited);
        draft.title = "Kept, edited";
        save = Save::during;
        QVERIFY(hub.save(draft, edited, true));
        save = Save::after;
        QCOMPARE(keptTitle(shown()), "Kept, edited");

        QTRY_COMPARE_WITH_TIMEOUT(shown().size(), std::size_t(kAdded + 1), 60000);
        QCOMPARE(keptTitle(shown()), "Kept, edited");
        QVERIFY2(seenWhileRead.isEmpty(), qPrintable(seenWhileRead.join("; ")));
        QVERIFY2(shownTwice.isEmpty(), qPrintable(shownTwice.join(' ')));
        EdsCalendarStore elsewhere;
        QCOMPARE(eventsOf(elsewhere, home_).size(), std::size_t(kAdded + 1));
    }

    // The factory ends mid-session, whichever way the program came to its calendars: with
    // access given at an earlier start (the calendars read ahead on workers) or given now.
    // The next save works once the bus has started the factory anew.
    void theEventServiceComesBackAfterTheFactoryEnds_data() {
        QTest::addColumn<bool>("grantedAtStart");
        QTest::newRow("access given at an earlier start") << true;
        QTest::newRow("access given in the session") << false;
    }

    void theEventServiceComesBackAfterTheFactoryEnds() {
        QFETCH(bool, grantedAtStart);
        QVERIFY(service_->putEvent(
            home_, eventText("one@x", "One", "20250610T090000Z", "20250610T100000Z")));
        ServiceHub fixture(grantedAtStart);
        EventHub& hub = *fixture.hub;
        if (grantedAtStart) {
            hub.startLoadingAppCalendars();
            hub.finishLoading();
        } else {
            hub.loadAppCalendars();
            hub.requestDeviceAccess();
            QTRY_VERIFY(hub.usesDeviceCalendars());
        }
        const DayKey day(2025, 6, 10);
        hub.ensureWindow(day);
        QTRY_COMPARE(hub.occurrences(day).size(), 1u);

        QVERIFY(service_->killCalendarFactory());
        QElapsedTimer recovery;
        recovery.start();
        const Occurrence shown = hub.occurrences(day).front();
        EventDraft draft = hub.draft(shown);
        draft.title = "One, after";
        QTRY_VERIFY_WITH_TIMEOUT(hub.save(draft, shown, true), 15000);
        qInfo("saved again %lld ms after the factory ended", recovery.elapsed());
        QCOMPARE(hub.occurrences(day).size(), 1u);
        QCOMPARE(hub.occurrences(day).front().title, "One, after");
        EdsCalendarStore elsewhere;
        QCOMPARE(titles(eventsOf(elsewhere, home_)), QStringList{"One, after"});
    }

    // A factory that hangs (stopped) holds up no window: the save gives up within a few
    // seconds while the event loop goes on, reports the failure and changes nothing; the
    // application's own calendars keep working meanwhile. Once the factory goes on, the same
    // draft saves.
    void aStoppedFactoryHoldsUpNoWindow() {
        QVERIFY(service_->putEvent(
            home_, eventText("one@x", "One", "20250610T090000Z", "20250610T100000Z")));
        ServiceHub fixture(true);
        EventHub& hub = *fixture.hub;
        hub.loadAppCalendars();
        const DayKey day(2025, 6, 10);
        hub.ensureWindow(day);
        QCOMPARE(hub.occurrences(day).size(), 1u);
        const Occurrence shown = hub.occurrences(day).front();
        EventDraft draft = hub.draft(shown);
        draft.title = "One, edited";

        QVERIFY(service_->stopCalendarFactory());
        auto goesOn = qScopeGuard([this] { service_->continueCalendarFactory(); });
        EventLoopGaps gaps;
        QElapsedTimer waited;
        waited.start();
        const bool saved = hub.save(draft, shown, true).ok();
        const qint64 saveTook = waited.elapsed();
        const qint64 longestGap = gaps.longest();
        qInfo(
            "the save gave up after %lld ms; the longest event-loop gap was %lld ms (%lld ms "
            "with the waits for a processor)",
            saveTook, longestGap, gaps.longestCountingWaits());
        QVERIFY(!saved);
        QCOMPARE(hub.lastErrorText(),
                 "The calendar service doesn’t answer, so nothing was changed.");
        QVERIFY(saveTook < 6000);
        // A save that waited on the hung factory holds the loop for the seconds it gives up
        // after; a busy machine alone has been seen to hold it just over a tenth of a second.
        QVERIFY2(longestGap <= 500, qPrintable(QString::number(longestGap)));

        QTRY_VERIFY(texts(hub.deviceNotes()).contains(kUnavailable));
        QTRY_VERIFY(!hub.calendarInfo("ek:" + home_)->isWritable);
        const EventResult<std::string> own = hub.createAppCalendar("Own", EventColor("gold"));
        QVERIFY(own);
        EventDraft ownDraft = hub.newDraft(DayKey(2025, 6, 10), *own);
        ownDraft.title = "Own event";
        QVERIFY(hub.save(ownDraft, std::nullopt, true));
        QCOMPARE(hub.occurrences(day).size(), 1u);
        QCOMPARE(hub.occurrences(day).front().title, "Own event");

        goesOn.dismiss();
        QVERIFY(service_->continueCalendarFactory());
        QElapsedTimer recovery;
        recovery.start();
        QTRY_COMPARE_WITH_TIMEOUT(hub.occurrences(day).size(), 2u, 15000);
        qInfo("the desktop's calendars showed again %lld ms after the factory went on",
              recovery.elapsed());
        const auto again =
            std::find_if(hub.occurrences(day).begin(), hub.occurrences(day).end(),
                         [](const Occurrence& occurrence) { return occurrence.title == "One"; });
        QVERIFY(again != hub.occurrences(day).end());
        QVERIFY(hub.save(draft, *again, true));
        EdsCalendarStore elsewhere;
        QCOMPARE(titles(eventsOf(elsewhere, home_)), QStringList{"One, edited"});
    }

    // A read that holds the window's input (an event opened or read again before an edit, the
    // calendars listed, a day's events) on a factory that hangs gives up within a moment
    // rather than the whole wait, and the store says the service doesn't answer.
    void aReadOnAStoppedFactoryGivesUpWithinAMoment_data() {
        QTest::addColumn<QString>("read");
        QTest::newRow("an event opened") << "event";
        QTest::newRow("the calendars listed") << "calendars";
        QTest::newRow("a day's events") << "events";
    }

    void aReadOnAStoppedFactoryGivesUpWithinAMoment() {
        QFETCH(QString, read);
        QVERIFY(service_->putEvent(
            home_, eventText("one@x", "One", "20250610T090000Z", "20250610T100000Z")));
        EdsCalendarStore opened;
        QCOMPARE(titles(eventsOf(opened, home_)), QStringList{"One"});
        EdsCalendarStore fresh;

        QVERIFY(service_->stopCalendarFactory());
        // The factory goes on however the test ends.
        auto goesOn = qScopeGuard([this] { service_->continueCalendarFactory(); });
        // The calendars and the day are read by a store that has read nothing yet.
        EdsCalendarStore* store = read == "event" ? &opened : &fresh;
        QElapsedTimer waited;
        waited.start();
        if (read == "event") {
            QVERIFY(!store->event(home_ + "/one@x", utc(2025, 6, 10, 9)));
        } else if (read == "calendars") {
            store->calendars();
        } else {
            QVERIFY(eventsOf(*store, home_).empty());
        }
        const qint64 took = waited.elapsed();
        qInfo("the read gave up after %lld ms", took);
        // The whole wait is 4 s.
        QVERIFY2(took < 3000, qPrintable(QString::number(took)));
        QVERIFY(!store->isAvailable());
        QCOMPARE(texts(store->notes()), QStringList{kUnavailable});
    }

    // A store goes at once while the factory hangs (quitting the program then does not wait
    // on it), whether it has found out yet that the factory doesn't answer or a save has just
    // given up on it, and the calendar is whole once the factory goes on.
    void aStoreGoesAtOnceWhileTheFactoryHangs_data() {
        QTest::addColumn<QString>("before");
        QTest::newRow("not found out yet") << "nothing";
        QTest::newRow("a read gave up") << "read";
        QTest::newRow("a save gave up") << "save";
    }

    void aStoreGoesAtOnceWhileTheFactoryHangs() {
        QFETCH(QString, before);
        QVERIFY(service_->putEvent(
            home_, eventText("one@x", "One", "20250610T090000Z", "20250610T100000Z")));
        auto store = std::make_unique<EdsCalendarStore>();
        const std::vector<DeviceEvent> shown = eventsOf(*store, home_);
        QCOMPARE(titles(shown), QStringList{"One"});

        QVERIFY(service_->stopCalendarFactory());
        auto goesOn = qScopeGuard([this] { service_->continueCalendarFactory(); });
        if (before == "read") {
            QVERIFY(!store->event(home_ + "/one@x", utc(2025, 6, 10, 9)));
            QVERIFY(!store->isAvailable());
        } else if (before == "save") {
            DeviceEvent edited = shown.front();
            edited.title = "One, edited";
            // Told to the user as not saved, or as maybe not saved.
            QVERIFY(store->saveEvent(edited, DeviceSpan::thisEvent, true));
        }
        QElapsedTimer waited;
        waited.start();
        store.reset();
        const qint64 took = waited.elapsed();
        qInfo("the store went after %lld ms", took);
        // Generous for a busy machine: a store that waits on the factory takes many seconds.
        QVERIFY2(took < 5000, qPrintable(QString::number(took)));

        goesOn.dismiss();
        QVERIFY(service_->continueCalendarFactory());
        EdsCalendarStore after;
        const QStringList found = titles(eventsOf(after, home_));
        QVERIFY2(found == QStringList{"One"} || found == QStringList{"One, edited"},
                 qPrintable(found.join(", ")));
    }

    // Reading at start that is no longer wanted (the program quits) waits for no answer from a
    // factory that hangs.
    void aReadingGivenUpWaitsForNoAnswer() {
        QVERIFY(service_->putEvent(
            home_, eventText("one@x", "One", "20250610T090000Z", "20250610T100000Z")));
        EdsCalendarStore store;
        QCOMPARE(titles(eventsOf(store, home_)), QStringList{"One"});
        const std::shared_ptr<DeviceReadAhead> reading = store.readAhead();
        QVERIFY(reading);
        QVERIFY(service_->stopCalendarFactory());
        auto goesOn = qScopeGuard([this] { service_->continueCalendarFactory(); });
        std::optional<std::size_t> listed;
        std::atomic<bool> ended = false;
        std::thread worker([&] {
            listed = reading->list();
            ended = true;
        });
        QTest::qWait(300);
        const bool endedAlone = ended;

        QElapsedTimer waited;
        waited.start();
        reading->giveUp();
        worker.join();
        const qint64 took = waited.elapsed();
        qInfo("the reading ended %lld ms after it was given up", took);
        // Otherwise it waits up to 15 s for the factory.
        QVERIFY2(took < 5000, qPrintable(QString::number(took)));
        QVERIFY(!endedAlone);
        QCOMPARE(listed, std::optional<std::size_t>(0));
    }

    // An event the program writes in a zone is one the service itself places at the same
    // instant: it knows the zone the event names.
    void theServiceReckonsAZonedEventAsTheProgramWroteIt_data() {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<Instant>("start");
        QTest::newRow("no summer time") << "Asia/Tokyo" << utc(2025, 6, 10, 0);
        QTest::newRow("in summer time") << "America/New_York" << utc(2025, 6, 10, 13);
        QTest::newRow("in winter time") << "Europe/Paris" << utc(2025, 12, 10, 8);
    }

    void theServiceReckonsAZonedEventAsTheProgramWroteIt() {
        QFETCH(QString, zone);
        QFETCH(Instant, start);
        EdsCalendarStore store;
        DeviceEvent event = store.newEvent();
        event.calendarIdentifier = home_;
        event.title = "Zoned";
        event.startDate = start;
        event.endDate = start + 3600 * 1000;
        event.timeZone = zone.toStdString();
        QVERIFY(!store.saveEvent(event, DeviceSpan::futureEvents, true));
        QVERIFY(event.calendarItemExternalIdentifier);
        QCOMPARE(service_->serviceStartOf(home_, *event.calendarItemExternalIdentifier),
                 std::optional<qint64>(qint64(start / 1000)));
    }

    // At start the service's store is chosen when its registry answers, unless the folders
    // are asked for by name or by a folder of calendars.
    void theStoreChosenAtStart_data() {
        QTest::addColumn<QByteArray>("forced");
        QTest::addColumn<bool>("namesAFolder");
        QTest::addColumn<bool>("usesTheService");
        QTest::newRow("nothing forced") << QByteArray() << false << true;
        QTest::newRow("the folders forced") << QByteArray("folders") << false << false;
        QTest::newRow("a folder of calendars named") << QByteArray() << true << false;
        QTest::newRow("the service forced") << QByteArray("eds") << false << true;
    }

    void theStoreChosenAtStart() {
        QFETCH(QByteArray, forced);
        QFETCH(bool, namesAFolder);
        daybrook::testing::Scratch scratch;
        Defaults defaults(scratch.defaultsFile());
        setOrUnset("DAYBROOK_DEVICE_STORE", forced);
        setOrUnset("DAYBROOK_DEVICE_CALENDARS",
                   namesAFolder ? scratch.deviceRoot().toUtf8() : QByteArray());
        const std::unique_ptr<DeviceCalendarStore> store = makeDeviceStore(defaults);
        setOrUnset("DAYBROOK_DEVICE_STORE", {});
        setOrUnset("DAYBROOK_DEVICE_CALENDARS", {});
        QFETCH(bool, usesTheService);
        QCOMPARE(store->kind(),
                 usesTheService ? DeviceStoreKind::desktopService : DeviceStoreKind::folders);
    }

    void calendarTypesFromTheirBackends() {
        const std::string birthdays =
            service_->addCalendar("Birthdays", std::nullopt, QString(), "contacts");
        EdsCalendarStore store;
        QCOMPARE(store.calendar(home_)->type, DeviceCalendarType::local);
        QCOMPARE(store.calendar(birthdays)->type, DeviceCalendarType::birthday);
    }
};

DAYBROOK_GUILESS_TEST(EdsCalendarStoreTest)
#include "EdsCalendarStoreTest.moc"
