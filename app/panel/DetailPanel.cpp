/*
 * Works out which variant of the scheduling column is on show: its route, the form of the day
 * block, the caption for a checked message, the clear button and the read limit note. The answers
 * are derived on read from one AppModel, through its panel, texts, navigation and other parts; the
 * state kept here is that pointer and hasClose_. setModel() ties the signals of those parts to a
 * single changed(), upon which QML reads the properties again. clearInput() and closeSearch()
 * write back to the panel.
 */
#include "panel/DetailPanel.h"

#include <QRegularExpression>

#include "events/EventHub.h"
#include "model/AgendaShown.h"
#include "model/AppModel.h"
#include "model/InputBound.h"
#include "model/ModelBinding.h"

namespace daybrook {

namespace {

// A single trailing break is enough, so "abc\n" counts as having one.
bool hasLineBreak(const QString& text) {
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

}  // namespace

QString messageFirstLine(const QString& text) {
    // CR LF comes first in the pattern so that the pair matches as one break. With empty parts
    // skipped, "\n\nabc\r\ndef" gives "abc"; a text of breaks alone leaves no parts, and value(0)
    // then returns an empty string.
    static const QRegularExpression lineBreaks(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = text.split(lineBreaks, Qt::SkipEmptyParts);
    return lines.value(0);
}

bool showsMessageLine(const PanelContent& panel, const QString& input) {
    return panel.asVerification() != nullptr && hasLineBreak(input);
}

bool showsClearButton(const PanelContent& panel, const QString& input) {
    // Hidden only for an empty field on the day. With an empty field and the search open it still
    // shows, as the way back to the day.
    return !input.isEmpty() || !panel.isDay();
}

DetailPanelModel::DetailPanelModel(QObject* parent) : QObject(parent) {}

QObject* DetailPanelModel::model() const {
    return model_;
}

void DetailPanelModel::setModel(QObject* model) {
    if (!rebindModel(this, model_, model)) {
        return;
    }
    // A null model skips the connections but still reaches the signals below, so that bindings
    // fall back to their values without a model.
    if (model_) {
        // The loop works because these member pointers share one type; a signal with other
        // parameters would need a connect of its own.
        for (auto signal : {&SchedulingPanel::panelChanged, &SchedulingPanel::inputTextChanged,
                            &SchedulingPanel::inputIsCutChanged}) {
            connect(model_->panel(), signal, this, &DetailPanelModel::changed);
        }
        connect(model_, &AppModel::calendarChanged, this, &DetailPanelModel::changed);
        connect(model_->texts(), &DayTexts::dayTextsRevisionChanged, this,
                &DetailPanelModel::changed);
        connect(model_->navigation(), &Navigation::focusDateChanged, this,
                &DetailPanelModel::changed);
        for (auto signal : {&Preferences::modeChanged, &Preferences::showsTimelineChanged}) {
            connect(model_->preferences(), signal, this, &DetailPanelModel::changed);
        }
        EventHub* events = model_->events();
        for (auto signal : {&EventHub::calendarsChanged, &EventHub::hiddenCalendarsChanged}) {
            connect(events, signal, this, &DetailPanelModel::changed);
        }
    }
    Q_EMIT modelChanged();
    Q_EMIT changed();
}

void DetailPanelModel::setHasClose(bool hasClose) {
    if (hasClose != hasClose_) {
        hasClose_ = hasClose;
        Q_EMIT changed();
    }
}

bool DetailPanelModel::isDay() const {
    return model_ && model_->panel()->content().isDay();
}

QString DetailPanelModel::route() const {
    if (!model_) {
        return QStringLiteral("column");
    }
    // The editor is tested before the search, and whatever is neither falls to the column, as does
    // a missing model.
    if (model_->panel()->content().asEditor()) {
        return QStringLiteral("editor");
    }
    return model_->panel()->content().isSearch() ? QStringLiteral("search")
                                                 : QStringLiteral("column");
}

QString DetailPanelModel::content() const {
    return model_ ? model_->panel()->panelKind() : QStringLiteral("day");
}

bool DetailPanelModel::agendaShowsDay() const {
    // hasClose_ overrules the agenda. The day block's part, its title and the history button all
    // ask here, so they switch together.
    return model_ && !hasClose_ && showsAgenda(*model_);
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
    return agendaShowsDay()
               ? tr("Count from %1")
                     .arg(model_->texts()->shortDateText(model_->navigation()->focusDate()))
               : tr("Move and Count");
}

bool DetailPanelModel::showsHistoryInHeader() const {
    return isDay() && agendaShowsDay();
}

bool DetailPanelModel::showsMessageLine() const {
    // The qualified name is needed: inside the class, the member of the same name hides the free
    // function.
    return model_ &&
           daybrook::showsMessageLine(model_->panel()->content(), model_->panel()->inputText());
}

QString DetailPanelModel::messageFirstLine() const {
    return model_ ? daybrook::messageFirstLine(model_->panel()->inputText()) : QString();
}

bool DetailPanelModel::showsClearButton() const {
    return model_ &&
           daybrook::showsClearButton(model_->panel()->content(), model_->panel()->inputText());
}

int DetailPanelModel::fieldLengthLimit() {
    return SchedulingPanel::inputFieldLimit;
}

QString DetailPanelModel::readLimitNote() const {
    if (!model_ || !model_->panel()->inputIsCut()) {
        return QString();
    }
    const PanelContent& panel = model_->panel()->content();
    // The note belongs to content that shows a reading of the field, or that nothing was found to
    // show. With the search or the editor open it stays empty even though the input is cut.
    const bool showsReading = panel.asCandidates() || panel.asVerification() ||
                              std::holds_alternative<PanelContent::Nothing>(panel.value);
    return showsReading ? InputBound::cutNote() : QString();
}

void DetailPanelModel::clearInput() {
    if (!model_) {
        return;
    }
    model_->panel()->setInputText(QString());
    // Comes after the text is emptied, so the day is what the panel was last told to show, also
    // when the field was already empty.
    model_->panel()->show(PanelContent::day());
}

void DetailPanelModel::closeSearch() {
    if (!model_) {
        return;
    }
    model_->panel()->setSearchText(QString());
    // Checked after the search text is emptied, so that other content, such as an open editor, is
    // not replaced by the day.
    if (model_->panel()->content().isSearch()) {
        model_->panel()->show(PanelContent::day());
    }
}

}  // namespace daybrook
