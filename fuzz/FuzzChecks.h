#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace daybrook {

// What each fuzz target does with one input, shared with the test that replays every input
// the fuzzers found. Each returns false when a property every input must keep is broken; a
// crash, a hang or a leak shows by itself.
namespace FuzzChecks {

// The iCalendar reader both ways, every quick reading of a line, and the writer: what the
// writer makes of a tree reads back to the same text, whether its components were read or not.
bool reader(std::string_view text);
// An application calendar's file: read, its occurrences around its events, and written; what
// the program writes of a calendar it read reads back to the same text.
bool calendarRead(std::string_view text);
// The first four bytes choose the display zone and the window, the rest is a calendar file:
// every occurrence lies in the window, ends no earlier than it starts, and comes in order, and
// there are no more of them than the expansion's limits allow.
bool occurrences(std::string_view bytes);
// A foreign file imported into a new calendar as the import page does it: read, merged,
// written, and read back as the program's own calendar with every imported event.
bool importMerge(std::string_view text);

}  // namespace FuzzChecks

// The bytes libFuzzer hands a target, read as the text of a file.
inline std::string_view fuzzText(const uint8_t* data, std::size_t size) {
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

}  // namespace daybrook
