/*
 * Holds the application store and the device store to the same behaviour through their shared
 * CalendarStore interface. Most tests run twice, with a bool column choosing the store, its
 * calendar and a matching draft. Changes made directly on a store are read back through the hub
 * only after a reload. Each test has its own Scratch, which the hubs built on it share, so a
 * second hub can check what the first one wrote.
 */
#include <QtTest>

#include "EventHubTestSupport.h"
#include "TestRegistration.h"

using namespace daybrook;
using namespace daybrook::testing;

namespace {

// The day that drafts and imported items are placed on, and the only day titled() searches.
const DayKey kDay(2025, 6, 20);

// A service with an application calendar "Home" and the device folder "home", each store
// reached through the interface every store shares.
struct StoresHub : SavingHub {
    // The order matters: the base is set up first, then the calendar is written, and load() runs
    // last so that the hub finds it.
    explicit StoresHub(const Scratch& scratch)
        : SavingHub(scratch), appHome(writeAppCalendar(scratch, "Home", {})) {
        load();
    }
    // The casts give both branches of the conditional the same type, a reference to the shared
    // interface.
    CalendarStore& store(bool device) const {
        return device ? static_cast<CalendarStore&>(hub->stores().device())
                      : static_cast<CalendarStore&>(hub->stores().app());
    }
    // The device calendar has a fixed identifier, while the application's is whatever
    // writeAppCalendar returned.
    std::string calendar(bool device) const { return device ? "ek:home" : appHome; }
    EventDraft draft(bool device, const std::string& title) const {
        EventDraft made;
        made.calendarID = calendar(device);
        made.title = title;
        made.start = utc(2025, 6, 20, 9);
        made.end = utc(2025, 6, 20, 10);
        made.notes = "Bring the slides";
        return made;
    }
    // Returns a copy of the first match on kDay, which stays usable after a reload. Tests give
    // their events different titles so that the first match is the right one.
    std::optional<Occurrence> titled(const std::string& title) const {
        for (const Occurrence& occurrence : hub->occurrences(kDay)) {
            if (occurrence.title == title) {
                return occurrence;
            }
        }
        return std::nullopt;
    }

    std::string appHome;
};

// The column must be called "device", because the tests fetch it by that name.
void addStoreRows() {
    QTest::addColumn<bool>("device");
    QTest::newRow("application calendar") << false;
    QTest::newRow("device calendar") << true;
}

}  // namespace

class CalendarStoreContractTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale("en_US")); }

    void anIdentifierGoesToTheStoreOfItsKind_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("kind");  // -1: no store
        const int app = static_cast<int>(CalendarInfo::Kind::app);
        const int device = static_cast<int>(CalendarInfo::Kind::device);
        // The prefix up to and including the colon decides, so "app:" with nothing after it still
        // has a store. The rows giving -1 show that case counts, that the colon is required and
        // that "ek|" is not "ek:".
        QTest::newRow("application") << "app:5F0C" << app;
        QTest::newRow("device") << "ek:home" << device;
        QTest::newRow("application, no id") << "app:" << app;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("other case") << "APP:5F0C" << -1;
        QTest::newRow("no colon") << "app" << -1;
        QTest::newRow("an occurrence's device head") << "ek|item|0" << -1;
        QTest::newRow("unknown kind") << "caldav:home" << -1;
    }

    void anIdentifierGoesToTheStoreOfItsKind() {
        QFETCH(QString, id);
        QFETCH(int, kind);
        Scratch scratch;
        // This test adds no calendars of its own, since the lookup is about the form of the
        // identifier.
        SavingHub test(scratch);
        const CalendarStore* store = test.hub->stores().storeOf(id.toStdString());
        // storeOf returns null for an identifier of no known kind, which is mapped to the -1 of
        // the table.
        QCOMPARE(store ? static_cast<int>(store->kind()) : -1, kind);
    }

    void aSavedEventShowsUnderItsStoreAndReadsBack_data() { addStoreRows(); }

    void aSavedEventShowsUnderItsStoreAndReadsBack() {
        QFETCH(bool, device);
        Scratch scratch;
        StoresHub test(scratch);
        CalendarStore& store = test.store(device);
        // The nullopt stands where an edited event's earlier occurrence would go, so this saves a
        // new event.
        QVERIFY(store.save(test.draft(device, "Review"), std::nullopt, true, false).ok());
        test.hub->reload();
        const std::optional<Occurrence> saved = test.titled("Review");
        QVERIFY(saved);
        QCOMPARE(saved->calendarID.str(), test.calendar(device));
        // Compares addresses: the occurrence must lead back to the very store object that saved
        // it.
        QCOMPARE(test.hub->stores().storeOf(*saved), &store);
        // The notes are asked of the store, which has to find the event again from the occurrence
        // alone.
        QCOMPARE(store.notes(*saved), "Bring the slides");
        QCOMPARE(store.repeatSetting(*saved), RepeatSetting::none());
    }

    void aRemovedEventLeavesTheWindowAndItsStore_data() { addStoreRows(); }

    void aRemovedEventLeavesTheWindowAndItsStore() {
        QFETCH(bool, device);
        Scratch scratch;
        StoresHub test(scratch);
        CalendarStore& store = test.store(device);
        QVERIFY(store.save(test.draft(device, "Review"), std::nullopt, true, false).ok());
        // The second event shows that the removal takes only the one it was given.
        QVERIFY(store.save(test.draft(device, "Lunch"), std::nullopt, true, false).ok());
        test.hub->reload();
        QVERIFY(store.remove(*test.titled("Review"), false).ok());
        test.hub->reload();
        QVERIFY(!test.titled("Review"));
        QVERIFY(test.titled("Lunch"));
        // Read again from disk: the removal was written, the other event kept.
        StoresHub again(scratch);
        QVERIFY(!again.titled("Review"));
        QVERIFY(again.titled("Lunch"));
    }

    void aCalendarTheStoreDoesNotHoldFailsWithoutASentence_data() { addStoreRows(); }

    void aCalendarTheStoreDoesNotHoldFailsWithoutASentence() {
        QFETCH(bool, device);
        Scratch scratch;
        StoresHub test(scratch);
        CalendarStore& store = test.store(device);
        EventDraft draft = test.draft(device, "Lost");
        // The prefix is right for the store but the calendar does not exist, so the failure comes
        // from the store itself and not from choosing one.
        draft.calendarID = device ? "ek:gone" : "app:gone";
        const EventResult<> saved = store.save(draft, std::nullopt, true, false);
        QVERIFY(!saved.ok());
        // Saving and importing must report the same failure, so callers can treat a vanished
        // calendar alike in both.
        QCOMPARE(saved.error(), EventFailure::gone());
        const EventResult<int> imported =
            store.import({timedItem("Lost", kDay, 60, 120)}, draft.calendarID);
        QVERIFY(!imported.ok());
        QCOMPARE(imported.error(), EventFailure::gone());
        test.hub->reload();
        // A failed call must not leave an event behind, even after the hub has read everything
        // again.
        QVERIFY(!test.titled("Lost"));
    }

    void importCountsTheEventsTaken_data() { addStoreRows(); }

    void importCountsTheEventsTaken() {
        QFETCH(bool, device);
        Scratch scratch;
        StoresHub test(scratch);
        CalendarStore& store = test.store(device);
        const EventResult<int> imported =
            store.import({timedItem("Walk", kDay, 420, 480), timedItem("Swim", kDay, 1080, 1140)},
                         test.calendar(device));
        QVERIFY(imported.ok());
        // The result is the number of events taken, here both of the two passed in.
        QCOMPARE(*imported, 2);
        test.hub->reload();
        QVERIFY(test.titled("Walk"));
        QVERIFY(test.titled("Swim"));
    }

    // A draft moved to the other store's calendar lands there once and leaves the first.
    void aMoveAcrossStoresLeavesOneEvent_data() { addStoreRows(); }

    void aMoveAcrossStoresLeavesOneEvent() {
        QFETCH(bool, device);
        Scratch scratch;
        StoresHub test(scratch);
        QVERIFY(
            test.store(device).save(test.draft(device, "Review"), std::nullopt, true, false).ok());
        test.hub->reload();
        const Occurrence before = *test.titled("Review");
        // Goes through the hub because the move touches two stores: the draft names the new
        // calendar, and the earlier occurrence tells where the event was.
        QVERIFY(test.hub->save(test.draft(!device, "Review"), before, true));
        // Adding the event without removing the old one would count 2, and the opposite mistake 0.
        // No reload is needed here, unlike after a save made directly on a store.
        QCOMPARE(test.count("Review"), 1);
        QCOMPARE(test.titled("Review")->calendarID.str(), test.calendar(!device));
    }
};

DAYBROOK_GUILESS_TEST(CalendarStoreContractTest)
#include "CalendarStoreContractTest.moc"
