#pragma once

#include <optional>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVariantList>

#include "days/DayKey.h"
#include "events/EventDraft.h"
#include "events/EventEdit.h"
#include "ics/EventTemplate.h"
#include "ics/Occurrence.h"
#include "ics/RepeatSpec.h"
#include "ics/SeriesExceptions.h"
#include "model/PanelContent.h"

namespace daybrook {

class DayContext;
class DayTextFormats;
class DayTexts;
class EventHub;
class Navigation;
class Preferences;
class SchedulingPanel;
class Selection;
class RepeatEditorModel;

// The event editor page: the draft of a new event, an edited occurrence or a copy, with the
// rules of its form, the span question of a repeating occurrence, the duplicate save onto
// the chosen days and the recent templates offered while a new event is typed. One per page
// instance: the draft is made once, and a page that goes while its editor stays open leaves
// the draft to the next page of that editor.
// Days cross to QML as day keys and times as minutes of the day in the model's calendar.
class EventEditorModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("events/EventHub.h")
    Q_MOC_INCLUDE("model/DayContext.h")
    Q_MOC_INCLUDE("model/DayTexts.h")
    Q_MOC_INCLUDE("model/Navigation.h")
    Q_MOC_INCLUDE("model/Preferences.h")
    Q_MOC_INCLUDE("model/SchedulingPanel.h")
    Q_MOC_INCLUDE("model/Selection.h")

    // The editor works once it has every part.
    Q_PROPERTY(daybrook::EventHub* events READ events WRITE setEvents NOTIFY eventsChanged)
    Q_PROPERTY(daybrook::DayContext* days READ days WRITE setDays NOTIFY daysChanged)
    Q_PROPERTY(daybrook::DayTexts* texts READ texts WRITE setTexts NOTIFY textsChanged)
    // The duplicate targets, the staged repeat, and where a page of the editor is shown.
    Q_PROPERTY(daybrook::SchedulingPanel* panel READ panel WRITE setPanel NOTIFY panelChanged)
    // The focused day, where a missing occurrence's draft starts.
    Q_PROPERTY(daybrook::Navigation* navigation READ navigation WRITE setNavigation NOTIFY
                   navigationChanged)
    // Whether saved copies flag their days, and the flags they set.
    Q_PROPERTY(daybrook::Preferences* preferences READ preferences WRITE setPreferences NOTIFY
                   preferencesChanged)
    Q_PROPERTY(
        daybrook::Selection* selection READ selection WRITE setSelection NOTIFY selectionChanged)
    // "new", "edit" or "duplicate"; empty until prepared.
    Q_PROPERTY(QString target READ targetName NOTIFY changed)
    Q_PROPERTY(bool isPrepared READ isPrepared NOTIFY changed)
    // An edit or duplicate whose occurrence was not loaded when the page opened.
    Q_PROPERTY(bool isMissing READ isMissing NOTIFY changed)
    // Gone, or out of reach while its calendar service doesn't answer.
    Q_PROPERTY(QString missingText READ missingText NOTIFY changed)
    // A save runs: the editor takes no input until it ends.
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY changed)
    // The save has run longer than a moment: the page says that it saves.
    Q_PROPERTY(bool showsSaving READ showsSaving NOTIFY changed)
    Q_PROPERTY(bool wantsTitleFocus READ wantsTitleFocus NOTIFY changed)

    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY changed)
    Q_PROPERTY(QString location READ location WRITE setLocation NOTIFY changed)
    Q_PROPERTY(QString notes READ notes WRITE setNotes NOTIFY changed)
    Q_PROPERTY(bool isAllDay READ isAllDay WRITE setAllDay NOTIFY changed)
    Q_PROPERTY(QString startDay READ startDay NOTIFY changed)
    Q_PROPERTY(int startMinute READ startMinute NOTIFY changed)
    Q_PROPERTY(QString endDay READ endDay NOTIFY changed)
    Q_PROPERTY(int endMinute READ endMinute NOTIFY changed)
    // "dateTime", "date" (all day) or "time" (duplicating: the days are the chosen ones).
    Q_PROPERTY(QString pickerComponents READ pickerComponents NOTIFY changed)
    Q_PROPERTY(bool showsPickers READ showsPickers NOTIFY changed)

    Q_PROPERTY(QString calendarID READ calendarID WRITE setCalendarID NOTIFY changed)
    // {value, text, color}; the single "Events" row (value "") when nothing is writable.
    Q_PROPERTY(QVariantList calendarRows READ calendarRows NOTIFY changed)
    // The row of the chosen calendar in `calendarRows`; -1 when none is it.
    Q_PROPERTY(int calendarIndex READ calendarIndex NOTIFY changed)
    // "" for the calendar's colour.
    Q_PROPERTY(QString colorName READ colorName NOTIFY changed)
    Q_PROPERTY(QVariantList swatches READ swatches NOTIFY changed)
    Q_PROPERTY(QObject* repeat READ repeat CONSTANT)

    Q_PROPERTY(bool isDuplicating READ isDuplicating NOTIFY changed)
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)
    Q_PROPERTY(QString datesText READ datesText NOTIFY changed)
    Q_PROPERTY(bool showsCopiesNote READ showsCopiesNote NOTIFY changed)
    Q_PROPERTY(QString skippedText READ skippedText NOTIFY changed)

    // {title, color, detail}, at most five, only for a new event.
    Q_PROPERTY(QVariantList recentRows READ recentRows NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool asksSpan READ asksSpan NOTIFY changed)
    Q_PROPERTY(bool offersThisEventOnly READ offersThisEventOnly NOTIFY changed)
    // A save found that another program changed the same parts of the event meanwhile, or
    // deleted it: the user chooses.
    Q_PROPERTY(bool asksChangedElsewhere READ asksChangedElsewhere NOTIFY changed)
    Q_PROPERTY(bool asksDeletedElsewhere READ asksDeletedElsewhere NOTIFY changed)

public:
    static constexpr int kRecentLimit = 5;
    // How long a save runs before the page says that it saves.
    static constexpr int kSavingShownAfterMilliseconds = 300;

    explicit EventEditorModel(QObject* parent = nullptr);
    ~EventEditorModel() override;

    EventHub* events() const;
    void setEvents(EventHub* events);
    DayContext* days() const;
    void setDays(DayContext* days);
    DayTexts* texts() const;
    void setTexts(DayTexts* texts);
    SchedulingPanel* panel() const;
    void setPanel(SchedulingPanel* panel);
    Navigation* navigation() const;
    void setNavigation(Navigation* navigation);
    Preferences* preferences() const;
    void setPreferences(Preferences* preferences);
    Selection* selection() const;
    void setSelection(Selection* selection);

    // Makes the draft for the target, once; later calls change nothing.
    void prepare(const EventEditorTarget& target);
    // Prepares for the event editor the panel shows.
    Q_INVOKABLE void prepare();

    const EventDraft& draft() const { return draft_; }
    const std::optional<EventEditorTarget>& target() const { return target_; }
    const std::vector<DayKey>& skippedDays() const { return skippedDays_; }
    RepeatEditorModel* repeatEditor() const { return repeat_; }

    QString targetName() const;
    bool isPrepared() const { return target_.has_value(); }
    bool isMissing() const { return isMissing_; }
    QString missingText() const;
    bool isSaving() const { return isSaving_; }
    bool showsSaving() const { return showsSaving_; }
    bool wantsTitleFocus() const { return wantsTitleFocus_; }
    QString title() const;
    void setTitle(const QString& title);
    QString location() const;
    void setLocation(const QString& location);
    QString notes() const;
    void setNotes(const QString& notes);
    bool isAllDay() const { return draft_.isAllDay; }
    void setAllDay(bool allDay);
    QString startDay() const;
    int startMinute() const;
    QString endDay() const;
    int endMinute() const;
    QString pickerComponents() const;
    bool showsPickers() const;
    QString calendarID() const;
    void setCalendarID(const QString& id);
    QVariantList calendarRows() const;
    int calendarIndex() const;
    QString colorName() const;
    QVariantList swatches() const;
    QObject* repeat() const;

    bool isDuplicating() const;
    bool canSave() const;
    QString datesText() const;
    bool showsCopiesNote() const;
    QString skippedText() const;
    std::vector<EventTemplate> listedTemplates() const;
    QVariantList recentRows() const;
    // "All Day", or the start time and the length: "9:00 AM · 1h 30m".
    QString templateDetail(const EventTemplate& shape) const;
    QString errorText() const;
    bool asksSpan() const { return asksSpan_; }
    bool offersThisEventOnly() const;
    bool asksChangedElsewhere() const { return asksChangedElsewhere_; }
    bool asksDeletedElsewhere() const { return asksDeletedElsewhere_; }

    // Moves the whole event: the end keeps its distance from the start.
    void setStart(Instant start);
    // Never before the start.
    void setEnd(Instant end);
    Q_INVOKABLE void setStart(const QString& dayKey, int minute);
    Q_INVOKABLE void setEnd(const QString& dayKey, int minute);
    // "" for the calendar's colour.
    Q_INVOKABLE void chooseColor(const QString& name);
    void applyTemplate(const EventTemplate& shape);
    Q_INVOKABLE void applyTemplate(int row);
    Q_INVOKABLE void removeTemplate(int row);
    // The panel's Save: asks the span question for a repeating occurrence, else saves.
    Q_INVOKABLE void requestSave();
    // The span question's answers: this occurrence only (false) or this and the later ones.
    Q_INVOKABLE void answerSpan(bool span);
    Q_INVOKABLE void dismissSpan();
    // The answers when the event changed elsewhere: the user's values of the parts both
    // changed, or the other program's; the user's other changes are saved either way.
    Q_INVOKABLE void keepMine();
    Q_INVOKABLE void keepTheirs();
    // The answers when the event was deleted elsewhere: make it again as the user's version,
    // or drop the edit and close the editor.
    Q_INVOKABLE void saveAsNew();
    Q_INVOKABLE void discardEdit();
    // Back to the editor without saving.
    Q_INVOKABLE void dismissElsewhere();
    // Back to the "Duplicate To" page with the chosen days kept.
    Q_INVOKABLE void showDuplicateDates();
    Q_INVOKABLE void takeTitleFocus();

Q_SIGNALS:
    void eventsChanged();
    void daysChanged();
    void textsChanged();
    void panelChanged();
    void navigationChanged();
    void preferencesChanged();
    void selectionChanged();
    void changed();

private:
    // Takes another part, and tells of a change whenever the part's signals do.
    template <typename Part, typename... Signals>
    void takePart(QPointer<Part>& current, Part* next, void (EventEditorModel::*announce)(),
                  Signals... signals);
    bool hasParts() const;
    EventDraft makeDraft(const EventEditorTarget& target);
    // Leaves the draft with the panel's keeper for a later page of the same editor.
    void keepDraft();
    void syncRepeatEditor();
    Instant seriesStart(const SeriesExceptions& exceptions) const;
    void edited();
    void save(bool span);
    bool saveEdit(bool span);
    // Gives the edit to the service as the user chose; asks when the service cannot settle it.
    bool settleEdit(EditChoice choice);
    void answerElsewhere(EditChoice choice);
    // Takes another program's change of the edited event into the parts the user left alone.
    void followStoredEvent();
    bool isEdit() const;
    void saveCopies(EventDraft copy);
    void setSaving(bool saving);
    void finish();
    std::optional<Instant> instantOf(const QString& dayKey, int minute) const;
    int minuteOf(Instant at) const;
    QString dayListText(const std::vector<DayKey>& days) const;

    QPointer<EventHub> events_;
    QPointer<DayContext> days_;
    QPointer<DayTexts> texts_;
    QPointer<SchedulingPanel> panel_;
    QPointer<Navigation> navigation_;
    QPointer<Preferences> preferences_;
    QPointer<Selection> selection_;
    RepeatEditorModel* repeat_ = nullptr;
    std::unique_ptr<DayTextFormats> formats_;
    std::optional<EventEditorTarget> target_;
    // The occurrence an edit or duplicate was prepared from, kept so that a save reaches
    // that event even when it has left the loaded window since.
    std::optional<Occurrence> occurrence_;
    // The whole event behind it, to make it again should another program delete it.
    EventSnapshot snapshot_;
    // The span of the save that waits for the user's choice.
    bool editSpan_ = true;
    bool asksChangedElsewhere_ = false;
    bool asksDeletedElsewhere_ = false;
    EventDraft draft_;
    EventDraft originalDraft_;
    RepeatSetting initialRepeat_ = RepeatSetting::none();
    std::vector<DayKey> skippedDays_;
    bool isMissing_ = false;
    bool isSaving_ = false;
    bool showsSaving_ = false;
    QTimer* savingShown_ = nullptr;
    bool asksSpan_ = false;
    bool wantsTitleFocus_ = false;
};

}  // namespace daybrook
