#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include "days/Calendar.h"
#include "days/DayKey.h"
#include "text/DateQuery.h"

namespace daybrook {

class DayContext;
class DayTexts;
class EventHub;
class SchedulingPanel;
class Selection;

// The page that chooses the days onto which an event is duplicated. The chosen days live in
// the scheduling panel (the calendar views add and remove them too); this model reads the
// typed text against the event's day, offers quick steps from the latest chosen day and the
// flagged days, and hands over to the event editor. It follows every change of its parts.
class DuplicateDatesModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("events/EventHub.h")
    Q_MOC_INCLUDE("model/DayContext.h")
    Q_MOC_INCLUDE("model/DayTexts.h")
    Q_MOC_INCLUDE("model/SchedulingPanel.h")
    Q_MOC_INCLUDE("model/Selection.h")
    Q_PROPERTY(daybrook::DayContext* days READ days WRITE setDays NOTIFY daysChanged)
    Q_PROPERTY(daybrook::DayTexts* texts READ texts WRITE setTexts NOTIFY textsChanged)
    Q_PROPERTY(daybrook::EventHub* events READ events WRITE setEvents NOTIFY eventsChanged)
    Q_PROPERTY(daybrook::SchedulingPanel* panel READ panel WRITE setPanel NOTIFY panelChanged)
    // The flagged days.
    Q_PROPERTY(
        daybrook::Selection* selection READ selection WRITE setSelection NOTIFY selectionChanged)
    Q_PROPERTY(QString occurrenceID READ occurrenceID WRITE setOccurrenceID NOTIFY changed)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    // False once the occurrence has left the calendar: the page shows only missingText.
    Q_PROPERTY(bool found READ found NOTIFY changed)
    // Gone, or out of reach while its calendar service doesn't answer.
    Q_PROPERTY(QString missingText READ missingText NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString eventDayText READ eventDayText NOTIFY changed)
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    // The chosen days ascending, as {day, dateText, relativeText}.
    Q_PROPERTY(QVariantList targets READ targets NOTIFY changed)
    Q_PROPERTY(bool hasTargets READ hasTargets NOTIFY changed)
    Q_PROPERTY(QString stepsTitle READ stepsTitle NOTIFY changed)
    Q_PROPERTY(QString clampNote READ clampNote NOTIFY changed)
    // The UTF-16 units the typing field holds, and the note shown when only the first part of
    // its text is read.
    Q_PROPERTY(int fieldLengthLimit READ fieldLengthLimit CONSTANT)
    Q_PROPERTY(QString readLimitNote READ readLimitNote NOTIFY queryChanged)
    // "empty", "nothing", "candidates" or "dates" (the days found in a pasted text).
    Q_PROPERTY(QString resultKind READ resultKind NOTIFY changed)
    // {id, day, readingText, dateText, noteText, added}; reading and note are empty for the
    // days of a pasted text.
    Q_PROPERTY(QVariantList results READ results NOTIFY changed)
    Q_PROPERTY(bool showsPickHint READ showsPickHint NOTIFY changed)
    // "Add All 2" under two or more days of a pasted text; empty otherwise.
    Q_PROPERTY(QString addAllTitle READ addAllTitle NOTIFY changed)
    // The flagged days ascending, as {day, dateText, isTarget}.
    Q_PROPERTY(QVariantList flagged READ flagged NOTIFY changed)
    Q_PROPERTY(bool canGoNext READ canGoNext NOTIFY changed)

public:
    struct Result {
        QString id;
        DayKey date;
        QString readingText;
        QString noteText;
    };

    explicit DuplicateDatesModel(QObject* parent = nullptr);

    DayContext* days() const;
    void setDays(DayContext* days);
    DayTexts* texts() const;
    void setTexts(DayTexts* texts);
    EventHub* events() const;
    void setEvents(EventHub* events);
    SchedulingPanel* panel() const;
    void setPanel(SchedulingPanel* panel);
    Selection* selection() const;
    void setSelection(Selection* selection);
    QString occurrenceID() const { return occurrenceID_; }
    void setOccurrenceID(const QString& id);
    QString query() const { return query_; }
    void setQuery(const QString& query);

    bool found() const { return eventDay_.has_value(); }
    QString missingText() const;
    QString title() const { return title_; }
    QString eventDayText() const;
    QString countText() const;
    QVariantList targets() const;
    bool hasTargets() const;
    QString stepsTitle() const;
    QString clampNote() const { return clampNote_; }
    static int fieldLengthLimit();
    QString readLimitNote() const;
    QString resultKind() const { return resultKind_; }
    const std::vector<Result>& resultList() const { return results_; }
    QVariantList results() const;
    bool showsPickHint() const { return resultKind_ == u"candidates" && results_.size() > 1; }
    QString addAllTitle() const;
    QVariantList flagged() const;
    bool canGoNext() const { return found() && hasTargets(); }

    // The day of the quick steps: the latest chosen day, else the event's day.
    std::optional<DayKey> stepBase() const;
    // Adds the day the offset text reaches from the base; an offset that cannot be read or
    // applied changes nothing, the note included.
    void applyStep(std::string_view offsetText, const DayKey& base);
    Q_INVOKABLE void applyStep(const QString& offsetText);
    Q_INVOKABLE void addResult(int index);
    Q_INVOKABLE void addAllResults();
    Q_INVOKABLE void removeTarget(const QString& day);
    Q_INVOKABLE void toggleFlagged(const QString& day);
    Q_INVOKABLE void addAllFlagged();
    Q_INVOKABLE void next();
    Q_INVOKABLE void cancel();
    // A demonstration run's staged text fills the field while it is empty.
    Q_INVOKABLE void loadDemoInput();

    // Each day once, in list order.
    static std::vector<DayKey> distinctDays(const std::vector<DayKey>& days);

Q_SIGNALS:
    void daysChanged();
    void textsChanged();
    void eventsChanged();
    void panelChanged();
    void selectionChanged();
    void queryChanged();
    void changed();

private:
    void refresh();
    void readQuery();
    bool isTarget(const DayKey& day) const;
    // Whether every part the page reads is bound.
    bool isBound() const;

    QPointer<DayContext> days_;
    QPointer<DayTexts> texts_;
    QPointer<EventHub> events_;
    QPointer<SchedulingPanel> panel_;
    QPointer<Selection> selection_;
    QString occurrenceID_;
    QString query_;
    std::optional<DayKey> eventDay_;
    QString title_;
    QString clampNote_;
    QString resultKind_ = QStringLiteral("empty");
    std::vector<Result> results_;
};

}  // namespace daybrook
