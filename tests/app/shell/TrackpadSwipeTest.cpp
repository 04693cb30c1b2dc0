/*
 * Checks swipe recognition at two levels and the arithmetic of pinch zooming. Scripted samples go
 * straight to the recogniser, which shows its thresholds without a window; real wheel events then
 * go through a window to the item that emits the steps. The pinch cases call the scaler directly,
 * with magnifications relative to the start of the gesture.
 */
#include <QtTest>

#include <QPointingDevice>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QWheelEvent>

#include "controls/PinchScaler.h"
#include "shell/TrackpadSwipe.h"
#include "TestRegistration.h"

using namespace daybrook;

namespace {

// One scripted event: phase, horizontal and vertical points, milliseconds, over the area.
struct Scripted {
    Qt::ScrollPhase phase;
    double dx;
    double dy;
    // Matters to the rows without phases, where only the gaps between events tell gestures apart.
    qint64 time = 0;
    bool inside = true;
};

std::vector<int> run(const std::vector<Scripted>& script, bool touchpad = true) {
    // One state for the whole script, since a gesture's distance builds up over several events; a
    // new one per run keeps rows independent.
    SwipeState state;
    std::vector<int> steps;
    for (const Scripted& event : script) {
        WheelSample sample{event.phase, touchpad, QPointF(event.dx, event.dy), event.time,
                           event.inside};
        // Zero means no step and is left out; 1 is forward and -1 back.
        if (const int step = recogniseSwipe(state, sample)) {
            steps.push_back(step);
        }
    }
    return steps;
}

const QPointingDevice* touchpad() {
    // Static because events keep a pointer to their device, which must outlive them.
    static const QPointingDevice device(
        QStringLiteral("test touchpad"), 7001, QInputDevice::DeviceType::TouchPad,
        QPointingDevice::PointerType::Finger,
        QInputDevice::Capability::Position | QInputDevice::Capability::Scroll |
            QInputDevice::Capability::PixelScroll,
        2, 0);
    return &device;
}

std::unique_ptr<QWheelEvent> wheel(QPointF at, QPoint pixels, Qt::ScrollPhase phase,
                                   const QPointingDevice* device, ulong time, QPoint angle = {}) {
    // Without an angle of its own the event repeats the pixels there, so both deltas agree.
    // Passing empty pixels with an angle makes an event that has angles only.
    auto event = std::make_unique<QWheelEvent>(at, at, pixels, angle.isNull() ? pixels : angle,
                                               Qt::NoButton, Qt::NoModifier, phase, false,
                                               Qt::MouseEventNotSynthesized, device);
    // The constructor takes no time, so it is set afterwards.
    event->setTimestamp(time);
    return event;
}

}  // namespace

class TrackpadSwipeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs the slot of the same name without "_data" once for each row.
    void recognisesOneStepPerGesture_data() {
        QTest::addColumn<std::vector<Scripted>>("script");
        QTest::addColumn<bool>("touchpad");
        QTest::addColumn<std::vector<int>>("steps");
        using P = Qt::ScrollPhase;
        // 30 + 31 = 61 passes the 60-point threshold at the second update; the further 200 belong
        // to the same gesture and add nothing.
        QTest::newRow("61 points left steps forward once, however far it goes")
            << std::vector<Scripted>{{P::ScrollBegin, 0, 0},
                                     {P::ScrollUpdate, -30, 0},
                                     {P::ScrollUpdate, -31, 0},
                                     {P::ScrollUpdate, -200, 0},
                                     {P::ScrollEnd, 0, 0}}
            << true << std::vector<int>{1};
        QTest::newRow("to the right steps back")
            << std::vector<Scripted>{{P::ScrollBegin, 0, 0}, {P::ScrollUpdate, 61, 10}} << true
            << std::vector<int>{-1};
        QTest::newRow("exactly 60 points does not step")
            << std::vector<Scripted>{{P::ScrollBegin, 0, 0}, {P::ScrollUpdate, -60, 0}} << true
            << std::vector<int>{};
        // The distance alone would do, so it is the vertical share that refuses the step.
        QTest::newRow("100 across and 60 down is not horizontal enough")
            << std::vector<Scripted>{{P::ScrollBegin, 0, 0}, {P::ScrollUpdate, -100, 60}} << true
            << std::vector<int>{};
        // The 20 points before the lift are too few, and the 300 of momentum must not be added to
        // them.
        QTest::newRow("momentum after the fingers lift never steps")
            << std::vector<Scripted>{{P::ScrollBegin, 0, 0},
                                     {P::ScrollUpdate, -20, 0},
                                     {P::ScrollEnd, 0, 0},
                                     {P::ScrollMomentum, -300, 0}}
            << true << std::vector<int>{};
        // Where the gesture began decides, not where the later events fall.
        QTest::newRow("begun outside the calendar, moved over it")
            << std::vector<Scripted>{{P::ScrollBegin, 0, 0, 0, false},
                                     {P::ScrollUpdate, -100, 0, 0, true}}
            << true << std::vector<int>{};
        // The second step needs the new begin to clear the first gesture's distance and its
        // already stepped mark.
        QTest::newRow("two gestures, two steps") << std::vector<Scripted>{{P::ScrollBegin, 0, 0},
                                                                          {P::ScrollUpdate, -70, 0},
                                                                          {P::ScrollEnd, 0, 0},
                                                                          {P::ScrollBegin, 0, 0},
                                                                          {P::ScrollUpdate, 70, 0}}
                                                 << true << std::vector<int>{1, -1};
        // 240 points within 10 ms are far past the threshold, so the kind of device decides.
        QTest::newRow("a mouse wheel never steps")
            << std::vector<Scripted>{{P::NoScrollPhase, -120, 0, 0},
                                     {P::NoScrollPhase, -120, 0, 10}}
            << false << std::vector<int>{};
        // The second event brings the distance to 80 and steps. The last, 160 ms after the third,
        // gives no step whether it joins the gesture or starts its own with 40.
        QTest::newRow("X11: unphased touchpad events close together are one gesture")
            << std::vector<Scripted>{{P::NoScrollPhase, -40, 0, 1000},
                                     {P::NoScrollPhase, -40, 0, 1020},
                                     {P::NoScrollPhase, -40, 0, 1040},
                                     {P::NoScrollPhase, -40, 0, 1200}}
            << true << std::vector<int>{1};
        // The 280 ms gap splits the four events into two pairs of 80 points, each with its own
        // step.
        QTest::newRow("X11: a pause starts a new gesture")
            << std::vector<Scripted>{{P::NoScrollPhase, -40, 0, 1000},
                                     {P::NoScrollPhase, -40, 0, 1020},
                                     {P::NoScrollPhase, -40, 0, 1300},
                                     {P::NoScrollPhase, -40, 0, 1320}}
            << true << std::vector<int>{1, 1};
        // Joined, 40 and 30 would make 70 and step; the 300 ms gap keeps them apart.
        QTest::newRow("X11: 40 + 20 after a pause do not add up")
            << std::vector<Scripted>{{P::NoScrollPhase, -40, 0, 1000},
                                     {P::NoScrollPhase, -30, 0, 1300}}
            << true << std::vector<int>{};
    }

    void recognisesOneStepPerGesture() {
        QFETCH(std::vector<Scripted>, script);
        QFETCH(bool, touchpad);
        QFETCH(std::vector<int>, steps);
        QCOMPARE(run(script, touchpad), steps);
    }

    // The item watches its window's wheel events, never takes them, and steps only for
    // gestures that begin over it.
    void theItemStepsForSwipesOverItAndLetsEventsThrough() {
        QQuickWindow window;
        window.resize(400, 300);
        // Declared after the window so that it is destroyed first, before the content item that is
        // its parent.
        TrackpadSwipe area(window.contentItem());
        // Covers the left half of the window, so x = 100 is over it and x = 300 is not.
        area.setSize(QSizeF(200, 300));
        QSignalSpy steps(&area, &TrackpadSwipe::stepped);

        auto send = [&](QPointF at, QPoint pixels, Qt::ScrollPhase phase, ulong time) {
            const auto event = wheel(at, pixels, phase, touchpad(), time);
            // Delivered before the call returns, so the spy can be read straight away without an
            // event loop.
            QCoreApplication::sendEvent(&window, event.get());
        };
        send({100, 100}, {}, Qt::ScrollBegin, 1);
        send({100, 100}, {-70, 0}, Qt::ScrollUpdate, 2);
        send({100, 100}, {-70, 0}, Qt::ScrollUpdate, 3);
        QCOMPARE(steps.count(), 1);
        QCOMPARE(steps.at(0).at(0).toInt(), 1);

        // 90 points over the area would be enough, but the gesture began to its right.
        send({300, 100}, {}, Qt::ScrollBegin, 10);
        send({100, 100}, {-90, 0}, Qt::ScrollUpdate, 11);
        QCOMPARE(steps.count(), 1);
    }

    void readsAngleDeltasWhereThereAreNoPixels() {
        const auto event = wheel({0, 0}, {}, Qt::NoScrollPhase, touchpad(), 5, {-120, 0});
        const WheelSample sample = sampleOf(*event, true);
        QVERIFY(sample.fromTouchpad);
        // An angle delta of 120, one notch of a common wheel, counts as 20 points.
        QCOMPARE(sample.delta, QPointF(-20, 0));
        QCOMPARE(sample.time, 5);
    }

    void pinchScalesFromItsStartWithinTheRange_data() {
        QTest::addColumn<QList<double>>("magnifications");
        QTest::addColumn<QList<double>>("values");
        // From 52, 4 gives 208, held at 150; 0.5 gives 26 and 1 gives 52. Scaling the latest value
        // instead would make the second 75.
        QTest::newRow("past the top, past the bottom, back to the start")
            << QList<double>{4, 0.5, 1} << QList<double>{150, 26, 52};
        QTest::newRow("inside the range") << QList<double>{1.5, 2} << QList<double>{78, 104};
    }

    void pinchScalesFromItsStartWithinTheRange() {
        QFETCH(QList<double>, magnifications);
        QFETCH(QList<double>, values);
        PinchScaler scaler;
        scaler.setRange(26, 150);
        double value = 52;
        for (int index = 0; index < magnifications.size(); ++index) {
            const auto scaled = scaler.scaled(value, magnifications[index]);
            QVERIFY(scaled);
            // Fed back as the current value, yet the scaler must go on from the one it got when
            // the pinch began.
            value = *scaled;
            QCOMPARE(value, values[index]);
        }
    }

    void aSecondPinchStartsFromTheValueTheFirstLeft() {
        PinchScaler scaler;
        scaler.setRange(26, 150);
        QCOMPARE(*scaler.scaled(52, 2), 104.0);
        // Ends the first pinch; were its start kept, the next call would give 52 * 1.25 = 65.
        scaler.end();
        QCOMPARE(*scaler.scaled(104, 1.25), 130.0);
    }

    void magnificationsBelowTheMinimumChangeAreNotReported() {
        PinchScaler scaler;
        scaler.setRange(26, 150);
        QVERIFY(scaler.scaled(52, 1.5));
        // A change of 0.005 from 1.5 yields no value, while 1.52 is far enough to yield one again.
        QVERIFY(!scaler.scaled(52, 1.505));
        QVERIFY(scaler.scaled(52, 1.52));
    }
};

DAYBROOK_TEST(TrackpadSwipeTest)
#include "TrackpadSwipeTest.moc"
