/*
 * Checks the decisions behind the main window: which calendar view loads, whether the agenda shows
 * and how tall it may grow, what Escape does next, and how weekdays are named. The functions are
 * called with plain values, so no model or window has to exist. A table-driven test is a pair: the
 * slot ending in _data fills the rows, and Qt Test then runs its twin once per row, where QFETCH
 * reads the columns by name. A column's name and type must therefore agree in both halves.
 */
#include <QtTest>

#include "TestRegistration.h"
#include "model/WeekdayNames.h"
#include "shell/RootController.h"

using namespace daybrook;

class RootControllerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The timeline wins over the style: with it on, day style date still gives dayTimeline and
    // week style columns gives weekTimeline. The styles decide once it is off.
    void theCalendarViewFollowsModeAndStyle_data() {
        QTest::addColumn<ViewMode>("mode");
        QTest::addColumn<bool>("timeline");
        QTest::addColumn<DayStyle>("dayStyle");
        QTest::addColumn<WeekStyle>("weekStyle");
        QTest::addColumn<bool>("flagFilter");
        QTest::addColumn<CalendarViewKind>("view");
        QTest::newRow("day timeline") << ViewMode::day << true << DayStyle::date << WeekStyle::rows
                                      << false << CalendarViewKind::dayTimeline;
        QTest::newRow("day date") << ViewMode::day << false << DayStyle::date << WeekStyle::rows
                                  << false << CalendarViewKind::dayDate;
        QTest::newRow("day page") << ViewMode::day << false << DayStyle::page << WeekStyle::rows
                                  << false << CalendarViewKind::dayPage;
        QTest::newRow("week timeline")
            << ViewMode::week << true << DayStyle::page << WeekStyle::columns << false
            << CalendarViewKind::weekTimeline;
        QTest::newRow("week columns")
            << ViewMode::week << false << DayStyle::page << WeekStyle::columns << false
            << CalendarViewKind::weekColumns;
        QTest::newRow("week rows") << ViewMode::week << false << DayStyle::page << WeekStyle::rows
                                   << false << CalendarViewKind::weekRows;
        QTest::newRow("week blocks")
            << ViewMode::week << false << DayStyle::page << WeekStyle::rowBlocks << false
            << CalendarViewKind::weekRowBlocks;
        // Timeline and flag filter are both on here to show that the month ignores them. In the
        // list rows below, the filter turns dayList into flagList.
        QTest::newRow("month") << ViewMode::month << true << DayStyle::page << WeekStyle::rows
                               << true << CalendarViewKind::month;
        QTest::newRow("year") << ViewMode::year << false << DayStyle::page << WeekStyle::rows
                              << false << CalendarViewKind::year;
        QTest::newRow("list") << ViewMode::list << false << DayStyle::page << WeekStyle::rows
                              << false << CalendarViewKind::dayList;
        QTest::newRow("flagged list") << ViewMode::list << false << DayStyle::page
                                      << WeekStyle::rows << true << CalendarViewKind::flagList;
    }

    void theCalendarViewFollowsModeAndStyle() {
        QFETCH(ViewMode, mode);
        QFETCH(bool, timeline);
        QFETCH(DayStyle, dayStyle);
        QFETCH(WeekStyle, weekStyle);
        QFETCH(bool, flagFilter);
        QFETCH(CalendarViewKind, view);
        QCOMPARE(calendarViewFor(mode, timeline, dayStyle, weekStyle, flagFilter), view);
        // The root view loads it, and the start reads its types ahead, from this file.
        const QString file = QLatin1Char(':') + viewUrlOf(view).path();
        // A colon before the path of a qrc URL makes the resource name QFile can open, so a view
        // that was not built into the resources fails here, with its path printed.
        QVERIFY2(QFile::exists(file), qPrintable(file));
        // The slash makes the whole file name count: a longer name that merely ends in
        // viewFileOf(view) fails.
        QVERIFY(file.endsWith(QLatin1Char('/') + viewFileOf(view) + QStringLiteral(".qml")));
    }

    void theAgendaShowsUnderWeekMonthAndTimelessDays_data() {
        QTest::addColumn<ViewMode>("mode");
        QTest::addColumn<bool>("timeline");
        QTest::addColumn<bool>("visibleCalendars");
        QTest::addColumn<bool>("shown");
        QTest::newRow("week with timeline") << ViewMode::week << true << true << true;
        QTest::newRow("week without") << ViewMode::week << false << true << true;
        QTest::newRow("month") << ViewMode::month << false << true << true;
        // A day has the agenda only without its timeline, while a week has it either way.
        QTest::newRow("day with timeline") << ViewMode::day << true << true << false;
        QTest::newRow("day without timeline") << ViewMode::day << false << true << true;
        QTest::newRow("year") << ViewMode::year << false << true << false;
        QTest::newRow("list") << ViewMode::list << false << true << false;
        QTest::newRow("month, nothing visible") << ViewMode::month << false << false << false;
        QTest::newRow("day, nothing visible") << ViewMode::day << false << false << false;
    }

    void theAgendaShowsUnderWeekMonthAndTimelessDays() {
        QFETCH(ViewMode, mode);
        QFETCH(bool, timeline);
        QFETCH(bool, visibleCalendars);
        QFETCH(bool, shown);
        QCOMPARE(showsAgenda(mode, timeline, visibleCalendars), shown);
        // The inset follows the same decision: 180 for an agenda that shows, 0 for one that does
        // not, whatever height is passed.
        QCOMPARE(agendaInset(showsAgenda(mode, timeline, visibleCalendars), 180),
                 shown ? 180.0 : 0.0);
    }

    void theAgendaLeavesTheCalendarRoom_data() {
        QTest::addColumn<double>("column");
        QTest::addColumn<double>("maximum");
        // The maximum is the column less 220, but at least 56: 260 − 220 = 40 is raised to 56, 277
        // − 220 gives 57 and 700 − 220 gives 480.
        QTest::newRow("short column keeps the minimum") << 260.0 << 56.0;
        QTest::newRow("just above the minimum") << 277.0 << 57.0;
        QTest::newRow("tall column") << 700.0 << 480.0;
    }

    void theAgendaLeavesTheCalendarRoom() {
        QFETCH(double, column);
        QFETCH(double, maximum);
        QCOMPARE(agendaMaxHeight(column), maximum);
    }

    void escapeTakesTheFirstStepThatApplies_data() {
        QTest::addColumn<bool>("editor");
        QTest::addColumn<bool>("range");
        QTest::addColumn<bool>("search");
        QTest::addColumn<EscapeStep>("step");
        // Where several steps apply, the first in the order editor, range, search wins; clearing
        // the input is what remains when none does.
        QTest::newRow("editor and range") << true << true << false << EscapeStep::closeEditor;
        QTest::newRow("range and search") << false << true << true << EscapeStep::endRange;
        QTest::newRow("search") << false << false << true << EscapeStep::clearSearch;
        QTest::newRow("nothing") << false << false << false << EscapeStep::clearInput;
    }

    void escapeTakesTheFirstStepThatApplies() {
        QFETCH(bool, editor);
        QFETCH(bool, range);
        QFETCH(bool, search);
        QFETCH(EscapeStep, step);
        QCOMPARE(escapeStepFor(editor, range, search), step);
    }

    void weekdayNamesFollowTheLocaleAndTheFirstWeekday() {
        // Weekdays count from Sunday as 1 to Saturday as 7. The names come back in the order asked
        // for, so a week from Monday starts with 2 and ends with 1.
        const auto monday = weekdayNames("en_US", {2, 3, 4, 5, 6, 7, 1});
        QCOMPARE(monday.front(), (WeekdayName{2, "Mon", "Monday"}));
        QCOMPARE(monday.back(), (WeekdayName{1, "Sun", "Sunday"}));
        const auto japanese = weekdayNames("ja_JP", {1, 2, 3, 4, 5, 6, 7});
        QCOMPARE(japanese.front(),
                 (WeekdayName{1, QString::fromUtf8("日"), QString::fromUtf8("日曜日")}));
    }
};

// A Q_OBJECT class defined in a source file needs its moc output included after the class, or its
// meta-object is missing at link time.
DAYBROOK_TEST(RootControllerTest)
#include "RootControllerTest.moc"
