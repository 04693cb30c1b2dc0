#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "FuzzChecks.h"
#include "ics/EventCalendar.h"
#include "ics/ICSComponent.h"

namespace daybrook {
namespace {

// Every input the fuzz targets found (a crash, a hang, a broken property) is kept in
// fixtures/fuzz and goes through each target's checks. An input named "occurrences-…" begins
// with the four bytes that choose the zone and the window; the others are files as they are.
TEST(FuzzFindings, EveryInputFoundPassesEveryTargetsChecks) {
    const std::filesystem::path folder = std::filesystem::path(DAYBROOK_CORE_FIXTURES) / "fuzz";
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream file(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        const std::string input = bytes.str();
        const std::string name = entry.path().filename().string();
        const std::string text =
            name.starts_with("occurrences-") && input.size() >= 4 ? input.substr(4) : input;
        EXPECT_TRUE(FuzzChecks::reader(text)) << name;
        EXPECT_TRUE(FuzzChecks::calendarRead(text)) << name;
        EXPECT_TRUE(FuzzChecks::importMerge(text)) << name;
        EXPECT_TRUE(FuzzChecks::occurrences(std::string("\x03\x41\xa0\x3c", 4) + text)) << name;
        if (text.size() != input.size()) {
            EXPECT_TRUE(FuzzChecks::occurrences(input)) << name;
        }
        ++count;
    }
    EXPECT_GT(count, 0);
}

// The occurrence check holds an expansion to its own limits: events of many series, each far
// below one series' limit of start days, fill a window with more occurrences than that limit.
TEST(FuzzFindings, TheOccurrenceCheckAllowsWhatTheExpansionsLimitsAllow) {
    // UTC, from 30 December 2025 for 60 days (see FuzzChecks::occurrences).
    const std::string head("\x00\x41\xa0\x3c", 4);
    std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
    constexpr int kPerDay = 100;
    for (int day = 0; day < 59; ++day) {
        const std::string date = ICSText::dateText(DayKey(2026, 1, 1).adding(day));
        for (int event = 0; event < kPerDay; ++event) {
            text += "BEGIN:VEVENT\r\nUID:" + date + "-" + std::to_string(event) +
                    "\r\nDTSTART;VALUE=DATE:" + date + "\r\nEND:VEVENT\r\n";
        }
    }
    text += "END:VCALENDAR\r\n";
    EventCalendarLoad load = EventCalendar::read(text, "dense");
    ASSERT_TRUE(load.calendar());
    EXPECT_EQ(load.calendar()
                  ->occurrences({DayKey(2025, 12, 30), DayKey(2026, 2, 28)}, Zone::gmt())
                  .size(),
              59u * kPerDay);
    EXPECT_GT(59u * kPerDay, EventCalendar::occurrenceLimit);
    EXPECT_TRUE(FuzzChecks::occurrences(head + text));
}

}  // namespace
}  // namespace daybrook
