#include "shell/RootController.h"

#include <algorithm>
#include <memory>

#include "events/EventHub.h"
#include "model/AppModel.h"
#include "model/ModelBinding.h"

namespace daybrook {
namespace {

constexpr double kAgendaMinimumHeight = 56;
// Room the calendar keeps above a fully dragged agenda: its own rows and the header.
constexpr double kCalendarReserve = 160 + 60;

}  // namespace

CalendarViewKind calendarViewFor(ViewMode mode, bool showsTimeline, DayStyle dayStyle,
                                 WeekStyle weekStyle, bool flagFilterOn) {
    switch (mode) {
        case ViewMode::day:
            if (showsTimeline) {
                return CalendarViewKind::dayTimeline;
            }
            return dayStyle == DayStyle::date ? CalendarViewKind::dayDate
                                              : CalendarViewKind::dayPage;
        case ViewMode::week:
            if (showsTimeline) {
                return CalendarViewKind::weekTimeline;
            }
            switch (weekStyle) {
                case WeekStyle::columns:
                    return CalendarViewKind::weekColumns;
                case WeekStyle::rowBlocks:
                    return CalendarViewKind::weekRowBlocks;
                case WeekStyle::rows:
                    break;
            }
            return CalendarViewKind::weekRows;
        case ViewMode::month:
            return CalendarViewKind::month;
        case ViewMode::year:
            return CalendarViewKind::year;
        case ViewMode::list:
            break;
    }
    return flagFilterOn ? CalendarViewKind::flagList : CalendarViewKind::dayList;
}

double agendaInset(bool agendaShown, double agendaPaneHeight) {
    return agendaShown ? agendaPaneHeight : 0;
}

double agendaMaxHeight(double columnHeight) {
    return std::max(kAgendaMinimumHeight, columnHeight - kCalendarReserve);
}

EscapeStep escapeStepFor(bool showsEditor, bool hasRange, bool showsSearch) {
    if (showsEditor) {
        return EscapeStep::closeEditor;
    }
    if (hasRange) {
        return EscapeStep::endRange;
    }
    return showsSearch ? EscapeStep::clearSearch : EscapeStep::clearInput;
}

}  // namespace daybrook

namespace daybrook {

QString viewFileOf(CalendarViewKind kind) {
    switch (kind) {
        case CalendarViewKind::dayTimeline:
        case CalendarViewKind::weekTimeline:
            return QStringLiteral("HourGridView");
        case CalendarViewKind::dayDate:
            return QStringLiteral("DayDateView");
        case CalendarViewKind::dayPage:
            return QStringLiteral("DayPageView");
        case CalendarViewKind::weekColumns:
            return QStringLiteral("WeekColumnsView");
        case CalendarViewKind::weekRows:
        case CalendarViewKind::weekRowBlocks:
            return QStringLiteral("WeekRowsView");
        case CalendarViewKind::month:
            return QStringLiteral("MonthView");
        case CalendarViewKind::year:
            return QStringLiteral("YearView");
        case CalendarViewKind::flagList:
            return QStringLiteral("FlagListView");
        case CalendarViewKind::dayList:
            break;
    }
    return QStringLiteral("DayListView");
}

RootController::RootController(QObject* parent) : QObject(parent) {
    connect(this, &RootController::changed, this, &RootController::heightsChanged);
}

QObject* RootController::model() const {
    return model_;
}

void RootController::setModel(QObject* model) {
    if (!rebindModel(this, model_, model)) {
        return;
    }
    if (model_) {
        for (auto signal : {&Preferences::modeChanged, &Preferences::showsTimelineChanged,
                            &Preferences::dayStyleChanged, &Preferences::weekStyleChanged,
                            &Preferences::showsInspectorChanged}) {
            connect(model_->preferences(), signal, this, &RootController::changed);
        }
        for (auto signal :
             {&AppModel::gridChanged, &AppModel::calendarChanged, &AppModel::todayChanged}) {
            connect(model_, signal, this, &RootController::changed);
        }
        connect(model_->panel(), &SchedulingPanel::isFlagFilterOnChanged, this,
                &RootController::changed);
        connect(model_->navigation(), &Navigation::focusDateChanged, this,
                &RootController::changed);
        EventHub* events = model_->events();
        for (auto signal : {&EventHub::calendarsChanged, &EventHub::hiddenCalendarsChanged}) {
            connect(events, signal, this, &RootController::changed);
        }
    }
    Q_EMIT modelChanged();
    Q_EMIT changed();
}

CalendarViewKind RootController::calendarViewKind() const {
    if (!model_) {
        return CalendarViewKind::month;
    }
    return calendarViewFor(model_->preferences()->mode(), model_->preferences()->showsTimeline(),
                           model_->preferences()->dayStyle(), model_->preferences()->weekStyle(),
                           model_->panel()->isFlagFilterOn());
}

QString RootController::calendarView() const {
    return viewFileOf(calendarViewKind());
}

QString RootController::calendarViewKey() const {
    return showsRowBlocks() ? calendarView() + QStringLiteral(":blocks") : calendarView();
}

bool RootController::showsRowBlocks() const {
    return calendarViewKind() == CalendarViewKind::weekRowBlocks;
}

bool RootController::agendaShown() const {
    return model_ && showsAgenda(*model_);
}

double RootController::inset() const {
    return agendaInset(agendaShown(), agendaPaneHeight_);
}

double RootController::maxHeight() const {
    return agendaMaxHeight(columnHeight_);
}

QStringList RootController::weekDays() const {
    QStringList keys;
    if (!model_) {
        return keys;
    }
    const WeekGrid& grid = model_->grid();
    for (const Instant day : grid.days(grid.row(model_->navigation()->focusDate()))) {
        keys.append(QString::fromStdString(DayKey(day, model_->calendar()).description()));
    }
    return keys;
}

bool RootController::showsDateBlock() const {
    return model_ && !model_->preferences()->showsInspector();
}

// Read at every change of the controller: the model's formatters are made once.
QString RootController::dateBlockText() const {
    return model_ ? model_->texts()->agendaDayText(model_->navigation()->focusDate()) : QString();
}

QString RootController::relativeDayText() const {
    return model_ ? model_->texts()->relativeDayText(model_->navigation()->focusDate()) : QString();
}

void RootController::escape() {
    if (!model_) {
        return;
    }
    switch (escapeStepFor(model_->panel()->content().asEditor() != nullptr,
                          model_->selection()->hasSelectedRange(),
                          model_->panel()->content().isSearch())) {
        case EscapeStep::closeEditor:
            model_->panel()->closeEditor();
            return;
        case EscapeStep::endRange:
            model_->selection()->setRangeAnchor(std::nullopt);
            return;
        case EscapeStep::clearSearch:
            model_->panel()->setSearchText(QString());
            if (model_->panel()->content().isSearch()) {
                model_->panel()->show(PanelContent::day());
            }
            return;
        case EscapeStep::clearInput:
            model_->panel()->setInputText(QString());
            model_->panel()->show(PanelContent::day());
            return;
    }
}

bool RootController::drop(const QStringList& texts) {
    if (!model_ || texts.isEmpty()) {
        return false;
    }
    model_->panel()->checkDates(texts.first());
    return true;
}

}  // namespace daybrook
