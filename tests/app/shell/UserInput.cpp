/*
 * Turns the gestures a test asks for into Qt events aimed at a window. Mouse buttons, moves and
 * keys go through QTest, while wheel and input-method events are built here and delivered with
 * sendEvent(). The wheel gestures share wheelTime_, a made-up clock that only runs forward: a
 * gesture first jumps it past a pause, then sendWheel() advances it a little for each event. Calls
 * made on one object therefore give wheel events with rising timestamps, whatever the real time
 * between them.
 */
#include "UserInput.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QQuickWindow>
#include <QTest>
#include <QWheelEvent>

namespace daybrook::exercise {

namespace {

constexpr int kAngleOfNotch = 120;
constexpr int kWheelStepMs = 16;
// Longer than any pause that would still join two scrolls into one gesture.
constexpr int kPauseBetweenGestures = 400;

}  // namespace

void UserInput::click(QQuickWindow& window, QPoint at, Qt::MouseButton button,
                      Qt::KeyboardModifiers modifiers) {
    QTest::mouseClick(&window, button, modifiers, at);
}

void UserInput::doubleClick(QQuickWindow& window, QPoint at) {
    QTest::mouseDClick(&window, Qt::LeftButton, {}, at);
}

// The moves lie on a straight line: from (0,0) to (100,0) in 4 steps they land on x = 25, 50, 75
// and 100. The last move is already at the end point, so the release brings no jump. With steps of
// 0 or less there is only a press and a release.
void UserInput::drag(QQuickWindow& window, QPoint from, QPoint to, int steps) {
    QTest::mousePress(&window, Qt::LeftButton, {}, from);
    for (int step = 1; step <= steps; ++step) {
        QTest::mouseMove(&window, from + (to - from) * step / steps, 10);
    }
    QTest::mouseRelease(&window, Qt::LeftButton, {}, to);
}

void UserInput::wheelNotches(QQuickWindow& window, QPoint at, int notches, bool horizontal) {
    // The first gesture of a fresh object moves the clock from 1000 to 1400, so its first notch is
    // stamped 1416 and the second 1432.
    wheelTime_ += kPauseBetweenGestures;
    const int direction = notches < 0 ? -1 : 1;
    for (int notch = 0; notch < std::abs(notches); ++notch) {
        const QPoint angle = horizontal ? QPoint(direction * kAngleOfNotch, 0)
                                        : QPoint(0, direction * kAngleOfNotch);
        sendWheel(window, at, QPoint(), angle, Qt::NoScrollPhase);
        QTest::qWait(kWheelStepMs);
    }
}

void UserInput::touchpadScroll(QQuickWindow& window, QPoint at, QPoint pixels, int steps) {
    wheelTime_ += kPauseBetweenGestures;
    // The division rounds to whole pixels, so the steps may not add up to the full distance: 100
    // pixels in 3 steps scroll 33 each, 99 in all. std::max keeps a step count of 0 from dividing
    // by zero.
    const QPoint step = pixels / std::max(1, steps);
    sendWheel(window, at, QPoint(), QPoint(), Qt::ScrollBegin);
    for (int index = 0; index < steps; ++index) {
        sendWheel(window, at, step, step, Qt::ScrollUpdate);
        QTest::qWait(kWheelStepMs);
    }
    sendWheel(window, at, QPoint(), QPoint(), Qt::ScrollEnd);
    // The fingers lifted while moving: the platform goes on with a fading momentum.
    for (int fade = 4; fade > 0; --fade) {
        // Momentum shrinks from four fifths of a step to one fifth: a step of 50 gives 40, 30, 20
        // and 10. No real wait separates these events, only their timestamps.
        sendWheel(window, at, step * fade / 5, step * fade / 5, Qt::ScrollMomentum);
    }
}

void UserInput::sendWheel(QQuickWindow& window, QPoint at, QPoint pixels, QPoint angle,
                          Qt::ScrollPhase phase) {
    wheelTime_ += kWheelStepMs;
    QWheelEvent event(at, window.mapToGlobal(at), pixels, angle, Qt::NoButton, Qt::NoModifier,
                      phase, false);
    event.setTimestamp(wheelTime_);
    QGuiApplication::sendEvent(&window, &event);
}

void UserInput::key(QQuickWindow& window, const QKeySequence& keys) {
    if (keys.isEmpty()) {
        return;
    }
    // Only the first combination of a sequence is pressed; later chords are ignored.
    const QKeyCombination combination = keys[0];
    QTest::keyClick(&window, combination.key(), combination.keyboardModifiers());
}

void UserInput::typeKeys(QQuickWindow& window, const QString& text) {
    for (const QChar character : text) {
        QTest::keyClick(&window, character.toLatin1());
    }
}

bool UserInput::compose(const QString& text) {
    // The text goes to whatever object has the focus in the application, so the field must be
    // focused before the call.
    QObject* focused = QGuiApplication::focusObject();
    if (!focused) {
        return false;
    }
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QGuiApplication::sendEvent(focused, &query);
    if (!query.value(Qt::ImEnabled).toBool()) {
        return false;
    }
    // The preedit first, as a Japanese input method shows the reading before committing it.
    QInputMethodEvent preedit(text, {});
    QGuiApplication::sendEvent(focused, &preedit);
    QInputMethodEvent commit;
    // This event carries an empty preedit, so the text shown as being composed is replaced by the
    // committed text and does not stay beside it.
    commit.setCommitString(text);
    QGuiApplication::sendEvent(focused, &commit);
    return true;
}

void UserInput::paste(QQuickWindow& window, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    key(window, QKeySequence(QKeySequence::Paste));
}

}  // namespace daybrook::exercise
