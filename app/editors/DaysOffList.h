#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>

#include "days/Instant.h"

namespace daybrook {

class AppModel;
struct DayEntry;

// A day off's days as one line: the short date alone for one day, else
// "first → last · N days".
QString dayOffDatesText(const AppModel& model, Instant first, Instant last);
// The short date, or "first → last" for a range, without the count.
QString dayOffRangeText(const AppModel& model, Instant first, Instant last);

// The days-off list page: the problem notes, the upcoming and past days off with their date
// lines, and whether a day off can be added or opened from here. Everything is read again
// whenever the days-off calendar, its problem, the save state, today or the calendar change.
class DaysOffListModel : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(DaysOffListModel)
    Q_PROPERTY(QObject* model READ model WRITE setModel NOTIFY modelChanged)
    // The warnings in their order: newer file, unreadable file, entries that cannot be
    // shown, failed save.
    Q_PROPERTY(QStringList notes READ notes NOTIFY changed)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY changed)
    Q_PROPERTY(bool showsUpcoming READ showsUpcoming NOTIFY changed)
    // Rows as {id, title, datesText}; datesText is empty when the entry's days have no date.
    Q_PROPERTY(QVariantList upcoming READ upcoming NOTIFY changed)
    Q_PROPERTY(QVariantList past READ past NOTIFY changed)
    // No day off is opened while the file cannot be used.
    Q_PROPERTY(bool rowsEnabled READ rowsEnabled NOTIFY changed)

public:
    explicit DaysOffListModel(QObject* parent = nullptr);

    QObject* model() const;
    void setModel(QObject* model);

    QStringList notes() const { return notes_; }
    bool canAdd() const { return canAdd_; }
    bool showsUpcoming() const { return canAdd_ || !upcoming_.isEmpty(); }
    QVariantList upcoming() const { return upcoming_; }
    QVariantList past() const { return past_; }
    bool rowsEnabled() const { return rowsEnabled_; }

    Q_INVOKABLE void open(const QString& entryID);
    Q_INVOKABLE void add();

Q_SIGNALS:
    void modelChanged();
    void changed();

private:
    void refresh();
    QVariantList rows(const std::vector<DayEntry>& entries) const;

    QPointer<AppModel> model_;
    QStringList notes_;
    bool canAdd_ = false;
    QVariantList upcoming_;
    QVariantList past_;
    bool rowsEnabled_ = false;
};

}  // namespace daybrook
