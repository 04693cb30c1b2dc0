#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace daybrook {

// Any JSON value. Readers keep what they do not understand as a JSONValue and write it back
// unchanged, so a file from a later version loses nothing when this one edits it.
class JSONValue {
public:
    using Array = std::vector<JSONValue>;
    // Keys in byte order, which for UTF-8 is code point order: objects come out sorted.
    using Object = std::map<std::string, JSONValue, std::less<>>;

    enum class Kind { boolean, integer, number, string, array, object, null };
    enum class Style { compact, pretty };

    // Decoding refuses nesting deeper than this, so hostile input cannot exhaust the stack
    // of the recursive code that later copies, compares or writes the value.
    static constexpr std::size_t depthLimit = 512;

    JSONValue() = default;
    JSONValue(std::nullptr_t) {}
    JSONValue(bool value) : value_(value) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) JSONValue(T value) : value_(static_cast<int64_t>(value)) {}
    JSONValue(double value) : value_(value) {}
    JSONValue(std::string value) : value_(std::move(value)) {}
    JSONValue(const char* value) : value_(std::string(value)) {}
    JSONValue(Array value) : value_(std::move(value)) {}
    JSONValue(Object value) : value_(std::move(value)) {}

    // Nothing for bytes that are no single JSON value (syntax errors, ill-formed UTF-8,
    // numbers out of the double range, nesting beyond depthLimit). Whole numbers within the
    // signed 64-bit range are integers; every other number is a number.
    static std::optional<JSONValue> decode(std::string_view bytes);

    // Keys sorted; the pretty style puts each member and element on its own line, indents
    // two spaces a level and writes "key" : value; "/" is never escaped. Nothing when a
    // number is not finite or a text is not well-formed UTF-8.
    std::optional<std::string> encoded(Style style) const;

    Kind kind() const { return static_cast<Kind>(value_.index()); }
    bool isNull() const { return kind() == Kind::null; }

    std::optional<bool> boolean() const;
    std::optional<int64_t> integer() const;
    std::optional<double> number() const;
    const std::string* string() const { return std::get_if<std::string>(&value_); }
    const Array* array() const { return std::get_if<Array>(&value_); }
    const Object* object() const { return std::get_if<Object>(&value_); }
    // The member with that key of an object; nothing when absent or when this is no object.
    const JSONValue* operator[](std::string_view key) const;

    // Same kind and equal payloads; an integer never equals a number.
    bool operator==(const JSONValue&) const = default;

private:
    // Alternatives in the order of Kind.
    std::variant<bool, int64_t, double, std::string, Array, Object, std::nullptr_t> value_ =
        nullptr;
};

}  // namespace daybrook
