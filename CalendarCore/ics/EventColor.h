#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "days/SharedText.h"

namespace daybrook {

// A calendar's or an event's colour, kept as iCalendar's COLOR holds it: a CSS colour name
// or "#" with hexadecimal digits, trimmed and lower-cased. Any text makes a colour; one that
// names nothing known simply has no components.
class EventColor {
public:
    struct RGB {
        double red = 0;
        double green = 0;
        double blue = 0;
        bool operator==(const RGB&) const = default;
    };

    // Blanks and tabs are trimmed (line breaks are not) and the text lower-cased.
    explicit EventColor(std::string_view text);
    // Reads a stored COLOR value: nothing for a blank value; "#" with eight digits loses
    // its alpha pair.
    static std::optional<EventColor> fromPropertyValue(std::string_view value);

    // The eight colours offered for choice, in order.
    static const std::vector<EventColor>& palette();
    // The colour of a new calendar: "dodgerblue".
    static const EventColor& defaultCalendar();
    // The 51 known colour names, each with its six lower-case hexadecimal digits.
    static const std::unordered_map<std::string, std::string>& namedColors();

    const std::string& name() const { return name_; }
    // Red, green and blue from 0 to 1; nothing for an unknown name or a malformed "#" form.
    std::optional<RGB> rgb() const;

    bool operator==(const EventColor&) const = default;

private:
    // Shared by copies: every loaded occurrence may carry its event's colour.
    SharedText name_;
};

}  // namespace daybrook

template <>
struct std::hash<daybrook::EventColor> {
    std::size_t operator()(const daybrook::EventColor& color) const noexcept {
        return std::hash<std::string>()(color.name());
    }
};
