/*
 * Derives the state of the scheduling column from five parts that are set one by one: panel,
 * texts, navigation, preferences and events. Each setter hands its part to followPart with the
 * signals that matter, then emits partsChanged() and changed(). The parts may arrive in any order
 * or be absent, so a getter checks the ones it reads and has a fallback value. The panel decides
 * the route and content, while preferences and events decide whether the agenda already shows the
 * day. clearInput() and closeSearch() act on the panel.
 */
#include "panel/DetailPanelModel.h"

#include <QString>

#include "events/EventHub.h"
#include "model/AgendaShown.h"
#include "model/DayTexts.h"
#include "model/InputBound.h"
#include "model/ModelBinding.h"
#include "model/Navigation.h"
#include "model/Preferences.h"
#include "model/SchedulingPanel.h"

namespace daybrook {

namespace {

bool hasLineBreak(const QString& text) {
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

}  // namespace

// Read without a regular expression: the panel reads it at start, and the first expression
// sets up the expression engine for the whole process.
QString messageFirstLine(const QString& text) {
    const auto isBreak = [](QChar c) { return c == u'\r' || c == u'\n'; };
    qsizetype start = 0;
    // Walks from break to break until a stretch holds characters. In "\r\n\nabc\r\ndef", start
    // moves over 0, 1 and 2 as empty stretches; at 3 the inner loop stops at 6 and mid(3, 3)
    // returns "abc". CR LF needs no case of its own, since the gap between its two characters is
    // just another empty stretch.
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && !isBreak(text[end])) {
            ++end;
        }
        if (end > start) {
            return text.mid(start, end - start);
        }
        // Reached only when text[start] is itself a break, so start never passes text.size(). A
        // text of breaks alone ends the loop and returns an empty string.
        start = end + 1;
    }
    return {};
}

bool showsMessageLine(const PanelContent& panel, const QString& input) {
    // Asks for a break anywhere, not for two filled lines: "abc\n" under a verification also gives
    // way to its caption.
    return panel.asVerification() != nullptr && hasLineBreak(input);
}

bool showsClearButton(const PanelContent& panel, const QString& input) {
    return !input.isEmpty() || !panel.isDay();
}

DetailPanelModel::DetailPanelModel(QObject* parent) : QObject(parent) {}

void DetailPanelModel::setPanel(SchedulingPanel* panel) {
    // These signals cover what the getters read from the panel: its content, the input text and
    // whether that text was cut. A getter that reads something else needs its signal added here.
    if (!followPart(this, panel_, panel, &SchedulingPanel::panelChanged,
                    &SchedulingPanel::inputTextChanged, &SchedulingPanel::inputIsCutChanged)) {
        return;
    }
    partChanged();
}

// The texts follow the calendar by themselves.
void DetailPanelModel::setTexts(DayTexts* texts) {
    if (!followPart(this, texts_, texts, &DayTexts::dayTextsRevisionChanged)) {
        return;
    }
    partChanged();
}

void DetailPanelModel::setNavigation(Navigation* navigation) {
    if (!followPart(this, navigation_, navigation, &Navigation::focusDateChanged)) {
        return;
    }
    partChanged();
}

void DetailPanelModel::setPreferences(Preferences* preferences) {
    // Mode and timeline are the two preferences that agendaShowsDay() passes on; the calendar
    // signals in setEvents() serve its third argument.
    if (!followPart(this, preferences_, preferences, &Preferences::modeChanged,
                    &Preferences::showsTimelineChanged)) {
        return;
    }
    partChanged();
}

void DetailPanelModel::setEvents(EventHub* events) {
    if (!followPart(this, events_, events, &EventHub::calendarsChanged,
                    &EventHub::hiddenCalendarsChanged)) {
        return;
    }
    partChanged();
}

// The parts and the derived values notify separately, so both signals are due when a part is
// replaced. A change within a part needs only changed().
void DetailPanelModel::partChanged() {
    Q_EMIT partsChanged();
    Q_EMIT changed();
}

void DetailPanelModel::setHasClose(bool hasClose) {
    // An unchanged value emits nothing, which spares QML a new read of the properties tied to
    // changed().
    if (hasClose != hasClose_) {
        hasClose_ = hasClose;
        Q_EMIT changed();
    }
}

bool DetailPanelModel::isDay() const {
    // False without a panel, although content() then answers "day". The day block's part and title
    // therefore stay empty until a panel is set.
    return panel_ && panel_->content().isDay();
}

QString DetailPanelModel::route() const {
    if (!panel_) {
        return QStringLiteral("column");
    }
    if (panel_->content().asEditor()) {
        return QStringLiteral("editor");
    }
    return panel_->content().isSearch() ? QStringLiteral("search") : QStringLiteral("column");
}

QString DetailPanelModel::content() const {
    return panel_ ? panel_->panelKind() : QStringLiteral("day");
}

bool DetailPanelModel::agendaShowsDay() const {
    // Without preferences or events the answer is false, so the day block takes its full "summary"
    // form until both are set.
    return preferences_ && events_ && !hasClose_ &&
           showsAgenda(preferences_->mode(), preferences_->showsTimeline(),
                       events_->laysOutForCalendars());
}

QString DetailPanelModel::dayBlockPart() const {
    if (!isDay()) {
        return QString();
    }
    return agendaShowsDay() ? QStringLiteral("labels") : QStringLiteral("summary");
}

QString DetailPanelModel::dayBlockTitle() const {
    if (!isDay()) {
        return QString();
    }
    if (!agendaShowsDay()) {
        return tr("Move and Count");
    }
    // Only this title names a date, so only it needs the texts and navigation; it stays empty
    // while either is missing, whereas "Move and Count" needs neither.
    return texts_ && navigation_
               ? tr("Count from %1").arg(texts_->shortDateText(navigation_->focusDate()))
               : QString();
}

bool DetailPanelModel::showsHistoryInHeader() const {
    return isDay() && agendaShowsDay();
}

bool DetailPanelModel::showsMessageLine() const {
    return panel_ && daybrook::showsMessageLine(panel_->content(), panel_->inputText());
}

QString DetailPanelModel::messageFirstLine() const {
    return panel_ ? daybrook::messageFirstLine(panel_->inputText()) : QString();
}

bool DetailPanelModel::showsClearButton() const {
    // Qualified because the member hides the free function of the same name; unqualified, the call
    // would not match the member's empty parameter list.
    return panel_ && daybrook::showsClearButton(panel_->content(), panel_->inputText());
}

int DetailPanelModel::fieldLengthLimit() {
    return SchedulingPanel::inputFieldLimit;
}

QString DetailPanelModel::readLimitNote() const {
    if (!panel_ || !panel_->inputIsCut()) {
        return QString();
    }
    const PanelContent& panel = panel_->content();
    // Candidates, a verification and Nothing are the contents that count as a reading of the
    // field. Elsewhere a cut input goes unmentioned.
    const bool showsReading = panel.asCandidates() || panel.asVerification() ||
                              std::holds_alternative<PanelContent::Nothing>(panel.value);
    return showsReading ? InputBound::cutNote() : QString();
}

void DetailPanelModel::clearInput() {
    if (!panel_) {
        return;
    }
    // The text goes first and the day is shown last, so content that follows from the new text
    // cannot replace the day within this call.
    panel_->setInputText(QString());
    panel_->show(PanelContent::day());
}

void DetailPanelModel::closeSearch() {
    if (!panel_) {
        return;
    }
    panel_->setSearchText(QString());
    // The content is read again after the search text is emptied, and only a panel still on the
    // search moves to the day.
    if (panel_->content().isSearch()) {
        panel_->show(PanelContent::day());
    }
}

}  // namespace daybrook
