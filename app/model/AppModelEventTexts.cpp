#include "events/EventHub.h"
#include "model/AppModel.h"

namespace daybrook {

void AppModel::open(const Occurrence& occurrence, const std::optional<DayKey>& day) {
    if (!isPickingDuplicateDates()) {
        openEditor(EditorPage::event(occurrence.id));
        return;
    }
    if (const std::optional<Instant> date = day.value_or(occurrence.days.first).date(calendar())) {
        toggleDuplicateTarget(*date);
    }
}

void AppModel::open(const QString& occurrenceID, const QString& dayKey) {
    const std::optional<Occurrence> occurrence = events_->occurrence(occurrenceID.toStdString());
    if (!occurrence) {
        return;
    }
    if (dayKey.isEmpty()) {
        open(*occurrence, std::nullopt);
    } else if (const std::optional<DayKey> day = DayKey::parse(dayKey.toStdString())) {
        open(*occurrence, day);
    } else if (!isPickingDuplicateDates()) {
        open(*occurrence, std::nullopt);
    }
}

void AppModel::copyOccurrence(const QString& occurrenceID) const {
    if (const std::optional<Occurrence> occurrence =
            events_->occurrence(occurrenceID.toStdString())) {
        copyToPasteboard(texts_->copyText(*occurrence));
    }
}

}  // namespace daybrook
