/*
 * Captures the reusable shape of an event, turns it back into an event on a chosen day, and keeps
 * a list of such shapes that can be searched and stored as JSON. Building from an item records
 * wall-clock minutes, and makeItem reverses that. Reading JSON checks types and integer size but
 * not sensible ranges; makeItem clamps the minutes, so a template may hold out-of-range numbers in
 * between. The list stays newest first because record inserts at the front, and searching and
 * storing keep that order.
 */
#include "ics/EventTemplate.h"

#include <algorithm>
#include <limits>

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <nlohmann/json.hpp>

#include "days/Arithmetic.h"
#include "days/Unicode.h"

namespace daybrook {

namespace {

// A longer stored length ends past any day a file can hold (the end then reads back as no
// end) and would overflow the arithmetic of the end.
constexpr int64_t kLongestMinutes = std::numeric_limits<int64_t>::max() / 120;

// Case-folded, and full- and half-width forms made one: exactly the characters whose
// compatibility decomposition is <wide> or <narrow> are replaced, so accents still count.
std::string caseAndWidthFolded(std::string_view text) {
    icu::UnicodeString folded = toUnicode(text);
    folded.foldCase();
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfkc = icu::Normalizer2::getNFKCInstance(status);
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    // Without the normalizers the search still ignores case, though no longer character width.
    if (U_FAILURE(status)) {
        return toUtf8(folded);
    }
    icu::UnicodeString narrowed;
    // Steps by code point, so a surrogate pair is not split. A full-width "A", already folded to
    // lower case, becomes a plain "a"; a circled digit has another decomposition type and stays
    // itself, which full NFKC normalisation would not allow.
    for (int32_t at = 0; at < folded.length(); at = folded.moveIndex32(at, 1)) {
        const UChar32 c = folded.char32At(at);
        const auto type = u_getIntPropertyValue(c, UCHAR_DECOMPOSITION_TYPE);
        icu::UnicodeString mapped;
        if ((type == U_DT_WIDE || type == U_DT_NARROW) && nfkc->getDecomposition(c, mapped)) {
            mapped.foldCase();
            narrowed += mapped;
        } else {
            narrowed += c;
        }
    }
    // Mapping can leave a letter and its mark apart: half-width katakana "ka" and the voiced mark
    // become two code points that join into "ga" only here. It also lets a title match whether its
    // accents were stored joined or separate.
    const icu::UnicodeString composed = nfc->normalize(narrowed, status);
    return toUtf8(U_SUCCESS(status) ? composed : narrowed);
}

// Decides which older entries record replaces. The same title and times in another colour or place
// count as the same shape here, while operator== tells them apart.
bool sameShape(const EventTemplate& a, const EventTemplate& b) {
    return a.title == b.title && a.isAllDay == b.isAllDay && a.startMinute == b.startMinute &&
           a.durationMinutes == b.durationMinutes && a.calendarID == b.calendarID;
}

}  // namespace

EventTemplate::EventTemplate(std::string title, bool isAllDay, std::optional<int64_t> startMinute,
                             int64_t durationMinutes, std::string calendarID,
                             std::optional<std::string> color, std::string location)
    : title(std::move(title)),
      isAllDay(isAllDay),
      startMinute(startMinute),
      durationMinutes(durationMinutes),
      calendarID(std::move(calendarID)),
      color(std::move(color)),
      location(std::move(location)) {}

EventTemplate::EventTemplate(const CalendarItem& item, std::string calendarID)
    : title(item.title()), calendarID(std::move(calendarID)), location(item.location()) {
    if (item.color()) {
        color = item.color()->name();
    }
    const ItemTime& when = item.when();
    if (const auto* timed = when.timedSpan()) {
        isAllDay = false;
        startMinute = timed->start.minute;
        // Wall-clock difference, not elapsed time, so a change of clocks during the event does not
        // alter the length. From 22:00 to 01:30 the next day is 12600 seconds, or 210 minutes; a
        // part of a minute is dropped.
        const int64_t seconds = timed->end.wallClockSeconds() - timed->start.wallClockSeconds();
        durationMinutes = std::max<int64_t>(0, seconds / 60);
    } else {
        // A time without a timed span is taken to be an all-day range. Both its days count, so the
        // 3rd through the 5th is 3 days, or 4320 minutes.
        const auto* allDay = when.allDayRange();
        isAllDay = true;
        durationMinutes =
            (allDay->through.dayNumber() - allDay->from.dayNumber() + 1) * kMinutesPerDay;
    }
}

CalendarItem EventTemplate::makeItem(const DayKey& day, const ItemZone& zone, Instant now) const {
    std::optional<EventColor> itemColor;
    if (color) {
        itemColor = EventColor(*color);
    }
    // A negative length counts as zero. The upper bound keeps minutes * 60 within half the int64_t
    // range and leaves room for the rounding below.
    const int64_t minutes = std::clamp<int64_t>(durationMinutes, 0, kLongestMinutes);
    // A timed template without a start minute also becomes an all-day event, and a length of zero
    // still fills one day. 1440 minutes give one day, 1441 give two.
    if (isAllDay || !startMinute) {
        // Rounded up: a length just over a day still needs a second day.
        const int64_t days = minutes > 0 ? (minutes + kMinutesPerDay - 1) / kMinutesPerDay : 1;
        // The last day is inclusive, hence one less: 4320 minutes are 3 days and end two days
        // after `day`.
        const DayKey through = days > 1 ? day.adding(days - 1) : day;
        return CalendarItem(title, ItemTime::allDay(day, through), location, "", itemColor, now);
    }
    // A stored start minute may be any integer, so it is held within the day: -5 becomes 0 and
    // 2000 becomes 1439.
    const LocalDateTime start{day, std::clamp<int64_t>(*startMinute, 0, kMinutesPerDay - 1), 0};
    const LocalDateTime end = start.adding(minutes * 60);
    return CalendarItem(title, ItemTime::timed(start, end, zone), location, "", itemColor, now);
}

nlohmann::json EventTemplate::toJSON() const {
    nlohmann::json json = {{"title", title},
                           {"isAllDay", isAllDay},
                           {"durationMinutes", durationMinutes},
                           {"calendarID", calendarID},
                           {"location", location}};
    if (startMinute) {
        json["startMinute"] = *startMinute;
    }
    if (color) {
        json["color"] = *color;
    }
    return json;
}

std::optional<EventTemplate> EventTemplate::fromJSON(const nlohmann::json& json) {
    if (!json.is_object()) {
        return std::nullopt;
    }
    // Points into `json` rather than copying, and gives null for a missing key.
    auto member = [&](const char* key) -> const nlohmann::json* {
        const auto found = json.find(key);
        return found == json.end() ? nullptr : &*found;
    };
    const auto* title = member("title");
    const auto* isAllDay = member("isAllDay");
    const auto* duration = member("durationMinutes");
    const auto* calendarID = member("calendarID");
    const auto* location = member("location");
    // is_number_integer accepts signed and unsigned values but not 30.0, so a length written as a
    // fraction fails the read.
    if (!title || !title->is_string() || !isAllDay || !isAllDay->is_boolean() || !duration ||
        !duration->is_number_integer() || !calendarID || !calendarID->is_string() || !location ||
        !location->is_string()) {
        return std::nullopt;
    }
    EventTemplate result;
    result.title = title->get<std::string>();
    result.isAllDay = isAllDay->get<bool>();
    // Numbers above INT64_MAX are held as unsigned and would turn negative in the conversion
    // below, so they are refused first.
    if (duration->is_number_unsigned() && duration->get<uint64_t>() > uint64_t(INT64_MAX)) {
        return std::nullopt;
    }
    result.durationMinutes = duration->get<int64_t>();
    result.calendarID = calendarID->get<std::string>();
    result.location = location->get<std::string>();
    // A null counts as a missing key, for the colour as well; a value of the wrong type fails the
    // whole read.
    if (const auto* start = member("startMinute"); start && !start->is_null()) {
        if (!start->is_number_integer() ||
            (start->is_number_unsigned() && start->get<uint64_t>() > uint64_t(INT64_MAX))) {
            return std::nullopt;
        }
        result.startMinute = start->get<int64_t>();
    }
    if (const auto* color = member("color"); color && !color->is_null()) {
        if (!color->is_string()) {
            return std::nullopt;
        }
        result.color = color->get<std::string>();
    }
    return result;
}

RecentTemplates::RecentTemplates(std::vector<EventTemplate> items) : items_(std::move(items)) {
    // Keeps the front of the list, which holds the newest entries.
    if (items_.size() > limit) {
        items_.resize(limit);
    }
}

void RecentTemplates::record(EventTemplate item) {
    // Older matches go before the insert, so saving the same shape again moves it to the front
    // instead of listing it twice. `item` is a copy of its own, so the erase cannot disturb it.
    std::erase_if(items_, [&](const EventTemplate& old) { return sameShape(old, item); });
    items_.insert(items_.begin(), std::move(item));
    // Also shortens a longer list read from JSON: 25 stored entries become 20 at the next record.
    if (items_.size() > limit) {
        items_.resize(limit);
    }
}

void RecentTemplates::remove(const EventTemplate& item) {
    std::erase(items_, item);
}

std::vector<EventTemplate> RecentTemplates::matching(std::string_view text) const {
    // Query and titles must go through the same folding, or equal text could differ in bytes. A
    // blank query returns the whole list.
    const std::string query = caseAndWidthFolded(trimmedBlanks(text));
    if (query.empty()) {
        return items_;
    }
    std::vector<EventTemplate> result;
    for (const EventTemplate& item : items_) {
        // Searches anywhere in the title, not just at its start. Accents count, so "cafe" does not
        // find "Café".
        if (caseAndWidthFolded(item.title).find(query) != std::string::npos) {
            result.push_back(item);
        }
    }
    return result;
}

nlohmann::json RecentTemplates::toJSON() const {
    nlohmann::json items = nlohmann::json::array();
    for (const EventTemplate& item : items_) {
        items.push_back(item.toJSON());
    }
    return {{"items", std::move(items)}};
}

std::optional<RecentTemplates> RecentTemplates::fromJSON(const nlohmann::json& json) {
    if (!json.is_object()) {
        return std::nullopt;
    }
    const auto found = json.find("items");
    if (found == json.end() || !found->is_array()) {
        return std::nullopt;
    }
    RecentTemplates result;
    for (const nlohmann::json& element : *found) {
        auto item = EventTemplate::fromJSON(element);
        if (!item) {
            // One bad element fails the whole list, so a partly read list is never returned.
            return std::nullopt;
        }
        // Filled directly and not through the constructor, which would cut the list to the limit.
        result.items_.push_back(std::move(*item));
    }
    return result;
}

}  // namespace daybrook

std::size_t std::hash<daybrook::EventTemplate>::operator()(
    const daybrook::EventTemplate& item) const noexcept {
    std::size_t seed = std::hash<std::string>()(item.title);
    // Mixes in the running seed, so the order of the calls below affects the result. Only fields
    // that operator== compares may be added, or equal templates could hash differently.
    auto combine = [&seed](std::size_t value) {
        seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    };
    combine(std::hash<bool>()(item.isAllDay));
    // An absent value adds 0; if a present one hashes to 0 as well, operator== still separates the
    // two.
    combine(item.startMinute ? std::hash<int64_t>()(*item.startMinute) : 0);
    combine(std::hash<int64_t>()(item.durationMinutes));
    combine(std::hash<std::string>()(item.calendarID));
    combine(item.color ? std::hash<std::string>()(*item.color) : 0);
    combine(std::hash<std::string>()(item.location));
    return seed;
}
