#include "model/AppModel.h"

#include "model/TextConversion.h"

namespace daybrook {

// The per-day texts follow the calendar, today and the days off; the zone and copy texts
// also follow the focus, the clock and the lists. Views bind to the signals made here.
void AppModel::connectDerivedTexts() {
    // The shared texts follow today and the calendar by themselves.
    for (auto changed : {&AppModel::dayOffLookupChanged, &AppModel::daysOffCalendarChanged}) {
        connect(this, changed, texts_, &DayTexts::bump);
    }
    connect(texts_, &DayTexts::dayTextsRevisionChanged, this, &AppModel::daysOffListsChanged);
    for (auto changed :
         {&AppModel::calendarChanged, &AppModel::focusDateChanged, &AppModel::focusMinuteChanged,
          &AppModel::baseZoneIDChanged, &AppModel::readsSecondOccurrenceChanged,
          &AppModel::zoneListChanged, &AppModel::zoneCopyFormatIDChanged,
          &AppModel::copyLocalesChanged, &AppModel::copyFormatsChanged, &AppModel::todayChanged}) {
        connect(this, changed, this, &AppModel::zoneTextsChanged);
    }
    connect(preferences_, &Preferences::zoneLabelStyleChanged, this, &AppModel::zoneTextsChanged);
    for (auto changed :
         {&AppModel::calendarChanged, &AppModel::focusDateChanged, &AppModel::copyLocalesChanged,
          &AppModel::copyFormatsChanged, &AppModel::todayChanged}) {
        connect(this, changed, this, &AppModel::copyTextsChanged);
    }
    for (auto changed : {&AppModel::focusDateChanged, &AppModel::daysOffCalendarChanged,
                         &AppModel::daysOffProblemChanged, &AppModel::calendarChanged,
                         &AppModel::selectedRangeChanged}) {
        connect(this, changed, this, &AppModel::canAddDayOffChanged);
    }
}

QString AppModel::displayTitle(const DayEntry& entry) {
    return entry.title.empty() ? tr("Day Off") : utf8(entry.title);
}

std::vector<DayLabelLine> AppModel::dayLabelLines(Instant date) const {
    const DayKey day(date, calendar());
    std::vector<DayLabelLine> lines;
    if (const std::optional<Holiday> holiday = dayOffLookup_.holiday(day)) {
        const std::optional<std::string> code = languageCode(texts_->modelLocaleID());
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
