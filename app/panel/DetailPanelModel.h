#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>

#include "model/PanelContent.h"

namespace daybrook {

class DayTexts;
class EventHub;
class Navigation;
class Preferences;
class SchedulingPanel;

// The first line of a checked message that holds characters. Line feeds, CR LF and lone CRs
// all break lines, since text pasted into the field keeps the line breaks it came with.
QString messageFirstLine(const QString& text);
// A checked message of several lines gives way to its first line as a caption.
bool showsMessageLine(const PanelContent& panel, const QString& input);
// The field's clear button: there is a text, or the panel shows something other than the day.
bool showsClearButton(const PanelContent& panel, const QString& input);

// What the scheduling column shows and which of its variants: the editor, the search or the
// column itself; the day block counted from the focused day when the agenda under the
// calendar already shows that day, the full summary otherwise.
class DetailPanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("events/EventHub.h")
    Q_MOC_INCLUDE("model/DayTexts.h")
    Q_MOC_INCLUDE("model/Navigation.h")
    Q_MOC_INCLUDE("model/Preferences.h")
    Q_MOC_INCLUDE("model/SchedulingPanel.h")
    Q_PROPERTY(daybrook::SchedulingPanel* panel READ panel WRITE setPanel NOTIFY partsChanged)
    Q_PROPERTY(daybrook::DayTexts* texts READ texts WRITE setTexts NOTIFY partsChanged)
    Q_PROPERTY(
        daybrook::Navigation* navigation READ navigation WRITE setNavigation NOTIFY partsChanged)
    Q_PROPERTY(daybrook::Preferences* preferences READ preferences WRITE setPreferences NOTIFY
                   partsChanged)
    // Its visible calendars decide whether the agenda shows.
    Q_PROPERTY(daybrook::EventHub* events READ events WRITE setEvents NOTIFY partsChanged)
    // A panel with a close action of its own never counts on the agenda.
    Q_PROPERTY(bool hasClose READ hasClose WRITE setHasClose NOTIFY changed)
    // "editor", "search" or "column".
    Q_PROPERTY(QString route READ route NOTIFY changed)
    // The panel content's case name: "day", "candidates", "verification", "weekday", …
    Q_PROPERTY(QString content READ content NOTIFY changed)
    Q_PROPERTY(bool agendaShowsDay READ agendaShowsDay NOTIFY changed)
    // The day block's part of the day section: "labels" or "summary"; empty off the day.
    Q_PROPERTY(QString dayBlockPart READ dayBlockPart NOTIFY changed)
    // "Count from Dec 15" or "Move and Count"; empty off the day.
    Q_PROPERTY(QString dayBlockTitle READ dayBlockTitle NOTIFY changed)
    Q_PROPERTY(bool showsHistoryInHeader READ showsHistoryInHeader NOTIFY changed)
    Q_PROPERTY(bool showsMessageLine READ showsMessageLine NOTIFY changed)
    Q_PROPERTY(QString messageFirstLine READ messageFirstLine NOTIFY changed)
    Q_PROPERTY(bool showsClearButton READ showsClearButton NOTIFY changed)
    // The UTF-16 units the field holds at most.
    Q_PROPERTY(int fieldLengthLimit READ fieldLengthLimit CONSTANT)
    // Under the field while its reading is shown and only its first characters were read;
    // empty otherwise.
    Q_PROPERTY(QString readLimitNote READ readLimitNote NOTIFY changed)

public:
    explicit DetailPanelModel(QObject* parent = nullptr);

    SchedulingPanel* panel() const { return panel_; }
    void setPanel(SchedulingPanel* panel);
    DayTexts* texts() const { return texts_; }
    void setTexts(DayTexts* texts);
    Navigation* navigation() const { return navigation_; }
    void setNavigation(Navigation* navigation);
    Preferences* preferences() const { return preferences_; }
    void setPreferences(Preferences* preferences);
    EventHub* events() const { return events_; }
    void setEvents(EventHub* events);
    bool hasClose() const { return hasClose_; }
    void setHasClose(bool hasClose);
    QString route() const;
    QString content() const;
    bool agendaShowsDay() const;
    QString dayBlockPart() const;
    QString dayBlockTitle() const;
    bool showsHistoryInHeader() const;
    bool showsMessageLine() const;
    QString messageFirstLine() const;
    bool showsClearButton() const;
    QString readLimitNote() const;
    static int fieldLengthLimit();

    // The field's clear button: the text empties (read again only when it was not empty) and
    // the day comes back.
    Q_INVOKABLE void clearInput();
    // The search panel's close: the search text empties; a panel still on the search returns
    // to the day.
    Q_INVOKABLE void closeSearch();

Q_SIGNALS:
    void partsChanged();
    void changed();

private:
    bool isDay() const;
    void partChanged();

    QPointer<SchedulingPanel> panel_;
    QPointer<DayTexts> texts_;
    QPointer<Navigation> navigation_;
    QPointer<Preferences> preferences_;
    QPointer<EventHub> events_;
    bool hasClose_ = false;
};

}  // namespace daybrook
