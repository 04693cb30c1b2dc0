#pragma once

#include <optional>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QPointer>
#include <QVariantMap>

#include "days/DayKey.h"

namespace daybrook {

class AppModel;

// The agenda pane's content: the focus day's occurrences as event rows, the header's texts
// and the pane's height. It follows the focus day, today, the calendar, the event window and
// the concealment of events; rows are rebuilt whole, since a day holds few events.
class AgendaList : public QAbstractListModel {
    Q_OBJECT
    QML_NAMED_ELEMENT(AgendaListModel)
    Q_PROPERTY(QObject* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(int count READ count NOTIFY rowsChanged)
    // "No Events", or "Events Are Hidden" while events are concealed.
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY rowsChanged)
    Q_PROPERTY(QString dayKey READ dayKey NOTIFY headerChanged)
    Q_PROPERTY(QString dayTitle READ dayTitle NOTIFY headerChanged)
    Q_PROPERTY(QString relativeText READ relativeText NOTIFY headerChanged)
    Q_PROPERTY(bool isFlagged READ isFlagged NOTIFY headerChanged)
    Q_PROPERTY(double maxHeight READ maxHeight WRITE setMaxHeight NOTIFY heightChanged)
    Q_PROPERTY(double shownHeight READ shownHeight NOTIFY heightChanged)
    // The grabber's accessible value: the stored height in whole points.
    Q_PROPERTY(QString heightText READ heightText NOTIFY heightChanged)

public:
    enum Role { RowRole = Qt::UserRole + 1, OccurrenceIDRole, HasDividerRole };

    explicit AgendaList(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QObject* model() const;
    void setModel(QObject* model);
    int count() const { return static_cast<int>(rows_.size()); }
    QString emptyText() const;
    QString dayKey() const;
    QString dayTitle() const;
    QString relativeText() const;
    bool isFlagged() const;
    double maxHeight() const { return maxHeight_; }
    void setMaxHeight(double height);
    double shownHeight() const;
    QString heightText() const;

    // Reads the focus day's occurrences again.
    void rebuild();

    // A drag of the grabber by its vertical translation since the drag began.
    Q_INVOKABLE void drag(double translation);
    Q_INVOKABLE void endDrag();
    Q_INVOKABLE void doubleTap();
    Q_INVOKABLE void increment();
    Q_INVOKABLE void decrement();
    Q_INVOKABLE void toggleFlag();
    Q_INVOKABLE void newEvent();

Q_SIGNALS:
    void modelChanged();
    void rowsChanged();
    void headerChanged();
    void heightChanged();

private:
    struct Row {
        QString occurrenceID;
        QVariantMap item;
        bool hasDivider = false;
        bool operator==(const Row&) const = default;
    };

    DayKey focusDay() const;

    QPointer<AppModel> model_;
    std::vector<Row> rows_;
    double maxHeight_ = 56;
    std::optional<double> dragStart_;
};

}  // namespace daybrook
