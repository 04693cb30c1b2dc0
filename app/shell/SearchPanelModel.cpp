/*
 * Reads the search text as dates, searches it in the events and serves both as rows, working from
 * parts that are set one by one: panel, days, navigation, texts and events. Changes of text or
 * event data pass through keyMayHaveChanged, which rereads the dates of a new text at once and
 * starts a timer for the event search; a new day, calendar or focus day leads straight to
 * readDates. searchNow fills the two result lists. Rows are built from the stored lists when asked
 * for, and come out empty while a part they need is absent.
 */
#include "shell/SearchPanelModel.h"

#include <QColor>

#include "events/EventHub.h"
#include "model/DayContext.h"
#include "model/DayTexts.h"
#include "model/InputBound.h"
#include "model/ModelBinding.h"
#include "model/Navigation.h"
#include "model/PanelContent.h"
#include "model/SchedulingPanel.h"
#include "text/DateQuery.h"

namespace daybrook {
namespace {

// An empty text stands for a color without RGB values, so a row has its "color" entry either way.
QString colorText(const EventColor& color) {
    const std::optional<EventColor::RGB> rgb = color.rgb();
    return rgb ? QColor::fromRgbF(float(rgb->red), float(rgb->green), float(rgb->blue)).name()
               : QString();
}

}  // namespace

SearchPanelModel::SearchPanelModel(QObject* parent) : QObject(parent) {
    searchTimer_.setSingleShot(true);
    searchTimer_.setInterval(kSearchDelayMs);
    connect(&searchTimer_, &QTimer::timeout, this, &SearchPanelModel::searchNow);
    focusTimer_.setSingleShot(true);
    focusTimer_.setInterval(kFocusDelayMs);
    // Checked on firing, since the panel may have gone or left the search during the delay.
    connect(&focusTimer_, &QTimer::timeout, this, [this] {
        if (panel_ && panel_->content().isSearch()) {
            Q_EMIT focusRequested();
        }
    });
}

SchedulingPanel* SearchPanelModel::panel() const {
    return panel_;
}

void SearchPanelModel::setPanel(SchedulingPanel* panel) {
    if (!rebindPart(this, panel_, panel)) {
        return;
    }
    if (panel_) {
        connect(panel_, &SchedulingPanel::searchTextChanged, this,
                &SearchPanelModel::keyMayHaveChanged);
        connect(panel_, &SchedulingPanel::searchTextChanged, this,
                &SearchPanelModel::readLimitNoteChanged);
        // Only reached with a panel set, which requestFocus relies on: it reads the panel without
        // a check.
        requestFocus();
    }
    Q_EMIT panelChanged();
    Q_EMIT readLimitNoteChanged();
    // Also right for a null panel: the query is then empty, which stops the timer and clears the
    // event results.
    searchAfresh();
}

DayContext* SearchPanelModel::days() const {
    return days_;
}

void SearchPanelModel::setDays(DayContext* days) {
    if (!rebindPart(this, days_, days)) {
        return;
    }
    // The readings depend on today and the calendar, the rows' dates on the calendar.
    if (days_) {
        for (auto signal : {&DayContext::todayChanged, &DayContext::calendarChanged}) {
            connect(days_, signal, this, &SearchPanelModel::readDates);
        }
    }
    Q_EMIT daysChanged();
    // Emits queryChanged itself, so the reading rows, which need the calendar, are built again
    // too.
    readDates();
    // No new search here: the stored occurrences stay, and only their rows are made again with the
    // new calendar.
    Q_EMIT resultsChanged();
}

Navigation* SearchPanelModel::navigation() const {
    return navigation_;
}

void SearchPanelModel::setNavigation(Navigation* navigation) {
    if (!rebindPart(this, navigation_, navigation)) {
        return;
    }
    // Readings such as "next week" count from the focus day.
    if (navigation_) {
        // The focus day is not part of the key, and it reaches the reading through the panel's
        // query context, so the signal alone is enough.
        connect(navigation_, &Navigation::focusDateChanged, this, &SearchPanelModel::readDates);
    }
    Q_EMIT navigationChanged();
}

DayTexts* SearchPanelModel::texts() const {
    return texts_;
}

void SearchPanelModel::setTexts(DayTexts* texts) {
    if (!rebindPart(this, texts_, texts)) {
        return;
    }
    Q_EMIT textsChanged();
    // The texts matter only while rows are built, so nothing is read or searched again; the two
    // signals make the view fetch the reading rows and the result rows anew.
    Q_EMIT queryChanged();
    Q_EMIT resultsChanged();
}

EventHub* SearchPanelModel::events() const {
    return events_;
}

void SearchPanelModel::setEvents(EventHub* events) {
    if (!followPart(this, &SearchPanelModel::keyMayHaveChanged, events_, events,
                    &EventHub::reloadCountChanged, &EventHub::isConcealedChanged)) {
        return;
    }
    Q_EMIT eventsChanged();
    // Another hub can have the same reload count and concealment as the last one, which would make
    // the keys equal although the events differ.
    searchAfresh();
}

// Each part fills only its own fields, so a text can be read as dates before the events are set.
SearchKey SearchPanelModel::key() const {
    SearchKey key;
    if (panel_) {
        key.query = InputBound::readPart(panel_->searchText()).trimmed();
    }
    if (events_) {
        key.revision = events_->reloadCount();
        key.concealed = events_->isConcealed();
    }
    return key;
}

int SearchPanelModel::fieldLengthLimit() {
    return InputBound::fieldLimit;
}

// Measures the whole text, before cutting and trimming, since the key's query no longer shows that
// something was cut off.
QString SearchPanelModel::readLimitNote() const {
    return panel_ && InputBound::exceedsReadLimit(panel_->searchText()) ? InputBound::cutNote()
                                                                        : QString();
}

void SearchPanelModel::requestFocus() {
    if (panel_->searchText().isEmpty()) {
        focusTimer_.start();
    }
}

// Sets a revision of -1 so that the comparison in keyMayHaveChanged fails even for an empty text
// with default values, and its remaining steps run.
void SearchPanelModel::searchAfresh() {
    lastKey_ = SearchKey();
    lastKey_.revision = -1;
    keyMayHaveChanged();
}

void SearchPanelModel::keyMayHaveChanged() {
    const SearchKey now = key();
    if (now == lastKey_) {
        return;
    }
    const bool queryChanged = now.query != lastKey_.query;
    // Kept before the signals below, so a slot that leads back here sees an equal key and stops.
    lastKey_ = now;
    if (queryChanged) {
        readDates();
    }
    if (now.query.isEmpty()) {
        // Without this a wait begun for the earlier text would still fire after the field was
        // emptied.
        searchTimer_.stop();
        upcoming_.clear();
        past_.clear();
        searched_.clear();
    } else {
        // Each new key restarts the wait, so quick typing ends in one search. The previous results
        // stay on show meanwhile.
        searchTimer_.start();
    }
    // Sent even though the lists may be unchanged: the empty text depends on the current query
    // too.
    Q_EMIT resultsChanged();
}

void SearchPanelModel::readDates() {
    // Cleared first, so a text that gives no candidates, or an absent panel, leaves no readings of
    // an earlier text.
    readings_.clear();
    const QString query = key().query;
    if (panel_ && !query.isEmpty()) {
        const InputInterpretation reading =
            DateQuery::interpret(query.toStdString(), panel_->queryContext());
        if (const auto* candidates =
                std::get_if<InputInterpretation::Candidates>(&reading.outcome)) {
            readings_ = candidates->list;
        }
    }
    Q_EMIT queryChanged();
}

void SearchPanelModel::searchNow() {
    searchTimer_.stop();
    // Returns with searched_ untouched, so emptyText does not report "No Results" for a search
    // that never ran.
    if (!events_ || !days_) {
        return;
    }
    const SearchKey now = key();
    if (!now.query.isEmpty()) {
        EventHub::SearchResult result =
            events_->search(now.query.toStdString(), days_->today(), kLimit);
        upcoming_ = std::move(result.upcoming);
        past_ = std::move(result.past);
    }
    // Set after the lists and before the signal, because emptyText compares it with the current
    // query as soon as the view reads it.
    searched_ = now.query;
    Q_EMIT resultsChanged();
}

QVariantList SearchPanelModel::readingRows() const {
    QVariantList rows;
    if (!days_ || !texts_) {
        return rows;
    }
    for (const DateCandidate& candidate : readings_) {
        const PanelCandidateItem item = panelItem(candidate, days_->calendar());
        const DayKey day(candidate.date, days_->calendar());
        rows.append(QVariantMap{{QStringLiteral("dayKey"), item.dayKey},
                                {QStringLiteral("reading"), item.reading},
                                {QStringLiteral("dateText"), texts_->fullDateText(day)},
                                {QStringLiteral("relativeText"), texts_->relativeDayText(day)}});
    }
    return rows;
}

QVariantList SearchPanelModel::rows(const std::vector<Occurrence>& occurrences) const {
    QVariantList rows;
    if (!days_ || !texts_ || !events_) {
        return rows;
    }
    rows.reserve(qsizetype(occurrences.size()));
    // The order of the occurrences is kept, as openUpcoming and openPast take a row's position as
    // the index into the list.
    for (const Occurrence& occurrence : occurrences) {
        // A first day that does not exist is replaced by today for the date text only; the time
        // text still gets the event's own day.
        const DayKey first =
            occurrence.days.first.exists() ? occurrence.days.first : days_->today();
        const QString title = QString::fromStdString(occurrence.title);
        rows.append(QVariantMap{
            {QStringLiteral("id"), QString::fromStdString(occurrence.id)},
            {QStringLiteral("title"), title.isEmpty() ? tr("New Event") : title},
            {QStringLiteral("dateLine"), texts_->shortDateText(first) + QStringLiteral("  ") +
                                             texts_->timeText(occurrence, occurrence.days.first)},
            {QStringLiteral("location"), QString::fromStdString(occurrence.location)},
            {QStringLiteral("color"), colorText(events_->color(occurrence))},
            {QStringLiteral("isRecurring"), occurrence.isRecurring},
        });
    }
    return rows;
}

QVariantList SearchPanelModel::upcomingRows() const {
    return rows(upcoming_);
}

QVariantList SearchPanelModel::pastRows() const {
    return rows(past_);
}

QString SearchPanelModel::emptyText() const {
    // A date reading counts as something to show: a text that reads as a day but matches no event
    // gives no "No Results".
    if (!events_ || !readings_.empty() || !upcoming_.empty() || !past_.empty()) {
        return {};
    }
    const QString current = key().query;
    // After a finished search for "lun", typing "lunch" gives an empty text until the run for
    // "lunch" is done.
    if (current.isEmpty() || searched_ != current) {
        return {};
    }
    return events_->isConcealed() ? tr("Events Are Hidden") : tr("No Results");
}

void SearchPanelModel::submit() {
    if (!navigation_ || !days_ || readings_.empty()) {
        return;
    }
    // The day is made as a value before the call, because moving the focus leads to readDates,
    // which empties readings_.
    navigation_->moveFocus(DayKey(readings_.front().date, days_->calendar()));
}

void SearchPanelModel::acceptReading(int index) {
    if (panel_ && index >= 0 && size_t(index) < readings_.size()) {
        // A copy: accepting moves the focus, which reads the dates again while it runs.
        const DateCandidate chosen = readings_[size_t(index)];
        panel_->accept(chosen);
    }
}

void SearchPanelModel::openUpcoming(int index) {
    // The view's row may be older than the list, so a position that is no longer in it is ignored.
    if (panel_ && index >= 0 && size_t(index) < upcoming_.size()) {
        panel_->openSearchResult(upcoming_[size_t(index)]);
    }
}

void SearchPanelModel::openPast(int index) {
    if (panel_ && index >= 0 && size_t(index) < past_.size()) {
        panel_->openSearchResult(past_[size_t(index)]);
    }
}

}  // namespace daybrook
