/*
 * Builds the sample calendars around a fixed day and checks their texts and colours by language,
 * where events fall relative to today, and where a limited series stops. Each test calls
 * demoCalendars afresh with its own zone, so no state passes from one test to the next. Single
 * items are looked up by title across the calendars, while repeating events are checked by
 * expanding a calendar over a range of days.
 */
#include <QtTest>

#include <algorithm>

#include "events/DemoCalendars.h"
#include "TestRegistration.h"

using namespace daybrook;

namespace {

const DayKey kDemoToday(2026, 3, 1);
const Instant kNow = 1772323200000.0;  // 2026-03-01 00:00 UTC

// Gives the first match in calendar order, or null when no title fits. The pointer leads into the
// calendars passed in, so they must be kept as long as it is used.
const CalendarItem* itemTitled(const std::vector<EventCalendar>& calendars,
                               const std::string& title) {
    for (const EventCalendar& calendar : calendars) {
        for (const CalendarItem& item : calendar.items()) {
            if (item.title() == title) {
                return &item;
            }
        }
    }
    return nullptr;
}

// The same day as first and last makes a range of one day, since both ends count.
std::vector<Occurrence> occurrencesOn(const EventCalendar& calendar, const DayKey& day,
                                      const Zone& zone) {
    return calendar.occurrences({day, day}, zone);
}

}  // namespace

class DemoCalendarsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Only exactly "ja" gives the Japanese texts.
    void language_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("work");
        QTest::addColumn<QString>("firstTitle");
        QTest::newRow("ja") << "ja"
                            << "仕事"
                            << "定例会議";
        QTest::newRow("en-US") << "en-US"
                               << "Work"
                               << "Weekly Sync";
        QTest::newRow("ja_JP") << "ja_JP"
                               << "Work"
                               << "Weekly Sync";
        QTest::newRow("jp") << "jp"
                            << "Work"
                            << "Weekly Sync";
        QTest::newRow("empty") << ""
                               << "Work"
                               << "Weekly Sync";
    }

    void language() {
        QFETCH(QString, language);
        QFETCH(QString, work);
        QFETCH(QString, firstTitle);
        const auto calendars =
            demoCalendars(language.toStdString(), kDemoToday, *Zone::named("Asia/Tokyo"), kNow);
        // A failed QCOMPARE leaves the test method, so checking the size first keeps the indexing
        // below in range.
        QCOMPARE(calendars.size(), 2u);
        QCOMPARE(QString::fromStdString(calendars[0].name()), work);
        QCOMPARE(QString::fromStdString(calendars[0].items().front().title()), firstTitle);
        QCOMPARE(calendars[0].items().size(), 9u);
        QCOMPARE(calendars[1].items().size(), 4u);
        QCOMPARE(calendars[0].color(), EventColor("dodgerblue"));
        QCOMPARE(calendars[1].color(), EventColor("mediumseagreen"));
    }

    void eventsStandAroundToday() {
        const Zone zone = *Zone::named("Europe/Berlin");
        const auto calendars = demoCalendars("en", kDemoToday, zone, kNow);
        const CalendarItem* sync = itemTitled(calendars, "Weekly Sync");
        // Fourteen days before today, so a weekly rule puts its third time on 2026-03-01 itself.
        QCOMPARE(sync->when().firstDay(), DayKey(2026, 2, 15));
        QVERIFY(sync->rule());
        QCOMPARE(sync->when().timedSpan()->zone.tzid(), std::string("Europe/Berlin"));

        const ItemTime::Timed* night = itemTitled(calendars, "Night Release")->when().timedSpan();
        // Minutes count from midnight: 1380 is 23:00 on day +9 and 60 is 01:00 the day after, so
        // the event crosses midnight.
        QCOMPARE(night->start, LocalDateTime(DayKey(2026, 3, 10), 1380, 0));
        QCOMPARE(night->end, LocalDateTime(DayKey(2026, 3, 11), 60, 0));

        const ItemTime::AllDay* vacation = itemTitled(calendars, "Vacation")->when().allDayRange();
        QCOMPARE(vacation->from, DayKey(2026, 3, 13));
        QCOMPARE(vacation->through, DayKey(2026, 3, 16));
        QCOMPARE(itemTitled(calendars, "Meeting with Acme")->location(), std::string("Room 3"));
        // The title holds a typographic apostrophe and the lookup compares exactly, so a plain one
        // would find nothing.
        QCOMPARE(*itemTitled(calendars, "Mom’s Birthday")->color(), EventColor("orchid"));

        // Today: the third Weekly Sync and the meeting; day +2 holds four events.
        QCOMPARE(occurrencesOn(calendars[0], kDemoToday, zone).size(), 2u);
        QCOMPARE(occurrencesOn(calendars[0], kDemoToday.adding(2), zone).size(), 4u);
    }

    // Gym began six days ago and ends after eight weeks: its last time is on day +43.
    void gymEndsAfterEightTimes() {
        const Zone zone = *Zone::named("America/New_York");
        const auto calendars = demoCalendars("en", kDemoToday, zone, kNow);
        const EventCalendar& personal = calendars[1];
        // Wider than the series at both ends: a ninth time would fall on day +50 and still be
        // counted.
        const auto all = personal.occurrences({kDemoToday.adding(-10), kDemoToday.adding(60)}, zone);
        std::vector<DayKey> gymDays;
        for (const Occurrence& occurrence : all) {
            if (occurrence.title == "Gym") {
                gymDays.push_back(occurrence.days.first);
            }
        }
        // Sorted so that the indexes below run from first to last: day -6, then -6 + 7 = 1, and
        // the eighth at -6 + 49 = 43.
        std::sort(gymDays.begin(), gymDays.end());
        QCOMPARE(gymDays.size(), 8u);
        QCOMPARE(gymDays[1], kDemoToday.adding(1));
        QCOMPARE(gymDays.back(), kDemoToday.adding(43));
    }
};

DAYBROOK_GUILESS_TEST(DemoCalendarsTest)
#include "DemoCalendarsTest.moc"
