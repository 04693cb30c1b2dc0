/*
 * Builds the days of the week views from a day source and feeds them to two list models per day,
 * one with all events and one with those that fit the day's row. A change of days, texts or source
 * goes through refresh, which rebuilds the days; a change of size goes through relayoutRows, which
 * only places the existing events again. Both end in placeRows and dayItemsChanged. The list
 * models point into weekDays_, so the vector is replaced only between their beginChange and
 * endChange calls.
 */
#include "week/WeekViewModel.h"

#include <algorithm>
#include <cmath>

#include <QColor>
#include <QCoreApplication>

#include "days/Calendar.h"
#include "ics/Occurrence.h"
#include "model/DaySource.h"
#include "model/DayTexts.h"
#include "model/DayViewSource.h"
#include "model/ModelBinding.h"
#include "model/ViewDateFormats.h"
#include "week/WeekEventList.h"

namespace daybrook {

namespace {

// The whole part of a quotient, at least 1; nothing that is not a number gives 1.
int wholeAtLeastOne(double value) {
    // Written as a negated comparison so that NaN, which fails every ordering test, also takes
    // this branch.
    if (!(value >= 1)) {
        return 1;
    }
    // The cap comes before the conversion, since converting a double beyond the range of int is
    // undefined.
    return static_cast<int>(std::min(std::floor(value), 1.0e6));
}

QString colorName(const EventColor& color) {
    if (const std::optional<EventColor::RGB> rgb = color.rgb()) {
        return QColor::fromRgbF(static_cast<float>(rgb->red), static_cast<float>(rgb->green),
                                static_cast<float>(rgb->blue))
            .name();
    }
    return {};
}

QString displayTitle(const Occurrence& occurrence) {
    return occurrence.title.empty() ? QCoreApplication::translate("WeekColumnsView", "New Event")
                                    : QString::fromStdString(occurrence.title);
}

}  // namespace

// For example, a width of 600 and a height of 100 with a label give (600 - 76) / 240, so 2
// columns, and (100 - 8 - 14) / 19, so 4 lines. Of 10 events 7 are shown and 3 overflow, with the
// "+3" entry in column 1.
WeekRowsLayout WeekRowsLayout::make(double width, double height, bool hasLabel, int eventCount) {
    WeekRowsLayout layout;
    layout.columns = wholeAtLeastOne((width - kDayBlockWidth) / kColumnWidth);
    const double room = height - kVerticalRoom - (hasLabel ? kLabelHeight : 0);
    layout.lines = wholeAtLeastOne(room / kLineHeight);
    const int count = std::max(eventCount, 0);
    // Exactly as many events as slots all fit; one more gives up a slot to the "+n" entry. As the
    // capacity is at least 1, shown can fall to 0 but not below: 2 events in a single slot leave
    // only "+2".
    layout.shown = count <= layout.capacity() ? count : layout.capacity() - 1;
    layout.overflow = count - layout.shown;
    if (layout.overflow > 0) {
        layout.overflowColumn = std::min(layout.columns - 1, layout.shown / layout.lines);
    }
    return layout;
}

// A height of 700 over 7 days gives rows of 100. A height of 300 gives a share of 42, which is
// raised to 56 unless the list is fitted. No days count as one, which avoids a division by zero.
double WeekRowsLayout::rowHeight(double viewHeight, int dayCount, bool fitsHeight) {
    const double share = std::floor(viewHeight / std::max(dayCount, 1));
    const double least = fitsHeight ? 1 : kLeastRowHeight;
    return share >= least ? share : least;
}

QVariantMap WeekDay::toVariant() const {
    QVariantMap map = heading.toVariant();
    map.insert(QStringLiteral("label"), label);
    map.insert(QStringLiteral("columnTint"), columnTint);
    map.insert(QStringLiteral("rowTint"), rowTint);
    map.insert(QStringLiteral("eventCount"), static_cast<int>(events.size()));
    map.insert(QStringLiteral("columns"), rows.columns);
    map.insert(QStringLiteral("lines"), rows.lines);
    map.insert(QStringLiteral("shown"), rows.shown);
    map.insert(QStringLiteral("overflow"), rows.overflow);
    map.insert(QStringLiteral("overflowColumn"), rows.overflowColumn);
    return map;
}

WeekViewModel::WeekViewModel(QObject* parent) : QObject(parent) {}

WeekViewModel::WeekViewModel(DaySource& source, TimeTexts texts, QObject* parent)
    : QObject(parent), source_(&source), texts_(std::move(texts)) {}

WeekViewModel::~WeekViewModel() = default;

DayViewSource* WeekViewModel::daySource() const {
    return daySource_;
}

void WeekViewModel::setDaySource(DayViewSource* daySource) {
    if (bindDayView(this, daySource_, daySource, source_, [this] { refresh(); })) {
        Q_EMIT daySourceChanged();
    }
}

DayTexts* WeekViewModel::texts() const {
    return dayTexts_;
}

void WeekViewModel::setTexts(DayTexts* texts) {
    if (!rebindPart(this, dayTexts_, texts)) {
        return;
    }
    // Cleared first, so that null texts leave both functions empty; makeDay tests each before
    // calling it.
    texts_ = {};
    if (dayTexts_) {
        // The functions capture a guarded pointer rather than the bare one, so they return no text
        // once the DayTexts object has been destroyed.
        QPointer<DayTexts> dayTexts = dayTexts_;
        texts_.time = [dayTexts](const Occurrence& occurrence, const DayKey& day) {
            return dayTexts ? dayTexts->timeText(occurrence, day) : QString();
        };
        texts_.start = [dayTexts](const Occurrence& occurrence, const DayKey& day) {
            return dayTexts ? dayTexts->startTimeText(occurrence, day) : std::nullopt;
        };
    }
    refresh();
    Q_EMIT textsChanged();
}

void WeekViewModel::setDays(const QStringList& days) {
    if (days == days_) {
        return;
    }
    days_ = days;
    refresh();
    Q_EMIT daysChanged();
}

void WeekViewModel::setWidth(double width) {
    if (width == width_) {
        return;
    }
    width_ = width;
    // The size affects only the events' places, so the days are not built again from the source.
    relayoutRows();
    Q_EMIT sizeChanged();
}

void WeekViewModel::setHeight(double height) {
    if (height == height_) {
        return;
    }
    height_ = height;
    relayoutRows();
    Q_EMIT sizeChanged();
}

void WeekViewModel::setFitsHeight(bool fits) {
    if (fits == fitsHeight_) {
        return;
    }
    fitsHeight_ = fits;
    relayoutRows();
    Q_EMIT sizeChanged();
}

// Depends on the number of days in weekDays_, so placeRows may ask for it only after a new week
// has been moved in.
double WeekViewModel::rowHeight() const {
    return WeekRowsLayout::rowHeight(height_, static_cast<int>(weekDays_.size()), fitsHeight_);
}

// Keeps the formats from day to day and makes them anew when they no longer fit the source's
// calendar. Needs source_ to be set.
const ViewDateFormats& WeekViewModel::formats() {
    if (!formats_ || !formats_->fits(source_->calendar())) {
        formats_ = std::make_unique<ViewDateFormats>(source_->calendar());
    }
    return *formats_;
}

// Builds everything about a day except its places in the row, which placeRows fills in. It follows
// source_ without a test; refresh calls it only when there is a source.
WeekDay WeekViewModel::makeDay(const DayKey& key, Instant date, bool single) {
    const DaySource& source = *source_;
    WeekDay day;
    day.heading = DayHeading::make(source, formats(), date, key, single);
    const std::vector<QString> labels = source.dayLabelLines(key);
    // No label lines join to an empty string, which placeRows takes to mean that the row needs no
    // room for a label.
    day.label = QStringList(labels.begin(), labels.end()).join(QStringLiteral(" \u00B7 "));
    const auto range = source.selectedRange();
    const bool inRange = range && range->first <= key && key <= range->second;
    const std::optional<int> panelWeekday = source.panelWeekday();
    // The first match wins: a focus day inside the range gets 0.06 and 0.08, not the range's
    // tints. The panel's weekday tints the row alone and leaves the column at 0.
    if (day.heading.isFocus) {
        day.columnTint = 0.06;
        day.rowTint = 0.08;
    } else if (inRange) {
        day.columnTint = 0.04;
        day.rowTint = 0.05;
    } else if (panelWeekday && *panelWeekday == source.calendar().weekday(date)) {
        day.rowTint = 0.05;
    }
    const std::vector<Occurrence>& occurrences = source.occurrences(key);
    day.events.reserve(occurrences.size());
    for (const Occurrence& occurrence : occurrences) {
        WeekEventItem item;
        item.id = QString::fromStdString(occurrence.id);
        item.title = displayTitle(occurrence);
        item.timeText = texts_.time ? texts_.time(occurrence, key) : QString();
        if (texts_.start) {
            // A missing start becomes an empty string, which makes narrowTimeText fall back to the
            // full time text.
            item.startTimeText = texts_.start(occurrence, key).value_or(QString());
        }
        item.isAllDay = occurrence.isAllDay;
        item.color = colorName(source.color(occurrence));
        item.fill = occurrence.isAllDay ? 0.3 : 0.2;
        item.accessibleLabel =
            QString::fromStdString(occurrence.title) + QStringLiteral(", ") + item.timeText;
        day.events.push_back(std::move(item));
    }
    return day;
}

void WeekViewModel::placeRows() {
    const double height = rowHeight();
    for (WeekDay& day : weekDays_) {
        day.rows = WeekRowsLayout::make(width_, height, !day.label.isEmpty(),
                                        static_cast<int>(day.events.size()));
        for (int position = 0; position < static_cast<int>(day.events.size()); ++position) {
            WeekEventItem& item = day.events[static_cast<std::size_t>(position)];
            item.shownInRow = position < day.rows.shown;
            item.column = day.rows.columnOf(position);
            item.line = day.rows.lineOf(position);
        }
    }
}

// Every list is told before the first place changes, because the rows' lists may change length and
// have to open their reset while the old state still stands.
void WeekViewModel::relayoutRows() {
    for (const DayLists& lists : eventLists_) {
        lists.events->beginPlacing();
        lists.rowEvents->beginPlacing();
    }
    placeRows();
    for (const DayLists& lists : eventLists_) {
        lists.events->endPlacing();
        lists.rowEvents->endPlacing();
    }
    Q_EMIT dayItemsChanged();
}

// The new days are finished in a local vector before any list opens its reset, so the source and
// the texts are asked while the models are still consistent. Without a source the vector stays
// empty and all lists become empty.
void WeekViewModel::refresh() {
    std::vector<WeekDay> days;
    if (source_ != nullptr) {
        const auto dates = datesOfKeys(*source_, days_);
        days.reserve(dates.size());
        for (const auto& [key, date] : dates) {
            days.push_back(makeDay(key, date, dates.size() == 1));
        }
    }
    // Lists are added but not removed: going from 7 days to 1 keeps 7 pairs, and the 6 left over
    // are given null events below.
    while (eventLists_.size() < days.size()) {
        eventLists_.push_back({new WeekEventList(WeekEventList::Scope::all, this),
                               new WeekEventList(WeekEventList::Scope::shownInRow, this)});
    }
    for (const DayLists& lists : eventLists_) {
        lists.events->beginChange();
        lists.rowEvents->beginChange();
    }
    // This drops the vectors the lists pointed to, so it must come after beginChange. Placing
    // comes before endChange, which counts the shown events by their flags.
    weekDays_ = std::move(days);
    placeRows();
    for (std::size_t slot = 0; slot < eventLists_.size(); ++slot) {
        const auto* events = slot < weekDays_.size() ? &weekDays_[slot].events : nullptr;
        eventLists_[slot].events->endChange(events);
        eventLists_[slot].rowEvents->endChange(events);
    }
    Q_EMIT dayItemsChanged();
}

// Checked against weekDays_ rather than eventLists_, which can be longer after a shorter set of
// days; a leftover slot gives null.
WeekEventList* WeekViewModel::eventList(int day) const {
    return day >= 0 && day < static_cast<int>(weekDays_.size())
               ? eventLists_[static_cast<std::size_t>(day)].events
               : nullptr;
}

WeekEventList* WeekViewModel::rowEventList(int day) const {
    return day >= 0 && day < static_cast<int>(weekDays_.size())
               ? eventLists_[static_cast<std::size_t>(day)].rowEvents
               : nullptr;
}

QVariantList WeekViewModel::dayItems() const {
    QVariantList items;
    items.reserve(static_cast<qsizetype>(weekDays_.size()));
    for (std::size_t slot = 0; slot < weekDays_.size(); ++slot) {
        QVariantMap map = weekDays_[slot].toVariant();
        map.insert(QStringLiteral("events"),
                   QVariant::fromValue<QObject*>(eventLists_[slot].events));
        map.insert(QStringLiteral("rowEvents"),
                   QVariant::fromValue<QObject*>(eventLists_[slot].rowEvents));
        items << map;
    }
    return items;
}

}  // namespace daybrook
