#include "ics/ICSPropertyName.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <type_traits>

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

// Every name of a file is looked up here as it is read, so a name is taken as two words of
// eight bytes, upper-cased a word at a time, and found in a small open hash by one comparison
// of those words: no known name is longer than sixteen bytes.
constexpr std::size_t kWordBytes = 8;
constexpr std::size_t kLongestName = 2 * kWordBytes;
constexpr uint64_t kOnes = 0x0101010101010101ull;

struct NameWords {
    uint64_t first = 0;
    uint64_t second = 0;
    std::size_t size = 0;
    bool operator==(const NameWords&) const = default;
};

// The bytes of the word in memory order, the rest zero.
constexpr uint64_t wordOf(std::string_view bytes) {
    uint64_t word = 0;
    if (std::is_constant_evaluated()) {
        for (std::size_t at = 0; at < bytes.size(); ++at) {
            word |= uint64_t(static_cast<unsigned char>(bytes[at])) << (8 * at);
        }
    } else {
        std::memcpy(&word, bytes.data(), bytes.size());
    }
    return word;
}

// a-z made A-Z in every byte; every other byte, those beyond ASCII too, stays as it is.
constexpr uint64_t upperCased(uint64_t word) {
    const uint64_t atLeastA = word + (0x80 - 'a') * kOnes;
    const uint64_t aboveZ = word + (0x80 - 'z' - 1) * kOnes;
    const uint64_t lowerCase = (atLeastA ^ aboveZ) & ~word & 0x80 * kOnes;
    return word - (lowerCase >> 2);
}

constexpr NameWords wordsOf(std::string_view name) {
    const std::size_t split = name.size() < kWordBytes ? name.size() : kWordBytes;
    return {upperCased(wordOf(name.substr(0, split))), upperCased(wordOf(name.substr(split))),
            name.size()};
}

constexpr std::size_t kSlotCount = 256;

constexpr std::size_t slotOf(const NameWords& words) {
    const uint64_t mixed =
        (words.first ^ (words.second * 0x9E3779B97F4A7C15ull) ^ words.size) * 0xBF58476D1CE4E5B9ull;
    return static_cast<std::size_t>(mixed >> 56) % kSlotCount;
}

struct Slot {
    NameWords words;
    uint8_t name = 0;
};

constexpr std::array<Slot, kSlotCount> kSlots = [] {
    std::array<Slot, kSlotCount> slots{};
    for (std::size_t known = 1; known < kNameCount; ++known) {
        const NameWords words = wordsOf(kNameTexts[known]);
        std::size_t slot = slotOf(words);
        while (slots[slot].name != 0) {
            slot = (slot + 1) % kSlotCount;
        }
        slots[slot] = {words, static_cast<uint8_t>(known)};
    }
    return slots;
}();

}  // namespace

ICSPropertyName propertyNameOf(std::string_view name) {
    if (name.empty() || name.size() > kLongestName) {
        return other;
    }
    const NameWords words = wordsOf(name);
    for (std::size_t slot = slotOf(words); kSlots[slot].name != 0; slot = (slot + 1) % kSlotCount) {
        if (kSlots[slot].words == words) {
            return static_cast<ICSPropertyName>(kSlots[slot].name);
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
