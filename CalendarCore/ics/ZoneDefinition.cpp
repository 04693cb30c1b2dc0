/*
 * Moves time zone rules between the zone database and VTIMEZONE components. One path gathers the
 * TZIDs an item writes its times under, has ICU write a definition for a TZID and parses that text
 * back into a component. The other reduces a file's definition to plain lines ICU can read and
 * builds a zone from them. Between the two, a stored definition is compared with a freshly made
 * one to decide whether it must be replaced. Nothing is kept between calls, and a definition that
 * cannot be made or read comes back as an empty optional.
 */
#include "ics/ZoneDefinition.h"

#include <algorithm>
#include <array>
#include <memory>

#include <unicode/unistr.h>
#include <unicode/vtzone.h>

#include "days/Zone.h"
#include "ics/ICSDateValue.h"

namespace daybrook {

namespace {

// The pointer leads into the property's own parameters, so it lasts no longer than they do. A TZID
// parameter without a value counts as none.
const ICSParameter* tzidParameter(const ICSProperty& property) {
    const auto found =
        std::find_if(property.parameters.begin(), property.parameters.end(),
                     [](const ICSParameter& parameter) { return parameter.name == "TZID"; });
    return found == property.parameters.end() || found->values.empty() ? nullptr : &*found;
}

void addNamedZones(const ICSComponent& component, std::map<std::string, Instant>& zones) {
    for (const ICSProperty& property : component.properties()) {
        if (!tzidParameter(property)) {
            continue;
        }
        // One property can list several times, as EXDATE does, so each piece is parsed on its own
        // under the shared parameters.
        for (const std::string_view piece : nonEmptyPieces(property.value, ',')) {
            const std::optional<ICSDateValue> value =
                ICSDateValue::parse(piece, property.parameters);
            const ICSDateValue::DateTime* time = value ? value->asDateTime() : nullptr;
            // All-day, UTC and floating values need no definition, even on a property that carries
            // a TZID.
            if (!time || time->zone.kind() != ItemZone::Kind::named) {
                continue;
            }
            const std::optional<Zone> zone = ItemZone::timeZone(time->zone.tzid());
            if (!zone) {
                continue;
            }
            const Instant at = time->time.date(*zone);
            // emplace leaves an existing entry alone and hands it back, so a TZID met again only
            // moves its instant earlier: 5000 followed by 3000 ends as 3000.
            const auto [found, added] = zones.emplace(time->zone.tzid(), at);
            if (!added) {
                found->second = std::min(found->second, at);
            }
        }
    }
}

// The properties ICU reads from an observance; it knows them only by their exact upper-case
// name without parameters, and skips any other spelling without a word.
constexpr std::array<std::string_view, 6> kObservanceProperties = {
    "DTSTART", "TZOFFSETFROM", "TZOFFSETTO", "RRULE", "RDATE", "TZNAME"};

// Counting exactly one of each also refuses duplicates, where it would be unclear which value
// holds.
bool isWholeObservance(const ICSComponent& observance) {
    for (const std::string_view required : {"DTSTART", "TZOFFSETFROM", "TZOFFSETTO"}) {
        if (observance.properties(required).size() != 1) {
            return false;
        }
    }
    for (const ICSProperty& property : observance.properties()) {
        const bool read = std::find(kObservanceProperties.begin(), kObservanceProperties.end(),
                                    property.name) != kObservanceProperties.end();
        // TZNAME may keep parameters such as LANGUAGE, since it gives neither a time nor an
        // offset; a TZID or VALUE on DTSTART would change its meaning once the parameters are left
        // out.
        if (read && property.name != "TZNAME" && !property.parameters.empty()) {
            return false;
        }
    }
    return observance.components().empty();
}

// The definition as ICU reads it: each observance's properties it knows, one plain line each.
// Anything it would skip or misread has been refused before.
std::optional<std::string> observancesText(const ICSComponent& definition,
                                           const std::string& tzid) {
    const std::vector<const ICSComponent*> observances = definition.components();
    if (observances.empty()) {
        return std::nullopt;
    }
    std::vector<std::string> lines = {"BEGIN:VTIMEZONE", "TZID:" + tzid};
    for (const ICSComponent* observance : observances) {
        // One unfit observance refuses the whole definition, because leaving it out would yield a
        // zone with wrong offsets for part of the year.
        if ((observance->name != "STANDARD" && observance->name != "DAYLIGHT") ||
            !isWholeObservance(*observance)) {
            return std::nullopt;
        }
        lines.push_back("BEGIN:" + observance->name);
        for (const ICSProperty& property : observance->properties()) {
            if (std::find(kObservanceProperties.begin(), kObservanceProperties.end(),
                          property.name) != kObservanceProperties.end()) {
                lines.push_back(property.name + ":" + property.value);
            }
        }
        lines.push_back("END:" + observance->name);
    }
    lines.emplace_back("END:VTIMEZONE");
    return ICSText::data(lines);
}

// "+HHMM" or "-HHMMSS" as seconds east of UTC.
std::optional<int64_t> offsetSeconds(std::string_view text) {
    // The length is tested first, so an empty text never reaches text[0].
    if ((text.size() != 5 && text.size() != 7) || (text[0] != '+' && text[0] != '-') ||
        !std::all_of(text.begin() + 1, text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    const auto digits = [&text](std::size_t at) {
        return (text[at] - '0') * 10 + (text[at + 1] - '0');
    };
    // "-0530" gives 5 * 3600 + 30 * 60 = 19800, returned as -19800; the sign applies to the whole
    // sum, not to the hours alone.
    const int64_t seconds = digits(1) * 3600 + digits(3) * 60 + (text.size() == 7 ? digits(5) : 0);
    return text[0] == '-' ? -seconds : seconds;
}

}  // namespace

std::map<std::string, Instant> ZoneDefinition::namedZones(const CalendarItem& item) {
    std::map<std::string, Instant> zones;
    addNamedZones(item.component(), zones);
    // Overrides add to the same map, so one moved ahead of the series can set the earliest
    // instant.
    for (const CalendarItem& override : item.overrides()) {
        addNamedZones(override.component(), zones);
    }
    return zones;
}

std::optional<ICSComponent> ZoneDefinition::make(const std::string& tzid, Instant from) {
    const std::optional<Zone> zone = ItemZone::timeZone(tzid);
    if (!zone) {
        return std::nullopt;
    }
    // ICU can write out rules only for zones that expose their transitions, which is what
    // BasicTimeZone stands for.
    const auto* basic = dynamic_cast<const icu::BasicTimeZone*>(&zone->icuZone());
    if (!basic) {
        return std::nullopt;
    }
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::VTimeZone> rules(
        icu::VTimeZone::createVTimeZoneFromBasicTimeZone(*basic, status));
    if (!rules || U_FAILURE(status)) {
        return std::nullopt;
    }
    // Written from just before the change in force at `from`, so that the first observance
    // begins no later than the first time it serves.
    const Instant changeInForce = zone->previousTransition(from + 1).value_or(from);
    icu::UnicodeString text;
    // Where no earlier change exists, `from` itself takes its place, so the text still covers that
    // instant.
    rules->write(changeInForce - 1, text, status);
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    std::string bytes;
    text.toUTF8String(bytes);
    auto parsed = ICSComponent::parseOwned(std::move(bytes));
    if (!parsed || parsed->components.size() != 1 ||
        parsed->components.front().name != "VTIMEZONE") {
        return std::nullopt;
    }
    ICSComponent definition = std::move(parsed->components.front());
    // The file's own TZID text names it, whichever identifier the zone database knows it by;
    // the database's note on its own version means nothing to other readers.
    definition.setProperties({ICSProperty("TZID", {}, tzid)}, "TZID");
    definition.setProperties({}, "X-TZINFO");
    return definition;
}

std::optional<Zone> ZoneDefinition::read(const ICSComponent& definition, std::string tzid) {
    // The text is built while tzid is still intact; the next line moves it away.
    const std::optional<std::string> text = observancesText(definition, tzid);
    return text ? Zone::defined(std::move(tzid), *text) : std::nullopt;
}

std::optional<ICSComponent> ZoneDefinition::extended(
    const ICSComponent& definition, const std::string& tzid, Instant from,
    const std::function<Instant()>& earliestInCalendar) {
    const std::optional<Instant> begins = firstOnset(definition);
    Instant start = from;
    // Remaking the definition from its own first onset tells whether it is the database's: equal
    // means only its reach can be lacking. A definition without a readable onset, or a failed
    // make, counts as foreign.
    if (begins && make(tzid, *begins) == definition) {
        // A database definition beginning in 2007 already serves an event in 2010, but for one in
        // 2000 it is made again from 2000.
        if (*begins <= from) {
            return std::nullopt;
        }
    } else {
        // The calendar's earliest instant is asked for only here, since replacing foreign rules
        // affects events already stored under the TZID.
        start = std::min(from, earliestInCalendar());
    }
    std::optional<ICSComponent> made = make(tzid, start);
    // An equal result is reported as no change, so callers don't replace a definition with itself.
    if (!made || *made == definition) {
        return std::nullopt;
    }
    return made;
}

std::optional<Instant> ZoneDefinition::firstOnset(const ICSComponent& definition) {
    std::optional<Instant> first;
    for (const ICSComponent* observance : definition.components()) {
        const std::optional<ICSProperty> start = observance->property("DTSTART");
        const std::optional<std::string> before = observance->value("TZOFFSETFROM");
        const std::optional<int64_t> offset = before ? offsetSeconds(*before) : std::nullopt;
        const std::optional<ICSDateValue> value =
            start && offset ? ICSDateValue::parse(start->value, start->parameters) : std::nullopt;
        const ICSDateValue::DateTime* time = value ? value->asDateTime() : nullptr;
        // The onset must be a bare wall time; a UTC or zoned DTSTART would have the offset applied
        // wrongly, so that observance is passed over.
        if (!time || time->zone.kind() != ItemZone::Kind::floating) {
            continue;
        }
        // The wall time is read as if in GMT, then the earlier offset is taken off: 02:00 with
        // TZOFFSETFROM -0500 becomes 02:00 + 5 h = 07:00 UTC. Instants count milliseconds, hence
        // the factor.
        const Instant onset =
            time->time.date(Zone::gmt()) - static_cast<Instant>(*offset) * kMillisecondsPerSecond;
        first = first ? std::min(*first, onset) : onset;
    }
    return first;
}

}  // namespace daybrook
