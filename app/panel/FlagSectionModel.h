/*
 * Declares the list model behind the flagged days and the function that makes its rows. The parts
 * are set one by one as properties, and the rows stay empty until days, texts and selection are
 * all there. Rows are cached and compared as a whole, which is how a refresh tells whether the
 * list needs a reset.
 */
#pragma once

#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QPointer>
#include <QString>

#include "days/Instant.h"

namespace daybrook {

class CopyTexts;
class DayContext;
class DayTexts;
class Navigation;
class Selection;

// One flagged day as its row shows it.
struct FlagRow {
    // The day itself, which selecting, unflagging and copying use; the texts below are for
    // display.
    DayKey date;
    QString dayKey;
    QString dateText;
    QString relativeText;
    bool isPast = false;  // before today; drawn dimmed
    // Compares every field, so a changed relative text alone is enough to count as a different
    // row.
    bool operator==(const FlagRow&) const = default;
};

// Needs all three parts, hence references; the model calls it only after hasParts().
std::vector<FlagRow> flagRows(const DayContext& days, const Selection& selection,
                              const DayTexts& texts);

// The candidate days: every flagged day, ascending, with the count and the copy text of all.
class FlagSectionModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("model/CopyTexts.h")
    Q_MOC_INCLUDE("model/DayContext.h")
    Q_MOC_INCLUDE("model/DayTexts.h")
    Q_MOC_INCLUDE("model/Navigation.h")
    Q_MOC_INCLUDE("model/Selection.h")
    Q_PROPERTY(daybrook::DayContext* days READ days WRITE setDays NOTIFY partsChanged)
    Q_PROPERTY(daybrook::DayTexts* texts READ texts WRITE setTexts NOTIFY partsChanged)
    Q_PROPERTY(daybrook::CopyTexts* copyTexts READ copyTexts WRITE setCopyTexts NOTIFY partsChanged)
    Q_PROPERTY(
        daybrook::Navigation* navigation READ navigation WRITE setNavigation NOTIFY partsChanged)
    Q_PROPERTY(daybrook::Selection* selection READ selection WRITE setSelection NOTIFY partsChanged)
    Q_PROPERTY(int count READ count NOTIFY changed)
    // "3 days"; empty without flags.
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    Q_PROPERTY(QString copyText READ copyText NOTIFY changed)

public:
    // Starts above Qt::UserRole (256) to stay clear of Qt's own roles: DayKeyRole is 257 and
    // IsPastRole 260.
    enum Role { DayKeyRole = Qt::UserRole + 1, DateTextRole, RelativeTextRole, IsPastRole };

    explicit FlagSectionModel(QObject* parent = nullptr);

    DayContext* days() const { return days_; }
    void setDays(DayContext* days);
    DayTexts* texts() const { return texts_; }
    void setTexts(DayTexts* texts);
    CopyTexts* copyTexts() const { return copyTexts_; }
    void setCopyTexts(CopyTexts* copyTexts);
    Navigation* navigation() const { return navigation_; }
    void setNavigation(Navigation* navigation);
    Selection* selection() const { return selection_; }
    void setSelection(Selection* selection);
    // Counts the cached rows, not the selection's flags, so it agrees with rowCount() between
    // refreshes.
    int count() const { return static_cast<int>(rows_.size()); }
    QString countText() const;
    QString copyText() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Goes to the day: the range ends, the day is selected with history and revealed.
    Q_INVOKABLE void select(int row);
    // Toggles the flag of the row's day; an invalid row is ignored.
    Q_INVOKABLE void removeFlag(int row);
    Q_INVOKABLE void removeAll();

Q_SIGNALS:
    // Sent when another part is set, after any refresh this needs.
    void partsChanged();
    // Sent after each refresh, even when the rows stayed the same.
    void changed();

private:
    void refresh();
    void partChanged();
    // The parts the rows are made of.
    bool hasParts() const;

    // The parts are not owned: a QPointer turns null when its object is destroyed, so each use
    // checks it first.
    QPointer<DayContext> days_;
    QPointer<DayTexts> texts_;
    QPointer<CopyTexts> copyTexts_;
    QPointer<Navigation> navigation_;
    QPointer<Selection> selection_;
    // Replaced only inside a model reset in refresh().
    std::vector<FlagRow> rows_;
};

}  // namespace daybrook
