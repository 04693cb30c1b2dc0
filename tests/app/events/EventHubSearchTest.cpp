/*
 * Tests the search of an EventHub: which events a query finds, whether they count as upcoming or
 * past, and in what order and number they come back. A test writes its application calendars into
 * a Scratch, then builds a SearchHub, which loads them, and queries relative to kToday. The order
 * matters, since the calendars are loaded once, in the SearchHub constructor. Later changes go
 * through the hub itself or the fake device store. Each test has its own Scratch, declared before
 * the hub so that it is destroyed after it.
 */
#include <QtTest>

#include "EventHubTestSupport.h"
#include "FakeDeviceStore.h"
#include "TestRegistration.h"

using namespace daybrook;
using namespace daybrook::testing;

namespace {

// Both days belong to the event, so passing the same day twice gives a one-day event.
CalendarItem dayItem(const std::string& title, const DayKey& from, const DayKey& through,
                     const std::string& location = "", const std::string& notes = "") {
    return CalendarItem(title, ItemTime::allDay(from, through), location, notes, std::nullopt,
                        utc(2025, 1, 1));
}

// The count includes the first day: a start of 6 January 2025 with a count of 5 gives 6, 13, 20
// and 27 January and 3 February.
CalendarItem weekly(const std::string& title, const DayKey& start, int count) {
    CalendarItem item = dayItem(title, start, start);
    item.setRepeat(RepeatSetting::rule(weeklyFor(count)));
    return item;
}

// A service over the application calendars written before it and a fake device calendar.
struct SearchHub {
    // The hub is built in the body, not in the initializer list, so that the setting and the
    // device calendar are already in place when its constructor runs.
    explicit SearchHub(const Scratch& scratch) : defaults(scratch.defaultsFile()) {
        defaults.setBool("usesDeviceCalendars", true);
        device.calendarList = {fakeCalendar("work", "Work")};
        hub = std::make_unique<EventHub>(defaults, scratch.dataFolder(), Calendar(), device);
        hub->loadAppCalendars();
        hub->ensureWindow(kToday);
    }
    // The default limit of 80 is what theNearestWithinTheLimit counts on; changing it here changes
    // the sizes and end days expected there.
    EventHub::SearchResult search(const std::string& query, int limit = 80) const {
        return hub->search(query, kToday, limit);
    }
    // Members are destroyed in reverse order, so hub goes first, while the defaults and the device
    // it was given still exist. Keep hub last.
    Defaults defaults;
    FakeDeviceStore device;
    std::unique_ptr<EventHub> hub;
};

// Keeps the order of the list, so comparing the result with expected days checks the sorting as
// well as the content.
std::vector<DayKey> firstDays(const std::vector<Occurrence>& list) {
    std::vector<DayKey> days;
    for (const Occurrence& occurrence : list) {
        days.push_back(occurrence.days.first);
    }
    return days;
}

}  // namespace

// Qt Test runs each private slot as a test, except init, which it calls before every test and
// every data row, and the slots ending in _data, which supply the rows for the test of the same
// name.
class EventHubSearchTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Fixes the default locale so that results do not depend on the settings of the machine
    // running the tests.
    void init() { QLocale::setDefault(QLocale("en_US")); }

    void nothingForBlanksOrWhileConcealed() {
        Scratch scratch;
        writeAppCalendar(scratch, "Home", {dayItem("Dentist", kToday, kToday)});
        SearchHub test(scratch);
        QVERIFY(test.search("   ").upcoming.empty());
        // The match here shows that the empty result after concealing comes from concealing and
        // not from a query that never matched. It also shows that case is ignored.
        QCOMPARE(test.search("dentist").upcoming.size(), 1u);
        test.hub->setConcealed(true);
        QVERIFY(test.search("dentist").upcoming.empty());
    }

    // The search keeps what it worked out of the calendars between queries: a saved edit, a
    // new calendar and another day must each be seen by the next query.
    void theNextQuerySeesEveryChange() {
        Scratch scratch;
        writeAppCalendar(scratch, "Home", {dayItem("Dentist", kToday, kToday)});
        SearchHub test(scratch);
        QCOMPARE(test.search("dentist").upcoming.size(), 1u);
        const Occurrence dentist = test.search("dentist").upcoming[0];
        EventDraft draft = test.hub->draft(dentist);
        draft.title = "Optician";
        QVERIFY(test.hub->save(draft, dentist, false));
        // The old title must stop matching as well as the new one start, which would fail if the
        // search still used text gathered before the save.
        QVERIFY(test.search("dentist").upcoming.empty());
        QCOMPARE(test.search("optician").upcoming.size(), 1u);

        EventDraft meeting = test.hub->newDraft(DayKey(2025, 6, 19));
        meeting.title = "Optician review";
        meeting.calendarID = *test.hub->createAppCalendar(std::string("Work"), EventColor("teal"));
        QVERIFY(test.hub->add(meeting));
        QCOMPARE(test.search("optician").upcoming.size(), 2u);
        // Seen from a day after both, they are past.
        const auto later = test.hub->search("optician", DayKey(2025, 7, 1), 80);
        QVERIFY(later.upcoming.empty());
        QCOMPARE(later.past.size(), 2u);
    }

    // A repeating event stands once: by its next occurrence, or by its last one when all
    // of them are past.
    void aRepeatingEventIsListedOnce() {
        Scratch scratch;
        writeAppCalendar(
            scratch, "Home",
            {weekly("Yoga", DayKey(2025, 6, 4), 10), weekly("Choir", DayKey(2025, 1, 6), 5)});
        SearchHub test(scratch);
        const auto yoga = test.search("yoga");
        // The series falls on 4, 11 and 18 June and so on; the two earlier days are left out of
        // past because a later occurrence is still to come.
        QCOMPARE(firstDays(yoga.upcoming), std::vector<DayKey>{kToday});
        QVERIFY(yoga.past.empty());
        const auto choir = test.search("choir");
        QVERIFY(choir.upcoming.empty());
        // All five occurrences are over, so the last one, 3 February, stands for the series.
        QCOMPARE(firstDays(choir.past), std::vector<DayKey>{DayKey(2025, 2, 3)});
        QVERIFY(choir.past[0].id.starts_with("app:"));
    }

    // One occurrence of a series edited during the run (its own title, another day) is
    // found by the words it shares with the series, next to the series, and by its own.
    void anEditedOccurrenceIsFoundByItsOwnTitle() {
        Scratch scratch;
        writeAppCalendar(scratch, "Work", {weekly("Weekly sync", DayKey(2025, 6, 4), 10)});
        SearchHub test(scratch);
        const auto before = test.search("sync");
        QCOMPARE(before.upcoming.size(), 1u);
        QCOMPARE(before.upcoming[0].days.first, kToday);
        // The occurrence two weeks on, moved by a day and retitled.
        test.hub->ensureWindow(DayKey(2025, 7, 2));
        // Searching from 2 July makes that day the next occurrence of the series, which is how the
        // test gets hold of the fifth one rather than the one on kToday.
        const Occurrence second = test.hub->search("sync", DayKey(2025, 7, 2), 80).upcoming[0];
        QCOMPARE(second.days.first, DayKey(2025, 7, 2));
        EventDraft draft = test.hub->draft(second);
        draft.title = "Weekly sync (moved)";
        // Noon UTC falls on 3 July in every zone from UTC-12 to UTC+11. Start and end may be equal
        // because the event lasts all day.
        draft.start = utc(2025, 7, 3, 12);
        draft.end = utc(2025, 7, 3, 12);
        QVERIFY(test.hub->save(draft, second, false));

        const auto found = test.search("sync");
        QStringList titles;
        for (const Occurrence& occurrence : found.upcoming) {
            titles.append(QString::fromStdString(occurrence.title));
        }
        // Two entries come from one series: the series by its occurrence on kToday, then the
        // edited one on 3 July, in order of day.
        QCOMPARE(titles, QStringList({"Weekly sync", "Weekly sync (moved)"}));
        QCOMPARE(found.upcoming[1].days.first, DayKey(2025, 7, 3));
        QCOMPARE(test.search("moved").upcoming.size(), 1u);
    }

    // The rows pin both edges of the searched range, 366 days back and 731 days ahead, each with
    // the first day beyond it. An event that began earlier but still runs today counts as
    // upcoming.
    void upcomingAndPast_data() {
        QTest::addColumn<DayKey>("from");
        QTest::addColumn<DayKey>("through");
        QTest::addColumn<bool>("upcoming");
        QTest::addColumn<bool>("found");
        QTest::newRow("today") << kToday << kToday << true << true;
        QTest::newRow("yesterday") << kToday.adding(-1) << kToday.adding(-1) << false << true;
        QTest::newRow("running through today")
            << kToday.adding(-3) << kToday.adding(2) << true << true;
        QTest::newRow("366 days ago")
            << kToday.adding(-366) << kToday.adding(-366) << false << true;
        QTest::newRow("367 days ago")
            << kToday.adding(-367) << kToday.adding(-367) << false << false;
        QTest::newRow("731 days ahead") << kToday.adding(731) << kToday.adding(731) << true << true;
        QTest::newRow("732 days ahead")
            << kToday.adding(732) << kToday.adding(732) << true << false;
    }

    void upcomingAndPast() {
        QFETCH(DayKey, from);
        QFETCH(DayKey, through);
        QFETCH(bool, upcoming);
        QFETCH(bool, found);
        Scratch scratch;
        writeAppCalendar(scratch, "Home", {dayItem("Trip", from, through)});
        SearchHub test(scratch);
        const auto result = test.search("trip");
        // At most one list holds the event. For a row with found false, such as 732 days ahead,
        // both sizes must be 0 whatever upcoming says.
        QCOMPARE(result.upcoming.size(), found && upcoming ? 1u : 0u);
        QCOMPARE(result.past.size(), found && !upcoming ? 1u : 0u);
    }

    void theNearestWithinTheLimit() {
        Scratch scratch;
        std::vector<CalendarItem> items;
        // Past and future days are added alternately, 100 on each side, so more events match than
        // either list may hold.
        for (int day = 1; day <= 100; ++day) {
            items.push_back(dayItem("Run", kToday.adding(-day), kToday.adding(-day)));
            items.push_back(dayItem("Run", kToday.adding(day), kToday.adding(day)));
        }
        writeAppCalendar(scratch, "Home", std::move(items));
        SearchHub test(scratch);
        const auto result = test.search("run");
        QCOMPARE(result.upcoming.size(), 80u);
        QCOMPARE(result.upcoming.front().days.first, kToday.adding(1));
        QCOMPARE(result.upcoming.back().days.first, kToday.adding(80));
        QCOMPARE(result.past.size(), 80u);
        // The limit applies to each list separately, and both run from earlier to later. The past
        // list therefore drops its oldest 20 days, starts 80 days back and ends with yesterday.
        QCOMPARE(result.past.front().days.first, kToday.adding(-80));
        QCOMPARE(result.past.back().days.first, kToday.adding(-1));
    }

    void hiddenCalendarsAreNotSearched() {
        Scratch scratch;
        const std::string home =
            writeAppCalendar(scratch, "Home", {dayItem("Trip", kToday, kToday)});
        SearchHub test(scratch);
        test.hub->setShown(false, QString::fromStdString(home));
        QVERIFY(test.search("trip").upcoming.empty());
        // Showing the calendar again brings the event back, so the earlier empty result came from
        // hiding alone.
        test.hub->setShown(true, QString::fromStdString(home));
        QCOMPARE(test.search("trip").upcoming.size(), 1u);
    }

    // Each term must be in the title, the location or the notes.
    void everyTermSomewhere_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("found");
        // Two events match: the flight by its notes and the device event noted by "Passport
        // office", which also shows that device calendars are searched.
        QTest::newRow("notes alone") << "passport" << 2;
        QTest::newRow("title and location") << "flight narita" << 1;
        QTest::newRow("one term nowhere") << "flight osaka" << 0;
    }

    void everyTermSomewhere() {
        QFETCH(QString, query);
        QFETCH(int, found);
        Scratch scratch;
        writeAppCalendar(scratch, "Home",
                         {dayItem("Flight", kToday, kToday, "Narita", "Bring the passport")});
        SearchHub test(scratch);
        // An event with only identifiers and times, so the search must cope with text fields that
        // were never filled in. No row expects it to be found.
        DeviceEvent bare;
        bare.calendarItemIdentifier = "work/bare.ics";
        bare.calendarIdentifier = "work";
        bare.startDate = utc(2025, 6, 20, 9);
        bare.endDate = utc(2025, 6, 20, 10);
        DeviceEvent noted = bare;
        noted.calendarItemIdentifier = "work/noted.ics";
        noted.notes = "Passport office";
        // Set after the hub was built but before the first query; the hub reads this same device
        // object, so the events are still seen.
        test.device.stored = {bare, noted};
        QCOMPARE(int(test.search(query.toStdString()).upcoming.size()), found);
        // The overload taking a QString and a day as text returns its lists in a map, and must
        // find as many events as the typed search.
        const QVariantMap viewed = test.hub->search(query, "2025-06-18", 80);
        QCOMPARE(viewed.value("upcoming").toList().size(), found);
    }
};

// The .moc include below is needed because a class with Q_OBJECT is defined in a source file
// rather than a header.
DAYBROOK_GUILESS_TEST(EventHubSearchTest)
#include "EventHubSearchTest.moc"
