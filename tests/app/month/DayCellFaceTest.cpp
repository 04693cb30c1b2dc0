#include <QQuickWindow>
#include <QtTest>

#include "TestRegistration.h"
#include "month/DayCell.h"
#include "month/DayCellFace.h"

using namespace daybrook;

namespace {

constexpr double kWidth = 110;
constexpr double kHeight = 80;

// The 18th with a 17-point number in a 1.7 box, 4 points above and below, nothing else.
DayCell plainDay() {
    DayCell cell;
    cell.key = QStringLiteral("2025-06-18");
    cell.dayOfMonth = 18;
    cell.numberSize = 17;
    cell.boxFactor = 1.7;
    cell.topPadding = 4;
    cell.bottomPadding = 4;
    return cell;
}

}  // namespace

Q_DECLARE_METATYPE(daybrook::DayCell)

// What the face draws itself, and where: the number of a day with nothing else in its head,
// placed as the cell's head layout places it; any other head is left to the cell's items.
class DayCellFaceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void headsItDrawsAndWhere_data() {
        QTest::addColumn<DayCell>("cell");
        QTest::addColumn<bool>("drawsHead");
        QTest::addColumn<QPointF>("numberAt");
        const double box = 17 * 1.7;
        const double centredX = (kWidth - box) / 2;
        const double centredY = (kHeight - (4 + box + 4)) / 2 + 4;

        QTest::newRow("stacked, centred") << plainDay() << true << QPointF(centredX, centredY);
        DayCell dots = plainDay();
        dots.showsDots = true;
        dots.dotColors = {QStringLiteral("#ff0000")};
        QTest::newRow("dots lift the number")
            << dots << true << QPointF(centredX, centredY - DayCellFace::kDotSize / 2);
        DayCell wide = plainDay();
        wide.head = DayCell::Head::wide;
        wide.alignTop = true;
        wide.topPadding = 3;
        QTest::newRow("wide, at the top") << wide << true << QPointF(DayCellFace::kHeadSpacing, 3);
        DayCell blank = plainDay();
        blank.labelBlank = true;
        blank.labelHeight = 10;
        QTest::newRow("a blank label line under it")
            << blank << true << QPointF(centredX, centredY - 5);

        const auto leftToItems = [](const char* name, auto change) {
            DayCell cell = plainDay();
            change(cell);
            QTest::newRow(name) << cell << false << QPointF();
        };
        leftToItems("month start", [](DayCell& cell) { cell.monthStartText = "Jul 1"; });
        leftToItems("month name", [](DayCell& cell) { cell.monthName = "Jul"; });
        leftToItems("label", [](DayCell& cell) { cell.label = "Founding"; });
        leftToItems("flag", [](DayCell& cell) { cell.showsFlag = true; });
        leftToItems("forecast", [](DayCell& cell) { cell.forecast = "sun.max"; });
    }

    void headsItDrawsAndWhere() {
        QFETCH(DayCell, cell);
        QFETCH(bool, drawsHead);
        QFETCH(QPointF, numberAt);
        DayCellFace face;
        face.setSize({kWidth, kHeight});
        face.setDay(cell.toVariant());
        QCOMPARE(face.drawsHead(), drawsHead);
        const QRectF number = face.numberRect();
        if (!drawsHead) {
            QVERIFY(number.isEmpty());
            return;
        }
        QCOMPARE(number.topLeft(), numberAt);
        QCOMPARE(number.size(), QSizeF(17 * 1.7, 17 * 1.7));
    }

    // A face that fades goes to a new opacity from the one shown, also when the change comes in
    // the middle of a fade; one that does not fade takes it at once.
    void fadesToANewOpacityOnlyWhenAskedTo_data() {
        QTest::addColumn<bool>("fades");
        QTest::newRow("fades") << true;
        QTest::newRow("reduced motion") << false;
    }

    void fadesToANewOpacityOnlyWhenAskedTo() {
        QFETCH(bool, fades);
        DayCellFace face;
        face.setProperty("fades", fades);
        face.setDay(plainDay().toVariant());
        QList<double> shown;
        connect(&face, &DayCellFace::contentOpacityChanged, &face,
                [&] { shown << face.contentOpacity(); });
        face.setContentOpacity(0.3);
        if (!fades) {
            QCOMPARE(shown, QList<double>{0.3});
            return;
        }
        QCOMPARE(face.contentOpacity(), 1.0);
        QTRY_COMPARE(face.contentOpacity(), 0.3);

        shown.clear();
        face.setContentOpacity(1);
        face.setContentOpacity(0.6);
        QCOMPARE(face.contentOpacity(), 0.3);
        QTRY_COMPARE(face.contentOpacity(), 0.6);
        for (const double value : shown) {
            QVERIFY2(value >= 0.3 && value <= 0.6, qPrintable(QString::number(value)));
        }
    }

    // What the face draws lands where it belongs, in its colours: the weekday tint over the
    // whole cell, today's circle around the number, an event dot under it.
    void drawsGroundsHeadAndDots() {
        const QColor accent(0, 100, 255);
        const QColor dot(220, 0, 0);
        DayCell cell = plainDay();
        cell.isToday = true;
        cell.weekdayTint = 0.5;
        cell.showsDots = true;
        cell.dotColors = {dot.name()};
        QQuickWindow window;
        window.setColor(Qt::white);
        window.resize(static_cast<int>(kWidth), static_cast<int>(kHeight));
        DayCellFace face(window.contentItem());
        face.setSize({kWidth, kHeight});
        face.setAccent(accent);
        face.setText(Qt::black);
        face.setTextOnAccent(Qt::white);
        face.setDay(cell.toVariant());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const QImage picture = window.grabWindow();
        const qreal ratio = picture.devicePixelRatio();
        const auto colourAt = [&](QPointF point) {
            return picture.pixelColor((point * ratio).toPoint());
        };
        const QRectF number = face.numberRect();
        const auto near = [](QColor seen, QColor expected) {
            return std::abs(seen.red() - expected.red()) <= 3 &&
                   std::abs(seen.green() - expected.green()) <= 3 &&
                   std::abs(seen.blue() - expected.blue()) <= 3;
        };
        const QColor tinted(128, 178, 255);
        QVERIFY2(near(colourAt({2, 2}), tinted), qPrintable(colourAt({2, 2}).name()));
        const QPointF inCircle(number.center().x(), number.top() + 2);
        QVERIFY2(near(colourAt(inCircle), accent), qPrintable(colourAt(inCircle).name()));
        const QPointF dotCentre(
            kWidth / 2, number.bottom() + DayCellFace::kDotTopPadding + DayCellFace::kDotSize / 2);
        QVERIFY2(near(colourAt(dotCentre), dot), qPrintable(colourAt(dotCentre).name()));
    }

    // A cell lower than today's circle cuts the circle at its edge rather than drawing over
    // the row below.
    void keepsTodaysCircleInsideALowCell() {
        constexpr double lowHeight = 20;
        DayCell cell = plainDay();
        cell.isToday = true;
        cell.topPadding = 0;
        cell.bottomPadding = 0;
        QQuickWindow window;
        window.setColor(Qt::white);
        window.resize(static_cast<int>(kWidth), static_cast<int>(kHeight));
        DayCellFace face(window.contentItem());
        face.setSize({kWidth, lowHeight});
        face.setAccent(QColor(0, 100, 255));
        face.setDay(cell.toVariant());
        QVERIFY(face.numberRect().bottom() > lowHeight + 2);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const QImage picture = window.grabWindow();
        const qreal ratio = picture.devicePixelRatio();
        const QPointF underTheCell(kWidth / 2, lowHeight + 1);
        QCOMPARE(picture.pixelColor((underTheCell * ratio).toPoint()), QColor(Qt::white));
    }

    // A cell made before its day came draws nothing and asks for no head of items.
    void aCellWithoutItsDayMakesNoHead() {
        DayCellFace face;
        face.setDay({});
        QVERIFY(face.drawsHead());
    }
};

DAYBROOK_TEST(DayCellFaceTest)
#include "DayCellFaceTest.moc"
