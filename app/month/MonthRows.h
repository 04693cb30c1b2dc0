#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <QAbstractListModel>

#include "days/DayKey.h"
#include "days/Instant.h"
#include "days/Month.h"
#include "month/CellMetrics.h"
#include "month/DayCell.h"
#include "month/MonthEventLayer.h"

namespace daybrook {

class DaySource;

// One week row of the month grid, laid out once and read many times.
struct WeekRowValue {
    int64_t gridRow = 0;
    int weekNumber = 0;
    QString weekNumberText;
    CellMetrics metrics;
    int laneCount = 0;
    // The bars are placed by the cell width, so a row laid out for another width differs.
    double cellWidth = 0;
    std::array<DayCell, 7> cells;
    MonthEventLayer::Layout layer;
    std::vector<bool> dimmed;
    bool operator==(const WeekRowValue&) const = default;
};

// The rows of the month scroller's window. Its size is the window's capacity and never
// changes while the viewport keeps its size: grid row r lives in slot r mod capacity, so
// moving the window by a row changes one slot and leaves the others alone.
class MonthRows : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        GridRowRole = Qt::UserRole + 1,
        PresentRole,
        WeekNumberRole,
        WeekNumberTextRole,
        CompactRole,
        NarrowRole,
        ReservesHolidayRole,
        LaneCountRole,
        CellsRole,
        ChipsRole,
        OverflowsRole,
        FontSizeRole,
    };

    // What every row shares.
    struct Shape {
        double cellWidth = 0;
        double rowHeight = 0;
        bool compact = false;
        std::optional<Month> focusedMonth;
        bool operator==(const Shape&) const = default;
    };

    explicit MonthRows(const DaySource& source, QObject* parent = nullptr);
    ~MonthRows() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Shows the rows first ..< end with room for `capacity` rows; rebuilds every row when
    // the shape changed, otherwise only the rows that came into the window.
    void show(int64_t first, int64_t end, int capacity, const Shape& shape);
    // The model changed what the days show: every row is worked out again.
    void refresh();
    // Day texts depend on today, the locale, labels, events and flags: forget them.
    void forgetTexts();
    // Tells the view that every bar may have another colour: a calendar's colour changed,
    // which leaves the rows' events as they were.
    void recolor();

    const WeekRowValue* row(int64_t gridRow) const;

private:
    void resize(int64_t first, int64_t end, int capacity, const Shape& shape);
    WeekRowValue build(int64_t gridRow) const;
    const DayCellTexts& texts(const DayKey& key, const std::vector<QString>& labels) const;
    void fill(int slot, std::optional<int64_t> gridRow);

    const DaySource& source_;
    mutable std::unique_ptr<DayCellFormat> format_;
    std::vector<std::optional<WeekRowValue>> slots_;
    int64_t first_ = 0;
    int64_t end_ = 0;
    Shape shape_;
    mutable std::map<DayKey, DayCellTexts> texts_;
};

}  // namespace daybrook
