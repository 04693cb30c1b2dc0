/*
 * Converts between the date properties of an iCalendar component and a value that is either a
 * plain day or a clock time with a zone. Both public ways in end in the private-style
 * three-argument `parse`, which trims the text, decides between day and date-time, and picks the
 * zone. `property` goes the other way and builds a fresh property without raw lines. `day` tells
 * on which day a value falls for a viewer's zone.
 */
#include "ics/ICSDateValue.h"

#include "days/Arithmetic.h"
#include "days/Unicode.h"

namespace daybrook {

namespace {

// The first value of the first parameter of that name; nothing when it has none.
std::optional<std::string_view> firstParameterValue(const std::vector<ICSParameter>& parameters,
                                                    std::string_view name) {
    // The first parameter of that name decides: when it has no values, a later one of the same
    // name is not looked at.
    for (const ICSParameter& parameter : parameters) {
        if (parameter.name == name) {
            return parameter.values.empty() ? std::nullopt
                                            : std::optional<std::string_view>(parameter.values[0]);
        }
    }
    return std::nullopt;
}

// An explicit VALUE wins over the shape of the text. Without one, length decides: "20240301" has 8
// characters and is a day, "20240301T090500" has 15 and is a date-time.
bool isDateKind(std::string_view text, std::optional<std::string_view> valueKind) {
    if (valueKind) {
        return uppercased(*valueKind) == "DATE";
    }
    return text.size() == 8;
}

ItemZone zoneOf(std::optional<std::string_view> tzid) {
    if (tzid && !tzid->empty()) {
        return ItemZone::named(std::string(*tzid));
    }
    return ItemZone::floating();
}

// The cast matters where `char` is signed: bytes from 0x80 up would be negative there and fail the
// comparison.
bool isBlankOrNonAscii(char c) {
    return c == ' ' || c == '\t' || static_cast<unsigned char>(c) >= 0x80;
}

// Almost every value needs no trimming and is read where it stands; only the others pay
// for the Unicode-aware trim, into `trimmed`.
std::string_view trimmedValue(std::string_view value, std::string& trimmed) {
    if (!value.empty() && !isBlankOrNonAscii(value.front()) && !isBlankOrNonAscii(value.back())) {
        return value;
    }
    trimmed = trimmedBlanks(value);
    return trimmed;
}

}  // namespace

std::optional<ICSDateValue> ICSDateValue::parse(std::string_view value,
                                                const std::vector<ICSParameter>& parameters) {
    return parse(value, firstParameterValue(parameters, "VALUE"),
                 firstParameterValue(parameters, "TZID"));
}

std::optional<ICSDateValue> ICSDateValue::read(const ICSEntryRef& entry) {
    // Must outlive `line`, whose views may point into it when the line was folded.
    std::string unfolded;
    if (const std::optional<ICSLineView> line = entry.lineView(unfolded)) {
        return parse(line->value, line->firstParameterValue("VALUE"),
                     line->firstParameterValue("TZID"));
    }
    const std::optional<ICSProperty> property = entry.property();
    return property ? parse(property->value, property->parameters) : std::nullopt;
}

std::optional<ICSDateValue> ICSDateValue::parse(std::string_view value,
                                                std::optional<std::string_view> valueKind,
                                                std::optional<std::string_view> tzid) {
    std::string trimmed;
    const std::string_view text = trimmedValue(value, trimmed);
    if (isDateKind(text, valueKind)) {
        if (const std::optional<DayKey> day = ICSText::date(text)) {
            return ICSDateValue(*day);
        }
        return std::nullopt;
    }
    const std::optional<ICSText::DateTimeText> dateTime = ICSText::dateTime(text);
    if (!dateTime) {
        return std::nullopt;
    }
    // A final Z wins over any TZID parameter.
    return ICSDateValue(dateTime->time, dateTime->isUTC ? ItemZone::utc() : zoneOf(tzid));
}

ICSProperty ICSDateValue::property(std::string_view name) const {
    ICSProperty written(uppercased(name), {}, {});
    if (const DayKey* day = asDate()) {
        written.parameters.push_back({"VALUE", {"DATE"}});
        written.value = ICSText::dateText(*day);
        return written;
    }
    const DateTime& dateTime = *asDateTime();
    const LocalDateTime& time = dateTime.time;
    // `minute` counts from midnight, so 545 gives "09" and "05".
    written.value = ICSText::dateText(time.day) + "T" + ICSText::twoDigits(time.minute / 60) +
                    ICSText::twoDigits(time.minute % 60) + ICSText::twoDigits(time.second);
    switch (dateTime.zone.kind()) {
        case ItemZone::Kind::utc:
            written.value += "Z";
            break;
        case ItemZone::Kind::named:
            written.parameters.push_back({"TZID", {dateTime.zone.tzid()}});
            break;
        case ItemZone::Kind::floating:
            break;
    }
    return written;
}

DayKey ICSDateValue::day(const std::optional<Zone>& displayZone) const {
    if (const DayKey* day = asDate()) {
        return *day;
    }
    const DateTime& dateTime = *asDateTime();
    // A floating time belongs to no zone, so its written day holds everywhere.
    if (!displayZone || dateTime.zone.kind() == ItemZone::Kind::floating) {
        return dateTime.time.day;
    }
    // Through the instant, the day can shift: 23:30 UTC on 1 March is 2 March in a zone one hour
    // ahead.
    const Instant at = dateTime.time.date(dateTime.zone.timeZone(*displayZone));
    return LocalDateTime(at, *displayZone).day;
}

}  // namespace daybrook

std::size_t std::hash<daybrook::ICSDateValue>::operator()(
    const daybrook::ICSDateValue& value) const noexcept {
    // A day hashes alone; a date-time mixes in its zone, so equal clock times in different zones
    // are told apart.
    if (const auto* day = value.asDate()) {
        return std::hash<daybrook::DayKey>()(*day);
    }
    const auto& dateTime = *value.asDateTime();
    return daybrook::hashCombined(std::hash<daybrook::LocalDateTime>()(dateTime.time),
                                  std::hash<daybrook::ItemZone>()(dateTime.zone));
}
