/*
 * Decides what the panel shows and where closing a page leads. Content passes through show, which
 * drops a waiting editor or duplicate targets that no longer apply, sets the panel and then
 * derives the calendar marks from it. openEditor records the way back in pageOverEditor_,
 * returnsToSettings_ and returnsToSearch_ before it calls show, and closeEditor tries these in a
 * fixed order. Duplicate targets are held apart from marks_ and win over them when a day is looked
 * up. Callers that have only strings use the methods that translate kinds, ids and day keys.
 */
#include "model/AppModel.h"

#include "model/TextConversion.h"

namespace daybrook {

namespace {

// The chosen days serve both the duplicate dates page and an event editor with a Duplicate target,
// so moving between the two must not lose them.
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

// Takes the result of asEditor() as it comes: null, for content that is no editor page, counts as
// no.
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

// Candidates share one mark, a verification gives each dated mention the mark of its verdict, and
// other content leaves the map empty.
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
            // Two mentions of the same day share one mark. try_emplace keeps the first and reports
            // that nothing was inserted, and mergedMark then settles between the two, so the later
            // mention does not simply overwrite the earlier.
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
    // The kind is compared with each page's own name, so the names are not repeated here. A plain
    // page missing from this list cannot be opened by name.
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
    // The kinds above may come without an id, the two below need one: "format" with an empty id
    // still gives a page, "event" with an empty id gives none.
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

void AppModel::show(const PanelContent& content) {
    // Showing equal content again changes nothing: the waiting editor, the duplicate targets and
    // the marks stay, and no signal goes out.
    if (content == panel_) {
        return;
    }
    const EditorPage* next = content.asEditor();
    // The event editor waiting under a page is forgotten once the panel leaves the editor pages or
    // shows an event editor again. Other editor pages keep it, so the way back survives a page
    // opened on top of them.
    if (!next || isEventEditor(next)) {
        pageOverEditor_.reset();
    }
    // The page on top may have nothing to do with duplicating; what counts is whether the editor
    // below it still needs the days. A zone page opened over an event editor with a Duplicate
    // target therefore keeps them.
    const bool editorWaits =
        pageOverEditor_ && keepsDuplicateTargets(PanelContent::editor(pageOverEditor_->editor));
    if (!keepsDuplicateTargets(content) && !editorWaits) {
        setDuplicateTargets({});
    }
    // Noted before setPanel replaces the content, since the test at the end needs both sides of
    // the change.
    const bool wasDay = panel_.isDay();
    setPanel(content);
    setMarks(marksOf(panel_, calendar()));
    // The scheduling panel brings itself into view when it leaves the day for other content.
    if (wasDay && !panel_.isDay()) {
        Q_EMIT expandRequested();
    }
}

void AppModel::openEditor(const EditorPage& page) {
    // A page opened from another editor page leaves the flag alone, so a chain of pages that began
    // at the search still ends there. A chain begun from other content clears it.
    if (panel_.isSearch()) {
        setReturnsToSearch(true);
    } else if (!panel_.asEditor()) {
        setReturnsToSearch(false);
    }
    const EditorPage* shown = panel_.asEditor();
    // The flag is touched just for pages that can return to the settings: opened from the settings
    // page they set it, opened from elsewhere they clear it.
    if (returnsToSettingsPage(page)) {
        setReturnsToSettings(shown && shown->is(EditorPage::Plain::settings));
    }
    if (isEventEditor(shown) && returnsToEventEditor(page)) {
        // Keeps the editor by value, because shown points into panel_, which show is about to
        // replace.
        pageOverEditor_ = PageOverEditor{page, *shown};
    }
    // A reading that comes out empty leaves an editor page standing, so the pageOverEditor_ set
    // above survives this. Going through the day here would reset it.
    setInputText(QString());
    show(PanelContent::editor(page));
    preferences_->setShowsInspector(true);
}

void AppModel::closeEditor() {
    const EditorPage* shown = panel_.asEditor();
    if (!shown) {
        return;
    }
    // The ways back are tried in order: the waiting event editor, the settings page, the page's
    // own parent, the search and last the day. The event editor returns only when the page that
    // was opened over it closes; a page opened further on takes one of the later branches first.
    if (pageOverEditor_ && *shown == pageOverEditor_->page) {
        show(PanelContent::editor(pageOverEditor_->editor));
    } else if (returnsToSettingsPage(*shown) && returnsToSettings_) {
        show(PanelContent::editor(EditorPage::plain(EditorPage::Plain::settings)));
    } else if (std::optional<EditorPage> parent = shown->parent()) {
        show(PanelContent::editor(std::move(*parent)));
    } else if (returnsToSearch_) {
        setReturnsToSearch(false);
        show(PanelContent::search());
    } else {
        show(PanelContent::day());
    }
}

// The pointer leads into pageOverEditor_ and holds only until that is reset or replaced. Null
// means that no event editor is waiting.
const EditorPage* AppModel::editorUnderPage() const {
    return pageOverEditor_ ? &pageOverEditor_->editor : nullptr;
}

void AppModel::toggleWeekdayPanel(int weekday) {
    const PanelContent::Weekday* shown = panel_.asWeekday();
    // Asking for the weekday already shown closes it; another weekday takes its place.
    if (shown && shown->number == weekday) {
        show(PanelContent::day());
        return;
    }
    setInputText(QString());
    show(PanelContent::weekday(weekday));
    preferences_->setShowsInspector(true);
}

void AppModel::setFlagFilter(bool on) {
    // Repeating the current state must do nothing: a second switch-on would record the list itself
    // as the mode to go back to.
    if (on == isFlagFilterOn_) {
        return;
    }
    if (on) {
        // Read before the mode is set to the list. From the month, switching on remembers the
        // month and shows the list, and switching off brings the month back.
        setModeBeforeFlagFilter(preferences_->mode());
        // Goes before setMode, so preferences_ already knows that the list stands in when the list
        // arrives.
        setIsFlagFilterOn(true);
        preferences_->setMode(ViewMode::list);
        return;
    }
    setIsFlagFilterOn(false);
    // Copied out before the field is cleared below. With no remembered mode, the current one is
    // kept.
    const ViewMode restored = modeBeforeFlagFilter_.value_or(preferences_->mode());
    if (modeBeforeFlagFilter_) {
        setModeBeforeFlagFilter(std::nullopt);
    }
    preferences_->setMode(restored);
}

std::optional<DayMark> AppModel::dayMark(Instant date) const {
    const DayKey day(date, calendar());
    // A chosen day reads as a candidate even when the panel gives it another mark.
    if (duplicateTargets_.contains(day)) {
        return DayMark::candidate;
    }
    if (const auto found = marks_.find(day); found != marks_.end()) {
        return found->second;
    }
    return std::nullopt;
}

void AppModel::setDuplicateTargets(std::set<DayKey> days) {
    assign(duplicateTargets_, std::move(days), &AppModel::duplicateTargetsChanged);
}

// True on the duplicate dates page alone. An event editor with a Duplicate target keeps the days
// but does not count as picking.
bool AppModel::isPickingDuplicateDates() const {
    const EditorPage* page = panel_.asEditor();
    return page && std::holds_alternative<EditorPage::DuplicateDates>(page->value);
}

// An in-place change: observers hear of it every time, whatever it changed.
void AppModel::changeDuplicateTargets(const std::function<void(std::set<DayKey>&)>& change) {
    change(duplicateTargets_);
    Q_EMIT duplicateTargetsChanged();
}

void AppModel::toggleDuplicateTarget(Instant date) {
    const DayKey day(date, calendar());
    changeDuplicateTargets([&](std::set<DayKey>& targets) {
        // erase returns how many entries it removed, so 0 means the day was not chosen yet and is
        // added. Toggling twice restores the set.
        if (!targets.erase(day)) {
            targets.insert(day);
        }
    });
}

void AppModel::addDuplicateTargets(const std::vector<Instant>& dates) {
    changeDuplicateTargets([&](std::set<DayKey>& targets) {
        for (Instant date : dates) {
            // Instants are reduced to day keys, so two times on one day leave a single entry.
            targets.insert(DayKey(date, calendar()));
        }
    });
}

void AppModel::removeDuplicateTarget(const DayKey& day) {
    changeDuplicateTargets([&](std::set<DayKey>& targets) { targets.erase(day); });
}

void AppModel::removeDuplicateTargets(const std::vector<DayKey>& days) {
    changeDuplicateTargets([&](std::set<DayKey>& targets) {
        // Leaves the lambda alone; changeDuplicateTargets still emits its signal.
        if (targets.empty()) {
            return;
        }
        for (const DayKey& day : days) {
            targets.erase(day);
        }
    });
}

void AppModel::setShowsImporter(bool shows) {
    assign(showsImporter_, shows, &AppModel::showsImporterChanged);
}

void AppModel::setPanel(PanelContent content) {
    assign(panel_, std::move(content), &AppModel::panelChanged);
}

void AppModel::setMarks(std::map<DayKey, DayMark> marks) {
    assign(marks_, std::move(marks), &AppModel::marksChanged);
}

void AppModel::setReturnsToSettings(bool value) {
    assign(returnsToSettings_, value, &AppModel::returnsToSettingsChanged);
}

void AppModel::setReturnsToSearch(bool value) {
    assign(returnsToSearch_, value, &AppModel::returnsToSearchChanged);
}

void AppModel::setIsFlagFilterOn(bool value) {
    // preferences_ learns the state before this model's own observers do.
    preferences_->setListStandsIn(value);
    assign(isFlagFilterOn_, value, &AppModel::isFlagFilterOnChanged);
}

void AppModel::setModeBeforeFlagFilter(std::optional<ViewMode> value) {
    assign(modeBeforeFlagFilter_, value, &AppModel::modeBeforeFlagFilterChanged);
}

QString AppModel::panelKind() const {
    return utf8(panel_.kindName());
}

QVariantList AppModel::panelCandidates() const {
    QVariantList items;
    if (const std::vector<DateCandidate>* candidates = panel_.asCandidates()) {
        for (const DateCandidate& candidate : *candidates) {
            items.append(QVariant::fromValue(panelItem(candidate, calendar())));
        }
    }
    return items;
}

PanelVerificationItem AppModel::panelVerification() const {
    if (const Verification* verification = panel_.asVerification()) {
        return panelItem(*verification, calendar());
    }
    return {};
}

int AppModel::panelWeekday() const {
    const PanelContent::Weekday* weekday = panel_.asWeekday();
    // 0 stands for a panel that shows no weekday.
    return weekday ? weekday->number : 0;
}

EditorPageItem AppModel::editorPage() const {
    if (const EditorPage* page = panel_.asEditor()) {
        return panelItem(*page, calendar());
    }
    return {};
}

QVariantMap AppModel::dayMarks() const {
    QVariantMap marks;
    for (const auto& [day, mark] : marks_) {
        marks.insert(QString::fromStdString(day.description()), utf8(rawValue(mark)));
    }
    // Inserted last, because insert replaces the value of an existing key: a chosen day then reads
    // as a candidate, the same answer that dayMark gives.
    for (const DayKey& day : duplicateTargets_) {
        marks.insert(QString::fromStdString(day.description()), utf8(rawValue(DayMark::candidate)));
    }
    return marks;
}

QStringList AppModel::duplicateTargetKeys() const {
    QStringList keys;
    // The set gives the days in DayKey order, not in the order they were picked.
    for (const DayKey& day : duplicateTargets_) {
        keys.append(QString::fromStdString(day.description()));
    }
    return keys;
}

void AppModel::showDay() {
    show(PanelContent::day());
}

void AppModel::openEditorPage(const QString& kind, const QString& id, bool fromList) {
    // An unknown kind, or a missing id where one is needed, opens nothing.
    if (std::optional<EditorPage> page = pageNamed(kind, id, fromList)) {
        openEditor(*page);
    }
}

void AppModel::openEventEditor(const QString& target, const QString& value) {
    // "new" reads value as a day key, the other targets read it as an id. A key that gives no
    // date, an empty value or an unknown target opens nothing.
    if (target == QLatin1String("new")) {
        if (const std::optional<Instant> date = dateOfKey(value)) {
            openEditor(EditorPage::eventEditor(EventEditorTarget::newEvent(*date)));
        }
    } else if (value.isEmpty()) {
        return;
    } else if (target == QLatin1String("edit")) {
        openEditor(EditorPage::eventEditor(EventEditorTarget::edit(value.toStdString())));
    } else if (target == QLatin1String("duplicate")) {
        openEditor(EditorPage::eventEditor(EventEditorTarget::duplicate(value.toStdString())));
    }
}

QString AppModel::dayMarkOf(const QString& dayKey) const {
    const std::optional<Instant> date = dateOfKey(dayKey);
    if (!date) {
        return {};
    }
    const std::optional<DayMark> mark = dayMark(*date);
    // Empty text stands both for a day without a mark and, above, for a key that gives no date.
    return mark ? utf8(rawValue(*mark)) : QString();
}

void AppModel::toggleDuplicateTargetDay(const QString& dayKey) {
    if (const std::optional<Instant> date = dateOfKey(dayKey)) {
        toggleDuplicateTarget(*date);
    }
}

void AppModel::removeDuplicateTargetDay(const QString& dayKey) {
    // The key is parsed straight to a day without passing through an instant, so a day for which
    // the calendar gives no date can still be removed.
    if (const std::optional<DayKey> day = DayKey::parse(dayKey.toStdString())) {
        removeDuplicateTarget(*day);
    }
}

}  // namespace daybrook
