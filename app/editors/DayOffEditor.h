#pragma once

#include <optional>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>

#include "days/AppCalendar.h"

namespace daybrook {

class AppModel;

// The day-off editor page. Without an entry id it adds a day off over the calendar's
// selection and follows every change of it; with the id of an entry it renames or deletes
// that entry, whose days stay as they are; an id that names no entry any more (deleted
// meanwhile) shows the selection and saves nothing.
class DayOffEditorModel : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(DayOffEditorModel)
    Q_PROPERTY(QObject* model READ model WRITE setModel NOTIFY modelChanged)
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

    QObject* model() const;
    void setModel(QObject* model);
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
    void modelChanged();
    void changed();

private:
    void refresh();

    QPointer<AppModel> model_;
    std::optional<QString> entryID_;
    QString draft_;
    std::optional<DayEntry> entry_;
    QString rangeText_;
    QString countText_;
    int dayCount_ = 1;
};

}  // namespace daybrook
