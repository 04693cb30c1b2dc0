/*
 * Turns a pinch's running magnification into a value within a range, keeping the starting value
 * until end clears it.
 */
#include "controls/PinchScaler.h"

#include <algorithm>
#include <cmath>

namespace daybrook {

PinchScaler::PinchScaler(QObject* parent) : QObject(parent) {}

void PinchScaler::setRange(double minimum, double maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
    Q_EMIT rangeChanged();
}

std::optional<double> PinchScaler::scaled(double current, double magnification) {
    // Compared with the last accepted magnification, so small moves add up: after 1.0, 1.006 is
    // skipped and 1.012 counts.
    if (lastMagnification_ && std::abs(magnification - *lastMagnification_) < kMinimumScaleDelta) {
        return std::nullopt;
    }
    lastMagnification_ = magnification;
    if (!base_) {
        base_ = current;
    }
    // std::clamp needs ordered bounds; a maximum below the minimum is raised to it.
    return std::clamp(*base_ * magnification, minimum_, std::max(minimum_, maximum_));
}

void PinchScaler::change(double current, double magnification) {
    if (const auto value = scaled(current, magnification)) {
        Q_EMIT valueScaled(*value);
    }
}

void PinchScaler::end() {
    base_.reset();
    lastMagnification_.reset();
}

}  // namespace daybrook
