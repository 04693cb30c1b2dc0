#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "DeviceCalendarStore.h"
#include "SeriesCases.h"

namespace daybrook::testing {

// Whether a device store can be given the case's edit: a title or a start time; a new rule
// and a move to another calendar reach a store in other ways.
inline bool reachesAStore(const SeriesCase& series) {
    return series.edit == SeriesCase::Edit::title || series.edit == SeriesCase::Edit::startTime;
}

// The first cases of the calendar library's own random test that a store can be given, half
// of them edited from an occurrence that was moved or retitled on its own.
inline std::vector<SeriesCase> storeCases(int count) {
    std::vector<SeriesCase> cases;
    int fromChanged = 0;
    for (uint64_t number = 20261217; static_cast<int>(cases.size()) < count; ++number) {
        SeriesCase series = SeriesCase::make(number);
        const bool changed = series.splitDayChanged.has_value();
        const bool wanted = changed ? fromChanged < (count + 1) / 2
                                    : static_cast<int>(cases.size()) - fromChanged < count / 2;
        if (reachesAStore(series) && wanted) {
            fromChanged += changed;
            cases.push_back(std::move(series));
        }
    }
    return cases;
}

// The case and what libical finds wrong in the texts read back; empty when nothing is.
inline QString splitFaultText(const SeriesCase& series, const std::vector<std::string>& texts) {
    std::string faults;
    for (const std::string& fault : splitFaults(series, texts)) {
        faults += fault + "\n";
    }
    // The faults first: the test log cuts long messages.
    return faults.empty() ? QString() : QString::fromStdString(faults + series.description());
}

// Edits the case's series through the store, as the event service does, from its occurrence
// of the split day (as the store shows it, moved or not) for it and all later ones; what failed, or
// nothing. The store reads all-day and floating times in UTC.
inline std::optional<std::string> editThroughStore(DeviceCalendarStore& store,
                                                   const std::string& calendar,
                                                   const SeriesCase& series) {
    const Zone zone =
        series.form == SeriesCase::Form::named ? *Zone::named(series.zoneName) : Zone::gmt();
    const DayKey& day = series.splitDay;
    const Instant from = *day.adding(-3).date(Calendar(Zone::gmt()));
    const Instant to = *day.adding(4).date(Calendar(Zone::gmt()));
    std::optional<DeviceEvent> found;
    for (const DeviceEvent& event : store.events(from, to, {calendar})) {
        if (event.occurrenceDate && LocalDateTime(*event.occurrenceDate, zone).day == day) {
            found = event;
        }
    }
    if (!found) {
        return "no occurrence on the split day";
    }
    // The editor shows the occurrence as it stands, moved or retitled on its own; the user
    // changes the title, or moves the shown start.
    DeviceEvent& event = *found;
    if (series.editsTitle()) {
        event.title = series.title;
    }
    if (series.form == SeriesCase::Form::allDay) {
        const DayKey first =
            LocalDateTime(event.startDate, Zone::gmt()).day.adding(series.shiftDays);
        event.startDate = *first.date(Calendar(Zone::gmt()));
        event.endDate = event.startDate + 86400000.0 - 1000.0;
    } else {
        const LocalDateTime shown(event.startDate, zone);
        event.startDate = shown.adding(series.startShift()).date(zone);
        event.endDate = event.startDate + static_cast<Instant>(series.length) * 1000.0;
    }
    if (DeviceStoreFailure failure = store.saveEvent(event, DeviceSpan::futureEvents, true)) {
        return "the store refused the save (failure kind " +
               std::to_string(static_cast<int>(failure->kind)) + ")";
    }
    return std::nullopt;
}

}  // namespace daybrook::testing
