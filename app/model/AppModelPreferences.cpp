/*
 * Applies changes to the view preferences: a setter typically assigns its field, stores the value
 * under a text key and, where other state depends on it, brings that into line. Setters that take
 * a name turn it into an enum case first and ignore a name without one. A mode change does the
 * most: it stores the mode, moves the focus into the period the user was looking at, then takes
 * the visible year or month from the focus. Day and week layouts are not stored themselves but
 * composed from a style and a timeline flag.
 */
#include "model/AppModel.h"

#include "events/EventHub.h"
#include "model/TextConversion.h"

namespace daybrook {

namespace {

QByteArray bytes(const std::string& data) {
    return QByteArray(data.data(), static_cast<qsizetype>(data.size()));
}

// The parser is passed in because each enum has its own. An unknown name gives nullopt, on which
// the callers change nothing.
template <typename Enum, typename FromRaw>
std::optional<Enum> caseOf(const QString& name, FromRaw fromRaw) {
    return fromRaw(name.toStdString());
}

}  // namespace

void AppModel::setWeekStart(WeekStart value) {
    // The result of assign is not consulted, so setting the same value again still stores it and
    // runs applyWeekStart.
    assign(weekStart_, value, &AppModel::weekStartChanged);
    defaults().setText("weekStart", utf8(rawValue(value)));
    applyWeekStart();
}

void AppModel::setAdjacentMonthStyle(AdjacentMonthStyle value) {
    assign(adjacentMonthStyle_, value, &AppModel::adjacentMonthStyleChanged);
    defaults().setText("adjacentMonthStyle", utf8(rawValue(value)));
}

void AppModel::setMode(ViewMode value) {
    // Kept before assign overwrites mode_, since the steps below compare the old mode with the new
    // one.
    const ViewMode previous = mode_;
    assign(mode_, value, &AppModel::modeChanged);
    writeMode(value);
    // The focus moves before the visible year or month is taken from it. Going from the year view
    // at 2031 to the month view, with the focus and today in other years, puts the focus on 1
    // January 2031, so January 2031 is the month shown. In the reverse order the month would
    // follow the old focus.
    if (previous == ViewMode::year && value != ViewMode::year) {
        alignFocusToVisibleYear();
    } else if (previous == ViewMode::month && value != ViewMode::month) {
        alignFocusToVisibleMonth();
    }
    if (value == ViewMode::year) {
        setVisibleYear(static_cast<int>(calendar_.components(focusDate_).year));
    }
    if (value == ViewMode::month) {
        setVisibleMonth(grid_->startOfMonth(focusDate_));
    }
}

// The list the flag filter shows is never stored; any other mode ends the filter.
void AppModel::writeMode(ViewMode value) {
    // With the filter on, setting the list stores nothing and the filter stays, while picking the
    // month ends the filter and stores the month.
    if (isFlagFilterOn_) {
        if (value == ViewMode::list) {
            return;
        }
        setIsFlagFilterOn(false);
        // The mode just chosen replaces the remembered one, so there is nothing left to go back
        // to.
        setModeBeforeFlagFilter(std::nullopt);
    }
    defaults().setText("viewMode", utf8(rawValue(value)));
}

// Leaving the month view shows a day of the month the user was looking at, today when it
// lies there.
void AppModel::alignFocusToVisibleMonth() {
    // A focus already in the visible month keeps its day.
    if (calendar_.startOfMonth(focusDate_) == calendar_.startOfMonth(visibleMonth_)) {
        return;
    }
    // With today on 12 June, leaving June selects the 12th, while leaving July selects the date
    // held in visibleMonth_.
    const bool todayShown = calendar_.startOfMonth(today_) == calendar_.startOfMonth(visibleMonth_);
    select(todayShown ? today_ : visibleMonth_, true);
}

void AppModel::alignFocusToVisibleYear() {
    if (calendar_.components(focusDate_).year == visibleYear_) {
        return;
    }
    // Today is preferred when it lies in the visible year, as it is for the month.
    if (calendar_.components(today_).year == visibleYear_) {
        select(today_, true);
        return;
    }
    // Neither the focus nor today lies in the year, so its first day is taken. If the calendar
    // cannot form that date, the focus stays.
    if (const std::optional<Instant> newYear = calendar_.date(visibleYear_, 1, 1)) {
        select(*newYear, true);
    }
}

void AppModel::setDayShowsTimeline(bool value) {
    assign(dayShowsTimeline_, value, &AppModel::dayShowsTimelineChanged);
    defaults().setBool("showsTimeline", value);
}

void AppModel::setWeekShowsTimeline(bool value) {
    assign(weekShowsTimeline_, value, &AppModel::weekShowsTimelineChanged);
    defaults().setBool("weekShowsTimeline", value);
}

void AppModel::setFlagsDuplicateDates(bool value) {
    assign(flagsDuplicateDates_, value, &AppModel::flagsDuplicateDatesChanged);
    defaults().setBool("flagsDuplicateDates", value);
}

void AppModel::setDayStyle(DayStyle value) {
    assign(dayStyle_, value, &AppModel::dayStyleChanged);
    defaults().setText("dayStyle", utf8(rawValue(value)));
}

void AppModel::setAgendaHeight(double value) {
    assign(agendaHeight_, value, &AppModel::agendaHeightChanged);
    // The flag decides only about storing; the field is assigned in either case.
    if (persistsAgendaHeight_) {
        defaults().setNumber("agendaHeight", value);
    }
}

void AppModel::setShowsWeather(bool value) {
    assign(showsWeather_, value, &AppModel::showsWeatherChanged);
    defaults().setBool("showsWeather", value);
    applyShowsWeather();
}

void AppModel::setHourHeight(double value) {
    assign(hourHeight_, value, &AppModel::hourHeightChanged);
    defaults().setNumber("hourHeight", value);
}

void AppModel::setMonthContinuous(bool value) {
    assign(monthContinuous_, value, &AppModel::monthContinuousChanged);
    defaults().setBool("monthContinuous", value);
}

void AppModel::setMonthRowLevel(int value) {
    assign(monthRowLevel_, value, &AppModel::monthRowLevelChanged);
    defaults().setInteger("monthRowLevel", value);
}

void AppModel::setWeekStyle(WeekStyle value) {
    assign(weekStyle_, value, &AppModel::weekStyleChanged);
    defaults().setText("weekStyle", utf8(rawValue(value)));
}

void AppModel::setListSpacing(double value) {
    assign(listSpacing_, value, &AppModel::listSpacingChanged);
    defaults().setNumber("listSpacing", value);
}

void AppModel::setShowsWeekNumbers(bool value) {
    assign(showsWeekNumbers_, value, &AppModel::showsWeekNumbersChanged);
    defaults().setBool("showsWeekNumbers", value);
}

void AppModel::setShowsHolidays(bool value) {
    assign(showsHolidays_, value, &AppModel::showsHolidaysChanged);
    defaults().setBool("showsHolidays", value);
    // Follows the assignment, so the rebuild runs with showsHolidays_ already at its new value.
    rebuildDayOffLookup();
}

void AppModel::setShowsInspector(bool value) {
    assign(showsInspector_, value, &AppModel::showsInspectorChanged);
    defaults().setBool("showsInspector", value);
}

void AppModel::setShowsTimeZones(bool value) {
    assign(showsTimeZones_, value, &AppModel::showsTimeZonesChanged);
    defaults().setBool("showsTimeZones", value);
}

void AppModel::setZoneLabelStyle(CopyComposer::PlaceLabel value) {
    assign(zoneLabelStyle_, value, &AppModel::zoneLabelStyleChanged);
    defaults().setText("zoneLabelStyle", utf8(CopyComposer::rawValue(value)));
}

void AppModel::setZoneList(ZoneList value) {
    assign(zoneList_, std::move(value), &AppModel::zoneListChanged);
    if (persistsZones_) {
        QStringList identifiers;
        for (const std::string& identifier : zoneList_.identifiers()) {
            identifiers.append(QString::fromStdString(identifier));
        }
        // An empty list is stored as well, so removing the last zone replaces the identifiers
        // stored earlier.
        defaults().setTextList("timeZones", identifiers);
    }
}

void AppModel::setCopyLocales(CopyLocaleList value) {
    assign(copyLocales_, std::move(value), &AppModel::copyLocalesChanged);
    if (persistsCopyLocales_) {
        defaults().setData("copyLocales", bytes(copyLocales_.encoded()));
    }
}

void AppModel::setCopyFormats(CopyFormatStore value) {
    assign(copyFormats_, std::move(value), &AppModel::copyFormatsChanged);
    if (persistsCopyFormats_) {
        defaults().setData("copyFormats", bytes(copyFormats_.encoded()));
    }
}

void AppModel::setVisibleMonth(Instant month) {
    // assign reports whether the month changed; setting the same month again does not ask for its
    // events a second time.
    if (!assign(visibleMonth_, month, &AppModel::visibleMonthChanged)) {
        return;
    }
    // The events of a month the user scrolls to are loaded.
    events_->ensureWindow(DayKey(month, calendar_));
}

void AppModel::setWeekStartName(const QString& name) {
    if (const auto value = caseOf<WeekStart>(name, weekStartFromRaw)) {
        setWeekStart(*value);
    }
}

void AppModel::setAdjacentMonthStyleName(const QString& name) {
    if (const auto value = caseOf<AdjacentMonthStyle>(name, adjacentMonthStyleFromRaw)) {
        setAdjacentMonthStyle(*value);
    }
}

void AppModel::setModeName(const QString& name) {
    if (const auto value = caseOf<ViewMode>(name, viewModeFromRaw)) {
        setMode(*value);
    }
}

void AppModel::setDayStyleName(const QString& name) {
    if (const auto value = caseOf<DayStyle>(name, dayStyleFromRaw)) {
        setDayStyle(*value);
    }
}

void AppModel::setWeekStyleName(const QString& name) {
    if (const auto value = caseOf<WeekStyle>(name, weekStyleFromRaw)) {
        setWeekStyle(*value);
    }
}

void AppModel::setZoneLabelStyleName(const QString& name) {
    if (const auto value =
            caseOf<CopyComposer::PlaceLabel>(name, CopyComposer::placeLabelFromRaw)) {
        setZoneLabelStyle(*value);
    }
}

bool AppModel::showsTimeline() const {
    // The week has a timeline flag of its own, and the other modes share the day's.
    return mode_ == ViewMode::week ? weekShowsTimeline_ : dayShowsTimeline_;
}

void AppModel::setShowsTimeline(bool value) {
    // Splits by mode just as showsTimeline does, so reading back in the same mode gives the value
    // set here.
    if (mode_ == ViewMode::week) {
        setWeekShowsTimeline(value);
    } else {
        setDayShowsTimeline(value);
    }
}

DayLayout AppModel::dayLayout() const {
    // The qualified name is needed: inside the class a bare dayLayout finds this member, which
    // hides the free function.
    return daybrook::dayLayout(dayShowsTimeline_, dayStyle_);
}

// The style goes first, so a view that switches on the style never draws the old one
// without its timeline.
void AppModel::setDayLayout(DayLayout value) {
    // A layout without a style stands for the timeline. Then only the flag changes, and dayStyle_
    // keeps the style chosen earlier.
    if (const std::optional<DayStyle> style = daybrook::dayStyle(value)) {
        setDayStyle(*style);
        setDayShowsTimeline(false);
    } else {
        setDayShowsTimeline(true);
    }
}

WeekLayout AppModel::weekLayout() const {
    return daybrook::weekLayout(weekShowsTimeline_, weekStyle_);
}

void AppModel::setWeekLayout(WeekLayout value) {
    // Works as for the day: the style is set before the timeline goes off, and a layout without a
    // style leaves weekStyle_ alone.
    if (const std::optional<WeekStyle> style = daybrook::weekStyle(value)) {
        setWeekStyle(*style);
        setWeekShowsTimeline(false);
    } else {
        setWeekShowsTimeline(true);
    }
}

QString AppModel::dayLayoutName() const {
    return utf8(rawValue(dayLayout()));
}

void AppModel::setDayLayoutName(const QString& name) {
    // An unknown name leaves both the style and the timeline flag as they are.
    if (const auto value = caseOf<DayLayout>(name, dayLayoutFromRaw)) {
        setDayLayout(*value);
    }
}

QString AppModel::weekLayoutName() const {
    return utf8(rawValue(weekLayout()));
}

void AppModel::setWeekLayoutName(const QString& name) {
    if (const auto value = caseOf<WeekLayout>(name, weekLayoutFromRaw)) {
        setWeekLayout(*value);
    }
}

}  // namespace daybrook
