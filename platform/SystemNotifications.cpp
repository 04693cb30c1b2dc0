/*
 * Turns two system conditions into signals. The day notifier keeps the last day it saw and
 * compares it whenever its single-shot timer fires, then arms the timer again; the locale notifier
 * watches the application object's events.
 */
#include "SystemNotifications.h"

#include <algorithm>

#include <QCoreApplication>
#include <QEvent>

#include "Clock.h"
#include "SystemCalendar.h"

namespace daybrook {

namespace {

// Sleep stops the timer's clock, so the timer never waits longer than this.
constexpr qint64 kLongestWaitMilliseconds = 5 * 60 * 1000;
// Fires just past midnight, never just before it.
constexpr qint64 kSlackMilliseconds = 250;

DayKey localDay(Instant at) {
    return DayKey(at, currentCalendar());
}

}  // namespace

DayChangeNotifier::DayChangeNotifier(const Clock& clock, QObject* parent)
    : QObject(parent), clock_(clock), seenDay_(localDay(clock.now())) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &DayChangeNotifier::timerFired);
    arm();
}

qint64 DayChangeNotifier::millisecondsToNextMidnight(Instant now) {
    const Calendar calendar = currentCalendar();
    const Instant today = calendar.startOfDay(now);
    // Adding a calendar day, not 24 hours, keeps the wait right when a clock change makes the day
    // 23 or 25 hours long.
    const Instant tomorrow =
        calendar.adding(Calendar::Unit::day, 1, today).value_or(now + kMillisecondsPerDay);
    return std::max<qint64>(0, static_cast<qint64>(tomorrow - now));
}

void DayChangeNotifier::arm() {
    const qint64 wait = millisecondsToNextMidnight(clock_.now()) + kSlackMilliseconds;
    // The cap also keeps the value within int: at most 300000.
    timer_.start(static_cast<int>(std::min(wait, kLongestWaitMilliseconds)));
}

void DayChangeNotifier::timerFired() {
    const DayKey day = localDay(clock_.now());
    const bool changed = day != seenDay_;
    // The new day is stored and the timer armed before the signal goes out, so slots run against
    // finished state.
    seenDay_ = day;
    arm();
    if (changed) {
        Q_EMIT dayChanged();
    }
}

LocaleChangeNotifier::LocaleChangeNotifier(QObject* parent) : QObject(parent) {
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->installEventFilter(this);
    }
}

bool LocaleChangeNotifier::eventFilter(QObject* watched, QEvent* event) {
    if (watched == QCoreApplication::instance() && event->type() == QEvent::LocaleChange) {
        Q_EMIT localeChanged();
    }
    // False lets the event travel on to its receiver.
    return false;
}

}  // namespace daybrook
