#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace daybrook {

// Reads a regular file whole. Nothing for a missing file, a folder, anything that is not a
// regular file, a read error or a file larger than `maximumBytes`.
std::optional<std::string> readWholeFile(const std::filesystem::path& path,
                                         std::size_t maximumBytes = std::size_t(1) << 30);

// Writes the bytes to a temporary file in the same folder, flushes it to disk and renames it
// over the target, so a reader sees the old file or the new one, never a part. Creates the
// folder first. False when any step fails; the target is then unchanged.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// True when the name is one plain path component: not empty, not "." or "..", and holding
// no "/", "\\" or NUL. Stores refuse any other name so nothing is touched outside their
// folder.
bool isPlainFileName(std::string_view name);

}  // namespace daybrook
