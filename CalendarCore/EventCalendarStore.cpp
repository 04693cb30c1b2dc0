/*
 * Keeps event calendars as .ics files in one folder. Loading lists the matching names in a stable
 * order and pairs each with its parse result, or with an unreadable marker. Saving and deleting
 * first check that the name is a plain one, then touch the disk, and report each kind of failure
 * as its own error value. Loading and saving both begin by clearing leftover temporaries.
 */
#include "EventCalendarStore.h"

#include <algorithm>
#include <system_error>

#include "FileAccess.h"
#include "Unicode.h"

namespace daybrook {

namespace {

// Compares the lowercased name, so "Work.ICS" matches as well as "work.ics".
bool hasCalendarExtension(const std::string& name) {
    const std::string lower = lowercased(name);
    return lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".ics") == 0;
}

std::vector<std::string> calendarFileNames(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator entries(directory, error);
    // A folder that cannot be opened gives an empty list, not an error.
    if (error) {
        return names;
    }
    for (auto entry = entries; entry != std::filesystem::directory_iterator();
         entry.increment(error)) {
        if (error) {
            break;
        }
        std::string name = entry->path().filename().string();
        if (hasCalendarExtension(name)) {
            names.push_back(std::move(name));
        }
    }
    // Directory order is unspecified. Comparing NFC forms puts composed and decomposed spellings
    // of a name in the same place.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return composedNFC(a) < composedNFC(b);
    });
    return names;
}

}  // namespace

EventCalendarStore::EventCalendarStore(std::filesystem::path directory)
    : directory_(std::move(directory)) {}

std::vector<EventCalendarStore::Entry> EventCalendarStore::loadAll() const {
    std::vector<Entry> result;
    removeLeftoverTemporaries(directory_);
    for (const std::string& name : calendarFileNames(directory_)) {
        const std::optional<std::string> bytes = readWholeFile(directory_ / name);
        if (!bytes) {
            // The file stays in the result, so the caller can tell an unreadable calendar from an
            // absent one.
            result.push_back({name, EventCalendarLoad::unreadable()});
            continue;
        }
        // Drops the four characters of the extension: "Work.ICS" is read with the expected
        // identifier "Work".
        const std::string expectedID = name.substr(0, name.size() - 4);
        result.push_back({name, EventCalendar::read(*bytes, expectedID)});
    }
    return result;
}

Result<std::string, EventCalendarStoreError> EventCalendarStore::save(
    const EventCalendar& calendar, const std::optional<std::string>& fileName) const {
    using Failure = Result<std::string, EventCalendarStoreError>;
    const std::string name = fileName.value_or(calendar.id() + ".ics");
    // Checked for both sources of the name, since a calendar identifier could hold a separator
    // just as a given file name could.
    if (!isPlainFileName(name)) {
        return Failure::failure(EventCalendarStoreError::invalidFileName);
    }
    std::error_code error;
    std::filesystem::create_directories(directory_, error);
    if (error) {
        return Failure::failure(EventCalendarStoreError::folderNotCreated);
    }
    removeLeftoverTemporaries(directory_);
    const std::string bytes = calendar.encoded();
    // Stops before the write, so an empty encoding cannot replace an existing file.
    if (bytes.empty()) {
        return Failure::failure(EventCalendarStoreError::writeUnknown);
    }
    if (!writeFileAtomically(directory_ / name, bytes)) {
        return Failure::failure(EventCalendarStoreError::writeFailed);
    }
    return name;
}

Result<std::monostate, EventCalendarStoreError> EventCalendarStore::deleteFile(
    const std::string& fileName) const {
    using Failure = Result<std::monostate, EventCalendarStoreError>;
    if (!isPlainFileName(fileName)) {
        return Failure::failure(EventCalendarStoreError::invalidFileName);
    }
    std::error_code error;
    // `remove` returns false without setting an error when nothing was there, so deleting a
    // missing file also reports removeFailed.
    if (!std::filesystem::remove(directory_ / fileName, error) || error) {
        return Failure::failure(EventCalendarStoreError::removeFailed);
    }
    return std::monostate{};
}

}  // namespace daybrook
