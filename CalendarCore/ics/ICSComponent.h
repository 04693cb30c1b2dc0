#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "days/DayKey.h"
#include "days/Instant.h"
#include "days/LocalDateTime.h"
#include "days/Result.h"
#include "days/SharedText.h"
#include "ics/ICSPropertyName.h"

namespace daybrook {

// Why a text could not be read as iCalendar. `noCalendar` is for callers that need a
// VCALENDAR; the reader itself never reports it.
enum class ICSParseError { structure, noCalendar };

// When the components nested in an outermost one are read: when first asked for, so that a
// tree kept for its few components of interest costs little more than its text; or at once,
// for a caller that reads all of them anyway and so spares reading their lines twice.
enum class ICSNestedComponents { readWhenAsked, readNow };

// One parameter of a content line. The name is upper-cased when read; the values keep
// their text, only the double quotes around a quoted value are gone.
struct ICSParameter {
    std::string name;
    std::vector<std::string> values;

    bool operator==(const ICSParameter&) const = default;
};

// One content line. A line that does not have the shape of a content line has an empty
// name and its whole text as the value. `raw` holds the physical lines the property was
// read from (continuations keep their leading blank or tab) and is written back as it
// stands; a property the program makes or replaces has none and is folded afresh. The
// reader keeps no raw lines for a line that is exactly what the writer makes of it, which
// is most lines of a file: writing gives the same bytes either way.
struct ICSProperty {
    std::string name;
    std::vector<ICSParameter> parameters;
    // Everything after the colon, unchanged: TEXT escapes are not undone here.
    std::string value;
    std::optional<std::vector<std::string>> raw;

    ICSProperty() = default;
    ICSProperty(std::string name, std::vector<ICSParameter> parameters, std::string value)
        : name(std::move(name)), parameters(std::move(parameters)), value(std::move(value)) {}
    // Reads one unfolded line; never fails (see the type comment).
    ICSProperty(std::string_view line, std::vector<std::string> raw);

    // The unfolded content line: parameter values holding ":", ";" or "," are quoted.
    std::string line() const;

    // The raw lines take no part: a tree equals the same content however it was folded.
    bool operator==(const ICSProperty& other) const {
        return name == other.name && parameters == other.parameters && value == other.value;
    }
};

// A property without parameters.
inline ICSProperty plainProperty(std::string_view name, std::string value) {
    return ICSProperty(std::string(name), {}, std::move(value));
}

// Stands in the tree for an event held outside it: the writer writes nothing for a slot,
// so the owner of the events writes each one where its slot stands.
struct ICSSlot {
    // Shared with the event's own UID.
    SharedText uid;
    // The day of the occurrence that the event replaces, for an event of a series.
    std::optional<DayKey> recurrence;

    bool operator==(const ICSSlot&) const = default;
};

struct ICSComponent;

// One entry of a component held whole: a property, a nested component or a slot. This is
// what the program puts into a component; entries read from a file stay lines of its text.
class ICSEntry {
public:
    enum class Kind { property, component, slot };

    ICSEntry(ICSProperty property);
    ICSEntry(ICSComponent component);
    ICSEntry(ICSSlot slot);
    ICSEntry(const ICSEntry& other);
    ICSEntry(ICSEntry&& other) noexcept;
    ICSEntry& operator=(const ICSEntry& other);
    ICSEntry& operator=(ICSEntry&& other) noexcept;
    ~ICSEntry();

    Kind kind() const { return static_cast<Kind>(value_.index()); }
    // Each gives nothing when the entry is of another kind.
    const ICSProperty* property() const;
    ICSProperty* property();
    const ICSComponent* component() const;
    ICSComponent* component();
    const ICSSlot* slot() const { return std::get_if<ICSSlot>(&value_); }
    ICSSlot* slot() { return std::get_if<ICSSlot>(&value_); }

    bool operator==(const ICSEntry& other) const;

private:
    // A component holds entries, so a nested one lives on the heap. A property does too:
    // most entries held whole are the slots of a calendar's events, and a property in place
    // would make each of them as large as a property.
    std::variant<std::unique_ptr<ICSProperty>, std::unique_ptr<ICSComponent>, ICSSlot> value_;
};

class ICSEntries;

// A content line's parameters and value where they stand in the text of the file, for a
// reader that wants a few of them and no copies.
struct ICSLineView {
    // As written, from the semicolon after the name up to the colon before the value.
    std::string_view parameters;
    // Everything after that colon, unchanged, as ICSProperty::value.
    std::string_view value;

    // The first value of the first parameter of that (upper-case) name, as ICSProperty reads
    // it (without its quotes); nothing when there is no such parameter or it has no value.
    std::optional<std::string_view> firstParameterValue(std::string_view name) const;
};

// A look at one entry of a component, valid until the component changes. A property is read
// from its line each time it is asked for, so a loaded calendar keeps little more than the
// text of its file.
class ICSEntryRef {
public:
    using Kind = ICSEntry::Kind;

    Kind kind() const;
    // The property, read afresh; nothing for a component or a slot.
    std::optional<ICSProperty> property() const;
    // True for a property of exactly that (upper-case) name; cheaper than reading it, and for
    // a known name read from a file, one comparison of integers.
    bool isProperty(ICSPropertyKey name) const;
    // The property when it has exactly that (upper-case) name: a line with parameters is
    // read once, not once to tell its name and again for the property.
    std::optional<ICSProperty> propertyNamed(ICSPropertyKey name) const;
    // The property's parameters; none for a component or a slot. Cheaper than reading the
    // property where the line has none, as most lines.
    std::vector<ICSParameter> parameters() const;
    // The property's value, as property() gives it; nothing for a component or a slot.
    // Cheaper than reading the property where the line has no parameters, as most lines.
    std::optional<std::string> value() const;
    // The same value without a copy where the line holds it whole: a view into the text, else
    // into `unfolded`, which it then fills. Valid while the component and `unfolded` are.
    std::optional<std::string_view> valueView(std::string& unfolded) const;
    // The parameters and value of a line read from a file, viewed in the text, or else in
    // `unfolded`, which a folded line fills; nothing for an entry held whole and for a line
    // that is no content line.
    std::optional<ICSLineView> lineView(std::string& unfolded) const;
    const ICSComponent* component() const;
    const ICSSlot* slot() const;
    // A copy of the entry to put elsewhere; a property read from a line keeps its lines.
    ICSEntry copy() const;

    bool operator==(const ICSEntryRef& other) const;

private:
    friend class ICSEntries;
    ICSEntryRef(const ICSEntries* entries, uint32_t item, ICSPropertyName name)
        : entries_(entries), item_(item), name_(name) {}
    // What the line's name and the character after it tell of its being a property of
    // that name; only reading the whole line can tell a folded name or one with parameters.
    enum class NameMatch { no, yes, readLine };
    NameMatch matchName(std::string_view name) const;
    // Where the colon stands in the text when a line's name runs straight into it, so that
    // the line has no parameters; npos otherwise and for held entries.
    std::size_t colonAfterName() const;
    // The property held whole at a node; nothing for another kind.
    const ICSProperty* heldProperty() const;

    const ICSEntries* entries_;
    uint32_t item_;
    // The known name of a line read from a file; `other` for any other line and for an
    // entry held whole.
    ICSPropertyName name_;
};

// The entries of a component in file order. Entries read from a file are kept as the places
// of their lines in the file's text, which the components of one file share: a line costs a
// few bytes beside its text. Entries the program adds are held whole.
class ICSEntries {
public:
    class Iterator {
    public:
        using value_type = ICSEntryRef;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        ICSEntryRef operator*() const { return (*entries_)[index_]; }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++index_;
            return before;
        }
        bool operator==(const Iterator& other) const { return index_ == other.index_; }

    private:
        friend class ICSEntries;
        Iterator(const ICSEntries* entries, std::size_t index) : entries_(entries), index_(index) {}
        const ICSEntries* entries_ = nullptr;
        std::size_t index_ = 0;
    };

    ICSEntries() = default;
    ICSEntries(const ICSEntries& other);
    ICSEntries(ICSEntries&&) noexcept = default;
    ICSEntries& operator=(const ICSEntries& other);
    ICSEntries& operator=(ICSEntries&&) noexcept = default;
    ~ICSEntries() = default;

    std::size_t size() const { return lines_.size(); }
    bool empty() const { return lines_.empty(); }
    ICSEntryRef operator[](std::size_t index) const {
        return ICSEntryRef(this, lines_[index].item, lines_[index].name);
    }
    ICSEntryRef front() const { return (*this)[0]; }
    ICSEntryRef back() const { return (*this)[size() - 1]; }
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, lines_.size()); }

    // The size of the text the entries were read from: what writing them back takes, about;
    // none for entries the program made.
    std::size_t sourceSize() const;

    // The physical lines of the entry at the index, each ended by CR LF, as a file holds
    // them; a nested component's own lines, and nothing for a slot.
    void appendEntryText(std::size_t index, std::string& text) const;

    // The nested component at the index to change in place; nothing for another kind.
    ICSComponent* component(std::size_t index);

    void push_back(ICSEntry entry);
    template <typename Held>
    void emplace_back(Held&& held) {
        push_back(ICSEntry(std::forward<Held>(held)));
    }
    void insert(std::size_t index, ICSEntry entry);
    void insert(std::size_t index, std::vector<ICSEntry> entries);
    // Gives back the room that removed or replaced entries and growth left behind, for
    // entries kept long after they were read or changed.
    void compact();
    void replace(std::size_t index, ICSEntry entry);
    void erase(std::size_t index);
    // Removes every entry the predicate (taking an ICSEntryRef) selects; gives their number.
    template <typename Predicate>
    std::size_t eraseIf(Predicate selects) {
        std::size_t kept = 0;
        for (std::size_t index = 0; index < lines_.size(); ++index) {
            if (!selects((*this)[index])) {
                lines_[kept++] = lines_[index];
            } else if (isNode(lines_[index].item)) {
                ++held_->unused;
            }
        }
        const std::size_t removed = lines_.size() - kept;
        lines_.resize(kept);
        dropUnusedNodes();
        return removed;
    }

    bool operator==(const ICSEntries& other) const;

private:
    friend class ICSEntryRef;
    friend class ICSTreeBuilder;
    friend class ICSWriter;

    // An item is the offset of a line in the text, or, with the node bit, an index into the
    // held entries; with the unread bit too, an index into the unread components.
    static constexpr uint32_t kNodeBit = 0x80000000u;
    static constexpr uint32_t kUnreadBit = 0x40000000u;
    static constexpr uint32_t kIndexBits = ~(kNodeBit | kUnreadBit);

    static bool isNode(uint32_t item) { return (item & kNodeBit) != 0; }
    static bool isUnread(uint32_t item) {
        return (item & (kNodeBit | kUnreadBit)) == (kNodeBit | kUnreadBit);
    }
    const ICSEntry& node(uint32_t item) const;
    ICSEntry& node(uint32_t item);
    uint32_t addNode(ICSEntry entry);
    uint32_t addUnread(uint32_t begin, uint32_t end);
    void reserveNodes(std::size_t count, bool unread);
    void dropUnusedNodes();
    void gatherNodes();
    // Writes the item's lines when it is a component not read yet; false otherwise. Writing
    // does not read it, so that a tree written as it was read stays small.
    template <typename Emit>
    bool emitUnread(uint32_t item, const Emit& emit) const;
    // Reads the component whose lines span the text from `begin` to `end`.
    ICSComponent readComponent(uint32_t begin, uint32_t end) const;

    // A nested component read from a file is kept as the span of its lines until it is first
    // asked for: a calendar's events are most of its file, and a component made for each
    // when the file is read costs about half as much again as the file. It is read once,
    // under a compare-and-swap, so that readers of one tree may do so side by side.
    class Unread {
    public:
        Unread(uint32_t begin, uint32_t end) : begin_(begin), end_(end) {}
        Unread(const Unread& other);
        Unread(Unread&& other) noexcept
            : begin_(other.begin_), end_(other.end_), read_(other.read_.exchange(nullptr)) {}
        Unread& operator=(const Unread&) = delete;
        Unread& operator=(Unread&&) = delete;
        ~Unread();

        ICSEntry& entry(const ICSEntries& owner) const;
        bool isRead() const { return read_.load(std::memory_order_acquire) != nullptr; }
        uint32_t begin() const { return begin_; }
        uint32_t end() const { return end_; }

    private:
        uint32_t begin_;
        uint32_t end_;
        mutable std::atomic<ICSEntry*> read_{nullptr};
    };

    // The entries held whole, the components not read yet, and how many of both no item
    // names any more (gathered away once they are half of all). Made on first use: most
    // components read from a file hold none, and a calendar keeps a component for each of
    // its events.
    struct Held {
        std::vector<ICSEntry> nodes;
        std::vector<Unread> unread;
        std::size_t unused = 0;
    };

    // An item with its known name when it is a line, read once with the file, so that finding
    // a property does not look at the text of every line on the way. Packed, and in one list:
    // a calendar keeps the entries of every event, most of them lines.
    struct [[gnu::packed]] Line {
        uint32_t item;
        ICSPropertyName name;
    };

    std::shared_ptr<const std::string> text_;
    std::vector<Line> lines_;
    std::unique_ptr<Held> held_;
};

// The physical lines a BEGIN or END line was read from, when they must be written back as
// they stand. Reads like std::optional<std::vector<std::string>> but takes one pointer: few
// components have any, and a calendar keeps a component for each of its events.
class ICSRawLines {
public:
    using Lines = std::vector<std::string>;

    ICSRawLines() = default;
    ICSRawLines(std::nullopt_t) {}  // NOLINT: implicit, as an optional
    ICSRawLines(Lines lines) : lines_(std::make_unique<Lines>(std::move(lines))) {}  // NOLINT
    ICSRawLines(std::optional<Lines> lines)                                          // NOLINT
        : lines_(lines ? std::make_unique<Lines>(std::move(*lines)) : nullptr) {}
    ICSRawLines(const ICSRawLines& other)
        : lines_(other.lines_ ? std::make_unique<Lines>(*other.lines_) : nullptr) {}
    ICSRawLines(ICSRawLines&&) noexcept = default;
    ICSRawLines& operator=(const ICSRawLines& other) {
        if (this != &other) {
            lines_ = other.lines_ ? std::make_unique<Lines>(*other.lines_) : nullptr;
        }
        return *this;
    }
    ICSRawLines& operator=(ICSRawLines&&) noexcept = default;
    ~ICSRawLines() = default;

    bool has_value() const { return lines_ != nullptr; }
    explicit operator bool() const { return has_value(); }
    const Lines& operator*() const { return *lines_; }
    const Lines* operator->() const { return lines_.get(); }

    friend bool operator==(const ICSRawLines& a, const ICSRawLines& b) {
        return a.has_value() == b.has_value() && (!a.has_value() || *a == *b);
    }
    friend bool operator==(const ICSRawLines& a, const Lines& b) {
        return a.has_value() && *a == b;
    }

private:
    std::unique_ptr<Lines> lines_;
};

// A component (VCALENDAR, VEVENT, …) with its entries in file order. `beginRaw` and
// `endRaw` are the physical BEGIN and END lines as read; absent for a component the
// program made, and where the line read is exactly "BEGIN:" or "END:" and the name.
struct ICSComponent {
    std::string name;
    ICSEntries entries;
    ICSRawLines beginRaw;
    ICSRawLines endRaw;

    ICSComponent() = default;
    explicit ICSComponent(std::string name) : name(std::move(name)) {}

    struct Parsed {
        std::vector<ICSComponent> components;
        // Content lines found outside every component; they are dropped.
        std::size_t droppedLines = 0;
        // Logical lines that are not UTF-8, read as Latin-1.
        std::size_t linesNotUtf8 = 0;
    };
    // Deeper nesting than this is refused as a structure error: real calendars nest three
    // or four levels, and a bound keeps every walk over the tree shallow.
    static constexpr std::size_t nestingLimit = 100;
    // Longer texts are refused as a structure error: lines are kept as 31-bit offsets.
    static constexpr std::size_t textLimit = std::size_t(1) << 31;

    // Reads the bytes of an .ics file: lenient about content (a line that is no content
    // line stays as it is) and encoding (a logical line that is not UTF-8 is read as Latin-1
    // and written back as it was while it is not replaced), strict about structure (BEGIN
    // and END must nest). The tree keeps a copy of the text; `parseOwned`
    // keeps the given string itself. Either way the whole text is checked at once.
    static Result<Parsed, ICSParseError> parse(
        std::string_view bytes, ICSNestedComponents nested = ICSNestedComponents::readWhenAsked);
    static Result<Parsed, ICSParseError> parseOwned(
        std::string bytes, ICSNestedComponents nested = ICSNestedComponents::readWhenAsked);

    // The physical lines of the component and everything in it, ready for ICSText::data.
    std::vector<std::string> lines() const;
    void appendLines(std::vector<std::string>& lines) const;
    // The same lines straight into a file's text, each ended by CR LF.
    void appendText(std::string& text) const;
    // The file's text of the component alone, written into one buffer made at about its size.
    std::string text() const;

    // Lookups compare names exactly; the reader upper-cases names, so ask with upper case.
    std::vector<ICSProperty> properties() const;
    std::vector<ICSProperty> properties(ICSPropertyKey name) const;
    std::optional<ICSProperty> property(ICSPropertyKey name) const;
    // The value of the first property of that name, read more cheaply than the property.
    std::optional<std::string> value(ICSPropertyKey name) const;
    // That value as `ICSEntryRef::valueView` gives it, for a caller that only reads it.
    std::optional<std::string_view> valueView(ICSPropertyKey name, std::string& unfolded) const;
    bool hasProperty(ICSPropertyKey name) const;
    // The pointers stay valid until the component is changed.
    std::vector<const ICSComponent*> components() const;

    // Replaces every property of that name: the new ones take the place of the first old
    // one, or go before the first nested component or slot when there was none. An empty
    // list only removes.
    void setProperties(std::vector<ICSProperty> properties, ICSPropertyKey name);

    bool operator==(const ICSComponent& other) const {
        return name == other.name && entries == other.entries;
    }
};

// The text operations of iCalendar: folding, the file text, TEXT escaping and the value
// texts of dates, times and durations.
namespace ICSText {

// Splits a content line into physical lines of at most 75 octets; continuations begin with
// one blank. A character is never split.
std::vector<std::string> fold(std::string_view line);
// The lines joined with CR LF, with one more CR LF after the last.
std::string data(const std::vector<std::string>& lines);

std::string escape(std::string_view text);
std::string unescape(std::string_view text);

struct DateTimeText {
    LocalDateTime time;
    bool isUTC = false;
    bool operator==(const DateTimeText&) const = default;
};
struct Duration {
    int64_t days = 0;
    int64_t seconds = 0;
    bool operator==(const Duration&) const = default;
};

// YYYYMMDD, exactly; the day must exist.
std::optional<DayKey> date(std::string_view text);
// YYYYMMDDTHHMMSS with an optional final Z; a second of 60-99 reads as 59.
std::optional<DateTimeText> dateTime(std::string_view text);
std::string dateText(const DayKey& day);
std::string twoDigits(int64_t value);
// The UTC time stamp form, 20240301T090500Z.
std::string utcDateTimeText(Instant at);
// Weeks, days, hours, minutes and seconds; years and months give nothing.
std::optional<Duration> duration(std::string_view text);

}  // namespace ICSText

}  // namespace daybrook

template <>
struct std::hash<daybrook::ICSParameter> {
    std::size_t operator()(const daybrook::ICSParameter& parameter) const noexcept;
};
template <>
struct std::hash<daybrook::ICSProperty> {
    std::size_t operator()(const daybrook::ICSProperty& property) const noexcept;
};
template <>
struct std::hash<daybrook::ICSEntry> {
    std::size_t operator()(const daybrook::ICSEntry& entry) const noexcept;
};
template <>
struct std::hash<daybrook::ICSEntryRef> {
    std::size_t operator()(const daybrook::ICSEntryRef& entry) const noexcept;
};
template <>
struct std::hash<daybrook::ICSComponent> {
    std::size_t operator()(const daybrook::ICSComponent& component) const noexcept;
};
