/*
 * Writes an instant as a short time of day in a calendar's locale and zone, using ICU. One method
 * keeps a formatter for each pair of locale and zone, the other builds one per call and leaves
 * that store alone. Without a formatter both give an empty string.
 */
#include "EventTimeStyle.h"

#include <unicode/datefmt.h>
#include <unicode/timezone.h>

namespace daybrook {

namespace {

std::unique_ptr<icu::DateFormat> makeFormatter(const Calendar& calendar) {
    icu::Locale locale(calendar.localeID().c_str());
    if (locale.isBogus()) {
        locale = icu::Locale::getRoot();
    }
    UErrorCode status = U_ZERO_ERROR;
    locale.setKeywordValue("calendar", "gregorian", status);
    std::unique_ptr<icu::DateFormat> formatter(
        icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, locale));
    if (!formatter) {
        return nullptr;
    }
    formatter->setTimeZone(calendar.zone().icuZone());
    return formatter;
}

QString format(icu::DateFormat* formatter, Instant at) {
    if (!formatter) {
        return {};
    }
    icu::UnicodeString text;
    formatter->format(at, text);
    // The length is passed because ICU does not promise a terminated buffer; QString copies the
    // UTF-16 units before the local text goes away.
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

}  // namespace

EventTimeStyle::EventTimeStyle() = default;
EventTimeStyle::~EventTimeStyle() = default;

QString EventTimeStyle::text(Instant at, const Calendar& calendar) {
    const std::string key = calendar.localeID() + "|" + calendar.zone().identifier();
    auto found = formatters_.find(key);
    if (found == formatters_.end()) {
        // A failed creation is stored as null too, so it is not tried again for that key.
        found = formatters_.emplace(key, makeFormatter(calendar)).first;
    }
    return format(found->second.get(), at);
}

QString EventTimeStyle::freshText(Instant at, const Calendar& calendar) {
    return format(makeFormatter(calendar).get(), at);
}

}  // namespace daybrook
