/*
 * Checks that an identifier put together from a head, a middle and a tail cannot be told from one
 * that holds the same text whole. Each table case pairs both forms and runs them through reading,
 * comparison, hashing or ordering, with the joined text as the reference. Later tests cover
 * prefixes that cross the joints, the sharing of one head between identifiers, and lookup in a
 * hashed set, which needs hash and equality to agree.
 */
#include "ics/OccurrenceID.h"

#include <sstream>
#include <unordered_set>

#include <gtest/gtest.h>

namespace daybrook {
namespace {

// The same texts held whole and in pieces, split at awkward places.
TEST(OccurrenceID, TextsHeldInPiecesReadCompareAndHashAsWholeTexts) {
    struct Case {
        OccurrenceID pieces;
        std::string text;
    } cases[] = {
        {OccurrenceID::composed("app:a|", "UID-1", "|2025-06-18"), "app:a|UID-1|2025-06-18"},
        {OccurrenceID::composed("", "", "|x"), "|x"},
        {OccurrenceID::composed("ab", "", ""), "ab"},
        {OccurrenceID::composed("", "abc", ""), "abc"},
        {OccurrenceID::composed("", "", ""), ""},
        // A tail too long to hold in place makes the text whole.
        {OccurrenceID::composed("h|", "m", "|-123456789012-01-01"), "h|m|-123456789012-01-01"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        const OccurrenceID whole(test.text);
        EXPECT_EQ(test.pieces.str(), test.text);
        EXPECT_EQ(test.pieces.size(), test.text.size());
        EXPECT_EQ(test.pieces, whole);
        EXPECT_EQ(test.pieces, test.text);
        EXPECT_EQ(test.pieces.compare(whole), 0);
        // A hash taken piece by piece has to depend on the joined bytes alone. If the joints
        // entered into it, equal identifiers could land in different buckets and a set would miss
        // them.
        EXPECT_EQ(std::hash<OccurrenceID>()(test.pieces), std::hash<OccurrenceID>()(whole));
        std::ostringstream written;
        written << test.pieces;
        EXPECT_EQ(written.str(), test.text);
    }
}

TEST(OccurrenceID, OrderIsTheByteOrderOfTheTexts) {
    // Pairs whose pieces end at different places, so no piece compares with its peer alone.
    struct Case {
        OccurrenceID a;
        OccurrenceID b;
        // The sign expected of a compared with b: -1, 0 or 1. "a|Z" sorts before "a|a" because the
        // byte of Z (90) is below that of a (97).
        int sign;
    } cases[] = {
        {OccurrenceID::composed("app:a|", "U1", "|2025-01-01"), "app:a|U1|2025-01-02", -1},
        {OccurrenceID::composed("app:a|", "U", "|2025"),
         OccurrenceID::composed("app:", "a|U", "|2025"), 0},
        {OccurrenceID::composed("a", "b", "c"), "ab", 1},
        {"ab", OccurrenceID::composed("a", "b", "c"), -1},
        {OccurrenceID::composed("a|", "Z", ""), OccurrenceID::composed("a|", "a", ""), -1},
        {"", OccurrenceID::composed("", "", ""), 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.a.str() + " / " + test.b.str());
        const int byText = test.a.str().compare(test.b.str());
        // A comparison promises only the sign of its result, not its size, so both results are
        // reduced to -1, 0 or 1 before they are checked.
        EXPECT_EQ((byText > 0) - (byText < 0), test.sign);
        const int byID = test.a.compare(test.b);
        EXPECT_EQ((byID > 0) - (byID < 0), test.sign);
        EXPECT_EQ(test.a == test.b, test.sign == 0);
        EXPECT_EQ(test.a < test.b, test.sign < 0);
    }
}

TEST(OccurrenceID, StartsWithLooksAcrossPieces) {
    const OccurrenceID id = OccurrenceID::composed("ek|", "home/a.ics", "|1750237200");
    for (const char* prefix :
         {"", "e", "ek|", "ek|h", "ek|home/a.ics|", "ek|home/a.ics|1750237200"}) {
        EXPECT_TRUE(id.starts_with(prefix)) << prefix;
    }
    // The last prefix is the whole identifier plus one more 0, so the match must also fail when
    // the text runs out before the prefix does.
    for (const char* prefix : {"app:", "ek|home/b", "ek|home/a.ics|17502372000"}) {
        EXPECT_FALSE(id.starts_with(prefix)) << prefix;
    }
}

TEST(OccurrenceID, PrefixedIdsKeepSharingOneHead) {
    const SharedText head("cal|");
    std::vector<OccurrenceID> ids = {OccurrenceID::composed(head, "A", "|2025-01-01"),
                                     OccurrenceID::composed(head, "B", "|2025-01-02"),
                                     "cal|C|2025-01-03", OccurrenceID::composed("", "", "")};
    OccurrenceIDPrefix prefixed("app:cal|");
    for (OccurrenceID& id : ids) {
        id = prefixed(id);
    }
    EXPECT_EQ(ids[0], "app:cal|cal|A|2025-01-01");
    EXPECT_EQ(ids[1], "app:cal|cal|B|2025-01-02");
    EXPECT_EQ(ids[2], "app:cal|cal|C|2025-01-03");
    EXPECT_EQ(ids[3], "app:cal|");
    // Addresses are compared, not contents: the first two started from one head and must still
    // share one string after prefixing, while the third was built from a whole text.
    EXPECT_EQ(&ids[0].head().str(), &ids[1].head().str());
    EXPECT_NE(&ids[1].head().str(), &ids[2].head().str());
}

TEST(OccurrenceID, EqualTextsFindEachOtherInHashedSets) {
    std::unordered_set<OccurrenceID> set = {OccurrenceID::composed("a|", "b", "|c")};
    EXPECT_TRUE(set.contains(OccurrenceID("a|b|c")));
    EXPECT_FALSE(set.contains(OccurrenceID("a|b|d")));
}

}  // namespace
}  // namespace daybrook
