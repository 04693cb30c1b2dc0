#include "text/TextVerifier.h"

#include <algorithm>
#include <optional>

#include <unicode/regex.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include "days/DayKey.h"
#include "days/Unicode.h"
#include "text/DateQuery.h"

namespace daybrook {

namespace {

// How far back a written date without a year may have meant a day in the past.
constexpr int64_t kRecentPastDays = 183;

// "the day after tomorrow" is read whole: found as "tomorrow" alone it would name the
// wrong day.
const icu::RegexPattern& relativePhrasePattern() {
    static const auto compiled = DateScanner::compilePattern(
        uR"re((?:今週|来週|再来週|さ来週|先週|先々週)\s?の?\s?[日月火水木金土]曜日?|明後日|あさって|明日|あした|\b(?:this|next|last)\s+(?:sun(?:day)?|mon(?:day)?|tue(?:s(?:day)?)?|wed(?:nesday)?|thu(?:r(?:s(?:day)?)?)?|fri(?:day)?|sat(?:urday)?)\b|\b(?:the\s+)?day\s+after\s+tomorrow\b|\btomorrow\b)re");
    return *compiled;
}

// One mention before it is placed in the given text; the range is in the normalised text.
struct Draft {
    TextRange range;
    std::optional<Instant> date;
    VerifiedMention::Verdict verdict;
    DateInference inference = DateInference::none;
    std::optional<TextRange> dashBefore;
};

DayKey monthsBefore(const DayKey& key, int64_t months, int64_t day) {
    int64_t year = key.year();
    int64_t month = key.month() - months;
    while (month < 1) {
        month += 12;
        --year;
    }
    return DayKey(year, month, day);
}

// The most recent day before today with the same written month and day (or the same
// written day), if one exists within the few places a writer could have meant.
std::optional<DayKey> recentPastDay(const DateToken& token, DateInference inference,
                                    const DayKey& today) {
    std::vector<DayKey> tries;
    if (inference == DateInference::year && token.month) {
        const bool earlierThisYear =
            std::pair(*token.month, token.day) < std::pair(today.month(), today.day());
        if (earlierThisYear) {
            tries.emplace_back(today.year(), *token.month, token.day);
        }
        tries.emplace_back(today.year() - 1, *token.month, token.day);
    } else {
        if (token.day < today.day()) {
            tries.push_back(monthsBefore(today, 0, token.day));
        }
        tries.push_back(monthsBefore(today, 1, token.day));
        tries.push_back(monthsBefore(today, 2, token.day));
    }
    const auto found =
        std::find_if(tries.begin(), tries.end(), [](const DayKey& day) { return day.exists(); });
    return found == tries.end() ? std::nullopt : std::optional(*found);
}

// The nearest day, at most three days either way, that falls on the stated weekday.
Instant suggestion(Instant date, int stated, const Calendar& calendar) {
    int shift = (stated - calendar.weekday(date) + 7) % 7;
    if (shift > 3) {
        shift -= 7;
    }
    const std::optional<Instant> moved = calendar.adding(Calendar::Unit::day, shift, date);
    return moved ? calendar.startOfDay(*moved) : date;
}

// `from` is the day a date without a year or month is looked for from: today, or the day
// that begins the range the date ends.
Draft checkedDate(const DateToken& token, Instant today, Instant from, const Calendar& calendar) {
    const auto resolved = token.resolve(from, calendar);
    if (!resolved) {
        return {token.range, std::nullopt, VerifiedMention::Nonexistent{}, DateInference::none,
                token.dashBefore};
    }
    Draft draft{token.range, resolved->date, VerifiedMention::NoWeekday{}, resolved->inference,
                token.dashBefore};
    if (!token.statedWeekday) {
        return draft;
    }
    const int stated = *token.statedWeekday;
    if (calendar.weekday(resolved->date) == stated) {
        draft.verdict = VerifiedMention::Match{};
        return draft;
    }
    if (resolved->inference != DateInference::none) {
        const auto past = recentPastDay(token, resolved->inference, DayKey(today, calendar));
        const auto pastDate = past ? past->date(calendar) : std::nullopt;
        if (pastDate && calendar.dayDistance(*pastDate, today) <= kRecentPastDays &&
            calendar.weekday(*pastDate) == stated) {
            draft.verdict = VerifiedMention::MatchesIfPast{stated, *pastDate};
            return draft;
        }
    }
    draft.verdict = VerifiedMention::Mismatch{stated, suggestion(resolved->date, stated, calendar)};
    return draft;
}

// The query splits words only at the space character, while the phrase pattern accepts
// any white space: "next\u00A0fri" or "来週\nの金曜" would otherwise get no reading.
icu::UnicodeString withSingleSpaces(const icu::UnicodeString& phrase) {
    icu::UnicodeString result;
    bool inWhiteSpace = false;
    for (int32_t at = 0; at < phrase.length(); at = phrase.moveIndex32(at, 1)) {
        const UChar32 c = phrase.char32At(at);
        if (u_hasBinaryProperty(c, UCHAR_WHITE_SPACE)) {
            if (!inWhiteSpace) {
                result += u' ';
            }
            inWhiteSpace = true;
        } else {
            result += c;
            inWhiteSpace = false;
        }
    }
    return result;
}

void addRelativePhrases(const icu::UnicodeString& normalized, Instant today,
                        const Calendar& calendar, std::vector<Draft>& drafts) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(relativePhrasePattern().matcher(normalized, status));
    if (U_FAILURE(status)) {
        return;
    }
    // The dates are in text order without overlaps and the matches come left to right, so
    // one cursor over the dates and the last phrase kept find every overlap: a long paste
    // costs its length, not its dates times its phrases.
    const std::size_t dateCount = drafts.size();
    std::size_t nextDate = 0;
    std::optional<DateQuery::Context> context;
    while (matcher->find(status) && U_SUCCESS(status)) {
        const int32_t start = matcher->start(status);
        const TextRange range{start, matcher->end(status) - start};
        while (nextDate < dateCount && drafts[nextDate].range.end() <= range.start) {
            ++nextDate;
        }
        const bool overlapsDate = nextDate < dateCount && drafts[nextDate].range.overlaps(range);
        const bool overlapsPhrase =
            drafts.size() > dateCount && drafts.back().range.overlaps(range);
        if (overlapsDate || overlapsPhrase) {
            continue;
        }
        if (!context) {
            context.emplace(today, today, calendar);
        }
        const icu::UnicodeString phrase(normalized, range.start, range.length);
        std::vector<DateCandidate> readings =
            DateQuery::candidates(toUtf8(withSingleSpaces(phrase)), *context);
        const std::optional<Instant> first =
            readings.empty() ? std::nullopt : std::optional(readings.front().date);
        drafts.push_back({range, first, VerifiedMention::Relative{std::move(readings)},
                          DateInference::none, std::nullopt});
    }
}

// A range holds in the given text unless it would cut a surrogate pair in two.
bool cutsSurrogatePair(const icu::UnicodeString& text, int32_t at) {
    return at > 0 && at < text.length() && U16_IS_LEAD(text.charAt(at - 1)) &&
           U16_IS_TRAIL(text.charAt(at));
}

bool carriesOver(const TextRange& range, const icu::UnicodeString& text) {
    return range.start >= 0 && range.length >= 0 && range.end() <= text.length() &&
           !cutsSurrogatePair(text, range.start) && !cutsSurrogatePair(text, range.end());
}

std::string textOver(const icu::UnicodeString& text, const TextRange& range) {
    return toUtf8(icu::UnicodeString(text, range.start, range.length));
}

template <typename... Kinds>
bool verdictIs(const VerifiedMention& mention) {
    return (std::holds_alternative<Kinds>(mention.verdict) || ...);
}

}  // namespace

namespace TextVerifier {

Verification verify(std::string_view text, Instant today, const Calendar& calendar) {
    const Instant dayStart = calendar.startOfDay(today);
    const icu::UnicodeString given = toUnicode(text);
    const icu::UnicodeString normalized = DateScanner::normalizeWidth(given);

    std::vector<Draft> drafts;
    for (const DateToken& token : DateScanner::scan(normalized)) {
        const std::optional<Instant> rangeStart =
            token.dashBefore && !drafts.empty() ? drafts.back().date : std::nullopt;
        drafts.push_back(checkedDate(token, dayStart, rangeStart.value_or(dayStart), calendar));
    }
    addRelativePhrases(normalized, dayStart, calendar, drafts);
    std::stable_sort(drafts.begin(), drafts.end(),
                     [](const Draft& a, const Draft& b) { return a.range.start < b.range.start; });

    Verification verification{std::string(text), {}};
    for (std::size_t position = 0; position < drafts.size(); ++position) {
        const Draft& draft = drafts[position];
        if (!carriesOver(draft.range, given)) {
            continue;
        }
        const bool keepsDash = draft.dashBefore && carriesOver(*draft.dashBefore, given);
        verification.mentions.push_back(
            {static_cast<int>(position), draft.range, textOver(given, draft.range), draft.date,
             draft.verdict, draft.inference,
             keepsDash ? textOver(given, *draft.dashBefore) : std::string()});
    }
    return verification;
}

}  // namespace TextVerifier

int Verification::matchCount() const {
    return static_cast<int>(
        std::count_if(mentions.begin(), mentions.end(), verdictIs<VerifiedMention::Match>));
}

int Verification::mismatchCount() const {
    return static_cast<int>(
        std::count_if(mentions.begin(), mentions.end(),
                      verdictIs<VerifiedMention::Mismatch, VerifiedMention::Nonexistent>));
}

std::vector<Instant> Verification::correctedDates() const {
    std::vector<Instant> dates;
    for (const VerifiedMention& mention : mentions) {
        if (mention.date && verdictIs<VerifiedMention::Mismatch, VerifiedMention::Match>(mention)) {
            dates.push_back(*mention.date);
        }
    }
    return dates;
}

std::vector<Verification::CorrectedDate> Verification::correctedNotation() const {
    std::vector<CorrectedDate> notation;
    const VerifiedMention* previous = nullptr;
    for (const VerifiedMention& mention : mentions) {
        const bool corrected =
            mention.date && verdictIs<VerifiedMention::Mismatch, VerifiedMention::Match>(mention);
        if (corrected) {
            const bool endsRange = previous && previous->id + 1 == mention.id;
            notation.push_back({*mention.date, endsRange ? mention.dashBefore : std::string()});
        }
        previous = corrected ? &mention : nullptr;
    }
    return notation;
}

std::vector<Instant> Verification::resolvedDates() const {
    std::vector<Instant> dates;
    for (const VerifiedMention& mention : mentions) {
        const bool qualifies = verdictIs<VerifiedMention::Mismatch, VerifiedMention::Match,
                                         VerifiedMention::NoWeekday>(mention);
        if (qualifies && mention.date) {
            dates.push_back(*mention.date);
        }
    }
    // Sorting first lets repeats be dropped in one pass: a message with many dates would
    // otherwise search the list once for each of them.
    std::sort(dates.begin(), dates.end());
    dates.erase(std::unique(dates.begin(), dates.end()), dates.end());
    return dates;
}

}  // namespace daybrook
