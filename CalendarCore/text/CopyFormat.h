#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "days/Result.h"

namespace daybrook {

// What is wrong with a date pattern the user typed.
enum class PatternProblem { empty, noDateSymbol, tooLong };

// Which kinds of symbol a date pattern writes, judged by its letters outside quoted text.
struct PatternSymbols {
    PatternSymbols() = default;
    PatternSymbols(bool date, bool time, bool zone) : hasDate(date), hasTime(time), hasZone(zone) {}
    explicit PatternSymbols(std::string_view pattern);

    bool hasDate = false;
    bool hasTime = false;
    bool hasZone = false;

    bool operator==(const PatternSymbols&) const = default;
};

// Why one stored format could not be read: the member at fault and what was wrong with it.
struct CopyFormatReadError {
    std::string key;
    std::string description;
    bool operator==(const CopyFormatReadError&) const = default;
};

// One way of writing a copied date: a built-in preset or the user's own date pattern.
class CopyFormat {
public:
    // The built-in formats, in the order the default list shows them. `short` and `long` are
    // C++ keywords, hence the trailing underscores; their stored names are "short" and "long".
    enum class Preset { short_, iso, long_, numeric, japaneseEra, dayOfYear, shortTime, isoTime };
    static constexpr std::array<Preset, 8> allPresets{
        Preset::short_,      Preset::iso,       Preset::long_,     Preset::numeric,
        Preset::japaneseEra, Preset::dayOfYear, Preset::shortTime, Preset::isoTime};

    static std::string_view rawValue(Preset preset);
    // Exact, case-sensitive match of a stored preset name.
    static std::optional<Preset> presetFromRaw(std::string_view text);
    static bool isTimed(Preset preset);

    using Kind = std::variant<Preset, std::string>;

    // The greatest number of user-perceived characters in a pattern, counted after trimming.
    static constexpr std::size_t patternLimit = 80;

    explicit CopyFormat(Preset preset);
    // A pattern format; the pattern is taken as it stands, without checking.
    CopyFormat(std::string id, std::string pattern);

    const std::string& id() const { return id_; }
    const Kind& kind() const { return kind_; }
    void setKind(Kind kind) { kind_ = std::move(kind); }

    std::optional<Preset> preset() const;
    std::optional<std::string> pattern() const;
    bool isTimed() const;
    // True for a pattern with a zone letter; the presets count as writing no zone, even
    // `isoTime` with its offset.
    bool writesZone() const;

    // The cleaned pattern (typographic single quotes made apostrophes, white space and
    // line breaks trimmed) or the first problem found.
    static Result<std::string, PatternProblem> validate(std::string_view pattern);

    // An object with "id" and, for a pattern format only, "pattern".
    nlohmann::json toJSON() const;
    static Result<CopyFormat, CopyFormatReadError> fromJSON(const nlohmann::json& json);

    bool operator==(const CopyFormat&) const = default;

private:
    std::string id_;
    Kind kind_;
};

// The user's ordered list of copy formats: every preset once (movable, never removed) and at
// most `customLimit` pattern formats added by the user.
class CopyFormatStore {
public:
    static constexpr std::size_t customLimit = 20;
    // Date formats the copy section shows before its disclosure.
    static constexpr std::size_t visibleCount = 2;
    static const std::vector<CopyFormat>& defaults();

    CopyFormatStore();
    // Reads stored bytes leniently: unreadable elements are skipped, missing presets appended;
    // bytes that hold no list give the defaults.
    static CopyFormatStore decoding(std::string_view bytes);
    // Compact JSON with sorted keys: {"formats":[…],"version":1}.
    std::string encoded() const;

    const std::vector<CopyFormat>& formats() const { return formats_; }
    std::vector<CopyFormat> dateFormats() const;
    std::vector<CopyFormat> timedFormats() const;
    std::size_t customCount() const;
    bool canAddCustom() const { return customCount() < customLimit; }
    std::optional<CopyFormat> format(std::string_view id) const;

    // The new format, placed first among the formats of its kind; nothing when the list is
    // full, the pattern has a problem or the id is taken.
    std::optional<CopyFormat> add(std::string_view pattern, std::string id);
    // Replaces a pattern format's pattern in place; false for a preset, an unknown id or a
    // pattern with a problem.
    bool update(std::string_view id, std::string_view pattern);
    // Removes a pattern format; presets stay.
    bool remove(std::string_view id);
    // Reorders within the date formats (timed false) or the formats with time (timed true);
    // offsets count positions in that sublist before the move.
    void move(bool timed, const std::set<std::size_t>& fromOffsets, std::size_t toOffset);

    bool operator==(const CopyFormatStore&) const = default;

private:
    explicit CopyFormatStore(std::vector<CopyFormat> formats) : formats_(std::move(formats)) {}

    std::vector<CopyFormat> formats_;
};

// The languages copy texts are written in: up to `limit` locale identifiers, each on or off.
// An empty list stands for one language the caller supplies as `fallback`; the first change
// makes that entry explicit.
class CopyLocaleList {
public:
    struct Entry {
        std::string id;
        bool isOn = true;
        bool operator==(const Entry&) const = default;
    };

    static constexpr std::size_t limit = 8;

    CopyLocaleList() = default;
    // Drops entries with an empty id and repeated ids (the first stays), then keeps the
    // first `limit`.
    explicit CopyLocaleList(std::vector<Entry> entries);
    // Reads the stored form; anything unreadable gives an empty list.
    static CopyLocaleList decoding(std::string_view bytes);
    // A comma-separated list of identifiers, all on.
    static CopyLocaleList fromList(std::string_view text);
    // Compact JSON with sorted keys: {"locales":[{"id":…,"isOn":…}],"version":1}.
    std::string encoded() const;

    const std::vector<Entry>& entries() const { return entries_; }
    bool isDefault() const { return entries_.empty(); }
    bool canAdd() const { return entries_.size() < limit; }
    std::vector<Entry> listed(std::string_view fallback) const;
    // The identifiers in effect, never empty: the first listed one when none is on.
    std::vector<std::string> selected(std::string_view fallback) const;

    bool add(std::string_view id, std::string_view fallback);
    // The last entry cannot be removed.
    bool remove(std::string_view id, std::string_view fallback);
    // The last language on cannot be switched off.
    bool toggle(std::string_view id, std::string_view fallback);
    void move(const std::set<std::size_t>& fromOffsets, std::size_t toOffset,
              std::string_view fallback);

    bool operator==(const CopyLocaleList&) const = default;

private:
    std::vector<Entry> entries_;
};

}  // namespace daybrook

template <>
struct std::hash<daybrook::CopyFormat> {
    std::size_t operator()(const daybrook::CopyFormat& format) const noexcept {
        const std::size_t idHash = std::hash<std::string>()(format.id());
        return idHash ^ (std::hash<daybrook::CopyFormat::Kind>()(format.kind()) << 1);
    }
};
