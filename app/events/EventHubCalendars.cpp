/*
 * Keeps the choice of hidden calendars, the named sets of such choices and the use of device
 * calendars, and turns them into the lists and maps the views read. A change of what is hidden
 * goes into hiddenCalendars_, is signalled, is written to the preferences and ends in a reload, so
 * the days follow the new choice. Which set is active is not stored anywhere: it is found each
 * time by comparing the sets with what is hidden now. The standard arrangement is therefore put
 * aside before a set replaces it, and taken from there on return. Preferences are written here
 * only while persists() holds.
 */
#include <algorithm>

#include <QPointer>

#include "Defaults.h"
#include "days/Uuid.h"
#include "events/EventHub.h"
#include "events/TextOrder.h"

namespace daybrook {

namespace {

QStringList texts(const std::vector<std::string>& values) {
    QStringList list;
    for (const std::string& value : values) {
        list.append(QString::fromStdString(value));
    }
    return list;
}

}  // namespace

Instant EventHub::now() const {
    return context_.now();
}

// Null goes back to the hub's own system clock. Only the pointer is kept, so a given clock must
// live until another is set.
void EventHub::setClock(const Clock* clock) {
    context_.clock = clock ? clock : &systemClock_;
}

void EventHub::writeHiddenCalendars() {
    if (persists()) {
        context_.defaults.setTextList("hiddenCalendars", texts(plainTextSorted(hiddenCalendars_)));
    }
}

// Signals, writes and reloads even when the calendar was already in the wanted state.
void EventHub::setShown(bool shown, const QString& id) {
    if (shown) {
        hiddenCalendars_.erase(id.toStdString());
    } else {
        hiddenCalendars_.insert(id.toStdString());
    }
    Q_EMIT hiddenCalendarsChanged();
    writeHiddenCalendars();
    reload();
}

void EventHub::replaceHiddenCalendars(std::set<std::string> hidden) {
    if (hidden != hiddenCalendars_) {
        hiddenCalendars_ = std::move(hidden);
        Q_EMIT hiddenCalendarsChanged();
    }
    // An equal choice skips only the signal above; it is still written and the days are still
    // rebuilt.
    writeHiddenCalendars();
    reload();
}

std::optional<std::string> EventHub::activeSetID() const {
    if (isConcealed_) {
        return std::nullopt;
    }
    std::set<std::string> existing;
    for (const CalendarInfo& info : calendars()) {
        existing.insert(info.id);
    }
    const std::set<std::string> chosen = hiddenExistingCalendars();
    for (const CalendarSet& set : calendarSets_) {
        std::set<std::string> hidden;
        // Identifiers of calendars that are not there now are left out before comparing. With
        // calendars a and b and only a hidden, a set hiding a and a missing c shrinks to {a} and
        // still matches.
        for (const std::string& id : set.hidden) {
            if (existing.contains(id)) {
                hidden.insert(id);
            }
        }
        if (hidden == chosen) {
            return set.id;
        }
    }
    return std::nullopt;
}

void EventHub::applySet(const CalendarSet& set) {
    // Leaving the standard arrangement (or concealment) keeps it to come back to.
    if (!activeSetID()) {
        if (persists()) {
            context_.defaults.setTextList("standardHiddenCalendars",
                                          texts(plainTextSorted(hiddenCalendars_)));
        } else {
            unsavedStandardHidden_ = hiddenCalendars_;
        }
    }
    setConcealed(false);
    replaceHiddenCalendars(set.hiddenSet());
}

void EventHub::applySet(const QString& id) {
    const std::string wanted = id.toStdString();
    for (const CalendarSet& set : calendarSets_) {
        if (set.id == wanted) {
            // The copy keeps the set intact while slots run by the signals of the call change
            // calendarSets_. An unknown identifier reaches no call and changes nothing.
            applySet(CalendarSet(set));
            return;
        }
    }
}

void EventHub::showStandardCalendars() {
    // Concealment ends first because activeSetID() gives none while concealed, and the check below
    // would then return with the set's choice still in place.
    setConcealed(false);
    if (!activeSetID()) {
        return;
    }
    // A run that writes nothing (a demonstration) keeps the arrangement it left in memory;
    // a value in the preferences would be the user's own, not this run's.
    if (!persists()) {
        if (unsavedStandardHidden_) {
            replaceHiddenCalendars(*unsavedStandardHidden_);
        }
        return;
    }
    // With nothing stored, the present hidden calendars stay as they are.
    if (const auto stored = context_.defaults.textList("standardHiddenCalendars")) {
        std::set<std::string> hidden;
        for (const QString& id : *stored) {
            hidden.insert(id.toStdString());
        }
        replaceHiddenCalendars(std::move(hidden));
    }
}

// Stores the set without applying it: the hidden calendars do not change. An identifier that
// matches no set is not reused; the new set gets a fresh one.
std::string EventHub::saveSet(const std::optional<std::string>& id, const std::string& name,
                              const std::set<std::string>& hidden) {
    const std::vector<std::string> sorted = plainTextSorted(hidden);
    std::vector<CalendarSet> sets = calendarSets_;
    auto found = id ? std::find_if(sets.begin(), sets.end(),
                                   [&](const CalendarSet& set) { return set.id == *id; })
                    : sets.end();
    std::string savedID;
    if (found != sets.end()) {
        found->name = name;
        found->hidden = sorted;
        // Copied out here because the list that `found` points into is moved away below.
        savedID = found->id;
    } else {
        savedID = makeUuidUppercase();
        sets.push_back({savedID, name, sorted});
    }
    setCalendarSets(std::move(sets));
    storeCalendarSets();
    return savedID;
}

QString EventHub::saveSet(const QString& id, const QString& name, const QStringList& hidden) {
    std::set<std::string> identifiers;
    for (const QString& calendarID : hidden) {
        identifiers.insert(calendarID.toStdString());
    }
    // An empty identifier from the views asks for a new set.
    const std::optional<std::string> given =
        id.isEmpty() ? std::nullopt : std::optional<std::string>(id.toStdString());
    return QString::fromStdString(saveSet(given, name.toStdString(), identifiers));
}

// Removes the set but leaves the hidden calendars as they are, so the days look the same. If they
// matched no other set, the arrangement then counts as a standard one.
void EventHub::deleteSet(const QString& id) {
    std::vector<CalendarSet> sets = calendarSets_;
    std::erase_if(sets, [&](const CalendarSet& set) { return set.id == id.toStdString(); });
    setCalendarSets(std::move(sets));
    storeCalendarSets();
}

void EventHub::setCalendarSets(std::vector<CalendarSet> sets) {
    // A change of the list tells the views even when nothing in it changed.
    calendarSets_ = std::move(sets);
    Q_EMIT calendarSetsChanged();
}

// Counts over the existing calendars rather than subtracting the set's size, since a set may name
// missing ones: of a, b and c, a set hiding a and a missing d shows 2.
int EventHub::shownCount(const CalendarSet& set) const {
    const std::set<std::string> hidden = set.hiddenSet();
    int count = 0;
    for (const CalendarInfo& info : calendars()) {
        if (!hidden.contains(info.id)) {
            ++count;
        }
    }
    return count;
}

void EventHub::storeCalendarSets() {
    if (persists()) {
        context_.defaults.setData("calendarSets", encodeCalendarSets(calendarSets_));
    }
}

void EventHub::requestDeviceAccess() {
    // The answer can arrive after the hub is gone; the guarded pointer is then null and the answer
    // is dropped.
    QPointer<EventHub> self(this);
    stores_->device().device().requestFullAccess([self](bool granted, DeviceStoreFailure failure) {
        if (self) {
            // A failed request is treated as a refusal, and says nothing.
            self->finishAccessRequest(granted && !failure);
        }
    });
}

// The status is read again and the calendars refreshed for either answer. A refusal leaves the use
// of device calendars, and its preference, as they were.
void EventHub::finishAccessRequest(bool granted) {
    DeviceEventCalendarStore& device = stores_->device();
    device.readStatus();
    if (granted) {
        device.setUsed(true);
        if (persists()) {
            context_.defaults.setBool("usesDeviceCalendars", true);
        }
        hideSubscribedCalendars();
    }
    refreshDeviceCalendars();
}

// Adds to what is hidden already and does not reload; the caller's refresh comes after it.
void EventHub::hideSubscribedCalendars() {
    for (const std::string& id : stores_->device().subscribedCalendarIDs()) {
        hiddenCalendars_.insert(id);
        Q_EMIT hiddenCalendarsChanged();
    }
    writeHiddenCalendars();
}

// Hidden device calendars keep their entries in hiddenCalendars_.
void EventHub::stopUsingDeviceCalendars() {
    stores_->device().setUsed(false);
    if (persists()) {
        context_.defaults.setBool("usesDeviceCalendars", false);
    }
    refreshDeviceCalendars();
}

EventResult<std::string> EventHub::createAppCalendar(const std::string& name,
                                                     const EventColor& color) {
    // A failure the user is told of becomes the last one through noted(); success does not clear
    // an earlier one. The days are rebuilt only on success.
    EventResult<std::string> made = noted(stores_->app().createCalendar(name, color));
    if (made) {
        reload();
    }
    return made;
}

EventResult<> EventHub::renameAppCalendar(std::string_view id, const std::string& name) {
    EventResult<> renamed = noted(stores_->app().renameCalendar(id, name));
    if (renamed) {
        reload();
    }
    return renamed;
}

EventResult<> EventHub::deleteAppCalendar(std::string_view id) {
    EventResult<> deleted = noted(stores_->app().removeCalendar(id));
    if (deleted) {
        reload();
    }
    return deleted;
}

QString EventHub::createAppCalendar(const QString& name, const QString& color) {
    const EventResult<std::string> id =
        createAppCalendar(name.toStdString(), EventColor(color.toStdString()));
    return id ? QString::fromStdString(*id) : QString();
}

void EventHub::renameAppCalendar(const QString& id, const QString& name) {
    // The temporary string behind the view lives until the call returns. The result can be
    // dropped, as noted() has already kept a failure to tell.
    renameAppCalendar(std::string_view(id.toStdString()), name.toStdString());
}

void EventHub::deleteAppCalendar(const QString& id) {
    deleteAppCalendar(std::string_view(id.toStdString()));
}

QVariantList EventHub::calendarList() const {
    QVariantList list;
    for (const CalendarInfo& info : calendars()) {
        list.append(QVariantMap{
            {"id", QString::fromStdString(info.id)},
            {"name", QString::fromStdString(info.name)},
            {"color", QString::fromStdString(info.color.name())},
            {"isDevice", info.kind == CalendarInfo::Kind::device},
            {"source", QString::fromStdString(info.source)},
            {"isWritable", info.isWritable},
            {"isSubscription", info.isSubscription},
            {"isShown", !hiddenCalendars_.contains(info.id)},
        });
    }
    return list;
}

QStringList EventHub::hiddenCalendarIDs() const {
    return texts(plainTextSorted(hiddenCalendars_));
}

QVariantList EventHub::calendarSetList() const {
    QVariantList list;
    for (const CalendarSet& set : calendarSets_) {
        list.append(QVariantMap{
            {"id", QString::fromStdString(set.id)},
            {"name", QString::fromStdString(set.name)},
            {"hidden", texts(set.hidden)},
            {"shownCount", shownCount(set)},
        });
    }
    return list;
}

QString EventHub::activeSetIDText() const {
    return QString::fromStdString(activeSetID().value_or(""));
}

bool EventHub::showsStandardCalendars() const {
    // An empty activeSetIDText() is not enough to tell this, as it is empty while concealed too.
    return !isConcealed_ && !activeSetID();
}

}  // namespace daybrook
