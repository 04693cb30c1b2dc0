/*
 * Checks the day views at two levels. Layout functions and page helpers are called directly with
 * hand-made occurrences, and the results are compared with worked numbers. The other tests start
 * an AppModel on a scratch folder with a given current time, connect its parts to a grid or page
 * through bindParts, drive that object and then read back its boxes, its turn state or the model's
 * panel and navigation. They declare folder, model and view in that order, so the view is
 * destroyed first and the folder last.
 */
#include <QtTest>

#include <ctime>

#include "TestRegistration.h"
#include "TestSupport.h"
#include "controls/PinchScaler.h"
#include "day/DayPageState.h"
#include "day/HourGridModel.h"
#include "events/EventHub.h"
#include "model/AppModel.h"
#include "model/DayLabels.h"

using namespace daybrook;
using daybrook::testing::makePlatform;
using daybrook::testing::Scratch;
using daybrook::testing::utc;

namespace {

// Hour height in points, passed to the layout functions. The grid model tests set no hour height
// yet compare with this number too, so it must also match the height the model supplies by
// default.
constexpr double kHour = 52;

// Builds an occurrence from a wall-clock start, in minutes after midnight, and a length in
// minutes: 630 and 60 give 10:30 to 11:30. The id doubles as the title.
Occurrence timed(const std::string& id, const Calendar& calendar, const DayKey& day, int fromMinute,
                 int minutes) {
    // The result of date() is dereferenced unchecked, so callers must pass a time that exists on
    // that day in this calendar.
    const Instant start =
        *calendar.date(day.year(), day.month(), day.day(), fromMinute / 60, fromMinute % 60);
    // Instants count milliseconds, hence 60000 to the minute. The length is elapsed time, while
    // the start is wall-clock time.
    const Instant end = start + minutes * 60000.0;
    Occurrence occurrence;
    occurrence.id = id;
    occurrence.title = id;
    // The last day is taken from the final millisecond, so an event ending exactly at midnight
    // does not reach into the next day. One from 22:00 for 240 minutes ends at 02:00 and gets both
    // days.
    occurrence.days = {day, DayKey(end - 1, calendar)};
    occurrence.start = start;
    occurrence.end = end;
    return occurrence;
}

// Leaves start and end at their defaults; an all-day occurrence is placed by its days alone.
Occurrence allDay(const std::string& id, const DayKey& day) {
    Occurrence occurrence;
    occurrence.id = id;
    occurrence.isAllDay = true;
    occurrence.days = {day, day};
    return occurrence;
}

// The zone lookup is dereferenced unchecked, so the name must be one that Zone knows.
Calendar zoneCalendar(const char* zone) {
    return Calendar(*Zone::named(zone), "en_US");
}

// Starts a model whose current time is the given instant.
std::unique_ptr<AppModel> startViewsModel(const Scratch& scratch, Instant now,
                                          bool withDemoEvents = false) {
    auto test = makePlatform(scratch, now);
    // This has to be stored before the model is built, because the platform is moved into the
    // constructor below.
    if (withDemoEvents) {
        test.defaults->setText("demoEvents", "1");
    }
    return std::make_unique<AppModel>(std::move(test.platform), scratch.dataFolder());
}

// Hands the grid the parts of the model it works with. The tests call this before setting a width
// or days, so the grid is complete by the time it has something to lay out.
void bindParts(HourGridModel& grid, AppModel& model) {
    grid.setDayContext(model.days());
    grid.setPreferences(model.preferences());
    grid.setNavigation(model.navigation());
    grid.setSelection(model.selection());
    grid.setPanel(model.panel());
    grid.setTexts(model.texts());
    grid.setEvents(model.events());
}

void bindParts(DayPageState& page, AppModel& model) {
    page.setDays(model.days());
    page.setNavigation(model.navigation());
    page.setSelection(model.selection());
    page.setDaysOff(model.daysOff());
    page.setTexts(model.texts());
    page.setPreferences(model.preferences());
}

// The box the grid lays out for the event with this title, or an empty map.
QVariantMap boxTitled(const HourGridModel& grid, const QString& title) {
    // Titles need not be unique; the first box that matches wins.
    for (const QVariant& box : grid.boxes()) {
        if (box.toMap().value("title") == title) {
            return box.toMap();
        }
    }
    return {};
}

}  // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the table for the test of
// the same name, which then runs once per row.
class DayViewsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test and every data row. It puts back the English (US) locale that
    // aLocaleChangeRewritesTheBoxTimes replaces, so no test depends on the order they run in.
    void init() { QLocale::setDefault(QLocale("en_US")); }

    // Up to three all-day events are shown in full. From four on, two chips remain and the rest
    // are counted, so seven give 2 chips and 5 more.
    void allDayCellsShowThreeOrTwoAndACount_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("chips");
        QTest::addColumn<int>("more");
        QTest::newRow("none") << 0 << 0 << 0;
        QTest::newRow("three still fit") << 3 << 3 << 0;
        QTest::newRow("four") << 4 << 2 << 2;
        QTest::newRow("seven") << 7 << 2 << 5;
    }
    void allDayCellsShowThreeOrTwoAndACount() {
        QFETCH(int, count);
        QFETCH(int, chips);
        QFETCH(int, more);
        QCOMPARE(HourGridLayout::allDayCell(static_cast<std::size_t>(count)),
                 (HourGridLayout::AllDayCell{chips, more}));
    }

    // A box is its length at 52 points an hour less 2 points, with a floor of 14. So 45 minutes
    // give 39 - 2 = 37. A zero length is treated as 15 minutes: 13 - 2 = 11, raised to 14. The
    // time appears in the 37 point box but not in the 24 point one, and a second title line
    // appears at 50.
    void boxHeightsFollowTheLengthAtLeastFourteen_data() {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<double>("height");
        QTest::addColumn<bool>("showsTime");
        QTest::addColumn<int>("titleLines");
        QTest::newRow("30 minutes") << 30 << 24.0 << false << 1;
        QTest::newRow("45 minutes") << 45 << 37.0 << true << 1;
        QTest::newRow("an hour") << 60 << 50.0 << true << 2;
        QTest::newRow("no length lasts 15 minutes") << 0 << 14.0 << false << 1;
    }
    void boxHeightsFollowTheLengthAtLeastFourteen() {
        QFETCH(int, minutes);
        QFETCH(double, height);
        const Calendar calendar;
        const DayKey day(2025, 6, 18);
        const auto boxes = HourGridLayout::dayBoxes({timed("a", calendar, day, 9 * 60, minutes)},
                                                    day, calendar, 0, 100, kHour);
        QCOMPARE(boxes.size(), std::size_t(1));
        QCOMPARE(boxes[0].height, height);
        // The box starts one point below its hour line: 9 * 52 + 1 = 469.
        QCOMPARE(boxes[0].y, 9 * kHour + 1);
    }

    // A week in 764 points: days 100 wide, three overlapping events in lanes of 32.
    void overlappingEventsShareTheirDay_data() {
        QTest::addColumn<int>("dayIndex");
        QTest::addColumn<QList<double>>("xs");
        QTest::newRow("first day") << 0 << QList<double>{66, 98, 130};
        QTest::newRow("third day") << 2 << QList<double>{266, 298, 330};
    }
    void overlappingEventsShareTheirDay() {
        QFETCH(int, dayIndex);
        QFETCH(QList<double>, xs);
        const Calendar calendar;
        const DayKey day(2025, 6, 18);
        // The hour column takes 64 of the 764 points, which leaves 700 for seven days.
        const double dayWidth = HourGridLayout::dayWidth(764, 7);
        QCOMPARE(dayWidth, 100.0);
        // All three events run between 11:00 and 11:30, so each needs its own lane. The first lane
        // starts 2 points inside the day: 64 + 2 = 66 on the first day and 64 + 200 + 2 = 266 on
        // the third. Each box is 2 points narrower than its lane.
        const auto boxes = HourGridLayout::dayBoxes(
            {timed("a", calendar, day, 600, 120), timed("b", calendar, day, 630, 60),
             timed("c", calendar, day, 660, 60)},
            day, calendar, static_cast<std::size_t>(dayIndex), dayWidth, kHour);
        QCOMPARE(boxes.size(), std::size_t(3));
        for (std::size_t lane = 0; lane < 3; ++lane) {
            QCOMPARE(boxes[lane].x, xs[static_cast<qsizetype>(lane)]);
            QCOMPARE(boxes[lane].width, 30.0);
        }
    }

    // The same occurrence is laid out once for each day it touches, and each call returns only
    // that day's share.
    void anEventOverMidnightIsCutAtTheDayEdge() {
        const Calendar calendar;
        const Occurrence late = timed("late", calendar, DayKey(2025, 6, 18), 22 * 60, 240);
        const auto first =
            HourGridLayout::dayBoxes({late}, DayKey(2025, 6, 18), calendar, 0, 100, kHour);
        const auto second =
            HourGridLayout::dayBoxes({late}, DayKey(2025, 6, 19), calendar, 1, 100, kHour);
        QCOMPARE(first.size(), std::size_t(1));
        QCOMPARE(second.size(), std::size_t(1));
        // Minutes count from the midnight of the day being drawn: 22:00 is 1320 and the cut falls
        // at 1440. The next day takes the remaining 120 minutes from 0.
        QCOMPARE(std::make_pair(first[0].start, first[0].end), std::make_pair(1320L, 1440L));
        QCOMPARE(std::make_pair(second[0].start, second[0].end), std::make_pair(0L, 120L));
    }

    // The caller may pass occurrences that do not belong in the day's column; dayBoxes leaves them
    // out itself.
    void allDayAndForeignOccurrencesDrawNoBox() {
        const Calendar calendar;
        const DayKey day(2025, 6, 18);
        const auto boxes = HourGridLayout::dayBoxes(
            {allDay("holiday", day), timed("tomorrow", calendar, day.adding(1), 600, 60)}, day,
            calendar, 0, 100, kHour);
        QVERIFY(boxes.empty());
    }

    // The top hour is the current hour less two, held between 0 and 15. Hour 1 would give -1 and
    // becomes 0, hour 17 just reaches 15, and hour 23 would give 21 and stays at 15.
    void theFirstScrollKeepsTwoHoursAboveNow_data() {
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("top");
        QTest::newRow("01:30") << 1 << 0;
        QTest::newRow("09:10") << 9 << 7;
        QTest::newRow("16:00") << 16 << 14;
        QTest::newRow("17:00") << 17 << 15;
        QTest::newRow("23:00") << 23 << 15;
    }
    void theFirstScrollKeepsTwoHoursAboveNow() {
        QFETCH(int, hour);
        QFETCH(int, top);
        QCOMPARE(HourGridLayout::firstScrollHour(hour), top);
    }

    void aPinchKeepsTheHourHeightInRange() {
        PinchScaler scaler;
        scaler.setRange(HourGridLayout::kMinimumHourHeight, HourGridLayout::kMaximumHourHeight);
        // 52 * 4 = 208 is cut to the maximum of 150, and below 52 * 0.25 = 13 is raised to the
        // minimum of 26.
        QCOMPARE(scaler.scaled(52, 4), std::optional<double>(150));
        // Closes the first pinch, so the next call counts as a new gesture starting from its own
        // height.
        scaler.end();
        QCOMPARE(scaler.scaled(52, 0.25), std::optional<double>(26));
    }

    // On the days the clocks change, labels, boxes and the marker all count wall-clock hours.
    void clockChangeDaysKeepWallClockHours_data() {
        QTest::addColumn<QString>("day");
        QTest::newRow("spring forward") << "2025-03-09";
        QTest::newRow("fall back") << "2025-11-02";
    }
    void clockChangeDaysKeepWallClockHours() {
        QFETCH(QString, day);
        const Calendar calendar = zoneCalendar("America/New_York");
        const DayKey key = *DayKey::parse(day.toStdString());

        DayTextFormats formats;
        const QStringList labels = HourGridLayout::hourLabels(formats, "en_US");
        QStringList expected;
        // Hours 0 and 12 both read as 12 on a twelve-hour clock. U+202F is the narrow no-break
        // space that stands before AM and PM in this locale's format.
        for (int hour = 0; hour < 24; ++hour) {
            expected << QString::number(hour % 12 == 0 ? 12 : hour % 12) + QChar(0x202F) +
                            (hour < 12 ? "AM" : "PM");
        }
        QCOMPARE(labels, expected);

        // Nine o'clock comes 8 elapsed hours after midnight in spring and 10 in autumn, yet the
        // box must sit at the ninth line on both days.
        const auto boxes = HourGridLayout::dayBoxes({timed("nine", calendar, key, 9 * 60, 60)}, key,
                                                    calendar, 0, 100, kHour);
        QCOMPARE(boxes.size(), std::size_t(1));
        QCOMPARE(boxes[0].y, 9 * kHour + 1);

        // Half past three exists on both days, whereas 02:30 is skipped in spring. Counted by
        // elapsed time the marker would stand at 2.5 hours in spring and 4.5 in autumn instead of
        // 3.5.
        const Instant halfPastThree = *calendar.date(key.year(), key.month(), key.day(), 3, 30);
        QCOMPARE(HourGridLayout::markerY(halfPastThree, calendar, kHour), 3.5 * kHour);
    }

    void oneDayShowsItsWeekAndTheMarkerOnlyOnToday() {
        Scratch scratch;
        auto model = startViewsModel(scratch, utc(2025, 6, 18, 10, 30));
        HourGridModel grid;
        bindParts(grid, *model);
        grid.setWidth(764);
        // One day still gets a header of seven days, but its column takes the full 700 points. At
        // 10:30 the first scroll hour is 10 - 2 = 8.
        grid.setDays({model->todayKey()});
        QCOMPARE(grid.headerDays().size(), 7);
        QCOMPARE(grid.markerColumn(), 0);
        QCOMPARE(grid.dayWidth(), 700.0);
        QCOMPARE(grid.firstScrollHour(), 8);
        QCOMPARE(grid.markerY(), 10.5 * kHour);

        // With more than one day the header lists just those days. Today, the 18th, is not among
        // them, so the marker column is -1.
        grid.setDays({"2025-06-22", "2025-06-23"});
        QCOMPARE(grid.headerDays().size(), 2);
        QCOMPARE(grid.markerColumn(), -1);
    }

    // What openEvent does depends on the panel: while duplicate dates are being picked it marks
    // the day, otherwise it opens the event in the editor.
    void aBoxOpensItsEventOrMarksItsDay() {
        Scratch scratch;
        auto model = startViewsModel(scratch, utc(2025, 6, 18, 10), true);
        HourGridModel grid;
        bindParts(grid, *model);
        grid.setWidth(764);
        grid.setDays({"2025-06-18"});
        const QVariantMap meeting = boxTitled(grid, "Meeting with Acme");
        QVERIFY(!meeting.isEmpty());
        // The demo meeting runs from 14:00 to 15:30, so y is 14 * 52 + 1 = 729 and the height 78 -
        // 2 = 76.
        QCOMPARE(meeting.value("y").toDouble(), 14 * kHour + 1);
        QCOMPARE(meeting.value("height").toDouble(), 1.5 * kHour - 2);
        QVERIFY(meeting.value("showsTime").toBool());
        QCOMPARE(meeting.value("titleLines").toInt(), 2);
        QCOMPARE(meeting.value("day").toString(), QString("2025-06-18"));
        QCOMPARE(meeting.value("accessibleName").toString(),
                 "Meeting with Acme, " + meeting.value("timeText").toString());
        const DayKey day(2025, 6, 18);
        // Lays out the same day directly and finds the box by id, so x and width are checked
        // against dayBoxes without assuming which lane the meeting gets among the other demo
        // events.
        const auto laidOut = HourGridLayout::dayBoxes(model->events()->occurrences(day), day,
                                                      model->calendar(), 0, grid.dayWidth(), kHour);
        const auto placed = std::find_if(laidOut.begin(), laidOut.end(), [&](const auto& box) {
            return box.id == meeting.value("id").toString().toStdString();
        });
        QVERIFY(placed != laidOut.end());
        QCOMPARE(meeting.value("x").toDouble(), placed->x);
        QCOMPARE(meeting.value("width").toDouble(), placed->width);

        model->panel()->openEditor(
            EditorPage::duplicateDates(meeting.value("id").toString().toStdString()));
        grid.openEvent(meeting.value("id").toString(), "2025-06-18");
        QCOMPARE(model->panel()->duplicateTargetKeys(), QStringList{"2025-06-18"});

        // Leaves the date picking mode; the identical openEvent call must now open the event.
        model->panel()->showDay();
        grid.openEvent(meeting.value("id").toString(), "2025-06-18");
        const EditorPage* page = model->panel()->content().asEditor();
        QVERIFY(page);
        QCOMPARE(*page, EditorPage::event(meeting.value("id").toString().toStdString()));
    }

    // Box times are kept per minute of the day; a change of locale must write them anew.
    void aLocaleChangeRewritesTheBoxTimes() {
        Scratch scratch;
        auto model = startViewsModel(scratch, utc(2025, 6, 18, 10), true);
        HourGridModel grid;
        bindParts(grid, *model);
        grid.setWidth(764);
        grid.setDays({"2025-06-18"});
        // Fetches the boxes again on each call, so the second comparison cannot see a text kept
        // from before the change.
        const auto meetingTime = [&grid] {
            return boxTitled(grid, "Meeting with Acme").value("timeText").toString();
        };
        QCOMPARE(meetingTime(), QString("2:00\u202fPM \u2013 3:30\u202fPM"));

        QLocale::setDefault(QLocale("en_GB"));
        // The event is sent to the application object by hand. sendEvent delivers it before
        // returning, so the new texts can be read on the next line.
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
        QCOMPARE(meetingTime(), QString("14:00 \u2013 15:30"));
    }

    void aTapOnEmptyTimeSelectsOrTogglesTheDay() {
        Scratch scratch;
        auto model = startViewsModel(scratch, utc(2025, 6, 18, 10));
        HourGridModel grid;
        bindParts(grid, *model);
        // No dates are being picked yet, so the tap moves the focus.
        grid.selectDay("2025-06-20");
        QCOMPARE(model->navigation()->focusKey(), "2025-06-20");

        model->panel()->openEditor(EditorPage::duplicateDates("an-event"));
        QVERIFY(model->panel()->isPickingDuplicateDates());
        // While picking, the tap adds the day as a target and must leave the focus on the 20th.
        grid.selectDay("2025-06-24");
        QCOMPARE(model->navigation()->focusKey(), "2025-06-20");
        QCOMPARE(model->panel()->duplicateTargetKeys(), QStringList{"2025-06-24"});
    }

    // The bounds themselves belong to the middle: at a width of 900, both 300 and 600 give 0 and
    // 600.5 gives 1. A width of 0 gives 0 for any tap, since otherwise x = 10 would lie beyond two
    // thirds and turn the page.
    void tapZonesAreTheOuterThirds_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("step");
        QTest::newRow("left of the card") << 10.0 << 900.0 << -1;
        QTest::newRow("at one third") << 300.0 << 900.0 << 0;
        QTest::newRow("middle") << 450.0 << 900.0 << 0;
        QTest::newRow("at two thirds") << 600.0 << 900.0 << 0;
        QTest::newRow("right third") << 600.5 << 900.0 << 1;
        QTest::newRow("not yet measured") << 10.0 << 0.0 << 0;
    }
    void tapZonesAreTheOuterThirds() {
        QFETCH(double, x);
        QFETCH(double, width);
        QFETCH(int, step);
        QCOMPARE(DayPageState::tapStep(x, width), step);
    }

    // A forward turn lifts the day being left and runs from 0 to 1. A backward turn brings the new
    // day down from 1 to 0 with the day being left underneath. The page only requests the
    // animation; the test plays the view's part through setTurn and finishTurn.
    void pageTurnsForwardBackAndInterrupted() {
        DayPageState page;
        QList<QList<QVariant>> requests;
        connect(&page, &DayPageState::turnRequested, &page,
                [&](double target, bool forward, const QString& turning, const QString& under) {
                    requests.append({target, forward, turning, under});
                });

        // A to B to C in quick succession: B's flat page replaces A's at once.
        page.focusChanged("2025-06-18", "2025-06-19", false);
        QCOMPARE(page.turning(), "2025-06-18");
        QCOMPARE(page.turn(), 0.0);
        page.setTurn(0.4);
        page.focusChanged("2025-06-19", "2025-06-20", false);
        QCOMPARE(page.turning(), "2025-06-19");
        QCOMPARE(page.turn(), 0.0);
        // The end of the first turn arrives late. It names a page that is no longer turning, so it
        // must not clear the second turn.
        page.finishTurn("2025-06-18", "");
        QCOMPARE(page.turning(), "2025-06-19");
        page.setTurn(1);
        page.finishTurn("2025-06-19", "");
        QCOMPARE(page.turning(), "");

        // Forward, then back before it ends: the backward turn takes over and clears both.
        page.focusChanged("2025-06-20", "2025-06-21", false);
        page.focusChanged("2025-06-21", "2025-06-20", false);
        QCOMPARE(page.turning(), "2025-06-20");
        QCOMPARE(page.underneath(), "2025-06-21");
        QCOMPARE(page.turn(), 1.0);
        // Here the late finish names the same turning page as the running backward turn. Only the
        // differing page underneath tells the two apart, so finishTurn has to compare both.
        page.finishTurn("2025-06-20", "");
        QCOMPARE(page.turning(), "2025-06-20");
        page.finishTurn("2025-06-20", "2025-06-21");
        QCOMPARE(page.turning(), "");
        QCOMPARE(page.underneath(), "");

        // Three forward turns and one backward turn have been requested; the last entry is the
        // backward one.
        QCOMPARE(requests.size(), 4);
        QCOMPARE(requests[0], (QList<QVariant>{1.0, true, "2025-06-18", ""}));
        QCOMPARE(requests[3], (QList<QVariant>{0.0, false, "2025-06-20", "2025-06-21"}));

        // Neither the same day again nor a change with the third argument true starts a turn, so
        // the count stays at four.
        page.focusChanged("2025-06-20", "2025-06-20", false);
        page.focusChanged("2025-06-20", "2025-06-25", true);
        QCOMPARE(page.turning(), "");
        QCOMPARE(requests.size(), 4);
    }

    // Zero is a valid value and must stay distinct from text that is no number. In the rows marked
    // as not present the value column is a filler and is never compared.
    void stagingValuesAreStrictNumbers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("present");
        QTest::addColumn<double>("value");
        QTest::newRow("two") << "2" << true << 2.0;
        QTest::newRow("zero") << "0" << true << 0.0;
        QTest::newRow("negative") << "-0.5" << true << -0.5;
        QTest::newRow("leading blank") << " 0.5" << false << 0.0;
        QTest::newRow("words") << "half" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
    }
    void stagingValuesAreStrictNumbers() {
        QFETCH(QString, text);
        QFETCH(bool, present);
        QFETCH(double, value);
        const std::optional<double> read = DayPageState::stagingValue(text);
        QCOMPARE(read.has_value(), present);
        if (present) {
            QCOMPARE(*read, value);
        }
    }

    // The focus is on 18 June. A page turn value above 0 lifts the day before it, the 17th, and is
    // capped at 1. A page place lifts the 18th over the 19th with turn = 1 - place, so 0.25 gives
    // 0.75 and -0.5 would give 1.5, capped at 1. A resulting turn of 0 or less stages nothing.
    void stagingFreezesATurn_data() {
        QTest::addColumn<QVariant>("pageTurn");
        QTest::addColumn<QVariant>("pagePlace");
        QTest::addColumn<QString>("turning");
        QTest::addColumn<QString>("underneath");
        QTest::addColumn<double>("turn");
        const QVariant none;
        QTest::newRow("turn 2 is fully over") << QVariant(2.0) << none << "2025-06-17"
                                              << "" << 1.0;
        QTest::newRow("turn 0 stages nothing") << QVariant(0.0) << none << ""
                                               << "" << 0.0;
        QTest::newRow("turn -1 stages nothing") << QVariant(-1.0) << none << ""
                                                << "" << 0.0;
        QTest::newRow("place 1 stages nothing") << none << QVariant(1.0) << ""
                                                << "" << 0.0;
        QTest::newRow("place -0.5 is still over the top") << none << QVariant(-0.5) << "2025-06-18"
                                                          << "2025-06-19" << 1.0;
        QTest::newRow("place 0.25") << none << QVariant(0.25) << "2025-06-18"
                                    << "2025-06-19" << 0.75;
    }
    void stagingFreezesATurn() {
        QFETCH(QVariant, pageTurn);
        QFETCH(QVariant, pagePlace);
        QFETCH(QString, turning);
        QFETCH(QString, underneath);
        QFETCH(double, turn);
        Scratch scratch;
        auto model = startViewsModel(scratch, utc(2025, 6, 18, 10));
        DayPageState page;
        bindParts(page, *model);
        // An invalid QVariant in the table means the value was not given, which is different from
        // 0.
        const auto value = [](const QVariant& v) {
            return v.isValid() ? std::optional<double>(v.toDouble()) : std::nullopt;
        };
        page.stage(value(pageTurn), value(pagePlace));
        QCOMPARE(page.turning(), turning);
        QCOMPARE(page.underneath(), underneath);
        QCOMPARE(page.turn(), turn);
    }

    void thePageFaceCountsInTheModelCalendar() {
        Scratch scratch;
        auto model = startViewsModel(scratch, utc(2025, 6, 18, 10));
        DayPageState page;
        bindParts(page, *model);
        const QVariantMap face = page.restingFace();
        QCOMPARE(face.value("weekday").toString(), "Wednesday");
        QCOMPARE(face.value("number").toString(), "18");
        QCOMPARE(face.value("monthYear").toString(), "June 2025");
        // January to May have 151 days in 2025, and 151 + 18 = 169.
        QCOMPARE(face.value("dayOfYear").toString(), "Day 169 of the year");
        // The week number depends on the calendar's week rules, so it is asked of the model's own
        // calendar rather than written as a fixed number.
        QCOMPARE(face.value("week").toString(), QString("Week %1").arg(model->calendar().weekOfYear(
                                                    model->navigation()->focusDateStart())));
        QVERIFY(face.value("isToday").toBool());
        // The key must be absent altogether, not present with an empty text.
        QVERIFY(!face.contains("label"));
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the .moc include has to follow it here.
DAYBROOK_TEST(DayViewsTest)
#include "DayViewsTest.moc"
