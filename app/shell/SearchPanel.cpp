/*
 * Turns the scheduling column's search text into date readings and matching events, and hands both
 * to the view as rows of plain values. A change of text, event data or concealment arrives at
 * keyMayHaveChanged, which compares keys, reads the dates of a new text at once and leaves the
 * event search to a 180 ms timer. When that fires, searchNow fills the upcoming and past lists.
 * The indexes the view hands back count into these same lists, so the rows must keep their order
 * and length.
 */
#include "shell/SearchPanel.h"

#include <QColor>

#include "events/EventHub.h"
#include "model/AppModel.h"
#include "model/InputBound.h"
#include "model/ModelBinding.h"
#include "model/PanelContent.h"
#include "text/DateQuery.h"

namespace daybrook {
namespace {

// The components are fractions from 0 to 1, as fromRgbF takes them: red 1 with green and blue 0
// gives "#ff0000". A color without RGB values gives an empty text.
QString colorText(const EventColor& color) {
    const std::optional<EventColor::RGB> rgb = color.rgb();
    return rgb ? QColor::fromRgbF(float(rgb->red), float(rgb->green), float(rgb->blue)).name()
               : QString();
}

}  // namespace

SearchPanel::SearchPanel(QObject* parent) : QObject(parent) {
    searchTimer_.setSingleShot(true);
    searchTimer_.setInterval(kSearchDelayMs);
    connect(&searchTimer_, &QTimer::timeout, this, &SearchPanel::searchNow);
    focusTimer_.setSingleShot(true);
    focusTimer_.setInterval(kFocusDelayMs);
    // The user may leave the search, or the model may go away, during the 550 ms, so both are
    // checked when the timer fires and not when it starts.
    connect(&focusTimer_, &QTimer::timeout, this, [this] {
        if (model_ && model_->panel()->content().isSearch()) {
            Q_EMIT focusRequested();
        }
    });
}

QObject* SearchPanel::model() const {
    return model_;
}

void SearchPanel::setModel(QObject* model) {
    if (!rebindModel(this, model_, model)) {
        return;
    }
    lastKey_ = SearchKey();
    if (model_) {
        connect(model_->panel(), &SchedulingPanel::searchTextChanged, this,
                &SearchPanel::keyMayHaveChanged);
        // Connected apart from the key: the key holds only the part of the text that is read, so
        // typing past the limit can leave it equal while the note has to appear.
        connect(model_->panel(), &SchedulingPanel::searchTextChanged, this,
                &SearchPanel::readLimitNoteChanged);
        // The readings depend on today, the focus day and the calendar.
        for (auto signal : {&AppModel::todayChanged, &AppModel::calendarChanged}) {
            // The key holds neither today nor the calendar, so these changes would be dropped as
            // "nothing new" by keyMayHaveChanged; they go straight to readDates.
            connect(model_, signal, this, &SearchPanel::readDates);
        }
        connect(model_->navigation(), &Navigation::focusDateChanged, this, &SearchPanel::readDates);
        EventHub* events = model_->events();
        connect(events, &EventHub::reloadCountChanged, this, &SearchPanel::keyMayHaveChanged);
        connect(events, &EventHub::isConcealedChanged, this, &SearchPanel::keyMayHaveChanged);
        requestFocus();
        // Makes the key differ from the one about to be read. Otherwise a model with no text,
        // reload count 0 and nothing concealed would equal the default key, and the event results
        // of the model before would stay.
        lastKey_.revision = -1;
        keyMayHaveChanged();
    }
    Q_EMIT modelChanged();
    Q_EMIT readLimitNoteChanged();
}

// Trimming means that "lunch" and "lunch " give the same key, so a trailing space starts no new
// search.
SearchKey SearchPanel::key() const {
    if (!model_) {
        return {};
    }
    return {InputBound::readPart(model_->panel()->searchText()).trimmed(),
            model_->events()->reloadCount(), model_->events()->isConcealed()};
}

int SearchPanel::fieldLengthLimit() {
    return InputBound::fieldLimit;
}

QString SearchPanel::readLimitNote() const {
    return model_ && InputBound::exceedsReadLimit(model_->panel()->searchText())
               ? InputBound::cutNote()
               : QString();
}

// Needs a model; setModel calls it only once one is set. A text kept from before leaves the focus
// where it is.
void SearchPanel::requestFocus() {
    if (model_->panel()->searchText().isEmpty()) {
        focusTimer_.start();
    }
}

void SearchPanel::keyMayHaveChanged() {
    const SearchKey now = key();
    if (now == lastKey_) {
        return;
    }
    const bool queryChanged = now.query != lastKey_.query;
    // Stored before any signal goes out, so a slot that leads back here finds the key equal and
    // returns.
    lastKey_ = now;
    // A reload changes only the revision: the dates stay as read and only the events are searched
    // again.
    if (queryChanged) {
        readDates();
    }
    if (now.query.isEmpty()) {
        searchTimer_.stop();
        upcoming_.clear();
        past_.clear();
        searched_.clear();
    } else {
        // Starting a running timer restarts it: keys at 0, 100 and 200 ms give one search, at
        // about 380 ms. The old results stay until then.
        searchTimer_.start();
    }
    Q_EMIT resultsChanged();
}

void SearchPanel::readDates() {
    readings_.clear();
    const QString query = key().query;
    if (model_ && !query.isEmpty()) {
        const InputInterpretation reading =
            DateQuery::interpret(query.toStdString(), model_->panel()->queryContext());
        // Any outcome other than a list of candidates leaves the readings empty, as cleared above.
        if (const auto* candidates =
                std::get_if<InputInterpretation::Candidates>(&reading.outcome)) {
            readings_ = candidates->list;
        }
    }
    Q_EMIT queryChanged();
}

void SearchPanel::searchNow() {
    // Ends a pending wait when called directly, so the same text is not searched a second time and
    // searching is false by the time resultsChanged goes out.
    searchTimer_.stop();
    if (!model_) {
        return;
    }
    const SearchKey now = key();
    if (!now.query.isEmpty()) {
        EventHub::SearchResult result = model_->events()->search(
            now.query.toStdString(), DayKey(model_->today(), model_->calendar()), kLimit);
        upcoming_ = std::move(result.upcoming);
        past_ = std::move(result.past);
    }
    searched_ = now.query;
    Q_EMIT resultsChanged();
}

QVariantList SearchPanel::readingRows() const {
    QVariantList rows;
    if (!model_) {
        return rows;
    }
    for (const DateCandidate& candidate : readings_) {
        const PanelCandidateItem item = panelItem(candidate, model_->calendar());
        rows.append(QVariantMap{
            {QStringLiteral("dayKey"), item.dayKey},
            {QStringLiteral("reading"), item.reading},
            {QStringLiteral("dateText"), model_->texts()->fullDateText(candidate.date)},
            {QStringLiteral("relativeText"), model_->texts()->relativeDayText(candidate.date)}});
    }
    return rows;
}

QVariantList SearchPanel::rows(const std::vector<Occurrence>& occurrences) const {
    QVariantList rows;
    if (!model_) {
        return rows;
    }
    rows.reserve(qsizetype(occurrences.size()));
    const EventHub& events = *model_->events();
    for (const Occurrence& occurrence : occurrences) {
        // If the event's first day has no date in this calendar, today stands in for the date; the
        // time text still takes the event's own day.
        const Instant date =
            occurrence.days.first.date(model_->calendar()).value_or(model_->today());
        const QString title = QString::fromStdString(occurrence.title);
        rows.append(QVariantMap{
            {QStringLiteral("id"), QString::fromStdString(occurrence.id)},
            {QStringLiteral("title"), title.isEmpty() ? tr("New Event") : title},
            {QStringLiteral("dateLine"),
             model_->texts()->shortDateText(date) + QStringLiteral("  ") +
                 model_->texts()->timeText(occurrence, occurrence.days.first)},
            {QStringLiteral("location"), QString::fromStdString(occurrence.location)},
            {QStringLiteral("color"), colorText(events.color(occurrence))},
            {QStringLiteral("isRecurring"), occurrence.isRecurring},
        });
    }
    return rows;
}

QVariantList SearchPanel::upcomingRows() const {
    return rows(upcoming_);
}

QVariantList SearchPanel::pastRows() const {
    return rows(past_);
}

QString SearchPanel::emptyText() const {
    if (!model_ || !readings_.empty() || !upcoming_.empty() || !past_.empty()) {
        return {};
    }
    const QString current = key().query;
    // While a newer text waits, the lists belong to an older one. With "lun" searched and "lunch"
    // typed, this stays empty until the run for "lunch" has ended.
    if (current.isEmpty() || searched_ != current) {
        return {};
    }
    return model_->events()->isConcealed() ? tr("Events Are Hidden") : tr("No Results");
}

void SearchPanel::submit() {
    if (!model_ || readings_.empty()) {
        return;
    }
    model_->navigation()->moveFocus(readings_.front().date);
}

void SearchPanel::acceptReading(int index) {
    if (model_ && index >= 0 && size_t(index) < readings_.size()) {
        model_->panel()->accept(readings_[size_t(index)]);
    }
}

// The index counts into upcoming_ as upcomingRows lists it. The list may have become shorter since
// the rows were drawn, so an index outside it does nothing.
void SearchPanel::openUpcoming(int index) {
    if (model_ && index >= 0 && size_t(index) < upcoming_.size()) {
        model_->panel()->openSearchResult(upcoming_[size_t(index)]);
    }
}

void SearchPanel::openPast(int index) {
    if (model_ && index >= 0 && size_t(index) < past_.size()) {
        model_->panel()->openSearchResult(past_[size_t(index)]);
    }
}

}  // namespace daybrook
