#include "model/AppModel.h"

namespace daybrook {

void AppModel::setBaseZone(std::optional<std::string> id) {
    std::optional<std::string> base;
    if (id && *id != calendar().zone().identifier()) {
        for (const Zone& zone : zoneList_.zones(calendar().zone())) {
            if (zone.identifier() == *id) {
                base = id;
                break;
            }
        }
    }
    assign(baseZoneID_, std::move(base), &AppModel::baseZoneIDChanged);
    setReadsSecondOccurrence(false);
}

void AppModel::setReadsSecondOccurrence(bool reads) {
    assign(readsSecondOccurrence_, reads, &AppModel::readsSecondOccurrenceChanged);
}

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

QString AppModel::baseZoneIDText() const {
    return baseZoneID_ ? QString::fromStdString(*baseZoneID_) : QString();
}

void AppModel::setBaseZoneID(const QString& id) {
    setBaseZone(id.isEmpty() ? std::nullopt : std::optional<std::string>(id.toStdString()));
}

}  // namespace daybrook
