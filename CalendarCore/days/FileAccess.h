#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "days/Result.h"

namespace daybrook {

// Files larger than this are refused unread: no calendar comes near it, and reading one
// would take the memory of a much larger tree.
inline constexpr std::size_t kLargestReadableFile = std::size_t(256) << 20;

// Reads a regular file whole. Nothing for a missing file, a folder, anything that is not a
// regular file, a read error or a file larger than `maximumBytes`; a file whose size is
// already larger when opened is refused without reading any of it.
std::optional<std::string> readWholeFile(const std::filesystem::path& path,
                                         std::size_t maximumBytes = kLargestReadableFile);

// What kept a write from reaching the disk, where the system says.
enum class WriteFailure {
    diskFull,      // no space left, or the user's quota is used up
    noPermission,  // the folder or the file may not be written by this user
    readOnly,      // the folder lies on a file system mounted read-only
    other,
};

// The cause that the error number of a failed write, create or rename stands for.
WriteFailure writeFailureOf(int errorNumber);

using WriteResult = Result<std::monostate, WriteFailure>;

// Writes the bytes to a temporary file in the same folder, flushes it to disk and renames it
// over the target, so a reader sees the old file or the new one, never a part. Creates the
// folder first. A file that is replaced passes its permissions (and its group, where the
// process may set it) to the new one; a new file gets the usual default. When any step
// fails the target is unchanged, the temporary file is gone, the result names the cause and
// errno holds the step's error number.
WriteResult writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// True for the names of the temporary files that writeFileAtomically makes, and for those
// that earlier versions made beside the target ("<name>.tmp-<uuid>").
bool isTemporaryFileName(std::string_view name);

// Removes the temporary files that writes killed midway left in the folder: only names of
// that pattern, only regular files (a link is never followed nor removed) and only those
// untouched for `minimumAge`, so that a write still in progress keeps its file.
void removeLeftoverTemporaries(const std::filesystem::path& folder,
                               std::chrono::seconds minimumAge = std::chrono::minutes(1));

// True when the name is one plain path component: not empty, not "." or "..", and holding
// no "/" or NUL. Stores refuse any other name so nothing is touched outside their folder.
bool isPlainFileName(std::string_view name);

}  // namespace daybrook
