/*
 * Turns the focus day's occurrences into list rows for QML and supplies the header texts, the flag
 * state and the pane height beside them. The parts it reads are handed in one by one; until the
 * day, navigation, texts and events parts are all set, the rows and header texts stay empty.
 * Calendar, today, focus date, text and event changes lead to rebuild(), which reads the day
 * afresh, while flag and height changes only pass on a signal. Height gestures write to the
 * preferences, and the shown height is read back from there.
 */
#include "agenda/AgendaListModel.h"

#include "agenda/AgendaHeight.h"
#include "events/EventHub.h"
#include "model/DayContext.h"
#include "model/DayTexts.h"
#include "model/ModelBinding.h"
#include "model/Navigation.h"
#include "model/Preferences.h"
#include "model/SchedulingPanel.h"
#include "model/Selection.h"
#include "model/TextConversion.h"

namespace daybrook {

AgendaListModel::AgendaListModel(QObject* parent) : QAbstractListModel(parent) {}

int AgendaListModel::rowCount(const QModelIndex& parent) const {
    // A flat list: a valid parent is itself a row, and rows have no children.
    return parent.isValid() ? 0 : count();
}

QVariant AgendaListModel::data(const QModelIndex& index, int role) const {
    // Also rejects a row past the end, so the subscript below stays within rows_.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const Row& row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case RowRole:
            return row.item;
        case OccurrenceIDRole:
            return row.occurrenceID;
        case HasDividerRole:
            return row.hasDivider;
        default:
            return {};
    }
}

QHash<int, QByteArray> AgendaListModel::roleNames() const {
    return {{RowRole, "row"}, {OccurrenceIDRole, "occurrenceID"}, {HasDividerRole, "hasDivider"}};
}

DayContext* AgendaListModel::days() const {
    return days_;
}

void AgendaListModel::setDays(DayContext* days) {
    // A false result ends the setter with neither a rebuild nor a signal.
    if (!followPart(this, &AgendaListModel::rebuild, days_, days, &DayContext::calendarChanged,
                    &DayContext::todayChanged)) {
        return;
    }
    // Rebuilt before the signal, so a handler of daysChanged already reads rows made with the new
    // part.
    rebuild();
    Q_EMIT daysChanged();
}

Navigation* AgendaListModel::navigation() const {
    return navigation_;
}

void AgendaListModel::setNavigation(Navigation* navigation) {
    if (!followPart(this, &AgendaListModel::rebuild, navigation_, navigation,
                    &Navigation::focusDateChanged)) {
        return;
    }
    rebuild();
    Q_EMIT navigationChanged();
}

Selection* AgendaListModel::selection() const {
    return selection_;
}

void AgendaListModel::setSelection(Selection* selection) {
    // Flags affect only isFlagged, so their changes go straight to headerChanged and the rows are
    // left alone.
    if (followPart(this, &AgendaListModel::headerChanged, selection_, selection,
                   &Selection::flagsChanged)) {
        Q_EMIT selectionChanged();
        Q_EMIT headerChanged();
    }
}

Preferences* AgendaListModel::preferences() const {
    return preferences_;
}

void AgendaListModel::setPreferences(Preferences* preferences) {
    if (followPart(this, &AgendaListModel::heightChanged, preferences_, preferences,
                   &Preferences::agendaHeightChanged)) {
        Q_EMIT preferencesChanged();
        Q_EMIT heightChanged();
    }
}

DayTexts* AgendaListModel::texts() const {
    return texts_;
}

void AgendaListModel::setTexts(DayTexts* texts) {
    if (!followPart(this, &AgendaListModel::rebuild, texts_, texts,
                    &DayTexts::dayTextsRevisionChanged)) {
        return;
    }
    rebuild();
    Q_EMIT textsChanged();
}

EventHub* AgendaListModel::events() const {
    return events_;
}

void AgendaListModel::setEvents(EventHub* events) {
    // Concealment needs the rebuild even when the rows come out equal, because its rowsChanged
    // makes QML read emptyText again.
    if (!followPart(this, &AgendaListModel::rebuild, events_, events, &EventHub::byDayChanged,
                    &EventHub::isConcealedChanged, &EventHub::reloadCountChanged,
                    &EventHub::calendarsChanged)) {
        return;
    }
    rebuild();
    Q_EMIT eventsChanged();
}

SchedulingPanel* AgendaListModel::panel() const {
    return panel_;
}

void AgendaListModel::setPanel(SchedulingPanel* panel) {
    if (rebindPart(this, panel_, panel)) {
        Q_EMIT panelChanged();
    }
}

bool AgendaListModel::readsFocusDay() const {
    // The QPointers turn null when their objects are destroyed, so this also covers a part that
    // goes away later. Selection, preferences and panel are not needed to read the day.
    return days_ && navigation_ && texts_ && events_;
}

DayKey AgendaListModel::focusDay() const {
    // Dereferences navigation_ unchecked: callers must first test readsFocusDay() or navigation_
    // itself.
    return navigation_->focusDate();
}

void AgendaListModel::rebuild() {
    std::vector<Row> rows;
    // With a part missing, the new rows stay empty and so replace any earlier ones.
    if (readsFocusDay()) {
        const DayKey day = focusDay();
        const std::vector<Occurrence>& occurrences = events_->occurrences(day);
        rows.reserve(occurrences.size());
        for (const Occurrence& occurrence : occurrences) {
            // The divider goes under each row whose id differs from the last one's: ids a, b, c
            // give true, true, false.
            rows.push_back({QString::fromStdString(occurrence.id),
                            texts_->eventRowItem(occurrence, day),
                            occurrence.id != occurrences.back().id});
        }
    }
    // The calendars' hand-over sends several changes at once; a reset for each would make
    // every delegate again each time.
    if (rows != rows_) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
    }
    // Sent even when the rows are equal, since the header and the empty text can change without
    // them, as when today moves on.
    Q_EMIT rowsChanged();
    Q_EMIT headerChanged();
}

QString AgendaListModel::emptyText() const {
    if (events_ && events_->isConcealed()) {
        return tr("Events Are Hidden");
    }
    return tr("No Events");
}

QString AgendaListModel::dayKey() const {
    return readsFocusDay() ? dayKeyText(focusDay()) : QString();
}

QString AgendaListModel::dayTitle() const {
    return readsFocusDay() ? texts_->agendaDayText(focusDay()) : QString();
}

QString AgendaListModel::relativeText() const {
    return readsFocusDay() ? texts_->relativeDayText(focusDay()) : QString();
}

bool AgendaListModel::isFlagged() const {
    return readsFocusDay() && selection_ && selection_->flags().contains(focusDay());
}

void AgendaListModel::setMaxHeight(double height) {
    if (maxHeight_ != height) {
        maxHeight_ = height;
        Q_EMIT heightChanged();
    }
}

double AgendaListModel::shownHeight() const {
    // 180 stands in for the stored height until preferences are set; heightText() uses 0 in that
    // case.
    return AgendaHeight::shown(maxHeight_, preferences_ ? preferences_->agendaHeight() : 180);
}

QString AgendaListModel::heightText() const {
    // The cast drops the fraction: 180.7 reads as 180 points.
    const qint64 points = preferences_ ? static_cast<qint64>(preferences_->agendaHeight()) : 0;
    return tr("%1 points").arg(points);
}

void AgendaListModel::drag(double translation) {
    if (!preferences_) {
        return;
    }
    // The translation counts from the start of the drag, so the starting height is fixed at the
    // first call. From 200, translations of 10 and then 20 are both applied to 200; taking the
    // current height each time would count the first 10 twice.
    if (!dragStart_) {
        dragStart_ = shownHeight();
    }
    preferences_->setAgendaHeight(AgendaHeight::dragged(maxHeight_, *dragStart_, translation));
}

void AgendaListModel::endDrag() {
    // Without this the next drag would start from the previous drag's height.
    dragStart_.reset();
}

void AgendaListModel::doubleTap() {
    if (preferences_) {
        // No signal is sent from here: heightChanged follows from agendaHeightChanged, connected
        // in setPreferences().
        preferences_->setAgendaHeight(AgendaHeight::doubleTapped(preferences_->agendaHeight()));
    }
}

void AgendaListModel::increment() {
    if (preferences_) {
        preferences_->setAgendaHeight(
            AgendaHeight::incremented(maxHeight_, preferences_->agendaHeight()));
    }
}

void AgendaListModel::decrement() {
    if (preferences_) {
        preferences_->setAgendaHeight(
            AgendaHeight::decremented(maxHeight_, preferences_->agendaHeight()));
    }
}

void AgendaListModel::toggleFlag() {
    if (selection_ && navigation_) {
        selection_->toggleFlag(navigation_->focusDate());
    }
}

void AgendaListModel::newEvent() {
    if (panel_ && navigation_ && days_) {
        panel_->openEditor(EditorPage::eventEditor(EventEditorTarget::newEvent(focusDay())));
    }
}

}  // namespace daybrook
