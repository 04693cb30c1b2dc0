#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <unicode/unistr.h>
#include <QString>

#include "days/Calendar.h"
#include "days/DayKey.h"
#include "days/Instant.h"

namespace daybrook {

// The calendar library's texts are UTF-8 (std::string) or UTF-16 (ICU); the views' are
// QString. These convert between them without a change of content.

inline QString utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// An empty text for none.
inline QString optionalText(const std::optional<std::string>& text) {
    return text ? QString::fromStdString(*text) : QString();
}

inline QString fromICU(const icu::UnicodeString& text) {
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

inline icu::UnicodeString toICU(const QString& text) {
    return icu::UnicodeString(reinterpret_cast<const char16_t*>(text.utf16()),
                              static_cast<int32_t>(text.size()));
}

// A day's key as the views pass it around: "2025-06-18".
inline QString dayKeyText(const DayKey& day) {
    return QString::fromStdString(day.description());
}

// The day of a key the views passed; nothing for a text that names no day ("2025-02-30").
inline std::optional<DayKey> dayOfKeyText(const QString& text) {
    const std::optional<DayKey> day = DayKey::parse(text.toStdString());
    return day && day->exists() ? day : std::nullopt;
}

// The same, for a day the calendar can also place: the days the model may hold as focus,
// range or flag.
inline std::optional<DayKey> dayOfKeyText(const QString& text, const Calendar& calendar) {
    const std::optional<DayKey> day = dayOfKeyText(text);
    return day && day->date(calendar) ? day : std::nullopt;
}

}  // namespace daybrook
