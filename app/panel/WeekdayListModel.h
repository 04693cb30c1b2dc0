/*
 * Defines a row of the coming-weekday list, the free functions that build the rows and the title,
 * and the QML model that keeps the rows. The functions take all they need as arguments, so they
 * work without the model. The model refers to its four parts without owning them and rebuilds its
 * rows from them.
 */
#pragma once

#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QPointer>
#include <QString>

#include "days/Calendar.h"
#include "days/DayKey.h"
#include "days/Instant.h"

namespace daybrook {

// Names are enough here, as the header uses only pointers and references to these types. The code
// moc generates for the pointer properties needs the full types, which the Q_MOC_INCLUDE lines
// bring in.
class DayContext;
class DayTexts;
class Navigation;
class Selection;

// One coming date on the chosen weekday as its row shows it.
struct WeekdayRow {
    // Has no role of its own: QML sees dayKey, and select() looks this value up by row position.
    DayKey date;
    QString dayKey;
    QString dateText;
    QString detailText;  // "next week · 3rd Thursday"
    QString relativeText;
    bool isFlagged = false;
    bool isFocus = false;  // tinted
    // Compares every field, so a changed flag or focus counts as a changed row in refresh().
    bool operator==(const WeekdayRow&) const = default;
};

inline constexpr int kWeekdayListLength = 8;

// The next eight dates on the weekday (1 = Sunday … 7 = Saturday), today first when it is
// one. A weekday outside 1 to 7 gives no rows.
std::vector<WeekdayRow> weekdayRows(const DayContext& days, const DayTexts& texts,
                                    const Navigation& navigation, const Selection& selection,
                                    int weekday);
// "Upcoming: Thursday" in the calendar's language; empty for a weekday outside 1 to 7.
QString weekdayListTitle(const Calendar& calendar, int weekday);

// Two notify signals split the properties: partsChanged tells that a part was replaced, changed
// that the weekday, title or rows may be different.
class WeekdayListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("model/DayContext.h")
    Q_MOC_INCLUDE("model/DayTexts.h")
    Q_MOC_INCLUDE("model/Navigation.h")
    Q_MOC_INCLUDE("model/Selection.h")
    Q_PROPERTY(daybrook::DayContext* days READ days WRITE setDays NOTIFY partsChanged)
    Q_PROPERTY(daybrook::DayTexts* texts READ texts WRITE setTexts NOTIFY partsChanged)
    Q_PROPERTY(
        daybrook::Navigation* navigation READ navigation WRITE setNavigation NOTIFY partsChanged)
    Q_PROPERTY(daybrook::Selection* selection READ selection WRITE setSelection NOTIFY partsChanged)
    Q_PROPERTY(int weekday READ weekday WRITE setWeekday NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)

public:
    // Starts above Qt::UserRole to keep clear of Qt's built-in roles. A new role needs an entry in
    // both data() and roleNames().
    enum Role {
        DayKeyRole = Qt::UserRole + 1,
        DateTextRole,
        DetailTextRole,
        RelativeTextRole,
        IsFlaggedRole,
        IsFocusRole
    };

    explicit WeekdayListModel(QObject* parent = nullptr);

    DayContext* days() const { return days_; }
    void setDays(DayContext* days);
    DayTexts* texts() const { return texts_; }
    void setTexts(DayTexts* texts);
    Navigation* navigation() const { return navigation_; }
    void setNavigation(Navigation* navigation);
    Selection* selection() const { return selection_; }
    void setSelection(Selection* selection);
    int weekday() const { return weekday_; }
    void setWeekday(int weekday);
    QString title() const;
    int count() const { return static_cast<int>(rows_.size()); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Goes to the date; the list stays.
    Q_INVOKABLE void select(int row);

Q_SIGNALS:
    void partsChanged();
    void changed();

private:
    void refresh();
    bool hasParts() const;

    // A QPointer turns null when its object is destroyed, so hasParts() then reports false instead
    // of leaving a dangling pointer.
    QPointer<DayContext> days_;
    QPointer<DayTexts> texts_;
    QPointer<Navigation> navigation_;
    QPointer<Selection> selection_;
    // 0 is no weekday, which gives no rows and an empty title until setWeekday() is called.
    int weekday_ = 0;
    std::vector<WeekdayRow> rows_;
};

}  // namespace daybrook
