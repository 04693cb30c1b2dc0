#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "days/DayKey.h"
#include "ics/CalendarItem.h"
#include "ics/RepeatSpec.h"

namespace daybrook {

// A random repeating event as the editor makes them and files bring them (every rule kind,
// every end, all-day, floating, UTC and named zones across a daylight-saving change, with
// deleted and changed occurrences and properties the editor does not show), a day to split it
// at and the user's edit from that day on. The same number always gives the same case.
struct SeriesCase {
    enum class Edit { title, startTime, rule, calendar };
    enum class Form { allDay, floating, utc, named };

    uint64_t number = 0;
    std::string text;  // the calendar file holding the series alone
    std::string uid;
    Form form = Form::allDay;
    std::string zoneName;
    DayKey firstDay;
    int64_t horizonDays = 0;  // the days from the first that are compared
    int64_t startMinute = 0;  // timed series
    int64_t length = 0;       // wall-clock seconds (all-day: one day)
    DayKey splitDay;          // the first day: an edit of all events, which keeps the UID
    Edit edit = Edit::title;
    std::string title;  // the series' title after the edit
    int64_t newStartMinute = 0;
    int64_t shiftDays = 0;
    std::optional<RepeatSpec> newRule;
    // The occurrence of the split day changed on its own before the edit: moved to this time
    // (or left at its own), under its own title.
    struct Changed {
        DayKey day;
        int64_t minute = 0;
    };
    std::optional<Changed> splitDayChanged;

    static SeriesCase make(uint64_t number);
    std::string description() const;
    // The series as the editor hands it over: a copy of the master with the editor's
    // fields set through the item's setters. The editor shows the occurrence of the split
    // day as it stands, moved and retitled on its own, and the user changes that.
    CalendarItem edited(const CalendarItem& master) const;
    bool editsTitle() const { return title != "Yoga"; }
    // The title the editor shows for the split day's occurrence.
    std::string shownTitle() const;
    // How far the user moves the shown start: wall-clock seconds.
    int64_t startShift() const;
};

// What went wrong when the files written after the split (`after`, one or more calendar
// texts) are read by libical: every occurrence before the split day as before, every
// deleted occurrence still deleted, every changed occurrence from the day on with its own
// fields, no occurrence shown twice, every property the editor does not show still on the
// new series. Empty when nothing did.
std::vector<std::string> splitFaults(const SeriesCase& series,
                                     const std::vector<std::string>& after);

}  // namespace daybrook
