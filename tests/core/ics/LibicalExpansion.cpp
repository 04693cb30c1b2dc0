/*
 * Parses an iCalendar text with libical, splits its events into masters and overrides, and returns
 * their occurrences sorted. Overrides are read first, because the instants they replace must be
 * known before a series is expanded without them. Times are turned into seconds, real ones where a
 * zone is known and otherwise the wall clock counted as if it were UTC. Exclusions and overrides
 * are matched to instances by that number.
 */
#include "LibicalExpansion.h"

#include <libical/ical.h>

#include <algorithm>
#include <map>
#include <set>

namespace daybrook {

namespace {

// Bounds the steps of the rule iterator, so an endless rule stops even with a distant horizon.
// Excluded and replaced instances use up steps too.
constexpr int kInstanceLimit = 3000;

// A TZID is looked up among libical's builtin zones, not in the text's own VTIMEZONE. An unknown
// name gives null, as a floating time does, and is then treated as a wall clock.
icaltimezone* zoneOf(icalproperty* property, const icaltimetype& time) {
    if (icalparameter* tzid = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER)) {
        return icaltimezone_get_builtin_timezone(icalparameter_get_tzid(tzid));
    }
    return icaltime_is_utc(time) ? icaltimezone_get_utc_timezone() : nullptr;
}

// 1970-01-01 at 09:00 gives 0 with Asia/Tokyo as its zone and 32400 without a zone.
int64_t secondsOf(const icaltimetype& time, icaltimezone* zone) {
    if (time.is_date || !zone) {
        // Dates and floating times are compared as wall clocks.
        icaltimetype wall = time;
        wall.zone = nullptr;
        return static_cast<int64_t>(icaltime_as_timet(wall));
    }
    return static_cast<int64_t>(icaltime_as_timet_with_zone(time, zone));
}

DayKey dayOf(int64_t seconds, bool isWallClock, icaltimezone* seriesZone) {
    if (isWallClock || !seriesZone) {
        // Rounds down before 1970 as well, where plain division would round toward zero: -1 gives
        // (-1 - 86399) / 86400 = -1, the day before day 0.
        const int64_t day = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
        return DayKey::fromDayNumber(day);
    }
    const icaltimetype local =
        icaltime_from_timet_with_zone(static_cast<time_t>(seconds), 0, seriesZone);
    return DayKey(local.year, local.month, local.day);
}

// `component` points into the parsed tree and is valid until expandWithLibical frees the root.
struct Event {
    icalcomponent* component = nullptr;
    icaltimetype start{};
    icaltimezone* zone = nullptr;
};

Event eventOf(icalcomponent* component) {
    Event event{component, icaltime_null_time(), nullptr};
    if (icalproperty* start = icalcomponent_get_first_property(component, ICAL_DTSTART_PROPERTY)) {
        event.start = icalproperty_get_dtstart(start);
        event.zone = zoneOf(start, event.start);
    }
    return event;
}

// The zones are dropped on both sides, so this is the difference of two wall clocks: 01:00 to
// 04:00 gives 10800 even across a clock change. Without a DTEND it is 0.
int64_t lengthOf(const Event& event) {
    icalproperty* end = icalcomponent_get_first_property(event.component, ICAL_DTEND_PROPERTY);
    if (!end) {
        return 0;
    }
    icaltimetype endTime = icalproperty_get_dtend(end);
    icaltimetype startTime = event.start;
    endTime.zone = nullptr;
    startTime.zone = nullptr;
    return static_cast<int64_t>(icaltime_as_timet(endTime)) -
           static_cast<int64_t>(icaltime_as_timet(startTime));
}

std::string titleOf(icalcomponent* component) {
    const char* summary = icalcomponent_get_summary(component);
    return summary ? summary : "";
}

std::set<int64_t> valuesOf(icalcomponent* component, icalproperty_kind kind,
                           icaltimetype (*read)(const icalproperty*)) {
    std::set<int64_t> values;
    for (icalproperty* property = icalcomponent_get_first_property(component, kind); property;
         property = icalcomponent_get_next_property(component, kind)) {
        const icaltimetype time = read(property);
        values.insert(secondsOf(time, zoneOf(property, time)));
    }
    return values;
}

void expandMaster(const Event& master, const std::set<int64_t>& replaced, int64_t horizon,
                  std::vector<SeenOccurrence>& seen) {
    const bool isWallClock = master.start.is_date || !master.zone;
    const std::set<int64_t> excluded =
        valuesOf(master.component, ICAL_EXDATE_PROPERTY, icalproperty_get_exdate);
    const std::string uid = icalcomponent_get_uid(master.component);
    const std::string title = titleOf(master.component);
    const int64_t length = lengthOf(master);
    const auto add = [&](const icaltimetype& time) {
        const int64_t at = secondsOf(time, master.zone);
        if (!excluded.contains(at) && !replaced.contains(at)) {
            seen.push_back(
                {uid, at, dayOf(at, isWallClock, master.zone), at, length, title, false});
        }
        // Returned for skipped instances as well, so the loop below can stop at the horizon even
        // when the instance that passes it is excluded.
        return at;
    };
    icalproperty* ruleProperty =
        icalcomponent_get_first_property(master.component, ICAL_RRULE_PROPERTY);
    if (!ruleProperty) {
        add(master.start);
        return;
    }
    icaltimetype start = master.start;
    // Attaches the zone without moving the clock time, so the rule steps in local time and 09:00
    // stays 09:00 across a clock change.
    if (master.zone && !start.is_date) {
        start = icaltime_set_timezone(&start, master.zone);
    }
    icalrecur_iterator* iterator =
        icalrecur_iterator_new(icalproperty_get_rrule(ruleProperty), start);
    for (int index = 0; iterator && index < kInstanceLimit; ++index) {
        const icaltimetype next = icalrecur_iterator_next(iterator);
        // `add` runs before the comparison, so the first instance past the horizon is still listed
        // unless it is excluded or replaced.
        if (icaltime_is_null_time(next) || add(next) > horizon) {
            break;
        }
    }
    icalrecur_iterator_free(iterator);
}

}  // namespace

std::vector<SeenOccurrence> expandWithLibical(const std::string& text, int64_t horizon) {
    icalcomponent* root = icalparser_parse_string(text.c_str());
    std::vector<SeenOccurrence> seen;
    if (!root) {
        return seen;
    }
    std::map<std::string, Event> masters;
    std::vector<Event> overrides;
    for (icalcomponent* component = icalcomponent_get_first_component(root, ICAL_VEVENT_COMPONENT);
         component; component = icalcomponent_get_next_component(root, ICAL_VEVENT_COMPONENT)) {
        const Event event = eventOf(component);
        if (icalcomponent_get_first_property(component, ICAL_RECURRENCEID_PROPERTY)) {
            overrides.push_back(event);
        } else {
            // emplace leaves an existing entry alone, so the first of several masters with one UID
            // counts.
            masters.emplace(icalcomponent_get_uid(component), event);
        }
    }
    std::map<std::string, std::set<int64_t>> replaced;
    for (const Event& override : overrides) {
        const std::string uid = icalcomponent_get_uid(override.component);
        icalproperty* id =
            icalcomponent_get_first_property(override.component, ICAL_RECURRENCEID_PROPERTY);
        const icaltimetype time = icalproperty_get_recurrenceid(id);
        const int64_t at = secondsOf(time, zoneOf(id, time));
        // Recorded before the horizon check, because a series expands one instance past the
        // horizon and must leave that one out too if it is replaced.
        replaced[uid].insert(at);
        if (at > horizon) {
            continue;
        }
        const auto master = masters.find(uid);
        icaltimezone* seriesZone = master != masters.end() ? master->second.zone : nullptr;
        const bool isWallClock = time.is_date || !seriesZone;
        seen.push_back({uid, at, dayOf(at, isWallClock, seriesZone),
                        secondsOf(override.start, override.zone), lengthOf(override),
                        titleOf(override.component), true});
    }
    for (const auto& [uid, master] : masters) {
        expandMaster(master, replaced[uid], horizon, seen);
    }
    // Freed only now, because the masters and overrides used above point into this tree.
    icalcomponent_free(root);
    std::sort(seen.begin(), seen.end());
    return seen;
}

}  // namespace daybrook
