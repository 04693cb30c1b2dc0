/*
 * Recognises horizontal two-finger swipes from the wheel events of a window. The item filters its
 * window's events, turns each wheel event into a sample and feeds it to a recogniser that adds up
 * the travel of one gesture. The running state belongs to one window and starts afresh when the
 * item moves to another.
 */
#include "shell/TrackpadSwipe.h"

#include <cmath>

#include <QPointingDevice>
#include <QQuickWindow>
#include <QWheelEvent>

namespace daybrook {
namespace {

constexpr double kPointsPerNotch = 20;
constexpr double kAnglePerNotch = 120;

}  // namespace

int recogniseSwipe(SwipeState& state, const WheelSample& sample) {
    bool began = sample.phase == Qt::ScrollBegin;
    bool changed = sample.phase == Qt::ScrollUpdate;
    if (sample.phase == Qt::NoScrollPhase) {
        if (!sample.fromTouchpad) {
            return 0;
        }
        // The pause is measured from the previous event, not from the gesture's start: events at
        // 0, 100 and 280 ms make two gestures, as 180 exceeds 175.
        began = !state.lastUnphased || sample.time - *state.lastUnphased > kGesturePauseMs;
        changed = !began;
        state.lastUnphased = sample.time;
    }
    if (began) {
        state.dx = 0;
        state.dy = 0;
        // Marking an outside start as fired silences the whole gesture, even if the pointer enters
        // the area later.
        state.fired = !sample.insideArea;
    }
    if (!began && !changed) {
        return 0;
    }
    state.dx += sample.delta.x();
    state.dy += sample.delta.y();
    // Both limits are strict: travel of -61 by 30 steps, while -61 by 31 does not, since 61 is
    // below 62.
    if (state.fired || std::abs(state.dx) <= kSwipeDistance ||
        std::abs(state.dx) <= 2 * std::abs(state.dy)) {
        return 0;
    }
    state.fired = true;
    return state.dx < 0 ? 1 : -1;
}

WheelSample sampleOf(const QWheelEvent& event, bool insideArea) {
    WheelSample sample;
    sample.phase = event.phase();
    const QPointingDevice* device = event.pointingDevice();
    sample.fromTouchpad = device && device->type() == QInputDevice::DeviceType::TouchPad;
    // An angle of 30 counts as 5 points.
    sample.delta = !event.pixelDelta().isNull()
                       ? QPointF(event.pixelDelta())
                       : QPointF(event.angleDelta()) * (kPointsPerNotch / kAnglePerNotch);
    sample.time = static_cast<qint64>(event.timestamp());
    sample.insideArea = insideArea;
    return sample;
}

TrackpadSwipe::TrackpadSwipe(QQuickItem* parent) : QQuickItem(parent) {
    // The scene change of a parent given here came before this class could hear it.
    watch(window());
}

TrackpadSwipe::~TrackpadSwipe() {
    watch(nullptr);
}

void TrackpadSwipe::itemChange(ItemChange change, const ItemChangeData& data) {
    if (change == ItemSceneChange) {
        watch(data.window);
    }
    QQuickItem::itemChange(change, data);
}

void TrackpadSwipe::watch(QQuickWindow* window) {
    if (watched_ == window) {
        return;
    }
    if (watched_) {
        watched_->removeEventFilter(this);
    }
    // A half-finished gesture must not carry over to the new window.
    watched_ = window;
    state_ = SwipeState();
    if (window) {
        window->installEventFilter(this);
    }
}

bool TrackpadSwipe::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watched_ && event->type() == QEvent::Wheel) {
        const auto& wheel = static_cast<const QWheelEvent&>(*event);
        // Only the sample that begins a gesture uses this; a hidden item counts as outside.
        const bool inside = isVisible() && contains(mapFromScene(wheel.position()));
        if (const int step = recogniseSwipe(state_, sampleOf(wheel, inside)); step != 0) {
            Q_EMIT stepped(step);
        }
    }
    return false;
}

}  // namespace daybrook
