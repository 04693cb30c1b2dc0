/*
 * Writes the date, duration and event texts that the views show. The date methods choose a
 * skeleton and pass the day to the kept formatters with the context's calendar, while relative
 * days, lengths and ordinals use the English words locale. The overloads taking a day key parse it
 * and then call the DayKey overload of the same name. Event texts first ask placement() whether
 * the occurrence starts or ends on the day, and the one-line and the stacked form both branch on
 * that answer. Finished texts are not stored: a new today or calendar calls bump(), whose signal
 * makes the views ask again.
 */
#include "model/DayTexts.h"

#include <array>
#include <utility>

#include "events/EventColorName.h"
#include "events/EventHub.h"
#include "model/TextConversion.h"

namespace daybrook {

namespace {

// Where a timed occurrence stands on a day; nothing when it reads as all day there.
struct DayPlacement {
    // Both are true for an occurrence that lies within the day, and both false for a day in the
    // middle of a longer one.
    bool startsOnDay = false;
    bool endsOnDay = false;
};

// The minutes are compared with the day's edges, 0 and 1440. For 21:00 to 01:00, a first day with
// minutes 1260 and 1440 starts but does not end there, and a second day with 0 and 60 ends but
// does not start there. A returned value also guarantees that start and end are set, so callers
// may dereference them.
std::optional<DayPlacement> placement(const Occurrence& occurrence, const DayKey& day,
                                      const Calendar& calendar) {
    if (occurrence.isAllDay || !occurrence.start || !occurrence.end) {
        return std::nullopt;
    }
    const auto minutes = occurrence.minutes(day, calendar);
    if (!minutes) {
        return std::nullopt;
    }
    // A start at midnight still starts on its day; an end at the next midnight does not end
    // on it.
    return DayPlacement{minutes->first > 0 || DayKey(*occurrence.start, calendar) == day,
                        minutes->second < 1440 || DayKey(*occurrence.end, calendar) == day};
}

URelativeDateTimeUnit relativeUnit(RelativeOffset::Unit unit) {
    switch (unit) {
        case RelativeOffset::Unit::day:
            return UDAT_REL_UNIT_DAY;
        case RelativeOffset::Unit::week:
            return UDAT_REL_UNIT_WEEK;
        case RelativeOffset::Unit::month:
            return UDAT_REL_UNIT_MONTH;
        case RelativeOffset::Unit::year:
            return UDAT_REL_UNIT_YEAR;
    }
    return UDAT_REL_UNIT_DAY;
}

// Stands in the stacked lines where a time would be, when the occurrence began before the day or
// goes on after it.
const QString kArrow = QStringLiteral("\u2192");
const QString kRangeDash = QStringLiteral(" \u2013 ");

}  // namespace

// The context and the hub are borrowed: this object does not delete them, and they must outlive
// the calls made on it. The fallback must hold a callable, because copyText() calls it unchecked.
DayTexts::DayTexts(DayContext* days, EventHub* events, std::function<DayKey()> fallbackDay,
                   QObject* parent)
    : QObject(parent), days_(days), events_(events), fallbackDay_(std::move(fallbackDay)) {
    for (auto changed : {&DayContext::todayChanged, &DayContext::calendarChanged}) {
        connect(days_, changed, this, &DayTexts::bump);
    }
}

DayTexts::~DayTexts() = default;

// The number goes up before the signal, so a binding that runs on the signal reads the new value.
// The formatters need no clearing, since a changed locale or zone looks up another key.
void DayTexts::bump() {
    ++dayTextsRevision_;
    Q_EMIT dayTextsRevisionChanged();
}

QString DayTexts::dayText(const DayKey& day, const char* skeleton) const {
    return textFormats_->date(day, calendar(), skeleton);
}

// Leaves out the year only when it is today's: during 2025, a day in June 2025 has no year and one
// in January 2026 has. The text can therefore change when today moves into a new year, even though
// the day itself stays the same.
QString DayTexts::shortDateText(const DayKey& day) const {
    return dayText(day, day.year() == today().year() ? "EEEMMMd" : "yEEEMMMd");
}

QString DayTexts::dayMonthText(const DayKey& day) const {
    return dayText(day, day.year() == today().year() ? "MMMd" : "yMMMd");
}

QString DayTexts::fullDateText(const DayKey& day) const {
    return dayText(day, "yEEEEMMMMd");
}

// ICU reads a positive offset as the future, so 0 gives "today", 1 "tomorrow" and -1 "yesterday";
// distances without a name come out in numbers.
QString DayTexts::relativeDayText(const DayKey& day) const {
    const auto days = static_cast<double>(today().distance(day));
    return textFormats_->relative(days, UDAT_REL_UNIT_DAY, false, wordsLocale());
}

// Always in numbers, even where a name exists: 1 gives "in 1 day" and not "tomorrow", and -3 gives
// "3 days ago".
QString DayTexts::relativeDaysText(qint64 days) const {
    return textFormats_->relative(static_cast<double>(days), UDAT_REL_UNIT_DAY, true,
                                  wordsLocale());
}

// Uses names where the locale has them: 0 gives "this week" and 1 "next week".
QString DayTexts::relativeWeeksText(qint64 weeks) const {
    return textFormats_->relative(static_cast<double>(weeks), UDAT_REL_UNIT_WEEK, false,
                                  wordsLocale());
}

// The parameter's type names the DayKey signature, which is how the compiler picks that overload
// when the methods below pass an overloaded name; they do not end up calling themselves.
QString DayTexts::keyedDayText(const QString& dayKey,
                               QString (DayTexts::*text)(const DayKey&) const) const {
    const std::optional<DayKey> day = dayOfKeyText(dayKey);
    return day ? (this->*text)(*day) : QString();
}

QString DayTexts::shortDateText(const QString& day) const {
    return keyedDayText(day, &DayTexts::shortDateText);
}

QString DayTexts::dayMonthText(const QString& day) const {
    return keyedDayText(day, &DayTexts::dayMonthText);
}

QString DayTexts::fullDateText(const QString& day) const {
    return keyedDayText(day, &DayTexts::fullDateText);
}

QString DayTexts::relativeDayText(const QString& day) const {
    return keyedDayText(day, &DayTexts::relativeDayText);
}

QString DayTexts::durationText(const DurationComponents& components,
                               const std::set<Calendar::Unit>& units) const {
    // This order decides the order in the text, largest unit first; the set passed in only
    // filters. Weeks come from weekOfMonth but are written under weekOfYear, so a caller who wants
    // them must put weekOfYear in the set.
    const std::pair<Calendar::Unit, std::optional<int64_t>> ordered[] = {
        {Calendar::Unit::year, components.year},
        {Calendar::Unit::month, components.month},
        {Calendar::Unit::weekOfYear, components.weekOfMonth},
        {Calendar::Unit::day, components.day},
        {Calendar::Unit::hour, components.hour},
        {Calendar::Unit::minute, components.minute},
        {Calendar::Unit::second, components.second},
    };
    // A day-only length of zero must still read "0 days". With other units a zero is dropped: 2
    // months, 3 days and 0 hours read "2 months, 3 days", and if nothing is left the text is
    // empty.
    const bool keepsZero = units == std::set<Calendar::Unit>{Calendar::Unit::day};
    std::vector<std::pair<Calendar::Unit, int64_t>> lengths;
    for (const auto& [unit, value] : ordered) {
        if (units.count(unit) == 0) {
            continue;
        }
        // An absent component counts as zero, so with days as the only unit an unset day is
        // written as zero days.
        const int64_t length = value.value_or(0);
        if (length != 0 || keepsZero) {
            lengths.emplace_back(unit, length);
        }
    }
    return textFormats_->measures(lengths, wordsLocale());
}

QString DayTexts::daysDurationText(qint64 days) const {
    DurationComponents components;
    components.day = days;
    return durationText(components, {Calendar::Unit::day});
}

// Falls back to the plain digits when the locale gives no ordinal, so the result is not empty.
QString DayTexts::ordinalText(qint64 number) const {
    return textFormats_->ordinal(number, wordsLocale()).value_or(QString::number(number));
}

QString DayTexts::weekdayText(const DayKey& day) const {
    return dayText(day, "EEEE");
}

// Builds a calendar that differs from the context's only in its locale. For "ja_JP" this gives the
// English weekday, where weekdayText() gives the Japanese one.
QString DayTexts::weekdayWord(const DayKey& day) const {
    const Calendar words(calendar().zone(), wordsLocale(), calendar().firstWeekday(),
                         calendar().minimumDaysInFirstWeek());
    return textFormats_->date(day, words, "EEEE");
}

QString DayTexts::yearText(const DayKey& day) const {
    return dayText(day, "y");
}

QString DayTexts::stepHelpText(const RelativeOffset& offset) const {
    // front() below needs at least one term. Terms after the first do not show in the text.
    if (offset.terms().empty()) {
        return QString::fromStdString(offset.normalized());
    }
    const RelativeOffset::Term& term = offset.terms().front();
    return textFormats_->relative(static_cast<double>(term.value), relativeUnit(term.unit), true,
                                  wordsLocale());
}

QString DayTexts::agendaDayText(const DayKey& day) const {
    return dayText(day, "MMMdEEEE");
}

// An occurrence from 21:00 on Monday to 01:00 on Wednesday reads "From 9:00 PM" on Monday, "All
// Day" on Tuesday and "Until 1:00 AM" on Wednesday in US English.
QString DayTexts::timeText(const Occurrence& occurrence, const DayKey& day) const {
    const std::optional<DayPlacement> place = placement(occurrence, day, calendar());
    if (!place) {
        return tr("All Day");
    }
    const auto time = [this](Instant at) { return eventTimes_->text(at, calendar()); };
    if (place->startsOnDay && place->endsOnDay) {
        // An occurrence without length shows its time once instead of a range from a time to
        // itself.
        if (*occurrence.start == *occurrence.end) {
            return time(*occurrence.start);
        }
        return time(*occurrence.start) + kRangeDash + time(*occurrence.end);
    }
    if (place->startsOnDay) {
        return tr("From %1").arg(time(*occurrence.start));
    }
    if (place->endsOnDay) {
        return tr("Until %1").arg(time(*occurrence.end));
    }
    // The day lies wholly inside a longer occurrence, with neither end on it.
    return tr("All Day");
}

// Takes the same branches as timeText(). eventRowItem() sends both forms for one row, so a change
// to the cases here belongs there too.
DayTexts::TimeLines DayTexts::timeLines(const Occurrence& occurrence, const DayKey& day) const {
    const std::optional<DayPlacement> place = placement(occurrence, day, calendar());
    if (!place || (!place->startsOnDay && !place->endsOnDay)) {
        return {tr("All Day"), std::nullopt, false};
    }
    const auto time = [this](Instant at) { return eventTimes_->text(at, calendar()); };
    if (place->startsOnDay && place->endsOnDay) {
        if (*occurrence.start == *occurrence.end) {
            return {time(*occurrence.start), std::nullopt, false};
        }
        return {time(*occurrence.start), time(*occurrence.end), false};
    }
    if (place->startsOnDay) {
        return {time(*occurrence.start), kArrow, false};
    }
    // Only an occurrence that ends here without starting here is left, because the first check
    // returned for a day with neither end.
    return {kArrow, time(*occurrence.end), true};
}

// Adds the minutes to the start of today and writes them in the event time style, so the samples
// follow the locale. A time the calendar cannot give is skipped, but "All Day" is added
// regardless, so the list has at least one entry.
std::vector<QString> DayTexts::timeColumnSamples() const {
    // 10:58, 22:58, 8:58 and 20:58: the widest hours and minutes of both halves of the day.
    static constexpr std::array<int64_t, 4> kMinutes{658, 1378, 538, 1258};
    std::vector<QString> samples;
    const Instant start = days_->todayStart();
    for (int64_t minutes : kMinutes) {
        if (const std::optional<Instant> at =
                calendar().adding(Calendar::Unit::minute, minutes, start)) {
            samples.push_back(eventTimes_->text(*at, calendar()));
        }
    }
    samples.push_back(tr("All Day"));
    return samples;
}

QStringList DayTexts::timeColumnSampleTexts() const {
    const std::vector<QString> samples = timeColumnSamples();
    return QStringList(samples.begin(), samples.end());
}

// Needs no end time, unlike placement(). The start's day is read in the calendar's zone, so the
// same instant may belong to another day after a zone change.
std::optional<QString> DayTexts::startTimeText(const Occurrence& occurrence,
                                               const DayKey& day) const {
    if (occurrence.isAllDay || !occurrence.start || DayKey(*occurrence.start, calendar()) != day) {
        return std::nullopt;
    }
    return eventTimes_->text(*occurrence.start, calendar());
}

QString DayTexts::copyText(const Occurrence& occurrence) const {
    // The fallback serves only the printed date; the span check and the time below go on using the
    // occurrence's own first day.
    const DayKey first = occurrence.days.first.exists() ? occurrence.days.first : fallbackDay_();
    QString dates = shortDateText(first);
    if (occurrence.days.last != occurrence.days.first && occurrence.days.last.exists()) {
        dates += kRangeDash + shortDateText(occurrence.days.last);
    }
    QStringList parts{
        occurrence.title.empty() ? tr("New Event") : QString::fromStdString(occurrence.title),
        dates};
    // A timed occurrence over several days gets the time of its first day, such as "From 9:00 PM"
    // after the date span. One marked as all day gets no time part at all.
    if (!occurrence.isAllDay) {
        parts.append(timeText(occurrence, occurrence.days.first));
    }
    return parts.join(QLatin1Char(' '));
}

// The string keys are what the views read, so renaming one here breaks them without a compile
// error. A missing second line goes out as an empty string.
QVariantMap DayTexts::eventRowItem(const Occurrence& occurrence, const DayKey& day) const {
    const TimeLines lines = timeLines(occurrence, day);
    return {
        {QStringLiteral("id"), QString::fromStdString(occurrence.id)},
        {QStringLiteral("day"), dayKeyText(day)},
        {QStringLiteral("title"),
         occurrence.title.empty() ? tr("New Event") : QString::fromStdString(occurrence.title)},
        {QStringLiteral("location"), QString::fromStdString(occurrence.location)},
        {QStringLiteral("color"), EventColorName::drawnColor(events_->color(occurrence))},
        {QStringLiteral("isRecurring"), occurrence.isRecurring},
        {QStringLiteral("timeText"), timeText(occurrence, day)},
        {QStringLiteral("timeFirst"), lines.first},
        {QStringLiteral("timeSecond"), lines.second.value_or(QString())},
        {QStringLiteral("timeFirstIsArrow"), lines.firstIsArrow},
    };
}

// Asks the hub for the occurrence on each call, so the row shows what the hub holds at that moment
// and not a copy taken earlier.
QVariantMap DayTexts::eventRowItem(const QString& occurrenceID, const QString& dayKey) const {
    const std::optional<Occurrence> occurrence = events_->occurrence(occurrenceID.toStdString());
    if (!occurrence) {
        return {};
    }
    const std::optional<DayKey> day = DayKey::parse(dayKey.toStdString());
    return eventRowItem(*occurrence, day.value_or(occurrence->days.first));
}

QString DayTexts::colorDisplayName(const QString& cssName) const {
    return EventColorName::displayName(cssName.toStdString());
}

}  // namespace daybrook
