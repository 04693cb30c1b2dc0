/*
 * Offers recent events as templates while a new event is being written, and fills the draft from
 * the one picked. Rows are plain indexes into a list that is worked out afresh on each call from
 * the draft's title, so a row number holds only while the title and the recent events stay the
 * same. Showing, applying and removing go through that same list, which keeps their numbering in
 * step.
 */
#include <memory>

#include <unicode/measfmt.h>
#include <unicode/measunit.h>
#include <unicode/measure.h>
#include <QVariantMap>

#include "controls/ColorPaletteRow.h"
#include "editors/EventEditorModel.h"
#include "events/EventHub.h"
#include "model/DayContext.h"
#include "model/DayLabels.h"

namespace daybrook {

namespace {

// "1h 30m": hours and minutes in the narrow width, zero units left out.
QString lengthText(int64_t minutes, const std::string& locale) {
    UErrorCode status = U_ZERO_ERROR;
    icu::MeasureFormat format(icu::Locale(locale.c_str()), UMEASFMT_WIDTH_NARROW, status);
    if (U_FAILURE(status)) {
        return {};
    }
    std::vector<icu::Measure> measures;
    const int64_t hours = minutes / 60;
    const int64_t rest = minutes % 60;
    if (hours != 0) {
        measures.emplace_back(icu::Formattable(static_cast<int64_t>(hours)),
                              icu::MeasureUnit::createHour(status), status);
    }
    // Minutes are also written when there are no hours, so the list is never empty: 90 gives both
    // units, 60 only the hour, and 0 gives zero minutes.
    if (rest != 0 || hours == 0) {
        measures.emplace_back(icu::Formattable(static_cast<int64_t>(rest)),
                              icu::MeasureUnit::createMinute(status), status);
    }
    icu::UnicodeString text;
    icu::FieldPosition position;
    format.formatMeasures(measures.data(), static_cast<int32_t>(measures.size()), text, position,
                          status);
    // ICU calls leave a failed status in place, so this one check also covers the measures built
    // above.
    if (U_FAILURE(status)) {
        return {};
    }
    // Both sides hold UTF-16; the length is passed because the ICU buffer need not end in a null.
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

}  // namespace

std::vector<EventTemplate> EventEditorModel::listedTemplates() const {
    if (!target_ || !std::holds_alternative<EventEditorTarget::New>(target_->value) ||
        !hasParts()) {
        return {};
    }
    std::vector<EventTemplate> listed = events_->recent().matching(draft_.title);
    if (listed.size() > static_cast<std::size_t>(kRecentLimit)) {
        listed.resize(kRecentLimit);
    }
    return listed;
}

QString EventEditorModel::templateDetail(const EventTemplate& shape) const {
    if (!shape.startMinute) {
        return tr("All Day");
    }
    // The start is a wall-clock time: written as that time of a day without clock changes,
    // so a clock-change day cannot put it an hour off.
    Calendar wallClock = days_->calendar();
    wallClock.setZone(Zone::gmt());
    // A start of 570 minutes is formatted as 09:30 after midnight GMT; the "j" leaves the 12- or
    // 24-hour clock to the locale.
    const QString start =
        formats_->date(*shape.startMinute * kMillisecondsPerMinute, wallClock, "jmm");
    return start + QStringLiteral(" \u00B7 ") +
           lengthText(shape.durationMinutes, wordsLocaleID(days_->calendar().localeID()));
}

QVariantList EventEditorModel::recentRows() const {
    QVariantList rows;
    for (const EventTemplate& shape : listedTemplates()) {
        // The template's own colour wins, then its calendar's; the fifth palette entry is left for
        // a calendar the hub has no info on.
        EventColor color = EventColor::palette()[4];
        if (shape.color) {
            color = EventColor(*shape.color);
        } else if (const auto info = events_->calendarInfo(shape.calendarID)) {
            color = info->color;
        }
        rows.append(QVariantMap{{QStringLiteral("title"), QString::fromStdString(shape.title)},
                                {QStringLiteral("color"), displayColor(color)},
                                {QStringLiteral("detail"), templateDetail(shape)}});
    }
    return rows;
}

// Replaces the whole draft, typed title included, and keeps only the day of its start, read in the
// hub's calendar. The hub must be set; the row overload ensures this, since its list is empty
// without the parts.
void EventEditorModel::applyTemplate(const EventTemplate& shape) {
    draft_ = events_->draft(shape, DayKey(draft_.start, events_->calendar()));
    wantsTitleFocus_ = false;
    edited();
}

void EventEditorModel::applyTemplate(int row) {
    // The list is a local copy, so the template handed on stays valid while the draft that
    // selected it is replaced.
    const std::vector<EventTemplate> listed = listedTemplates();
    if (row >= 0 && static_cast<std::size_t>(row) < listed.size()) {
        applyTemplate(listed[static_cast<std::size_t>(row)]);
    }
}

// A row outside the list, such as -1 or one equal to its size, is ignored.
void EventEditorModel::removeTemplate(int row) {
    const std::vector<EventTemplate> listed = listedTemplates();
    if (row >= 0 && static_cast<std::size_t>(row) < listed.size()) {
        events_->removeRecent(listed[static_cast<std::size_t>(row)]);
    }
}

}  // namespace daybrook
