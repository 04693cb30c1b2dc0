/*
 * Holds a calendar as an ICS root plus a list of events. Reading moves the VEVENTs it can place
 * out of the root into masters with their overrides, and leaves a slot (a UID, and a day for an
 * override) where each one stood; writing walks the root in order, fills the slots from the list
 * and appends events that have no slot. Edits change the list first and then bring the root into
 * step: it gains zone definitions the events need, and loses leftover VEVENT copies that the next
 * reading would turn into events. Slots and overrides are matched by UID and recurrence day, not
 * by position, so entries may be inserted into the root freely.
 */
#include "ics/EventCalendar.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include "days/Unicode.h"
#include "days/Uuid.h"
#include "ics/SeriesSplit.h"
#include "ics/ZoneDefinition.h"

namespace daybrook {

namespace {

constexpr std::size_t kIDLengthLimit = 64;
constexpr std::string_view kProductID = "-//Daybrook//Daybrook Calendar//EN";

// Accepts 1 to 64 bytes of ASCII letters, digits, "-" and "_". Emptiness is tested here because
// the character scan finds nothing wrong with an empty text.
bool isValidID(std::string_view text) {
    return !text.empty() && text.size() <= kIDLengthLimit &&
           !EventCalendar::containsInvalidIDCharacter(text);
}

// What a slot or a written event stands for: the event of a UID, or its override of a day.
// The UID is told by the index of the first master that has it, so keys compare as numbers.
struct SlotKey {
    // An index into the calendar's items_, so keys hold only while that list does not change;
    // encoded() builds and drops them within one call.
    std::size_t master = 0;
    // Nothing for the event itself, the day for one of its overrides.
    std::optional<DayKey> recurrence;
    bool operator==(const SlotKey&) const = default;
};

struct SlotKeyHash {
    // Mixes in the day only when there is one, so a master's key hashes by its index alone.
    std::size_t operator()(const SlotKey& key) const noexcept {
        const std::size_t seed = std::hash<std::size_t>()(key.master);
        return key.recurrence ? hashCombined(seed, std::hash<DayKey>()(*key.recurrence)) : seed;
    }
};

using SlotKeys = std::unordered_set<SlotKey, SlotKeyHash>;

// A RECURRENCE-ID that is present but does not parse counts as absent: such an event competes to
// be a master instead of being attached to one.
bool hasReadableRecurrenceID(const CalendarItem& item) {
    const std::optional<ICSProperty> property =
        item.component().property(ICSPropertyName::recurrenceID);
    return property && ICSDateValue::parse(property->value, property->parameters);
}

// The file text is written straight into one string: the same lines, each ended by CR LF,
// as ICSComponent::lines and ICSText::data give, without a list of every line in between.
void appendLine(std::string_view line, std::string& text) {
    text += line;
    text += "\r\n";
}

void appendLines(const std::vector<std::string>& lines, std::string& text) {
    for (const std::string& line : lines) {
        appendLine(line, text);
    }
}

void appendComponent(const ICSComponent& component, std::string& text) {
    component.appendText(text);
}

// Where an entry may be inserted when nothing better is named: before the first entry that
// is not a property, or at the end.
std::size_t firstNonPropertyIndex(const ICSEntries& entries) {
    for (std::size_t index = 0; index < entries.size(); ++index) {
        if (entries[index].kind() != ICSEntry::Kind::property) {
            return index;
        }
    }
    return entries.size();
}

std::optional<ICSProperty> firstTZID(const ICSComponent& component) {
    return component.property("TZID");
}

// Gives an empty text when there is no UID, so two components without one compare as equal here.
std::string uidOfComponent(const ICSComponent& component) {
    const std::optional<ICSProperty> uid = component.property("UID");
    return uid ? trimmedBlanks(uid->value) : std::string();
}

// How each given item is grouped: as a master (at an index of the result), as an override
// of a master, or left out.
struct Placement {
    // Left out is the default, so an item that no pass of placeItems() claims needs no further
    // step: a second event of a UID already taken, an override whose day does not read, or a
    // second override of the same day.
    enum class Kind { master, override, leftOut } kind = Kind::leftOut;
    std::size_t master = 0;
    // Set for overrides only; an override promoted to master carries no day.
    std::optional<DayKey> day;
};

// Takes masters in a first pass and attaches overrides in a second, so an override may stand above
// its master in the file. With items [override of A, A, A again, override of B], the first pass
// takes item 1 and leaves item 2 out; the second attaches item 0 to A and, finding no B, takes
// item 3 as a master. masterSources is then [1, 3]: the source index of each master in result
// order.
std::vector<Placement> placeItems(const std::vector<CalendarItem>& items,
                                  std::vector<std::size_t>& masterSources) {
    std::vector<Placement> placements(items.size());
    ZoneClocks clocks(Zone::gmt());
    // The items outlive the map and stay unchanged here, so their UIDs serve as keys uncopied.
    std::unordered_map<std::string_view, std::size_t> masterOfUID;
    masterOfUID.reserve(items.size());
    masterSources.reserve(items.size());
    // Only the few masters with overrides get a set; most files have none.
    std::unordered_map<std::size_t, std::unordered_set<DayKey>> overrideDays;
    std::vector<bool> isOverride(items.size());
    for (std::size_t index = 0; index < items.size(); ++index) {
        isOverride[index] = hasReadableRecurrenceID(items[index]);
    }
    // The size of masterSources before the push is the new master's index in the result, so the
    // push must come last.
    auto takeMaster = [&](std::size_t index) {
        placements[index] = {Placement::Kind::master, masterSources.size(), std::nullopt};
        masterOfUID.emplace(items[index].uid(), masterSources.size());
        masterSources.push_back(index);
    };
    for (std::size_t index = 0; index < items.size(); ++index) {
        if (!isOverride[index] && !masterOfUID.contains(items[index].uid())) {
            takeMaster(index);
        }
    }
    for (std::size_t index = 0; index < items.size(); ++index) {
        if (!isOverride[index]) {
            continue;
        }
        const auto found = masterOfUID.find(items[index].uid());
        if (found == masterOfUID.end()) {
            // An override without a master stands as an event of its own. Later overrides of the
            // same UID then find it in the map and attach to it.
            takeMaster(index);
            continue;
        }
        const CalendarItem& master = items[masterSources[found->second]];
        const std::optional<DayKey> day = clocks.recurrenceDay(items[index], master);
        // The first override of a day wins. The set is created only once a day has been read,
        // since && stops before the lookup otherwise.
        if (day && overrideDays[found->second].insert(*day).second) {
            placements[index] = {Placement::Kind::override, found->second, day};
        }
    }
    return placements;
}

// The masters in the order taken, each with its overrides attached. When the masters stand
// in the list in the order taken (the usual case), they are gathered in place, so a large
// file's events are not copied into a second list.
std::vector<CalendarItem> assembleMasters(std::vector<CalendarItem> items,
                                          const std::vector<Placement>& placements,
                                          const std::vector<std::size_t>& masterSources) {
    // Overrides are moved out before any master moves, because the indexes in masterSources refer
    // to the list as it was given.
    for (std::size_t index = 0; index < items.size(); ++index) {
        if (placements[index].kind == Placement::Kind::override) {
            CalendarItem& master = items[masterSources[placements[index].master]];
            master.overrides().push_back(std::move(items[index]));
        }
    }
    // The order breaks when a promoted override stands before a real master: with [override of B,
    // A] the sources are [1, 0], and moving in place would overwrite B before it was taken.
    if (!std::is_sorted(masterSources.begin(), masterSources.end())) {
        std::vector<CalendarItem> masters;
        masters.reserve(masterSources.size());
        for (std::size_t source : masterSources) {
            masters.push_back(std::move(items[source]));
        }
        return masters;
    }
    // The sources rise without repeats, so a source never lies before its place, and what is
    // overwritten has been moved already or is not a master. With sources [1, 3], item 1 goes to
    // place 0 and item 3 to place 1. The test avoids moving an item onto itself.
    for (std::size_t place = 0; place < masterSources.size(); ++place) {
        if (masterSources[place] != place) {
            items[place] = std::move(items[masterSources[place]]);
        }
    }
    // Cuts off what is left behind the masters: moved-out shells and items that were left out.
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(masterSources.size()), items.end());
    return items;
}

// Only an item whose zone the database does not know by name, or which carries another
// file's definition, can read differently in the root's definitions.
bool readsInDefinedZone(const CalendarItem& item) {
    const ItemTime::Timed* timed = item.when().timedSpan();
    return timed && timed->zone.kind() == ItemZone::Kind::named &&
           (timed->zone.hasDefinition() || !timed->zone.resolved());
}

}  // namespace

EventCalendar::EventCalendar(const std::string& name, const EventColor& color)
    : id_(makeUuidLowercase()), root_("VCALENDAR"), name_(name), color_(color) {
    const std::string escapedName = ICSText::escape(name);
    // The name is written under both NAME and X-WR-CALNAME, and read() asks for NAME first. The
    // list lives for the whole loop, and the non-const binding lets the values be moved out of it.
    for (auto& [property, value] : std::vector<std::pair<std::string_view, std::string>>{
             {"VERSION", "2.0"},
             {"PRODID", std::string(kProductID)},
             {"CALSCALE", "GREGORIAN"},
             {"X-DAYBROOK-ID", id_},
             {"X-DAYBROOK-VERSION", std::to_string(formatVersion)},
             {"NAME", escapedName},
             {"X-WR-CALNAME", escapedName},
             {"COLOR", color.name()}}) {
        root_.entries.push_back(plainProperty(property, std::move(value)));
    }
}

// Checks the file's shape, version and ID before any event is moved, then reads the events, groups
// them and puts slots in their places. The version comes before the ID so that a file of a later
// format is reported as newer even if its ID would not pass here.
EventCalendarLoad EventCalendar::read(std::string_view bytes,
                                      const std::optional<std::string>& expectedID) {
    // Every event is read into an item at once.
    auto parsed = ICSComponent::parse(bytes, ICSNestedComponents::readNow);
    // The calendar keeps a single root and writes only that back, so a file with dropped lines or
    // a second top-level component is refused rather than stored with a loss.
    if (!parsed || parsed->droppedLines != 0 || parsed->components.size() != 1 ||
        parsed->components.front().name != "VCALENDAR") {
        return EventCalendarLoad::unreadable();
    }
    EventCalendar calendar;
    calendar.root_ = std::move(parsed->components.front());
    ICSComponent& root = calendar.root_;

    if (const std::optional<ICSProperty> version = root.property("X-DAYBROOK-VERSION")) {
        // Texts such as "0", "-1" or "abc" make the file unreadable; a number up to formatVersion
        // is accepted.
        const std::optional<int64_t> number = readSignedDecimal(trimmedBlanks(version->value));
        if (!number || *number <= 0) {
            return EventCalendarLoad::unreadable();
        }
        if (*number > formatVersion) {
            return EventCalendarLoad::newer(*number);
        }
    } else {
        // A file without a version is taken as the current format and marked so, which changes the
        // root even if nobody edits the calendar.
        root.setProperties({plainProperty("X-DAYBROOK-VERSION", std::to_string(formatVersion))},
                           "X-DAYBROOK-VERSION");
    }

    if (const std::optional<ICSProperty> id = root.property("X-DAYBROOK-ID")) {
        calendar.id_ = trimmedBlanks(id->value);
        // An ID that is present but invalid refuses the file; it is not replaced by the expected
        // one, which serves only when the property is missing.
        if (!isValidID(calendar.id_)) {
            return EventCalendarLoad::unreadable();
        }
    } else {
        calendar.id_ = expectedID && isValidID(*expectedID) ? *expectedID : makeUuidLowercase();
        root.setProperties({plainProperty("X-DAYBROOK-ID", calendar.id_)}, "X-DAYBROOK-ID");
    }

    // Gathered before the events are read, so an event may stand above the VTIMEZONE it refers to.
    const DefinedZones fileZones = DefinedZones::ofCalendar(root);
    std::vector<CalendarItem> items;
    // Runs parallel to items and tells which root entry each item came from.
    std::vector<std::size_t> entryOfItem;
    SharedTextPool texts;
    items.reserve(root.entries.size());
    entryOfItem.reserve(root.entries.size());
    for (std::size_t index = 0; index < root.entries.size(); ++index) {
        ICSComponent* component = root.entries.component(index);
        if (!component || component->name != "VEVENT") {
            continue;
        }
        // An event whose time does not read stays in the root as it is.
        const std::optional<ItemTime> when = CalendarItem::itemTime(component->entries, fileZones);
        if (!when) {
            continue;
        }
        // This leaves a moved-from component in the root. The loop after the grouping must visit
        // every item, since it either puts the component back or replaces the entry with a slot.
        items.push_back(CalendarItem::read(std::move(*component), *when, &texts));
        entryOfItem.push_back(index);
    }
    std::vector<std::size_t> masterSources;
    const std::vector<Placement> placements = placeItems(items, masterSources);
    for (std::size_t index = 0; index < items.size(); ++index) {
        const std::size_t entry = entryOfItem[index];
        const Placement& placement = placements[index];
        if (placement.kind == Placement::Kind::leftOut) {
            // Kept in the root as it was: it had a UID, so reading it changed nothing.
            *root.entries.component(entry) = items[index].component();
        } else {
            // The UID and day are taken here, before assembleMasters() moves the items away. A
            // promoted override gets a slot without a day, as its key in encoded() will have none
            // either.
            root.entries.replace(entry, ICSSlot{items[index].sharedUID(), placement.day});
        }
    }
    // The events left the root for their slots: what they leave behind is as large as they
    // were, and the calendar is kept for as long as the program runs.
    root.entries.compact();
    calendar.items_ = assembleMasters(std::move(items), placements, masterSources);

    std::optional<ICSProperty> name = root.property("NAME");
    // X-WR-CALNAME counts only when there is no NAME at all; a NAME with an empty value still
    // wins.
    if (!name) {
        name = root.property("X-WR-CALNAME");
    }
    calendar.name_ = name ? ICSText::unescape(name->value) : std::string();
    calendar.color_ = calendarColor(root.entries).value_or(EventColor::defaultCalendar());
    return EventCalendarLoad::ok(std::move(calendar));
}

// The slots run parallel to the items as given, so they must be filled before the items are moved
// into masters. A left-out item keeps its default slot and is missing from the masters.
EventCalendar::Grouping EventCalendar::groupItems(std::vector<CalendarItem> items) {
    std::vector<std::size_t> masterSources;
    const std::vector<Placement> placements = placeItems(items, masterSources);
    Grouping grouping;
    grouping.slots.resize(items.size());
    for (std::size_t index = 0; index < items.size(); ++index) {
        if (placements[index].kind != Placement::Kind::leftOut) {
            grouping.slots[index] = ICSSlot{items[index].sharedUID(), placements[index].day};
        }
    }
    grouping.masters = assembleMasters(std::move(items), placements, masterSources);
    return grouping;
}

// The same grouping for callers that need no slots; left-out items are dropped.
std::vector<CalendarItem> EventCalendar::groupMasters(std::vector<CalendarItem> items) {
    std::vector<std::size_t> masterSources;
    const std::vector<Placement> placements = placeItems(items, masterSources);
    return assembleMasters(std::move(items), placements, masterSources);
}

// Remembers the first COLOR and the first X-APPLE-CALENDAR-COLOR, whatever their order. The second
// is used when COLOR is missing or does not read; further properties of the same name are not
// tried.
std::optional<EventColor> EventCalendar::calendarColor(const ICSEntries& entries) {
    std::optional<ICSProperty> color;
    std::optional<ICSProperty> appleColor;
    for (const ICSEntryRef entry : entries) {
        if (!color && entry.isProperty("COLOR")) {
            color = entry.property();
        } else if (!appleColor && entry.isProperty("X-APPLE-CALENDAR-COLOR")) {
            appleColor = entry.property();
        }
    }
    if (color) {
        if (auto read = EventColor::fromPropertyValue(color->value)) {
            return read;
        }
    }
    if (appleColor) {
        return EventColor::fromPropertyValue(appleColor->value);
    }
    return std::nullopt;
}

// Compares plain ASCII ranges, so the result does not depend on the locale and the bytes of
// non-ASCII UTF-8 characters count as invalid.
bool EventCalendar::containsInvalidIDCharacter(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        const bool digit = c >= '0' && c <= '9';
        return !letter && !digit && c != '-' && c != '_';
    });
}

// Gives events and slots comparable keys, then writes the root in order and records each event key
// in `written`, so that no key goes out twice. Say the root has slots for A and for A on day 5,
// and A has overrides for days 5 and 6. The slot of A writes A and then day 6, which has no slot;
// day 5 waits for its own slot, and the final loop finds nothing left.
std::string EventCalendar::encoded() const {
    std::unordered_map<std::string_view, std::size_t> masterOfUID;
    masterOfUID.reserve(items_.size());
    std::vector<std::size_t> firstWithUID(items_.size());
    for (std::size_t index = 0; index < items_.size(); ++index) {
        // emplace() leaves an existing entry alone and returns it, so UIDs [a, b, a] give [0, 1,
        // 0]: items that share a UID share one master key.
        firstWithUID[index] = masterOfUID.emplace(items_[index].uid(), index).first->second;
    }
    // Each override's key, computed once: an override without a readable RECURRENCE-ID has
    // the key of its master, which is always written first, so it is never written.
    ZoneClocks clocks(Zone::gmt());
    // Runs parallel to each item's overrides, so a position in the keys is also the position of
    // the override.
    std::vector<std::vector<SlotKey>> overrideKeys(items_.size());
    std::unordered_map<SlotKey, const CalendarItem*, SlotKeyHash> overrideOfKey;
    for (std::size_t index = 0; index < items_.size(); ++index) {
        const CalendarItem& item = items_[index];
        for (const CalendarItem& override : item.overrides()) {
            overrideKeys[index].push_back(
                SlotKey{firstWithUID[index], clocks.recurrenceDay(override, item)});
            overrideOfKey.emplace(overrideKeys[index].back(), &override);
        }
    }
    std::vector<std::optional<SlotKey>> slotKeys(root_.entries.size());
    SlotKeys slotted;
    for (std::size_t index = 0; index < root_.entries.size(); ++index) {
        const ICSSlot* slot = root_.entries[index].slot();
        // A slot whose event is no longer in the list gets no key and writes nothing.
        const auto found = slot ? masterOfUID.find(slot->uid) : masterOfUID.end();
        if (found != masterOfUID.end()) {
            slotKeys[index] = SlotKey{found->second, slot->recurrence};
            slotted.insert(*slotKeys[index]);
        }
    }

    std::string text;
    text.reserve(root_.entries.sourceSize() + 4096);
    SlotKeys written;
    written.reserve(items_.size());
    // With passOverSlotted, overrides that have a slot of their own are held back for it; the
    // final loop passes false to write whatever remains. Must run after the master's key is in
    // `written`, since that is what stops overrides sharing the master's key.
    auto writeOverrides = [&](std::size_t master, bool passOverSlotted) {
        const std::vector<SlotKey>& keys = overrideKeys[master];
        for (std::size_t index = 0; index < keys.size(); ++index) {
            const SlotKey& key = keys[index];
            if (written.contains(key) || (passOverSlotted && slotted.contains(key))) {
                continue;
            }
            written.insert(key);
            appendComponent(items_[master].overrides()[index].component(), text);
        }
    };

    if (root_.beginRaw) {
        appendLines(*root_.beginRaw, text);
    } else {
        appendLine("BEGIN:" + root_.name, text);
    }
    for (std::size_t index = 0; index < root_.entries.size(); ++index) {
        const ICSEntryRef entry = root_.entries[index];
        if (const ICSComponent* component = entry.component()) {
            appendComponent(*component, text);
        } else if (entry.kind() == ICSEntry::Kind::property) {
            root_.entries.appendEntryText(index, text);
        } else if (slotKeys[index]) {
            const SlotKey& key = *slotKeys[index];
            if (!key.recurrence) {
                // A second slot for the same event writes nothing, as its key is already taken.
                if (written.insert(key).second) {
                    appendComponent(items_[key.master].component(), text);
                    writeOverrides(key.master, true);
                }
                continue;
            }
            // An override's slot may come before its master's: the override is written here, and
            // the master's slot then passes over it. A slot whose override has been removed finds
            // nothing and leaves no trace in the text.
            const auto override = overrideOfKey.find(key);
            if (override != overrideOfKey.end() && written.insert(key).second) {
                appendComponent(override->second->component(), text);
            }
        }
    }
    // Events added since the reading have no slot and come last, in list order, each followed by
    // its overrides.
    for (std::size_t index = 0; index < items_.size(); ++index) {
        if (written.insert(SlotKey{firstWithUID[index], std::nullopt}).second) {
            appendComponent(items_[index].component(), text);
        }
        writeOverrides(index, false);
    }
    if (root_.endRaw) {
        appendLines(*root_.endRaw, text);
    } else {
        appendLine("END:" + root_.name, text);
    }
    return text;
}

void EventCalendar::setName(const std::string& name) {
    // Returning early also leaves the root's name properties as the file had them, even where the
    // two differ.
    if (name == name_) {
        return;
    }
    name_ = name;
    const std::string escaped = ICSText::escape(name);
    root_.setProperties({plainProperty("NAME", escaped)}, "NAME");
    root_.setProperties({plainProperty("X-WR-CALNAME", escaped)}, "X-WR-CALNAME");
}

void EventCalendar::setColor(const EventColor& color) {
    if (color == color_) {
        return;
    }
    color_ = color;
    // Only COLOR is rewritten. An X-APPLE-CALENDAR-COLOR may stay with its old value, because
    // calendarColor() looks at COLOR first.
    root_.setProperties({plainProperty("COLOR", color.name())}, "COLOR");
}

// Counts events that repeat in a way rule() cannot express as one readable rule. Their overrides
// are not looked at.
int64_t EventCalendar::unsupportedCount() const {
    return std::count_if(items_.begin(), items_.end(), [](const CalendarItem& item) {
        return item.isRecurring() && !item.rule();
    });
}

// Walks the list and gives the first match. The pointer leads into items_, so adding or erasing an
// event may invalidate it.
const CalendarItem* EventCalendar::item(std::string_view uid) const {
    for (const CalendarItem& item : items_) {
        if (item.uid() == uid) {
            return &item;
        }
    }
    return nullptr;
}

// The calendar is not const here, so the cast only takes off the const that item() put on.
CalendarItem* EventCalendar::mutableItem(std::string_view uid) {
    return const_cast<CalendarItem*>(item(uid));
}

// Works in an order that matters: the item's own definitions go into the root first, so that the
// next step finds them as known instead of making new ones, and only then are the item's times
// read against the root. A TZID the root already defines keeps the root's definition. Must run
// before the item is stored, as it changes the item.
void EventCalendar::adoptZoneDefinitions(CalendarItem& item) {
    // One set of places serves both steps; insertZoneDefinition() keeps it current.
    ZonePlaces zones = definedZones();
    for (const ICSComponent& definition : item.zoneDefinitions()) {
        const std::optional<ICSProperty> tzid = firstTZID(definition);
        // Under a name the zone database knows the database's rules hold, and its definition
        // is written below.
        if (tzid && !zones.known.contains(tzid->value) && !ItemZone::timeZone(tzid->value)) {
            insertZoneDefinition(definition, tzid->value, zones);
        }
    }
    // The root holds the definitions from here on, so the item need not carry them.
    item.setZoneDefinitions({});
    defineNamedZones(item, zones);
    if (readsInDefinedZone(item)) {
        item.useDefinedZones(DefinedZones::ofCalendar(root_));
    }
}

void EventCalendar::defineNamedZones(const CalendarItem& item) {
    ZonePlaces zones = definedZones();
    defineNamedZones(item, zones);
}

// Goes through the zones the item names, each with the earliest instant it is needed for. A
// definition already in the root is made to reach back that far; otherwise one is made, and where
// none can be made the root stays as it is.
void EventCalendar::defineNamedZones(const CalendarItem& item, ZonePlaces& zones) {
    for (const auto& [tzid, earliest] : ZoneDefinition::namedZones(item)) {
        if (const auto known = zones.known.find(tzid); known != zones.known.end()) {
            extendZoneDefinition(tzid, known->second, earliest);
        } else if (const std::optional<ICSComponent> definition =
                       ZoneDefinition::make(tzid, earliest)) {
            insertZoneDefinition(*definition, tzid, zones);
        }
    }
}

void EventCalendar::extendZoneDefinition(const std::string& tzid, std::size_t place, Instant from) {
    ICSComponent* definition = root_.entries.component(place);
    if (!definition) {
        return;
    }
    // Passed as a function, so the walk over the calendar's events happens only if extended() asks
    // for it.
    const auto earliestInCalendar = [this, &tzid, from] {
        // Starts from the given instant because the item that needs it may not be in items_ yet:
        // upsert() and merge() adopt zones before they store.
        Instant earliest = from;
        for (const CalendarItem& item : items_) {
            const std::map<std::string, Instant> zones = ZoneDefinition::namedZones(item);
            if (const auto found = zones.find(tzid); found != zones.end()) {
                earliest = std::min(earliest, found->second);
            }
        }
        return earliest;
    };
    if (std::optional<ICSComponent> extended =
            ZoneDefinition::extended(*definition, tzid, from, earliestInCalendar)) {
        *definition = std::move(*extended);
    }
}

EventCalendar::ZonePlaces EventCalendar::definedZones() const {
    ZonePlaces zones;
    for (std::size_t index = 0; index < root_.entries.size(); ++index) {
        const ICSComponent* component = root_.entries[index].component();
        if (component && component->name == "VTIMEZONE") {
            // Set even for a definition without a TZID, so new ones still go after it.
            zones.lastDefinition = index;
            if (const std::optional<ICSProperty> tzid = firstTZID(*component)) {
                // emplace() keeps the first definition of a TZID, the same choice DefinedZones
                // makes.
                zones.known.emplace(tzid->value, index);
            }
        }
    }
    return zones;
}

// After the last definition, or before the first component where there is none yet.
void EventCalendar::insertZoneDefinition(const ICSComponent& definition, const std::string& tzid,
                                         ZonePlaces& zones) {
    // With five properties at 0 to 4 and no definition yet, the first goes to index 5 and the next
    // to 6. Slots behind them shift, which does no harm because they are found by UID.
    const std::size_t at =
        zones.lastDefinition ? *zones.lastDefinition + 1 : firstNonPropertyIndex(root_.entries);
    // Every definition stands before the new one, so the places known stay where they are.
    root_.entries.insert(at, ICSEntry(definition));
    zones.lastDefinition = at;
    zones.known.emplace(tzid, at);
}

// Stores an edited or new event under its UID. Zones are adopted first, while the item can still
// change, and leftover copies are checked last, since that check compares them with the overrides
// just stored.
void EventCalendar::upsert(CalendarItem item, Instant now) {
    adoptZoneDefinitions(item);
    item.setLastModified(now);
    item.setStamp(now);
    // Copied because the item is moved away before the UID is used again.
    const std::string uid = item.uid();
    if (CalendarItem* stored = mutableItem(uid)) {
        const int64_t sequence = stored->sequence();
        // The stored sequence decides, not the one the item came with: over a stored 4 the item
        // becomes 5. At the largest value it stays there, as adding one would overflow. A new
        // event keeps its own sequence.
        item.setSequence(sequence < std::numeric_limits<int64_t>::max() ? sequence + 1 : sequence);
        *stored = std::move(item);
    } else {
        items_.push_back(std::move(item));
    }
    dropOrphanedCopies(uid);
}

void EventCalendar::remove(std::string_view uid) {
    // Copied because the caller's view may point into the very item erased below.
    const std::string removed(uid);
    if (!item(removed)) {
        return;
    }
    std::erase_if(items_, [&](const CalendarItem& item) { return item.uid() == removed; });
    // Takes the slots of the event and of its overrides alike, as both carry the UID.
    root_.entries.eraseIf([&](const ICSEntryRef entry) {
        const ICSSlot* slot = entry.slot();
        return slot && slot->uid == removed;
    });
    dropOrphanedCopies(removed);
}

// Adds events with unknown UIDs and replaces a stored one only when the incoming sequence is
// higher, or equal with a later modification time. Unlike upsert(), it keeps the sequence and
// stamps as given.
EventCalendar::MergeCounts EventCalendar::merge(std::vector<CalendarItem> items) {
    // Lists the UIDs that still have VEVENT copies in the root, so that a replacement pays for
    // parsing those copies only where there are some.
    std::unordered_set<std::string> copiedUIDs;
    for (const ICSEntryRef entry : root_.entries) {
        const ICSComponent* component = entry.component();
        if (component && component->name == "VEVENT") {
            copiedUIDs.insert(uidOfComponent(*component));
        }
    }
    std::unordered_map<std::string, std::size_t> indexOfUID;
    for (std::size_t index = 0; index < items_.size(); ++index) {
        indexOfUID.emplace(items_[index].uid(), index);
    }
    MergeCounts counts;
    for (CalendarItem& item : items) {
        const auto found = indexOfUID.find(item.uid());
        if (found == indexOfUID.end()) {
            adoptZoneDefinitions(item);
            // The size before the push is the new item's index. Recording it lets a later item of
            // the same merge compete with this one instead of being added twice.
            indexOfUID.emplace(item.uid(), items_.size());
            items_.push_back(std::move(item));
            ++counts.added;
            continue;
        }
        CalendarItem& stored = items_[found->second];
        // A missing modification time counts as the earliest possible, so it loses to a dated one;
        // when both are missing, the stored event stays.
        const Instant earliest = std::numeric_limits<Instant>::lowest();
        const bool wins =
            item.sequence() > stored.sequence() ||
            (item.sequence() == stored.sequence() &&
             item.lastModified().value_or(earliest) > stored.lastModified().value_or(earliest));
        if (!wins) {
            continue;
        }
        // Changes the root and the incoming item but not items_, so the reference to the stored
        // event remains valid.
        adoptZoneDefinitions(item);
        const std::string uid = item.uid();
        stored = std::move(item);
        ++counts.replaced;
        if (copiedUIDs.contains(uid)) {
            dropOrphanedCopies(uid);
        }
    }
    return counts;
}

// Drops those VEVENT copies in the root that would turn into events at the next reading. Suppose a
// file had two overrides for day 5: the first was attached and the second stayed in the root. Once
// the attached one is deleted, the second would take its place. Must therefore run after the
// change to the list, as it judges by the overrides that are left.
void EventCalendar::dropOrphanedCopies(std::string_view uid) {
    const CalendarItem* master = item(uid);
    std::unordered_set<DayKey> liveDays;
    if (master) {
        for (const CalendarItem& override : master->overrides()) {
            if (auto day = override.recurrenceDay(master)) {
                liveDays.insert(*day);
            }
        }
    }
    auto comesBack = [&](const ICSEntryRef entry) {
        const ICSComponent* component = entry.component();
        if (!component || component->name != "VEVENT" || uidOfComponent(*component) != uid) {
            return false;
        }
        const std::optional<CalendarItem> copy = CalendarItem::read(*component);
        if (!copy) {
            return false;  // it has no readable start, so it never becomes an event
        }
        if (!hasReadableRecurrenceID(*copy)) {
            // A copy that is no override matters only when the event itself is gone and the UID is
            // free for it to take.
            return master == nullptr;
        }
        if (!master) {
            return true;
        }
        const std::optional<DayKey> day = copy->recurrenceDay(master);
        // A copy whose day does not read is kept: placeItems() would leave it out again while the
        // master is there.
        return day && !liveDays.contains(*day);
    };
    root_.entries.eraseIf(comesBack);
}

// Compares the events and the root's other entries in order, but not the slots. Calendars that
// differ only in where their events stand in the file are therefore equal.
bool EventCalendar::operator==(const EventCalendar& other) const {
    if (id_ != other.id_ || name_ != other.name_ || color_ != other.color_ ||
        items_ != other.items_) {
        return false;
    }
    auto withoutSlots = [](const ICSComponent& root) {
        std::vector<ICSEntryRef> entries;
        for (const ICSEntryRef entry : root.entries) {
            if (entry.kind() != ICSEntry::Kind::slot) {
                entries.push_back(entry);
            }
        }
        return entries;
    };
    const auto mine = withoutSlots(root_);
    const auto theirs = withoutSlots(other.root_);
    return mine == theirs;
}

namespace {

// Keeps properties of one name together; without any, the new one goes behind the leading
// properties and before the first sub-component.
void insertAfterLastProperty(ICSComponent& component, std::string_view name, ICSProperty property) {
    ICSEntries& entries = component.entries;
    std::optional<std::size_t> last;
    for (std::size_t index = 0; index < entries.size(); ++index) {
        if (entries[index].isProperty(name)) {
            last = index;
        }
    }
    const std::size_t at = last ? *last + 1 : firstNonPropertyIndex(entries);
    entries.insert(at, ICSEntry(std::move(property)));
}

// Falls back to the same place as the function above when there is no property of that name.
void insertAfterFirst(ICSComponent& component, std::string_view name, ICSProperty property) {
    ICSEntries& entries = component.entries;
    std::size_t at = firstNonPropertyIndex(entries);
    for (std::size_t index = 0; index < entries.size(); ++index) {
        if (entries[index].isProperty(name)) {
            at = index + 1;
            break;
        }
    }
    entries.insert(at, ICSEntry(std::move(property)));
}

// The test receives nothing for an override whose day does not read, so it has to decide about
// that case too.
void removeOverridesWhere(CalendarItem& master,
                          const std::function<bool(const std::optional<DayKey>&)>& test) {
    std::erase_if(master.overrides(), [&](const CalendarItem& override) {
        return test(override.recurrenceDay(&master));
    });
}

// Rewrites the EXDATE properties so that only wanted days stay. A property may list several
// values: with days 5 and 12 and a test for days before 10, only the value for day 5 remains. A
// value that does not parse is kept, because its day cannot be judged.
void keepExceptions(CalendarItem& item, const std::optional<Zone>& zone,
                    const std::function<bool(const DayKey&)>& keeps) {
    ICSEntries& entries = item.componentForUncachedEdits().entries;
    // The index moves on only where the entry stays; after an erase, the next entry has slipped
    // into the same place.
    for (std::size_t index = 0; index < entries.size();) {
        if (!entries[index].isProperty("EXDATE")) {
            ++index;
            continue;
        }
        const std::optional<ICSProperty> property = entries[index].property();
        const std::vector<std::string_view> pieces = nonEmptyPieces(property->value, ',');
        std::string kept;
        std::size_t keptCount = 0;
        for (std::string_view piece : pieces) {
            const auto value = ICSDateValue::parse(piece, property->parameters);
            if (!value || keeps(value->day(zone))) {
                kept += (keptCount++ == 0 ? "" : ",");
                kept += piece;
            }
        }
        // Nothing was dropped, so the property stays exactly as written. Testing this first also
        // spares an EXDATE without values, where both counts are zero.
        if (keptCount == pieces.size()) {
            ++index;
        } else if (keptCount == 0) {
            entries.erase(index);
        } else {
            entries.replace(index,
                            ICSProperty(property->name, property->parameters, std::move(kept)));
            ++index;
        }
    }
}

}  // namespace

// Takes one day out of a series by adding an EXDATE and dropping the override of that day. An
// event that does not repeat is removed whole.
void EventCalendar::removeOccurrence(const std::string& uid, const DayKey& recurrenceDay,
                                     Instant now) {
    CalendarItem* master = mutableItem(uid);
    if (!master) {
        return;
    }
    if (!master->isRecurring()) {
        remove(uid);
        return;
    }
    insertAfterLastProperty(master->componentForUncachedEdits(), "EXDATE",
                            occurrenceValue(*master, recurrenceDay).property("EXDATE"));
    // An override whose day does not read never equals the given day, so it stays.
    removeOverridesWhere(*master,
                         [&](const std::optional<DayKey>& day) { return day == recurrenceDay; });
    touchItem(*master, now);
    defineNamedZones(*master);
    // Needed after the override is gone, or a leftover copy for the same day would replace it at
    // the next reading.
    dropOrphanedCopies(uid);
}

// Stores the edit of one day as an override of the series. An existing override of that day is
// reused, so properties the program does not know survive; otherwise one is built from the master.
// An event that does not repeat is replaced whole under its old UID.
void EventCalendar::updateOccurrence(const std::string& uid, const DayKey& recurrenceDay,
                                     const CalendarItem& edited, Instant now) {
    CalendarItem* master = mutableItem(uid);
    if (!master) {
        return;
    }
    if (!master->isRecurring()) {
        CalendarItem replacement = edited;
        replacement.setUID(master->uid());
        replacement.overrides().clear();
        upsert(std::move(replacement), now);
        return;
    }
    std::optional<CalendarItem> changed;
    std::vector<CalendarItem>& overrides = master->overrides();
    for (auto at = overrides.begin(); at != overrides.end(); ++at) {
        if (at->recurrenceDay(master) == recurrenceDay) {
            // Lifted out of the list, changed below and appended again, so an edited override
            // moves to the end. The loop must stop here because erase() invalidates the iterator.
            changed = std::move(*at);
            overrides.erase(at);
            if (changed->sequence() < std::numeric_limits<int64_t>::max()) {
                changed->setSequence(changed->sequence() + 1);
            }
            break;
        }
    }
    if (!changed) {
        ICSComponent component = master->component();
        // The copy stands for a single day, so it must not repeat by itself; what it replaces is
        // told by the RECURRENCE-ID inserted next.
        for (std::string_view name : {"RRULE", "RDATE", "EXRULE", "EXDATE", "RECURRENCE-ID"}) {
            component.setProperties({}, name);
        }
        insertAfterFirst(component, "UID",
                         occurrenceValue(*master, recurrenceDay).property("RECURRENCE-ID"));
        changed = CalendarItem::read(std::move(component));
        if (!changed) {
            // Reached only when no override was found, so the series is still unchanged at this
            // point.
            return;
        }
    }
    changed->setTitle(edited.title());
    // If the edit kept the series' own time, that time is moved to this occurrence's day; a time
    // the user changed is taken as given. Renaming day 15 of a series that began on day 1 thus
    // leaves the occurrence on day 15.
    changed->setWhen(master->movedWhen(edited.when(), recurrenceDay));
    changed->setLocation(edited.location());
    changed->setNotes(edited.notes());
    changed->setColor(edited.color());
    // Only the override is stamped; the master keeps its stamps and sequence.
    changed->setLastModified(now);
    changed->setStamp(now);
    master->overrides().push_back(std::move(*changed));
    defineNamedZones(*master);
}

void EventCalendar::endSeries(const std::string& uid, const DayKey& before, Instant now) {
    const CalendarItem* master = item(uid);
    if (!master) {
        return;
    }
    // The shortened series is built in full before replaceSeries() touches the list the master
    // lives in. It may come back as nothing, and the event is then removed.
    replaceSeries(uid, SeriesSplit::endedBefore(*master, before, now));
}

// Ends the series before the day and stores the rest as a new event, whose UID is returned. When
// the event is missing or does not repeat, the edit is stored whole under the given UID and that
// UID comes back.
std::string EventCalendar::splitSeries(const std::string& uid, const DayKey& from,
                                       CalendarItem edited, Instant now) {
    const CalendarItem* found = item(uid);
    if (!found || !found->isRecurring()) {
        edited.setUID(uid);
        upsert(std::move(edited), now);
        return uid;
    }
    SeriesSplit parts = SeriesSplit::of(*found, from, edited, now);
    // After this call the pointer to the old series must not be used, since the event may have
    // been erased; both parts were made beforehand.
    replaceSeries(uid, std::move(parts.earlier));
    const std::string newUID = parts.later.uid();
    upsert(std::move(parts.later), now);
    return newUID;
}

// No series means that nothing is left of it, so the event goes. Otherwise an event with the UID
// must exist, as the result of the lookup is used unchecked; both callers have found it before.
void EventCalendar::replaceSeries(const std::string& uid, std::optional<CalendarItem> series) {
    if (!series) {
        remove(uid);
        return;
    }
    CalendarItem* master = mutableItem(uid);
    *master = std::move(*series);
    defineNamedZones(*master);
    // The shortened series may have lost overrides, and leftover copies for those days would
    // otherwise return.
    dropOrphanedCopies(uid);
}

// Counts the days the rule alone gives from the start up to the day before `before`; exceptions
// are not subtracted. An endless daily rule from day 1 with `before` on day 4 covers days 1 to 3
// and gives 3.
int64_t EventCalendar::occurrenceCount(const CalendarItem& item, const RecurrenceRule& rule,
                                       const DayKey& before) {
    const DayKey first = item.when().firstDay();
    // Also keeps the window below from ending before it begins.
    if (first >= before) {
        return 0;
    }
    const RecurrenceRule::Window window{first, before.adding(-1)};
    return static_cast<int64_t>(
        rule.days(first, window, std::numeric_limits<int64_t>::max()).size());
}

// Turns "FREQ=WEEKLY;COUNT=5;BYDAY=MO" into "FREQ=WEEKLY;BYDAY=MO". Names are compared without
// regard to case or surrounding blanks, but the parts that stay are copied as written; empty parts
// between semicolons disappear.
std::string EventCalendar::ruleTextWithoutEnd(std::string_view text) {
    std::string result;
    for (std::string_view part : nonEmptyPieces(text, ';')) {
        std::string key;
        // Runs at most once, to take the text before the first "=". A part that has none is its
        // own key.
        for (std::string_view piece : nonEmptyPieces(part, '=')) {
            key = uppercased(trimmedBlanks(piece));
            break;
        }
        if (key == "COUNT" || key == "UNTIL") {
            continue;
        }
        if (!result.empty()) {
            result += ';';
        }
        result += part;
    }
    return result;
}

// Removes the old end first, because a rule may not hold both COUNT and UNTIL. The example above
// with a count of 3 becomes "FREQ=WEEKLY;BYDAY=MO;COUNT=3".
std::string EventCalendar::ruleText(std::string_view text, int64_t count) {
    return ruleTextWithoutEnd(text) + ";COUNT=" + std::to_string(count);
}

// Complements keepExceptionsFrom(): an exception on the day itself belongs to the later part, so a
// readable one falls to exactly one side of a split. Values that do not read stay on both.
void EventCalendar::keepExceptionsBefore(const DayKey& day, const std::optional<Zone>& zone,
                                         CalendarItem& item) {
    keepExceptions(item, zone, [&](const DayKey& exception) { return exception < day; });
}

void EventCalendar::keepExceptionsFrom(const DayKey& day, const std::optional<Zone>& zone,
                                       CalendarItem& item) {
    keepExceptions(item, zone, [&](const DayKey& exception) { return exception >= day; });
}

// Gives nothing both for a calendar that loaded and for an unreadable file, so it cannot tell
// those two apart.
std::optional<int64_t> EventCalendarLoad::newerVersion() const {
    if (const Newer* newer = std::get_if<Newer>(&value_)) {
        return newer->version;
    }
    return std::nullopt;
}

}  // namespace daybrook
