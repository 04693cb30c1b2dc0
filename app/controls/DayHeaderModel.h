#pragma once

#include <memory>
#include <optional>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include "days/DayKey.h"
#include "days/Instant.h"

namespace daybrook {

class DaySource;
class DayViewSource;
class ViewDateFormats;

// The dates of day keys in the source's calendar; unreadable keys and days the calendar
// cannot place are left out.
std::vector<std::pair<DayKey, Instant>> datesOfKeys(const DaySource& source,
                                                    const QStringList& keys);

// What one heading above a day column shows and says, worked out from the model.
struct DayHeading {
    QString key;
    QString weekday;   // abbreviated, or in full over a single column
    bool dim = false;  // a weekend day, a holiday or a day off
    bool isToday = false;
    bool isFocus = false;
    // The focus day is tinted only among several columns.
    bool focusTint = false;
    bool flagged = false;
    bool candidate = false;  // the one mark a heading draws, as a ring
    bool hasForecast = false;
    QString accessibleLabel;

    static DayHeading make(const DaySource& source, const ViewDateFormats& formats, Instant date,
                           const DayKey& key, bool single);
    QVariantMap toVariant() const;
};

// The headings of a row of day columns, for the week columns and the hour timeline.
class DayHeaderModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("model/DayViewSource.h")
    Q_PROPERTY(daybrook::DayViewSource* daySource READ daySource WRITE setDaySource NOTIFY
                   daySourceChanged)
    Q_PROPERTY(QStringList days READ days WRITE setDays NOTIFY daysChanged)
    Q_PROPERTY(QVariantList cells READ cells NOTIFY cellsChanged)

public:
    explicit DayHeaderModel(QObject* parent = nullptr);
    // Over a given source, which must outlive the header.
    explicit DayHeaderModel(DaySource& source, QObject* parent = nullptr);
    ~DayHeaderModel() override;

    DayViewSource* daySource() const;
    void setDaySource(DayViewSource* daySource);
    const QStringList& days() const { return days_; }
    void setDays(const QStringList& days);
    const std::vector<DayHeading>& headings() const { return headings_; }
    QVariantList cells() const;

    void refresh();

Q_SIGNALS:
    void daySourceChanged();
    void daysChanged();
    void cellsChanged();

private:
    const ViewDateFormats& formats();

    QPointer<DayViewSource> daySource_;
    DaySource* source_ = nullptr;
    std::unique_ptr<ViewDateFormats> formats_;
    QStringList days_;
    std::vector<DayHeading> headings_;
};

}  // namespace daybrook
