/*
 * Turns typed or pasted text into panel content and moves the focused day. Text runs from
 * setInputText() or checkDates() through storeInput() to refreshPanel(), which has DateQuery read
 * it and passes the outcome to show(). Accepted candidates, jumps and search results move the day
 * through focus_.goTo(). Such a move or a new input may replace content_, so what is needed from
 * it is copied first.
 */
#include "model/SchedulingPanel.h"

#include "events/EventHub.h"
#include "ics/Occurrence.h"
#include "model/DayContext.h"
#include "model/InputBound.h"
#include "model/Overloaded.h"
#include "model/Preferences.h"

namespace daybrook {

namespace {

// CR LF and lone CR become LF, so the positions of the dates found index the same text the
// panel shows.
QString withLineFeeds(const QString& text) {
    if (!text.contains(QLatin1Char('\r'))) {
        return text;
    }
    QString result = text;
    // The pairs go first: replacing lone CRs first would turn each CR LF into two line feeds and
    // shift the positions after it.
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

// An accented letter stored as one character equals the same letter followed by a combining
// accent. The plain comparison comes first and spares equal texts the normalizing.
bool canonicallyEqual(const QString& a, const QString& b) {
    return a == b ||
           a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
}

}  // namespace

void SchedulingPanel::setInputText(const QString& text) {
    storeInput(text, false);
}

void SchedulingPanel::storeInput(const QString& text, bool cutBefore) {
    const bool changes = !canonicallyEqual(text, inputText_);
    inputText_ = text;
    if (!changes) {
        return;
    }
    // The flag is set before the signal and the reading, since refreshPanel() consults it to
    // decide whether to shorten the text.
    assign(inputIsCut_, cutBefore || InputBound::exceedsReadLimit(text),
           &SchedulingPanel::inputIsCutChanged);
    Q_EMIT inputTextChanged();
    refreshPanel();
}

void SchedulingPanel::refreshPanel() {
    // The search stays while the field is empty; once there is text, its reading may replace the
    // search.
    if (content_.isSearch() && inputText_.isEmpty()) {
        return;
    }
    // However long the text, only its first characters are read: the user is told so, and
    // the panel never waits on a whole book pasted into the field.
    const QString readText =
        inputIsCut_ ? InputBound::firstCharacters(inputText_, inputReadLimit) : inputText_;
    // Kept as a local that can be changed, because the handlers below move the list or the
    // verification out of it.
    InputInterpretation reading = DateQuery::interpret(readText.toStdString(), queryContext());
    std::visit(Overloaded{[&](InputInterpretation::Candidates& candidates) {
                              show(PanelContent::candidates(std::move(candidates.list)));
                          },
                          [&](Verification& verification) {
                              show(PanelContent::verification(std::move(verification)));
                          },
                          [&](InputInterpretation::Nothing&) { show(PanelContent::nothing()); },
                          [&](InputInterpretation::Empty&) {
                              // An editor page, a weekday's dates and the search stay.
                              if (content_.isDay() || content_.asCandidates() ||
                                  content_.asVerification() ||
                                  std::holds_alternative<PanelContent::Nothing>(content_.value)) {
                                  show(PanelContent::day());
                              }
                          }},
               reading.outcome);
}

void SchedulingPanel::followFocus() {
    // Only candidates are read again here; a verification stays as it was.
    if (content_.asCandidates()) {
        refreshPanel();
    }
}

DateQuery::Context SchedulingPanel::queryContext() const {
    const Calendar& calendar = days_->calendar();
    const Instant today = days_->todayStart();
    // If the focused day has no date in this calendar, today stands in for it.
    return DateQuery::Context(today, focus_.day().date(calendar).value_or(today), calendar);
}

// An offset such as "+1w" stays in the field, so Return steps again from the new day.
void SchedulingPanel::accept(const DateCandidate& candidate) {
    const bool keepsInput = RelativeOffset::parse(inputText_.toStdString()).has_value();
    focus_.goTo(DayKey(candidate.date, days_->calendar()));
    if (!keepsInput) {
        setInputText(QString());
    }
}

void SchedulingPanel::acceptFirstCandidate() {
    acceptCandidate(0);
}

void SchedulingPanel::acceptCandidate(int index) {
    const std::vector<DateCandidate>* candidates = content_.asCandidates();
    // Also covers Return with no candidates shown, since acceptFirstCandidate() passes 0 without
    // looking at the list.
    if (!candidates || index < 0 || static_cast<std::size_t>(index) >= candidates->size()) {
        return;
    }
    // A copy, because accept() moves the focus and may clear the input, and either can replace the
    // list this element lives in.
    const DateCandidate chosen = (*candidates)[static_cast<std::size_t>(index)];
    accept(chosen);
}

void SchedulingPanel::jump(const RelativeOffset& offset) {
    const Calendar& calendar = days_->calendar();
    const std::optional<Instant> focus = focus_.day().date(calendar);
    if (!focus) {
        return;
    }
    // An offset that gives no result leaves the focus where it is.
    if (const std::optional<RelativeOffset::Applied> applied = offset.apply(*focus, calendar)) {
        focus_.goTo(DayKey(applied->date, calendar));
    }
}

void SchedulingPanel::jumpBy(int amount, const QString& unit) {
    if (const auto parsed = RelativeOffset::unitFromRaw(unit.toStdString())) {
        jump(RelativeOffset(amount, *parsed));
    }
}

void SchedulingPanel::checkDates(const QString& text) {
    const QString message = withLineFeeds(text).trimmed();
    if (message.isEmpty()) {
        return;
    }
    // With the day put in between, show() sees the panel leave the day for the reading and emits
    // expandRequested; straight from a weekday's dates it would not.
    if (content_.asWeekday()) {
        show(PanelContent::day());
    }
    const QString kept = InputBound::firstCharacters(message, inputReadLimit);
    // The kept text no longer exceeds the limit, so storeInput() could not tell that it was cut;
    // the comparison of lengths passes that on. Blanks trimmed above do not count as a cut.
    storeInput(kept, kept.size() < message.size());
    preferences_->setShowsInspector(true);
}

void SchedulingPanel::setSearchText(const QString& text) {
    assign(searchText_, text, &SchedulingPanel::searchTextChanged);
}

void SchedulingPanel::beginSearch() {
    setInputText(QString());
    show(PanelContent::search());
    preferences_->setShowsInspector(true);
    Q_EMIT inputFocusRequested();
}

void SchedulingPanel::openSearchResult(const Occurrence& occurrence) {
    // The occurrence may lie in a list that moving the focus refills: all of it is read first.
    const EditorPage page = EditorPage::event(occurrence.id);
    const DayKey today = days_->today();
    // For an event from the 3rd to the 7th, the focus goes to the 5th if that is today, and to the
    // 3rd if today is the 9th.
    const DayKey day = occurrence.days.contains(today) ? today : occurrence.days.first;
    // Without an existing day the focus stays, but the details still open.
    if (day.exists()) {
        focus_.goTo(day);
    }
    openEditor(page);
}

void SchedulingPanel::openSearchResultID(const QString& occurrenceID) {
    if (const std::optional<Occurrence> found = events_->occurrence(occurrenceID.toStdString())) {
        openSearchResult(*found);
    }
}

void SchedulingPanel::focusInput() {
    // The search and the editor pages give way to the day; candidates, a verification and a
    // weekday's dates stay.
    if (content_.isSearch() || content_.asEditor()) {
        show(PanelContent::day());
    }
    preferences_->setShowsInspector(true);
    Q_EMIT inputFocusRequested();
}

}  // namespace daybrook
