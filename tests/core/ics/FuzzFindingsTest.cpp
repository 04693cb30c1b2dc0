#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "FuzzChecks.h"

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

}  // namespace
}  // namespace daybrook
