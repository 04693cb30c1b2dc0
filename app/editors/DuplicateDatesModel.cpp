/*
 * Turns typed text, quick steps and flagged days into the days an event is copied to, drawing on
 * five separately bound parts. They may be set in any order: each accepted change ends in refresh,
 * and until all five are there the lists stay empty and the actions do nothing. refresh looks up
 * the occurrence and passes on to readQuery, which fills the results. Chosen days are written to
 * the panel, whose signal comes back as changed and has the rows read again. Days are kept as
 * DayKey and become instants only where text is interpreted or an offset is applied.
 */
#include "editors/DuplicateDatesModel.h"

#include <set>

#include <QVariantMap>

#include "days/DayKey.h"
#include "events/EventHub.h"
#include "events/FailureText.h"
#include "model/DayContext.h"
#include "model/DayTexts.h"
#include "model/InputBound.h"
#include "model/ModelBinding.h"
#include "model/Overloaded.h"
#include "model/SchedulingPanel.h"
#include "model/Selection.h"
#include "model/TextConversion.h"
#include "text/RelativeOffset.h"

namespace daybrook {

DuplicateDatesModel::DuplicateDatesModel(QObject* parent) : QObject(parent) {}

DayContext* DuplicateDatesModel::days() const {
    return days_;
}

void DuplicateDatesModel::setDays(DayContext* days) {
    // Today and the calendar both enter the query's context, so either signal has to repeat the
    // reading and not merely announce a change.
    if (!followPart(this, &DuplicateDatesModel::refresh, days_, days, &DayContext::todayChanged,
                    &DayContext::calendarChanged)) {
        return;
    }
    Q_EMIT daysChanged();
    // Also needed when the part is set to null: isBound then fails, and the event day, title and
    // results are cleared.
    refresh();
}

DayTexts* DuplicateDatesModel::texts() const {
    return texts_;
}

void DuplicateDatesModel::setTexts(DayTexts* texts) {
    // Readings and notes are stored in the results as finished texts, so new wording reaches them
    // only through another reading.
    if (!followPart(this, &DuplicateDatesModel::refresh, texts_, texts,
                    &DayTexts::dayTextsRevisionChanged)) {
        return;
    }
    Q_EMIT textsChanged();
    refresh();
}

EventHub* DuplicateDatesModel::events() const {
    return events_;
}

void DuplicateDatesModel::setEvents(EventHub* events) {
    // Either signal can mean that the occurrence has appeared, changed or gone, so both lead to a
    // new lookup.
    if (!followPart(this, &DuplicateDatesModel::refresh, events_, events, &EventHub::byDayChanged,
                    &EventHub::reloadCountChanged)) {
        return;
    }
    Q_EMIT eventsChanged();
    refresh();
}

SchedulingPanel* DuplicateDatesModel::panel() const {
    return panel_;
}

void DuplicateDatesModel::setPanel(SchedulingPanel* panel) {
    // The chosen days change no reading of the typed text.
    if (!followPart(this, panel_, panel, &SchedulingPanel::duplicateTargetsChanged)) {
        return;
    }
    Q_EMIT panelChanged();
    // A change of the chosen days only emits changed, but a new panel needs the full refresh,
    // because it may be the part that completes the binding and makes the first lookup possible.
    refresh();
}

Selection* DuplicateDatesModel::selection() const {
    return selection_;
}

void DuplicateDatesModel::setSelection(Selection* selection) {
    // Nor do the flagged days.
    if (!followPart(this, selection_, selection, &Selection::flagsChanged)) {
        return;
    }
    Q_EMIT selectionChanged();
    refresh();
}

// The parts are held by QPointer, which turns null when its object is destroyed, so the answer can
// go back to false without a setter being called. It therefore has to be asked before each use of
// the parts, not just once at the start.
bool DuplicateDatesModel::isBound() const {
    return days_ && texts_ && events_ && panel_ && selection_;
}

void DuplicateDatesModel::setOccurrenceID(const QString& id) {
    if (id == occurrenceID_) {
        return;
    }
    occurrenceID_ = id;
    // The query is left as it is and read against the new event's day.
    refresh();
}

void DuplicateDatesModel::setQuery(const QString& query) {
    if (query == query_) {
        return;
    }
    query_ = query;
    // Read first, so that handlers of both signals see results belonging to the new text.
    readQuery();
    Q_EMIT queryChanged();
    Q_EMIT changed();
}

void DuplicateDatesModel::refresh() {
    // Without this reset, a failed lookup or a lost part would leave the previous event's day in
    // place and found() would stay true.
    eventDay_.reset();
    title_.clear();
    if (isBound()) {
        if (const auto occurrence = events_->occurrence(occurrenceID_.toStdString())) {
            // found() goes by eventDay_ alone, so an occurrence whose first day doesn't exist
            // counts as missing, even though its title is still filled in.
            if (occurrence->days.first.exists()) {
                eventDay_ = occurrence->days.first;
            }
            title_ = occurrence->title.empty() ? DuplicateDatesModel::tr("New Event")
                                               : QString::fromStdString(occurrence->title);
        }
    }
    readQuery();
    Q_EMIT changed();
}

void DuplicateDatesModel::readQuery() {
    // Both early returns below rely on this reset: they leave the kind "empty" with no rows.
    results_.clear();
    resultKind_ = QStringLiteral("empty");
    if (!isBound() || !eventDay_) {
        return;
    }
    // The interpreter works with instants, so the event's day is converted with the current
    // calendar at each reading.
    const std::optional<Instant> eventDate = eventDay_->date(days_->calendar());
    if (!eventDate) {
        return;
    }
    const DateQuery::Context context(days_->todayStart(), *eventDate, days_->calendar());
    const InputInterpretation reading =
        DateQuery::interpret(InputBound::readPart(query_).toStdString(), context);
    const QString baseText = tr("From the event’s day (%1)").arg(texts_->dayMonthText(*eventDay_));
    // The outcome's type selects the branch, and leaving a type out would stop the build. The
    // branch for Empty has nothing to do, as the kind already says so.
    std::visit(
        Overloaded{
            [&](const InputInterpretation::Candidates& candidates) {
                resultKind_ = QStringLiteral("candidates");
                for (const DateCandidate& candidate : candidates.list) {
                    // The candidate's instant is reduced to its day right here, so the later
                    // comparison with the chosen days is between values of one kind.
                    results_.push_back({QString::fromStdString(candidate.id()),
                                        DayKey(candidate.date, days_->calendar()),
                                        texts_->readingText(candidate, baseText),
                                        texts_->noteText(candidate).value_or(QString())});
                }
            },
            [&](const Verification& verification) {
                resultKind_ = QStringLiteral("dates");
                std::vector<DayKey> days;
                for (const VerifiedMention& mention : verification.mentions) {
                    // Mentions without a date are passed over; if none has one, the kind is still
                    // "dates" but the list stays empty.
                    if (mention.date) {
                        days.push_back(DayKey(*mention.date, days_->calendar()));
                    }
                }
                // A text naming 12 June, 3 June and 12 June again gives the rows 12 June and 3
                // June: repeats go, the order of the text stays. The ids are the days' texts, so
                // they don't repeat either.
                for (const DayKey& day : distinctDays(days)) {
                    results_.push_back({dayKeyText(day), day, QString(), QString()});
                }
            },
            [&](const InputInterpretation::Empty&) {},
            [&](const InputInterpretation::Nothing&) { resultKind_ = QStringLiteral("nothing"); }},
        reading.outcome);
}

int DuplicateDatesModel::fieldLengthLimit() {
    return InputBound::fieldLimit;
}

QString DuplicateDatesModel::readLimitNote() const {
    // Looks at the query alone, so the note appears even while parts are still unbound.
    return InputBound::exceedsReadLimit(query_) ? InputBound::cutNote() : QString();
}

QString DuplicateDatesModel::missingText() const {
    // The hub is asked for a reason only when the event is missing and there is a hub to ask;
    // otherwise the text is made without one.
    if (found() || !events_) {
        return FailureText::ofMissingEvent(std::nullopt);
    }
    return FailureText::ofMissingEvent(events_->whyUnreachable(occurrenceID_.toStdString()));
}

QString DuplicateDatesModel::eventDayText() const {
    return isBound() && eventDay_ ? texts_->shortDateText(*eventDay_) : QString();
}

QString DuplicateDatesModel::countText() const {
    return isBound()
               ? texts_->daysDurationText(static_cast<qint64>(panel_->duplicateTargets().size()))
               : QString();
}

QVariantList DuplicateDatesModel::targets() const {
    QVariantList rows;
    if (!isBound()) {
        return rows;
    }
    for (const DayKey& day : panel_->duplicateTargets()) {
        // Days that don't exist in the calendar are left out of the rows but still counted by
        // countText.
        if (day.exists()) {
            rows.append(
                QVariantMap{{QStringLiteral("day"), dayKeyText(day)},
                            {QStringLiteral("dateText"), texts_->shortDateText(day)},
                            {QStringLiteral("relativeText"), texts_->relativeDayText(day)}});
        }
    }
    return rows;
}

bool DuplicateDatesModel::hasTargets() const {
    return isBound() && !panel_->duplicateTargets().empty();
}

std::optional<DayKey> DuplicateDatesModel::stepBase() const {
    if (!isBound()) {
        return std::nullopt;
    }
    const std::set<DayKey>& chosen = panel_->duplicateTargets();
    // The set is in ascending order, so rbegin is the latest chosen day. When that day doesn't
    // exist, the base is the event's day, and the earlier chosen days are not tried.
    if (!chosen.empty() && chosen.rbegin()->exists()) {
        return *chosen.rbegin();
    }
    return eventDay_;
}

QString DuplicateDatesModel::stepsTitle() const {
    const std::optional<DayKey> base = stepBase();
    if (!base) {
        return QString();
    }
    const QString day = texts_->shortDateText(*base);
    return hasTargets() ? tr("After the last date (%1)").arg(day)
                        : tr("After the event’s day (%1)").arg(day);
}

bool DuplicateDatesModel::isTarget(const DayKey& day) const {
    // The panel is used without a check, so callers must have asked isBound before.
    return panel_->duplicateTargets().contains(day);
}

QVariantList DuplicateDatesModel::results() const {
    QVariantList rows;
    if (!isBound()) {
        return rows;
    }
    for (const Result& result : results_) {
        // Whether a day is added is asked of the panel at each read, so days chosen or removed
        // elsewhere show up without reading the text again.
        rows.append(QVariantMap{{QStringLiteral("id"), result.id},
                                {QStringLiteral("day"), dayKeyText(result.date)},
                                {QStringLiteral("readingText"), result.readingText},
                                {QStringLiteral("dateText"), texts_->shortDateText(result.date)},
                                {QStringLiteral("noteText"), result.noteText},
                                {QStringLiteral("added"), isTarget(result.date)}});
    }
    return rows;
}

QString DuplicateDatesModel::addAllTitle() const {
    // Only the days of a text can be added together, as candidates are rival readings of the same
    // input. Two days are the least for which the button saves anything.
    if (resultKind_ != u"dates" || results_.size() < 2) {
        return QString();
    }
    return tr("Add All %n", nullptr, static_cast<int>(results_.size()));
}

QVariantList DuplicateDatesModel::flagged() const {
    QVariantList rows;
    if (!isBound()) {
        return rows;
    }
    for (const DayKey& day : selection_->flaggedDates()) {
        rows.append(QVariantMap{{QStringLiteral("day"), dayKeyText(day)},
                                {QStringLiteral("dateText"), texts_->shortDateText(day)},
                                {QStringLiteral("isTarget"), isTarget(day)}});
    }
    return rows;
}

void DuplicateDatesModel::applyStep(std::string_view offsetText, const DayKey& base) {
    if (!isBound()) {
        return;
    }
    const std::optional<RelativeOffset> offset = RelativeOffset::parse(offsetText);
    const std::optional<Instant> baseDate = base.date(days_->calendar());
    // Both conversions are settled before the panel is touched, so a failed one leaves no
    // half-done step.
    if (!offset || !baseDate) {
        return;
    }
    const std::optional<RelativeOffset::Applied> applied =
        offset->apply(*baseDate, days_->calendar());
    if (!applied) {
        return;
    }
    const DayKey reached(applied->date, days_->calendar());
    panel_->addDuplicateTargets({reached});
    // Replaced at each step that succeeds: a step that had to fall back to a month's last day
    // explains itself, and the next exact one empties the note.
    clampNote_ = applied->clampedToMonthEnd
                     ? tr("%1: that month has no such day, so this is its last day.")
                           .arg(texts_->shortDateText(reached))
                     : QString();
    // Adding the day may have emitted changed already, but at that point the old note was still in
    // place.
    Q_EMIT changed();
}

void DuplicateDatesModel::applyStep(const QString& offsetText) {
    // The day just added becomes the base of the next step if it is the latest. With 10 June as
    // the latest, two steps of three days add 13 June and 16 June.
    if (const std::optional<DayKey> base = stepBase()) {
        applyStep(offsetText.toStdString(), *base);
    }
}

// A row whose day is chosen already stays as it is: removing happens in the list of chosen
// days, on a flagged day or in the calendar.
void DuplicateDatesModel::addResult(int index) {
    // The index comes from outside, so one that doesn't fit the current results is ignored.
    if (!isBound() || index < 0 || index >= static_cast<int>(results_.size())) {
        return;
    }
    const DayKey day = results_[static_cast<std::size_t>(index)].date;
    if (!isTarget(day)) {
        panel_->addDuplicateTargets({day});
    }
}

void DuplicateDatesModel::addAllResults() {
    // An empty title stands for fewer than two days or another kind of result, so this action and
    // its button share one rule.
    if (!isBound() || addAllTitle().isEmpty()) {
        return;
    }
    std::vector<DayKey> days;
    for (const Result& result : results_) {
        days.push_back(result.date);
    }
    panel_->addDuplicateTargets(days);
}

void DuplicateDatesModel::removeTarget(const QString& day) {
    if (isBound()) {
        panel_->removeDuplicateTargetDay(day);
    }
}

void DuplicateDatesModel::toggleFlagged(const QString& day) {
    if (isBound()) {
        panel_->toggleDuplicateTargetDay(day);
    }
}

void DuplicateDatesModel::addAllFlagged() {
    if (isBound()) {
        // The panel keeps its days in a set, so a flagged day that is already chosen doesn't
        // appear twice.
        panel_->addDuplicateTargets(selection_->flaggedDates());
    }
}

void DuplicateDatesModel::next() {
    // canGoNext asks for both an event day and a chosen day, so the editor is not opened for a
    // missing event or with nowhere to copy it.
    if (isBound() && canGoNext()) {
        panel_->openEditor(
            EditorPage::eventEditor(EventEditorTarget::duplicate(occurrenceID_.toStdString())));
    }
}

void DuplicateDatesModel::cancel() {
    if (isBound()) {
        panel_->closeEditor();
    }
}

void DuplicateDatesModel::loadDemoInput() {
    if (!isBound() || !query_.isEmpty()) {
        return;
    }
    if (const QString& text = panel_->stagedDuplicateInput(); !text.isEmpty()) {
        // Goes through setQuery so that the staged text is read and announced just like typed
        // text.
        setQuery(text);
    }
}

std::vector<DayKey> DuplicateDatesModel::distinctDays(const std::vector<DayKey>& days) {
    std::vector<DayKey> distinct;
    std::set<DayKey> seen;
    for (const DayKey& day : days) {
        // The set only remembers which days have been seen. Returning it instead would sort the
        // days and lose the order of the list.
        if (seen.insert(day).second) {
            distinct.push_back(day);
        }
    }
    return distinct;
}

}  // namespace daybrook
