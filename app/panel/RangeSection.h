#pragma once

#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include "panel/DaySection.h"

namespace daybrook {

class AppModel;

// Ranges longer than this, counting both ends, are too long to flag.
inline constexpr int64_t kMaxFlaggedRangeDays = 366;

// The counts of a range of days: "Days", "Counting both ends" and "Weekdays only".
std::vector<FactLine> rangeFacts(const AppModel& model, const DaySpan& span);
bool canFlagRange(const DaySpan& span);

// The selected range as its section counts it, with its actions; empty while there is none.
class RangeSectionModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(bool hasRange READ hasRange NOTIFY changed)
    Q_PROPERTY(QString startKey READ startKey NOTIFY changed)
    Q_PROPERTY(QString endKey READ endKey NOTIFY changed)
    // "Dec 15 → Dec 19".
    Q_PROPERTY(QString endsText READ endsText NOTIFY changed)
    Q_PROPERTY(QVariantList facts READ facts NOTIFY changed)
    Q_PROPERTY(QString holidayExcludedText READ holidayExcludedText NOTIFY changed)
    Q_PROPERTY(QString holidayIncompleteText READ holidayIncompleteText NOTIFY changed)
    Q_PROPERTY(bool canFlag READ canFlag NOTIFY changed)
    Q_PROPERTY(QString copyText READ copyText NOTIFY changed)

public:
    explicit RangeSectionModel(QObject* parent = nullptr);

    QObject* model() const;
    void setModel(QObject* model);
    bool hasRange() const;
    QString startKey() const;
    QString endKey() const;
    QString endsText() const;
    QVariantList facts() const;
    QString holidayExcludedText() const;
    QString holidayIncompleteText() const;
    bool canFlag() const;
    QString copyText() const;

    Q_INVOKABLE void clearRange();
    Q_INVOKABLE void flagAllDays();
    Q_INVOKABLE void flagWeekdaysOnly();
    Q_INVOKABLE void removeFlags();

Q_SIGNALS:
    void modelChanged();
    void changed();

private:
    std::optional<DaySpan> span() const;

    QPointer<AppModel> model_;
};

}  // namespace daybrook
