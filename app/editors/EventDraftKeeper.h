#pragma once

#include <optional>
#include <vector>

#include <QObject>

#include "days/DayKey.h"
#include "events/EventDraft.h"
#include "model/PanelContent.h"

namespace daybrook {

class AppModel;

// What was written in the event editor while its page goes away with the scheduling column:
// the page made when the column shows again takes it back. One per model, made on first
// need; it forgets the draft once the panel shows anything but that editor.
class EventDraftKeeper : public QObject {
    Q_OBJECT

public:
    struct Kept {
        EventEditorTarget target;
        EventDraft draft;
        std::vector<DayKey> skippedDays;
    };

    static EventDraftKeeper& of(AppModel& model);

    void keep(Kept kept);
    // The draft kept for the target, if any.
    std::optional<Kept> kept(const EventEditorTarget& target) const;

private:
    explicit EventDraftKeeper(AppModel& model);
    void forgetUnlessShown();

    AppModel& model_;
    std::optional<Kept> kept_;
};

}  // namespace daybrook
