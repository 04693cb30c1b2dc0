/*
 * Checks CopyFormatStore, an ordered list of preset formats and user patterns, through its edits
 * and its JSON form. The list is one sequence, and dateFormats and timedFormats pick from it the
 * formats without and with a time, so the tests look at the whole order as well as at each part.
 * The checks with a saved copy make sure that a refused edit leaves the store as it was. Decoding
 * drops elements it cannot use and fills in the presets that the stored text does not mention.
 */
#include "text/CopyFormat.h"

#include <gtest/gtest.h>

namespace daybrook {
namespace {

// Keeps the order of the list, so comparing ids checks the sequence too. Patterns are not part of
// the result and need their own check.
std::vector<std::string> ids(const std::vector<CopyFormat>& formats) {
    std::vector<std::string> result;
    for (const CopyFormat& format : formats) {
        result.push_back(format.id());
    }
    return result;
}

using Ids = std::vector<std::string>;

// The order of a fresh store: six date presets, then the two with a time. A move that changes
// nothing must give this list back.
const Ids kDefaultIds{"preset.short",     "preset.iso",         "preset.long",
                      "preset.numeric",   "preset.japaneseEra", "preset.dayOfYear",
                      "preset.shortTime", "preset.isoTime"};

TEST(CopyFormatStore, FreshStoreSplitsPresetsIntoDateAndTimedFormats) {
    const CopyFormatStore store;
    EXPECT_EQ(ids(store.formats()), kDefaultIds);
    EXPECT_EQ(ids(store.dateFormats()),
              (Ids{"preset.short", "preset.iso", "preset.long", "preset.numeric",
                   "preset.japaneseEra", "preset.dayOfYear"}));
    EXPECT_EQ(ids(store.timedFormats()), (Ids{"preset.shortTime", "preset.isoTime"}));
    EXPECT_EQ(store.customCount(), 0u);
    EXPECT_TRUE(store.canAddCustom());
    EXPECT_EQ(store.format("preset.iso"), CopyFormat(CopyFormat::Preset::iso));
    // Ids are matched with case, so this one is unknown.
    EXPECT_FALSE(store.format("preset.ISO"));
}

// The pattern decides the kind: "d HH:mm" has a time, so it goes before preset.shortTime and not
// to the front of the whole list. Spaces around a pattern are cut off when it is added.
TEST(CopyFormatStore, AddPutsAFormatFirstAmongItsKind) {
    CopyFormatStore store;
    EXPECT_EQ(store.add("  yyyy  ", "date"), CopyFormat("date", "yyyy"));
    EXPECT_EQ(store.add("d HH:mm", "timed"), CopyFormat("timed", "d HH:mm"));
    EXPECT_EQ(ids(store.formats()), (Ids{"date", "preset.short", "preset.iso", "preset.long",
                                         "preset.numeric", "preset.japaneseEra", "preset.dayOfYear",
                                         "timed", "preset.shortTime", "preset.isoTime"}));
    EXPECT_EQ(store.customCount(), 2u);
}

// The pattern "H" has no date and is refused, but the ids count as seen, so the two presets are
// not filled in again.
TEST(CopyFormatStore, AddAppendsWhenItsKindHasNoFormatYet) {
    // Stored elements that take the timed presets' ids and are dropped leave a list
    // without formats with time.
    CopyFormatStore store =
        CopyFormatStore::decoding(R"({"formats":[{"id":"preset.shortTime","pattern":"H"},)"
                                  R"({"id":"preset.isoTime","pattern":"H"}]})");
    ASSERT_TRUE(store.timedFormats().empty());
    ASSERT_TRUE(store.add("d H", "t"));
    EXPECT_EQ(ids(store.formats()).back(), "t");
    EXPECT_EQ(ids(store.timedFormats()), (Ids{"t"}));
}

// Each refusal has its own cause: a time without a date, a pattern that is blank once trimmed, an
// id held by a preset, an id held by another pattern, and a full list.
TEST(CopyFormatStore, AddRefusesFullListTakenIdAndBadPattern) {
    CopyFormatStore store;
    EXPECT_FALSE(store.add("H:mm", "noDate"));
    EXPECT_FALSE(store.add("   ", "blank"));
    EXPECT_FALSE(store.add("yyyy", "preset.short"));
    ASSERT_TRUE(store.add("yyyy", "one"));
    EXPECT_FALSE(store.add("MM", "one"));
    // "one" is already in the list, so the 19 patterns added here bring it to the limit of 20.
    for (int index = 1; index < 20; ++index) {
        ASSERT_TRUE(store.add("d", "p" + std::to_string(index)));
    }
    EXPECT_EQ(store.customCount(), 20u);
    EXPECT_FALSE(store.canAddCustom());
    const CopyFormatStore full = store;
    EXPECT_FALSE(store.add("yyyy", "fresh"));
    EXPECT_EQ(store, full);
}

TEST(CopyFormatStore, UpdateChangesPatternsInPlace) {
    CopyFormatStore store;
    ASSERT_TRUE(store.add("d", "p"));
    const CopyFormatStore before = store;
    // The pattern is valid, so the refusal comes from the id: a preset cannot be given a pattern
    // this way.
    EXPECT_FALSE(store.update("preset.short", "d"));
    EXPECT_FALSE(store.update("missing", "d"));
    EXPECT_FALSE(store.update("p", "HH:mm"));
    EXPECT_EQ(store, before);

    EXPECT_TRUE(store.update("p", "  d H  "));
    // The format keeps its place at the front of the whole list although it now has a time and has
    // changed from one part to the other.
    EXPECT_EQ(store.formats().front(), CopyFormat("p", "d H"));
    EXPECT_EQ(ids(store.timedFormats()), (Ids{"p", "preset.shortTime", "preset.isoTime"}));
}

TEST(CopyFormatStore, RemoveTakesOnlyPatternFormats) {
    CopyFormatStore store;
    ASSERT_TRUE(store.add("d", "p"));
    EXPECT_FALSE(store.remove("preset.short"));
    EXPECT_FALSE(store.remove("missing"));
    EXPECT_TRUE(store.remove("p"));
    // The store must equal a fresh one again, so adding and removing a format leaves no trace.
    EXPECT_EQ(store, CopyFormatStore());
}

TEST(CopyFormatStore, MoveReordersOneSublist) {
    struct Case {
        bool timed;
        // Offsets count within the chosen part, not in the whole list.
        std::set<std::size_t> from;
        // The destination is a gap counted before anything is taken out. Moving {0} to 2 therefore
        // puts the format behind the one at offset 1, and 6 is the end of the six date formats.
        std::size_t to;
        Ids expected;
    } cases[] = {
        {false,
         {0},
         2,
         {"preset.iso", "preset.short", "preset.long", "preset.numeric", "preset.japaneseEra",
          "preset.dayOfYear", "preset.shortTime", "preset.isoTime"}},
        {false,
         {0, 1},
         6,
         {"preset.long", "preset.numeric", "preset.japaneseEra", "preset.dayOfYear", "preset.short",
          "preset.iso", "preset.shortTime", "preset.isoTime"}},
        {false,
         {5},
         0,
         {"preset.dayOfYear", "preset.short", "preset.iso", "preset.long", "preset.numeric",
          "preset.japaneseEra", "preset.shortTime", "preset.isoTime"}},
        {true,
         {1},
         0,
         {"preset.short", "preset.iso", "preset.long", "preset.numeric", "preset.japaneseEra",
          "preset.dayOfYear", "preset.isoTime", "preset.shortTime"}},
        // Offsets beyond the sublist move nothing but still count towards the destination.
        {false,
         {0, 7},
         9,
         {"preset.iso", "preset.long", "preset.numeric", "preset.japaneseEra", "preset.dayOfYear",
          "preset.short", "preset.shortTime", "preset.isoTime"}},
        {false, {6, 9}, 0, kDefaultIds},
        {true, {2}, 0, kDefaultIds},
    };
    for (const Case& c : cases) {
        CopyFormatStore store;
        store.move(c.timed, c.from, c.to);
        EXPECT_EQ(ids(store.formats()), c.expected) << c.to;
    }
}

TEST(CopyFormatStore, MovingDateFormatsLeavesATimedPatternInPlace) {
    CopyFormatStore store;
    ASSERT_TRUE(store.add("d", "p"));
    ASSERT_TRUE(store.add("M", "q"));
    ASSERT_TRUE(store.update("p", "d H"));  // now timed, still at position 1
    ASSERT_EQ(ids(store.formats())[1], "p");
    // The date formats are q, short, iso, long and so on. Moving q to gap 3 gives short, iso, q,
    // long, which are put back into the places that date formats held, so p stays at position 1.
    store.move(false, {0}, 3);
    EXPECT_EQ(ids(store.formats()), (Ids{"preset.short", "p", "preset.iso", "q", "preset.long",
                                         "preset.numeric", "preset.japaneseEra", "preset.dayOfYear",
                                         "preset.shortTime", "preset.isoTime"}));
}

// The text is compared byte by byte: keys are sorted, there are no spaces, and a preset is stored
// by its id alone.
TEST(CopyFormatStore, EncodesCompactSortedJSON) {
    EXPECT_EQ(CopyFormatStore().encoded(),
              R"({"formats":[{"id":"preset.short"},{"id":"preset.iso"},{"id":"preset.long"},)"
              R"({"id":"preset.numeric"},{"id":"preset.japaneseEra"},{"id":"preset.dayOfYear"},)"
              R"({"id":"preset.shortTime"},{"id":"preset.isoTime"}],"version":1})");
    CopyFormatStore store;
    ASSERT_TRUE(store.add("yyyy/MM/dd (EEE) 'at' H", "B2"));
    ASSERT_TRUE(store.add("y年M月d日", "A1"));
    // B2 goes behind both timed presets, an order that add alone does not produce, so the round
    // trip below also shows that the order is kept.
    store.move(true, {0}, 3);
    EXPECT_EQ(CopyFormatStore::decoding(store.encoded()), store);
}

TEST(CopyFormatStore, DecodingSkipsWhatItCannotUse) {
    // For a repeated id the first element wins, so "keep" stays yyyy and not M. Elements of the
    // wrong type, unknown presets, blank patterns, a pattern of 81 characters and one without a
    // date are dropped one by one, and the rest is still read. An unknown version or key does no
    // harm.
    const std::string stored = R"({"formats":[)"
                               R"({"id":"preset.iso"},)"
                               R"({"id":"keep","pattern":"  yyyy  "},)"
                               R"({"id":"preset.iso"},)"
                               R"({"id":7},)"
                               R"("preset.long",)"
                               R"({"id":"preset.nope"},)"
                               R"({"id":"empty","pattern":""},)"
                               R"({"id":"blank","pattern":" \n "},)"
                               "{\"id\":\"long\",\"pattern\":\"d" +
                               std::string(80, '.') +
                               "\"},"
                               R"({"id":"nodate","pattern":"HH:mm"},)"
                               R"({"id":"empty","pattern":"d"},)"
                               R"({"id":"keep","pattern":"M"},)"
                               R"({"id":"t","pattern":"d H"})"
                               R"(],"version":99,"other":true})";
    const CopyFormatStore store = CopyFormatStore::decoding(stored);
    // A dropped element's id still counts as seen: the later "empty" is a repeat.
    EXPECT_EQ(ids(store.formats()), (Ids{"preset.iso", "keep", "t", "preset.short", "preset.long",
                                         "preset.numeric", "preset.japaneseEra", "preset.dayOfYear",
                                         "preset.shortTime", "preset.isoTime"}));
    // Decoding keeps the spaces that add would cut off.
    EXPECT_EQ(store.format("keep")->pattern(), "  yyyy  ");
}

// An element with a pattern is a user pattern even under a preset's id, and the preset itself is
// not filled in beside it. The total is 8 when the pattern is usable and 7 when it is refused.
TEST(CopyFormatStore, DecodingTakesAPresetIdWithAPatternAsAPattern) {
    const CopyFormatStore kept =
        CopyFormatStore::decoding(R"({"formats":[{"id":"preset.short","pattern":"d"}]})");
    EXPECT_EQ(kept.formats().front(), CopyFormat("preset.short", "d"));
    EXPECT_EQ(kept.formats().size(), 8u);

    const CopyFormatStore dropped =
        CopyFormatStore::decoding(R"({"formats":[{"id":"preset.short","pattern":"H"}]})");
    EXPECT_FALSE(dropped.format("preset.short"));
    EXPECT_EQ(dropped.formats().size(), 7u);
}

TEST(CopyFormatStore, UnreadableBytesGiveTheDefaults) {
    // Besides text that is not JSON or has another shape, this covers a list with no usable
    // element and a byte, 0xFF, that cannot occur in UTF-8.
    for (const char* bytes :
         {"", "not json", "[]", "{}", R"({"formats":{}})", R"({"formats":"preset.short"})",
          R"({"formats":[]})", R"({"formats":[1,2,3]})", "{\"formats\":[{\"id\":\"a\xff\"}]}"}) {
        EXPECT_EQ(CopyFormatStore::decoding(bytes), CopyFormatStore()) << bytes;
    }
}

}  // namespace
}  // namespace daybrook
