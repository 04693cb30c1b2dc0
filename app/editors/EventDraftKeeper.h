#pragma once

#include <optional>
#include <vector>

#include <QObject>

#include "days/DayKey.h"
#include "events/EventDraft.h"
#include "model/PanelContent.h"

namespace daybrook {

class SchedulingPanel;

// What was written in the event editor while its page goes away, with the scheduling column or
// under a page opened over it: the page made when the editor shows again takes it back. One
// per scheduling panel, made on first need; it forgets the draft once the panel neither shows
// that editor nor waits to return to it.
class EventDraftKeeper : public QObject {
    Q_OBJECT

public:
    struct Kept {
        EventEditorTarget target;
        EventDraft draft;
        std::vector<DayKey> skippedDays;
        // The draft as the editor first made it, before the user changed anything.
        EventDraft original;
    };

    static EventDraftKeeper& of(SchedulingPanel& panel);

    void keep(Kept kept);
    // The draft kept for the target, if any.
    std::optional<Kept> kept(const EventEditorTarget& target) const;
    // Whether an event is being written that differs from what its editor started with.
    bool holdsUnsavedDraft() const;

private:
    explicit EventDraftKeeper(SchedulingPanel& panel);
    void forgetUnlessShown();

    SchedulingPanel& panel_;
    std::optional<Kept> kept_;
};

}  // namespace daybrook
