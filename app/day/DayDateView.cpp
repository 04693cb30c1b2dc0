/*
 * Prepares the focused day's texts and its week's cells from a single application model. Setting
 * the model links the change signals of the model and its navigation, selection, panel, texts,
 * days off and events to refresh, which rebuilds the whole content and sends textsChanged. Days
 * travel as instants here and are turned into a DayKey with the model's calendar where flags or
 * occurrences are looked up. Without a model the strip is empty.
 */
#include "day/DayDateView.h"

#include <QLocale>

#include "day/DayViews.h"
#include "days/DayKey.h"
#include "days/WeekGrid.h"
#include "events/EventHub.h"
#include "model/AppModel.h"
#include "model/DayLabels.h"
#include "model/ModelBinding.h"

namespace daybrook {

DayDateModel::DayDateModel(QObject* parent)
    : QObject(parent), formats_(std::make_unique<DayTextFormats>()) {}

DayDateModel::~DayDateModel() = default;

QObject* DayDateModel::model() const {
    return model_;
}

void DayDateModel::setModel(QObject* model) {
    if (!rebindModel(this, model_, model)) {
        return;
    }
    if (model_) {
        // Passing this as the context ends these connections when this object is destroyed, so the
        // captured pointer is not used afterwards.
        const auto redraw = [this] { refresh(); };
        // The parts are taken from the model once, here; only model_ is checked for null, so the
        // accessors must give live objects.
        connect(model_->navigation(), &Navigation::focusDateChanged, this, redraw);
        connect(model_, &AppModel::todayChanged, this, redraw);
        connect(model_, &AppModel::calendarChanged, this, redraw);
        connect(model_, &AppModel::gridChanged, this, redraw);
        connect(model_->selection(), &Selection::flagsChanged, this, redraw);
        connect(model_->panel(), &SchedulingPanel::dayMarksChanged, this, redraw);
        connect(model_->texts(), &DayTexts::dayTextsRevisionChanged, this, redraw);
        connect(model_->daysOff(), &DaysOff::dayOffLookupChanged, this, redraw);
        connect(model_->events(), &EventHub::byDayChanged, this, redraw);
        connect(model_->events(), &EventHub::isConcealedChanged, this, redraw);
        connect(model_->events(), &EventHub::deviceEventColorsChanged, this, redraw);
    }
    refresh();
    Q_EMIT modelChanged();
}

// A day two days back has distance -2: the length is made from 2 and the sign chooses the before
// wording.
QString DayDateModel::relativeText(const AppModel& model, DayTextFormats& formats, Instant day) {
    const Calendar& calendar = model.calendar();
    const int64_t distance = calendar.dayDistance(model.today(), day);
    if (distance == 0) {
        return model.texts()->relativeDayText(day);
    }
    const QString length = model.texts()->daysDurationText(distance < 0 ? -distance : distance);
    const QString today = formats.date(model.today(), calendar, "MMMdEEEE");
    return distance > 0 ? tr("%1 after today (%2)").arg(length, today)
                        : tr("%1 before today (%2)").arg(length, today);
}

QStringList DayDateModel::dotColors(const AppModel& model, Instant day) {
    QStringList colors;
    for (const Occurrence& occurrence :
         model.events()->occurrences(DayKey(day, model.calendar()))) {
        // Four dots are the most a cell gets; the loop stops before it looks up a fifth colour.
        if (colors.size() == 4) {
            break;
        }
        const QString color = occurrenceColorText(model, occurrence);
        colors << (color.isEmpty() ? QStringLiteral("#007aff") : color);
    }
    return colors;
}

void DayDateModel::refresh() {
    strip_.clear();
    if (!model_) {
        Q_EMIT textsChanged();
        return;
    }
    const AppModel& model = *model_;
    const Calendar& calendar = model.calendar();
    const Instant focus = model.navigation()->focusDate();
    const DayKey focusDay(focus, calendar);
    // The key is the day's description, the same form the strip cells use, so a view can match the
    // two.
    focusKey_ = QString::fromStdString(focusDay.description());
    weekdayText_ = formats_->date(focus, calendar, "EEEE");
    dateText_ = formats_->date(focus, calendar, "MMMMd");
    relativeText_ = relativeText(model, *formats_, focus);
    labelText_ = model.daysOff()->dayLabelText(focus).value_or(QString());
    isFlagged_ = model.selection()->flags().contains(focusDay);

    for (Instant date : model.grid().days(model.grid().row(focus))) {
        const DayKey day(date, calendar);
        const std::optional<DayMark> mark = model.panel()->dayMark(date);
        // The focused and today flags compare instants, so the grid's dates must be the same
        // instants as the focus and today; flagged goes by DayKey.
        strip_ << QVariantMap{
            {QStringLiteral("key"), QString::fromStdString(day.description())},
            {QStringLiteral("weekday"), formats_->date(date, calendar, "EEE")},
            {QStringLiteral("number"), QLocale().toString(static_cast<qlonglong>(day.day()))},
            {QStringLiteral("focused"), date == focus},
            {QStringLiteral("today"), date == model.today()},
            {QStringLiteral("quiet"),
             calendar.isWeekend(date) || !model.daysOff()->dayLabelLines(date).empty()},
            {QStringLiteral("marked"), mark == DayMark::candidate},
            {QStringLiteral("flagged"), model.selection()->flags().contains(day)},
            {QStringLiteral("dots"), dotColors(model, date)},
            {QStringLiteral("accessibleName"), model.texts()->fullDateText(date)},
        };
    }
    Q_EMIT textsChanged();
}

}  // namespace daybrook
