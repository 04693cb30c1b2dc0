#pragma once

#include <map>
#include <memory>
#include <optional>

#include <QDateTime>
#include <QFileSystemWatcher>
#include <QString>
#include <QTimer>

#include "DeviceCalendarStore.h"
#include "EventCalendar.h"

namespace daybrook {

class Defaults;

// The device's calendars kept in a folder in the layout Linux calendar sync tools use:
// <root>/<account>/<calendar>/ (or <root>/<calendar>/ for a calendar without an account),
// each calendar folder holding one .ics file per event with its changed occurrences, and the
// optional files "displayname" and "color". A calendar folder the user cannot write to is
// read-only.
//
// Access is "not determined" until the user grants it; the grant is kept in the preferences
// and given only while the root is a folder that can be read.
class FolderCalendarStore final : public DeviceCalendarStore {
    Q_OBJECT
public:
    FolderCalendarStore(QString root, Defaults& defaults, QObject* parent = nullptr);

    // $DAYBROOK_DEVICE_CALENDARS, else $XDG_DATA_HOME/calendars (~/.local/share/calendars).
    static QString defaultRoot();

    const QString& root() const { return root_; }

    DeviceAuthorization authorizationStatus() const override;
    void requestFullAccess(AccessCompletion completion) override;
    std::vector<DeviceCalendar> calendars() const override;
    std::optional<DeviceCalendar> calendar(const std::string& identifier) const override;
    std::vector<DeviceEvent> events(Instant start, Instant end,
                                    const std::vector<std::string>& calendars) const override;
    // Reads every event file of every calendar; none without access.
    std::shared_ptr<DeviceReadAhead> readAhead() const override;
    void adopt(DeviceReadAhead& read) override;

    // An event file as last read; read again when its size or time of change differs.
    struct ReadFile {
        qint64 size = -1;
        QDateTime modified;
        std::optional<EventCalendar> events;
    };
    // Reads one event file; safe on any thread.
    static ReadFile readEventFile(const QString& path);

private:
    struct FolderReadAhead;

    bool rootIsUsable() const;
    const std::optional<EventCalendar>& eventFile(const QString& path) const;
    void watchFolders();
    void folderChanged();

    QString root_;
    Defaults& defaults_;
    QFileSystemWatcher watcher_;
    QTimer debounce_;
    mutable std::map<QString, ReadFile> readFiles_;
};

}  // namespace daybrook
