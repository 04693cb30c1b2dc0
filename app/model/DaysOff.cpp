/*
 * Keeps the user's days off, together with the lookup that tells which days are off and why.
 * Loading, staging and editing all hand a whole calendar to setDaysOffCalendar, which rebuilds the
 * lookup from it, the other day-off calendars and, if shown, the holidays. Edits work on a copy
 * that saveDaysOff then shows and writes, and a load problem blocks them. The label, menu and
 * editor methods read the lookup, and treat as editable only entries whose id is in the user's own
 * calendar.
 */
#include "model/DaysOff.h"

#include <QStringList>
#include <QVariantMap>

#include "Defaults.h"
#include "days/Uuid.h"
#include "model/DayContext.h"
#include "model/PanelContent.h"
#include "model/Preferences.h"
#include "model/TextConversion.h"

namespace daybrook {

namespace {

// Gives nothing for any other word; daysOffProblemName is the way back and must use the same two
// words.
std::optional<DaysOffProblem> problemOfWord(const QString& word) {
    if (word == QLatin1String("newer")) {
        return DaysOffProblem::newer;
    }
    if (word == QLatin1String("unreadable")) {
        return DaysOffProblem::unreadable;
    }
    return std::nullopt;
}

}  // namespace

DaysOff::DaysOff(DayContext* days, Preferences* preferences, Defaults& defaults,
                 const std::string& directory, Surroundings surroundings, QObject* parent)
    : QObject(parent),
      days_(days),
      preferences_(preferences),
      defaults_(defaults),
      surroundings_(std::move(surroundings)),
      calendarStore_(std::make_unique<AppCalendarStore>(directory)) {
    if (!skipsLoadingDaysOff()) {
        loadDaysOff();
    }
    // Needed even after loading: the rebuild during loadDaysOff runs before the further calendars
    // are collected, and does not run at all when no calendar was found.
    rebuildDayOffLookup();

    connect(preferences_, &Preferences::showsHolidaysAssigned, this, &DaysOff::rebuildDayOffLookup);
    for (auto changed : {&DaysOff::daysOffCalendarChanged, &DaysOff::daysOffProblemChanged}) {
        connect(this, changed, this, &DaysOff::canAddDayOffChanged);
    }
    connect(days_, &DayContext::calendarChanged, this, &DaysOff::canAddDayOffChanged);
    for (auto changed : {&DaysOff::daysOffCalendarChanged, &DaysOff::dayOffLookupChanged}) {
        connect(this, changed, this, &DaysOff::sectionsChanged);
    }
    // Today decides which section an entry falls in, and the items carry date texts, so both
    // changes affect the lists.
    for (auto changed : {&DayContext::todayChanged, &DayContext::calendarChanged}) {
        connect(days_, changed, this, &DaysOff::sectionsChanged);
    }
}

// Staged days off stand in for the user's file, so it is neither read nor, later, written.
// A staged problem counts only as one of its two words: any other text would skip reading the
// user's file while leaving writing on, and the next edit would write a new file beside it
// that hides the user's own at the next start.
bool DaysOff::skipsLoadingDaysOff() const {
    if (defaults_.text("demoDaysOff")) {
        return true;
    }
    const std::optional<QString> problem = defaults_.text("demoDaysOffProblem");
    return problem && problemOfWord(*problem);
}

// The first calendar that marks days as off becomes the user's editable one, and later ones only
// feed the lookup. Calendars with another effect are passed over.
void DaysOff::loadDaysOff() {
    std::optional<DaysOffProblem> problem;
    for (StoredCalendar& stored : calendarStore_->loadAll()) {
        if (const AppCalendarLoad::Loaded* loaded = stored.load.asLoaded()) {
            if (loaded->calendar.dayEffect.kind() != DayEffect::Kind::off) {
                continue;
            }
            if (!daysOffCalendar_) {
                // Remembered so that the next save goes back to the file this calendar came from.
                daysOffFileName_ = stored.fileName;
                daysOffUpgradedFrom_ = loaded->upgradedFrom;
                setDaysOffCalendar(loaded->calendar);
            } else {
                otherDayOffCalendars_.push_back(loaded->calendar);
            }
        } else if (stored.load.asNewer()) {
            // A newer file outranks an unreadable one in whatever order they come: unreadable,
            // newer, unreadable ends as newer.
            problem = DaysOffProblem::newer;
        } else if (!problem) {
            problem = DaysOffProblem::unreadable;
        }
    }
    // A file that failed to load counts only if no day-off calendar was found, so a damaged file
    // beside a good one does not block editing.
    setDaysOffProblem(daysOffCalendar_ ? std::nullopt : problem);
}

// Puts staged values in place after construction, from the same two settings that
// skipsLoadingDaysOff looks at. Either one turns saving off for the run, while an unknown problem
// word changes nothing.
void DaysOff::stage() {
    if (const std::optional<QString> text = defaults_.text("demoDaysOff")) {
        stageDaysOff(*text);
    }
    if (const std::optional<QString> word = defaults_.text("demoDaysOffProblem")) {
        if (const std::optional<DaysOffProblem> problem = problemOfWord(*word)) {
            persistsDaysOff_ = false;
            setDaysOffProblem(problem);
        }
    }
}

// "Title:2025-06-20..2025-06-22,Other:2025-07-01": an entry whose days do not read is left
// out.
void DaysOff::stageDaysOff(const QString& text) {
    persistsDaysOff_ = false;
    AppCalendar calendar("demo", "", DayEffect::off());
    const QStringList entries = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (int index = 0; index < entries.size(); ++index) {
        const QString& entry = entries[index];
        // The last colon separates title from days, so a title may contain colons: "Trip:
        // Sea:2025-07-01" gives "Trip: Sea". A comma always ends the entry.
        const qsizetype colon = entry.lastIndexOf(QLatin1Char(':'));
        if (colon < 0) {
            continue;
        }
        const QStringList days =
            entry.mid(colon + 1).split(QStringLiteral(".."), Qt::SkipEmptyParts);
        if (days.isEmpty()) {
            continue;
        }
        // A single day yields a list of one, so front and back are the same and the entry covers
        // just that day.
        const std::optional<DayKey> from = DayKey::parse(days.front().toStdString());
        const std::optional<DayKey> through = DayKey::parse(days.back().toStdString());
        if (from && through) {
            // The id uses the position in the text, so skipped entries leave gaps: if the second
            // of three does not read, the ids are demo0 and demo2.
            calendar.add(entry.left(colon).toStdString(), *from, *through,
                         "demo" + std::to_string(index));
        }
    }
    setDaysOffCalendar(std::move(calendar));
}

// Builds the lookup afresh from copies and emits without comparing, so each call makes listeners
// read again. Without a table the lookup has no holidays.
void DaysOff::rebuildDayOffLookup() {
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

void DaysOff::setDaysOffCalendar(std::optional<AppCalendar> calendar) {
    // Compared before the move. The lookup is rebuilt in any case and ahead of
    // daysOffCalendarChanged, so a listener to that signal already finds the new days in it.
    const bool changed = calendar != daysOffCalendar_;
    daysOffCalendar_ = std::move(calendar);
    rebuildDayOffLookup();
    if (changed) {
        Q_EMIT daysOffCalendarChanged();
    }
}

void DaysOff::setDaysOffProblem(std::optional<DaysOffProblem> problem) {
    if (problem == daysOffProblem_) {
        return;
    }
    daysOffProblem_ = problem;
    Q_EMIT daysOffProblemChanged();
}

QString DaysOff::daysOffProblemName() const {
    if (!daysOffProblem_) {
        return {};
    }
    return *daysOffProblem_ == DaysOffProblem::newer ? QStringLiteral("newer")
                                                     : QStringLiteral("unreadable");
}

// The days a new day off would cover: the selected range, or the focused day alone as a range from
// itself to itself.
std::pair<DayKey, DayKey> DaysOff::dayOffSelection() const {
    const DayKey focus = surroundings_.focusDate();
    return surroundings_.selectedRange().value_or(std::pair(focus, focus));
}

bool DaysOff::canAddDayOff() const {
    if (daysOffProblem_) {
        return false;
    }
    if (daysOffCalendar_ && !daysOffCalendar_->canAdd()) {
        return false;
    }
    const auto [lower, upper] = dayOffSelection();
    // The distance leaves out one end, so one is added: 20 to 22 June is a distance of 2 but spans
    // 3 days.
    return lower.distance(upper) + 1 <= AppCalendar::spanLimit;
}

// Covers the current selection and returns false with nothing changed if the addition is refused,
// either by canAddDayOff or by the calendar itself.
bool DaysOff::addDayOff(const QString& title) {
    if (!canAddDayOff()) {
        return false;
    }
    const auto [lower, upper] = dayOffSelection();
    // The first day off creates the calendar. The argument of value_or is evaluated either way, so
    // with an existing calendar the fresh one is simply discarded.
    AppCalendar calendar =
        daysOffCalendar_.value_or(AppCalendar(makeUuidUppercase(), "", DayEffect::off()));
    if (!calendar.add(title.toStdString(), lower, upper, makeUuidUppercase())) {
        return false;
    }
    saveDaysOff(std::move(calendar));
    return true;
}

// Does nothing while there is a load problem or no calendar, and saves only if the calendar
// accepted the change. An id from one of the other calendars is not looked for there.
void DaysOff::renameDayOff(const QString& id, const QString& title) {
    if (daysOffProblem_ || !daysOffCalendar_) {
        return;
    }
    AppCalendar calendar = *daysOffCalendar_;
    if (calendar.rename(id.toStdString(), title.toStdString())) {
        saveDaysOff(std::move(calendar));
    }
}

// The calendar stays in place even when its last entry goes, so a later addition reuses it and its
// file.
void DaysOff::removeDayOff(const QString& id) {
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
void DaysOff::saveDaysOff(AppCalendar calendar) {
    // Passes a copy, because the calendar is still needed for the write below.
    setDaysOffCalendar(calendar);
    if (!persistsDaysOff_) {
        return;
    }
    const auto saved = calendarStore_->save(calendar, daysOffFileName_, daysOffUpgradedFrom_);
    const bool failed = !saved.ok();
    if (!failed) {
        // The name that was written is kept for the next save, and the upgrade mark is cleared as
        // the file now holds the current form. After a failure both stay as they were, so the next
        // attempt starts from the same state.
        daysOffFileName_ = saved.value();
        daysOffUpgradedFrom_.reset();
    }
    // Emits only when the outcome flips, so repeated failures signal once.
    if (failed != daysOffSaveFailed_) {
        daysOffSaveFailed_ = failed;
        Q_EMIT daysOffSaveFailedChanged();
    }
}

// Upcoming entries come first in the pair and past ones second, each in the order datedEntries
// gives.
std::pair<std::vector<DayEntry>, std::vector<DayEntry>> DaysOff::dayOffSections() const {
    std::pair<std::vector<DayEntry>, std::vector<DayEntry>> sections;
    if (!daysOffCalendar_) {
        return sections;
    }
    const DayKey today = days_->today();
    for (DayEntry& entry : daysOffCalendar_->datedEntries()) {
        // The last day decides, so an entry still running is upcoming: 20 to 22 June moves to the
        // past on 23 June. The span is read unchecked, which relies on datedEntries giving only
        // entries that have one.
        const bool upcoming = entry.when.span()->through >= today;
        (upcoming ? sections.first : sections.second).push_back(std::move(entry));
    }
    return sections;
}

// Gives a range only if both days exist and are in order, so callers can show it without further
// checks.
std::optional<std::pair<DayKey, DayKey>> DaysOff::dateRange(const DayEntry& entry) const {
    const std::optional<DayRange> span = entry.when.span();
    if (!span || !span->from.exists() || !span->through.exists() || span->from > span->through) {
        return std::nullopt;
    }
    return std::pair(span->from, span->through);
}

// The lookup mixes all day-off calendars, so its entries are matched by id against the user's own;
// the rest can be seen but not edited.
std::vector<DayEntry> DaysOff::editableDaysOff(const DayKey& day) const {
    std::vector<DayEntry> editable;
    if (!daysOffCalendar_) {
        return editable;
    }
    for (DayEntry& entry : dayOffLookup_.entries(day)) {
        if (daysOffCalendar_->entry(entry.id)) {
            editable.push_back(std::move(entry));
        }
    }
    return editable;
}

// Prefers an entry on the day itself, then falls back to the first dated entry of the calendar,
// whatever its day.
std::optional<std::string> DaysOff::firstEditableDayOff(const DayKey& day) const {
    const std::vector<DayEntry> editable = editableDaysOff(day);
    if (!editable.empty()) {
        return editable.front().id;
    }
    if (daysOffCalendar_) {
        const std::vector<DayEntry> dated = daysOffCalendar_->datedEntries();
        if (!dated.empty()) {
            return dated.front().id;
        }
    }
    return std::nullopt;
}

// Opens the day's first editable entry, or else the page for a new one. A load problem keeps the
// editor shut.
void DaysOff::openDayOffEditor(const DayKey& day) {
    if (daysOffProblem_) {
        return;
    }
    const std::vector<DayEntry> editable = editableDaysOff(day);
    if (!editable.empty()) {
        surroundings_.openEditor(EditorPage::dayOff(editable.front().id, false));
        return;
    }
    const auto range = surroundings_.selectedRange();
    const bool inRange = range && range->first <= day && day <= range->second;
    // addDayOff takes its days from the selection and not from `day`, so the selection has to be
    // right first. With 20 to 22 June selected, opening on the 21st keeps all three days, while
    // opening on the 25th selects that day alone. While duplicate dates are being picked, the
    // selection is left untouched.
    if (!inRange && !surroundings_.isPickingDuplicateDates()) {
        surroundings_.selectAlone(day);
    }
    surroundings_.openEditor(EditorPage::dayOff(std::nullopt, false));
}

void DaysOff::openDayOffEditor(const QString& day) {
    if (const std::optional<DayKey> key = dayOfKeyText(day)) {
        openDayOffEditor(*key);
    }
}

// Names what openDayOffEditor would do for the day; text that does not read as a day gets the
// wording for a new entry.
QString DaysOff::dayOffMenuTitle(const QString& day) const {
    const std::optional<DayKey> key = dayOfKeyText(day);
    return key && !editableDaysOff(*key).empty() ? tr("Edit Day Off…") : tr("Mark as Day Off…");
}

QVariantList DaysOff::dayOffItems(const std::vector<DayEntry>& entries) const {
    QVariantList items;
    for (const DayEntry& entry : entries) {
        QVariantMap item{{"id", utf8(entry.id)}, {"title", displayTitle(entry)}};
        // Without a valid range the four date keys are absent from the item, so a reader has to
        // allow for that.
        if (const auto range = dateRange(entry)) {
            item["from"] = dayKeyText(range->first);
            item["through"] = dayKeyText(range->second);
            item["fromText"] = surroundings_.shortDateText(range->first);
            item["throughText"] = surroundings_.shortDateText(range->second);
        }
        items.push_back(item);
    }
    return items;
}

QVariantList DaysOff::upcomingDaysOff() const {
    return dayOffItems(dayOffSections().first);
}

QVariantList DaysOff::pastDaysOff() const {
    return dayOffItems(dayOffSections().second);
}

QString DaysOff::displayTitle(const DayEntry& entry) {
    return entry.title.empty() ? tr("Day Off") : utf8(entry.title);
}

// Puts the holiday ahead of the days off. A line has an entryID only if the user can edit its
// entry, so holidays and entries of other calendars go without.
std::vector<DayLabelLine> DaysOff::dayLabelLines(const DayKey& day) const {
    std::vector<DayLabelLine> lines;
    if (const std::optional<Holiday> holiday = dayOffLookup_.holiday(day)) {
        // The holiday's name follows the language of the calendar's locale.
        const std::optional<std::string> code = languageCode(days_->calendar().localeID());
        lines.push_back({"holiday", utf8(holiday->nameForLanguageCode(code)), std::nullopt});
    }
    for (const DayEntry& entry : dayOffLookup_.entries(day)) {
        std::optional<std::string> entryID;
        if (daysOffCalendar_ && daysOffCalendar_->entry(entry.id)) {
            entryID = entry.id;
        }
        lines.push_back({entry.id, displayTitle(entry), std::move(entryID)});
    }
    return lines;
}

// Nothing stands for a day without labels; otherwise the lines are joined in their order, a
// holiday first.
std::optional<QString> DaysOff::dayLabelText(const DayKey& day) const {
    const std::vector<DayLabelLine> lines = dayLabelLines(day);
    if (lines.empty()) {
        return std::nullopt;
    }
    QStringList texts;
    for (const DayLabelLine& line : lines) {
        texts.push_back(line.text);
    }
    return texts.join(QStringLiteral(" \u00B7 "));
}

// The same lines for callers that name the day by text. A missing entryID becomes an empty string,
// and text that does not read as a day gives an empty list.
QVariantList DaysOff::dayLabelLines(const QString& day) const {
    const std::optional<DayKey> key = dayOfKeyText(day);
    QVariantList items;
    if (!key) {
        return items;
    }
    for (const DayLabelLine& line : dayLabelLines(*key)) {
        items.push_back(QVariantMap{{"id", utf8(line.id)},
                                    {"text", line.text},
                                    {"entryID", utf8(line.entryID.value_or(""))}});
    }
    return items;
}

// An invalid QVariant covers both a text that is no day and a day without labels.
QVariant DaysOff::dayLabelText(const QString& day) const {
    const std::optional<DayKey> key = dayOfKeyText(day);
    if (!key) {
        return {};
    }
    const std::optional<QString> text = dayLabelText(*key);
    return text ? QVariant(*text) : QVariant();
}

}  // namespace daybrook
