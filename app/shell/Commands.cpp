#include "shell/Commands.h"

#include "editors/EventDraftKeeper.h"
#include "events/EventHub.h"
#include "model/AppModel.h"
#include "model/ModelBinding.h"
#include "shell/DaybrookApp.h"

namespace daybrook {
namespace {

constexpr std::array<ViewMode, 5> kMenuModes{ViewMode::list, ViewMode::day, ViewMode::week,
                                             ViewMode::month, ViewMode::year};

QString caseName(std::string_view raw) {
    return QString::fromUtf8(raw.data(), qsizetype(raw.size()));
}

QVariantMap option(const QVariant& value, const QString& title) {
    return {{QStringLiteral("value"), value}, {QStringLiteral("title"), title}};
}

QString modeTitle(ViewMode mode) {
    switch (mode) {
        case ViewMode::day:
            return Commands::tr("Day");
        case ViewMode::week:
            return Commands::tr("Week");
        case ViewMode::month:
            return Commands::tr("Month");
        case ViewMode::year:
            return Commands::tr("Year");
        case ViewMode::list:
            break;
    }
    return Commands::tr("List");
}

}  // namespace

Commands::Commands(QObject* parent) : QObject(parent) {}

QObject* Commands::model() const {
    return model_;
}

void Commands::setModel(QObject* model) {
    if (!rebindModel(this, model_, model)) {
        return;
    }
    if (model_) {
        connect(model_, &AppModel::calendarChanged, this, &Commands::changed);
        for (auto signal : {&DaysOff::daysOffProblemChanged, &DaysOff::daysOffCalendarChanged,
                            &DaysOff::dayOffLookupChanged}) {
            connect(model_->daysOff(), signal, this, &Commands::changed);
        }
        connect(model_->selection(), &Selection::flagsChanged, this, &Commands::changed);
        connect(model_->navigation(), &Navigation::focusDateChanged, this, &Commands::changed);
        connect(model_->navigation(), &Navigation::historyChanged, this, &Commands::changed);
        for (auto signal : {&Preferences::modeChanged, &Preferences::monthContinuousChanged}) {
            connect(model_->preferences(), signal, this, &Commands::changed);
        }
        EventHub* events = model_->events();
        connect(events, &EventHub::calendarsChanged, this, &Commands::changed);
    }
    Q_EMIT modelChanged();
    Q_EMIT changed();
}

bool Commands::focusDayFlagged() const {
    return model_ && model_->selection()->flags().contains(
                         DayKey(model_->navigation()->focusDate(), model_->calendar()));
}

bool Commands::hasOwnDayOff(Instant date) const {
    return model_ && !model_->daysOff()->editableDaysOff(date).empty();
}

QString Commands::flagTitle() const {
    return focusDayFlagged() ? tr("Remove Flag") : tr("Flag");
}

QString Commands::dayOffTitle() const {
    return model_ && hasOwnDayOff(model_->navigation()->focusDate()) ? tr("Edit Day Off…")
                                                                     : tr("Mark as Day Off…");
}

bool Commands::canEditDaysOff() const {
    return model_ && !model_->daysOff()->daysOffProblem();
}
bool Commands::canGoBack() const {
    return model_ && model_->navigation()->canGoBack();
}
bool Commands::canGoForward() const {
    return model_ && model_->navigation()->canGoForward();
}
bool Commands::timelineEnabled() const {
    return model_ && supportsTimeline(model_->preferences()->mode());
}
bool Commands::rowHeightEnabled() const {
    return model_ && model_->preferences()->monthContinuous();
}
bool Commands::adjacentMonthsEnabled() const {
    return model_ && !model_->preferences()->monthContinuous();
}

bool Commands::calendarDisplayEnabled() const {
    return model_ && !model_->events()->calendars().empty();
}

bool Commands::viewOptionsEnabled() const {
    return model_ && hasViewOptions(model_->preferences()->mode());
}

QString Commands::shortcutOf(ViewMode mode) {
    const auto place = std::find(kAllViewModes.begin(), kAllViewModes.end(), mode);
    return QStringLiteral("Ctrl+%1").arg(place - kAllViewModes.begin() + 1);
}

QVariantList Commands::modes() {
    QVariantList list;
    for (const ViewMode mode : kMenuModes) {
        list.append(QVariantMap{{QStringLiteral("value"), caseName(rawValue(mode))},
                                {QStringLiteral("title"), modeTitle(mode)},
                                {QStringLiteral("shortcut"), shortcutOf(mode)}});
    }
    return list;
}

QVariantList Commands::dayLayouts() {
    return {option(caseName(rawValue(DayLayout::timeline)), tr("Timeline")),
            option(caseName(rawValue(DayLayout::page)), tr("Page")),
            option(caseName(rawValue(DayLayout::date)), tr("Date"))};
}

QVariantList Commands::weekLayouts() {
    return {option(caseName(rawValue(WeekLayout::timeline)), tr("Timeline")),
            option(caseName(rawValue(WeekLayout::rows)), tr("One Day per Row")),
            option(caseName(rawValue(WeekLayout::rowBlocks)), tr("One Day per Row (Blocks)")),
            option(caseName(rawValue(WeekLayout::columns)), tr("One Day per Column"))};
}

QVariantList Commands::rowHeights() {
    return {option(0, tr("Smallest")), option(1, tr("Small")), option(2, tr("Medium")),
            option(3, tr("Large")), option(4, tr("Largest"))};
}

QVariantList Commands::adjacentMonthStyles() {
    return {option(caseName(rawValue(AdjacentMonthStyle::dimmed)), tr("Dimmed")),
            option(caseName(rawValue(AdjacentMonthStyle::connected)), tr("Connected")),
            option(caseName(rawValue(AdjacentMonthStyle::hidden)), tr("Hidden"))};
}

void Commands::newEvent() {
    if (model_) {
        model_->panel()->openEditor(EditorPage::eventEditor(
            EventEditorTarget::newEvent(model_->navigation()->focusDate())));
    }
}

void Commands::importCalendar() {
    if (model_) {
        model_->panel()->setShowsImporter(true);
    }
}

void Commands::openCalendars() {
    if (model_) {
        model_->panel()->openEditor(EditorPage::plain(EditorPage::Plain::calendars));
    }
}

void Commands::openCalendarSets() {
    if (model_) {
        model_->panel()->openEditor(EditorPage::plain(EditorPage::Plain::calendarSets));
    }
}

void Commands::openDaysOff() {
    if (model_) {
        model_->panel()->openEditor(EditorPage::plain(EditorPage::Plain::daysOff));
    }
}

void Commands::pasteAndCheckDates() {
    const QString text = Pasteboard::readText();
    if (model_ && !text.isEmpty()) {
        model_->panel()->checkDates(text);
    }
}

void Commands::toggleFlag() {
    if (model_) {
        model_->selection()->toggleFlag(model_->navigation()->focusDate());
    }
}

void Commands::editDayOff() {
    if (model_ && canEditDaysOff()) {
        model_->daysOff()->openDayOffEditor(model_->navigation()->focusDate());
    }
}

void Commands::chooseMode(const QString& mode) {
    if (!model_) {
        return;
    }
    if (const auto chosen = viewModeFromRaw(mode.toStdString());
        chosen && *chosen != model_->preferences()->mode()) {
        model_->preferences()->setMode(*chosen);
    }
}

void Commands::today() {
    if (model_) {
        model_->navigation()->goToToday();
    }
}

void Commands::previous() {
    if (model_) {
        model_->navigation()->step(-1);
    }
}

void Commands::next() {
    if (model_) {
        model_->navigation()->step(1);
    }
}

void Commands::back() {
    if (canGoBack()) {
        model_->navigation()->goBack();
    }
}

void Commands::forward() {
    if (canGoForward()) {
        model_->navigation()->goForward();
    }
}

void Commands::find() {
    if (model_) {
        model_->panel()->beginSearch();
    }
}

void Commands::goToSchedulingField() {
    if (model_) {
        model_->panel()->focusInput();
    }
}

bool Commands::quitAsks() const {
    return model_ && EventDraftKeeper::of(*model_).holdsUnsavedDraft();
}

}  // namespace daybrook
