#pragma once

#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QString>

namespace daybrook {

// One line of the calendars page's lists: a calendar with its show-or-hide toggle, or the
// heading of a device account.
struct CalendarRowItem {
    // Empty for a heading.
    QString calendarID;
    QString name;
    // "#rrggbb"; empty for a colour without components, drawn in the standard blue.
    QString color;
    QString detail;
    bool isShown = true;
    // A click on the row's body opens the calendar's editor.
    bool opens = false;
    // The account's name above its calendars; empty for a calendar row.
    QString heading;

    bool operator==(const CalendarRowItem&) const = default;
};

// The rows of one section. A change that keeps the same lines in the same order changes them
// in place, so a toggled row keeps its place and its keyboard focus.
class CalendarRowList : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ rowCountValue NOTIFY countChanged)

public:
    enum Role {
        CalendarIDRole = Qt::UserRole + 1,
        NameRole,
        ColorRole,
        DetailRole,
        IsShownRole,
        OpensRole,
        HeadingRole,
    };

    explicit CalendarRowList(QObject* parent = nullptr);

    void setRows(std::vector<CalendarRowItem> rows);
    const std::vector<CalendarRowItem>& rows() const { return rows_; }
    int rowCountValue() const { return static_cast<int>(rows_.size()); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    bool keepsLines(const std::vector<CalendarRowItem>& rows) const;

    std::vector<CalendarRowItem> rows_;
};

}  // namespace daybrook
