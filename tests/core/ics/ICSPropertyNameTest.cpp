#include "ics/ICSPropertyName.h"

#include <string>

#include <gtest/gtest.h>

namespace daybrook {
namespace {

std::string lowerCased(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return lower;
}

// Every known name is found again from its text in any case: a slot lost to a collision in
// the table would read that name as unknown, and its properties would no longer be found.
TEST(ICSPropertyName, EveryKnownNameReadsBackInAnyCase) {
    const auto last = static_cast<int>(ICSPropertyName::version);
    for (int index = 1; index <= last; ++index) {
        const auto name = static_cast<ICSPropertyName>(index);
        const std::string_view text = propertyNameText(name);
        ASSERT_FALSE(text.empty()) << index;
        EXPECT_EQ(propertyNameOf(text), name) << text;
        EXPECT_EQ(propertyNameOf(lowerCased(text)), name) << text;
        EXPECT_EQ(ICSPropertyKey(text).known(), name) << text;
    }
}

TEST(ICSPropertyName, ReadsOnlyExactlyAKnownName) {
    struct Case {
        std::string_view text;
        ICSPropertyName read;
    };
    const Case cases[] = {
        {"DTSTART", ICSPropertyName::dtstart},
        {"dtStart", ICSPropertyName::dtstart},
        {"Recurrence-Id", ICSPropertyName::recurrenceID},
        {"last-MODIFIED", ICSPropertyName::lastModified},
        {"DTSTAR", ICSPropertyName::other},
        {"DTSTARTX", ICSPropertyName::other},
        {"DTSTART-", ICSPropertyName::other},
        {"UIDS", ICSPropertyName::other},
        {"U", ICSPropertyName::other},
        {"DT", ICSPropertyName::other},
        {"X-DTSTART", ICSPropertyName::other},
        {"X-DAYBROOK-ID", ICSPropertyName::other},
        {"X-WR-CALNAME", ICSPropertyName::other},
        {"REFRESH-INTERVALS", ICSPropertyName::other},
        {"BEGIN", ICSPropertyName::other},
        {"", ICSPropertyName::other},
        {"DT\xC3\x9C", ICSPropertyName::other},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(propertyNameOf(c.text), c.read) << c.text;
    }
}

// A name asked for is compared exactly, as the reader upper-cases the names it reads: asking
// for a lower-case name finds nothing, as it did before names were known.
TEST(ICSPropertyKey, KnowsOnlyTheUpperCaseText) {
    EXPECT_EQ(ICSPropertyKey("SUMMARY").known(), ICSPropertyName::summary);
    EXPECT_EQ(ICSPropertyKey("summary").known(), ICSPropertyName::other);
    EXPECT_EQ(ICSPropertyKey("summary").text(), "summary");
    EXPECT_EQ(ICSPropertyKey(ICSPropertyName::rrule).text(), "RRULE");
    EXPECT_EQ(ICSPropertyKey(std::string("X-APPLE-CALENDAR-COLOR")).known(),
              ICSPropertyName::other);
}

}  // namespace
}  // namespace daybrook
