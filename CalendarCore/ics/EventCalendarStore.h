#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "days/Result.h"
#include "ics/EventCalendar.h"

namespace daybrook {

// Why a save or a delete of a calendar file failed. The old file is untouched in each case.
enum class EventCalendarStoreError {
    // The name is not one plain path component, so it could reach outside the folder.
    invalidFileName,
    folderNotCreated,
    // The calendar encoded to no bytes (an unknown failure while writing).
    writeUnknown,
    // The write failed for a cause the system did not name.
    writeFailed,
    // The write failed for the cause the system named.
    diskFull,
    noPermission,
    readOnlyFolder,
    // Another program made the file one this program does not read (newer or unreadable);
    // it is left as that program wrote it.
    changedIntoUnreadable,
    removeFailed,
};

// The folder of the application's event calendar files, one iCalendar file per calendar.
// Every call goes to the file system; nothing is cached. Files that are newer or unreadable
// are reported by `loadAll` and never changed by it.
class EventCalendarStore {
public:
    struct Entry {
        std::string fileName;
        EventCalendarLoad load;
    };

    explicit EventCalendarStore(std::filesystem::path directory);

    const std::filesystem::path& directory() const { return directory_; }

    // Every file of the folder whose name ends in ".ics" in any case, sorted by name; empty
    // when the folder cannot be listed.
    std::vector<Entry> loadAll() const;
    // The same in two steps, so that files may be read side by side: the names loadAll()
    // reads (leftover temporary files are removed first), then each file by its name.
    std::vector<std::string> fileNames() const;
    Entry load(const std::string& fileName) const;
    // Writes the calendar atomically under the given name, or its identifier and ".ics";
    // gives the name used.
    Result<std::string, EventCalendarStoreError> save(
        const EventCalendar& calendar, const std::optional<std::string>& fileName = {}) const;
    // Removes the file; a missing file is a failure too.
    Result<std::monostate, EventCalendarStoreError> deleteFile(const std::string& fileName) const;

private:
    std::filesystem::path directory_;
};

}  // namespace daybrook
