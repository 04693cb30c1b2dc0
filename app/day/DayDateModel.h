#pragma once

#include <memory>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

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

// The focused day written out large: its weekday, month and day, how far it lies from today,
// its holiday and day-off names, and the strip of its week's seven days.
class DayDateModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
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
    Q_PROPERTY(QString focusKey READ focusKey NOTIFY contentChanged)
    Q_PROPERTY(QString weekdayText READ weekdayText NOTIFY contentChanged)
    Q_PROPERTY(QString dateText READ dateText NOTIFY contentChanged)
    Q_PROPERTY(QString relativeText READ relativeText NOTIFY contentChanged)
    // Empty without a holiday or a day off.
    Q_PROPERTY(QString labelText READ labelText NOTIFY contentChanged)
    Q_PROPERTY(bool isFlagged READ isFlagged NOTIFY contentChanged)
    // Seven cells: {key, weekday, number, focused, today, quiet, marked, flagged, dots,
    // accessibleName}.
    Q_PROPERTY(QVariantList strip READ strip NOTIFY contentChanged)

public:
    explicit DayDateModel(QObject* parent = nullptr);
    ~DayDateModel() override;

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

    const QString& focusKey() const { return focusKey_; }
    const QString& weekdayText() const { return weekdayText_; }
    const QString& dateText() const { return dateText_; }
    const QString& relativeText() const { return relativeText_; }
    const QString& labelText() const { return labelText_; }
    bool isFlagged() const { return isFlagged_; }
    const QVariantList& strip() const { return strip_; }

    // "today" for today itself; otherwise the length in days before or after today, with
    // today's date, so that tomorrow reads as one day after today.
    static QString relativeText(const DayContext& days, const DayTexts& texts,
                                DayTextFormats& formats, const DayKey& day);
    // The colours of the first four events of the day for its dots.
    static QStringList dotColors(const EventHub& events, const DayKey& day);

Q_SIGNALS:
    void daysChanged();
    void navigationChanged();
    void selectionChanged();
    void panelChanged();
    void textsChanged();
    void daysOffChanged();
    void eventsChanged();
    void contentChanged();

private:
    // Every part is read for the texts and the strip: nothing is shown without all of them.
    bool hasParts() const;
    void refresh();

    QPointer<DayContext> days_;
    QPointer<Navigation> navigation_;
    QPointer<Selection> selection_;
    QPointer<SchedulingPanel> panel_;
    QPointer<DayTexts> texts_;
    QPointer<DaysOff> daysOff_;
    QPointer<EventHub> events_;
    std::unique_ptr<DayTextFormats> formats_;
    QString focusKey_;
    QString weekdayText_;
    QString dateText_;
    QString relativeText_;
    QString labelText_;
    bool isFlagged_ = false;
    QVariantList strip_;
};

}  // namespace daybrook
