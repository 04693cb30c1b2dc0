/*
 * Provides the items, swatches and commands of an occurrence's context menu from separately set
 * parts. The EventHub is the source of the occurrence, which is looked up by its stored ID on each
 * use rather than kept. Changes of the hub or the ID, and the hub's own signals, end in refresh(),
 * which reports whether editability flipped and that the rest should be read again. Commands that
 * open a page also need the panel, and copying needs both text parts.
 */
#include "controls/EventMenuModel.h"

#include "events/EventColorName.h"
#include "events/EventHub.h"
#include "model/CopyTexts.h"
#include "model/DayTexts.h"
#include "model/ModelBinding.h"
#include "model/SchedulingPanel.h"

namespace daybrook {

EventMenuModel::EventMenuModel(QObject* parent) : QObject(parent) {}

// All three conditions must hold: the calendar is known, it is writable and the occurrence has no
// invitees.
bool EventMenuModel::isEditable(const EventHub& events, const Occurrence& occurrence) {
    const std::optional<CalendarInfo> calendar = events.calendarInfo(occurrence.calendarID);
    return calendar && calendar->isWritable && !events.hasInvitees(occurrence);
}

// A read-only occurrence gets three items, an editable one eight entries including two separators.
QStringList EventMenuModel::items(bool editable) {
    if (!editable) {
        return {QStringLiteral("showDetails"), QStringLiteral("duplicate"), QStringLiteral("copy")};
    }
    return {QStringLiteral("color"),     QStringLiteral("separator"), QStringLiteral("showDetails"),
            QStringLiteral("edit"),      QStringLiteral("duplicate"), QStringLiteral("copy"),
            QStringLiteral("separator"), QStringLiteral("delete")};
}

EventHub* EventMenuModel::events() const {
    return events_;
}

void EventMenuModel::setEvents(EventHub* events) {
    // A recolouring or a deletion reloads the window; calendars may turn read-only.
    if (!followPart(this, &EventMenuModel::refresh, events_, events, &EventHub::reloadCountChanged,
                    &EventHub::calendarsChanged)) {
        return;
    }
    Q_EMIT eventsChanged();
    refresh();
}

SchedulingPanel* EventMenuModel::panel() const {
    return panel_;
}

// Unlike setEvents(), this and the text setters do not call refresh(), because editability and
// swatches depend only on the hub and the ID.
void EventMenuModel::setPanel(SchedulingPanel* panel) {
    if (rebindPart(this, panel_, panel)) {
        Q_EMIT panelChanged();
    }
}

DayTexts* EventMenuModel::texts() const {
    return texts_;
}

void EventMenuModel::setTexts(DayTexts* texts) {
    if (rebindPart(this, texts_, texts)) {
        Q_EMIT textsChanged();
    }
}

CopyTexts* EventMenuModel::copyTexts() const {
    return copyTexts_;
}

void EventMenuModel::setCopyTexts(CopyTexts* copyTexts) {
    if (rebindPart(this, copyTexts_, copyTexts)) {
        Q_EMIT copyTextsChanged();
    }
}

void EventMenuModel::setOccurrenceID(const QString& id) {
    if (occurrenceID_ == id) {
        return;
    }
    // The ID is stored before any signal goes out, so a handler that reads back already gets the
    // new occurrence.
    occurrenceID_ = id;
    Q_EMIT occurrenceIDChanged();
    refresh();
}

void EventMenuModel::refresh() {
    // The value is computed once and stored before editableChanged, so a handler that triggers
    // refresh() again does not see the same flip twice.
    const bool isEditable = editable();
    if (isEditable != wasEditable_) {
        wasEditable_ = isEditable;
        Q_EMIT editableChanged();
    }
    Q_EMIT changed();
}

// Empty in three cases: no hub, no ID, or an ID the hub does not find.
std::optional<Occurrence> EventMenuModel::occurrence() const {
    if (!events_ || occurrenceID_.isEmpty()) {
        return std::nullopt;
    }
    return events_->occurrence(occurrenceID_.toStdString());
}

bool EventMenuModel::editable() const {
    const std::optional<Occurrence> shown = occurrence();
    // events_ is known to be set once an occurrence was found, so the hub needs no check of its
    // own here or in the commands.
    return shown && isEditable(*events_, *shown);
}

QVariantList EventMenuModel::swatchesFor(const std::optional<CalendarInfo>& calendar) {
    // Index 4 is read without a size check, so shortening the palette below five colours would
    // break the fallback for an unknown calendar.
    const EventColor calendarColor = calendar ? calendar->color : EventColor::palette()[4];
    // The calendar's own colour comes first, under an empty value; selectedSwatch() and
    // chooseColor() both depend on that place and that value.
    QVariantList list{
        QVariantMap{{QStringLiteral("value"), QString()},
                    {QStringLiteral("title"), tr("Calendar Color")},
                    {QStringLiteral("color"), EventColorName::drawnColor(calendarColor)}}};
    for (const EventColor& color : EventColor::palette()) {
        list.append(
            QVariantMap{{QStringLiteral("value"), QString::fromStdString(color.name())},
                        {QStringLiteral("title"), EventColorName::displayName(color.name())},
                        {QStringLiteral("color"), EventColorName::drawnColor(color)}});
    }
    return list;
}

QVariantList EventMenuModel::swatches() const {
    const std::optional<Occurrence> shown = occurrence();
    if (!shown) {
        return {};
    }
    return swatchesFor(events_->calendarInfo(shown->calendarID));
}

int EventMenuModel::selectedSwatch() const {
    const std::optional<Occurrence> shown = occurrence();
    if (!shown || !shown->color) {
        // No occurrence and no own colour both select the first swatch.
        return 0;
    }
    const std::vector<EventColor>& palette = EventColor::palette();
    for (std::size_t index = 0; index < palette.size(); ++index) {
        if (palette[index].name() == shown->color->name()) {
            // The added 1 skips the calendar swatch, so the first palette colour is 1. Colours are
            // matched by name.
            return static_cast<int>(index) + 1;
        }
    }
    return -1;
}

void EventMenuModel::showDetails() {
    if (panel_ && occurrence()) {
        panel_->openEditor(EditorPage::event(occurrenceID_.toStdString()));
    }
}

void EventMenuModel::edit() {
    if (panel_ && occurrence()) {
        panel_->openEditor(
            EditorPage::eventEditor(EventEditorTarget::edit(occurrenceID_.toStdString())));
    }
}

void EventMenuModel::duplicate() {
    if (panel_ && occurrence()) {
        // Clearing comes first so that the page opens with no days left from an earlier pick.
        panel_->setDuplicateTargets({});
        panel_->openEditor(EditorPage::duplicateDates(occurrenceID_.toStdString()));
    }
}

void EventMenuModel::copy() {
    // The parts are checked before the lookup, so nothing is copied unless both are set.
    if (!copyTexts_ || !texts_) {
        return;
    }
    if (const std::optional<Occurrence> shown = occurrence()) {
        copyTexts_->copyToPasteboard(texts_->copyText(*shown));
    }
}

void EventMenuModel::requestDelete() {
    if (std::optional<Occurrence> shown = occurrence()) {
        // This only marks the occurrence as pending deletion in the hub. The local copy is moved,
        // so it must not be read afterwards.
        events_->setPendingDeletion(std::move(shown));
    }
}

void EventMenuModel::chooseColor(const QString& value) {
    const std::optional<Occurrence> shown = occurrence();
    if (!shown) {
        return;
    }
    // The colour stays unset for an empty value, which passes "no own colour" to the hub. Other
    // text becomes an EventColor without being compared with the palette, and such a colour would
    // make selectedSwatch() return -1.
    std::optional<EventColor> color;
    if (!value.isEmpty()) {
        color = EventColor(value.toStdString());
    }
    events_->setColor(color, *shown);
}

}  // namespace daybrook
