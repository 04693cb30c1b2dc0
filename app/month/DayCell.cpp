/*
 * Works out what one day of the month grid shows and hands it to the view as a map. DayCell::make
 * settles the layout from the row's CellMetrics and the source's settings, then adds marks, dots
 * and highlights. Tooltip and spoken label come from dayTexts, which make does not call: the texts
 * member stays empty until a caller fills it. toVariant flattens the finished cell into the keys
 * that DayCellFace reads.
 */
#include "month/DayCell.h"

#include <QColor>
#include <QCoreApplication>

#include "days/Calendar.h"
#include "model/CountedText.h"
#include "model/DaySource.h"
#include "model/TextConversion.h"

namespace daybrook {

namespace {

// Continuous scrolling overrides the stored preference, so a hidden or dimmed setting has no
// effect while it is on.
AdjacentMonthStyle effectiveStyle(const DaySource& source) {
    return source.monthContinuous() ? AdjacentMonthStyle::connected : source.adjacentMonthStyle();
}

double numberSizeFor(const CellMetrics& metrics) {
    if (metrics.compact) {
        return metrics.isNarrow ? 14 : 15;
    }
    return metrics.isNarrow ? 16 : 17;
}

// "Jan 1" is wider than a bare number, so it gets a smaller font wherever the cell is tight; a
// wide, roomy cell keeps the number's 17.
double monthStartSizeFor(bool compact, bool isNarrow) {
    if (compact) {
        return isNarrow ? 11 : 14;
    }
    return isNarrow ? 13 : 17;
}

double opacityOutsideMonth(AdjacentMonthStyle style) {
    switch (style) {
        case AdjacentMonthStyle::dimmed:
            return 0.3;
        case AdjacentMonthStyle::connected:
            return 1;
        case AdjacentMonthStyle::hidden:
            return 0;
    }
    // Reached only by a value outside the enum; such a day is drawn in full.
    return 1;
}

// The "candidate" mark is missing here because it is drawn as a ring around the number, not as a
// badge.
bool isCornerMark(const QString& mark) {
    return mark == u"match" || mark == u"mismatch" || mark == u"info" || mark == u"relative";
}

QString joinedLabels(const std::vector<QString>& labels) {
    QStringList parts(labels.begin(), labels.end());
    return parts.join(QStringLiteral(" · "));
}

}  // namespace

// The flags in metrics belong to the whole row. Passing different ones to cells of the same row
// would put their heads and event lanes at different heights.
DayCell DayCell::make(const DaySource& source, const DayCellFormat& format, Instant date,
                      const DayKey& key, const std::vector<QString>& labels, bool isInFocusedMonth,
                      const CellMetrics& metrics, bool showsDots) {
    const Calendar& calendar = source.calendar();
    const AdjacentMonthStyle style = effectiveStyle(source);
    const bool hasCalendars = source.hasVisibleCalendars();
    const bool compact = metrics.compact;
    const bool isNarrow = metrics.isNarrow;

    DayCell cell;
    cell.key = dayKeyText(key);
    cell.date = date;
    cell.dayOfMonth = static_cast<int>(key.day());
    cell.weekday = calendar.weekday(date);
    cell.isInFocusedMonth = isInFocusedMonth;
    cell.isToday = key == source.today();
    cell.isFocus = key == source.focusDate();
    cell.visible = style != AdjacentMonthStyle::hidden || isInFocusedMonth;
    // Hidden style drops the month text even for the first of the focused month, where no
    // neighbouring month is in sight to tell apart.
    const bool showsMonthStart = key.day() == 1 && style != AdjacentMonthStyle::hidden;
    const QString mark = source.dayMark(key);
    if (!labels.empty()) {
        cell.label = labels.front();
    }
    // A day with a label, such as a holiday, takes the weekend colour even in the middle of the
    // week.
    cell.weekendLike = !cell.label.isEmpty() || calendar.isWeekend(date);
    cell.numberSize = numberSizeFor(metrics);
    // The smaller factor keeps the number clear of the event lanes: 16 × 1.45 is 23.2, and with 3
    // of top padding the box ends at 26.2, above the narrow row's first lane at 27.2. In a wide
    // row 17 × 1.7 plus 3 gives 31.9, above 32.9. A font taller than its box would use up that
    // gap.
    cell.boxFactor = isNarrow && !compact && hasCalendars ? 1.45 : 1.7;
    const bool flagged = source.isFlagged(key);
    cell.showsFlag = flagged && cell.visible;
    if (cell.visible) {
        cell.forecast = source.forecastSymbol(key);
    }

    // The wide head puts its parts beside the number to leave height for event lanes, so it is
    // used only where there are lanes and enough width.
    cell.head = !isNarrow && !compact && hasCalendars ? Head::wide : Head::stacked;
    if (cell.head == Head::wide) {
        // Today keeps its plain number, because the accent circle is drawn around that.
        if (showsMonthStart && !cell.isToday) {
            cell.monthStartText = format.monthAndDay(key);
            cell.monthStartSize = cell.numberSize;
        }
        cell.flagSize = 12;
        cell.forecastSize = 11;
        cell.labelSize = 10;
    } else {
        // The two conditions exclude each other, so a stacked head never has both a month name and
        // a month text. Without calendars, a roomy cell shows "Jan 1" in place of the number,
        // while a narrow cell or today gets the name above it. A compact cell or one with
        // calendars uses the text, and today then shows the number alone.
        if (showsMonthStart && !compact && !hasCalendars && (isNarrow || cell.isToday)) {
            cell.monthName = format.monthName(key);
        }
        if (showsMonthStart && !cell.isToday && (compact || !isNarrow || hasCalendars)) {
            cell.monthStartText = format.monthAndDay(key);
            cell.monthStartSize = monthStartSizeFor(compact, isNarrow);
            cell.monthStartFixed = !compact;
        }
        cell.flagSize = isNarrow ? 10 : 12;
        cell.forecastSize = isNarrow ? 10 : 12;
        cell.labelSize = compact || isNarrow ? 8 : 10;
        // Lanes need a known head height, so the natural height of -1 gives way to a fixed one. If
        // any day of the row has a label, the others keep a blank of 10; otherwise the line takes
        // no room.
        if (hasCalendars) {
            cell.labelHeight = metrics.reservesHoliday ? 10 : 0;
            cell.labelBlank = cell.label.isEmpty() && metrics.reservesHoliday;
        }
    }
    // The ring goes around the number, which is not there when the month text replaces it.
    cell.candidateRing = mark == u"candidate" && cell.monthStartText.isEmpty();

    cell.showsDots = showsDots;
    if (showsDots) {
        cell.dotColors = eventDotColors(source, key);
    }
    // With calendars the head sticks to the top, since the lanes below start at a fixed y; without
    // them the content is centred.
    cell.alignTop = hasCalendars;
    if (hasCalendars) {
        cell.topPadding = metrics.compact ? 2 : 3;
        cell.bottomPadding = 0;
    } else {
        cell.topPadding = compact ? 2 : 4;
        cell.bottomPadding = compact ? 2 : 4;
    }
    // Even months are shaded, so neighbours always differ, also from December (12) to January (1).
    if (style == AdjacentMonthStyle::connected && key.month() % 2 == 0) {
        cell.shade = 0.035;
    }
    cell.contentOpacity = isInFocusedMonth ? 1 : opacityOutsideMonth(style);
    // A hidden day gets no tint, range, selection or badge, even when it lies inside the selected
    // range.
    if (cell.visible) {
        const std::optional<int> weekday = source.panelWeekday();
        if (weekday && *weekday == cell.weekday) {
            cell.weekdayTint = 0.07;
        }
        if (const auto range = source.selectedRange()) {
            // Both ends belong to the range.
            cell.inRange = range->first <= key && key <= range->second;
        }
        // A day that is both focus and range anchor gets the stronger focus fill.
        if (cell.isFocus) {
            cell.selectionFill = 0.16;
        } else if (source.rangeAnchor() == key) {
            cell.selectionFill = 0.1;
        }
        if (isCornerMark(mark)) {
            cell.badge = mark;
        }
    }
    cell.rangeInset = compact ? 3 : 5;
    cell.selectionInset = compact ? 2 : 3;
    cell.badgeSize = isNarrow ? 11 : 13;
    cell.badgePadding = isNarrow ? 3 : 5;
    cell.takesClicks = style != AdjacentMonthStyle::hidden || isInFocusedMonth;
    return cell;
}

// The tooltip and the spoken label share the day's labels but not the rest: event count and flag
// are only spoken, and the short date parts stand only in the tooltip.
DayCellTexts DayCell::dayTexts(const DaySource& source, const DayKey& key,
                               const std::vector<QString>& labels) {
    QStringList tip{source.weekdayName(key), source.dayMonthText(key), source.relativeDayText(key)};
    QStringList spoken{source.fullDateText(key)};
    if (!labels.empty()) {
        tip << joinedLabels(labels);
        spoken << joinedLabels(labels);
    }
    const auto count = static_cast<int>(source.occurrences(key).size());
    if (count > 0) {
        spoken << countedText("DayCell", "%n events", count);
    }
    if (source.isFlagged(key)) {
        spoken << QCoreApplication::translate("DayCell", "Flagged");
    }
    // Empty parts go before joining, or the tooltip would show two separators in a row.
    tip.removeAll(QString());
    return {tip.join(QStringLiteral(" · ")), spoken.join(QStringLiteral(", "))};
}

QStringList DayCell::eventDotColors(const DaySource& source, const DayKey& key) {
    static constexpr std::size_t kMostDots = 4;
    QStringList colors;
    for (const Occurrence& occurrence : source.occurrences(key)) {
        // The check comes before the colour is looked up, so a day with many events costs no more
        // than four lookups. Events of the same colour each keep their dot.
        if (static_cast<std::size_t>(colors.size()) == kMostDots) {
            break;
        }
        const std::optional<EventColor::RGB> rgb = source.color(occurrence).rgb();
        colors << (rgb ? QColor::fromRgbF(static_cast<float>(rgb->red),
                                          static_cast<float>(rgb->green),
                                          static_cast<float>(rgb->blue))
                             .name()
                       : QStringLiteral("blue"));
    }
    return colors;
}

// The keys are a contract with the reader: DayCellFace falls back to a default for a missing key
// without any notice, so a renamed key must change on both sides. The date and weekday members are
// not passed on.
QVariantMap DayCell::toVariant() const {
    return {
        {QStringLiteral("key"), key},
        {QStringLiteral("dayOfMonth"), dayOfMonth},
        {QStringLiteral("isToday"), isToday},
        {QStringLiteral("isFocus"), isFocus},
        {QStringLiteral("isInFocusedMonth"), isInFocusedMonth},
        {QStringLiteral("visible"), visible},
        {QStringLiteral("wideHead"), head == Head::wide},
        {QStringLiteral("monthStartText"), monthStartText},
        {QStringLiteral("monthStartSize"), monthStartSize},
        {QStringLiteral("monthStartFixed"), monthStartFixed},
        {QStringLiteral("monthName"), monthName},
        {QStringLiteral("numberSize"), numberSize},
        {QStringLiteral("boxFactor"), boxFactor},
        {QStringLiteral("weekendLike"), weekendLike},
        {QStringLiteral("candidateRing"), candidateRing},
        {QStringLiteral("label"), label},
        {QStringLiteral("labelSize"), labelSize},
        {QStringLiteral("labelHeight"), labelHeight},
        {QStringLiteral("labelBlank"), labelBlank},
        {QStringLiteral("showsFlag"), showsFlag},
        {QStringLiteral("flagSize"), flagSize},
        {QStringLiteral("forecast"), forecast},
        {QStringLiteral("forecastSize"), forecastSize},
        {QStringLiteral("badge"), badge},
        {QStringLiteral("badgeSize"), badgeSize},
        {QStringLiteral("badgePadding"), badgePadding},
        {QStringLiteral("showsDots"), showsDots},
        {QStringLiteral("dotColors"), dotColors},
        {QStringLiteral("alignTop"), alignTop},
        {QStringLiteral("topPadding"), topPadding},
        {QStringLiteral("bottomPadding"), bottomPadding},
        {QStringLiteral("shade"), shade},
        {QStringLiteral("contentOpacity"), contentOpacity},
        {QStringLiteral("weekdayTint"), weekdayTint},
        {QStringLiteral("inRange"), inRange},
        {QStringLiteral("rangeInset"), rangeInset},
        {QStringLiteral("selectionFill"), selectionFill},
        {QStringLiteral("selectionInset"), selectionInset},
        {QStringLiteral("takesClicks"), takesClicks},
        {QStringLiteral("tooltip"), texts.tooltip},
        {QStringLiteral("accessibleLabel"), texts.accessibleLabel},
    };
}

}  // namespace daybrook
