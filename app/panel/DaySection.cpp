/*
 * Gathers what a panel says about the focused day: its names, labels, facts, holiday notes and
 * quick steps. The free functions work the texts out from the app model, and the QObject wraps
 * them as strings and maps for a view. No result is stored: getters compute at each read, and one
 * signal, changed, tells the view to read them all again. Actions go the other way, to the
 * selection or the panel, and do nothing without a model.
 */
#include "panel/DaySection.h"

#include <cstdlib>

#include <QCoreApplication>

#include "days/Holiday.h"
#include "model/AppModel.h"
#include "model/ModelBinding.h"

namespace daybrook {

namespace {

// Translations are looked up by this context together with the source text, so changing either one
// loses the existing translation.
const char* const kSectionContext = "DaySection";

QString sectionTr(const char* key) {
    return QCoreApplication::translate(kSectionContext, key);
}

DaySpan spanFromToday(const AppModel& model) {
    return model.selection()->daySpan(model.today(), model.navigation()->focusDate());
}

// 17 days become 2 weeks and 3 days. The caller passes an absolute count, so neither part is
// negative.
QString weeksAndDaysText(const AppModel& model, int64_t days) {
    DurationComponents components;
    components.weekOfMonth = days / 7;
    components.day = days % 7;
    return model.texts()->durationText(components,
                                       {Calendar::Unit::weekOfYear, Calendar::Unit::day});
}

}  // namespace

// The two texts are independent: both, one or neither may be filled, and an empty one means there
// is nothing to say. The wording mentions days off only when the lookup has entries.
HolidayNoteTexts holidayNoteTexts(const AppModel& model, const DaySpan& span) {
    HolidayNoteTexts texts;
    if (span.excludedHolidays > 0) {
        const QString count = model.texts()->daysDurationText(span.excludedHolidays);
        texts.excluded = model.daysOff()->dayOffLookup().hasEntries()
                             ? sectionTr("Excluding holidays and days off: %1").arg(count)
                             : sectionTr("Excluding holidays: %1").arg(count);
    }
    if (span.holidaysIncomplete) {
        texts.incomplete = sectionTr(
            "Part of this period is outside the holiday list, so holidays "
            "there are not excluded.");
    }
    return texts;
}

// The number of lines depends on the distance from today: two for today itself, three when it is 1
// to 6 days away, four from 7 days on. The distance counts the same in both directions.
std::vector<FactLine> dayFacts(const AppModel& model) {
    const DaySpan span = spanFromToday(model);
    std::vector<FactLine> facts{
        {sectionTr("From today"), model.texts()->relativeDayText(model.navigation()->focusDate())}};
    if (span.days != 0) {
        // The last value marks this line as the one the holiday note belongs to, since only its
        // count leaves holidays out.
        facts.push_back(
            {sectionTr("Weekdays only"), model.texts()->relativeDaysText(span.weekdays), true});
    }
    // The sign is dropped here, so 17 days ago and 17 days ahead show the same duration.
    if (std::llabs(span.days) >= 7) {
        facts.push_back({sectionTr("Duration"), weeksAndDaysText(model, std::llabs(span.days))});
    }
    facts.push_back({sectionTr("Week number"), sectionTr("Week %1").arg(model.calendar().weekOfYear(
                                                   model.navigation()->focusDate()))});
    return facts;
}

QString holidayCoverageNote(const AppModel& model) {
    if (!model.selection()->isBeyondHolidayTable(model.navigation()->focusDate())) {
        return QString();
    }
    const int64_t lastYear = HolidayTable::japan().coveredYears().last;
    // yearText takes a day rather than a year number, so January 1 of the last covered year is
    // passed. Today stands in if that key gives no date.
    const Instant firstDay = DayKey(lastYear, 1, 1).date(model.calendar()).value_or(model.today());
    return sectionTr("Holidays for this year are not in the list (it covers through %1).")
        .arg(model.texts()->yearText(firstDay));
}

const std::vector<RelativeOffset>& quickSteps() {
    using Unit = RelativeOffset::Unit;
    // Built at the first call and kept, so the returned reference stays valid. The order matters:
    // takeStep receives a position in this list.
    static const std::vector<RelativeOffset> steps{
        RelativeOffset(-1, Unit::month), RelativeOffset(-1, Unit::week),
        RelativeOffset(-1, Unit::day),   RelativeOffset(1, Unit::day),
        RelativeOffset(1, Unit::week),   RelativeOffset(1, Unit::month)};
    return steps;
}

DaySectionModel::DaySectionModel(QObject* parent) : QObject(parent) {}

QObject* DaySectionModel::model() const {
    return model_;
}

void DaySectionModel::setModel(QObject* model) {
    if (!rebindModel(this, model_, model)) {
        return;
    }
    // These connections cover what the getters read. A getter that starts to use another part of
    // the model needs that part's signal here too, or the view keeps showing the old value.
    if (model_) {
        for (auto signal : {&AppModel::todayChanged, &AppModel::calendarChanged}) {
            connect(model_, signal, this, &DaySectionModel::changed);
        }
        for (auto signal : {&DaysOff::daysOffProblemChanged, &DaysOff::dayOffLookupChanged}) {
            connect(model_->daysOff(), signal, this, &DaySectionModel::changed);
        }
        connect(model_->texts(), &DayTexts::dayTextsRevisionChanged, this,
                &DaySectionModel::changed);
        connect(model_->navigation(), &Navigation::focusDateChanged, this,
                &DaySectionModel::changed);
        connect(model_->selection(), &Selection::flagsChanged, this, &DaySectionModel::changed);
    }
    Q_EMIT modelChanged();
    // Sent for a null model as well, so the view reads the empty values and clears itself.
    Q_EMIT changed();
}

QString DaySectionModel::weekdayText() const {
    return model_ ? model_->texts()->weekdayText(model_->navigation()->focusDate()) : QString();
}

QString DaySectionModel::dateText() const {
    return model_ ? model_->texts()->dayMonthText(model_->navigation()->focusDate()) : QString();
}

bool DaySectionModel::isToday() const {
    // The two instants are compared directly, without a calendar, so they must be the same moment
    // and not merely fall on the same day.
    return model_ && model_->navigation()->focusDate() == model_->today();
}

bool DaySectionModel::isFlagged() const {
    // Flags are kept by day key, so the focus date is first turned into a key with the model's
    // calendar.
    return model_ && model_->selection()->flags().contains(
                         DayKey(model_->navigation()->focusDate(), model_->calendar()));
}

QVariantList DaySectionModel::labelLines() const {
    QVariantList lines;
    if (!model_) {
        return lines;
    }
    // One problem with the days off locks every line. Without one, a line can be edited only if it
    // has an entry; others carry an empty entryID.
    const bool editable = !model_->daysOff()->daysOffProblem().has_value();
    for (const DayLabelLine& line :
         model_->daysOff()->dayLabelLines(model_->navigation()->focusDate())) {
        lines.push_back(QVariantMap{{"id", QString::fromStdString(line.id)},
                                    {"text", line.text},
                                    {"entryID", QString::fromStdString(line.entryID.value_or(""))},
                                    {"canEdit", editable && line.entryID.has_value()}});
    }
    return lines;
}

QVariantList DaySectionModel::facts() const {
    QVariantList rows;
    if (!model_) {
        return rows;
    }
    for (const FactLine& fact : dayFacts(*model_)) {
        rows.push_back(QVariantMap{{"label", fact.label},
                                   {"value", fact.value},
                                   {"carriesHolidayNote", fact.carriesHolidayNote}});
    }
    return rows;
}

HolidayNoteTexts DaySectionModel::todayNote() const {
    if (!model_) {
        return {};
    }
    const DaySpan span = spanFromToday(*model_);
    // For today there is no weekday line to carry a note, so both texts stay empty.
    return span.days == 0 ? HolidayNoteTexts() : holidayNoteTexts(*model_, span);
}

QString DaySectionModel::holidayExcludedText() const {
    return todayNote().excluded;
}

QString DaySectionModel::holidayIncompleteText() const {
    return todayNote().incomplete;
}

QString DaySectionModel::coverageNote() const {
    return model_ ? holidayCoverageNote(*model_) : QString();
}

// The items keep the order of quickSteps, so an item's index can go straight to takeStep. Without
// a model the labels remain and serve as help texts too.
QVariantList DaySectionModel::quickStepItems() const {
    QVariantList items;
    for (const RelativeOffset& step : quickSteps()) {
        items.push_back(QVariantMap{{"label", QString::fromStdString(step.normalized())},
                                    {"help", model_ ? model_->texts()->stepHelpText(step)
                                                    : QString::fromStdString(step.normalized())}});
    }
    return items;
}

void DaySectionModel::toggleFlag() {
    if (model_) {
        model_->selection()->toggleFlag(model_->navigation()->focusDate());
    }
}

void DaySectionModel::editDayOff(const QString& entryID) {
    // The conditions behind canEdit are tested again, because a problem may have come up since the
    // view read the lines. An empty entryID is a line without an entry.
    if (model_ && !entryID.isEmpty() && !model_->daysOff()->daysOffProblem()) {
        model_->panel()->openEditor(EditorPage::dayOff(entryID.toStdString(), false));
    }
}

void DaySectionModel::takeStep(int index) {
    // Index 0 jumps a month back and 5 a month forward; anything outside 0 to 5 is ignored.
    if (model_ && index >= 0 && index < static_cast<int>(quickSteps().size())) {
        model_->panel()->jump(quickSteps()[static_cast<size_t>(index)]);
    }
}

}  // namespace daybrook
