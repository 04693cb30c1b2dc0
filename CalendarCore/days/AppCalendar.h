#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "days/DayKey.h"
#include "days/JSONValue.h"
#include "days/Result.h"

namespace daybrook {

// An inclusive range of days.
struct DayRange {
    DayKey from;
    DayKey through;

    bool operator==(const DayRange&) const = default;
};

// What a calendar's entries do to their days. An effect this version does not know is kept
// as its text and written back as it was.
class DayEffect {
public:
    enum class Kind { off, none, other };

    static DayEffect off() { return DayEffect(Kind::off, {}); }
    static DayEffect none() { return DayEffect(Kind::none, {}); }
    static DayEffect other(std::string text) { return DayEffect(Kind::other, std::move(text)); }
    // "off" and "none", compared exactly; any other text is kept as other.
    static DayEffect fromText(std::string text);

    Kind kind() const { return kind_; }
    std::string text() const;

    bool operator==(const DayEffect&) const = default;

private:
    DayEffect(Kind kind, std::string otherText) : kind_(kind), otherText_(std::move(otherText)) {}

    Kind kind_;
    std::string otherText_;
};

// When an entry applies: an inclusive range of days, or a rule this version cannot read,
// kept as it was read.
class DayRule {
public:
    static DayRule days(DayKey from, DayKey through) { return DayRule(DayRange{from, through}); }
    static DayRule unknown(JSONValue value) { return DayRule(std::move(value)); }
    // Never fails: whatever is no valid range of at most spanLimit days becomes unknown.
    static DayRule read(const JSONValue& when);

    std::optional<DayRange> span() const;
    const JSONValue* unknownValue() const { return std::get_if<JSONValue>(&rule_); }
    JSONValue encoded() const;

    bool operator==(const DayRule&) const = default;

private:
    explicit DayRule(DayRange range) : rule_(range) {}
    explicit DayRule(JSONValue value) : rule_(std::move(value)) {}

    std::variant<DayRange, JSONValue> rule_;
};

struct DayEntry {
    std::string id;
    std::string title;
    DayRule when = DayRule::unknown(JSONValue());
    // Members of the entry's object that this version does not know.
    JSONValue::Object extras;

    bool operator==(const DayEntry&) const = default;
};

struct AppCalendarLoad;

// One day-off calendar: a named list of dated entries, stored as one versioned JSON file.
// Everything in the file that this version does not understand is kept and written back.
struct AppCalendar {
    static constexpr std::string_view formatName = "daybrook.calendar";
    static constexpr int64_t formatVersion = 1;
    static constexpr std::size_t titleLimit = 60;
    static constexpr int64_t spanLimit = 366;
    static constexpr std::size_t entryLimit = 1000;
    // Files beyond this size are unreadable: a full calendar takes a few hundred kilobytes.
    static constexpr std::size_t byteLimit = std::size_t(4) << 20;

    // Steps that bring the top-level members of an older version up to the next version,
    // keyed by the version they start from.
    using Migration = std::function<void(JSONValue::Object&)>;
    static const std::map<int64_t, Migration>& migrations();

    AppCalendar() = default;
    AppCalendar(std::string id, std::string name, DayEffect dayEffect,
                std::vector<DayEntry> entries = {});

    static AppCalendarLoad read(std::string_view bytes);
    // The file's bytes; nothing when a kept value cannot be written (a number that is not
    // finite, a text that is not UTF-8).
    std::optional<std::string> encoded() const;

    // Entries with a range of days, by first day; equal first days keep their list order.
    std::vector<DayEntry> datedEntries() const;
    // What the calendar holds that cannot be shown: unknown rules and kept entries.
    std::size_t hiddenEntryCount() const;
    std::optional<DayEntry> entry(std::string_view entryID) const;
    bool canAdd() const { return entries.size() + keptEntries.size() < entryLimit; }

    // Line breaks become blanks, blanks and tabs at the ends go, and at most titleLimit
    // characters remain.
    static std::string cleaned(std::string_view title);

    // Appends a new entry and gives it back; nothing, changing nothing, when the calendar is
    // full, the id is empty or taken, a day does not exist or cannot be counted, the range
    // is reversed or longer than spanLimit days, or the cleaned title takes more than
    // kBytesPerCountedCharacter bytes a character (byteBound).
    std::optional<DayEntry> add(std::string_view title, const DayKey& from, const DayKey& through,
                                std::string entryID);
    // True when the title changed; a title over the byte bound changes nothing.
    bool rename(std::string_view entryID, std::string_view title);
    // Removes the first entry with that id; kept entries are never removed.
    bool remove(std::string_view entryID);

    std::string id;
    std::string name;
    DayEffect dayEffect = DayEffect::none();
    std::vector<DayEntry> entries;
    // Elements of the file's entry list that are no readable entry, in file order.
    std::vector<JSONValue> keptEntries;
    // Top-level members of the file that this version does not know.
    JSONValue::Object extras;

    bool operator==(const AppCalendar&) const = default;
};

// The result of reading a day-off calendar file.
struct AppCalendarLoad {
    struct Loaded {
        AppCalendar calendar;
        // The version the file had when it was older than the current one.
        std::optional<int64_t> upgradedFrom;
        bool operator==(const Loaded&) const = default;
    };
    struct Newer {
        int64_t version = 0;
        bool operator==(const Newer&) const = default;
    };
    struct Unreadable {
        bool operator==(const Unreadable&) const = default;
    };

    static AppCalendarLoad loaded(AppCalendar calendar,
                                  std::optional<int64_t> upgradedFrom = std::nullopt) {
        return {Loaded{std::move(calendar), upgradedFrom}};
    }
    static AppCalendarLoad newer(int64_t version) { return {Newer{version}}; }
    static AppCalendarLoad unreadable() { return {Unreadable{}}; }

    const Loaded* asLoaded() const { return std::get_if<Loaded>(&result); }
    const Newer* asNewer() const { return std::get_if<Newer>(&result); }
    bool isUnreadable() const { return std::holds_alternative<Unreadable>(result); }

    std::variant<Loaded, Newer, Unreadable> result;

    bool operator==(const AppCalendarLoad&) const = default;
};

// One file's result: its name within the folder and what reading it gave.
struct StoredCalendar {
    std::string fileName;
    AppCalendarLoad load;

    bool operator==(const StoredCalendar&) const = default;
};

// The day-off calendar files of one folder. Holds nothing but the folder's location; never
// deletes or renames a file but the leftovers of its own interrupted writes, and touches
// nothing outside the folder.
class AppCalendarStore {
public:
    enum class SaveError {
        // The file name is not one plain path component.
        invalidFileName,
        folderNotCreated,
        // A file of a newer version, or no readable calendar, is at the name: never replaced.
        protectedFile,
        backupNotCopied,
        // The calendar could not be encoded (the platform's unknown write failure).
        unknownWriteFailure,
        // The encoded calendar would not read back (an id the format refuses, or more than
        // AppCalendar::byteLimit bytes): it is not written.
        notReadableBack,
        writeFailed,
    };

    explicit AppCalendarStore(std::filesystem::path directory) : directory_(std::move(directory)) {}

    const std::filesystem::path& directory() const { return directory_; }

    // Every file ending in ".json" directly in the folder, by name; a file that cannot be
    // read is unreadable, and a folder that cannot be listed gives nothing.
    std::vector<StoredCalendar> loadAll() const;

    // Writes the calendar atomically under the given name, or its id followed by ".json", and
    // gives the name used. With upgradedFrom N, an existing file is first copied to
    // "<name>.vN.bak" unless that backup already exists. Bytes that would not load again are
    // never written.
    Result<std::string, SaveError> save(const AppCalendar& calendar,
                                        std::optional<std::string> fileName,
                                        std::optional<int64_t> upgradedFrom) const;

private:
    std::filesystem::path directory_;
};

}  // namespace daybrook
