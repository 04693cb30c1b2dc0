#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include <QtQml/qqml.h>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "days/DayKey.h"
#include "days/Instant.h"
#include "days/ViewMode.h"
#include "model/InputBound.h"
#include "model/PanelContent.h"
#include "text/DateQuery.h"
#include "text/RelativeOffset.h"

namespace daybrook {

class DayContext;
class EventHub;
class Preferences;
struct Occurrence;

// The scheduling panel: what is typed in its field or searched for, what the panel shows (the
// focused day, the readings of the typed text, a weekday's dates, the search or an editor page),
// the days it marks in the calendar views, and where an editor page returns when it closes.
//
// Observation rule: assigning a field notifies only when the value differs from the present
// one.
class SchedulingPanel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the application model")

    Q_PROPERTY(QString inputText READ inputText WRITE setInputText NOTIFY inputTextChanged)
    // Only the input's first characters were read: the message was longer than the limit.
    Q_PROPERTY(bool inputIsCut READ inputIsCut NOTIFY inputIsCutChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)

    Q_PROPERTY(QString panelKind READ panelKind NOTIFY panelChanged)
    Q_PROPERTY(daybrook::PanelVerificationItem panelVerification READ panelVerification NOTIFY
                   panelChanged)
    Q_PROPERTY(int panelWeekday READ panelWeekday NOTIFY panelChanged)
    Q_PROPERTY(daybrook::EditorPageItem editorPage READ editorPage NOTIFY panelChanged)
    // Day key → mark name ("match", "mismatch", "info", "relative", "candidate"), duplicate
    // targets laid over the panel's marks as candidates.
    Q_PROPERTY(QVariantMap dayMarks READ dayMarks NOTIFY dayMarksChanged)
    Q_PROPERTY(QStringList duplicateTargets READ duplicateTargetKeys NOTIFY duplicateTargetsChanged)
    Q_PROPERTY(bool isPickingDuplicateDates READ isPickingDuplicateDates NOTIFY panelChanged)
    Q_PROPERTY(bool returnsToSettings READ returnsToSettings NOTIFY returnsToSettingsChanged)
    Q_PROPERTY(bool returnsToSearch READ returnsToSearch NOTIFY returnsToSearchChanged)
    Q_PROPERTY(
        bool isFlagFilterOn READ isFlagFilterOn WRITE setFlagFilter NOTIFY isFlagFilterOnChanged)
    Q_PROPERTY(
        bool showsImporter READ showsImporter WRITE setShowsImporter NOTIFY showsImporterChanged)

public:
    // What the panel asks of the navigation: the focused day, and going to a day (any range
    // ends, the day is selected with history and brought into view).
    struct Focus {
        std::function<DayKey()> day;
        std::function<void(const DayKey&)> goTo;
    };

    SchedulingPanel(DayContext* days, Preferences* preferences, EventHub* events, Focus focus,
                    QObject* parent = nullptr);

    // Scheduling input and search.
    const QString& inputText() const { return inputText_; }
    // A text equal to the present one (as canonically equivalent texts are) is only stored;
    // a different one is read again.
    void setInputText(const QString& text);
    static constexpr int inputReadLimit = InputBound::readLimit;
    static constexpr int inputFieldLimit = InputBound::fieldLimit;
    bool inputIsCut() const { return inputIsCut_; }
    // Reads the input's first characters against today, the focus day and the calendar and
    // shows the reading.
    void refreshPanel();
    // The readings of typed text depend on the focused day: shown readings are read again.
    void followFocus();
    DateQuery::Context queryContext() const;
    void accept(const DateCandidate& candidate);
    // Return in the scheduling field.
    Q_INVOKABLE void acceptFirstCandidate();
    Q_INVOKABLE void acceptCandidate(int index);
    void jump(const RelativeOffset& offset);
    Q_INVOKABLE void jumpBy(int amount, const QString& unit);
    // A pasted or dropped message, line breaks made LF and cut to 4,000 characters.
    Q_INVOKABLE void checkDates(const QString& text);
    const QString& searchText() const { return searchText_; }
    void setSearchText(const QString& text);
    Q_INVOKABLE void beginSearch();
    void openSearchResult(const Occurrence& occurrence);
    Q_INVOKABLE void openSearchResultID(const QString& occurrenceID);
    Q_INVOKABLE void focusInput();

    // Panel and editor routing.
    const PanelContent& content() const { return content_; }
    const std::map<DayKey, DayMark>& marks() const { return marks_; }
    // Makes the content the panel and marks its days; showing what is shown changes nothing.
    void show(const PanelContent& content);
    void openEditor(const EditorPage& page);
    // Back to the page's parent, the event being written it was opened over, the settings page
    // or the search it came from, or the day.
    Q_INVOKABLE void closeEditor();
    // While an editor's save waits, Escape and Cancel leave it open: the editor holds the
    // user's input until the save ends.
    void setEditorHeld(bool held) { editorHeld_ = held; }
    bool isEditorHeld() const { return editorHeld_; }
    // The event editor that the page opened over it returns to, while that page or one below it
    // is shown; null otherwise.
    const EditorPage* editorUnderPage() const;
    Q_INVOKABLE void toggleWeekdayPanel(int weekday);
    Q_INVOKABLE void showDay();
    // Opens a page by its case name; `id` empty means none where the page takes an optional
    // one. Unknown names, and pages that need an identifier given none, are ignored.
    Q_INVOKABLE void openEditorPage(const QString& kind, const QString& id = QString(),
                                    bool fromList = false);
    // The event editor for "new" (a day key), "edit" or "duplicate" (an occurrence id).
    Q_INVOKABLE void openEventEditor(const QString& target, const QString& value);
    // Opens the occurrence's details, or, while duplicate dates are chosen, marks or unmarks
    // the day (the occurrence's first day when none is given).
    void open(const Occurrence& occurrence, const std::optional<DayKey>& day);
    // An empty day key means the occurrence's first day; an unknown id does nothing.
    Q_INVOKABLE void open(const QString& occurrenceID, const QString& dayKey);

    void setFlagFilter(bool on);
    bool isFlagFilterOn() const { return isFlagFilterOn_; }
    const std::optional<ViewMode>& modeBeforeFlagFilter() const { return modeBeforeFlagFilter_; }
    bool returnsToSettings() const { return returnsToSettings_; }
    bool returnsToSearch() const { return returnsToSearch_; }
    bool showsImporter() const { return showsImporter_; }
    void setShowsImporter(bool shows);
    // The repeat choice ("day" … "year") a staged new event starts with; empty for none.
    const QString& stagedRepeat() const { return stagedRepeat_; }
    void setStagedRepeat(const QString& repeat) { stagedRepeat_ = repeat; }
    // The text a staged duplicate-dates page starts with; empty for none.
    const QString& stagedDuplicateInput() const { return stagedDuplicateInput_; }
    void setStagedDuplicateInput(const QString& text) { stagedDuplicateInput_ = text; }

    // Duplicate targets show as candidates above the panel's own mark.
    std::optional<DayMark> dayMark(const DayKey& day) const;
    Q_INVOKABLE QString dayMarkOf(const QString& dayKey) const;
    const std::set<DayKey>& duplicateTargets() const { return duplicateTargets_; }
    void setDuplicateTargets(std::set<DayKey> days);
    bool isPickingDuplicateDates() const;
    void toggleDuplicateTarget(const DayKey& day);
    void addDuplicateTargets(const std::vector<DayKey>& days);
    void removeDuplicateTarget(const DayKey& day);
    void removeDuplicateTargets(const std::vector<DayKey>& days);
    Q_INVOKABLE void toggleDuplicateTargetDay(const QString& dayKey);
    Q_INVOKABLE void removeDuplicateTargetDay(const QString& dayKey);

    QString panelKind() const;
    PanelVerificationItem panelVerification() const;
    int panelWeekday() const;
    EditorPageItem editorPage() const;
    QVariantMap dayMarks() const;
    QStringList duplicateTargetKeys() const;

Q_SIGNALS:
    void inputTextChanged();
    void inputIsCutChanged();
    void searchTextChanged();
    // The scheduling panel puts the keyboard focus in its field, or in the search's.
    void inputFocusRequested();

    void panelChanged();
    void marksChanged();
    void dayMarksChanged();
    void duplicateTargetsChanged();
    // The panel left the focused day for other content: the scheduling panel comes into view.
    void expandRequested();
    void returnsToSettingsChanged();
    void returnsToSearchChanged();
    void isFlagFilterOnChanged();
    void modeBeforeFlagFilterChanged();
    void showsImporterChanged();

private:
    // Stores the value, telling the observers only of a new one.
    template <typename T>
    void assign(T& field, T value, void (SchedulingPanel::*changed)());
    // A message cut before it became the input counts as cut, as does an input longer than
    // what is read.
    void storeInput(const QString& text, bool cutBefore);
    // The flag filter ends in any mode but the list.
    void followMode();
    void setContent(PanelContent content);
    void setMarks(std::map<DayKey, DayMark> marks);
    void setReturnsToSettings(bool value);
    void setReturnsToSearch(bool value);
    void setIsFlagFilterOn(bool value);
    void setModeBeforeFlagFilter(std::optional<ViewMode> value);
    void changeDuplicateTargets(const std::function<void(std::set<DayKey>&)>& change);

    DayContext* days_;
    Preferences* preferences_;
    EventHub* events_;
    Focus focus_;

    QString inputText_;
    bool inputIsCut_ = false;
    QString searchText_;

    PanelContent content_ = PanelContent::day();
    std::map<DayKey, DayMark> marks_;
    std::set<DayKey> duplicateTargets_;
    bool returnsToSettings_ = false;
    bool returnsToSearch_ = false;
    bool editorHeld_ = false;
    // A page opened from a menu over the event editor, and that editor, which it returns to.
    struct PageOverEditor {
        EditorPage page;
        EditorPage editor;
    };
    std::optional<PageOverEditor> pageOverEditor_;
    QString stagedRepeat_;
    QString stagedDuplicateInput_;
    bool isFlagFilterOn_ = false;
    std::optional<ViewMode> modeBeforeFlagFilter_;
    bool showsImporter_ = false;
};

template <typename T>
void SchedulingPanel::assign(T& field, T value, void (SchedulingPanel::*changed)()) {
    if (field == value) {
        field = std::move(value);
        return;
    }
    field = std::move(value);
    Q_EMIT(this->*changed)();
}

}  // namespace daybrook
