#include "text/DateScanner.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <iterator>
#include <span>

#include <unicode/locid.h>
#include <unicode/regex.h>

#include "days/DayKey.h"
#include "days/Unicode.h"

namespace daybrook {

namespace DateScanner {

std::unique_ptr<const icu::RegexPattern> compilePattern(std::u16string_view source) {
    UErrorCode status = U_ZERO_ERROR;
    UParseError where;
    std::unique_ptr<const icu::RegexPattern> pattern(icu::RegexPattern::compile(
        icu::UnicodeString(source.data(), static_cast<int32_t>(source.size())),
        UREGEX_CASE_INSENSITIVE, where, status));
    if (U_FAILURE(status) || !pattern) {
        std::abort();
    }
    return pattern;
}

icu::UnicodeString groupText(const icu::RegexMatcher& matcher, int32_t group) {
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString text = matcher.group(group, status);
    return U_SUCCESS(status) ? text : icu::UnicodeString();
}

std::optional<int64_t> groupNumber(const icu::RegexMatcher& matcher, int32_t group) {
    const icu::UnicodeString text = groupText(matcher, group);
    long long value = 0;
    if (text.isEmpty() ||
        !parseAsciiInteger(std::u16string_view(text.getBuffer(), text.length()), value)) {
        return std::nullopt;
    }
    return static_cast<int64_t>(value);
}

}  // namespace DateScanner

namespace {

struct ScannerPatterns {
    std::unique_ptr<const icu::RegexPattern> fullDate;          // S1
    std::unique_ptr<const icu::RegexPattern> japaneseMonthDay;  // S2
    std::unique_ptr<const icu::RegexPattern> slashMonthDay;     // S3
    std::unique_ptr<const icu::RegexPattern> monthNameThenDay;  // S4
    std::unique_ptr<const icu::RegexPattern> dayThenMonthName;  // S5
    std::unique_ptr<const icu::RegexPattern> japaneseDayAlone;  // S6
    std::unique_ptr<const icu::RegexPattern> weekdayAfter;      // S7
    std::unique_ptr<const icu::RegexPattern> weekdayBefore;     // S8
};

const ScannerPatterns& scannerPatterns() {
    using DateScanner::compilePattern;
    static const ScannerPatterns compiled{
        compilePattern(
            uR"re((?<![\d/.\-])(\d{4})\s?(?:[/\-.]|年)\s?(\d{1,2})\s?(?:[/\-.]|月)\s?(\d{1,2})日?(?!\d))re"),
        compilePattern(uR"re((?<!\d)(\d{1,2})\s?月\s?(\d{1,2})\s?日)re"),
        compilePattern(uR"re((?<![\d/.:\-])(\d{1,2})/(\d{1,2})(?![\d/:]|\.\d))re"),
        compilePattern(
            uR"re(\b(jan(?:uary)?|feb(?:ruary)?|mar(?:ch)?|apr(?:il)?|may|june?|july?|aug(?:ust)?|sep(?:t(?:ember)?)?|oct(?:ober)?|nov(?:ember)?|dec(?:ember)?)\.?\s+(\d{1,2})(?:st|nd|rd|th)?\b(?:,?\s+(\d{4})\b)?)re"),
        compilePattern(
            uR"re(\b(\d{1,2})(?:st|nd|rd|th)?\s+(jan(?:uary)?|feb(?:ruary)?|mar(?:ch)?|apr(?:il)?|may|june?|july?|aug(?:ust)?|sep(?:t(?:ember)?)?|oct(?:ober)?|nov(?:ember)?|dec(?:ember)?)\b\.?(?:,?\s+(\d{4})\b)?)re"),
        compilePattern(
            uR"re((?<![\d月/.\-])(\d{1,2})日(?=\s?(?:[(\[]\s?[日月火水木金土]|[日月火水木金土]曜)))re"),
        compilePattern(
            uR"re(\s?(?:[(\[]\s?([日月火水木金土])(?:曜日?)?(?:\s?[・,、/]?\s?祝日?)?\s?[)\]]|([日月火水木金土])曜日?|[(\[]\s?(sun(?:day)?|mon(?:day)?|tue(?:s(?:day)?)?|wed(?:nesday)?|thu(?:r(?:s(?:day)?)?)?|fri(?:day)?|sat(?:urday)?)\.?\s?[)\]]|,?\s+(sun(?:day)?|mon(?:day)?|tue(?:s(?:day)?)?|wed(?:nesday)?|thu(?:r(?:s(?:day)?)?)?|fri(?:day)?|sat(?:urday)?)\b\.?))re"),
        compilePattern(
            uR"re(\b(sun(?:day)?|mon(?:day)?|tue(?:s(?:day)?)?|wed(?:nesday)?|thu(?:r(?:s(?:day)?)?)?|fri(?:day)?|sat(?:urday)?)\b\.?,?\s+$)re"),
    };
    return compiled;
}

std::unique_ptr<icu::RegexMatcher> matcherOn(const icu::RegexPattern& pattern,
                                             const icu::UnicodeString& text) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(pattern.matcher(text, status));
    if (U_FAILURE(status)) {
        return nullptr;
    }
    return matcher;
}

TextRange matchRange(const icu::RegexMatcher& matcher) {
    UErrorCode status = U_ZERO_ERROR;
    const int32_t start = matcher.start(status);
    const int32_t end = matcher.end(status);
    return U_SUCCESS(status) ? TextRange{start, end - start} : TextRange{};
}

bool isDayOfMonth(int64_t day) {
    return day >= 1 && day <= 31;
}

std::optional<int> byFirstThreeLetters(const icu::UnicodeString& text,
                                       std::span<const std::u16string_view> names) {
    if (text.length() < 3) {
        return std::nullopt;
    }
    icu::UnicodeString prefix(text, 0, 3);
    prefix.toLower(icu::Locale::getRoot());
    const std::u16string_view key(prefix.getBuffer(), static_cast<std::size_t>(prefix.length()));
    const auto found = std::find(names.begin(), names.end(), key);
    if (found == names.end()) {
        return std::nullopt;
    }
    return static_cast<int>(found - names.begin()) + 1;
}

using TokenReader = std::optional<DateToken> (*)(const icu::RegexMatcher&);

std::optional<DateToken> readFullDate(const icu::RegexMatcher& match) {
    const auto year = DateScanner::groupNumber(match, 1);
    const auto month = DateScanner::groupNumber(match, 2);
    const auto day = DateScanner::groupNumber(match, 3);
    if (!year || !month || !day) {
        return std::nullopt;
    }
    return DateToken{matchRange(match), year, month, *day, std::nullopt};
}

std::optional<DateToken> readJapaneseMonthDay(const icu::RegexMatcher& match) {
    const auto month = DateScanner::groupNumber(match, 1);
    const auto day = DateScanner::groupNumber(match, 2);
    if (!month || !day) {
        return std::nullopt;
    }
    return DateToken{matchRange(match), std::nullopt, month, *day, std::nullopt};
}

std::optional<DateToken> readSlashMonthDay(const icu::RegexMatcher& match) {
    const auto month = DateScanner::groupNumber(match, 1);
    const auto day = DateScanner::groupNumber(match, 2);
    if (!month || !day || *month < 1 || *month > 12 || !isDayOfMonth(*day)) {
        return std::nullopt;
    }
    return DateToken{matchRange(match), std::nullopt, month, *day, std::nullopt};
}

std::optional<DateToken> readNamedMonth(const icu::RegexMatcher& match, int32_t monthGroup,
                                        int32_t dayGroup) {
    const auto month = DateScanner::englishMonth(DateScanner::groupText(match, monthGroup));
    const auto day = DateScanner::groupNumber(match, dayGroup);
    if (!month || !day || !isDayOfMonth(*day)) {
        return std::nullopt;
    }
    return DateToken{matchRange(match), DateScanner::groupNumber(match, 3), *month, *day,
                     std::nullopt};
}

std::optional<DateToken> readMonthNameThenDay(const icu::RegexMatcher& match) {
    return readNamedMonth(match, 1, 2);
}

std::optional<DateToken> readDayThenMonthName(const icu::RegexMatcher& match) {
    return readNamedMonth(match, 2, 1);
}

std::optional<DateToken> readJapaneseDayAlone(const icu::RegexMatcher& match) {
    const auto day = DateScanner::groupNumber(match, 1);
    if (!day || !isDayOfMonth(*day)) {
        return std::nullopt;
    }
    return DateToken{matchRange(match), std::nullopt, std::nullopt, *day, std::nullopt};
}

void collectTokens(const icu::RegexPattern& pattern, TokenReader read,
                   const icu::UnicodeString& text, std::vector<DateToken>& tokens) {
    const auto matcher = matcherOn(pattern, text);
    if (!matcher) {
        return;
    }
    UErrorCode status = U_ZERO_ERROR;
    while (matcher->find(status) && U_SUCCESS(status)) {
        if (auto token = read(*matcher)) {
            tokens.push_back(*token);
        }
    }
}

// Of readings that start at the same place the longer wins; of readings that overlap
// otherwise, the one that starts first.
std::vector<DateToken> withoutOverlaps(std::vector<DateToken> tokens) {
    std::stable_sort(tokens.begin(), tokens.end(), [](const DateToken& a, const DateToken& b) {
        if (a.range.start != b.range.start) {
            return a.range.start < b.range.start;
        }
        return a.range.length > b.range.length;
    });
    std::vector<DateToken> kept;
    for (const DateToken& token : tokens) {
        if (kept.empty() || token.range.start >= kept.back().range.end()) {
            kept.push_back(token);
        }
    }
    return kept;
}

TextRange unionOf(const TextRange& a, const TextRange& b) {
    const int32_t start = std::min(a.start, b.start);
    return {start, std::max(a.end(), b.end()) - start};
}

std::optional<int> weekdayAfterMatch(const icu::RegexMatcher& match) {
    for (int32_t group = 1; group <= 4; ++group) {
        UErrorCode status = U_ZERO_ERROR;
        if (match.start(group, status) < 0 || U_FAILURE(status)) {
            continue;
        }
        const icu::UnicodeString name = DateScanner::groupText(match, group);
        return group <= 2 ? DateScanner::japaneseWeekday(name) : DateScanner::englishWeekday(name);
    }
    return std::nullopt;
}

// The weekday written right after the date, looked for only up to the next date.
bool attachWeekdayAfter(DateToken& token, int32_t windowEnd, icu::RegexMatcher& matcher) {
    const int32_t limit = std::min(windowEnd, token.range.end() + 16);
    if (limit <= token.range.end()) {
        return false;
    }
    UErrorCode status = U_ZERO_ERROR;
    matcher.region(token.range.end(), limit, status);
    if (U_FAILURE(status) || !matcher.lookingAt(status) || U_FAILURE(status)) {
        return false;
    }
    const std::optional<int> weekday = weekdayAfterMatch(matcher);
    if (!weekday) {
        return false;
    }
    token.statedWeekday = weekday;
    token.range = unionOf(token.range, matchRange(matcher));
    return true;
}

// An English weekday written right before the date ("Wed, Dec 3"), separated from it by
// white space only, looked for in a short window after the previous date.
void attachWeekdayBefore(DateToken& token, int32_t previousEnd, icu::RegexMatcher& matcher) {
    const int32_t gap = token.range.start - previousEnd;
    if (gap < 1) {
        return;
    }
    UErrorCode status = U_ZERO_ERROR;
    matcher.region(token.range.start - std::min(gap, 14), token.range.start, status);
    if (U_FAILURE(status) || !matcher.find(status) || U_FAILURE(status)) {
        return;
    }
    const std::optional<int> weekday =
        DateScanner::englishWeekday(DateScanner::groupText(matcher, 1));
    if (!weekday) {
        return;
    }
    token.statedWeekday = weekday;
    token.range = unionOf(token.range, matchRange(matcher));
}

void attachStatedWeekdays(std::vector<DateToken>& tokens, const icu::UnicodeString& text) {
    const ScannerPatterns& all = scannerPatterns();
    const auto after = matcherOn(*all.weekdayAfter, text);
    const auto before = matcherOn(*all.weekdayBefore, text);
    if (!after || !before) {
        return;
    }
    int32_t previousEnd = 0;
    for (std::size_t index = 0; index < tokens.size(); ++index) {
        DateToken& token = tokens[index];
        const int32_t nextStart =
            index + 1 < tokens.size() ? tokens[index + 1].range.start : text.length();
        if (!attachWeekdayAfter(token, nextStart, *after)) {
            attachWeekdayBefore(token, previousEnd, *before);
        }
        previousEnd = token.range.end();
    }
}

constexpr std::u16string_view kMonthNames[12] = {u"jan", u"feb", u"mar", u"apr", u"may", u"jun",
                                                 u"jul", u"aug", u"sep", u"oct", u"nov", u"dec"};
constexpr std::u16string_view kWeekdayNames[7] = {u"sun", u"mon", u"tue", u"wed",
                                                  u"thu", u"fri", u"sat"};

std::optional<Instant> dateOf(const DayKey& key, const Calendar& calendar) {
    return key.exists() ? key.date(calendar) : std::nullopt;
}

}  // namespace

namespace DateScanner {

icu::UnicodeString normalizeWidth(const icu::UnicodeString& text) {
    const int32_t length = text.length();
    icu::UnicodeString result;
    char16_t* units = result.getBuffer(length);
    if (units == nullptr) {
        return text;
    }
    for (int32_t at = 0; at < length; ++at) {
        const char16_t unit = text.charAt(at);
        char16_t mapped = unit;
        if (unit >= 0xFF01 && unit <= 0xFF5E) {
            mapped = static_cast<char16_t>(unit - 0xFEE0);
        } else if (unit == 0x3000) {
            mapped = u' ';
        } else if (unit == 0x3010 || unit == 0x3014) {
            mapped = u'(';
        } else if (unit == 0x3011 || unit == 0x3015) {
            mapped = u')';
        } else if (unit == 0x2010 || unit == 0x2011 || unit == 0x2013 || unit == 0x2212) {
            mapped = u'-';
        }
        units[at] = mapped;
    }
    result.releaseBuffer(length);
    return result;
}

std::vector<DateToken> scan(const icu::UnicodeString& text) {
    const ScannerPatterns& all = scannerPatterns();
    const std::pair<const icu::RegexPattern*, TokenReader> passes[] = {
        {all.fullDate.get(), readFullDate},
        {all.japaneseMonthDay.get(), readJapaneseMonthDay},
        {all.slashMonthDay.get(), readSlashMonthDay},
        {all.monthNameThenDay.get(), readMonthNameThenDay},
        {all.dayThenMonthName.get(), readDayThenMonthName},
        {all.japaneseDayAlone.get(), readJapaneseDayAlone},
    };
    std::vector<DateToken> found;
    for (const auto& [pattern, read] : passes) {
        collectTokens(*pattern, read, text, found);
    }
    std::vector<DateToken> tokens = withoutOverlaps(std::move(found));
    attachStatedWeekdays(tokens, text);
    return tokens;
}

std::optional<int> japaneseWeekday(const icu::UnicodeString& text) {
    static constexpr std::u16string_view characters = u"日月火水木金土";
    if (text.length() != 1) {
        return std::nullopt;
    }
    const std::size_t index = characters.find(text.charAt(0));
    if (index == std::u16string_view::npos) {
        return std::nullopt;
    }
    return static_cast<int>(index) + 1;
}

std::optional<int> englishWeekday(const icu::UnicodeString& text) {
    return byFirstThreeLetters(text, kWeekdayNames);
}

std::optional<int> englishMonth(const icu::UnicodeString& text) {
    return byFirstThreeLetters(text, kMonthNames);
}

}  // namespace DateScanner

std::optional<DateToken::Resolution> DateToken::resolve(Instant today,
                                                        const Calendar& calendar) const {
    const DayKey now(today, calendar);
    if (year && month) {
        const auto date = dateOf(DayKey(*year, *month, day), calendar);
        return date ? std::optional(Resolution{*date, DateInference::none}) : std::nullopt;
    }
    if (month) {
        const bool beforeToday = std::pair(*month, day) < std::pair(now.month(), now.day());
        for (int64_t y = now.year() + (beforeToday ? 1 : 0); y <= now.year() + 8; ++y) {
            if (const auto date = dateOf(DayKey(y, *month, day), calendar)) {
                return Resolution{*date, DateInference::year};
            }
        }
        return std::nullopt;
    }
    int64_t y = now.year();
    int64_t m = now.month();
    for (int step = 0; step < 24; ++step) {
        const bool skipped = step == 0 && day < now.day();
        if (!skipped) {
            if (const auto date = dateOf(DayKey(y, m, day), calendar)) {
                return Resolution{*date, DateInference::monthAndYear};
            }
        }
        if (++m > 12) {
            m = 1;
            ++y;
        }
    }
    return std::nullopt;
}

std::string DateCandidate::id() const {
    // Seconds since 2001-01-01T00:00Z, the reference date of the identity texts.
    constexpr double kReferenceSeconds = 978307200.0;
    char number[64];
    const auto written =
        std::to_chars(std::begin(number), std::end(number), date / 1000.0 - kReferenceSeconds);
    std::string text(number, written.ptr);
    text += '-';
    text += std::visit(
        [](const auto& value) -> std::string {
            using Kind = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<Kind, Date>) {
                return "date(" + std::to_string(static_cast<int>(value.inferred)) + ")";
            } else if constexpr (std::is_same_v<Kind, WeekdayInWeek>) {
                return "weekdayInWeek(" + std::to_string(value.weekOffset) + "," +
                       std::to_string(static_cast<int64_t>(value.weekStart)) + "," +
                       std::to_string(static_cast<int64_t>(value.weekEnd)) + ")";
            } else if constexpr (std::is_same_v<Kind, OffsetFromSelection>) {
                return "offsetFromSelection";
            } else if constexpr (std::is_same_v<Kind, OffsetFromToday>) {
                return "offsetFromToday";
            } else if constexpr (std::is_same_v<Kind, NextOccurrence>) {
                return "nextOccurrence";
            } else if constexpr (std::is_same_v<Kind, PreviousOccurrence>) {
                return "previousOccurrence";
            } else {
                return "today";
            }
        },
        reading);
    return text;
}

}  // namespace daybrook
