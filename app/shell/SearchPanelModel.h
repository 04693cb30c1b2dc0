#pragma once

#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariantList>

#include "ics/Occurrence.h"
#include "text/DateScanner.h"

namespace daybrook {

class DayContext;
class DayTexts;
class EventHub;
class Navigation;
class SchedulingPanel;

// What one search run is for: the trimmed text (its first characters when long), the event data it
// searched and whether events were concealed. Any change of it searches again.
struct SearchKey {
    QString query;
    // Raised by every reload of the event window, so an event renamed or deleted elsewhere is
    // searched again even when the number of days with events stays the same.
    int revision = 0;
    bool concealed = false;
    bool operator==(const SearchKey&) const = default;
};

// The search of the scheduling column: one text read as a date ("Go to Date") and searched in
// the events around today ("Upcoming Events", "Past Events"). The text lives in the panel's
// searchText; the search waits for a pause in typing, and the last results stay until the
// next run has completed.
class SearchPanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("events/EventHub.h")
    Q_MOC_INCLUDE("model/DayContext.h")
    Q_MOC_INCLUDE("model/DayTexts.h")
    Q_MOC_INCLUDE("model/Navigation.h")
    Q_MOC_INCLUDE("model/SchedulingPanel.h")
    // Holds the text, reads it as dates and opens what is chosen.
    Q_PROPERTY(daybrook::SchedulingPanel* panel READ panel WRITE setPanel NOTIFY panelChanged)
    Q_PROPERTY(daybrook::DayContext* days READ days WRITE setDays NOTIFY daysChanged)
    Q_PROPERTY(daybrook::Navigation* navigation READ navigation WRITE setNavigation NOTIFY
                   navigationChanged)
    Q_PROPERTY(daybrook::DayTexts* texts READ texts WRITE setTexts NOTIFY textsChanged)
    Q_PROPERTY(daybrook::EventHub* events READ events WRITE setEvents NOTIFY eventsChanged)
    Q_PROPERTY(QString query READ query NOTIFY queryChanged)
    Q_PROPERTY(QVariantList readings READ readingRows NOTIFY queryChanged)
    Q_PROPERTY(QVariantList upcoming READ upcomingRows NOTIFY resultsChanged)
    Q_PROPERTY(QVariantList past READ pastRows NOTIFY resultsChanged)
    // "No Results" or "Events Are Hidden" once the search for the current text completed with
    // nothing to show; empty otherwise.
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY resultsChanged)
    Q_PROPERTY(bool searching READ searching NOTIFY resultsChanged)
    // The UTF-16 units the field holds, and the note shown when only the text's first part is
    // searched.
    Q_PROPERTY(int fieldLengthLimit READ fieldLengthLimit CONSTANT)
    Q_PROPERTY(QString readLimitNote READ readLimitNote NOTIFY readLimitNoteChanged)

public:
    static constexpr int kSearchDelayMs = 180;
    static constexpr int kFocusDelayMs = 550;
    static constexpr int kLimit = 80;

    explicit SearchPanelModel(QObject* parent = nullptr);

    SchedulingPanel* panel() const;
    void setPanel(SchedulingPanel* panel);
    DayContext* days() const;
    void setDays(DayContext* days);
    Navigation* navigation() const;
    void setNavigation(Navigation* navigation);
    DayTexts* texts() const;
    void setTexts(DayTexts* texts);
    EventHub* events() const;
    void setEvents(EventHub* events);

    SearchKey key() const;
    QString query() const { return key().query; }
    const std::vector<DateCandidate>& readings() const { return readings_; }
    const std::vector<Occurrence>& upcoming() const { return upcoming_; }
    const std::vector<Occurrence>& past() const { return past_; }
    QVariantList readingRows() const;
    QVariantList upcomingRows() const;
    QVariantList pastRows() const;
    QVariantList rows(const std::vector<Occurrence>& occurrences) const;
    QString emptyText() const;
    static int fieldLengthLimit();
    QString readLimitNote() const;
    bool searching() const { return searchTimer_.isActive(); }

    // Return in the field: to the first reading, the text kept; nothing without readings.
    Q_INVOKABLE void submit();
    Q_INVOKABLE void acceptReading(int index);
    Q_INVOKABLE void openUpcoming(int index);
    Q_INVOKABLE void openPast(int index);
    // Runs the waiting search now (tests, and benchmarks of a whole run).
    void searchNow();

Q_SIGNALS:
    void panelChanged();
    void daysChanged();
    void navigationChanged();
    void textsChanged();
    void eventsChanged();
    void queryChanged();
    void resultsChanged();
    void readLimitNoteChanged();
    // The field should take the focus: the panel opened with no text.
    void focusRequested();

private:
    // Forgets the key last searched, so that the current one is searched anew.
    void searchAfresh();
    void keyMayHaveChanged();
    void readDates();
    void requestFocus();

    QPointer<SchedulingPanel> panel_;
    QPointer<DayContext> days_;
    QPointer<Navigation> navigation_;
    QPointer<DayTexts> texts_;
    QPointer<EventHub> events_;
    SearchKey lastKey_;
    std::vector<DateCandidate> readings_;
    std::vector<Occurrence> upcoming_;
    std::vector<Occurrence> past_;
    // The query of the last completed (or cleared) search.
    QString searched_;
    QTimer searchTimer_;
    QTimer focusTimer_;
};

}  // namespace daybrook
