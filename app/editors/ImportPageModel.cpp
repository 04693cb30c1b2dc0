/*
 * Turns the event hub's staged file, import stage and last error into the texts and the state of a
 * page, and hands the user's choices back to the hub. Most getters work their answer out from the
 * hub on each call; kept here are the last import's count, the chosen destination and the list of
 * choices. The hub's signals drive the rest: a newly staged file clears the count, changed
 * calendars rebuild the choices, and the end of an import stores its count. Apart from the
 * progress and the bound parts, the properties share one changed signal, so code that alters what
 * they read has to emit it.
 */
#include "editors/ImportPageModel.h"

#include <algorithm>

#include "events/EventHub.h"
#include "events/EventHubSupport.h"
#include "model/CountedText.h"
#include "model/DayContext.h"
#include "model/DayTexts.h"
#include "model/ModelBinding.h"
#include "model/SchedulingPanel.h"

namespace daybrook {

namespace {

// Handed to each countedText call below. The tr() texts don't use it, because tr() takes the
// class's own name as its context.
const char* const kImportContext = "CalendarPages";

}  // namespace

ImportPageModel::ImportPageModel(QObject* parent) : QObject(parent) {}

EventHub* ImportPageModel::events() const {
    return events_;
}

// The connections are made only after rebindPart reports a change: connect() accepts the same pair
// twice, and each slot would then run twice for one signal.
void ImportPageModel::setEvents(EventHub* events) {
    if (!rebindPart(this, events_, events)) {
        return;
    }
    if (events_) {
        connect(events_, &EventHub::pendingImportChanged, this, &ImportPageModel::takeStagedFile);
        connect(events_, &EventHub::calendarsChanged, this, &ImportPageModel::refresh);
        connect(events_, &EventHub::lastErrorChanged, this, &ImportPageModel::changed);
        connect(events_, &EventHub::importStageChanged, this, &ImportPageModel::changed);
        // Progress has a signal of its own, so its steps don't make the page evaluate every text
        // and the state again.
        connect(events_, &EventHub::importProgressChanged, this, &ImportPageModel::progressChanged);
        connect(events_, &EventHub::importFinished, this, &ImportPageModel::takeImportEnd);
    }
    Q_EMIT eventsChanged();
    // Also runs when the hub was taken away: the choices are then empty and the destination goes
    // back to a new calendar.
    refresh();
}

DayContext* ImportPageModel::days() const {
    return days_;
}

void ImportPageModel::setDays(DayContext* days) {
    if (followPart(this, days_, days, &DayContext::calendarChanged)) {
        Q_EMIT daysChanged();
        Q_EMIT changed();
    }
}

DayTexts* ImportPageModel::texts() const {
    return texts_;
}

// Only spanText reads the day texts and the day context, and it needs both to be set; of the day
// context it uses nothing but its presence.
void ImportPageModel::setTexts(DayTexts* texts) {
    if (followPart(this, texts_, texts, &DayTexts::dayTextsRevisionChanged)) {
        Q_EMIT textsChanged();
        Q_EMIT changed();
    }
}

SchedulingPanel* ImportPageModel::panel() const {
    return panel_;
}

void ImportPageModel::setPanel(SchedulingPanel* panel) {
    if (rebindPart(this, panel_, panel)) {
        Q_EMIT panelChanged();
    }
}

const PendingImport* ImportPageModel::pending() const {
    return events_ ? events_->pendingImport() : nullptr;
}

// When the signal comes with no file staged, the count is kept, so the page can go on reporting
// the finished import.
void ImportPageModel::takeStagedFile() {
    // A file chosen after an import gets its own summary, not the last import's count.
    if (pending()) {
        result_.reset();
    }
    Q_EMIT changed();
}

// The choices are rebuilt before the destination is checked against them. If the chosen
// application calendar has been deleted, no choice equals it any more and the destination becomes
// a new calendar, at index 0.
void ImportPageModel::refresh() {
    choices_ = events_ ? destinationChoices(*events_) : std::vector<ImportChoice>();
    const bool offered = std::any_of(choices_.begin(), choices_.end(), [&](const auto& choice) {
        return choice.destination == destination_;
    });
    // A destination that is gone would import nothing and say nothing.
    if (!offered) {
        destination_ = ImportDestination::newCalendar();
    }
    Q_EMIT changed();
}

// "New Calendar" has to stay first: destinationIndex() falls back to 0, and refresh() falls back
// to the same destination.
std::vector<ImportChoice> ImportPageModel::destinationChoices(const EventHub& events) {
    std::vector<ImportChoice> choices{{ImportDestination::newCalendar(), tr("New Calendar")}};
    for (const AppCalendarEntry& entry : events.appCalendars()) {
        choices.push_back({ImportDestination::appCalendar(eventhub::appCalendarID(entry.calendar)),
                           QString::fromStdString(entry.calendar.name())});
    }
    for (const CalendarInfo& info : events.writableCalendars()) {
        // This list can hold calendars of other kinds, which are passed over; the application's
        // own calendars get their entries from the loop above.
        if (info.kind == CalendarInfo::Kind::device) {
            // Both values go in through one arg() call, which fills the markers in a single pass.
            // With two chained calls, a calendar name containing "%2" would have the source put
            // into it.
            choices.push_back({ImportDestination::deviceCalendar(info.id),
                               QStringLiteral("%1 (%2)").arg(QString::fromStdString(info.name),
                                                             QString::fromStdString(info.source))});
        }
    }
    return choices;
}

// The order decides which state wins. Running work comes before everything else, then a stored
// count, then a staged file. A file that is still staged after its import therefore shows as
// "imported", until takeStagedFile() clears the count for the next one.
QString ImportPageModel::state() const {
    switch (events_ ? events_->importStage() : EventImport::Stage::idle) {
        case EventImport::Stage::reading:
            return QStringLiteral("reading");
        case EventImport::Stage::importing:
            return QStringLiteral("importing");
        case EventImport::Stage::idle:
            break;
    }
    if (result_) {
        return QStringLiteral("imported");
    }
    return pending() ? QStringLiteral("staged") : QStringLiteral("empty");
}

double ImportPageModel::progress() const {
    return events_ ? events_->importProgress() : 0.0;
}

QString ImportPageModel::workText() const {
    switch (events_ ? events_->importStage() : EventImport::Stage::idle) {
        case EventImport::Stage::reading:
            return tr("Reading the file…");
        case EventImport::Stage::importing:
            // The count comes from the staged file, so the text is empty if no file is staged
            // during this stage.
            if (const PendingImport* file = pending()) {
                return countedText(kImportContext, "Importing %n events…",
                                   static_cast<int>(file->parsed.items.size()));
            }
            break;
        case EventImport::Stage::idle:
            break;
    }
    return {};
}

// An import that took no events still gets a text, since result_ then holds 0 rather than nothing.
QString ImportPageModel::resultText() const {
    return result_ ? countedText(kImportContext, "Imported %n events.", *result_) : QString();
}

// The calendar name given in the file comes first; the file's name stands in when there is none.
QString ImportPageModel::title() const {
    const PendingImport* file = pending();
    if (!file) {
        return {};
    }
    return QString::fromStdString(file->parsed.calendarName.value_or(file->fileName));
}

QString ImportPageModel::countText() const {
    const PendingImport* file = pending();
    return file ? countedText(kImportContext, "%n events",
                              static_cast<int>(file->parsed.items.size()))
                : QString();
}

QString ImportPageModel::spanText() const {
    const PendingImport* file = pending();
    if (!file || !file->parsed.span || !days_ || !texts_) {
        return {};
    }
    const DayKey& first = file->parsed.span->first;
    const DayKey& last = file->parsed.span->last;
    // Both ends must be real days before they are compared or turned into text, so one day without
    // a date leaves the whole span empty.
    if (!first.exists() || !last.exists()) {
        return {};
    }
    // A file whose events all lie on one day shows that date once, not the same date on both sides
    // of the arrow.
    if (first == last) {
        return texts_->shortDateText(first);
    }
    return texts_->shortDateText(first) + QStringLiteral(" → ") + texts_->shortDateText(last);
}

QString ImportPageModel::repeatText() const {
    const PendingImport* file = pending();
    if (!file || file->parsed.repeatingCount < 1) {
        return {};
    }
    return countedText(kImportContext, "%n of them repeat.",
                       static_cast<int>(file->parsed.repeatingCount));
}

// A count of 0 gives an empty text instead of a sentence about 0 events; repeatText() and
// notUtf8Text() keep the same rule.
QString ImportPageModel::unsupportedText() const {
    const PendingImport* file = pending();
    if (!file || file->parsed.unsupportedCount < 1) {
        return {};
    }
    return countedText(kImportContext,
                       "%n events repeat in a way this version can’t show. Only their first "
                       "occurrence is shown, and the rule is kept.",
                       static_cast<int>(file->parsed.unsupportedCount));
}

QString ImportPageModel::notUtf8Text() const {
    const PendingImport* file = pending();
    if (!file || file->parsed.linesNotUtf8 < 1) {
        return {};
    }
    return countedText(kImportContext, "%n lines were not UTF-8 and were read as Latin-1.",
                       static_cast<int>(file->parsed.linesNotUtf8));
}

QStringList ImportPageModel::destinationTitles() const {
    QStringList titles;
    for (const ImportChoice& choice : choices_) {
        titles << choice.title;
    }
    return titles;
}

// The position is searched for on each call and not stored, so it stays right when refresh()
// rebuilds the list. 0 is also the answer while the list is empty.
int ImportPageModel::destinationIndex() const {
    for (std::size_t index = 0; index < choices_.size(); ++index) {
        if (choices_[index].destination == destination_) {
            return static_cast<int>(index);
        }
    }
    return 0;
}

// The range is checked before choices_ is indexed: with three choices, -1 and 3 are ignored.
// Choosing the current destination again emits nothing, so a picker writing back the value it just
// read sets off no further round.
void ImportPageModel::setDestinationIndex(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= choices_.size() ||
        choices_[static_cast<std::size_t>(index)].destination == destination_) {
        return;
    }
    destination_ = choices_[static_cast<std::size_t>(index)].destination;
    Q_EMIT changed();
}

QString ImportPageModel::destinationNote() const {
    switch (destination_.kind()) {
        case ImportDestination::Kind::appCalendar:
            return tr("Events with the same ID are replaced by the newer one.");
        case ImportDestination::Kind::deviceCalendar:
            return tr(
                "The events are copied to the calendar on this device. They can’t be "
                "removed all at once.");
        case ImportDestination::Kind::newCalendar:
            return tr("A new calendar is made in Daybrook. Delete it to undo the import.");
    }
    return {};
}

QString ImportPageModel::errorText() const {
    return events_ ? events_->lastErrorText() : QString();
}

// pending() gives a file only when there is a hub, so events_ can be used after the first test.
// The idle test keeps a second import from starting while a file is read or imported.
bool ImportPageModel::canImport() const {
    const PendingImport* file = pending();
    return file && !file->parsed.items.empty() &&
           events_->importStage() == EventImport::Stage::idle;
}

// Only starts the work; the outcome arrives through importFinished in takeImportEnd().
void ImportPageModel::importEvents() {
    if (!events_ || !canImport()) {
        return;
    }
    events_->startImport(destination_);
}

// A failed import leaves result_ alone. Without an earlier count the state then falls back to
// "staged" if the file is still there, and the import can be started again.
void ImportPageModel::takeImportEnd(int taken, bool ok) {
    if (ok) {
        result_ = taken;
    }
    Q_EMIT changed();
}

// The page is told only when the hub reports that there was something to cancel.
void ImportPageModel::stopWork() {
    if (events_ && events_->cancelImport()) {
        Q_EMIT changed();
    }
}

void ImportPageModel::cancel() {
    if (events_) {
        events_->setPendingImport(std::nullopt);
        if (panel_) {
            panel_->closeEditor();
        }
    }
}

// Switches to the day only while the panel still shows an editor, so a panel that has already
// moved on to other content is left as it is.
void ImportPageModel::done() {
    if (panel_ && panel_->content().asEditor()) {
        panel_->show(PanelContent::day());
    }
}

void ImportPageModel::chooseFile() {
    if (panel_) {
        panel_->setShowsImporter(true);
    }
}

}  // namespace daybrook
