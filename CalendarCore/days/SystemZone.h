#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <unicode/rbtz.h>

#include "days/Instant.h"

namespace daybrook {

// A zone of the system's time-zone database, as the system reads it today, handed to ICU's
// calendars and formatters in place of ICU's own zone data, which is only as new as the ICU
// build. CCTZ reads the database's rules (its transitions, with those of the rule that
// follows them worked out 400 years ahead); later instants repeat that 400-year cycle.
// A zone is immutable: its copies share the rules, so cloning one costs a reference.
//
// It answers every question itself. It is a RuleBasedTimeZone only in name: ICU's calendars
// ask a zone for its transitions and for the offsets of skipped and repeated wall times only
// when it is one of ICU's own kinds, and fail otherwise.
class SystemZone final : public icu::RuleBasedTimeZone {
public:
    // The zone the database holds under `name`, read once and kept for the program's run,
    // known to ICU by `id`; nothing when the database has no such zone.
    static std::shared_ptr<const SystemZone> load(const std::string& name, const std::string& id);

    SystemZone(const SystemZone& other) = default;
    SystemZone& operator=(const SystemZone&) = delete;

    SystemZone* clone() const override { return new SystemZone(*this); }
    bool operator==(const icu::TimeZone& other) const override;
    UBool hasSameRules(const icu::TimeZone& other) const override;

    int32_t getOffset(uint8_t era, int32_t year, int32_t month, int32_t day, uint8_t dayOfWeek,
                      int32_t millis, UErrorCode& status) const override;
    int32_t getOffset(uint8_t era, int32_t year, int32_t month, int32_t day, uint8_t dayOfWeek,
                      int32_t millis, int32_t monthLength, UErrorCode& status) const override;
    void getOffset(UDate date, UBool local, int32_t& rawOffset, int32_t& dstOffset,
                   UErrorCode& status) const override;
    void getOffsetFromLocal(UDate date, UTimeZoneLocalOption nonExistingTimeOpt,
                            UTimeZoneLocalOption duplicatedTimeOpt, int32_t& rawOffset,
                            int32_t& dstOffset, UErrorCode& status) const override;

    // The rules are the database's: a raw offset cannot be set.
    void setRawOffset(int32_t) override {}
    int32_t getRawOffset() const override;
    int32_t getDSTSavings() const override;
    UBool useDaylightTime() const override;
    UBool inDaylightTime(UDate date, UErrorCode& status) const override;

    UBool getNextTransition(UDate base, UBool inclusive,
                            icu::TimeZoneTransition& result) const override;
    UBool getPreviousTransition(UDate base, UBool inclusive,
                                icu::TimeZoneTransition& result) const override;
    int32_t countTransitionRules(UErrorCode& status) const override;
    void getTimeZoneRules(const icu::InitialTimeZoneRule*& initial,
                          const icu::TimeZoneRule* transitionRules[], int32_t& count,
                          UErrorCode& status) const override;

    static UClassID getStaticClassID();
    UClassID getDynamicClassID() const override { return getStaticClassID(); }

    struct Rules;

private:
    SystemZone(const std::string& id, std::shared_ptr<const Rules> rules);

    std::shared_ptr<const Rules> rules_;
};

}  // namespace daybrook
