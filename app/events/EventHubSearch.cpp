#include "events/EventHub.h"

namespace daybrook {

EventHub::SearchResult EventHub::search(std::string_view query, const DayKey& day,
                                        int limit) const {
    if (isConcealed_) {
        return {};
    }
    return search_->find(query, day, limit, *stores_, hiddenCalendars_);
}

QVariantMap EventHub::occurrenceMap(const Occurrence& occurrence) const {
    return QVariantMap{
        {"id", QString::fromStdString(occurrence.id)},
        {"calendarID", QString::fromStdString(occurrence.calendarID)},
        {"title", QString::fromStdString(occurrence.title)},
        {"location", QString::fromStdString(occurrence.location)},
        {"color", QString::fromStdString(color(occurrence).name())},
        {"isAllDay", occurrence.isAllDay},
        {"firstDay", QString::fromStdString(occurrence.days.first.description())},
        {"lastDay", QString::fromStdString(occurrence.days.last.description())},
        {"isRecurring", occurrence.isRecurring},
    };
}

QVariantMap EventHub::search(const QString& query, const QString& day, int limit) const {
    const std::optional<DayKey> searchDay = DayKey::parse(day.toStdString());
    QVariantList upcoming;
    QVariantList past;
    if (searchDay) {
        const SearchResult result = search(query.toStdString(), *searchDay, limit);
        for (const Occurrence& occurrence : result.upcoming) {
            upcoming.append(occurrenceMap(occurrence));
        }
        for (const Occurrence& occurrence : result.past) {
            past.append(occurrenceMap(occurrence));
        }
    }
    return QVariantMap{{"upcoming", upcoming}, {"past", past}};
}

}  // namespace daybrook
