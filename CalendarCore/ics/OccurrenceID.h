#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "days/SharedText.h"

namespace daybrook {

// The identifier of an occurrence. Its text is usually the calendar's part, the UID of the
// event and a short tail for the day; the first two are shared with every other occurrence
// of the calendar and of the event, so that a window of thousands of occurrences does not
// keep thousands of long texts. Any text can be given whole. Reads like a std::string by
// value; equal texts are equal however they are held.
class OccurrenceID {
public:
    // Tails up to this long are held in place; a longer one makes the text whole.
    static constexpr std::size_t kTailCapacity = 15;

    OccurrenceID() = default;
    OccurrenceID(std::string_view text) : head_(text) {}          // NOLINT: implicit, as a text
    OccurrenceID(const std::string& text) : head_(text) {}        // NOLINT
    OccurrenceID(std::string&& text) : head_(std::move(text)) {}  // NOLINT
    OccurrenceID(const char* text) : head_(text) {}               // NOLINT

    // The text head + middle + tail.
    static OccurrenceID composed(SharedText head, SharedText middle, std::string_view tail);

    // The id with `head` in place of its head: the text of the new head must be the
    // removed text before the old head's. Used to put one text before many ids while they
    // keep sharing their parts.
    OccurrenceID withHead(SharedText head) const;
    const SharedText& head() const { return head_; }

    std::string str() const;
    operator std::string() const { return str(); }  // NOLINT: reads as a text

    std::string substr(std::size_t from, std::size_t count = std::string::npos) const {
        return str().substr(from, count);
    }
    std::size_t find(std::string_view text, std::size_t from = 0) const {
        return str().find(text, from);
    }
    std::size_t rfind(char c) const { return str().rfind(c); }

    std::size_t size() const { return head_.size() + middle_.size() + tailSize_; }
    bool empty() const { return size() == 0; }
    bool starts_with(std::string_view prefix) const;
    // Negative, zero or positive as the texts compare byte by byte.
    int compare(const OccurrenceID& other) const;
    int compare(std::string_view other) const;

    friend bool operator==(const OccurrenceID& a, const OccurrenceID& b) {
        return a.size() == b.size() && a.compare(b) == 0;
    }
    friend bool operator==(const OccurrenceID& a, std::string_view b) {
        return a.size() == b.size() && a.compare(b) == 0;
    }
    friend bool operator==(const OccurrenceID& a, const std::string& b) {
        return a == std::string_view(b);
    }
    friend bool operator==(const OccurrenceID& a, const char* b) {
        return a == std::string_view(b);
    }
    friend std::strong_ordering operator<=>(const OccurrenceID& a, const OccurrenceID& b) {
        return a.compare(b) <=> 0;
    }
    friend std::strong_ordering operator<=>(const OccurrenceID& a, std::string_view b) {
        return a.compare(b) <=> 0;
    }
    friend std::string operator+(const OccurrenceID& a, std::string_view b) {
        return a.str().append(b);
    }
    friend std::string operator+(std::string_view a, const OccurrenceID& b) {
        return std::string(a).append(b.str());
    }

    friend std::ostream& operator<<(std::ostream& stream, const OccurrenceID& id);

    // A hash of the text, the same for equal texts held apart.
    std::size_t hash() const;

private:
    // Calls `visit` with each piece of the text in order.
    template <typename Visit>
    void forEachPiece(Visit&& visit) const {
        visit(std::string_view(head_));
        visit(std::string_view(middle_));
        visit(std::string_view(tail_, tailSize_));
    }

    SharedText head_;
    SharedText middle_;
    char tail_[kTailCapacity] = {};
    uint8_t tailSize_ = 0;
};

// Puts one text before the ids of many occurrences: ids that shared a head share the
// longer head made for them.
class OccurrenceIDPrefix {
public:
    explicit OccurrenceIDPrefix(std::string prefix) : prefix_(std::move(prefix)) {}

    OccurrenceID operator()(const OccurrenceID& id) {
        // Holding the last head keeps its address from being reused by another text.
        if (!lastHead_ || &lastHead_->str() != &id.head().str()) {
            lastHead_ = id.head();
            madeHead_ = SharedText(prefix_ + lastHead_->str());
        }
        return id.withHead(madeHead_);
    }

private:
    std::string prefix_;
    std::optional<SharedText> lastHead_;
    SharedText madeHead_;
};

}  // namespace daybrook

template <>
struct std::hash<daybrook::OccurrenceID> {
    std::size_t operator()(const daybrook::OccurrenceID& id) const noexcept { return id.hash(); }
};
