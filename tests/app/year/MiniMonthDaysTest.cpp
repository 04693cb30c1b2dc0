/*
 * Checks the item that draws one small month: which day lies under a point, what assistive
 * technology sees, and which colours reach the screen. Each test builds its own June, where a fake
 * day source feeds a page model whose cells for June are handed to the item. Finding a day needs
 * only the geometry, while the tests on accessibility and drawing first show the window and wait
 * for it to be exposed.
 */
#include <memory>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

#include "FakeDaySource.h"
#include "TestRegistration.h"
#include "year/MiniMonthDays.h"
#include "year/YearPageModel.h"

using namespace daybrook;
using daybrook::testing::FakeDaySource;

namespace {

// Seven columns and six rows of this size make a grid of 210 by 144, which fits in the 300 by 200
// window.
constexpr double kDayWidth = 30;
constexpr double kDayHeight = 24;
const QColor kAccent(0, 90, 220);
const QColor kGround(Qt::white);

// June 2025 (it begins on a Sunday, the first weekday) drawn in a window; today, the 18th,
// is flagged.
struct June {
    June() : page(source) {
        // The flags are set before refresh(), which is when the page reads its source.
        source.flags_ = {DayKey(2025, 6, 18)};
        page.setYear(2025);
        page.refresh();
        window.resize(300, 200);
        window.setColor(kGround);
        days = std::make_unique<MiniMonthDays>(window.contentItem());
        days->setSize(QSizeF(7 * kDayWidth, 6 * kDayHeight));
        days->setDayWidth(kDayWidth);
        days->setDayHeight(kDayHeight);
        days->setNumberSize(12);
        days->setAccent(kAccent);
        days->setFlag(QColor(255, 140, 0));
        days->setText(Qt::black);
        days->setWeekendText(Qt::gray);
        days->setTextOnAccent(Qt::white);
        // Months count from 0, so 5 is June. The cells belong to the page, which therefore has to
        // outlive the item.
        days->setCells(qobject_cast<MiniMonthCells*>(page.monthCells().at(5)));
    }

    // Accessibility works in screen coordinates, so the point goes from item to scene to screen.
    QPoint globalCentreOf(const QString& key) const {
        const QPointF inScene = days->mapToScene(days->dayRect(key).center());
        return window.mapToGlobal(inScene.toPoint());
    }

    // The page is constructed from source, so source comes first. The item is last and so is
    // destroyed first, while the window it sits in and the cells it draws still exist.
    FakeDaySource source;  // today and focus: 18 June 2025
    YearPageModel page;
    QQuickWindow window;
    std::unique_ptr<MiniMonthDays> days;
};

// Allows each channel to be off by up to 39, for smoothing and colour conversion. Accent and
// ground still differ clearly: their red values are 0 and 255.
bool near(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
           std::abs(a.blue() - b.blue()) < 40;
}

}  // namespace

class MiniMonthDaysTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pointsFindTheirDay_data() {
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<QString>("key");
        QTest::newRow("first cell") << QPointF(1, 1) << "2025-06-01";
        // Day 1 is in the first cell, so the day is row × 7 + column + 1. This point is in row 0,
        // column 3: the 4th.
        QTest::newRow("a Wednesday") << QPointF(3.5 * kDayWidth, 0.5 * kDayHeight) << "2025-06-04";
        // x = 30 is where the first column ends and the second begins; it counts as the second.
        QTest::newRow("on a border, the next day") << QPointF(kDayWidth, 2) << "2025-06-02";
        QTest::newRow("last day") << QPointF(1.5 * kDayWidth, 4.5 * kDayHeight) << "2025-06-30";
        // Row 4, column 2 would be day 31, which June lacks, so the cell is there but has no key.
        QTest::newRow("blank after the month") << QPointF(2.5 * kDayWidth, 4.5 * kDayHeight) << "";
        // Cutting -1 / 30 down to an integer gives 0, the first column, so negative points have to
        // be turned away separately.
        QTest::newRow("left of the grid") << QPointF(-1, 5) << "";
        QTest::newRow("right of the grid") << QPointF(7 * kDayWidth + 1, 5) << "";
        QTest::newRow("below the grid") << QPointF(5, 6 * kDayHeight + 1) << "";
    }

    void pointsFindTheirDay() {
        QFETCH(QPointF, point);
        QFETCH(QString, key);
        June june;
        QCOMPARE(june.days->keyAt(point.x(), point.y()), key);
        if (!key.isEmpty()) {
            // QRectF::contains() counts its edges as inside, so a point on a border passes here
            // for both neighbours; the comparison with keyAt() is what decides between them.
            QVERIFY(june.days->dayRect(key).contains(point));
        }
    }

    void everyDayIsAButtonForAssistiveTechnology() {
        June june;
        june.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&june.window));
        QAccessibleInterface* month = QAccessible::queryAccessibleInterface(june.days.get());
        QVERIFY(month != nullptr);
        // The grid has 42 cells, but the 12 blank ones are not offered as children.
        QCOMPARE(month->childCount(), 30);

        QAccessibleInterface* first = month->child(0);
        QVERIFY(first != nullptr);
        QCOMPARE(first->role(), QAccessible::Button);
        // Child 0 and cell 0 are both 1 June only because no blank comes before it.
        QCOMPARE(first->text(QAccessible::Name), june.page.cellsOf(5).accessibleLabel(0));
        QVERIFY(!first->text(QAccessible::Name).isEmpty());
        QCOMPARE(first->parent(), month);
        QCOMPARE(month->indexOfChild(first), 0);
        QCOMPARE(month->child(0), first);  // kept, not made anew

        QAccessibleInterface* eighteenth = month->childAt(june.globalCentreOf("2025-06-18").x(),
                                                          june.globalCentreOf("2025-06-18").y());
        QCOMPARE(month->indexOfChild(eighteenth), 17);
        QVERIFY(eighteenth->rect().contains(june.globalCentreOf("2025-06-18")));

        // The spy is in place before the action. The press must give exactly one dayPressed with
        // the day's key, without any mouse event.
        QSignalSpy pressed(june.days.get(), &MiniMonthDays::dayPressed);
        QAccessibleActionInterface* actions = eighteenth->actionInterface();
        QVERIFY(actions != nullptr);
        QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        actions->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(pressed.size(), 1);
        QCOMPARE(pressed.at(0).at(0).toString(), QStringLiteral("2025-06-18"));
    }

    void todayIsDrawnOnItsAccentCircle() {
        June june;
        june.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&june.window));
        const QImage shot = june.window.grabWindow();
        // Below the number, inside the circle.
        const auto belowNumber = [&](const QString& key) {
            const QPointF centre = june.days->mapToScene(june.days->dayRect(key).center());
            const double dpr = shot.devicePixelRatio();
            // The grabbed picture is in device pixels: at a ratio of 2, the centre of the 18th at
            // (105, 60) is found at (210, 120).
            return shot.pixelColor(
                (QPointF(centre.x(), centre.y() + 0.38 * 12 * MiniMonthDays::kBox) * dpr)
                    .toPoint());
        };
        QVERIFY2(near(belowNumber("2025-06-18"), kAccent),
                 qPrintable(belowNumber("2025-06-18").name()));
        // The 11th lies one row above the 18th and has no circle. Finding plain ground at the same
        // offset shows that the point misses the digits and that the accent comes from the circle.
        QVERIFY2(near(belowNumber("2025-06-11"), kGround),
                 qPrintable(belowNumber("2025-06-11").name()));
    }
};

DAYBROOK_TEST(MiniMonthDaysTest)
#include "MiniMonthDaysTest.moc"
