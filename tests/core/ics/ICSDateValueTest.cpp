/*
 * Checks how an iCalendar date property becomes an ICSDateValue and how that value is written,
 * compared and placed on a calendar day. Two routes lead in: parse takes a value's text with its
 * parameters, while read works directly on an entry of parsed component text, and both must give
 * the same result. The property method leads back out, and its output is parsed again to prove the
 * round trip. The tests share no state, and most run a table of cases through one loop.
 */
#include "ics/ICSDateValue.h"

#include <gtest/gtest.h>

#include "core/CoreTestSupport.h"

namespace daybrook {
namespace {

using Parameters = std::vector<ICSParameter>;

// The first VALUE parameter decides, through its first value and without regard to case, so
// DATE-TIME,DATE means a date-time and a second VALUE parameter changes nothing. When VALUE is
// absent or has no values, the length decides. Outer whitespace goes first: " 20240301\t" is ten
// characters long yet still reads as a day.
TEST(ICSDateValue, ChoosesTheKindByValueParameterOrLength) {
    const DayKey march1(2024, 3, 1);
    struct Case {
        const char* value;
        Parameters parameters;
        // Empty when parse must refuse. A text that doesn't fit its declared kind is refused, not
        // retried as the other kind: 20240301 under DATE-TIME gives nothing.
        std::optional<ICSDateValue> expected;
    } cases[] = {
        {"20240301", {{"VALUE", {"DATE"}}}, ICSDateValue(march1)},
        {"20240301", {}, ICSDateValue(march1)},
        {"20240301", {{"VALUE", {"date"}}}, ICSDateValue(march1)},
        {"20240301", {{"VALUE", {}}}, ICSDateValue(march1)},
        {"20240301", {{"VALUE", {"DATE-TIME"}}}, std::nullopt},
        {"20240301T090000", {{"VALUE", {"DATE"}}}, std::nullopt},
        {"20240301T090000",
         {{"VALUE", {"DATE-TIME", "DATE"}}},
         ICSDateValue(at(2024, 3, 1, 9, 0), ItemZone::floating())},
        {"20240301", {{"X", {"DATE"}}, {"VALUE", {"PERIOD"}}, {"VALUE", {"DATE"}}}, std::nullopt},
        {" 20240301\t", {}, ICSDateValue(march1)},
        {"2024030", {}, std::nullopt},
        {"20240230", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ICSDateValue::parse(c.value, c.parameters), c.expected) << c.value;
    }
}

// A trailing Z outranks TZID, and the first of two TZID parameters wins. The zone name is kept
// exactly as given, spaces included, even though the date text is trimmed, and an unknown name is
// still accepted as a named zone.
TEST(ICSDateValue, ReadsTheZoneOfADateTime) {
    const LocalDateTime nine = at(2024, 3, 1, 9, 0);
    struct Case {
        const char* value;
        Parameters parameters;
        ItemZone zone;
    } cases[] = {
        {"20240301T090000", {}, ItemZone::floating()},
        {"20240301T090000Z", {}, ItemZone::utc()},
        {"20240301T090000Z", {{"TZID", {"Asia/Tokyo"}}}, ItemZone::utc()},
        {"20240301T090000", {{"TZID", {" Asia/Tokyo "}}}, ItemZone::named(" Asia/Tokyo ")},
        {"20240301T090000", {{"TZID", {"No/Such_Zone"}}}, ItemZone::named("No/Such_Zone")},
        {"20240301T090000", {{"TZID", {""}}}, ItemZone::floating()},
        {"20240301T090000", {{"TZID", {}}}, ItemZone::floating()},
        {"20240301T090000", {{"TZID", {"A"}}, {"TZID", {"B"}}}, ItemZone::named("A")},
        {"  20240301T090000 ", {{"TZID", {"Asia/Tokyo"}}}, ItemZone::named("Asia/Tokyo")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ICSDateValue::parse(c.value, c.parameters), ICSDateValue(nine, c.zone))
            << c.value;
    }
    // Hour 25 is out of range and the seconds are absent, so no value comes back.
    EXPECT_FALSE(ICSDateValue::parse("20240301T2500", {}));
}

// A value read where it stands in a file's text is what reading the whole property and
// parsing its value and parameters gives, for every shape of parameters the reader takes.
TEST(ICSDateValue, ReadInTheTextAgreesWithTheWholeProperty) {
    // The quoted X value hides a VALUE=DATE that must not count as a parameter. The bytes C4 B1
    // are a dotless i in UTF-8, so that name only resembles TZID; its literal is split because the
    // D would otherwise be taken into the hex escape. The folded line breaks inside both the zone
    // name and the digits.
    const char* const lines[] = {
        "DTSTART:20240301T090000Z",
        "DTSTART:20240301",
        "DTSTART;VALUE=DATE:20240301",
        "DTSTART;value=date:20240301",
        "DTSTART;VALUE:20240301",
        "DTSTART;VALUE=DATE-TIME,DATE:20240301T090000",
        "DTSTART;X=\"a;VALUE=DATE\";VALUE=DATE-TIME:20240301",
        "DTSTART;TZID=Europe/Berlin:20240301T090000",
        "DTSTART;tzid=\"Europe/Berlin\":20240301T090000",
        "DTSTART;TZID=\"a;b:c\";X-P=1:20240301T090000",
        "DTSTART;TZID;TZID=Europe/Berlin:20240301T090000",
        "DTSTART;TZID=:20240301T090000",
        "DTSTART;TZID=Asia/Tokyo,Europe/Berlin:20240301T090000",
        "DTSTART;X-A=1;TZID=America/New_York;VALUE=DATE-TIME:20240301T090000",
        "DTSTART;TZ\xC4\xB1"
        "D=Europe/Berlin:20240301T090000",
        "DTSTART;TZID=Europe/Ber\r\n lin:2024030\r\n 1T090000",
        "DTSTART;TZID=Europe/Berlin:20240301T090000Z",
        "DTSTART: 20240301 ",
        "DTSTART;VALUE=DATE:2024030",
    };
    for (const char* line : lines) {
        const std::string text = std::string("BEGIN:A\r\n") + line + "\r\nEND:A\r\n";
        const auto parsed = ICSComponent::parse(text);
        ASSERT_TRUE(parsed.ok()) << line;
        const ICSEntryRef entry = parsed->components.front().entries.front();
        const std::optional<ICSProperty> property = entry.property();
        // Confirms that the entry is the line under test and that the property exists before it is
        // dereferenced below.
        ASSERT_TRUE(property && property->name == "DTSTART") << line;
        // Two empty results also count as agreement, as with the line that declares DATE-TIME but
        // holds only 20240301.
        EXPECT_EQ(ICSDateValue::read(entry),
                  ICSDateValue::parse(property->value, property->parameters))
            << line;
    }
}

TEST(ICSDateValue, WritesPropertiesThatReadBackEqual) {
    // The name is given in lower case to show that it is written in upper case. UTC is carried by
    // the Z alone, without a parameter.
    const ICSProperty utc =
        ICSDateValue(at(2024, 3, 1, 9, 5, 7), ItemZone::utc()).property("dtstart");
    EXPECT_EQ(utc.name, "DTSTART");
    EXPECT_TRUE(utc.parameters.empty());
    EXPECT_EQ(utc.value, "20240301T090507Z");
    EXPECT_FALSE(utc.raw);

    const ICSProperty day = ICSDateValue(DayKey(2024, 3, 1)).property("DTEND");
    EXPECT_EQ(day.line(), "DTEND;VALUE=DATE:20240301");

    // Unquoted, the colon would end the parameters early and the comma would split the zone name
    // in two.
    const ICSProperty named =
        ICSDateValue(at(2024, 3, 1, 23, 59, 59), ItemZone::named("Zone, with: marks"))
            .property("X");
    EXPECT_EQ(named.line(), "X;TZID=\"Zone, with: marks\":20240301T235959");

    const ICSDateValue values[] = {
        ICSDateValue(DayKey(99, 1, 1)),
        ICSDateValue(at(2024, 3, 1, 0, 0), ItemZone::floating()),
        ICSDateValue(at(2024, 3, 1, 12, 30, 1), ItemZone::utc()),
        ICSDateValue(at(2024, 3, 1, 12, 30), ItemZone::named("America/New_York")),
        ICSDateValue(at(2024, 3, 1, 12, 30), ItemZone::named("a;b")),
    };
    for (const ICSDateValue& value : values) {
        const ICSProperty written = value.property("DTSTART");
        // Going through whole component text also tests quoting. The component is copied into a
        // local because the parse result is a temporary that ends with this statement.
        const ICSComponent reread =
            ICSComponent::parse(ICSText::data({"BEGIN:A", written.line(), "END:A"}))
                ->components.front();
        const ICSProperty read = *reread.property("DTSTART");
        EXPECT_EQ(ICSDateValue::parse(read.value, read.parameters), value) << written.line();
    }
}

// A value in UTC or a resolvable zone is converted to the display zone before its day is taken:
// 23:00 UTC on 1 March is 08:00 on 2 March in Tokyo but 18:00 on 1 March in New York. Days,
// floating times and times in unknown zones keep their written date.
TEST(ICSDateValue, DayAsSeenFromADisplayZone) {
    const Zone tokyo = *Zone::named("Asia/Tokyo");
    const Zone newYork = *Zone::named("America/New_York");
    const LocalDateTime lateEvening = at(2024, 3, 1, 23, 0);
    const DayKey march1(2024, 3, 1);
    const DayKey march2(2024, 3, 2);
    struct Case {
        ICSDateValue value;
        // Without a display zone, the value's own date is the answer.
        std::optional<Zone> display;
        DayKey expected;
    } cases[] = {
        {ICSDateValue(lateEvening, ItemZone::utc()), tokyo, march2},
        {ICSDateValue(lateEvening, ItemZone::utc()), newYork, march1},
        {ICSDateValue(lateEvening, ItemZone::utc()), std::nullopt, march1},
        {ICSDateValue(lateEvening, ItemZone::floating()), tokyo, march1},
        {ICSDateValue(lateEvening, ItemZone::named("America/New_York")), tokyo, march2},
        {ICSDateValue(lateEvening, ItemZone::named("Eastern Standard Time")), tokyo, march2},
        {ICSDateValue(lateEvening, ItemZone::named("No/Such_Zone")), tokyo, march1},
        {ICSDateValue(at(2024, 3, 2, 8, 0), ItemZone::named("Asia/Tokyo")), newYork, march1},
        {ICSDateValue(march1), tokyo, march1},
        // 02:30 on 10 March does not exist in New York: it is read as 03:30 EDT, 16:30 in Tokyo.
        {ICSDateValue(at(2024, 3, 10, 2, 30), ItemZone::named("America/New_York")), tokyo,
         DayKey(2024, 3, 10)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.day(c.display), c.expected);
    }
}

// A zone named "UTC" differs from the UTC kind although both give the same instant, and a day
// differs from midnight on that day. Equal values must hash alike, but unequal hashes aren't
// demanded, since collisions are legal.
TEST(ICSDateValue, EqualityAndHashingCoverKindAndZone) {
    const ICSDateValue named(at(2024, 3, 1, 9, 0), ItemZone::named("UTC"));
    const ICSDateValue utc(at(2024, 3, 1, 9, 0), ItemZone::utc());
    EXPECT_NE(named, utc);
    EXPECT_NE(ICSDateValue(DayKey(2024, 3, 1)),
              ICSDateValue(at(2024, 3, 1, 0, 0), ItemZone::floating()));
    EXPECT_EQ(std::hash<ICSDateValue>()(named), std::hash<ICSDateValue>()(ICSDateValue(
                                                    at(2024, 3, 1, 9, 0), ItemZone::named("UTC"))));
}

}  // namespace
}  // namespace daybrook
