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

    // A cell made before its day came draws nothing and asks for no head of items.
    void aCellWithoutItsDayMakesNoHead() {
        DayCellFace face;
        face.setDay({});
        QVERIFY(face.drawsHead());
    }
};

DAYBROOK_TEST(DayCellFaceTest)
#include "DayCellFaceTest.moc"
