#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>

#include "days/DayKey.h"

namespace daybrook {

class DayContext;
class DaysOff;
class DayTexts;
class SchedulingPanel;
struct DayEntry;

// A day off's days as one line: the short date alone for one day, else
// "first → last · N days".
QString dayOffDatesText(const DayTexts& texts, const DayKey& first, const DayKey& last);
// The short date, or "first → last" for a range, without the count.
QString dayOffRangeText(const DayTexts& texts, const DayKey& first, const DayKey& last);

// The days-off list page: the problem notes, the upcoming and past days off with their date
// lines, and whether a day off can be added or opened from here. Everything is read again
// whenever the days-off calendar, its problem, the save state, today or the calendar change.
class DaysOffListModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("model/DayContext.h")
    Q_MOC_INCLUDE("model/DaysOff.h")
    Q_MOC_INCLUDE("model/DayTexts.h")
    Q_MOC_INCLUDE("model/SchedulingPanel.h")
    Q_PROPERTY(daybrook::DayContext* days READ days WRITE setDays NOTIFY daysChanged)
    Q_PROPERTY(daybrook::DaysOff* daysOff READ daysOff WRITE setDaysOff NOTIFY daysOffChanged)
    Q_PROPERTY(daybrook::DayTexts* texts READ texts WRITE setTexts NOTIFY textsChanged)
    Q_PROPERTY(daybrook::SchedulingPanel* panel READ panel WRITE setPanel NOTIFY panelChanged)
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

    DayContext* days() const;
    void setDays(DayContext* days);
    DaysOff* daysOff() const;
    void setDaysOff(DaysOff* daysOff);
    DayTexts* texts() const;
    void setTexts(DayTexts* texts);
    SchedulingPanel* panel() const;
    void setPanel(SchedulingPanel* panel);

    QStringList notes() const { return notes_; }
    bool canAdd() const { return canAdd_; }
    bool showsUpcoming() const { return canAdd_ || !upcoming_.isEmpty(); }
    QVariantList upcoming() const { return upcoming_; }
    QVariantList past() const { return past_; }
    bool rowsEnabled() const { return rowsEnabled_; }

    Q_INVOKABLE void open(const QString& entryID);
    Q_INVOKABLE void add();

Q_SIGNALS:
    void daysChanged();
    void daysOffChanged();
    void textsChanged();
    void panelChanged();
    void changed();

private:
    void refresh();
    QVariantList rows(const std::vector<DayEntry>& entries) const;

    QPointer<DayContext> days_;
    QPointer<DaysOff> daysOff_;
    QPointer<DayTexts> texts_;
    QPointer<SchedulingPanel> panel_;
    QStringList notes_;
    bool canAdd_ = false;
    QVariantList upcoming_;
    QVariantList past_;
    bool rowsEnabled_ = false;
};

}  // namespace daybrook
