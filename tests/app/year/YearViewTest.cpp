/*
 * Checks the year view's arithmetic and state without a window: the sizes of a page and its small
 * months, the marks on days, and the scroller that turns offsets into years. Years stands in for
 * the view by recording each offset the scroller asks for and feeding it straight back, so most
 * results can be read right after a call. Page n is the year 1900 + n, and pages are 700 high
 * unless a test says otherwise, so 2025 is page 125 at offset 87,500. The settling after a resize
 * and the corrections after appear() run on timers, and their tests wait for them.
 */
#include <cmath>
#include <functional>
#include <utility>

#include <QtTest>

#include "FakeDaySource.h"
#include "TestRegistration.h"
#include "year/YearPageModel.h"
#include "year/YearScroller.h"

using namespace daybrook;
using daybrook::testing::FakeDaySource;

namespace {

// Holds the visible year for the scroller. Only setVisibleYear() counts a write and calls written;
// a test that assigns year directly changes it behind the scroller's back.
class FakeYearSource : public YearSource {
public:
    int visibleYear() const override { return year; }
    void setVisibleYear(int value) override {
        year = value;
        ++writes;
        // Called after year and writes are updated, so the callback sees the new values.
        if (written) {
            written();
        }
    }

    int year = 2025;
    int writes = 0;
    std::function<void()> written;
};

struct ScrollRequest {
    double y = 0;
    bool animated = false;
};

// A year scroller whose Flickable takes every requested offset at once (a spring's end
// offset too).
struct Years {
    // The connection is made before the first height is set, so requests caused by the setup are
    // recorded too. The view starts at offset 0, and appear() takes it to the source's year.
    explicit Years(double height = 700) : view(source, YearPages(1900, 2199)) {
        QObject::connect(&view, &YearScroller::scrollRequested, [this](double y, bool animated) {
            requests.push_back({y, animated});
            // This runs inside the emission of scrollRequested, so the scroller is entered again
            // before its own call has returned.
            view.setScrollOffset(y);
        });
        view.setViewHeight(height);
        view.setScrollOffset(0);
    }
    // Assigns the year without a counted write, then has the scroller look it up.
    void reveal(int year) {
        source.year = year;
        view.reveal();
    }

    // Declared before view, which is constructed with a reference to it.
    FakeYearSource source;
    YearScroller view;
    std::vector<ScrollRequest> requests;
};

// Looks the day up by its key among the cells of its month. Blank cells have an empty key and
// never match. A day that is not found gives a static default cell, so the returned reference
// stays valid.
const MiniMonthDay& dayOf(const YearPageModel& page, const DayKey& key) {
    const int month = static_cast<int>(key.month()) - 1;
    for (const MiniMonthDay& day : page.cellsOf(month).days()) {
        if (day.key == QString::fromStdString(key.description())) {
            return day;
        }
    }
    static const MiniMonthDay none;
    return none;
}

}  // namespace

class YearViewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pageOf1000By700() {
        const YearPageLayout layout = YearPageLayout::make(1000, 700);
        QCOMPARE(layout.columns, 4);
        QCOMPARE(layout.rows, 3);
        QCOMPARE(layout.cellWidth, 218.0);
        QCOMPARE(layout.cellHeight, 210.0);
        QVERIFY(qFuzzyCompare(layout.month.titleHeight, 29.4));
        QCOMPARE(layout.month.titleFontSize, 20.0);
        QVERIFY(layout.month.showsWeekdays);
        QCOMPARE(layout.month.dayWidth, 218.0 / 7);
        // The title, a weekday row of 16 and a further 4 come off the height before six rows share
        // the rest: 210 - 29.4 - 16 - 4 = 160.6, or 26.77 a row. The number size is half of that,
        // 13.38.
        QVERIFY(qFuzzyCompare(layout.month.dayHeight, (210 - 29.4 - 16 - 4) / 6));
        QVERIFY(std::abs(layout.month.numberSize - 13.38) < 0.01);
    }

    void miniMonthSizes_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<bool>("weekdays");
        QTest::addColumn<double>("dayHeight");
        QTest::addColumn<double>("numberSize");

        // The weekday row needs more than 150. Without it a row is 125 / 6 = 20.83 high, and the
        // number is half as large.
        QTest::newRow("150 high: no weekday row")
            << 210.0 << 150.0 << false << (150 - 21 - 4) / 6.0 << 10.4166666;
        // One point more brings in the weekday row, so each day gets lower: 18.31 instead of
        // 20.83.
        QTest::newRow("151 high: weekday row")
            << 210.0 << 151.0 << true << (151 - 21.14 - 16 - 4) / 6.0 << 9.155;
        // With no room, a day keeps a height of 4 and its number a size of 7.
        QTest::newRow("nothing") << 0.0 << 0.0 << false << 4.0 << 7.0;
        QTest::newRow("negative") << -50.0 << -10.0 << false << 4.0 << 7.0;
        // Comparisons with NaN are false, so an ordinary clamp would pass it on; it has to end at
        // the same lower limits as zero.
        QTest::newRow("not a number") << qQNaN() << qQNaN() << false << 4.0 << 7.0;
        // Here the upper limits apply: the title stops at 30 and the number at 15, although half a
        // row would be 412.5.
        QTest::newRow("huge") << 5000.0 << 5000.0 << true << (5000 - 30 - 16 - 4) / 6.0 << 15.0;
    }

    void miniMonthSizes() {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(double, dayHeight);
        QFETCH(double, numberSize);
        const MiniMonthLayout layout = MiniMonthLayout::make(width, height);
        QTEST(layout.showsWeekdays, "weekdays");
        QVERIFY2(std::abs(layout.dayHeight - dayHeight) < 0.001,
                 qPrintable(QString::number(layout.dayHeight)));
        QVERIFY2(std::abs(layout.numberSize - numberSize) < 0.001,
                 qPrintable(QString::number(layout.numberSize)));
        QVERIFY(std::isfinite(layout.dayWidth) && layout.dayWidth >= 0);
    }

    void emptyPageKeepsFiniteSizes() {
        for (const auto& [width, height] :
             {std::pair{0.0, 0.0}, {-100.0, -100.0}, {qQNaN(), 300.0}}) {
            const YearPageLayout layout = YearPageLayout::make(width, height);
            // The comparison with 0 already fails for NaN; isfinite() rules out infinity as well.
            QVERIFY(layout.cellWidth >= 0 && std::isfinite(layout.cellWidth));
            QVERIFY(layout.cellHeight >= 0 && std::isfinite(layout.cellHeight));
            QCOMPARE(layout.columns * layout.rows, 12);
        }
    }

    void miniMonthMarks() {
        FakeDaySource source;  // today and focus: 18 June 2025
        source.flags_ = {DayKey(2025, 6, 18), DayKey(2025, 6, 20)};
        // The focus is the 18th, so the range runs from the 18th to the 23rd with both ends
        // included; the 17th and the 24th are checked as the days just outside.
        source.anchor_ = DayKey(2025, 6, 23);
        source.marks_[DayKey(2025, 6, 25)] = QStringLiteral("candidate");
        // A second kind of mark, to show that only "candidate" sets the candidate field.
        source.marks_[DayKey(2025, 6, 26)] = QStringLiteral("match");
        YearPageModel page(source);
        page.setYear(2025);
        page.refresh();

        const MiniMonthDay& today = dayOf(page, {2025, 6, 18});
        QVERIFY(today.isToday);
        QVERIFY(!today.focusCircle);
        QVERIFY(today.rangeSquare);  // the focus is today, so the range square shows
        QVERIFY(today.flagged);
        // Today is flagged but gets no flag fill, while the flagged 20th gets 0.22.
        QCOMPARE(today.flagFill, 0.0);
        QCOMPARE(dayOf(page, {2025, 6, 20}).flagFill, 0.22);
        QVERIFY(dayOf(page, {2025, 6, 21}).rangeSquare);
        QVERIFY(dayOf(page, {2025, 6, 23}).rangeSquare);
        QVERIFY(!dayOf(page, {2025, 6, 24}).rangeSquare);
        QVERIFY(!dayOf(page, {2025, 6, 17}).rangeSquare);
        QVERIFY(dayOf(page, {2025, 6, 25}).candidate);
        QVERIFY(!dayOf(page, {2025, 6, 26}).candidate);
        QVERIFY(dayOf(page, {2025, 6, 21}).isWeekend);
        QVERIFY(!dayOf(page, {2025, 6, 20}).isWeekend);

        // The range now runs from the 21st to the 23rd. The focused day is no longer today, so it
        // shows the circle in place of the square. The page sees the new focus only through
        // refresh().
        source.focus_ = DayKey(2025, 6, 21);
        page.refresh();
        QVERIFY(dayOf(page, {2025, 6, 21}).focusCircle);
        QVERIFY(!dayOf(page, {2025, 6, 21}).rangeSquare);
        QVERIFY(dayOf(page, {2025, 6, 22}).rangeSquare);
    }

    void monthsStartInTheirWeekdayColumn() {
        FakeDaySource source;
        YearPageModel page(source);
        page.setYear(2025);
        page.refresh();
        QCOMPARE(page.months().size(), 12);
        QCOMPARE(page.months().at(5).toMap().value("title").toString(), QStringLiteral("June"));
        // The current month is the one holding the source's today, 18 June.
        QVERIFY(page.months().at(5).toMap().value("isCurrent").toBool());
        QVERIFY(!page.months().at(4).toMap().value("isCurrent").toBool());
        // June 2025 begins on a Sunday, the first weekday: no blank before it.
        QCOMPARE(page.cellsOf(5).days()[0].key, QStringLiteral("2025-06-01"));
        // June fills cells 0 to 29; the last of the 42 is blank.
        QVERIFY(page.cellsOf(5).days()[41].key.isEmpty());
        // July begins on a Tuesday.
        QVERIFY(page.cellsOf(6).days()[1].key.isEmpty());
        // A Tuesday is the third column, so two blanks come first and 1 July is cell 2.
        QCOMPARE(page.cellsOf(6).days()[2].key, QStringLiteral("2025-07-01"));
        QCOMPARE(page.weekdayLetters().first(), QStringLiteral("S"));
        QCOMPARE(page.cellsOf(6)
                     .data(page.cellsOf(6).index(2), MiniMonthCells::accessibleLabelRole)
                     .toString(),
                 QStringLiteral("Tuesday, Jul 1, 2025"));
    }

    void pagesAreAtLeast200High() {
        Years years(120);
        // The view is only 120 high, but a page does not go below 200. The content is 300 pages,
        // 1900 to 2199.
        QCOMPARE(years.view.pageHeight(), 200.0);
        QCOMPARE(years.view.contentHeight(), 200.0 * 300);
    }

    // Distances are in pages from page 125. Somewhere between 0.07 and 0.1 of a page a drag starts
    // to count, far sooner than rounding to the nearest page would allow.
    void snapping_data() {
        QTest::addColumn<double>("pages");
        QTest::addColumn<int>("restsOn");
        QTest::newRow("0.07 down springs back") << 0.07 << 125;
        QTest::newRow("0.1 down goes on") << 0.1 << 126;
        QTest::newRow("0.6 down goes one page") << 0.6 << 126;
        QTest::newRow("0.1 up goes back") << -0.1 << 124;
        // 125 + 2.3 = 127.3, which goes on to 128: a long drag may pass several pages but still
        // ends on a whole one.
        QTest::newRow("2.3 down stops on the next page at or after") << 2.3 << 128;
    }

    void snapping() {
        QFETCH(double, pages);
        Years years;
        years.view.appear();
        QCOMPARE(years.view.page(), 125);
        years.view.beginDrag();
        // For 2.3 pages the offset is 89,110, and the scroller must then ask for 89,600.
        years.view.setScrollOffset(700 * (125 + pages));
        years.view.settle(700 * (125 + pages));
        QFETCH(int, restsOn);
        QCOMPARE(years.requests.back().y, 700.0 * restsOn);
        QCOMPARE(years.view.page(), restsOn);
        QCOMPARE(years.source.year, 1900 + restsOn);
    }

    void flickPredictsItsRest() {
        Years years;
        years.view.appear();
        // 0.5 × 1000² / 2000 = 250 points ahead of 87,500: page 125.36, so the next page.
        years.view.beginDrag();
        // The release is exactly on page 125, so only the predicted travel can carry the view on.
        years.view.flick(87500, 1000, 2000);
        QCOMPARE(years.requests.back().y, 700.0 * 126);
        QVERIFY(years.requests.back().animated);
    }

    void wheelNotchMovesOnePage() {
        Years years;
        years.view.appear();
        // Two halves of 60 add up to one notch of 120, so the page moves once; negative values go
        // to later years. The 240 below is two notches back, from 126 to 124.
        years.view.wheel(-60);
        years.view.wheel(-60);
        QCOMPARE(years.view.page(), 126);
        years.view.wheel(240);
        QCOMPARE(years.view.page(), 124);
        QCOMPARE(years.source.year, 2024);
    }

    void revealSpringsOnlyOverAFewPages_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<bool>("animated");
        QTest::newRow("3 pages") << 2028 << true;
        QTest::newRow("5 pages") << 2030 << true;
        QTest::newRow("6 pages") << 2031 << false;
        QTest::newRow("same page") << 2025 << false;
        // Years outside the range are held at its ends, page 0 and page 299, both far enough away
        // to be a jump.
        QTest::newRow("before 1900") << 1800 << false;
        QTest::newRow("after 2199") << 2500 << false;
    }

    void revealSpringsOnlyOverAFewPages() {
        QFETCH(int, year);
        Years years;
        years.view.appear();
        // Leaves only what reveal() asks for. The "same page" case expects a request too, since
        // back() needs one to read.
        years.requests.clear();
        years.reveal(year);
        QTEST(years.requests.back().animated, "animated");
        QCOMPARE(years.view.page(), std::clamp(year, 1900, 2199) - 1900);
        QCOMPARE(years.requests.back().y, 700.0 * (std::clamp(year, 1900, 2199) - 1900));
    }

    void scrollingWithinAPageWritesNothing() {
        Years years;
        years.view.appear();
        // Counted from here because appear() may itself write.
        const int writes = years.source.writes;
        years.view.setScrollOffset(700 * 125 + 200);
        // 200 of 700 is 0.29 of a page. This offset is 124.71 pages and still counts as 125, so
        // the page is the nearest one, not the offset rounded down.
        years.view.setScrollOffset(700 * 125 - 200);
        QCOMPARE(years.source.writes, writes);
        years.view.setScrollOffset(700 * 126);
        QCOMPARE(years.source.year, 2026);
        QCOMPARE(years.source.writes, writes + 1);
    }

    // The anchor holds through the resize and lets go only once the last change has rested
    // for the settling time: measured from the last change, so a busy machine that runs the
    // timers late changes nothing. The resize comes after the two corrections that follow
    // the view's appearing (each jumps to the visible year, which lets go of any anchor).
    void resizeKeepsThePageThenSettles() {
        Years years;
        const std::size_t before = years.requests.size();
        years.view.appear();
        // One request from appear() and two from the corrections make three.
        QTRY_COMPARE_WITH_TIMEOUT(years.requests.size(), before + 3, 20000);
        const int writes = years.source.writes;
        QElapsedTimer sinceLastChange;
        std::optional<qint64> letGoAfter;
        QObject::connect(&years.view, &YearScroller::resizeAnchorChanged, [&] {
            // The timer is valid only from the first resize on, so earlier signals are ignored,
            // and only the first release is kept.
            if (!years.view.resizeAnchor() && sinceLastChange.isValid() && !letGoAfter) {
                letGoAfter = sinceLastChange.elapsed();
            }
        });
        for (const double height : {690.0, 650.0, 610.0, 600.0}) {
            // Started just before the change, so the measured time cannot come out shorter than
            // the wait that the change begins.
            sinceLastChange.start();
            years.view.setViewHeight(height);
            QCOMPARE(years.view.resizeAnchor(), std::optional<int64_t>(125));
            QCOMPARE(years.view.page(), 125);
            // The offset must follow the height: 690 × 125 = 86,250. Left at 87,500 it would be
            // 126.8 pages, another year.
            QCOMPARE(years.requests.back().y, height * 125);
            QVERIFY(!years.requests.back().animated);
            // Lets timers run between changes. If a change did not start the wait anew, the anchor
            // would go too soon after a later change and the time recorded would be too short.
            QTest::qWait(100);
        }
        QCOMPARE(years.source.year, 2025);
        QCOMPARE(years.source.writes, writes);
        QTRY_VERIFY_WITH_TIMEOUT(letGoAfter.has_value(), 20000);
        QVERIFY2(*letGoAfter >= YearScroller::kResizeSettleMs,
                 qPrintable(QString::number(*letGoAfter)));
        QVERIFY(!years.view.resizeAnchor());
        QCOMPARE(years.requests.back().y, 600.0 * 125);
        QCOMPARE(years.view.page(), 125);
    }

    void appearingCorrectsAYearChangedMeanwhile() {
        Years years;
        years.view.appear();
        years.source.year = 2040;  // a stray write while the view settles
        // Another stray write as soon as the first correction is made: the second correction
        // is due later, so it comes after this write however late a busy machine runs both.
        bool strayAgain = false;
        std::optional<int> pageAtStrayAgain;
        years.source.written = [&] {
            // Lets only the first write through, so the second correction does not cause a third
            // stray write.
            if (!std::exchange(strayAgain, true)) {
                // The callback runs inside the scroller's own write, so the stray year is set from
                // the event loop, after that correction has finished.
                QTimer::singleShot(0, &years.view, [&] {
                    pageAtStrayAgain = years.view.page();
                    years.source.year = 2050;
                });
            }
        };
        QTRY_VERIFY_WITH_TIMEOUT(pageAtStrayAgain.has_value(), 20000);
        QCOMPARE(*pageAtStrayAgain, 125);
        // The year was 2050 when pageAtStrayAgain was set, so only the second correction can bring
        // it back to 2025.
        QTRY_COMPARE_WITH_TIMEOUT(years.source.year, 2025, 20000);
        QCOMPARE(years.view.page(), 125);
    }

    // The corrections after appearing are for the model's own writes: once the user scrolled,
    // the page the user went to stays.
    void theUsersScrollStopsTheCorrections_data() {
        QTest::addColumn<QString>("scroll");
        QTest::newRow("a drag") << QStringLiteral("drag");
        QTest::newRow("a wheel notch") << QStringLiteral("wheel");
        QTest::newRow("a touchpad stroke") << QStringLiteral("touchpad");
    }

    void theUsersScrollStopsTheCorrections() {
        QFETCH(QString, scroll);
        Years years;
        years.view.appear();
        if (scroll == QStringLiteral("drag")) {
            years.view.beginDrag();
            years.view.setScrollOffset(700 * 126);
            years.view.settle(700 * 126);
        } else if (scroll == QStringLiteral("touchpad")) {
            // A touchpad moves the view's offset with neither a drag nor a notch.
            years.view.beginMovement();
            // One page down from 125, the same distance as the drag and the single wheel notch, so
            // one set of checks serves the three cases.
            years.view.setScrollOffset(700 * 126);
            years.view.settle(700 * 126);
        } else {
            years.view.wheel(-120);
        }
        QCOMPARE(years.source.year, 2026);
        // Gives the corrections time to come due; one still running would take the year back to
        // 2025.
        QTest::qWait(800);
        QCOMPARE(years.source.year, 2026);
        QCOMPARE(years.view.page(), 126);
    }

    void aRevealStopsTheCorrections() {
        Years years;
        years.view.appear();
        // Asking for a year counts like a scroll by the user: the corrections must not return to
        // 2025, the year at appear().
        years.reveal(2027);
        QTest::qWait(800);
        QCOMPARE(years.source.year, 2027);
        QCOMPARE(years.view.page(), 127);
    }

    void slotsHoldThePageAndItsNeighbours() {
        Years years;
        years.view.appear();
        // Page p sits in slot p mod 3: 126 in slot 0, 124 in slot 1, 125 in slot 2. A step of one
        // page therefore changes one slot and leaves the other two as they are.
        QCOMPARE(years.view.slotPages(), (QVariantList{126, 124, 125}));
        years.reveal(1900);
        // -1 marks a slot without a page. Page 0 has no page before it, and page 299 below has
        // none after it.
        QCOMPARE(years.view.slotPages(), (QVariantList{0, 1, -1}));
        years.reveal(2199);
        QCOMPARE(years.view.slotPages(), (QVariantList{-1, 298, 299}));
    }
};

DAYBROOK_GUILESS_TEST(YearViewTest)
#include "YearViewTest.moc"
