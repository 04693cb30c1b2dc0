#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <variant>

#include "ics/ICSImport.h"

namespace daybrook {

// A parsed calendar file waiting for the user to choose where its events go.
struct PendingImport {
    // The chosen file's name with its extension.
    std::string fileName;
    ICSImport parsed;

    // Only the file name and the events count: the name, colour and counts follow from them.
    bool operator==(const PendingImport& other) const {
        return fileName == other.fileName && parsed.items == other.parsed.items;
    }
};

// Where an import goes: a new application calendar made for it, an application calendar
// ("app:" identifier) or a device calendar ("ek:" identifier).
class ImportDestination {
public:
    enum class Kind { newCalendar = 0, appCalendar = 1, deviceCalendar = 2 };

    static ImportDestination newCalendar() { return ImportDestination(Kind::newCalendar, {}); }
    static ImportDestination appCalendar(std::string id) {
        return ImportDestination(Kind::appCalendar, std::move(id));
    }
    static ImportDestination deviceCalendar(std::string id) {
        return ImportDestination(Kind::deviceCalendar, std::move(id));
    }

    Kind kind() const { return kind_; }
    // The calendar identifier; empty for a new calendar.
    const std::string& calendarID() const { return calendarID_; }

    bool operator==(const ImportDestination&) const = default;

private:
    ImportDestination(Kind kind, std::string id) : kind_(kind), calendarID_(std::move(id)) {}

    Kind kind_;
    std::string calendarID_;
};

// The name a new calendar takes from a file name: without its last extension.
std::string calendarNameOfFile(const std::string& fileName);

}  // namespace daybrook

template <>
struct std::hash<daybrook::ImportDestination> {
    std::size_t operator()(const daybrook::ImportDestination& destination) const noexcept;
};
