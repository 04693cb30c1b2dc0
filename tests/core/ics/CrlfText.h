#pragma once

#include <string>
#include <vector>

namespace daybrook {

// The lines joined as an iCalendar file writes them: each ended by CR LF.
inline std::string crlf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

}  // namespace daybrook
