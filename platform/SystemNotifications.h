#pragma once

#include <QObject>
#include <QTimer>

#include "days/DayKey.h"

namespace daybrook {

class Clock;

// Tells when the local calendar day has changed. A timer is armed for the next local
// midnight; it is re-armed at least every few minutes so that a wake from sleep or a change
// of the clock or the zone is noticed soon after, and it tells only of a real change of day.
class DayChangeNotifier : public QObject {
    Q_OBJECT
public:
    explicit DayChangeNotifier(const Clock& clock, QObject* parent = nullptr);

    // Milliseconds from the instant to the next midnight in the device's zone.
    static qint64 millisecondsToNextMidnight(Instant now);

Q_SIGNALS:
    void dayChanged();

private:
    void arm();
    void timerFired();

    const Clock& clock_;
    DayKey seenDay_;
    QTimer timer_;
};

// Tells when the system's locale has changed (the application receives QEvent::LocaleChange).
class LocaleChangeNotifier : public QObject {
    Q_OBJECT
public:
    explicit LocaleChangeNotifier(QObject* parent = nullptr);

Q_SIGNALS:
    void localeChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace daybrook
