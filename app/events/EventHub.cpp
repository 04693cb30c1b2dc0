/*
 * Brings the application's and the device's calendars together and keeps the occurrences of a
 * window of days for the views. Changes in the stores, a finished load and a moved window lead to
 * reload(), which refills the window and signals it. While files are read in the background
 * loader_ is set; takeLoaded() clears it and joins the result with what was stored meanwhile. The
 * search and the window's cache hold data derived from the calendars, so both are told to forget
 * before a change of the application's calendars is announced.
 */
#include "events/EventHub.h"

#include <algorithm>
#include <limits>
#include <utility>

#include <QThreadPool>
#include <QTimer>
#include <nlohmann/json.hpp>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "Defaults.h"
#include "events/EventHubSupport.h"
#include "events/EventHubWindowCache.h"
#include "events/FailureText.h"
#include "events/TextOrder.h"

namespace daybrook {

using eventhub::fallbackColor;

// The fifth entry of the palette, which therefore must keep at least five.
const EventColor& eventhub::fallbackColor() {
    return EventColor::palette()[4];
}

namespace {

const std::size_t kDemoTemplatesPerCalendar = 4;

RecentTemplates decodeRecent(const std::optional<QByteArray>& data) {
    if (!data) {
        return RecentTemplates();
    }
    // The last argument turns exceptions off: malformed text gives a discarded value, caught
    // below, so damaged preferences lead to an empty list instead of a throw at start.
    const nlohmann::json json =
        nlohmann::json::parse(data->constBegin(), data->constEnd(), nullptr, false);
    if (json.is_discarded()) {
        return RecentTemplates();
    }
    return RecentTemplates::fromJSON(json).value_or(RecentTemplates());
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
        // The timer belongs to the context, so a hub destroyed within the second asks for no
        // trimming. The trim itself runs on a pool thread.
        QTimer::singleShot(kReleaseDelayMilliseconds, context,
                           [] { QThreadPool::globalInstance()->start([] { malloc_trim(0); }); });
    }
#else
    (void)wait;
    (void)context;
#endif
}
}  // namespace

// Orders a day's occurrences: those over several days first, then all-day ones, then the rest by
// start, with the title deciding between equal starts. An all-day event of one day thus comes
// after a timed one that runs over midnight, whatever their starts.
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
    // Two occurrences without a start are equals here as well, so that they too are ordered by
    // title.
    if ((a.start && b.start && *a.start == *b.start) || (!a.start && !b.start)) {
        return titleLess(a, b, order);
    }
    // A missing start sorts before all real ones. This needs Instant to be a floating-point type,
    // since infinity() of an integer type is 0.
    const Instant distantPast = -std::numeric_limits<Instant>::infinity();
    return a.start.value_or(distantPast) < b.start.value_or(distantPast);
}

EventHub::EventHub(Defaults& defaults, const QString& directory, Calendar calendar,
                   DeviceCalendarStore& deviceStore, QObject* parent)
    : QObject(parent),
      context_{defaults, std::move(calendar), &systemClock_, true},
      stores_(std::make_unique<CalendarStoreSet>(
          std::make_unique<AppEventCalendarStore>(context_, directory),
          std::make_unique<DeviceEventCalendarStore>(context_, deviceStore))),
      search_(std::make_unique<EventSearch>()),
      import_(new EventImport(this)) {
    readPreferences();
    // The store tells of its changes from the event loop; the connection goes with the
    // service, so a change after it is gone reaches nobody.
    connect(&deviceStore, &DeviceCalendarStore::changed, this, &EventHub::refreshDeviceCalendars,
            Qt::QueuedConnection);
    forwardStoreSignals();
    // Each of these six also raises calendarsChanged, so a listener interested in the calendars as
    // a whole needs one connection. A new signal of that sort has to join the list.
    for (auto change : {&EventHub::appCalendarsChanged, &EventHub::deviceCalendarsChanged,
                        &EventHub::usesDeviceCalendarsChanged, &EventHub::hiddenCalendarsChanged,
                        &EventHub::calendarSetsChanged, &EventHub::isConcealedChanged}) {
        connect(this, change, this, &EventHub::calendarsChanged);
    }
}

EventHub::~EventHub() {
    // An import's worker may use the stores, which go before the hub's children.
    import_->finishForQuit();
}

void EventHub::releaseImportMemory() {
    releaseReadingMemory(false, this);
}

void EventHub::forwardStoreSignals() {
    connect(&stores_->app(), &AppEventCalendarStore::changed, this,
            [this](const std::string& calendarID) {
                // An empty identifier from the store means no single calendar can be named; it
                // becomes no value, on which announceAppCalendars() forgets everything instead of
                // one calendar.
                announceAppCalendars(calendarID.empty() ? std::nullopt
                                                        : std::optional<std::string>(calendarID));
            });
    connect(&stores_->app(), &AppEventCalendarStore::changedElsewhere, this, &EventHub::reload);
    connect(&stores_->app(), &AppEventCalendarStore::writeFailed, this,
            [this](const EventFailure& failure) {
                // The failure is set before the reload, so its signal goes out ahead of the
                // refreshed days.
                setLastFailure(failure);
                reload();
            });
    WindowExpander* expander = &stores_->app().expander();
    connect(expander, &WindowExpander::ready, this, &EventHub::reload);
    // Loading thus has two sources: the loader that reads files, which signals from this class,
    // and the expander at work on a window.
    connect(expander, &WindowExpander::busyChanged, this, &EventHub::isLoadingChanged);
    DeviceEventCalendarStore* device = &stores_->device();
    connect(device, &DeviceEventCalendarStore::windowReady, this, &EventHub::reload);
    connect(device, &DeviceEventCalendarStore::usedChanged, this,
            &EventHub::usesDeviceCalendarsChanged);
    connect(device, &DeviceEventCalendarStore::statusChanged, this, &EventHub::deviceStatusChanged);
    connect(device, &DeviceEventCalendarStore::listedChanged, this,
            &EventHub::deviceCalendarsChanged);
    connect(device, &DeviceEventCalendarStore::eventColorsChanged, this,
            &EventHub::deviceEventColorsChanged);
    connect(import_, &EventImport::pendingChanged, this, &EventHub::pendingImportChanged);
    connect(import_, &EventImport::stageChanged, this, &EventHub::importStageChanged);
    connect(import_, &EventImport::progressChanged, this, &EventHub::importProgressChanged);
}

// Assigns the fields directly, without the change signals of the setters: it runs in the
// constructor, before anyone can have connected to the hub. Missing or undecodable preferences
// leave empty lists.
void EventHub::readPreferences() {
    Defaults& defaults = context_.defaults;
    if (const auto hidden = defaults.textList("hiddenCalendars")) {
        for (const QString& identifier : *hidden) {
            hiddenCalendars_.insert(identifier.toStdString());
        }
    }
    if (const auto sets = defaults.data("calendarSets")) {
        calendarSets_ = decodeCalendarSets(*sets).value_or(std::vector<CalendarSet>());
    }
    recent_ = decodeRecent(defaults.data("recentEvents"));
}

// Reads the files on the calling thread, in contrast to startLoadingAppCalendars(), and hands over
// no expansions.
void EventHub::loadAppCalendars() {
    takeAppCalendars(store().loadAll());
}

void EventHub::startLoadingAppCalendars() {
    // One load at a time: a second call while the loader exists changes nothing.
    if (loader_) {
        return;
    }
    std::shared_ptr<DeviceReadAhead> deviceFiles = stores_->device().readAhead();
    // Has to be worked out before deviceFiles is moved into the loader below, after which the
    // pointer is null.
    awaitsCalendars_ = deviceFiles != nullptr || !store().fileNames().empty();
    loader_ = new CalendarLoader(
        store(), std::move(deviceFiles),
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
        // The flag is up just for this call, so that a takeLoaded() reached from inside it gives
        // the memory back at once and not a second later.
        finishingLoading_ = true;
        loader_->finishNow();
        finishingLoading_ = false;
    }
}

void EventHub::takeLoaded(LoadedCalendars loaded) {
    // This runs in a callback of the loader itself, so deleting it on the spot would pull the
    // object from under its own running code. The pointer is cleared right away, as the reloads
    // further down take a set loader_ to mean that files are still being read.
    loader_->deleteLater();
    loader_ = nullptr;
    // Comes before takeAppCalendars(), whose last step refreshes the device's store and reloads.
    if (loaded.deviceFiles) {
        stores_->device().adopt(*loaded.deviceFiles, std::move(loaded.deviceWindow));
    }
    // Demonstration calendars put in place meanwhile stand for the user's.
    if (!context_.persists) {
        // The parameter hides the signal of the same name, hence the explicit this.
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
    // For each calendar in memory, what was read from its file or carries its identifier is
    // dropped, then the one in memory is added. If "a.ics" with identifier X is stored and the
    // files gave "a.ics" and a "b.ics" also holding X, both go and the stored "a.ics" remains.
    for (const AppCalendarEntry& stored : appCalendars()) {
        std::erase_if(loaded.appCalendars, [&](const EventCalendarStore::Entry& entry) {
            const EventCalendar* calendar = entry.load.calendar();
            const bool replaced = entry.fileName == stored.fileName ||
                                  (calendar && calendar->id() == stored.calendar.id());
            if (replaced) {
                forgetExpansion(entry.fileName);
            }
            return replaced;
        });
        // Needed besides the call above, which covers only names found among the entries read.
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
    AppEventCalendarStore& app = stores_->app();
    // Kept from before the take so that the two signals below go out only when a count really
    // differs.
    const int unreadableBefore = app.unreadableFiles();
    const int newerBefore = app.newerFiles();
    app.take(std::move(entries));
    search_->forget(std::nullopt);
    eventhub::WindowCache& cache = window_.cache();
    // Must precede the adoption below, which would otherwise be wiped again. The old occurrences
    // belong to the calendars just replaced.
    cache.clear();
    // What the workers expanded over the window shown now saves the first reload that work.
    const std::optional<Window>& shown = window_.range();
    const Zone& zone = context_.calendar.zone();
    // Expansions fit only the window and time zone they were made for. If the user moved on while
    // the files were read, they are ignored and the reload expands anew.
    if (expansions && shown && expansions->window == *shown &&
        expansions->zone == zone.identifier()) {
        for (const AppCalendarEntry& entry : app.entries()) {
            const auto found = expansions->occurrences.find(entry.fileName);
            if (found != expansions->occurrences.end()) {
                cache.adopt(entry.fileName, AppEventCalendarStore::calendarID(entry.calendar),
                            *shown, zone, std::move(found->second));
                // The occurrences were moved out, so the emptied entry is removed and cannot be
                // adopted a second time.
                expansions->occurrences.erase(found);
            }
        }
    }
    Q_EMIT appCalendarsChanged();
    if (app.unreadableFiles() != unreadableBefore) {
        Q_EMIT unreadableFilesChanged();
    }
    if (app.newerFiles() != newerBefore) {
        Q_EMIT newerFilesChanged();
    }
    // Ends in reload(), so the days are filled only after the cache has what the workers prepared.
    refreshDeviceCalendars();
}

void EventHub::installDemo(std::vector<EventCalendar> calendars) {
    // Set before anything else: a load still running then finds it in takeLoaded() and discards
    // the application calendars it read.
    context_.persists = false;
    stores_->device().setUsed(false);
    std::vector<AppCalendarEntry> entries;
    for (EventCalendar& calendar : calendars) {
        // The name is built before the calendar is moved from in the next line.
        const std::string fileName = calendar.id() + ".ics";
        entries.push_back({fileName, std::move(calendar)});
    }
    stores_->app().replace(std::move(entries));
    // Recording puts a template first, so going backwards lists the first calendar's first
    // event first.
    RecentTemplates recent;
    const std::vector<AppCalendarEntry>& shown = appCalendars();
    for (auto entry = shown.rbegin(); entry != shown.rend(); ++entry) {
        const std::vector<CalendarItem>& items = entry->calendar.items();
        const std::size_t count = std::min(items.size(), kDemoTemplatesPerCalendar);
        // Tests before it decrements, as the index is unsigned: a count of 4 visits 3, 2, 1, 0,
        // and a count of 0 visits nothing.
        for (std::size_t index = count; index-- > 0;) {
            recent.record(
                EventTemplate(items[index], AppEventCalendarStore::calendarID(entry->calendar)));
        }
    }
    setRecent(std::move(recent));
    reload();
}

void EventHub::refreshDeviceCalendars() {
    stores_->device().refresh();
    reload();
}

std::vector<DeviceStoreNote> EventHub::deviceNotes() const {
    return stores_->device().notes();
}

std::optional<DeviceStoreError> EventHub::deviceUnavailability() const {
    return stores_->device().unavailability();
}

// Only an identifier of the device's store can be unreachable for the device's reasons; for others
// there is no answer, even while the device is unavailable.
std::optional<DeviceStoreError> EventHub::whyUnreachable(const std::string& occurrenceID) const {
    if (!DeviceEventCalendarStore::namesOccurrence(occurrenceID)) {
        return std::nullopt;
    }
    return deviceUnavailability();
}

std::vector<CalendarInfo> EventHub::calendars() const {
    return stores_->calendars();
}

// While the loader runs, files found when it started count as calendars to come, even if all of
// them turn out hidden or unreadable. Afterwards only the visible calendars count.
bool EventHub::laysOutForCalendars() const {
    return (loader_ && awaitsCalendars_) || !visibleCalendars().empty();
}

std::vector<CalendarInfo> EventHub::visibleCalendars() const {
    std::vector<CalendarInfo> visible;
    for (CalendarInfo& info : calendars()) {
        if (!hiddenCalendars_.contains(info.id)) {
            // calendars() returns a fresh vector, so moving out of it leaves the stores untouched.
            // calendarInfo() does the same.
            visible.push_back(std::move(info));
        }
    }
    return visible;
}

// The stored set may name calendars that are gone; going through the existing ones leaves those
// out.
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

// The occurrence's own colour wins over its calendar's; the fallback is for an occurrence whose
// calendar is no longer listed.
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
    return stores_->app().entry(id);
}

EventResult<> EventHub::storeCalendar(const EventCalendar& calendar, const std::string& fileName) {
    return noted(stores_->app().store(calendar, fileName));
}

void EventHub::announceAppCalendars(const std::optional<std::string>& changedID) {
    // Search and cache are cleared before the signal, so a listener that asks at once does not get
    // results from the old calendars.
    search_->forget(changedID);
    if (changedID) {
        window_.cache().forget(*changedID);
    } else {
        window_.cache().clear();
    }
    Q_EMIT appCalendarsChanged();
}

EventColor EventHub::colorName(const std::optional<DeviceColor>& color) {
    return DeviceEventCalendarStore::colorName(color);
}

void EventHub::ensureWindow(const DayKey& day) {
    if (window_.keeps(day)) {
        return;
    }
    // The window is set first because reload() returns early without a range. Days the present
    // window keeps cost nothing.
    setWindow(OccurrenceWindow::around(day));
    reload();
}

void EventHub::setCalendar(Calendar calendar) {
    // The new calendar goes into the context first, so that the device's store and listeners of
    // windowChanged already work by it.
    context_.calendar = std::move(calendar);
    stores_->device().calendarChanged();
    // Days counted by the old calendar no longer hold, so the window is dropped. Unless a listener
    // sets a new one on the signal, the reload below has nothing to do and the next ensureWindow()
    // fills the days.
    setWindow(std::nullopt);
    reload();
}

void EventHub::reload() {
    if (!window_.range()) {
        return;
    }
    if (window_.reload(*stores_, hiddenCalendars_, loader_ != nullptr)) {
        Q_EMIT byDayChanged();
    }
    // Counts each reload that had a window, also one that left the days as they were, for which
    // byDayChanged stays silent.
    ++reloadCount_;
    Q_EMIT reloadCountChanged();
}

Occurrence EventHub::makeOccurrence(const DeviceEvent& event) const {
    return stores_->device().makeOccurrence(event);
}

bool EventHub::occurrenceOrder(const Occurrence& a, const Occurrence& b) {
    // Builds a new order for each comparison; a sort over many occurrences can make one and pass
    // it to occurrenceLess() instead.
    const LocalizedStandardOrder order;
    return eventhub::occurrenceLess(a, b, order);
}

const std::vector<Occurrence>& EventHub::occurrences(const DayKey& day) const {
    // Static because a reference is returned: a local vector would be gone when the caller reads
    // it.
    static const std::vector<Occurrence> none;
    return isConcealed_ ? none : window_.occurrences(day);
}

std::size_t EventHub::occurrencesLeftOut(const DayKey& day) const {
    return isConcealed_ ? 0 : window_.leftOut(day);
}

bool EventHub::countsOnlyPartLeftOut(const DayKey& day) const {
    return !isConcealed_ && window_.countsOnlyPart(day);
}

bool EventHub::isCrowded(std::string_view calendarID) const {
    return window_.crowdedCalendars().contains(calendarID);
}

std::optional<Occurrence> EventHub::occurrence(std::string_view id) const {
    return window_.occurrence(id);
}

void EventHub::setRecent(RecentTemplates recent) {
    // Equal values raise no signal, the pattern of the setters below too, so a listener that sets
    // the same value back does not start a loop.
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
    if (!window_.setRange(window)) {
        return;
    }
    // Tells a running loader which window is wanted, so that its workers can expand the files over
    // it; takeAppCalendars() then adopts the result if the window is still the same.
    if (loader_ && window) {
        const Calendar& calendar = context_.calendar;
        CalendarLoader::Window asked{*window, calendar.zone().identifier(), std::nullopt};
        const std::optional<Instant> start = window->first.date(calendar);
        // The window's last day is included, so the span ends where the following day begins: a
        // last day of 31 March gives 1 April.
        const std::optional<Instant> end = window->last.adding(1).date(calendar);
        // Either day may have no instant in this calendar; the window is then passed on without a
        // span.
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

void EventHub::setLastFailure(std::optional<EventFailure> failure) {
    // A failure equal to the last one goes unannounced, so the same error twice in a row gives one
    // signal unless it was cleared in between.
    if (failure == lastFailure_) {
        return;
    }
    lastFailure_ = std::move(failure);
    Q_EMIT lastErrorChanged();
}

QString EventHub::lastErrorText() const {
    // The text is made at each request from the stored failure, and is empty when there is none.
    return lastFailure_ ? FailureText::of(*lastFailure_) : QString();
}

QString EventHub::windowFirst() const {
    // A null string stands for no window, here and in windowLast().
    return window() ? QString::fromStdString(window()->first.description()) : QString();
}

QString EventHub::windowLast() const {
    return window() ? QString::fromStdString(window()->last.description()) : QString();
}

}  // namespace daybrook
