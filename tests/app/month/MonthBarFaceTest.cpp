#include <QFont>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtTest>

#include "TestRegistration.h"
#include "month/MonthBarFace.h"

using namespace daybrook;

namespace {

QVariantMap barValue(const QString& title, bool filled) {
    return {{"title", title}, {"color", "#0064ff"}, {"filled", filled}, {"x", 10.0},
            {"y", 20.0},      {"width", 120.0},     {"height", 16.0},   {"opacity", 1.0}};
}

bool near(QColor seen, QColor expected) {
    return std::abs(seen.red() - expected.red()) <= 4 &&
           std::abs(seen.green() - expected.green()) <= 4 &&
           std::abs(seen.blue() - expected.blue()) <= 4;
}

}  // namespace

// A month row keeps its bars and hands each a new value in place, so a bar must show all of
// its new event and nothing of the one it showed before; what it draws itself must land in
// the event's colour, its rounded ends included.
class MonthBarFaceTest : public QObject {
    Q_OBJECT

private:
    QQmlEngine engine_;

    // A face with a plain text item as its label, as the month's bar has.
    std::unique_ptr<QQuickItem> makeLabel() {
        QQmlComponent component(&engine_);
        component.setData("import QtQuick\nText {}", QUrl());
        std::unique_ptr<QQuickItem> label(qobject_cast<QQuickItem*>(component.create()));
        Q_ASSERT(label);
        return label;
    }

private Q_SLOTS:
    void aBarGivenAnotherEventShowsOnlyThatEvent_data() {
        QTest::addColumn<QVariantMap>("before");
        QTest::addColumn<QVariantMap>("after");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("marker");

        QTest::newRow("filled to plain") << barValue("Standup", true) << barValue("Dentist", false)
                                         << "Dentist" << false << true;
        QTest::newRow("plain to filled")
            << barValue("Dentist", false) << barValue("Trip", true) << "Trip" << true << false;
        QTest::newRow("to an event without a title")
            << barValue("Trip", true) << barValue("", true) << "New Event" << true << false;
    }

    void aBarGivenAnotherEventShowsOnlyThatEvent() {
        QFETCH(QVariantMap, before);
        QFETCH(QVariantMap, after);
        QFETCH(QString, text);
        QFETCH(bool, bold);
        QFETCH(bool, marker);
        MonthBarFace face;
        face.setUntitledText("New Event");
        face.setPrimaryText(Qt::black);
        std::unique_ptr<QQuickItem> label = makeLabel();
        face.setLabel(label.get());
        face.setValue(before);
        after["x"] = 30.0;
        after["width"] = 60.0;
        after["opacity"] = 0.35;
        face.setValue(after);

        QCOMPARE(label->property("text").toString(), text);
        QCOMPARE(label->property("font").value<QFont>().weight() == QFont::DemiBold, bold);
        QCOMPARE(face.markerRect().isEmpty(), !marker);
        QCOMPARE(face.position(), QPointF(30, 20));
        QCOMPARE(face.opacity(), 0.35);
        // The label starts after the marker when there is one, near the leading edge when
        // there is none, and ends inside the bar.
        if (marker) {
            QVERIFY(label->x() > face.markerRect().right());
        } else {
            QVERIFY(label->x() < face.fontSize() / 2);
        }
        QVERIFY(label->x() + label->width() < 60);
        const QColor textColor = label->property("color").value<QColor>();
        QCOMPARE(textColor == QColor(Qt::black), !bold);
    }

    // The label follows a new text colour, as when the look turns dark.
    void aNewTextColourReachesTheLabel() {
        MonthBarFace face;
        std::unique_ptr<QQuickItem> label = makeLabel();
        face.setLabel(label.get());
        face.setValue(barValue("Dentist", false));
        face.setPrimaryText(Qt::white);
        QCOMPARE(label->property("color").value<QColor>(), QColor(Qt::white));
    }

    void drawsItsGroundAndMarkerInTheEventsColour() {
        const QColor blue(0, 100, 255);
        const QColor groundOnWhite(199, 224, 255);  // blue at 0.22 over white
        QQuickWindow window;
        window.setColor(Qt::white);
        window.resize(200, 80);
        MonthBarFace filled(window.contentItem());
        filled.setValue(barValue("", true));
        QVariantMap plainValue = barValue("", false);
        plainValue["y"] = 50.0;
        MonthBarFace plain(window.contentItem());
        plain.setValue(plainValue);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const QImage picture = window.grabWindow();
        const qreal ratio = picture.devicePixelRatio();
        const auto colourAt = [&](QPointF point) {
            return picture.pixelColor((point * ratio).toPoint());
        };
        const struct {
            const char* where;
            QPointF point;
            QColor expected;
        } checks[] = {
            {"filled, middle", {70, 28}, groundOnWhite},
            {"filled, leading end", {11, 28}, groundOnWhite},
            {"filled, trailing end", {128.5, 28}, groundOnWhite},
            {"filled, leading corner", {10.2, 20.2}, Qt::white},
            {"filled, trailing corner", {129.8, 35.8}, Qt::white},
            {"plain, marker", plain.mapToScene(plain.markerRect().center()), blue},
            {"plain, ground", {70, 58}, Qt::white},
        };
        for (const auto& check : checks) {
            const QColor seen = colourAt(check.point);
            QVERIFY2(near(seen, check.expected),
                     qPrintable(QStringLiteral("%1: %2").arg(check.where, seen.name())));
        }
    }
};

DAYBROOK_TEST(MonthBarFaceTest)
#include "MonthBarFaceTest.moc"
