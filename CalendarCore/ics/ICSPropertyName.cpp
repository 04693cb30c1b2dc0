#include "ics/ICSPropertyName.h"

#include <array>
#include <cstddef>

namespace daybrook {

namespace {

using enum ICSPropertyName;

constexpr std::size_t kNameCount = static_cast<std::size_t>(version) + 1;

// In the order of the enumeration.
constexpr std::array<std::string_view, kNameCount> kNameTexts = {
    "",
    "ACTION",
    "ATTACH",
    "ATTENDEE",
    "CALSCALE",
    "CATEGORIES",
    "CLASS",
    "COLOR",
    "COMMENT",
    "COMPLETED",
    "CONFERENCE",
    "CONTACT",
    "CREATED",
    "DESCRIPTION",
    "DTEND",
    "DTSTAMP",
    "DTSTART",
    "DUE",
    "DURATION",
    "EXDATE",
    "EXRULE",
    "FREEBUSY",
    "GEO",
    "IMAGE",
    "LAST-MODIFIED",
    "LOCATION",
    "METHOD",
    "NAME",
    "ORGANIZER",
    "PERCENT-COMPLETE",
    "PRIORITY",
    "PRODID",
    "RDATE",
    "RECURRENCE-ID",
    "REFRESH-INTERVAL",
    "RELATED-TO",
    "REPEAT",
    "REQUEST-STATUS",
    "RESOURCES",
    "RRULE",
    "SEQUENCE",
    "SOURCE",
    "STATUS",
    "SUMMARY",
    "TRANSP",
    "TRIGGER",
    "TZID",
    "TZNAME",
    "TZOFFSETFROM",
    "TZOFFSETTO",
    "TZURL",
    "UID",
    "URL",
    "VERSION",
};

constexpr std::size_t kLongestName = [] {
    std::size_t longest = 0;
    for (const std::string_view text : kNameTexts) {
        longest = text.size() > longest ? text.size() : longest;
    }
    return longest;
}();

constexpr char upperCase(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Every name of a file is looked up here as it is read, so the table is a small open hash
// keyed by the upper-cased bytes: one hash and one comparison for most names.
constexpr std::size_t kSlotCount = 256;

constexpr std::size_t slotOf(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash = (hash ^ static_cast<unsigned char>(upperCase(c))) * 16777619u;
    }
    return hash % kSlotCount;
}

constexpr std::array<uint8_t, kSlotCount> kSlots = [] {
    std::array<uint8_t, kSlotCount> slots{};
    for (std::size_t known = 1; known < kNameCount; ++known) {
        std::size_t slot = slotOf(kNameTexts[known]);
        while (slots[slot] != 0) {
            slot = (slot + 1) % kSlotCount;
        }
        slots[slot] = static_cast<uint8_t>(known);
    }
    return slots;
}();

bool equalsUpperCased(std::string_view name, std::string_view upper) {
    if (name.size() != upper.size()) {
        return false;
    }
    for (std::size_t at = 0; at < name.size(); ++at) {
        if (upperCase(name[at]) != upper[at]) {
            return false;
        }
    }
    return true;
}

}  // namespace

ICSPropertyName propertyNameOf(std::string_view name) {
    if (name.empty() || name.size() > kLongestName) {
        return other;
    }
    for (std::size_t slot = slotOf(name); kSlots[slot] != 0; slot = (slot + 1) % kSlotCount) {
        if (equalsUpperCased(name, kNameTexts[kSlots[slot]])) {
            return static_cast<ICSPropertyName>(kSlots[slot]);
        }
    }
    return other;
}

std::string_view propertyNameText(ICSPropertyName name) {
    const auto index = static_cast<std::size_t>(name);
    return index < kNameCount ? kNameTexts[index] : std::string_view();
}

ICSPropertyKey::ICSPropertyKey(std::string_view text) : known_(other), text_(text) {
    const ICSPropertyName read = propertyNameOf(text);
    if (propertyNameText(read) == text) {
        known_ = read;
    }
}

}  // namespace daybrook
