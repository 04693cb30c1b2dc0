/*
 * Turns Japanese and English text into dated tokens and the tokens into real days. A scan runs
 * regular-expression passes over width-normalised text, drops overlapping readings, joins to a
 * date the weekday written beside it, and last adds the range starts and ends that the passes
 * leave out. The order matters, because the later steps search the gaps between the dates that the
 * earlier ones settled. Tokens may hold impossible numbers; resolving them against a given today
 * decides whether the day exists and supplies a missing year or month. Patterns are compiled once
 * and shared, while matchers, which hold state, are made per call.
 */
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
#include "text/JapaneseEra.h"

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

// A group that took no part in the match and a failed call both come back as an empty string, so
// callers cannot tell them apart. groupNumber relies on this to read an optional year that was not
// typed as nothing.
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

// The compiled patterns are read-only after construction and live as long as the program, so
// tables elsewhere may hold plain pointers to them. The readers below fetch captures by number, so
// adding a capturing group to a pattern means changing its reader too.
struct ScannerPatterns {
    std::unique_ptr<const icu::RegexPattern> fullDate;          // S1
    std::unique_ptr<const icu::RegexPattern> japaneseMonthDay;  // S2
    std::unique_ptr<const icu::RegexPattern> slashMonthDay;     // S3
    std::unique_ptr<const icu::RegexPattern> monthNameThenDay;  // S4
    std::unique_ptr<const icu::RegexPattern> dayThenMonthName;  // S5
    std::unique_ptr<const icu::RegexPattern> japaneseDayAlone;  // S6
    std::unique_ptr<const icu::RegexPattern> weekdayAfter;      // S7
    std::unique_ptr<const icu::RegexPattern> weekdayBefore;     // S8
    std::unique_ptr<const icu::RegexPattern> eraNameDate;       // 令和10年1月5日
    std::unique_ptr<const icu::RegexPattern> eraLetterDate;     // R10.1.5
    std::unique_ptr<const icu::RegexPattern> rangeDash;
    std::unique_ptr<const icu::RegexPattern> weekdayDayBeforeDash;  // Fri 24 –
};

// The era names longest first, so that of two names one of which begins the other, the
// longer is tried first. The look-ahead for ideographs before a year number spares trying
// two hundred names at every other place of the text.
std::u16string eraNameDatePattern() {
    std::vector<std::u16string> names;
    for (const JapaneseEra& era : JapaneseEra::all()) {
        names.push_back(era.name);
    }
    std::stable_sort(names.begin(), names.end(),
                     [](const auto& a, const auto& b) { return a.size() > b.size(); });
    if (names.empty()) {
        // This pattern fails at every position, so the pass simply finds nothing. An empty
        // alternation would instead match with no era name at all.
        return u"(?!)";
    }
    std::u16string alternatives;
    for (const std::u16string& name : names) {
        alternatives += (alternatives.empty() ? u"" : u"|") + name;
    }
    // The look-ahead captures nothing, so the groups are 1 era, 2 year, 3 month and 4 day, as
    // readEraNameDate expects.
    return u"(?=\\p{Han}{1,8}\\s?(?:\\d|元))(" + alternatives +
           uR"re()\s?(\d{1,3}|元)\s?年\s?(\d{1,2})\s?月\s?(\d{1,2})\s?日)re";
}

// The letters are matched as capitals only: "r1.2.3" in running text is a release number.
std::u16string eraLetterDatePattern() {
    std::u16string letters;
    for (const JapaneseEra& era : JapaneseEra::all()) {
        if (era.letter) {
            letters += *era.letter;
        }
    }
    if (letters.empty()) {
        return u"(?!)";
    }
    return u"\\b(?-i:([" + letters + uR"re(]))(\d{1,2})([./])(\d{1,2})\3(\d{1,2})(?![\d/]|\.\d))re";
}

const ScannerPatterns& scannerPatterns() {
    using DateScanner::compilePattern;
    // The initialisers are positional and must stay in the order of the struct's fields. Both
    // month-name patterns keep the optional year in group 3, though month and day change places
    // between them. In the pattern for a weekday after a date, groups 1 and 2 are Japanese and
    // groups 3 and 4 English.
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
        compilePattern(eraNameDatePattern()),
        compilePattern(eraLetterDatePattern()),
        compilePattern(uR"re(\h*[\-~〜—―]\h*)re"),
        compilePattern(
            uR"re(\b(sun(?:day)?|mon(?:day)?|tue(?:s(?:day)?)?|wed(?:nesday)?|thu(?:r(?:s(?:day)?)?)?|fri(?:day)?|sat(?:urday)?)\b\.?,?\h+(\d{1,2})((?:st|nd|rd|th)?)\h*[\-~〜—―]\h*$)re"),
    };
    return compiled;
}

// The matcher keeps a reference to the text and not a copy, so the text must outlive it and stay
// unchanged. A null result means that ICU could not make the matcher, and callers then go without
// that search.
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

// Checks the range without knowing the month, so "2/31" still becomes a token. It is resolve that
// later finds no such day.
bool isDayOfMonth(int64_t day) {
    return day >= 1 && day <= 31;
}

// Gives the 1-based place of the name in the list: "Sept" is cut to "sep", found at index 8, and
// returned as 9. Letters after the third are not looked at, so callers depend on the pattern
// having matched a real name.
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

// Does no range check: "2025/13/40" still yields a token with those numbers, which holds its place
// in the text and resolves to no day.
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
    // Two numbers around a slash are often not a date, so unlike the full date this form is
    // dropped when out of range. "24/7" gives no token because 24 is no month.
    if (!month || !day || *month < 1 || *month > 12 || !isDayOfMonth(*day)) {
        return std::nullopt;
    }
    return DateToken{matchRange(match), std::nullopt, month, *day, std::nullopt};
}

// The group numbers are passed in because the two English orders swap month and day. The year
// comes from group 3 in both and stays empty when it was not written.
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

// The pattern accepts a lone day only when a weekday follows, but sees that weekday through a
// look-ahead. The range therefore covers just "15日" of "15日(月)", and attachWeekdayAfter adds the
// rest later.
std::optional<DateToken> readJapaneseDayAlone(const icu::RegexMatcher& match) {
    const auto day = DateScanner::groupNumber(match, 1);
    if (!day || !isDayOfMonth(*day)) {
        return std::nullopt;
    }
    return DateToken{matchRange(match), std::nullopt, std::nullopt, *day, std::nullopt};
}

// Capture numbers of one era pattern. They differ because the letter form spends a group on its
// separator, which moves month and day up by one.
struct EraDateGroups {
    int32_t era;
    int32_t year;
    int32_t month;
    int32_t day;
};

// A single ASCII unit is looked up as an era letter and anything else as an era name. The text
// comes from a pattern built out of the same era list.
const JapaneseEra* eraOf(const icu::UnicodeString& written) {
    if (written.length() == 1 && written.charAt(0) < 0x80) {
        return JapaneseEra::lettered(written.charAt(0));
    }
    return JapaneseEra::named(
        std::u16string_view(written.getBuffer(), static_cast<std::size_t>(written.length())));
}

// An era year that the era does not have keeps the token, so that its month and day are
// not read again as a date of some other year.
std::optional<DateToken> readEraDate(const icu::RegexMatcher& match, EraDateGroups groups) {
    const JapaneseEra* era = eraOf(DateScanner::groupText(match, groups.era));
    // 元 stands for the first year of an era, so 令和元年 is read as era year 1. It is not a digit, and
    // groupNumber would give nothing for it.
    const bool firstYear = DateScanner::groupText(match, groups.year) == u"元";
    const auto eraYear =
        firstYear ? std::optional<int64_t>(1) : DateScanner::groupNumber(match, groups.year);
    const auto month = DateScanner::groupNumber(match, groups.month);
    const auto day = DateScanner::groupNumber(match, groups.day);
    if (!era || !eraYear || !month || !day) {
        return std::nullopt;
    }
    return DateToken{
        matchRange(match), era->gregorianYear(*eraYear), month, *day, std::nullopt, eraYear};
}

std::optional<DateToken> readEraNameDate(const icu::RegexMatcher& match) {
    return readEraDate(match, {1, 2, 3, 4});
}

// Group 3 is the separator, which the pattern requires twice.
std::optional<DateToken> readEraLetterDate(const icu::RegexMatcher& match) {
    return readEraDate(match, {1, 2, 4, 5});
}

// Runs one pattern over the whole text, independently of the other passes, so the same characters
// may yield several tokens until withoutOverlaps chooses. A match the reader refuses is skipped,
// and the search goes on after its end.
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
        // Comparing with the last kept token is enough, because the kept ones are sorted and
        // disjoint. In "2025年12月3日" the full date covers units 0 to 10, so the month and day found
        // again at 5 are dropped.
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
        // ICU gives -1 as the start of a group that took no part in the match. The four groups are
        // alternatives, so the first one with a real start is the one that matched.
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
    // The window ends at the next date or 16 units on, whichever comes first, so a weekday beyond
    // the next date cannot be taken.
    const int32_t limit = std::min(windowEnd, token.range.end() + 16);
    if (limit <= token.range.end()) {
        return false;
    }
    UErrorCode status = U_ZERO_ERROR;
    matcher.region(token.range.end(), limit, status);
    // lookingAt ties the match to the window's start, so a weekday further along in the sentence
    // is not attached to this date.
    if (U_FAILURE(status) || !matcher.lookingAt(status) || U_FAILURE(status)) {
        return false;
    }
    const std::optional<int> weekday = weekdayAfterMatch(matcher);
    if (!weekday) {
        return false;
    }
    token.statedWeekday = weekday;
    // The weekday becomes part of the token, so the search for a range's dash starts after it, as
    // "12/21(月)-12/25(金)" needs.
    token.range = unionOf(token.range, matchRange(matcher));
    return true;
}

// An English weekday written right before the date ("Wed, Dec 3"), separated from it by
// white space only, looked for in a short window after the previous date.
void attachWeekdayBefore(DateToken& token, int32_t previousEnd, icu::RegexMatcher& matcher) {
    const int32_t gap = token.range.start - previousEnd;
    // No room is left before a date that opens the text or touches the previous one.
    if (gap < 1) {
        return;
    }
    UErrorCode status = U_ZERO_ERROR;
    // The window is at most 14 units and stops at the previous date. The pattern ends in $, which
    // matches at the region's end, so the weekday must stand directly before the date. In "Wed,
    // Dec 3" the date starts at 5, "Wed, " fills units 0 to 5, and the token grows to cover 0 to
    // 10.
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
        // A weekday after the date takes precedence; the one before is tried only when none
        // follows.
        if (!attachWeekdayAfter(token, nextStart, *after)) {
            attachWeekdayBefore(token, previousEnd, *before);
        }
        // Read after the token has grown, so that a weekday already taken by this date is not
        // offered to the next one.
        previousEnd = token.range.end();
    }
}

struct EndReader {
    const icu::RegexPattern* pattern;
    TokenReader read;
};

// Reads the ends of ranges that the passes leave out: after a date, a dash and a date of a
// form that elsewhere refuses to follow a dash; before a date that names its month, a
// weekday and a day alone and a dash, as British English writes a range inside one month
// ("Fri 24 – Sat 25 Dec").
class RangeReader {
public:
    // Keeps a reference to the text, as its matchers do, so the text must outlive the reader. The
    // matchers are reused, and each method sets its own region before matching.
    explicit RangeReader(const icu::UnicodeString& text) : text_(text) {
        const ScannerPatterns& all = scannerPatterns();
        dash_ = matcherOn(*all.rangeDash, text);
        weekday_ = matcherOn(*all.weekdayAfter, text);
        startDay_ = matcherOn(*all.weekdayDayBeforeDash, text);
        // These are the forms whose look-behind refuses a preceding dash. Dates such as "12月25日"
        // or "Dec 25" have no such rule, and the ordinary passes find them after a dash as well.
        ends_ = {
            {all.fullDate.get(), readFullDate},
            {all.slashMonthDay.get(), readSlashMonthDay},
            {all.japaneseDayAlone.get(), readJapaneseDayAlone},
        };
    }

    // The range's end, ending before `limit` (the next date's start).
    std::optional<DateToken> endAfter(const DateToken& start, int32_t limit) {
        const std::optional<int32_t> dateStart = afterDash(start.range.end(), limit);
        if (!dateStart || !weekday_) {
            return std::nullopt;
        }
        for (const EndReader& end : ends_) {
            std::optional<DateToken> token = readAt(end, *dateStart);
            // readAt looks at a copy that may run past the next date, so an end that would reach
            // into that date is refused here.
            if (token && token->range.end() <= limit) {
                attachWeekdayAfter(*token, limit, *weekday_);
                return token;
            }
        }
        return std::nullopt;
    }

    // The start of the range that `end` ends, found after `from` (the previous date's end);
    // it takes the month and the year of the end.
    std::optional<DateToken> startBefore(const DateToken& end, int32_t from) {
        constexpr int32_t kLongestStart = 32;
        UErrorCode status = U_ZERO_ERROR;
        // The start borrows its month from the end, so an end that has none cannot supply one.
        if (!end.month || !startDay_ || end.range.start <= from) {
            return std::nullopt;
        }
        startDay_->region(std::max(from, end.range.start - kLongestStart), end.range.start, status);
        if (U_FAILURE(status) || !startDay_->find(status) || U_FAILURE(status)) {
            return std::nullopt;
        }
        const auto weekday = DateScanner::englishWeekday(DateScanner::groupText(*startDay_, 1));
        const auto day = DateScanner::groupNumber(*startDay_, 2);
        const int32_t start = startDay_->start(status);
        // Group 3 is the ordinal suffix and takes part in the match even when empty, so its end is
        // the end of the day with or without "th". Stopping there leaves the dash outside the
        // token, where isDash must find it.
        const int32_t dayEnd = startDay_->end(3, status);
        if (!weekday || !day || !isDayOfMonth(*day) || U_FAILURE(status)) {
            return std::nullopt;
        }
        // In "Fri 24 - Sat 25 Dec" the end covers units 9 to 19 and the start becomes units 0 to
        // 6, day 24 of month 12. A year written after "Dec" goes to both.
        return DateToken{{start, dayEnd - start}, end.year, end.month, *day, weekday};
    }

    // Where the date after a dash starts, when a dash (with blanks) follows `from`.
    std::optional<int32_t> afterDash(int32_t from, int32_t limit) {
        UErrorCode status = U_ZERO_ERROR;
        if (!dash_ || from >= limit) {
            return std::nullopt;
        }
        dash_->region(from, limit, status);
        if (U_FAILURE(status) || !dash_->lookingAt(status) || U_FAILURE(status)) {
            return std::nullopt;
        }
        // The pattern takes horizontal blanks on either side of the dash but no line break, so a
        // range cannot run from one line to the next this way.
        return dash_->end(status);
    }

    // Whether all of the gap between two dates is a dash with blanks.
    bool isDash(int32_t from, int32_t to) {
        UErrorCode status = U_ZERO_ERROR;
        if (!dash_ || from >= to) {
            return false;
        }
        dash_->region(from, to, status);
        return U_SUCCESS(status) && dash_->matches(status) && U_SUCCESS(status);
    }

private:
    // The date is matched in a copy of the text from the dash's end on: its look-behind
    // sees nothing before it (ICU's region bounds still let it see the dash). A date and the
    // weekday its day-alone form looks ahead for fit well in the copy.
    std::optional<DateToken> readAt(const EndReader& end, int32_t at) const {
        constexpr int32_t kLongestEnd = 64;
        // ICU trims the requested length to what the text has left, so near the end the copy is
        // just shorter.
        const icu::UnicodeString rest(text_, at, kLongestEnd);
        const auto matcher = matcherOn(*end.pattern, rest);
        UErrorCode status = U_ZERO_ERROR;
        if (!matcher || !matcher->lookingAt(status) || U_FAILURE(status)) {
            return std::nullopt;
        }
        std::optional<DateToken> token = end.read(*matcher);
        if (token) {
            // Moves the range from the copy back to the whole text: in "12/21-12/25" the end is
            // found at 0 in the copy and belongs at 6.
            token->range.start += at;
        }
        return token;
    }

    // Not owned. The matchers below refer to the same string.
    const icu::UnicodeString& text_;
    std::unique_ptr<icu::RegexMatcher> dash_;
    std::unique_ptr<icu::RegexMatcher> weekday_;
    std::unique_ptr<icu::RegexMatcher> startDay_;
    std::vector<EndReader> ends_;
};

// Each date may begin a range whose end the passes refused, and that end another; a date
// that names its month may end a range whose start names none.
std::vector<DateToken> withRangeEnds(const std::vector<DateToken>& tokens,
                                     const icu::UnicodeString& text) {
    RangeReader reader(text);
    std::vector<DateToken> result;
    for (std::size_t index = 0; index < tokens.size(); ++index) {
        const int32_t limit =
            index + 1 < tokens.size() ? tokens[index + 1].range.start : text.length();
        // Taken from the result and not from the tokens, so that a range end added for the
        // previous date is not read again as a start.
        const int32_t previousEnd = result.empty() ? 0 : result.back().range.end();
        if (std::optional<DateToken> start = reader.startBefore(tokens[index], previousEnd)) {
            result.push_back(*start);
        }
        result.push_back(tokens[index]);
        // Follows chains such as "12/21-12/23-12/25". It stops because each new end lies further
        // on and must still finish before the limit.
        while (std::optional<DateToken> end = reader.endAfter(result.back(), limit)) {
            result.push_back(*end);
        }
    }
    // A separate pass, because both sides of a dash may have come from the ordinary scan, as in
    // "12月21日-12月25日". It links these just like the ends added above. The first date has nothing
    // before it and is left out.
    for (std::size_t index = 1; index < result.size(); ++index) {
        const int32_t from = result[index - 1].range.end();
        const int32_t to = result[index].range.start;
        if (reader.isDash(from, to)) {
            result[index].dashBefore = TextRange{from, to - from};
        }
    }
    return result;
}

// The position gives the month number, so the order is fixed, and the entries must be three
// lowercase letters to equal the key they are compared with.
constexpr std::u16string_view kMonthNames[12] = {u"jan", u"feb", u"mar", u"apr", u"may", u"jun",
                                                 u"jul", u"aug", u"sep", u"oct", u"nov", u"dec"};
// Sunday comes first so that the position plus one gives 1 for Sunday up to 7 for Saturday, the
// numbering of statedWeekday.
constexpr std::u16string_view kWeekdayNames[7] = {u"sun", u"mon", u"tue", u"wed",
                                                  u"thu", u"fri", u"sat"};

// Asks for the instant only once the key says its day exists, so an impossible date gives nothing.
std::optional<Instant> dateOf(const DayKey& key, const Calendar& calendar) {
    return key.exists() ? key.date(calendar) : std::nullopt;
}

}  // namespace

namespace DateScanner {

icu::UnicodeString normalizeWidth(const icu::UnicodeString& text) {
    const int32_t length = text.length();
    icu::UnicodeString result;
    // getBuffer opens the string for direct writing, and it must not be used otherwise until
    // releaseBuffer sets its length. Null means the memory could not be had, and the text is then
    // returned unnormalised.
    char16_t* units = result.getBuffer(length);
    if (units == nullptr) {
        return text;
    }
    for (int32_t at = 0; at < length; ++at) {
        const char16_t unit = text.charAt(at);
        char16_t mapped = unit;
        if (unit >= 0xFF01 && unit <= 0xFF5E) {
            // The full-width forms lie at a fixed distance from ASCII: 0xFF11, a full-width 1,
            // minus 0xFEE0 is 0x31, the plain digit.
            mapped = static_cast<char16_t>(unit - 0xFEE0);
        } else if (unit == 0x3000) {
            mapped = u' ';
        } else if (unit == 0x3010 || unit == 0x3014) {
            mapped = u'(';
        } else if (unit == 0x3011 || unit == 0x3015) {
            mapped = u')';
        } else if (unit == 0x2010 || unit == 0x2011 || unit == 0x2013 || unit == 0x2212) {
            // The en dash becomes a hyphen here, and so falls under the look-behinds that refuse a
            // date after one. The longer dashes and the wave dash are left as they are, and the
            // range pattern lists them itself.
            mapped = u'-';
        }
        units[at] = mapped;
    }
    result.releaseBuffer(length);
    return result;
}

std::vector<DateToken> scan(const icu::UnicodeString& text) {
    const ScannerPatterns& all = scannerPatterns();
    // The order of the passes decides only between readings with the same start and length, since
    // the sort that follows is stable.
    const std::pair<const icu::RegexPattern*, TokenReader> passes[] = {
        {all.fullDate.get(), readFullDate},
        {all.japaneseMonthDay.get(), readJapaneseMonthDay},
        {all.slashMonthDay.get(), readSlashMonthDay},
        {all.monthNameThenDay.get(), readMonthNameThenDay},
        {all.dayThenMonthName.get(), readDayThenMonthName},
        {all.japaneseDayAlone.get(), readJapaneseDayAlone},
        {all.eraNameDate.get(), readEraNameDate},
        {all.eraLetterDate.get(), readEraLetterDate},
    };
    std::vector<DateToken> found;
    for (const auto& [pattern, read] : passes) {
        collectTokens(*pattern, read, text, found);
    }
    // Overlaps go first, since the weekday windows are bounded by the neighbouring dates. Range
    // ends come last, since the dash is looked for after a date's weekday.
    std::vector<DateToken> tokens = withoutOverlaps(std::move(found));
    attachStatedWeekdays(tokens, text);
    return withRangeEnds(tokens, text);
}

// A date with the weekdays around it spans far fewer units than this, so the dates found
// in this much text either side of the cut are those of the whole text.
constexpr std::size_t kDateReach = 64;

std::size_t cutBeforeDate(std::u16string_view text, std::size_t cut) {
    // A cut past the end counts as the end, which also keeps the subtraction below from wrapping
    // around.
    cut = std::min(cut, text.size());
    const std::size_t from = cut - std::min(cut, kDateReach);
    const std::size_t to = std::min(text.size(), cut + kDateReach);
    // The window is normalised because scan expects it, and positions stay valid because the
    // mapping is unit for unit.
    const icu::UnicodeString window =
        normalizeWidth(icu::UnicodeString(text.data() + from, static_cast<int32_t>(to - from)));
    const auto at = static_cast<int32_t>(cut - from);
    for (const DateToken& token : scan(window)) {
        // Both comparisons are strict, since a cut exactly at a date's start or end breaks
        // nothing. For "Dec 15, 2025" cut at 8, the token covers 0 to 12 and the result is 0.
        if (token.range.start < at && at < token.range.end()) {
            return from + static_cast<std::size_t>(token.range.start);
        }
    }
    return cut;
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
    // Without this check an era date whose year does not exist would fall through to the month
    // branch and be given a year nobody wrote.
    if (eraYear && !year) {
        return std::nullopt;
    }
    if (year && month) {
        const auto date = dateOf(DayKey(*year, *month, day), calendar);
        return date ? std::optional(Resolution{*date, DateInference::none}) : std::nullopt;
    }
    if (month) {
        // Pairs compare the month first and then the day. With 10 December 2025 as today, "12/3"
        // starts the search in 2026 and "12/25" in 2025.
        const bool beforeToday = std::pair(*month, day) < std::pair(now.month(), now.day());
        // Eight years cover the longest gap between leap days: from March 2096 the next 29
        // February is in 2104. For 30 February the loop runs out and gives nothing.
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
        // Only the current month can be too early. With 20 December 2025 as today, day 5 skips
        // step 0, the month wraps to 1, and the result is 5 January 2026. Day 31 also passes over
        // the months that lack it.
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
    // The instant is in milliseconds, hence the division. The shortest form of a double fits
    // easily in 64 characters, so the result's error code is not consulted. An instant 1,500 ms
    // after the reference date gives "1.5".
    const auto written =
        std::to_chars(std::begin(number), std::end(number), date / 1000.0 - kReferenceSeconds);
    std::string text(number, written.ptr);
    text += '-';
    // The final branch serves every case not named before it, so a new reading needs its own
    // branch or it will be written as "today". The flag clampedToMonthEnd is not part of the text,
    // although operator== compares it.
    text += std::visit(
        [](const auto& value) -> std::string {
            using Kind = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<Kind, Date>) {
                // Writes the enumerator's number, so reordering DateInference changes existing
                // identity texts. A date whose year was inferred gives "date(1)".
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
