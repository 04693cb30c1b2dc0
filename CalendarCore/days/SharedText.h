#pragma once

#include <compare>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace daybrook {

// An immutable text that copies share: thousands of occurrences of one calendar name the
// same calendar, and each owning its own copy of the name cost more than the rest of its
// texts together. Reads like a const std::string.
class SharedText {
public:
    SharedText() : text_(emptyText()) {}
    SharedText(std::string text)  // NOLINT: implicit, so texts assign as before
        : text_(std::make_shared<const std::string>(std::move(text))) {}
    SharedText(const char* text) : SharedText(std::string(text)) {}       // NOLINT
    SharedText(std::string_view text) : SharedText(std::string(text)) {}  // NOLINT

    const std::string& str() const { return *text_; }
    operator const std::string&() const { return *text_; }  // NOLINT
    operator std::string_view() const { return *text_; }    // NOLINT

    bool empty() const { return text_->empty(); }
    std::size_t size() const { return text_->size(); }
    const char* data() const { return text_->data(); }
    const char* c_str() const { return text_->c_str(); }
    bool starts_with(std::string_view prefix) const { return text_->starts_with(prefix); }
    std::string substr(std::size_t from, std::size_t count = std::string::npos) const {
        return text_->substr(from, count);
    }

    friend bool operator==(const SharedText& a, const SharedText& b) {
        return a.text_ == b.text_ || *a.text_ == *b.text_;
    }
    friend bool operator==(const SharedText& a, std::string_view b) { return *a.text_ == b; }
    friend bool operator==(const SharedText& a, const std::string& b) { return *a.text_ == b; }
    friend bool operator==(const SharedText& a, const char* b) { return *a.text_ == b; }
    friend std::strong_ordering operator<=>(const SharedText& a, const SharedText& b) {
        return *a.text_ <=> *b.text_;
    }
    friend std::strong_ordering operator<=>(const SharedText& a, std::string_view b) {
        return std::string_view(*a.text_) <=> b;
    }
    friend std::string operator+(const SharedText& a, std::string_view b) {
        return *a.text_ + std::string(b);
    }
    friend std::string operator+(std::string_view a, const SharedText& b) {
        return std::string(a) + *b.text_;
    }

private:
    static const std::shared_ptr<const std::string>& emptyText() {
        static const auto none = std::make_shared<const std::string>();
        return none;
    }

    std::shared_ptr<const std::string> text_;
};

}  // namespace daybrook

template <>
struct std::hash<daybrook::SharedText> {
    std::size_t operator()(const daybrook::SharedText& text) const noexcept {
        return std::hash<std::string>()(text.str());
    }
};
