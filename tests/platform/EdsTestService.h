#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace daybrook::testing {

// The desktop's calendar service on a private session bus of the test's own, with its home,
// configuration, data and cache folders in a temporary folder: the bus starts the source
// registry and the calendar factory when they are first asked for. Nothing reaches the
// user's own bus or data.
//
// Make it before anything in the process opens the session bus: the process keeps the first
// bus it opens.
class EdsTestService {
public:
    EdsTestService();
    ~EdsTestService();

    // Why the service cannot run here (its programs are missing), or nothing.
    static std::optional<QString> missingPrograms();
    bool isRunning() const { return !address_.isEmpty(); }

    // A local calendar made through the source registry, with an account (a parent source of
    // that name) or none; its identifier. A calendar of another backend is made as asked, so
    // that a test can reach a read-only or a broken backend.
    std::string addCalendar(const QString& title, const std::optional<QString>& account = {},
                            const QString& color = QString(), const QString& backend = "local");
    // Puts an event's components (VEVENTs, a series before its changed occurrences) into the
    // calendar as another program would, with the zones its VTIMEZONEs define.
    bool putEvent(const std::string& calendar, const QByteArray& components);
    // Many single events at once (no changed occurrences), as an import would put them.
    bool putEvents(const std::string& calendar, const std::vector<QByteArray>& events);
    bool removeEvent(const std::string& calendar, const std::string& uid);
    // Writes a single event's VEVENT over the one of its UID, as another client edits it.
    bool changeEvent(const std::string& calendar, const QByteArray& component);
    // The instant of a single event's or a series' start as the service itself reckons it,
    // in the zone it keeps for the event's TZID (seconds since 1970); none when the service
    // has no such event or does not know its zone.
    std::optional<qint64> serviceStartOf(const std::string& calendar, const std::string& uid);
    // The components the service keeps for the UID, as it writes them; empty when none.
    QByteArray storedText(const std::string& calendar, const std::string& uid);
    // Everything the calendar holds as the service gives it, as one calendar text; none when
    // the calendar cannot be read.
    std::optional<std::string> calendarText(const std::string& calendar);
    // Ends the calendar factory the way a crash would; false when none was running.
    bool killCalendarFactory();
    // Stops the calendar factory and the backends it started, as a process that hangs
    // (SIGSTOP), and lets them go on (SIGCONT); false when no factory was running.
    bool stopCalendarFactory();
    bool continueCalendarFactory();
    // Stops the source registry as a process that hangs, and lets it go on; false when no
    // registry was running or none was stopped.
    bool stopRegistry();
    bool continueRegistry();
    // Gives a calendar another colour ("#rrggbb") and name, as the desktop's settings would.
    bool changeCalendar(const std::string& identifier, const QString& title, const QString& color);
    // Takes every calendar this service made out of every listing (switched off, not deleted).
    void removeCalendars();

private:
    qint64 processOf(const char* busName) const;
    bool signalCalendarFactory(int signal);

    std::vector<qint64> stopped_;
    qint64 stoppedRegistry_ = 0;

    QTemporaryDir home_;
    QProcess bus_;
    QString address_;
    std::vector<std::string> made_;
    struct Registry;
    std::unique_ptr<Registry> registry_;
};

}  // namespace daybrook::testing
