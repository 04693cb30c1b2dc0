#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace daybrook {

// The property names iCalendar defines, each read into a small integer as a file is read, so
// that finding a property compares integers rather than texts. Every other name, X- names
// and extensions among them, is `other` and keeps its text.
enum class ICSPropertyName : uint8_t {
    other,
    action,
    attach,
    attendee,
    calscale,
    categories,
    classification,
    color,
    comment,
    completed,
    conference,
    contact,
    created,
    description,
    dtend,
    dtstamp,
    dtstart,
    due,
    duration,
    exdate,
    exrule,
    freebusy,
    geo,
    image,
    lastModified,
    location,
    method,
    name,
    organizer,
    percentComplete,
    priority,
    prodid,
    rdate,
    recurrenceID,
    refreshInterval,
    relatedTo,
    repeat,
    requestStatus,
    resources,
    rrule,
    sequence,
    source,
    status,
    summary,
    transp,
    trigger,
    tzid,
    tzname,
    tzoffsetfrom,
    tzoffsetto,
    tzurl,
    uid,
    url,
    version,
};

// The known name a name read from a file stands for, in any case ("dtStart" is DTSTART);
// `other` for every name that is not exactly one of them.
ICSPropertyName propertyNameOf(std::string_view name);

// The upper-case text of a known name; empty for `other`.
std::string_view propertyNameText(ICSPropertyName name);

// A name to find a property by: a known name as its integer, any other by its text. Names are
// compared exactly, as the reader upper-cases what it reads: asking for "dtstart" finds
// nothing, as before the names were known.
class ICSPropertyKey {
public:
    ICSPropertyKey(ICSPropertyName name)  // NOLINT: implicit, the name stands for itself
        : known_(name), text_(propertyNameText(name)) {}
    ICSPropertyKey(std::string_view text);  // NOLINT: implicit, as the text it is
    ICSPropertyKey(const char* text)        // NOLINT
        : ICSPropertyKey(std::string_view(text)) {}
    ICSPropertyKey(const std::string& text)  // NOLINT
        : ICSPropertyKey(std::string_view(text)) {}

    // `other` when the text is not exactly a known name.
    ICSPropertyName known() const { return known_; }
    std::string_view text() const { return text_; }

private:
    ICSPropertyName known_;
    std::string_view text_;
};

}  // namespace daybrook
