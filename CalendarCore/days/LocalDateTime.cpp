#include "days/LocalDateTime.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <unordered_map>

#include "days/Unicode.h"

namespace daybrook {

namespace {

std::string twoDigits(int64_t value) {
    return value < 10 && value >= 0 ? "0" + std::to_string(value) : std::to_string(value);
}

}  // namespace

// A Gregorian calendar reads an instant by adding the zone's offset at that instant and
// splitting the local seconds into days; doing that directly with civil day numbers gives
// the same fields without building a calendar for every call.
LocalDateTime::LocalDateTime(Instant at, const Zone& zone) {
    // Far beyond any calendar date; keeps the conversion to an integer defined.
    constexpr double kWidestSeconds = 1e15;
    const double seconds = std::isnan(at) ? 0 : std::floor(at / kMillisecondsPerSecond);
    const auto utcSeconds =
        static_cast<int64_t>(std::clamp(seconds, -kWidestSeconds, kWidestSeconds));
    const int64_t localSeconds = utcSeconds + zone.offsetSeconds(at);
    const int64_t dayNumber = floorDivide(localSeconds, kSecondsPerDay);
    const int64_t secondOfDay = localSeconds - dayNumber * kSecondsPerDay;
    day = DayKey::fromDayNumber(dayNumber);
    minute = secondOfDay / 60;
    second = secondOfDay % 60;
}

ZoneMoment LocalDateTime::resolve(const Zone& zone) const {
    const ZoneMoment moment = ZoneMoment::resolve(day, minute, zone);
    const Instant seconds = static_cast<Instant>(second) * kMillisecondsPerSecond;
    if (const auto* single = std::get_if<ZoneMoment::Single>(&moment.value())) {
        return ZoneMoment::single(single->instant + seconds);
    }
    if (const auto* repeated = std::get_if<ZoneMoment::Repeated>(&moment.value())) {
        return ZoneMoment::repeated(repeated->first + seconds, repeated->second + seconds);
    }
    return moment;
}

Instant LocalDateTime::date(const Zone& zone) const {
    if (const std::optional<Instant> first = resolve(zone).firstInstant()) {
        return *first;
    }
    const int64_t naiveSeconds = day.dayNumber() * kSecondsPerDay + minute * 60 + second;
    const Instant naive = static_cast<Instant>(naiveSeconds) * kMillisecondsPerSecond;
    int32_t smallestOffset = zone.offsetSeconds(naive);
    for (const Instant probe : {naive - kMillisecondsPerDay, naive + kMillisecondsPerDay}) {
        smallestOffset = std::min(smallestOffset, zone.offsetSeconds(probe));
    }
    return naive - smallestOffset * kMillisecondsPerSecond;
}

LocalDateTime LocalDateTime::adding(int64_t seconds) const {
    const int64_t total = minute * 60 + second + seconds;
    const int64_t wholeDays = floorDivide(total, kSecondsPerDay);
    const int64_t rest = total - wholeDays * kSecondsPerDay;
    LocalDateTime later = *this;
    if (wholeDays != 0) {
        later.day = DayKey::fromDayNumber(day.dayNumber() + wholeDays);
    }
    later.minute = rest / 60;
    later.second = rest % 60;
    return later;
}

std::string LocalDateTime::description() const {
    return day.description() + " " + twoDigits(minute / 60) + ":" + twoDigits(minute % 60) + ":" +
           twoDigits(second);
}

struct ItemZone::Resolution {
    explicit Resolution(std::string tzid, std::optional<Zone> definition = std::nullopt)
        : tzid(std::move(tzid)), definition(std::move(definition)) {}
    const std::string tzid;
    const std::optional<Zone> definition;
    std::once_flag once;
    std::optional<Zone> zone;
};

ItemZone::ItemZone(Kind kind, std::string tzid) : kind_(kind) {
    if (kind != Kind::named) {
        return;
    }
    // One resolution per TZID text for the whole program: a calendar names a few zones over
    // thousands of events, and a resolution apiece would cost more than the rest of their
    // times. Past the bound (a file naming zones without end) each zone resolves alone.
    constexpr std::size_t kSharedLimit = 256;
    static std::mutex guard;
    static std::unordered_map<std::string, std::shared_ptr<Resolution>> shared;
    const std::lock_guard lock(guard);
    if (const auto found = shared.find(tzid); found != shared.end()) {
        resolution_ = found->second;
        return;
    }
    resolution_ = std::make_shared<Resolution>(tzid);
    if (shared.size() < kSharedLimit) {
        shared.emplace(std::move(tzid), resolution_);
    }
}

// Not shared by TZID text: the same display name may stand for different zones in
// different files. The events of one file share the one zone made from its definition.
ItemZone ItemZone::defined(std::string tzid, Zone definition) {
    ItemZone zone;
    zone.kind_ = Kind::named;
    zone.resolution_ = std::make_shared<Resolution>(std::move(tzid), std::move(definition));
    return zone;
}

const std::string& ItemZone::tzid() const {
    static const std::string none;
    return resolution_ ? resolution_->tzid : none;
}

Zone ItemZone::timeZone(const Zone& fallback) const {
    switch (kind_) {
        case Kind::floating:
            return fallback;
        case Kind::utc:
            return Zone::gmt();
        case Kind::named:
            return resolved().value_or(fallback);
    }
    return fallback;
}

std::optional<Zone> ItemZone::resolved() const {
    if (kind_ != Kind::named || !resolution_) {  // not named, or moved from
        return std::nullopt;
    }
    std::call_once(resolution_->once, [this] {
        resolution_->zone = timeZone(resolution_->tzid);
        if (!resolution_->zone) {
            resolution_->zone = resolution_->definition;
        }
    });
    return resolution_->zone;
}

bool ItemZone::hasDefinition() const {
    return resolution_ && resolution_->definition;
}

namespace {

std::string joinedFrom(const std::vector<std::string_view>& pieces, std::size_t from,
                       char separator) {
    std::string text;
    for (std::size_t i = from; i < pieces.size(); ++i) {
        if (i > from) {
            text += separator;
        }
        text += pieces[i];
    }
    return text;
}

// A zone named under a vendor's prefix, as programs built on libical write them
// ("/freeassociation.sourceforge.net/Tzfile/Asia/Tokyo", "/freeassociation.sourceforge.net/UTC"):
// the longest tail of up to three parts that the zone database knows, never the prefix's first
// part. A name that does not start with a slash needs a tail of two parts at least, so that a
// word before a single zone name ("Custom/UTC") is not taken for a prefix.
std::optional<Zone> zoneUnderPathPrefix(std::string_view text) {
    const std::vector<std::string_view> pieces = nonEmptyPieces(text, '/');
    const std::size_t shortestTail = text.starts_with('/') ? 1 : 2;
    for (std::size_t tail = 3; tail >= shortestTail; --tail) {
        if (pieces.size() <= tail) {
            continue;
        }
        if (auto zone = Zone::named(joinedFrom(pieces, pieces.size() - tail, '/'))) {
            return zone;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<Zone> ItemZone::timeZone(std::string_view tzid) {
    // Blanks and tabs only: a line break inside a TZID is not trimmed away.
    const std::string trimmed = trimmedBlanks(tzid);
    if (auto zone = Zone::named(trimmed)) {
        return zone;
    }
    const auto& aliases = windowsZoneAliases();
    if (auto alias = aliases.find(lowercased(trimmed)); alias != aliases.end()) {
        return Zone::named(alias->second);
    }
    return zoneUnderPathPrefix(trimmed);
}

const std::vector<std::pair<std::string_view, std::string_view>>& ItemZone::windowsZoneNames() {
    static const std::vector<std::pair<std::string_view, std::string_view>> names = {
        {"Tokyo Standard Time", "Asia/Tokyo"},
        {"Korea Standard Time", "Asia/Seoul"},
        {"China Standard Time", "Asia/Shanghai"},
        {"Taipei Standard Time", "Asia/Taipei"},
        {"Singapore Standard Time", "Asia/Singapore"},
        {"SE Asia Standard Time", "Asia/Bangkok"},
        {"India Standard Time", "Asia/Kolkata"},
        {"Arabian Standard Time", "Asia/Dubai"},
        {"Israel Standard Time", "Asia/Jerusalem"},
        {"AUS Eastern Standard Time", "Australia/Sydney"},
        {"E. Australia Standard Time", "Australia/Brisbane"},
        {"Cen. Australia Standard Time", "Australia/Adelaide"},
        {"W. Australia Standard Time", "Australia/Perth"},
        {"New Zealand Standard Time", "Pacific/Auckland"},
        {"Hawaiian Standard Time", "Pacific/Honolulu"},
        {"Alaskan Standard Time", "America/Anchorage"},
        {"Pacific Standard Time", "America/Los_Angeles"},
        {"Mountain Standard Time", "America/Denver"},
        {"US Mountain Standard Time", "America/Phoenix"},
        {"Central Standard Time", "America/Chicago"},
        {"Central Standard Time (Mexico)", "America/Mexico_City"},
        {"Canada Central Standard Time", "America/Regina"},
        {"Eastern Standard Time", "America/New_York"},
        {"Atlantic Standard Time", "America/Halifax"},
        {"SA Pacific Standard Time", "America/Bogota"},
        {"E. South America Standard Time", "America/Sao_Paulo"},
        {"GMT Standard Time", "Europe/London"},
        {"Greenwich Standard Time", "Atlantic/Reykjavik"},
        {"W. Europe Standard Time", "Europe/Berlin"},
        {"Romance Standard Time", "Europe/Paris"},
        {"Central Europe Standard Time", "Europe/Budapest"},
        {"Central European Standard Time", "Europe/Warsaw"},
        {"GTB Standard Time", "Europe/Bucharest"},
        {"FLE Standard Time", "Europe/Helsinki"},
        {"Russian Standard Time", "Europe/Moscow"},
        {"South Africa Standard Time", "Africa/Johannesburg"},
        {"Egypt Standard Time", "Africa/Cairo"},
        {"UTC", "UTC"},
        {"Coordinated Universal Time", "UTC"},
    };
    return names;
}

const std::unordered_map<std::string, std::string>& ItemZone::windowsZoneAliases() {
    static const std::unordered_map<std::string, std::string> aliases = [] {
        std::unordered_map<std::string, std::string> table;
        for (const auto& [windowsName, identifier] : windowsZoneNames()) {
            table.emplace(lowercased(windowsName), std::string(identifier));
        }
        return table;
    }();
    return aliases;
}

DayKey ItemTime::firstDay() const {
    if (const AllDay* range = allDayRange()) {
        return range->from;
    }
    return timedSpan()->start.day;
}

DayKey ItemTime::lastDay() const {
    if (const AllDay* range = allDayRange()) {
        return std::max(range->from, range->through);
    }
    const Timed& span = *timedSpan();
    return span.end > span.start ? span.end.adding(-1).day : span.start.day;
}

}  // namespace daybrook

std::size_t std::hash<daybrook::LocalDateTime>::operator()(
    const daybrook::LocalDateTime& time) const noexcept {
    std::size_t seed = std::hash<daybrook::DayKey>()(time.day);
    seed = daybrook::hashCombined(seed, std::hash<int64_t>()(time.minute));
    return daybrook::hashCombined(seed, std::hash<int64_t>()(time.second));
}

std::size_t std::hash<daybrook::ItemZone>::operator()(
    const daybrook::ItemZone& zone) const noexcept {
    return daybrook::hashCombined(static_cast<std::size_t>(zone.kind()),
                                  std::hash<std::string>()(zone.tzid()));
}

std::size_t std::hash<daybrook::ItemTime>::operator()(
    const daybrook::ItemTime& time) const noexcept {
    if (const auto* range = time.allDayRange()) {
        return daybrook::hashCombined(std::hash<daybrook::DayKey>()(range->from),
                                      std::hash<daybrook::DayKey>()(range->through));
    }
    const auto& span = *time.timedSpan();
    std::size_t seed = daybrook::hashCombined(1, std::hash<daybrook::LocalDateTime>()(span.start));
    seed = daybrook::hashCombined(seed, std::hash<daybrook::LocalDateTime>()(span.end));
    seed = daybrook::hashCombined(seed, std::hash<int32_t>()(span.exactSeconds));
    return daybrook::hashCombined(seed, std::hash<daybrook::ItemZone>()(span.zone));
}
