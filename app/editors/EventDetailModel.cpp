#include "editors/EventDetailModel.h"

#include <QVariantMap>

#include "controls/ColorPaletteRow.h"
#include "controls/RepeatSymbols.h"
#include "days/ZoneMoment.h"
#include "events/EventHub.h"
#include "model/AppModel.h"
#include "model/DayLabels.h"
#include "model/ModelBinding.h"
#include "text/CopyComposer.h"

namespace daybrook {

EventDetailModel::EventDetailModel(QObject* parent)
    : QObject(parent), formats_(std::make_unique<DayTextFormats>()) {}

EventDetailModel::~EventDetailModel() = default;

QObject* EventDetailModel::model() const {
    return model_;
}

void EventDetailModel::setModel(QObject* model) {
    if (!rebindModel(this, model_, model)) {
        return;
    }
    if (model_) {
        const auto again = [this] { refresh(); };
        connect(model_->selection(), &Selection::flagsChanged, this, again);
        connect(model_->places(), &Places::zoneListChanged, this, again);
        connect(model_->preferences(), &Preferences::showsTimeZonesChanged, this, again);
        connect(model_, &AppModel::calendarChanged, this, again);
        connect(model_->texts(), &DayTexts::dayTextsRevisionChanged, this, again);
        EventHub* events = model_->events();
        connect(events, &EventHub::byDayChanged, this, again);
        connect(events, &EventHub::reloadCountChanged, this, again);
        connect(events, &EventHub::calendarsChanged, this, again);
    }
    Q_EMIT modelChanged();
    refresh();
}

void EventDetailModel::setOccurrenceID(const QString& id) {
    if (id == occurrenceID_) {
        return;
    }
    occurrenceID_ = id;
    refresh();
}

EventHub* EventDetailModel::hub() const {
    return model_ ? model_->events() : nullptr;
}

void EventDetailModel::refresh() {
    occurrence_.reset();
    calendar_.reset();
    if (EventHub* events = hub()) {
        occurrence_ = events->occurrence(occurrenceID_.toStdString());
        if (occurrence_) {
            calendar_ = events->calendarInfo(occurrence_->calendarID);
        }
    }
    Q_EMIT changed();
}

QString EventDetailModel::missingText() const {
    return tr("This event is no longer in the calendar.");
}

QString EventDetailModel::title() const {
    if (!occurrence_) {
        return {};
    }
    return occurrence_->title.empty() ? tr("New Event")
                                      : QString::fromStdString(occurrence_->title);
}

QString EventDetailModel::calendarName() const {
    return calendar_ ? QString::fromStdString(calendar_->name) : QString();
}

QColor EventDetailModel::calendarColor() const {
    return calendar_ ? displayColor(calendar_->color) : displayColor(EventColor::palette()[4]);
}

std::optional<Instant> EventDetailModel::firstDate() const {
    if (!occurrence_ || !model_) {
        return std::nullopt;
    }
    return occurrence_->days.first.date(model_->calendar());
}

QString EventDetailModel::dateText() const {
    const std::optional<Instant> first = firstDate();
    if (!first) {
        return {};
    }
    const std::optional<Instant> last = occurrence_->days.last.date(model_->calendar());
    if (!last) {
        return {};
    }
    if (*first == *last) {
        return model_->texts()->shortDateText(*first);
    }
    return model_->texts()->shortDateText(*first) + QStringLiteral(" \u2192 ") +
           model_->texts()->shortDateText(*last);
}

QString EventDetailModel::timeText() const {
    if (!occurrence_ || occurrence_->isAllDay || !model_) {
        return {};
    }
    return model_->texts()->timeText(*occurrence_, occurrence_->days.first);
}

QString EventDetailModel::repeatText() const {
    if (!occurrence_ || !occurrence_->isRecurring || !model_) {
        return {};
    }
    const Calendar& calendar = model_->calendar();
    const RepeatSymbols symbols(calendar, calendar.localeID());
    return symbols.summary(hub()->repeatSetting(*occurrence_), calendar, *formats_);
}

QString EventDetailModel::firstDay() const {
    return occurrence_ ? QString::fromStdString(occurrence_->days.first.description()) : QString();
}

bool EventDetailModel::showsFlag() const {
    return firstDate().has_value();
}

bool EventDetailModel::isFlagged() const {
    const std::optional<Instant> first = firstDate();
    return first && model_->selection()->flags().contains(DayKey(*first, model_->calendar()));
}

QVariantList EventDetailModel::zoneRows() const {
    QVariantList rows;
    if (!occurrence_ || !model_ || !model_->preferences()->showsTimeZones() ||
        occurrence_->isAllDay || !occurrence_->start) {
        return rows;
    }
    const Calendar& calendar = model_->calendar();
    const Zone& home = calendar.zone();
    const DayKey baseDay(*occurrence_->start, calendar);
    for (const Zone& zone : model_->places()->zoneList().zones(home)) {
        if (zone.identifier() == home.identifier()) {
            continue;
        }
        const ZoneReading start(*occurrence_->start, zone, baseDay);
        QString time = model_->places()->zoneTimeText(start);
        if (occurrence_->end && *occurrence_->end > *occurrence_->start) {
            const ZoneReading end(*occurrence_->end, zone, baseDay);
            time += QStringLiteral(" \u2013 ") + model_->places()->zoneTimeText(end);
        }
        rows.append(
            QVariantMap{{QStringLiteral("id"), QString::fromStdString(zone.identifier())},
                        {QStringLiteral("name"),
                         QString::fromStdString(ZoneName::city(zone, calendar.localeID()))},
                        {QStringLiteral("date"),
                         start.dayShift() != 0 ? model_->places()->copyLine(start) : QString()},
                        {QStringLiteral("time"), time}});
    }
    return rows;
}

QString EventDetailModel::location() const {
    return occurrence_ ? QString::fromStdString(occurrence_->location) : QString();
}

QString EventDetailModel::notes() const {
    return occurrence_ ? QString::fromStdString(hub()->notes(*occurrence_)) : QString();
}

bool EventDetailModel::hasInvitees() const {
    return occurrence_ && hub()->hasInvitees(*occurrence_);
}

bool EventDetailModel::isChangeable() const {
    return occurrence_ && calendar_ && calendar_->isWritable && !hasInvitees();
}

QString EventDetailModel::noteText() const {
    if (!occurrence_) {
        return {};
    }
    if (hasInvitees()) {
        return tr("This event has invitees. Change it in the Calendar app.");
    }
    if (!isChangeable()) {
        return tr("This calendar is read-only.");
    }
    return {};
}

QVariantList EventDetailModel::swatches() const {
    if (!occurrence_ || !calendar_) {
        return {};
    }
    return paletteSwatchItems(occurrence_->color, calendar_->color);
}

QString EventDetailModel::copyText() const {
    return occurrence_ && model_ ? model_->texts()->copyText(*occurrence_) : QString();
}

void EventDetailModel::toggleFlag() {
    if (const std::optional<Instant> first = firstDate()) {
        model_->selection()->toggleFlag(*first);
    }
}

void EventDetailModel::chooseColor(const QString& name) {
    if (!occurrence_ || !isChangeable()) {
        return;
    }
    const std::optional<EventColor> color =
        name.isEmpty() ? std::nullopt : std::optional<EventColor>(EventColor(name.toStdString()));
    hub()->setColor(color, *occurrence_);
}

void EventDetailModel::duplicate() {
    if (!occurrence_) {
        return;
    }
    model_->panel()->setDuplicateTargets({});
    model_->panel()->openEditor(EditorPage::duplicateDates(occurrence_->id));
}

void EventDetailModel::copy() {
    if (occurrence_) {
        model_->copyTexts()->copyToPasteboard(copyText());
    }
}

void EventDetailModel::requestDelete() {
    if (occurrence_ && isChangeable()) {
        hub()->setPendingDeletion(occurrence_);
    }
}

}  // namespace daybrook
