#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QByteArray>

namespace daybrook {

// One named choice of hidden calendars, kept so the calendar display menu can switch to it.
struct CalendarSet {
    // A random UUID in upper case, made when the set is first saved.
    std::string id;
    std::string name;
    // Calendar identifiers in plain text order.
    std::vector<std::string> hidden;

    std::set<std::string> hiddenSet() const { return {hidden.begin(), hidden.end()}; }

    bool operator==(const CalendarSet&) const = default;
};

// The stored form: a JSON array of objects with "id", "name" and "hidden", in list order.
QByteArray encodeCalendarSets(const std::vector<CalendarSet>& sets);
// Nothing unless the data is such an array and every object has all three keys with values
// of their types; other keys are ignored.
std::optional<std::vector<CalendarSet>> decodeCalendarSets(const QByteArray& data);

// The identifiers in ascending plain text order (character by character, not the locale's).
std::vector<std::string> plainTextSorted(const std::set<std::string>& identifiers);

}  // namespace daybrook
