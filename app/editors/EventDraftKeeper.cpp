#include "editors/EventDraftKeeper.h"

#include "model/AppModel.h"

namespace daybrook {

namespace {

bool isEditorFor(const EditorPage* page, const EventEditorTarget& target) {
    const auto* editor = page ? std::get_if<EditorPage::EventEditor>(&page->value) : nullptr;
    return editor && editor->target == target;
}

bool showsEditorFor(const AppModel& model, const EventEditorTarget& target) {
    return isEditorFor(model.panel()->content().asEditor(), target);
}

bool awaitsEditorFor(const AppModel& model, const EventEditorTarget& target) {
    return showsEditorFor(model, target) || isEditorFor(model.panel()->editorUnderPage(), target);
}

}  // namespace

EventDraftKeeper::EventDraftKeeper(AppModel& model) : QObject(&model), model_(model) {
    connect(model.panel(), &SchedulingPanel::panelChanged, this,
            &EventDraftKeeper::forgetUnlessShown);
}

EventDraftKeeper& EventDraftKeeper::of(AppModel& model) {
    if (auto* keeper = model.findChild<EventDraftKeeper*>(QString(), Qt::FindDirectChildrenOnly)) {
        return *keeper;
    }
    return *new EventDraftKeeper(model);
}

void EventDraftKeeper::keep(Kept kept) {
    if (showsEditorFor(model_, kept.target)) {
        kept_ = std::move(kept);
    }
}

std::optional<EventDraftKeeper::Kept> EventDraftKeeper::kept(
    const EventEditorTarget& target) const {
    if (!kept_ || !(kept_->target == target)) {
        return std::nullopt;
    }
    return kept_;
}

bool EventDraftKeeper::holdsUnsavedDraft() const {
    return kept_ && !(kept_->draft == kept_->original);
}

void EventDraftKeeper::forgetUnlessShown() {
    if (kept_ && !awaitsEditorFor(model_, kept_->target)) {
        kept_.reset();
    }
}

}  // namespace daybrook
