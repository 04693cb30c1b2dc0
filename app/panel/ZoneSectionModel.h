/*
 * Declares the QML object that holds the time-zone section as one comparable value and exposes its
 * fields as read-only properties. The five writable properties are the sources and share
 * partsChanged; the derived ones share stateChanged, so one recomputation updates them together.
 * Most getters just return a stored field, while hasPlacePicker, showsAddPlace and baseIndex
 * derive their answer from the stored list of places.
 */
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QVariantList>

namespace daybrook {

// Forward declarations are enough for the pointers here; the Q_MOC_INCLUDE lines below give the
// generated meta-object code the full types it needs for the pointer properties.
class CopyTexts;
class DayContext;
class DayTexts;
class Navigation;
class Places;

// The texts and rules of the time-zone section around its rows: the base place and its
// picker, the clock and its steps, the notes of a skipped or repeated time and the copy block.
struct ZoneSectionState {
    QVariantList placeChoices;  // maps with "id" and "city", this device's place first
    // Uses the same identifiers as the "id" entries in placeChoices, which is how baseIndex finds
    // the row.
    QString baseZoneId;
    QString baseCity;
    // The note below is filled only when this is true.
    bool showsInterpretationNote = false;
    QString interpretationNote;
    // Decides which texts below are filled: the explanation for "missing", both choice texts for
    // "repeated", neither for "single". It is empty in a default state, so QML must also cope with
    // a fourth value.
    QString clockState;  // "single", "repeated" or "missing"
    QString missingExplanation;
    QString firstChoiceText;  // empty unless the time is repeated
    QString secondChoiceText;
    QString clockText;
    // Both steps start disabled, so the clock cannot be moved before the parts are in place.
    bool canStepEarlier = false;
    bool canStepLater = false;
    // Guards the three fields below, which keep their defaults while it is false.
    bool showsCopyBlock = false;
    QString copyText;      // empty: nothing to copy
    QVariantList formats;  // maps with "id" and "title" (a sample line of the format)
    // Position of the chosen format in formats, or -1 when no format is chosen or the chosen one
    // is not listed.
    int formatIndex = -1;

    // The defaulted comparison covers each field, including later additions, so a new field takes
    // part in the change check of refresh without further work. Its type must support equality.
    // The lists compare by content, so rebuilding equal rows does not count as a change.
    bool operator==(const ZoneSectionState&) const = default;
};

// Binds the section to its parts without owning them. The stored state is replaced as a whole and
// is never edited field by field.
class ZoneSectionModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("model/CopyTexts.h")
    Q_MOC_INCLUDE("model/DayContext.h")
    Q_MOC_INCLUDE("model/DayTexts.h")
    Q_MOC_INCLUDE("model/Navigation.h")
    Q_MOC_INCLUDE("model/Places.h")
    // The section follows the places, which follow the others.
    Q_PROPERTY(daybrook::Places* places READ places WRITE setPlaces NOTIFY partsChanged)
    Q_PROPERTY(daybrook::DayContext* days READ days WRITE setDays NOTIFY partsChanged)
    Q_PROPERTY(daybrook::DayTexts* texts READ texts WRITE setTexts NOTIFY partsChanged)
    Q_PROPERTY(
        daybrook::Navigation* navigation READ navigation WRITE setNavigation NOTIFY partsChanged)
    Q_PROPERTY(daybrook::CopyTexts* copyTexts READ copyTexts WRITE setCopyTexts NOTIFY partsChanged)
    Q_PROPERTY(QVariantList placeChoices READ placeChoices NOTIFY stateChanged)
    Q_PROPERTY(bool hasPlacePicker READ hasPlacePicker NOTIFY stateChanged)
    Q_PROPERTY(bool showsAddPlace READ showsAddPlace NOTIFY stateChanged)
    Q_PROPERTY(QString baseZoneId READ baseZoneId NOTIFY stateChanged)
    Q_PROPERTY(int baseIndex READ baseIndex NOTIFY stateChanged)
    Q_PROPERTY(QString baseCity READ baseCity NOTIFY stateChanged)
    Q_PROPERTY(bool showsInterpretationNote READ showsInterpretationNote NOTIFY stateChanged)
    Q_PROPERTY(QString interpretationNote READ interpretationNote NOTIFY stateChanged)
    Q_PROPERTY(QString clockState READ clockState NOTIFY stateChanged)
    Q_PROPERTY(QString missingExplanation READ missingExplanation NOTIFY stateChanged)
    Q_PROPERTY(QString firstChoiceText READ firstChoiceText NOTIFY stateChanged)
    Q_PROPERTY(QString secondChoiceText READ secondChoiceText NOTIFY stateChanged)
    Q_PROPERTY(QString clockText READ clockText NOTIFY stateChanged)
    Q_PROPERTY(bool canStepEarlier READ canStepEarlier NOTIFY stateChanged)
    Q_PROPERTY(bool canStepLater READ canStepLater NOTIFY stateChanged)
    Q_PROPERTY(bool showsCopyBlock READ showsCopyBlock NOTIFY stateChanged)
    Q_PROPERTY(QString copyText READ copyText NOTIFY stateChanged)
    Q_PROPERTY(QVariantList formats READ formats NOTIFY stateChanged)
    Q_PROPERTY(int formatIndex READ formatIndex NOTIFY stateChanged)

public:
    explicit ZoneSectionModel(QObject* parent = nullptr);

    Places* places() const { return places_; }
    void setPlaces(Places* places);
    DayContext* days() const { return days_; }
    void setDays(DayContext* days);
    DayTexts* texts() const { return texts_; }
    void setTexts(DayTexts* texts);
    Navigation* navigation() const { return navigation_; }
    void setNavigation(Navigation* navigation);
    CopyTexts* copyTexts() const { return copyTexts_; }
    void setCopyTexts(CopyTexts* copyTexts);
    // The reference stays valid as long as the model, but its contents change with a refresh; copy
    // it to compare old and new.
    const ZoneSectionState& state() const { return state_; }
    // Works from its arguments alone and touches no member, so a state can be computed without
    // creating a model.
    static ZoneSectionState stateOf(const Places& places, const DayContext& days,
                                    const DayTexts& texts, const Navigation& navigation,
                                    const CopyTexts& copyTexts);

    QVariantList placeChoices() const { return state_.placeChoices; }
    // Together with showsAddPlace this splits three cases: no places, before the parts are set,
    // shows neither; one place offers adding another; two or more show the picker.
    bool hasPlacePicker() const { return state_.placeChoices.size() > 1; }
    bool showsAddPlace() const { return state_.placeChoices.size() == 1; }
    QString baseZoneId() const { return state_.baseZoneId; }
    // Searches placeChoices at each read and returns -1 when the base is not listed.
    int baseIndex() const;
    QString baseCity() const { return state_.baseCity; }
    bool showsInterpretationNote() const { return state_.showsInterpretationNote; }
    QString interpretationNote() const { return state_.interpretationNote; }
    QString clockState() const { return state_.clockState; }
    QString missingExplanation() const { return state_.missingExplanation; }
    QString firstChoiceText() const { return state_.firstChoiceText; }
    QString secondChoiceText() const { return state_.secondChoiceText; }
    QString clockText() const { return state_.clockText; }
    bool canStepEarlier() const { return state_.canStepEarlier; }
    bool canStepLater() const { return state_.canStepLater; }
    bool showsCopyBlock() const { return state_.showsCopyBlock; }
    QString copyText() const { return state_.copyText; }
    QVariantList formats() const { return state_.formats; }
    int formatIndex() const { return state_.formatIndex; }

    // Picks the timed format at the position in `formats` for the copied text.
    Q_INVOKABLE void chooseFormat(int index);
    // Makes the place at the position in `placeChoices` the base.
    Q_INVOKABLE void chooseBase(int index);

Q_SIGNALS:
    // Emitted after the refresh, so stateChanged comes first when a new part also alters the
    // state.
    void partsChanged();
    void stateChanged();

private:
    // Recomputes the state and emits stateChanged only on a difference.
    void refresh();
    // Common end of the five setters: refresh, then partsChanged.
    void partChanged();

    // QPointer turns null when its object is destroyed, so a refresh after that yields the default
    // state instead of reaching a dead part. The destruction alone does not trigger a refresh
    // through these pointers.
    QPointer<Places> places_;
    QPointer<DayContext> days_;
    QPointer<DayTexts> texts_;
    QPointer<Navigation> navigation_;
    QPointer<CopyTexts> copyTexts_;
    // Last published state, and the one new results are compared with.
    ZoneSectionState state_;
};

}  // namespace daybrook
