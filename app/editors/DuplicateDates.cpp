/*
 * Works out the days an event is copied to, with one app model supplying today, the calendar,
 * texts, events and chosen days. A change to the event data, today, the calendar or the day texts
 * runs refresh, which looks up the occurrence and then reads the typed text against its first day;
 * a new query repeats only the reading. The chosen days live in the model's panel: the adding and
 * removing calls write there, and the rows shown are computed from it at each read. With no model
 * set there are no results or chosen days, and those calls do nothing.
 */
#include "editors/DuplicateDates.h"

#include <set>

#include <QVariantMap>

#include "days/DayKey.h"
#include "events/EventHub.h"
#include "model/AppModel.h"
#include "model/InputBound.h"
#include "model/ModelBinding.h"
#include "model/Overloaded.h"
#include "model/TextConversion.h"
#include "text/RelativeOffset.h"

namespace daybrook {

DuplicateDatesModel::DuplicateDatesModel(QObject* parent) : QObject(parent) {}

QObject* DuplicateDatesModel::model() const {
    return model_;
}

void DuplicateDatesModel::setModel(QObject* model) {
    // The connections below are made only after rebindModel answers true; making them again for
    // each call would run refresh several times per signal.
    if (!rebindModel(this, model_, model)) {
        return;
    }
    if (model_) {
        // Today and the calendar both go into the query's context, and the calendar also turns the
        // event's first day into an instant, so either change calls for a new lookup and reading.
        for (auto signal : {&AppModel::todayChanged, &AppModel::calendarChanged}) {
            connect(model_, signal, this, &DuplicateDatesModel::refresh);
        }
        // The result rows store finished texts from the last reading, so a new revision has to run
        // that reading again; emitting changed alone would show the old wording.
        connect(model_->texts(), &DayTexts::dayTextsRevisionChanged, this,
                &DuplicateDatesModel::refresh);
        // The chosen and flagged days change no reading of the typed text.
        connect(model_->panel(), &SchedulingPanel::duplicateTargetsChanged, this,
                &DuplicateDatesModel::changed);
        connect(model_->selection(), &Selection::flagsChanged, this, &DuplicateDatesModel::changed);
        EventHub* events = model_->events();
        for (auto signal : {&EventHub::byDayChanged, &EventHub::reloadCountChanged}) {
            connect(events, signal, this, &DuplicateDatesModel::refresh);
        }
    }
    Q_EMIT modelChanged();
    // Runs for a null model too, which clears the event day, title and results that came from the
    // previous one.
    refresh();
}

void DuplicateDatesModel::setOccurrenceID(const QString& id) {
    if (id == occurrenceID_) {
        return;
    }
    occurrenceID_ = id;
    // The typed text is kept and read again, now against the new event's day.
    refresh();
}

void DuplicateDatesModel::setQuery(const QString& query) {
    if (query == query_) {
        return;
    }
    query_ = query;
    // The reading comes before both signals, so a binding woken by either one finds results that
    // match the new text.
    readQuery();
    Q_EMIT queryChanged();
    Q_EMIT changed();
}

void DuplicateDatesModel::refresh() {
    // Cleared before the lookup, so an occurrence that is no longer found leaves no day or title
    // behind.
    eventDay_.reset();
    title_.clear();
    if (model_) {
        if (const auto occurrence = model_->events()->occurrence(occurrenceID_.toStdString())) {
            // This stays without a value when the day has no date in the calendar. The title is
            // set all the same, and readQuery then stops for want of a day.
            eventDay_ = occurrence->days.first.date(model_->calendar());
            title_ = occurrence->title.empty() ? AppModel::tr("New Event")
                                               : QString::fromStdString(occurrence->title);
        }
    }
    readQuery();
    Q_EMIT changed();
}

void DuplicateDatesModel::readQuery() {
    // The reset comes before the early return, so rows of an earlier query or event don't outlast
    // it: without a model or an event day the kind is "empty" and the list has no rows.
    results_.clear();
    resultKind_ = QStringLiteral("empty");
    if (!model_ || !eventDay_) {
        return;
    }
    const DateQuery::Context context(model_->today(), *eventDay_, model_->calendar());
    // Only the part that readPart returns is interpreted, while query_ keeps the whole text for
    // the field and for readLimitNote.
    const InputInterpretation reading =
        DateQuery::interpret(InputBound::readPart(query_).toStdString(), context);
    const QString baseText =
        tr("From the event’s day (%1)").arg(model_->texts()->dayMonthText(*eventDay_));
    // The branch is picked by the type of the outcome, and an outcome type without a branch here
    // would not compile. Empty does nothing because the kind was already set to "empty" above.
    std::visit(
        Overloaded{
            [&](const InputInterpretation::Candidates& candidates) {
                resultKind_ = QStringLiteral("candidates");
                for (const DateCandidate& candidate : candidates.list) {
                    results_.push_back({QString::fromStdString(candidate.id()), candidate.date,
                                        model_->texts()->readingText(candidate, baseText),
                                        model_->texts()->noteText(candidate).value_or(QString())});
                }
            },
            [&](const Verification& verification) {
                resultKind_ = QStringLiteral("dates");
                std::vector<Instant> dates;
                for (const VerifiedMention& mention : verification.mentions) {
                    // A mention without a date gives no row, so a text whose mentions all lack one
                    // ends as "dates" with an empty list.
                    if (mention.date) {
                        dates.push_back(*mention.date);
                    }
                }
                // Mentions on 5 May, 7 May and again 5 May give two rows, 5 May and 7 May. As the
                // day's text is also the row's id, this merging keeps the ids distinct.
                for (Instant date : distinctDays(dates, model_->calendar())) {
                    results_.push_back(
                        {dayKeyText(date, model_->calendar()), date, QString(), QString()});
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
    return InputBound::exceedsReadLimit(query_) ? InputBound::cutNote() : QString();
}

QString DuplicateDatesModel::missingText() const {
    return tr("This event is no longer in the calendar.");
}

QString DuplicateDatesModel::eventDayText() const {
    return model_ && eventDay_ ? model_->texts()->shortDateText(*eventDay_) : QString();
}

QString DuplicateDatesModel::countText() const {
    // The number of chosen days counts, not the span they cover: 1, 2 and 20 May give 3.
    return model_ ? model_->texts()->daysDurationText(
                        static_cast<qint64>(model_->panel()->duplicateTargets().size()))
                  : QString();
}

QVariantList DuplicateDatesModel::targets() const {
    QVariantList rows;
    if (!model_) {
        return rows;
    }
    for (const DayKey& day : model_->panel()->duplicateTargets()) {
        // A chosen day without a date in the calendar gets no row here, although countText still
        // counts it.
        if (const std::optional<Instant> date = day.date(model_->calendar())) {
            rows.append(QVariantMap{
                {QStringLiteral("day"), QString::fromStdString(day.description())},
                {QStringLiteral("dateText"), model_->texts()->shortDateText(*date)},
                {QStringLiteral("relativeText"), model_->texts()->relativeDayText(*date)}});
        }
    }
    return rows;
}

bool DuplicateDatesModel::hasTargets() const {
    return model_ && !model_->panel()->duplicateTargets().empty();
}

std::optional<Instant> DuplicateDatesModel::stepBase() const {
    if (!model_) {
        return std::nullopt;
    }
    const std::set<DayKey>& chosen = model_->panel()->duplicateTargets();
    if (!chosen.empty()) {
        // The set is sorted by day, so its last element is the latest: with 3 and 10 May chosen,
        // the steps start from 10 May. If that day has no date, the event's day is used, not an
        // earlier chosen one.
        if (const std::optional<Instant> latest = chosen.rbegin()->date(model_->calendar())) {
            return latest;
        }
    }
    return eventDay_;
}

QString DuplicateDatesModel::stepsTitle() const {
    const std::optional<Instant> base = stepBase();
    if (!base) {
        return QString();
    }
    const QString day = model_->texts()->shortDateText(*base);
    return hasTargets() ? tr("After the last date (%1)").arg(day)
                        : tr("After the event’s day (%1)").arg(day);
}

// The caller has to check model_ first, since it is followed here without a test. The instant is
// reduced to its day, so the time within the day makes no difference.
bool DuplicateDatesModel::isTarget(Instant date) const {
    return model_->panel()->duplicateTargets().contains(DayKey(date, model_->calendar()));
}

QVariantList DuplicateDatesModel::results() const {
    QVariantList rows;
    if (!model_) {
        return rows;
    }
    for (const Result& result : results_) {
        // The "added" mark is looked up at each read and not stored in the result, which is why a
        // change of the chosen days needs no new reading.
        rows.append(
            QVariantMap{{QStringLiteral("id"), result.id},
                        {QStringLiteral("day"), dayKeyText(result.date, model_->calendar())},
                        {QStringLiteral("readingText"), result.readingText},
                        {QStringLiteral("dateText"), model_->texts()->shortDateText(result.date)},
                        {QStringLiteral("noteText"), result.noteText},
                        {QStringLiteral("added"), isTarget(result.date)}});
    }
    return rows;
}

QString DuplicateDatesModel::addAllTitle() const {
    // Candidates are alternative readings of one input, so adding them all would make no sense,
    // and a single day has its own row. With three days %n becomes 3.
    if (resultKind_ != u"dates" || results_.size() < 2) {
        return QString();
    }
    return tr("Add All %n", nullptr, static_cast<int>(results_.size()));
}

QVariantList DuplicateDatesModel::flagged() const {
    QVariantList rows;
    if (!model_) {
        return rows;
    }
    for (Instant date : model_->selection()->flaggedDates()) {
        rows.append(QVariantMap{{QStringLiteral("day"), dayKeyText(date, model_->calendar())},
                                {QStringLiteral("dateText"), model_->texts()->shortDateText(date)},
                                {QStringLiteral("isTarget"), isTarget(date)}});
    }
    return rows;
}

void DuplicateDatesModel::applyStep(std::string_view offsetText, Instant base) {
    if (!model_) {
        return;
    }
    const std::optional<RelativeOffset> offset = RelativeOffset::parse(offsetText);
    if (!offset) {
        return;
    }
    const std::optional<RelativeOffset::Applied> applied = offset->apply(base, model_->calendar());
    if (!applied) {
        return;
    }
    model_->panel()->addDuplicateTargets({applied->date});
    // Every successful step sets the note anew, so the note of a clamped step goes away with the
    // next step that lands on a real day.
    clampNote_ = applied->clampedToMonthEnd
                     ? tr("%1: that month has no such day, so this is its last day.")
                           .arg(model_->texts()->shortDateText(applied->date))
                     : QString();
    // The panel's signal can pass on changed before the note is set, so it is emitted once more
    // for the new note to be read.
    Q_EMIT changed();
}

void DuplicateDatesModel::applyStep(const QString& offsetText) {
    // The base is looked up for each step, so steps build on each other: for an event on 1 May
    // with nothing chosen, two one-week steps add 8 May and then 15 May.
    if (const std::optional<Instant> base = stepBase()) {
        applyStep(offsetText.toStdString(), *base);
    }
}

// A row whose day is chosen already stays as it is: removing happens in the list of chosen
// days, on a flagged day or in the calendar.
void DuplicateDatesModel::addResult(int index) {
    if (!model_ || index < 0 || index >= static_cast<int>(results_.size())) {
        return;
    }
    const Instant date = results_[static_cast<std::size_t>(index)].date;
    if (!isTarget(date)) {
        model_->panel()->addDuplicateTargets({date});
    }
}

void DuplicateDatesModel::addAllResults() {
    // The button's text doubles as the condition, so the two can't disagree on when all days may
    // be added.
    if (!model_ || addAllTitle().isEmpty()) {
        return;
    }
    std::vector<Instant> dates;
    for (const Result& result : results_) {
        dates.push_back(result.date);
    }
    model_->panel()->addDuplicateTargets(dates);
}

void DuplicateDatesModel::removeTarget(const QString& day) {
    if (model_) {
        model_->panel()->removeDuplicateTargetDay(day);
    }
}

void DuplicateDatesModel::toggleFlagged(const QString& day) {
    if (model_) {
        model_->panel()->toggleDuplicateTargetDay(day);
    }
}

void DuplicateDatesModel::addAllFlagged() {
    if (model_) {
        model_->panel()->addDuplicateTargets(model_->selection()->flaggedDates());
    }
}

void DuplicateDatesModel::next() {
    if (model_ && canGoNext()) {
        // Only the occurrence's id is handed over; the chosen days stay in the panel.
        model_->panel()->openEditor(
            EditorPage::eventEditor(EventEditorTarget::duplicate(occurrenceID_.toStdString())));
    }
}

void DuplicateDatesModel::cancel() {
    if (model_) {
        model_->panel()->closeEditor();
    }
}

void DuplicateDatesModel::loadDemoInput() {
    if (!model_ || !query_.isEmpty()) {
        return;
    }
    if (const std::optional<QString> text =
            model_->defaults().text(QStringLiteral("demoDuplicateInput"))) {
        setQuery(*text);
    }
}

std::vector<Instant> DuplicateDatesModel::distinctDays(const std::vector<Instant>& dates,
                                                       const Calendar& calendar) {
    std::vector<Instant> distinct;
    std::set<DayKey> seen;
    for (Instant date : dates) {
        // The insertion succeeds only for a day not seen before, so the first instant of each day
        // stays, in list order. Of 09:00 and 17:00 on 5 May, 09:00 is kept.
        if (seen.insert(DayKey(date, calendar)).second) {
            distinct.push_back(date);
        }
    }
    return distinct;
}

}  // namespace daybrook
