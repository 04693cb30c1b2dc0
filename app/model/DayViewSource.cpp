/*
 * Gathers nine parts of the application model into one AppDaySource and passes their changes on as
 * signals of its own. Each setter goes through setPart to rebuild, which drops the connections,
 * replaces the source and connects again only when the set is complete. Connections to the parts
 * therefore exist only while there is a source. View models attach through bindDayView, which
 * keeps their plain source pointer in step with sourceChanged.
 */
#include "model/DayViewSource.h"

#include "events/EventHub.h"
#include "model/DayContext.h"
#include "model/DayTexts.h"
#include "model/DaysOff.h"
#include "model/ModelBinding.h"
#include "model/Navigation.h"
#include "model/Preferences.h"
#include "model/SchedulingPanel.h"
#include "model/Selection.h"
#include "weather/WeatherHub.h"

namespace daybrook {

DayViewSource::DayViewSource(QObject* parent) : QObject(parent) {}

// The sourceChanged emitted by this rebuild reaches nobody, as nothing can be connected yet;
// whoever builds the object reads source() afterwards.
DayViewSource::DayViewSource(const AppDaySource::Parts& parts, QObject* parent)
    : QObject(parent),
      days_(parts.days),
      preferences_(parts.preferences),
      navigation_(parts.navigation),
      selection_(parts.selection),
      panel_(parts.panel),
      daysOff_(parts.daysOff),
      texts_(parts.texts),
      events_(parts.events),
      weather_(parts.weather) {
    rebuild();
}

DayViewSource::~DayViewSource() = default;

// Like the other part getters, reads null before the part is set and again once it is destroyed,
// since the slots are QPointers.
DayContext* DayViewSource::days() const {
    return days_;
}

Preferences* DayViewSource::preferences() const {
    return preferences_;
}

Navigation* DayViewSource::navigation() const {
    return navigation_;
}

Selection* DayViewSource::selection() const {
    return selection_;
}

SchedulingPanel* DayViewSource::panel() const {
    return panel_;
}

DaysOff* DayViewSource::daysOff() const {
    return daysOff_;
}

DayTexts* DayViewSource::texts() const {
    return texts_;
}

EventHub* DayViewSource::events() const {
    return events_;
}

WeatherHub* DayViewSource::weather() const {
    return weather_;
}

// Shared body of the nine setters. The slot already holds the new part when rebuild runs, so
// disconnectParts no longer sees the old one; letting go of that is up to rebindPart. The rebuild
// comes before partsChanged so that a listener finds the source matching the new parts.
template <typename Part>
void DayViewSource::setPart(QPointer<Part>& slot, Part* next) {
    if (!rebindPart(this, slot, next)) {
        return;
    }
    rebuild();
    Q_EMIT partsChanged();
}

void DayViewSource::setDays(DayContext* days) {
    setPart(days_, days);
}

void DayViewSource::setPreferences(Preferences* preferences) {
    setPart(preferences_, preferences);
}

void DayViewSource::setNavigation(Navigation* navigation) {
    setPart(navigation_, navigation);
}

void DayViewSource::setSelection(Selection* selection) {
    setPart(selection_, selection);
}

void DayViewSource::setPanel(SchedulingPanel* panel) {
    setPart(panel_, panel);
}

void DayViewSource::setDaysOff(DaysOff* daysOff) {
    setPart(daysOff_, daysOff);
}

void DayViewSource::setTexts(DayTexts* texts) {
    setPart(texts_, texts);
}

void DayViewSource::setEvents(EventHub* events) {
    setPart(events_, events);
}

void DayViewSource::setWeather(WeatherHub* weather) {
    setPart(weather_, weather);
}

// The values are positional, so the order here has to follow the fields of AppDaySource::Parts.
AppDaySource::Parts DayViewSource::parts() const {
    return {days_,    preferences_, navigation_, selection_, panel_,
            daysOff_, texts_,       events_,     weather_};
}

DaySource* DayViewSource::source() const {
    return source_.get();
}

// Every connection is made again, so that one to a part left behind cannot outlive it; a
// part that goes takes the source with it, as the application model does with its parts at
// the program's end.
void DayViewSource::rebuild() {
    disconnectParts();
    const AppDaySource::Parts parts = this->parts();
    // Taken before the source is replaced, to keep quiet while there was none and still is none.
    // When nine parts are set one after another, the first eight calls emit no sourceChanged and
    // the ninth does.
    const bool had = source_ != nullptr;
    // The former source is destroyed here, so a pointer got from source() earlier is invalid from
    // this line on and must be fetched again on sourceChanged.
    source_ = parts.complete() ? std::make_unique<AppDaySource>(parts) : nullptr;
    if (source_) {
        connectParts();
    }
    if (had || source_) {
        Q_EMIT sourceChanged();
    }
}

void DayViewSource::disconnectParts() {
    for (QObject* part :
         std::initializer_list<QObject*>{days_, preferences_, navigation_, selection_, panel_,
                                         daysOff_, texts_, events_, weather_}) {
        // A slot can be empty because its part was never set or has just been destroyed.
        if (part != nullptr) {
            // The null signal and slot match every connection from the part to this object,
            // including the lambdas that have it as their context.
            disconnect(part, nullptr, this, nullptr);
        }
    }
}

// Needs all nine parts and a source, since neither is checked for null here; rebuild calls it only
// then.
void DayViewSource::connectParts() {
    for (QObject* part :
         std::initializer_list<QObject*>{days_, preferences_, navigation_, selection_, panel_,
                                         daysOff_, texts_, events_, weather_}) {
        // The QPointer of a dying part is already null when destroyed arrives, so disconnectParts
        // skips it and releases the other eight. That comes before the reset, because their
        // handlers may use source_. A later setter call can build a source again.
        connect(part, &QObject::destroyed, this, [this] {
            disconnectParts();
            source_.reset();
            Q_EMIT sourceChanged();
        });
    }
    connect(days_, &DayContext::calendarChanged, this, &DayViewSource::calendarChanged);
    connect(days_, &DayContext::gridChanged, this, &DayViewSource::gridChanged);
    connect(days_, &DayContext::todayChanged, this, &DayViewSource::todayChanged);
    connect(navigation_, &Navigation::focusDateChanged, this, &DayViewSource::focusDateChanged);
    connect(navigation_, &Navigation::revealRequested, this, &DayViewSource::revealRequested);
    connect(selection_, &Selection::flagsChanged, this, &DayViewSource::flagsChanged);
    connect(selection_, &Selection::rangeAnchorChanged, this, &DayViewSource::rangeChanged);
    connect(selection_, &Selection::selectedRangeChanged, this, &DayViewSource::rangeChanged);
    connect(daysOff_, &DaysOff::dayOffLookupChanged, this, &DayViewSource::daysOffChanged);
    connect(texts_, &DayTexts::dayTextsRevisionChanged, this, &DayViewSource::dayTextsChanged);
    // A braced list like this needs signals of one and the same type, so one with other arguments
    // has to be connected separately.
    for (const auto signal : {&SchedulingPanel::panelChanged, &SchedulingPanel::dayMarksChanged,
                              &SchedulingPanel::duplicateTargetsChanged}) {
        connect(panel_, signal, this, &DayViewSource::marksChanged);
    }
    connect(weather_, &WeatherHub::forecastsChanged, this, &DayViewSource::forecastsChanged);
    for (const auto signal : {&EventHub::byDayChanged, &EventHub::isConcealedChanged}) {
        connect(events_, signal, this, &DayViewSource::dayEventsChanged);
    }
    for (const auto signal : {&EventHub::hiddenCalendarsChanged, &EventHub::appCalendarsChanged,
                              &EventHub::deviceCalendarsChanged}) {
        connect(events_, signal, this, [this] {
            // The refresh comes first, so that views redrawing on the signal read the new
            // calendars.
            source_->refreshCalendars();
            Q_EMIT shownCalendarsChanged();
        });
    }
    connect(preferences_, &Preferences::monthContinuousChanged, this,
            &DayViewSource::monthContinuousChanged);
    connect(preferences_, &Preferences::adjacentMonthStyleChanged, this,
            &DayViewSource::adjacentMonthStyleChanged);
    connect(preferences_, &Preferences::monthRowLevelChanged, this,
            &DayViewSource::monthRowLevelChanged);
    connect(preferences_, &Preferences::showsWeekNumbersChanged, this,
            &DayViewSource::showsWeekNumbersChanged);
}

// Leaves out revealRequested and the four month preferences, so a view that depends on those
// connects to them itself. The connections end with `context`. Each call adds twelve more, so
// calling it twice for one context would redraw twice per change.
void DayViewSource::connectRedraw(QObject* context, const std::function<void()>& redraw) const {
    for (const auto signal :
         {&DayViewSource::calendarChanged, &DayViewSource::gridChanged,
          &DayViewSource::todayChanged, &DayViewSource::focusDateChanged,
          &DayViewSource::flagsChanged, &DayViewSource::rangeChanged,
          &DayViewSource::daysOffChanged, &DayViewSource::dayTextsChanged,
          &DayViewSource::marksChanged, &DayViewSource::forecastsChanged,
          &DayViewSource::dayEventsChanged, &DayViewSource::shownCalendarsChanged}) {
        connect(this, signal, context, redraw);
    }
}

bool bindDayView(QObject* receiver, QPointer<DayViewSource>& current, DayViewSource* next,
                 DaySource*& source, const std::function<void()>& redraw) {
    if (!rebindPart(receiver, current, next)) {
        return false;
    }
    // `source` is captured by reference and must live as long as the receiver's connections, as a
    // member of the receiver does. `current` is copied after the rebinding, so the lambda keeps
    // its own guarded pointer to the new day source. The pointer is updated before redraw, which
    // may read through it.
    const auto takeSource = [&source, current = current, redraw] {
        source = current ? current->source() : nullptr;
        redraw();
    };
    if (current) {
        QObject::connect(current, &DayViewSource::sourceChanged, receiver, takeSource);
        current->connectRedraw(receiver, redraw);
    }
    // Runs for a null `next` too, so that the view lets go of the old answers and redraws empty.
    takeSource();
    return true;
}

}  // namespace daybrook
