/*
 * Gathers what a view needs to show the focused day and its week out of seven separately supplied
 * parts. Each setter binds its part, links the part's change signals to refresh, refreshes at once
 * and then announces the new part. Until the seven parts are present, refresh only clears the
 * strip and signals; after that it rebuilds the texts and the strip together and ends with one
 * contentChanged. The parts are held through QPointer, so one that is destroyed counts as missing.
 */
#include "day/DayDateModel.h"

#include <QLocale>

#include "day/HourGridModel.h"
#include "days/DayKey.h"
#include "days/WeekGrid.h"
#include "events/EventHub.h"
#include "model/DayContext.h"
#include "model/DayLabels.h"
#include "model/DayTexts.h"
#include "model/DaysOff.h"
#include "model/ModelBinding.h"
#include "model/Navigation.h"
#include "model/SchedulingPanel.h"
#include "model/Selection.h"
#include "model/TextConversion.h"

namespace daybrook {

DayDateModel::DayDateModel(QObject* parent)
    : QObject(parent), formats_(std::make_unique<DayTextFormats>()) {}

// Defined here because the unique_ptr needs the complete DayTextFormats to delete it, and the
// header only declares that type.
DayDateModel::~DayDateModel() = default;

DayContext* DayDateModel::days() const {
    return days_;
}

void DayDateModel::setDays(DayContext* days) {
    if (!rebindPart(this, days_, days)) {
        return;
    }
    if (days_) {
        // The three signals have one signature, which lets a single list hold their pointers; a
        // signal with other arguments needs its own connect.
        for (auto signal :
             {&DayContext::todayChanged, &DayContext::calendarChanged, &DayContext::gridChanged}) {
            connect(days_, signal, this, &DayDateModel::refresh);
        }
    }
    // Refreshing first means that a handler of daysChanged already reads content made with the new
    // part.
    refresh();
    Q_EMIT daysChanged();
}

Navigation* DayDateModel::navigation() const {
    return navigation_;
}

void DayDateModel::setNavigation(Navigation* navigation) {
    if (!followPart(this, &DayDateModel::refresh, navigation_, navigation,
                    &Navigation::focusDateChanged)) {
        return;
    }
    refresh();
    Q_EMIT navigationChanged();
}

Selection* DayDateModel::selection() const {
    return selection_;
}

void DayDateModel::setSelection(Selection* selection) {
    if (!followPart(this, &DayDateModel::refresh, selection_, selection,
                    &Selection::flagsChanged)) {
        return;
    }
    refresh();
    Q_EMIT selectionChanged();
}

SchedulingPanel* DayDateModel::panel() const {
    return panel_;
}

void DayDateModel::setPanel(SchedulingPanel* panel) {
    if (!followPart(this, &DayDateModel::refresh, panel_, panel,
                    &SchedulingPanel::dayMarksChanged)) {
        return;
    }
    refresh();
    Q_EMIT panelChanged();
}

DayTexts* DayDateModel::texts() const {
    return texts_;
}

void DayDateModel::setTexts(DayTexts* texts) {
    if (!followPart(this, &DayDateModel::refresh, texts_, texts,
                    &DayTexts::dayTextsRevisionChanged)) {
        return;
    }
    refresh();
    Q_EMIT textsChanged();
}

DaysOff* DayDateModel::daysOff() const {
    return daysOff_;
}

void DayDateModel::setDaysOff(DaysOff* daysOff) {
    if (!followPart(this, &DayDateModel::refresh, daysOff_, daysOff,
                    &DaysOff::dayOffLookupChanged)) {
        return;
    }
    refresh();
    Q_EMIT daysOffChanged();
}

EventHub* DayDateModel::events() const {
    return events_;
}

void DayDateModel::setEvents(EventHub* events) {
    if (!followPart(this, &DayDateModel::refresh, events_, events, &EventHub::byDayChanged,
                    &EventHub::isConcealedChanged, &EventHub::deviceEventColorsChanged)) {
        return;
    }
    refresh();
    Q_EMIT eventsChanged();
}

// The distance is counted from today, so yesterday gives -1: the sign picks the wording and the
// length is built from 1.
QString DayDateModel::relativeText(const DayContext& days, const DayTexts& texts,
                                   DayTextFormats& formats, const DayKey& day) {
    const Calendar& calendar = days.calendar();
    const int64_t distance = days.today().distance(day);
    if (distance == 0) {
        return texts.relativeDayText(day);
    }
    const QString length = texts.daysDurationText(distance < 0 ? -distance : distance);
    const QString today = formats.date(days.today(), calendar, "MMMdEEEE");
    return distance > 0 ? tr("%1 after today (%2)").arg(length, today)
                        : tr("%1 before today (%2)").arg(length, today);
}

QStringList DayDateModel::dotColors(const EventHub& events, const DayKey& day) {
    QStringList colors;
    for (const Occurrence& occurrence : events.occurrences(day)) {
        // The cap comes before the colour lookup, so a day with ten occurrences looks up four.
        if (colors.size() == 4) {
            break;
        }
        const QString color = occurrenceColorText(events, occurrence);
        // An occurrence without a colour still gets its dot, in a fixed fallback colour.
        colors << (color.isEmpty() ? QStringLiteral("#007aff") : color);
    }
    return colors;
}

bool DayDateModel::hasParts() const {
    return days_ && navigation_ && selection_ && panel_ && texts_ && daysOff_ && events_;
}

void DayDateModel::refresh() {
    strip_.clear();
    if (!hasParts()) {
        Q_EMIT contentChanged();
        return;
    }
    const Calendar& calendar = days_->calendar();
    const WeekGrid& grid = days_->grid();
    const DayKey today = days_->today();
    const DayKey focusDay = navigation_->focusDate();
    focusKey_ = dayKeyText(focusDay);
    weekdayText_ = formats_->date(focusDay, calendar, "EEEE");
    dateText_ = formats_->date(focusDay, calendar, "MMMMd");
    relativeText_ = relativeText(*days_, *texts_, *formats_, focusDay);
    labelText_ = daysOff_->dayLabelText(focusDay).value_or(QString());
    isFlagged_ = selection_->flags().contains(focusDay);

    // The row is found from the start instant of the focus, while each cell is keyed by DayKey, so
    // the comparisons with the focus and today go by calendar day rather than by instant.
    for (Instant date : grid.days(grid.row(navigation_->focusDateStart()))) {
        const DayKey day(date, calendar);
        // No mark and a mark other than candidate both compare unequal below, so the cell is then
        // unmarked.
        const std::optional<DayMark> mark = panel_->dayMark(day);
        strip_ << QVariantMap{
            {QStringLiteral("key"), dayKeyText(day)},
            {QStringLiteral("weekday"), formats_->date(day, calendar, "EEE")},
            {QStringLiteral("number"), QLocale().toString(static_cast<qlonglong>(day.day()))},
            {QStringLiteral("focused"), day == focusDay},
            {QStringLiteral("today"), day == today},
            {QStringLiteral("quiet"),
             calendar.isWeekend(date) || !daysOff_->dayLabelLines(day).empty()},
            {QStringLiteral("marked"), mark == DayMark::candidate},
            {QStringLiteral("flagged"), selection_->flags().contains(day)},
            {QStringLiteral("dots"), dotColors(*events_, day)},
            {QStringLiteral("accessibleName"), texts_->fullDateText(day)},
        };
    }
    // Sent last, as the text, flag and strip properties share this signal and must be consistent
    // when it arrives.
    Q_EMIT contentChanged();
}

}  // namespace daybrook
