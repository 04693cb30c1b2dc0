/*
 * Backs the context menu of one calendar occurrence: which items it has, which colour swatches it
 * shows and what its commands do. It stores just the occurrence's ID and looks the occurrence up
 * in the model's EventHub on each use, so a command does nothing once the lookup fails. Changing
 * the model or the ID, or a signal from the hub, leads to refresh(), which tells listeners to read
 * the values again.
 */
#include "controls/EventMenu.h"

#include "events/EventColorName.h"
#include "events/EventHub.h"
#include "model/AppModel.h"
#include "model/ModelBinding.h"

namespace daybrook {

EventMenu::EventMenu(QObject* parent) : QObject(parent) {}

// An occurrence whose calendar is not found counts as not editable, as does one with invitees even
// in a writable calendar.
bool EventMenu::isEditable(const EventHub& events, const Occurrence& occurrence) {
    const std::optional<CalendarInfo> calendar = events.calendarInfo(occurrence.calendarID);
    return calendar && calendar->isWritable && !events.hasInvitees(occurrence);
}

// These are identifiers, not titles. "separator" occurs twice in the editable list, so an entry
// cannot be told apart by its text alone.
QStringList EventMenu::items(bool editable) {
    if (!editable) {
        return {QStringLiteral("showDetails"), QStringLiteral("duplicate"), QStringLiteral("copy")};
    }
    return {QStringLiteral("color"),     QStringLiteral("separator"), QStringLiteral("showDetails"),
            QStringLiteral("edit"),      QStringLiteral("duplicate"), QStringLiteral("copy"),
            QStringLiteral("separator"), QStringLiteral("delete")};
}

QObject* EventMenu::model() const {
    return model_;
}

void EventMenu::setModel(QObject* model) {
    if (!rebindModel(this, model_, model)) {
        return;
    }
    if (model_) {
        // A recolouring or a deletion reloads the window; calendars may turn read-only.
        EventHub* events = model_->events();
        connect(events, &EventHub::reloadCountChanged, this, &EventMenu::refresh);
        connect(events, &EventHub::calendarsChanged, this, &EventMenu::refresh);
    }
    Q_EMIT modelChanged();
    refresh();
}

void EventMenu::setOccurrenceID(const QString& id) {
    if (occurrenceID_ == id) {
        return;
    }
    occurrenceID_ = id;
    Q_EMIT occurrenceIDChanged();
    refresh();
}

// wasEditable_ holds the last announced value, not the current one. Moving from one editable
// occurrence to another therefore sends changed() but not editableChanged().
void EventMenu::refresh() {
    const bool isEditable = editable();
    if (isEditable != wasEditable_) {
        wasEditable_ = isEditable;
        Q_EMIT editableChanged();
    }
    Q_EMIT changed();
}

std::optional<Occurrence> EventMenu::occurrence() const {
    if (!model_ || occurrenceID_.isEmpty()) {
        return std::nullopt;
    }
    return model_->events()->occurrence(occurrenceID_.toStdString());
}

bool EventMenu::editable() const {
    // A found occurrence implies that model_ is set, which is why it can be dereferenced below
    // without a check; the commands rely on this too.
    const std::optional<Occurrence> shown = occurrence();
    return shown && isEditable(*model_->events(), *shown);
}

QVariantList EventMenu::swatchesFor(const std::optional<CalendarInfo>& calendar) {
    // An unknown calendar falls back to the fifth palette colour, so the palette must hold at
    // least five.
    const EventColor calendarColor = calendar ? calendar->color : EventColor::palette()[4];
    // The first swatch has an empty value, which chooseColor() reads as having no colour of its
    // own.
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

QVariantList EventMenu::swatches() const {
    const std::optional<Occurrence> shown = occurrence();
    if (!shown) {
        return {};
    }
    return swatchesFor(model_->events()->calendarInfo(shown->calendarID));
}

// Gives an index into swatches(), where the calendar's colour sits at 0 and shifts the palette by
// one: a match at palette index 2 returns 3. An own colour outside the palette gives -1, so no
// swatch is selected.
int EventMenu::selectedSwatch() const {
    const std::optional<Occurrence> shown = occurrence();
    if (!shown || !shown->color) {
        return 0;
    }
    const std::vector<EventColor>& palette = EventColor::palette();
    for (std::size_t index = 0; index < palette.size(); ++index) {
        if (palette[index].name() == shown->color->name()) {
            return static_cast<int>(index) + 1;
        }
    }
    return -1;
}

void EventMenu::showDetails() {
    if (occurrence()) {
        model_->panel()->openEditor(EditorPage::event(occurrenceID_.toStdString()));
    }
}

void EventMenu::edit() {
    if (occurrence()) {
        model_->panel()->openEditor(
            EditorPage::eventEditor(EventEditorTarget::edit(occurrenceID_.toStdString())));
    }
}

void EventMenu::duplicate() {
    if (occurrence()) {
        // Targets are emptied before the page opens, so days picked for an earlier duplicate are
        // not carried over.
        model_->panel()->setDuplicateTargets({});
        model_->panel()->openEditor(EditorPage::duplicateDates(occurrenceID_.toStdString()));
    }
}

void EventMenu::copy() {
    if (const std::optional<Occurrence> shown = occurrence()) {
        model_->copyTexts()->copyToPasteboard(model_->texts()->copyText(*shown));
    }
}

void EventMenu::requestDelete() {
    // Nothing is deleted here; the occurrence is only handed to the hub as pending. It is not
    // const so that it can be moved.
    if (std::optional<Occurrence> shown = occurrence()) {
        model_->events()->setPendingDeletion(std::move(shown));
    }
}

void EventMenu::chooseColor(const QString& value) {
    const std::optional<Occurrence> shown = occurrence();
    if (!shown) {
        return;
    }
    std::optional<EventColor> color;
    if (!value.isEmpty()) {
        color = EventColor(value.toStdString());
    }
    model_->events()->setColor(color, *shown);
}

}  // namespace daybrook
