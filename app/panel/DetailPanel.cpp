#include "panel/DetailPanel.h"

#include <QRegularExpression>

#include "events/EventHub.h"
#include "model/AgendaShown.h"
#include "model/AppModel.h"
#include "model/InputBound.h"
#include "model/ModelBinding.h"

namespace daybrook {

namespace {

bool hasLineBreak(const QString& text) {
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

}  // namespace

QString messageFirstLine(const QString& text) {
    static const QRegularExpression lineBreaks(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = text.split(lineBreaks, Qt::SkipEmptyParts);
    return lines.value(0);
}

bool showsMessageLine(const PanelContent& panel, const QString& input) {
    return panel.asVerification() != nullptr && hasLineBreak(input);
}

bool showsClearButton(const PanelContent& panel, const QString& input) {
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
    if (model_) {
        for (auto signal :
             {&AppModel::panelChanged, &AppModel::inputTextChanged, &AppModel::inputIsCutChanged,
              &AppModel::calendarChanged, &AppModel::dayTextsRevisionChanged}) {
            connect(model_, signal, this, &DetailPanelModel::changed);
        }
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
    return model_ && model_->panel().isDay();
}

QString DetailPanelModel::route() const {
    if (!model_) {
        return QStringLiteral("column");
    }
    if (model_->panel().asEditor()) {
        return QStringLiteral("editor");
    }
    return model_->panel().isSearch() ? QStringLiteral("search") : QStringLiteral("column");
}

QString DetailPanelModel::content() const {
    return model_ ? model_->panelKind() : QStringLiteral("day");
}

bool DetailPanelModel::agendaShowsDay() const {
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
               ? tr("Count from %1").arg(model_->shortDateText(model_->navigation()->focusDate()))
               : tr("Move and Count");
}

bool DetailPanelModel::showsHistoryInHeader() const {
    return isDay() && agendaShowsDay();
}

bool DetailPanelModel::showsMessageLine() const {
    return model_ && daybrook::showsMessageLine(model_->panel(), model_->inputText());
}

QString DetailPanelModel::messageFirstLine() const {
    return model_ ? daybrook::messageFirstLine(model_->inputText()) : QString();
}

bool DetailPanelModel::showsClearButton() const {
    return model_ && daybrook::showsClearButton(model_->panel(), model_->inputText());
}

int DetailPanelModel::fieldLengthLimit() {
    return AppModel::inputFieldLimit;
}

QString DetailPanelModel::readLimitNote() const {
    if (!model_ || !model_->inputIsCut()) {
        return QString();
    }
    const PanelContent& panel = model_->panel();
    const bool showsReading = panel.asCandidates() || panel.asVerification() ||
                              std::holds_alternative<PanelContent::Nothing>(panel.value);
    return showsReading ? InputBound::cutNote() : QString();
}

void DetailPanelModel::clearInput() {
    if (!model_) {
        return;
    }
    model_->setInputText(QString());
    model_->show(PanelContent::day());
}

void DetailPanelModel::closeSearch() {
    if (!model_) {
        return;
    }
    model_->setSearchText(QString());
    if (model_->panel().isSearch()) {
        model_->show(PanelContent::day());
    }
}

}  // namespace daybrook
