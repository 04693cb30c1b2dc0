/*
 * Checks an ordered list of time zone identifiers kept next to a home zone. The constructor and
 * fromList filter what they read, dropping unknown and repeated names and keeping five at most.
 * After that, zones joins the list with the home zone, while add, remove and move change the list
 * in place. The home zone is passed in on each call that needs it, so a full list can still have
 * room when the home zone is one of its entries.
 */
#include "days/ZoneList.h"

#include <gtest/gtest.h>

#include "core/CoreTestSupport.h"

namespace daybrook {
namespace {

using Identifiers = std::vector<std::string>;

std::vector<std::string> identifiersOf(const std::vector<Zone>& zones) {
    std::vector<std::string> identifiers;
    for (const Zone& zone : zones) {
        identifiers.push_back(zone.identifier());
    }
    return identifiers;
}

// The order matters: tests slice this list by position, taking the first four, the first five or
// the last five, and name entries such as Europe/London and America/Chicago by hand.
const Identifiers kSevenPlaces = {"Europe/Paris",   "Europe/London",    "America/New_York",
                                  "Asia/Kolkata",   "Australia/Sydney", "Pacific/Auckland",
                                  "America/Chicago"};

TEST(ZoneList, ReadingDropsUnknownAndRepeatedIdentifiers) {
    EXPECT_EQ(ZoneList({"Asia/Tokyo", "Nowhere/City", "Asia/Tokyo", "Europe/Paris"}).identifiers(),
              (Identifiers{"Asia/Tokyo", "Europe/Paris"}));
    // ICU's own fallback zone and an empty text name no place.
    EXPECT_TRUE(ZoneList({"Etc/Unknown", "", " Asia/Tokyo"}).identifiers().empty());
    // The caller's identifier is kept, not ICU's older canonical one.
    EXPECT_EQ(ZoneList({"Asia/Kolkata"}).identifiers(), Identifiers{"Asia/Kolkata"});
}

TEST(ZoneList, ReadingKeepsAtMostFive) {
    EXPECT_EQ(ZoneList(kSevenPlaces).identifiers(),
              Identifiers(kSevenPlaces.begin(), kSevenPlaces.begin() + 5));
    const Identifiers five(kSevenPlaces.begin() + 2, kSevenPlaces.end());
    EXPECT_EQ(ZoneList(five).identifiers(), five);
    // Dropped identifiers do not count against the limit.
    Identifiers padded = {"Nowhere/City", "Europe/Paris", "Europe/Paris"};
    // Of these eight entries six are distinct known zones, so the result still fills five places.
    // Had the limit been applied before filtering, just Europe/Paris, America/New_York and
    // Asia/Kolkata would remain.
    padded.insert(padded.end(), five.begin(), five.end());
    EXPECT_EQ(ZoneList(padded).identifiers().size(), 5u);
}

TEST(ZoneList, ReadsACommaSeparatedList) {
    EXPECT_EQ(ZoneList::fromList(" Asia/Tokyo, ,Europe/Paris\t,,").identifiers(),
              (Identifiers{"Asia/Tokyo", "Europe/Paris"}));
    EXPECT_TRUE(ZoneList::fromList("").identifiers().empty());
    EXPECT_TRUE(ZoneList::fromList(",,,").identifiers().empty());
    // Line breaks are not trimmed: such a piece names no zone.
    EXPECT_TRUE(ZoneList::fromList("Asia/Tokyo\n").identifiers().empty());
}

TEST(ZoneList, ZonesPutTheHomeZoneFirstAndSkipItInTheList) {
    const ZoneList list({"Asia/Tokyo", "Europe/Paris"});
    EXPECT_EQ(identifiersOf(list.zones(zone("Asia/Tokyo"))),
              (Identifiers{"Asia/Tokyo", "Europe/Paris"}));
    EXPECT_TRUE(list.canAdd(zone("Asia/Tokyo")));
    EXPECT_EQ(identifiersOf(list.zones(zone("America/New_York"))),
              (Identifiers{"America/New_York", "Asia/Tokyo", "Europe/Paris"}));
}

TEST(ZoneList, AddRefusesFullHomeListedAndUnknown) {
    const Zone home = zone("Asia/Tokyo");
    // Four zones are listed and the home zone is not among them, so one place is left. After
    // Pacific/Auckland takes it, canAdd turns false and even a known new zone is refused.
    ZoneList list(Identifiers(kSevenPlaces.begin(), kSevenPlaces.begin() + 4));
    const ZoneList four = list;
    for (const char* refused : {"Asia/Tokyo", "Europe/Paris", "Nowhere/City", "", "Etc/Unknown"}) {
        EXPECT_FALSE(list.add(refused, home)) << refused;
        EXPECT_EQ(list, four);
    }
    EXPECT_TRUE(list.add("Pacific/Auckland", home));
    EXPECT_EQ(list.identifiers().back(), "Pacific/Auckland");
    EXPECT_FALSE(list.canAdd(home));
    EXPECT_FALSE(list.add("America/Chicago", home));
    EXPECT_EQ(list.identifiers().size(), 5u);
}

TEST(ZoneList, ListedHomeZoneLeavesRoomForASixthIdentifier) {
    // The device's zone changed to one that was already listed.
    const Zone home = zone("Europe/London");
    ZoneList list(Identifiers(kSevenPlaces.begin(), kSevenPlaces.begin() + 5));
    EXPECT_EQ(list.zones(home).size(), 5u);
    // The limit counts the listed zones other than home: London is home here, so the five entries
    // use four places.
    EXPECT_TRUE(list.canAdd(home));
    EXPECT_TRUE(list.add("America/Chicago", home));
    EXPECT_EQ(list.identifiers().size(), 6u);
    EXPECT_FALSE(list.canAdd(home));
    // Reading has no home zone to leave out of the count, so a list of six that is read back loses
    // its last entry, America/Chicago.
    EXPECT_EQ(ZoneList(list.identifiers()).identifiers(),
              Identifiers(kSevenPlaces.begin(), kSevenPlaces.begin() + 5));
}

TEST(ZoneList, RemoveAndContains) {
    ZoneList list({"Asia/Tokyo", "Europe/Paris"});
    EXPECT_TRUE(list.contains("Europe/Paris"));
    EXPECT_FALSE(list.contains("europe/paris"));
    EXPECT_FALSE(list.remove("Europe/London"));
    EXPECT_TRUE(list.remove("Asia/Tokyo"));
    EXPECT_EQ(list.identifiers(), Identifiers{"Europe/Paris"});
    EXPECT_FALSE(list.remove("Asia/Tokyo"));
}

TEST(ZoneList, MoveActsLikeAListViewDrag) {
    const Identifiers abcd = {"Asia/Tokyo", "Europe/Paris", "Europe/London", "America/Chicago"};
    const std::string& a = abcd[0];
    const std::string& b = abcd[1];
    const std::string& c = abcd[2];
    const std::string& d = abcd[3];
    // The destination is a position in the list before the drag. Chosen positions before it are
    // subtracted when the items are put back: for {0, 2} to 2, b and d remain, the target becomes
    // 2 - 1 = 1, and the result is b, a, c, d.
    struct Case {
        std::set<std::size_t> from;
        std::size_t to;
        Identifiers expected;
    } cases[] = {
        {{0}, 3, {b, c, a, d}},
        {{3}, 0, {d, a, b, c}},
        {{1, 2}, 4, {a, d, b, c}},
        {{0}, 4, {b, c, d, a}},
        {{0}, 0, {a, b, c, d}},
        {{0}, 1, {a, b, c, d}},
        {{0, 2}, 2, {b, a, c, d}},
        {{4, 9}, 0, {a, b, c, d}},
        {{}, 2, {a, b, c, d}},
        // Positions past the end still count against the destination.
        {{1, 7}, 9, {a, c, d, b}},
        {{0, 5, 6}, 2, {b, a, c, d}},
    };
    for (const Case& test : cases) {
        ZoneList list(abcd);
        list.move(test.from, test.to);
        EXPECT_EQ(list.identifiers(), test.expected) << "to " << test.to;
    }
}

}  // namespace
}  // namespace daybrook
