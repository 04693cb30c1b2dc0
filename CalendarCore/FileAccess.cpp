/*
 * Reads whole files and replaces them atomically through POSIX descriptors. Reading accepts
 * regular files up to a size limit and retries interrupted calls. Writing goes through a uniquely
 * named temporary beside the target, in a fixed order: write, flush, close, rename, then flush the
 * folder. A separate check tells whether a name is a single plain path component.
 */
#include "FileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>

#include "Uuid.h"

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
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return std::nullopt;
    }
    std::string bytes;
    char buffer[65536];
    bool failed = false;
    while (true) {
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        // Tested before appending, so the buffer never grows past the limit; a file of exactly
        // `maximumBytes` is still accepted.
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

// A single write may take just part of the bytes, so the view shrinks by what was accepted until
// nothing is left. A count of zero is a failure, which keeps the loop from spinning.
bool writeAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = ::write(descriptor, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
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

}  // namespace

bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    std::error_code error;
    const std::filesystem::path folder = path.parent_path();
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, error);
        if (error) {
            return false;
        }
    }
    // The temporary sits in the target's folder because a rename is atomic only within one file
    // system.
    std::filesystem::path temporary = path;
    temporary += ".tmp-" + makeUuidLowercase();
    // O_EXCL makes the open fail if the name already exists, so another writer's temporary is not
    // overwritten.
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        return false;
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the new name
    // pointing at incomplete contents.
    const bool written = writeAll(descriptor, bytes) && ::fsync(descriptor) == 0;
    const bool closed = ::close(descriptor) == 0;
    // The rename runs only after a good write and close. On any failure the temporary is removed
    // and the target keeps its old contents.
    if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    syncFolder(folder);
    return true;
}

bool isPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    // The explicit length 3 keeps the NUL in the searched set; a plain literal would end before
    // it. The second test also refuses names with ".." inside them, such as "a..b".
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

}  // namespace daybrook
