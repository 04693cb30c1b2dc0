/*
 * Presents the calendars of the device's own store as calendars and occurrences of the
 * application, and writes drafts, removals and imports back to it. Reading goes through
 * fillWindow, which queries the device for the shown days and turns each event into an occurrence,
 * either at once or, for a large reload of the same window, on a worker thread. A generation
 * counter ties a worker's result to the state it was made from, so that a result overtaken by a
 * change is dropped. Later questions about an occurrence go through event(), which looks in the
 * loaded events first and then asks the device. Edits set makesNow_, which makes the next fill
 * work on the spot. The user's colours for device events are kept here, in the defaults, and not
 * in the device's store.
 */
#include "events/DeviceEventCalendarStore.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include <QMetaObject>

#include "Defaults.h"
#include "events/DayCache.h"
#include "events/DeviceRepeatRules.h"
#include "events/EventHubDayLists.h"
#include "events/EventHubSupport.h"
#include "events/SearchMatcher.h"
#include "events/TextOrder.h"

namespace daybrook {

namespace {

DeviceSpan spanOf(bool futureEvents) {
    return futureEvents ? DeviceSpan::futureEvents : DeviceSpan::thisEvent;
}

// The key the user's colour of a device event is kept under.
const std::string& colorKey(const DeviceEvent& event) {
    return event.calendarItemExternalIdentifier ? *event.calendarItemExternalIdentifier
                                                : event.calendarItemIdentifier;
}

// The seconds of an instant from 1970, the fraction dropped towards zero.
std::string wholeSeconds(Instant at) {
    // Instants are in milliseconds: 1500 gives "1" and -1500 gives "-1".
    const double seconds = std::trunc(at / kMillisecondsPerSecond);
    // Written as a negated comparison so that NaN, for which the comparison is false, also ends
    // here. The bound keeps the cast below within int64_t, where a larger value would be undefined
    // behaviour.
    if (!(std::fabs(seconds) < 9.2e18)) {
        return "0";
    }
    return std::to_string(static_cast<int64_t>(seconds));
}

// The whole seconds of a device occurrence's start, the last part of its identifier.
std::optional<Instant> occurrenceStart(std::string_view id) {
    // The last bar is the one that counts, as the item identifier before it may hold bars itself.
    // From "ek|abc|1700000000" the digits are 1700000000 and the result is 1700000000000
    // milliseconds.
    const std::size_t bar = id.rfind('|');
    if (bar == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view digits = id.substr(bar + 1);
    int64_t seconds = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), seconds);
    // The whole rest must be a number: an empty part, trailing characters or a value too large for
    // int64_t give none.
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return static_cast<Instant>(seconds) * kMillisecondsPerSecond;
}

// Starts the identifier of each occurrence made here. event() and storedOccurrence() refuse an
// occurrence without it before they try to read a start from its identifier.
constexpr std::string_view kOccurrenceHead = "ek|";

}  // namespace

DeviceEventCalendarStore::DeviceEventCalendarStore(StoreContext& context,
                                                   DeviceCalendarStore& device, QObject* parent)
    : CalendarStore(parent), context_(context), device_(device) {
    isUsed_ = context_.defaults.boolValue("usesDeviceCalendars");
    status_ = device_.authorizationStatus();
    if (const auto colors = context_.defaults.textMap("deviceEventColors")) {
        for (const auto& [key, color] : *colors) {
            eventColors_.emplace(key.toStdString(), color.toStdString());
        }
    }
    // One thread runs the jobs one after another, so two large windows are not worked out side by
    // side.
    workers_.setMaxThreadCount(1);
    // A change in the device's store makes a result still being made, or waiting to be taken, out
    // of date. The next fill then queries the store again.
    connect(&device_, &DeviceCalendarStore::changed, this, [this] { outdateMade(); });
}

bool DeviceEventCalendarStore::owns(std::string_view calendarID) const {
    return calendarID.starts_with(eventhub::kDevicePrefix);
}

std::string DeviceEventCalendarStore::calendarID(const DeviceCalendar& calendar) {
    return std::string(eventhub::kDevicePrefix) + calendar.identifier;
}

// The list itself is kept while the device's calendars are switched off, so switching them on
// again shows it without waiting for a refresh.
std::vector<CalendarInfo> DeviceEventCalendarStore::calendars() const {
    return isUsed_ ? listed_ : std::vector<CalendarInfo>();
}

void DeviceEventCalendarStore::setUsed(bool used) {
    if (used == isUsed_) {
        return;
    }
    isUsed_ = used;
    Q_EMIT usedChanged();
}

// Both conditions gate the reads: the user's switch and the full access granted by the system.
// Callers treat a store that is not readable as one with no events.
bool DeviceEventCalendarStore::isReadable() const {
    return isUsed_ && status_ == DeviceAuthorization::fullAccess;
}

// The status is remembered, so statusChanged is emitted when it differs from the last one seen and
// not on each call.
void DeviceEventCalendarStore::readStatus() {
    const DeviceAuthorization status = device_.authorizationStatus();
    if (status == status_) {
        return;
    }
    status_ = status;
    Q_EMIT statusChanged();
}

// The status is read first because isReadable depends on it. Without access the new list stays
// empty, which also clears calendars listed before the access was withdrawn.
void DeviceEventCalendarStore::refresh() {
    readStatus();
    std::vector<CalendarInfo> listed;
    if (isReadable()) {
        for (const DeviceCalendar& calendar : device_.calendars()) {
            listed.push_back(describe(calendar));
        }
        // Ordered by source, then by name within it. The stable sort leaves calendars equal in
        // both in the order the device gave them, so repeated refreshes do not shuffle them and
        // emit listedChanged for nothing.
        std::stable_sort(listed.begin(), listed.end(),
                         [](const CalendarInfo& a, const CalendarInfo& b) {
                             if (a.source != b.source) {
                                 return plainTextLess(a.source, b.source);
                             }
                             return plainTextLess(a.name, b.name);
                         });
    }
    if (listed != listed_) {
        listed_ = std::move(listed);
        Q_EMIT listedChanged();
    }
}

std::vector<DeviceStoreNote> DeviceEventCalendarStore::notes() const {
    // The folders' notes cost nothing to ask, and say why the desktop's own calendars are not
    // offered; the service's store would be loaded by the asking.
    if (isReadable() || device_.kind() == DeviceStoreKind::folders) {
        return device_.notes();
    }
    return {};
}

std::optional<DeviceStoreError> DeviceEventCalendarStore::unavailability() const {
    for (const DeviceStoreNote& note : device_.notes()) {
        if (note.kind == DeviceStoreNote::Kind::storeUnavailable) {
            return note.reason;
        }
    }
    return std::nullopt;
}

// Tells apart the two reasons a calendar may not be found: a store that can't be reached gives its
// own error, and a reachable one means the calendar is gone.
EventFailure DeviceEventCalendarStore::goneOrUnreachable() const {
    const std::optional<DeviceStoreError> reason = unavailability();
    return reason ? EventFailure::deviceStore(*reason) : EventFailure::gone();
}

std::vector<std::string> DeviceEventCalendarStore::subscribedCalendarIDs() const {
    std::vector<std::string> subscribed;
    for (const DeviceCalendar& calendar : device_.calendars()) {
        // Birthday calendars count as subscriptions here, as they do in describe().
        if (calendar.type == DeviceCalendarType::subscription ||
            calendar.type == DeviceCalendarType::birthday) {
            subscribed.push_back(calendarID(calendar));
        }
    }
    return subscribed;
}

CalendarInfo DeviceEventCalendarStore::describe(const DeviceCalendar& calendar) const {
    CalendarInfo info;
    info.id = calendarID(calendar);
    info.name = calendar.title;
    info.color = colorName(calendar.color);
    info.kind = CalendarInfo::Kind::device;
    info.source = calendar.sourceTitle.value_or("");
    info.isWritable = calendar.allowsContentModifications;
    info.isSubscription = calendar.type == DeviceCalendarType::subscription ||
                          calendar.type == DeviceCalendarType::birthday;
    return info;
}

EventColor DeviceEventCalendarStore::colorName(const std::optional<DeviceColor>& color) {
    if (!color) {
        return eventhub::fallbackColor();
    }
    const auto pair = [](double component) {
        // Scales a component from 0 to 1 into two hexadecimal digits. For 0.5, 127.5 rounds to 128
        // and gives "80"; 1.2 gives 306, which is held at 255 and gives "ff".
        const long value = std::clamp(std::lround(component * 255), 0L, 255L);
        static const char digits[] = "0123456789abcdef";
        return std::string{digits[value / 16], digits[value % 16]};
    };
    // Checked before pair is called, because rounding NaN or an infinity to an integer has no
    // defined result.
    if (!std::isfinite(color->red) || !std::isfinite(color->green) || !std::isfinite(color->blue)) {
        return eventhub::fallbackColor();
    }
    return EventColor("#" + pair(color->red) + pair(color->green) + pair(color->blue));
}

std::shared_ptr<DeviceReadAhead> DeviceEventCalendarStore::readAhead() const {
    return isReadable() ? device_.readAhead() : nullptr;
}

// Hands the device what was read ahead and remembers the window read with it. The next fillWindow
// takes that window, whether or not it can use it.
void DeviceEventCalendarStore::adopt(DeviceReadAhead& read,
                                     std::optional<LoadedCalendars::DeviceWindow> window) {
    device_.adopt(read);
    readWindow_ = std::move(window);
}

void DeviceEventCalendarStore::calendarChanged() {
    // These are copies of the user's calendar with other zones, so they would carry its former
    // settings on.
    zoneCalendars_.clear();
    makesNow_ = true;
}

// Without a colour the entry is removed, and the event shows without one of its own. The key
// stands for the item and not for a start, so the occurrences of a series share the colour.
void DeviceEventCalendarStore::setEventColor(const std::optional<EventColor>& color,
                                             const std::string& key) {
    // Occurrences carry their colour, so a result prepared with the former colours must not be
    // taken by the next fill.
    makesNow_ = true;
    if (color) {
        eventColors_.insert_or_assign(key, color->name());
    } else {
        eventColors_.erase(key);
    }
    Q_EMIT eventColorsChanged();
    // The whole map is written each time, since the defaults hold it as one value.
    if (context_.persists) {
        std::map<QString, QString> stored;
        for (const auto& [eventKey, name] : eventColors_) {
            stored.emplace(QString::fromStdString(eventKey), QString::fromStdString(name));
        }
        context_.defaults.setTextMap("deviceEventColors", stored);
    }
}

bool DeviceEventCalendarStore::namesOccurrence(std::string_view occurrenceID) {
    return occurrenceID.starts_with(kOccurrenceHead);
}

std::optional<DeviceEvent> DeviceEventCalendarStore::event(const Occurrence& occurrence) const {
    if (!occurrence.id.starts_with(kOccurrenceHead)) {
        return std::nullopt;
    }
    // Occurrences of the loaded window are answered without a query, provided the events were
    // copied here. occurrencesOf makes no copies for a store that keeps what it read.
    if (const auto loaded = events_.find(occurrence.id); loaded != events_.end()) {
        return loaded->second;
    }
    // The window may have moved since the occurrence was shown (an editor left open).
    const std::optional<Instant> start = occurrenceStart(occurrence.id.str());
    if (!start) {
        return std::nullopt;
    }
    return device_.event(occurrence.itemID, *start);
}

// For a single event a cache of its own will do. Loops pass one DayCache along, so that events on
// the same day share the work.
Occurrence DeviceEventCalendarStore::makeOccurrence(const DeviceEvent& event) const {
    DayCache days;
    return makeOccurrence(event, days);
}

Occurrence DeviceEventCalendarStore::makeOccurrence(const DeviceEvent& event,
                                                    DayCache& days) const {
    return makeOccurrence(event, days, context_.calendar, eventColors_, zoneCalendars_);
}

// Uses nothing but its arguments, so that the worker can call it with its own copies while the
// store's members go on changing.
Occurrence DeviceEventCalendarStore::makeOccurrence(
    const DeviceEvent& event, DayCache& days, const Calendar& calendar,
    const std::map<std::string, std::string>& colors,
    std::map<std::string, Calendar, std::less<>>& zoneCalendars) {
    // The reference may point into zoneCalendars. It stays valid while further zones are added,
    // because inserting into a std::map moves no element; DayCache relies on the same, as it is
    // keyed by the calendar's address.
    const Calendar& eventCalendar =
        event.timeZone ? calendarInZone(*event.timeZone, calendar, zoneCalendars) : calendar;
    // An all-day event keeps the dates it has in its own zone, while a timed event falls on the
    // days its instants have for the user.
    const Calendar& dayCalendar = event.isAllDay ? eventCalendar : calendar;

    Occurrence occurrence;
    static const SharedText deviceHead{std::string(kOccurrenceHead)};
    occurrence.itemID = event.calendarItemIdentifier;
    // Composed of the head, the item and the start in seconds, the form occurrenceStart reads
    // back. The start tells the occurrences of one series apart.
    occurrence.id =
        OccurrenceID::composed(deviceHead, occurrence.itemID, "|" + wholeSeconds(event.startDate));
    occurrence.calendarID = std::string(eventhub::kDevicePrefix) + event.calendarIdentifier;
    occurrence.title = event.title.value_or("");
    occurrence.location = event.location.value_or("");
    if (const auto color = colors.find(colorKey(event)); color != colors.end()) {
        occurrence.color = EventColor(color->second);
    }
    occurrence.isAllDay = event.isAllDay;
    // The last day is that of the second before the end, since an end at midnight belongs to the
    // day before: 22:00 to 00:00 stays on one day. The larger of that and the start covers an
    // event of no length, which would otherwise reach back into the previous day.
    const DayKey first = days.dayOf(event.startDate, dayCalendar);
    const DayKey last =
        days.dayOf(std::max(event.startDate, event.endDate - kMillisecondsPerSecond), dayCalendar);
    occurrence.days = {first, std::max(first, last)};
    if (!event.isAllDay) {
        occurrence.start = event.startDate;
        occurrence.end = event.endDate;
    }
    // An occurrence detached from its series still counts as recurring, even if it carries no
    // rules itself.
    occurrence.isRecurring = event.hasRecurrenceRules || event.isDetached;
    // The day the occurrence stands for in its series, in the event's zone. For a moved occurrence
    // this is the original day, from occurrenceDate, and not the day it starts now.
    occurrence.recurrenceDay =
        days.dayOf(event.occurrenceDate.value_or(event.startDate), eventCalendar);
    return occurrence;
}

const Calendar& DeviceEventCalendarStore::calendarInZone(const std::string& zoneIdentifier) const {
    return calendarInZone(zoneIdentifier, context_.calendar, zoneCalendars_);
}

const Calendar& DeviceEventCalendarStore::calendarInZone(
    const std::string& zoneIdentifier, const Calendar& calendar,
    std::map<std::string, Calendar, std::less<>>& made) {
    // The user's own zone needs no copy, and sharing the one calendar lets DayCache share its days
    // as well.
    if (zoneIdentifier == calendar.zone().identifier()) {
        return calendar;
    }
    auto found = made.find(zoneIdentifier);
    if (found == made.end()) {
        Calendar inZone = calendar;
        // A zone that is not known leaves the calendar's own.
        if (const std::optional<Zone> zone = Zone::named(zoneIdentifier)) {
            inZone.setZone(*zone);
        }
        // An unknown zone is stored too, under its name with the user's zone, so it is not looked
        // up again for each event.
        found = made.emplace(zoneIdentifier, std::move(inZone)).first;
    }
    return found->second;
}

std::vector<std::string> DeviceEventCalendarStore::shownCalendars(
    const std::set<std::string>& hidden) const {
    std::vector<std::string> shown;
    for (const DeviceCalendar& calendar : device_.calendars()) {
        // The hidden set holds identifiers with the device prefix, while the list returned holds
        // the bare ones the device's queries take.
        if (!hidden.contains(calendarID(calendar))) {
            shown.push_back(calendar.identifier);
        }
    }
    return shown;
}

// Gives the start of the first day and the start of the day after the last: the 3rd to the 5th
// reach from midnight of the 3rd to midnight of the 6th. Going by dates instead of adding 24 hours
// keeps this right where a clock change makes a day longer or shorter. None when either day has no
// instant in the calendar.
std::optional<std::pair<Instant, Instant>> DeviceEventCalendarStore::instants(
    const Occurrence::DayRange& days) const {
    const std::optional<Instant> start = days.first.date(context_.calendar);
    const std::optional<Instant> end = days.last.adding(1).date(context_.calendar);
    if (!start || !end) {
        return std::nullopt;
    }
    return std::pair(*start, *end);
}

// Fills the window in one of three ways: with a result a worker has finished, with the events kept
// or handed to a new worker, or with occurrences made right here. When nothing can be shown, the
// loaded events are cleared as well.
void DeviceEventCalendarStore::fillWindow(WindowFill& fill) {
    // All three are taken out at once, so that each early return leaves them reset. A window read
    // ahead and a request to make at once thus serve one fill, and filled_ is set again only on
    // the paths that fill or start a job.
    std::optional<LoadedCalendars::DeviceWindow> read = std::exchange(readWindow_, std::nullopt);
    const bool makesNow = std::exchange(makesNow_, false);
    std::optional<Filled> filled = std::exchange(filled_, std::nullopt);
    // While the files are read ahead, asking the store would read them all here again.
    if (fill.isLoading || !isReadable()) {
        outdateMade();
        events_.clear();
        return;
    }
    const std::vector<std::string> shown = shownCalendars(fill.hidden);
    const auto span = instants(fill.window);
    // An empty list would ask for every calendar.
    if (shown.empty() || !span) {
        outdateMade();
        events_.clear();
        return;
    }
    for (const std::string& identifier : shown) {
        // A calendar that already has a place keeps it; a new one gets the next number, which is
        // the count before it is added.
        fill.kept.places.try_emplace(std::string(eventhub::kDevicePrefix) + identifier,
                                     fill.kept.places.size());
    }
    Filled asked{fill.window, shown};
    // The worker's result is taken when no edit asked for fresh occurrences, no later change
    // raised the generation, and it was made for this very window and these calendars.
    if (made_ && !makesNow && made_->generation == generation_ && made_->filled == asked) {
        Made made = std::move(*std::exchange(made_, std::nullopt));
        fill.lists.add(std::move(made.days));
        // The days and events of one result go in together, so an occurrence shown is answered by
        // the event it was made from.
        events_ = std::move(made.events);
        filled_ = std::move(asked);
        return;
    }
    std::vector<DeviceEvent> found;
    // The bounds must match exactly, as a read of another span could lack events of this one.
    if (read && read->start == span->first && read->end == span->second) {
        // The files were read moments ago: a change since shows at the store's next query,
        // as a change while they were read does.
        std::erase_if(read->events, [&](const DeviceEvent& event) {
            // The read ahead may hold events of calendars that are hidden, which the query below
            // would not have returned.
            return std::find(shown.begin(), shown.end(), event.calendarIdentifier) == shown.end();
        });
        found = std::move(read->events);
    } else {
        found = device_.events(span->first, span->second, shown);
    }
    // Changed elsewhere, many events are made into occurrences on a worker, the day lists
    // showing the device's calendars as they were until then: whole, never partly.
    if (!makesNow && found.size() >= kManyEvents && filled == asked) {
        // The calendars named here keep the occurrences already shown. That is right only because
        // filled equals asked: the last fill was for the same window and calendars.
        for (const std::string& identifier : shown) {
            fill.kept.ids.insert(std::string(eventhub::kDevicePrefix) + identifier);
        }
        // Set before the job starts, since takeMade accepts a result only while filled_ still
        // equals what the job was made for.
        filled_ = asked;
        makeOnWorker(std::move(asked), std::move(found));
        return;
    }
    // What is made here is the newest, so a job still running must not replace it when it
    // finishes.
    outdateMade();
    events_.clear();
    // Copies of the events go into events_, cleared just above, unless the device keeps what it
    // read.
    std::vector<Occurrence> occurrences =
        occurrencesOf(found, !device_.keepsReadEvents(), context_.calendar, eventColors_,
                      zoneCalendars_, events_);
    fill.lists.add(std::move(occurrences));
    filled_ = std::move(asked);
}

// Turns the events into occurrences in their given order and, with keepsCopies, moves each event
// into the map under its occurrence's identifier. The events in found are then used up. Like
// makeOccurrence it works on its arguments alone, for the fill on the spot and for the worker.
std::vector<Occurrence> DeviceEventCalendarStore::occurrencesOf(
    std::vector<DeviceEvent>& found, bool keepsCopies, const Calendar& calendar,
    const std::map<std::string, std::string>& colors,
    std::map<std::string, Calendar, std::less<>>& zoneCalendars,
    std::map<std::string, DeviceEvent>& events) {
    std::vector<Occurrence> occurrences;
    occurrences.reserve(found.size());
    // The occurrences of one calendar share its identifier's text.
    std::map<std::string, SharedText, std::less<>> calendarIDs;
    DayCache days;
    for (DeviceEvent& event : found) {
        // The occurrence is made before the event is moved away below.
        Occurrence& occurrence =
            occurrences.emplace_back(makeOccurrence(event, days, calendar, colors, zoneCalendars));
        // The first occurrence of a calendar puts its text into the map, and later ones take that
        // text in place of their own equal copy.
        occurrence.calendarID =
            calendarIDs.try_emplace(occurrence.calendarID.str(), occurrence.calendarID)
                .first->second;
        // A store that keeps what it read answers for an occurrence as cheaply as a copy would.
        if (keepsCopies) {
            events.insert_or_assign(occurrence.id, std::move(event));
        }
    }
    return occurrences;
}

// Prepares on the worker what a later fill with the same window takes: the sorted days and the
// events behind them. Raising the generation first makes the results of earlier jobs out of date.
void DeviceEventCalendarStore::makeOnWorker(Filled filled, std::vector<DeviceEvent> found) {
    const std::uint64_t generation = ++generation_;
    made_.reset();
    auto job = std::make_shared<Made>();
    job->filled = std::move(filled);
    job->generation = generation;
    // The calendar, the colours and the events are captured by value, so the job reads no member
    // that could change meanwhile. The job's Made is shared with the call that is posted back.
    workers_.start([this, job, found = std::move(found), calendar = context_.calendar,
                    colors = eventColors_, keepsCopies = !device_.keepsReadEvents()]() mutable {
        // Zone calendars of the job's own, as the store's map may be changed at the same time.
        std::map<std::string, Calendar, std::less<>> zoneCalendars;
        eventhub::Expanded expanded;
        expanded.occurrences =
            occurrencesOf(found, keepsCopies, calendar, colors, zoneCalendars, job->events);
        // Swapping with an empty vector frees the events' memory before the sorting, which clear()
        // would not do.
        std::vector<DeviceEvent>().swap(found);
        job->days = eventhub::DayLists::sortedDays(job->filled.window, std::move(expanded),
                                                   LocalizedStandardOrder());
        // Queued, so that takeMade runs in the thread of the store and its members are touched
        // there without a lock.
        QMetaObject::invokeMethod(
            this, [this, job] { takeMade(std::move(*job)); }, Qt::QueuedConnection);
    });
}

// Runs when a job has finished. If the job started at generation 5 and a change has since raised
// it to 6, the result is dropped. Otherwise it waits in made_, and windowReady announces that a
// fill can take it.
void DeviceEventCalendarStore::takeMade(Made made) {
    if (made.generation != generation_ || filled_ != made.filled) {
        return;
    }
    made_ = std::move(made);
    Q_EMIT windowReady();
}

// Covers both stages of a job: the higher generation makes takeMade refuse one still running, and
// the reset drops one that has already finished.
void DeviceEventCalendarStore::outdateMade() {
    ++generation_;
    made_.reset();
}

void DeviceEventCalendarStore::findMatches(SearchFill& fill) const {
    if (!isReadable()) {
        return;
    }
    const std::vector<std::string> shown = shownCalendars(fill.hidden);
    const auto span = instants(fill.span);
    // An empty list would ask the device for every calendar, hidden ones included.
    if (shown.empty() || !span) {
        return;
    }
    DayCache days;
    for (const DeviceEvent& event : device_.events(span->first, span->second, shown)) {
        if (fill.matcher.matchesTexts(event.title ? *event.title : std::string_view(),
                                      event.location ? *event.location : std::string_view(),
                                      event.notes ? *event.notes : std::string_view())) {
            // The pointers in found refer to the elements of made, which must therefore stay where
            // they are while more are added.
            fill.made.push_back(makeOccurrence(event, days));
            fill.found.push_back(&fill.made.back());
        }
    }
}

// An event that can no longer be found reads as not repeating.
RepeatSetting DeviceEventCalendarStore::repeatSetting(const Occurrence& occurrence) const {
    const std::optional<DeviceEvent> found = event(occurrence);
    return found ? DeviceRepeatRules::setting(*found, context_.calendar) : RepeatSetting::none();
}

std::optional<DayKey> DeviceEventCalendarStore::seriesFirstDay(const Occurrence& occurrence) const {
    const std::optional<DeviceEvent> found = event(occurrence);
    if (!found || !found->seriesStartDate) {
        return std::nullopt;
    }
    // A copy is changed here, so the user's calendar keeps its zone. An unknown zone leaves the
    // user's, as in calendarInZone.
    Calendar eventCalendar = context_.calendar;
    if (found->timeZone) {
        if (const std::optional<Zone> zone = Zone::named(*found->timeZone)) {
            eventCalendar.setZone(*zone);
        }
    }
    return DayKey(*found->seriesStartDate, eventCalendar);
}

// The store answers for one occurrence at a time: the one asked about is known moved when it
// starts on another day than the one it stands for.
SeriesExceptions DeviceEventCalendarStore::seriesExceptions(const Occurrence& occurrence) const {
    SeriesExceptions exceptions;
    const std::optional<DeviceEvent> found = event(occurrence);
    // An occurrence still attached to its series has not been moved on its own, so there is
    // nothing to report.
    if (!found || !found->isDetached) {
        return exceptions;
    }
    const Calendar& eventCalendar =
        found->timeZone ? calendarInZone(*found->timeZone) : context_.calendar;
    const DayKey starts(found->startDate, eventCalendar);
    // Both days are in the event's zone. An occurrence standing for the 4th that now starts on the
    // 5th gives the entry 4th to 5th; one moved within its day gives none.
    if (starts != occurrence.recurrenceDay) {
        exceptions.moved[occurrence.recurrenceDay] = starts;
    }
    return exceptions;
}

std::string DeviceEventCalendarStore::notes(const Occurrence& occurrence) const {
    const std::optional<DeviceEvent> found = event(occurrence);
    return found ? found->notes.value_or("") : std::string();
}

bool DeviceEventCalendarStore::hasInvitees(const Occurrence& occurrence) const {
    const std::optional<DeviceEvent> found = event(occurrence);
    return found && found->hasAttendees;
}

// Saves a draft into the event of the occurrence or, with no occurrence, a move or an occurrence
// that can't be found, into a new event.
EventResult<> DeviceEventCalendarStore::save(const EventDraft& draft,
                                             const std::optional<Occurrence>& occurrence, bool span,
                                             bool isMove) {
    makesNow_ = true;
    const std::string identifier = eventhub::deviceCalendarIdentifier(draft.calendarID);
    // Checked first, so that a missing calendar is reported as gone or unreachable before any
    // event is touched.
    if (!device_.calendar(identifier)) {
        return EventResult<>::failure(goneOrUnreachable());
    }
    std::optional<DeviceEvent> saved;
    if (occurrence && !isMove) {
        saved = event(*occurrence);
    }
    if (!saved) {
        saved = device_.newEvent();
    }
    return store(draft, occurrence, span, *saved);
}

// The last step of both save and saveAsNew: puts the draft into the event and saves it. With
// formerText the device makes the event from that text; otherwise from the event alone. Fields the
// draft does not cover stay as the event had them.
EventResult<> DeviceEventCalendarStore::store(const EventDraft& draft,
                                              const std::optional<Occurrence>& occurrence,
                                              bool span, DeviceEvent& event,
                                              const std::string* formerText) {
    event.calendarIdentifier = eventhub::deviceCalendarIdentifier(draft.calendarID);
    event.title = draft.title;
    event.isAllDay = draft.isAllDay;
    // The times go in before applyRepeat, which works out the rules from the event's start.
    applyTimes(draft, event);
    event.location = eventhub::unlessEmpty(draft.location);
    event.notes = eventhub::unlessEmpty(draft.notes);
    applyRepeat(draft, occurrence, span, event);

    // The last argument commits at once, where import passes false and commits after its last
    // item.
    const DeviceStoreFailure failure =
        formerText ? device_.saveEventFrom(event, *formerText, spanOf(span), true)
                   : device_.saveEvent(event, spanOf(span), true);
    if (failure) {
        return EventResult<>::failure(EventFailure::deviceStore(*failure));
    }
    // Reached only after a successful save, so a failed one leaves the event's colour as it was.
    setEventColor(draft.color, colorKey(event));
    return std::monostate();
}

void DeviceEventCalendarStore::applyTimes(const EventDraft& draft, DeviceEvent& event) const {
    const Calendar& calendar = context_.calendar;
    if (draft.isAllDay) {
        event.startDate = calendar.startOfDay(draft.start);
        // A draft whose end lies before its start is taken to end on the day it starts.
        const DayKey lastDay(std::max(draft.start, draft.end), calendar);
        const std::optional<Instant> dayAfter = lastDay.adding(1).date(calendar);
        // The end is the last second of the last day: an event on the 3rd and 4th ends at 23:59:59
        // on the 4th. Without a following day it falls back to the start of the last day, then to
        // the event's start.
        event.endDate = dayAfter ? *dayAfter - kMillisecondsPerSecond
                                 : lastDay.date(calendar).value_or(event.startDate);
        // An all-day event means dates, not instants, so it is left without a zone and its days
        // are read in the user's calendar.
        event.timeZone.reset();
        return;
    }
    event.startDate = draft.start;
    event.endDate = std::max(draft.start, draft.end);
    // An existing event keeps what it has, even if that is no zone. saveAsNew clears the
    // identifier, so an event brought back without a zone counts as new here.
    if (!event.timeZone && event.calendarItemIdentifier.empty()) {
        // A new timed event is meant in the user's zone, as the editor showed it.
        event.timeZone = calendar.zone().identifier();
    }
}

void DeviceEventCalendarStore::applyRepeat(const EventDraft& draft,
                                           const std::optional<Occurrence>& occurrence, bool span,
                                           DeviceEvent& event) const {
    // A rule the application can't express stays untouched, and a change to a single occurrence
    // leaves the series' rule alone.
    if (draft.repeatSetting.kind() == RepeatSetting::Kind::unsupported || (occurrence && !span)) {
        return;
    }
    // A rule the user did not change keeps the rule the store has (its week start too).
    if (DeviceRepeatRules::setting(event, context_.calendar) == draft.repeatSetting) {
        return;
    }
    event.recurrenceRules =
        DeviceRepeatRules::rules(draft.repeatSetting, event.startDate, context_.calendar);
    event.hasRecurrenceRules = !event.recurrenceRules.empty();
}

// Finds the stored state of an occurrence that may have been changed since it was shown: first by
// its item and start, then among the item's occurrences around its series day. None when neither
// finds it.
std::optional<Occurrence> DeviceEventCalendarStore::storedOccurrence(const Occurrence& occurrence) {
    if (!occurrence.id.starts_with(kOccurrenceHead) || !isReadable()) {
        return std::nullopt;
    }
    // The store itself is asked: the window may not have taken its latest change yet. What it
    // gives serves the reads of the occurrence and its save that follow.
    const auto kept = [this](const DeviceEvent& event) {
        Occurrence made = makeOccurrence(event);
        // Kept under the identifier just made, which differs from the one asked about when the
        // start has moved. event() then finds it without another query.
        events_.insert_or_assign(made.id, event);
        return made;
    };
    if (const std::optional<Instant> start = occurrenceStart(occurrence.id.str())) {
        if (const std::optional<DeviceEvent> found = device_.event(occurrence.itemID, *start)) {
            return kept(*found);
        }
    }
    // Its start moved, however far: the same occurrence of the event is looked for by its item
    // and the day of its series.
    for (const DeviceEvent& event :
         device_.eventsOfItem(occurrence.itemID, occurrence.recurrenceDay)) {
        if (isSameEditedOccurrence(makeOccurrence(event), occurrence)) {
            return kept(event);
        }
    }
    return std::nullopt;
}

// Keeps the event and its stored text, from which saveAsNew can make the event again after it has
// gone. Without the event there is no text to ask for, and both stay empty.
EventSnapshot DeviceEventCalendarStore::snapshot(const Occurrence& occurrence) const {
    EventSnapshot kept;
    kept.deviceEvent = event(occurrence);
    if (kept.deviceEvent) {
        kept.deviceText = device_.eventText(kept.deviceEvent->calendarItemIdentifier);
    }
    return kept;
}

EventResult<> DeviceEventCalendarStore::saveAsNew(const EventDraft& draft,
                                                  const EventSnapshot& snapshot,
                                                  const Occurrence& /*occurrence*/, bool span) {
    makesNow_ = true;
    if (!device_.calendar(eventhub::deviceCalendarIdentifier(draft.calendarID))) {
        return EventResult<>::failure(EventFailure::gone());
    }
    // The event as it was, with no identity of the one that went: saving makes it anew.
    DeviceEvent made = snapshot.deviceEvent.value_or(device_.newEvent());
    // Both identifiers go, as with either left the event would still refer to the item that was
    // removed.
    made.calendarItemIdentifier.clear();
    made.calendarItemExternalIdentifier.reset();
    // The occurrence it was names the component its text is made from.
    if (!snapshot.deviceText) {
        made.occurrenceDate.reset();
    }
    made.seriesStartDate.reset();
    made.isDetached = false;
    // With the later occurrences, what was left of the series from the occurrence on comes
    // back: its COUNT goes on, its exceptions of those days stay.
    return store(draft, std::nullopt, span, made,
                 snapshot.deviceText ? &*snapshot.deviceText : nullptr);
}

// An event that is not found while the store can be reached counts as removed, so repeating a
// removal succeeds.
EventResult<> DeviceEventCalendarStore::remove(const Occurrence& occurrence, bool futureEvents) {
    makesNow_ = true;
    if (const std::optional<DeviceEvent> found = event(occurrence)) {
        if (const DeviceStoreFailure failure =
                device_.removeEvent(*found, spanOf(futureEvents), true)) {
            return EventResult<>::failure(EventFailure::deviceStore(*failure));
        }
        return std::monostate();
    }
    // An event the store can't reach now is not gone: its removal failed.
    if (const std::optional<DeviceStoreError> reason = unavailability()) {
        return EventResult<>::failure(EventFailure::deviceStore(*reason));
    }
    return std::monostate();
}

EventResult<> DeviceEventCalendarStore::setColor(const std::optional<EventColor>& color,
                                                 const Occurrence& occurrence) {
    // The colour is kept on this side, so the device's event is neither changed nor saved. An
    // event that is not found leaves the colours as they are.
    if (const std::optional<DeviceEvent> found = event(occurrence)) {
        setEventColor(color, colorKey(*found));
    }
    return std::monostate();
}

// Saves the items without committing and then commits them together, so they land as a whole or
// not at all. Items that can't be converted or that the device refuses are left out, and the
// number returned counts the others.
EventResult<int> DeviceEventCalendarStore::import(const std::vector<CalendarItem>& items,
                                                  const std::string& calendarID) {
    makesNow_ = true;
    const std::string identifier = eventhub::deviceCalendarIdentifier(calendarID);
    if (identifier.empty() || !device_.calendar(identifier)) {
        return EventResult<int>::failure(EventFailure::gone());
    }
    int count = 0;
    for (const CalendarItem& item : items) {
        std::optional<DeviceEvent> imported = importedEvent(item, identifier, context_.calendar);
        if (imported && !device_.saveEvent(*imported, DeviceSpan::futureEvents, false)) {
            ++count;
        }
    }
    if (const DeviceStoreFailure failure = device_.commit()) {
        // Nothing of this import may land with a later commit: a retry would double it.
        device_.rollback();
        return EventResult<int>::failure(EventFailure::deviceStore(*failure));
    }
    return count;
}

// Has three outcomes: an import with a failure set, an import with a writer ready for runImport,
// or none when the device offers no writer and reports no failure.
std::optional<DeviceImport> DeviceEventCalendarStore::beginImport(const std::string& calendarID) {
    const std::string identifier = eventhub::deviceCalendarIdentifier(calendarID);
    DeviceImport import(nullptr, identifier, context_.calendar);
    if (identifier.empty() || !device_.calendar(identifier)) {
        import.failure = EventFailure::gone();
        return import;
    }
    DeviceStoreFailure failure;
    import.writer = device_.newEventWriter(identifier, failure);
    if (failure) {
        import.failure = EventFailure::deviceStore(*failure);
        return import;
    }
    if (!import.writer) {
        return std::nullopt;
    }
    return import;
}

// Makes the events first, handing each to the writer, and then writes them in one go. It needs a
// writer in the import and reads no member of the store, as beginImport put the calendar and its
// identifier into the import.
void DeviceEventCalendarStore::runImport(DeviceImport& import,
                                         const std::vector<CalendarItem>& items,
                                         ImportProgress& progress) {
    // The share of the run that makes the events; the rest writes them.
    const double makingShare = 1.0 - import.writer->writingShare();
    constexpr std::size_t kCheckEvery = 256;
    for (std::size_t index = 0; index < items.size(); ++index) {
        // Looks for a cancellation at items 0, 256, 512 and so on, which keeps the cost per item
        // low. If writing has a share of 0.4, item 512 of 1024 stands at 0.6 * 0.5 = 0.3.
        if (index % kCheckEvery == 0) {
            if (progress.isCancelled()) {
                import.isCancelled = true;
                return;
            }
            progress.setFraction(makingShare * static_cast<double>(index) /
                                 static_cast<double>(items.size()));
        }
        std::optional<DeviceEvent> event =
            importedEvent(items[index], import.calendarIdentifier, import.calendar);
        if (event) {
            import.writer->add(*event);
            // Counts the events handed to the writer, so items without usable times are not
            // included.
            ++import.taken;
        }
    }
    // The last point at which the import can be cancelled with nothing written; from here on the
    // loop's check no longer applies.
    if (!progress.beginWriting()) {
        import.isCancelled = true;
        return;
    }
    progress.setFraction(makingShare);
    const auto written = [&progress, makingShare](double share) {
        // Maps the writer's own 0 to 1 onto the remaining part of the run: with a making share of
        // 0.6, half written shows as 0.6 + 0.4 * 0.5 = 0.8.
        progress.setFraction(makingShare + (1.0 - makingShare) * share);
    };
    if (const DeviceStoreFailure failure = import.writer->write(written)) {
        import.failure = EventFailure::deviceStore(*failure);
        import.taken = 0;
        return;
    }
    progress.setFraction(1.0);
}

// Converts an item into an event that has not been saved, using only its arguments so that both
// ways of importing can share it. None when its times or days have no instant.
std::optional<DeviceEvent> DeviceEventCalendarStore::importedEvent(
    const CalendarItem& item, const std::string& calendarIdentifier, const Calendar& calendar) {
    DeviceEvent event;
    event.calendarIdentifier = calendarIdentifier;
    event.title = item.title();
    event.location = eventhub::unlessEmpty(item.location());
    event.notes = eventhub::unlessEmpty(item.notes());
    if (const ItemTime::Timed* span = item.when().timedSpan()) {
        // The calendar's zone is passed along for times that name none of their own.
        const Zone zone = span->zone.timeZone(calendar.zone());
        const std::optional<Instant> start = span->start.resolve(zone).firstInstant();
        const std::optional<Instant> end = span->end.resolve(zone).firstInstant();
        if (!start || !end) {
            return std::nullopt;
        }
        event.startDate = *start;
        // An end before the start is raised to the start, which gives an event of no length.
        event.endDate = std::max(*start, *end);
        // Other kinds of zone leave the event's zone unset; its instants are already fixed above.
        if (span->zone.kind() == ItemZone::Kind::named) {
            // A zone only the imported file defines has no name a device calendar knows:
            // the times go in UTC, which every reader places at the same instants.
            event.timeZone =
                ItemZone::timeZone(span->zone.tzid()) ? zone.identifier() : std::string("UTC");
        }
    } else if (const ItemTime::AllDay* days = item.when().allDayRange()) {
        const std::optional<Instant> first = days->from.date(calendar);
        const std::optional<Instant> last = days->through.date(calendar);
        if (!first || !last) {
            return std::nullopt;
        }
        event.isAllDay = true;
        event.startDate = *first;
        // The same form of end as in applyTimes: one second before the day after the last begins.
        const std::optional<Instant> dayAfter = calendar.adding(Calendar::Unit::day, 1, *last);
        event.endDate = dayAfter ? *dayAfter - kMillisecondsPerSecond : *last;
    }
    // Comes after the times, since the rules are worked out from the event's start.
    event.recurrenceRules =
        DeviceRepeatRules::rules(item.repeatSetting(), event.startDate, calendar);
    event.hasRecurrenceRules = !event.recurrenceRules.empty();
    return event;
}

}  // namespace daybrook
