#pragma once

#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>

namespace daybrook {

struct WeekEventItem;

// One day's events of the week views as a list model: cards and lines read their roles
// directly, so a new week builds no variant map per event. The rows' list holds only the
// events that fit the row, the first ones.
class WeekEventList : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by WeekViewModel")

public:
    enum class Scope { all, shownInRow };

    enum Role {
        EventIdRole = Qt::UserRole + 1,
        TitleRole,
        TimeTextRole,
        StartTimeTextRole,
        NarrowTimeTextRole,
        IsAllDayRole,
        EventColorRole,
        FillRole,
        AccessibleLabelRole,
        RowColumnRole,
        RowLineRole,
        ShownInRowRole
    };

    explicit WeekEventList(Scope scope, QObject* parent = nullptr);

    // The events are owned by the week model; between these two calls they may be replaced.
    void beginChange();
    void endChange(const std::vector<WeekEventItem>* events);
    // Between these two calls only the events' places in the rows change.
    void beginPlacing();
    void endPlacing();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    int countInScope() const;

    Scope scope_;
    const std::vector<WeekEventItem>* events_ = nullptr;
    int count_ = 0;
};

}  // namespace daybrook
