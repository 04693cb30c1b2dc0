#pragma once

#include <optional>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QPointer>
#include <QVariantMap>

#include "days/DayKey.h"

namespace daybrook {

class DayContext;
class DayTexts;
class EventHub;
class Navigation;
class Preferences;
class SchedulingPanel;
class Selection;

// The agenda pane's content: the focus day's occurrences as event rows, the header's texts
// and the pane's height. It follows the focus day, today, the calendar, the event window and
// the concealment of events; rows are rebuilt whole, since a day holds few events.
class AgendaListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("events/EventHub.h")
    Q_MOC_INCLUDE("model/DayContext.h")
    Q_MOC_INCLUDE("model/DayTexts.h")
    Q_MOC_INCLUDE("model/Navigation.h")
    Q_MOC_INCLUDE("model/Preferences.h")
    Q_MOC_INCLUDE("model/SchedulingPanel.h")
    Q_MOC_INCLUDE("model/Selection.h")
    Q_PROPERTY(daybrook::DayContext* days READ days WRITE setDays NOTIFY daysChanged)
    Q_PROPERTY(daybrook::Navigation* navigation READ navigation WRITE setNavigation NOTIFY
                   navigationChanged)
    Q_PROPERTY(
        daybrook::Selection* selection READ selection WRITE setSelection NOTIFY selectionChanged)
    Q_PROPERTY(daybrook::Preferences* preferences READ preferences WRITE setPreferences NOTIFY
                   preferencesChanged)
    Q_PROPERTY(daybrook::DayTexts* texts READ texts WRITE setTexts NOTIFY textsChanged)
    Q_PROPERTY(daybrook::EventHub* events READ events WRITE setEvents NOTIFY eventsChanged)
    Q_PROPERTY(daybrook::SchedulingPanel* panel READ panel WRITE setPanel NOTIFY panelChanged)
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

    explicit AgendaListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    DayContext* days() const;
    void setDays(DayContext* days);
    Navigation* navigation() const;
    void setNavigation(Navigation* navigation);
    Selection* selection() const;
    void setSelection(Selection* selection);
    Preferences* preferences() const;
    void setPreferences(Preferences* preferences);
    DayTexts* texts() const;
    void setTexts(DayTexts* texts);
    EventHub* events() const;
    void setEvents(EventHub* events);
    SchedulingPanel* panel() const;
    void setPanel(SchedulingPanel* panel);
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
    void daysChanged();
    void navigationChanged();
    void selectionChanged();
    void preferencesChanged();
    void textsChanged();
    void eventsChanged();
    void panelChanged();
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

    // The day, its texts and its events are read only with all three parts of them.
    bool readsFocusDay() const;
    DayKey focusDay() const;

    QPointer<DayContext> days_;
    QPointer<Navigation> navigation_;
    QPointer<Selection> selection_;
    QPointer<Preferences> preferences_;
    QPointer<DayTexts> texts_;
    QPointer<EventHub> events_;
    QPointer<SchedulingPanel> panel_;
    std::vector<Row> rows_;
    double maxHeight_ = 56;
    std::optional<double> dragStart_;
};

}  // namespace daybrook
