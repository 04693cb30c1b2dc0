#pragma once

#include <atomic>
#include <compare>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace daybrook {

// An immutable text that copies share: thousands of occurrences of one calendar name the
// same calendar, and each owning its own copy of the name cost more than the rest of its
// texts together. Reads like a const std::string. One pointer wide, with the count of its
// holders beside the text in one block: a loaded calendar keeps several for each event.
class SharedText {
public:
    SharedText() : block_(heldEmptyBlock()) {}
    SharedText(std::string text)  // NOLINT: implicit, so texts assign as before
        : block_(text.empty() ? heldEmptyBlock() : new Block(std::move(text))) {}
    SharedText(const char* text) : SharedText(std::string(text)) {}       // NOLINT
    SharedText(std::string_view text) : SharedText(std::string(text)) {}  // NOLINT
    SharedText(const SharedText& other) noexcept : block_(other.block_) { block_->hold(); }
    SharedText(SharedText&& other) noexcept : block_(other.block_) { other.block_->hold(); }
    SharedText& operator=(const SharedText& other) noexcept {
        SharedText copy(other);
        std::swap(block_, copy.block_);
        return *this;
    }
    SharedText& operator=(SharedText&& other) noexcept {
        std::swap(block_, other.block_);
        return *this;
    }
    ~SharedText() { block_->release(); }

    const std::string& str() const { return block_->text; }
    operator const std::string&() const { return block_->text; }  // NOLINT
    operator std::string_view() const { return block_->text; }    // NOLINT

    bool empty() const { return str().empty(); }
    std::size_t size() const { return str().size(); }
    const char* data() const { return str().data(); }
    const char* c_str() const { return str().c_str(); }
    bool starts_with(std::string_view prefix) const { return str().starts_with(prefix); }
    std::string substr(std::size_t from, std::size_t count = std::string::npos) const {
        return str().substr(from, count);
    }

    friend bool operator==(const SharedText& a, const SharedText& b) {
        return a.block_ == b.block_ || a.str() == b.str();
    }
    friend bool operator==(const SharedText& a, std::string_view b) { return a.str() == b; }
    friend bool operator==(const SharedText& a, const std::string& b) { return a.str() == b; }
    friend bool operator==(const SharedText& a, const char* b) { return a.str() == b; }
    friend std::strong_ordering operator<=>(const SharedText& a, const SharedText& b) {
        return a.str() <=> b.str();
    }
    friend std::strong_ordering operator<=>(const SharedText& a, std::string_view b) {
        return std::string_view(a.str()) <=> b;
    }
    friend std::string operator+(const SharedText& a, std::string_view b) {
        return a.str() + std::string(b);
    }
    friend std::string operator+(std::string_view a, const SharedText& b) {
        return std::string(a) + b.str();
    }

private:
    struct Block {
        explicit Block(std::string text) : text(std::move(text)) {}
        void hold() { holders.fetch_add(1, std::memory_order_relaxed); }
        void release() {
            if (holders.fetch_sub(1, std::memory_order_acq_rel) == 1) {
                delete this;
            }
        }

        std::atomic<std::size_t> holders{1};
        const std::string text;
    };

    // Every empty text shares one block, never released: the static itself holds it.
    static Block* heldEmptyBlock() {
        static Block* const none = new Block(std::string());
        none->hold();
        return none;
    }

    Block* block_;
};

}  // namespace daybrook

template <>
struct std::hash<daybrook::SharedText> {
    std::size_t operator()(const daybrook::SharedText& text) const noexcept {
        return std::hash<std::string>()(text.str());
    }
};
