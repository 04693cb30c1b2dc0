#pragma once

#include <map>
#include <memory>
#include <optional>

#include <QDateTime>
#include <QString>
#include <QTimer>

#include "DeviceCalendarStore.h"
#include "DeviceEventExpansion.h"
#include "DeviceEventFile.h"
#include "PathWatcher.h"
#include "ics/EventCalendar.h"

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
//
// Writing: a new event is a new file named by a fresh UUID; an edit rewrites its file
// atomically and keeps every line it did not change. A file the store could not read whole is
// never rewritten or removed.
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
    std::optional<DeviceEvent> event(const std::string& itemIdentifier,
                                     Instant start) const override;
    // Its event files stay read while they are unchanged.
    bool keepsReadEvents() const override { return true; }
    std::vector<DeviceEvent> eventsOfItem(const std::string& itemIdentifier,
                                          const DayKey& seriesDay) const override;
    DeviceStoreFailure saveEvent(DeviceEvent& event, DeviceSpan span, bool commit) override;
    DeviceStoreFailure removeEvent(const DeviceEvent& event, DeviceSpan span, bool commit) override;
    std::optional<std::string> eventText(const std::string& itemIdentifier) const override;
    DeviceStoreFailure saveEventFrom(DeviceEvent& event, const std::string& formerText,
                                     DeviceSpan span, bool commit) override;
    DeviceStoreFailure commit() override;
    void rollback() override;
    std::unique_ptr<DeviceEventWriter> newEventWriter(const std::string& calendarIdentifier,
                                                      DeviceStoreFailure& failure) override;
    std::vector<DeviceStoreNote> notes() const override;

    // Why the desktop's own calendars are not offered where the folders stand in for them
    // (no session bus); shown among the notes, whatever the folders' access.
    void setDesktopNote(std::optional<DeviceStoreNote> note) { desktopNote_ = std::move(note); }

    // One file of a commit: what it held, what it will hold (none: removed) and where its new
    // bytes wait.
    struct CommitStep {
        QString path;
        std::optional<std::string> before;
        std::optional<std::string> after;
        QString temporary;
    };

private:
    // Where an event is kept: its calendar folder, its file and, in a file of several
    // events, its UID.
    struct ItemPlace {
        QString folder;
        std::string calendarIdentifier;
        QString path;
        std::string fileIdentifier;  // the item identifier without a UID
        std::optional<std::string> uid;
    };
    // An event file read for a change, with the bytes it was read from.
    struct FileForWriting {
        EventCalendar events;
        std::string original;
    };
    // The waiting changes: a file's new bytes, or none to remove it.
    using Changes = std::map<QString, std::optional<std::string>>;

    std::optional<QString> writableCalendarFolder(const std::string& identifier,
                                                  DeviceStoreFailure& failure) const;
    std::optional<ItemPlace> place(const std::string& itemIdentifier) const;
    std::optional<FileForWriting> readForWriting(const QString& path,
                                                 DeviceStoreFailure& failure) const;
    // A new event; made from the text of one that is gone, when given.
    DeviceStoreFailure saveNewEvent(DeviceEvent& event, const QString& folder, Changes& changes,
                                    const FormerEvent& former = {});
    DeviceStoreFailure saveExistingEvent(DeviceEvent& event, DeviceSpan span, Changes& changes);
    DeviceStoreFailure queue(Changes changes, bool commit);
    // Keeps the bytes a commit wrote as the files' contents, so that they are not read back.
    void keepWrittenFiles(std::vector<CommitStep>& steps);
    // An event file as last read; read again when its size or time of change differs, or
    // when it is asked for with other identifiers or in another zone. A file this store
    // wrote keeps the bytes it wrote until it is first asked for, instead of reading them
    // back from the disk.
    struct ReadFile {
        qint64 size = -1;
        int64_t modified = 0;  // nanoseconds from 1970
        DeviceEventFile file;
        std::optional<std::string> written;
    };
    // Reads one event file; safe on any thread.
    static ReadFile readEventFile(const QString& path, const std::string& calendarIdentifier,
                                  const std::string& itemIdentifier, const Calendar& local);
    struct FolderReadAhead;
    class FolderEventWriter;
    struct FolderListing;

    bool rootIsUsable() const;
    // The event files of a calendar folder by name, listed again when the folder changed.
    struct Listing {
        int64_t modified = 0;
        QStringList names;
    };
    const QStringList& eventFileNames(const QString& folder) const;
    // The calendar folders, listed again only when the root or a folder below it changed.
    const FolderListing& folderListing() const;
    DeviceEventFile& eventFile(const QString& path, const std::string& calendarIdentifier,
                               const std::string& itemIdentifier, const Calendar& local) const;
    void watchFolders();
    void folderChanged();
    void parentChanged();
    // Drops what it read of files in the folders that are no longer listed there.
    void forgetReadFiles(const QStringList& folders, const QStringList& listed) const;

    QString root_;
    Defaults& defaults_;
    PathWatcher watcher_;
    QTimer debounce_;
    mutable std::map<QString, ReadFile> readFiles_;
    mutable std::map<QString, Listing> listings_;
    mutable std::shared_ptr<FolderListing> folders_;
    Changes waiting_;
    bool rootExisted_ = false;
    std::optional<DeviceStoreNote> desktopNote_;
};

}  // namespace daybrook
