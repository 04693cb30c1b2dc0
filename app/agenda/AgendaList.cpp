/*
 * Presents the focus day's occurrences as a list model, together with the agenda's header texts
 * and height. Binding an AppModel connects its signals; those that can affect the rows lead to a
 * rebuild, which resets the list only when the rows differ. Resizing writes the height to the
 * preferences, whose change signal comes back as heightChanged. With no model bound, the list is
 * empty and the user's actions do nothing.
 */
#include "agenda/AgendaList.h"

#include "agenda/AgendaHeight.h"
#include "events/EventHub.h"
#include "model/AppModel.h"
#include "model/ModelBinding.h"

namespace daybrook {

AgendaList::AgendaList(QObject* parent) : QAbstractListModel(parent) {}

int AgendaList::rowCount(const QModelIndex& parent) const {
    // The list is flat, so a valid parent, being a row, has no children.
    return parent.isValid() ? 0 : count();
}

QVariant AgendaList::data(const QModelIndex& index, int role) const {
    // Refuses an index outside the current rows before it is used on the vector.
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

QHash<int, QByteArray> AgendaList::roleNames() const {
    return {{RowRole, "row"}, {OccurrenceIDRole, "occurrenceID"}, {HasDividerRole, "hasDivider"}};
}

QObject* AgendaList::model() const {
    return model_;
}

void AgendaList::setModel(QObject* model) {
    if (!rebindModel(this, model_, model)) {
        return;
    }
    if (model_) {
        for (auto signal : {&AppModel::calendarChanged, &AppModel::todayChanged}) {
            connect(model_, signal, this, &AgendaList::rebuild);
        }
        connect(model_->texts(), &DayTexts::dayTextsRevisionChanged, this, &AgendaList::rebuild);
        connect(model_->navigation(), &Navigation::focusDateChanged, this, &AgendaList::rebuild);
        // Flags show only in the header, so the rows need no rebuild.
        connect(model_->selection(), &Selection::flagsChanged, this, &AgendaList::headerChanged);
        connect(model_->preferences(), &Preferences::agendaHeightChanged, this,
                &AgendaList::heightChanged);
        EventHub* events = model_->events();
        for (auto signal : {&EventHub::byDayChanged, &EventHub::isConcealedChanged,
                            &EventHub::reloadCountChanged, &EventHub::calendarsChanged}) {
            connect(events, signal, this, &AgendaList::rebuild);
        }
    }
    // Also needed when the model was set to null, as it then clears the rows.
    rebuild();
    Q_EMIT modelChanged();
    Q_EMIT heightChanged();
}

DayKey AgendaList::focusDay() const {
    // Needs a bound model; the callers here check for one first.
    return DayKey(model_->navigation()->focusDate(), model_->calendar());
}

void AgendaList::rebuild() {
    std::vector<Row> rows;
    if (model_) {
        const DayKey day = focusDay();
        const std::vector<Occurrence>& occurrences = model_->events()->occurrences(day);
        rows.reserve(occurrences.size());
        for (const Occurrence& occurrence : occurrences) {
            // The divider is decided by comparing ids with the last occurrence: for a, b and c,
            // the first two get one.
            rows.push_back({QString::fromStdString(occurrence.id),
                            model_->texts()->eventRowItem(occurrence, day),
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
    // Sent even when the rows are equal: going from one empty day to another changes the title but
    // no row.
    Q_EMIT rowsChanged();
    Q_EMIT headerChanged();
}

QString AgendaList::emptyText() const {
    if (model_ && model_->events()->isConcealed()) {
        return tr("Events Are Hidden");
    }
    return tr("No Events");
}

QString AgendaList::dayKey() const {
    return model_ ? QString::fromStdString(focusDay().description()) : QString();
}

QString AgendaList::dayTitle() const {
    return model_ ? model_->texts()->agendaDayText(model_->navigation()->focusDate()) : QString();
}

QString AgendaList::relativeText() const {
    return model_ ? model_->texts()->relativeDayText(model_->navigation()->focusDate()) : QString();
}

bool AgendaList::isFlagged() const {
    return model_ && model_->selection()->flags().contains(focusDay());
}

void AgendaList::setMaxHeight(double height) {
    if (maxHeight_ != height) {
        maxHeight_ = height;
        Q_EMIT heightChanged();
    }
}

double AgendaList::shownHeight() const {
    // The 180 stands in for the stored height until a model is bound, and is clamped in the same
    // way.
    return AgendaHeight::shown(maxHeight_, model_ ? model_->preferences()->agendaHeight() : 180);
}

QString AgendaList::heightText() const {
    // The cast drops the fraction, so 219.8 reads as 219.
    const qint64 points = model_ ? static_cast<qint64>(model_->preferences()->agendaHeight()) : 0;
    return tr("%1 points").arg(points);
}

void AgendaList::drag(double translation) {
    if (!model_) {
        return;
    }
    // The translation counts from the drag's start, so the starting height is fixed at the first
    // step. From 220, translations of -10 and then -20 give 230 and 240; adding to the current
    // height each time would give 250.
    if (!dragStart_) {
        dragStart_ = shownHeight();
    }
    model_->preferences()->setAgendaHeight(
        AgendaHeight::dragged(maxHeight_, *dragStart_, translation));
}

void AgendaList::endDrag() {
    // Without this the next drag would start from the previous one's height.
    dragStart_.reset();
}

void AgendaList::doubleTap() {
    if (model_) {
        model_->preferences()->setAgendaHeight(
            AgendaHeight::doubleTapped(model_->preferences()->agendaHeight()));
    }
}

void AgendaList::increment() {
    if (model_) {
        // The step counts from the height shown: with a limit of 300 and 500 stored, the result
        // stays 300, while a decrement gives 240.
        model_->preferences()->setAgendaHeight(
            AgendaHeight::incremented(maxHeight_, model_->preferences()->agendaHeight()));
    }
}

void AgendaList::decrement() {
    if (model_) {
        model_->preferences()->setAgendaHeight(
            AgendaHeight::decremented(maxHeight_, model_->preferences()->agendaHeight()));
    }
}

void AgendaList::toggleFlag() {
    if (model_) {
        // No signal is sent from here; the header follows through the selection's flagsChanged.
        model_->selection()->toggleFlag(model_->navigation()->focusDate());
    }
}

void AgendaList::newEvent() {
    if (model_) {
        model_->panel()->openEditor(EditorPage::eventEditor(
            EventEditorTarget::newEvent(model_->navigation()->focusDate())));
    }
}

}  // namespace daybrook
