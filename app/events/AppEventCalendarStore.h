#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <QThreadPool>
#include <QTimer>

#include "PathWatcher.h"
#include "events/AppImport.h"
#include "events/CalendarStore.h"
#include "events/ImportProgress.h"
#include "events/WindowExpander.h"
#include "ics/EventCalendar.h"
#include "ics/EventCalendarStore.h"

namespace daybrook {

// An application calendar with the name of its file in the data folder.
struct AppCalendarEntry {
    std::string fileName;
    EventCalendar calendar;
    bool operator==(const AppCalendarEntry&) const = default;
};

// The application's own calendars: one .ics file each in the data folder, held whole in
// memory in the order the views list them. Their identifiers are "app:" and the calendar's
// id. A run that does not persist keeps its changes in memory.
class AppEventCalendarStore final : public CalendarStore {
    Q_OBJECT
public:
    // How long the calendar files stay unchanged before another program's change is taken.
    static constexpr int kSettleMilliseconds = 150;

    AppEventCalendarStore(StoreContext& context, const QString& directory,
                          QObject* parent = nullptr);

    CalendarInfo::Kind kind() const override { return CalendarInfo::Kind::app; }
    bool owns(std::string_view calendarID) const override;
    std::vector<CalendarInfo> calendars() const override;
    static std::string calendarID(const EventCalendar& calendar);

    const EventCalendarStore& files() const { return files_; }
    const std::vector<AppCalendarEntry>& entries() const { return entries_; }
    // Expands the dense calendars for the window on a worker.
    WindowExpander& expander() { return expander_; }
    const WindowExpander& expander() const { return expander_; }
    const AppCalendarEntry* entry(std::string_view calendarID) const;
    int unreadableFiles() const { return unreadableFiles_; }
    int newerFiles() const { return newerFiles_; }

    // Takes the calendars the folder's files held, counting the files it cannot use; tells
    // no one.
    void take(std::vector<EventCalendarStore::Entry> loaded);
    // Puts the calendars in place of the present ones, as they are.
    void replace(std::vector<AppCalendarEntry> entries);

    // Writes the calendar (while the store persists) and puts it in place of the one with its
    // id, or in its place by name. A dense calendar is put in place at once and written on a
    // worker: should that fail, the calendar held goes back to what its file holds and
    // writeFailed() tells why.
    EventResult<> store(EventCalendar calendar, const std::string& fileName);
    // Whether a calendar is being written on a worker.
    bool isWriting() const;
    // Waits for the calendars being written, and takes their ends.
    void waitForWrites();
    // Gives the new calendar's identifier.
    EventResult<std::string> createCalendar(const std::string& name, const EventColor& color);
    // A failure without a sentence when there is no such calendar or the name is empty.
    EventResult<> renameCalendar(std::string_view calendarID, const std::string& name);
    EventResult<> removeCalendar(std::string_view calendarID);

    void fillWindow(WindowFill& fill) override;
    void findMatches(SearchFill& fill) const override;

    RepeatSetting repeatSetting(const Occurrence& occurrence) const override;
    std::optional<DayKey> seriesFirstDay(const Occurrence& occurrence) const override;
    std::string notes(const Occurrence& occurrence) const override;
    SeriesExceptions seriesExceptions(const Occurrence& occurrence) const override;

    EventResult<> save(const EventDraft& draft, const std::optional<Occurrence>& occurrence,
                       bool span, bool isMove) override;
    std::optional<Occurrence> storedOccurrence(const Occurrence& occurrence) override;
    EventSnapshot snapshot(const Occurrence& occurrence) const override;
    EventResult<> saveAsNew(const EventDraft& draft, const EventSnapshot& snapshot,
                            const Occurrence& occurrence, bool span) override;
    EventResult<> remove(const Occurrence& occurrence, bool futureEvents) override;
    EventResult<> setColor(const std::optional<EventColor>& color,
                           const Occurrence& occurrence) override;
    EventResult<int> import(const std::vector<CalendarItem>& items,
                            const std::string& calendarID) override;

    // An import into the calendar of that identifier; none when it is gone.
    std::optional<AppImport> beginImport(std::string_view calendarID) const;
    // An import into a new calendar, which is written only with the events imported.
    AppImport beginNewImport(const std::string& name, const EventColor& color) const;
    // Merges the items and writes the calendar, unless the user stops it first or the store
    // changed since the import began. Safe on a worker while the window's thread goes on.
    void runImport(AppImport& import, const std::vector<CalendarItem>& items,
                   ImportProgress& progress) const;
    // True when the store holds the calendars as the import found and wrote them.
    bool isCurrent(const AppImport& import) const;
    // Takes the written calendar in place of the one it was imported into.
    void finishImport(AppImport import);

    // The event of the calendar an occurrence came from.
    const CalendarItem* item(const Occurrence& occurrence) const;
    // The calendar time of a draft; a timed draft keeps the zone of the former time.
    static ItemTime itemTime(const EventDraft& draft, const std::optional<ItemTime>& former,
                             const Calendar& calendar);

    // Takes the calendar's file as another program left it, when it reads and differs from
    // the calendar held; tells whether it did.
    bool takeFileChanges(std::string_view calendarID);

Q_SIGNALS:
    // A calendar was written, made or removed: the one with that identifier, or any when empty.
    void changed(const std::string& calendarID);
    // Another program changed calendar files, and the calendars held took the changes.
    void changedElsewhere();
    // A calendar written on a worker could not be written; it is as its file holds it.
    void writeFailed(const EventFailure& failure);

private:
    // The size, file and time of change of a calendar's file when it was last read or written.
    struct FileStamp {
        int64_t size = -1;
        // A file replaced by renaming another over it is another file.
        int64_t inode = 0;
        int64_t modifiedNanoseconds = 0;
        bool operator==(const FileStamp&) const = default;
    };
    FileStamp stampOf(const std::string& fileName) const;
    // Puts the calendar in place of the one with its id, or last, and tells so; gives the one
    // it replaced.
    std::optional<EventCalendar> put(EventCalendar calendar, const std::string& fileName);
    void writeInBackground(EventCalendar calendar, const std::string& fileName);
    void finishWrite(const std::string& fileName, const std::string& id, uint64_t write,
                     std::optional<EventCalendarStoreError> failure);
    // Whether another program has made the file, since it was last taken, one this program
    // does not read: such a file is never written over.
    bool changedIntoUnreadable(const std::string& fileName);
    // Watches the folder and the calendars' files while the store writes to them.
    void watchFiles();
    void takeChangedFiles();
    static void sort(std::vector<AppCalendarEntry>& entries);
    // The matching occurrences of a calendar too large to keep expanded for the search.
    void findExpandingMatches(SearchFill& fill, const AppCalendarEntry& entry,
                              const std::vector<bool>& candidate) const;

    // Counts the changes to the calendars, so that an import made on a worker sees whether
    // it still starts from what the store holds.
    void countChange() const { ++revision_; }

    StoreContext& context_;
    EventCalendarStore files_;
    // Held while a calendar file is written, by the window's thread and by an import's
    // worker alike.
    mutable std::mutex writing_;
    mutable std::atomic<uint64_t> revision_{0};
    std::vector<AppCalendarEntry> entries_;
    int unreadableFiles_ = 0;
    int newerFiles_ = 0;
    PathWatcher watcher_;
    QTimer settle_;
    std::map<std::string, FileStamp> stamps_;
    // The calendars' files another program has made unreadable or newer since they were read.
    std::set<std::string> unreadableSinceTaken_;
    // Counts the writes begun on a worker; the calendar each replaced, until it is written.
    uint64_t writesBegun_ = 0;
    std::map<uint64_t, std::optional<EventCalendar>> formers_;
    // Last, so that they go first, the writer waiting for the last write: their workers read
    // the calendars.
    WindowExpander expander_;
    QThreadPool writer_;
};

}  // namespace daybrook
