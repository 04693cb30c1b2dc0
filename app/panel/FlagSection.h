#pragma once

#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QPointer>
#include <QString>

#include "days/Instant.h"

namespace daybrook {

class AppModel;

// One flagged day as its row shows it.
struct FlagRow {
    Instant date = 0;
    QString dayKey;
    QString dateText;
    QString relativeText;
    bool isPast = false;  // before today; drawn dimmed
    bool operator==(const FlagRow&) const = default;
};

std::vector<FlagRow> flagRows(const AppModel& model);

// The candidate days: every flagged day, ascending, with the count and the copy text of all.
class FlagSectionModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(int count READ count NOTIFY changed)
    // "3 days"; empty without flags.
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    Q_PROPERTY(QString copyText READ copyText NOTIFY changed)

public:
    enum Role { DayKeyRole = Qt::UserRole + 1, DateTextRole, RelativeTextRole, IsPastRole };

    explicit FlagSectionModel(QObject* parent = nullptr);

    QObject* model() const;
    void setModel(QObject* model);
    int count() const { return static_cast<int>(rows_.size()); }
    QString countText() const;
    QString copyText() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Goes to the day: the range ends, the day is selected with history and revealed.
    Q_INVOKABLE void select(int row);
    Q_INVOKABLE void removeFlag(int row);
    Q_INVOKABLE void removeAll();

Q_SIGNALS:
    void modelChanged();
    void changed();

private:
    void refresh();

    QPointer<AppModel> model_;
    std::vector<FlagRow> rows_;
};

}  // namespace daybrook
