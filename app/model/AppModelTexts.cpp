#include "model/AppModel.h"

#include "model/TextConversion.h"

namespace daybrook {

// The per-day texts follow the calendar, today and the days off. Views bind to the signals
// made here.
void AppModel::connectDerivedTexts() {
    for (auto changed : {&AppModel::todayChanged, &AppModel::calendarChanged,
                         &AppModel::dayOffLookupChanged, &AppModel::daysOffCalendarChanged}) {
        connect(this, changed, this, &AppModel::bumpDayTextsRevision);
    }
    for (auto changed : {&AppModel::focusDateChanged, &AppModel::daysOffCalendarChanged,
                         &AppModel::daysOffProblemChanged, &AppModel::calendarChanged,
                         &AppModel::selectedRangeChanged}) {
        connect(this, changed, this, &AppModel::canAddDayOffChanged);
    }
}

void AppModel::bumpDayTextsRevision() {
    ++dayTextsRevision_;
    Q_EMIT dayTextsRevisionChanged();
}

QString AppModel::shortDateText(Instant date) const {
    const bool sameYear = calendar().components(date).year == calendar().components(today()).year;
    return textFormats_->date(date, calendar(), sameYear ? "EEEMMMd" : "yEEEMMMd");
}

QString AppModel::dayMonthText(Instant date) const {
    const bool sameYear = calendar().components(date).year == calendar().components(today()).year;
    return textFormats_->date(date, calendar(), sameYear ? "MMMd" : "yMMMd");
}

QString AppModel::fullDateText(Instant date) const {
    return textFormats_->date(date, calendar(), "yEEEEMMMMd");
}

QString AppModel::relativeDayText(Instant date) const {
    const auto days = static_cast<double>(calendar().dayDistance(today(), date));
    return textFormats_->relative(days, UDAT_REL_UNIT_DAY, false, modelLocaleID());
}

QString AppModel::relativeDaysText(qint64 days) const {
    return textFormats_->relative(static_cast<double>(days), UDAT_REL_UNIT_DAY, true,
                                  modelLocaleID());
}

QString AppModel::relativeWeeksText(qint64 weeks) const {
    return textFormats_->relative(static_cast<double>(weeks), UDAT_REL_UNIT_WEEK, false,
                                  modelLocaleID());
}

QString AppModel::shortDateText(const QString& day) const {
    const std::optional<Instant> date = dateOfKey(day);
    return date ? shortDateText(*date) : QString();
}

QString AppModel::dayMonthText(const QString& day) const {
    const std::optional<Instant> date = dateOfKey(day);
    return date ? dayMonthText(*date) : QString();
}

QString AppModel::fullDateText(const QString& day) const {
    const std::optional<Instant> date = dateOfKey(day);
    return date ? fullDateText(*date) : QString();
}

QString AppModel::relativeDayText(const QString& day) const {
    const std::optional<Instant> date = dateOfKey(day);
    return date ? relativeDayText(*date) : QString();
}

QString AppModel::durationText(const DurationComponents& components,
                               const std::set<Calendar::Unit>& units) const {
    const std::pair<Calendar::Unit, std::optional<int64_t>> ordered[] = {
        {Calendar::Unit::year, components.year},
        {Calendar::Unit::month, components.month},
        {Calendar::Unit::weekOfYear, components.weekOfMonth},
        {Calendar::Unit::day, components.day},
        {Calendar::Unit::hour, components.hour},
        {Calendar::Unit::minute, components.minute},
        {Calendar::Unit::second, components.second},
    };
    const bool keepsZero = units == std::set<Calendar::Unit>{Calendar::Unit::day};
    std::vector<std::pair<Calendar::Unit, int64_t>> lengths;
    for (const auto& [unit, value] : ordered) {
        if (units.count(unit) == 0) {
            continue;
        }
        const int64_t length = value.value_or(0);
        if (length != 0 || keepsZero) {
            lengths.emplace_back(unit, length);
        }
    }
    return textFormats_->measures(lengths, modelLocaleID());
}

QString AppModel::daysDurationText(qint64 days) const {
    DurationComponents components;
    components.day = days;
    return durationText(components, {Calendar::Unit::day});
}

QString AppModel::ordinalText(qint64 number) const {
    return textFormats_->ordinal(number, modelLocaleID()).value_or(QString::number(number));
}

QString AppModel::displayTitle(const DayEntry& entry) {
    return entry.title.empty() ? tr("Day Off") : utf8(entry.title);
}

std::vector<DayLabelLine> AppModel::dayLabelLines(Instant date) const {
    const DayKey day(date, calendar());
    std::vector<DayLabelLine> lines;
    if (const std::optional<Holiday> holiday = dayOffLookup_.holiday(day)) {
        const std::optional<std::string> code = languageCode(modelLocaleID());
        lines.push_back({"holiday", utf8(holiday->nameForLanguageCode(code)), std::nullopt});
    }
    for (const DayEntry& entry : dayOffLookup_.entries(day)) {
        std::optional<std::string> entryID;
        if (daysOffCalendar_ && daysOffCalendar_->entry(entry.id)) {
            entryID = entry.id;
        }
        lines.push_back({entry.id, displayTitle(entry), std::move(entryID)});
    }
    return lines;
}

std::optional<QString> AppModel::dayLabelText(Instant date) const {
    const std::vector<DayLabelLine> lines = dayLabelLines(date);
    if (lines.empty()) {
        return std::nullopt;
    }
    QStringList texts;
    for (const DayLabelLine& line : lines) {
        texts.push_back(line.text);
    }
    return texts.join(QStringLiteral(" \u00B7 "));
}

QVariantList AppModel::dayLabelLines(const QString& day) const {
    const std::optional<Instant> date = dateOfKey(day);
    QVariantList items;
    if (!date) {
        return items;
    }
    for (const DayLabelLine& line : dayLabelLines(*date)) {
        items.push_back(QVariantMap{{"id", utf8(line.id)},
                                    {"text", line.text},
                                    {"entryID", utf8(line.entryID.value_or(""))}});
    }
    return items;
}

QVariant AppModel::dayLabelText(const QString& day) const {
    const std::optional<Instant> date = dateOfKey(day);
    if (!date) {
        return {};
    }
    const std::optional<QString> text = dayLabelText(*date);
    return text ? QVariant(*text) : QVariant();
}

}  // namespace daybrook
