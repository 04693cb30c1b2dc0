#pragma once

#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QPointer>
#include <QString>

#include "days/Instant.h"

namespace daybrook {

class AppModel;

// One coming date on the chosen weekday as its row shows it.
struct WeekdayRow {
    Instant date = 0;
    QString dayKey;
    QString dateText;
    QString detailText;  // "next week · 3rd Thursday"
    QString relativeText;
    bool isFlagged = false;
    bool isFocus = false;  // tinted
    bool operator==(const WeekdayRow&) const = default;
};

inline constexpr int kWeekdayListLength = 8;

// The next eight dates on the weekday (1 = Sunday … 7 = Saturday), today first when it is
// one. A weekday outside 1 to 7 gives no rows.
std::vector<WeekdayRow> weekdayRows(const AppModel& model, int weekday);
// "Upcoming: Thursday"; empty for a weekday outside 1 to 7.
QString weekdayListTitle(const AppModel& model, int weekday);

class WeekdayListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(int weekday READ weekday WRITE setWeekday NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)

public:
    enum Role {
        DayKeyRole = Qt::UserRole + 1,
        DateTextRole,
        DetailTextRole,
        RelativeTextRole,
        IsFlaggedRole,
        IsFocusRole
    };

    explicit WeekdayListModel(QObject* parent = nullptr);

    QObject* model() const;
    void setModel(QObject* model);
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
    void modelChanged();
    void changed();

private:
    void refresh();

    QPointer<AppModel> model_;
    int weekday_ = 0;
    std::vector<WeekdayRow> rows_;
};

}  // namespace daybrook
