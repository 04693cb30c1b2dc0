#include "days/FileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>

#include "days/MemoryAdvice.h"
#include "days/Uuid.h"

namespace daybrook {

std::optional<std::string> readWholeFile(const std::filesystem::path& path,
                                         std::size_t maximumBytes) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return std::nullopt;
    }
    // The path may be swapped for a pipe or a device after the check above: opening without
    // blocking and checking what was opened keeps the reader from waiting on a pipe.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) {
        return std::nullopt;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<std::uintmax_t>(status.st_size) > maximumBytes) {
        ::close(descriptor);
        return std::nullopt;
    }
    std::string bytes;
    // The size when opened, plus a little for a file that grows meanwhile, so that the text
    // is not copied over and over while it is read.
    bytes.reserve(static_cast<std::size_t>(status.st_size) + 1);
    adviseHugePages(bytes.data(), bytes.capacity());
    char buffer[65536];
    bool failed = false;
    while (true) {
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0 || bytes.size() + static_cast<std::size_t>(count) > maximumBytes) {
            failed = true;
            break;
        }
        if (count == 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(descriptor);
    if (failed) {
        return std::nullopt;
    }
    return bytes;
}

namespace {

// Zero when every byte is written, else the error number of the write that failed.
int writeAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = ::write(descriptor, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return errno;
        }
        if (count == 0) {
            return EIO;
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return 0;
}

// Zero when the bytes reached the disk and the file was closed, else the first error number.
int writeAndClose(int descriptor, std::string_view bytes) {
    int failure = writeAll(descriptor, bytes);
    if (failure == 0 && ::fsync(descriptor) != 0) {
        failure = errno;
    }
    if (::close(descriptor) != 0 && failure == 0) {
        failure = errno;
    }
    return failure;
}

WriteResult failedWith(int errorNumber) {
    errno = errorNumber;
    return WriteResult::failure(writeFailureOf(errorNumber));
}

// The rename is durable only once the folder itself reaches the disk. A failure here does not
// undo the write, which has already replaced the file.
void syncFolder(const std::filesystem::path& folder) {
    const int descriptor =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

constexpr std::string_view kTemporaryPrefix = ".daybrook-";
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::size_t kTemporaryRandomDigits = 16;

bool isLowerHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// Short and independent of the target's name, so that any name the file system allows can
// be written; the leading dot keeps it out of the stores' listings.
std::string temporaryFileName() {
    std::string digits;
    for (const char c : makeUuidLowercase()) {
        if (c != '-' && digits.size() < kTemporaryRandomDigits) {
            digits += c;
        }
    }
    return std::string(kTemporaryPrefix) + digits + std::string(kTemporarySuffix);
}

bool isUuidText(std::string_view text) {
    if (text.size() != 36) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool dashPlace = i == 8 || i == 13 || i == 18 || i == 23;
        if (dashPlace ? text[i] != '-' : !isLowerHex(text[i])) {
            return false;
        }
    }
    return true;
}

// The new file takes over the permissions and group of the one it replaces, so a private
// calendar stays private. Failing to do so leaves the more private mode it was made with.
void takeOverOwnership(int descriptor, const struct stat& replaced) {
    // Only a group the user belongs to may be set; the mode applies either way.
    [[maybe_unused]] const bool groupKept =
        ::fchown(descriptor, static_cast<uid_t>(-1), replaced.st_gid) == 0;
    [[maybe_unused]] const bool modeKept = ::fchmod(descriptor, replaced.st_mode & 07777) == 0;
}

}  // namespace

bool isTemporaryFileName(std::string_view name) {
    if (name.size() == kTemporaryPrefix.size() + kTemporaryRandomDigits + kTemporarySuffix.size() &&
        name.starts_with(kTemporaryPrefix) && name.ends_with(kTemporarySuffix)) {
        const std::string_view digits =
            name.substr(kTemporaryPrefix.size(), kTemporaryRandomDigits);
        return std::all_of(digits.begin(), digits.end(), isLowerHex);
    }
    constexpr std::string_view kOldMarker = ".tmp-";
    return name.size() > kOldMarker.size() + 36 &&
           name.substr(name.size() - 36 - kOldMarker.size(), kOldMarker.size()) == kOldMarker &&
           isUuidText(name.substr(name.size() - 36));
}

void removeLeftoverTemporaries(const std::filesystem::path& folder,
                               std::chrono::seconds minimumAge) {
    std::error_code error;
    std::filesystem::directory_iterator item(folder, error);
    const std::time_t newest = std::time(nullptr) - static_cast<std::time_t>(minimumAge.count());
    for (; !error && item != std::filesystem::directory_iterator(); item.increment(error)) {
        const std::filesystem::path& path = item->path();
        if (!isTemporaryFileName(path.filename().native())) {
            continue;
        }
        struct stat status {};
        if (::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
            status.st_mtime <= newest) {
            ::unlink(path.c_str());
        }
    }
}

WriteFailure writeFailureOf(int errorNumber) {
    switch (errorNumber) {
        case ENOSPC:
        case EDQUOT:
            return WriteFailure::diskFull;
        case EACCES:
        case EPERM:
            return WriteFailure::noPermission;
        case EROFS:
            return WriteFailure::readOnly;
        default:
            return WriteFailure::other;
    }
}

WriteResult writeFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    std::error_code error;
    const std::filesystem::path folder = path.parent_path();
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, error);
        if (error) {
            return failedWith(error.value());
        }
    }
    // A link at the name is replaced by the file; its target's permissions are kept.
    struct stat replaced {};
    const bool replacesFile = ::stat(path.c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode);
    const std::filesystem::path temporary = folder / temporaryFileName();
    // Private while it is written; a new file then has the usual mode the umask gives.
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                                  replacesFile ? 0600 : 0666);
    if (descriptor < 0) {
        return failedWith(errno);
    }
    if (replacesFile) {
        takeOverOwnership(descriptor, replaced);
    }
    int failure = writeAndClose(descriptor, bytes);
    if (failure == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) {
        failure = errno;
    }
    if (failure != 0) {
        std::filesystem::remove(temporary, error);
        return failedWith(failure);
    }
    syncFolder(folder);
    return std::monostate();
}

bool isPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    return name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

}  // namespace daybrook
