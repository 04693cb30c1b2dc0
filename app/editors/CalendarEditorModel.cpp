/*
 * Holds the name and colour being edited, apart from the hub until save() is called. An empty
 * calendar id stands for a new calendar. Both setEvents() and setCalendarID() call load(), so the
 * two can be set in either order. Saving and deleting change the hub and then close the page.
 * Export reads the calendar from the hub, so unsaved edits are not in the file, though the
 * proposed file name comes from the edited name.
 */
#include "editors/CalendarEditorModel.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "controls/ColorPaletteRow.h"
#include "events/EventHub.h"
#include "events/ICSDocument.h"
#include "model/CountedText.h"
#include "model/ModelBinding.h"
#include "model/SchedulingPanel.h"

namespace daybrook {

CalendarEditorModel::CalendarEditorModel(QObject* parent) : QObject(parent) {}

EventHub* CalendarEditorModel::events() const {
    return events_;
}

void CalendarEditorModel::setEvents(EventHub* events) {
    // A change in the hub's calendars is passed on as heldChanged and does not call load(), which
    // would overwrite what the user is typing.
    if (!followPart(this, &CalendarEditorModel::heldChanged, events_, events,
                    &EventHub::appCalendarsChanged)) {
        return;
    }
    Q_EMIT eventsChanged();
    Q_EMIT heldChanged();
    load();
}

SchedulingPanel* CalendarEditorModel::panel() const {
    return panel_;
}

void CalendarEditorModel::setPanel(SchedulingPanel* panel) {
    if (rebindPart(this, panel_, panel)) {
        Q_EMIT panelChanged();
    }
}

void CalendarEditorModel::closePage() {
    if (panel_) {
        panel_->closeEditor();
    }
}

void CalendarEditorModel::setCalendarID(const QString& id) {
    if (id == calendarID_) {
        return;
    }
    // Stored before the signals and load(), since isHeld() and load() both read it.
    calendarID_ = id;
    Q_EMIT calendarIDChanged();
    Q_EMIT heldChanged();
    load();
}

EventColor CalendarEditorModel::newCalendarColor(std::size_t existing) {
    const std::vector<EventColor>& palette = EventColor::palette();
    // With no calendars the index is 4, and each existing calendar moves it one on, wrapping at
    // the end of the palette. The palette must not be empty.
    return palette[(existing + 4) % palette.size()];
}

void CalendarEditorModel::load() {
    const EventHub* events = events_.data();
    // Without a hub the draft stays as it is; setEvents() loads it later.
    if (!events) {
        return;
    }
    if (!calendarID_.isEmpty()) {
        // An id the hub does not know falls through to the blank name and suggested colour of a
        // new calendar.
        if (const std::optional<CalendarInfo> info =
                events->calendarInfo(calendarID_.toStdString())) {
            setName(QString::fromStdString(info->name));
            setColor(info->color);
            return;
        }
    }
    setName(QString());
    setColor(newCalendarColor(events->appCalendars().size()));
}

void CalendarEditorModel::setName(const QString& name) {
    if (name != name_) {
        name_ = name;
        Q_EMIT nameChanged();
    }
}

void CalendarEditorModel::setColor(const EventColor& color) {
    // Colours are compared by name, so two with the same name count as one and send no signal.
    if (color.name() != color_.name()) {
        color_ = color;
        Q_EMIT colorChanged();
    }
}

QString CalendarEditorModel::colorName() const {
    return QString::fromStdString(color_.name());
}

QVariantList CalendarEditorModel::swatches() const {
    QVariantList items = paletteSwatchItems(color_, color_);
    // The first is the calendar's own colour, which a calendar has no use for.
    items.removeFirst();
    return items;
}

void CalendarEditorModel::chooseColor(const QString& name) {
    for (const EventColor& color : EventColor::palette()) {
        if (color.name() == name.toStdString()) {
            setColor(color);
        }
    }
}

bool CalendarEditorModel::canSave() const {
    // The same trimming as in save(), so a name of spaces alone is refused in both places.
    return !name_.trimmed().isEmpty();
}

bool CalendarEditorModel::isHeld() const {
    const EventHub* events = events_.data();
    return events && !calendarID_.isEmpty() && events->appCalendar(calendarID_.toStdString());
}

void CalendarEditorModel::save() {
    EventHub* events = events_.data();
    const QString trimmed = name_.trimmed();
    if (!events || trimmed.isEmpty()) {
        return;
    }
    if (calendarID_.isEmpty()) {
        events->createAppCalendar(trimmed.toStdString(), color_);
    } else {
        // The rename comes before the lookup, so the copy below is taken from the renamed entry. A
        // copy taken earlier would write the old name back.
        events->renameAppCalendar(calendarID_, trimmed);
        if (const AppCalendarEntry* entry = events->appCalendar(calendarID_.toStdString())) {
            EventCalendar recoloured = entry->calendar;
            recoloured.setColor(color_);
            // Calendar and file name are both copied, so nothing below reads through entry while
            // the hub is storing.
            const std::string fileName = entry->fileName;
            if (events->storeCalendar(recoloured, fileName)) {
                events->reload();
            }
        }
    }
    closePage();
}

void CalendarEditorModel::deleteCalendar() {
    // A new calendar has nothing to delete, so the call does nothing and the page stays open.
    if (EventHub* events = events_.data(); events && !calendarID_.isEmpty()) {
        events->deleteAppCalendar(calendarID_);
        closePage();
    }
}

QString CalendarEditorModel::deletionMessage() const {
    const EventHub* events = events_.data();
    const AppCalendarEntry* entry =
        events ? events->appCalendar(calendarID_.toStdString()) : nullptr;
    // A calendar the hub does not hold counts as empty, which gives the message without a number.
    const int count = entry ? static_cast<int>(entry->calendar.items().size()) : 0;
    if (count == 0) {
        return tr("It has no events. This can’t be undone.");
    }
    return countedText("CalendarPages",
                       "Its %n events are deleted from this device. This can’t be undone.", count);
}

QString CalendarEditorModel::exportFileName() const {
    return ICSDocument::proposedFileName(name_);
}

QStringList CalendarEditorModel::nameFilters() {
    return ICSDocument::nameFilters();
}

QUrl CalendarEditorModel::exportFolder() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The system can name a documents folder that does not exist, so the home folder takes its
    // place.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
    }
    return QUrl::fromLocalFile(folder);
}

QUrl CalendarEditorModel::exportFileUrl(const QUrl& folder) const {
    // A folder that is not local, an empty URL included, is replaced by the default one.
    const QString base = folder.isLocalFile() ? folder.toLocalFile() : exportFolder().toLocalFile();
    return QUrl::fromLocalFile(QDir(base).filePath(exportFileName()));
}

QUrl CalendarEditorModel::withExtension(const QUrl& file) const {
    // "Work" becomes "Work.ics", while "Work.txt" keeps the ending the user chose.
    if (!file.isLocalFile() || !QFileInfo(file.toLocalFile()).suffix().isEmpty()) {
        return file;
    }
    return QUrl::fromLocalFile(file.toLocalFile() + QStringLiteral(".ics"));
}

bool CalendarEditorModel::isTaken(const QUrl& file) const {
    // exportTo() does not call this, so asking before a file is replaced is up to the caller.
    return file.isLocalFile() && QFileInfo::exists(file.toLocalFile());
}

bool CalendarEditorModel::exportTo(const QUrl& file) {
    const EventHub* events = events_.data();
    // The calendar can be deleted while the page is open, and a new one is not in the hub until it
    // is saved.
    if (!events || !isHeld()) {
        setExportProblem(
            tr("This calendar is no longer in Daybrook, so there is nothing to "
               "export."));
        return false;
    }
    if (!file.isLocalFile()) {
        setExportProblem(tr("Choose a file on this computer."));
        return false;
    }
    const ICSDocument document = ICSDocument::ofCalendar(*events, calendarID_.toStdString());
    const std::optional<QString> failure = document.write(file.toLocalFile());
    // A value here is the text of the failure; an empty optional means the file was written.
    if (failure) {
        setExportProblem(*failure);
        return false;
    }
    // The empty problem clears the message of an earlier failed try.
    setExportProblem(QString(),
                     tr("Exported to %1.").arg(QDir::toNativeSeparators(file.toLocalFile())));
    return true;
}

QString CalendarEditorModel::replaceTitle(const QUrl& file) const {
    return tr("Replace “%1”?").arg(file.fileName());
}

void CalendarEditorModel::setExportProblem(const QString& problem, const QString& note) {
    // One signal covers both texts. Exporting to the same file twice in a row leaves them equal
    // and sends none.
    if (problem != exportProblem_ || note != exportNote_) {
        exportProblem_ = problem;
        exportNote_ = note;
        Q_EMIT exportProblemChanged();
    }
}

}  // namespace daybrook
