#include "model/AppModel.h"

#include <algorithm>
#include <utility>

#include "DataFolder.h"
#include "SystemCalendar.h"
#include "SystemNotifications.h"
#include "events/EventHub.h"
#include "model/TextConversion.h"
#include "weather/WeatherHub.h"

namespace daybrook {

namespace {

const int kHistoryLimit = 100;

}  // namespace

AppModel::AppModel(AppPlatform platform, std::optional<QString> directory, QObject* parent,
                   EventLoading loading)
    : QObject(parent), platform_(std::move(platform)) {
    directory_ = directory.value_or(defaultDirectory());
    calendarStore_ = std::make_unique<AppCalendarStore>(directory_.toStdString());

    preferences_ = new Preferences(defaults(), this);
    Calendar modelCalendar = makeCalendar(preferences_->weekStart());
    events_ =
        new EventHub(*platform_.defaults, directory_, modelCalendar, *platform_.deviceStore, this);
    events_->setClock(&clock());
    weather_ = makeWeatherHub();

    readFixedToday();
    const Instant firstToday = todayIn(modelCalendar);
    days_ = new DayContext(std::move(modelCalendar), firstToday, this);
    for (auto [source, relay] : {std::pair{&DayContext::todayChanged, &AppModel::todayChanged},
                                 {&DayContext::calendarChanged, &AppModel::calendarChanged},
                                 {&DayContext::gridChanged, &AppModel::gridChanged}}) {
        connect(days_, source, this, relay);
    }

    focusDate_ = today();
    visibleMonth_ = calendar().startOfMonth(today());
    visibleYear_ = static_cast<int>(calendar().components(today()).year);

    flags_ =
        FlagStore::decoding(defaults().data("flaggedDays").value_or(QByteArray()).toStdString());
    makeCopyTextsAndPlaces();

    history_ = SelectionHistory(DayKey(today(), calendar()), kHistoryLimit);

    if (!skipsLoadingDaysOff()) {
        loadDaysOff();
    }
    rebuildDayOffLookup();
    if (!defaults().text("demoEvents")) {
        if (loading == EventLoading::inBackground) {
            events_->startLoadingAppCalendars();
        } else {
            events_->loadAppCalendars();
        }
    }
    events_->ensureWindow(DayKey(today(), calendar()));

    listenToSystem();
    deriveViewState();
    connectDerivedTexts();
    applyDemoSettings();
    applyShowsWeather();
}

AppModel::~AppModel() {
    // The children use the platform's services, which go before QObject deletes children.
    // Each pointer is cleared as its object goes: a view still bound in the model's last
    // moments finds no event service rather than a deleted one.
    delete std::exchange(localeChange_, nullptr);
    delete std::exchange(dayChange_, nullptr);
    delete std::exchange(events_, nullptr);
    delete std::exchange(weather_, nullptr);
}

// Both read the focus day when they need it and hear of its moves from here.
void AppModel::makeCopyTextsAndPlaces() {
    const auto focusDay = [this] { return DayKey(focusDate_, calendar()); };
    copyTexts_ =
        new CopyTexts(days_, defaults(), events_,
                      {focusDay, [this] { return places_->focusMinute(); },
                       [this](Instant date) { return shortDateText(date); },
                       [this](const Occurrence& occurrence) { return copyText(occurrence); }},
                      this);
    places_ = new Places(days_, preferences_, defaults(), clock(), copyTexts_, focusDay, this);
    connect(this, &AppModel::focusDateChanged, copyTexts_, &CopyTexts::focusDayChanged);
    connect(this, &AppModel::focusDateChanged, places_, &Places::focusDayChanged);
}

// Staged days off stand in for the user's file, so it is neither read nor, later, written.
// A staged problem counts only as one of its two words: any other text would skip reading the
// user's file while leaving writing on, and the next edit would write a new file beside it
// that hides the user's own at the next start.
bool AppModel::skipsLoadingDaysOff() const {
    if (defaults().text("demoDaysOff")) {
        return true;
    }
    const std::optional<QString> problem = defaults().text("demoDaysOffProblem");
    return problem &&
           (*problem == QLatin1String("newer") || *problem == QLatin1String("unreadable"));
}

void AppModel::loadDaysOff() {
    std::optional<DaysOffProblem> problem;
    for (StoredCalendar& stored : calendarStore_->loadAll()) {
        if (const AppCalendarLoad::Loaded* loaded = stored.load.asLoaded()) {
            if (loaded->calendar.dayEffect.kind() != DayEffect::Kind::off) {
                continue;
            }
            if (!daysOffCalendar_) {
                daysOffFileName_ = stored.fileName;
                daysOffUpgradedFrom_ = loaded->upgradedFrom;
                setDaysOffCalendar(loaded->calendar);
            } else {
                otherDayOffCalendars_.push_back(loaded->calendar);
            }
        } else if (stored.load.asNewer()) {
            problem = DaysOffProblem::newer;
        } else if (!problem) {
            problem = DaysOffProblem::unreadable;
        }
    }
    setDaysOffProblem(daysOffCalendar_ ? std::nullopt : problem);
}

void AppModel::rebuildDayOffLookup() {
    std::optional<HolidayTable> table;
    if (preferences_->showsHolidays()) {
        table = HolidayTable::japan();
    }
    std::vector<AppCalendar> calendars;
    if (daysOffCalendar_) {
        calendars.push_back(*daysOffCalendar_);
    }
    calendars.insert(calendars.end(), otherDayOffCalendars_.begin(), otherDayOffCalendars_.end());
    dayOffLookup_ = DayOffLookup(std::move(table), calendars);
    Q_EMIT dayOffLookupChanged();
}

void AppModel::setDaysOffCalendar(std::optional<AppCalendar> calendar) {
    const bool changed = calendar != daysOffCalendar_;
    daysOffCalendar_ = std::move(calendar);
    rebuildDayOffLookup();
    if (changed) {
        Q_EMIT daysOffCalendarChanged();
    }
}

void AppModel::setDaysOffProblem(std::optional<DaysOffProblem> problem) {
    if (problem == daysOffProblem_) {
        return;
    }
    daysOffProblem_ = problem;
    Q_EMIT daysOffProblemChanged();
}

QString AppModel::daysOffProblemName() const {
    if (!daysOffProblem_) {
        return {};
    }
    return *daysOffProblem_ == DaysOffProblem::newer ? QStringLiteral("newer")
                                                     : QStringLiteral("unreadable");
}

void AppModel::readFixedToday() {
    if (const std::optional<QString> day = defaults().text("demoToday")) {
        fixedToday_ = DayKey::parse(day->toStdString());
    }
}

Calendar AppModel::makeCalendar(WeekStart weekStart) {
    Calendar calendar = currentCalendar();
    calendar.setFirstWeekday(firstWeekday(weekStart, calendar.firstWeekday()));
    return calendar;
}

QString AppModel::defaultDirectory() {
    return defaultDataDirectory();
}

Instant AppModel::todayIn(const Calendar& calendar) const {
    if (fixedToday_) {
        if (const std::optional<Instant> fixed = fixedToday_->date(calendar)) {
            return *fixed;
        }
    }
    return calendar.startOfDay(clock().now());
}

Instant AppModel::currentToday() const {
    return todayIn(calendar());
}

void AppModel::refreshToday() {
    const Instant candidate = currentToday();
    if (candidate == today()) {
        return;
    }
    days_->setToday(candidate);
    // Relative readings such as "tomorrow" or "+1w" follow the new day.
    refreshPanel();
}

void AppModel::applyWeekStart() {
    days_->setCalendar(makeCalendar(preferences_->weekStart()));
    events_->setCalendar(calendar());
    events_->ensureWindow(DayKey(focusDate_, calendar()));
    refreshToday();
    Q_EMIT revealRequested();
    refreshPanel();
}

void AppModel::listenToSystem() {
    // Both notifiers are children of the model: they go with it, and so do their handlers.
    dayChange_ = new DayChangeNotifier(clock(), this);
    connect(dayChange_, &DayChangeNotifier::dayChanged, this, &AppModel::refreshToday);
    localeChange_ = new LocaleChangeNotifier(this);
    connect(localeChange_, &LocaleChangeNotifier::localeChanged, this, &AppModel::applyWeekStart);
}

// The preferences' change actions run on every assignment; the title and the selected range
// follow the fields they are made of.
void AppModel::deriveViewState() {
    connect(preferences_, &Preferences::weekStartAssigned, this, &AppModel::applyWeekStart);
    connect(preferences_, &Preferences::modeAssigned, this, &AppModel::followMode);
    connect(preferences_, &Preferences::showsWeatherAssigned, this, &AppModel::applyShowsWeather);
    connect(preferences_, &Preferences::showsHolidaysAssigned, this,
            &AppModel::rebuildDayOffLookup);
    connect(preferences_, &Preferences::modeChanged, this, &AppModel::refreshTitle);
    for (auto source :
         {&AppModel::isFlagFilterOnChanged, &AppModel::visibleMonthChanged,
          &AppModel::visibleYearChanged, &AppModel::focusDateChanged, &AppModel::calendarChanged}) {
        connect(this, source, this, &AppModel::refreshTitle);
    }
    for (auto source : {&AppModel::rangeAnchorChanged, &AppModel::focusDateChanged}) {
        connect(this, source, this, &AppModel::selectedRangeChanged);
    }
    for (auto source : {&AppModel::selectedRangeChanged, &AppModel::dayOffLookupChanged,
                        &AppModel::calendarChanged}) {
        connect(this, source, this, &AppModel::selectedSpanChanged);
    }
    for (auto source : {&AppModel::marksChanged, &AppModel::duplicateTargetsChanged}) {
        connect(this, source, this, &AppModel::dayMarksChanged);
    }
    refreshTitle();
}

void AppModel::setVisibleYear(int year) {
    if (year == visibleYear_) {
        return;
    }
    visibleYear_ = year;
    Q_EMIT visibleYearChanged();
}

}  // namespace daybrook
