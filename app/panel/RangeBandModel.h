#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QPointer>
#include <QString>

#include "days/DayKey.h"
#include "days/Instant.h"

namespace daybrook {

class DaySource;
class DayViewSource;

// The strip of a selected range's days: every day up to 93 days, else the first and last
// fourteen with "…" between them; with the range's length and its weekdays as summary.
class RangeBandModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("model/DayViewSource.h")

    Q_PROPERTY(daybrook::DayViewSource* daySource READ daySource WRITE setDaySource NOTIFY
                   daySourceChanged)
    Q_PROPERTY(QString first READ first WRITE setFirst NOTIFY rangeChanged)
    Q_PROPERTY(QString last READ last WRITE setLast NOTIFY rangeChanged)
    Q_PROPERTY(QString lengthText READ lengthText NOTIFY columnsChanged)
    Q_PROPERTY(QString weekdaysText READ weekdaysText NOTIFY columnsChanged)

public:
    static constexpr int64_t kMostDays = 93;
    static constexpr int64_t kEndDays = 14;

    enum Role {
        KeyRole = Qt::UserRole + 1,
        IsGapRole,
        MonthTextRole,
        ShowsMonthRole,
        WeekdayTextRole,
        NumberTextRole,
        IsEndpointRole,
        IsOffRole,
        FlaggedRole,
    };

    struct Column {
        bool isGap = false;
        DayKey day;
        QString monthText;
        bool showsMonth = false;
        QString weekdayText;
        QString numberText;
        bool isEndpoint = false;
        bool isOff = false;
        bool flagged = false;
    };

    explicit RangeBandModel(QObject* parent = nullptr);
    // Over a given source; the source must outlive the band.
    explicit RangeBandModel(const DaySource& source, QObject* parent = nullptr);
    ~RangeBandModel() override;

    // The days of the strip from `first` to `last` (both included); nothing marks the "…".
    static std::vector<std::optional<DayKey>> stripDays(const DayKey& first, const DayKey& last);

    DayViewSource* daySource() const;
    void setDaySource(DayViewSource* daySource);
    QString first() const;
    void setFirst(const QString& key);
    QString last() const;
    void setLast(const QString& key);
    void setRange(const DayKey& first, const DayKey& last);
    QString lengthText() const { return lengthText_; }
    QString weekdaysText() const { return weekdaysText_; }
    const std::vector<Column>& columns() const { return columns_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The model changed what the columns show.
    void rebuild();

Q_SIGNALS:
    void daySourceChanged();
    void rangeChanged();
    void columnsChanged();

private:
    QPointer<DayViewSource> daySource_;
    const DaySource* source_ = nullptr;
    std::optional<DayKey> first_;
    std::optional<DayKey> last_;
    std::vector<Column> columns_;
    QString lengthText_;
    QString weekdaysText_;
};

}  // namespace daybrook
