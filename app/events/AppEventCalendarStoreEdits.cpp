/*
 * Finds a shown occurrence again in the calendar held now, brings a vanished event back under a
 * new identity, and takes in calendar files that another program changed. An edit is made on a
 * copy of the calendar, which store() then receives with its file name. For outside changes,
 * watchFiles() records a stamp per file, takeChangedFiles() compares those stamps with the disk,
 * and takeFileChanges() reads what differs and swaps it into entries_. Files that stopped reading
 * are remembered in unreadableSinceTaken_ until they read again.
 */
#include <sys/stat.h>

#include <filesystem>

#include <QDir>
#include <QSet>

#include "events/AppEventCalendarStore.h"
#include "events/EventHubWindowCache.h"
#include "ics/SeriesSplit.h"

namespace daybrook {

std::optional<Occurrence> AppEventCalendarStore::storedOccurrence(const Occurrence& occurrence) {
    const AppCalendarEntry* found = entry(occurrence.calendarID);
    const CalendarItem* stored = found ? found->calendar.item(occurrence.itemID) : nullptr;
    if (!stored) {
        return std::nullopt;
    }
    // Where the occurrence may be now: its series' day, the day it showed on, the day the
    // event starts and the day its own changed occurrence moved to.
    std::vector<DayKey> near = {occurrence.recurrenceDay, occurrence.days.first,
                                stored->when().firstDay()};
    for (const CalendarItem& changed : stored->overrides()) {
        if (changed.recurrenceDay(stored) == occurrence.recurrenceDay) {
            near.push_back(changed.when().firstDay());
        }
    }
    const std::string id = calendarID(found->calendar);
    // With a series day of the 10th whose changed occurrence moved to the 14th, the days searched
    // include the 9th to 11th and the 13th to 15th, so the moved one is found without expanding
    // the whole series.
    for (const DayKey& day : near) {
        // A day either side: the event's days are counted in its zone, the window's in ours.
        const Occurrence::DayRange days{day.adding(-1), day.adding(1)};
        for (Occurrence& candidate :
             eventhub::WindowCache::expand(found->calendar, id, days, context_.calendar.zone())
                 .occurrences) {
            if (isSameEditedOccurrence(candidate, occurrence)) {
                return std::move(candidate);
            }
        }
    }
    return std::nullopt;
}

// Copies the item, so the snapshot stays usable once the event is gone from the calendar; an empty
// snapshot makes saveAsNew() fall back to a plain save.
EventSnapshot AppEventCalendarStore::snapshot(const Occurrence& occurrence) const {
    EventSnapshot kept;
    if (const CalendarItem* stored = item(occurrence)) {
        kept.item = *stored;
    }
    return kept;
}

EventResult<> AppEventCalendarStore::saveAsNew(const EventDraft& draft,
                                               const EventSnapshot& snapshot,
                                               const Occurrence& occurrence, bool span) {
    const AppCalendarEntry* target = entry(draft.calendarID);
    if (!target) {
        return EventResult<>::failure(EventFailure::gone());
    }
    if (!snapshot.item) {
        return save(draft, std::nullopt, false, false);
    }
    EventCalendar calendar = target->calendar;
    const std::string fileName = target->fileName;
    const Instant at = context_.now();
    const CalendarItem& former = *snapshot.item;

    // Starting from the former item keeps the properties the draft doesn't set; the new UID makes
    // it a separate event, with its sequence and creation time begun afresh.
    CalendarItem made = former;
    made.setUID(makeEventUID());
    made.setSequence(0);
    made.setCreated(at);
    made.setTitle(draft.title);
    made.setWhen(itemTime(draft, former.when(), context_.calendar));
    made.setLocation(draft.location);
    made.setNotes(draft.notes);
    made.setColor(draft.color);
    made.setRepeat(draft.repeatSetting);
    // For a series starting on the 1st, the occurrence of the 8th gives true and that of the 1st
    // false; from the first day on there is nothing to split off, so the item goes in as made.
    const bool fromLaterDay =
        occurrence.isRecurring && former.when().firstDay() < occurrence.recurrenceDay;
    if (span && fromLaterDay && draft.repeatSetting.kind() != RepeatSetting::Kind::none) {
        // The series comes back from the day on, with its exceptions of those days.
        calendar.upsert(SeriesSplit::of(former, occurrence.recurrenceDay, made, at).later, at);
    } else {
        calendar.upsert(std::move(made), at);
    }
    return store(std::move(calendar), fileName);
}

// Combines size, inode and modification time in nanoseconds: 2 s and 5 ns become 2000000005. A
// file that can't be examined gets the default stamp, which changedIntoUnreadable() treats as
// absent.
AppEventCalendarStore::FileStamp AppEventCalendarStore::stampOf(const std::string& fileName) const {
    struct stat status {};
    if (::stat((files_.directory() / fileName).c_str(), &status) != 0) {
        return FileStamp();
    }
    return {static_cast<int64_t>(status.st_size), static_cast<int64_t>(status.st_ino),
            static_cast<int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec};
}

// The file is loaded only when its stamp differs and it still exists, so unchanged files cost no
// parsing. The answer stays true after watchFiles() has stamped the broken file anew, because the
// name is kept in the set.
bool AppEventCalendarStore::changedIntoUnreadable(const std::string& fileName) {
    const auto taken = stamps_.find(fileName);
    if (taken != stamps_.end() && stampOf(fileName) != taken->second &&
        stampOf(fileName) != FileStamp() &&
        files_.load(fileName).load.kind() != EventCalendarLoad::Kind::ok) {
        unreadableSinceTaken_.insert(fileName);
    }
    return unreadableSinceTaken_.contains(fileName);
}

void AppEventCalendarStore::watchFiles() {
    stamps_.clear();
    if (!context_.persists) {
        watcher_.watchOnly({});
        return;
    }
    const QDir folder(QString::fromStdString(files_.directory().string()));
    QSet<QString> paths{folder.path()};
    for (const AppCalendarEntry& entry : entries_) {
        stamps_[entry.fileName] = stampOf(entry.fileName);
        paths.insert(folder.filePath(QString::fromStdString(entry.fileName)));
    }
    watcher_.watchOnly(paths);
}

bool AppEventCalendarStore::takeFileChanges(std::string_view calendarID) {
    const AppCalendarEntry* found = entry(calendarID);
    if (!found || !context_.persists) {
        return false;
    }
    EventCalendarStore::Entry read = files_.load(found->fileName);
    EventCalendar* calendar = read.load.calendar();
    if (calendar) {
        unreadableSinceTaken_.erase(found->fileName);
    } else if (std::filesystem::exists(files_.directory() / found->fileName)) {
        unreadableSinceTaken_.insert(found->fileName);
    }
    // A file that no longer reads is left for the next start to report; the calendar held
    // stays as it was.
    if (!calendar || calendar->id() != found->calendar.id() || *calendar == found->calendar) {
        return false;
    }
    // Copied, as the stamp below needs the name after entries_ has been replaced.
    const std::string fileName = found->fileName;
    std::vector<AppCalendarEntry> entries = entries_;
    for (AppCalendarEntry& candidate : entries) {
        if (candidate.fileName == fileName) {
            candidate.calendar = std::move(*calendar);
        }
    }
    sort(entries);
    expander_.calendarsChanging();
    entries_ = std::move(entries);
    stamps_[fileName] = stampOf(fileName);
    Q_EMIT changed(std::string(calendarID));
    return true;
}

void AppEventCalendarStore::takeChangedFiles() {
    // The program's own write changes the folder too: its end is awaited.
    if (isWriting()) {
        settle_.start();
        return;
    }
    bool tookAny = false;
    // Gathered first, because takeFileChanges() replaces entries_, which would invalidate a loop
    // over it.
    std::vector<std::string> changedIDs;
    for (const AppCalendarEntry& entry : entries_) {
        if (stampOf(entry.fileName) != stamps_[entry.fileName]) {
            changedIDs.push_back(calendarID(entry.calendar));
        }
    }
    for (const std::string& id : changedIDs) {
        // The call stands left of ||, so every changed calendar is read even after one was taken.
        tookAny = takeFileChanges(id) || tookAny;
    }
    // A file replaced by renaming is no longer the one watched.
    watchFiles();
    if (tookAny) {
        Q_EMIT changedElsewhere();
    }
}

}  // namespace daybrook
