/*
 * Edits the calendar of days off, sorts its entries into upcoming and past ones for the views, and
 * decides what the day-off editor opens on. Each edit changes a copy of the calendar and hands it
 * to saveDaysOff only when the change was accepted, so a refused edit leaves memory and file as
 * they were. While daysOffProblem_ is set, nothing can be added, renamed or removed. New entries
 * take their days from the selection, which is why opening the editor may first move it.
 */
#include "model/AppModel.h"

#include "days/Uuid.h"
#include "model/TextConversion.h"

namespace daybrook {

// Both ends are included. Without a selected range the focus date is both ends, which makes a span
// of one day.
std::pair<Instant, Instant> AppModel::dayOffSelection() const {
    if (const std::optional<Selection::DateRange> range = selection_->selectedRange()) {
        return {range->lower, range->upper};
    }
    return {navigation_->focusDate(), navigation_->focusDate()};
}

bool AppModel::canAddDayOff() const {
    if (daysOffProblem_) {
        return false;
    }
    // A calendar that does not exist yet is no obstacle, since addDayOff makes one.
    if (daysOffCalendar_ && !daysOffCalendar_->canAdd()) {
        return false;
    }
    const auto [lower, upper] = dayOffSelection();
    // The distance leaves out one end, hence the added one: the 3rd to the 7th is a distance of 4
    // and a span of 5 days.
    return calendar().dayDistance(lower, upper) + 1 <= AppCalendar::spanLimit;
}

bool AppModel::addDayOff(const QString& title) {
    if (!canAddDayOff()) {
        return false;
    }
    const auto [lower, upper] = dayOffSelection();
    // The first day off creates the calendar. It only becomes the model's own in saveDaysOff, so
    // it is dropped if the entry is refused.
    AppCalendar calendar =
        daysOffCalendar_.value_or(AppCalendar(makeUuidUppercase(), "", DayEffect::off()));
    if (!calendar.add(title.toStdString(), DayKey(lower, this->calendar()),
                      DayKey(upper, this->calendar()), makeUuidUppercase())) {
        return false;
    }
    saveDaysOff(std::move(calendar));
    return true;
}

void AppModel::renameDayOff(const QString& id, const QString& title) {
    if (daysOffProblem_ || !daysOffCalendar_) {
        return;
    }
    AppCalendar calendar = *daysOffCalendar_;
    if (calendar.rename(id.toStdString(), title.toStdString())) {
        saveDaysOff(std::move(calendar));
    }
}

void AppModel::removeDayOff(const QString& id) {
    if (daysOffProblem_ || !daysOffCalendar_) {
        return;
    }
    AppCalendar calendar = *daysOffCalendar_;
    if (calendar.remove(id.toStdString())) {
        saveDaysOff(std::move(calendar));
    }
}

// The calendar in memory is the truth for the run: it is shown at once, and a failed write
// only sets the note, so the next write carries this change along.
void AppModel::saveDaysOff(AppCalendar calendar) {
    // Comes before the check for persistence, so a run that does not write still shows its
    // changes.
    setDaysOffCalendar(calendar);
    if (!persistsDaysOff_) {
        return;
    }
    // The returned file name is kept for the next save. The upgrade source is passed again with
    // each attempt until one write succeeds.
    const auto saved = calendarStore_->save(calendar, daysOffFileName_, daysOffUpgradedFrom_);
    const bool failed = !saved.ok();
    if (!failed) {
        daysOffFileName_ = saved.value();
        daysOffUpgradedFrom_.reset();
    }
    // Signals only a change of state: two failures in a row notify once, and the next success
    // notifies again.
    if (failed != daysOffSaveFailed_) {
        daysOffSaveFailed_ = failed;
        Q_EMIT daysOffSaveFailedChanged();
    }
}

// The first list holds the upcoming entries, the second the past ones, each in the order of
// datedEntries.
std::pair<std::vector<DayEntry>, std::vector<DayEntry>> AppModel::dayOffSections() const {
    std::pair<std::vector<DayEntry>, std::vector<DayEntry>> sections;
    if (!daysOffCalendar_) {
        return sections;
    }
    const DayKey today = days_->todayDay();
    for (DayEntry& entry : daysOffCalendar_->datedEntries()) {
        // The last day decides, so a day off from the 3rd to the 7th is upcoming through the 7th
        // and past from the 8th. Reading the span directly relies on datedEntries returning only
        // entries that have one.
        const bool upcoming = entry.when.span()->through >= today;
        (upcoming ? sections.first : sections.second).push_back(std::move(entry));
    }
    return sections;
}

// Gives nothing when the entry has no span, an end has no date in this calendar, or the ends are
// reversed.
std::optional<std::pair<Instant, Instant>> AppModel::dateRange(const DayEntry& entry) const {
    const std::optional<DayRange> span = entry.when.span();
    if (!span) {
        return std::nullopt;
    }
    const std::optional<Instant> start = span->from.date(calendar());
    const std::optional<Instant> end = span->through.date(calendar());
    if (!start || !end || *start > *end) {
        return std::nullopt;
    }
    return std::pair(*start, *end);
}

std::vector<DayEntry> AppModel::editableDaysOff(Instant date) const {
    std::vector<DayEntry> editable;
    if (!daysOffCalendar_) {
        return editable;
    }
    for (DayEntry& entry : dayOffLookup_.entries(DayKey(date, calendar()))) {
        // The lookup may return entries that are not in this calendar; those cannot be renamed or
        // removed here, so they are filtered out.
        if (daysOffCalendar_->entry(entry.id)) {
            editable.push_back(std::move(entry));
        }
    }
    return editable;
}

void AppModel::openDayOffEditor(Instant date) {
    if (daysOffProblem_) {
        return;
    }
    const std::vector<DayEntry> editable = editableDaysOff(date);
    if (!editable.empty()) {
        openEditor(EditorPage::dayOff(editable.front().id, false));
        return;
    }
    const DayKey day(date, calendar());
    const std::optional<Selection::DateRange> range = selection_->selectedRange();
    // Compared as days, not instants, so any moment within the last day still counts as inside the
    // range.
    const bool inRange =
        range && DayKey(range->lower, calendar()) <= day && day <= DayKey(range->upper, calendar());
    if (!inRange && !isPickingDuplicateDates()) {
        // A date outside the range becomes the selection, because the new entry will cover
        // whatever is selected. Inside it, the whole range is kept. While duplicate dates are
        // being picked, the selection is left alone.
        selection_->setRangeAnchor(std::nullopt);
        navigation_->select(date, true);
    }
    openEditor(EditorPage::dayOff(std::nullopt, false));
}

void AppModel::openDayOffEditor(const QString& day) {
    if (const std::optional<Instant> date = dateOfKey(day)) {
        openDayOffEditor(*date);
    }
}

// Asks the same question as openDayOffEditor, so the title agrees with what will open.
QString AppModel::dayOffMenuTitle(const QString& day) const {
    const std::optional<Instant> date = dateOfKey(day);
    return date && !editableDaysOff(*date).empty() ? tr("Edit Day Off…") : tr("Mark as Day Off…");
}

QVariantList AppModel::dayOffItems(const std::vector<DayEntry>& entries) const {
    QVariantList items;
    for (const DayEntry& entry : entries) {
        QVariantMap item{{"id", utf8(entry.id)}, {"title", displayTitle(entry)}};
        // Without a valid range the item has only its id and title, so a view cannot count on the
        // four date keys.
        if (const auto range = dateRange(entry)) {
            item["from"] = utf8(DayKey(range->first, calendar()).description());
            item["through"] = utf8(DayKey(range->second, calendar()).description());
            item["fromText"] = shortDateText(range->first);
            item["throughText"] = shortDateText(range->second);
        }
        items.push_back(item);
    }
    return items;
}

QVariantList AppModel::upcomingDaysOff() const {
    return dayOffItems(dayOffSections().first);
}

QVariantList AppModel::pastDaysOff() const {
    return dayOffItems(dayOffSections().second);
}

}  // namespace daybrook
