/*
 * Keeps the user's ordered lists of date copy formats and of languages, checks custom date
 * patterns, and turns both lists into JSON text and back. A format is either a preset with a
 * prefixed id or a pattern with an id from the caller. Scanning a pattern for symbol letters
 * drives validation, the split into date and timed sublists, and where an added format lands. The
 * format store skips bad stored entries one by one and puts back missing presets, while the locale
 * list reads back as empty when any part is malformed. While the locale list is empty, a single
 * fallback locale from the caller stands in for it.
 */
#include "text/CopyFormat.h"

#include <algorithm>
#include <memory>
#include <unordered_set>

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <nlohmann/json.hpp>

#include "days/CaseName.h"
#include "days/Unicode.h"

namespace daybrook {

namespace {

enum class SymbolKind : unsigned char { none, date, time, zone };

// Looks the letter up in a table built once on first use. Units of 0x80 and above lie outside the
// table and count as no symbol, as does the 0 that stands for a character of several units.
SymbolKind symbolKind(char16_t character) {
    static const std::array<SymbolKind, 128> kinds = [] {
        std::array<SymbolKind, 128> table{};
        for (char letter : std::string_view("GyYuUrQqMLwWdDFgEec")) {
            table[static_cast<unsigned char>(letter)] = SymbolKind::date;
        }
        for (char letter : std::string_view("abBhHkKjJmsSA")) {
            table[static_cast<unsigned char>(letter)] = SymbolKind::time;
        }
        for (char letter : std::string_view("zZOvVXx")) {
            table[static_cast<unsigned char>(letter)] = SymbolKind::zone;
        }
        return table;
    }();
    return character < kinds.size() ? kinds[character] : SymbolKind::none;
}

// Calls `visit` with each user-perceived character of the text that is a single UTF-16 unit;
// a character made of several units (a letter with a combining mark, say) is passed as 0,
// so that it matches neither the apostrophe nor any symbol letter.
template <typename Visit>
void forEachCharacter(const icu::UnicodeString& text, Visit visit) {
    const bool allAscii = std::all_of(text.getBuffer(), text.getBuffer() + text.length(),
                                      [](char16_t unit) { return unit < 0x80; });
    if (allAscii) {
        // Only CR LF joins ASCII units into one character, and neither unit is a symbol.
        for (int32_t at = 0; at < text.length(); ++at) {
            visit(text[at]);
        }
        return;
    }
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> breaks(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) {
        return;
    }
    breaks->setText(text);
    int32_t start = breaks->first();
    for (int32_t end = breaks->next(); end != icu::BreakIterator::DONE; end = breaks->next()) {
        visit(end - start == 1 ? text[start] : char16_t(0));
        start = end;
    }
}

// Letters between apostrophes are literal text, so "d 'de' MMMM" reports a date from d and M
// alone. A doubled apostrophe flips `quoted` twice and leaves it as it was, which makes 'o''clock'
// literal throughout. After an unclosed apostrophe the rest of the pattern counts as literal.
PatternSymbols scanSymbols(const icu::UnicodeString& pattern) {
    PatternSymbols symbols;
    bool quoted = false;
    forEachCharacter(pattern, [&](char16_t character) {
        if (character == u'\'') {
            quoted = !quoted;
            return;
        }
        if (quoted) {
            return;
        }
        switch (symbolKind(character)) {
            case SymbolKind::date:
                symbols.hasDate = true;
                break;
            case SymbolKind::time:
                symbols.hasTime = true;
                break;
            case SymbolKind::zone:
                symbols.hasZone = true;
                break;
            case SymbolKind::none:
                break;
        }
    });
    return symbols;
}

// Part of the stored ids: the constructor puts it before the raw name and `fromJSON` strips it
// again, so changing it makes saved presets unreadable.
constexpr std::string_view kPresetPrefix = "preset.";

// The usual list move: the elements at the given offsets (those within the list, in offset
// order) go to `toOffset`, which counts positions before the move. False when no offset
// lies within the list.
template <typename T>
bool moveElements(std::vector<T>& list, const std::set<std::size_t>& fromOffsets,
                  std::size_t toOffset) {
    std::vector<T> moving;
    for (std::size_t offset : fromOffsets) {
        if (offset < list.size()) {
            moving.push_back(list[offset]);
        }
    }
    if (moving.empty()) {
        return false;
    }
    // Offsets before the target leave gaps that shift it down once their elements are gone. With
    // [A, B, C, D], offsets {0, 2} and target 3, `before` is 2, the rest is [B, D], and inserting
    // at 1 gives [B, A, C, D].
    const auto before = static_cast<std::size_t>(
        std::count_if(fromOffsets.begin(), fromOffsets.end(),
                      [toOffset](std::size_t offset) { return offset < toOffset; }));
    // Takes out whatever equals a moved element, so the list must hold no duplicates. Both lists
    // keep their ids unique for this.
    std::erase_if(list, [&moving](const T& element) {
        return std::find(moving.begin(), moving.end(), element) != moving.end();
    });
    // The offsets are distinct, so at most `toOffset` of them lie below it and the subtraction
    // cannot wrap. A target past the end means the end.
    const std::size_t insertAt = std::min(toOffset - before, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(insertAt), moving.begin(), moving.end());
    return true;
}

// The first format with the id, in a const or a changeable list.
template <typename Formats>
auto findFormat(Formats& formats, std::string_view id) {
    return std::find_if(formats.begin(), formats.end(),
                        [id](const CopyFormat& format) { return format.id() == id; });
}

std::string compactJSON(const nlohmann::json& json) {
    // Invalid UTF-8 can only come from a caller's own text; replacing it keeps the rest of
    // the list rather than writing nothing.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

PatternSymbols::PatternSymbols(std::string_view pattern)
    : PatternSymbols(scanSymbols(toUnicode(pattern))) {}

// These names go into preset ids and so into saved lists. If one changes, `decoding` no longer
// recognizes the saved entry, and the preset comes back at the end of the list instead of its
// chosen place.
std::string_view CopyFormat::rawValue(Preset preset) {
    switch (preset) {
        case Preset::short_:
            return "short";
        case Preset::iso:
            return "iso";
        case Preset::long_:
            return "long";
        case Preset::numeric:
            return "numeric";
        case Preset::japaneseEra:
            return "japaneseEra";
        case Preset::dayOfYear:
            return "dayOfYear";
        case Preset::shortTime:
            return "shortTime";
        case Preset::isoTime:
            return "isoTime";
    }
    // Reached only by a value outside the listed cases.
    return "short";
}

std::optional<CopyFormat::Preset> CopyFormat::presetFromRaw(std::string_view text) {
    return caseNamed(text, allPresets, &CopyFormat::rawValue);
}

bool CopyFormat::isTimed(Preset preset) {
    return preset == Preset::shortTime || preset == Preset::isoTime;
}

// The id follows from the preset, so `Preset::iso` gives "preset.iso" and two formats of one
// preset share an id.
CopyFormat::CopyFormat(Preset preset)
    : id_(std::string(kPresetPrefix) + std::string(rawValue(preset))), kind_(preset) {}

// Takes the pattern as it is, without a check; `add` and `decoding` run `validate` themselves.
CopyFormat::CopyFormat(std::string id, std::string pattern)
    : id_(std::move(id)), kind_(std::move(pattern)) {}

// A format holds either a preset or a pattern, so just one of `preset()` and `pattern()` has a
// value. The store's edits use this to tell built-in formats from custom ones.
std::optional<CopyFormat::Preset> CopyFormat::preset() const {
    if (const auto* preset = std::get_if<Preset>(&kind_)) {
        return *preset;
    }
    return std::nullopt;
}

std::optional<std::string> CopyFormat::pattern() const {
    if (const auto* pattern = std::get_if<std::string>(&kind_)) {
        return *pattern;
    }
    return std::nullopt;
}

// One time symbol is enough, even beside date symbols: "yyyy-MM-dd HH:mm" is timed, "yyyy-MM-dd"
// is not. The pattern is scanned anew on each call, so the answer follows an `update`.
bool CopyFormat::isTimed() const {
    if (const auto* preset = std::get_if<Preset>(&kind_)) {
        return isTimed(*preset);
    }
    return PatternSymbols(std::get<std::string>(kind_)).hasTime;
}

bool CopyFormat::writesZone() const {
    if (const auto* pattern = std::get_if<std::string>(&kind_)) {
        return PatternSymbols(*pattern).hasZone;
    }
    return false;
}

// Returns the cleaned pattern, which is what `add` and `update` store. Typographic quotes become
// apostrophes before anything else, so that the symbol scan sees the quoting the user meant.
Result<std::string, PatternProblem> CopyFormat::validate(std::string_view pattern) {
    icu::UnicodeString text = toUnicode(pattern);
    text.findAndReplace(icu::UnicodeString(u'\u2018'), icu::UnicodeString(u'\''));
    text.findAndReplace(icu::UnicodeString(u'\u2019'), icu::UnicodeString(u'\''));
    const icu::UnicodeString cleaned = trimmedWhiteSpace(text);
    if (cleaned.isEmpty()) {
        return Result<std::string, PatternProblem>::failure(PatternProblem::empty);
    }
    const std::string cleanedText = toUtf8(cleaned);
    // The byte bound comes first: counting the characters of a huge text is itself slow.
    if (cleanedText.size() > byteBound(patternLimit)) {
        return Result<std::string, PatternProblem>::failure(PatternProblem::tooLong);
    }
    const std::size_t characters = graphemeCount(cleanedText);
    // The second bound depends on the real character count, so a short text whose characters each
    // carry a long run of combining marks is refused as well.
    if (characters > patternLimit || cleanedText.size() > byteBound(characters)) {
        return Result<std::string, PatternProblem>::failure(PatternProblem::tooLong);
    }
    // A time alone is not enough: "HH:mm" fails here, while "d HH:mm" passes and counts as timed.
    if (!scanSymbols(cleaned).hasDate) {
        return Result<std::string, PatternProblem>::failure(PatternProblem::noDateSymbol);
    }
    return cleanedText;
}

// A preset is written as its id alone; the presence of "pattern" is what makes `fromJSON` read a
// custom format.
nlohmann::json CopyFormat::toJSON() const {
    nlohmann::json json = nlohmann::json::object();
    json["id"] = id_;
    if (const auto* pattern = std::get_if<std::string>(&kind_)) {
        json["pattern"] = *pattern;
    }
    return json;
}

// A text under "pattern" decides first, and the id is matched against the presets only when the
// pattern is absent or null. Failures name the member at fault, with an empty name for the object
// itself. The pattern's content is left for the caller to check.
Result<CopyFormat, CopyFormatReadError> CopyFormat::fromJSON(const nlohmann::json& json) {
    using Read = Result<CopyFormat, CopyFormatReadError>;
    if (!json.is_object()) {
        return Read::failure({"", "expected an object"});
    }
    const auto id = json.find("id");
    if (id == json.end() || !id->is_string()) {
        return Read::failure({"id", "expected text"});
    }
    const auto& idText = id->get_ref<const std::string&>();
    const auto pattern = json.find("pattern");
    if (pattern != json.end() && !pattern->is_null()) {
        if (!pattern->is_string()) {
            return Read::failure({"pattern", "expected text"});
        }
        return CopyFormat(idText, pattern->get<std::string>());
    }
    if (idText.starts_with(kPresetPrefix)) {
        if (const auto preset =
                presetFromRaw(std::string_view(idText).substr(kPresetPrefix.size()))) {
            return CopyFormat(*preset);
        }
    }
    return Read::failure({"id", "unknown format: " + idText});
}

const std::vector<CopyFormat>& CopyFormatStore::defaults() {
    static const std::vector<CopyFormat> presets = [] {
        std::vector<CopyFormat> formats;
        for (CopyFormat::Preset preset : CopyFormat::allPresets) {
            formats.emplace_back(preset);
        }
        return formats;
    }();
    return presets;
}

CopyFormatStore::CopyFormatStore() : formats_(defaults()) {}

// Parsing without exceptions yields a discarded value for malformed text, which is no object and
// so leads to the default store, as does a missing "formats" array.
CopyFormatStore CopyFormatStore::decoding(std::string_view bytes) {
    const nlohmann::json json = nlohmann::json::parse(bytes, nullptr, false);
    if (!json.is_object()) {
        return CopyFormatStore();
    }
    const auto stored = json.find("formats");
    if (stored == json.end() || !stored->is_array()) {
        return CopyFormatStore();
    }
    std::vector<CopyFormat> formats;
    std::unordered_set<std::string> seen;
    for (const nlohmann::json& element : *stored) {
        auto read = CopyFormat::fromJSON(element);
        // An unreadable entry costs only itself, and of several entries with one id the first is
        // kept.
        if (!read || !seen.insert(read->id()).second) {
            continue;
        }
        const std::optional<std::string> pattern = read->pattern();
        // A stored pattern keeps its own spelling; it only has to pass the check.
        if (pattern && !CopyFormat::validate(*pattern)) {
            continue;
        }
        formats.push_back(std::move(read).value());
    }
    // Presets the saved list lacks go to the end in default order, so a saved list holding just
    // "preset.iso" gives iso first and then the other presets. An empty array gives the defaults.
    for (const CopyFormat& preset : defaults()) {
        if (!seen.contains(preset.id())) {
            formats.push_back(preset);
        }
    }
    return CopyFormatStore(std::move(formats));
}

// The array order is the user's order, which `decoding` keeps.
std::string CopyFormatStore::encoded() const {
    nlohmann::json list = nlohmann::json::array();
    for (const CopyFormat& format : formats_) {
        list.push_back(format.toJSON());
    }
    return compactJSON({{"formats", std::move(list)}, {"version", 1}});
}

std::vector<CopyFormat> CopyFormatStore::dateFormats() const {
    std::vector<CopyFormat> formats;
    std::copy_if(formats_.begin(), formats_.end(), std::back_inserter(formats),
                 [](const CopyFormat& format) { return !format.isTimed(); });
    return formats;
}

std::vector<CopyFormat> CopyFormatStore::timedFormats() const {
    std::vector<CopyFormat> formats;
    std::copy_if(formats_.begin(), formats_.end(), std::back_inserter(formats),
                 [](const CopyFormat& format) { return format.isTimed(); });
    return formats;
}

std::size_t CopyFormatStore::customCount() const {
    return static_cast<std::size_t>(
        std::count_if(formats_.begin(), formats_.end(),
                      [](const CopyFormat& format) { return format.pattern().has_value(); }));
}

std::optional<CopyFormat> CopyFormatStore::format(std::string_view id) const {
    const auto found = findFormat(formats_, id);
    if (found == formats_.end()) {
        return std::nullopt;
    }
    return *found;
}

// Gives nothing when there is no room for another custom format, the pattern fails the check or
// the id is taken; the list is then unchanged.
std::optional<CopyFormat> CopyFormatStore::add(std::string_view pattern, std::string id) {
    if (!canAddCustom()) {
        return std::nullopt;
    }
    auto cleaned = CopyFormat::validate(pattern);
    if (!cleaned || format(id)) {
        return std::nullopt;
    }
    CopyFormat added(std::move(id), std::move(cleaned).value());
    const bool timed = added.isTimed();
    // The new format goes before the first one of its kind and so leads its own sublist. With none
    // of that kind, the search ends at the end of the list and the format is appended.
    const auto firstOfKind =
        std::find_if(formats_.begin(), formats_.end(),
                     [timed](const CopyFormat& format) { return format.isTimed() == timed; });
    formats_.insert(firstOfKind, added);
    return added;
}

// Presets are refused. Id and place in the whole list stay the same, but a pattern that gains or
// loses its time symbols moves to the other sublist.
bool CopyFormatStore::update(std::string_view id, std::string_view pattern) {
    const auto found = findFormat(formats_, id);
    if (found == formats_.end() || found->preset()) {
        return false;
    }
    auto cleaned = CopyFormat::validate(pattern);
    if (!cleaned) {
        return false;
    }
    found->setKind(std::move(cleaned).value());
    return true;
}

bool CopyFormatStore::remove(std::string_view id) {
    const auto found = findFormat(formats_, id);
    if (found == formats_.end() || found->preset()) {
        return false;
    }
    formats_.erase(found);
    return true;
}

// The offsets count within the date or the timed sublist, not the whole list. With [d1, t1, d2],
// moving date offset 1 to 0 reorders the dates to d2, d1 and gives [d2, t1, d1].
void CopyFormatStore::move(bool timed, const std::set<std::size_t>& fromOffsets,
                           std::size_t toOffset) {
    std::vector<CopyFormat> sublist = timed ? timedFormats() : dateFormats();
    if (!moveElements(sublist, fromOffsets, toOffset)) {
        return;
    }
    // Formats of the other sublist keep their positions in the whole list.
    auto next = sublist.begin();
    // `next` cannot run past the end: a move keeps the sublist's length, and each slot is tested
    // before it is overwritten by a format of the same kind.
    for (CopyFormat& format : formats_) {
        if (format.isTimed() == timed) {
            format = *next++;
        }
    }
}

// Both `decoding` and `fromList` pass through here, so the rules hold for either source: no empty
// ids, no repeats (the first entry wins, with its switch) and at most `limit` entries. Skipped
// entries do not use up the limit.
CopyLocaleList::CopyLocaleList(std::vector<Entry> entries) {
    std::unordered_set<std::string> taken;
    for (Entry& entry : entries) {
        if (entries_.size() == limit) {
            break;
        }
        if (!entry.id.empty() && taken.insert(entry.id).second) {
            entries_.push_back(std::move(entry));
        }
    }
}

// All or nothing, unlike the format store: one malformed entry gives an empty list, which then
// shows the fallback. The version must be an integer, but its value is not compared.
CopyLocaleList CopyLocaleList::decoding(std::string_view bytes) {
    const nlohmann::json json = nlohmann::json::parse(bytes, nullptr, false);
    if (!json.is_object()) {
        return CopyLocaleList();
    }
    const auto version = json.find("version");
    const auto locales = json.find("locales");
    if (version == json.end() || !version->is_number_integer() || locales == json.end() ||
        !locales->is_array()) {
        return CopyLocaleList();
    }
    std::vector<Entry> entries;
    for (const nlohmann::json& element : *locales) {
        if (!element.is_object()) {
            return CopyLocaleList();
        }
        const auto id = element.find("id");
        const auto isOn = element.find("isOn");
        if (id == element.end() || !id->is_string() || isOn == element.end() ||
            !isOn->is_boolean()) {
            return CopyLocaleList();
        }
        entries.push_back({id->get<std::string>(), isOn->get<bool>()});
    }
    return CopyLocaleList(std::move(entries));
}

CopyLocaleList CopyLocaleList::fromList(std::string_view text) {
    std::vector<Entry> entries;
    std::size_t start = 0;
    // The last piece ends at the text's size, which puts `start` one past it and stops the loop.
    // For "en, ja" the commas are found at 2 and then, for want of another, 6; `start` goes 0, 3,
    // 7. Empty pieces, as in "en,,ja", are dropped by the constructor.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        entries.push_back({trimmedBlanks(text.substr(start, comma - start)), true});
        start = comma + 1;
    }
    return CopyLocaleList(std::move(entries));
}

std::string CopyLocaleList::encoded() const {
    nlohmann::json list = nlohmann::json::array();
    for (const Entry& entry : entries_) {
        list.push_back({{"id", entry.id}, {"isOn", entry.isOn}});
    }
    return compactJSON({{"locales", std::move(list)}, {"version", 1}});
}

// The result has at least one entry, which `selected` relies on when it takes the front.
std::vector<CopyLocaleList::Entry> CopyLocaleList::listed(std::string_view fallback) const {
    if (entries_.empty()) {
        return {Entry{std::string(fallback), true}};
    }
    return entries_;
}

std::vector<std::string> CopyLocaleList::selected(std::string_view fallback) const {
    const std::vector<Entry> shown = listed(fallback);
    std::vector<std::string> ids;
    for (const Entry& entry : shown) {
        if (entry.isOn) {
            ids.push_back(entry.id);
        }
    }
    // A saved list may have every entry switched off; its first locale then stands in, so callers
    // get at least one.
    if (ids.empty()) {
        ids.push_back(shown.front().id);
    }
    return ids;
}

// Edits a copy that includes the fallback, so the first addition stores both: an empty list with
// fallback "en" becomes "en", "ja" after adding "ja".
bool CopyLocaleList::add(std::string_view id, std::string_view fallback) {
    std::vector<Entry> shown = listed(fallback);
    const bool listedAlready = std::any_of(shown.begin(), shown.end(),
                                           [id](const Entry& entry) { return entry.id == id; });
    if (id.empty() || shown.size() >= limit || listedAlready) {
        return false;
    }
    shown.push_back({std::string(id), true});
    entries_ = std::move(shown);
    return true;
}

bool CopyLocaleList::remove(std::string_view id, std::string_view /*fallback*/) {
    // A default list has no entry of its own, so only `entries` can lose one.
    if (entries_.size() < 2) {
        return false;
    }
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [id](const Entry& entry) { return entry.id == id; });
    if (found == entries_.end()) {
        return false;
    }
    entries_.erase(found);
    return true;
}

bool CopyLocaleList::toggle(std::string_view id, std::string_view fallback) {
    std::vector<Entry> shown = listed(fallback);
    const auto found = std::find_if(shown.begin(), shown.end(),
                                    [id](const Entry& entry) { return entry.id == id; });
    if (found == shown.end()) {
        return false;
    }
    const auto onCount =
        std::count_if(shown.begin(), shown.end(), [](const Entry& entry) { return entry.isOn; });
    // The last locale switched on cannot be switched off. For an empty list this covers the
    // fallback too, so toggling it changes nothing and the list stays empty.
    if (found->isOn && onCount == 1) {
        return false;
    }
    found->isOn = !found->isOn;
    entries_ = std::move(shown);
    return true;
}

void CopyLocaleList::move(const std::set<std::size_t>& fromOffsets, std::size_t toOffset,
                          std::string_view fallback) {
    std::vector<Entry> shown = listed(fallback);
    // Stored only when some offset was valid; otherwise an empty list stays empty and goes on
    // following the caller's fallback.
    if (moveElements(shown, fromOffsets, toOffset)) {
        entries_ = std::move(shown);
    }
}

}  // namespace daybrook
