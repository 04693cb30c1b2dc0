/*
 * Checks the reading, editing and writing of iCalendar text. Parsing gives a tree of components
 * whose entries are properties, nested components or slots, and lines() or text() turns it back
 * into text. Lines left unedited are expected back as they were read, apart from line ends,
 * dropped blank lines and folds that split a character, while new properties are folded by the
 * writer. Nested components can be read on demand or at once, so several tests run both ways and
 * compare the results. The last tests cover the text helpers beneath: folding, escaping, dates and
 * durations.
 */
#include "ics/ICSComponent.h"

#include <random>
#include <string>
#include <thread>
#include <unordered_set>

#include <gtest/gtest.h>

#include "days/FileAccess.h"

namespace daybrook {
namespace {

using Lines = std::vector<std::string>;

// An ASSERT macro cannot stand in a function that returns a value, so an unreadable fixture is
// recorded as a failure under its name and empty text is returned.
std::string icsFixture(const char* name) {
    const auto bytes = readWholeFile(std::string(DAYBROOK_CORE_FIXTURES) + "/ics/" + name);
    EXPECT_TRUE(bytes) << name;
    return bytes.value_or("");
}

// On a parse error this records a failure and returns a result without components, so a caller has
// to check the number of components before indexing.
ICSComponent::Parsed parsed(std::string_view text) {
    auto result = ICSComponent::parse(text);
    EXPECT_TRUE(result.ok()) << text;
    return result.ok() ? std::move(result).value() : ICSComponent::Parsed{};
}

// For texts with exactly one top-level component. Any other number is recorded as a failure, and
// the caller gets the first component or an unnamed, empty one.
ICSComponent only(std::string_view text) {
    ICSComponent::Parsed result = parsed(text);
    EXPECT_EQ(result.components.size(), 1u) << text;
    return result.components.empty() ? ICSComponent() : result.components.front();
}

// Writes by way of lines(). Tests that also call text() therefore compare two separate ways of
// reaching the same bytes.
std::string written(const ICSComponent& component) {
    return ICSText::data(component.lines());
}

// The search goes on after the inserted text, so a replacement that contains the searched text,
// such as "\n" by "\r\n", still ends. The searched text must not be empty: it would be found at
// every place and the loop would not finish.
std::string replacedAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

std::string repeated(std::string_view piece, std::size_t count) {
    std::string text;
    text.reserve(piece.size() * count);
    for (std::size_t i = 0; i < count; ++i) {
        text += piece;
    }
    return text;
}

TEST(ICSComponent, FileReadAndWrittenComesBackByteForByte) {
    const std::string original = icsFixture("roundtrip.ics");
    const ICSComponent::Parsed result = parsed(original);
    ASSERT_EQ(result.components.size(), 1u);
    EXPECT_EQ(result.droppedLines, 0u);
    EXPECT_EQ(written(result.components.front()), original);
}

TEST(ICSComponent, ReadsTheTreeOfTheFixture) {
    const ICSComponent calendar = only(icsFixture("roundtrip.ics"));
    EXPECT_EQ(calendar.name, "VCALENDAR");
    const auto nested = calendar.components();
    ASSERT_EQ(nested.size(), 3u);
    EXPECT_EQ(nested[0]->name, "VTIMEZONE");
    EXPECT_EQ(nested[0]->components().front()->name, "STANDARD");
    const ICSComponent& event = *nested[1];
    EXPECT_EQ(event.name, "VEVENT") << "BEGIN:vevent is upper-cased";
    EXPECT_EQ(event.beginRaw, Lines{"BEGIN:vevent"});
    EXPECT_EQ(nested[2]->name, "X-UNKNOWN-THING");

    ASSERT_TRUE(event.property("SUMMARY"));
    // The value is kept as written: the backslash before the comma and the blank at the end are
    // still there. Undoing escapes is a separate step, ICSText::unescape.
    EXPECT_EQ(event.property("SUMMARY")->value, "Lower-case name\\, kept as written ");
    // Joining folds removes one leading blank or tab from each continuation and puts nothing in
    // its place, which is why "continuation" and "and" touch.
    EXPECT_EQ(event.property("DESCRIPTION")->value,
              "A long description that another program folded at its own places\\, with a "
              "blank continuationand a tab continuation\\nand an escaped line break.");
    EXPECT_EQ(event.property("DESCRIPTION")->raw->size(), 3u);
    EXPECT_EQ(event.property("LOCATION")->value, "会議室 A、二階");

    const ICSProperty start = *event.property("DTSTART");
    EXPECT_EQ(start.parameters, (std::vector<ICSParameter>{{"TZID", {"America/New_York"}}}));
    const ICSProperty attendee = *event.property("ATTENDEE");
    // The quotes are gone from the parameter value, and the comma inside them did not split it
    // into two.
    EXPECT_EQ(attendee.parameters.front(), (ICSParameter{"CN", {"Doe, Jane"}}));
    EXPECT_EQ(attendee.value, "mailto:jane@example.com");

    // A line that does not fit the content line grammar becomes a property with an empty name and
    // the whole line as its value, so asking for the empty name lists such lines in order.
    const auto oddLines = event.properties("");
    ASSERT_EQ(oddLines.size(), 2u) << "lines that are no content lines keep their place";
    EXPECT_EQ(oddLines[0].value, "X-ODD;P=\"a\"b:quoted then text: not a content line");
    EXPECT_EQ(oddLines[1].value, "this line has no colon at all");
    // A lookup by property name does not find nested components.
    EXPECT_FALSE(event.property("VALARM"));
    EXPECT_EQ(event.properties().size(), 12u);
}

TEST(ICSComponent, WritingNormalisesLineEndsAndDropsWhatTheReaderDrops) {
    const std::string original = icsFixture("roundtrip.ics");
    std::string messy =
        "\xEF\xBB\xBF"
        "X-BEFORE:outside every component\n\n" +
        replacedAll(original, "\r\n", "\n") + "\n  \t\r\rX-AFTER:outside\r";
    // This adds blank lines inside the component, and the next line turns one line end into a lone
    // CR, so that all three kinds of break occur in one text.
    messy = replacedAll(messy, "VERSION:2.0\n", "VERSION:2.0\r\n\r\n \n");
    messy = replacedAll(messy, "TZID:America/New_York\n", "TZID:America/New_York\r");
    const ICSComponent::Parsed result = parsed(messy);
    ASSERT_EQ(result.components.size(), 1u);
    // The two dropped lines are X-BEFORE and X-AFTER. The byte order mark and the blank lines
    // vanish without being counted.
    EXPECT_EQ(result.droppedLines, 2u);
    EXPECT_EQ(written(result.components.front()), original);
    EXPECT_EQ(result.components.front(), only(original));
}

TEST(ICSComponent, LineBreaksOfEveryKindReadTheSame) {
    const char* texts[] = {
        "BEGIN:A\r\nX:1\r\nEND:A\r\n", "BEGIN:A\nX:1\nEND:A\n",     "BEGIN:A\rX:1\rEND:A\r",
        "BEGIN:A\r\nX:1\nEND:A",       "BEGIN:A\rX:1\r\n\n\nEND:A",
    };
    // Each text gives the same three lines with CR LF. A missing break at the end of the text gets
    // one when written, and the empty lines in the last case leave nothing behind.
    for (const char* text : texts) {
        EXPECT_EQ(written(only(text)), "BEGIN:A\r\nX:1\r\nEND:A\r\n") << text;
    }
}

// The reader looks at eight bytes at a time: breaks, non-ASCII bytes and folds are tried at
// every place within and across those words.
TEST(ICSComponent, BreaksAndBytesReadTheSameWhereverTheyFall) {
    // Twenty lengths of padding move each break and each two-byte character through every position
    // of an eight-byte word, and across the border to the next, more than twice.
    for (std::size_t padding = 0; padding < 20; ++padding) {
        const std::string pad(padding, 'p');
        for (const char* lineBreak : {"\r\n", "\n", "\r"}) {
            const std::string text = std::string("BEGIN:A") + lineBreak + "X:" + pad + lineBreak +
                                     "Y:" + pad + "\xC3\xA9" + lineBreak + "END:A" + lineBreak;
            const ICSComponent read = only(text);
            const std::string expected =
                "BEGIN:A\r\nX:" + pad + "\r\nY:" + pad + "\xC3\xA9\r\nEND:A\r\n";
            EXPECT_EQ(written(read), expected) << padding;
            EXPECT_EQ(read.text(), expected) << padding;
            EXPECT_EQ(read.value("Y"), pad + "\xC3\xA9") << padding;
        }
        // Each byte of a broken line reads as the Latin-1 character of the same number, so the cut
        // sequence E3 81 becomes two characters, "ã" and U+0081. The original bytes are still what
        // is written.
        for (const auto& [bad, read] :
             {std::pair{"\xFF", "ÿ"}, {"\xC3", "Ã"}, {"\xE3\x81", "ã\u0081"}}) {
            const std::string text = "BEGIN:A\r\nX:" + pad + bad + "\r\nEND:A\r\n";
            const auto result = ICSComponent::parse(text);
            ASSERT_TRUE(result.ok()) << padding;
            EXPECT_EQ(result->linesNotUtf8, 1u) << padding;
            EXPECT_EQ(result->components.front().value("X"), pad + read) << padding;
            EXPECT_EQ(written(result->components.front()), text) << padding;
        }
        // A fold inside "あ" (E3 81 82) is mended, one between characters kept.
        const ICSComponent split =
            only("BEGIN:A\r\nX:" + pad + "\xE3\x81\r\n \x82\r\nZ:" + pad + "\r\n b\r\nEND:A\r\n");
        EXPECT_EQ(split.value("X"), pad + "あ") << padding;
        EXPECT_EQ(split.value("Z"), pad + "b") << padding;
        // The two folds end differently: the one inside the character is gone from the written
        // text, while the one before "b" stays where it was.
        EXPECT_EQ(split.text(), "BEGIN:A\r\nX:" + pad + "あ\r\nZ:" + pad + "\r\n b\r\nEND:A\r\n")
            << padding;
    }
}

TEST(ICSComponent, KeepsFoldsAsReadAndRefoldsAFoldInsideACharacter) {
    const ICSComponent kept = only("BEGIN:A\r\nDESCRIPTION:a\r\n b\r\nEND:A\r\n");
    const ICSProperty description = *kept.property("DESCRIPTION");
    EXPECT_EQ(description.value, "ab");
    EXPECT_EQ(description.raw, (Lines{"DESCRIPTION:a", " b"}));
    EXPECT_EQ(written(kept), "BEGIN:A\r\nDESCRIPTION:a\r\n b\r\nEND:A\r\n");

    // "あ" is E3 81 82; the fold falls after its first byte.
    // Raw lines are kept where they differ from what the writer would make.
    const ICSComponent plain = only("BEGIN:A\r\nX;P=1:v\r\nx;P=1:v\r\nX;P=\"1\":v\r\nEND:A\r\n");
    // No raw lines are held for the first property because writing it anew gives exactly the same
    // text. The lower-case name and the needless quotes in the other two would be lost without
    // theirs.
    EXPECT_FALSE(plain.entries[0].property()->raw);
    EXPECT_EQ(plain.entries[1].property()->raw, Lines{"x;P=1:v"});
    EXPECT_EQ(plain.entries[2].property()->raw, Lines{"X;P=\"1\":v"});
    EXPECT_FALSE(plain.beginRaw);

    // The second physical line begins in the middle of a character, so the two pieces cannot both
    // be valid UTF-8. The raw form is made afresh from the joined line, which fits on one line
    // here.
    const ICSComponent split = only("BEGIN:A\r\nX:\xE3\r\n \x81\x82い\r\nEND:A\r\n");
    const ICSProperty x = *split.property("X");
    EXPECT_EQ(x.value, "あい");
    EXPECT_EQ(x.raw, Lines{"X:あい"});
}

// An empty line and its continuations make a line that begins with a blank. A fold inside a
// character there ("é" is C3 A9) is kept as read: folded afresh, the line's first physical
// line would begin with the blank and continue the line before it.
TEST(ICSComponent, ALineBeginningWithABlankKeepsItsFoldsInsideACharacter) {
    for (const std::string lineBreak : {"\r\n", "\r", "\n"}) {
        for (const ICSNestedComponents nested :
             {ICSNestedComponents::readWhenAsked, ICSNestedComponents::readNow}) {
            // The empty line and its two continuations join to " é", a line that begins with a
            // blank. The same lines stand in the outer and in the nested component, since the two
            // can be read at different times.
            const std::string lines =
                "X:1" + lineBreak + lineBreak + "  \xC3" + lineBreak + " \xA9" + lineBreak;
            const std::string text = "BEGIN:A" + lineBreak + lines + "BEGIN:B" + lineBreak + lines +
                                     "END:B" + lineBreak + "END:A" + lineBreak;
            const auto read = ICSComponent::parse(text, nested);
            ASSERT_TRUE(read.ok()) << lineBreak.size();
            const std::string writtenLines = "X:1\r\n\r\n  \xC3\r\n \xA9\r\n";
            const std::string expected =
                "BEGIN:A\r\n" + writtenLines + "BEGIN:B\r\n" + writtenLines + "END:B\r\nEND:A\r\n";
            EXPECT_EQ(read->components.front().text(), expected) << lineBreak.size();
            // Reading the output again shows why the fold must stay. Written as the single
            // physical line " é", it would continue the line before it, and X would read "1é"
            // instead of "1".
            const ICSComponent again = only(expected);
            EXPECT_EQ(again.value("X"), "1");
            ASSERT_EQ(again.components().size(), 1u);
            EXPECT_EQ(again.components().front()->value("X"), "1");
            EXPECT_EQ(again.text(), expected);
        }
    }
}

TEST(ICSComponent, StructureErrors) {
    struct Case {
        const char* text;
        ICSParseError error;
    } cases[] = {
        {"BEGIN:VEVENT\r\nEND:VTODO\r\n", ICSParseError::structure},
        {"END:VEVENT\r\n", ICSParseError::structure},
        {"BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nEND:VEVENT\r\n", ICSParseError::structure},
        {"BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\nEND:VCALENDAR\r\n", ICSParseError::structure},
        {"BEGIN:A\r\nBEGIN:B\r\nEND:A\r\nEND:B\r\n", ICSParseError::structure},
        {"BEGIN:A\r\nX:\xFF\r\n", ICSParseError::structure},  // bytes are no error
    };
    // The cases are an END with the wrong name, an END without a BEGIN, a missing END, one END too
    // many and two components that cross. The last case fails because its END is missing, not
    // because of its byte FF.
    for (const Case& c : cases) {
        const auto result = ICSComponent::parse(c.text);
        ASSERT_FALSE(result.ok()) << c.text;
        EXPECT_EQ(result.error(), c.error) << c.text;
    }
    // The names of BEGIN and END are compared without regard to case or surrounding blanks, yet
    // the END line is kept as it was read.
    const ICSComponent event = only("BEGIN:vevent\r\nEND: VEVENT \r\n");
    EXPECT_EQ(event.name, "VEVENT");
    EXPECT_EQ(event.endRaw, Lines{"END: VEVENT "});
}

// A line that is not UTF-8 (a Latin-1 byte, a lone byte, a cut sequence, a surrogate, an
// overlong form) reads as Latin-1 wherever it stands, and every byte of it is written back
// while the line is not replaced; the lines beside it read as before.
TEST(ICSComponent, LinesNotUtf8ReadAsLatin1AndAreWrittenBackAsTheyWere) {
    const struct {
        std::string line;
        std::string value;
    } cases[] = {
        {"SUMMARY:Caf\xE9", "Café"},
        {"SUMMARY:\xFF", "ÿ"},
        {"SUMMARY:caf\xC3", "cafÃ"},
        {"SUMMARY:\xED\xA0\x80", "í\u00A0\u0080"},
        {"SUMMARY:\xC0\xAF", "À¯"},
        {"SUMMARY;LANGUAGE=fr:Caf\xE9\r\n  cr\xE8me", "Café crème"},
        {"SUMMARY:Caf\xC3\r\n \xA9 \xFF", "CafÃ© ÿ"},
    };
    // The choice of Latin-1 covers a whole logical line with its continuations. In the last case
    // C3 and A9 would join to "é" across the fold, but the FF after them makes the line invalid,
    // so they read as "Ã" and "©".
    for (const auto& c : cases) {
        const std::string event = "BEGIN:VEVENT\r\nUID:a\r\n" + c.line + "\r\nEND:VEVENT\r\n";
        const std::string text = "BEGIN:VCALENDAR\r\nX:é\r\n" + event + "END:VCALENDAR\r\n";
        for (const ICSNestedComponents nested :
             {ICSNestedComponents::readWhenAsked, ICSNestedComponents::readNow}) {
            const auto result = ICSComponent::parse(text, nested);
            ASSERT_TRUE(result.ok()) << c.line;
            // A folded line counts once, however many of its physical lines hold bad bytes.
            EXPECT_EQ(result->linesNotUtf8, 1u) << c.line;
            const ICSComponent& calendar = result->components.front();
            // This must come before the event is asked for: when nested components are read on
            // demand, the event is still written straight from its lines here. The same check
            // below repeats it after the event has been read.
            EXPECT_EQ(written(calendar), text) << c.line << " before the event is read";
            EXPECT_EQ(calendar.value("X"), "é");
            const ICSComponent& read = *calendar.components().front();
            EXPECT_EQ(read.value("SUMMARY"), c.value) << c.line;
            EXPECT_EQ(read.value("UID"), "a");
            EXPECT_EQ(written(calendar), text) << c.line;
            EXPECT_EQ(read.text(), event) << c.line;
            // Replacing the property on a copy drops the old bytes along with the old value. The
            // new SUMMARY takes the place of the old one, and UID is untouched.
            ICSComponent changed = read;
            changed.setProperties({plainProperty("SUMMARY", "Neu")}, "SUMMARY");
            EXPECT_EQ(changed.text(), "BEGIN:VEVENT\r\nUID:a\r\nSUMMARY:Neu\r\nEND:VEVENT\r\n");
        }
    }
    // Names and component lines too.
    const std::string names = "BEGIN:A\r\nX-\xC9:v\r\nBEGIN:\xC9\r\nEND:\xC9\r\nEND:A\r\n";
    // The byte C9 is "É" in Latin-1. The nested component can be found under that name, while the
    // single byte is what gets written.
    const ICSComponent read = only(names);
    EXPECT_EQ(read.components().front()->name, "É");
    EXPECT_EQ(written(read), names);
}

TEST(ICSComponent, CountsContentLinesOutsideComponentsButNotBlankOnes) {
    const ICSComponent::Parsed result =
        parsed("X-A:1\r\n \t\r\n　\r\nBEGIN:A\r\nEND:A\r\nno colon\r\nBEGIN:B\r\nEND:B\r\n");
    // The two counted lines are "X-A:1" and "no colon". The line holding just an ideographic space
    // counts as blank, like one of ordinary blanks.
    EXPECT_EQ(result.droppedLines, 2u);
    ASSERT_EQ(result.components.size(), 2u);
    EXPECT_EQ(result.components[0].name, "A");
    EXPECT_EQ(result.components[1].name, "B");
    // Empty text is no error; it is a file without components.
    EXPECT_EQ(parsed("").components.size(), 0u);
}

TEST(ICSComponent, HostileInputGivesAValueNotACrash) {
    const std::string deep = repeated("BEGIN:X\r\n", 10000) + repeated("END:X\r\n", 10000);
    // Every BEGIN here has its END, so the depth alone is what makes the parser refuse the text.
    EXPECT_EQ(ICSComponent::parse(deep).error(), ICSParseError::structure);

    // The limit is tested from both sides: exactly that many levels are read and written back, and
    // one more is refused.
    const std::size_t limit = ICSComponent::nestingLimit;
    const std::string deepest = repeated("BEGIN:X\r\n", limit) + repeated("END:X\r\n", limit);
    EXPECT_TRUE(ICSComponent::parse(deepest).ok()) << "the limit itself is allowed";
    EXPECT_EQ(written(only(deepest)), deepest);

    const std::string tooDeep =
        repeated("BEGIN:X\r\n", limit + 1) + repeated("END:X\r\n", limit + 1);
    EXPECT_EQ(ICSComponent::parse(tooDeep).error(), ICSParseError::structure);

    const std::string onlyBegins = repeated("BEGIN:X\n", 10000);
    EXPECT_EQ(ICSComponent::parse(onlyBegins).error(), ICSParseError::structure);

    // A NUL is a character like any other: kept in place and written back.
    const std::string withNul("BEGIN:A\r\nX:a\0b\r\n\0\r\nEND:A\r\n", 26);
    // The text is built with an explicit length because a C string would end at its first NUL: 9 +
    // 7 + 3 + 7 = 26 bytes. The line that holds nothing but a NUL is not blank, so it is written
    // back too.
    const ICSComponent nul = only(withNul);
    EXPECT_EQ(nul.property("X")->value, std::string("a\0b", 3));
    EXPECT_EQ(written(nul), withNul);

    // Eight MiB on one physical line. It comes back unfolded although the writer folds its own
    // lines at 75 octets, because a line that was read keeps its shape.
    const std::string longValue(8 << 20, 'x');
    const std::string longLine = "BEGIN:A\r\nX:" + longValue + "\r\nEND:A\r\n";
    const ICSComponent big = only(longLine);
    EXPECT_EQ(big.property("X")->value.size(), longValue.size());
    EXPECT_EQ(written(big), longLine);

    // The bad byte comes at the very end, so the reader learns that the line is not UTF-8 only
    // after eight MiB of valid text, and must still treat the whole line as Latin-1.
    const std::string longBroken = "BEGIN:A\r\nX:" + longValue + "\xC3\r\nEND:A\r\n";
    const ICSComponent broken = only(longBroken);
    EXPECT_EQ(broken.property("X")->value, longValue + "Ã");
    EXPECT_EQ(written(broken), longBroken);
}

// Damaged copies of the fixture either fail with an error value or read into a tree that is
// written, read and written again without change.
TEST(ICSComponent, DamagedFilesFailCleanlyOrSettleAfterOneWrite) {
    const std::string original = icsFixture("roundtrip.ics");
    // The noise consists of bytes that matter to the reader: breaks, blanks, the separators of a
    // content line, a NUL and the two halves of "é".
    const char noise[] = {'\r', '\n', ' ',  '\t',   ':',    ';', '"',
                          ',',  '=',  '\0', '\xC3', '\xA9', 'X'};
    // The seed is fixed, so a failure comes back on the next run with the same damage.
    std::mt19937 random(20240301);
    int readable = 0;
    for (int round = 0; round < 400; ++round) {
        std::string damaged = original;
        // Each copy gets one to six changes, and each change overwrites, inserts or erases a
        // single byte.
        for (int change = 0; change < 1 + round % 6; ++change) {
            const std::size_t at = random() % damaged.size();
            const char c = noise[random() % sizeof noise];
            switch (random() % 3) {
                case 0:
                    damaged[at] = c;
                    break;
                case 1:
                    damaged.insert(at, 1, c);
                    break;
                default:
                    damaged.erase(at, 1);
            }
        }
        const auto result = ICSComponent::parse(damaged);
        // Refusing a damaged file is a good outcome. The checks below are for the copies that
        // could be read.
        if (!result.ok()) {
            continue;
        }
        ++readable;
        Lines lines;
        for (const ICSComponent& component : result->components) {
            component.appendLines(lines);
        }
        const std::string once = ICSText::data(lines);
        const auto reread = ICSComponent::parse(once);
        ASSERT_TRUE(reread.ok()) << damaged;
        // The trees are compared without their raw lines, so this asks for the same names,
        // parameters and values. The byte-for-byte comparison follows with the second write.
        EXPECT_EQ(reread->components, result->components) << damaged;
        // Lines outside every component were dropped by the first reading, so the written text has
        // none left to drop.
        EXPECT_EQ(reread->droppedLines, 0u);
        Lines again;
        for (const ICSComponent& component : reread->components) {
            component.appendLines(again);
        }
        EXPECT_EQ(ICSText::data(again), once) << damaged;
    }
    // Without a minimum the test would also pass if the parser refused every damaged copy.
    EXPECT_GT(readable, 40);
}

// Like only(), but the whole tree is built during the parse. It serves as the reference for trees
// whose nested components are read on demand.
ICSComponent readNow(std::string_view text) {
    auto result = ICSComponent::parse(text, ICSNestedComponents::readNow);
    EXPECT_TRUE(result.ok()) << text;
    return result.ok() && result->components.size() == 1 ? result->components.front()
                                                         : ICSComponent();
}

// Nested components are kept as their lines until asked for, and written straight from them
// until then: a tree written before and after reading them, and one read at once, must agree.
TEST(ICSComponent, NestedComponentsReadWhenAskedAgreeWithThoseReadAtOnce) {
    const std::string fixture = icsFixture("roundtrip.ics");
    const std::string texts[] = {
        fixture,
        replacedAll(fixture, "\r\n", "\n"),
        replacedAll(fixture, "\r\n", "\r"),
        "BEGIN:C\r\nBEGIN:E\r\nX:1\r\n\r\n\r\n \t\r\nBEGIN:ALARM\r\nY:2\r\nEND:ALARM\r\nEND:E\r\n"
        "END:C\r\n",
        // Folds, one inside "あ" (E3 81 82), a folded END and names not written as the writer
        // would.
        "BEGIN:C\r\nbegin:e\r\nD:a\r\n b\r\nX:\xE3\x81\r\n \x82\r\nEND:\r\n E\r\nBEGIN:F\r\n"
        "END: F \r\nEND:C\r\n",
        // The last line of the file without its break.
        "BEGIN:C\nBEGIN:E\nX:1\nEND:E\nEND:C",
    };
    for (const std::string& text : texts) {
        const ICSComponent now = readNow(text);
        const ICSComponent asked = only(text);
        const std::string writtenNow = written(now);
        // The order of the checks matters. The tree must be written here while its nested
        // components are still unread lines, because the comparison of the trees below reads them
        // all.
        EXPECT_EQ(written(asked), writtenNow) << text;
        EXPECT_EQ(asked.text(), writtenNow) << text;
        EXPECT_EQ(asked, now) << text;  // reads every nested component
        // The nested components have now been read, so this write goes through them instead of
        // their lines and must give the same bytes.
        EXPECT_EQ(written(asked), writtenNow) << text;
        // The kind of an entry must be right however the component was read, so counting by kind
        // has to give as many entries as components() lists.
        std::size_t nested = 0;
        for (const ICSEntryRef entry : asked.entries) {
            nested += entry.kind() == ICSEntry::Kind::component ? 1 : 0;
        }
        EXPECT_EQ(nested, asked.components().size()) << text;
    }
}

// The whole text is checked when it is read, though nested components are made only later.
TEST(ICSComponent, FaultsDeepInsideAreFoundWhenTheTextIsRead) {
    const std::size_t limit = ICSComponent::nestingLimit;
    const struct Case {
        std::string text;
        ICSParseError error;
    } cases[] = {
        {"BEGIN:C\r\nBEGIN:E\r\nEND:F\r\nEND:C\r\n", ICSParseError::structure},
        {"BEGIN:C\r\nBEGIN:E\r\nBEGIN:A\r\nEND:E\r\nEND:A\r\nEND:C\r\n", ICSParseError::structure},
        {"BEGIN:C\r\nBEGIN:E\r\nEND:C\r\n", ICSParseError::structure},
        {repeated("BEGIN:X\r\n", limit + 1) + repeated("END:X\r\n", limit + 1),
         ICSParseError::structure},
    };
    // Both ways of reading must refuse the text in parse() itself. A fault that came to light only
    // when a nested component was asked for would have no error value to go to.
    for (const Case& c : cases) {
        for (const ICSNestedComponents nested :
             {ICSNestedComponents::readWhenAsked, ICSNestedComponents::readNow}) {
            const auto result = ICSComponent::parse(c.text, nested);
            ASSERT_FALSE(result.ok()) << c.text;
            EXPECT_EQ(result.error(), c.error) << c.text;
        }
    }
}

// A nested component changed once read is what copies hold and what is written, while one
// never asked for is still written from its lines.
TEST(ICSComponent, ChangesToANestedComponentReachCopiesAndWrites) {
    const std::string text =
        "BEGIN:C\r\nBEGIN:E\r\nS:old\r\nEND:E\r\nbegin:e\r\nS:kept\r\n more\r\nEND:E\r\nEND:C\r\n";
    ICSComponent calendar = only(text);
    // The pointer leads into the tree, not to a copy, so what is set through it shows in later
    // writes. Asking again must return the same object, or the change would be lost.
    ICSComponent* first = calendar.entries.component(0);
    ASSERT_NE(first, nullptr);
    first->setProperties({ICSProperty("S", {}, "new")}, "S");
    EXPECT_EQ(calendar.entries.component(0), first) << "read once, then kept";

    const std::string expected =
        "BEGIN:C\r\nBEGIN:E\r\nS:new\r\nEND:E\r\nbegin:e\r\nS:kept\r\n more\r\nEND:E\r\nEND:C\r\n";
    // The copy is made after the first change and before the second. It must therefore hold "new"
    // and keep it when the original goes on to "newer".
    const ICSComponent copy = calendar;
    EXPECT_EQ(written(calendar), expected);
    EXPECT_EQ(written(copy), expected);
    EXPECT_EQ(copy.entries[0].component()->value("S"), "new");

    calendar.entries.component(0)->setProperties({ICSProperty("S", {}, "newer")}, "S");
    EXPECT_EQ(copy.entries[0].component()->value("S"), "new") << "the copy is its own";
}

// Readers of one tree side by side read each nested component once and see the same one.
TEST(ICSComponent, NestedComponentsAreReadOnceByReadersSideBySide) {
    std::string text = "BEGIN:C\r\n";
    for (int index = 0; index < 200; ++index) {
        text += "BEGIN:E\r\nN:" + std::to_string(index) + "\r\nEND:E\r\n";
    }
    text += "END:C\r\n";
    const ICSComponent calendar = only(text);
    // Each thread fills its own vector, and the vector of vectors keeps its size while they run,
    // so the one thing the threads share is the constant tree.
    std::vector<std::vector<const ICSComponent*>> seen(4);
    std::vector<std::thread> readers;
    for (auto& components : seen) {
        readers.emplace_back([&calendar, &components] { components = calendar.components(); });
    }
    for (std::thread& reader : readers) {
        reader.join();
    }
    for (const auto& components : seen) {
        // This compares pointers, not contents: equal addresses show that no reader got a second
        // copy of a component.
        EXPECT_EQ(components, seen.front());
    }
    ASSERT_EQ(seen.front().size(), 200u);
    EXPECT_EQ(seen.front()[150]->value("N"), "150");
}

TEST(ICSProperty, ReadsTheContentLineGrammar) {
    struct Case {
        const char* line;
        const char* name;
        std::vector<ICSParameter> parameters;
        const char* value;
    } cases[] = {
        {"DTSTART;TZID=Asia/Tokyo:20240301T090000",
         "DTSTART",
         {{"TZID", {"Asia/Tokyo"}}},
         "20240301T090000"},
        {"X-A;P=a,b;Q:v", "X-A", {{"P", {"a", "b"}}, {"Q", {}}}, "v"},
        {"x-a;p=\"Doe, J:ne\";q=:v:w", "X-A", {{"P", {"Doe, J:ne"}}, {"Q", {""}}}, "v:w"},
        {"A;P=x=y\"z:v", "A", {{"P", {"x=y\"z"}}}, "v"},
        {"A;P=,:v", "A", {{"P", {"", ""}}}, "v"},
        {"A;P=\"\",b:v", "A", {{"P", {"", "b"}}}, "v"},
        {"A;é=1:v", "A", {{"É", {"1"}}}, "v"},
        {"A:", "A", {}, ""},
        {"A::;,\\", "A", {}, ":;,\\"},
        {"A;P=\"a\"b:v", "", {}, "A;P=\"a\"b:v"},
        {"A;P=\"never closed:v", "", {}, "A;P=\"never closed:v"},
        {"A;P=a", "", {}, "A;P=a"},
        {"A B:v", "", {}, "A B:v"},
        {":v", "", {}, ":v"},
        {"ABC", "", {}, "ABC"},
        {"Ä:v", "", {}, "Ä:v"},
    };
    // The first colon outside quotes ends the parameters, so "q=:v:w" leaves the value "v:w".
    // Commas outside quotes split a parameter's values, and "A;P=,:v" gives two empty ones. A
    // parameter without "=" has no values, while "q=" has one empty value. A line that breaks the
    // grammar, by text after a closing quote, an unclosed quote or a bad name, keeps its whole
    // text as the value under an empty name.
    for (const Case& c : cases) {
        const ICSProperty property(c.line, Lines{c.line});
        EXPECT_EQ(property.name, c.name) << c.line;
        EXPECT_EQ(property.parameters, c.parameters) << c.line;
        EXPECT_EQ(property.value, c.value) << c.line;
        EXPECT_EQ(property.raw, Lines{c.line});
    }
}

TEST(ICSProperty, LineQuotesOnlyValuesThatNeedIt) {
    // A comma, a colon or a semicolon calls for quotes, because unquoted each of them would end
    // the value or split it. A parameter without values is written "X=", which reads back as one
    // empty value.
    ICSProperty property("ATTENDEE",
                         {{"CN", {"Doe, Jane", "plain"}}, {"X", {}}, {"Y", {"a:b", "c;d"}}},
                         "mailto:j@example.com");
    EXPECT_EQ(property.line(),
              "ATTENDEE;CN=\"Doe, Jane\",plain;X=;Y=\"a:b\",\"c;d\":mailto:j@example.com");

    const ICSComponent read = only("BEGIN:A\r\nX;CN=\"a,b\";D=\"plain\":v\r\nEND:A\r\n");
    // line() builds the text from the parsed parts, so the quotes around "plain", which are not
    // needed, do not return.
    EXPECT_EQ(read.property("X")->line(), "X;CN=\"a,b\";D=plain:v");
}

TEST(ICSProperty, EqualityIgnoresRawLines) {
    const ICSComponent folded = only("BEGIN:A\r\nX;P=1:abc\r\n d\r\nEND:A\r\n");
    const ICSComponent plain = only("begin:a\nx;p=\"1\":abcd\nend:a\n");
    EXPECT_EQ(folded, plain);
    // Equal components must have equal hashes, or sets and maps would hold the same component
    // twice. The hash therefore cannot depend on raw lines either.
    EXPECT_EQ(std::hash<ICSComponent>()(folded), std::hash<ICSComponent>()(plain));
    ICSComponent made("A");
    made.entries.emplace_back(ICSProperty("X", {{"P", {"1"}}}, "abcd"));
    EXPECT_EQ(made, plain);
    // A slot writes no line, yet it counts when components are compared.
    made.entries.emplace_back(ICSSlot{"uid", std::nullopt});
    EXPECT_NE(made, plain);
}

TEST(ICSEntry, QuickReadsAgreeWithTheWholeProperty) {
    const ICSComponent read = only(
        "BEGIN:A\r\n"
        "DTSTART:20250101T090000Z\r\n"
        "dtstart;TZID=Europe/Paris:20250101T090000\r\n"
        "DESCRIPTION:" +
        std::string(120, 'n') +
        "\r\n"
        "SUMMARY:fol\r\n ded\r\n"
        "DTST\r\n ART:20250102\r\n"
        "\r\n DTSTART:20250103\r\n"
        "X-EMPTY:\r\n"
        "ATTENDEE;CN=\"a:b\":mailto:x@example.com\r\n"
        "NAMEONLY\r\n"
        "no content line\r\n"
        "\xC3\x9C:umlaut\r\n"
        "BEGIN:B\r\nDTSTART:20250104\r\nEND:B\r\n"
        "END:A\r\n");
    // "D" and "A" are beginnings of names in the text and must match nothing. The empty name
    // stands for the lines that are no content lines.
    const std::vector<std::string> names = {
        "DTSTART", "DESCRIPTION", "SUMMARY", "X-EMPTY", "ATTENDEE", "NAMEONLY", "D", "A", ""};
    // For every entry the shortcuts must give what reading the whole property gives: the test for
    // a name, the value, the view of the value and the parameters. A nested component has to
    // answer each of them with nothing.
    for (const ICSEntryRef entry : read.entries) {
        const std::optional<ICSProperty> property = entry.property();
        const std::string line = property ? property->line() : "(component)";
        for (const std::string& name : names) {
            EXPECT_EQ(entry.isProperty(name), property && property->name == name)
                << line << " as " << name;
            EXPECT_EQ(entry.propertyNamed(name),
                      property && property->name == name ? property : std::nullopt)
                << line << " as " << name;
        }
        EXPECT_EQ(entry.value(), property ? std::optional(property->value) : std::nullopt) << line;
        // The buffer starts with other text to show that none of it gets into the result.
        std::string unfolded = "left from before";
        EXPECT_EQ(entry.valueView(unfolded),
                  property ? std::optional<std::string_view>(property->value) : std::nullopt)
            << line;
        EXPECT_EQ(entry.parameters(), property ? property->parameters : std::vector<ICSParameter>())
            << line;
    }
    for (const std::string& name : names) {
        const std::optional<ICSProperty> property = read.property(name);
        EXPECT_EQ(read.value(name), property ? std::optional(property->value) : std::nullopt)
            << name;
        std::string unfolded;
        EXPECT_EQ(read.valueView(name, unfolded),
                  property ? std::optional<std::string_view>(property->value) : std::nullopt)
            << name;
    }
    // Of several properties with the same name, the first one in the text supplies the value.
    EXPECT_EQ(read.value("DTSTART"), "20250101T090000Z");
    ICSComponent changed = read;
    changed.setProperties({ICSProperty("SUMMARY", {}, "set since")}, "SUMMARY");
    std::string unfolded;
    EXPECT_EQ(changed.valueView("SUMMARY", unfolded), "set since") << "a property held whole";
    // The four are the plain line, the lower-case one, the one folded inside its name and the one
    // that continues an empty line. The DTSTART inside the nested B does not count.
    EXPECT_EQ(read.properties("DTSTART").size(), 4u) << "the folded names count";
}

// Every way of finding a property by name gives what reading each whole property and
// comparing its name gives.
void expectLookupsAgreeWithWholeProperties(const ICSComponent& component,
                                           const std::vector<std::string>& names,
                                           const std::string& when) {
    // The expected answers come from the slow way: each entry is read whole and its name compared
    // as text.
    for (const std::string& name : names) {
        std::optional<ICSProperty> first;
        std::size_t count = 0;
        for (const ICSEntryRef entry : component.entries) {
            const std::optional<ICSProperty> property = entry.property();
            const bool named = property && property->name == name;
            const std::string line = property ? property->line() : "(no property)";
            EXPECT_EQ(entry.isProperty(name), named) << when << ": " << line << " as " << name;
            EXPECT_EQ(entry.propertyNamed(name), named ? property : std::nullopt)
                << when << ": " << line << " as " << name;
            // The counter goes up for every match but is zero at the first alone, so "first" is
            // set once while the counting goes on.
            if (named && count++ == 0) {
                first = property;
            }
        }
        EXPECT_EQ(component.property(name), first) << when << ": " << name;
        EXPECT_EQ(component.hasProperty(name), first.has_value()) << when << ": " << name;
        EXPECT_EQ(component.properties(name).size(), count) << when << ": " << name;
        std::string unfolded;
        EXPECT_EQ(component.valueView(name, unfolded),
                  first ? std::optional<std::string_view>(first->value) : std::nullopt)
            << when << ": " << name;
    }
}

// Names are known to the reader as it reads them; the lines below are where telling a
// known name from the text could go wrong: case, names that only share a prefix with a
// known one, X- names, folds before the colon, and lines that are no content lines.
TEST(ICSEntry, KnownNamesFindExactlyWhatTheirTextFinds) {
    const ICSComponent read = only(
        "BEGIN:A\r\n"
        "dtStart:20250101\r\n"
        "DTSTARTX:20250102\r\n"
        "DTSTAR:20250103\r\n"
        "X-DTSTART:20250104\r\n"
        "X-DAYBROOK-ID:abc\r\n"
        "Summary;LANGUAGE=en:hello\r\n"
        "DTSTART;TZID=Europe/Be\r\n rlin:20250105T090000\r\n"
        "DTEND;TZID=\"a:\r\n b\":20250106T090000\r\n"
        "DTSTART;TZID=Europe/Berlin\r\n"
        "DESCRIPTION;X=\"unclosed:value\r\n"
        "RRULE :FREQ=DAILY\r\n"
        "UID\r\n"
        "SEQ\r\n UENCE:4\r\n"
        "UID:u-1\r\n"
        "BEGIN:B\r\nUID:inner\r\nEND:B\r\n"
        "END:A\r\n");
    // The lower-case and mixed-case names at the end must find nothing. Names are upper-cased when
    // a line is read, and a lookup does not change the case of the name it is given.
    const std::vector<std::string> names = {"DTSTART",       "DTSTAR",  "DTSTARTX", "X-DTSTART",
                                            "X-DAYBROOK-ID", "SUMMARY", "DTEND",    "DESCRIPTION",
                                            "RRULE",         "UID",     "SEQUENCE", "dtstart",
                                            "Summary",       "X-",      ""};
    expectLookupsAgreeWithWholeProperties(read, names, "as read");
    // "DTSTART;TZID=Europe/Berlin" has no colon and so is not a content line; the nested component
    // would not add to the count either.
    EXPECT_EQ(read.properties("DTSTART").size(), 2u)
        << "the mixed-case name and the one whose parameter is folded";
    EXPECT_EQ(read.value("DTEND"), "20250106T090000") << "a quoted parameter folded";
    EXPECT_EQ(read.value("SEQUENCE"), "4") << "a name folded";
    EXPECT_EQ(read.value("UID"), "u-1") << "a bare name is no content line";
    EXPECT_FALSE(read.hasProperty("RRULE")) << "a blank before the colon";
}

// Entries put in, replaced and taken out among lines read from a file keep every other line
// with its own name.
TEST(ICSEntries, EditsKeepEachLineWithItsName) {
    const std::vector<std::string> names = {"UID",    "SUMMARY",  "DTSTART",
                                            "X-KEPT", "LOCATION", "X-REPLACED"};
    ICSComponent component = only(
        "BEGIN:A\r\nUID:1\r\nSUMMARY:s\r\nX-KEPT:k\r\nDTSTART:20250101\r\n"
        "BEGIN:B\r\nEND:B\r\nLOCATION:here\r\nEND:A\r\n");
    // An insert at the front moves every line that was read by one place, so a name remembered by
    // its old position would now belong to its neighbour.
    component.entries.insert(0, ICSProperty("X-FIRST", {}, "f"));
    expectLookupsAgreeWithWholeProperties(component, names, "after an insert");
    // The new SUMMARY goes in before the one from the text, which is why the lookup below gives
    // "t" and no longer "s".
    component.entries.insert(
        2, {ICSEntry(ICSProperty("SUMMARY", {}, "t")), ICSEntry(ICSSlot{"slot", std::nullopt})});
    expectLookupsAgreeWithWholeProperties(component, names, "after inserting two");
    EXPECT_EQ(component.value("SUMMARY"), "t");
    // Index 1 is the UID line, pushed there by X-FIRST. The last check of this test relies on its
    // being gone.
    component.entries.erase(1);
    expectLookupsAgreeWithWholeProperties(component, names, "after an erase");
    // Index 3 now holds the SUMMARY that was read from the text. After this the inserted "t" is
    // the one left, and setProperties then turns it into "u".
    component.entries.replace(3, ICSProperty("X-REPLACED", {}, "r"));
    expectLookupsAgreeWithWholeProperties(component, names, "after a replace");
    component.setProperties({ICSProperty("SUMMARY", {}, "u")}, "SUMMARY");
    component.entries.eraseIf([](const ICSEntryRef entry) { return entry.isProperty("X-FIRST"); });
    expectLookupsAgreeWithWholeProperties(component, names, "after setting and erasing");
    component.entries.compact();
    expectLookupsAgreeWithWholeProperties(component, names, "after compacting");
    // The copy is made after compacting, so it must carry over the names of read lines and of
    // added entries alike.
    const ICSComponent copy = component;
    expectLookupsAgreeWithWholeProperties(copy, names, "in a copy");
    EXPECT_EQ(copy.value("SUMMARY"), "u");
    EXPECT_EQ(copy.value("LOCATION"), "here");
    EXPECT_EQ(copy.value("DTSTART"), "20250101");
    EXPECT_EQ(copy.value("X-KEPT"), "k");
    EXPECT_EQ(copy.value("X-REPLACED"), "r");
    EXPECT_FALSE(copy.hasProperty("UID"));
}

// Two readings of one text compare line by line without reading the properties; a change
// anywhere in a line, its continuations included, still tells them apart.
TEST(ICSEntry, ReadingsOfOneTextAreEqualUntilAByteDiffers) {
    const std::string text = "BEGIN:A\r\nX;P=1:abc\r\n def\r\nY:1\r\nEND:A\r\n";
    EXPECT_EQ(only(text), only(text));
    // This change is in a continuation: a comparison that stopped at the first physical line would
    // miss it.
    EXPECT_NE(only(text), only(replacedAll(text, " def", " deg")));
    EXPECT_NE(only(text), only(replacedAll(text, "Y:1", "Y:2")));
    // The bytes differ but the parsed property does not, so differing text alone must not make two
    // entries unequal.
    EXPECT_EQ(only(text), only(replacedAll(text, "P=1", "P=\"1\""))) << "the same property";
}

TEST(ICSEntry, EqualityComparesKindThenPayload) {
    const ICSEntry slot(ICSSlot{"u", std::nullopt});
    const ICSEntry dated(ICSSlot{"u", DayKey(2024, 3, 1)});
    EXPECT_NE(slot, dated);
    EXPECT_EQ(dated, ICSEntry(ICSSlot{"u", DayKey(2024, 3, 1)}));
    EXPECT_NE(ICSEntry(ICSProperty("A", {}, "")), ICSEntry(ICSComponent("A")));
    // The property "A" and the component "A" share a name but not a kind, and the two slots differ
    // in their day alone. The set must keep all four.
    std::unordered_set<ICSEntry> entries = {slot, dated, ICSEntry(ICSComponent("A")),
                                            ICSEntry(ICSProperty("A", {}, ""))};
    EXPECT_EQ(entries.size(), 4u);

    // Copies are deep: changing a copy's nested component leaves the original alone.
    ICSEntry original(ICSComponent("OUTER"));
    original.component()->entries.emplace_back(ICSComponent("INNER"));
    ICSEntry copy = original;
    // The change goes two levels down, so a copy that shared its inner components with the
    // original would fail the next check.
    copy.component()->entries.component(0)->name = "CHANGED";
    EXPECT_EQ(original.component()->entries.front().component()->name, "INNER");
}

TEST(ICSComponent, WritesMadeComponentsAndSkipsSlots) {
    ICSComponent calendar("VCALENDAR");
    calendar.entries.emplace_back(ICSProperty("VERSION", {}, "2.0"));
    calendar.entries.emplace_back(ICSSlot{"event@daybrook", std::nullopt});
    ICSComponent event("VEVENT");
    event.entries.emplace_back(ICSProperty("SUMMARY", {}, std::string(80, 'a')));
    calendar.entries.emplace_back(std::move(event));
    // The slot leaves no trace in the output. "SUMMARY:" takes 8 octets, so 67 of the 80 letters
    // fill the first line to 75, and the other 13 follow after the blank of the continuation.
    EXPECT_EQ(calendar.lines(), (Lines{"BEGIN:VCALENDAR", "VERSION:2.0", "BEGIN:VEVENT",
                                       "SUMMARY:" + std::string(67, 'a'),
                                       " " + std::string(13, 'a'), "END:VEVENT", "END:VCALENDAR"}));
}

TEST(ICSComponent, SetPropertiesReplacesInPlaceAndRefoldsOnlyTheNewOnes) {
    const std::string text =
        "BEGIN:VEVENT\r\nUID:1\r\nEXDATE:20240301\r\nSUMMARY:a\r\n b\r\nEXDATE:20240302\r\n"
        "BEGIN:VALARM\r\nEND:VALARM\r\nX:1\r\nEND:VEVENT\r\n";
    ICSComponent event = only(text);

    ICSComponent replaced = event;
    // Both new properties go where the first EXDATE was, and the later one is removed. The fold in
    // SUMMARY shows that the lines around them are not folded again.
    replaced.setProperties(
        {ICSProperty("EXDATE", {}, "20240305"), ICSProperty("EXDATE", {}, "20240306")}, "EXDATE");
    EXPECT_EQ(written(replaced),
              "BEGIN:VEVENT\r\nUID:1\r\nEXDATE:20240305\r\nEXDATE:20240306\r\nSUMMARY:a\r\n b\r\n"
              "BEGIN:VALARM\r\nEND:VALARM\r\nX:1\r\nEND:VEVENT\r\n");

    ICSComponent added = event;
    // These raw lines are folded at a place the writer would not choose. Getting "LOCATION:here"
    // in one piece shows that setProperties does not write them.
    ICSProperty withRaw("LOCATION:here", Lines{"LOCATION:her", " e"});
    added.setProperties({withRaw}, "LOCATION");
    EXPECT_EQ(written(added),
              "BEGIN:VEVENT\r\nUID:1\r\nEXDATE:20240301\r\nSUMMARY:a\r\n b\r\nEXDATE:20240302\r\n"
              "LOCATION:here\r\nBEGIN:VALARM\r\nEND:VALARM\r\nX:1\r\nEND:VEVENT\r\n")
        << "a new property goes before the first nested component, with no raw lines";

    ICSComponent removed = event;
    // An empty list removes every property of that name, both EXDATE lines here.
    removed.setProperties({}, "EXDATE");
    EXPECT_TRUE(removed.properties("EXDATE").empty());
    EXPECT_EQ(removed.entries.size(), event.entries.size() - 2);

    // With no nested component to go before, a new property goes to the end.
    ICSComponent flat("A");
    flat.entries.emplace_back(ICSProperty("X", {}, "1"));
    flat.setProperties({ICSProperty("Y", {}, "2")}, "Y");
    EXPECT_EQ(flat.lines(), (Lines{"BEGIN:A", "X:1", "Y:2", "END:A"}));
}

// Nested components replaced one by one leave their nodes behind until compacted: the entries
// after compacting must still be the same, in order, with the lines read still as read.
TEST(ICSEntries, CompactKeepsEveryEntryInItsPlace) {
    std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
    for (int index = 0; index < 40; ++index) {
        text += "BEGIN:VEVENT\r\nUID:" + std::to_string(index) +
                "\r\nSUMMARY:a\r\n b\r\nEND:VEVENT\r\nX-BETWEEN:" + std::to_string(index) + "\r\n";
    }
    text += "END:VCALENDAR\r\n";
    ICSComponent calendar = only(text);
    // VERSION is at index 0, the events are at odd indexes and the X-BETWEEN lines at even ones
    // from 2. For an entry that is no component, component() gives null. The events whose index is
    // a multiple of 3 stay, among them the one at index 3 that is changed below.
    for (std::size_t index = 0; index < calendar.entries.size(); ++index) {
        if (const ICSComponent* event = calendar.entries.component(index);
            event && index % 3 != 0) {
            // The UID is copied into the slot before replace() is called, and the pointer to the
            // event is not used afterwards.
            calendar.entries.replace(index, ICSSlot{event->property("UID")->value, std::nullopt});
        }
    }
    // The copy and the written text are both taken before compacting: one shows that the entries
    // are the same, slots included, the other that the bytes are.
    const ICSComponent before = calendar;
    const std::string writtenBefore = written(calendar);

    calendar.entries.compact();
    EXPECT_EQ(calendar, before);
    EXPECT_EQ(written(calendar), writtenBefore);
    ASSERT_NE(calendar.entries.component(3), nullptr);
    // The change is made after compacting and must reach the output, so the entry has to lead to
    // the component that gets written.
    calendar.entries.component(3)->setProperties({ICSProperty("SUMMARY", {}, "c")}, "SUMMARY");
    EXPECT_NE(written(calendar).find("SUMMARY:c\r\n"), std::string::npos)
        << "a nested component stays reachable for changes";
}

TEST(ICSText, FoldsAt75OctetsWithoutSplittingACharacter) {
    EXPECT_EQ(ICSText::fold(""), Lines{""});
    EXPECT_EQ(ICSText::fold(std::string(75, 'a')), Lines{std::string(75, 'a')});
    EXPECT_EQ(ICSText::fold(std::string(76, 'a')), (Lines{std::string(75, 'a'), " a"}));
    // The blank that begins a continuation counts towards its 75 octets, so such a line carries 74
    // of its own: 75 + 74 + 1 letters need three lines.
    EXPECT_EQ(ICSText::fold(std::string(75 + 74 + 1, 'a')),
              (Lines{std::string(75, 'a'), " " + std::string(74, 'a'), " a"}));
    // The limit is in octets, not characters: 25 characters of three bytes fill exactly 75.
    EXPECT_EQ(ICSText::fold(repeated("あ", 26)), (Lines{repeated("あ", 25), " あ"}));
    // A four-byte character that would cross octet 75 moves whole to the next line.
    EXPECT_EQ(ICSText::fold(std::string(73, 'a') + "😀b"), (Lines{std::string(73, 'a'), " 😀b"}));
    // For many lengths of two-byte characters, each physical line must keep the limit, and joining
    // them without their leading blanks must give back the line.
    for (std::size_t length = 0; length < 400; length += 7) {
        const std::string line = repeated("é", length) + repeated("x", length % 5);
        std::string unfolded;
        for (const std::string& physical : ICSText::fold(line)) {
            EXPECT_LE(physical.size(), 75u);
            unfolded += unfolded.empty() ? physical : physical.substr(1);
        }
        EXPECT_EQ(unfolded, line);
    }
}

TEST(ICSText, DataJoinsWithCrLf) {
    // Every line gets its break, the last and the empty ones included, while no lines at all give
    // an empty text.
    EXPECT_EQ(ICSText::data({"A", "", "é"}), "A\r\n\r\né\r\n");
    EXPECT_EQ(ICSText::data({}), "");
}

TEST(ICSText, EscapesScalarByScalar) {
    struct Case {
        const char* plain;
        const char* escaped;
    } cases[] = {
        {"a\\b;c,d:e", "a\\\\b\\;c\\,d:e"},
        {"one\ntwo\r\nthree\rfour", "one\\ntwo\\nthree\\nfour"},
        {"\r\n\r\n", "\\n\\n"},
        {"\\\u0301", "\\\\\u0301"},  // a backslash under a combining acute accent
        {";\u0301,\u0308", "\\;\u0301\\,\u0308"},
        {"日本語", "日本語"},
    };
    // A colon needs no escape, and CR LF gives one "\\n", just as a lone CR or LF does. A
    // combining accent merges with the character before it on screen, so working by visible
    // characters would miss the backslash, semicolon or comma beneath it.
    for (const Case& c : cases) {
        EXPECT_EQ(ICSText::escape(c.plain), c.escaped) << c.plain;
    }
}

TEST(ICSText, UnescapeUndoesEscapeForEveryText) {
    const char* texts[] = {"a\\b;c,d:e",      "\\\u0301",    "\\", "end\\",      "x\\\\\\n",
                           "\u0301\\;\u0301", "line\nbreak", "",   "👍🏽\\,"};
    for (const char* text : texts) {
        EXPECT_EQ(ICSText::unescape(ICSText::escape(text)), text) << text;
    }
    // The kind of line break does not survive: each comes back as LF.
    EXPECT_EQ(ICSText::unescape(ICSText::escape("a\r\nb\rc")), "a\nb\nc");
    // "\\N" means a line break just as "\\n" does. A backslash before any other character here
    // gives that character alone, and one at the very end of the text stays.
    EXPECT_EQ(ICSText::unescape("a\\Nb\\:c\\xd\\é\\"), "a\nb:cxdé\\");

    // The text survives a whole save and reload as a property value.
    const std::string tricky = "back\\\u0301slash; comma, and\r\nbreak";
    ICSComponent component("A");
    component.setProperties({ICSProperty("DESCRIPTION", {}, ICSText::escape(tricky))},
                            "DESCRIPTION");
    // The text is written as a file and parsed again, so folding and line reading have to leave
    // the escapes whole as well.
    const ICSComponent reloaded = only(written(component));
    EXPECT_EQ(ICSText::unescape(reloaded.property("DESCRIPTION")->value),
              "back\\\u0301slash; comma, and\nbreak");
}

TEST(ICSText, ReadsDates) {
    EXPECT_EQ(ICSText::date("20240229"), DayKey(2024, 2, 29));
    EXPECT_EQ(ICSText::date("00010101"), DayKey(1, 1, 1));
    // A date is exactly eight ASCII digits that name a real day. 29 February is refused in 2023
    // though read for 2024 above, and full-width digits, signs and blanks are refused as well.
    for (const char* text : {"20230229", "20241301", "20240001", "20240100", "2024031", "202403011",
                             " 20240301", "2024-3-1", "２０２４0301", "+2024031"}) {
        EXPECT_FALSE(ICSText::date(text)) << text;
    }
    // The year is padded to four digits, and a longer one is written in full.
    EXPECT_EQ(ICSText::dateText(DayKey(99, 1, 1)), "00990101");
    EXPECT_EQ(ICSText::dateText(DayKey(2024, 3, 9)), "20240309");
    EXPECT_EQ(ICSText::dateText(DayKey(12345, 12, 31)), "123451231");
    EXPECT_EQ(ICSText::twoDigits(7), "07");
    EXPECT_EQ(ICSText::twoDigits(42), "42");
}

TEST(ICSText, ReadsDateTimes) {
    using DT = ICSText::DateTimeText;
    // The time is held as minutes from midnight and seconds, here 545 and 7.
    const LocalDateTime nineFive(DayKey(2024, 3, 1), 9 * 60 + 5, 7);
    EXPECT_EQ(ICSText::dateTime("20240301T090507"), (DT{nineFive, false}));
    EXPECT_EQ(ICSText::dateTime("20240301T090507Z"), (DT{nineFive, true}));
    EXPECT_EQ(ICSText::dateTime("20240301T090507z"), (DT{nineFive, true}));
    // A second of 60, as in a leap second, or even 99 is lowered to 59. The hour and the minute
    // get no such leniency: 24 hours or 60 minutes are refused below.
    EXPECT_EQ(ICSText::dateTime("20240301T235960")->time.second, 59);
    EXPECT_EQ(ICSText::dateTime("20240301T235999")->time.second, 59);
    for (const char* text :
         {"20240301T240000", "20240301T236000", "20240301T0900", "20240301t090000", "20240301",
          "20240301T090000ZZ", "20240301TT090000", "T090000", "20230229T090000", " 20240301T090000",
          "20240301T09000a", "20240301TZ"}) {
        EXPECT_FALSE(ICSText::dateTime(text)) << text;
    }
    EXPECT_EQ(ICSText::utcDateTimeText(1709283900000.0), "20240301T090500Z");
    // The argument is in milliseconds, and a part of a second is cut off, not rounded up.
    EXPECT_EQ(ICSText::utcDateTimeText(1709283900999.0), "20240301T090500Z");
}

TEST(ICSText, ReadsDurations) {
    using D = ICSText::Duration;
    struct Case {
        const char* text;
        std::optional<D> expected;
    } cases[] = {
        {"PT1H30M", D{0, 5400}},
        {"-P1W", D{-7, 0}},
        {"P1DT12H", D{1, 43200}},
        {" +pt15m\t", D{0, 900}},
        {"-PT0S", D{0, 0}},
        {"P2W3D", D{17, 0}},
        {"PT1000000S", D{0, 1000000}},
        {"PT1ſ", D{0, 1}},  // long s upper-cases to S
        {"P1M", std::nullopt},
        {"P1Y", std::nullopt},
        {"P", std::nullopt},
        {"PT", std::nullopt},
        {"P1", std::nullopt},
        {"PT1H5", std::nullopt},
        {"P1000001D", std::nullopt},
        {"PT99999999999999999999S", std::nullopt},
        {"P1H", std::nullopt},
        {"PT1D", std::nullopt},
        {"PTH", std::nullopt},
        {"1D", std::nullopt},
        {"P1T2H", std::nullopt},
        {"P１D", std::nullopt},
        {"", std::nullopt},
    };
    // Days and seconds are kept apart, so "P1DT12H" is 1 day and 43200 seconds, not 129600
    // seconds. Weeks become days: "P2W3D" is 2 * 7 + 3 = 17. Hours, minutes and seconds need the
    // "T" before them, and days must come before it. Months and years are refused, as they have no
    // fixed length. A count of 1000000 is still read, while 1000001 days or a number of twenty
    // digits gives nothing instead of overflowing.
    for (const Case& c : cases) {
        EXPECT_EQ(ICSText::duration(c.text), c.expected) << c.text;
    }
}

// Read lines stay places in the file's text while the program replaces, removes and adds
// entries around them; what it writes is the read lines as they were and its own entries.
TEST(ICSComponent, EditsAmongReadLinesKeepTheirNeighboursBytes) {
    std::string text = "BEGIN:A\r\n";
    for (int i = 0; i < 60; ++i) {
        // The lower-case names and needless quotes are there on purpose: a line that was rebuilt
        // instead of copied would come out as "X-N1;P=q:1".
        text += "x-n" + std::to_string(i) + ";p=\"q\":" + std::to_string(i) + "\r\n";
    }
    text += "END:A\r\n";
    ICSComponent component = only(text);
    // Every second line becomes a slot, so each line that remains has replaced entries beside it.
    for (std::size_t index = 0; index < component.entries.size(); index += 2) {
        component.entries.replace(index, ICSSlot{"s" + std::to_string(index), std::nullopt});
    }
    component.entries.eraseIf([](const ICSEntryRef entry) {
        const ICSSlot* slot = entry.slot();
        return slot && slot->uid.size() == 3;  // the slots of indexes 10 to 58
    });
    component.entries.push_back(ICSProperty("Y", {}, "new"));
    Lines expected = {"BEGIN:A"};
    for (int i = 1; i < 60; i += 2) {
        expected.push_back("x-n" + std::to_string(i) + ";p=\"q\":" + std::to_string(i));
    }
    expected.push_back("Y:new");
    expected.push_back("END:A");
    EXPECT_EQ(component.lines(), expected);
    // Five slots are left, s0 to s8, with the 30 lines of odd number and the added Y.
    EXPECT_EQ(component.entries.size(), 5u + 30u + 1u);
    EXPECT_EQ(component.entries[0].slot()->uid, "s0");
    EXPECT_EQ(component.entries[1].property()->name, "X-N1");
    EXPECT_TRUE(component.entries[1].isProperty("X-N1"));
    // The name has to match in full; the beginning of a longer name does not count.
    EXPECT_FALSE(component.entries[1].isProperty("X-N"));
    EXPECT_EQ(component.property("X-N59")->parameters, (std::vector<ICSParameter>{{"P", {"q"}}}));
    const ICSComponent copy = component;
    EXPECT_EQ(copy, component);
    EXPECT_EQ(copy.lines(), expected);
}

}  // namespace
}  // namespace daybrook
