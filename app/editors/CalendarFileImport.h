#pragma once

#include <cstddef>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace daybrook {

class EventHub;
class SchedulingPanel;

// Turns the calendar file the user chose into the pending import and opens the import page,
// or leaves the one note "This file can’t be read as a calendar." on the calendars page. The
// view's file dialog is open while `isActive` and the model's `showsImporter` are both set;
// any close of the dialog clears the flag.
class CalendarFileImport : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("events/EventHub.h")
    Q_MOC_INCLUDE("model/SchedulingPanel.h")
    Q_PROPERTY(daybrook::EventHub* events READ events WRITE setEvents NOTIFY eventsChanged)
    Q_PROPERTY(daybrook::SchedulingPanel* panel READ panel WRITE setPanel NOTIFY panelChanged)
    Q_PROPERTY(QStringList nameFilters READ nameFilters CONSTANT)
    Q_PROPERTY(QUrl startFolder READ startFolder CONSTANT)

public:
    // No calendar comes near this; a larger file is refused unread rather than held whole
    // in memory while the user waits.
    static constexpr std::size_t kLargestCalendarFile = std::size_t(50) << 20;

    enum class Outcome { staged, unreadable };

    explicit CalendarFileImport(QObject* parent = nullptr);

    EventHub* events() const;
    void setEvents(EventHub* events);
    SchedulingPanel* panel() const;
    void setPanel(SchedulingPanel* panel);

    // The dialog's filters: calendar files first, then every calendar-event file name.
    // Linux matches names case-sensitively, so each pattern comes in both cases.
    static QStringList nameFilters();
    // Where the dialog first opens: the user's home, whatever folder the program started in.
    static QUrl startFolder();
    // Reads, parses and stages the file at the local path, and opens the page that follows.
    static Outcome importFile(EventHub& events, SchedulingPanel& panel, const QString& path);

    // The dialog was accepted with this file: it is read and parsed on a worker while the
    // import page shows the progress.
    Q_INVOKABLE void fileChosen(const QUrl& file);
    // The dialog closed, whichever way.
    Q_INVOKABLE void dialogClosed();

Q_SIGNALS:
    void eventsChanged();
    void panelChanged();

private:
    // The chosen file was read: one that is no calendar returns to the calendars page, where
    // its note stands.
    void fileRead(bool read);

    QPointer<EventHub> events_;
    QPointer<SchedulingPanel> panel_;
};

}  // namespace daybrook
