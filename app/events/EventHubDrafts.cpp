/*
 * Builds the drafts an event editor starts from and saves new events made from them. A draft comes
 * from an empty day, an existing occurrence or a recent event's template. Saving first settles
 * which calendar takes the event, making one if needed, and after a success remembers that
 * calendar and the event's shape. The stored default calendar then feeds back into the next draft.
 */
#include <algorithm>

#include <nlohmann/json.hpp>

#include "Defaults.h"
#include "days/Arithmetic.h"
#include "events/EventHub.h"

namespace daybrook {

namespace {

// 23:00, so that a new event of 60 minutes still ends by midnight.
constexpr int64_t kLatestNewStartMinute = 1380;
constexpr int64_t kNewEventMinutes = 60;

}  // namespace

// Takes the time of day from now, even for another day, and moves on to the next half hour. At
// 9:10, minute 550 gives (18 + 1) * 30 = 570, or 9:30; at exactly 9:30 it gives 10:00. At 23:40
// the result would be 1440, the next day, so it is held at 1380.
EventDraft EventHub::newDraft(const DayKey& day,
                              const std::optional<std::string>& calendarID) const {
    const Calendar::Components present = calendar().components(now());
    const int64_t minute = present.hour * 60 + present.minute;
    const int64_t startMinute = std::min((minute / 30 + 1) * 30, kLatestNewStartMinute);
    EventDraft draft;
    const Instant dayStart = day.date(calendar()).value_or(now());
    draft.start = calendar().atWallClock(dayStart, startMinute).value_or(dayStart);
    draft.end = draft.start + kNewEventMinutes * 60 * kMillisecondsPerSecond;
    // The calendar ID stays empty when no calendar is writable; `calendarForNewEvents` takes that
    // as a request to make one.
    draft.calendarID = calendarID ? *calendarID : defaultCalendarID().value_or("");
    return draft;
}

// An occurrence without its own start or end takes the dates of its first and last day instead.
EventDraft EventHub::draft(const Occurrence& occurrence) const {
    const Instant first = occurrence.days.first.date(calendar()).value_or(now());
    const Instant last = occurrence.days.last.date(calendar()).value_or(first);
    EventDraft draft;
    draft.calendarID = occurrence.calendarID;
    draft.title = occurrence.title;
    draft.isAllDay = occurrence.isAllDay;
    draft.start = occurrence.start.value_or(first);
    draft.end = occurrence.end.value_or(last);
    draft.location = occurrence.location;
    draft.notes = notes(occurrence);
    draft.color = occurrence.color;
    draft.repeatSetting = draftRepeatSetting(occurrence);
    return draft;
}

// Editing from the middle of a series that ends after a count must not start the count afresh. If
// 3 of 10 days fall before this occurrence, the returned rule ends after 7. Rules with another
// kind of end, or none, come back unchanged.
RepeatSetting EventHub::remainingSetting(const RepeatSetting& setting,
                                         const Occurrence& occurrence) const {
    const std::optional<RepeatSpec>& spec = setting.spec();
    if (!spec || spec->end.kind() != RepeatSpec::End::Kind::afterCount) {
        return setting;
    }
    const std::optional<DayKey> first = seriesFirstDay(occurrence);
    // At the first occurrence the full count is still ahead, so there is nothing to take off.
    if (!first || *first >= occurrence.recurrenceDay) {
        return setting;
    }
    const int64_t count = spec->end.count().value_or(1);
    const std::vector<DayKey> days = spec->upcomingDays(*first, *first, count);
    const auto before = std::count_if(days.begin(), days.end(), [&](const DayKey& day) {
        return day < occurrence.recurrenceDay;
    });
    RepeatSpec left = *spec;
    // A rule needs at least one occurrence, even where the listed days lie before this one.
    left.end = RepeatSpec::End::afterCount(std::max<int64_t>(count - before, 1));
    return RepeatSetting::rule(std::move(left));
}

RepeatSetting EventHub::draftRepeatSetting(const Occurrence& occurrence) const {
    return remainingSetting(repeatSetting(occurrence), occurrence);
}

EventDraft EventHub::draft(const EventTemplate& shape, const DayKey& day) const {
    const Instant dayStart = day.date(calendar()).value_or(calendar().startOfDay(now()));
    EventDraft draft;
    // The template's minute is held within 0 to 1439 so that the start stays on the chosen day; a
    // missing one means midnight.
    draft.start = calendar()
                      .atWallClock(dayStart, std::clamp<int64_t>(shape.startMinute.value_or(0), 0,
                                                                 kMinutesPerDay - 1))
                      .value_or(dayStart);
    if (shape.isAllDay) {
        // An all-day event ends on its last day, not the day after. 2880 minutes are two days and
        // give one extra day, 4320 give two; anything shorter than two days gives none.
        const int64_t extraDays = shape.durationMinutes < 2 * kMinutesPerDay
                                      ? 0
                                      : shape.durationMinutes / kMinutesPerDay - 1;
        draft.end = calendar().adding(Calendar::Unit::day, extraDays, dayStart).value_or(dayStart);
    } else {
        draft.end =
            draft.start + static_cast<Instant>(shape.durationMinutes) * 60 * kMillisecondsPerSecond;
    }
    const std::optional<CalendarInfo> info = calendarInfo(shape.calendarID);
    // The template's calendar may have gone or become read-only since it was recorded. Then the
    // default is used, and the recorded ID stays only when there is no default.
    if (info && info->isWritable) {
        draft.calendarID = shape.calendarID;
    } else {
        draft.calendarID = defaultCalendarID().value_or(shape.calendarID);
    }
    draft.title = shape.title;
    draft.isAllDay = shape.isAllDay;
    draft.location = shape.location;
    if (shape.color) {
        draft.color = EventColor(*shape.color);
    }
    return draft;
}

// Keeps the order of `calendars()`, which decides the fallback in `defaultCalendarID`.
std::vector<CalendarInfo> EventHub::writableCalendars() const {
    std::vector<CalendarInfo> writable;
    for (CalendarInfo& info : calendars()) {
        if (info.isWritable) {
            writable.push_back(std::move(info));
        }
    }
    return writable;
}

std::optional<std::string> EventHub::defaultCalendarID() const {
    const std::vector<CalendarInfo> writable = writableCalendars();
    if (writable.empty()) {
        return std::nullopt;
    }
    // The stored choice counts only while that calendar is still writable. Otherwise the first
    // writable one is used, and the setting itself is not touched.
    if (const std::optional<QString> stored = context_.defaults.text("defaultCalendar")) {
        const std::string wanted = stored->toStdString();
        for (const CalendarInfo& info : writable) {
            if (info.id == wanted) {
                return info.id;
            }
        }
    }
    return writable.front().id;
}

QString EventHub::defaultCalendarIDText() const {
    return QString::fromStdString(defaultCalendarID().value_or(""));
}

EventResult<std::string> EventHub::calendarForNewEvents(const std::string& calendarID) {
    // Checks only that the calendar exists, not that it can be written to. An empty or unknown ID
    // leads to a new application calendar, and a failure to create it goes back to the caller.
    if (!calendarID.empty() && calendarInfo(calendarID)) {
        return calendarID;
    }
    return createAppCalendar(tr("Events").toStdString(), EventColor::palette()[4]);
}

EventResult<> EventHub::add(EventDraft& draft) {
    const EventResult<std::string> calendarID = calendarForNewEvents(draft.calendarID);
    if (!calendarID) {
        return EventResult<>::failure(calendarID.error());
    }
    // Written into the caller's draft, which then names the calendar really used.
    draft.calendarID = *calendarID;
    EventResult<> saved = save(draft, std::nullopt, true);
    if (saved) {
        remember(draft);
    }
    return saved;
}

// The first draft's calendar is used for all copies, so at most one calendar is created. Saving
// stops at the first failure and earlier copies stay: if the third of five fails, the result is 2.
int EventHub::addCopies(std::vector<EventDraft>& drafts) {
    if (drafts.empty()) {
        return 0;
    }
    const EventResult<std::string> calendarID = calendarForNewEvents(drafts.front().calendarID);
    if (!calendarID) {
        return 0;
    }
    for (EventDraft& draft : drafts) {
        draft.calendarID = *calendarID;
    }
    int saved = 0;
    for (const EventDraft& draft : drafts) {
        if (!save(draft, std::nullopt, true)) {
            break;
        }
        ++saved;
    }
    if (saved > 0) {
        // Copies are saved in order, so a count above 0 means that the first draft was saved.
        remember(drafts.front());
    }
    return saved;
}

// The default calendar is stored before the signals go out, so a listener that asks for it gets
// the new one. The recent list changes even when nothing is persisted.
void EventHub::remember(const EventDraft& draft) {
    if (persists()) {
        context_.defaults.setText("defaultCalendar", QString::fromStdString(draft.calendarID));
    }
    const CalendarItem item(draft.title, itemTime(draft, std::nullopt), draft.location, draft.notes,
                            draft.color, now());
    recent_.record(EventTemplate(item, draft.calendarID));
    Q_EMIT recentChanged();
    Q_EMIT calendarsChanged();
    saveRecent();
}

void EventHub::removeRecent(const EventTemplate& shape) {
    recent_.remove(shape);
    Q_EMIT recentChanged();
    saveRecent();
}

void EventHub::saveRecent() {
    if (!persists()) {
        return;
    }
    // The text is compact, without indentation. Invalid UTF-8 in a title or note is replaced,
    // because the library's default handling would throw.
    const std::string text =
        recent_.toJSON().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    context_.defaults.setData("recentEvents", QByteArray::fromStdString(text));
}

ItemTime EventHub::itemTime(const EventDraft& draft, const std::optional<ItemTime>& former) const {
    return AppEventCalendarStore::itemTime(draft, former, calendar());
}

}  // namespace daybrook
