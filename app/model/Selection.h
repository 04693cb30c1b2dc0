#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QtQml/qqml.h>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "days/Calendar.h"
#include "days/DayKey.h"
#include "days/DayOffLookup.h"
#include "days/DaySpan.h"
#include "days/FlagStore.h"

namespace daybrook {

class DayContext;
class Defaults;
class Navigation;

// The days the user picked: the range from an anchor to the focus day, and the flagged days,
// which are kept in the user's defaults. Workdays are read from the days-off lookup the
// application model hands in. Days cross to the views as day keys ("2025-06-18").
class Selection : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the application model")

    Q_PROPERTY(QString rangeAnchorKey READ rangeAnchorKey WRITE setRangeAnchorKey NOTIFY
                   rangeAnchorChanged)
    Q_PROPERTY(bool hasSelectedRange READ hasSelectedRange NOTIFY selectedRangeChanged)
    Q_PROPERTY(QString rangeStartKey READ rangeStartKey NOTIFY selectedRangeChanged)
    Q_PROPERTY(QString rangeEndKey READ rangeEndKey NOTIFY selectedRangeChanged)
    // The counts of the selected range (days, weekdays, excludedHolidays,
    // holidaysIncomplete); empty without a range.
    Q_PROPERTY(QVariantMap selectedSpan READ selectedSpan NOTIFY selectedSpanChanged)
    // The flagged days as day keys, ascending.
    Q_PROPERTY(QStringList flaggedDays READ flaggedDayKeys NOTIFY flagsChanged)

public:
    using DayOffSource = std::function<const DayOffLookup&()>;

    // Reads the flags kept under "flaggedDays". The days-off source is read on every
    // question; the owner relays its changes through `dayOffLookupChanged`.
    Selection(DayContext* days, Navigation* navigation, Defaults& defaults,
              DayOffSource dayOffLookup, QObject* parent = nullptr);

    struct DateRange {
        DayKey lower;
        DayKey upper;
        bool operator==(const DateRange&) const = default;
    };

    const std::optional<DayKey>& rangeAnchor() const { return rangeAnchor_; }
    void setRangeAnchor(const std::optional<DayKey>& anchor);
    QString rangeAnchorKey() const;
    void setRangeAnchorKey(const QString& dayKey);
    // A shift-click on a day.
    void extendRange(const DayKey& to);
    Q_INVOKABLE void extendRangeToDay(const QString& dayKey);

    std::optional<DateRange> selectedRange() const;
    bool hasSelectedRange() const { return selectedRange().has_value(); }
    QString rangeStartKey() const;
    QString rangeEndKey() const;
    QVariantMap selectedSpan() const;
    std::vector<DayKey> days(const DateRange& range) const;
    std::vector<DayKey> days(const DayKey& from, int count) const;
    // Empty past 366 days.
    std::vector<DayKey> selectedDays(bool weekdaysOnly) const;
    // Empty counts when either day lies outside the calendar.
    DaySpan daySpan(const DayKey& from, const DayKey& to) const;
    Q_INVOKABLE QVariantMap daySpanBetween(const QString& fromKey, const QString& toKey) const;
    Q_INVOKABLE QStringList daysFrom(const QString& dayKey, int count) const;
    Q_INVOKABLE QStringList selectedDayKeys(bool weekdaysOnly) const;
    bool isWorkday(const DayKey& day) const;
    Q_INVOKABLE bool isWorkdayKey(const QString& dayKey) const;
    bool isBeyondHolidayTable(const DayKey& day) const;
    Q_INVOKABLE bool isBeyondHolidayTableKey(const QString& dayKey) const;

    const FlagStore& flags() const { return flags_; }
    bool persistsFlags() const { return persistsFlags_; }
    // Shows these flags for the rest of the run, never writing them.
    void stageFlags(FlagStore flags);
    // By value: the day may come from a list of flags that the change rebuilds.
    void toggleFlag(DayKey day);
    void flag(const std::vector<DayKey>& days);
    void unflag(const std::vector<DayKey>& days);
    void clearFlags();
    std::vector<DayKey> flaggedDates() const;
    QStringList flaggedDayKeys() const;
    // Writes the whole set under "flaggedDays" while flags persist.
    void saveFlags();
    Q_INVOKABLE void toggleFlagDay(const QString& dayKey);
    Q_INVOKABLE void flagDays(const QStringList& dayKeys);
    Q_INVOKABLE void unflagDays(const QStringList& dayKeys);
    Q_INVOKABLE void flagSelectedDays(bool weekdaysOnly);
    Q_INVOKABLE void unflagSelectedDays();
    Q_INVOKABLE void removeAllFlags() { clearFlags(); }
    Q_INVOKABLE bool isFlagged(const QString& dayKey) const;

Q_SIGNALS:
    void rangeAnchorChanged();
    void selectedRangeChanged();
    void selectedSpanChanged();
    void flagsChanged();
    // The days off changed: the span counts follow.
    void dayOffLookupChanged();

private:
    const Calendar& calendar() const;
    const DayOffLookup& dayOffLookup() const { return dayOffLookup_(); }
    void changeFlags(const std::function<void(FlagStore&)>& change);
    // Days cross from the views as day keys; a key that is no day of the calendar gives none.
    std::vector<DayKey> daysOfKeys(const QStringList& dayKeys) const;

    DayContext* days_;
    Navigation* navigation_;
    Defaults& defaults_;
    DayOffSource dayOffLookup_;

    std::optional<DayKey> rangeAnchor_;
    FlagStore flags_;
    bool persistsFlags_ = true;
};

}  // namespace daybrook
