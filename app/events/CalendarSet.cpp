/*
 * Turns the list of calendar sets into JSON bytes and back, and puts identifiers in plain text
 * order. Decoding is all or nothing: decodeSet() checks one object, and a single failure there
 * makes decodeCalendarSets() give no list at all. An empty list is written as [] and comes back as
 * an empty list, which differs from the nothing given for unreadable data.
 */
#include "events/CalendarSet.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "events/TextOrder.h"

namespace daybrook {

namespace {

std::optional<CalendarSet> decodeSet(const nlohmann::json& json) {
    if (!json.is_object()) {
        return std::nullopt;
    }
    const auto id = json.find("id");
    const auto name = json.find("name");
    const auto hidden = json.find("hidden");
    if (id == json.end() || !id->is_string() || name == json.end() || !name->is_string() ||
        hidden == json.end() || !hidden->is_array()) {
        return std::nullopt;
    }
    CalendarSet set{id->get<std::string>(), name->get<std::string>(), {}};
    for (const nlohmann::json& identifier : *hidden) {
        if (!identifier.is_string()) {
            return std::nullopt;
        }
        set.hidden.push_back(identifier.get<std::string>());
    }
    return set;
}

}  // namespace

QByteArray encodeCalendarSets(const std::vector<CalendarSet>& sets) {
    nlohmann::json array = nlohmann::json::array();
    for (const CalendarSet& set : sets) {
        // Each inner pair starts with a text, which makes the library build an object and not an
        // array of arrays.
        array.push_back({{"id", set.id}, {"name", set.name}, {"hidden", set.hidden}});
    }
    // Texts that are not UTF-8 are written replaced rather than failing the whole list.
    const std::string text = array.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return QByteArray::fromStdString(text);
}

std::optional<std::vector<CalendarSet>> decodeCalendarSets(const QByteArray& data) {
    // Exceptions are turned off, so malformed or empty data gives a discarded value instead of
    // throwing.
    const nlohmann::json json =
        nlohmann::json::parse(data.constBegin(), data.constEnd(), nullptr, false);
    if (json.is_discarded() || !json.is_array()) {
        return std::nullopt;
    }
    std::vector<CalendarSet> sets;
    for (const nlohmann::json& element : json) {
        std::optional<CalendarSet> set = decodeSet(element);
        if (!set) {
            return std::nullopt;
        }
        sets.push_back(std::move(*set));
    }
    return sets;
}

std::vector<std::string> plainTextSorted(const std::set<std::string>& identifiers) {
    std::vector<std::string> sorted(identifiers.begin(), identifiers.end());
    // The stable sort keeps the set's own order between identifiers that plainTextLess() ranks
    // equal.
    std::stable_sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
        return plainTextLess(a, b);
    });
    return sorted;
}

}  // namespace daybrook
