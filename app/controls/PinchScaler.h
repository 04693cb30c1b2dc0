#pragma once

#include <optional>

#include <QtQml/qqmlregistration.h>
#include <QObject>

namespace daybrook {

// Scales a value by a pinch, always from the value the pinch began with, kept within
// [minimum, maximum]: past a bound the value rests there and follows again on the way back.
class PinchScaler : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double minimum MEMBER minimum_ NOTIFY rangeChanged)
    Q_PROPERTY(double maximum MEMBER maximum_ NOTIFY rangeChanged)

public:
    // Changes of the magnification smaller than this are not reported.
    static constexpr double kMinimumScaleDelta = 0.01;

    explicit PinchScaler(QObject* parent = nullptr);

    // The value for the magnification, the pinch having found `current` when it began; none
    // when the magnification moved less than the minimum since the last report.
    std::optional<double> scaled(double current, double magnification);
    // Reports the new value through valueScaled when there is one.
    Q_INVOKABLE void change(double current, double magnification);
    // The pinch ended: the next one starts from the value it finds.
    Q_INVOKABLE void end();

    void setRange(double minimum, double maximum);

Q_SIGNALS:
    void rangeChanged();
    void valueScaled(double value);

private:
    double minimum_ = 0;
    double maximum_ = 0;
    std::optional<double> base_;
    std::optional<double> lastMagnification_;
};

}  // namespace daybrook
