#include "model/AppModel.h"

#include "days/ZoneList.h"
#include "model/CopyTexts.h"
#include "model/DayTexts.h"
#include "model/Navigation.h"
#include "model/Places.h"
#include "model/Preferences.h"
#include "model/SchedulingPanel.h"
#include "model/Selection.h"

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

    preferences_ = new Preferences(defaults(), this);
    Calendar modelCalendar = makeCalendar(preferences_->weekStart());
    events_ =
        new EventHub(*platform_.defaults, directory_, modelCalendar, *platform_.deviceStore, this);
    events_->setClock(&clock());
    weather_ = makeWeatherHub();

    readFixedToday();
    const DayKey firstToday = todayIn(modelCalendar);
    days_ = new DayContext(std::move(modelCalendar), firstToday, this);
    for (auto [source, relay] : {std::pair{&DayContext::todayChanged, &AppModel::todayChanged},
                                 {&DayContext::calendarChanged, &AppModel::calendarChanged},
                                 {&DayContext::gridChanged, &AppModel::gridChanged}}) {
        connect(days_, source, this, relay);
    }
    texts_ = new DayTexts(
        days_, events_, [this] { return navigation_->focusDate(); }, this);

    navigation_ = new Navigation(
        days_, preferences_, events_, [this] { refreshToday(); }, this);
    selection_ = new Selection(
        days_, navigation_, defaults(),
        [this]() -> const DayOffLookup& { return daysOff_->dayOffLookup(); }, this);
    panel_ = new SchedulingPanel(
        days_, preferences_, events_,
        {[this] { return navigation_->focusDate(); },
         [this](const DayKey& day) { navigation_->moveFocus(day); }},
        this);
    makeCopyTextsAndPlaces();

    daysOff_ = new DaysOff(days_, preferences_, defaults(), directory_.toStdString(),
                           daysOffSurroundings(), this);
    if (!defaults().text("demoEvents")) {
        if (loading == EventLoading::inBackground) {
            events_->startLoadingAppCalendars();
        } else {
            events_->loadAppCalendars();
        }
    }
    events_->ensureWindow(today());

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
    const auto focusDay = [this] { return navigation_->focusDate(); };
    copyTexts_ = new CopyTexts(
        days_, defaults(), events_,
        {focusDay, [this] { return places_->focusMinute(); },
         [this](const DayKey& day) { return texts_->shortDateText(day); },
         [this](const Occurrence& occurrence) { return texts_->copyText(occurrence); }},
        this);
    places_ = new Places(days_, preferences_, defaults(), clock(), copyTexts_, focusDay, this);
    connect(navigation_, &Navigation::focusDateChanged, copyTexts_, &CopyTexts::focusDayChanged);
    connect(navigation_, &Navigation::focusDateChanged, places_, &Places::focusDayChanged);
}

// The days off read the selection and open their editor through the root, which holds both.
DaysOff::Surroundings AppModel::daysOffSurroundings() {
    return {
        .selectedRange = [this]() -> std::optional<std::pair<DayKey, DayKey>> {
            if (const std::optional<Selection::DateRange> range = selection_->selectedRange()) {
                return std::pair(range->lower, range->upper);
            }
            return std::nullopt;
        },
        .focusDate = [this] { return navigation_->focusDate(); },
        .selectAlone =
            [this](const DayKey& day) {
                selection_->setRangeAnchor(std::nullopt);
                navigation_->select(day, true);
            },
        .isPickingDuplicateDates = [this] { return panel_->isPickingDuplicateDates(); },
        .openEditor = [this](const EditorPage& page) { panel_->openEditor(page); },
        .shortDateText = [this](const DayKey& day) { return texts_->shortDateText(day); },
    };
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

// A fixed day the calendar cannot date gives way to the real one.
DayKey AppModel::todayIn(const Calendar& calendar) const {
    if (fixedToday_ && fixedToday_->date(calendar)) {
        return *fixedToday_;
    }
    return DayKey(clock().now(), calendar);
}

DayKey AppModel::currentToday() const {
    return todayIn(calendar());
}

void AppModel::refreshToday() {
    const DayKey candidate = currentToday();
    if (candidate == today()) {
        return;
    }
    days_->setToday(candidate);
    // Relative readings such as "tomorrow" or "+1w" follow the new day.
    panel_->refreshPanel();
}

void AppModel::applyWeekStart() {
    days_->setCalendar(makeCalendar(preferences_->weekStart()));
    events_->setCalendar(calendar());
    events_->ensureWindow(navigation_->focusDate());
    refreshToday();
    Q_EMIT navigation_->revealRequested();
    panel_->refreshPanel();
}

void AppModel::listenToSystem() {
    // Both notifiers are children of the model: they go with it, and so do their handlers.
    dayChange_ = new DayChangeNotifier(clock(), this);
    connect(dayChange_, &DayChangeNotifier::dayChanged, this, &AppModel::refreshToday);
    localeChange_ = new LocaleChangeNotifier(this);
    connect(localeChange_, &LocaleChangeNotifier::localeChanged, this, &AppModel::applyWeekStart);
}

// The preferences' change actions run on every assignment; each part hears of what the others
// change through the root, which holds them all.
void AppModel::deriveViewState() {
    connect(preferences_, &Preferences::weekStartAssigned, this, &AppModel::applyWeekStart);
    connect(preferences_, &Preferences::showsWeatherAssigned, this, &AppModel::applyShowsWeather);
    connect(preferences_, &Preferences::modeAssigned, navigation_, &Navigation::followMode);
    connect(panel_, &SchedulingPanel::isFlagFilterOnChanged, navigation_,
            [this] { navigation_->setFlagFilterOn(panel_->isFlagFilterOn()); });
    connect(daysOff_, &DaysOff::dayOffLookupChanged, selection_, &Selection::dayOffLookupChanged);
    connect(navigation_, &Navigation::daySelected, panel_, &SchedulingPanel::followFocus);
}

}  // namespace daybrook
