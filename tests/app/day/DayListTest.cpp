/*
 * Checks the lists of days and the date heading, each bound to the parts of a running application
 * model. The day list shows a limited window of days around a centre, and moves it when the focus
 * comes near an end or is revealed. It also keeps the positions of month starts, to tell which
 * month has passed the top edge. The flag list shows flagged days by month and finds the first
 * that is not past. The remaining tests cover the content of a single row and the line that
 * relates the focus to today.
 */
#include <QAbstractItemModelTester>
#include <QtTest>

#include "TestRegistration.h"
#include "TestSupport.h"
#include "day/DayDateModel.h"
#include "day/DayListModel.h"
#include "day/FlagListModel.h"
#include "model/AppModel.h"
#include "model/DayLabels.h"

using namespace daybrook;
using daybrook::testing::makePlatform;
using daybrook::testing::Scratch;
using daybrook::testing::utc;

namespace {

// Keeps just the platform from what makePlatform returns. The model takes it over and works in the
// scratch data folder, so the scratch must outlive the model; the tests declare it first.
std::unique_ptr<AppModel> startModel(const Scratch& scratch, Instant now) {
    auto test = makePlatform(scratch, now);
    return std::make_unique<AppModel>(std::move(test.platform), scratch.dataFolder());
}

// Takes the base class, so the day list and the flag list are bound by the same code. The overload
// below does the same for the date heading.
void bindParts(DayRowsModel& rows, AppModel& model) {
    rows.setDays(model.days());
    rows.setNavigation(model.navigation());
    rows.setSelection(model.selection());
    rows.setPanel(model.panel());
    rows.setTexts(model.texts());
    rows.setDaysOff(model.daysOff());
    rows.setEvents(model.events());
}

void bindParts(DayDateModel& date, AppModel& model) {
    date.setDays(model.days());
    date.setNavigation(model.navigation());
    date.setSelection(model.selection());
    date.setPanel(model.panel());
    date.setTexts(model.texts());
    date.setDaysOff(model.daysOff());
    date.setEvents(model.events());
}

// Matched by position: the order must follow the members of DayRowParts.
DayRowParts rowParts(const AppModel& model) {
    return {*model.days(),  *model.navigation(), *model.selection(), *model.panel(),
            *model.texts(), *model.daysOff(),    *model.events()};
}

// Collects the month titles as a view would form sections from them, starting a new one when the
// title differs from the row before. Just neighbours are compared, so rows out of order would make
// a month appear twice and fail the test.
QStringList sectionTitles(const DayRowsModel& rows) {
    QStringList titles;
    for (int row = 0; row < rows.rowCount(); ++row) {
        const QString title = rows.index(row).data(DayRowsModel::monthTitleRole).toString();
        if (titles.isEmpty() || titles.back() != title) {
            titles << title;
        }
    }
    return titles;
}

QString keyAt(const DayRowsModel& rows, int row) {
    return rows.index(row).data(DayRowsModel::keyRole).toString();
}

}  // namespace

class DayListTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale("en_US")); }

    void theWindowRunsFromThirtyDaysBeforeTheFocus() {
        Scratch scratch;
        auto model = startModel(scratch, utc(2025, 5, 3, 9));
        DayListModel list;
        // Qt's model tester watches the list's signals and structure while the test runs, and
        // reports a model that breaks the item model's rules.
        QAbstractItemModelTester tester(&list);
        bindParts(list, *model);
        list.appear();
        // 30 days before the focus, the focus itself and 150 after it make 181 rows. From 3 May
        // that reaches back to 3 April and on to 30 September, with the focus in row 30.
        QCOMPARE(list.rowCount(), 181);
        QCOMPARE(keyAt(list, 0), "2025-04-03");
        QCOMPARE(keyAt(list, 180), "2025-09-30");
        QCOMPARE(sectionTitles(list), (QStringList{"April 2025", "May 2025", "June 2025",
                                                   "July 2025", "August 2025", "September 2025"}));
        QCOMPARE(list.indexOf("2025-05-03"), 30);
    }

    // The rows a list made around the focus before it appeared are the rows it shows: its
    // appearing scrolls to the focus without making them again.
    void appearingAroundTheFocusKeepsTheRowsMade() {
        Scratch scratch;
        auto model = startModel(scratch, utc(2025, 5, 3, 9));
        DayListModel list;
        bindParts(list, *model);
        QCOMPARE(keyAt(list, 0), "2025-04-03");
        QSignalSpy resets(&list, &QAbstractItemModel::modelReset);
        QSignalSpy scrolls(&list, &DayListModel::scrollRequested);
        list.appear();
        // A reset would make a view drop its rows and its scroll position, so appearing may ask
        // for a scroll but not for new rows.
        QCOMPARE(resets.size(), 0);
        QCOMPARE(list.centerKey(), QString("2025-05-03"));
        QCOMPARE(scrolls.size(), 1);
        QCOMPARE(scrolls.front().front().toInt(), 30);
    }

    void theWindowMovesOnlyNearItsEnds_data() {
        QTest::addColumn<int>("offset");
        QTest::addColumn<bool>("moves");
        // The focus sits in row 30, so 23 days before is row 7 and stays, while 24 before is row 6
        // and moves the window. At the other end 144 after is row 174 and stays, while 145 after
        // is row 175 and moves it. The window therefore holds for rows 7 to 174 of 0 to 180.
        QTest::newRow("23 before stays") << -23 << false;
        QTest::newRow("24 before moves") << -24 << true;
        QTest::newRow("144 after stays") << 144 << false;
        QTest::newRow("145 after moves") << 145 << true;
    }
    void theWindowMovesOnlyNearItsEnds() {
        QFETCH(int, offset);
        QFETCH(bool, moves);
        const DayKey center(2025, 5, 3);
        // Tests the rule by itself first; the rest of the test shows that a live list obeys it
        // when the focus changes.
        QCOMPARE(DayListModel::keepsWindow(DayListModel::firstDay(center), center.adding(offset)),
                 !moves);

        Scratch scratch;
        auto model = startModel(scratch, utc(2025, 5, 3, 9));
        DayListModel list;
        bindParts(list, *model);
        list.appear();
        QSignalSpy scrolls(&list, &DayListModel::scrollRequested);
        const QString day = QString::fromStdString(center.adding(offset).description());
        model->navigation()->selectDay(day, true);
        // If the window stays, the centre remains the old day although the focus has changed. If
        // it moves, the new focus becomes the centre and lands in row 30 again.
        QCOMPARE(list.centerKey(), moves ? day : QString("2025-05-03"));
        QCOMPARE(scrolls.size(), moves ? 1 : 0);
        if (moves) {
            QCOMPARE(scrolls.front().front().toInt(), 30);
        }
    }

    void aRevealAlwaysRecentres() {
        Scratch scratch;
        auto model = startModel(scratch, utc(2025, 5, 3, 9));
        DayListModel list;
        bindParts(list, *model);
        list.appear();
        QSignalSpy scrolls(&list, &DayListModel::scrollRequested);
        model->navigation()->step(1);
        // Compared with the model's focus and not with a fixed date, so the test does not depend
        // on how far a step goes.
        QCOMPARE(list.centerKey(), model->navigation()->focusKey());
        QVERIFY(!scrolls.isEmpty());
        // More than one scroll may be requested on the way, so the last is the one that must lead
        // to the centre row.
        QCOMPARE(scrolls.back().front().toInt(), 30);
    }

    void theMonthStartAtTheTopEdgeIsPassed_data() {
        QTest::addColumn<double>("scrollY");
        QTest::addColumn<QString>("passed");
        QTest::newRow("above every month start") << 100.0 << "";
        // A month start counts as passed up to one point below the top edge. For the start at 500,
        // a scroll of 499 reaches it and 498 does not. Of several passed, the latest wins: 1600 is
        // past both 500 and 1500, which gives June.
        QTest::newRow("one point short counts") << 499.0 << "2025-05-01";
        QTest::newRow("two points short does not") << 498.0 << "";
        QTest::newRow("between") << 1000.0 << "2025-05-01";
        QTest::newRow("past the second") << 1600.0 << "2025-06-01";
    }
    void theMonthStartAtTheTopEdgeIsPassed() {
        QFETCH(double, scrollY);
        QFETCH(QString, passed);
        const std::map<DayKey, double> offsets{{DayKey(2025, 5, 1), 500},
                                               {DayKey(2025, 6, 1), 1500}};
        const std::optional<DayKey> month = DayListModel::passedMonth(offsets, scrollY);
        // No passed month becomes a null string, which compares equal to the empty text in the
        // table.
        QCOMPARE(month ? QString::fromStdString(month->description()) : QString(), passed);
    }

    void onlyTheUsersScrollTicks() {
        Scratch scratch;
        auto model = startModel(scratch, utc(2025, 5, 3, 9));
        DayListModel list;
        bindParts(list, *model);
        list.appear();
        list.reportMonthStart("2025-05-01", 1000.4);
        // 1200 is past the month start at 1000.4, so May is passed, but no tick is counted because
        // the user is not scrolling.
        list.setScrollY(1200);
        QCOMPARE(list.passedMonthKey(), "2025-05-01");
        QCOMPARE(list.feedbackCount(), 0);
        list.setUserScrolling(true);
        // Going back to 900 crosses the month start and gives the first tick. 800 crosses nothing.
        // 1000 is within one point of 1000.4, so May is passed again and gives the second tick.
        list.setScrollY(900);
        list.setScrollY(800);
        list.setScrollY(1000);
        QCOMPARE(list.passedMonthKey(), "2025-05-01");
        QCOMPARE(list.feedbackCount(), 2);

        // 1 October is the day after the window's last, so the window moves. The reported offsets
        // belonged to the old rows and must be dropped, or they would mark months at wrong
        // positions.
        model->navigation()->selectDay("2025-10-01", true);
        QVERIFY(list.monthOffsets().empty());
    }

    void flaggedDaysGroupByMonth() {
        // February appears in two years, and the last day must form its own group: year and month
        // both decide, not the month number alone.
        const std::vector<DayKey> days{DayKey(2025, 1, 30), DayKey(2025, 2, 2), DayKey(2025, 2, 28),
                                       DayKey(2026, 2, 1)};
        const auto groups = FlagListModel::monthGroups(days);
        QCOMPARE(groups.size(), std::size_t(3));
        QCOMPARE(groups[0], (std::vector<DayKey>{DayKey(2025, 1, 30)}));
        QCOMPARE(groups[1], (std::vector<DayKey>{DayKey(2025, 2, 2), DayKey(2025, 2, 28)}));
        QCOMPARE(groups[2], (std::vector<DayKey>{DayKey(2026, 2, 1)}));
    }

    void theFlagListOpensAtTheFirstDayNotPast() {
        Scratch scratch;
        auto model = startModel(scratch, utc(2025, 6, 18, 9));
        FlagListModel list;
        QAbstractItemModelTester tester(&list);
        bindParts(list, *model);
        QCOMPARE(list.count(), 0);
        QCOMPARE(list.firstUpcomingIndex(), -1);

        model->selection()->flagDays({"2025-05-02", "2025-06-01"});
        QCOMPARE(list.count(), 2);
        // Both flagged days lie before 18 June, so there is no upcoming row and the index remains
        // -1, as it is for an empty list.
        QCOMPARE(list.firstUpcomingIndex(), -1);
        model->selection()->flagDays({"2025-06-18", "2025-07-04"});
        // In date order the days are 2 May, 1 June, 18 June and 4 July. Today itself counts as not
        // past, so the answer is row 2.
        QCOMPARE(list.firstUpcomingIndex(), 2);
        QCOMPARE(sectionTitles(list), (QStringList{"May 2025", "June 2025", "July 2025"}));
        model->selection()->unflagDays({"2025-06-01"});
        QCOMPARE(list.count(), 3);
    }

    // Month titles are kept once read; a change of locale writes them anew.
    void monthTitlesFollowTheLocale() {
        Scratch scratch;
        auto model = startModel(scratch, utc(2025, 6, 18, 9));
        FlagListModel list;
        bindParts(list, *model);
        model->selection()->flagDays({"2025-05-02", "2025-06-18", "2025-06-20"});
        QCOMPARE(sectionTitles(list), (QStringList{"May 2025", "June 2025"}));

        // The default locale is changed before the event is sent, because titles read in answer to
        // the event must already find the new one. init() restores English before the next test.
        QLocale::setDefault(QLocale("de_DE"));
        QEvent change(QEvent::LocaleChange);
        // sendEvent delivers the event before it returns, so the titles can be compared straight
        // away without running an event loop.
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
        QCOMPARE(sectionTitles(list), (QStringList{"Mai 2025", "Juni 2025"}));
    }

    void rowsShowOnlyTheCandidateMark() {
        Scratch scratch;
        auto model = startModel(scratch, utc(2025, 6, 18, 9));
        DayTextFormats formats;
        model->selection()->flagDays({"2025-06-21"});
        const QVariantMap saturday =
            ListDayRowContent::make(rowParts(*model), formats, DayKey(2025, 6, 21));
        QVERIFY(saturday.value("isOff").toBool());
        QVERIFY(saturday.value("isFlagged").toBool());
        // Being off and flagged must not make a day a candidate. That mark belongs to choosing
        // dates for a copy, which has not started yet.
        QVERIFY(!saturday.value("isCandidate").toBool());
        QCOMPARE(saturday.value("weekday").toString(), "Sat");

        // The page for choosing dates is opened before the day is toggled. The row content is then
        // made anew, since the map above is a snapshot that does not follow the model.
        model->panel()->openEditor(EditorPage::duplicateDates("an-event"));
        model->panel()->toggleDuplicateTargetDay("2025-06-21");
        QVERIFY(ListDayRowContent::make(rowParts(*model), formats, DayKey(2025, 6, 21))
                    .value("isCandidate")
                    .toBool());
        const QVariantMap today =
            ListDayRowContent::make(rowParts(*model), formats, DayKey(2025, 6, 18));
        QVERIFY(today.value("isToday").toBool());
        // The model starts with its focus on today, so this row carries both marks without any day
        // being selected.
        QVERIFY(today.value("isFocused").toBool());
        QVERIFY(!today.value("isOff").toBool());
    }

    void theRelativeLineNamesOnlyToday_data() {
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("text");
        QTest::newRow("today") << "2025-06-18"
                               << "today";
        // On any day but today the line gives the distance and then names today's date, not that
        // of the day shown. One day takes the singular and three take the plural.
        QTest::newRow("tomorrow") << "2025-06-19"
                                  << "1 day after today (Wednesday, Jun 18)";
        QTest::newRow("three days before") << "2025-06-15"
                                           << "3 days before today (Wednesday, Jun 18)";
    }
    void theRelativeLineNamesOnlyToday() {
        QFETCH(QString, day);
        QFETCH(QString, text);
        Scratch scratch;
        auto model = startModel(scratch, utc(2025, 6, 18, 9));
        // The day is selected before the date model is bound, so the model must pick up the
        // existing focus and can't rely on seeing it change.
        model->navigation()->selectDay(day, true);
        DayDateModel date;
        bindParts(date, *model);
        QCOMPARE(date.relativeText(), text);
        // The strip has seven cells. Counting the focused ones catches both a strip without the
        // focused day and one that marks several.
        QCOMPARE(date.strip().size(), 7);
        int focused = 0;
        for (const QVariant& cell : date.strip()) {
            focused += cell.toMap().value("focused").toBool() ? 1 : 0;
        }
        QCOMPARE(focused, 1);
    }
};

DAYBROOK_TEST(DayListTest)
#include "DayListTest.moc"
