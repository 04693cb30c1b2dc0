/*
 * Presents the deletion request held by the event hub and carries out the choice made. The request
 * is not stored here: title, message and choices are worked out from the hub's pending deletion at
 * each read, so clearing it there ends the presentation. choose() turns an index back into one of
 * the offered choices and hands it to confirm(), whose failure text is kept until the pending
 * deletion changes or a later choice replaces it.
 */
#include "agenda/EventDeletionModel.h"

#include "events/EventHub.h"
#include "events/FailureText.h"
#include "model/ModelBinding.h"
#include "model/SchedulingPanel.h"

namespace daybrook {

namespace {

// pending() returns a reference, so it needs an empty value that outlives the call when there is
// no hub.
const std::optional<Occurrence> kNothingPending;

}  // namespace

EventDeletionModel::EventDeletionModel(QObject* parent) : QObject(parent) {}

std::vector<EventDeletionModel::Choice> EventDeletionModel::choices(
    const std::optional<Occurrence>& pending) {
    if (!pending) {
        return {};
    }
    // choose() picks by position, so this order is what an index means: 0 deletes one occurrence
    // of a repeating event, 1 the future ones as well. A single event offers only index 0, with
    // futureEvents true.
    if (pending->isRecurring) {
        return {{tr("Delete Only This Event"), false}, {tr("Delete All Future Events"), true}};
    }
    return {{tr("Delete Event"), true}};
}

bool EventDeletionModel::showsPageAbout(const PanelContent& panel,
                                        const std::string& occurrenceID) {
    const EditorPage* page = panel.asEditor();
    if (!page) {
        return false;
    }
    if (const auto* event = std::get_if<EditorPage::Event>(&page->value)) {
        return event->occurrenceID == occurrenceID;
    }
    if (const auto* dates = std::get_if<EditorPage::DuplicateDates>(&page->value)) {
        return dates->occurrenceID == occurrenceID;
    }
    // Only the Edit and Duplicate targets are matched by occurrence; an editor with another target
    // falls through to false.
    if (const auto* editor = std::get_if<EditorPage::EventEditor>(&page->value)) {
        if (const auto* edit = std::get_if<EventEditorTarget::Edit>(&editor->target.value)) {
            return edit->occurrenceID == occurrenceID;
        }
        if (const auto* copy = std::get_if<EventEditorTarget::Duplicate>(&editor->target.value)) {
            return copy->occurrenceID == occurrenceID;
        }
    }
    return false;
}

std::optional<QString> EventDeletionModel::confirm(EventHub& events, SchedulingPanel& panel,
                                                   const Occurrence& occurrence,
                                                   bool futureEvents) {
    // Returning early on failure leaves both the panel and the pending deletion as they were, so
    // the user can choose again.
    if (const EventResult<> deleted = events.deleteOccurrence(occurrence, futureEvents); !deleted) {
        // Told here, where the user asked, rather than later on another page.
        const QString failure = deleted.error().isTold() ? FailureText::of(deleted.error())
                                                         : tr("The event couldn’t be deleted.");
        events.setLastFailure(std::nullopt);
        return failure;
    }
    if (showsPageAbout(panel.content(), occurrence.id)) {
        panel.show(PanelContent::day());
    }
    events.setPendingDeletion(std::nullopt);
    return std::nullopt;
}

EventHub* EventDeletionModel::events() const {
    return events_;
}

void EventDeletionModel::setEvents(EventHub* events) {
    if (!rebindPart(this, events_, events)) {
        return;
    }
    if (events_) {
        // A new or withdrawn request drops the old failure, which would otherwise show under a
        // different event.
        connect(events_, &EventHub::pendingDeletionChanged, this, [this] {
            failure_.clear();
            Q_EMIT changed();
        });
    }
    Q_EMIT eventsChanged();
    // The title, message, choices and presented all depend on the hub, so they must be read again
    // when it is replaced.
    Q_EMIT changed();
}

SchedulingPanel* EventDeletionModel::panel() const {
    return panel_;
}

void EventDeletionModel::setPanel(SchedulingPanel* panel) {
    if (rebindPart(this, panel_, panel)) {
        Q_EMIT panelChanged();
    }
}

void EventDeletionModel::setActive(bool active) {
    if (isActive_ != active) {
        isActive_ = active;
        Q_EMIT changed();
    }
}

const std::optional<Occurrence>& EventDeletionModel::pending() const {
    return events_ ? events_->pendingDeletion() : kNothingPending;
}

bool EventDeletionModel::presented() const {
    return isActive_ && pending().has_value();
}

QString EventDeletionModel::title() const {
    const std::optional<Occurrence>& occurrence = pending();
    if (!occurrence) {
        return {};
    }
    return occurrence->title.empty() ? tr("New Event") : QString::fromStdString(occurrence->title);
}

QString EventDeletionModel::message() const {
    const std::optional<Occurrence>& occurrence = pending();
    return occurrence && occurrence->isRecurring ? tr("This is a repeating event.") : QString();
}

QVariantList EventDeletionModel::choiceItems() const {
    QVariantList items;
    for (const Choice& choice : choices(pending())) {
        items.append(QVariantMap{{QStringLiteral("title"), choice.title},
                                 {QStringLiteral("futureEvents"), choice.futureEvents}});
    }
    return items;
}

void EventDeletionModel::choose(int index) {
    // Copied because pending() returns a reference, and confirm() resets the pending deletion it
    // refers to.
    const std::optional<Occurrence> occurrence = pending();
    const std::vector<Choice> offered = choices(occurrence);
    // The index comes from QML and may be anything; with nothing pending, offered is empty too.
    if (!occurrence || !panel_ || index < 0 || index >= static_cast<int>(offered.size())) {
        return;
    }
    const bool futureEvents = offered[static_cast<std::size_t>(index)].futureEvents;
    // events_ needs no check of its own: without a hub nothing is pending, and the guard above has
    // returned. Success gives no text, which empties the failure.
    setFailure(confirm(*events_, *panel_, *occurrence, futureEvents).value_or(QString()));
}

void EventDeletionModel::setFailure(QString failure) {
    if (failure != failure_) {
        failure_ = std::move(failure);
        Q_EMIT changed();
    }
}

void EventDeletionModel::dismiss() {
    if (events_) {
        // Cleared at the hub rather than here, since every attachment reads its request from
        // there.
        events_->setPendingDeletion(std::nullopt);
    }
}

}  // namespace daybrook
