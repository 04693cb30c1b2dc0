/*
 * Turns the focused day into strings and variant lists for QML: its names, label lines, facts
 * counted from today and notes on holidays. The free functions count and word from const
 * references, and the model calls them once hasParts() has confirmed the five parts behind the
 * texts. Each part setter passes the signals to follow to followPart, then announces the change.
 * The model stores no computed text, so a getter works from the parts' current state. The actions
 * go the other way, to the selection or the panel, and check just the parts they use.
 */
#include "panel/DaySectionModel.h"

#include <cstdlib>

#include <QCoreApplication>

#include "days/Holiday.h"
#include "model/CountedText.h"
#include "model/DayContext.h"
#include "model/DayTexts.h"
#include "model/DaysOff.h"
#include "model/ModelBinding.h"
#include "model/Navigation.h"
#include "model/SchedulingPanel.h"
#include "model/Selection.h"

namespace daybrook {

namespace {

const char* const kSectionContext = "DaySection";

// Free functions have no tr() of their own, so the context is passed by hand. countedText gets the
// same one, which keeps the translated strings here under one context.
QString sectionTr(const char* key) {
    return QCoreApplication::translate(kSectionContext, key);
}

// Shared by dayFacts and todayNote, so the holidays a note reports as left out come from the same
// count as the facts it follows.
DaySpan spanFromToday(const DayContext& days, const Selection& selection, const DayKey& focus) {
    return selection.daySpan(days.today(), focus);
}

// 17 days split into 2 weeks and 3 days. Division keeps the sign, so -17 would give -2 and -3; the
// caller therefore passes the absolute count.
QString weeksAndDaysText(const DayTexts& texts, int64_t days) {
    DurationComponents components;
    components.weekOfMonth = days / 7;
    components.day = days % 7;
    return texts.durationText(components, {Calendar::Unit::weekOfYear, Calendar::Unit::day});
}

}  // namespace

HolidayNoteTexts holidayNoteTexts(const DaysOff& daysOff, const DaySpan& span) {
    HolidayNoteTexts notes;
    // Worded as what the count above left out: a bare "4 days" under it read as a second
    // result.
    if (span.excludedHolidays > 0) {
        const int count = static_cast<int>(span.excludedHolidays);
        // The wording depends on whether the lookup holds entries at all, not on what this span
        // left out: three excluded holidays read as "holidays and days off" once some day off is
        // entered.
        notes.excluded =
            daysOff.dayOffLookup().hasEntries()
                ? countedText(kSectionContext, "%n holidays and days off left out", count)
                : countedText(kSectionContext, "%n holidays left out", count);
    }
    // Independent of the count above: a span can leave out holidays and also reach outside the
    // list, and then both texts are filled.
    if (span.holidaysIncomplete) {
        notes.incomplete = sectionTr(
            "Part of this period is outside the holiday list, so holidays "
            "there are not excluded.");
    }
    return notes;
}

std::vector<FactLine> dayFacts(const DayContext& days, const Selection& selection,
                               const DayTexts& texts, const DayKey& focus) {
    const DaySpan span = spanFromToday(days, selection, focus);
    // The conversion to an instant can yield nothing; the start of today then stands in, so the
    // week number row is still built.
    const Instant focusStart = focus.date(days.calendar()).value_or(days.todayStart());
    std::vector<FactLine> facts{{sectionTr("From today"), texts.relativeDayText(focus)}};
    // Today itself has no distance to count, so the row is dropped. todayNote() makes the same
    // test, which keeps the note from appearing without the row that carries it.
    if (span.days != 0) {
        facts.push_back({sectionTr("Weekdays only"), texts.relativeDaysText(span.weekdays), true});
    }
    // The sign is dropped for both the test and the text, so spans of -10 and 10 days each give 1
    // week and 3 days. Below 7 there is no whole week to name.
    if (std::llabs(span.days) >= 7) {
        facts.push_back({sectionTr("Duration"), weeksAndDaysText(texts, std::llabs(span.days))});
    }
    facts.push_back({sectionTr("Week number"),
                     sectionTr("Week %1").arg(days.calendar().weekOfYear(focusStart))});
    return facts;
}

QString holidayCoverageNote(const Selection& selection, const DayTexts& texts,
                            const DayKey& focus) {
    if (!selection.isBeyondHolidayTable(focus)) {
        return QString();
    }
    const int64_t lastYear = HolidayTable::japan().coveredYears().last;
    // yearText takes a day, so January 1 of the last covered year is made up to have that year
    // worded like other dates.
    return sectionTr("Holidays for this year are not in the list (it covers through %1).")
        .arg(texts.yearText(DayKey(lastYear, 1, 1)));
}

const std::vector<RelativeOffset>& quickSteps() {
    using Unit = RelativeOffset::Unit;
    // Built once, on first use. The order is a contract: takeStep() reads a position in this list,
    // so index 0 is a month back and index 5 a month ahead.
    static const std::vector<RelativeOffset> steps{
        RelativeOffset(-1, Unit::month), RelativeOffset(-1, Unit::week),
        RelativeOffset(-1, Unit::day),   RelativeOffset(1, Unit::day),
        RelativeOffset(1, Unit::week),   RelativeOffset(1, Unit::month)};
    return steps;
}

DaySectionModel::DaySectionModel(QObject* parent) : QObject(parent) {}

void DaySectionModel::setDays(DayContext* days) {
    // Both signals matter here: a new today shifts the distances, and a new calendar can change
    // the week number. When followPart returns false, the setter ends without emitting.
    if (!followPart(this, days_, days, &DayContext::todayChanged, &DayContext::calendarChanged)) {
        return;
    }
    partChanged();
}

void DaySectionModel::setDaysOff(DaysOff* daysOff) {
    if (!followPart(this, daysOff_, daysOff, &DaysOff::daysOffProblemChanged,
                    &DaysOff::dayOffLookupChanged)) {
        return;
    }
    partChanged();
}

void DaySectionModel::setTexts(DayTexts* texts) {
    if (!followPart(this, texts_, texts, &DayTexts::dayTextsRevisionChanged)) {
        return;
    }
    partChanged();
}

void DaySectionModel::setNavigation(Navigation* navigation) {
    if (!followPart(this, navigation_, navigation, &Navigation::focusDateChanged)) {
        return;
    }
    partChanged();
}

void DaySectionModel::setSelection(Selection* selection) {
    if (!followPart(this, selection_, selection, &Selection::flagsChanged)) {
        return;
    }
    partChanged();
}

// No text reads the panel, only the actions do. That is why its setter leaves out changed() and
// hasParts() does not ask for it.
void DaySectionModel::setPanel(SchedulingPanel* panel) {
    if (rebindPart(this, panel_, panel)) {
        Q_EMIT partsChanged();
    }
}

void DaySectionModel::partChanged() {
    Q_EMIT partsChanged();
    Q_EMIT changed();
}

// The parts are QPointers, which turn null when their object is destroyed, so this is asked on
// each read and not just once after setup.
bool DaySectionModel::hasParts() const {
    return days_ && daysOff_ && texts_ && navigation_ && selection_;
}

// Dereferences navigation_ unchecked: callers must first test hasParts() or navigation_.
const DayKey& DaySectionModel::focus() const {
    return navigation_->focusDate();
}

QString DaySectionModel::weekdayText() const {
    return hasParts() ? texts_->weekdayText(focus()) : QString();
}

QString DaySectionModel::dateText() const {
    return hasParts() ? texts_->dayMonthText(focus()) : QString();
}

bool DaySectionModel::isToday() const {
    return hasParts() && focus() == days_->today();
}

bool DaySectionModel::isFlagged() const {
    return hasParts() && selection_->flags().contains(focus());
}

QVariantList DaySectionModel::labelLines() const {
    QVariantList lines;
    if (!hasParts()) {
        return lines;
    }
    // One problem with the days off locks all lines. Otherwise a line is editable only if it has
    // an entry ID; without one, the ID goes out as an empty string, which editDayOff() refuses.
    const bool editable = !daysOff_->daysOffProblem().has_value();
    for (const DayLabelLine& line : daysOff_->dayLabelLines(focus())) {
        lines.push_back(QVariantMap{{"id", QString::fromStdString(line.id)},
                                    {"text", line.text},
                                    {"entryID", QString::fromStdString(line.entryID.value_or(""))},
                                    {"canEdit", editable && line.entryID.has_value()}});
    }
    return lines;
}

QVariantList DaySectionModel::facts() const {
    QVariantList rows;
    if (!hasParts()) {
        return rows;
    }
    for (const FactLine& fact : dayFacts(*days_, *selection_, *texts_, focus())) {
        rows.push_back(QVariantMap{{"label", fact.label},
                                   {"value", fact.value},
                                   {"carriesHolidayNote", fact.carriesHolidayNote}});
    }
    return rows;
}

HolidayNoteTexts DaySectionModel::todayNote() const {
    if (!hasParts()) {
        return {};
    }
    const DaySpan span = spanFromToday(*days_, *selection_, focus());
    return span.days == 0 ? HolidayNoteTexts() : holidayNoteTexts(*daysOff_, span);
}

QString DaySectionModel::holidayExcludedText() const {
    return todayNote().excluded;
}

QString DaySectionModel::holidayIncompleteText() const {
    return todayNote().incomplete;
}

QString DaySectionModel::coverageNote() const {
    return hasParts() ? holidayCoverageNote(*selection_, *texts_, focus()) : QString();
}

// Needs no part to list the steps. Until texts_ is set, the label doubles as the help, and the
// changed() from setTexts() makes QML read the list again.
QVariantList DaySectionModel::quickStepItems() const {
    QVariantList items;
    for (const RelativeOffset& step : quickSteps()) {
        items.push_back(QVariantMap{{"label", QString::fromStdString(step.normalized())},
                                    {"help", texts_ ? texts_->stepHelpText(step)
                                                    : QString::fromStdString(step.normalized())}});
    }
    return items;
}

void DaySectionModel::toggleFlag() {
    if (selection_ && navigation_) {
        selection_->toggleFlag(focus());
    }
}

void DaySectionModel::editDayOff(const QString& entryID) {
    // Repeats the conditions behind canEdit, since QML can call this with any string and a problem
    // may have come up after the lines were read.
    if (panel_ && daysOff_ && !entryID.isEmpty() && !daysOff_->daysOffProblem()) {
        panel_->openEditor(EditorPage::dayOff(entryID.toStdString(), false));
    }
}

void DaySectionModel::takeStep(int index) {
    // The bounds are tested while the index is still signed; a negative one cast to size_t would
    // become a huge position.
    if (panel_ && index >= 0 && index < static_cast<int>(quickSteps().size())) {
        panel_->jump(quickSteps()[static_cast<size_t>(index)]);
    }
}

}  // namespace daybrook
