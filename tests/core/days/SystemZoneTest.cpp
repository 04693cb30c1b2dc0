#include "days/SystemZone.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <set>
#include <string>
#include <vector>

#include <unicode/vtzone.h>

#include "core/CoreTestSupport.h"
#include "days/ZoneDatabase.h"
#include "days/ZoneMoment.h"

namespace daybrook {
// Named apart: the tests are built in unity files, beside others' helpers.
namespace system_zone_test {
namespace {

constexpr int64_t kFirstSecond = 0;          // 1970-01-01T00:00Z
constexpr int64_t kLastSecond = 2145916800;  // 2038-01-01T00:00Z
constexpr int64_t kSampleStep = 7 * 3600;    // every 7 hours: every hour of the day in turn
constexpr std::size_t kWorkers = 4;
constexpr std::size_t kZonesPerChild = 4;
constexpr std::size_t kMostFailuresPerZone = 3;

// glibc's own reading of the database, for the zone the process's TZ names.
struct Libc {
    static int64_t offset(int64_t second) {
        const auto time = static_cast<time_t>(second);
        std::tm parts{};
        localtime_r(&time, &parts);
        return parts.tm_gmtoff;
    }
    static int64_t wall(int64_t second) {
        const auto time = static_cast<time_t>(second);
        std::tm parts{};
        localtime_r(&time, &parts);
        return DayKey(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday).dayNumber() *
                   kSecondsPerDay +
               parts.tm_hour * 3600 + parts.tm_min * 60 + parts.tm_sec;
    }
    // Every instant at which the clock shows the wall time, near a change between the offsets.
    static std::set<int64_t> instants(int64_t wall, int64_t before, int64_t after) {
        std::set<int64_t> found;
        for (const int64_t offset : {before, after}) {
            if (Libc::wall(wall - offset) == wall) {
                found.insert(wall - offset);
            }
        }
        return found;
    }
};

std::string utcText(int64_t second) {
    return LocalDateTime(static_cast<Instant>(second) * kMillisecondsPerSecond, Zone::gmt())
               .description() +
           "Z";
}

std::set<int64_t> seconds(const ZoneMoment& moment) {
    std::set<int64_t> found;
    if (const auto* single = std::get_if<ZoneMoment::Single>(&moment.value())) {
        found.insert(static_cast<int64_t>(single->instant / kMillisecondsPerSecond));
    } else if (const auto* repeated = std::get_if<ZoneMoment::Repeated>(&moment.value())) {
        found.insert(static_cast<int64_t>(repeated->first / kMillisecondsPerSecond));
        found.insert(static_cast<int64_t>(repeated->second / kMillisecondsPerSecond));
    }
    return found;
}

// The wall-clock minutes around a change, on both clocks, each read three ways: glibc's
// instants, the zone's (ZoneMoment), and an ICU calendar's in the zone (the first of a
// repeated time, the change itself for a skipped one).
void checkWallTimesAround(const Zone& zone, const Calendar& calendar, int64_t change,
                          std::vector<std::string>& failures) {
    const int64_t before = Libc::offset(change - 1);
    const int64_t after = Libc::offset(change);
    for (const int64_t clock : {change + before, change + after}) {
        for (const int64_t minutes : {-61, -1, 0, 1, 30, 59, 61}) {
            const int64_t wall = (clock / 60 + minutes) * 60;
            const int64_t dayNumber =
                wall >= 0 ? wall / kSecondsPerDay : (wall - kSecondsPerDay + 1) / kSecondsPerDay;
            const DayKey day = DayKey::fromDayNumber(dayNumber);
            const int64_t minute = (wall - dayNumber * kSecondsPerDay) / 60;
            const std::set<int64_t> expected = Libc::instants(wall, before, after);
            const std::set<int64_t> shown = seconds(ZoneMoment::resolve(day, minute, zone));
            const std::optional<Instant> dated =
                calendar.date(day.year(), day.month(), day.day(), minute / 60, minute % 60);
            const int64_t calendarExpected = expected.empty() ? change : *expected.begin();
            if (shown != expected || !dated ||
                static_cast<int64_t>(*dated / kMillisecondsPerSecond) != calendarExpected) {
                failures.push_back("wall time " + day.description() + " minute " +
                                   std::to_string(minute) + " near the change at " +
                                   utcText(change));
            }
        }
    }
}

// The zone's VTIMEZONE from 1970 on, as calendar files carry it, read back by ICU's own reader:
// offsets every 5 days and 7 hours, and either side of every change, as the zone's own.
void checkWrittenDefinition(const Zone& zone, std::vector<std::string>& failures) {
    const auto* basic = dynamic_cast<const icu::BasicTimeZone*>(&zone.icuZone());
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::VTimeZone> writer(
        basic ? icu::VTimeZone::createVTimeZoneFromBasicTimeZone(*basic, status) : nullptr);
    icu::UnicodeString text;
    if (writer) {
        writer->write(kFirstSecond * kMillisecondsPerSecond - 1, text, status);
    }
    const std::unique_ptr<icu::VTimeZone> read(
        writer && U_SUCCESS(status) ? icu::VTimeZone::createVTimeZone(text, status) : nullptr);
    if (!read || U_FAILURE(status)) {
        failures.emplace_back("no definition written");
        return;
    }
    std::vector<int64_t> probes;
    for (int64_t second = kFirstSecond; second < kLastSecond; second += 5 * 86400 + 7 * 3600) {
        probes.push_back(second);
    }
    for (std::optional<Instant> change = zone.nextTransition(kFirstSecond * 1000.0);
         change && *change < kLastSecond * 1000.0; change = zone.nextTransition(*change)) {
        probes.push_back(static_cast<int64_t>(*change / 1000) - 1);
        probes.push_back(static_cast<int64_t>(*change / 1000));
    }
    for (const int64_t second : probes) {
        int32_t raw = 0;
        int32_t dst = 0;
        read->getOffset(second * 1000.0, false, raw, dst, status);
        if ((raw + dst) / 1000 != zone.offsetSeconds(second * 1000.0)) {
            std::string written;
            text.toUTF8String(written);
            failures.push_back("the written definition gives " +
                               std::to_string((raw + dst) / 1000) + " s at " + utcText(second) +
                               ":\n" + written);
            return;
        }
    }
}

std::vector<std::string> compareWithLibc(const std::string& identifier) {
    std::vector<std::string> failures;
    const std::optional<Zone> zone = Zone::named(identifier);
    if (!zone) {
        return {"unknown"};
    }
    for (int64_t second = kFirstSecond;
         second < kLastSecond && failures.size() < kMostFailuresPerZone; second += kSampleStep) {
        const int64_t ours = zone->offsetSeconds(static_cast<Instant>(second) * 1000);
        if (ours != Libc::offset(second)) {
            failures.push_back("offset " + std::to_string(ours) + " s at " + utcText(second) +
                               ", glibc " + std::to_string(Libc::offset(second)) + " s");
        }
    }
    checkWrittenDefinition(*zone, failures);
    const Calendar calendar(*zone);
    Instant cursor = kFirstSecond * kMillisecondsPerSecond;
    while (failures.size() < kMostFailuresPerZone) {
        const std::optional<Instant> next = zone->nextTransition(cursor);
        if (!next || *next >= kLastSecond * kMillisecondsPerSecond) {
            break;
        }
        const auto change = static_cast<int64_t>(*next / kMillisecondsPerSecond);
        // A change of the standard offset and the saving that keeps the total shows no
        // change of the clock.
        if (zone->offsetSeconds(*next) != Libc::offset(change) ||
            zone->offsetSeconds(*next - 1000) != Libc::offset(change - 1)) {
            failures.push_back("no such change at " + utcText(change));
        } else if (Libc::offset(change - 1) != Libc::offset(change)) {
            checkWallTimesAround(*zone, calendar, change, failures);
        }
        cursor = *next;
    }
    return failures;
}

// A few zones checked in a process of its own, its report written to `output`: glibc reads
// the zone the process's TZ names, and keeps every abbreviation of every zone it read in a
// list it searches on each reading, so a process reads few zones.
[[noreturn]] void checkInChild(const std::vector<std::string>& identifiers, std::size_t from,
                               std::size_t to, int output) {
    std::string report;
    for (std::size_t i = from; i < to; ++i) {
        setenv("TZ", (":" + identifiers[i]).c_str(), 1);
        tzset();
        for (const std::string& failure : compareWithLibc(identifiers[i])) {
            report += identifiers[i] + ": " + failure + "\n";
        }
    }
    for (std::size_t written = 0; written < report.size();) {
        const ssize_t count = write(output, report.data() + written, report.size() - written);
        if (count <= 0) {
            break;
        }
        written += static_cast<std::size_t>(count);
    }
    _exit(0);
}

struct Child {
    pid_t id = 0;
    int output = -1;
};

void collect(const Child& child, std::vector<std::string>& failures) {
    std::string report;
    char buffer[4096];
    for (ssize_t count; (count = read(child.output, buffer, sizeof buffer)) > 0;) {
        report.append(buffer, static_cast<std::size_t>(count));
    }
    close(child.output);
    int status = 0;
    waitpid(child.id, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        failures.push_back("a checking process stopped");
    }
    for (std::size_t start = 0; start < report.size();) {
        const std::size_t end = report.find('\n', start);
        failures.push_back(report.substr(start, end - start));
        start = end + 1;
    }
}

std::vector<std::string> failuresInChildren(const std::vector<std::string>& identifiers) {
    std::vector<std::string> failures;
    std::vector<Child> running;
    for (std::size_t from = 0; from < identifiers.size(); from += kZonesPerChild) {
        if (running.size() == kWorkers) {
            collect(running.front(), failures);
            running.erase(running.begin());
        }
        int ends[2];
        if (pipe(ends) != 0) {
            return {"no pipe"};
        }
        const pid_t id = fork();
        if (id == 0) {
            close(ends[0]);
            checkInChild(identifiers, from, std::min(from + kZonesPerChild, identifiers.size()),
                         ends[1]);
        }
        close(ends[1]);
        running.push_back({id, ends[0]});
    }
    for (const Child& child : running) {
        collect(child, failures);
    }
    return failures;
}

// Every zone and other name the system's database holds agrees with glibc's reading of the
// same database: the offset every 7 hours from 1970 to 2037, each change's instant, and the
// wall-clock times around each change, skipped and repeated ones included. The definition
// written for it says the same.
TEST(SystemZone, EveryZoneAgreesWithTheSystemLibrary) {
    const std::vector<std::string>& identifiers = ZoneDatabase::identifiers();
    ASSERT_GT(identifiers.size(), 400u);
    ASSERT_TRUE(ZoneDatabase::holds("America/Ciudad_Juarez"));
    const std::vector<std::string> failures = failuresInChildren(identifiers);
    for (const std::string& failure : failures) {
        ADD_FAILURE() << failure;
    }
}

// What ICU's own data (2022e) had wrong, as the database has it now.
TEST(SystemZone, NoonInZonesWhoseRulesChangedLately) {
    const struct {
        const char* zone;
        LocalDateTime noon;
        Instant expected;
    } cases[] = {
        {"America/Mexico_City", at(2026, 7, 15, 12), utc(2026, 7, 15, 18)},
        {"America/Ciudad_Juarez", at(2026, 7, 15, 12), utc(2026, 7, 15, 18)},
        {"America/Ciudad_Juarez", at(2026, 1, 15, 12), utc(2026, 1, 15, 19)},
        {"Africa/Cairo", at(2026, 7, 15, 12), utc(2026, 7, 15, 9)},
        {"Asia/Almaty", at(2026, 1, 15, 12), utc(2026, 1, 15, 7)},
        {"America/Nuuk", at(2026, 1, 15, 12), utc(2026, 1, 15, 14)},
        {"America/Nuuk", at(2026, 7, 15, 12), utc(2026, 7, 15, 13)},
        {"Pacific/Fiji", at(2026, 1, 15, 12), utc(2026, 1, 15, 0)},
        {"Pacific/Fiji", at(2026, 12, 15, 12), utc(2026, 12, 15, 0)},
        {"America/Asuncion", at(2026, 7, 15, 12), utc(2026, 7, 15, 15)},
        {"Asia/Kolkata", at(2026, 7, 15, 12), utc(2026, 7, 15, 6, 30)},
        {"Asia/Calcutta", at(2026, 7, 15, 12), utc(2026, 7, 15, 6, 30)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        const std::optional<Zone> zone = Zone::named(c.zone);
        ASSERT_TRUE(zone);
        EXPECT_EQ(zone->identifier(), c.zone);
        EXPECT_EQ(c.noon.date(*zone), c.expected);
    }
    EXPECT_FALSE(Zone::named("Mars/Olympus"));
    EXPECT_FALSE(Zone::named("../../etc/passwd"));
    EXPECT_FALSE(Zone::named("Etc/Unknown"));
}

// Far ahead the yearly rule goes on: New York's summer time in 2500 and 3000.
TEST(SystemZone, TheLastRuleHoldsForEver) {
    const Zone newYork = zone("America/New_York");
    for (const int64_t year : {2100, 2437, 2438, 2500, 3000}) {
        SCOPED_TRACE(year);
        EXPECT_EQ(newYork.offsetSeconds(utc(year, 7, 1, 12)), -4 * 3600);
        EXPECT_EQ(newYork.offsetSeconds(utc(year, 1, 1, 12)), -5 * 3600);
        const std::optional<Instant> change = newYork.nextTransition(utc(year, 1, 1));
        ASSERT_TRUE(change);
        EXPECT_EQ(LocalDateTime(*change, newYork).description().substr(5, 2), "03");
    }
    EXPECT_EQ(zone("Asia/Tokyo").offsetSeconds(utc(3000, 7, 1)), 9 * 3600);
}

}  // namespace
}  // namespace system_zone_test
}  // namespace daybrook
