#include "text/CopyComposer.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <unordered_map>

#include <unicode/dtfmtsym.h>
#include <unicode/dtitvfmt.h>
#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/tznames.h>

#include "days/CaseName.h"
#include "days/Unicode.h"

namespace daybrook {

namespace {

// Building a formatter loads locale data and, for skeletons, runs the pattern generator;
// copying a built one costs far less. A formatter must not format on two threads at once,
// so every call formats with its own copy of a shared prototype.
class FormatterPrototypes {
public:
    static FormatterPrototypes& shared() {
        static FormatterPrototypes prototypes;
        return prototypes;
    }

    template <typename Formatter, typename Make>
    std::unique_ptr<Formatter> copy(const std::string& key, Make make) {
        {
            std::lock_guard lock(mutex_);
            if (const auto found = prototypes_.find(key); found != prototypes_.end()) {
                return std::unique_ptr<Formatter>(static_cast<Formatter*>(found->second->clone()));
            }
        }
        std::unique_ptr<Formatter> made = make();
        if (!made) {
            return nullptr;
        }
        std::unique_ptr<Formatter> copy(made->clone());
        std::lock_guard lock(mutex_);
        // Previews of patterns being typed add a prototype per keystroke; start afresh
        // rather than grow without end.
        if (prototypes_.size() >= kLimit) {
            prototypes_.clear();
        }
        prototypes_.emplace(key, std::move(made));
        return copy;
    }

private:
    static constexpr std::size_t kLimit = 256;

    std::mutex mutex_;
    std::unordered_map<std::string, std::unique_ptr<icu::Format>> prototypes_;
};

// The locale with the calendar the formatter is to use, whatever the locale's own calendar
// is (Buddhist in th_TH, say). An identifier ICU cannot read falls back to the root locale.
icu::Locale formattingLocale(const std::string& identifier, const char* calendar) {
    icu::Locale locale(identifier.c_str());
    UErrorCode status = U_ZERO_ERROR;
    if (!locale.isBogus()) {
        locale.setKeywordValue("calendar", calendar, status);
    }
    if (locale.isBogus() || U_FAILURE(status)) {
        locale = icu::Locale::getRoot();
        status = U_ZERO_ERROR;
        locale.setKeywordValue("calendar", calendar, status);
    }
    return locale;
}

icu::Locale gregorianLocale(const std::string& identifier) {
    return formattingLocale(identifier, "gregorian");
}

std::unique_ptr<icu::SimpleDateFormat> makePatternFormatter(const icu::Locale& locale,
                                                            const icu::UnicodeString& pattern,
                                                            bool proleptic) {
    UErrorCode status = U_ZERO_ERROR;
    auto formatter = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
    if (U_FAILURE(status)) {
        return nullptr;
    }
    if (proleptic) {
        Calendar::useProlepticCalendar(*formatter, locale.getName());
    }
    return formatter;
}

std::unique_ptr<icu::SimpleDateFormat> patternFormatter(const icu::Locale& locale,
                                                        const icu::UnicodeString& pattern) {
    const std::string key = std::string("pattern|") + locale.getName() + "|" + toUtf8(pattern);
    return FormatterPrototypes::shared().copy<icu::SimpleDateFormat>(
        key, [&] { return makePatternFormatter(locale, pattern, true); });
}

// The locale's best pattern for exactly the fields of the skeleton.
std::unique_ptr<icu::SimpleDateFormat> makeSkeletonFormatter(const icu::Locale& locale,
                                                             const char* skeleton, bool proleptic) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    if (U_FAILURE(status)) {
        return nullptr;
    }
    const icu::UnicodeString pattern =
        generator->getBestPattern(icu::UnicodeString(skeleton, -1, US_INV), status);
    if (U_FAILURE(status)) {
        return nullptr;
    }
    return makePatternFormatter(locale, pattern, proleptic);
}

std::unique_ptr<icu::SimpleDateFormat> skeletonFormatter(const icu::Locale& locale,
                                                         const char* skeleton,
                                                         bool proleptic = true) {
    const std::string key = std::string("skeleton|") + locale.getName() + "|" + skeleton;
    return FormatterPrototypes::shared().copy<icu::SimpleDateFormat>(
        key, [&] { return makeSkeletonFormatter(locale, skeleton, proleptic); });
}

std::unique_ptr<icu::DateIntervalFormat> intervalFormatter(const icu::Locale& locale,
                                                           const char* skeleton) {
    const std::string key = std::string("interval|") + locale.getName() + "|" + skeleton;
    return FormatterPrototypes::shared().copy<icu::DateIntervalFormat>(key, [&] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::DateIntervalFormat> formatter(icu::DateIntervalFormat::createInstance(
            icu::UnicodeString(skeleton, -1, US_INV), locale, status));
        return U_SUCCESS(status) ? std::move(formatter) : nullptr;
    });
}

std::optional<std::string> formatted(std::unique_ptr<icu::SimpleDateFormat> formatter,
                                     const Zone& zone, Instant at) {
    if (!formatter) {
        return std::nullopt;
    }
    formatter->setTimeZone(zone.icuZone());
    icu::UnicodeString text;
    UErrorCode status = U_ZERO_ERROR;
    formatter->format(at, text, nullptr, status);
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    return toUtf8(text);
}

bool isAsciiLetter(char16_t unit) {
    return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z');
}

// A letter the formatter has no field for stops it with an error ("l", a retired letter, it
// skips without complaint).
bool isUnknownPatternLetter(char16_t unit) {
    static const icu::UnicodeString known(icu::DateFormatSymbols::getPatternUChars());
    return isAsciiLetter(unit) && unit != u'l' && known.indexOf(unit) < 0;
}

// Walks the pattern as the formatter reads it: every ASCII letter outside quotes is a field
// letter, everything else literal text, with "''" a literal apostrophe inside or outside
// quotes.
template <typename Field, typename Literal>
void readPattern(const icu::UnicodeString& pattern, Field field, Literal literal) {
    bool quoted = false;
    for (int32_t at = 0; at < pattern.length(); ++at) {
        const char16_t unit = pattern[at];
        if (unit == u'\'') {
            if (at + 1 < pattern.length() && pattern[at + 1] == u'\'') {
                literal(unit);
                ++at;
            } else {
                quoted = !quoted;
            }
        } else if (!quoted && isAsciiLetter(unit)) {
            field(unit);
        } else {
            literal(unit);
        }
    }
}

// A user's pattern is outside input: letters the formatter does not know are written as
// they stand instead of stopping it with an error. Patterns without such letters pass as
// they are.
icu::UnicodeString formattablePattern(const icu::UnicodeString& pattern) {
    bool hasUnknownLetter = false;
    readPattern(
        pattern, [&](char16_t unit) { hasUnknownLetter |= isUnknownPatternLetter(unit); },
        [](char16_t) {});
    if (!hasUnknownLetter) {
        return pattern;
    }
    // Rewritten with every run of literal text quoted. A run of apostrophes alone stays
    // bare: quoted, its opening quote would pair with the first of them.
    icu::UnicodeString rewritten;
    icu::UnicodeString run;
    bool runHasText = false;
    const auto addLiteral = [&](char16_t unit) {
        if (unit == u'\'') {
            run.append(u"''", 2);
        } else {
            run.append(unit);
            runHasText = true;
        }
    };
    const auto flush = [&] {
        if (runHasText) {
            rewritten.append(u'\'').append(run).append(u'\'');
        } else {
            rewritten.append(run);
        }
        run.remove();
        runHasText = false;
    };
    readPattern(
        pattern,
        [&](char16_t unit) {
            if (isUnknownPatternLetter(unit)) {
                addLiteral(unit);
                return;
            }
            flush();
            rewritten.append(unit);
        },
        addLiteral);
    flush();
    return rewritten;
}

std::optional<std::string> patternText(const std::string& pattern, Instant at, const Zone& zone,
                                       const std::string& locale) {
    return formatted(
        patternFormatter(gregorianLocale(locale), formattablePattern(toUnicode(pattern))), zone,
        at);
}

std::optional<std::string> skeletonText(const char* skeleton, Instant at, const Zone& zone,
                                        const std::string& locale) {
    return formatted(skeletonFormatter(gregorianLocale(locale), skeleton), zone, at);
}

// ISO 8601 texts do not depend on the language; the POSIX locale keeps the digits ASCII.
std::optional<std::string> isoText(const char* pattern, Instant at, const Zone& zone) {
    return formatted(patternFormatter(gregorianLocale("en_US_POSIX"), icu::UnicodeString(pattern)),
                     zone, at);
}

std::optional<std::string> japaneseEraText(Instant at, const Zone& zone,
                                           const std::string& locale) {
    if (std::string_view(icu::Locale(locale.c_str()).getLanguage()) != "ja") {
        return std::nullopt;
    }
    return formatted(skeletonFormatter(formattingLocale(locale, "japanese"), "GyMMMd", false), zone,
                     at);
}

std::string joinedLines(const std::vector<std::string>& lines, const char* separator) {
    std::string joined;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (index > 0) {
            joined += separator;
        }
        joined += lines[index];
    }
    return joined;
}

void appendUnlessRepeated(std::vector<std::string>& texts, std::string text) {
    if (std::find(texts.begin(), texts.end(), text) == texts.end()) {
        texts.push_back(std::move(text));
    }
}

// Blocks of lines: empty blocks dropped, each block's lines joined, a block equal to an
// earlier one dropped, blocks separated by a blank line.
std::string joinedBlocks(const std::vector<std::vector<std::string>>& blocks) {
    std::vector<std::string> texts;
    for (const std::vector<std::string>& block : blocks) {
        if (!block.empty()) {
            appendUnlessRepeated(texts, joinedLines(block, "\n"));
        }
    }
    return joinedLines(texts, "\n\n");
}

icu::UnicodeString canonicalZoneID(const Zone& zone) {
    const icu::UnicodeString identifier = toUnicode(zone.identifier());
    icu::UnicodeString canonical;
    UBool isSystemID = false;
    UErrorCode status = U_ZERO_ERROR;
    icu::TimeZone::getCanonicalID(identifier, canonical, isSystemID, status);
    return U_SUCCESS(status) ? canonical : identifier;
}

std::unique_ptr<icu::TimeZoneNames> zoneNames(const std::string& locale) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::TimeZoneNames> names(
        icu::TimeZoneNames::createInstance(icu::Locale(locale.c_str()), status));
    return U_SUCCESS(status) ? std::move(names) : nullptr;
}

// Names are looked up as zones use them now. The metazone mappings in force today are
// open-ended, so a date well past them finds the current ones without reading a clock.
constexpr Instant kCurrentNamesDate = 4102444800000.0;  // 2100-01-01T00:00Z

std::string nameOr(const icu::UnicodeString& name, const std::string& fallback) {
    return name.isEmpty() ? fallback : toUtf8(name);
}

}  // namespace

std::string ZoneName::city(const Zone& zone, const std::string& locale) {
    const std::unique_ptr<icu::TimeZoneNames> names = zoneNames(locale);
    if (!names) {
        return zone.identifier();
    }
    icu::UnicodeString name;
    // The exemplar city as the "VVV" pattern finds it, but without that pattern's
    // "Unknown City" for zones that have none (Etc/GMT+5, Etc/UTC): those get their
    // identifier.
    if (zone.identifier().find('/') != std::string::npos) {
        names->getExemplarLocationName(canonicalZoneID(zone), name);
    } else {
        names->getDisplayName(canonicalZoneID(zone), UTZNM_LONG_STANDARD, kCurrentNamesDate, name);
    }
    return nameOr(name, zone.identifier());
}

std::string ZoneName::offset(const Zone& zone, Instant at, const std::string& locale) {
    return formatted(patternFormatter(gregorianLocale(locale), icu::UnicodeString(u"O")), zone, at)
        .value_or(std::string());
}

std::optional<std::string> ZoneName::generic(const Zone& zone, const std::string& locale) {
    // The generic format names a zone without daylight saving time by its standard name
    // and one without a generic name by its location; its last resort, the GMT offset, is
    // no name.
    const icu::Locale formatting = gregorianLocale(locale);
    std::optional<std::string> name = formatted(
        patternFormatter(formatting, icu::UnicodeString(u"vvvv")), zone, kCurrentNamesDate);
    const std::optional<std::string> offset = formatted(
        patternFormatter(formatting, icu::UnicodeString(u"OOOO")), zone, kCurrentNamesDate);
    if (!name || name->empty() || name == offset) {
        return std::nullopt;
    }
    return name;
}

std::string_view CopyComposer::rawValue(PlaceLabel label) {
    return label == PlaceLabel::city ? "city" : "cityAndOffset";
}

std::optional<CopyComposer::PlaceLabel> CopyComposer::placeLabelFromRaw(std::string_view text) {
    return caseNamed(text, allPlaceLabels, &CopyComposer::rawValue);
}

CopyComposer::CopyComposer(Calendar calendar, Instant today, DayOfYearText dayOfYearText)
    : calendar_(std::move(calendar)), today_(today), dayOfYearText_(std::move(dayOfYearText)) {}

std::optional<std::string> CopyComposer::line(const CopyFormat& format, Instant instant,
                                              const Zone& zone, const std::string& locale) const {
    if (const std::optional<std::string> pattern = format.pattern()) {
        return patternText(*pattern, instant, zone, locale);
    }
    return presetLine(*format.preset(), instant, zone, locale);
}

std::optional<std::string> CopyComposer::presetLine(CopyFormat::Preset preset, Instant instant,
                                                    const Zone& zone,
                                                    const std::string& locale) const {
    using Preset = CopyFormat::Preset;
    const Calendar gregorian(zone, locale);
    // Both years are read in the zone of the line, so a place already in the next year
    // still writes today without a year.
    const bool showsYear = gregorian.components(instant).year != gregorian.components(today_).year;
    switch (preset) {
        case Preset::short_:
            return skeletonText(showsYear ? "yMMMdEEE" : "MMMdEEE", instant, zone, locale);
        case Preset::iso:
            return isoText("uuuu-MM-dd", instant, zone);
        case Preset::long_:
            return skeletonText("yMMMMdEEEE", instant, zone, locale);
        case Preset::numeric:
            return skeletonText("MdEEE", instant, zone, locale);
        case Preset::japaneseEra:
            return japaneseEraText(instant, zone, locale);
        case Preset::dayOfYear: {
            if (!dayOfYearText_) {
                return std::nullopt;
            }
            return dayOfYearText_(std::max(gregorian.dayOfYear(instant), 1), locale);
        }
        case Preset::shortTime:
            return skeletonText(showsYear ? "yMMMdEEEjm" : "MMMdEEEjm", instant, zone, locale);
        case Preset::isoTime:
            return isoText("uuuu-MM-dd'T'HH:mm:ssXXXXX", instant, zone);
    }
    return std::nullopt;
}

std::optional<std::string> CopyComposer::line(const CopyFormat& format, Instant date,
                                              const std::string& locale) const {
    return line(format, date, calendar_.zone(), locale);
}

std::optional<std::string> CopyComposer::text(const CopyFormat& format, Instant date,
                                              const std::vector<std::string>& locales) const {
    std::vector<std::string> lines;
    for (const std::string& locale : locales) {
        if (std::optional<std::string> written = line(format, date, locale)) {
            appendUnlessRepeated(lines, std::move(*written));
        }
    }
    if (lines.empty()) {
        return std::nullopt;
    }
    return joinedLines(lines, "\n");
}

std::string CopyComposer::text(const CopyFormat& format, const std::vector<Instant>& dates,
                               const std::vector<std::string>& locales) const {
    std::vector<std::vector<std::string>> blocks;
    for (const std::string& locale : locales) {
        std::vector<std::string>& block = blocks.emplace_back();
        for (Instant date : dates) {
            if (std::optional<std::string> written = line(format, date, locale)) {
                block.push_back(std::move(*written));
            }
        }
    }
    return joinedBlocks(blocks);
}

std::string CopyComposer::text(const Range& range, const std::vector<std::string>& locales) const {
    std::vector<std::string> lines;
    for (const std::string& locale : locales) {
        const icu::Locale formatting = gregorianLocale(locale);
        const std::unique_ptr<icu::DateIntervalFormat> formatter =
            intervalFormatter(formatting, "MMMdEEE");
        if (!formatter) {
            continue;
        }
        const Calendar gregorian(calendar_.zone(), formatting.getName());
        icu::UnicodeString text;
        if (gregorian.formatInterval(*formatter, range.lower, range.upper, text)) {
            appendUnlessRepeated(lines, toUtf8(text));
        }
    }
    return joinedLines(lines, "\n");
}

std::optional<std::string> CopyComposer::line(const CopyFormat& format, const Place& place,
                                              const std::string& locale, PlaceLabel label,
                                              bool showsOffset) const {
    std::optional<std::string> written = line(format, place.instant, place.zone, locale);
    if (!written || format.writesZone()) {
        return written;
    }
    std::string placeText = *written + " (" + ZoneName::city(place.zone, locale);
    if (label == PlaceLabel::cityAndOffset || showsOffset) {
        placeText += ", " + ZoneName::offset(place.zone, place.instant, locale);
    }
    return placeText + ")";
}

std::string CopyComposer::text(const CopyFormat& format, const std::vector<Place>& places,
                               const std::vector<std::string>& locales, PlaceLabel label,
                               bool showsOffset) const {
    std::vector<std::vector<std::string>> blocks;
    for (const std::string& locale : locales) {
        std::vector<std::string>& block = blocks.emplace_back();
        for (const Place& place : places) {
            if (std::optional<std::string> written =
                    line(format, place, locale, label, showsOffset)) {
                block.push_back(std::move(*written));
            }
        }
    }
    return joinedBlocks(blocks);
}

}  // namespace daybrook
