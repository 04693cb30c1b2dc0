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

    navigation_ = new Navigation(
        days_, preferences_, events_, [this] { refreshToday(); }, this);
    selection_ = new Selection(
        days_, navigation_, defaults(), [this]() -> const DayOffLookup& { return dayOffLookup_; },
        this);
    readPlacesAndCopyLists();

    focusMinute_ = clockMinute(clock().now(), calendar().zone());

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

void AppModel::readPlacesAndCopyLists() {
    const Defaults& store = defaults();
    std::vector<std::string> identifiers;
    for (const QString& identifier : store.textList("timeZones").value_or(QStringList())) {
        identifiers.push_back(identifier.toStdString());
    }
    zoneList_ = ZoneList(identifiers);
    copyLocales_ =
        CopyLocaleList::decoding(store.data("copyLocales").value_or(QByteArray()).toStdString());
    if (const std::optional<QByteArray> formats = store.data("copyFormats")) {
        copyFormats_ = CopyFormatStore::decoding(formats->toStdString());
    } else {
        copyFormats_ = CopyFormatStore();
    }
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

int AppModel::clockMinute(Instant at, const Zone& zone) {
    const Calendar::Components parts = Calendar(zone).components(at);
    const int64_t minute = parts.hour * 60 + parts.minute;
    const int64_t halfHours = (minute + 15) / 30;
    return halfHours < 47 ? static_cast<int>(halfHours * 30) : 1410;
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
    events_->ensureWindow(DayKey(navigation_->focusDate(), calendar()));
    refreshToday();
    Q_EMIT navigation_->revealRequested();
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
    connect(this, &AppModel::isFlagFilterOnChanged, navigation_,
            [this] { navigation_->setFlagFilterOn(isFlagFilterOn_); });
    connect(this, &AppModel::dayOffLookupChanged, selection_, &Selection::dayOffLookupChanged);
    // The readings of typed text depend on the selected day.
    connect(navigation_, &Navigation::daySelected, this, [this] {
        if (panel_.asCandidates()) {
            refreshPanel();
        }
    });
    for (auto source : {&AppModel::marksChanged, &AppModel::duplicateTargetsChanged}) {
        connect(this, source, this, &AppModel::dayMarksChanged);
    }
}

void AppModel::setFocusMinute(int minute) {
    if (minute == focusMinute_) {
        return;
    }
    focusMinute_ = minute;
    Q_EMIT focusMinuteChanged();
}

}  // namespace daybrook
