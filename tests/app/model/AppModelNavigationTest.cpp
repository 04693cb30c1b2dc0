/*
 * Drives an AppModel built on a test platform and checks how its focus day moves. Each test starts
 * a fresh model on a scratch folder, calls the navigation, selection, panel, places or day context
 * objects, and reads the result back from keys, history and signal counts. These objects share one
 * focus day, one visible month and one history, so a change made through the panel or the
 * selection is checked on the navigation as well. Table-driven tests take their rows from the
 * function of the same name ending in _data. Signal spies are created after the setup calls whose
 * signals must not be counted.
 */
#include <QtTest>

#include "TestRegistration.h"
#include "TestSupport.h"
#include "events/EventHub.h"
#include "model/AppModel.h"
#include "model/DayContext.h"

using namespace daybrook;
using daybrook::testing::clockOf;
using daybrook::testing::makePlatform;
using daybrook::testing::Scratch;
using daybrook::testing::utc;

namespace {

// The default now is Wednesday 18 June 2025, 09:00 UTC, so 18 June is the first focus day and
// today in the tests below. The platform is moved into the model, so a test that changes the clock
// later reaches it through the model. Callers declare the Scratch before the model, which makes
// the model go first when the test ends and keeps its data folder alive until then.
std::unique_ptr<AppModel> startNavigationModel(const Scratch& scratch,
                                               Instant now = utc(2025, 6, 18, 9)) {
    auto test = makePlatform(scratch, now);
    return std::make_unique<AppModel>(std::move(test.platform), scratch.dataFolder());
}

// Fills in only the identifier and the day span. The identifier ends with the first day, so 1 to 2
// July 2025 gives "app:a|x|2025-07-01".
Occurrence occurrenceOver(DayKey first, DayKey last) {
    Occurrence occurrence;
    occurrence.id = "app:a|x|" + first.description();
    occurrence.days = {first, last};
    return occurrence;
}

}  // namespace

// QtTest finds the tests through the meta-object, which is why they are private slots. It runs
// init before and cleanup after each test function and each data row.
class AppModelNavigationTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Titles depend on the default locale, which is global to the process. It is set before a test
    // and again after it, so the Japanese title row cannot leak into another test.
    void init() { QLocale::setDefault(QLocale("en_US")); }
    void cleanup() { QLocale::setDefault(QLocale("en_US")); }

    // Which operations end the range, record the day and scroll the grids to it.
    void whoClearsRecordsAndReveals_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("clearsAnchor");
        QTest::addColumn<bool>("records");
        QTest::addColumn<bool>("reveals");
        // A plain select records the day but leaves the range alone and does not scroll. The
        // remaining operations that record also end the range and ask for a reveal.
        QTest::newRow("select recording") << "select" << false << true << false;
        QTest::newRow("select without history") << "selectQuietly" << false << false << false;
        QTest::newRow("step") << "step" << true << true << true;
        QTest::newRow("move to row") << "moveToRow" << true << true << true;
        // Going back moves within the history, so the number of entries stays the same although
        // the focus changes.
        QTest::newRow("back") << "goBack" << true << false << true;
        QTest::newRow("accept") << "accept" << true << true << true;
        QTest::newRow("jump") << "jump" << true << true << true;
        QTest::newRow("search result") << "openSearchResult" << true << true << true;
        QTest::newRow("today") << "goToToday" << true << true << true;
    }

    void whoClearsRecordsAndReveals() {
        QFETCH(QString, operation);
        QFETCH(bool, clearsAnchor);
        QFETCH(bool, records);
        QFETCH(bool, reveals);
        Scratch scratch;
        auto model = startNavigationModel(scratch);
        // In day mode a step of one goes from 12 to 13 June, so the step row surely leaves the
        // focus day.
        model->preferences()->setMode(ViewMode::day);
        // Two recorded days give goBack somewhere to go: from 12 June back to 10 June.
        model->navigation()->select(DayKey(2025, 6, 10), true);
        model->navigation()->select(DayKey(2025, 6, 12), true);
        // The anchor is set last and on a day other than the focus, so whether it is still there
        // afterwards depends on the operation alone.
        model->selection()->setRangeAnchor(DayKey(2025, 6, 1));
        // The entry count is taken and the spy attached after the setup, so the days selected
        // above do not count as records or reveals of the operation.
        const std::size_t entries = model->navigation()->history().entries().size();
        QSignalSpy revealRequests(model.get()->navigation(), &Navigation::revealRequested);

        if (operation == "select") {
            model->navigation()->select(DayKey(2025, 6, 25), true);
        } else if (operation == "selectQuietly") {
            model->navigation()->select(DayKey(2025, 6, 25), false);
        } else if (operation == "step") {
            model->navigation()->step(1);
        } else if (operation == "moveToRow") {
            // Rows are weeks, so two rows down from 12 June is 26 June.
            model->navigation()->moveToRow(model->navigation()->focusRow() + 2);
        } else if (operation == "goBack") {
            model->navigation()->goBack();
        } else if (operation == "accept") {
            model->panel()->setInputText("2025-07-04");
            model->panel()->acceptFirstCandidate();
        } else if (operation == "jump") {
            model->panel()->jumpBy(1, "w");
        } else if (operation == "openSearchResult") {
            model->panel()->openSearchResult(
                occurrenceOver(DayKey(2025, 7, 1), DayKey(2025, 7, 2)));
        } else if (operation == "goToToday") {
            // Today is 18 June while the focus is on 12 June, so this is a real move and gets
            // recorded.
            model->navigation()->goToToday();
        }

        // Each operation has to move the focus. This also catches an operation name that matches
        // no branch above, which would otherwise pass where no effect is expected.
        QVERIFY(model->navigation()->focusDate() != DayKey(2025, 6, 12));
        QCOMPARE(!model->selection()->rangeAnchor().has_value(), clearsAnchor);
        QCOMPARE(model->navigation()->history().entries().size() > entries, records);
        QCOMPARE(!revealRequests.isEmpty(), reveals);
    }

    void selectingTheFocusDayAgainDoesNothing() {
        Scratch scratch;
        auto model = startNavigationModel(scratch);
        model->panel()->setInputText("tomorrow");
        // The content is put back to the day by hand after typing. A select that read the typed
        // text again would replace the day with candidates and fail the last check.
        model->panel()->show(PanelContent::day());
        QSignalSpy history(model.get()->navigation(), &Navigation::historyChanged);
        model->navigation()->select(DayKey(2025, 6, 18), true);
        QCOMPARE(history.size(), 0);
        QVERIFY(model->panel()->content().isDay());
    }

    // The readings of typed text follow the selected day; a checked message does not.
    void selectingReReadsCandidatesOnly() {
        Scratch scratch;
        auto model = startNavigationModel(scratch);
        model->panel()->setInputText("+1d");
        // Reads the panel afresh on every call, because the candidates are replaced when the focus
        // moves. The candidate holds an instant, so the model's calendar turns it into a day. It
        // must be called only while the panel shows at least one candidate.
        const auto firstReading = [&] {
            return DayKey(model->panel()->content().asCandidates()->front().date,
                          model->calendar());
        };
        // "+1d" counts from the focus day, not from today: 18 June gives 19 June, and after
        // selecting 25 June the same text gives 26 June.
        QCOMPARE(firstReading(), DayKey(2025, 6, 19));
        model->navigation()->select(DayKey(2025, 6, 25), true);
        QCOMPARE(firstReading(), DayKey(2025, 6, 26));

        // A sentence with a date in it is checked as a message instead of being read as
        // candidates. Its verification does not depend on the focus day, so selecting 27 June must
        // not emit panelChanged.
        model->panel()->setInputText("Lunch on 2025-06-20 (Fri)?");
        QCOMPARE(model->panel()->panelKind(), "verification");
        QSignalSpy panel(model->panel(), &SchedulingPanel::panelChanged);
        model->navigation()->select(DayKey(2025, 6, 27), true);
        QCOMPARE(panel.size(), 0);
    }

    // A step starts from what is shown when the focus lies elsewhere, and a month step from
    // a day the next month lacks lands on its last day.
    void steps_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("expected");
        // 31 January plus one month has no matching day in February 2025, so the step lands on the
        // 28th.
        QTest::newRow("month, focus shown") << "month"
                                            << "2025-01-31"
                                            << "2025-01-31" << 1 << "2025-02-28";
        // The focus is in January but March is shown, so the step counts from March and lands on 1
        // April, the first of the month, not the 30th or 31st.
        QTest::newRow("month, scrolled two ahead") << "month"
                                                   << "2025-01-31"
                                                   << "2025-03-15" << 1 << "2025-04-01";
        // The same clamping by year: 29 February 2024 plus one year becomes 28 February 2025.
        QTest::newRow("year, focus shown") << "year"
                                           << "2024-02-29"
                                           << "2024" << 1 << "2025-02-28";
        // With 2030 shown and the focus in 2025, one year back starts from 2030 and lands on the
        // first day of 2029.
        QTest::newRow("year, another shown") << "year"
                                             << "2025-06-18"
                                             << "2030" << -1 << "2029-01-01";
        // Day, week and list rows leave the shown column empty, because the test applies it only
        // in month and year mode.
        QTest::newRow("day") << "day"
                             << "2025-12-31"
                             << "" << 1 << "2026-01-01";
        QTest::newRow("week back") << "week"
                                   << "2025-06-18"
                                   << "" << -2 << "2025-06-04";
        // The list moves by weeks, so one step from 18 June lands on 25 June.
        QTest::newRow("list by weeks") << "list"
                                       << "2025-06-18"
                                       << "" << 1 << "2025-06-25";
    }

    void steps() {
        QFETCH(QString, mode);
        QFETCH(QString, focus);
        QFETCH(QString, shown);
        QFETCH(int, count);
        QFETCH(QString, expected);
        Scratch scratch;
        auto model = startNavigationModel(scratch);
        // The order matters: the focus is chosen in day mode, then the mode under test is set, and
        // the shown month or year comes last. That way the step starts from the shown value of the
        // row, and neither the selection nor the mode change can replace it.
        model->preferences()->setMode(ViewMode::day);
        model->navigation()->selectDay(focus);
        model->preferences()->setModeName(mode);
        if (mode == "month") {
            model->navigation()->setVisibleMonthKey(shown);
        } else if (mode == "year") {
            model->navigation()->setVisibleYear(shown.toInt());
        }
        model->navigation()->step(count);
        QCOMPARE(model->navigation()->focusKey(), expected);
        QCOMPARE(model->navigation()->history().current().description(), expected.toStdString());
        // The month key carries a day part too, so only the first seven characters, such as
        // "2025-02", are compared.
        QCOMPARE(model->navigation()->visibleMonthKey().left(7), expected.left(7));
    }

    void moveToRowKeepsTheWeekdayAndClamps() {
        Scratch scratch;
        auto model = startNavigationModel(scratch);
        const int row = model->navigation()->focusRow();
        QSignalSpy focus(model.get()->navigation(), &Navigation::focusDateChanged);
        QSignalSpy reveals(model.get()->navigation(), &Navigation::revealRequested);
        // Moving to the row that already holds the focus must emit neither a focus change nor a
        // reveal.
        model->navigation()->moveToRow(row);
        QCOMPARE(focus.size(), 0);
        QCOMPARE(reveals.size(), 0);
        model->navigation()->moveToRow(row + 1);
        QCOMPARE(model->navigation()->focusKey(), "2025-06-25");
        // A row far past the end is clamped to the last row of the grid. The weekday survives the
        // clamp: 4 is Wednesday, the weekday of 18 June.
        model->navigation()->moveToRow(1000000);
        QCOMPARE(model->navigation()->focusRow(), int(model->grid().rowCount() - 1));
        QCOMPARE(model->calendar().weekday(model->navigation()->focusDateStart()), 4);
    }

    // Back and forward never record, so going back and forth leaves the history as it was.
    void backAndForward() {
        Scratch scratch;
        auto model = startNavigationModel(scratch);
        QSignalSpy history(model.get()->navigation(), &Navigation::historyChanged);
        // With nowhere to go back to, the focus stays on 18 June, yet historyChanged is still
        // emitted once.
        model->navigation()->goBack();
        QCOMPARE(history.size(), 1);
        QCOMPARE(model->navigation()->focusKey(), "2025-06-18");
        QVERIFY(!model->navigation()->canGoBack());

        model->navigation()->select(DayKey(2025, 7, 1), true);
        model->navigation()->select(DayKey(2025, 8, 1), true);
        // This is a copy, so the moves below cannot change it. They run from 1 August to 1 July,
        // to 18 June and forward again to 1 August, and the history must then equal the copy.
        const SelectionHistory before = model->navigation()->history();
        model->navigation()->goBack();
        QCOMPARE(model->navigation()->focusKey(), "2025-07-01");
        QVERIFY(model->navigation()->canGoForward());
        model->navigation()->goBack();
        model->navigation()->goForward();
        model->navigation()->goForward();
        QCOMPARE(model->navigation()->focusKey(), "2025-08-01");
        QVERIFY(model->navigation()->history() == before);
        // Going forward at the newest entry leaves the focus where it is.
        model->navigation()->goForward();
        QCOMPARE(model->navigation()->focusKey(), "2025-08-01");
    }

    // The first shift-click anchors the old focus; later ones keep that anchor; a click on
    // the anchor itself ends the range.
    void shiftClicksExtendTheRange() {
        Scratch scratch;
        auto model = startNavigationModel(scratch);
        QSignalSpy reveals(model.get()->navigation(), &Navigation::revealRequested);
        model->selection()->extendRangeToDay("2025-06-25");
        QCOMPARE(model->selection()->rangeAnchorKey(), "2025-06-18");
        QCOMPARE(model->navigation()->focusKey(), "2025-06-25");
        model->selection()->extendRangeToDay("2025-06-10");
        QCOMPARE(model->selection()->rangeAnchorKey(), "2025-06-18");
        // Start and end are put in date order: with the anchor on 18 June and the focus on 10
        // June, the range runs from the 10th to the 18th.
        QCOMPARE(model->selection()->rangeStartKey(), "2025-06-10");
        QCOMPARE(model->selection()->rangeEndKey(), "2025-06-18");
        model->selection()->extendRangeToDay("2025-06-18");
        QVERIFY(!model->selection()->rangeAnchor());
        QVERIFY(!model->selection()->hasSelectedRange());
        QCOMPARE(reveals.size(), 0);
        // The starting day and one entry per click: 18, 25, 10 and 18 June. The click that ends
        // the range is recorded too, and the repeated day is not merged with the first.
        QCOMPARE(model->navigation()->history().entries().size(), 4u);
    }

    // A new calendar keeps the days the user picked; only their first instants, which the
    // views read as numbers, move with its zone, and only then do the views hear of it. West
    // of UTC the old first instants fall on the day before.
    void aNewCalendarKeepsTheDays_data() {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("moves");
        // 25 June starts at 04:00 UTC in New York, while the old first instant, 00:00 UTC, is
        // 20:00 on 24 June there. A day worked out again from the old instant would slip back by
        // one.
        QTest::newRow("west of UTC") << "America/New_York"
                                     << "en_US" << 1;
        QTest::newRow("east of UTC") << "Asia/Tokyo"
                                     << "en_US" << 1;
        // Only the locale changes here, so the first instants stay equal and no signal may be
        // emitted.
        QTest::newRow("same zone, another locale") << "UTC"
                                                   << "en_GB" << 0;
    }

    void aNewCalendarKeepsTheDays() {
        QFETCH(QString, zone);
        QFETCH(QString, locale);
        QFETCH(int, moves);
        Scratch scratch;
        auto model = startNavigationModel(scratch);
        model->navigation()->select(DayKey(2025, 6, 25), true);
        model->selection()->setRangeAnchor(DayKey(2025, 6, 20));
        QSignalSpy focusMoves(model.get()->navigation(), &Navigation::focusDateChanged);
        QSignalSpy todayMoves(model->days(), &DayContext::todayChanged);

        // At 09:00 UTC it is 05:00 in New York and 18:00 in Tokyo, so today stays 18 June in each
        // of the zones and only its first instant moves.
        model->days()->setCalendar(
            Calendar(*Zone::named(zone.toStdString()), locale.toStdString()));

        QCOMPARE(model->navigation()->focusKey(), "2025-06-25");
        QCOMPARE(model->selection()->rangeAnchorKey(), "2025-06-20");
        QCOMPARE(model->todayKey(), "2025-06-18");
        // Read by property name, the way the views get it. The value must be the first instant of
        // the same day in the new calendar.
        QCOMPARE(model->navigation()->property("focusDate").toDouble(),
                 *DayKey(2025, 6, 25).date(model->calendar()));
        QCOMPARE(model->days()->property("today").toDouble(),
                 *DayKey(2025, 6, 18).date(model->calendar()));
        QCOMPARE(focusMoves.size(), moves);
        QCOMPARE(todayMoves.size(), moves);
    }

    void goingToTodayReadsTheDayAgain() {
        Scratch scratch;
        auto model = startNavigationModel(scratch);
        model->navigation()->select(DayKey(2025, 6, 1), true);
        // The model has already taken 18 June as today. The clock now passes midnight, so
        // goToToday has to read it again to land on 19 June.
        clockOf(*model).set(utc(2025, 6, 19, 0, 30));
        model->navigation()->goToToday();
        QCOMPARE(model->todayKey(), "2025-06-19");
        QCOMPARE(model->navigation()->focusKey(), "2025-06-19");
        QCOMPARE(model->navigation()->visibleMonthKey(), "2025-06-01");
    }

    void baseZoneMustBeAListedPlace_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("stored");
        QTest::newRow("listed") << "Asia/Tokyo"
                                << "Asia/Tokyo";
        // The model's own zone is refused as a base zone even though it is in the list, and
        // nothing is stored.
        QTest::newRow("own zone") << "UTC" << QString();
        QTest::newRow("not listed") << "Europe/Paris" << QString();
        QTest::newRow("none") << QString() << QString();
    }

    void baseZoneMustBeAListedPlace() {
        QFETCH(QString, id);
        QFETCH(QString, stored);
        Scratch scratch;
        auto model = startNavigationModel(scratch);
        // The list has to be in place before the base zone is set, since the identifier is checked
        // against it.
        model->places()->setZoneList(ZoneList({"Asia/Tokyo", "UTC"}));
        // Turned on first so that the reset can be seen. Setting the base zone turns it off in
        // each row, also when the identifier is refused.
        model->places()->setReadsSecondOccurrence(true);
        model->places()->setBaseZoneID(id);
        QCOMPARE(model->places()->baseZoneIDText(), stored);
        QVERIFY(!model->places()->readsSecondOccurrence());
    }

    void title_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("filter");
        QTest::addColumn<QString>("title");
        QTest::newRow("month") << "en_US"
                               << "month" << false << "September 2025";
        QTest::newRow("year") << "en_US"
                              << "year" << false << "2031";
        // Day and week titles come from the focus, 18 June, and ignore the visible month set to
        // September.
        QTest::newRow("day") << "en_US"
                             << "day" << false << "June 2025";
        QTest::newRow("week") << "en_US"
                              << "week" << false << "June 2025";
        QTest::newRow("Japanese month") << "ja_JP"
                                        << "month" << false << "2025年9月";
        QTest::newRow("filter in month") << "en_US"
                                         << "month" << true << "Flagged days";
        QTest::newRow("filter in year") << "en_US"
                                        << "year" << true << "Flagged days";
    }

    void title() {
        QFETCH(QString, locale);
        QFETCH(QString, mode);
        QFETCH(bool, filter);
        QFETCH(QString, title);
        QLocale::setDefault(QLocale(locale));
        Scratch scratch;
        auto model = startNavigationModel(scratch);
        model->preferences()->setModeName(mode);
        // The visible month, the visible year and the focus month all differ, so the title shows
        // which of them the mode reads.
        model->navigation()->setVisibleMonthKey("2025-09-01");
        model->navigation()->setVisibleYear(2031);
        if (filter) {
            model->panel()->setFlagFilter(true);
        }
        QCOMPARE(model->navigation()->title(), title);
    }

    void titleFollowsSteps() {
        Scratch scratch;
        auto model = startNavigationModel(scratch);
        QSignalSpy title(model.get()->navigation(), &Navigation::titleChanged);
        // The step takes the title from June to July 2025 with one signal. Selecting 20 July stays
        // in that month, so the count remains one.
        model->navigation()->step(1);
        QCOMPARE(model->navigation()->title(), "July 2025");
        QCOMPARE(title.size(), 1);
        model->navigation()->select(DayKey(2025, 7, 20), true);
        QCOMPARE(title.size(), 1);
    }
};

// The class is declared in a source file, so the moc output has to be included below it. Without
// that its meta-object would not be defined.
DAYBROOK_TEST(AppModelNavigationTest)
#include "AppModelNavigationTest.moc"
