#include "days/Zone.h"

#include <unicode/basictz.h>
#include <unicode/timezone.h>
#include <unicode/tztrans.h>
#include <unicode/vtzone.h>

#include "days/Unicode.h"

namespace daybrook {

Zone::Zone(std::string identifier, std::shared_ptr<const icu::TimeZone> zone)
    : identifier_(std::move(identifier)), zone_(std::move(zone)) {}

std::optional<Zone> Zone::named(std::string_view identifier) {
    if (identifier.empty()) {
        return std::nullopt;
    }
    const icu::UnicodeString id = toUnicode(identifier);
    icu::UnicodeString canonical;
    UBool isSystemID = false;
    UErrorCode status = U_ZERO_ERROR;
    icu::TimeZone::getCanonicalID(id, canonical, isSystemID, status);
    if (U_FAILURE(status) || !isSystemID) {
        return std::nullopt;
    }
    std::shared_ptr<const icu::TimeZone> zone(icu::TimeZone::createTimeZone(id));
    return Zone(std::string(identifier), std::move(zone));
}

std::optional<Zone> Zone::defined(std::string tzid, std::string_view definition) {
    // ICU accepts a definition without any observance, and then fails on the first question.
    if (definition.find("BEGIN:STANDARD") == std::string_view::npos &&
        definition.find("BEGIN:DAYLIGHT") == std::string_view::npos) {
        return std::nullopt;
    }
    UErrorCode status = U_ZERO_ERROR;
    std::shared_ptr<const icu::TimeZone> zone(
        icu::VTimeZone::createVTimeZone(toUnicode(definition), status));
    if (!zone || U_FAILURE(status)) {
        return std::nullopt;
    }
    return Zone(std::move(tzid), std::move(zone));
}

Zone Zone::gmt() {
    static const std::shared_ptr<const icu::TimeZone> gmtZone(icu::TimeZone::getGMT()->clone());
    return Zone("GMT", gmtZone);
}

int32_t Zone::offsetSeconds(Instant at) const {
    int32_t raw = 0;
    int32_t dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    zone_->getOffset(at, false, raw, dst, status);
    return U_SUCCESS(status) ? (raw + dst) / 1000 : 0;
}

int32_t Zone::standardOffsetSeconds(Instant at) const {
    int32_t raw = 0;
    int32_t dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    zone_->getOffset(at, false, raw, dst, status);
    return U_SUCCESS(status) ? raw / 1000 : 0;
}

bool Zone::isDaylightSaving(Instant at) const {
    int32_t raw = 0;
    int32_t dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    zone_->getOffset(at, false, raw, dst, status);
    return U_SUCCESS(status) && dst != 0;
}

std::optional<Instant> Zone::nextTransition(Instant after) const {
    const auto* basic = dynamic_cast<const icu::BasicTimeZone*>(zone_.get());
    icu::TimeZoneTransition transition;
    if (basic == nullptr || !basic->getNextTransition(after, false, transition)) {
        return std::nullopt;
    }
    return transition.getTime();
}

std::optional<Instant> Zone::previousTransition(Instant before) const {
    const auto* basic = dynamic_cast<const icu::BasicTimeZone*>(zone_.get());
    icu::TimeZoneTransition transition;
    if (basic == nullptr || !basic->getPreviousTransition(before, false, transition)) {
        return std::nullopt;
    }
    return transition.getTime();
}

}  // namespace daybrook
