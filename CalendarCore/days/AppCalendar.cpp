/*
 * Reads day-off calendars from versioned JSON, edits them in memory and stores them as files in
 * one folder. Reading takes the members it knows out of a copy of the object, so what remains
 * becomes the extras that encoding starts from when it writes the calendar back. List elements
 * that make no entry are kept as raw values beside the entries. Saving first checks the file it
 * would replace, backs it up after an upgrade, and proves that the new bytes load again before the
 * atomic write.
 */
#include "days/AppCalendar.h"

#include <algorithm>
#include <memory>
#include <set>

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "days/FileAccess.h"
#include "days/Holiday.h"
#include "days/Unicode.h"

namespace daybrook {

namespace {

// Takes 1 to 64 ASCII letters, digits, hyphens and underscores. The ranges are spelled out so that
// the locale has no say, and no dot or slash can reach the file name that save() builds from the
// id.
bool isCalendarID(const std::string& text) {
    if (text.empty() || text.size() > 64) {
        return false;
    }
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '_';
    });
}

// Takes the member out of the map; nothing when it is absent.
std::optional<JSONValue> take(JSONValue::Object& members, std::string_view key) {
    const auto found = members.find(key);
    if (found == members.end()) {
        return std::nullopt;
    }
    JSONValue value = std::move(found->second);
    members.erase(found);
    return value;
}

// The pointer is null when the member is absent, so a missing day and one of the wrong type end
// alike.
std::optional<DayKey> readDay(const JSONValue* value) {
    if (value == nullptr || value->string() == nullptr) {
        return std::nullopt;
    }
    return DayKey::parse(*value->string());
}

// Keys beyond what day arithmetic counts would pass the length check with a distance of 0
// and then have every day between them indexed.
bool isAllowedRange(const DayKey& from, const DayKey& through) {
    // Both ends count, so the distance may be at most 365: 1 January through 31 December of a leap
    // year is 365 days apart and 366 days long, and still fits. A single day has distance 0.
    return from.isCountable() && through.isCountable() && isExistingDay(from) &&
           isExistingDay(through) && !(through < from) &&
           from.distance(through) <= AppCalendar::spanLimit - 1;
}

// Needs a non-empty text id and some "when"; the title may be absent but must be text if present.
// A "when" that cannot be understood still gives an entry, with an unknown rule. Nothing is
// returned for the rest, and read() then keeps the raw element.
std::optional<DayEntry> readEntry(const JSONValue& element) {
    const JSONValue::Object* object = element.object();
    if (object == nullptr) {
        return std::nullopt;
    }
    // Members are taken out of a copy, because read() may still need the whole element for
    // keptEntries.
    JSONValue::Object members = *object;
    const std::optional<JSONValue> id = take(members, "id");
    if (!id || id->string() == nullptr || id->string()->empty()) {
        return std::nullopt;
    }
    const std::optional<JSONValue> when = take(members, "when");
    if (!when) {
        return std::nullopt;
    }
    const std::optional<JSONValue> title = take(members, "title");
    if (title && title->string() == nullptr) {
        return std::nullopt;
    }
    return DayEntry{*id->string(), title ? *title->string() : std::string(), DayRule::read(*when),
                    std::move(members)};
}

JSONValue encodedEntry(const DayEntry& entry) {
    // The extras go in first so that the entry's own fields win if a name occurs in both.
    JSONValue::Object members = entry.extras;
    members.insert_or_assign("id", entry.id);
    members.insert_or_assign("title", entry.title);
    members.insert_or_assign("when", entry.when.encoded());
    return members;
}

bool isLineBreak(UChar32 c) {
    return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// Joins the pieces between line breaks with one blank; empty pieces are left out, so a
// carriage return and line feed make one break.
icu::UnicodeString joinedIntoOneLine(const icu::UnicodeString& text) {
    // Breaks at either end leave no blank: "\nA\r\nB\n" becomes "A B".
    icu::UnicodeString joined;
    icu::UnicodeString piece;
    const auto flush = [&] {
        if (!piece.isEmpty()) {
            if (!joined.isEmpty()) {
                joined.append(UChar(u' '));
            }
            joined.append(piece);
            piece.remove();
        }
    };
    // Steps by code point, so a surrogate pair is not split.
    for (int32_t at = 0; at < text.length(); at = text.moveIndex32(at, 1)) {
        const UChar32 c = text.char32At(at);
        if (isLineBreak(c)) {
            flush();
        } else {
            piece.append(c);
        }
    }
    // The last piece has no break after it and would be lost without this.
    flush();
    return joined;
}

// Counts characters as a reader sees them: a letter with a combining accent is one and is not cut
// in two. If ICU cannot supply the iterator, the text comes back uncut.
icu::UnicodeString firstCharacters(const icu::UnicodeString& text, std::size_t limit) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> breaks(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) {
        return text;
    }
    breaks->setText(text);
    int32_t end = breaks->first();
    for (std::size_t count = 0; count < limit; ++count) {
        const int32_t next = breaks->next();
        // The text is shorter than the limit; end already stands at its last boundary.
        if (next == icu::BreakIterator::DONE) {
            break;
        }
        end = next;
    }
    return text.tempSubStringBetween(0, end);
}

// A title of few characters may still hold any number of combining marks.
bool isWithinByteBound(const std::string& title) {
    return title.size() <= byteBound(graphemeCount(title));
}

// A template so that const and mutable lists both work: entry() only looks, while rename() writes
// through the iterator it gets.
template <typename Entries>
auto firstEntryWithID(Entries& entries, std::string_view entryID) {
    return std::find_if(entries.begin(), entries.end(),
                        [&](const DayEntry& entry) { return entry.id == entryID; });
}

}  // namespace

// Case matters: "Off" becomes other and is written back as "Off".
DayEffect DayEffect::fromText(std::string text) {
    if (text == "off") {
        return off();
    }
    if (text == "none") {
        return none();
    }
    return other(std::move(text));
}

std::string DayEffect::text() const {
    switch (kind_) {
        case Kind::off:
            return "off";
        case Kind::none:
            return "none";
        case Kind::other:
            return otherText_;
    }
    return otherText_;
}

// Exactly three members are required because encoded() writes just "from", "through" and "type".
// An object with a fourth would lose it on the next save, so it is kept whole as an unknown rule
// instead.
DayRule DayRule::read(const JSONValue& when) {
    const JSONValue::Object* members = when.object();
    if (members == nullptr || members->size() != 3) {
        return unknown(when);
    }
    const JSONValue* type = when["type"];
    if (type == nullptr || type->string() == nullptr || *type->string() != "days") {
        return unknown(when);
    }
    const std::optional<DayKey> from = readDay(when["from"]);
    const std::optional<DayKey> through = readDay(when["through"]);
    if (!from || !through || !isAllowedRange(*from, *through)) {
        return unknown(when);
    }
    return days(*from, *through);
}

std::optional<DayRange> DayRule::span() const {
    if (const DayRange* range = std::get_if<DayRange>(&rule_)) {
        return *range;
    }
    return std::nullopt;
}

JSONValue DayRule::encoded() const {
    if (const DayRange* range = std::get_if<DayRange>(&rule_)) {
        return JSONValue::Object{{"from", range->from.description()},
                                 {"through", range->through.description()},
                                 {"type", "days"}};
    }
    return std::get<JSONValue>(rule_);
}

// Empty while formatVersion is 1, the lowest version read() accepts. Raising formatVersion needs a
// step for each version below it, or files of a version without one become unreadable.
const std::map<int64_t, AppCalendar::Migration>& AppCalendar::migrations() {
    static const std::map<int64_t, Migration> steps;
    return steps;
}

AppCalendar::AppCalendar(std::string id, std::string name, DayEffect dayEffect,
                         std::vector<DayEntry> entries)
    : id(std::move(id)),
      name(std::move(name)),
      dayEffect(std::move(dayEffect)),
      entries(std::move(entries)) {}

// Checks go from the outside in: size before parsing, then format and version, then the members. A
// newer version is reported before any other member is looked at, since their meaning may have
// changed.
AppCalendarLoad AppCalendar::read(std::string_view bytes) {
    if (bytes.size() > byteLimit) {
        return AppCalendarLoad::unreadable();
    }
    const std::optional<JSONValue> decoded = JSONValue::decode(bytes);
    if (!decoded || decoded->object() == nullptr) {
        return AppCalendarLoad::unreadable();
    }
    const JSONValue* format = (*decoded)["format"];
    const JSONValue* versionValue = (*decoded)["version"];
    if (format == nullptr || format->string() == nullptr || *format->string() != formatName ||
        versionValue == nullptr || !versionValue->integer() || *versionValue->integer() < 1) {
        return AppCalendarLoad::unreadable();
    }
    const int64_t version = *versionValue->integer();
    if (version > formatVersion) {
        return AppCalendarLoad::newer(version);
    }

    JSONValue::Object members = *decoded->object();
    // Each step lifts the members by one version: if formatVersion were 3, a file of version 1
    // would run steps 1 and 2.
    for (int64_t step = version; step < formatVersion; ++step) {
        const auto migration = migrations().find(step);
        if (migration == migrations().end()) {
            return AppCalendarLoad::unreadable();
        }
        migration->second(members);
    }
    // Taken out so that they do not end up among the extras; encoded() writes the current values
    // itself.
    take(members, "format");
    take(members, "version");

    AppCalendar calendar;
    const std::optional<JSONValue> id = take(members, "id");
    if (!id || id->string() == nullptr || !isCalendarID(*id->string())) {
        return AppCalendarLoad::unreadable();
    }
    calendar.id = *id->string();
    const std::optional<JSONValue> name = take(members, "name");
    if (name && name->string() != nullptr) {
        calendar.name = *name->string();
    }
    const std::optional<JSONValue> effect = take(members, "dayEffect");
    if (effect && effect->string() != nullptr) {
        calendar.dayEffect = DayEffect::fromText(*effect->string());
    }
    // A missing list means no entries, but a list of another type makes the whole file unreadable.
    if (const std::optional<JSONValue> list = take(members, "entries")) {
        if (list->array() == nullptr) {
            return AppCalendarLoad::unreadable();
        }
        std::set<std::string, std::less<>> takenIDs;
        for (const JSONValue& element : *list->array()) {
            std::optional<DayEntry> entry = readEntry(element);
            // The first entry with an id wins. A later one with the same id goes to keptEntries,
            // so that lookups by id stay unambiguous and the element is still written back.
            if (entry && takenIDs.insert(entry->id).second) {
                calendar.entries.push_back(std::move(*entry));
            } else {
                calendar.keptEntries.push_back(element);
            }
        }
    }
    // Must come after the last take(): whatever is still here counts as unknown to this version.
    calendar.extras = std::move(members);
    return AppCalendarLoad::loaded(std::move(calendar),
                                   version < formatVersion ? std::optional(version) : std::nullopt);
}

// Starts from the extras and lays the known members over them. Kept elements follow the entries,
// so a list read as A, unreadable, B is written as A, B, unreadable.
std::optional<std::string> AppCalendar::encoded() const {
    JSONValue::Object members = extras;
    members.insert_or_assign("format", std::string(formatName));
    members.insert_or_assign("version", formatVersion);
    members.insert_or_assign("id", id);
    members.insert_or_assign("name", name);
    members.insert_or_assign("dayEffect", dayEffect.text());
    JSONValue::Array list;
    list.reserve(entries.size() + keptEntries.size());
    for (const DayEntry& entry : entries) {
        list.push_back(encodedEntry(entry));
    }
    list.insert(list.end(), keptEntries.begin(), keptEntries.end());
    members.insert_or_assign("entries", std::move(list));
    return JSONValue(std::move(members)).encoded(JSONValue::Style::pretty);
}

std::vector<DayEntry> AppCalendar::datedEntries() const {
    std::vector<DayEntry> dated;
    std::copy_if(entries.begin(), entries.end(), std::back_inserter(dated),
                 [](const DayEntry& entry) { return entry.when.span().has_value(); });
    // The filter above has left only entries with a span, so the comparison may dereference it.
    std::stable_sort(dated.begin(), dated.end(), [](const DayEntry& a, const DayEntry& b) {
        return a.when.span()->from < b.when.span()->from;
    });
    return dated;
}

// Together with the size of datedEntries() this adds up to the entries plus the kept elements.
std::size_t AppCalendar::hiddenEntryCount() const {
    const auto unknownRules = std::count_if(entries.begin(), entries.end(), [](const DayEntry& e) {
        return !e.when.span().has_value();
    });
    return static_cast<std::size_t>(unknownRules) + keptEntries.size();
}

// Gives a copy, so changing it does not change the calendar.
std::optional<DayEntry> AppCalendar::entry(std::string_view entryID) const {
    const auto found = firstEntryWithID(entries, entryID);
    if (found == entries.end()) {
        return std::nullopt;
    }
    return *found;
}

// The order matters: lines are joined first, then the ends are trimmed, and the cut comes last so
// that leading blanks do not use up any of the titleLimit characters.
std::string AppCalendar::cleaned(std::string_view title) {
    const std::string joined = toUtf8(joinedIntoOneLine(toUnicode(title)));
    return toUtf8(firstCharacters(toUnicode(trimmedBlanks(joined)), titleLimit));
}

std::optional<DayEntry> AppCalendar::add(std::string_view title, const DayKey& from,
                                         const DayKey& through, std::string entryID) {
    // Everything is checked before the list is touched, so a refusal leaves the calendar as it
    // was. Kept elements count towards the limit in canAdd(), because they take up room in the
    // file too.
    if (!canAdd() || entryID.empty() || entry(entryID) || !isAllowedRange(from, through)) {
        return std::nullopt;
    }
    std::string cleanedTitle = cleaned(title);
    if (!isWithinByteBound(cleanedTitle)) {
        return std::nullopt;
    }
    entries.push_back(
        DayEntry{std::move(entryID), std::move(cleanedTitle), DayRule::days(from, through), {}});
    return entries.back();
}

// Compares the cleaned title with the stored one, so a new title that differs only in blanks at
// its ends gives false, as an unknown id does.
bool AppCalendar::rename(std::string_view entryID, std::string_view title) {
    const auto found = firstEntryWithID(entries, entryID);
    if (found == entries.end()) {
        return false;
    }
    std::string cleanedTitle = cleaned(title);
    if (cleanedTitle == found->title || !isWithinByteBound(cleanedTitle)) {
        return false;
    }
    found->title = std::move(cleanedTitle);
    return true;
}

bool AppCalendar::remove(std::string_view entryID) {
    const auto found = firstEntryWithID(entries, entryID);
    if (found == entries.end()) {
        return false;
    }
    entries.erase(found);
    return true;
}

namespace {

// File names ending exactly in ".json", in code point order of their composed forms.
std::optional<std::vector<std::string>> calendarFileNames(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::directory_iterator item(folder, error);
    std::vector<std::pair<std::string, std::string>> names;
    for (; !error && item != std::filesystem::directory_iterator(); item.increment(error)) {
        std::string name = item->path().filename().string();
        if (name.ends_with(".json")) {
            names.emplace_back(composedNFC(name), std::move(name));
        }
    }
    // The loop also stops on an error, and a partly read folder must not pass for a complete list.
    if (error) {
        return std::nullopt;
    }
    std::sort(names.begin(), names.end());
    std::vector<std::string> sorted;
    sorted.reserve(names.size());
    for (auto& entry : names) {
        sorted.push_back(std::move(entry.second));
    }
    return sorted;
}

bool itemExists(const std::filesystem::path& path) {
    // Not following links: a link counts as an item even when it points nowhere.
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

// Only a file that reads as a calendar of this version or an older one may be replaced; one
// from a newer version, or one that cannot be read, is the user's data that this version
// would lose.
bool isReplaceable(const std::filesystem::path& file) {
    const std::optional<std::string> bytes = readWholeFile(file, AppCalendar::byteLimit);
    // Both a failed read and a newer version give no loaded calendar, so neither may be
    // overwritten.
    return bytes && AppCalendar::read(*bytes).asLoaded() != nullptr;
}

}  // namespace

// A file that cannot be read still gets an element, so the caller can tell it is there. A folder
// that cannot be listed gives the same empty result as one without calendars.
std::vector<StoredCalendar> AppCalendarStore::loadAll() const {
    std::vector<StoredCalendar> stored;
    removeLeftoverTemporaries(directory_);
    const std::optional<std::vector<std::string>> names = calendarFileNames(directory_);
    if (!names) {
        return stored;
    }
    for (const std::string& name : *names) {
        const std::optional<std::string> bytes =
            readWholeFile(directory_ / name, AppCalendar::byteLimit);
        stored.push_back(StoredCalendar{
            name, bytes ? AppCalendar::read(*bytes) : AppCalendarLoad::unreadable()});
    }
    return stored;
}

// The steps run from checks to writes. The target is written last, so a failure at an earlier step
// leaves its content as it was, though the folder or a backup may already have been made.
Result<std::string, AppCalendarStore::SaveError> AppCalendarStore::save(
    const AppCalendar& calendar, std::optional<std::string> fileName,
    std::optional<int64_t> upgradedFrom) const {
    using Failure = Result<std::string, SaveError>;
    std::string name = fileName ? std::move(*fileName) : calendar.id + ".json";
    // Checked before the name becomes part of a path. This covers the name made from the id as
    // well, which a calendar built in memory may hold in any form.
    if (!isPlainFileName(name)) {
        return Failure::failure(SaveError::invalidFileName);
    }
    std::error_code error;
    std::filesystem::create_directories(directory_, error);
    if (error) {
        return Failure::failure(SaveError::folderNotCreated);
    }
    removeLeftoverTemporaries(directory_);
    const std::filesystem::path target = directory_ / name;
    // A free name passes at once; only an existing item has to prove replaceable.
    if (itemExists(target) && !isReplaceable(target)) {
        return Failure::failure(SaveError::protectedFile);
    }
    if (upgradedFrom) {
        // For "work.json" upgraded from version 1 this is "work.json.v1.bak". It does not end in
        // ".json", so loadAll() does not list it as a calendar.
        const std::filesystem::path backup =
            directory_ / (name + ".v" + std::to_string(*upgradedFrom) + ".bak");
        // An existing backup stays: by a second save the target may already hold the upgraded
        // form, and copying that would destroy the old one.
        if (itemExists(target) && !itemExists(backup)) {
            // Copied through an atomic write so that the copy never follows a link at the
            // backup's name out of the folder.
            const std::optional<std::string> old = readWholeFile(target);
            if (!old || !writeFileAtomically(backup, *old)) {
                return Failure::failure(SaveError::backupNotCopied);
            }
        }
    }
    const std::optional<std::string> bytes = calendar.encoded();
    if (!bytes || bytes->empty()) {
        return Failure::failure(SaveError::unknownWriteFailure);
    }
    // encoded() does not check the rules that read() applies. A calendar with an empty id, saved
    // under an explicit file name, gets this far and is stopped here, before it could replace a
    // good file.
    if (AppCalendar::read(*bytes).asLoaded() == nullptr) {
        return Failure::failure(SaveError::notReadableBack);
    }
    if (!writeFileAtomically(target, *bytes)) {
        return Failure::failure(SaveError::writeFailed);
    }
    // The caller may have passed no name, so it learns here which one was used.
    return name;
}

}  // namespace daybrook
