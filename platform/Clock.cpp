/*
 * Reads the system clock as whole milliseconds since the Unix epoch.
 */
#include "Clock.h"

#include <QDateTime>

namespace daybrook {

Instant SystemClock::now() const {
    return static_cast<Instant>(QDateTime::currentMSecsSinceEpoch());
}

}  // namespace daybrook
