#include "events/CalendarImport.h"

namespace daybrook {

std::string calendarNameOfFile(const std::string& fileName) {
    // Only the part after the last dot goes; a leading dot names a hidden file, no extension.
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string::npos || dot == 0) {
        return fileName;
    }
    return fileName.substr(0, dot);
}

}  // namespace daybrook

std::size_t std::hash<daybrook::ImportDestination>::operator()(
    const daybrook::ImportDestination& destination) const noexcept {
    std::size_t seed = static_cast<std::size_t>(destination.kind());
    if (destination.kind() != daybrook::ImportDestination::Kind::newCalendar) {
        seed = seed * 31 + std::hash<std::string>()(destination.calendarID());
    }
    return seed;
}
