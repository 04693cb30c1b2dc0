/*
 * Turns a range of days into list rows for a view, one column per day, plus two summary texts. The
 * two ends and the day source are its inputs, and a change to either runs one full rebuild that
 * replaces the columns and texts inside a model reset. Rows are then read from the finished
 * columns, so a read never asks the source. Without a source, or with an end missing or the ends
 * reversed, the strip and both texts are empty.
 */
#include "panel/RangeBandModel.h"

#include <QCoreApplication>
#include <QLocale>

#include "model/DayCellFormat.h"
#include "model/DayViewSource.h"
#include "model/ModelBinding.h"
#include "model/TextConversion.h"

namespace daybrook {

RangeBandModel::RangeBandModel(QObject* parent) : QAbstractListModel(parent) {}

// No day view source is bound here and no signals are connected, so after a change in the source
// the caller has to run rebuild itself.
RangeBandModel::RangeBandModel(const DaySource& source, QObject* parent)
    : QAbstractListModel(parent), source_(&source) {}

RangeBandModel::~RangeBandModel() = default;

// A range of 93 days gives 93 entries; one of 94 gives 14 days, one empty entry and 14 days, 29 in
// all. Reversed ends give an empty list.
std::vector<std::optional<DayKey>> RangeBandModel::stripDays(const DayKey& first,
                                                             const DayKey& last) {
    std::vector<std::optional<DayKey>> days;
    // Both ends count, so a range whose ends are the same day has a count of 1.
    const int64_t count = first.distance(last) + 1;
    if (count <= 0) {
        return days;
    }
    if (count <= kMostDays) {
        for (int64_t i = 0; i < count; ++i) {
            days.emplace_back(first.adding(i));
        }
        return days;
    }
    for (int64_t i = 0; i < kEndDays; ++i) {
        days.emplace_back(first.adding(i));
    }
    days.emplace_back(std::nullopt);
    // Counting down keeps the days ascending: the offsets run from last minus 13 to last itself.
    for (int64_t i = kEndDays - 1; i >= 0; --i) {
        days.emplace_back(last.adding(-i));
    }
    return days;
}

DayViewSource* RangeBandModel::daySource() const {
    return daySource_;
}

void RangeBandModel::setDaySource(DayViewSource* daySource) {
    if (!rebindPart(this, daySource_, daySource)) {
        return;
    }
    if (daySource_) {
        connect(daySource_, &DayViewSource::sourceChanged, this, [this] {
            // The stored pointer has to be replaced before the rebuild, which reads through it.
            source_ = daySource_->source();
            rebuild();
        });
        for (const auto signal :
             {&DayViewSource::calendarChanged, &DayViewSource::flagsChanged,
              &DayViewSource::daysOffChanged, &DayViewSource::dayTextsChanged}) {
            connect(daySource_, signal, this, &RangeBandModel::rebuild);
        }
    }
    // Unbinding sets this to null, so the rebuild below empties the strip.
    source_ = daySource_ ? daySource_->source() : nullptr;
    rebuild();
    Q_EMIT daySourceChanged();
}

QString RangeBandModel::first() const {
    return first_ ? QString::fromStdString(first_->description()) : QString();
}

QString RangeBandModel::last() const {
    return last_ ? QString::fromStdString(last_->description()) : QString();
}

void RangeBandModel::setFirst(const QString& key) {
    // Text that does not parse clears this end, which empties the strip.
    const std::optional<DayKey> day = DayKey::parse(key.toStdString());
    if (day == first_) {
        return;
    }
    first_ = day;
    Q_EMIT rangeChanged();
    rebuild();
}

void RangeBandModel::setLast(const QString& key) {
    const std::optional<DayKey> day = DayKey::parse(key.toStdString());
    if (day == last_) {
        return;
    }
    last_ = day;
    Q_EMIT rangeChanged();
    rebuild();
}

// Sets both ends before the single rebuild, so no strip is built from one new end and one old.
// Unlike the single setters, it signals and rebuilds even for an unchanged range.
void RangeBandModel::setRange(const DayKey& first, const DayKey& last) {
    first_ = first;
    last_ = last;
    Q_EMIT rangeChanged();
    rebuild();
}

void RangeBandModel::rebuild() {
    beginResetModel();
    columns_.clear();
    lengthText_.clear();
    weekdaysText_.clear();
    if (source_ != nullptr && first_ && last_ && *first_ <= *last_) {
        const Calendar& calendar = source_->calendar();
        const DayCellFormat format(calendar);
        const QLocale locale;
        for (const std::optional<DayKey>& day : stripDays(*first_, *last_)) {
            Column column;
            if (!day) {
                column.isGap = true;
                columns_.push_back(column);
                continue;
            }
            column.day = *day;
            column.monthText = format.monthName(*day);
            // A range from 30 January to 2 February shows the month over the 30th and the 1st.
            column.showsMonth = *day == *first_ || day->day() == 1;
            column.weekdayText = format.weekdayLetter(*day);
            column.numberText = locale.toString(static_cast<int>(day->day()));
            column.isEndpoint = *day == *first_ || *day == *last_;
            column.isOff = !source_->isWorkday(*day);
            column.flagged = source_->isFlagged(*day);
            columns_.push_back(column);
        }
        // Counted from the ends of the range rather than from the columns, so a shortened strip
        // still sums up its whole range.
        const auto [days, weekdays] = source_->dayCounts(*first_, *last_);
        lengthText_ = source_->daysText(days < 0 ? -days : days);
        weekdaysText_ = QCoreApplication::translate("RangeBand", "Weekdays only: %1")
                            .arg(source_->daysText(weekdays));
    }
    endResetModel();
    Q_EMIT columnsChanged();
}

int RangeBandModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QHash<int, QByteArray> RangeBandModel::roleNames() const {
    return {
        {KeyRole, "key"},
        {IsGapRole, "isGap"},
        {MonthTextRole, "monthText"},
        {ShowsMonthRole, "showsMonth"},
        {WeekdayTextRole, "weekdayText"},
        {NumberTextRole, "numberText"},
        {IsEndpointRole, "isEndpoint"},
        {IsOffRole, "isOff"},
        {FlaggedRole, "flagged"},
    };
}

QVariant RangeBandModel::data(const QModelIndex& index, int role) const {
    // The row is used below as an unchecked vector position, so invalid or outdated indexes must
    // stop here.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const Column& column = columns_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case KeyRole:
            // A gap's day is only the default value, so its key is given as empty text.
            return column.isGap ? QString() : dayKeyText(column.day);
        case IsGapRole:
            return column.isGap;
        case MonthTextRole:
            return column.monthText;
        case ShowsMonthRole:
            return column.showsMonth;
        case WeekdayTextRole:
            return column.weekdayText;
        case NumberTextRole:
            return column.numberText;
        case IsEndpointRole:
            return column.isEndpoint;
        case IsOffRole:
            return column.isOff;
        case FlaggedRole:
            return column.flagged;
        default:
            return {};
    }
}

}  // namespace daybrook
