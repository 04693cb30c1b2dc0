#include "events/EventHub.h"
#include "model/AppModel.h"

namespace daybrook {

void AppModel::copyOccurrence(const QString& occurrenceID) const {
    if (const std::optional<Occurrence> occurrence =
            events_->occurrence(occurrenceID.toStdString())) {
        copyToPasteboard(texts_->copyText(*occurrence));
    }
}

}  // namespace daybrook
