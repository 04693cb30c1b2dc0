/*
 * Backs the event form: it turns a target into a draft, hands the draft's fields to QML as text,
 * day keys and minutes, and takes edits back. prepare waits until hasParts finds all seven parts,
 * then runs once, building a draft or resuming the kept one. Setters write the draft and emit
 * changed, which refreshes the form and also stores the draft in the panel's EventDraftKeeper.
 * Changes of the start or end pass through syncRepeatEditor as well, because the repeat editor
 * works from the start.
 */
#include "editors/EventEditorModel.h"

#include <algorithm>

#include <QVariantMap>

#include "controls/ColorPaletteRow.h"
#include "editors/EventDraftKeeper.h"
#include "editors/RepeatEditorModel.h"
#include "events/EventHub.h"
#include "events/FailureText.h"
#include "model/DayContext.h"
#include "model/DayLabels.h"
#include "model/DayTexts.h"
#include "model/ModelBinding.h"
#include "model/Navigation.h"
#include "model/SchedulingPanel.h"

namespace daybrook {

namespace {

QString fromStd(const std::string& text) {
    return QString::fromStdString(text);
}

// A device calendar reads with its account: "Work (Office)".
QString calendarTitle(const CalendarInfo& info) {
    if (info.kind == CalendarInfo::Kind::device && !info.source.empty()) {
        return fromStd(info.name + " (" + info.source + ")");
    }
    return fromStd(info.name);
}

}  // namespace

EventEditorModel::EventEditorModel(QObject* parent)
    : QObject(parent),
      repeat_(new RepeatEditorModel(this)),
      formats_(std::make_unique<DayTextFormats>()),
      savingShown_(new QTimer(this)) {
    savingShown_->setSingleShot(true);
    savingShown_->setInterval(kSavingShownAfterMilliseconds);
    connect(savingShown_, &QTimer::timeout, this, [this] {
        showsSaving_ = isSaving_;
        Q_EMIT changed();
    });
    // The setting is just copied into the draft. Going through edited() would write it back into
    // the repeat editor that has just sent it.
    connect(repeat_, &RepeatEditorModel::settingEdited, this, [this] {
        draft_.repeatSetting = repeat_->setting();
        Q_EMIT changed();
    });
}

EventEditorModel::~EventEditorModel() {
    // A page that goes while its save waits gives the panel back.
    if (isSaving_ && panel_) {
        panel_->setEditorHeld(false);
    }
}

// Two signals go out because the part has its own NOTIFY signal, while the values derived from it
// are announced by changed.
template <typename Part, typename... Signals>
void EventEditorModel::takePart(QPointer<Part>& current, Part* next,
                                void (EventEditorModel::*announce)(), Signals... signals) {
    if (!followPart(this, current, next, signals...)) {
        return;
    }
    Q_EMIT(this->*announce)();
    Q_EMIT changed();
}

// The parts are QPointers, so this can turn false again when one of them is destroyed. Methods
// that read through a part check it first.
bool EventEditorModel::hasParts() const {
    return events_ && days_ && texts_ && panel_ && navigation_ && preferences_ && selection_;
}

EventHub* EventEditorModel::events() const {
    return events_;
}

void EventEditorModel::setEvents(EventHub* events) {
    takePart(events_, events, &EventEditorModel::eventsChanged, &EventHub::lastErrorChanged,
             &EventHub::recentChanged, &EventHub::calendarsChanged, &EventHub::byDayChanged);
}

DayTexts* EventEditorModel::texts() const {
    return texts_;
}

void EventEditorModel::setTexts(DayTexts* texts) {
    takePart(texts_, texts, &EventEditorModel::textsChanged, &DayTexts::dayTextsRevisionChanged);
}

SchedulingPanel* EventEditorModel::panel() const {
    return panel_;
}

void EventEditorModel::setPanel(SchedulingPanel* panel) {
    takePart(panel_, panel, &EventEditorModel::panelChanged,
             &SchedulingPanel::duplicateTargetsChanged);
}

Navigation* EventEditorModel::navigation() const {
    return navigation_;
}

void EventEditorModel::setNavigation(Navigation* navigation) {
    takePart(navigation_, navigation, &EventEditorModel::navigationChanged);
}

Preferences* EventEditorModel::preferences() const {
    return preferences_;
}

void EventEditorModel::setPreferences(Preferences* preferences) {
    takePart(preferences_, preferences, &EventEditorModel::preferencesChanged);
}

Selection* EventEditorModel::selection() const {
    return selection_;
}

void EventEditorModel::setSelection(Selection* selection) {
    takePart(selection_, selection, &EventEditorModel::selectionChanged);
}

DayContext* EventEditorModel::days() const {
    return days_;
}

// takePart is not used here because a new calendar must reach the repeat editor before changed
// makes the form read its values again.
void EventEditorModel::setDays(DayContext* days) {
    if (!rebindPart(this, days_, days)) {
        return;
    }
    if (days_) {
        connect(days_, &DayContext::calendarChanged, this, [this] {
            syncRepeatEditor();
            Q_EMIT changed();
        });
    }
    Q_EMIT daysChanged();
    Q_EMIT changed();
}

void EventEditorModel::prepare() {
    if (!hasParts()) {
        return;
    }
    if (const EditorPage* page = panel_->content().asEditor()) {
        if (const auto* editor = std::get_if<EditorPage::EventEditor>(&page->value)) {
            prepare(editor->target);
        }
    }
}

void EventEditorModel::prepare(const EventEditorTarget& target) {
    // target_ doubles as the mark that preparation is done, so a second call cannot overwrite what
    // the user has typed.
    if (target_ || !hasParts()) {
        return;
    }
    // Clears a failure left by earlier work, which errorText would otherwise show on a fresh page.
    events_->setLastFailure(std::nullopt);
    target_ = target;
    // makeDraft also sets occurrence_ and isMissing_, so it has to run before the edit check below
    // and before anything is kept.
    draft_ = makeDraft(target);
    originalDraft_ = draft_;
    // Taken from the fresh draft, before a kept one replaces it: offersThisEventOnly compares
    // against the repeat the event has now, not one the user chose on an earlier page.
    initialRepeat_ = draft_.repeatSetting;
    wantsTitleFocus_ = !std::holds_alternative<EventEditorTarget::Edit>(target.value);
    std::optional<EventDraftKeeper::Kept> kept = EventDraftKeeper::of(*panel_).kept(target);
    // The kept original comes back along with the draft. Paired with the fresh one instead, the
    // draft could look changed or unchanged wrongly in holdsUnsavedDraft.
    if (kept) {
        draft_ = std::move(kept->draft);
        skippedDays_ = std::move(kept->skippedDays);
        originalDraft_ = std::move(kept->original);
    }
    if (occurrence_ && isEdit()) {
        snapshot_ = events_->snapshot(*occurrence_);
        // Another program's change shows in the fields the user has not touched.
        connect(events_, &EventHub::reloadCountChanged, this, &EventEditorModel::followStoredEvent);
    }
    // Every change is kept at once: a page may go with the column without warning.
    connect(this, &EventEditorModel::changed, this, &EventEditorModel::keepDraft);
    syncRepeatEditor();
    // While no page was there, nobody listened for reloads, so a resumed draft has to catch up
    // with the stored event once.
    if (kept) {
        followStoredEvent();
    }
    // Must follow syncRepeatEditor, which sets the repeat editor from the draft and would undo the
    // staged choice. A resumed draft already carries its own repeat.
    if (!kept && std::holds_alternative<EventEditorTarget::New>(target.value)) {
        repeat_->setChoice(panel_->stagedRepeat());
    }
    Q_EMIT changed();
}

void EventEditorModel::keepDraft() {
    // The draft of a missing occurrence is a mere placeholder. Keeping it would let a later page
    // resume it in place of the real event.
    if (hasParts() && target_ && !isMissing_) {
        EventDraftKeeper::of(*panel_).keep({*target_, draft_, skippedDays_, originalDraft_});
    }
}

EventDraft EventEditorModel::makeDraft(const EventEditorTarget& target) {
    EventHub& events = *events_;
    if (const auto* made = std::get_if<EventEditorTarget::New>(&target.value)) {
        return events.newDraft(made->date);
    }
    // With New handled above, a target that is not an Edit is read as a Duplicate; std::get would
    // throw on any other kind.
    const std::string& id = std::holds_alternative<EventEditorTarget::Edit>(target.value)
                                ? std::get<EventEditorTarget::Edit>(target.value).occurrenceID
                                : std::get<EventEditorTarget::Duplicate>(target.value).occurrenceID;
    occurrence_ = events.occurrence(id);
    if (!occurrence_) {
        isMissing_ = true;
        // Gives the form values to show, starting at the focused day. canSave stays false while
        // isMissing_ is set, so the placeholder is not offered for saving.
        return events.newDraft(navigation_->focusDate());
    }
    EventDraft draft = events.draft(*occurrence_);
    if (std::holds_alternative<EventEditorTarget::Duplicate>(target.value)) {
        const std::optional<CalendarInfo> info = events.calendarInfo(draft.calendarID);
        // A copy can be made from a read-only or unknown calendar but cannot go into it. With no
        // default calendar the ID becomes empty, which matches the single row calendarRows offers
        // when nothing is writable.
        if (!info || !info->isWritable) {
            draft.calendarID = events.defaultCalendarID().value_or("");
        }
        // The copy stands alone: duplicating one day of a weekly event does not start a second
        // weekly series.
        draft.repeatSetting = RepeatSetting::none();
    }
    return draft;
}

void EventEditorModel::syncRepeatEditor() {
    if (!hasParts()) {
        return;
    }
    repeat_->setCalendar(days_->calendar());
    // occurrence_ is tested first because a calendar change can lead here before prepare. It is
    // set only after target_, so target_ holds a value whenever it is read here.
    if (occurrence_ && std::holds_alternative<EventEditorTarget::Edit>(target_->value)) {
        const SeriesExceptions exceptions = events_->seriesExceptions(*occurrence_);
        repeat_->setStart(seriesStart(exceptions));
        repeat_->setExceptions(exceptions, initialRepeat_);
    } else {
        repeat_->setStart(draft_.start);
    }
    repeat_->setSetting(draft_.repeatSetting);
}

// The series goes on from the occurrence's own slot, not from where the occurrence was moved
// on its own: the editor's start taken back by that move is where the series' days count from.
Instant EventEditorModel::seriesStart(const SeriesExceptions& exceptions) const {
    const DayKey& slot = occurrence_->recurrenceDay;
    // An occurrence that is not in the moved list, or was moved within its own day, needs no day
    // shift, so the draft's start already serves.
    const auto moved = exceptions.moved.find(slot);
    if (moved == exceptions.moved.end() || moved->second == slot) {
        return draft_.start;
    }
    const Zone& zone = days_->calendar().zone();
    // For a slot on the 10th moved to the 12th, days is -2, and a draft start of the 12th at 9:00
    // gives the 10th at 9:00. The shift is made on the local clock reading, so a daylight saving
    // change between the two days does not alter the hour.
    const int64_t days = slot.dayNumber() - moved->second.dayNumber();
    return LocalDateTime(draft_.start, zone).adding(days * kSecondsPerDay).date(zone);
}

// For changes of the start or end. The repeat editor is brought up to date before changed is
// emitted, so listeners do not read it with the old start.
void EventEditorModel::edited() {
    syncRepeatEditor();
    Q_EMIT changed();
}

QString EventEditorModel::targetName() const {
    return target_ ? fromStd(std::string(target_->kindName())) : QString();
}

QString EventEditorModel::title() const {
    return fromStd(draft_.title);
}

void EventEditorModel::setTitle(const QString& title) {
    // A field that writes back the value it has just read stops here, instead of emitting changed
    // again and looping. The other text setters do the same.
    if (title == this->title()) {
        return;
    }
    draft_.title = title.toStdString();
    Q_EMIT changed();
}

QString EventEditorModel::location() const {
    return fromStd(draft_.location);
}

void EventEditorModel::setLocation(const QString& location) {
    if (location == this->location()) {
        return;
    }
    draft_.location = location.toStdString();
    Q_EMIT changed();
}

QString EventEditorModel::notes() const {
    return fromStd(draft_.notes);
}

void EventEditorModel::setNotes(const QString& notes) {
    if (notes == this->notes()) {
        return;
    }
    draft_.notes = notes.toStdString();
    Q_EMIT changed();
}

void EventEditorModel::setAllDay(bool allDay) {
    if (allDay == draft_.isAllDay) {
        return;
    }
    // Only what the pickers show changes: the hidden times stay for when it is turned off.
    draft_.isAllDay = allDay;
    Q_EMIT changed();
}

int EventEditorModel::minuteOf(Instant at) const {
    if (!hasParts()) {
        return 0;
    }
    const Calendar::Components parts = days_->calendar().components(at);
    // 14:30 gives 14 * 60 + 30 = 870, the form in which instantOf takes a time back.
    return static_cast<int>(parts.hour * 60 + parts.minute);
}

QString EventEditorModel::startDay() const {
    return hasParts() ? fromStd(DayKey(draft_.start, days_->calendar()).description()) : QString();
}

int EventEditorModel::startMinute() const {
    return minuteOf(draft_.start);
}

QString EventEditorModel::endDay() const {
    return hasParts() ? fromStd(DayKey(draft_.end, days_->calendar()).description()) : QString();
}

int EventEditorModel::endMinute() const {
    return minuteOf(draft_.end);
}

QString EventEditorModel::pickerComponents() const {
    // Tested before all-day because the days of the copies come from the panel's chosen dates,
    // leaving only the time to pick.
    if (isDuplicating()) {
        return QStringLiteral("time");
    }
    return draft_.isAllDay ? QStringLiteral("date") : QStringLiteral("dateTime");
}

bool EventEditorModel::showsPickers() const {
    // All-day copies have neither a day nor a time left to pick.
    return !(isDuplicating() && draft_.isAllDay);
}

std::optional<Instant> EventEditorModel::instantOf(const QString& dayKey, int minute) const {
    const std::optional<DayKey> day = DayKey::parse(dayKey.toStdString());
    // Text that is no day key, or a day the calendar cannot place, gives no instant, and the
    // setters then leave the draft as it was.
    if (!day || !hasParts() || !day->date(days_->calendar())) {
        return std::nullopt;
    }
    // Keeps the time within the day: 1500 becomes 1439, which is 23:59, and does not spill into
    // the next day.
    minute = std::clamp(minute, 0, 1439);
    return days_->calendar().date(day->year(), day->month(), day->day(), minute / 60, minute % 60);
}

void EventEditorModel::setStart(Instant start) {
    // An event from 9:00 to 10:30 moved to 11:00 ends at 12:30. An end that lies before the start
    // counts as length zero, so the new end never precedes the new start.
    const Instant length = std::max<Instant>(draft_.end - draft_.start, 0);
    draft_.start = start;
    draft_.end = start + length;
    edited();
}

void EventEditorModel::setEnd(Instant end) {
    // With a start of 9:00, an end of 8:00 becomes 9:00. The start does not give way.
    draft_.end = std::max(end, draft_.start);
    edited();
}

void EventEditorModel::setStart(const QString& dayKey, int minute) {
    if (const std::optional<Instant> start = instantOf(dayKey, minute)) {
        setStart(*start);
    }
}

void EventEditorModel::setEnd(const QString& dayKey, int minute) {
    if (const std::optional<Instant> end = instantOf(dayKey, minute)) {
        setEnd(*end);
    }
}

QString EventEditorModel::calendarID() const {
    return fromStd(draft_.calendarID);
}

void EventEditorModel::setCalendarID(const QString& id) {
    if (id == calendarID()) {
        return;
    }
    draft_.calendarID = id.toStdString();
    Q_EMIT changed();
}

QVariantList EventEditorModel::calendarRows() const {
    QVariantList rows;
    EventHub* events = hasParts() ? events_.data() : nullptr;
    if (!events) {
        return rows;
    }
    const std::vector<CalendarInfo> writable = events->writableCalendars();
    // The empty value equals an empty calendarID in the draft, so calendarIndex finds this row and
    // the picker is not left without a choice.
    if (writable.empty()) {
        rows.append(QVariantMap{{QStringLiteral("value"), QString()},
                                {QStringLiteral("text"), tr("Events")},
                                {QStringLiteral("color"), displayColor(EventColor::palette()[4])}});
    }
    for (const CalendarInfo& info : writable) {
        rows.append(QVariantMap{{QStringLiteral("value"), fromStd(info.id)},
                                {QStringLiteral("text"), calendarTitle(info)},
                                {QStringLiteral("color"), displayColor(info.color)}});
    }
    return rows;
}

int EventEditorModel::calendarIndex() const {
    const QVariantList rows = calendarRows();
    const QString chosen = calendarID();
    for (qsizetype row = 0; row < rows.size(); ++row) {
        if (rows[row].toMap().value(QStringLiteral("value")).toString() == chosen) {
            return static_cast<int>(row);
        }
    }
    // Reached, for example, when the draft's calendar is not among the writable ones.
    return -1;
}

QString EventEditorModel::colorName() const {
    return draft_.color ? fromStd(draft_.color->name()) : QString();
}

QVariantList EventEditorModel::swatches() const {
    // Stands in while the draft's calendar is unknown; it is the same palette entry as the colour
    // of the single "Events" row.
    EventColor calendarColor = EventColor::palette()[4];
    if (hasParts()) {
        if (const std::optional<CalendarInfo> info = events_->calendarInfo(draft_.calendarID)) {
            calendarColor = info->color;
        }
    }
    return paletteSwatchItems(draft_.color, calendarColor);
}

void EventEditorModel::chooseColor(const QString& name) {
    // Without a colour of its own the event goes by its calendar's colour, which differs from
    // choosing a swatch that happens to match it.
    if (name.isEmpty()) {
        draft_.color.reset();
    } else {
        draft_.color = EventColor(name.toStdString());
    }
    Q_EMIT changed();
}

QObject* EventEditorModel::repeat() const {
    return repeat_;
}

// A Duplicate target alone is not enough: with no chosen days and no skipped ones, the copy is
// edited like a single event with its own date. Skipped days keep the mode on after the chosen
// days are used up, so skippedText still has its place.
bool EventEditorModel::isDuplicating() const {
    return target_ && std::holds_alternative<EventEditorTarget::Duplicate>(target_->value) &&
           hasParts() && (!panel_->duplicateTargets().empty() || !skippedDays_.empty());
}

bool EventEditorModel::canSave() const {
    if (!target_ || isMissing_ || isSaving_) {
        return false;
    }
    // While duplicating, at least one chosen day is needed. If only skipped days remain,
    // isDuplicating is true but there is nothing to save onto.
    return !isDuplicating() || !panel_->duplicateTargets().empty();
}

QString EventEditorModel::dayListText(const std::vector<DayKey>& days) const {
    QStringList texts;
    for (const DayKey& day : days) {
        // Days that do not exist are left out of the text. texts_ is not checked here, so callers
        // must have checked hasParts.
        if (day.exists()) {
            texts.append(texts_->shortDateText(day));
        }
    }
    return texts.join(QStringLiteral(", "));
}

QString EventEditorModel::datesText() const {
    if (!hasParts()) {
        return {};
    }
    // The set is already sorted and free of duplicates, so the dates are listed in order.
    const std::set<DayKey>& targets = panel_->duplicateTargets();
    return dayListText(std::vector<DayKey>(targets.begin(), targets.end()));
}

bool EventEditorModel::showsCopiesNote() const {
    // Says something only when the source repeats, since makeDraft has taken the repeat away from
    // the copy.
    return isDuplicating() && occurrence_ && occurrence_->isRecurring;
}

QString EventEditorModel::skippedText() const {
    if (skippedDays_.empty() || !hasParts()) {
        return {};
    }
    return tr("These dates have no such time because of daylight saving time, so nothing was "
              "added: %1")
        .arg(dayListText(skippedDays_));
}

QString EventEditorModel::missingText() const {
    // Stays empty unless the hub gives a reason why the occurrence cannot be reached, which lets
    // FailureText word the two cases differently. A New target is never missing and needs no
    // branch.
    std::optional<DeviceStoreError> unreachable;
    if (isMissing_ && hasParts() && target_) {
        if (const auto* edit = std::get_if<EventEditorTarget::Edit>(&target_->value)) {
            unreachable = events_->whyUnreachable(edit->occurrenceID);
        } else if (const auto* copy = std::get_if<EventEditorTarget::Duplicate>(&target_->value)) {
            unreachable = events_->whyUnreachable(copy->occurrenceID);
        }
    }
    return FailureText::ofMissingEvent(unreachable);
}

void EventEditorModel::setSaving(bool saving) {
    isSaving_ = saving;
    // Every save starts without the notice, and the timer brings it after 300 ms. One that ends
    // after 200 ms stops the timer first, so the page does not flicker.
    showsSaving_ = false;
    if (saving) {
        savingShown_->start();
    } else {
        savingShown_->stop();
    }
    if (panel_) {
        // Holds the panel's editor for just as long as the save runs; each setSaving(true) needs
        // its setSaving(false), and the destructor lets go if the page is destroyed in between.
        panel_->setEditorHeld(saving);
    }
    Q_EMIT changed();
}

QString EventEditorModel::errorText() const {
    return hasParts() ? events_->lastErrorText() : QString();
}

bool EventEditorModel::offersThisEventOnly() const {
    // A changed repeat concerns the series, so it cannot be applied to one occurrence. Setting the
    // repeat back to its first value makes the choice available again.
    return draft_.repeatSetting == initialRepeat_;
}

void EventEditorModel::takeTitleFocus() {
    // The wish for focus is used up by the first call, so later changed signals do not pull the
    // cursor back to the title.
    if (wantsTitleFocus_) {
        wantsTitleFocus_ = false;
        Q_EMIT changed();
    }
}

void EventEditorModel::showDuplicateDates() {
    if (hasParts()) {
        panel_->closeEditor();
    }
}

}  // namespace daybrook
