#include <QtTest>

#include <map>
#include <string>

#include "Defaults.h"
#include "FakeDeviceStore.h"
#include "TestRegistration.h"
#include "TestSupport.h"
#include "events/DeviceEventCalendarStore.h"
#include "events/EventHub.h"

using namespace daybrook;
using daybrook::testing::fakeCalendar;
using daybrook::testing::FakeDeviceStore;
using daybrook::testing::Scratch;

namespace {

constexpr int kEventsPerDay = 200;
constexpr int kDaysFilled =
    static_cast<int>(DeviceEventCalendarStore::kManyEvents) / kEventsPerDay + 2;
const DayKey kFirstDay(2025, 6, 4);
const DayKey kEditedDay = kFirstDay.adding(5);

// A service over a fake device store whose "work" calendar holds enough events over the window
// for their occurrences to be made on a worker after a change elsewhere, all titled `title`.
struct ManyEventsHub {
    explicit ManyEventsHub(const Scratch& scratch) : defaults(scratch.defaultsFile()) {
        defaults.setBool("usesDeviceCalendars", true);
        device.calendarList = {fakeCalendar("work", "Work"), fakeCalendar("home", "Home")};
        for (int day = 0; day < kDaysFilled; ++day) {
            const Instant start = *kFirstDay.adding(day).date(Calendar()) + 9 * 3600 * 1000;
            for (int index = 0; index < kEventsPerDay; ++index) {
                DeviceEvent event;
                event.calendarItemIdentifier = "w" + std::to_string(day * kEventsPerDay + index);
                event.calendarIdentifier = "work";
                event.title = "A";
                event.startDate = start + index * 60 * 1000;
                event.endDate = event.startDate + 30 * 60 * 1000;
                device.stored.push_back(event);
            }
        }
        hub = std::make_unique<EventHub>(defaults, scratch.dataFolder(), Calendar(), device);
        hub->loadAppCalendars();
        hub->ensureWindow(kEditedDay);
    }

    // Another program renames every event; the service hears of it.
    void renameElsewhere(const std::string& title) {
        for (DeviceEvent& event : device.stored) {
            event.title = title;
        }
        hub->refreshDeviceCalendars();
    }

    // The titles of the day's work occurrences, counted.
    std::map<std::string, int> titles(const DayKey& day) const {
        std::map<std::string, int> counted;
        for (const Occurrence& occurrence : hub->occurrences(day)) {
            if (occurrence.calendarID == "ek:work") {
                ++counted[occurrence.title];
            }
        }
        return counted;
    }

    // Whether every day shows all its events under one title, that title.
    bool showsWhole(const std::string& title) const {
        for (int day = 0; day < kDaysFilled; ++day) {
            if (titles(kFirstDay.adding(day)) !=
                std::map<std::string, int>{{title, kEventsPerDay}}) {
                return false;
            }
        }
        return true;
    }

    Defaults defaults;
    FakeDeviceStore device;
    std::unique_ptr<EventHub> hub;
};

}  // namespace

class ManyDeviceEventsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale("en_US")); }

    void aChangeElsewhereShowsWholeBeforeAndAfter() {
        Scratch scratch;
        ManyEventsHub test(scratch);
        QVERIFY(test.showsWhole("A"));
        test.renameElsewhere("B");
        // Meanwhile the days show the events as they were, every one of them.
        QVERIFY(test.showsWhole("A"));
        QElapsedTimer waited;
        waited.start();
        while (!test.showsWhole("B") && waited.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QVERIFY(test.showsWhole("A") || test.showsWhole("B"));
        }
        QVERIFY(test.showsWhole("B"));
    }

    // What the window's thread changes while the occurrences are made wins over them.
    void aChangeMeanwhileIsKept_data() {
        QTest::addColumn<bool>("hides");
        QTest::addColumn<int>("editedShown");
        QTest::addColumn<int>("othersShown");
        QTest::newRow("an edit of one event") << false << 1 << kEventsPerDay - 1;
        QTest::newRow("the calendar hidden") << true << 0 << 0;
    }

    void aChangeMeanwhileIsKept() {
        QFETCH(bool, hides);
        QFETCH(int, editedShown);
        QFETCH(int, othersShown);
        Scratch scratch;
        ManyEventsHub test(scratch);
        test.renameElsewhere("B");
        if (hides) {
            test.hub->setShown(false, "ek:work");
        } else {
            const Occurrence edited = test.hub->occurrences(kEditedDay).front();
            EventDraft draft = test.hub->draft(edited);
            draft.title = "Edited";
            QVERIFY(test.hub->save(draft, edited, true));
        }
        const auto expected = [&] {
            std::map<std::string, int> counted;
            if (editedShown > 0) {
                counted["Edited"] = editedShown;
            }
            if (othersShown > 0) {
                counted["B"] = othersShown;
            }
            return counted;
        }();
        QCOMPARE(test.titles(kEditedDay), expected);
        // Long enough for the worker to have made the occurrences it was asked for.
        QTest::qWait(1500);
        QCOMPARE(test.titles(kEditedDay), expected);
    }
};

DAYBROOK_GUILESS_TEST(ManyDeviceEventsTest)
#include "ManyDeviceEventsTest.moc"
