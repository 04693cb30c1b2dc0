/*
 * Words the times of event occurrences for a given day, builds the event rows and copy text, and
 * routes the opening of an event. A shared placement step decides whether an occurrence starts or
 * ends on the day, so the single-line and two-line texts agree on what reads as all day. The calls
 * taking strings look the occurrence up in the event service by id and do nothing, or return an
 * empty row, when it is gone. While duplicate dates are being picked, opening an event marks a day
 * instead of showing the editor.
 */
#include <array>

#include "events/EventColorName.h"
#include "events/EventHub.h"
#include "model/AppModel.h"

namespace daybrook {

namespace {

// Where a timed occurrence stands on a day; nothing when it reads as all day there.
struct DayPlacement {
    // With both flags false the occurrence runs through the whole day, and the texts read as all
    // day.
    bool startsOnDay = false;
    bool endsOnDay = false;
};

// An event from 22:00 to 02:00 only starts on its first day and only ends on the second. One from
// 22:00 to midnight reaches minute 1440 on its first day while its end belongs to the next, so it
// starts there without ending there.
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

// Stands in the two-line form for the side of the event that lies on another day.
const QString kArrow = QStringLiteral("\u2192");
const QString kRangeDash = QStringLiteral(" \u2013 ");

}  // namespace

// The wording for one line. Monday 22:00 to Wednesday 02:00 reads "From" on Monday, "All Day" on
// Tuesday and "Until" on Wednesday.
QString AppModel::timeText(const Occurrence& occurrence, const DayKey& day) const {
    const std::optional<DayPlacement> place = placement(occurrence, day, calendar());
    if (!place) {
        return tr("All Day");
    }
    const auto time = [this](Instant at) { return eventTimes_->text(at, calendar()); };
    if (place->startsOnDay && place->endsOnDay) {
        // An event without length shows its time once, not as a range from 9:00 to 9:00.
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
    return tr("All Day");
}

// The same cases as timeText, split over two lines. The last value is true only when the arrow is
// on the first line, as on the closing day of an event that began earlier.
AppModel::TimeLines AppModel::timeLines(const Occurrence& occurrence, const DayKey& day) const {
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
    return {kArrow, time(*occurrence.end), true};
}

std::vector<QString> AppModel::timeColumnSamples() const {
    // 10:58, 22:58, 8:58 and 20:58: the widest hours and minutes of both halves of the day.
    static constexpr std::array<int64_t, 4> kMinutes{658, 1378, 538, 1258};
    std::vector<QString> samples;
    const Instant start = calendar().startOfDay(today());
    for (int64_t minutes : kMinutes) {
        // A time the calendar cannot form is skipped; the list still holds the all-day text added
        // below.
        if (const std::optional<Instant> at =
                calendar().adding(Calendar::Unit::minute, minutes, start)) {
            samples.push_back(eventTimes_->text(*at, calendar()));
        }
    }
    // Rows show this text in the same place as the times, and in some languages it may be the
    // widest.
    samples.push_back(tr("All Day"));
    return samples;
}

QStringList AppModel::timeColumnSampleTexts() const {
    const std::vector<QString> samples = timeColumnSamples();
    return QStringList(samples.begin(), samples.end());
}

// Needs only a start, unlike timeText, and gives nothing on the later days of an event that began
// earlier.
std::optional<QString> AppModel::startTimeText(const Occurrence& occurrence,
                                               const DayKey& day) const {
    if (occurrence.isAllDay || !occurrence.start || DayKey(*occurrence.start, calendar()) != day) {
        return std::nullopt;
    }
    return eventTimes_->text(*occurrence.start, calendar());
}

// Title, dates and time on one line, separated by spaces. A one-day event gets a single date.
QString AppModel::copyText(const Occurrence& occurrence) const {
    const Instant first = occurrence.days.first.date(calendar()).value_or(focusDate_);
    QString dates = shortDateText(first);
    if (occurrence.days.last != occurrence.days.first) {
        if (const std::optional<Instant> last = occurrence.days.last.date(calendar())) {
            dates += kRangeDash + shortDateText(*last);
        }
    }
    QStringList parts{
        occurrence.title.empty() ? tr("New Event") : QString::fromStdString(occurrence.title),
        dates};
    if (!occurrence.isAllDay) {
        // Worded for the first day only, so a timed event running past it shows when it starts but
        // not when it ends.
        parts.append(timeText(occurrence, occurrence.days.first));
    }
    return parts.join(QLatin1Char(' '));
}

void AppModel::open(const Occurrence& occurrence, const std::optional<DayKey>& day) {
    if (!isPickingDuplicateDates()) {
        openEditor(EditorPage::event(occurrence.id));
        return;
    }
    // Without a day, the occurrence's first day is the one switched on or off as a duplicate
    // target.
    if (const std::optional<Instant> date = day.value_or(occurrence.days.first).date(calendar())) {
        toggleDuplicateTarget(*date);
    }
}

// An empty key means no particular day. An unreadable one still opens the editor, which needs only
// the id, but does nothing during picking, where marking the first day instead could be wrong.
void AppModel::open(const QString& occurrenceID, const QString& dayKey) {
    const std::optional<Occurrence> occurrence = events_->occurrence(occurrenceID.toStdString());
    if (!occurrence) {
        return;
    }
    if (dayKey.isEmpty()) {
        open(*occurrence, std::nullopt);
    } else if (const std::optional<DayKey> day = DayKey::parse(dayKey.toStdString())) {
        open(*occurrence, day);
    } else if (!isPickingDuplicateDates()) {
        open(*occurrence, std::nullopt);
    }
}

QVariantMap AppModel::eventRowItem(const Occurrence& occurrence, const DayKey& day) const {
    const TimeLines lines = timeLines(occurrence, day);
    // Absent values become empty strings, so every row has the same keys. The title falls back to
    // the same wording as in copyText.
    return {
        {QStringLiteral("id"), QString::fromStdString(occurrence.id)},
        {QStringLiteral("day"), QString::fromStdString(day.description())},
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

QString AppModel::colorDisplayName(const QString& cssName) const {
    return EventColorName::displayName(cssName.toStdString());
}

QString AppModel::agendaDayText(Instant date) const {
    return textFormats_->date(date, calendar(), "MMMdEEEE");
}

// An unreadable day falls back to the occurrence's first day. An unknown id gives a map without
// keys.
QVariantMap AppModel::eventRowItem(const QString& occurrenceID, const QString& dayKey) const {
    const std::optional<Occurrence> occurrence = events_->occurrence(occurrenceID.toStdString());
    if (!occurrence) {
        return {};
    }
    const std::optional<DayKey> day = DayKey::parse(dayKey.toStdString());
    return eventRowItem(*occurrence, day.value_or(occurrence->days.first));
}

}  // namespace daybrook
