/*
 * Checks how calendar text is read, edited and written back without losing what the reader does
 * not understand. Most reading cases build a text with fileWith, pass it through loaded, and
 * compare the result or its encoding parsed again with json. Content falls into entries with a
 * date range, entries whose rule is unknown, and raw kept entries that could not be read as
 * entries at all. Edits report by their result whether they changed anything.
 */
#include "days/AppCalendar.h"

#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "days/FileAccess.h"

namespace daybrook {
namespace {

const std::string fixtures = std::string(DAYBROOK_CORE_FIXTURES) + "/daysoff/";

// A version 1 file with the given further members (each followed by a comma).
std::string fileWith(const std::string& members) {
    // The given members come first, each with its comma, so the text stays valid JSON even when
    // there are none.
    return "{" + members + R"("format": "daybrook.calendar", "version": 1})";
}

AppCalendar loaded(const std::string& bytes) {
    const AppCalendarLoad load = AppCalendar::read(bytes);
    // ASSERT cannot be used in a function that returns a value, so a failure is recorded and an
    // empty calendar returned instead of following the null pointer.
    if (load.asLoaded() == nullptr) {
        ADD_FAILURE() << "not loaded: " << bytes;
        return {};
    }
    EXPECT_FALSE(load.asLoaded()->upgradedFrom);
    return load.asLoaded()->calendar;
}

JSONValue json(const std::string& text) {
    return JSONValue::decode(text).value();
}

TEST(AppCalendar, RoundTripKeepsUnknownMembersEntriesAndRulesByteForByte) {
    const std::string bytes = readWholeFile(fixtures + "roundtrip.json").value();
    const AppCalendar calendar = loaded(bytes);

    EXPECT_EQ(calendar.id, "home_2024");
    EXPECT_EQ(calendar.name, "Home / 自宅");
    EXPECT_EQ(calendar.dayEffect, DayEffect::off());
    ASSERT_EQ(calendar.entries.size(), 2u);
    EXPECT_EQ(calendar.entries[0].title, "連休 \"GW\" \\ tab\there \x01");
    EXPECT_EQ(calendar.entries[0].when.span(), (DayRange{{2024, 4, 27}, {2024, 5, 6}}));
    EXPECT_EQ(calendar.entries[0].extras.count("note"), 1u);
    EXPECT_FALSE(calendar.entries[1].when.span());
    EXPECT_EQ(calendar.keptEntries.size(), 3u);
    // The three kept entries and the one entry without a span add up to four.
    EXPECT_EQ(calendar.hiddenEntryCount(), 4u);
    EXPECT_EQ(calendar.extras.size(), 2u);

    // The fixture has to be in the encoder's own layout, with its member order and spacing, or
    // equal content would still differ in bytes.
    EXPECT_EQ(calendar.encoded(), bytes);
    EXPECT_EQ(AppCalendar::read(*calendar.encoded()), AppCalendarLoad::loaded(calendar));
}

TEST(AppCalendar, EncodedFormIsPinned) {
    AppCalendar calendar("home", "Home", DayEffect::off());
    ASSERT_TRUE(calendar.add("Trip / 旅行", {2024, 5, 1}, {2024, 5, 3}, "E1"));
    // The layout is part of the format: members sorted by name, two spaces per level, a space on
    // both sides of the colon, slashes and Japanese characters unescaped, and no line break at the
    // end.
    const std::string expected = R"({
  "dayEffect" : "off",
  "entries" : [
    {
      "id" : "E1",
      "title" : "Trip / 旅行",
      "when" : {
        "from" : "2024-05-01",
        "through" : "2024-05-03",
        "type" : "days"
      }
    }
  ],
  "format" : "daybrook.calendar",
  "id" : "home",
  "name" : "Home",
  "version" : 1
})";
    EXPECT_EQ(calendar.encoded(), expected);
    EXPECT_EQ(AppCalendar::read(expected), AppCalendarLoad::loaded(calendar));
}

TEST(AppCalendar, ReadableEntriesAreWrittenBeforeKeptOnes) {
    // The empty id makes this entry unreadable. It stands first in the text but comes second when
    // written, so saving may change the order of a mixed list.
    const std::string kept = R"({"id": "", "when": 1})";
    const std::string readable =
        R"({"id": "a", "title": "", "when": {"from": "2024-01-02", "through": "2024-01-02", "type": "days"}})";
    const AppCalendar calendar =
        loaded(fileWith(R"("id": "c", "entries": [)" + kept + ", " + readable + "],"));
    const JSONValue written = json(calendar.encoded().value());
    ASSERT_EQ(written["entries"]->array()->size(), 2u);
    EXPECT_EQ(written["entries"]->array()->at(0), json(readable));
    EXPECT_EQ(written["entries"]->array()->at(1), json(kept));
}

TEST(AppCalendar, VersionDecidesBetweenNewerAndUnreadable) {
    // The id is invalid here, but the version decides first: a newer format may have other rules
    // for ids. The format name comes before both, as the last case of this test shows.
    EXPECT_EQ(AppCalendar::read(R"({"format": "daybrook.calendar", "version": 2, "id": "a b"})"),
              AppCalendarLoad::newer(2));
    for (const char* version : {"0", "-1", "1.5", "\"1\"", "1.0", "null"}) {
        const std::string text =
            std::string(R"({"format": "daybrook.calendar", "id": "a", "version": )") + version +
            "}";
        EXPECT_TRUE(AppCalendar::read(text).isUnreadable()) << version;
    }
    EXPECT_TRUE(AppCalendar::read(R"({"format": "daybrook.calendar", "id": "a"})").isUnreadable());
    EXPECT_TRUE(
        AppCalendar::read(R"({"format": "other", "version": 2, "id": "a"})").isUnreadable());
}

TEST(AppCalendar, BrokenFilesAreUnreadable) {
    const std::string cases[] = {
        R"({"format": "Daybrook.calendar", "version": 1, "id": "a"})",
        R"([{"format": "daybrook.calendar", "version": 1, "id": "a"}])",
        fileWith(""),
        fileWith(R"("id": ")" + std::string(65, 'a') + R"(",)"),
        fileWith(R"("id": "a b",)"),
        fileWith(R"("id": "a.b",)"),
        fileWith(R"("id": "café",)"),
        fileWith(R"("id": "",)"),
        fileWith(R"("id": 7,)"),
        fileWith(R"("id": "a", "entries": {},)"),
        fileWith(R"("id": "a", "entries": "none",)"),
        R"({"format": "daybrook.calendar", "version": 1, "id": "a")",
        "\xEF\xBB\xBF\xFF\xFE",
        "",
    };
    for (const std::string& text : cases) {
        EXPECT_TRUE(AppCalendar::read(text).isUnreadable()) << text;
    }
    // An id may have 64 characters; the 65 in the cases above are one too many.
    EXPECT_EQ(loaded(fileWith(R"("id": ")" + std::string(64, 'a') + R"(",)")).id,
              std::string(64, 'a'));
    EXPECT_EQ(loaded(fileWith(R"("id": "Work-2_x",)")).id, "Work-2_x");
}

TEST(AppCalendar, NameAndEffectHaveDefaults) {
    const AppCalendar bare = loaded(fileWith(R"("id": "a",)"));
    EXPECT_EQ(bare.name, "");
    EXPECT_EQ(bare.dayEffect, DayEffect::none());
    EXPECT_TRUE(bare.entries.empty());

    // A name or effect of the wrong kind is replaced by its default, and the next save then writes
    // that default.
    const AppCalendar odd = loaded(fileWith(R"("id": "a", "name": 5, "dayEffect": true,)"));
    EXPECT_EQ(odd.name, "");
    EXPECT_EQ(odd.dayEffect, DayEffect::none());
    EXPECT_TRUE(odd.extras.empty()) << "members of the wrong kind are not kept";

    struct Case {
        const char* text;
        DayEffect effect;
    } effects[] = {
        {"off", DayEffect::off()},
        {"none", DayEffect::none()},
        {"holiday", DayEffect::other("holiday")},
        {"Off", DayEffect::other("Off")},
    };
    // An effect that is not known exactly, letter case included, is carried as its text and
    // written back the same.
    for (const Case& c : effects) {
        const AppCalendar calendar =
            loaded(fileWith(R"("id": "a", "dayEffect": ")" + std::string(c.text) + "\","));
        EXPECT_EQ(calendar.dayEffect, c.effect) << c.text;
        EXPECT_EQ(*json(*calendar.encoded())["dayEffect"], JSONValue(c.text));
    }
}

TEST(AppCalendar, RulesThatAreNoPlainRangeAreKeptUnchanged) {
    // A rule counts as a range only if it has exactly the expected members, real days in order and
    // at most 366 of them. From 2024-01-01 through 2025-01-01 are 367 days, both ends included.
    // The huge years must be refused without overflow while the days are counted.
    const char* unknownRules[] = {
        R"({"type": "days", "from": "2024-01-01", "through": "2024-01-02", "note": 1})",
        R"({"type": "weeks", "from": "2024-01-01", "through": "2024-01-02"})",
        R"({"type": "days", "from": "2024-01-03", "through": "2024-01-02"})",
        R"({"type": "days", "from": "2023-02-29", "through": "2023-03-01"})",
        R"({"type": "days", "from": "2024-01-01", "through": "2025-01-01"})",
        R"({"type": "days", "from": "6000000-01-01", "through": "7000000-01-01"})",
        R"({"type": "days", "from": "2024-12-31", "through": "6000000-01-01"})",
        R"({"type": "days", "from": "9223372036854775807-12-30", "through": "9223372036854775807-12-31"})",
        R"({"type": "days", "from": "2024-1-1", "through": 20240102})",
        R"({"type": "days", "from": "2024-01-01"})",
        R"("2024-01-01")",
        R"(null)",
    };
    for (const char* rule : unknownRules) {
        const std::string entry = R"({"id": "e", "when": )" + std::string(rule) + "}";
        const AppCalendar calendar = loaded(fileWith(R"("id": "a", "entries": [)" + entry + "],"));
        ASSERT_EQ(calendar.entries.size(), 1u) << rule;
        EXPECT_FALSE(calendar.entries[0].when.span()) << rule;
        EXPECT_EQ(*json(*calendar.encoded())["entries"]->array()->at(0)["when"], json(rule));
    }
    // 2024 is a leap year, so this range has exactly the 366 days allowed.
    const AppCalendar leapYear = loaded(fileWith(
        R"("id": "a", "entries": [{"id": "e", "when": {"type": "days", "from": "2024-01-01", "through": "2024-12-31"}}],)"));
    EXPECT_EQ(leapYear.entries[0].when.span(), (DayRange{{2024, 1, 1}, {2024, 12, 31}}));
}

TEST(AppCalendar, EntriesThatCannotBeReadAreKept) {
    // Just the first entry is readable. The second repeats its id, the others have a title that is
    // no text, lack a rule or a usable id, or are no object, and the first holder of an id wins.
    const std::string entries = R"([
        {"id": "x", "title": "first", "when": 1},
        {"id": "x", "title": "second", "when": 2},
        {"id": "y", "title": 3, "when": 1},
        {"id": "z"},
        {"id": "", "when": 1},
        {"when": 1},
        7
    ])";
    AppCalendar calendar = loaded(fileWith(R"("id": "a", "entries": )" + entries + ","));
    ASSERT_EQ(calendar.entries.size(), 1u);
    EXPECT_EQ(calendar.entries[0].title, "first");
    ASSERT_EQ(calendar.keptEntries.size(), 6u);
    EXPECT_EQ(calendar.keptEntries[0], json(R"({"id": "x", "title": "second", "when": 2})"));
    // A kept entry cannot be reached by its id, so an edit cannot remove it by accident.
    EXPECT_FALSE(calendar.remove("z"));
    // The six kept entries count, and so does the readable one, because its rule 1 is not a date
    // range.
    EXPECT_EQ(calendar.hiddenEntryCount(), 7u);
}

TEST(AppCalendar, AddRefusesWhatTheFormatCannotHold) {
    AppCalendar calendar("a", "", DayEffect::off());
    struct Case {
        const char* why;
        DayKey from;
        DayKey through;
        const char* id;
    } refused[] = {
        {"empty id", {2024, 1, 1}, {2024, 1, 1}, ""},
        {"no such day", {2023, 2, 29}, {2023, 3, 1}, "n"},
        {"no such month", {2023, 13, 1}, {2023, 13, 2}, "n"},
        {"reversed", {2024, 1, 2}, {2024, 1, 1}, "n"},
        {"367 days", {2024, 1, 1}, {2025, 1, 1}, "n"},
        {"beyond counting", {6'000'000, 1, 1}, {7'000'000, 1, 1}, "n"},
    };
    // This takes the longest range allowed and puts the id to use for the duplicate check that
    // follows.
    ASSERT_TRUE(calendar.add("", {2024, 1, 1}, {2024, 12, 31}, "taken"));
    EXPECT_FALSE(calendar.add("", {2024, 1, 1}, {2024, 1, 1}, "taken")) << "id in use";
    for (const Case& c : refused) {
        EXPECT_FALSE(calendar.add("t", c.from, c.through, c.id)) << c.why;
    }
    EXPECT_EQ(calendar.entries.size(), 1u);
}

TEST(AppCalendar, AddStopsAtTheEntryLimitCountingKeptEntries) {
    AppCalendar calendar("a", "", DayEffect::off());
    // The limit covers both lists, since both are written to the file: 500 kept and 499 added
    // leave room for one more, which makes 1000.
    calendar.keptEntries.assign(500, JSONValue(1));
    for (int i = 0; i < 499; ++i) {
        ASSERT_TRUE(calendar.add("", {2024, 1, 1}, {2024, 1, 1}, "e" + std::to_string(i)));
    }
    EXPECT_TRUE(calendar.canAdd());
    EXPECT_TRUE(calendar.add("", {2024, 1, 1}, {2024, 1, 1}, "last"));
    EXPECT_FALSE(calendar.canAdd());
    EXPECT_FALSE(calendar.add("", {2024, 1, 1}, {2024, 1, 1}, "over"));
    EXPECT_EQ(calendar.entries.size() + calendar.keptEntries.size(), 1000u);
}

// A run of line breaks becomes one space, so CR LF does not give two, but spaces already present
// are not merged: a break between two spaces leaves three. Trimming comes on top and also takes
// the wide space U+3000 and the no-break space.
TEST(AppCalendar, CleanedTitlesJoinLinesTrimAndShorten) {
    const std::string sixtyOne = std::string(60, 'a') + "b";
    const std::string flags = "🇯🇵";
    // Each flag is one visible character made of two code points and eight bytes. Shortening must
    // keep 60 whole flags, 480 bytes, and not split a pair.
    std::string manyFlags;
    for (int i = 0; i < 61; ++i) {
        manyFlags += flags;
    }
    struct Case {
        std::string title;
        std::string cleaned;
    } cases[] = {
        {"one \n two", "one   two"},
        {"one\r\ntwo", "one two"},
        {"one\u2028\u2029two\x0Bthree\u0085four", "one two three four"},
        {" \t\u3000one two\u00A0 ", "one two"},
        {"\n\n", ""},
        {sixtyOne, std::string(60, 'a')},
        {manyFlags, manyFlags.substr(0, 60 * flags.size())},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AppCalendar::cleaned(c.title), c.cleaned) << c.title;
    }
}

TEST(AppCalendar, RenameAndRemoveReportChanges) {
    AppCalendar calendar("a", "", DayEffect::off());
    ASSERT_TRUE(calendar.add("Trip", {2024, 1, 1}, {2024, 1, 1}, "e"));
    ASSERT_TRUE(calendar.add("Other", {2024, 1, 2}, {2024, 1, 2}, "f"));
    // The title is cleaned before it is compared, so this equals the present title and counts as
    // no change.
    EXPECT_FALSE(calendar.rename("e", "  Trip\t"));
    EXPECT_FALSE(calendar.rename("nobody", "x"));
    EXPECT_TRUE(calendar.rename("e", "Long\ntrip"));
    EXPECT_EQ(calendar.entry("e")->title, "Long trip");
    EXPECT_TRUE(calendar.remove("e"));
    EXPECT_FALSE(calendar.remove("e"));
    ASSERT_EQ(calendar.entries.size(), 1u);
    EXPECT_EQ(calendar.entries[0].id, "f");
}

TEST(AppCalendar, TitlesOfFewCharactersButManyBytesAreRefused) {
    std::string oneCharacter = "a";
    for (int i = 0; i < 200'000; ++i) {
        oneCharacter += "\u0301";  // 400 KB, still one character
    }
    AppCalendar calendar("a", "", DayEffect::off());
    EXPECT_FALSE(calendar.add(oneCharacter, {2024, 1, 1}, {2024, 1, 1}, "e"));
    EXPECT_TRUE(calendar.entries.empty());
    ASSERT_TRUE(calendar.add("Trip", {2024, 1, 1}, {2024, 1, 1}, "e"));
    EXPECT_FALSE(calendar.rename("e", oneCharacter));
    // This adds 40 combining accents to the last letter, for 84 bytes in four characters. It is
    // refused although the 180 bytes of the sixty kanji below are accepted, so the total size
    // alone does not decide.
    EXPECT_FALSE(calendar.rename("e", "Trip" + oneCharacter.substr(1, 2 * 40)));
    // rename also answers false for an unchanged title, so the stored title is checked as well.
    EXPECT_EQ(calendar.entry("e")->title, "Trip");
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466";
    EXPECT_TRUE(calendar.rename("e", family)) << "one long emoji is a title";
    const std::string sixtyKanji = [] {
        std::string text;
        for (int i = 0; i < 60; ++i) {
            text += "\u6f22";
        }
        return text;
    }();
    EXPECT_TRUE(calendar.rename("e", sixtyKanji));
}

TEST(AppCalendar, DatedEntriesGoByFirstDayKeepingListOrder) {
    AppCalendar calendar("a", "", DayEffect::off());
    calendar.add("", {2024, 3, 1}, {2024, 3, 1}, "march");
    calendar.add("", {2024, 1, 1}, {2024, 1, 5}, "january-a");
    // The entry is added directly because add takes only date ranges. Having no first day, it is
    // missing from the dated list.
    calendar.entries.push_back(DayEntry{"rule", "", DayRule::unknown(JSONValue(1)), {}});
    calendar.add("", {2024, 1, 1}, {2024, 1, 1}, "january-b");
    std::vector<std::string> ids;
    for (const DayEntry& entry : calendar.datedEntries()) {
        ids.push_back(entry.id);
    }
    // The two January entries share a first day and stay in the order they were added, so the sort
    // must be stable.
    EXPECT_EQ(ids, (std::vector<std::string>{"january-a", "january-b", "march"}));
}

TEST(AppCalendar, HiddenEntriesCountUnknownRulesAndKeptEntries) {
    AppCalendar calendar("a", "", DayEffect::none());
    calendar.entries.push_back(DayEntry{"u1", "", DayRule::unknown(JSONValue(1)), {}});
    calendar.entries.push_back(DayEntry{"u2", "", DayRule::unknown(JSONValue("x")), {}});
    calendar.add("", {2024, 1, 1}, {2024, 1, 1}, "shown");
    calendar.keptEntries = {JSONValue(1), JSONValue(2), JSONValue(3)};
    // Two unknown rules and three kept entries make five; the dated entry is not hidden.
    EXPECT_EQ(calendar.hiddenEntryCount(), 5u);
}

TEST(AppCalendar, EncodingFailsOnValuesJSONCannotHold) {
    AppCalendar calendar("a", "", DayEffect::none());
    // JSON has no number for infinity, so encoding yields nothing instead of a text that could not
    // be read again.
    calendar.extras.insert_or_assign("ratio", JSONValue(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(calendar.encoded());
}

}  // namespace
}  // namespace daybrook
