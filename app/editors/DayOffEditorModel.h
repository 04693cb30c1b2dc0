#pragma once

#include <optional>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>

#include "days/AppCalendar.h"

namespace daybrook {

class DayContext;
class DaysOff;
class DayTexts;
class Navigation;
class SchedulingPanel;
class Selection;

// The day-off editor page. Without an entry id it adds a day off over the calendar's
// selection and follows every change of it; with the id of an entry it renames or deletes
// that entry, whose days stay as they are; an id that names no entry any more (deleted
// meanwhile) shows the selection and saves nothing.
class DayOffEditorModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("model/DayContext.h")
    Q_MOC_INCLUDE("model/DaysOff.h")
    Q_MOC_INCLUDE("model/DayTexts.h")
    Q_MOC_INCLUDE("model/Navigation.h")
    Q_MOC_INCLUDE("model/SchedulingPanel.h")
    Q_MOC_INCLUDE("model/Selection.h")
    Q_PROPERTY(daybrook::DayContext* days READ days WRITE setDays NOTIFY daysChanged)
    Q_PROPERTY(daybrook::DaysOff* daysOff READ daysOff WRITE setDaysOff NOTIFY daysOffChanged)
    Q_PROPERTY(daybrook::DayTexts* texts READ texts WRITE setTexts NOTIFY textsChanged)
    // The focus and the selection only for their signals: the days off's selection is made
    // of them.
    Q_PROPERTY(daybrook::Navigation* navigation READ navigation WRITE setNavigation NOTIFY
                   navigationChanged)
    Q_PROPERTY(
        daybrook::Selection* selection READ selection WRITE setSelection NOTIFY selectionChanged)
    Q_PROPERTY(daybrook::SchedulingPanel* panel READ panel WRITE setPanel NOTIFY panelChanged)
    Q_PROPERTY(QString entryID READ entryID WRITE setEntryID NOTIFY changed)
    Q_PROPERTY(QString draft READ draft WRITE setDraft NOTIFY changed)
    Q_PROPERTY(bool hasEntry READ hasEntry NOTIFY changed)
    Q_PROPERTY(QString rangeText READ rangeText NOTIFY changed)
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    Q_PROPERTY(int dayCount READ dayCount NOTIFY changed)
    Q_PROPERTY(QString daysNote READ daysNote NOTIFY changed)
    // The days note is the orange warning of a range that is too long.
    Q_PROPERTY(bool daysNoteIsWarning READ daysNoteIsWarning NOTIFY changed)
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)
    // A new day off takes the keyboard into its name field; an existing one does not.
    Q_PROPERTY(bool focusesName READ focusesName NOTIFY changed)

public:
    explicit DayOffEditorModel(QObject* parent = nullptr);

    DayContext* days() const;
    void setDays(DayContext* days);
    DaysOff* daysOff() const;
    void setDaysOff(DaysOff* daysOff);
    DayTexts* texts() const;
    void setTexts(DayTexts* texts);
    Navigation* navigation() const;
    void setNavigation(Navigation* navigation);
    Selection* selection() const;
    void setSelection(Selection* selection);
    SchedulingPanel* panel() const;
    void setPanel(SchedulingPanel* panel);
    QString entryID() const { return entryID_.value_or(QString()); }
    // Empty means a new day off.
    void setEntryID(const QString& id);
    QString draft() const { return draft_; }
    void setDraft(const QString& draft);

    bool hasEntry() const { return entry_.has_value(); }
    const std::optional<DayEntry>& entry() const { return entry_; }
    QString rangeText() const { return rangeText_; }
    QString countText() const { return countText_; }
    int dayCount() const { return dayCount_; }
    QString daysNote() const;
    bool daysNoteIsWarning() const { return !entry_ && dayCount_ > AppCalendar::spanLimit; }
    bool canSave() const;
    bool focusesName() const { return !entryID_.has_value(); }

    // The name field starts with the entry's title, or empty for a new day off.
    Q_INVOKABLE void begin();
    // Renames or adds and closes the page; does nothing while saving is not possible. True
    // when the page was closed.
    Q_INVOKABLE bool save();
    // The confirmed deletion: removes the entry and closes the page.
    Q_INVOKABLE void remove();

Q_SIGNALS:
    void daysChanged();
    void daysOffChanged();
    void textsChanged();
    void navigationChanged();
    void selectionChanged();
    void panelChanged();
    void changed();

private:
    void refresh();

    QPointer<DayContext> days_;
    QPointer<DaysOff> daysOff_;
    QPointer<DayTexts> texts_;
    QPointer<Navigation> navigation_;
    QPointer<Selection> selection_;
    QPointer<SchedulingPanel> panel_;
    std::optional<QString> entryID_;
    QString draft_;
    std::optional<DayEntry> entry_;
    QString rangeText_;
    QString countText_;
    int dayCount_ = 1;
};

}  // namespace daybrook
