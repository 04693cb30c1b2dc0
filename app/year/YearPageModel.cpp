/*
 * Turns a page size and a year into what twelve small months display. There are two separate
 * paths: a new width or height recomputes the layout and signals layoutChanged, while refresh,
 * which setYear calls and bindDayView receives as its callback, rebuilds the titles, weekday
 * letters and day cells and ends with monthsChanged. The day cells live in twelve list models that
 * are made once and refilled in place, so a view can stay bound to them. The page and its models
 * share one formatting object, which is replaced when it no longer fits the source's calendar.
 */
#include "year/YearPageModel.h"

#include <algorithm>
#include <cmath>

#include "days/Calendar.h"
#include "days/WeekGrid.h"
#include "days/YearPages.h"
#include "model/DaySource.h"
#include "model/DayViewSource.h"
#include "model/ModelBinding.h"
#include "model/Navigation.h"
#include "model/Preferences.h"
#include "model/Selection.h"
#include "model/TextConversion.h"
#include "model/ViewDateFormats.h"

namespace daybrook {

namespace {

// A size that is not a number, or below 0, counts as 0.
double nonNegative(double value) {
    // A comparison with NaN is false, so NaN takes the 0 branch; std::max(value, 0.0) would let it
    // through.
    return value > 0 ? value : 0;
}

}  // namespace

// A cell of 210 by 200 gets a title of 28, a font of 20 (20.16 clamped), a weekday row, days 30
// wide and (200 - 28 - 16 - 4) / 6 = 25.3 high, and numbers of 12.7.
MiniMonthLayout MiniMonthLayout::make(double width, double height) {
    width = nonNegative(width);
    height = nonNegative(height);
    MiniMonthLayout layout;
    layout.titleHeight = std::clamp(0.14 * height, 16.0, 30.0);
    layout.titleFontSize = std::clamp(0.72 * layout.titleHeight, 12.0, 20.0);
    layout.showsWeekdays = height > kWeekdayRowAbove;
    layout.dayWidth = width / 7;
    const double weekdayRow = layout.showsWeekdays ? kWeekdayRowHeight : 0;
    // The floor of 4 also covers cells shorter than the title, where the remainder is negative;
    // the six rows may then be taller than the cell.
    layout.dayHeight = std::max((height - layout.titleHeight - weekdayRow - 4) / 6, 4.0);
    layout.numberSize = std::clamp(std::min(layout.dayWidth, layout.dayHeight) / 2, 7.0, 15.0);
    return layout;
}

YearPageLayout YearPageLayout::make(double width, double height) {
    const double usableWidth = nonNegative(width - 2 * kSideMargin);
    const double usableHeight = nonNegative(height - kTopRoom);
    const YearGridShape shape = YearGridShape::best(usableWidth, usableHeight, kSpacing);
    YearPageLayout layout;
    layout.columns = static_cast<int>(shape.columns);
    layout.rows = static_cast<int>(shape.rows);
    // Three columns have two gaps between them: a page 800 wide leaves 744 within its margins,
    // less 48 for gaps, so 232 a cell. On a very narrow page the gaps can exceed the width, and
    // the cell becomes 0.
    layout.cellWidth =
        nonNegative((usableWidth - (layout.columns - 1) * kSpacing) / layout.columns);
    layout.cellHeight = nonNegative((usableHeight - (layout.rows - 1) * kSpacing) / layout.rows);
    layout.month = MiniMonthLayout::make(layout.cellWidth, layout.cellHeight);
    return layout;
}

MiniMonthCells::MiniMonthCells(QObject* parent) : QAbstractListModel(parent) {}

int MiniMonthCells::rowCount(const QModelIndex& parent) const {
    // The list is flat, so a valid parent, which is itself a cell, has no children. The count is a
    // constant 42, blanks included, which is why refilling needs no row insertions or model reset.
    return parent.isValid() ? 0 : static_cast<int>(days_.size());
}

QVariant MiniMonthCells::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount()) {
        return {};
    }
    const MiniMonthDay& day = days_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case keyRole:
            return day.key;
        case dayOfMonthRole:
            return day.dayOfMonth;
        case isTodayRole:
            return day.isToday;
        case isWeekendRole:
            return day.isWeekend;
        case focusCircleRole:
            return day.focusCircle;
        case rangeSquareRole:
            return day.rangeSquare;
        case flaggedRole:
            return day.flagged;
        case flagFillRole:
            return day.flagFill;
        case candidateRole:
            return day.candidate;
        case accessibleLabelRole:
            return accessibleLabel(index.row());
        default:
            return {};
    }
}

QString MiniMonthCells::accessibleLabel(int row) const {
    if (row < 0 || row >= rowCount()) {
        return QString();
    }
    // Formatted on demand: only assistive technology reads it.
    const QString& dayKey = days_[static_cast<std::size_t>(row)].key;
    // A blank's key is empty text, and formats_ is null until the first setDays; both end in the
    // empty label below.
    if (const std::optional<DayKey> key = dayOfKeyText(dayKey); key && formats_) {
        return formats_->text(*key, "EEEEyMMMd");
    }
    return QString();
}

QHash<int, QByteArray> MiniMonthCells::roleNames() const {
    return {
        {keyRole, "key"},
        {dayOfMonthRole, "dayOfMonth"},
        {isTodayRole, "isToday"},
        {isWeekendRole, "isWeekend"},
        {focusCircleRole, "focusCircle"},
        {rangeSquareRole, "rangeSquare"},
        {flaggedRole, "flagged"},
        {flagFillRole, "flagFill"},
        {candidateRole, "candidate"},
        {accessibleLabelRole, "accessibleLabel"},
    };
}

void MiniMonthCells::setDays(std::array<MiniMonthDay, 42> days,
                             std::shared_ptr<ViewDateFormats> formats) {
    // Labels are built from the formats when read, so a new formats object can change a label
    // although its day compares equal. In that case all 42 cells are signalled. The new formats
    // are stored before the first signal, so a listener that reads a label at once gets the new
    // text.
    const bool newTexts = formats != formats_;
    formats_ = std::move(formats);
    for (std::size_t index = 0; index < days.size(); ++index) {
        if (days[index] == days_[index] && !newTexts) {
            continue;
        }
        days_[index] = days[index];
        const QModelIndex changed = this->index(static_cast<int>(index));
        Q_EMIT dataChanged(changed, changed);
    }
}

YearPageModel::YearPageModel(QObject* parent) : QObject(parent) {
    for (auto& cells : cells_) {
        // The models have both an owning pointer and a parent. The array is destroyed before the
        // QObject base, and a deleted child leaves its parent's list, so each is deleted once.
        cells = std::make_unique<MiniMonthCells>(this);
    }
}

YearPageModel::YearPageModel(DaySource& source, QObject* parent) : YearPageModel(parent) {
    source_ = &source;
}

YearPageModel::~YearPageModel() = default;

DayViewSource* YearPageModel::daySource() const {
    return daySource_;
}

void YearPageModel::setDaySource(DayViewSource* daySource) {
    if (bindDayView(this, daySource_, daySource, source_, [this] { refresh(); })) {
        Q_EMIT daySourceChanged();
    }
}

Navigation* YearPageModel::navigation() const {
    return navigation_;
}

void YearPageModel::setNavigation(Navigation* navigation) {
    if (rebindPart(this, navigation_, navigation)) {
        Q_EMIT navigationChanged();
    }
}

Selection* YearPageModel::selection() const {
    return selection_;
}

void YearPageModel::setSelection(Selection* selection) {
    if (rebindPart(this, selection_, selection)) {
        Q_EMIT selectionChanged();
    }
}

Preferences* YearPageModel::preferences() const {
    return preferences_;
}

void YearPageModel::setPreferences(Preferences* preferences) {
    if (rebindPart(this, preferences_, preferences)) {
        Q_EMIT preferencesChanged();
    }
}

void YearPageModel::setYear(int year) {
    if (year == year_) {
        return;
    }
    year_ = year;
    // The months are rebuilt before yearChanged goes out, so its listeners find the new year's
    // cells in place.
    refresh();
    Q_EMIT yearChanged();
}

void YearPageModel::setWidth(double width) {
    if (width != width_) {
        width_ = width;
        relayout();
    }
}

void YearPageModel::setHeight(double height) {
    if (height != height_) {
        height_ = height;
        relayout();
    }
}

void YearPageModel::relayout() {
    layout_ = YearPageLayout::make(width_, height_);
    Q_EMIT layoutChanged();
}

// The property is declared CONSTANT, which holds because the constructor makes the models and
// refresh changes only their contents. The page keeps ownership.
QList<QObject*> YearPageModel::monthCells() const {
    QList<QObject*> list;
    for (const auto& cells : cells_) {
        list << cells.get();
    }
    return list;
}

// Needs a source; refresh checks for one before calling. Keeping the same object while it fits
// matters to setDays, which takes a new pointer as a reason to signal every cell.
std::shared_ptr<ViewDateFormats> YearPageModel::formats() {
    if (!formats_ || !formats_->fits(source_->calendar())) {
        formats_ = std::make_shared<ViewDateFormats>(source_->calendar());
    }
    return formats_;
}

void YearPageModel::refresh() {
    if (source_ == nullptr) {
        return;
    }
    const DaySource& source = *source_;
    const Calendar& calendar = source.calendar();
    const std::shared_ptr<ViewDateFormats> texts = formats();
    const DayKey focus = source.focusDate();
    std::optional<Instant> pageDate = DayKey(year_, 1, 1).date(calendar);
    // A year the calendar cannot place shows the focus's year instead.
    if (!pageDate) {
        pageDate = focus.date(calendar);
    }
    const std::array<int, 7> weekdays = source.grid().orderedWeekdays();
    const auto range = source.selectedRange();
    const DayKey today = source.today();

    QStringList letters;
    for (const int weekday : weekdays) {
        // Weekday numbers start at 1 and the list at 0. QStringList::value gives an empty string
        // for an index outside the list.
        letters << texts->narrowWeekdays().value(weekday - 1);
    }
    QVariantList months;
    // If the focus cannot be placed either, the months are those around instant 0.
    const std::vector<MonthLayout> layouts = MonthLayout::months(pageDate.value_or(0), calendar);
    for (std::size_t month = 0; month < layouts.size() && month < cells_.size(); ++month) {
        const MonthLayout& layout = layouts[month];
        const DayKey first(layout.start, calendar);
        months << QVariantMap{
            {QStringLiteral("title"), texts->text(first, "LLLL")},
            {QStringLiteral("isCurrent"),
             first.year() == today.year() && first.month() == today.month()},
            {QStringLiteral("startKey"), dayKeyText(first)},
        };
        std::array<MiniMonthDay, 42> days{};
        // The blanks push the first day under its weekday. With 3 blanks, a month of 31 days fills
        // cells 3 to 33, and cells 34 to 41 keep the default blank. Even 6 blanks and 31 days need
        // just 37 of the 42 cells.
        const auto blanks =
            static_cast<std::size_t>(std::clamp<int64_t>(layout.leadingBlanks, 0, 6));
        for (std::size_t offset = 0; offset < layout.days.size() && blanks + offset < days.size();
             ++offset) {
            const std::size_t cell = blanks + offset;
            const Instant date = layout.days[offset];
            const DayKey key = first.adding(static_cast<int64_t>(offset));
            MiniMonthDay& day = days[cell];
            day.key = dayKeyText(key);
            day.date = date;
            day.dayOfMonth = static_cast<int>(key.day());
            day.isToday = key == today;
            // The cells run row by row from the week's first day, so the remainder by 7 is the
            // column: cell 9 lies in column 2 and takes the third weekday of the ordered list.
            day.isWeekend = calendar.isWeekendWeekday(weekdays[cell % 7]);
            // Today outranks the focus, so a focus that falls on today gets no circle.
            day.focusCircle = key == focus && !day.isToday;
            // Both ends of the range count. The test looks at the circle, not at the focus, so a
            // focus day that is today can still get the square.
            day.rangeSquare =
                !day.focusCircle && range && range->first <= key && key <= range->second;
            day.flagged = source.isFlagged(key);
            day.flagFill = day.flagged && !day.isToday ? 0.22 : 0;
            day.candidate = source.dayMark(key) == u"candidate";
        }
        cells_[month]->setDays(days, texts);
    }
    // Stored after the models are filled, so listeners to monthsChanged find titles and cells of
    // the same year.
    weekdayLetters_ = letters;
    months_ = months;
    Q_EMIT monthsChanged();
}

void YearPageModel::openMonth(const QString& firstDayKey) {
    // All three parts are required up front, so that a missing one leaves everything as it was
    // instead of half changed.
    if (!navigation_ || !selection_ || !preferences_) {
        return;
    }
    // The old anchor goes before the new day is selected, and the mode changes last, when the
    // focus is already on the month to show.
    selection_->setRangeAnchorKey(QString());
    navigation_->selectDay(firstDayKey, true);
    navigation_->reveal();
    preferences_->setMode(ViewMode::month);
}

}  // namespace daybrook
