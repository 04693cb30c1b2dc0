/*
 * Exercises an ordered list of language ids with on/off flags. An empty list is the default and
 * stands for a fallback that is passed in with the calls, and a change that takes effect writes
 * that fallback into the entries. The constructor, the comma form and the stored form all drop
 * repeated ids. A refused add, remove or toggle returns false and leaves the list as it was.
 */
#include "text/CopyFormat.h"

#include <gtest/gtest.h>

namespace daybrook {
namespace {

using Entry = CopyLocaleList::Entry;
using Entries = std::vector<Entry>;

TEST(CopyLocaleList, DefaultListStandsForTheFallback) {
    CopyLocaleList list;
    EXPECT_TRUE(list.isDefault());
    EXPECT_TRUE(list.canAdd());
    EXPECT_EQ(list.listed("ja_JP"), (Entries{{"ja_JP", true}}));
    EXPECT_EQ(list.selected("ja_JP"), std::vector<std::string>{"ja_JP"});

    EXPECT_FALSE(list.remove("ja_JP", "ja_JP"));
    EXPECT_FALSE(list.toggle("ja_JP", "ja_JP"));
    EXPECT_FALSE(list.add("ja_JP", "ja_JP"));
    EXPECT_FALSE(list.add("", "ja_JP"));
    EXPECT_TRUE(list.isDefault());

    // The fallback goes in first, so adding en_US to the default list keeps ja_JP instead of
    // replacing it.
    EXPECT_TRUE(list.add("en_US", "ja_JP"));
    EXPECT_FALSE(list.isDefault());
    EXPECT_EQ(list.entries(), (Entries{{"ja_JP", true}, {"en_US", true}}));
}

TEST(CopyLocaleList, TheLastLanguageOnStaysOn) {
    CopyLocaleList list(Entries{{"ja_JP", true}, {"en_US", false}});
    // Refused because ja_JP is the one entry on. Once en_US is on, the same toggle succeeds, so
    // the order of these calls matters.
    EXPECT_FALSE(list.toggle("ja_JP", "fr"));
    EXPECT_FALSE(list.toggle("fr", "fr"));
    EXPECT_TRUE(list.toggle("en_US", "fr"));
    EXPECT_TRUE(list.toggle("ja_JP", "fr"));
    EXPECT_EQ(list.entries(), (Entries{{"ja_JP", false}, {"en_US", true}}));
    EXPECT_EQ(list.selected("fr"), std::vector<std::string>{"en_US"});
}

// Unlike toggle, remove may take the last entry that is on. en_US stays off in the entries, yet
// selected returns it, so there is still a language to write in.
TEST(CopyLocaleList, RemovingTheOnlyEntryOnFallsBackToTheFirst) {
    CopyLocaleList list(Entries{{"ja_JP", true}, {"en_US", false}});
    EXPECT_FALSE(list.remove("fr", "fr"));
    EXPECT_TRUE(list.remove("ja_JP", "fr"));
    EXPECT_EQ(list.entries(), (Entries{{"en_US", false}}));
    EXPECT_EQ(list.selected("fr"), std::vector<std::string>{"en_US"});
    EXPECT_FALSE(list.remove("en_US", "fr"));
}

// The fallback, the id of two blanks and the six letters make 1 + 1 + 6 = 8 entries, which is the
// limit.
TEST(CopyLocaleList, AddStopsAtTheLimitAndDoesNotTrim) {
    CopyLocaleList list;
    EXPECT_TRUE(list.add("  ", "ja_JP"));
    for (const char* id : {"a", "b", "c", "d", "e", "f"}) {
        ASSERT_TRUE(list.add(id, "ja_JP"));
    }
    EXPECT_EQ(list.entries().size(), 8u);
    EXPECT_EQ(list.entries()[1].id, "  ");
    EXPECT_FALSE(list.canAdd());
    EXPECT_FALSE(list.add("g", "ja_JP"));
    EXPECT_EQ(list.entries().size(), 8u);
}

// Twelve entries go in. The empty id and the second ja_JP are dropped before the limit applies,
// which leaves ten, and the first eight stay. With the limit applied first, the list would end at
// l5.
TEST(CopyLocaleList, CleaningDropsEmptyAndRepeatedIdsAndKeepsEight) {
    Entries given{{"ja_JP", true}, {"", true}, {"ja_JP", false}};
    for (int index = 1; index <= 9; ++index) {
        given.push_back({"l" + std::to_string(index), index % 2 == 0});
    }
    const CopyLocaleList list(given);
    EXPECT_EQ(list.entries(), (Entries{{"ja_JP", true},
                                       {"l1", false},
                                       {"l2", true},
                                       {"l3", false},
                                       {"l4", true},
                                       {"l5", false},
                                       {"l6", true},
                                       {"l7", false}}));
}

TEST(CopyLocaleList, ReadsCommaSeparatedLists) {
    EXPECT_EQ(CopyLocaleList::fromList("ja_JP, en_US,,fr").entries(),
              (Entries{{"ja_JP", true}, {"en_US", true}, {"fr", true}}));
    EXPECT_EQ(CopyLocaleList::fromList("\tde ,de,\u3000it\u3000").entries(),
              (Entries{{"de", true}, {"it", true}}));
    EXPECT_TRUE(CopyLocaleList::fromList(" , ,, ").isDefault());
    EXPECT_TRUE(CopyLocaleList::fromList("").isDefault());
    // Line breaks are not trimmed.
    EXPECT_EQ(CopyLocaleList::fromList("fr\n").entries(), (Entries{{"fr\n", true}}));
}

TEST(CopyLocaleList, StoredFormRoundTripsAndRefusesDamage) {
    const CopyLocaleList list(Entries{{"ja_JP", true}});
    EXPECT_EQ(list.encoded(), R"({"locales":[{"id":"ja_JP","isOn":true}],"version":1})");
    EXPECT_EQ(CopyLocaleList::decoding(list.encoded()), list);

    const CopyLocaleList two(Entries{{"en_US", false}, {"ja/JP", true}});
    EXPECT_EQ(CopyLocaleList::decoding(two.encoded()), two);

    EXPECT_EQ(
        CopyLocaleList::decoding(
            R"({"version":7,"locales":[{"id":"fr","isOn":false,"x":1},{"id":"fr","isOn":true}]})")
            .entries(),
        (Entries{{"fr", false}}));
    // Damage in one place gives the default list, not a partial one: the row with a valid fr
    // followed by the bare text en loses fr too.
    for (const char* bytes : {"", "null", "[]", R"({"locales":[{"id":"fr","isOn":true}]})",
                              R"({"version":"1","locales":[{"id":"fr","isOn":true}]})",
                              R"({"version":1.5,"locales":[{"id":"fr","isOn":true}]})",
                              R"({"version":1,"locales":[{"id":"fr"}]})",
                              R"({"version":1,"locales":[{"id":"fr","isOn":1}]})",
                              R"({"version":1,"locales":[{"id":"fr","isOn":true},"en"]})",
                              R"({"version":1,"locales":{}})"}) {
        EXPECT_TRUE(CopyLocaleList::decoding(bytes).isDefault()) << bytes;
    }
}

// The target is a gap in the list as it stood before the move: A from 0 to 2 lands before C and
// gives B, A, C. Several moved entries keep their order, and positions past the end are ignored.
TEST(CopyLocaleList, MoveCountsPositionsBeforeTheMove) {
    const CopyLocaleList abc(Entries{{"A", true}, {"B", true}, {"C", true}});
    struct Case {
        std::set<std::size_t> from;
        std::size_t to;
        std::vector<std::string> expected;
    } cases[] = {
        {{0}, 2, {"B", "A", "C"}},    {{0}, 3, {"B", "C", "A"}},    {{2}, 0, {"C", "A", "B"}},
        {{0, 2}, 1, {"A", "C", "B"}}, {{3, 7}, 0, {"A", "B", "C"}},
    };
    for (const Case& c : cases) {
        CopyLocaleList list = abc;
        list.move(c.from, c.to, "fr");
        EXPECT_EQ(list.selected("fr"), c.expected) << c.to;
    }

    CopyLocaleList fallbackOnly;
    // The fallback counts as position 0, so moving position 1 does nothing, while moving 0 writes
    // the fallback into the entries.
    fallbackOnly.move({1}, 0, "fr");
    EXPECT_TRUE(fallbackOnly.isDefault());
    fallbackOnly.move({0}, 1, "fr");
    EXPECT_EQ(fallbackOnly.entries(), (Entries{{"fr", true}}));
}

}  // namespace
}  // namespace daybrook
