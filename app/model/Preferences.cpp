/*
 * Loads the view preferences from the key store into plain fields once, at construction, and keeps
 * the two in step from then on. Each typed setter updates its field, notifies observers if the
 * value differs and writes the key under the name that read() looks up. Text from QML is turned
 * into a case first and then takes the same typed setters, so both routes store and signal alike.
 * The day and week layouts have no key of their own: they are computed from a timeline switch and
 * a style, and setting one sets those two. Their change signals are forwarded from the underlying
 * preferences by connections made in the constructor.
 */
#include "model/Preferences.h"

#include <algorithm>

#include "Defaults.h"
#include "SystemCalendar.h"
#include "model/TextConversion.h"

namespace daybrook {

namespace {

// An enumeration stored by its case name: text that names no case, and an absent key, give
// the default.
template <typename Enum, typename FromRaw>
Enum readCase(const Defaults& defaults, const QString& key, FromRaw fromRaw, Enum fallback) {
    const std::optional<QString> text = defaults.text(key);
    if (!text) {
        return fallback;
    }
    return fromRaw(text->toStdString()).value_or(fallback);
}

// Presence is tested first so that a stored false stays distinct from an absent key, which matters
// where the default is true.
bool readBool(const Defaults& defaults, const QString& key, bool whenAbsent) {
    return defaults.contains(key) ? defaults.boolValue(key) : whenAbsent;
}

// Only a stored number is clamped; the default is returned as given. With the hour height's 52, 26
// and 150, a stored 10 reads as 26, a stored 400 as 150, and an absent key as 52.
double readNumber(const Defaults& defaults, const QString& key, double whenAbsent, double lowest,
                  double highest) {
    if (!defaults.contains(key)) {
        return whenAbsent;
    }
    return std::clamp(defaults.number(key), lowest, highest);
}

// Runs the setter with the case the name gives; a name that is no case does nothing.
template <typename FromRaw, typename Setter>
void setCase(const QString& name, FromRaw fromRaw, Setter set) {
    // The value goes through the setter rather than into the field, so a name from QML also writes
    // the key and raises the signals.
    if (const auto value = fromRaw(name.toStdString())) {
        set(*value);
    }
}

}  // namespace

Preferences::Preferences(Defaults& defaults, QObject* parent)
    : QObject(parent), defaults_(defaults) {
    read();
    deriveLayouts();
}

// Fields are filled directly, not through the setters: a setter would write each default back, and
// an absent key could then no longer be told from a chosen value.
void Preferences::read() {
    const Defaults& store = defaults_;
    weekStart_ = readCase(store, "weekStart", weekStartFromRaw, WeekStart::system);
    adjacentMonthStyle_ = readCase(store, "adjacentMonthStyle", adjacentMonthStyleFromRaw,
                                   AdjacentMonthStyle::dimmed);
    mode_ = readCase(store, "viewMode", viewModeFromRaw, ViewMode::month);
    dayShowsTimeline_ = store.boolValue("showsTimeline");
    weekShowsTimeline_ = readBool(store, "weekShowsTimeline", true);
    flagsDuplicateDates_ = readBool(store, "flagsDuplicateDates", false);
    dayStyle_ = readCase(store, "dayStyle", dayStyleFromRaw, DayStyle::page);
    agendaHeight_ = store.contains("agendaHeight") ? store.number("agendaHeight") : 180;
    showsWeather_ = store.boolValue("showsWeather");
    hourHeight_ = readNumber(store, "hourHeight", 52, 26, 150);
    // The clamp runs on the 64-bit value before the cast, so a huge number ends at 4 instead of
    // wrapping to some other level. Only when this key is absent does the compact switch decide,
    // giving level 0 if set and 2 if not.
    if (store.contains("monthRowLevel")) {
        monthRowLevel_ = static_cast<int>(std::clamp<qint64>(store.integer("monthRowLevel"), 0, 4));
    } else {
        monthRowLevel_ = store.boolValue("compactMonthRows") ? 0 : 2;
    }
    monthContinuous_ = store.boolValue("monthContinuous");
    weekStyle_ = readCase(store, "weekStyle", weekStyleFromRaw, WeekStyle::rows);
    listSpacing_ = readNumber(store, "listSpacing", 1, 0.4, 3);
    showsWeekNumbers_ = store.boolValue("showsWeekNumbers");
    // Without a stored choice the region decides anew at each start, until the first assignment
    // writes the key.
    showsHolidays_ = readBool(store, "showsHolidays", currentRegion() == QLatin1String("JP"));
    showsInspector_ = readBool(store, "showsInspector", true);
    showsTimeZones_ = readBool(store, "showsTimeZones", false);
    zoneLabelStyle_ = readCase(store, "zoneLabelStyle", CopyComposer::placeLabelFromRaw,
                               CopyComposer::PlaceLabel::city);
}

// The derived layouts follow the preferences they read.
void Preferences::deriveLayouts() {
    // Signals are connected to signals, so the derived one is raised whenever a source changes,
    // even if its own value stays the same: in week mode a change of the day switch still raises
    // showsTimelineChanged. Observers have to read the value again.
    for (auto source : {&Preferences::modeChanged, &Preferences::dayShowsTimelineChanged,
                        &Preferences::weekShowsTimelineChanged}) {
        connect(this, source, this, &Preferences::showsTimelineChanged);
    }
    for (auto source : {&Preferences::dayShowsTimelineChanged, &Preferences::dayStyleChanged}) {
        connect(this, source, this, &Preferences::dayLayoutChanged);
    }
    for (auto source : {&Preferences::weekShowsTimelineChanged, &Preferences::weekStyleChanged}) {
        connect(this, source, this, &Preferences::weekLayoutChanged);
    }
}

void Preferences::setWeekStart(WeekStart value) {
    // The change signal goes out before the key is written, so a directly connected observer must
    // read the field, not the store. By the time weekStartAssigned is raised both hold the new
    // value.
    assign(weekStart_, value, &Preferences::weekStartChanged);
    defaults_.setText("weekStart", utf8(rawValue(value)));
    Q_EMIT weekStartAssigned();
}

void Preferences::setAdjacentMonthStyle(AdjacentMonthStyle value) {
    assign(adjacentMonthStyle_, value, &Preferences::adjacentMonthStyleChanged);
    defaults_.setText("adjacentMonthStyle", utf8(rawValue(value)));
}

void Preferences::setMode(ViewMode value) {
    // Taken before the assignment overwrites it; when the same mode is assigned again, previous
    // equals the present mode.
    const ViewMode previous = mode_;
    assign(mode_, value, &Preferences::modeChanged);
    // Only list mode is held back. With month stored and a list standing in, assigning list leaves
    // month in the store, while assigning week stores week.
    if (!(listStandsIn_ && value == ViewMode::list)) {
        defaults_.setText("viewMode", utf8(rawValue(value)));
    }
    Q_EMIT modeAssigned(previous);
}

void Preferences::setDayShowsTimeline(bool value) {
    assign(dayShowsTimeline_, value, &Preferences::dayShowsTimelineChanged);
    // The day switch is stored under the key without "day" in its name, the same one read() uses.
    defaults_.setBool("showsTimeline", value);
}

void Preferences::setWeekShowsTimeline(bool value) {
    assign(weekShowsTimeline_, value, &Preferences::weekShowsTimelineChanged);
    defaults_.setBool("weekShowsTimeline", value);
}

void Preferences::setFlagsDuplicateDates(bool value) {
    assign(flagsDuplicateDates_, value, &Preferences::flagsDuplicateDatesChanged);
    defaults_.setBool("flagsDuplicateDates", value);
}

void Preferences::setDayStyle(DayStyle value) {
    assign(dayStyle_, value, &Preferences::dayStyleChanged);
    defaults_.setText("dayStyle", utf8(rawValue(value)));
}

void Preferences::setAgendaHeight(double value) {
    assign(agendaHeight_, value, &Preferences::agendaHeightChanged);
    // The field and its observers have already been updated here; only the write is skipped.
    if (persistsAgendaHeight_) {
        defaults_.setNumber("agendaHeight", value);
    }
}

void Preferences::setShowsWeather(bool value) {
    assign(showsWeather_, value, &Preferences::showsWeatherChanged);
    defaults_.setBool("showsWeather", value);
    Q_EMIT showsWeatherAssigned();
}

void Preferences::setHourHeight(double value) {
    assign(hourHeight_, value, &Preferences::hourHeightChanged);
    defaults_.setNumber("hourHeight", value);
}

void Preferences::setMonthContinuous(bool value) {
    assign(monthContinuous_, value, &Preferences::monthContinuousChanged);
    defaults_.setBool("monthContinuous", value);
}

void Preferences::setMonthRowLevel(int value) {
    assign(monthRowLevel_, value, &Preferences::monthRowLevelChanged);
    // Once this key exists, read() no longer consults the compact switch.
    defaults_.setInteger("monthRowLevel", value);
}

void Preferences::setWeekStyle(WeekStyle value) {
    assign(weekStyle_, value, &Preferences::weekStyleChanged);
    defaults_.setText("weekStyle", utf8(rawValue(value)));
}

void Preferences::setListSpacing(double value) {
    assign(listSpacing_, value, &Preferences::listSpacingChanged);
    defaults_.setNumber("listSpacing", value);
}

void Preferences::setShowsWeekNumbers(bool value) {
    assign(showsWeekNumbers_, value, &Preferences::showsWeekNumbersChanged);
    defaults_.setBool("showsWeekNumbers", value);
}

void Preferences::setShowsHolidays(bool value) {
    assign(showsHolidays_, value, &Preferences::showsHolidaysChanged);
    // Written even when the value equals the region's default, which fixes the choice against a
    // later change of region.
    defaults_.setBool("showsHolidays", value);
    Q_EMIT showsHolidaysAssigned();
}

void Preferences::setShowsInspector(bool value) {
    assign(showsInspector_, value, &Preferences::showsInspectorChanged);
    defaults_.setBool("showsInspector", value);
}

void Preferences::setShowsTimeZones(bool value) {
    assign(showsTimeZones_, value, &Preferences::showsTimeZonesChanged);
    defaults_.setBool("showsTimeZones", value);
}

void Preferences::setZoneLabelStyle(CopyComposer::PlaceLabel value) {
    assign(zoneLabelStyle_, value, &Preferences::zoneLabelStyleChanged);
    defaults_.setText("zoneLabelStyle", utf8(CopyComposer::rawValue(value)));
}

// The name given to QML is the same raw text that the setter stores, so the name setters accept it
// back.
QString Preferences::weekStartName() const {
    return utf8(rawValue(weekStart_));
}

QString Preferences::adjacentMonthStyleName() const {
    return utf8(rawValue(adjacentMonthStyle_));
}

QString Preferences::modeName() const {
    return utf8(rawValue(mode_));
}

QString Preferences::dayStyleName() const {
    return utf8(rawValue(dayStyle_));
}

QString Preferences::weekStyleName() const {
    return utf8(rawValue(weekStyle_));
}

QString Preferences::zoneLabelStyleName() const {
    return utf8(CopyComposer::rawValue(zoneLabelStyle_));
}

void Preferences::setWeekStartName(const QString& name) {
    setCase(name, weekStartFromRaw, [this](WeekStart value) { setWeekStart(value); });
}

void Preferences::setAdjacentMonthStyleName(const QString& name) {
    setCase(name, adjacentMonthStyleFromRaw,
            [this](AdjacentMonthStyle value) { setAdjacentMonthStyle(value); });
}

void Preferences::setModeName(const QString& name) {
    setCase(name, viewModeFromRaw, [this](ViewMode value) { setMode(value); });
}

void Preferences::setDayStyleName(const QString& name) {
    setCase(name, dayStyleFromRaw, [this](DayStyle value) { setDayStyle(value); });
}

void Preferences::setWeekStyleName(const QString& name) {
    setCase(name, weekStyleFromRaw, [this](WeekStyle value) { setWeekStyle(value); });
}

void Preferences::setZoneLabelStyleName(const QString& name) {
    setCase(name, CopyComposer::placeLabelFromRaw,
            [this](CopyComposer::PlaceLabel value) { setZoneLabelStyle(value); });
}

bool Preferences::showsTimeline() const {
    return mode_ == ViewMode::week ? weekShowsTimeline_ : dayShowsTimeline_;
}

void Preferences::setShowsTimeline(bool value) {
    // The mode at the time of the call picks the switch, so a caller changing both has to set the
    // mode first.
    if (mode_ == ViewMode::week) {
        setWeekShowsTimeline(value);
    } else {
        setDayShowsTimeline(value);
    }
}

DayLayout Preferences::dayLayout() const {
    // The namespace is spelled out because the member of the same name hides the free function.
    return daybrook::dayLayout(dayShowsTimeline_, dayStyle_);
}

// The style goes first, so a view that switches on the style never draws the old one
// without its timeline.
void Preferences::setDayLayout(DayLayout value) {
    // A layout without a style only turns the timeline on and leaves the stored style alone, so
    // switching the timeline off later brings that style back. Going from the timeline to a
    // different style raises dayLayoutChanged twice, once for each setter.
    if (const std::optional<DayStyle> style = daybrook::dayStyle(value)) {
        setDayStyle(*style);
        setDayShowsTimeline(false);
    } else {
        setDayShowsTimeline(true);
    }
}

WeekLayout Preferences::weekLayout() const {
    return daybrook::weekLayout(weekShowsTimeline_, weekStyle_);
}

void Preferences::setWeekLayout(WeekLayout value) {
    // Keeps the same order as the day layout, style before switch, so that observers of the first
    // signal don't meet the old style without its timeline.
    if (const std::optional<WeekStyle> style = daybrook::weekStyle(value)) {
        setWeekStyle(*style);
        setWeekShowsTimeline(false);
    } else {
        setWeekShowsTimeline(true);
    }
}

QString Preferences::dayLayoutName() const {
    return utf8(rawValue(dayLayout()));
}

// An unknown name leaves both the style and the timeline switch as they were.
void Preferences::setDayLayoutName(const QString& name) {
    setCase(name, dayLayoutFromRaw, [this](DayLayout value) { setDayLayout(value); });
}

QString Preferences::weekLayoutName() const {
    return utf8(rawValue(weekLayout()));
}

void Preferences::setWeekLayoutName(const QString& name) {
    setCase(name, weekLayoutFromRaw, [this](WeekLayout value) { setWeekLayout(value); });
}

}  // namespace daybrook
