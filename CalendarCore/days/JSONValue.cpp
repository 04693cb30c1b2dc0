/*
 * Turns JSON text into a JSONValue tree and back. Decoding feeds parser events to a builder, where
 * scalars and finished containers pass through one add step that places them in the innermost open
 * container or, when none is open, makes them the result. Encoding walks the tree recursively,
 * appending to one buffer and passing the depth down for indentation. In both directions a false
 * return stops the work and reaches the caller as an empty optional, so no partial value or text
 * gets out.
 */
#include "days/JSONValue.h"

#include <cmath>
#include <exception>
#include <limits>

#include <nlohmann/json.hpp>

#include "days/Unicode.h"

namespace daybrook {

namespace {

// Builds the value straight from the parser's events, keeping its own stack of open
// containers, so neither parsing nor building recurses.
class ValueBuilder {
public:
    bool null() { return add(JSONValue()); }
    bool boolean(bool value) { return add(JSONValue(value)); }
    bool number_integer(int64_t value) { return add(JSONValue(value)); }
    bool number_unsigned(uint64_t value) {
        // The parser reports non-negative whole numbers here. 9223372036854775807 still fits the
        // signed type and stays an integer; 9223372036854775808 would wrap to a negative one, so
        // it becomes a double.
        if (value > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            return add(JSONValue(static_cast<double>(value)));
        }
        return add(JSONValue(static_cast<int64_t>(value)));
    }
    bool number_float(double value, const std::string&) {
        return std::isfinite(value) && add(JSONValue(value));
    }
    bool string(std::string& value) { return add(JSONValue(std::move(value))); }
    bool binary(nlohmann::json::binary_t&) { return false; }
    bool key(std::string& name) {
        // The key waits in its object until the value is complete. A nested container gets its own
        // stack entry, so its keys do not overwrite this one.
        open_.back().key = std::move(name);
        return true;
    }
    bool start_object(std::size_t) { return open(true); }
    bool start_array(std::size_t) { return open(false); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        return false;
    }

    // Moves the value out, so call it once, after a successful parse.
    std::optional<JSONValue> result() { return std::move(result_); }

private:
    struct OpenContainer {
        JSONValue::Array array;
        JSONValue::Object object;
        bool isObject = false;
        std::string key;
    };

    bool open(bool isObject) {
        // Checked before the push: with a limit of 512, the 512th nested container still opens and
        // the 513th ends the parse.
        if (open_.size() >= JSONValue::depthLimit) {
            return false;
        }
        open_.push_back(OpenContainer{});
        open_.back().isObject = isObject;
        return true;
    }

    bool close() {
        // The finished container must leave the stack before add runs, because add stores into
        // whatever is on top: the parent, or the result when nothing is left.
        OpenContainer finished = std::move(open_.back());
        open_.pop_back();
        if (finished.isObject) {
            return add(JSONValue(std::move(finished.object)));
        }
        return add(JSONValue(std::move(finished.array)));
    }

    bool add(JSONValue value) {
        if (open_.empty()) {
            result_ = std::move(value);
            return true;
        }
        OpenContainer& container = open_.back();
        if (container.isObject) {
            // A repeated key takes the later value.
            container.object.insert_or_assign(std::move(container.key), std::move(value));
        } else {
            container.array.push_back(std::move(value));
        }
        return true;
    }

    // Innermost container last; empty before the outermost container opens and after it closes.
    std::vector<OpenContainer> open_;
    std::optional<JSONValue> result_;
};

void writeQuoted(const std::string& text, std::string& out) {
    static const char hexDigits[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += "\\u00";
                    out += hexDigits[(c >> 4) & 0xf];
                    out += hexDigits[c & 0xf];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

class Printer {
public:
    explicit Printer(JSONValue::Style style) : pretty_(style == JSONValue::Style::pretty) {}

    bool write(const JSONValue& value, std::size_t depth) {
        switch (value.kind()) {
            case JSONValue::Kind::boolean:
                out_ += *value.boolean() ? "true" : "false";
                return true;
            case JSONValue::Kind::integer:
                out_ += std::to_string(*value.integer());
                return true;
            case JSONValue::Kind::number:
                return writeNumber(*value.number());
            case JSONValue::Kind::string:
                return writeString(*value.string());
            case JSONValue::Kind::array:
                return writeArray(*value.array(), depth);
            case JSONValue::Kind::object:
                return writeObject(*value.object(), depth);
            case JSONValue::Kind::null:
                out_ += "null";
                return true;
        }
        return false;
    }

    std::string take() { return std::move(out_); }

private:
    bool writeNumber(double number) {
        if (!std::isfinite(number)) {
            return false;
        }
        // The shortest text that reads back as the same double, always with a fraction or an
        // exponent so that it reads back as a number, never as an integer.
        out_ += nlohmann::json(number).dump();
        return true;
    }

    bool writeString(const std::string& text) {
        // Checked first because writeQuoted copies non-ASCII bytes without looking at them. Object
        // keys come through here too, so an ill-formed key fails the whole encoding.
        if (!isValidUtf8(text)) {
            return false;
        }
        writeQuoted(text, out_);
        return true;
    }

    bool writeArray(const JSONValue::Array& array, std::size_t depth) {
        // Returns early so that the pretty style keeps an empty array on one line instead of
        // breaking between the brackets.
        if (array.empty()) {
            out_ += "[]";
            return true;
        }
        out_ += '[';
        bool first = true;
        for (const JSONValue& element : array) {
            startItem(first, depth + 1);
            if (!write(element, depth + 1)) {
                return false;
            }
        }
        endContainer(depth, ']');
        return true;
    }

    bool writeObject(const JSONValue::Object& object, std::size_t depth) {
        if (object.empty()) {
            out_ += "{}";
            return true;
        }
        out_ += '{';
        bool first = true;
        for (const auto& [key, member] : object) {
            startItem(first, depth + 1);
            if (!writeString(key)) {
                return false;
            }
            out_ += pretty_ ? " : " : ":";
            if (!write(member, depth + 1)) {
                return false;
            }
        }
        endContainer(depth, '}');
        return true;
    }

    // Puts the comma before each item except the first, so none trails the last one; the caller's
    // flag is cleared here.
    void startItem(bool& first, std::size_t depth) {
        if (!first) {
            out_ += ',';
        }
        first = false;
        newLine(depth);
    }

    void endContainer(std::size_t depth, char bracket) {
        newLine(depth);
        out_ += bracket;
    }

    void newLine(std::size_t depth) {
        if (pretty_) {
            out_ += '\n';
            // Two spaces a level: an element of an array that is itself a member of the outermost
            // object has depth 2 and gets four. A closing bracket uses its container's own depth.
            out_.append(2 * depth, ' ');
        }
    }

    bool pretty_;
    std::string out_;
};

}  // namespace

std::optional<JSONValue> JSONValue::decode(std::string_view bytes) {
    ValueBuilder builder;
    try {
        // False covers both malformed text and a builder callback that refused a value. Text left
        // over after the first value also counts as an error.
        if (!nlohmann::json::sax_parse(bytes, &builder)) {
            return std::nullopt;
        }
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return builder.result();
}

std::optional<std::string> JSONValue::encoded(Style style) const {
    Printer printer(style);
    if (!printer.write(*this, 0)) {
        return std::nullopt;
    }
    return printer.take();
}

std::optional<bool> JSONValue::boolean() const {
    if (const bool* value = std::get_if<bool>(&value_)) {
        return *value;
    }
    return std::nullopt;
}

std::optional<int64_t> JSONValue::integer() const {
    if (const int64_t* value = std::get_if<int64_t>(&value_)) {
        return *value;
    }
    return std::nullopt;
}

// Does not convert: a value decoded from 1 is an integer and gives nothing here, while 1.0 gives
// 1.
std::optional<double> JSONValue::number() const {
    if (const double* value = std::get_if<double>(&value_)) {
        return *value;
    }
    return std::nullopt;
}

// The pointer refers into this value, so it must not outlive it or the member's removal.
const JSONValue* JSONValue::operator[](std::string_view key) const {
    const Object* members = object();
    if (members == nullptr) {
        return nullptr;
    }
    const auto found = members->find(key);
    return found == members->end() ? nullptr : &found->second;
}

}  // namespace daybrook
