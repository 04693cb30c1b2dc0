#include "AppModel.h"

namespace daybrook {

QString AppModel::timeText(const Occurrence& occurrence, const DayKey& day) const {
    const auto minutes = occurrence.minutes(day, calendar_);
    if (occurrence.isAllDay || !occurrence.start || !occurrence.end || !minutes) {
        return tr("All Day");
    }
    // A start at midnight still starts on its day; an end at the next midnight does not end
    // on it.
    const bool startsOnDay = minutes->first > 0 || DayKey(*occurrence.start, calendar_) == day;
    const bool endsOnDay = minutes->second < 1440 || DayKey(*occurrence.end, calendar_) == day;
    const auto time = [this](Instant at) { return textFormats_->date(at, calendar_, "jmm"); };
    if (startsOnDay && endsOnDay) {
        if (*occurrence.start == *occurrence.end) {
            return time(*occurrence.start);
        }
        return time(*occurrence.start) + QStringLiteral(" \u2013 ") + time(*occurrence.end);
    }
    if (startsOnDay) {
        return tr("From %1").arg(time(*occurrence.start));
    }
    if (endsOnDay) {
        return tr("Until %1").arg(time(*occurrence.end));
    }
    return tr("All Day");
}

}  // namespace daybrook
