/*
 * Writes an instant as a short clock time for a calendar's locale and zone, and keeps what it has
 * written. A request finds or builds the style for that locale and zone, turns the instant into a
 * minute of the day, and runs the formatter only when that minute's text is still null. A style
 * whose pattern shows other fields has no minute table, so its texts are formatted on each call.
 */
#include "model/EventTimeStyle.h"

#include <cmath>
#include <optional>

#include <unicode/datefmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include "days/Arithmetic.h"

namespace daybrook {

namespace {

std::unique_ptr<icu::DateFormat> makeFormatter(const Calendar& calendar) {
    icu::Locale locale(calendar.localeID().c_str());
    if (locale.isBogus()) {
        locale = icu::Locale::getRoot();
    }
    UErrorCode status = U_ZERO_ERROR;
    // Overrides a calendar named in the locale itself, so an ID such as th@calendar=buddhist is
    // still written with the Gregorian calendar.
    locale.setKeywordValue("calendar", "gregorian", status);
    std::unique_ptr<icu::DateFormat> formatter(
        icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, locale));
    if (!formatter) {
        return nullptr;
    }
    formatter->setTimeZone(calendar.zone().icuZone());
    return formatter;
}

QString format(icu::DateFormat* formatter, Instant at) {
    if (!formatter) {
        return {};
    }
    icu::UnicodeString text;
    formatter->format(at, text);
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

// True when the pattern's fields are all hours, minutes and day periods: its text then
// follows from the minute of the day alone. Quoted text is literal.
bool showsOnlyHourAndMinute(const icu::DateFormat& formatter) {
    const auto* simple = dynamic_cast<const icu::SimpleDateFormat*>(&formatter);
    if (!simple) {
        return false;
    }
    icu::UnicodeString pattern;
    simple->toPattern(pattern);
    bool quoted = false;
    for (int32_t index = 0; index < pattern.length(); ++index) {
        const char16_t unit = pattern.charAt(index);
        // A doubled apostrophe, which stands for a literal one, flips the flag twice and leaves it
        // as it was. The pattern h:mm a passes, while HH:mm:ss fails at its first s.
        if (unit == u'\'') {
            quoted = !quoted;
        } else if (!quoted && ((unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z')) &&
                   std::u16string_view(u"hHkKmabB").find(unit) == std::u16string_view::npos) {
            return false;
        }
    }
    return true;
}

// The minute of the day the instant shows in the zone, floored as ICU's calendar fields
// are; nothing where the zone gives no offset.
std::optional<int> wallClockMinute(Instant at, const icu::TimeZone& zone) {
    constexpr Instant kPlainRange = 1e16;
    if (!(std::abs(at) < kPlainRange)) {
        return std::nullopt;
    }
    int32_t rawOffset = 0;
    int32_t savingOffset = 0;
    UErrorCode status = U_ZERO_ERROR;
    zone.getOffset(at, false, rawOffset, savingOffset, status);
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    const Instant shown = at + rawOffset + savingOffset;
    // Flooring keeps instants before 1970 right: one millisecond before the epoch in UTC gives day
    // -1 and 86,399,999 ms, hence minute 1439, where truncating would give minute 0.
    const Instant days = std::floor(shown / kMillisecondsPerDay);
    const auto millisecondOfDay = static_cast<int64_t>(shown - days * kMillisecondsPerDay);
    return static_cast<int>(millisecondOfDay / static_cast<int64_t>(kMillisecondsPerMinute));
}

}  // namespace

EventTimeStyle::EventTimeStyle() = default;
EventTimeStyle::~EventTimeStyle() = default;

EventTimeStyle::Style& EventTimeStyle::style(const Calendar& calendar) {
    // Repeated requests for one calendar skip building the key. The pointer stays valid as the map
    // grows, because each style is a heap object of its own.
    if (last_ && last_->localeID == calendar.localeID() &&
        last_->zoneID == calendar.zone().identifier()) {
        return *last_;
    }
    const std::string key = calendar.localeID() + "|" + calendar.zone().identifier();
    std::unique_ptr<Style>& slot = styles_[key];
    if (!slot) {
        slot = std::make_unique<Style>();
        slot->localeID = calendar.localeID();
        slot->zoneID = calendar.zone().identifier();
        slot->formatter = makeFormatter(calendar);
        if (slot->formatter && showsOnlyHourAndMinute(*slot->formatter)) {
            slot->minuteTexts.resize(kMinutesPerDay);
        }
    }
    last_ = slot.get();
    return *slot;
}

QString EventTimeStyle::text(Instant at, const Calendar& calendar) {
    Style& kept = style(calendar);
    if (kept.minuteTexts.empty()) {
        return format(kept.formatter.get(), at);
    }
    const std::optional<int> minute = wallClockMinute(at, calendar.zone().icuZone());
    if (!minute || *minute < 0 || *minute >= kMinutesPerDay) {
        return format(kept.formatter.get(), at);
    }
    // When clocks go back, both passes through the repeated hour share these entries, since the
    // text names no zone or offset.
    QString& text = kept.minuteTexts[static_cast<std::size_t>(*minute)];
    if (text.isNull()) {
        text = format(kept.formatter.get(), at);
    }
    return text;
}

QString EventTimeStyle::freshText(Instant at, const Calendar& calendar) {
    return format(makeFormatter(calendar).get(), at);
}

}  // namespace daybrook
