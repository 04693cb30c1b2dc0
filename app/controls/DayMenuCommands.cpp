#include "controls/DayMenuCommands.h"

#include "model/AppModel.h"
#include "model/ModelBinding.h"

namespace daybrook {

DayMenuCommands::DayMenuCommands(QObject* parent) : QObject(parent) {}

QObject* DayMenuCommands::model() const {
    return model_;
}

void DayMenuCommands::setModel(QObject* model) {
    if (rebindModel(this, model_, model)) {
        Q_EMIT modelChanged();
    }
}

bool DayMenuCommands::hasOwnDayOff(Instant date) const {
    return model_ && !model_->daysOff()->editableDaysOff(date).empty();
}

std::optional<Instant> DayMenuCommands::dateOf(const QString& dayKey) const {
    if (!model_) {
        return std::nullopt;
    }
    const std::optional<DayKey> day = DayKey::parse(dayKey.toStdString());
    return day ? day->date(model_->calendar()) : std::nullopt;
}

QVariantMap DayMenuCommands::dayMenu(const QString& dayKey) const {
    const std::optional<Instant> date = dateOf(dayKey);
    if (!date) {
        return {};
    }
    const bool flagged = model_->selection()->flags().contains(DayKey(*date, model_->calendar()));
    const bool ownDayOff = hasOwnDayOff(*date);
    return {
        {QStringLiteral("flagTitle"), flagged ? tr("Remove Flag") : tr("Flag")},
        {QStringLiteral("flagSymbol"),
         flagged ? QStringLiteral("flag.slash") : QStringLiteral("flag")},
        {QStringLiteral("showsDayOff"), !model_->daysOff()->daysOffProblem().has_value()},
        {QStringLiteral("dayOffTitle"), ownDayOff ? tr("Edit Day Off…") : tr("Mark as Day Off…")},
        {QStringLiteral("dayOffSymbol"),
         ownDayOff ? QStringLiteral("pencil") : QStringLiteral("calendar.badge.minus")},
        {QStringLiteral("showsRange"),
         model_->calendar().startOfDay(*date) != model_->navigation()->focusDate()},
    };
}

void DayMenuCommands::toggleFlagOn(const QString& dayKey) {
    if (const std::optional<Instant> date = dateOf(dayKey)) {
        model_->selection()->toggleFlag(*date);
    }
}

void DayMenuCommands::editDayOffOn(const QString& dayKey) {
    if (const std::optional<Instant> date = dateOf(dayKey);
        date && !model_->daysOff()->daysOffProblem()) {
        model_->daysOff()->openDayOffEditor(*date);
    }
}

void DayMenuCommands::extendRangeTo(const QString& dayKey) {
    if (const std::optional<Instant> date = dateOf(dayKey)) {
        model_->selection()->extendRange(*date);
    }
}

void DayMenuCommands::copyDay(const QString& dayKey) {
    const std::optional<Instant> date = dateOf(dayKey);
    if (!date) {
        return;
    }
    const std::vector<CopyRowContent> rows = model_->copyTexts()->copyRows(*date);
    Pasteboard::writeText(rows.empty() ? model_->texts()->shortDateText(*date) : rows.front().text);
}

}  // namespace daybrook
