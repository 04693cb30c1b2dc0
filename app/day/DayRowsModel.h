#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include "days/DayKey.h"

namespace daybrook {

class DayContext;
class DayTextFormats;
class DayTexts;
class DaysOff;
class EventHub;
class Navigation;
class SchedulingPanel;
class Selection;

// The parts of the application model a day's row reads.
struct DayRowParts {
    const DayContext& days;
    const Navigation& navigation;
    const Selection& selection;
    const SchedulingPanel& panel;
    const DayTexts& texts;
    const DaysOff& daysOff;
    const EventHub& events;
};

// What one day's row of the scrolling lists shows: the date column with its marks, the
// holiday and day-off names, and the day's events. Of the scheduling panel's marks only a
// candidate shows here.
struct ListDayRowContent {
    // {key, number, weekday, isToday, isFocused, isOff, isCandidate, isFlagged, label
    // (empty without one), accessibleName, events: [{id, title, timeText, location, color,
    // accessibleName}]}.
    static QVariantMap make(const DayRowParts& parts, DayTextFormats& formats, const DayKey& day);
    // The month header of a day: its month's wide name and year.
    static QString monthTitle(const DayContext& days, DayTextFormats& formats, const DayKey& day);
};

// The rows of a list of days with a month header over each run of one month; row contents
// are made when first asked for and kept until something they show changes. The rows are
// there only while every part they read is.
class DayRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_MOC_INCLUDE("events/EventHub.h")
    Q_MOC_INCLUDE("model/DayContext.h")
    Q_MOC_INCLUDE("model/DayTexts.h")
    Q_MOC_INCLUDE("model/DaysOff.h")
    Q_MOC_INCLUDE("model/Navigation.h")
    Q_MOC_INCLUDE("model/SchedulingPanel.h")
    Q_MOC_INCLUDE("model/Selection.h")
    Q_PROPERTY(daybrook::DayContext* days READ days WRITE setDays NOTIFY daysChanged)
    Q_PROPERTY(daybrook::Navigation* navigation READ navigation WRITE setNavigation NOTIFY
                   navigationChanged)
    Q_PROPERTY(
        daybrook::Selection* selection READ selection WRITE setSelection NOTIFY selectionChanged)
    Q_PROPERTY(daybrook::SchedulingPanel* panel READ panel WRITE setPanel NOTIFY panelChanged)
    Q_PROPERTY(daybrook::DayTexts* texts READ texts WRITE setTexts NOTIFY textsChanged)
    Q_PROPERTY(daybrook::DaysOff* daysOff READ daysOff WRITE setDaysOff NOTIFY daysOffChanged)
    Q_PROPERTY(daybrook::EventHub* events READ events WRITE setEvents NOTIFY eventsChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { keyRole = Qt::UserRole + 1, monthTitleRole, isMonthStartRole, rowRole };

    explicit DayRowsModel(QObject* parent = nullptr);
    ~DayRowsModel() override;

    DayContext* days() const;
    void setDays(DayContext* days);
    Navigation* navigation() const;
    void setNavigation(Navigation* navigation);
    Selection* selection() const;
    void setSelection(Selection* selection);
    SchedulingPanel* panel() const;
    void setPanel(SchedulingPanel* panel);
    DayTexts* texts() const;
    void setTexts(DayTexts* texts);
    DaysOff* daysOff() const;
    void setDaysOff(DaysOff* daysOff);
    EventHub* events() const;
    void setEvents(EventHub* events);

    int count() const { return static_cast<int>(shownDays_.size()); }
    const std::vector<DayKey>& shownDays() const { return shownDays_; }
    Q_INVOKABLE int indexOf(const QString& dayKey) const;
    int indexOf(const DayKey& day) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void daysChanged();
    void navigationChanged();
    void selectionChanged();
    void panelChanged();
    void textsChanged();
    void daysOffChanged();
    void eventsChanged();
    void countChanged();

protected:
    bool hasParts() const;
    // Replaces the days (and the month titles) with a reset.
    void setShownDays(std::vector<DayKey> days);
    // The rows' contents are stale: they are made again as they are read.
    void refreshRows();
    // A list follows the navigation and the selection in its own way too.
    virtual void connectNavigation(Navigation&) {}
    virtual void connectSelection(Selection&) {}
    virtual std::vector<DayKey> makeDays() const = 0;

private:
    QString monthTitle(const DayKey& day) const;
    // The days again for the parts as they now are: none without all of them.
    void remakeDays();

    QPointer<DayContext> days_;
    QPointer<Navigation> navigation_;
    QPointer<Selection> selection_;
    QPointer<SchedulingPanel> panel_;
    QPointer<DayTexts> texts_;
    QPointer<DaysOff> daysOff_;
    QPointer<EventHub> events_;
    std::unique_ptr<DayTextFormats> formats_;
    std::vector<DayKey> shownDays_;
    // Month titles by year * 12 + month, made as their rows are first read: a list of many
    // years' flags shows only a screen of them.
    mutable std::map<int64_t, QString> monthTitles_;
    mutable std::vector<std::optional<QVariantMap>> rows_;
};

}  // namespace daybrook
