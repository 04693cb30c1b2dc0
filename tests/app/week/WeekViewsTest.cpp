/*
 * Checks how a run of days is laid out and labelled for display. A fake source supplies events,
 * focus, anchor and marks; a view or header model is then given day keys and turns them into
 * headings, tints, event items and per-day lists. The view's height sets the row height, which
 * together with the width decides how many events fit a row. Tests that add to the source do so
 * before handing over the days, and none shares a source with another.
 */
#include <cmath>

#include <QtTest>

#include "FakeDaySource.h"
#include "TestRegistration.h"
#include "controls/DayHeaderModel.h"
#include "ics/Occurrence.h"
#include "week/WeekEventList.h"
#include "week/WeekViewModel.h"

using namespace daybrook;
using daybrook::testing::FakeDaySource;

namespace {

// Consecutive day keys as text, the form setDays takes. Starting from Sunday 15 June 2025, index 3
// is Wednesday the 18th.
QStringList weekOf(const DayKey& first, int count = 7) {
    QStringList keys;
    for (int offset = 0; offset < count; ++offset) {
        keys << QString::fromStdString(first.adding(offset).description());
    }
    return keys;
}

// A week view over the fake model; the week of 15–21 June 2025, focus on Wednesday the 18th.
struct Week {
    // The view gets two text functions. The first gives a time text for any event; the second
    // gives a start time only for a timed event on its first day, and nullopt otherwise.
    Week()
        : view(source,
               {[](const Occurrence& occurrence, const DayKey&) {
                    return occurrence.isAllDay ? QStringLiteral("All Day")
                                               : QStringLiteral("9 – 10");
                },
                [](const Occurrence& occurrence, const DayKey& day) -> std::optional<QString> {
                    if (occurrence.isAllDay || occurrence.days.first != day) {
                        return std::nullopt;
                    }
                    return QStringLiteral("9");
                }}) {}
    const WeekDay& day(int index) const {
        return view.weekDays().at(static_cast<std::size_t>(index));
    }
    void show(int count = 7) { view.setDays(weekOf(DayKey(2025, 6, 15), count)); }

    // Declared before the view because members are built in this order and the view's constructor
    // takes the source.
    FakeDaySource source;
    WeekViewModel view;
};

}  // namespace

class WeekViewsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Columns times lines gives the slots. When events outnumber them, the last slot goes to the
    // overflow entry, so shown is slots minus one; shown plus overflow equals events in each row.
    // An overflowColumn of -1 means there is no such entry.
    void rowsLayout_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<bool>("label");
        QTest::addColumn<int>("events");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("overflow");
        QTest::addColumn<int>("overflowColumn");

        QTest::newRow("8 events fill 2 x 4")
            << 700.0 << 100.0 << false << 8 << 2 << 4 << 8 << 0 << -1;
        QTest::newRow("9 events: 7 and +2 in the last slot")
            << 700.0 << 100.0 << false << 9 << 2 << 4 << 7 << 2 << 1;
        QTest::newRow("56 high with a label: 1 line")
            << 700.0 << 56.0 << true << 3 << 2 << 1 << 1 << 2 << 1;
        QTest::newRow("capacity 1 shows only the entry")
            << 300.0 << 30.0 << false << 2 << 1 << 1 << 0 << 2 << 0;
        QTest::newRow("555 wide: 1 column")
            << 555.0 << 100.0 << false << 0 << 1 << 4 << 0 << 0 << -1;
        QTest::newRow("556 wide: 2 columns")
            << 556.0 << 100.0 << false << 0 << 2 << 4 << 0 << 0 << -1;
        QTest::newRow("796 wide: 3 columns")
            << 796.0 << 100.0 << false << 0 << 3 << 4 << 0 << 0 << -1;
        // Zero and negative sizes are raised to one column and one line, so 5 events leave just
        // the overflow entry.
        QTest::newRow("nothing fits: still one slot")
            << 0.0 << -20.0 << true << 5 << 1 << 1 << 0 << 5 << 0;
        QTest::newRow("not a number") << qQNaN() << qQNaN() << false << 1 << 1 << 1 << 1 << 0 << -1;
    }

    void rowsLayout() {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(bool, label);
        QFETCH(int, events);
        const WeekRowsLayout layout = WeekRowsLayout::make(width, height, label, events);
        QTEST(layout.columns, "columns");
        QTEST(layout.lines, "lines");
        QTEST(layout.shown, "shown");
        QTEST(layout.overflow, "overflow");
        QTEST(layout.overflowColumn, "overflowColumn");
    }

    // The height is divided by the days and rounded down: 703 / 7 gives 100. Unless fits is set,
    // 56 is the minimum, so 300 / 7 becomes 56; with fits it stays 42. Zero days divide as one,
    // and NaN gives 1 when fitted.
    void rowHeight_data() {
        QTest::addColumn<double>("viewHeight");
        QTest::addColumn<int>("days");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<double>("rowHeight");

        QTest::newRow("a tall window is shared") << 703.0 << 7 << false << 100.0;
        QTest::newRow("below 7 x 56 the rows scroll") << 300.0 << 7 << false << 56.0;
        QTest::newRow("fitted rows may be lower") << 300.0 << 7 << true << 42.0;
        QTest::newRow("no days count as one") << 300.0 << 0 << false << 300.0;
        QTest::newRow("no height") << 0.0 << 7 << false << 56.0;
        QTest::newRow("not a number") << qQNaN() << 7 << true << 1.0;
    }

    void rowHeight() {
        QFETCH(double, viewHeight);
        QFETCH(int, days);
        QFETCH(bool, fits);
        QTEST(WeekRowsLayout::rowHeight(viewHeight, days, fits), "rowHeight");
    }

    void blockWidthByRowWidth() {
        QCOMPARE(WeekRowsLayout::blockWidth(499), 58.0);
        QVERIFY(WeekRowsLayout::narrowBlocks(499));
        QCOMPARE(WeekRowsLayout::blockWidth(500), 104.0);
        QVERIFY(!WeekRowsLayout::narrowBlocks(500));
    }

    void headingsNameTheWeekdayAndTintTheFocusAmongSeveralDays() {
        FakeDaySource source;
        DayHeaderModel header(source);
        header.setDays(weekOf(DayKey(2025, 6, 15)));
        QCOMPARE(header.headings().size(), std::size_t{7});
        const DayHeading& wednesday = header.headings()[3];
        QCOMPARE(wednesday.weekday, QStringLiteral("Wed"));
        QVERIFY(wednesday.isFocus && wednesday.focusTint && wednesday.isToday);

        // A single day gets the full weekday name. It is still the focus, but goes without the
        // tint, having no neighbour to stand out from.
        header.setDays({QStringLiteral("2025-06-18")});
        QCOMPARE(header.headings().size(), std::size_t{1});
        QCOMPARE(header.headings()[0].weekday, QStringLiteral("Wednesday"));
        QVERIFY(header.headings()[0].isFocus);
        QVERIFY(!header.headings()[0].focusTint);
    }

    void headingMarksDimCandidateAndSpokenLabel() {
        FakeDaySource source;
        source.labels_[DayKey(2025, 6, 19)] = {QStringLiteral("Juneteenth")};
        source.flags_.insert(DayKey(2025, 6, 19));
        // Only "candidate" sets the heading's candidate flag; "match" on the 17th leaves it unset.
        source.marks_[DayKey(2025, 6, 16)] = QStringLiteral("candidate");
        source.marks_[DayKey(2025, 6, 17)] = QStringLiteral("match");
        DayHeaderModel header(source);
        header.setDays(weekOf(DayKey(2025, 6, 15)));
        const auto& headings = header.headings();
        QVERIFY(headings[0].dim);   // Sunday
        QVERIFY(!headings[1].dim);  // Monday
        QVERIFY(headings[4].dim);   // a holiday on a Thursday
        QVERIFY(headings[6].dim);   // Saturday
        QVERIFY(headings[1].candidate);
        QVERIFY(!headings[2].candidate);
        // The date text is the same for the 19th and the 16th here, so the difference lies in what
        // is appended: day labels first, then the flag. The candidate mark is not spoken.
        QCOMPARE(headings[4].accessibleLabel,
                 QStringLiteral("Wednesday, 18 June 2025, Juneteenth, Flagged"));
        QCOMPARE(headings[1].accessibleLabel, QStringLiteral("Wednesday, 18 June 2025"));
    }

    void unreadableAndEmptyDaysGiveNoHeadings() {
        FakeDaySource source;
        DayHeaderModel header(source);
        header.setDays({QStringLiteral("2025-02-30"), QStringLiteral("soon"), QString()});
        QVERIFY(header.headings().empty());
        header.setDays({});
        QVERIFY(header.cells().isEmpty());
    }

    void focusTintWinsOverTheRange() {
        Week week;
        // Anchor 16 and focus 18 June span indexes 1 to 3. The range tints a column 0.04 and a row
        // 0.05; the focus day takes 0.06 and 0.08 instead of adding to them.
        week.source.anchor_ = DayKey(2025, 6, 16);
        week.source.panelWeekday_ = 7;
        week.show();
        QCOMPARE(week.day(0).columnTint, 0.0);
        QCOMPARE(week.day(1).columnTint, 0.04);
        QCOMPARE(week.day(3).columnTint, 0.06);
        QCOMPARE(week.day(1).rowTint, 0.05);
        QCOMPARE(week.day(3).rowTint, 0.08);
        QCOMPARE(week.day(4).rowTint, 0.0);
        // The panel's weekday tints the row of a day outside the range, but not its column.
        QCOMPARE(week.day(6).rowTint, 0.05);  // the panel lists Saturdays
        QCOMPARE(week.day(6).columnTint, 0.0);
    }

    // All-day events fill at 0.3 and timed ones at 0.2. An empty title shows a placeholder, markup
    // stays as typed, and an unknown colour name leaves the colour empty, while "tomato" becomes
    // its hex form.
    void eventsShowTheirTitleColourAndFill() {
        Week week;
        week.source.addEvent("", {2025, 6, 16}, {2025, 6, 16}, true);
        week.source.addEvent("<b>x</b>", {2025, 6, 16}, {2025, 6, 16}, false,
                             EventColor("no such colour"));
        week.source.addEvent("Red", {2025, 6, 16}, {2025, 6, 16}, false, EventColor("tomato"));
        week.show();
        const auto& events = week.day(1).events;
        QCOMPARE(events.size(), std::size_t{3});
        QCOMPARE(events[0].title, QStringLiteral("New Event"));
        QCOMPARE(events[0].fill, 0.3);
        QCOMPARE(events[0].accessibleLabel, QStringLiteral(", All Day"));
        QCOMPARE(events[1].title, QStringLiteral("<b>x</b>"));
        QCOMPARE(events[1].fill, 0.2);
        QVERIFY(events[1].color.isEmpty());
        QCOMPARE(events[1].accessibleLabel, QStringLiteral("<b>x</b>, 9 – 10"));
        QCOMPARE(events[2].color, QStringLiteral("#ff6347"));
    }

    void narrowCardsShowTheStartOnlyOnTheFirstDay() {
        Week week;
        // The event spans two days. On the second the start text is empty, so narrowTimeText()
        // falls back to the full time text.
        week.source.addEvent("late", {2025, 6, 16}, {2025, 6, 17}, false);
        week.show();
        const WeekEventItem& first = week.day(1).events.at(0);
        const WeekEventItem& second = week.day(2).events.at(0);
        QCOMPARE(first.narrowTimeText(), QStringLiteral("9"));
        QVERIFY(second.startTimeText.isEmpty());
        QCOMPARE(second.narrowTimeText(), QStringLiteral("9 – 10"));
    }

    void rowsPlaceEventsColumnByColumnAndFollowTheSize() {
        Week week;
        for (int index = 0; index < 9; ++index) {
            week.source.addEvent("e" + std::to_string(index), {2025, 6, 17}, {2025, 6, 17}, false);
        }
        week.view.setWidth(700);
        week.view.setHeight(700);
        week.show();
        QCOMPARE(week.view.rowHeight(), 100.0);
        const WeekDay& tuesday = week.day(2);
        QCOMPARE(tuesday.rows.shown, 7);
        QCOMPARE(tuesday.rows.overflow, 2);
        QCOMPARE(tuesday.events[4].column, 1);
        QCOMPARE(tuesday.events[4].line, 0);
        QVERIFY(tuesday.events[6].shownInRow);
        QVERIFY(!tuesday.events[7].shownInRow);

        // Changing the height alone has to lay out the rows again, without another setDays. 300 /
        // 7 is below the minimum, so rows are 56 high with 2 lines; of 4 slots 3 show events and 6
        // events overflow.
        week.view.setHeight(300);
        QCOMPARE(week.view.rowHeight(), 56.0);
        QCOMPARE(week.day(2).rows.lines, 2);
        QCOMPARE(week.day(2).rows.shown, 3);
        const QVariantMap map = week.view.dayItems().at(2).toMap();
        QCOMPARE(map.value("overflow").toInt(), 6);
        QCOMPARE(map.value("overflowColumn").toInt(), 1);

        // The views read the places through the day's lists: the row's list shrinks to the
        // lines that fit, the cards' list keeps every event.
        const WeekEventList* lines = week.view.rowEventList(2);
        QCOMPARE(map.value("rowEvents").value<QObject*>(), lines);
        QCOMPARE(lines->rowCount(), 3);
        QCOMPARE(lines->data(lines->index(2), WeekEventList::RowColumnRole).toInt(), 1);
        QCOMPARE(lines->data(lines->index(2), WeekEventList::RowLineRole).toInt(), 0);
        QCOMPARE(week.view.eventList(2)->rowCount(), 9);
    }

    void theDayListsFollowTheShownWeek() {
        Week week;
        week.source.addEvent("first", {2025, 6, 17}, {2025, 6, 17}, false);
        week.source.addEvent("second", {2025, 6, 24}, {2025, 6, 24}, true);
        week.source.addEvent("third", {2025, 6, 24}, {2025, 6, 24}, false);
        week.view.setHeight(700);
        week.show();
        // The list belongs to a position in the week, not to a date: index 2 is 17 June now and 24
        // June after the change.
        const WeekEventList* tuesday = week.view.eventList(2);
        QCOMPARE(tuesday->rowCount(), 1);
        QSignalSpy resets(tuesday, &QAbstractItemModel::modelReset);

        week.view.setDays(weekOf(DayKey(2025, 6, 22)));
        // The same object is refilled with a single reset, so whoever holds it sees the new week
        // without fetching it again.
        QCOMPARE(week.view.eventList(2), tuesday);
        QCOMPARE(resets.count(), 1);
        QCOMPARE(tuesday->rowCount(), 2);
        QCOMPARE(tuesday->data(tuesday->index(0), WeekEventList::EventIdRole).toString(),
                 QStringLiteral("second"));
        QCOMPARE(tuesday->data(tuesday->index(0), WeekEventList::IsAllDayRole).toBool(), true);
        QCOMPARE(tuesday->data(tuesday->index(1), WeekEventList::NarrowTimeTextRole).toString(),
                 QStringLiteral("9"));

        // With one day shown, index 2 has no list, but the old object is emptied rather than
        // destroyed, so a pointer still held to it can be read.
        week.view.setDays(weekOf(DayKey(2025, 6, 22), 1));
        QCOMPARE(week.view.eventList(2), nullptr);
        QCOMPARE(tuesday->rowCount(), 0);
    }
};

DAYBROOK_GUILESS_TEST(WeekViewsTest)
#include "WeekViewsTest.moc"
