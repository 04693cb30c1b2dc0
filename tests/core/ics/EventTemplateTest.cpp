/*
 * Checks templates, which keep the reusable shape of a calendar item, and the list of recently
 * used ones. A template is taken from an item, made into a new item on a chosen day, and stored as
 * JSON. The recent list puts the newest first, holds at most a fixed number after each recording,
 * and is searched by title. Start times are minutes from midnight and lengths are minutes, for
 * all-day items too.
 */
#include "ics/EventTemplate.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/CoreTestSupport.h"

namespace daybrook {
namespace {


// Minutes count from midnight, so 540 is 09:00, 630 is 10:30 and 1380 is 23:00.
LocalDateTime minuteOn(DayKey day, int minute, int second = 0) {
    return LocalDateTime(day, minute, second);
}

// Every template made here is timed, starts at 09:00 and lasts an hour, so two of them differ just
// in title, location or calendar.
EventTemplate shaped(std::string title, std::string location = "", std::string calendar = "app:a") {
    return EventTemplate(std::move(title), false, 540, 60, std::move(calendar), std::nullopt,
                         std::move(location));
}

TEST(EventTemplate, ShapeOfTimedAndAllDayEvents) {
    const DayKey day(2025, 5, 1);
    const struct {
        ItemTime when;
        std::optional<int64_t> startMinute;
        int64_t duration;
    } cases[] = {
        {ItemTime::timed(minuteOn(day, 540), minuteOn(day, 630), ItemZone::floating()), 540, 90},
        {ItemTime::timed(minuteOn(day, 1380), minuteOn(day.adding(1), 60), ItemZone::named("Asia/Tokyo")), 1380,
         120},
        {ItemTime::timed(minuteOn(day, 540, 30), minuteOn(day, 540, 0), ItemZone::utc()), 540, 0},
        {ItemTime::timed(minuteOn(day, 540), minuteOn(day, 540, 59), ItemZone::floating()), 540, 0},
        {ItemTime::allDay(day, day.adding(2)), std::nullopt, 4320},
    };
    // From 23:00 to 01:00 the next day is 60 + 60 = 120 minutes. An end before the start gives 0,
    // not a negative length, and 59 seconds do not make a minute. The last day of an all-day item
    // counts, so 1 to 3 May is 3 * 1440 = 4320.
    for (const auto& c : cases) {
        const CalendarItem item("Shape", c.when, "Hall", "notes", EventColor("gold"), kNow);
        const EventTemplate shape(item, "app:cal");
        EXPECT_EQ(shape.startMinute, c.startMinute);
        EXPECT_EQ(shape.durationMinutes, c.duration);
        // A missing start minute and the all-day flag must agree.
        EXPECT_EQ(shape.isAllDay, !c.startMinute);
        EXPECT_EQ(shape.color, "gold");
        EXPECT_EQ(shape.location, "Hall");
        EXPECT_EQ(shape.calendarID, "app:cal");
    }
}

TEST(EventTemplate, MakesEventsOfItsShape) {
    const DayKey may10(2025, 5, 10);
    const ItemZone tokyo = ItemZone::named("Asia/Tokyo");
    const struct {
        bool isAllDay;
        std::optional<int64_t> start;
        int64_t duration;
        ItemTime expected;
    } cases[] = {
        {true, std::nullopt, 4320, ItemTime::allDay(may10, {2025, 5, 12})},
        {true, std::nullopt, 1441, ItemTime::allDay(may10, {2025, 5, 11})},
        {true, std::nullopt, 0, ItemTime::allDay(may10, may10)},
        {true, std::nullopt, -5, ItemTime::allDay(may10, may10)},
        {false, std::nullopt, 60, ItemTime::allDay(may10, may10)},
        {false, 1500, 0, ItemTime::timed(minuteOn(may10, 1439), minuteOn(may10, 1439), tokyo)},
        {false, -10, 30, ItemTime::timed(minuteOn(may10, 0), minuteOn(may10, 30), tokyo)},
        {false, 1380, 180, ItemTime::timed(minuteOn(may10, 1380), minuteOn({2025, 5, 11}, 120), tokyo)},
        {false, 600, -30, ItemTime::timed(minuteOn(may10, 600), minuteOn(may10, 600), tokyo)},
        // Lengths past any day a file can hold give no end, never a wrapped-around one.
        {false, 600, (int64_t(1) << 62) + 60,
         ItemTime::timed(minuteOn(may10, 600), minuteOn(may10, 600), tokyo)},
        {false, 600, INT64_MAX, ItemTime::timed(minuteOn(may10, 600), minuteOn(may10, 600), tokyo)},
        {true, std::nullopt, INT64_MAX, ItemTime::allDay(may10, may10)},
    };
    // All-day lengths round up to whole days: 4320 / 1440 is three days, 10 to 12 May, 1441
    // minutes need a second day, and zero or less still gives one. Start minutes are held within
    // the day, so 1500 becomes 1439 and -10 becomes 0. A template that is not all-day but has no
    // start makes an all-day item. From 23:00, 180 minutes end at minute 120 of the next day.
    for (const auto& c : cases) {
        // The colour is given with blanks and a capital to show that the item gets the normalised
        // name.
        const EventTemplate shape("T", c.isAllDay, c.start, c.duration, "app:a", " Tomato ", "");
        const CalendarItem item = shape.makeItem(may10, tokyo, kNow);
        EXPECT_EQ(item.when(), c.expected) << c.duration;
        EXPECT_EQ(item.color(), EventColor("tomato"));
        EXPECT_EQ(item.color()->name(), "tomato");
        EXPECT_EQ(item.created(), kNow);
    }
}

TEST(EventTemplate, JsonLeavesOutAbsentValuesAndRequiresTheRest) {
    const EventTemplate allDay("Trip", true, std::nullopt, 2880, "ek:x", std::nullopt, "");
    const nlohmann::json json = allDay.toJSON();
    EXPECT_FALSE(json.contains("startMinute"));
    EXPECT_FALSE(json.contains("color"));
    EXPECT_EQ(EventTemplate::fromJSON(json), allDay);

    nlohmann::json nullColor = shaped("A").toJSON();
    // A null colour reads like an absent one, and keys the reader does not know are ignored.
    nullColor["color"] = nullptr;
    nullColor["unknown"] = 1;
    EXPECT_EQ(EventTemplate::fromJSON(nullColor), shaped("A"));
    // These keys have no default: without any one of them the template is refused. The start
    // minute and the colour are the ones that may be absent.
    for (const char* key : {"title", "isAllDay", "durationMinutes", "calendarID", "location"}) {
        nlohmann::json missing = shaped("A").toJSON();
        missing.erase(key);
        EXPECT_FALSE(EventTemplate::fromJSON(missing)) << key;
    }
    nlohmann::json wrongType = shaped("A").toJSON();
    // A number given as text is refused, not converted.
    wrongType["durationMinutes"] = "60";
    EXPECT_FALSE(EventTemplate::fromJSON(wrongType));
    wrongType = shaped("A").toJSON();
    // A fractional minute is refused too, not cut to 1.
    wrongType["startMinute"] = 1.5;
    EXPECT_FALSE(EventTemplate::fromJSON(wrongType));
}

TEST(RecentTemplates, RecordingMovesAndReplacesAndLimits) {
    RecentTemplates recent({shaped("One"), shaped("Two"), shaped("Three")});
    // Recording an equal template moves it to the front without adding a second copy, so the size
    // stays 3.
    recent.record(shaped("Three"));
    EXPECT_EQ(recent.items().front(), shaped("Three"));
    EXPECT_EQ(recent.items().size(), 3u);
    // The same title with another location replaces the older "One" and goes to the front; the
    // others keep their order.
    recent.record(shaped("One", "Elsewhere"));
    EXPECT_EQ(recent.items(), (std::vector<EventTemplate>{shaped("One", "Elsewhere"),
                                                          shaped("Three"), shaped("Two")}));
    // With 25 more recordings the list keeps the newest 20, numbers 24 down to 5, and the three
    // earlier templates fall off the end.
    for (int index = 0; index < 25; ++index) {
        recent.record(shaped("Event " + std::to_string(index)));
    }
    EXPECT_EQ(recent.items().size(), RecentTemplates::limit);
    EXPECT_EQ(recent.items().front().title, "Event 24");
    EXPECT_EQ(recent.items().back().title, "Event 5");
    recent.remove(shaped("Event 10"));
    EXPECT_EQ(recent.items().size(), RecentTemplates::limit - 1);
    recent.removeAll();
    EXPECT_TRUE(recent.items().empty());
}

TEST(RecentTemplates, StoredListIsKeptWholeUntilTheNextRecord) {
    std::vector<EventTemplate> many;
    for (int index = 0; index < 25; ++index) {
        many.push_back(shaped("Event " + std::to_string(index)));
    }
    // The constructor cuts a long list to the limit at once, while fromJSON below keeps all 25
    // until something is recorded.
    EXPECT_EQ(RecentTemplates(many).items().size(), 20u);
    nlohmann::json stored = {{"items", nlohmann::json::array()}};
    for (const EventTemplate& item : many) {
        stored["items"].push_back(item.toJSON());
    }
    std::optional<RecentTemplates> read = RecentTemplates::fromJSON(stored);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->items().size(), 25u);
    read->record(shaped("New"));
    EXPECT_EQ(read->items().size(), 20u);
    // One unreadable item makes the whole stored list unreadable; it is not skipped. A missing
    // list of items is refused as well.
    stored["items"][3].erase("title");
    EXPECT_FALSE(RecentTemplates::fromJSON(stored));
    EXPECT_FALSE(RecentTemplates::fromJSON(nlohmann::json::object()));
    EXPECT_EQ(RecentTemplates::fromJSON(RecentTemplates(many).toJSON())->items().size(), 20u);
}

TEST(RecentTemplates, MatchingIgnoresCaseAndWidthButNotAccents) {
    const RecentTemplates recent({shaped("Team Meeting"), shaped("MEETUP"), shaped("Lunch"),
                                  shaped("Café"), shaped("ミーティング")});
    auto titles = [](const std::vector<EventTemplate>& found) {
        std::vector<std::string> result;
        for (const EventTemplate& item : found) {
            result.push_back(item.title);
        }
        return result;
    };
    // A search of blanks alone filters nothing out.
    EXPECT_EQ(recent.matching("  ").size(), 5u);
    EXPECT_EQ(titles(recent.matching("meet")),
              (std::vector<std::string>{"Team Meeting", "MEETUP"}));
    // Full-width letters match their ordinary forms, and the results keep the order of the list.
    EXPECT_EQ(titles(recent.matching("ｍｅｅｔ")),
              (std::vector<std::string>{"Team Meeting", "MEETUP"}));
    EXPECT_EQ(titles(recent.matching("cafe")), std::vector<std::string>{});
    EXPECT_EQ(titles(recent.matching("CAFÉ")), std::vector<std::string>{"Café"});
    // The half-width text has seven characters and the title six, because "ｸﾞ" writes its voicing
    // mark separately. The two match once width is folded and the mark joined to its letter.
    EXPECT_EQ(titles(recent.matching("ﾐｰﾃｨﾝｸﾞ")), std::vector<std::string>{"ミーティング"});
}

}  // namespace
}  // namespace daybrook
