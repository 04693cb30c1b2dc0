/*
 * Keeps flagged days in an ordered set and converts them to and from JSON text. The set supplies
 * the ascending order of the stored list and the binary search behind range tests. Decoding checks
 * every element before it builds a store, while the editing methods report what changed from the
 * set's own results.
 */
#include "days/FlagStore.h"

#include "days/JSONValue.h"

namespace daybrook {

FlagStore FlagStore::decoding(std::string_view bytes) {
    const std::optional<JSONValue> decoded = JSONValue::decode(bytes);
    if (!decoded) {
        return {};
    }
    const JSONValue* version = (*decoded)["version"];
    const JSONValue* list = (*decoded)["days"];
    // Any integer version is accepted; its value is not compared with 1.
    if (version == nullptr || !version->integer() || list == nullptr || list->array() == nullptr) {
        return {};
    }
    std::set<DayKey> days;
    for (const JSONValue& element : *list->array()) {
        const std::optional<DayKey> day =
            element.string() ? DayKey::parse(*element.string()) : std::nullopt;
        if (!day) {
            return {};
        }
        // A day listed twice collapses into one.
        days.insert(*day);
    }
    return FlagStore(std::move(days));
}

std::optional<std::string> FlagStore::encoded() const {
    JSONValue::Array list;
    list.reserve(days_.size());
    for (const DayKey& day : days_) {
        list.emplace_back(day.description());
    }
    const JSONValue stored(JSONValue::Object{{"days", std::move(list)}, {"version", 1}});
    return stored.encoded(JSONValue::Style::compact);
}

bool FlagStore::containsAny(const DayKey& from, const DayKey& through) const {
    // The earliest flagged day not before `from` decides alone: if it lies past `through`, so do
    // all later ones. A reversed range gives false.
    const auto first = days_.lower_bound(from);
    return first != days_.end() && !(through < *first);
}

bool FlagStore::toggle(const DayKey& day) {
    if (days_.erase(day) > 0) {
        return false;
    }
    days_.insert(day);
    return true;
}

std::size_t FlagStore::insert(const std::vector<DayKey>& days) {
    std::size_t added = 0;
    for (const DayKey& day : days) {
        // A day repeated in the list counts once, since its second insertion finds it present.
        added += days_.insert(day).second ? 1 : 0;
    }
    return added;
}

std::size_t FlagStore::remove(const std::vector<DayKey>& days) {
    std::size_t removed = 0;
    for (const DayKey& day : days) {
        removed += days_.erase(day);
    }
    return removed;
}

}  // namespace daybrook
