#pragma once

#include <functional>
#include <memory>
#include <string>

#include "model/DayCellFormat.h"
#include "model/DaySource.h"

class QObject;

namespace daybrook {

class AppModel;

// The calendar views' questions answered by the application model and its services.
class AppDaySource : public DaySource {
public:
    explicit AppDaySource(AppModel& model);

    // The shown calendars changed.
    void refreshCalendars();
    // Connects the model's further changes that the calendar views draw: `redraw` for the
    // selection, the panel and its marks, `retext` for what also changes the day texts.
    void connectExtras(QObject* context, const std::function<void()>& redraw,
                       const std::function<void()>& retext);

    const Calendar& calendar() const override;
    const WeekGrid& grid() const override;
    Instant today() const override;
    Instant focusDate() const override;
    std::optional<Instant> rangeAnchor() const override;
    std::optional<std::pair<Instant, Instant>> selectedRange() const override;
    std::optional<int> panelWeekday() const override;
    bool isFlagged(const DayKey& day) const override;
    bool isWorkday(Instant date) const override;
    bool monthContinuous() const override;
    int monthRowLevel() const override;
    AdjacentMonthStyle adjacentMonthStyle() const override;
    bool showsWeekNumbers() const override;
    bool hasVisibleCalendars() const override;
    const std::vector<Occurrence>& occurrences(const DayKey& day) const override;
    EventColor color(const Occurrence& occurrence) const override;
    std::vector<QString> dayLabelLines(Instant date) const override;
    QString dayMark(Instant date) const override;
    QString forecastSymbol(const DayKey& day) const override;
    QString weekdayName(Instant date) const override;
    QString dayMonthText(Instant date) const override;
    QString relativeDayText(Instant date) const override;
    QString fullDateText(Instant date) const override;
    std::pair<int64_t, int64_t> dayCounts(Instant from, Instant to) const override;
    QString daysText(int64_t days) const override;
    Instant visibleMonth() const override;
    void setVisibleMonth(Instant month) override;

private:
    const DayCellFormat& format() const;

    AppModel& model_;
    mutable std::unique_ptr<DayCellFormat> format_;
    mutable std::string formatKey_;
    bool hasVisibleCalendars_ = false;
};

}  // namespace daybrook
