/*
 * Turns typed or pasted text into a reading and puts up the panel for it. Text enters through
 * storeInput, which keeps it, notes whether it was cut and, on a real change, calls refreshPanel
 * to interpret it against today and the focus day. Accepting a candidate or applying an offset
 * moves the focus through navigation_, while a search or a message check changes the panel and
 * then brings up the inspector. inputIsCut_ must be settled before refreshPanel runs, since it
 * decides how much of the text is read.
 */
#include "model/AppModel.h"

#include "events/EventHub.h"
#include "ics/Occurrence.h"
#include "model/InputBound.h"
#include "model/Overloaded.h"

namespace daybrook {

namespace {

// CR LF and lone CR become LF, so the positions of the dates found index the same text the
// panel shows.
QString withLineFeeds(const QString& text) {
    if (!text.contains(QLatin1Char('\r'))) {
        return text;
    }
    QString result = text;
    // The pairs go first: if lone CRs were replaced before them, "a\r\nb" would become "a\n\nb"
    // and later positions would shift by one.
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

// Composed and decomposed spellings count as the same text, so "é" as one code point equals "e"
// plus a combining accent. Identical strings are settled by the plain comparison and skip the
// normalizing.
bool canonicallyEqual(const QString& a, const QString& b) {
    return a == b ||
           a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
}

}  // namespace

void AppModel::setInputText(const QString& text) {
    storeInput(text, false);
}

void AppModel::storeInput(const QString& text, bool cutBefore) {
    const bool changes = !canonicallyEqual(text, inputText_);
    // A new spelling is kept even when it is canonically equal to the old text; the cut flag, the
    // signal and the fresh reading are left out then.
    inputText_ = text;
    if (!changes) {
        return;
    }
    // cutBefore covers text that the caller has already shortened: what is left may fit the limit,
    // so the length check alone would take it for the whole.
    assign(inputIsCut_, cutBefore || InputBound::exceedsReadLimit(text),
           &AppModel::inputIsCutChanged);
    Q_EMIT inputTextChanged();
    refreshPanel();
}

void AppModel::refreshPanel() {
    // Emptying the field during a search leaves the search up; text that is not empty is still
    // interpreted.
    if (panel_.isSearch() && inputText_.isEmpty()) {
        return;
    }
    // However long the text, only its first characters are read: the user is told so, and
    // the panel never waits on a whole book pasted into the field.
    const QString readText =
        inputIsCut_ ? InputBound::firstCharacters(inputText_, inputReadLimit) : inputText_;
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
                              if (panel_.isDay() || panel_.asCandidates() ||
                                  panel_.asVerification() ||
                                  std::holds_alternative<PanelContent::Nothing>(panel_.value)) {
                                  show(PanelContent::day());
                              }
                          }},
               reading.outcome);
}

DateQuery::Context AppModel::queryContext() const {
    // Both dates are reduced to the start of their day, so the reading does not depend on the time
    // they carry.
    return DateQuery::Context(calendar().startOfDay(today()),
                              calendar().startOfDay(navigation_->focusDate()), calendar());
}

// An offset such as "+1w" stays in the field, so Return steps again from the new day.
void AppModel::accept(const DateCandidate& candidate) {
    const bool keepsInput = RelativeOffset::parse(inputText_.toStdString()).has_value();
    navigation_->moveFocus(candidate.date);
    if (!keepsInput) {
        setInputText(QString());
    }
}

void AppModel::acceptFirstCandidate() {
    acceptCandidate(0);
}

void AppModel::acceptCandidate(int index) {
    const std::vector<DateCandidate>* candidates = panel_.asCandidates();
    // With three candidates, 0 to 2 are accepted and 3 is ignored, as is a call while the panel
    // shows other content.
    if (!candidates || index < 0 || static_cast<std::size_t>(index) >= candidates->size()) {
        return;
    }
    // Taken as a copy, because accept can clear the input, which replaces the panel and the list
    // this pointer leads into.
    const DateCandidate chosen = (*candidates)[static_cast<std::size_t>(index)];
    accept(chosen);
}

void AppModel::jump(const RelativeOffset& offset) {
    const std::optional<RelativeOffset::Applied> applied =
        offset.apply(navigation_->focusDate(), calendar());
    // An offset that gives no date in this calendar leaves the focus where it is.
    if (!applied) {
        return;
    }
    navigation_->moveFocus(applied->date);
}

void AppModel::jumpBy(int amount, const QString& unit) {
    if (const auto parsed = RelativeOffset::unitFromRaw(unit.toStdString())) {
        jump(RelativeOffset(amount, *parsed));
    }
}

void AppModel::checkDates(const QString& text) {
    const QString message = withLineFeeds(text).trimmed();
    if (message.isEmpty()) {
        return;
    }
    // A reading that comes out empty would leave the weekday's dates standing, so they make way
    // first.
    if (panel_.asWeekday()) {
        show(PanelContent::day());
    }
    const QString kept = InputBound::firstCharacters(message, inputReadLimit);
    // A kept part shorter than the message means that something was dropped.
    storeInput(kept, kept.size() < message.size());
    preferences_->setShowsInspector(true);
}

void AppModel::setSearchText(const QString& text) {
    assign(searchText_, text, &AppModel::searchTextChanged);
}

void AppModel::beginSearch() {
    // Clearing first can bring a candidate list back to the day, so that show then sees the day
    // being left and asks the panel to expand.
    setInputText(QString());
    show(PanelContent::search());
    preferences_->setShowsInspector(true);
    Q_EMIT inputFocusRequested();
}

void AppModel::openSearchResult(const Occurrence& occurrence) {
    // An occurrence that spans today opens on today: one from the 3rd to the 7th, opened on the
    // 5th, focuses the 5th and not the 3rd.
    const DayKey today = days_->todayDay();
    const DayKey day = occurrence.days.contains(today) ? today : occurrence.days.first;
    if (const std::optional<Instant> date = day.date(calendar())) {
        navigation_->moveFocus(*date);
    }
    openEditor(EditorPage::event(occurrence.id));
}

void AppModel::openSearchResultID(const QString& occurrenceID) {
    if (const std::optional<Occurrence> found = events_->occurrence(occurrenceID.toStdString())) {
        openSearchResult(*found);
    }
}

void AppModel::focusInput() {
    // Candidates, a verification and a weekday's dates stay, as they can be shown while the user
    // types.
    if (panel_.isSearch() || panel_.asEditor()) {
        show(PanelContent::day());
    }
    preferences_->setShowsInspector(true);
    Q_EMIT inputFocusRequested();
}

}  // namespace daybrook
