#include "events/EventHub.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <utility>

#include <QThreadPool>
#include <QTimer>
#include <nlohmann/json.hpp>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "Defaults.h"
#include "events/EventHubDayLists.h"
#include "events/EventHubSearchCache.h"
#include "events/EventHubSupport.h"
#include "events/EventHubWindowCache.h"
#include "events/TextOrder.h"

namespace daybrook {

using eventhub::appCalendarID;
using eventhub::fallbackColor;
using eventhub::kAppPrefix;
using eventhub::kDevicePrefix;

QString eventhub::describeFailure(EventCalendarStoreError error, const std::string& fileName) {
    const QString name = QString::fromStdString(fileName);
    switch (error) {
        case EventCalendarStoreError::invalidFileName:
            return EventHub::tr("“%1” is not a valid file name.").arg(name);
        case EventCalendarStoreError::folderNotCreated:
            return EventHub::tr("The folder for “%1” couldn’t be created.").arg(name);
        case EventCalendarStoreError::writeUnknown:
        case EventCalendarStoreError::writeFailed:
            return EventHub::tr("The file “%1” couldn’t be saved.").arg(name);
        case EventCalendarStoreError::removeFailed:
            return EventHub::tr("The file “%1” couldn’t be removed.").arg(name);
    }
    return EventHub::tr("The file “%1” couldn’t be saved.").arg(name);
}

const EventColor& eventhub::fallbackColor() {
    return EventColor::palette()[4];
}

namespace {

const std::size_t kDemoTemplatesPerCalendar = 4;

RecentTemplates decodeRecent(const std::optional<QByteArray>& data) {
    if (!data) {
        return RecentTemplates();
    }
    const nlohmann::json json =
        nlohmann::json::parse(data->constBegin(), data->constEnd(), nullptr, false);
    if (json.is_discarded()) {
        return RecentTemplates();
    }
    return RecentTemplates::fromJSON(json).value_or(RecentTemplates());
}

// The seconds of an instant from 1970, the fraction dropped towards zero.
std::string wholeSeconds(Instant at) {
    const double seconds = std::trunc(at / kMillisecondsPerSecond);
    if (!(std::fabs(seconds) < 9.2e18)) {
        return "0";
    }
    return std::to_string(static_cast<int64_t>(seconds));
}

bool titleLess(const Occurrence& a, const Occurrence& b, const LocalizedStandardOrder& order) {
    return order.less(a.title, b.title);
}

// The files were read and parsed on worker threads, whose allocator pools keep the freed
// texts and temporaries resident until asked to give them back. Giving them back takes
// a while, which a waiting caller spends and the GUI thread does not; nor does the frame
// that shows the calendars, since it is given back a moment after them.
void releaseReadingMemory(bool wait, QObject* context) {
#if defined(__GLIBC__)
    constexpr int kReleaseDelayMilliseconds = 1000;
    if (wait) {
        malloc_trim(0);
    } else {
        QTimer::singleShot(kReleaseDelayMilliseconds, context,
                           [] { QThreadPool::globalInstance()->start([] { malloc_trim(0); }); });
    }
#else
    (void)wait;
    (void)context;
#endif
}
}  // namespace

bool eventhub::occurrenceLess(const Occurrence& a, const Occurrence& b,
                              const LocalizedStandardOrder& order) {
    const bool aSpans = a.days.first != a.days.last;
    const bool bSpans = b.days.first != b.days.last;
    if (aSpans != bSpans) {
        return aSpans;
    }
    if (a.isAllDay != b.isAllDay) {
        return a.isAllDay;
    }
    if ((a.start && b.start && *a.start == *b.start) || (!a.start && !b.start)) {
        return titleLess(a, b, order);
    }
    const Instant distantPast = -std::numeric_limits<Instant>::infinity();
    return a.start.value_or(distantPast) < b.start.value_or(distantPast);
}

EventHub::EventHub(Defaults& defaults, const QString& directory, Calendar calendar,
                   DeviceCalendarStore& deviceStore, QObject* parent)
    : QObject(parent),
      defaults_(defaults),
      store_(directory.toStdString()),
      deviceStore_(deviceStore),
      calendar_(std::move(calendar)),
      searchCache_(std::make_unique<eventhub::SearchCache>()),
      windowCache_(std::make_unique<eventhub::WindowCache>()) {
    readPreferences();
    // The store tells of its changes from the event loop; the connection goes with the
    // service, so a change after it is gone reaches nobody.
    connect(&deviceStore_, &DeviceCalendarStore::changed, this, &EventHub::refreshDeviceCalendars,
            Qt::QueuedConnection);
    for (auto change : {&EventHub::appCalendarsChanged, &EventHub::deviceCalendarsChanged,
                        &EventHub::usesDeviceCalendarsChanged, &EventHub::hiddenCalendarsChanged,
                        &EventHub::calendarSetsChanged, &EventHub::isConcealedChanged}) {
        connect(this, change, this, &EventHub::calendarsChanged);
    }
}

EventHub::~EventHub() = default;

void EventHub::readPreferences() {
    if (const auto hidden = defaults_.textList("hiddenCalendars")) {
        for (const QString& identifier : *hidden) {
            hiddenCalendars_.insert(identifier.toStdString());
        }
    }
    if (const auto sets = defaults_.data("calendarSets")) {
        calendarSets_ = decodeCalendarSets(*sets).value_or(std::vector<CalendarSet>());
    }
    usesDeviceCalendars_ = defaults_.boolValue("usesDeviceCalendars");
    deviceStatus_ = deviceStore_.authorizationStatus();
    if (const auto colors = defaults_.textMap("deviceEventColors")) {
        for (const auto& [key, color] : *colors) {
            deviceEventColors_.emplace(key.toStdString(), color.toStdString());
        }
    }
    recent_ = decodeRecent(defaults_.data("recentEvents"));
}

void EventHub::loadAppCalendars() {
    takeAppCalendars(store_.loadAll());
}

void EventHub::startLoadingAppCalendars() {
    if (loader_) {
        return;
    }
    std::shared_ptr<DeviceReadAhead> deviceFiles;
    if (usesDeviceCalendars_ && deviceStatus_ == DeviceAuthorization::fullAccess) {
        deviceFiles = deviceStore_.readAhead();
    }
    awaitsCalendars_ = deviceFiles != nullptr || !store_.fileNames().empty();
    loader_ = new CalendarLoader(
        store_, std::move(deviceFiles),
        [this](LoadedCalendars loaded) { takeLoaded(std::move(loaded)); }, this);
    Q_EMIT isLoadingChanged();
}

void EventHub::holdLoading(bool held) {
    if (loader_) {
        loader_->setHeld(held);
    }
}

void EventHub::finishLoading() {
    if (loader_) {
        finishingLoading_ = true;
        loader_->finishNow();
        finishingLoading_ = false;
    }
}

void EventHub::takeLoaded(LoadedCalendars loaded) {
    loader_->deleteLater();
    loader_ = nullptr;
    if (loaded.deviceFiles) {
        deviceStore_.adopt(*loaded.deviceFiles);
        readDeviceWindow_ = std::move(loaded.deviceWindow);
    }
    // Demonstration calendars put in place meanwhile stand for the user's.
    if (!persists_) {
        Q_EMIT this->loaded();
        Q_EMIT isLoadingChanged();
        return;
    }
    // A calendar stored while the files were read was written before or after its file was
    // read: the one in memory is the latest, and what the workers expanded of the file is not.
    std::optional<LoadedCalendars::WindowExpansions> expansions = std::move(loaded.expansions);
    const auto forgetExpansion = [&](const std::string& fileName) {
        if (expansions) {
            expansions->occurrences.erase(fileName);
        }
    };
    for (const AppCalendarEntry& stored : appCalendars_) {
        std::erase_if(loaded.appCalendars, [&](const EventCalendarStore::Entry& entry) {
            const EventCalendar* calendar = entry.load.calendar();
            const bool replaced = entry.fileName == stored.fileName ||
                                  (calendar && calendar->id() == stored.calendar.id());
            if (replaced) {
                forgetExpansion(entry.fileName);
            }
            return replaced;
        });
        forgetExpansion(stored.fileName);
        loaded.appCalendars.push_back({stored.fileName, EventCalendarLoad::ok(stored.calendar)});
    }
    takeAppCalendars(std::move(loaded.appCalendars), std::move(expansions));
    releaseReadingMemory(finishingLoading_, this);
    Q_EMIT this->loaded();
    Q_EMIT isLoadingChanged();
}

void EventHub::takeAppCalendars(std::vector<EventCalendarStore::Entry> entries,
                                std::optional<LoadedCalendars::WindowExpansions> expansions) {
    std::vector<AppCalendarEntry> loaded;
    int unreadable = 0;
    int newer = 0;
    for (EventCalendarStore::Entry& entry : entries) {
        switch (entry.load.kind()) {
            case EventCalendarLoad::Kind::ok:
                loaded.push_back({entry.fileName, std::move(*entry.load.calendar())});
                break;
            case EventCalendarLoad::Kind::newer:
                ++newer;
                break;
            case EventCalendarLoad::Kind::unreadable:
                ++unreadable;
                break;
        }
    }
    sortAppCalendars(loaded);
    appCalendars_ = std::move(loaded);
    searchCache_->clear();
    windowCache_->clear();
    // What the workers expanded over the window shown now saves the first reload that work.
    if (expansions && window_ && expansions->window == *window_ &&
        expansions->zone == calendar_.zone().identifier()) {
        for (const AppCalendarEntry& entry : appCalendars_) {
            const auto found = expansions->occurrences.find(entry.fileName);
            if (found != expansions->occurrences.end()) {
                windowCache_->adopt(entry.fileName, appCalendarID(entry.calendar), *window_,
                                    calendar_.zone(), std::move(found->second));
                expansions->occurrences.erase(found);
            }
        }
    }
    Q_EMIT appCalendarsChanged();
    if (unreadable != unreadableFiles_) {
        unreadableFiles_ = unreadable;
        Q_EMIT unreadableFilesChanged();
    }
    if (newer != newerFiles_) {
        newerFiles_ = newer;
        Q_EMIT newerFilesChanged();
    }
    refreshDeviceCalendars();
}

void EventHub::installDemo(std::vector<EventCalendar> calendars) {
    persists_ = false;
    setUsesDeviceCalendars(false);
    std::vector<AppCalendarEntry> entries;
    for (EventCalendar& calendar : calendars) {
        const std::string fileName = calendar.id() + ".ics";
        entries.push_back({fileName, std::move(calendar)});
    }
    if (entries != appCalendars_) {
        appCalendars_ = std::move(entries);
        announceAppCalendars();
    }
    // Recording puts a template first, so going backwards lists the first calendar's first
    // event first.
    RecentTemplates recent;
    for (auto entry = appCalendars_.rbegin(); entry != appCalendars_.rend(); ++entry) {
        const std::vector<CalendarItem>& items = entry->calendar.items();
        const std::size_t count = std::min(items.size(), kDemoTemplatesPerCalendar);
        for (std::size_t index = count; index-- > 0;) {
            recent.record(EventTemplate(items[index], appCalendarID(entry->calendar)));
        }
    }
    setRecent(std::move(recent));
    reload();
}

void EventHub::refreshDeviceCalendars() {
    setDeviceStatus(deviceStore_.authorizationStatus());
    std::vector<CalendarInfo> listed;
    if (usesDeviceCalendars_ && deviceStatus_ == DeviceAuthorization::fullAccess) {
        for (const DeviceCalendar& calendar : deviceStore_.calendars()) {
            listed.push_back(describe(calendar));
        }
        std::stable_sort(listed.begin(), listed.end(),
                         [](const CalendarInfo& a, const CalendarInfo& b) {
                             if (a.source != b.source) {
                                 return plainTextLess(a.source, b.source);
                             }
                             return plainTextLess(a.name, b.name);
                         });
    }
    setDeviceCalendars(std::move(listed));
    reload();
}

QStringList EventHub::deviceNotes() const {
    if (!usesDeviceCalendars_ || deviceStatus_ != DeviceAuthorization::fullAccess) {
        return {};
    }
    return deviceStore_.notes();
}

CalendarInfo EventHub::describe(const DeviceCalendar& calendar) const {
    CalendarInfo info;
    info.id = std::string(kDevicePrefix) + calendar.identifier;
    info.name = calendar.title;
    info.color = colorName(calendar.color);
    info.kind = CalendarInfo::Kind::device;
    info.source = calendar.sourceTitle.value_or("");
    info.isWritable = calendar.allowsContentModifications;
    info.isSubscription = calendar.type == DeviceCalendarType::subscription ||
                          calendar.type == DeviceCalendarType::birthday;
    return info;
}

std::vector<CalendarInfo> EventHub::calendars() const {
    std::vector<CalendarInfo> all;
    for (const AppCalendarEntry& entry : appCalendars_) {
        CalendarInfo info;
        info.id = appCalendarID(entry.calendar);
        info.name = entry.calendar.name();
        info.color = entry.calendar.color();
        info.kind = CalendarInfo::Kind::app;
        info.isWritable = true;
        all.push_back(std::move(info));
    }
    if (usesDeviceCalendars_) {
        all.insert(all.end(), deviceCalendars_.begin(), deviceCalendars_.end());
    }
    return all;
}

bool EventHub::laysOutForCalendars() const {
    return (isLoading() && awaitsCalendars_) || !visibleCalendars().empty();
}

std::vector<CalendarInfo> EventHub::visibleCalendars() const {
    std::vector<CalendarInfo> visible;
    for (CalendarInfo& info : calendars()) {
        if (!hiddenCalendars_.contains(info.id)) {
            visible.push_back(std::move(info));
        }
    }
    return visible;
}

std::set<std::string> EventHub::hiddenExistingCalendars() const {
    std::set<std::string> hidden;
    for (const CalendarInfo& info : calendars()) {
        if (hiddenCalendars_.contains(info.id)) {
            hidden.insert(info.id);
        }
    }
    return hidden;
}

std::optional<CalendarInfo> EventHub::calendarInfo(std::string_view id) const {
    for (CalendarInfo& info : calendars()) {
        if (info.id == id) {
            return std::move(info);
        }
    }
    return std::nullopt;
}

EventColor EventHub::color(const Occurrence& occurrence) const {
    if (occurrence.color) {
        return *occurrence.color;
    }
    if (const std::optional<CalendarInfo> info = calendarInfo(occurrence.calendarID)) {
        return info->color;
    }
    return fallbackColor();
}

const AppCalendarEntry* EventHub::appCalendar(std::string_view id) const {
    if (!id.starts_with(kAppPrefix)) {
        return nullptr;
    }
    const std::string_view calendarID = id.substr(kAppPrefix.size());
    for (const AppCalendarEntry& entry : appCalendars_) {
        if (entry.calendar.id() == calendarID) {
            return &entry;
        }
    }
    return nullptr;
}

bool EventHub::storeCalendar(const EventCalendar& calendar, const std::string& fileName) {
    if (persists_) {
        const auto saved = store_.save(calendar, fileName);
        if (!saved) {
            setLastError(eventhub::describeFailure(saved.error(), fileName));
            return false;
        }
    }
    const auto same = std::find_if(
        appCalendars_.begin(), appCalendars_.end(),
        [&](const AppCalendarEntry& entry) { return entry.calendar.id() == calendar.id(); });
    if (same != appCalendars_.end()) {
        *same = {fileName, calendar};
    } else {
        appCalendars_.push_back({fileName, calendar});
    }
    // A new or renamed calendar takes the place the next start gives it.
    sortAppCalendars(appCalendars_);
    announceAppCalendars(appCalendarID(calendar));
    return true;
}

// By name in the localized order; equal names by file name, the order the folder is read
// in, so that the list reads the same from one start to the next.
void EventHub::sortAppCalendars(std::vector<AppCalendarEntry>& entries) {
    const LocalizedStandardOrder order;
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const AppCalendarEntry& a, const AppCalendarEntry& b) {
                         if (order.less(a.calendar.name(), b.calendar.name())) {
                             return true;
                         }
                         if (order.less(b.calendar.name(), a.calendar.name())) {
                             return false;
                         }
                         return a.fileName < b.fileName;
                     });
}

void EventHub::announceAppCalendars(const std::optional<std::string>& changedID) {
    if (changedID) {
        searchCache_->forget(*changedID);
        windowCache_->forget(*changedID);
    } else {
        searchCache_->clear();
        windowCache_->clear();
    }
    Q_EMIT appCalendarsChanged();
}

EventColor EventHub::colorName(const std::optional<DeviceColor>& color) {
    if (!color) {
        return fallbackColor();
    }
    const auto pair = [](double component) {
        const long value = std::clamp(std::lround(component * 255), 0L, 255L);
        static const char digits[] = "0123456789abcdef";
        return std::string{digits[value / 16], digits[value % 16]};
    };
    if (!std::isfinite(color->red) || !std::isfinite(color->green) || !std::isfinite(color->blue)) {
        return fallbackColor();
    }
    return EventColor("#" + pair(color->red) + pair(color->green) + pair(color->blue));
}

void EventHub::ensureWindow(const DayKey& day) {
    if (window_ && day >= window_->first.adding(kFrontMargin) &&
        day <= window_->last.adding(-kBackMargin)) {
        return;
    }
    setWindow(Window{day.adding(-kDaysBefore), day.adding(kDaysAfter)});
    reload();
}

void EventHub::setCalendar(Calendar calendar) {
    calendar_ = std::move(calendar);
    eventZoneCalendars_.clear();
    setWindow(std::nullopt);
    reload();
}

void EventHub::reload() {
    if (!window_) {
        return;
    }
    eventhub::DayLists lists(*window_);
    std::map<std::string, DeviceEvent> events;
    addAppOccurrences(lists);
    addDeviceOccurrences(lists, events, std::exchange(readDeviceWindow_, std::nullopt));
    OccurrencesByDay byDay = std::move(lists).sorted(LocalizedStandardOrder());
    deviceEvents_ = std::move(events);
    if (byDay != byDay_) {
        byDay_ = std::move(byDay);
        Q_EMIT byDayChanged();
    }
    ++reloadCount_;
    Q_EMIT reloadCountChanged();
}

void EventHub::addAppOccurrences(eventhub::DayLists& lists) const {
    const Zone& zone = calendar_.zone();
    std::vector<const AppCalendarEntry*> shown;
    std::map<std::string, int> claims;
    for (const AppCalendarEntry& entry : appCalendars_) {
        const std::string calendarID = appCalendarID(entry.calendar);
        if (!hiddenCalendars_.contains(calendarID)) {
            shown.push_back(&entry);
            ++claims[calendarID];
        }
    }
    // A calendar the present day lists hold is copied from them; the lists cannot tell two
    // files of one identifier apart, so those are expanded again.
    std::unordered_map<std::string, std::size_t> kept;
    std::map<std::string, std::string, std::less<>> listed;
    for (std::size_t index = 0; index < shown.size(); ++index) {
        const AppCalendarEntry& entry = *shown[index];
        std::string calendarID = appCalendarID(entry.calendar);
        if (claims[calendarID] == 1 &&
            windowCache_->holds(entry.fileName, calendarID, *window_, zone)) {
            kept.emplace(calendarID, index);
        }
        listed.emplace(entry.fileName, std::move(calendarID));
    }
    std::vector<std::vector<std::pair<DayKey, const Occurrence*>>> keptOccurrences(shown.size());
    if (!kept.empty()) {
        for (const auto& [day, list] : byDay_) {
            for (const Occurrence& occurrence : list) {
                if (const auto found = kept.find(occurrence.calendarID); found != kept.end()) {
                    keptOccurrences[found->second].emplace_back(day, &occurrence);
                }
            }
        }
    }
    // Calendar by calendar, as a fresh expansion adds them: occurrences the day's order
    // cannot tell apart stay in the calendars' order.
    for (std::size_t index = 0; index < shown.size(); ++index) {
        const AppCalendarEntry& entry = *shown[index];
        const std::string calendarID = appCalendarID(entry.calendar);
        if (kept.contains(calendarID)) {
            lists.addOn(keptOccurrences[index]);
            continue;
        }
        std::optional<std::vector<Occurrence>> occurrences =
            windowCache_->takeAdopted(entry.fileName, calendarID, *window_, zone);
        if (!occurrences) {
            occurrences = eventhub::WindowCache::expand(entry.calendar, calendarID, *window_, zone);
        }
        lists.add(std::move(*occurrences));
    }
    windowCache_->record(std::move(listed), *window_, zone);
}

void EventHub::addDeviceOccurrences(eventhub::DayLists& lists,
                                    std::map<std::string, DeviceEvent>& events,
                                    std::optional<LoadedCalendars::DeviceWindow> read) const {
    // While the files are read ahead, asking the store would read them all here again.
    if (isLoading() || !usesDeviceCalendars_ || deviceStatus_ != DeviceAuthorization::fullAccess) {
        return;
    }
    std::vector<std::string> shown;
    for (const DeviceCalendar& calendar : deviceStore_.calendars()) {
        if (!hiddenCalendars_.contains(std::string(kDevicePrefix) + calendar.identifier)) {
            shown.push_back(calendar.identifier);
        }
    }
    // An empty list would ask for every calendar.
    if (shown.empty()) {
        return;
    }
    const std::optional<Instant> start = window_->first.date(calendar_);
    const std::optional<Instant> end = window_->last.adding(1).date(calendar_);
    if (!start || !end) {
        return;
    }
    std::vector<DeviceEvent> found;
    if (read && read->start == *start && read->end == *end) {
        // The files were read moments ago: a change since shows at the store's next query,
        // as a change while they were read does.
        std::erase_if(read->events, [&](const DeviceEvent& event) {
            return std::find(shown.begin(), shown.end(), event.calendarIdentifier) == shown.end();
        });
        found = std::move(read->events);
    } else {
        found = deviceStore_.events(*start, *end, shown);
    }
    std::vector<Occurrence> occurrences;
    occurrences.reserve(found.size());
    // The occurrences of one calendar share its identifier's text.
    std::map<std::string, SharedText, std::less<>> calendarIDs;
    for (DeviceEvent& event : found) {
        Occurrence& occurrence = occurrences.emplace_back(makeOccurrence(event));
        occurrence.calendarID =
            calendarIDs.try_emplace(occurrence.calendarID.str(), occurrence.calendarID)
                .first->second;
        events.insert_or_assign(occurrence.id, std::move(event));
    }
    lists.add(std::move(occurrences));
}

Occurrence EventHub::makeOccurrence(const DeviceEvent& event) const {
    const Calendar& eventCalendar = event.timeZone ? calendarInZone(*event.timeZone) : calendar_;
    const Calendar& dayCalendar = event.isAllDay ? eventCalendar : calendar_;

    Occurrence occurrence;
    static const SharedText deviceHead("ek|");
    occurrence.itemID = event.calendarItemIdentifier;
    occurrence.id =
        OccurrenceID::composed(deviceHead, occurrence.itemID, "|" + wholeSeconds(event.startDate));
    occurrence.calendarID = std::string(kDevicePrefix) + event.calendarIdentifier;
    occurrence.title = event.title.value_or("");
    occurrence.location = event.location.value_or("");
    const std::string& colorKey =
        event.calendarItemExternalIdentifier.value_or(event.calendarItemIdentifier);
    if (const auto color = deviceEventColors_.find(colorKey); color != deviceEventColors_.end()) {
        occurrence.color = EventColor(color->second);
    }
    occurrence.isAllDay = event.isAllDay;
    const DayKey first(event.startDate, dayCalendar);
    const DayKey last(std::max(event.startDate, event.endDate - kMillisecondsPerSecond),
                      dayCalendar);
    occurrence.days = {first, std::max(first, last)};
    if (!event.isAllDay) {
        occurrence.start = event.startDate;
        occurrence.end = event.endDate;
    }
    occurrence.isRecurring = event.hasRecurrenceRules || event.isDetached;
    occurrence.recurrenceDay =
        DayKey(event.occurrenceDate.value_or(event.startDate), eventCalendar);
    return occurrence;
}

const Calendar& EventHub::calendarInZone(const std::string& zoneIdentifier) const {
    if (zoneIdentifier == calendar_.zone().identifier()) {
        return calendar_;
    }
    auto found = eventZoneCalendars_.find(zoneIdentifier);
    if (found == eventZoneCalendars_.end()) {
        Calendar made = calendar_;
        // A zone that is not known leaves the calendar's own.
        if (const std::optional<Zone> zone = Zone::named(zoneIdentifier)) {
            made.setZone(*zone);
        }
        found = eventZoneCalendars_.emplace(zoneIdentifier, std::move(made)).first;
    }
    return found->second;
}

bool EventHub::occurrenceOrder(const Occurrence& a, const Occurrence& b) {
    const LocalizedStandardOrder order;
    return eventhub::occurrenceLess(a, b, order);
}

const std::vector<Occurrence>& EventHub::occurrences(const DayKey& day) const {
    static const std::vector<Occurrence> none;
    if (isConcealed_) {
        return none;
    }
    const auto found = byDay_.find(day);
    return found == byDay_.end() ? none : found->second;
}

std::optional<Occurrence> EventHub::occurrence(std::string_view id) const {
    for (const auto& [day, list] : byDay_) {
        for (const Occurrence& occurrence : list) {
            if (occurrence.id == id) {
                return occurrence;
            }
        }
    }
    return std::nullopt;
}

void EventHub::setUsesDeviceCalendars(bool uses) {
    if (uses == usesDeviceCalendars_) {
        return;
    }
    usesDeviceCalendars_ = uses;
    Q_EMIT usesDeviceCalendarsChanged();
}

void EventHub::setDeviceStatus(DeviceAuthorization status) {
    if (status == deviceStatus_) {
        return;
    }
    deviceStatus_ = status;
    Q_EMIT deviceStatusChanged();
}

void EventHub::setDeviceCalendars(std::vector<CalendarInfo> calendars) {
    if (calendars == deviceCalendars_) {
        return;
    }
    deviceCalendars_ = std::move(calendars);
    Q_EMIT deviceCalendarsChanged();
}

void EventHub::setRecent(RecentTemplates recent) {
    if (recent == recent_) {
        return;
    }
    recent_ = std::move(recent);
    Q_EMIT recentChanged();
}

void EventHub::setConcealed(bool concealed) {
    if (concealed == isConcealed_) {
        return;
    }
    isConcealed_ = concealed;
    Q_EMIT isConcealedChanged();
}

void EventHub::setWindow(std::optional<Window> window) {
    if (window == window_) {
        return;
    }
    window_ = window;
    if (loader_ && window_) {
        CalendarLoader::Window asked{*window_, calendar_.zone().identifier(), std::nullopt};
        const std::optional<Instant> start = window_->first.date(calendar_);
        const std::optional<Instant> end = window_->last.adding(1).date(calendar_);
        if (start && end) {
            asked.span.emplace(*start, *end);
        }
        loader_->expandOver(std::move(asked));
    }
    Q_EMIT windowChanged();
}

void EventHub::setPendingDeletion(std::optional<Occurrence> occurrence) {
    if (occurrence == pendingDeletion_) {
        return;
    }
    pendingDeletion_ = std::move(occurrence);
    Q_EMIT pendingDeletionChanged();
}

void EventHub::setLastError(std::optional<QString> error) {
    if (error == lastError_) {
        return;
    }
    lastError_ = std::move(error);
    Q_EMIT lastErrorChanged();
}

void EventHub::setLastErrorText(const QString& error) {
    setLastError(error.isEmpty() ? std::nullopt : std::optional<QString>(error));
}

QString EventHub::windowFirst() const {
    return window_ ? QString::fromStdString(window_->first.description()) : QString();
}

QString EventHub::windowLast() const {
    return window_ ? QString::fromStdString(window_->last.description()) : QString();
}

}  // namespace daybrook
