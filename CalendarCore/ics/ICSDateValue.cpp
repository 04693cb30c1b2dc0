#include "ics/ICSDateValue.h"

#include "days/Arithmetic.h"
#include "days/Unicode.h"

namespace daybrook {

namespace {

const ICSParameter* firstParameter(const std::vector<ICSParameter>& parameters,
                                   std::string_view name) {
    for (const ICSParameter& parameter : parameters) {
        if (parameter.name == name) {
            return &parameter;
        }
    }
    return nullptr;
}

bool isDateKind(std::string_view text, const std::vector<ICSParameter>& parameters) {
    const ICSParameter* kind = firstParameter(parameters, "VALUE");
    if (kind != nullptr && !kind->values.empty()) {
        return uppercased(kind->values.front()) == "DATE";
    }
    return text.size() == 8;
}

ItemZone zoneOf(const std::vector<ICSParameter>& parameters) {
    const ICSParameter* tzid = firstParameter(parameters, "TZID");
    if (tzid != nullptr && !tzid->values.empty() && !tzid->values.front().empty()) {
        return ItemZone::named(tzid->values.front());
    }
    return ItemZone::floating();
}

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
    std::string trimmed;
    const std::string_view text = trimmedValue(value, trimmed);
    if (isDateKind(text, parameters)) {
        if (const std::optional<DayKey> day = ICSText::date(text)) {
            return ICSDateValue(*day);
        }
        return std::nullopt;
    }
    const std::optional<ICSText::DateTimeText> dateTime = ICSText::dateTime(text);
    if (!dateTime) {
        return std::nullopt;
    }
    return ICSDateValue(dateTime->time, dateTime->isUTC ? ItemZone::utc() : zoneOf(parameters));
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
    if (!displayZone || dateTime.zone.kind() == ItemZone::Kind::floating) {
        return dateTime.time.day;
    }
    const Instant at = dateTime.time.date(dateTime.zone.timeZone(*displayZone));
    return LocalDateTime(at, *displayZone).day;
}

}  // namespace daybrook

std::size_t std::hash<daybrook::ICSDateValue>::operator()(
    const daybrook::ICSDateValue& value) const noexcept {
    if (const auto* day = value.asDate()) {
        return std::hash<daybrook::DayKey>()(*day);
    }
    const auto& dateTime = *value.asDateTime();
    return daybrook::hashCombined(std::hash<daybrook::LocalDateTime>()(dateTime.time),
                                  std::hash<daybrook::ItemZone>()(dateTime.zone));
}
