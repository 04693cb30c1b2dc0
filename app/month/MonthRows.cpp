/*
 * Keeps a window of week rows in a fixed set of slots and serves them to the view as a flat list.
 * show decides which slots need another row, build lays a row out from the source and the current
 * shape, and fill stores it and reports a change only when the value differs. data answers from
 * the stored rows, apart from chip colours, which it asks the source for while the view reads. Day
 * texts and the number format are cached between builds, so forgetTexts must run before refresh
 * once something they depend on has changed.
 */
#include "month/MonthRows.h"

#include <QColor>

#include "days/WeekGrid.h"
#include "model/DaySource.h"

namespace daybrook {

namespace {

// A colour without RGB parts becomes the named colour blue; red 1, green 0, blue 0 gives #ff0000.
QString colorTextOrBlue(const EventColor& color) {
    const std::optional<EventColor::RGB> rgb = color.rgb();
    if (!rgb) {
        return QStringLiteral("blue");
    }
    return QColor::fromRgbF(static_cast<float>(rgb->red), static_cast<float>(rgb->green),
                            static_cast<float>(rgb->blue))
        .name();
}

// An empty slot (past the grid's last row) still gives each role a value of its type, so
// that the row it stands for binds to empty lists, never to undefined.
QVariant emptySlotValue(int role) {
    switch (role) {
        case MonthRows::GridRowRole:
        case MonthRows::FontSizeRole:
            // Grid row 0 is also a real row's number, so only PresentRole tells an empty slot from
            // the first row.
            return 0.0;
        case MonthRows::WeekNumberRole:
        case MonthRows::LaneCountRole:
            return 0;
        case MonthRows::WeekNumberTextRole:
            return QString();
        case MonthRows::CompactRole:
        case MonthRows::NarrowRole:
        case MonthRows::ReservesHolidayRole:
            return false;
        case MonthRows::CellsRole:
        case MonthRows::ChipsRole:
        case MonthRows::OverflowsRole:
            return QVariantList();
        default:
            return {};
    }
}

}  // namespace

// The source is held by reference and must outlive the model; there are no slots until the first
// show.
MonthRows::MonthRows(const DaySource& source, QObject* parent)
    : QAbstractListModel(parent), source_(source) {}

MonthRows::~MonthRows() = default;

int MonthRows::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(slots_.size());
}

QHash<int, QByteArray> MonthRows::roleNames() const {
    return {
        {GridRowRole, "gridRow"},
        {PresentRole, "present"},
        {WeekNumberRole, "weekNumber"},
        {WeekNumberTextRole, "weekNumberText"},
        {CompactRole, "compact"},
        {NarrowRole, "isNarrow"},
        {ReservesHolidayRole, "reservesHoliday"},
        {LaneCountRole, "laneCount"},
        {CellsRole, "cells"},
        {ChipsRole, "chips"},
        {OverflowsRole, "overflows"},
        {FontSizeRole, "fontSize"},
    };
}

QVariant MonthRows::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const std::optional<WeekRowValue>& slot = slots_[static_cast<std::size_t>(index.row())];
    if (role == PresentRole) {
        return slot.has_value();
    }
    if (!slot) {
        return emptySlotValue(role);
    }
    const WeekRowValue& row = *slot;
    // Taken from the row and not from shape_, so the bars are placed with the width and metrics
    // the row was laid out for.
    const MonthEventLayer::Geometry geometry{row.cellWidth, row.metrics, row.laneCount};
    switch (role) {
        case GridRowRole:
            return static_cast<double>(row.gridRow);
        case WeekNumberRole:
            return row.weekNumber;
        case WeekNumberTextRole:
            return row.weekNumberText;
        case CompactRole:
            return row.metrics.compact;
        case NarrowRole:
            return row.metrics.isNarrow;
        case ReservesHolidayRole:
            return row.metrics.reservesHoliday;
        case LaneCountRole:
            return row.laneCount;
        case FontSizeRole:
            return row.metrics.fontSize();
        case CellsRole: {
            QVariantList cells;
            for (const DayCell& cell : row.cells) {
                cells.append(cell.toVariant());
            }
            return cells;
        }
        case ChipsRole:
            // The colour is not part of WeekRowValue, so after a colour change fill would find the
            // rows equal; that is why recolor exists.
            return MonthEventLayer::chips(row.layer, geometry, row.dimmed,
                                          [this](const Occurrence& occurrence) {
                                              return colorTextOrBlue(source_.color(occurrence));
                                          });
        case OverflowsRole:
            return MonthEventLayer::overflows(row.layer, geometry, row.dimmed);
        default:
            return {};
    }
}

void MonthRows::show(int64_t first, int64_t end, int capacity, const Shape& shape) {
    // A window longer than the capacity would put two rows in one slot, so the capacity grows to
    // fit it.
    capacity = std::max(capacity, static_cast<int>(end - first));
    if (capacity != static_cast<int>(slots_.size())) {
        resize(first, end, capacity, shape);
        return;
    }
    const bool reshaped = shape != shape_;
    const int64_t oldFirst = first_;
    const int64_t oldEnd = end_;
    first_ = first;
    end_ = end;
    // build reads shape_, so the new shape must be in place before the first fill.
    shape_ = shape;
    for (int slot = 0; slot < capacity; ++slot) {
        // The grid row that belongs in this slot, if the window holds one.
        const int64_t base = first - first % capacity + slot;
        // With first 10 and capacity 7 the bases run from 7 to 13: slots 0 to 2 lie before the
        // window and take rows 14 to 16, slots 3 to 6 take rows 10 to 13.
        const int64_t gridRow = base < first ? base + capacity : base;
        const bool inWindow = gridRow < end;
        const std::optional<WeekRowValue>& current = slots_[static_cast<std::size_t>(slot)];
        const bool wasThere =
            current && current->gridRow == gridRow && gridRow >= oldFirst && gridRow < oldEnd;
        // A slot that keeps its row under the same shape is not built again, so changed source
        // data has to come through refresh.
        if (inWindow && (reshaped || !wasThere)) {
            fill(slot, gridRow);
        } else if (!inWindow && current) {
            // A window shorter than the capacity leaves slots over, and an old row kept in one
            // would still count as present.
            fill(slot, std::nullopt);
        }
    }
}

// A new capacity moves every row to another slot: the slots kept take their new rows in
// place and only the difference is added or removed, so the view keeps the rows it made.
void MonthRows::resize(int64_t first, int64_t end, int capacity, const Shape& shape) {
    const int kept = std::min(capacity, static_cast<int>(slots_.size()));
    if (capacity < static_cast<int>(slots_.size())) {
        beginRemoveRows({}, capacity, static_cast<int>(slots_.size()) - 1);
        slots_.resize(static_cast<std::size_t>(capacity));
        endRemoveRows();
    }
    first_ = first;
    end_ = end;
    shape_ = shape;
    std::vector<std::optional<WeekRowValue>> built(static_cast<std::size_t>(capacity));
    for (int64_t r = first; r < end; ++r) {
        // Row 10 belongs in slot 3 when the capacity is 7 but in slot 2 when it is 8.
        built[static_cast<std::size_t>(r % capacity)] = build(r);
    }
    if (capacity > static_cast<int>(slots_.size())) {
        beginInsertRows({}, static_cast<int>(slots_.size()), capacity - 1);
        for (auto slot = slots_.size(); slot < built.size(); ++slot) {
            slots_.push_back(std::move(built[slot]));
        }
        endInsertRows();
    }
    for (int slot = 0; slot < kept; ++slot) {
        slots_[static_cast<std::size_t>(slot)] = std::move(built[static_cast<std::size_t>(slot)]);
    }
    if (kept > 0) {
        Q_EMIT dataChanged(index(0), index(kept - 1));
    }
}

// Window and shape stay as they are, and rows that come out equal cause no signal.
void MonthRows::refresh() {
    for (std::size_t slot = 0; slot < slots_.size(); ++slot) {
        if (slots_[slot]) {
            fill(static_cast<int>(slot), slots_[slot]->gridRow);
        }
    }
}

void MonthRows::recolor() {
    if (!slots_.empty()) {
        Q_EMIT dataChanged(index(0), index(static_cast<int>(slots_.size()) - 1), {ChipsRole});
    }
}

void MonthRows::forgetTexts() {
    texts_.clear();
    format_.reset();
}

// Gives null for a row outside the window. The pointer leads into slots_, so it must not be kept
// past the next change of the rows.
const WeekRowValue* MonthRows::row(int64_t gridRow) const {
    for (const std::optional<WeekRowValue>& slot : slots_) {
        if (slot && slot->gridRow == gridRow) {
            return &*slot;
        }
    }
    return nullptr;
}

void MonthRows::fill(int slot, std::optional<int64_t> gridRow) {
    std::optional<WeekRowValue> value =
        gridRow ? std::optional<WeekRowValue>(build(*gridRow)) : std::nullopt;
    std::optional<WeekRowValue>& held = slots_[static_cast<std::size_t>(slot)];
    // Each change the row hears of refills it; the view redraws only what truly changed.
    if (value == held) {
        return;
    }
    held = std::move(value);
    const QModelIndex changed = index(slot);
    Q_EMIT dataChanged(changed, changed);
}

// The cache is keyed by the day alone: labels count only on the first request, and changed ones go
// unseen until forgetTexts. The reference survives later insertions into the map, but not a clear.
const DayCellTexts& MonthRows::texts(const DayKey& key, const std::vector<QString>& labels) const {
    auto found = texts_.find(key);
    if (found == texts_.end()) {
        found = texts_.emplace(key, DayCell::dayTexts(source_, key, labels)).first;
    }
    return found->second;
}

WeekRowValue MonthRows::build(int64_t gridRow) const {
    const Calendar& calendar = source_.calendar();
    if (!format_) {
        format_ = std::make_unique<DayCellFormat>(calendar);
    }
    WeekRowValue row;
    row.gridRow = gridRow;
    const std::array<Instant, 7> days = source_.grid().days(gridRow);
    std::vector<DayKey> keys;
    std::array<std::vector<QString>, 7> labels;
    bool anyLabel = false;
    for (std::size_t c = 0; c < days.size(); ++c) {
        keys.emplace_back(days[c], calendar);
        labels[c] = source_.dayLabelLines(keys[c]);
        // One labelled day affects the metrics of the whole row, so all seven days are read before
        // any cell is made.
        anyLabel = anyLabel || !labels[c].empty();
    }
    // The fourth day lies in whichever year holds at least four of the row's days, which settles
    // the number of a row across New Year.
    row.weekNumber = calendar.weekOfYear(days[3]);
    row.weekNumberText = format_->number(row.weekNumber);
    row.cellWidth = shape_.cellWidth;
    row.metrics = CellMetrics::forRow(shape_.compact, shape_.cellWidth, anyLabel);
    const bool hasCalendars = source_.hasVisibleCalendars();
    row.laneCount = hasCalendars ? row.metrics.laneCount(shape_.rowHeight) : 0;

    const std::optional<Month>& month = shape_.focusedMonth;
    const bool continuous = source_.monthContinuous();
    const AdjacentMonthStyle style = source_.adjacentMonthStyle();
    std::vector<bool> shown(7, true);
    row.dimmed.assign(7, false);
    for (std::size_t c = 0; c < days.size(); ++c) {
        const bool inMonth = !month || month->contains(keys[c]);
        // Only a paged month hides or dims its neighbours; in continuous scrolling every day stays
        // shown and undimmed.
        if (!continuous && style == AdjacentMonthStyle::hidden) {
            shown[c] = inMonth;
        }
        if (!continuous && style == AdjacentMonthStyle::dimmed) {
            row.dimmed[c] = !inMonth;
        }
        // Dots are asked for only when calendars are visible but the row has no lane for bars.
        row.cells[c] = DayCell::make(
            source_, *format_, days[c], keys[c], labels[c], inMonth, row.metrics,
            hasCalendars && row.laneCount == 0 && row.metrics.fitsDots(shape_.rowHeight));
        row.cells[c].texts = texts(keys[c], labels[c]);
    }
    if (row.laneCount > 0) {
        row.layer =
            MonthEventLayer::layout(keys, shown, row.laneCount,
                                    [this](const DayKey& key) -> const std::vector<Occurrence>& {
                                        return source_.occurrences(key);
                                    });
        // A day fuller than its list counts the events the list left out too.
        for (std::size_t c = 0; c < keys.size(); ++c) {
            const std::size_t leftOut = shown[c] ? source_.occurrencesLeftOut(keys[c]) : 0;
            // Adding 0 would still create an entry, and the contains check below would take the
            // day for one with events left out. With 2 left out by the layout and 5 by the source,
            // the count becomes 7.
            if (leftOut > 0) {
                row.layer.leftOut[static_cast<int>(c)] += static_cast<int>(leftOut);
            }
            if (shown[c] && row.layer.leftOut.contains(static_cast<int>(c)) &&
                source_.countsOnlyPartLeftOut(keys[c])) {
                row.layer.atLeast.insert(static_cast<int>(c));
            }
        }
    }
    return row;
}

}  // namespace daybrook
