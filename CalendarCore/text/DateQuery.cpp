/*
 * Reads one short typed phrase, such as a relative step, a weekday or a written date, and works
 * out which days it can mean. interpret hands the text to candidatesOf, which normalises it and
 * offers it to a fixed row of word forms, then to the readers of absolute dates; only when no
 * candidate comes back is the text given to TextVerifier. A word form answers nullopt for "not my
 * kind of phrase" and a list, perhaps empty, for "mine", so the two results must not be mixed up.
 * The context holds today and the selection as day starts. Weekdays, keywords and counted steps
 * start from today, and only a parsed RelativeOffset is also applied to the selection.
 */
#include "text/DateQuery.h"

#include <algorithm>
#include <optional>

#include <unicode/locid.h>
#include <unicode/regex.h>
#include <unicode/uchar.h>

#include "days/Unicode.h"
#include "text/RelativeOffset.h"

namespace daybrook {

namespace {

using Candidates = std::vector<DateCandidate>;

// The readers address the parts of a match by group number, so a new capturing group in a pattern
// shifts the numbers they use. Groups that only bracket alternatives are therefore written (?:…).
struct QueryPatterns {
    std::unique_ptr<const icu::RegexPattern> japaneseCount;    // P1
    std::unique_ptr<const icu::RegexPattern> englishIn;        // P2
    std::unique_ptr<const icu::RegexPattern> englishCount;     // P3
    std::unique_ptr<const icu::RegexPattern> japaneseWeekday;  // P4
    std::unique_ptr<const icu::RegexPattern> englishWeekday;   // P5
    std::unique_ptr<const icu::RegexPattern> dayAlone;         // P6
    std::unique_ptr<const icu::RegexPattern> eightDigits;      // P7
};

const QueryPatterns& queryPatterns() {
    using DateScanner::compilePattern;
    // Compiled once, on the first call, and shared by later queries. The initialisers fill the
    // fields by position and all have the same type, so a pattern added or moved here must move in
    // the struct as well; the compiler would not notice a swap.
    static const QueryPatterns compiled{
        compilePattern(
            uR"re(^(?:(\d{1,4})\s?(日|週間|週|か月|ヶ月|カ月|ヵ月|ケ月|箇月|年)\s?(後|先|前))$)re"),
        compilePattern(uR"re(^(?:in (\d{1,4}) (day|week|month|year)s?)$)re"),
        compilePattern(
            uR"re(^(?:(\d{1,4}) (day|week|month|year)s? (ago|later|from now|from today))$)re"),
        compilePattern(
            uR"re(^(?:(今週|来週|再来週|さ来週|先週|先々週|次|今度|つぎ)?\s?の?\s?([日月火水木金土])(?:曜日?)?)$)re"),
        compilePattern(
            uR"re(^(?:(?:(this|next|last) )?(sun(?:day)?|mon(?:day)?|tue(?:s(?:day)?)?|wed(?:nesday)?|thu(?:r(?:s(?:day)?)?)?|fri(?:day)?|sat(?:urday)?)\.?)$)re"),
        compilePattern(uR"re(^(?:(\d{1,2})日?)$)re"),
        compilePattern(uR"re(^(?:(\d{4})(\d{2})(\d{2}))$)re"),
    };
    return compiled;
}

// The word has to equal the whole query, which is already lower case when compared, so English
// entries must be lower case too. The days are signed and count from today.
struct Keyword {
    std::u16string_view word;
    int days;
};

constexpr Keyword kKeywords[] = {
    {u"今日", 0},
    {u"きょう", 0},
    {u"本日", 0},
    {u"today", 0},
    {u"明日", 1},
    {u"あした", 1},
    {u"あす", 1},
    {u"tomorrow", 1},
    {u"明後日", 2},
    {u"あさって", 2},
    {u"day after tomorrow", 2},
    {u"the day after tomorrow", 2},
    {u"昨日", -1},
    {u"きのう", -1},
    {u"yesterday", -1},
    {u"一昨日", -2},
    {u"おととい", -2},
    {u"day before yesterday", -2},
    {u"the day before yesterday", -2},
};

// The view borrows the string's buffer: it ends with the string and must not outlive a change to
// it. A temporary may be passed only when the view is used up within the same expression.
std::u16string_view viewOf(const icu::UnicodeString& text) {
    return {text.getBuffer(), static_cast<std::size_t>(text.length())};
}

// Width-normalised, trimmed, words separated by exactly one space.
icu::UnicodeString queryOf(const icu::UnicodeString& text) {
    const icu::UnicodeString trimmed = trimmedWhiteSpace(DateScanner::normalizeWidth(text));
    icu::UnicodeString query;
    const int32_t length = trimmed.length();
    // Copies the stretches between spaces and skips empty ones, so "in  3   days" becomes "in 3
    // days". The patterns rely on this, since they allow at most one space at each gap.
    for (int32_t at = 0; at < length;) {
        int32_t end = trimmed.indexOf(u' ', at);
        if (end < 0) {
            end = length;
        }
        if (end > at) {
            if (!query.isEmpty()) {
                query += u' ';
            }
            query.append(trimmed, at, end - at);
        }
        at = end + 1;
    }
    return query;
}

// Null when the pattern does not cover the whole query or ICU reports an error. The matcher refers
// to both the pattern and the query without copying them, so both must outlive it.
std::unique_ptr<icu::RegexMatcher> wholeMatch(const icu::RegexPattern& pattern,
                                              const icu::UnicodeString& query) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(pattern.matcher(query, status));
    if (U_FAILURE(status) || !matcher->matches(status) || U_FAILURE(status)) {
        return nullptr;
    }
    return matcher;
}

// ICU gives a start of -1 for a group that took no part in the match, which is how an optional
// group left out is told apart.
bool took(const icu::RegexMatcher& matcher, int32_t group) {
    UErrorCode status = U_ZERO_ERROR;
    return matcher.start(group, status) >= 0 && U_SUCCESS(status);
}

// The result is brought back to the start of its day, because weekday candidates are compared by
// instant and two routes to one day must give equal values. Nullopt when the calendar cannot make
// the move.
std::optional<Instant> dayAfter(Instant day, int64_t days, const Calendar& calendar) {
    const std::optional<Instant> moved = calendar.adding(Calendar::Unit::day, days, day);
    return moved ? std::optional(calendar.startOfDay(*moved)) : std::nullopt;
}

// The selection's result comes first, then today's. Either one is left out if the offset cannot be
// applied to that day.
Candidates offsetCandidates(const RelativeOffset& offset, const DateQuery::Context& context) {
    Candidates list;
    if (const auto fromSelection = offset.apply(context.selection, context.calendar)) {
        list.push_back({fromSelection->date, DateCandidate::OffsetFromSelection{},
                        fromSelection->clampedToMonthEnd});
    }
    // Both are day starts, so equal instants mean the same day, and a second entry would only
    // repeat the first.
    if (context.selection == context.today) {
        return list;
    }
    if (const auto fromToday = offset.apply(context.today, context.calendar)) {
        list.push_back(
            {fromToday->date, DateCandidate::OffsetFromToday{}, fromToday->clampedToMonthEnd});
    }
    return list;
}

// One step from today: a keyword or a counted step.
Candidates stepFromToday(int64_t value, RelativeOffset::Unit unit,
                         const DateQuery::Context& context) {
    const auto applied = RelativeOffset(value, unit).apply(context.today, context.calendar);
    if (!applied) {
        // The callers wrap this empty list in a filled optional, so a step that cannot be applied
        // still counts as read and no later form is tried.
        return {};
    }
    return {{applied->date, DateCandidate::OffsetFromToday{}, applied->clampedToMonthEnd}};
}

std::optional<Candidates> readOffset(const icu::UnicodeString& query,
                                     const DateQuery::Context& context) {
    const auto offset = RelativeOffset::parse(toUtf8(query));
    return offset ? std::optional(offsetCandidates(*offset, context)) : std::nullopt;
}

std::optional<Candidates> readKeyword(const icu::UnicodeString& query,
                                      const DateQuery::Context& context) {
    const std::u16string_view text = viewOf(query);
    for (const Keyword& keyword : kKeywords) {
        if (keyword.word == text) {
            return stepFromToday(keyword.days, RelativeOffset::Unit::day, context);
        }
    }
    return std::nullopt;
}

RelativeOffset::Unit japaneseUnit(std::u16string_view word) {
    if (word == u"日") {
        return RelativeOffset::Unit::day;
    }
    if (word == u"週間" || word == u"週") {
        return RelativeOffset::Unit::week;
    }
    if (word == u"年") {
        return RelativeOffset::Unit::year;
    }
    // What remains are the spellings of the month unit that the pattern lets through. A new unit
    // added to the pattern needs its own case above, or it would be counted in months.
    return RelativeOffset::Unit::month;
}

RelativeOffset::Unit englishUnit(std::u16string_view word) {
    if (word == u"day") {
        return RelativeOffset::Unit::day;
    }
    if (word == u"week") {
        return RelativeOffset::Unit::week;
    }
    if (word == u"month") {
        return RelativeOffset::Unit::month;
    }
    // The pattern admits four words, so only "year" gets here.
    return RelativeOffset::Unit::year;
}

icu::UnicodeString loweredGroup(const icu::RegexMatcher& matcher, int32_t group) {
    icu::UnicodeString text = DateScanner::groupText(matcher, group);
    return text.toLower(icu::Locale::getRoot());
}

// For "3週間前" the groups are 3, 週間 and 前, which gives -3 weeks from today. Both 後 and 先 count
// forward.
std::optional<Candidates> readJapaneseCount(const icu::UnicodeString& query,
                                            const DateQuery::Context& context) {
    const auto match = wholeMatch(*queryPatterns().japaneseCount, query);
    const auto count = match ? DateScanner::groupNumber(*match, 1) : std::nullopt;
    if (!count) {
        return std::nullopt;
    }
    const icu::UnicodeString unit = DateScanner::groupText(*match, 2);
    const int64_t sign = viewOf(DateScanner::groupText(*match, 3)) == u"前" ? -1 : 1;
    return stepFromToday(sign * *count, japaneseUnit(viewOf(unit)), context);
}

std::optional<Candidates> readEnglishIn(const icu::UnicodeString& query,
                                        const DateQuery::Context& context) {
    const auto match = wholeMatch(*queryPatterns().englishIn, query);
    const auto count = match ? DateScanner::groupNumber(*match, 1) : std::nullopt;
    if (!count) {
        return std::nullopt;
    }
    return stepFromToday(*count, englishUnit(viewOf(loweredGroup(*match, 2))), context);
}

std::optional<Candidates> readEnglishCount(const icu::UnicodeString& query,
                                           const DateQuery::Context& context) {
    const auto match = wholeMatch(*queryPatterns().englishCount, query);
    const auto count = match ? DateScanner::groupNumber(*match, 1) : std::nullopt;
    if (!count) {
        return std::nullopt;
    }
    // Only "ago" turns the count back: "2 weeks ago" is -2 weeks, while "later", "from now" and
    // "from today" all count forward.
    const int64_t sign = viewOf(loweredGroup(*match, 3)) == u"ago" ? -1 : 1;
    return stepFromToday(sign * *count, englishUnit(viewOf(loweredGroup(*match, 2))), context);
}

// How a named weekday becomes a day.
struct WeekdayRule {
    enum class Kind { inWeek, nextOccurrence, previousOccurrence, todayIfSame };
    Kind kind;
    int64_t weekOffset = 0;
};

using Rules = std::vector<WeekdayRule>;

// Finds the weekday inside the week that lies weekOffset weeks from the current one, along with
// that week's first and last day. An offset of -2 moves the week start by -14 days. The day may
// lie before today, even with offset 0.
std::optional<DateCandidate> inWeek(int target, int64_t weekOffset,
                                    const DateQuery::Context& context) {
    const Calendar& calendar = context.calendar;
    const Instant currentWeek = calendar.startOfWeek(context.today);
    const auto weekStart = dayAfter(currentWeek, weekOffset * 7, calendar);
    if (!weekStart) {
        return std::nullopt;
    }
    // Position of the weekday within a week that starts on the calendar's first weekday. With
    // first weekday 2 and target 1, (1 - 2 + 7) % 7 = 6, the last day of the week; adding 7 keeps
    // the remainder from going negative.
    const auto date = dayAfter(*weekStart, (target - calendar.firstWeekday() + 7) % 7, calendar);
    const auto weekEnd = dayAfter(*weekStart, 6, calendar);
    if (!date || !weekEnd) {
        return std::nullopt;
    }
    return DateCandidate{*date, DateCandidate::WeekdayInWeek{weekOffset, *weekStart, *weekEnd},
                         false};
}

std::optional<DateCandidate> candidateFor(const WeekdayRule& rule, int target,
                                          const DateQuery::Context& context) {
    const int todayWeekday = context.calendar.weekday(context.today);
    switch (rule.kind) {
        case WeekdayRule::Kind::inWeek:
            return inWeek(target, rule.weekOffset, context);
        case WeekdayRule::Kind::nextOccurrence: {
            // With today 6 and target 3, (3 - 6 + 7) % 7 = 4 days ahead. A result of 0 means today
            // has that weekday, and then the day a week later is taken, so this rule never gives
            // today.
            const int ahead = (target - todayWeekday + 7) % 7;
            const auto date = dayAfter(context.today, ahead == 0 ? 7 : ahead, context.calendar);
            return date ? std::optional(DateCandidate{*date, DateCandidate::NextOccurrence{}})
                        : std::nullopt;
        }
        case WeekdayRule::Kind::previousOccurrence: {
            // The mirror image of the forward case: with today 3 and target 6, (3 - 6 + 7) % 7 = 4
            // days back, and a full week back when today has that weekday.
            const int back = (todayWeekday - target + 7) % 7;
            const auto date = dayAfter(context.today, -(back == 0 ? 7 : back), context.calendar);
            return date ? std::optional(DateCandidate{*date, DateCandidate::PreviousOccurrence{}})
                        : std::nullopt;
        }
        case WeekdayRule::Kind::todayIfSame:
            // Gives nothing on other weekdays, so that the next rule in the list supplies the
            // first candidate.
            if (target != todayWeekday) {
                return std::nullopt;
            }
            return DateCandidate{context.today, DateCandidate::Today{}};
    }
    return std::nullopt;
}

// A day reached by two rules is listed once, by the first.
Candidates weekdayCandidates(int target, const Rules& rules, const DateQuery::Context& context) {
    Candidates list;
    for (const WeekdayRule& rule : rules) {
        const auto candidate = candidateFor(rule, target, context);
        const bool seen = candidate && std::any_of(list.begin(), list.end(), [&](const auto& c) {
                              return c.date == candidate->date;
                          });
        if (candidate && !seen) {
            list.push_back(*candidate);
        }
    }
    return list;
}

using Kind = WeekdayRule::Kind;

Rules japaneseRules(std::u16string_view week) {
    if (week.empty()) {
        // On a Friday, 金曜 gives today and then the day a week later; on a Wednesday it gives only
        // the Friday two days ahead.
        return {{Kind::todayIfSame}, {Kind::nextOccurrence}};
    }
    if (week == u"今週") {
        return {{Kind::inWeek, 0}};
    }
    if (week == u"来週") {
        // Two readings are offered. With weeks starting on Monday and today a Wednesday, 来週の金曜
        // gives the Friday nine days ahead, then the one two days ahead.
        return {{Kind::inWeek, 1}, {Kind::nextOccurrence}};
    }
    if (week == u"再来週" || week == u"さ来週") {
        return {{Kind::inWeek, 2}};
    }
    if (week == u"先週") {
        return {{Kind::inWeek, -1}};
    }
    if (week == u"先々週") {
        return {{Kind::inWeek, -2}};
    }
    return {{Kind::nextOccurrence}, {Kind::inWeek, 1}};  // 次, 今度, つぎ
}

Rules englishRules(std::u16string_view week) {
    if (week == u"this") {
        return {{Kind::inWeek, 0}};
    }
    if (week == u"next") {
        return {{Kind::inWeek, 1}, {Kind::nextOccurrence}};
    }
    if (week == u"last") {
        // With weeks starting on Monday and today a Friday, "last wednesday" gives the day nine
        // days back, then the one two days back.
        return {{Kind::inWeek, -1}, {Kind::previousOccurrence}};
    }
    // Reached when the phrase has no week word, as in "friday".
    return {{Kind::todayIfSame}, {Kind::nextOccurrence}};
}

// A bare weekday character (金, の金) names no day: only a week word or "曜" makes it one.
std::optional<Candidates> readJapaneseWeekday(const icu::UnicodeString& query,
                                              const DateQuery::Context& context) {
    const auto match = wholeMatch(*queryPatterns().japaneseWeekday, query);
    if (!match) {
        return std::nullopt;
    }
    const auto target = DateScanner::japaneseWeekday(DateScanner::groupText(*match, 2));
    const bool hasWeek = took(*match, 1);
    // The part of the pattern that matches 曜 is not captured, so the query itself is searched for
    // it.
    if (!target || (!hasWeek && query.indexOf(u'曜') < 0)) {
        return std::nullopt;
    }
    const icu::UnicodeString week = DateScanner::groupText(*match, 1);
    return weekdayCandidates(*target, japaneseRules(viewOf(week)), context);
}

std::optional<Candidates> readEnglishWeekday(const icu::UnicodeString& query,
                                             const DateQuery::Context& context) {
    const auto match = wholeMatch(*queryPatterns().englishWeekday, query);
    if (!match) {
        return std::nullopt;
    }
    const auto target = DateScanner::englishWeekday(DateScanner::groupText(*match, 2));
    if (!target) {
        return std::nullopt;
    }
    return weekdayCandidates(*target, englishRules(viewOf(loweredGroup(*match, 1))), context);
}

// Splits "20240615" into 2024, 6 and 15. The numbers are not range-checked here: "20241399" yields
// month 13, and it is for resolve to accept or refuse it. The token's range stays empty because it
// does not come from a scan.
std::optional<DateToken> eightDigitDate(const icu::UnicodeString& query) {
    const auto match = wholeMatch(*queryPatterns().eightDigits, query);
    if (!match) {
        return std::nullopt;
    }
    const auto year = DateScanner::groupNumber(*match, 1);
    const auto month = DateScanner::groupNumber(*match, 2);
    const auto day = DateScanner::groupNumber(*match, 3);
    if (!year || !month || !day) {
        return std::nullopt;
    }
    return DateToken{{}, year, month, *day, std::nullopt};
}

std::optional<DateToken> dayAlone(const icu::UnicodeString& query) {
    const auto match = wholeMatch(*queryPatterns().dayAlone, query);
    const auto day = match ? DateScanner::groupNumber(*match, 1) : std::nullopt;
    if (!day) {
        return std::nullopt;
    }
    // Year and month are left open for resolve, which is given today to work from.
    return DateToken{{}, std::nullopt, std::nullopt, *day, std::nullopt};
}

// The whole query must be one written date without a weekday; anything more is left to
// the text verifier.
std::optional<DateToken> writtenDate(const icu::UnicodeString& query) {
    const std::vector<DateToken> tokens = DateScanner::scan(query);
    if (tokens.size() != 1) {
        return std::nullopt;
    }
    const DateToken& token = tokens.front();
    // The scan ran on this same string, so its range can be compared with the query directly. A
    // single date with other words around it fails here.
    const bool coversQuery = token.range.start == 0 && token.range.length == query.length();
    if (!coversQuery || token.statedWeekday) {
        return std::nullopt;
    }
    return token;
}

// The two digit forms cannot both match, as one needs exactly eight digits and the other at most
// two. The scanner is asked last, for dates with any other notation.
Candidates absoluteCandidates(const icu::UnicodeString& query, const DateQuery::Context& context) {
    std::optional<DateToken> token = eightDigitDate(query);
    if (!token) {
        token = dayAlone(query);
    }
    if (!token) {
        token = writtenDate(query);
    }
    const auto resolved = token ? token->resolve(context.today, context.calendar) : std::nullopt;
    if (!resolved) {
        return {};
    }
    return {{resolved->date, DateCandidate::Date{resolved->inference}, false}};
}

using Form = std::optional<Candidates> (*)(const icu::UnicodeString&, const DateQuery::Context&);

// Tried in this order; the first that applies decides, even with no candidate.
constexpr Form kWordForms[] = {readOffset,        readKeyword,      readJapaneseCount,
                               readEnglishIn,     readEnglishCount, readJapaneseWeekday,
                               readEnglishWeekday};

std::vector<DateCandidate> candidatesOf(const icu::UnicodeString& text,
                                        const DateQuery::Context& context) {
    const icu::UnicodeString written = queryOf(text);
    // queryOf splits at spaces only, so a line break inside the text is still present. Such text
    // gets no candidates, and interpret passes it on to the verifier.
    if (written.isEmpty() || written.indexOf(u'\n') >= 0) {
        return {};
    }
    icu::UnicodeString query = written;
    // The root locale keeps the result the same on every system; under Turkish rules "IN" would
    // get a dotless i and no longer match "in".
    query.toLower(icu::Locale::getRoot());
    for (const Form form : kWordForms) {
        if (auto list = form(query, context)) {
            return std::move(*list);
        }
    }
    // A written date keeps its case: the era letters of "R6.1.5" are capitals.
    return absoluteCandidates(written, context);
}

}  // namespace

namespace DateQuery {

// The names in the initialisers mean the parameters, not the members. Members are initialised in
// the order the struct declares them, so calendar has to be declared last there; otherwise the day
// starts would be computed with a calendar already moved from.
Context::Context(Instant today, Instant selection, Calendar calendar)
    : today(calendar.startOfDay(today)),
      selection(calendar.startOfDay(selection)),
      calendar(std::move(calendar)) {}

std::vector<DateCandidate> candidates(std::string_view text, const Context& context) {
    return candidatesOf(toUnicode(text), context);
}

// Asks only whether the text parses, without a context, so true does not promise that the step can
// be applied to a given day.
bool isOffset(std::string_view text) {
    return RelativeOffset::parse(text).has_value();
}

InputInterpretation interpret(std::string_view text, const Context& context) {
    const icu::UnicodeString given = toUnicode(text);
    // White space alone is reported as Empty, apart from Nothing, which stands for text that was
    // read without finding a day.
    if (trimmedWhiteSpace(given).isEmpty()) {
        return {InputInterpretation::Empty{}};
    }
    if (Candidates list = candidatesOf(given, context); !list.empty()) {
        return {InputInterpretation::Candidates{std::move(list)}};
    }
    // The verifier gets the text as typed, not the normalised query. Its result is used only if it
    // found at least one mention.
    Verification verification = TextVerifier::verify(text, context.today, context.calendar);
    if (!verification.mentions.empty()) {
        return {std::move(verification)};
    }
    return {InputInterpretation::Nothing{}};
}

}  // namespace DateQuery

}  // namespace daybrook
