/*
 * Holds at most one event draft for a scheduling panel, so that a later page of the same editor
 * can resume it. keep takes a draft while the panel's content is that target's editor, and each
 * panelChanged drops it once that editor is neither shown nor waiting under the current page.
 */
#include "editors/EventDraftKeeper.h"

#include "model/SchedulingPanel.h"

namespace daybrook {

namespace {

bool isEditorFor(const EditorPage* page, const EventEditorTarget& target) {
    const auto* editor = page ? std::get_if<EditorPage::EventEditor>(&page->value) : nullptr;
    return editor && editor->target == target;
}

bool showsEditorFor(const SchedulingPanel& panel, const EventEditorTarget& target) {
    return isEditorFor(panel.content().asEditor(), target);
}

bool awaitsEditorFor(const SchedulingPanel& panel, const EventEditorTarget& target) {
    return showsEditorFor(panel, target) || isEditorFor(panel.editorUnderPage(), target);
}

}  // namespace

EventDraftKeeper::EventDraftKeeper(SchedulingPanel& panel) : QObject(&panel), panel_(panel) {
    connect(&panel, &SchedulingPanel::panelChanged, this, &EventDraftKeeper::forgetUnlessShown);
}

EventDraftKeeper& EventDraftKeeper::of(SchedulingPanel& panel) {
    // The keeper is a direct QObject child of the panel, so later calls find it here and it is
    // deleted with the panel.
    if (auto* keeper = panel.findChild<EventDraftKeeper*>(QString(), Qt::FindDirectChildrenOnly)) {
        return *keeper;
    }
    return *new EventDraftKeeper(panel);
}

void EventDraftKeeper::keep(Kept kept) {
    // A page whose editor is no longer the panel's content cannot replace what is kept.
    if (showsEditorFor(panel_, kept.target)) {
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
    if (kept_ && !awaitsEditorFor(panel_, kept_->target)) {
        kept_.reset();
    }
}

}  // namespace daybrook
