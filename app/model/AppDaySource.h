/*
 * Declares the source that joins the calendar views to the model's parts. It is built from a set
 * of plain pointers, implements the DaySource interface on top of them and keeps little state of
 * its own: a flag that its owner must have refreshed, and a format made on first use.
 */
#pragma once

#include <memory>
#include <string>

#include "model/DayCellFormat.h"
#include "model/DaySource.h"

namespace daybrook {

// Declared by name only, since the header just holds pointers to them; the source file includes
// the full types.
class DayContext;
class DaysOff;
class DayTexts;
class EventHub;
class Navigation;
class Preferences;
class SchedulingPanel;
class Selection;
class WeatherHub;

// The calendar views' questions answered by the parts of the application model and its
// services.
class AppDaySource : public DaySource {
public:
    // The parts the answers come from; none may be null, and all must outlive the source.
    struct Parts {
        // Each pointer starts null, so that complete() can tell a part that was not filled in. A
        // part added here needs its test there too.
        DayContext* days = nullptr;
        Preferences* preferences = nullptr;
        Navigation* navigation = nullptr;
        Selection* selection = nullptr;
        SchedulingPanel* panel = nullptr;
        DaysOff* daysOff = nullptr;
        DayTexts* texts = nullptr;
        EventHub* events = nullptr;
        WeatherHub* weather = nullptr;

        bool complete() const;
    };

    // Copies the pointers, so the struct passed in may go afterwards, but the objects it points to
    // may not.
    explicit AppDaySource(const Parts& parts);

    // The shown calendars changed.
    void refreshCalendars();

    const Calendar& calendar() const override;
    const WeekGrid& grid() const override;
    DayKey today() const override;
    DayKey focusDate() const override;
    std::optional<DayKey> rangeAnchor() const override;
    std::optional<std::pair<DayKey, DayKey>> selectedRange() const override;
    std::optional<int> panelWeekday() const override;
    bool isFlagged(const DayKey& day) const override;
    bool isWorkday(const DayKey& day) const override;
    bool monthContinuous() const override;
    int monthRowLevel() const override;
    AdjacentMonthStyle adjacentMonthStyle() const override;
    bool showsWeekNumbers() const override;
    bool hasVisibleCalendars() const override;
    const std::vector<Occurrence>& occurrences(const DayKey& day) const override;
    std::size_t occurrencesLeftOut(const DayKey& day) const override;
    bool countsOnlyPartLeftOut(const DayKey& day) const override;
    EventColor color(const Occurrence& occurrence) const override;
    std::vector<QString> dayLabelLines(const DayKey& day) const override;
    QString dayMark(const DayKey& day) const override;
    QString forecastSymbol(const DayKey& day) const override;
    QString weekdayName(const DayKey& day) const override;
    QString dayMonthText(const DayKey& day) const override;
    QString relativeDayText(const DayKey& day) const override;
    QString fullDateText(const DayKey& day) const override;
    std::pair<int64_t, int64_t> dayCounts(const DayKey& from, const DayKey& to) const override;
    QString daysText(int64_t days) const override;
    Month visibleMonth() const override;
    void setVisibleMonth(const Month& month) override;

private:
    // Const for the overrides that call it, though it may build or replace the format.
    const DayCellFormat& format() const;

    Parts parts_;
    // Mutable because const calls fill it. Nothing locks it, so calls must not come from several
    // threads at once.
    mutable std::unique_ptr<DayCellFormat> format_;
    // The locale and zone that format_ was made for; it changes only together with it.
    mutable std::string formatKey_;
    // Set in the constructor and by refreshCalendars(), not by the getter.
    bool hasVisibleCalendars_ = false;
};

}  // namespace daybrook
