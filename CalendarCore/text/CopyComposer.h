#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "days/Calendar.h"
#include "text/CopyFormat.h"
#include "days/Instant.h"
#include "days/Zone.h"

namespace daybrook {

// Names of a time zone for copy texts and views. Locales are identifiers such as "ja_JP".
class ZoneName {
public:
    ZoneName() = delete;

    // The zone's exemplar city for identifiers with "/" (the identifier itself when the
    // locale data has no city, as for Etc/GMT+5), else its standard name (or identifier).
    static std::string city(const Zone& zone, const std::string& locale);
    // The short localized GMT offset in force at the instant, such as "GMT+9" or "GMT-3:30".
    static std::string offset(const Zone& zone, Instant at, const std::string& locale);
    // The name without standard or daylight distinction, such as "Pacific Time".
    static std::optional<std::string> generic(const Zone& zone, const std::string& locale);
};

// Writes the texts the user copies about dates: one date in a copy format in several
// languages, several dates, a range of days, one moment in several places. Languages come in
// the caller's order; a line or block that repeats an earlier one is left out.
//
// Every text is written in the Gregorian calendar whatever the locale's own calendar, except
// the Japanese era preset.
class CopyComposer {
public:
    // Words the day-of-the-year phrase for a day number (1 = 1 January) in a locale; no
    // text means no line for that locale. Called from the composing thread.
    using DayOfYearText =
        std::function<std::optional<std::string>(int dayNumber, const std::string& locale)>;

    // One moment as seen in one place.
    struct Place {
        Instant instant = 0;
        Zone zone;
        bool operator==(const Place&) const = default;
    };

    struct Range {
        Instant lower = 0;
        Instant upper = 0;
    };

    // How a place is named after its time; stored by its case name.
    enum class PlaceLabel { city, cityAndOffset };
    static constexpr std::array<PlaceLabel, 2> allPlaceLabels{PlaceLabel::city,
                                                              PlaceLabel::cityAndOffset};
    static std::string_view rawValue(PlaceLabel label);
    static std::optional<PlaceLabel> placeLabelFromRaw(std::string_view text);

    // Only the calendar's zone is used: it is the zone of plain date lines and range texts.
    // `today` decides whether the short presets write the year.
    CopyComposer(Calendar calendar, Instant today, DayOfYearText dayOfYearText);

    const Calendar& calendar() const { return calendar_; }
    Instant today() const { return today_; }

    // The format's text for the instant as seen in the zone; nothing when the format does
    // not apply to the locale.
    std::optional<std::string> line(const CopyFormat& format, Instant instant, const Zone& zone,
                                    const std::string& locale) const;
    // The same in the calendar's zone.
    std::optional<std::string> line(const CopyFormat& format, Instant date,
                                    const std::string& locale) const;
    // One line per locale, joined by line feeds; nothing when no locale gives a line.
    std::optional<std::string> text(const CopyFormat& format, Instant date,
                                    const std::vector<std::string>& locales) const;
    // One block of lines per locale, blocks separated by a blank line.
    std::string text(const CopyFormat& format, const std::vector<Instant>& dates,
                     const std::vector<std::string>& locales) const;
    // One interval (month, day and weekday of both ends) per locale, joined by line feeds.
    std::string text(const Range& range, const std::vector<std::string>& locales) const;

    // The moment in the place's zone followed by the place's name in parentheses (with its
    // offset for `cityAndOffset` or when `showsOffset`), or the bare text for a pattern that
    // writes a zone itself.
    std::optional<std::string> line(const CopyFormat& format, const Place& place,
                                    const std::string& locale, PlaceLabel label,
                                    bool showsOffset) const;
    std::string text(const CopyFormat& format, const std::vector<Place>& places,
                     const std::vector<std::string>& locales, PlaceLabel label,
                     bool showsOffset) const;

private:
    std::optional<std::string> presetLine(CopyFormat::Preset preset, Instant instant,
                                          const Zone& zone, const std::string& locale) const;

    Calendar calendar_;
    Instant today_;
    DayOfYearText dayOfYearText_;
};

}  // namespace daybrook
