#pragma once

#include <optional>
#include <string>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>

#include "ics/EventColor.h"

namespace daybrook {

class EventHub;
class SchedulingPanel;

// The calendar editor: the name and colour of one of the application's calendars, or of a
// new one; saving, exporting it as an .ics file and deleting it. The name and colour are
// read from the service when the page opens and then belong to the page until it saves.
class CalendarEditorModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("events/EventHub.h")
    Q_MOC_INCLUDE("model/SchedulingPanel.h")
    Q_PROPERTY(daybrook::EventHub* events READ events WRITE setEvents NOTIFY eventsChanged)
    Q_PROPERTY(daybrook::SchedulingPanel* panel READ panel WRITE setPanel NOTIFY panelChanged)
    // "app:" and the calendar's id; empty for a new calendar.
    Q_PROPERTY(QString calendarID READ calendarID WRITE setCalendarID NOTIFY calendarIDChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString colorName READ colorName NOTIFY colorChanged)
    // The palette's eight colours: {choice, color, label, selected, isCalendar (false)}.
    Q_PROPERTY(QVariantList swatches READ swatches NOTIFY colorChanged)
    Q_PROPERTY(bool isExisting READ isExisting NOTIFY calendarIDChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY nameChanged)
    // The service still holds the calendar, so there is something to export or delete.
    Q_PROPERTY(bool isHeld READ isHeld NOTIFY heldChanged)
    Q_PROPERTY(QString exportFileName READ exportFileName NOTIFY nameChanged)
    Q_PROPERTY(QStringList nameFilters READ nameFilters CONSTANT)
    Q_PROPERTY(QUrl exportFolder READ exportFolder CONSTANT)
    // Why the last export failed; empty after a successful one.
    Q_PROPERTY(QString exportProblem READ exportProblem NOTIFY exportProblemChanged)
    // Where the last export wrote the file; empty until one succeeds, and after a failure.
    Q_PROPERTY(QString exportNote READ exportNote NOTIFY exportProblemChanged)
    Q_PROPERTY(QString deletionMessage READ deletionMessage NOTIFY heldChanged)

public:
    explicit CalendarEditorModel(QObject* parent = nullptr);

    EventHub* events() const;
    void setEvents(EventHub* events);
    SchedulingPanel* panel() const;
    void setPanel(SchedulingPanel* panel);
    QString calendarID() const { return calendarID_; }
    void setCalendarID(const QString& id);
    QString name() const { return name_; }
    void setName(const QString& name);
    const EventColor& color() const { return color_; }
    QString colorName() const;
    QVariantList swatches() const;
    bool isExisting() const { return !calendarID_.isEmpty(); }
    bool canSave() const;
    bool isHeld() const;
    QString exportFileName() const;
    static QStringList nameFilters();
    static QUrl exportFolder();
    QString exportProblem() const { return exportProblem_; }
    QString exportNote() const { return exportNote_; }
    QString deletionMessage() const;

    // The colour a new calendar starts with when `existing` calendars are present: the
    // palette's entries from blue on, round again after gray.
    static EventColor newCalendarColor(std::size_t existing);

    // Takes the calendar's name and colour from the service, or starts a new calendar.
    Q_INVOKABLE void load();
    Q_INVOKABLE void chooseColor(const QString& name);
    // Writes the trimmed name and the colour, then returns to the calendars page; a blank
    // name does nothing.
    Q_INVOKABLE void save();
    Q_INVOKABLE void deleteCalendar();
    // The proposed file in the folder, for the export dialog.
    Q_INVOKABLE QUrl exportFileUrl(const QUrl& folder) const;
    // The chosen file, with ".ics" added when its name has no extension.
    Q_INVOKABLE QUrl withExtension(const QUrl& file) const;
    // True when something is at the chosen place, which the user must agree to replace.
    Q_INVOKABLE bool isTaken(const QUrl& file) const;
    // Writes the calendar as the service holds it (not as the fields show it) to the chosen
    // local file; false with the reason in exportProblem when that failed.
    Q_INVOKABLE bool exportTo(const QUrl& file);
    // The question before an existing file is replaced: "Replace “Work.ics”?"
    Q_INVOKABLE QString replaceTitle(const QUrl& file) const;

Q_SIGNALS:
    void eventsChanged();
    void panelChanged();
    void calendarIDChanged();
    void nameChanged();
    void colorChanged();
    void heldChanged();
    void exportProblemChanged();

private:
    void closePage();
    void setColor(const EventColor& color);
    void setExportProblem(const QString& problem, const QString& note = QString());

    QPointer<EventHub> events_;
    QPointer<SchedulingPanel> panel_;
    QString calendarID_;
    QString name_;
    EventColor color_ = EventColor::palette()[4];
    QString exportProblem_;
    QString exportNote_;
};

}  // namespace daybrook
