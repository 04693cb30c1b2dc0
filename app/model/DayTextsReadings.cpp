/*
 * Puts the way a date was read into words for the user. A DateCandidate carries its reading as a
 * variant, and both methods branch on it: readingText gives the short name of the reading, and
 * noteText gives extra lines where the result needs explaining. Neither changes the candidate.
 */
#include "model/DayTexts.h"

#include "model/Overloaded.h"

namespace daybrook {

namespace {

// Offsets count weeks from the current one and need to stay within -2 to 2, because the default
// branch words whatever is left as the week before last.
QString weekPhrase(int64_t weekOffset, const QString& weekday) {
    switch (weekOffset) {
        case 0:
            return DayTexts::tr("%1 of this week").arg(weekday);
        case 1:
            return DayTexts::tr("%1 of the following week").arg(weekday);
        case 2:
            return DayTexts::tr("%1 of the week after next").arg(weekday);
        case -1:
            return DayTexts::tr("%1 of last week").arg(weekday);
        default:
            return DayTexts::tr("%1 of the week before last").arg(weekday);
    }
}

}  // namespace

QString DayTexts::readingText(const DateCandidate& candidate,
                              const std::optional<QString>& baseText) const {
    // A lambda, so that the weekday is worked out only for the readings that name it.
    const auto weekday = [&] { return weekdayWord(DayKey(candidate.date, calendar())); };
    // The visitor has no catch-all, so a new kind of reading does not compile until it has its
    // wording here.
    return std::visit(
        Overloaded{
            [](const DateCandidate::Date&) { return tr("Date"); },
            [&](const DateCandidate::WeekdayInWeek& week) {
                return weekPhrase(week.weekOffset, weekday());
            },
            [&](const DateCandidate::OffsetFromSelection&) {
                // The caller's wording for the base day wins; without it the day from fallbackDay_
                // is named.
                return baseText
                           ? *baseText
                           : tr("From the selected day (%1)").arg(dayMonthText(fallbackDay_()));
            },
            [&](const DateCandidate::OffsetFromToday&) {
                return DayTexts::tr("From today (%1)").arg(dayMonthText(today()));
            },
            [&](const DateCandidate::NextOccurrence&) { return tr("The next %1").arg(weekday()); },
            [&](const DateCandidate::PreviousOccurrence&) {
                return DayTexts::tr("The most recent %1").arg(weekday());
            },
            [](const DateCandidate::Today&) { return tr("Today"); },
        },
        candidate.reading);
}

// Collects one line for each thing worth explaining and returns nothing, not an empty string, when
// there is none.
std::optional<QString> DayTexts::noteText(const DateCandidate& candidate) const {
    QStringList lines;
    if (const auto* date = std::get_if<DateCandidate::Date>(&candidate.reading)) {
        if (date->inferred != DateInference::none) {
            lines << tr("No year given, so read as the nearest one on or after today (%1).")
                         .arg(yearText(DayKey(candidate.date, calendar())));
        }
    } else if (const auto* week = std::get_if<DateCandidate::WeekdayInWeek>(&candidate.reading)) {
        lines << tr("The week of %1 \u2013 %2")
                     .arg(shortDateText(DayKey(week->weekStart, calendar())),
                          shortDateText(DayKey(week->weekEnd, calendar())));
    } else if (std::holds_alternative<DateCandidate::NextOccurrence>(candidate.reading)) {
        lines << tr("The nearest one after today");
    } else if (std::holds_alternative<DateCandidate::PreviousOccurrence>(candidate.reading)) {
        lines << tr("The nearest one before today");
    }
    // Stands outside the chain because clamping is independent of the kind of reading: a date that
    // lacked its year and was also clamped gets two lines.
    if (candidate.clampedToMonthEnd) {
        lines << tr("That month has no such day, so this is its last day.");
    }
    if (lines.isEmpty()) {
        return std::nullopt;
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace daybrook
