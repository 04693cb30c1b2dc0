/*
 * Converts between day-key text and instants in the model's calendar, giving nullopt for text that
 * does not parse as a day.
 */
#include "model/AppModel.h"

namespace daybrook {

std::optional<Instant> AppModel::dateOfKey(const QString& dayKey) const {
    const std::optional<DayKey> day = DayKey::parse(dayKey.toStdString());
    if (!day) {
        return std::nullopt;
    }
    return day->date(calendar());
}

QString AppModel::keyOf(Instant date) const {
    return QString::fromStdString(DayKey(date, calendar()).description());
}

}  // namespace daybrook
