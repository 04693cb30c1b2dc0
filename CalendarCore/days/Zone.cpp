/*
 * Builds zones from a name or from a file's own definition, and answers offset and transition
 * questions by passing them to the ICU zone held inside. A name is looked up in ZoneDatabase first
 * and among ICU's aliases second, then its rules are loaded through SystemZone; a definition is
 * parsed by ICU and probed before it is accepted. Failure to build gives an empty optional, while
 * a failed offset question reads as 0.
 */
#include "days/Zone.h"

#include <cstdlib>

#include <unicode/basictz.h>
#include <unicode/timezone.h>
#include <unicode/tztrans.h>
#include <unicode/vtzone.h>

#include "days/SystemZone.h"
#include "days/Unicode.h"
#include "days/ZoneDatabase.h"

namespace daybrook {

Zone::Zone(std::string identifier, std::shared_ptr<const icu::TimeZone> zone)
    : identifier_(std::move(identifier)), zone_(std::move(zone)) {}

std::optional<Zone> Zone::named(std::string_view identifier) {
    if (identifier.empty()) {
        return std::nullopt;
    }
    std::string name(identifier);
    if (!ZoneDatabase::holds(name)) {
        // Other names ICU knows for a zone ("PST", older spellings) stand for the zone of the
        // system's database they name.
        icu::UnicodeString canonical;
        UBool isSystemID = false;
        UErrorCode status = U_ZERO_ERROR;
        icu::TimeZone::getCanonicalID(toUnicode(identifier), canonical, isSystemID, status);
        // ICU also succeeds for custom offsets such as "GMT+3", but leaves isSystemID false for
        // them, so both results have to be tested.
        if (U_FAILURE(status) || !isSystemID) {
            return std::nullopt;
        }
        name = toUtf8(canonical);
        if (!ZoneDatabase::holds(name)) {
            return std::nullopt;
        }
    }
    // The rules come from the resolved name but the caller's spelling is kept: "PST" loads the
    // rules of America/Los_Angeles and still identifies itself as "PST". Since equality compares
    // identifiers, those two zones are unequal.
    std::shared_ptr<const SystemZone> zone = SystemZone::load(name, std::string(identifier));
    if (!zone) {
        return std::nullopt;
    }
    return Zone(std::string(identifier), std::move(zone));
}

namespace {

// ICU reads a definition it cannot make sense of into a zone without rules, reports success,
// and crashes on the first question asked of it. Such a zone never learns its TZID.
bool holdsRules(const icu::VTimeZone& zone) {
    icu::UnicodeString id;
    zone.getID(id);
    return !id.isEmpty();
}

// Asks the questions the program will ask, over every year a calendar shows, and refuses a
// zone whose answers a clock cannot have: transitions going back, offsets of a day or more.
bool answersSoundly(const icu::VTimeZone& zone) {
    constexpr Instant kFirstProbe = -2208988800000.0;  // 1900-01-01T00:00Z
    constexpr Instant kLastProbe = 4133980800000.0;    // 2101-01-01T00:00Z
    constexpr Instant kProbeStep = 30.0 * 86400000.0;
    constexpr int32_t kWidestOffset = 86400000;
    constexpr int kMostTransitions = 10'000;
    const auto offsetSound = [&zone](Instant at) {
        int32_t raw = 0;
        int32_t dst = 0;
        UErrorCode status = U_ZERO_ERROR;
        zone.getOffset(at, false, raw, dst, status);
        return U_SUCCESS(status) && std::abs(raw + dst) < kWidestOffset;
    };
    // About 2,450 probes, one every 30 days, so that both halves of a yearly daylight-saving rule
    // are sampled.
    for (Instant at = kFirstProbe; at < kLastProbe; at += kProbeStep) {
        if (!offsetSound(at)) {
            return false;
        }
    }
    icu::TimeZoneTransition transition;
    Instant previous = -1e16;
    // Yearly rules without an end have no last transition, so the walk also stops once past the
    // last probe or at the cap, and the zone is then accepted.
    for (int count = 0; count < kMostTransitions && previous < kLastProbe; ++count) {
        if (!zone.getNextTransition(previous, false, transition)) {
            return true;
        }
        // Written as a negation so that a NaN time is refused too, along with a transition that
        // repeats the previous one.
        if (!(transition.getTime() > previous) || !offsetSound(transition.getTime())) {
            return false;
        }
        previous = transition.getTime();
    }
    return true;
}

}  // namespace

std::optional<Zone> Zone::defined(std::string tzid, std::string_view definition) {
    UErrorCode status = U_ZERO_ERROR;
    std::shared_ptr<icu::VTimeZone> zone(
        icu::VTimeZone::createVTimeZone(toUnicode(definition), status));
    // The order matters: answersSoundly asks the very questions that crash a zone without rules,
    // so holdsRules has to come first.
    if (!zone || U_FAILURE(status) || !holdsRules(*zone) || !answersSoundly(*zone)) {
        return std::nullopt;
    }
    return Zone(std::move(tzid), std::move(zone));
}

Zone Zone::gmt() {
    // ICU owns the object getGMT returns, so a clone is made for the shared pointer to delete. It
    // is made once and shared by all GMT zones.
    static const std::shared_ptr<const icu::TimeZone> gmtZone(icu::TimeZone::getGMT()->clone());
    return Zone("GMT", gmtZone);
}

int32_t Zone::offsetSeconds(Instant at) const {
    int32_t raw = 0;
    int32_t dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    // The false says that the instant is UTC and not local wall time. ICU answers in milliseconds:
    // 3600000 raw plus 3600000 dst gives 7200 seconds.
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
    // Only BasicTimeZone can list transitions; a zone of another kind reports none.
    const auto* basic = dynamic_cast<const icu::BasicTimeZone*>(zone_.get());
    icu::TimeZoneTransition transition;
    // The false excludes the instant itself. Callers that feed each result back in as the next
    // start, as WeekGrid does, would otherwise get the same transition forever.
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
