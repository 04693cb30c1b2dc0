/*
 * Keeps the app's own calendars in memory, one entry per calendar file, and carries every edit to
 * both. An edit works on a copy of its calendar and hands it to store, which writes the file first
 * and then swaps the entry; a dense calendar is swapped first, written in the background and put
 * back by finishWrite if the write fails. Larger imports run in steps, begin, run and finish, tied
 * together by a revision number. fillWindow and findMatches read the entries to fill day lists and
 * search results. Before entries_ changes, the expander is told through calendarsChanging, since
 * background work may still be reading a calendar.
 */
#include "events/AppEventCalendarStore.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <map>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>

#include <QTextBoundaryFinder>

#include "events/EventHub.h"
#include "events/EventHubDayLists.h"
#include "events/EventHubSearchCache.h"
#include "events/EventHubSupport.h"
#include "events/EventHubWindowCache.h"
#include "events/SearchMatcher.h"
#include "events/TextOrder.h"
#include "ics/SeriesSplit.h"

namespace daybrook {

namespace {

// The first `limit` user-perceived characters.
QString firstGraphemes(const QString& text, int limit) {
    // Cuts at grapheme boundaries, so a letter is never parted from its combining accent. With a
    // limit of 2, "abc" reaches position 2 and gives "ab"; "a" runs out of boundaries after one
    // step and is returned whole.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    qsizetype position = 0;
    while (count < limit) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0) {
            return text;
        }
        position = next;
        ++count;
    }
    return text.left(position);
}

EventResult<> gone() {
    return EventResult<>::failure(EventFailure::gone());
}

}  // namespace

AppEventCalendarStore::AppEventCalendarStore(StoreContext& context, const QString& directory,
                                             QObject* parent)
    : CalendarStore(parent), context_(context), files_(directory.toStdString()) {
    // A sync tool writes a file in several steps: they are taken together once it is quiet.
    settle_.setSingleShot(true);
    // Starting a running QTimer begins its interval again, so takeChangedFiles runs only after
    // this long without another notice from the watcher.
    settle_.setInterval(kSettleMilliseconds);
    connect(&settle_, &QTimer::timeout, this, &AppEventCalendarStore::takeChangedFiles);
    connect(&watcher_, &PathWatcher::fileChanged, &settle_, qOverload<>(&QTimer::start));
    connect(&watcher_, &PathWatcher::directoryChanged, &settle_, qOverload<>(&QTimer::start));
}

// The prefix tells this store's calendars from those of others; it is part of the identifiers
// handed out, while the calendars themselves carry the bare one.
bool AppEventCalendarStore::owns(std::string_view calendarID) const {
    return calendarID.starts_with(eventhub::kAppPrefix);
}

std::string AppEventCalendarStore::calendarID(const EventCalendar& calendar) {
    return eventhub::appCalendarID(calendar);
}

std::vector<CalendarInfo> AppEventCalendarStore::calendars() const {
    std::vector<CalendarInfo> all;
    for (const AppCalendarEntry& entry : entries_) {
        CalendarInfo info;
        info.id = calendarID(entry.calendar);
        info.name = entry.calendar.name();
        info.color = entry.calendar.color();
        info.kind = CalendarInfo::Kind::app;
        info.isWritable = true;
        all.push_back(std::move(info));
    }
    return all;
}

// Takes the prefixed identifier and compares what follows the prefix. The pointer leads into
// entries_ and must not be used after a change, which may replace or reorder the entries. Null
// stands for a foreign or unknown identifier.
const AppCalendarEntry* AppEventCalendarStore::entry(std::string_view id) const {
    if (!owns(id)) {
        return nullptr;
    }
    const std::string_view calendarID = id.substr(eventhub::kAppPrefix.size());
    for (const AppCalendarEntry& entry : entries_) {
        if (entry.calendar.id() == calendarID) {
            return &entry;
        }
    }
    return nullptr;
}

const CalendarItem* AppEventCalendarStore::item(const Occurrence& occurrence) const {
    const AppCalendarEntry* found = entry(occurrence.calendarID);
    return found ? found->calendar.item(occurrence.itemID) : nullptr;
}

// Files that can't be read or come from a newer format are counted but get no entry, so their
// calendars don't show. Unlike replace, this emits no changed signal.
void AppEventCalendarStore::take(std::vector<EventCalendarStore::Entry> loaded) {
    std::vector<AppCalendarEntry> taken;
    int unreadable = 0;
    int newer = 0;
    for (EventCalendarStore::Entry& entry : loaded) {
        switch (entry.load.kind()) {
            case EventCalendarLoad::Kind::ok:
                taken.push_back({entry.fileName, std::move(*entry.load.calendar())});
                break;
            case EventCalendarLoad::Kind::newer:
                ++newer;
                break;
            case EventCalendarLoad::Kind::unreadable:
                ++unreadable;
                break;
        }
    }
    sort(taken);
    // Comes before entries_ is touched: an expansion or a background write may still be reading a
    // calendar in it.
    expander_.calendarsChanging();
    entries_ = std::move(taken);
    countChange();
    unreadableFiles_ = unreadable;
    newerFiles_ = newer;
    watchFiles();
}

void AppEventCalendarStore::replace(std::vector<AppCalendarEntry> entries) {
    // Equal entries end here, which spares the expander an interruption and the views a refresh.
    if (entries == entries_) {
        return;
    }
    expander_.calendarsChanging();
    entries_ = std::move(entries);
    countChange();
    watchFiles();
    Q_EMIT changed(std::string());
}

// The one way an edited calendar reaches its file and entries_. When the save fails, it returns
// before put, so the memory still agrees with the file. For a dense calendar success only means
// that the write has begun; a later failure is reported by writeFailed. Without persistence no
// file is checked or written, and the change lives in entries_ alone.
EventResult<> AppEventCalendarStore::store(EventCalendar calendar, const std::string& fileName) {
    {
        const std::lock_guard lock(writing_);
        // A file that has since become unreadable is not written over: the edit is refused
        // instead.
        if (context_.persists && changedIntoUnreadable(fileName)) {
            return EventResult<>::failure(EventFailure::calendarFile(
                EventCalendarStoreError::changedIntoUnreadable, fileName));
        }
        if (context_.persists && WindowExpander::isDense(calendar)) {
            countChange();
        } else {
            if (context_.persists) {
                const auto saved = files_.save(calendar, fileName);
                if (!saved) {
                    return EventResult<>::failure(
                        EventFailure::calendarFile(saved.error(), fileName));
                }
            }
            countChange();
            put(std::move(calendar), fileName);
            return std::monostate();
        }
    }
    // Called after the lock's block has ended, because the background task takes the same lock for
    // its save.
    writeInBackground(std::move(calendar), fileName);
    return std::monostate();
}

// Swaps the calendar in by its identifier, or adds it when there is none yet, and returns the one
// it replaced. writeInBackground keeps that one for undoing; nothing returned means that the
// calendar is new.
std::optional<EventCalendar> AppEventCalendarStore::put(EventCalendar calendar,
                                                        const std::string& fileName) {
    // Taken before the calendar is moved into the entry, as the signal at the end still needs it.
    const std::string changedID = calendarID(calendar);
    expander_.calendarsChanging();
    std::optional<EventCalendar> replaced;
    const auto same = std::find_if(
        entries_.begin(), entries_.end(),
        [&](const AppCalendarEntry& entry) { return entry.calendar.id() == calendar.id(); });
    if (same != entries_.end()) {
        replaced = std::move(same->calendar);
        *same = {fileName, std::move(calendar)};
    } else {
        entries_.push_back({fileName, std::move(calendar)});
    }
    // A new or renamed calendar takes the place the next start gives it.
    sort(entries_);
    watchFiles();
    Q_EMIT changed(changedID);
    return replaced;
}

// Shows the change at once and writes it afterwards. The replaced calendar waits in formers_ under
// the number of its write until finishWrite either drops it or puts it back.
void AppEventCalendarStore::writeInBackground(EventCalendar calendar, const std::string& fileName) {
    const std::string id = calendar.id();
    const uint64_t write = ++writesBegun_;
    formers_.insert_or_assign(write, put(std::move(calendar), fileName));
    // put sorts the entries, so the calendar's final place is known only now; the task keeps a
    // pointer to it.
    const auto written =
        std::find_if(entries_.begin(), entries_.end(),
                     [&](const AppCalendarEntry& entry) { return entry.calendar.id() == id; });
    const EventCalendar* read = &written->calendar;
    // The calendar is read where it stands until the file is written: any change of the
    // calendars waits for that.
    expander_.holdCalendars();
    writer_.start([this, read, fileName, write, id] {
        std::optional<EventCalendarStoreError> failure;
        {
            const std::lock_guard lock(writing_);
            if (const auto saved = files_.save(*read, fileName); !saved) {
                failure = saved.error();
            }
        }
        // Released before the result is posted, since finishWrite may itself change the calendars
        // and would otherwise meet a hold that is still in place.
        expander_.releaseCalendars();
        // Queued, so that finishWrite runs on the store's own thread, where entries_ and formers_
        // are used, and not on the writer's.
        QMetaObject::invokeMethod(
            this,
            [this, fileName, write, id, failure] { finishWrite(fileName, id, write, failure); },
            Qt::QueuedConnection);
    });
}

void AppEventCalendarStore::finishWrite(const std::string& fileName, const std::string& id,
                                        uint64_t write,
                                        std::optional<EventCalendarStoreError> failure) {
    std::optional<EventCalendar> former = std::move(formers_[write]);
    formers_.erase(write);
    if (!failure) {
        watchFiles();
        // Freeing a dense calendar takes a while too.
        auto dropped = std::make_shared<std::optional<EventCalendar>>(std::move(former));
        // The task shares the calendar through a pointer, so copying the task doesn't copy the
        // calendar, and the reset frees it away from the store's thread.
        writer_.start([dropped] { dropped->reset(); });
        return;
    }
    // The file keeps what it held: so does the calendar, unless a later change was written
    // after this one, which carries this change too.
    const auto same =
        std::find_if(entries_.begin(), entries_.end(),
                     [&](const AppCalendarEntry& entry) { return entry.calendar.id() == id; });
    if (write == writesBegun_ && same != entries_.end()) {
        const std::string changedID = calendarID(same->calendar);
        expander_.calendarsChanging();
        // With a former calendar the edit is undone; without one the write was to create the
        // calendar, so its entry goes again.
        if (former) {
            same->calendar = std::move(*former);
        } else {
            entries_.erase(same);
        }
        countChange();
        sort(entries_);
        watchFiles();
        Q_EMIT changed(changedID);
    }
    Q_EMIT writeFailed(EventFailure::calendarFile(*failure, fileName));
}

bool AppEventCalendarStore::isWriting() const {
    // A write counts until finishWrite has dealt with its outcome, not just until the file is
    // written.
    return !formers_.empty();
}

void AppEventCalendarStore::waitForWrites() {
    writer_.waitForDone();
    // The writer's tasks only post their outcome. Delivering those calls here means that
    // finishWrite has run for them, with any undoing, before this returns.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

// By name in the localized order; equal names by file name, the order the folder is read
// in, so that the list reads the same from one start to the next.
void AppEventCalendarStore::sort(std::vector<AppCalendarEntry>& entries) {
    const LocalizedStandardOrder order;
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const AppCalendarEntry& a, const AppCalendarEntry& b) {
                         // Asked in both directions because less alone can't tell "equal" from
                         // "after"; only names equal both ways fall through to the file names.
                         if (order.less(a.calendar.name(), b.calendar.name())) {
                             return true;
                         }
                         if (order.less(b.calendar.name(), a.calendar.name())) {
                             return false;
                         }
                         return a.fileName < b.fileName;
                     });
}

EventResult<std::string> AppEventCalendarStore::createCalendar(const std::string& name,
                                                               const EventColor& color) {
    const EventCalendar calendar(name, color);
    // The file is named after the calendar's identifier, not its name, so two calendars of one
    // name don't collide and a rename needs no new file. A copy is stored, as the identifier is
    // still needed for the result.
    const EventResult<> stored = store(EventCalendar(calendar), calendar.id() + ".ics");
    if (!stored) {
        return EventResult<std::string>::failure(stored.error());
    }
    return calendarID(calendar);
}

EventResult<> AppEventCalendarStore::renameCalendar(std::string_view calendarID,
                                                    const std::string& name) {
    const AppCalendarEntry* found = entry(calendarID);
    const QString trimmed = QString::fromStdString(name).trimmed();
    // A name of blanks alone is refused with the same failure as a missing calendar, and nothing
    // is written.
    if (!found || trimmed.isEmpty()) {
        return gone();
    }
    EventCalendar renamed = found->calendar;
    renamed.setName(firstGraphemes(trimmed, EventHub::kNameLimit).toStdString());
    // Copied, because found points into entries_, which store rewrites and sorts while it still
    // uses the file name.
    const std::string fileName = found->fileName;
    return store(std::move(renamed), fileName);
}

EventResult<> AppEventCalendarStore::removeCalendar(std::string_view calendarID) {
    const AppCalendarEntry* found = entry(calendarID);
    if (!found) {
        return gone();
    }
    const std::string id = found->calendar.id();
    if (context_.persists) {
        const std::lock_guard lock(writing_);
        // The file goes first: if it can't be deleted, the calendar stays in the list, matching
        // what is on disk.
        const auto removed = files_.deleteFile(found->fileName);
        if (!removed) {
            return EventResult<>::failure(
                EventFailure::calendarFile(removed.error(), found->fileName));
        }
    }
    expander_.calendarsChanging();
    std::erase_if(entries_,
                  [&](const AppCalendarEntry& candidate) { return candidate.calendar.id() == id; });
    countChange();
    watchFiles();
    // The empty identifier names no single calendar, as in replace; put and finishImport name the
    // one they changed.
    Q_EMIT changed(std::string());
    return std::monostate();
}

// Fills the day lists for one window, trying the cheapest way first for each shown calendar: keep
// what the present lists hold, take an expansion the cache has adopted, ask the expander for a
// dense calendar, or expand right here. Calendars end up as listed when they are up to date, or as
// outdated when an older expansion is kept for now; the cache records both for the next pass.
void AppEventCalendarStore::fillWindow(WindowFill& fill) {
    const Zone& zone = context_.calendar.zone();
    std::vector<const AppCalendarEntry*> shown;
    // Counts the shown files per identifier. Only a count of 1 lets a calendar be kept from the
    // present lists.
    std::map<std::string, int> claims;
    for (const AppCalendarEntry& entry : entries_) {
        const std::string id = calendarID(entry.calendar);
        if (!fill.hidden.contains(id)) {
            shown.push_back(&entry);
            ++claims[id];
        }
    }
    for (const AppCalendarEntry* entry : shown) {
        // The size before insertion serves as the position, and a repeated identifier keeps its
        // first one: a, b, a gives a 0 and b 1.
        fill.kept.places.try_emplace(calendarID(entry->calendar), fill.kept.places.size());
    }
    // A calendar the present day lists hold stays in them as it is; the lists cannot tell two
    // files of one identifier apart, so those are expanded again.
    std::map<std::string, std::string, std::less<>> listed;
    std::map<std::string, std::string, std::less<>> outdated;
    // What was left out of a kept calendar is carried over from the previous pass, since nothing
    // is expanded that could report it again.
    const auto keep = [&](const std::string& id) {
        fill.kept.ids.insert(id);
        if (const auto leftOut = fill.previousLeftOut.find(id);
            leftOut != fill.previousLeftOut.end()) {
            fill.lists.addLeftOut(id, leftOut->second);
        }
    };
    // All take calls of this pass lie between beginAsking and endAsking.
    expander_.beginAsking();
    // Calendar by calendar, as a fresh expansion adds them: occurrences the day's order
    // cannot tell apart stay in the calendars' order.
    for (const AppCalendarEntry* shownEntry : shown) {
        const AppCalendarEntry& entry = *shownEntry;
        const std::string id = calendarID(entry.calendar);
        const bool alone = claims[id] == 1;
        if (alone && fill.cache.holds(entry.fileName, id, fill.window, zone)) {
            keep(id);
            listed.emplace(entry.fileName, id);
            continue;
        }
        std::optional<eventhub::WindowCache::Made> made =
            fill.cache.takeAdopted(entry.fileName, id, fill.window, zone);
        // Only dense calendars go through the expander; for the others an expansion on the spot
        // follows below.
        if (!made && WindowExpander::isDense(entry.calendar)) {
            if (auto expanded =
                    expander_.take(entry.calendar, entry.fileName, id, fill.window, zone)) {
                made = std::move(*expanded);
            } else {
                // Until its expansion is made the lists keep the calendar as they hold it,
                // before its last change; a calendar they do not hold shows nothing yet.
                if (alone && fill.cache.holdsOutdated(entry.fileName, id, fill.window, zone)) {
                    keep(id);
                    outdated.emplace(entry.fileName, id);
                }
                continue;
            }
        }
        if (!made) {
            made = eventhub::WindowCache::expand(entry.calendar, id, fill.window, zone);
        }
        listed.emplace(entry.fileName, id);
        // An expansion comes in two forms. The left-out note is moved out first in both, because
        // the second form is then handed to the lists as a whole.
        std::visit(
            [&](auto& occurrences) {
                fill.lists.addLeftOut(id, std::move(occurrences.leftOut),
                                      occurrences.countsOnlyPart);
                if constexpr (std::is_same_v<std::decay_t<decltype(occurrences)>,
                                             eventhub::Expanded>) {
                    fill.lists.add(std::move(occurrences.occurrences));
                } else {
                    fill.lists.add(std::move(occurrences));
                }
            },
            *made);
    }
    expander_.endAsking();
    fill.cache.record(std::move(listed), fill.window, zone, std::move(outdated));
}

// Searches in two steps to avoid needless expansion: first the texts of each event, then, only for
// calendars with a candidate, the occurrences. The results are pointers into the search cache or
// into fill.made, so both must outlive their use.
void AppEventCalendarStore::findMatches(SearchFill& fill) const {
    const Zone& zone = context_.calendar.zone();
    for (const AppCalendarEntry& entry : entries_) {
        const std::string id = calendarID(entry.calendar);
        if (fill.hidden.contains(id)) {
            continue;
        }
        // Only the events whose texts (or a changed occurrence's) match can give a result.
        const eventhub::CalendarSearchData& texts =
            fill.cache.data(entry.calendar, id, fill.span, zone, false);
        std::vector<bool> candidate(texts.items.size());
        std::size_t candidates = 0;
        for (std::size_t index = 0; index < texts.items.size(); ++index) {
            // A series counts as a candidate when a single changed occurrence matches. If one day
            // of "Standup" was renamed "Retro", a search for "retro" lets the series through here,
            // and the test of each occurrence below keeps just that day.
            const auto& item = texts.items[index];
            bool matches = fill.matcher.matches({item.title, item.location, item.notes});
            for (const auto& changed : item.changed) {
                matches =
                    matches || fill.matcher.matches({changed.title, changed.location, item.notes});
            }
            candidate[index] = matches;
            candidates += matches;
        }
        if (candidates == 0) {
            continue;
        }
        const eventhub::CalendarSearchData& data =
            fill.cache.data(entry.calendar, id, fill.span, zone, true);
        // Without ready occurrences from the cache, the candidates are expanded for this search
        // alone.
        if (!data.occurrences) {
            findExpandingMatches(fill, entry, candidate);
            continue;
        }
        // The notes are the series' own, also for a changed occurrence.
        for (const auto& placed : *data.occurrences) {
            if (candidate[placed.item] &&
                fill.matcher.matches(
                    {placed.texts.title, placed.texts.location, data.items[placed.item].notes})) {
                fill.found.push_back(&placed.occurrence);
            }
        }
    }
}

// Expands the candidates for one search and tests each occurrence by its own title and location.
// candidate is indexed like the calendar's items, so both must come from the same state of the
// calendar.
void AppEventCalendarStore::findExpandingMatches(SearchFill& fill, const AppCalendarEntry& entry,
                                                 const std::vector<bool>& candidate) const {
    const std::string id = calendarID(entry.calendar);
    std::vector<CalendarItem> candidates;
    const std::vector<CalendarItem>& items = entry.calendar.items();
    for (std::size_t index = 0; index < items.size(); ++index) {
        if (candidate[index]) {
            candidates.push_back(items[index]);
        }
    }
    // A calendar most of whose events match is expanded as it is, not copied.
    std::optional<EventCalendar> subset;
    // With 100 events, 49 candidates are copied into a smaller calendar, while 50 or more leave
    // the whole one to be expanded. The extra events do no harm, as each occurrence is matched
    // again below.
    if (candidates.size() * 2 < items.size()) {
        subset.emplace(entry.calendar.name(), entry.calendar.color());
        subset->merge(std::move(candidates));
    }
    const EventCalendar& matching = subset ? *subset : entry.calendar;
    // The notes are the series' own, also for a changed occurrence.
    std::unordered_map<std::string_view, std::string> notesOfItem;
    for (const CalendarItem& item : matching.items()) {
        notesOfItem.emplace(item.uid(), item.notes());
    }
    const SharedText sharedID(id);
    for (Occurrence& occurrence : matching.occurrences(fill.span, context_.calendar.zone())) {
        const auto notes = notesOfItem.find(occurrence.itemID);
        if (notes == notesOfItem.end() ||
            !fill.matcher.matchesTexts(occurrence.title, occurrence.location, notes->second)) {
            continue;
        }
        // The subset is a calendar of its own with another identifier. Occurrence identifiers that
        // begin with it get the real calendar's instead, so that a result is the same whether or
        // not a subset was used.
        if (subset && occurrence.id.starts_with(matching.id())) {
            occurrence.id = entry.calendar.id() + occurrence.id.str().substr(matching.id().size());
        }
        occurrence.id = id + "|" + occurrence.id;
        occurrence.calendarID = sharedID;
        fill.made.push_back(std::move(occurrence));
        // found keeps addresses of elements in made, which therefore has to be a container whose
        // elements stay in place as it grows.
        fill.found.push_back(&fill.made.back());
    }
}

RepeatSetting AppEventCalendarStore::repeatSetting(const Occurrence& occurrence) const {
    // Looks up the series' own event; when the calendar or the event is gone, this and the lookups
    // below answer with an empty value instead of failing.
    const CalendarItem* found = item(occurrence);
    return found ? found->repeatSetting() : RepeatSetting::none();
}

std::optional<DayKey> AppEventCalendarStore::seriesFirstDay(const Occurrence& occurrence) const {
    const CalendarItem* found = item(occurrence);
    return found ? std::optional<DayKey>(found->when().firstDay()) : std::nullopt;
}

std::string AppEventCalendarStore::notes(const Occurrence& occurrence) const {
    const CalendarItem* found = item(occurrence);
    return found ? found->notes() : std::string();
}

SeriesExceptions AppEventCalendarStore::seriesExceptions(const Occurrence& occurrence) const {
    const CalendarItem* found = item(occurrence);
    return found ? SeriesExceptions::of(*found) : SeriesExceptions();
}

// Writes an editor's draft into the calendar it names. span means the edit holds from this
// occurrence on, and isMove that the event comes from another calendar, where a later removal
// takes it away. The work is done on a copy, so the entry stays untouched if storing fails.
EventResult<> AppEventCalendarStore::save(const EventDraft& draft,
                                          const std::optional<Occurrence>& occurrence, bool span,
                                          bool isMove) {
    const AppCalendarEntry* target = entry(draft.calendarID);
    if (!target) {
        return gone();
    }
    EventCalendar calendar = target->calendar;
    const std::string fileName = target->fileName;
    const Instant at = context_.now();
    const Calendar& days = context_.calendar;

    // The series' own event carries the edit, so that it keeps what the editor does not show.
    const CalendarItem* source = occurrence ? item(*occurrence) : nullptr;
    const bool movesSeries = isMove && span && occurrence->isRecurring && source;
    std::optional<CalendarItem> edited;
    if (source && (!isMove || movesSeries)) {
        edited = *source;
    }
    // New events, and moves of anything but a series from a day on, start from a fresh item made
    // from the draft.
    if (!edited) {
        edited.emplace(draft.title, itemTime(draft, std::nullopt, days), "", "", std::nullopt, at);
    }
    // A move passes no former time, so a timed event is laid down in the present calendar's zone;
    // otherwise itemTime can keep the event's own zone.
    const std::optional<ItemTime> former =
        isMove ? std::nullopt : std::optional<ItemTime>(edited->when());
    edited->setTitle(draft.title);
    edited->setWhen(itemTime(draft, former, days));
    edited->setLocation(draft.location);
    edited->setNotes(draft.notes);
    edited->setColor(draft.color);
    edited->setRepeat(draft.repeatSetting);

    if (movesSeries) {
        // The occurrences from the day on go to the other calendar with their exceptions;
        // the old series is ended by the removal that follows the move.
        calendar.upsert(SeriesSplit::of(*source, occurrence->recurrenceDay, *edited, at).later, at);
    } else if (!occurrence || !occurrence->isRecurring || isMove) {
        calendar.upsert(std::move(*edited), at);
    } else if (!span) {
        // A single day of a series is stored as an exception to it, so the copy must not repeat
        // itself.
        CalendarItem single = *edited;
        single.setRepeat(RepeatSetting::none());
        calendar.updateOccurrence(occurrence->itemID, occurrence->recurrenceDay, single, at);
    } else {
        // Three cases by the series' first day. For a series from 1 March, an edit from 1 March on
        // changes the series as a whole through editedFrom, while one from 8 March on splits it
        // and leaves the earlier days as they were. A series that is missing or starts later than
        // the edited day is simply replaced by the edited event.
        const CalendarItem* stored = calendar.item(occurrence->itemID);
        if (!stored || stored->when().firstDay() > occurrence->recurrenceDay) {
            calendar.upsert(std::move(*edited), at);
        } else if (stored->when().firstDay() == occurrence->recurrenceDay) {
            calendar.upsert(SeriesSplit::editedFrom(*stored, occurrence->recurrenceDay, *edited),
                            at);
        } else {
            calendar.splitSeries(occurrence->itemID, occurrence->recurrenceDay, std::move(*edited),
                                 at);
        }
    }
    return store(std::move(calendar), fileName);
}

EventResult<> AppEventCalendarStore::remove(const Occurrence& occurrence, bool futureEvents) {
    const AppCalendarEntry* found = entry(occurrence.calendarID);
    if (!found) {
        // A calendar that is already gone counts as success, since there is nothing left to
        // remove.
        return std::monostate();
    }
    EventCalendar calendar = found->calendar;
    const std::string fileName = found->fileName;
    const Instant at = context_.now();
    const CalendarItem* series = calendar.item(occurrence.itemID);
    if (!occurrence.isRecurring) {
        calendar.remove(occurrence.itemID);
    } else if (futureEvents) {
        // Removing from the first day on would leave a series without days, so the whole event
        // goes. For a series from 1 March, a removal from 8 March on only ends it there.
        if (!series || series->when().firstDay() >= occurrence.recurrenceDay) {
            calendar.remove(occurrence.itemID);
        } else {
            calendar.endSeries(occurrence.itemID, occurrence.recurrenceDay, at);
        }
    } else {
        calendar.removeOccurrence(occurrence.itemID, occurrence.recurrenceDay, at);
    }
    return store(std::move(calendar), fileName);
}

// Colours the whole event, also when the occurrence is one day of a series. A missing calendar or
// event counts as success and writes nothing.
EventResult<> AppEventCalendarStore::setColor(const std::optional<EventColor>& color,
                                              const Occurrence& occurrence) {
    const AppCalendarEntry* found = entry(occurrence.calendarID);
    const CalendarItem* stored = found ? found->calendar.item(occurrence.itemID) : nullptr;
    if (!stored) {
        return std::monostate();
    }
    EventCalendar calendar = found->calendar;
    const std::string fileName = found->fileName;
    CalendarItem recolored = *stored;
    recolored.setColor(color);
    calendar.upsert(std::move(recolored), context_.now());
    return store(std::move(calendar), fileName);
}

// Merges and stores in one go on the calling thread. The result counts the events that were added
// or replaced; others in the given list don't count.
EventResult<int> AppEventCalendarStore::import(const std::vector<CalendarItem>& items,
                                               const std::string& calendarID) {
    const AppCalendarEntry* found = entry(calendarID);
    if (!found) {
        return EventResult<int>::failure(EventFailure::gone());
    }
    EventCalendar calendar = found->calendar;
    const std::string fileName = found->fileName;
    const EventCalendar::MergeCounts counts = calendar.merge(items);
    const EventResult<> stored = store(std::move(calendar), fileName);
    if (!stored) {
        return EventResult<int>::failure(stored.error());
    }
    return static_cast<int>(counts.added + counts.replaced);
}

std::optional<AppImport> AppEventCalendarStore::beginImport(std::string_view calendarID) const {
    const AppCalendarEntry* found = entry(calendarID);
    if (!found) {
        return std::nullopt;
    }
    // The import gets its own copy of the calendar along with the present revision, so runImport
    // can tell whether the store's calendars have changed since.
    return AppImport(found->calendar, found->fileName, false, context_.persists, revision_);
}

AppImport AppEventCalendarStore::beginNewImport(const std::string& name,
                                                const EventColor& color) const {
    EventCalendar calendar(name, color);
    std::string fileName = calendar.id() + ".ics";
    // A new calendar is marked as such: no earlier state of it exists that the import could
    // overwrite, so the revision is not compared for it.
    return AppImport(std::move(calendar), std::move(fileName), true, context_.persists, revision_);
}

// Does the slow part of an import on its own copy: merge, prepare the occurrences of the shown
// days, then write. It leaves entries_ alone and reports through the import's fields; finishImport
// brings the calendar into the list.
void AppEventCalendarStore::runImport(AppImport& import, const std::vector<CalendarItem>& items,
                                      ImportProgress& progress) const {
    if (progress.isCancelled()) {
        import.isCancelled = true;
        return;
    }
    progress.setFraction(0.05);
    const EventCalendar::MergeCounts counts = import.calendar.merge(items);
    import.taken = static_cast<int>(counts.added + counts.replaced);
    progress.setFraction(0.6);
    if (import.shown && !progress.isCancelled()) {
        const Occurrence::DayRange& days = import.shown->days;
        import.shownOccurrences = eventhub::DayLists::sortedDays(
            days,
            eventhub::WindowCache::expand(import.calendar, calendarID(import.calendar), days,
                                          import.shown->zone),
            LocalizedStandardOrder());
        progress.setFraction(0.7);
    }
    // The last point at which a cancellation counts; past it the file may be written, so the
    // import is carried through.
    if (!progress.beginWriting()) {
        import.isCancelled = true;
        return;
    }
    // The revision is compared and the file written under one lock, so that no save by store can
    // slip in between the two.
    const std::lock_guard lock(writing_);
    // A calendar changed on the window's thread meanwhile would lose that change.
    if (!import.isNew && revision_ != import.revision) {
        import.isStale = true;
        return;
    }
    if (import.persists) {
        const auto saved = files_.save(import.calendar, import.fileName);
        if (!saved) {
            import.failure = EventFailure::calendarFile(saved.error(), import.fileName);
            return;
        }
    }
    import.writtenRevision = ++revision_;
    progress.setFraction(1.0);
}

// To be asked before finishImport, which doesn't check it itself: a stale calendar taken into the
// list would hide a change made in the meantime.
bool AppEventCalendarStore::isCurrent(const AppImport& import) const {
    return !import.isStale && (import.isNew || revision_ == import.writtenRevision);
}

// Only the list in memory changes here, as runImport has already written the file. The identifiers
// are copied first because the import is moved into its entry.
void AppEventCalendarStore::finishImport(AppImport import) {
    const std::string id = import.calendar.id();
    const std::string changedID = calendarID(import.calendar);
    expander_.calendarsChanging();
    const auto same =
        std::find_if(entries_.begin(), entries_.end(),
                     [&](const AppCalendarEntry& entry) { return entry.calendar.id() == id; });
    if (same != entries_.end()) {
        *same = {std::move(import.fileName), std::move(import.calendar)};
    } else {
        entries_.push_back({std::move(import.fileName), std::move(import.calendar)});
    }
    sort(entries_);
    countChange();
    Q_EMIT changed(changedID);
}

// Turns the draft's two instants into the time an event stores. An end before the start is raised
// to the start in both branches: from 10:00 until 9:00 becomes 10:00 until 10:00.
ItemTime AppEventCalendarStore::itemTime(const EventDraft& draft,
                                         const std::optional<ItemTime>& former,
                                         const Calendar& calendar) {
    if (draft.isAllDay) {
        const DayKey from(draft.start, calendar);
        const DayKey through(draft.end, calendar);
        return ItemTime::allDay(from, std::max(from, through));
    }
    const ItemTime::Timed* kept = former ? former->timedSpan() : nullptr;
    // A timed event keeps the zone it was made in, even when the device is now in another. New
    // events and former all-day ones have no such zone and take the calendar's.
    const ItemZone zone = kept ? kept->zone : ItemZone::named(calendar.zone().identifier());
    const Zone wallZone = zone.timeZone(calendar.zone());
    if (kept) {
        ZoneClocks::Clock clock(wallZone);
        // When start and end are the ones already stored, the stored time is returned as it is, so
        // editing only the title doesn't rewrite it.
        if (std::optional<ItemTime> same = unchangedTime(*kept, draft.start, draft.end, clock)) {
            return *same;
        }
    }
    return ItemTime::timed(LocalDateTime(draft.start, wallZone),
                           LocalDateTime(std::max(draft.start, draft.end), wallZone), zone);
}

}  // namespace daybrook
