/*
 * Decides what the scheduling panel shows and keeps the day marks, the chosen duplicate dates and
 * the flag filter in step with it. Changes of content go through show(), which drops what the
 * previous page left behind, stores the new content and derives its marks. openEditor() records
 * the way back before it calls show(), and closeEditor() reads those records to pick the next
 * content. The methods that take texts from QML translate them into the typed calls.
 */
#include "model/SchedulingPanel.h"

#include "events/EventHub.h"
#include "ics/Occurrence.h"
#include "model/DayContext.h"
#include "model/Preferences.h"
#include "model/TextConversion.h"

namespace daybrook {

namespace {

// The chosen days outlive a change of content only on the duplicate dates page and in an event
// editor whose target is a duplicate. An editor for a new or an edited event gives false, as does
// content that is no editor page.
bool keepsDuplicateTargets(const PanelContent& content) {
    const EditorPage* page = content.asEditor();
    if (!page) {
        return false;
    }
    if (std::holds_alternative<EditorPage::DuplicateDates>(page->value)) {
        return true;
    }
    const auto* editor = std::get_if<EditorPage::EventEditor>(&page->value);
    return editor && std::holds_alternative<EventEditorTarget::Duplicate>(editor->target.value);
}

bool isEventEditor(const EditorPage* page) {
    return page && std::holds_alternative<EditorPage::EventEditor>(page->value);
}

// A page of its own opened over the event editor returns to it; the event's details, its
// duplicate dates and another editor lead elsewhere.
bool returnsToEventEditor(const EditorPage& page) {
    return !std::holds_alternative<EditorPage::EventEditor>(page.value) &&
           !std::holds_alternative<EditorPage::Event>(page.value) &&
           !std::holds_alternative<EditorPage::DuplicateDates>(page.value);
}

// The days off, calendars and calendar sets opened from the settings page return there.
bool returnsToSettingsPage(const EditorPage& page) {
    return page.is(EditorPage::Plain::daysOff) || page.is(EditorPage::Plain::calendars) ||
           page.is(EditorPage::Plain::calendarSets);
}

// Gives at most one mark for a day. Content other than candidates or a verification yields an
// empty map, which clears the earlier marks when show() stores it.
std::map<DayKey, DayMark> marksOf(const PanelContent& content, const Calendar& calendar) {
    std::map<DayKey, DayMark> marks;
    if (const std::vector<DateCandidate>* candidates = content.asCandidates()) {
        for (const DateCandidate& candidate : *candidates) {
            marks[DayKey(candidate.date, calendar)] = DayMark::candidate;
        }
    } else if (const Verification* verification = content.asVerification()) {
        for (const VerifiedMention& mention : verification->mentions) {
            // A mention without a date has no day to mark.
            if (!mention.date) {
                continue;
            }
            const DayMark mark = markOf(mention.verdict);
            // try_emplace leaves an existing entry alone and returns its place, so a second
            // mention of a day is merged with the first mark instead of being lost. Mentions of
            // one day with marks A, B and C end as mergedMark(mergedMark(A, B), C).
            const auto [place, inserted] = marks.try_emplace(DayKey(*mention.date, calendar), mark);
            if (!inserted) {
                place->second = mergedMark(place->second, mark);
            }
        }
    }
    return marks;
}

std::optional<EditorPage::Plain> plainPageNamed(const QString& kind) {
    using Plain = EditorPage::Plain;
    // The names come from kindName(), so they are not spelled out again here. A plain page left
    // out of this list cannot be opened by name through openEditorPage().
    for (Plain page : {Plain::copySettings, Plain::languageSearch, Plain::zones, Plain::zoneSearch,
                       Plain::daysOff, Plain::calendars, Plain::importCalendar, Plain::settings,
                       Plain::calendarSets}) {
        if (utf8(EditorPage::plain(page).kindName()) == kind) {
            return page;
        }
    }
    return std::nullopt;
}

std::optional<std::string> optionalID(const QString& id) {
    if (id.isEmpty()) {
        return std::nullopt;
    }
    return id.toStdString();
}

// The order of the checks matters: plain pages ignore the id, the next four take an empty id as
// none, and only after them does an empty id end the search. So "format" with an empty id gives a
// page, while "event" with an empty id gives nothing. fromList counts only for "dayOff".
std::optional<EditorPage> pageNamed(const QString& kind, const QString& id, bool fromList) {
    if (const std::optional<EditorPage::Plain> plain = plainPageNamed(kind)) {
        return EditorPage::plain(*plain);
    }
    if (kind == QLatin1String("format")) {
        return EditorPage::format(optionalID(id));
    }
    if (kind == QLatin1String("dayOff")) {
        return EditorPage::dayOff(optionalID(id), fromList);
    }
    if (kind == QLatin1String("calendarEditor")) {
        return EditorPage::calendarEditor(optionalID(id));
    }
    if (kind == QLatin1String("calendarSetEditor")) {
        return EditorPage::calendarSetEditor(optionalID(id));
    }
    if (id.isEmpty()) {
        return std::nullopt;
    }
    if (kind == QLatin1String("event")) {
        return EditorPage::event(id.toStdString());
    }
    if (kind == QLatin1String("duplicateDates")) {
        return EditorPage::duplicateDates(id.toStdString());
    }
    return std::nullopt;
}

}  // namespace

SchedulingPanel::SchedulingPanel(DayContext* days, Preferences* preferences, EventHub* events,
                                 Focus focus, QObject* parent)
    : QObject(parent),
      days_(days),
      preferences_(preferences),
      events_(events),
      focus_(std::move(focus)) {
    connect(preferences_, &Preferences::modeAssigned, this, &SchedulingPanel::followMode);
    // dayMarks() merges the panel's marks with the duplicate targets, so a change to either has to
    // reach the observers of the merged property.
    for (auto source :
         {&SchedulingPanel::marksChanged, &SchedulingPanel::duplicateTargetsChanged}) {
        connect(this, source, this, &SchedulingPanel::dayMarksChanged);
    }
}

void SchedulingPanel::show(const PanelContent& content) {
    if (content == content_) {
        return;
    }
    const EditorPage* next = content.asEditor();
    // The record of the waiting event editor is dropped once the panel leaves the editor pages or
    // shows an event editor. Other editor pages keep it, so a page and those opened from it can
    // still lead back.
    if (!next || isEventEditor(next)) {
        pageOverEditor_.reset();
    }
    // An editor that duplicates an event may be hidden under another page. Its chosen days must
    // survive that, or closing the page would return to an editor without them. This follows the
    // reset above, which settles whether an editor still waits.
    const bool editorWaits =
        pageOverEditor_ && keepsDuplicateTargets(PanelContent::editor(pageOverEditor_->editor));
    if (!keepsDuplicateTargets(content) && !editorWaits) {
        setDuplicateTargets({});
    }
    // Read before setContent() overwrites the old content. The content is stored before the marks,
    // so an observer of panelChanged still finds the former marks; marksChanged comes after it.
    const bool wasDay = content_.isDay();
    setContent(content);
    setMarks(marksOf(content_, days_->calendar()));
    // The scheduling panel brings itself into view when it leaves the day for other content.
    if (wasDay && !content_.isDay()) {
        Q_EMIT expandRequested();
    }
}

void SchedulingPanel::openEditor(const EditorPage& page) {
    // Only the first page opened from the search records it. Going from one editor page to another
    // leaves the flag alone, so search, then an event, then a further page can still end in the
    // search. Opening a page from other content clears a flag left from before.
    if (content_.isSearch()) {
        setReturnsToSearch(true);
    } else if (!content_.asEditor()) {
        setReturnsToSearch(false);
    }
    const EditorPage* shown = content_.asEditor();
    // Recorded only for the three pages that can return there; pages opened from them leave the
    // flag as it is. Calendars opened from the settings page stores true, opened from the day it
    // stores false.
    if (returnsToSettingsPage(page)) {
        setReturnsToSettings(shown && shown->is(EditorPage::Plain::settings));
    }
    // shown points into content_, so the editor is copied here, before the calls below can replace
    // that content. A page opened from the recorded page adds no record of its own, because the
    // event editor is no longer the one shown.
    if (isEventEditor(shown) && returnsToEventEditor(page)) {
        pageOverEditor_ = PageOverEditor{page, *shown};
    }
    // Clearing comes before show(): a changed input is read again, and an empty reading puts the
    // day in place of typed candidates. The page then replaces the day, which makes show() emit
    // expandRequested.
    setInputText(QString());
    show(PanelContent::editor(page));
    preferences_->setShowsInspector(true);
}

void SchedulingPanel::closeEditor() {
    const EditorPage* shown = content_.asEditor();
    if (!shown || editorHeld_) {
        return;
    }
    // Only the very page that was opened over the editor returns to it. A page further down fails
    // this comparison and takes one of the later branches first; the record stays set meanwhile.
    if (pageOverEditor_ && *shown == pageOverEditor_->page) {
        show(PanelContent::editor(pageOverEditor_->editor));
    } else if (returnsToSettingsPage(*shown) && returnsToSettings_) {
        show(PanelContent::editor(EditorPage::plain(EditorPage::Plain::settings)));
    } else if (std::optional<EditorPage> parent = shown->parent()) {
        show(PanelContent::editor(std::move(*parent)));
    } else if (returnsToSearch_) {
        // Cleared first, so observers of the search's return find no further return pending.
        setReturnsToSearch(false);
        show(PanelContent::search());
    } else {
        show(PanelContent::day());
    }
}

// The pointer leads into pageOverEditor_ and holds only until show() resets that record or
// openEditor() replaces it.
const EditorPage* SchedulingPanel::editorUnderPage() const {
    return pageOverEditor_ ? &pageOverEditor_->editor : nullptr;
}

void SchedulingPanel::toggleWeekdayPanel(int weekday) {
    const PanelContent::Weekday* shown = content_.asWeekday();
    // The same weekday again goes back to the day, another one replaces it in place: with 3 shown,
    // 3 leads to the day and 5 shows weekday 5.
    if (shown && shown->number == weekday) {
        show(PanelContent::day());
        return;
    }
    setInputText(QString());
    show(PanelContent::weekday(weekday));
    preferences_->setShowsInspector(true);
}

// The list the flag filter shows is never stored; any other mode ends the filter.
void SchedulingPanel::followMode() {
    if (isFlagFilterOn_ && preferences_->mode() != ViewMode::list) {
        setIsFlagFilterOn(false);
        // Forgotten rather than restored: the mode just assigned is the one that stays.
        setModeBeforeFlagFilter(std::nullopt);
    }
}

void SchedulingPanel::setFlagFilter(bool on) {
    if (on == isFlagFilterOn_) {
        return;
    }
    if (on) {
        // The mode is saved before the list overwrites it. With mode M present, turning the filter
        // on stores M and assigns the list, and turning it off assigns M again.
        setModeBeforeFlagFilter(preferences_->mode());
        setIsFlagFilterOn(true);
        preferences_->setMode(ViewMode::list);
        return;
    }
    // The flag goes off before the mode is assigned, so followMode() finds no filter to end when
    // the restored mode is announced.
    setIsFlagFilterOn(false);
    // Taken out before the field is cleared. With nothing saved, the present mode is assigned
    // again.
    const ViewMode restored = modeBeforeFlagFilter_.value_or(preferences_->mode());
    if (modeBeforeFlagFilter_) {
        setModeBeforeFlagFilter(std::nullopt);
    }
    preferences_->setMode(restored);
}

std::optional<DayMark> SchedulingPanel::dayMark(const DayKey& day) const {
    if (duplicateTargets_.contains(day)) {
        return DayMark::candidate;
    }
    if (const auto found = marks_.find(day); found != marks_.end()) {
        return found->second;
    }
    return std::nullopt;
}

// Unlike the in-place changes below, this notifies only if the set differs, so show() can pass an
// empty set repeatedly without a signal.
void SchedulingPanel::setDuplicateTargets(std::set<DayKey> days) {
    assign(duplicateTargets_, std::move(days), &SchedulingPanel::duplicateTargetsChanged);
}

bool SchedulingPanel::isPickingDuplicateDates() const {
    const EditorPage* page = content_.asEditor();
    return page && std::holds_alternative<EditorPage::DuplicateDates>(page->value);
}

// An in-place change: observers hear of it every time, whatever it changed.
void SchedulingPanel::changeDuplicateTargets(const std::function<void(std::set<DayKey>&)>& change) {
    change(duplicateTargets_);
    Q_EMIT duplicateTargetsChanged();
}

void SchedulingPanel::toggleDuplicateTarget(const DayKey& day) {
    changeDuplicateTargets([&](std::set<DayKey>& targets) {
        // erase() returns the number of days removed; 0 means the day was not chosen, so it is
        // added.
        if (!targets.erase(day)) {
            targets.insert(day);
        }
    });
}

void SchedulingPanel::addDuplicateTargets(const std::vector<DayKey>& days) {
    changeDuplicateTargets(
        [&](std::set<DayKey>& targets) { targets.insert(days.begin(), days.end()); });
}

void SchedulingPanel::removeDuplicateTarget(const DayKey& day) {
    changeDuplicateTargets([&](std::set<DayKey>& targets) { targets.erase(day); });
}

void SchedulingPanel::removeDuplicateTargets(const std::vector<DayKey>& days) {
    changeDuplicateTargets([&](std::set<DayKey>& targets) {
        // This leaves only the lambda: changeDuplicateTargets() still emits its signal.
        if (targets.empty()) {
            return;
        }
        for (const DayKey& day : days) {
            targets.erase(day);
        }
    });
}

void SchedulingPanel::setShowsImporter(bool shows) {
    assign(showsImporter_, shows, &SchedulingPanel::showsImporterChanged);
}

void SchedulingPanel::setContent(PanelContent content) {
    assign(content_, std::move(content), &SchedulingPanel::panelChanged);
}

void SchedulingPanel::setMarks(std::map<DayKey, DayMark> marks) {
    assign(marks_, std::move(marks), &SchedulingPanel::marksChanged);
}

void SchedulingPanel::setReturnsToSettings(bool value) {
    assign(returnsToSettings_, value, &SchedulingPanel::returnsToSettingsChanged);
}

void SchedulingPanel::setReturnsToSearch(bool value) {
    assign(returnsToSearch_, value, &SchedulingPanel::returnsToSearchChanged);
}

void SchedulingPanel::setIsFlagFilterOn(bool value) {
    // The preferences are told before the signal goes out, so its observers find them up to date.
    // This runs even when the value is unchanged.
    preferences_->setListStandsIn(value);
    assign(isFlagFilterOn_, value, &SchedulingPanel::isFlagFilterOnChanged);
}

void SchedulingPanel::setModeBeforeFlagFilter(std::optional<ViewMode> value) {
    assign(modeBeforeFlagFilter_, value, &SchedulingPanel::modeBeforeFlagFilterChanged);
}

QString SchedulingPanel::panelKind() const {
    return utf8(content_.kindName());
}

PanelVerificationItem SchedulingPanel::panelVerification() const {
    if (const Verification* verification = content_.asVerification()) {
        return panelItem(*verification, days_->calendar());
    }
    return {};
}

int SchedulingPanel::panelWeekday() const {
    const PanelContent::Weekday* weekday = content_.asWeekday();
    // 0 means that no weekday's dates are shown.
    return weekday ? weekday->number : 0;
}

EditorPageItem SchedulingPanel::editorPage() const {
    if (const EditorPage* page = content_.asEditor()) {
        return panelItem(*page);
    }
    return {};
}

QVariantMap SchedulingPanel::dayMarks() const {
    QVariantMap marks;
    for (const auto& [day, mark] : marks_) {
        marks.insert(dayKeyText(day), utf8(rawValue(mark)));
    }
    // These go in second because insert() replaces the value under an equal key. A day that is
    // both a match and a chosen target comes out as a candidate, in agreement with dayMark().
    for (const DayKey& day : duplicateTargets_) {
        marks.insert(dayKeyText(day), utf8(rawValue(DayMark::candidate)));
    }
    return marks;
}

QStringList SchedulingPanel::duplicateTargetKeys() const {
    QStringList keys;
    // The keys follow the order of DayKey, not the order in which the days were chosen.
    for (const DayKey& day : duplicateTargets_) {
        keys.append(dayKeyText(day));
    }
    return keys;
}

void SchedulingPanel::showDay() {
    show(PanelContent::day());
}

void SchedulingPanel::openEditorPage(const QString& kind, const QString& id, bool fromList) {
    if (std::optional<EditorPage> page = pageNamed(kind, id, fromList)) {
        openEditor(*page);
    }
}

void SchedulingPanel::openEventEditor(const QString& target, const QString& value) {
    // This target comes before the check for an empty value because its value is a day key, which
    // dayOfKeyText() judges. An unreadable day opens nothing, and neither does an unknown target.
    if (target == QLatin1String("new")) {
        if (const std::optional<DayKey> day = dayOfKeyText(value)) {
            openEditor(EditorPage::eventEditor(EventEditorTarget::newEvent(*day)));
        }
    } else if (value.isEmpty()) {
        return;
    } else if (target == QLatin1String("edit")) {
        openEditor(EditorPage::eventEditor(EventEditorTarget::edit(value.toStdString())));
    } else if (target == QLatin1String("duplicate")) {
        openEditor(EditorPage::eventEditor(EventEditorTarget::duplicate(value.toStdString())));
    }
}

// An empty text stands both for a key that cannot be read and for a day without a mark.
QString SchedulingPanel::dayMarkOf(const QString& dayKey) const {
    const std::optional<DayKey> day = dayOfKeyText(dayKey);
    if (!day) {
        return {};
    }
    const std::optional<DayMark> mark = dayMark(*day);
    return mark ? utf8(rawValue(*mark)) : QString();
}

void SchedulingPanel::toggleDuplicateTargetDay(const QString& dayKey) {
    if (const std::optional<DayKey> day = dayOfKeyText(dayKey)) {
        toggleDuplicateTarget(*day);
    }
}

void SchedulingPanel::removeDuplicateTargetDay(const QString& dayKey) {
    if (const std::optional<DayKey> day = DayKey::parse(dayKey.toStdString())) {
        removeDuplicateTarget(*day);
    }
}

void SchedulingPanel::open(const Occurrence& occurrence, const std::optional<DayKey>& day) {
    if (!isPickingDuplicateDates()) {
        openEditor(EditorPage::event(occurrence.id));
        return;
    }
    // A day that was passed wins over the occurrence's first day, so choosing the third day of a
    // long event toggles that third day. A day that does not exist never enters the targets here.
    if (const DayKey target = day.value_or(occurrence.days.first); target.exists()) {
        toggleDuplicateTarget(target);
    }
}

void SchedulingPanel::open(const QString& occurrenceID, const QString& dayKey) {
    const std::optional<Occurrence> occurrence = events_->occurrence(occurrenceID.toStdString());
    if (!occurrence) {
        return;
    }
    // An unreadable key is not treated like an empty one: while dates are picked, that would
    // toggle the first day by mistake, so nothing happens. Outside picking the day plays no part,
    // and the details open anyway.
    if (dayKey.isEmpty()) {
        open(*occurrence, std::nullopt);
    } else if (const std::optional<DayKey> day = DayKey::parse(dayKey.toStdString())) {
        open(*occurrence, day);
    } else if (!isPickingDuplicateDates()) {
        open(*occurrence, std::nullopt);
    }
}

}  // namespace daybrook
