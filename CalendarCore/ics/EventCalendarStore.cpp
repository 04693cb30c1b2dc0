/*
 * Lists, reads, writes and deletes calendar files in one folder, addressed by file name. A bulk
 * load is a listing followed by a read of each name, so it gives the same entries as the two steps
 * taken apart. A name must be one plain component before it is joined to the folder path. File
 * failures come back as values: an unreadable entry from a read, an error code from a save or a
 * delete.
 */
#include "ics/EventCalendarStore.h"

#include <algorithm>
#include <system_error>

#include "days/FileAccess.h"
#include "days/Unicode.h"

namespace daybrook {

namespace {

bool hasCalendarExtension(const std::string& name) {
    const std::string lower = lowercased(name);
    // The length test keeps size() - 4 from wrapping around on shorter names. "Work.ICS" matches
    // through its lower-cased copy.
    return lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".ics") == 0;
}

std::vector<std::string> icsFileNames(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator entries(directory, error);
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
    // Compared in composed form, so an accented letter sorts the same whether stored as one code
    // point or as a letter and a mark. The names returned keep the folder's own spelling, because
    // load opens files by them.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return composedNFC(a) < composedNFC(b);
    });
    return names;
}

EventCalendarStoreError storeErrorOf(WriteFailure failure) {
    switch (failure) {
        case WriteFailure::diskFull:
            return EventCalendarStoreError::diskFull;
        case WriteFailure::noPermission:
            return EventCalendarStoreError::noPermission;
        case WriteFailure::readOnly:
            return EventCalendarStoreError::readOnlyFolder;
        // Leaves the switch and becomes writeFailed, as would a WriteFailure value added without a
        // case here.
        case WriteFailure::other:
            break;
    }
    return EventCalendarStoreError::writeFailed;
}

}  // namespace

EventCalendarStore::EventCalendarStore(std::filesystem::path directory)
    : directory_(std::move(directory)) {}

std::vector<EventCalendarStore::Entry> EventCalendarStore::loadAll() const {
    std::vector<Entry> result;
    for (const std::string& name : fileNames()) {
        result.push_back(load(name));
    }
    return result;
}

std::vector<std::string> EventCalendarStore::fileNames() const {
    removeLeftoverTemporaries(directory_);
    return icsFileNames(directory_);
}

EventCalendarStore::Entry EventCalendarStore::load(const std::string& fileName) const {
    if (!isPlainFileName(fileName) || fileName.size() < 4) {
        return {fileName, EventCalendarLoad::unreadable()};
    }
    const std::optional<std::string> bytes = readWholeFile(directory_ / fileName);
    if (!bytes) {
        return {fileName, EventCalendarLoad::unreadable()};
    }
    // "work.ics" gives the expected identifier "work", the reverse of the default name built in
    // save. The length check above keeps the subtraction from wrapping around.
    const std::string expectedID = fileName.substr(0, fileName.size() - 4);
    return {fileName, EventCalendar::read(*bytes, expectedID)};
}

Result<std::string, EventCalendarStoreError> EventCalendarStore::save(
    const EventCalendar& calendar, const std::optional<std::string>& fileName) const {
    using Failure = Result<std::string, EventCalendarStoreError>;
    const std::string name = fileName.value_or(calendar.id() + ".ics");
    if (!isPlainFileName(name)) {
        return Failure::failure(EventCalendarStoreError::invalidFileName);
    }
    std::error_code error;
    // A folder that already exists is no error here, so first and later saves take the same path.
    std::filesystem::create_directories(directory_, error);
    if (error) {
        return Failure::failure(EventCalendarStoreError::folderNotCreated);
    }
    removeLeftoverTemporaries(directory_);
    // Encoded before the write begins, so a calendar that gives no bytes never reaches the
    // existing file.
    const std::string bytes = calendar.encoded();
    if (bytes.empty()) {
        return Failure::failure(EventCalendarStoreError::writeUnknown);
    }
    if (const WriteResult written = writeFileAtomically(directory_ / name, bytes); !written) {
        return Failure::failure(storeErrorOf(written.error()));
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
    // For a missing file remove returns false without setting the error, so both results are
    // tested.
    if (!std::filesystem::remove(directory_ / fileName, error) || error) {
        return Failure::failure(EventCalendarStoreError::removeFailed);
    }
    return std::monostate{};
}

}  // namespace daybrook
