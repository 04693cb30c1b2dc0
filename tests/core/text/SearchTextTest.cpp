/*
 * Checks the folding that makes search ignore case, character width and the kind of kana, and the
 * matching built on it. A query is split into terms, and each of them must be found in some text.
 */
#include "text/SearchText.h"

#include <gtest/gtest.h>

namespace daybrook {
namespace {

TEST(SearchText, KeysFoldCaseWidthAndKana) {
    EXPECT_EQ(SearchText::key("ABC"), "abc");
    EXPECT_EQ(SearchText::key("ａｂｃ"), "abc");
    EXPECT_EQ(SearchText::key("ＡＢＣ１２"), "abc12");
    EXPECT_EQ(SearchText::key("カタカナ"), SearchText::key("かたかな"));
    EXPECT_EQ(SearchText::key("ｶﾀｶﾅ"), SearchText::key("かたかな"));
    // Half-width kana write the voicing mark as a separate character, so it must be joined to its
    // kana to equal ガ.
    EXPECT_EQ(SearchText::key("ｶﾞｲﾄﾞ"), SearchText::key("ガイド"));
    EXPECT_EQ(SearchText::key("café"), "café");
    // Accents are not folded.
    EXPECT_NE(SearchText::key("café"), SearchText::key("cafe"));
}

TEST(SearchText, TermsSplitAtAnyWhiteSpace) {
    EXPECT_EQ(SearchText::terms(" Team\u3000ミーティング\n2024 "),
              (std::vector<std::string>{"team", "みーてぃんぐ", "2024"}));
    EXPECT_TRUE(SearchText::terms(" \t ").empty());
}

TEST(SearchText, EveryTermMustOccurSomewhere) {
    const std::vector<std::string> texts{"Weekly Sync", "会議室Ａ"};
    struct Case {
        const char* query;
        bool matches;
    } cases[] = {
        {"sync　かいぎ", false}, {"sync　会議", true}, {"ｗｅｅｋｌｙ", true},
        {"室a sync", true},      {"", false},          {"   ", false},
        {"lunch", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SearchText::matches(c.query, texts), c.matches) << c.query;
    }
    EXPECT_FALSE(SearchText::matches("sync", {}));
}

}  // namespace
}  // namespace daybrook
