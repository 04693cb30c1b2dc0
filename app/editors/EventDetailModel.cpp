/*
 * Gathers what the event detail page shows about one occurrence and passes its few actions on to
 * the parts that carry them out. The parts are set one by one in whatever order; takePart()
 * connects each part's signals to refresh(), which loads the occurrence and its calendar again and
 * emits changed(). Apart from those two copies, the getters compute their results on each call, so
 * changed() is what makes bindings read them again. Each getter copes with parts that are not set
 * yet by returning an empty or fallback value.
 */
#include "editors/EventDetailModel.h"

#include <QVariantMap>

#include "controls/ColorPaletteRow.h"
#include "controls/RepeatSymbols.h"
#include "days/ZoneMoment.h"
#include "events/EventHub.h"
#include "events/FailureText.h"
#include "model/CopyTexts.h"
#include "model/DayContext.h"
#include "model/DayLabels.h"
#include "model/DayTexts.h"
#include "model/ModelBinding.h"
#include "model/Places.h"
#include "model/Preferences.h"
#include "model/SchedulingPanel.h"
#include "model/Selection.h"
#include "model/TextConversion.h"
#include "text/CopyComposer.h"

namespace daybrook {

EventDetailModel::EventDetailModel(QObject* parent)
    : QObject(parent), formats_(std::make_unique<DayTextFormats>()) {}

// Defined here because the header only forward-declares DayTextFormats, and the unique_ptr needs
// the complete type to delete it.
EventDetailModel::~EventDetailModel() = default;

// Shared body of the part setters. The fold connects every signal passed in; with none passed it
// expands to nothing, and the part is stored without being watched. The part's own signal goes out
// before refresh(), so a handler of it still sees the occurrence loaded earlier.
template <typename Part, typename... Signals>
void EventDetailModel::takePart(QPointer<Part>& current, Part* next,
                                void (EventDetailModel::*announce)(), Signals... signals) {
    if (!rebindPart(this, current, next)) {
        return;
    }
    if (current) {
        (connect(current, signals, this, &EventDetailModel::refresh), ...);
    }
    Q_EMIT(this->*announce)();
    refresh();
}

EventHub* EventDetailModel::events() const {
    return events_;
}

void EventDetailModel::setEvents(EventHub* events) {
    takePart(events_, events, &EventDetailModel::eventsChanged, &EventHub::byDayChanged,
             &EventHub::reloadCountChanged, &EventHub::calendarsChanged);
}

DayContext* EventDetailModel::days() const {
    return days_;
}

void EventDetailModel::setDays(DayContext* days) {
    takePart(days_, days, &EventDetailModel::daysChanged, &DayContext::calendarChanged);
}

DayTexts* EventDetailModel::texts() const {
    return texts_;
}

void EventDetailModel::setTexts(DayTexts* texts) {
    takePart(texts_, texts, &EventDetailModel::textsChanged, &DayTexts::dayTextsRevisionChanged);
}

Selection* EventDetailModel::selection() const {
    return selection_;
}

void EventDetailModel::setSelection(Selection* selection) {
    takePart(selection_, selection, &EventDetailModel::selectionChanged, &Selection::flagsChanged);
}

Places* EventDetailModel::places() const {
    return places_;
}

void EventDetailModel::setPlaces(Places* places) {
    takePart(places_, places, &EventDetailModel::placesChanged, &Places::zoneListChanged);
}

Preferences* EventDetailModel::preferences() const {
    return preferences_;
}

void EventDetailModel::setPreferences(Preferences* preferences) {
    takePart(preferences_, preferences, &EventDetailModel::preferencesChanged,
             &Preferences::showsTimeZonesChanged);
}

SchedulingPanel* EventDetailModel::panel() const {
    return panel_;
}

// No signals are watched, as no getter reads anything from the panel; duplicate() just calls it.
// The same holds for setCopyTexts() and copy().
void EventDetailModel::setPanel(SchedulingPanel* panel) {
    takePart(panel_, panel, &EventDetailModel::panelChanged);
}

CopyTexts* EventDetailModel::copyTexts() const {
    return copyTexts_;
}

void EventDetailModel::setCopyTexts(CopyTexts* copyTexts) {
    takePart(copyTexts_, copyTexts, &EventDetailModel::copyTextsChanged);
}

void EventDetailModel::setOccurrenceID(const QString& id) {
    if (id == occurrenceID_) {
        return;
    }
    occurrenceID_ = id;
    // Also announces the new identifier, because occurrenceID is notified through changed().
    refresh();
}

void EventDetailModel::refresh() {
    // Both are cleared first, so a missing hub or an unknown identifier can't leave the previous
    // event or its calendar on the page. calendar_ is therefore set only together with
    // occurrence_.
    occurrence_.reset();
    calendar_.reset();
    if (events_) {
        occurrence_ = events_->occurrence(occurrenceID_.toStdString());
        if (occurrence_) {
            calendar_ = events_->calendarInfo(occurrence_->calendarID);
        }
    }
    // Emitted even when the same occurrence was loaded, since flags, places and day texts are read
    // on demand and may be what changed.
    Q_EMIT changed();
}

QString EventDetailModel::missingText() const {
    // The hub is asked for a reason only if it is there and didn't deliver the occurrence;
    // otherwise the text is the one for no known reason.
    if (occurrence_ || !events_) {
        return FailureText::ofMissingEvent(std::nullopt);
    }
    return FailureText::ofMissingEvent(events_->whyUnreachable(occurrenceID_.toStdString()));
}

QString EventDetailModel::title() const {
    if (!occurrence_) {
        return {};
    }
    // An event without a title shows the placeholder, while a missing occurrence gives an empty
    // text.
    return occurrence_->title.empty() ? tr("New Event")
                                      : QString::fromStdString(occurrence_->title);
}

QString EventDetailModel::calendarName() const {
    return calendar_ ? QString::fromStdString(calendar_->name) : QString();
}

QColor EventDetailModel::calendarColor() const {
    // Without a calendar the fifth palette entry stands in, so the palette must keep at least five
    // colours.
    return calendar_ ? displayColor(calendar_->color) : displayColor(EventColor::palette()[4]);
}

// Mostly used as a check: dateText() and the flag methods ask whether there is a value and then
// work with the day key. A value also implies that occurrence_ is set, which is why they
// dereference it without testing it again.
std::optional<Instant> EventDetailModel::firstDate() const {
    if (!occurrence_ || !days_) {
        return std::nullopt;
    }
    return occurrence_->days.first.date(days_->calendar());
}

QString EventDetailModel::dateText() const {
    if (!firstDate() || !texts_) {
        return {};
    }
    const DayKey& first = occurrence_->days.first;
    const DayKey& last = occurrence_->days.last;
    // firstDate() covers the first day only, so the last one needs its own check before it is
    // turned into text.
    if (!last.exists()) {
        return {};
    }
    // An event within one day shows a single date; one from 3 to 5 March shows both short dates
    // joined by an arrow.
    if (first == last) {
        return texts_->shortDateText(first);
    }
    return texts_->shortDateText(first) + QStringLiteral(" \u2192 ") + texts_->shortDateText(last);
}

QString EventDetailModel::timeText() const {
    if (!occurrence_ || occurrence_->isAllDay || !texts_) {
        return {};
    }
    return texts_->timeText(*occurrence_, occurrence_->days.first);
}

QString EventDetailModel::repeatText() const {
    if (!occurrence_ || !occurrence_->isRecurring || !events_ || !days_) {
        return {};
    }
    const Calendar& calendar = days_->calendar();
    const RepeatSymbols symbols(calendar, wordsLocaleID(calendar.localeID()));
    return symbols.summary(events_->repeatSetting(*occurrence_), calendar, *formats_);
}

QString EventDetailModel::firstDay() const {
    return occurrence_ ? dayKeyText(occurrence_->days.first) : QString();
}

bool EventDetailModel::showsFlag() const {
    return firstDate().has_value();
}

bool EventDetailModel::isFlagged() const {
    // Flags belong to days, not events, so two events that start on the same day are flagged
    // together.
    return firstDate() && selection_ && selection_->flags().contains(occurrence_->days.first);
}

QVariantList EventDetailModel::zoneRows() const {
    QVariantList rows;
    // An all-day event has no time to convert, and a timed one needs a start.
    if (!occurrence_ || !days_ || !places_ || !preferences_ || !preferences_->showsTimeZones() ||
        occurrence_->isAllDay || !occurrence_->start) {
        return rows;
    }
    const Calendar& calendar = days_->calendar();
    const Zone& home = calendar.zone();
    // The start's day in the home zone is the reference for every row's day shift. A start on
    // Monday at 23:00 in UTC is Tuesday 08:00 at UTC+9, so that row also gets a date.
    const DayKey baseDay(*occurrence_->start, calendar);
    for (const Zone& zone : places_->zoneList().zones(home)) {
        // Compares identifiers, not offsets: another place that happens to share the home time
        // still gets its row.
        if (zone.identifier() == home.identifier()) {
            continue;
        }
        const ZoneReading start(*occurrence_->start, zone, baseDay);
        QString time = places_->zoneTimeText(start);
        // A missing end, or one equal to the start, leaves the start time alone instead of a
        // range.
        if (occurrence_->end && *occurrence_->end > *occurrence_->start) {
            const ZoneReading end(*occurrence_->end, zone, baseDay);
            time += QStringLiteral(" \u2013 ") + places_->zoneTimeText(end);
        }
        rows.append(QVariantMap{
            {QStringLiteral("id"), QString::fromStdString(zone.identifier())},
            {QStringLiteral("name"),
             QString::fromStdString(ZoneName::city(zone, calendar.localeID()))},
            {QStringLiteral("date"), start.dayShift() != 0 ? places_->copyLine(start) : QString()},
            {QStringLiteral("time"), time}});
    }
    return rows;
}

QString EventDetailModel::location() const {
    return occurrence_ ? QString::fromStdString(occurrence_->location) : QString();
}

QString EventDetailModel::notes() const {
    // Notes are not taken from the loaded occurrence like the location, but asked of the hub on
    // each call.
    return occurrence_ && events_ ? QString::fromStdString(events_->notes(*occurrence_))
                                  : QString();
}

bool EventDetailModel::hasInvitees() const {
    return occurrence_ && events_ && events_->hasInvitees(*occurrence_);
}

bool EventDetailModel::isChangeable() const {
    return occurrence_ && calendar_ && calendar_->isWritable && !hasInvitees();
}

QString EventDetailModel::noteText() const {
    if (!occurrence_) {
        return {};
    }
    // Must come before the next check: invitees also make isChangeable() false, so in the other
    // order such an event would be explained as read-only.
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
    return occurrence_ && texts_ ? texts_->copyText(*occurrence_) : QString();
}

// Needs no isChangeable() check, because the flag is kept by the selection and the event stays as
// it is.
void EventDetailModel::toggleFlag() {
    if (firstDate() && selection_) {
        selection_->toggleFlag(occurrence_->days.first);
    }
}

void EventDetailModel::chooseColor(const QString& name) {
    if (!occurrence_ || !events_ || !isChangeable()) {
        return;
    }
    // No value means the event has no colour of its own. The page follows when the hub signals a
    // change and refresh() reads the occurrence again.
    const std::optional<EventColor> color =
        name.isEmpty() ? std::nullopt : std::optional<EventColor>(EventColor(name.toStdString()));
    events_->setColor(color, *occurrence_);
}

void EventDetailModel::duplicate() {
    if (!occurrence_ || !panel_) {
        return;
    }
    // Days chosen earlier stay in the panel, so they are cleared before the page opens.
    // Duplicating is open to read-only events too, as the original isn't touched.
    panel_->setDuplicateTargets({});
    panel_->openEditor(EditorPage::duplicateDates(occurrence_->id));
}

void EventDetailModel::copy() {
    if (occurrence_ && copyTexts_) {
        copyTexts_->copyToPasteboard(copyText());
    }
}

void EventDetailModel::requestDelete() {
    if (occurrence_ && events_ && isChangeable()) {
        // Nothing is deleted here; the occurrence is handed to the hub as pending.
        events_->setPendingDeletion(occurrence_);
    }
}

}  // namespace daybrook
