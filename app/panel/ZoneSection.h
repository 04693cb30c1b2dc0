#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QVariantList>

namespace daybrook {

class AppModel;

// The texts and rules of the time-zone section around its rows: the base place and its
// picker, the clock and its steps, the notes of a skipped or repeated time and the copy block.
struct ZoneSectionState {
    QVariantList places;  // maps with "id" and "city", this device's place first
    QString baseZoneId;
    QString baseCity;
    bool showsInterpretationNote = false;
    QString interpretationNote;
    QString clockState;  // "single", "repeated" or "missing"
    QString missingExplanation;
    QString firstChoiceText;  // empty unless the time is repeated
    QString secondChoiceText;
    QString clockText;
    bool canStepEarlier = false;
    bool canStepLater = false;
    bool showsCopyBlock = false;
    QString copyText;      // empty: nothing to copy
    QVariantList formats;  // maps with "id" and "title" (a sample line of the format)
    int formatIndex = -1;

    bool operator==(const ZoneSectionState&) const = default;
};

class ZoneSectionModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QVariantList places READ places NOTIFY stateChanged)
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

    QObject* model() const;
    void setModel(QObject* model);
    const ZoneSectionState& state() const { return state_; }
    static ZoneSectionState stateOf(const AppModel& model);

    QVariantList places() const { return state_.places; }
    bool hasPlacePicker() const { return state_.places.size() > 1; }
    bool showsAddPlace() const { return state_.places.size() == 1; }
    QString baseZoneId() const { return state_.baseZoneId; }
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
    // Makes the place at the position in `places` the base.
    Q_INVOKABLE void chooseBase(int index);

Q_SIGNALS:
    void modelChanged();
    void stateChanged();

private:
    void refresh();

    QPointer<AppModel> model_;
    ZoneSectionState state_;
};

}  // namespace daybrook
