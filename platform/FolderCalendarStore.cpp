/*
 * Reads and writes calendars kept as folders of .ics files under one root, and signals when those
 * folders change. A query goes from the folder listing to the file names to the parsed events, and
 * each of these steps is cached against file system time stamps, so an unchanged file is not
 * parsed again. An edit reads its file, changes it in memory and queues the new bytes in waiting_;
 * commit() then writes the queue as one set and puts the files back when a step fails. Edits start
 * from queued bytes, while event queries go by the files on disk.
 */
#include "FolderCalendarStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <utility>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

#include "CalendarPool.h"
#include "Defaults.h"
#include "DeviceEventExpansion.h"
#include "SystemCalendar.h"
#include "days/FileAccess.h"
#include "days/Uuid.h"
#include "ics/SeriesSplit.h"

namespace daybrook {

namespace {

const QString kGrantKey = QStringLiteral("deviceCalendarAccessGranted");
// The timer starts anew with each change, so a burst ends in one signal: changes at 0, 100 and 200
// ms lead to one at 450 ms.
constexpr int kSettleMilliseconds = 250;
// Bounds the read of a name or colour file, of which the first line alone is used.
constexpr qint64 kMaximumSmallFileBytes = 4096;
// One event with its changed occurrences; anything larger is no event file.
constexpr std::size_t kMaximumEventFileBytes = std::size_t(8) << 20;

// The account is set when the calendar lies one level deeper, inside an account's folder; the
// identifier then holds both names, as in "me/home".
struct CalendarFolder {
    QString path;
    std::string identifier;  // the path below the root
    std::optional<std::string> account;
};

QStringList subfolders(const QDir& folder) {
    QStringList names =
        folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Readable, QDir::Name);
    // Sync tools keep their state in hidden folders; those are no calendars.
    names.removeIf([](const QString& name) { return name.startsWith(QLatin1Char('.')); });
    return names;
}

// Decides between a calendar and an account folder in calendarFolders(). The two cheap name checks
// come first; the search for an event file stops at the first match.
bool looksLikeCalendar(const QDir& folder) {
    if (folder.exists(QStringLiteral("displayname")) || folder.exists(QStringLiteral("color"))) {
        return true;
    }
    // One event file is enough; a calendar may hold thousands.
    return QDirIterator(folder.path(), {QStringLiteral("*.ics")}, QDir::Files).hasNext();
}

// The size and the time of the last change of a file or folder, in one call.
std::pair<qint64, int64_t> fileStamp(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        // No file has a size of -1, so a failed call cannot pass for an empty file. Callers take a
        // time of 0 as unknown and list again.
        return {-1, 0};
    }
    return {static_cast<qint64>(status.st_size),
            static_cast<int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

// The time of the last change of a folder's entries or of its permissions.
int64_t changeStamp(const QString& path) {
    // Uses the status change time, not the modification time that fileStamp() uses: a change of
    // permissions moves the former alone, and permissions decide which folders are listed.
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        return 0;
    }
    return static_cast<int64_t>(status.st_ctim.tv_sec) * 1000000000 + status.st_ctim.tv_nsec;
}

// A folder under the root is an account when it holds folders and nothing that marks it as
// a calendar itself.
std::vector<CalendarFolder> calendarFolders(const QString& root) {
    // Looks two levels deep at most. With "work" holding event files and "me" holding just the
    // folder "home", the result is "work" without an account and "me/home" with the account "me".
    // A folder with no folders in it counts as a calendar even when it is empty, so a newly made
    // one shows up.
    std::vector<CalendarFolder> folders;
    const QDir rootFolder(root);
    for (const QString& name : subfolders(rootFolder)) {
        const QDir folder(rootFolder.filePath(name));
        const QStringList inner = subfolders(folder);
        if (inner.isEmpty() || looksLikeCalendar(folder)) {
            folders.push_back({folder.path(), name.toStdString(), std::nullopt});
            continue;
        }
        for (const QString& calendarName : inner) {
            folders.push_back({folder.filePath(calendarName),
                               (name + QLatin1Char('/') + calendarName).toStdString(),
                               name.toStdString()});
        }
    }
    return folders;
}

// The first line of a small file, trimmed. A file that is missing, unreadable or blank in its
// first line gives none, so that the caller can fall back to something else.
std::optional<QString> smallFileText(const QString& path) {
    QFile file(path);
    // The kind of file is checked before it is opened, since opening a named pipe for reading can
    // block until a writer comes.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QString text = QString::fromUtf8(file.read(kMaximumSmallFileBytes));
    const QString firstLine = text.section(QLatin1Char('\n'), 0, 0).trimmed();
    if (firstLine.isEmpty()) {
        return std::nullopt;
    }
    return firstLine;
}

// Clears ok when the pair is no number but never sets it again, so parseColor() can read several
// pairs and check once at the end.
int hexPair(const QString& text, qsizetype at, bool& ok) {
    bool pairOk = false;
    const int value = text.mid(at, 2).toInt(&pairOk, 16);
    ok = ok && pairOk;
    return value;
}

// "#RRGGBB" or "#RRGGBBAA", as the sync tools write it.
std::optional<DeviceColor> parseColor(const QString& text) {
    // The length is settled here, so that the fixed positions read below lie within the text.
    if (!text.startsWith(QLatin1Char('#')) || (text.size() != 7 && text.size() != 9)) {
        return std::nullopt;
    }
    bool ok = true;
    DeviceColor color;
    // Each pair is scaled from 0–255 to 0–1: "#3366CC" has the pairs 51, 102 and 204, which give
    // 0.2, 0.4 and 0.8.
    color.red = hexPair(text, 1, ok) / 255.0;
    color.green = hexPair(text, 3, ok) / 255.0;
    color.blue = hexPair(text, 5, ok) / 255.0;
    if (text.size() == 9) {
        color.alpha = hexPair(text, 7, ok) / 255.0;
    }
    if (!ok) {
        return std::nullopt;
    }
    return color;
}

// Builds the calendar's description afresh from its folder. A missing or blank "displayname"
// leaves the folder's own name as the title, and a colour that does not parse leaves the calendar
// without one.
DeviceCalendar deviceCalendarOf(const CalendarFolder& folder) {
    const QDir dir(folder.path);
    DeviceCalendar calendar;
    calendar.identifier = folder.identifier;
    calendar.title = smallFileText(dir.filePath(QStringLiteral("displayname")))
                         .value_or(dir.dirName())
                         .toStdString();
    if (const auto colorText = smallFileText(dir.filePath(QStringLiteral("color")))) {
        calendar.color = parseColor(*colorText);
    }
    calendar.sourceTitle = folder.account;
    // The folder's permission counts, not that of the files in it: a commit makes new files in the
    // folder and renames them over the old ones.
    calendar.allowsContentModifications = QFileInfo(folder.path).isWritable();
    calendar.type = folder.account ? DeviceCalendarType::calDAV : DeviceCalendarType::local;
    return calendar;
}

// The root's parent (so a root removed and made again is noticed), the root, the folders below
// it and every calendar folder with its event, name and colour files: a file rewritten where
// it stands leaves its folder unchanged.
QSet<QString> pathsToWatch(const QString& root) {
    QSet<QString> paths;
    const QDir rootFolder(root);
    const QString parent = QFileInfo(root).absolutePath();
    // Added even when the root does not exist, as the parent is then the one place where its
    // creation can be noticed.
    if (QFileInfo(parent).isDir()) {
        paths.insert(parent);
    }
    if (rootFolder.exists()) {
        paths.insert(root);
    }
    for (const QString& name : subfolders(rootFolder)) {
        paths.insert(rootFolder.filePath(name));
    }
    const QStringList calendarFiles{QStringLiteral("*.ics"), QStringLiteral("displayname"),
                                    QStringLiteral("color")};
    for (const CalendarFolder& folder : calendarFolders(root)) {
        const QDir dir(folder.path);
        paths.insert(folder.path);
        for (const QString& name : dir.entryList(calendarFiles, QDir::Files)) {
            paths.insert(dir.filePath(name));
        }
    }
    return paths;
}

// The shell of a new event file, without events. Its lines end in CR LF, as the iCalendar format
// asks.
const std::string kNewFileTemplate =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Daybrook//Daybrook Calendar//EN\r\n"
    "END:VCALENDAR\r\n";

// Reading a file marks it with the application calendar's own properties; a device file
// keeps only those it had.
std::string deviceFileBytes(const EventCalendar& events, std::string_view original) {
    // Encodes the events, then takes out the application's own two lines unless the original had a
    // property of that name. A new file passes an empty original, so it keeps neither line.
    std::string text = events.encoded();
    for (const std::string& line : {std::string("X-DAYBROOK-VERSION:") +
                                        std::to_string(EventCalendar::formatVersion) + "\r\n",
                                    "X-DAYBROOK-ID:" + events.id() + "\r\n"}) {
        // The original is searched for the name without its value, so a property that was there
        // with another value still counts as the file's own.
        const std::string name = line.substr(0, line.find(':'));
        if (original.find(name) != std::string_view::npos) {
            continue;
        }
        if (const std::size_t at = text.find(line); at != std::string::npos) {
            text.erase(at, line.size());
        }
    }
    return text;
}

EventCalendar emptyDeviceFile() {
    // The calendar is moved out before the temporary load that holds it is destroyed at the end of
    // the statement. The result is used unchecked, so the template has to stay one that the reader
    // accepts.
    return std::move(*EventCalendar::read(kNewFileTemplate, "device").calendar());
}

// The only components a file may keep once its last event is gone: its zone definitions.
bool holdsOnlyZones(const EventCalendar& events) {
    // Guards the deletion of a whole file in removeEvent(): a file that still holds a to-do, for
    // example, is rewritten without the event instead. Entries that are not components, such as
    // the file's properties, do not keep it alive.
    return events.items().empty() &&
           std::none_of(events.root().entries.begin(), events.root().entries.end(),
                        [](const ICSEntryRef entry) {
                            const ICSComponent* component = entry.component();
                            return component && component->name != "VTIMEZONE";
                        });
}

QString newEventFileName() {
    return QString::fromStdString(makeUuidUppercase()) + QStringLiteral(".ics");
}

// Writes each new file's bytes beside its target; false (with every temporary gone) when one
// cannot be written.
bool writeTemporaries(std::vector<FolderCalendarStore::CommitStep>& steps) {
    // The first phase of applySteps(): no target is touched yet, so a full disk or a missing
    // permission shows while nothing needs to be put back.
    for (FolderCalendarStore::CommitStep& step : steps) {
        // A step without new bytes is a removal and needs no temporary.
        if (!step.after) {
            continue;
        }
        // The temporary lies in the target's own folder because a rename cannot cross file
        // systems. Its name no longer ends in ".ics", so a listing made meanwhile does not take it
        // for an event file.
        step.temporary =
            step.path + QStringLiteral(".tmp-") + QString::fromStdString(makeUuidLowercase());
        QFile file(step.temporary);
        // NewOnly refuses a name that exists, so no other file is overwritten. The flush hands
        // Qt's buffer to the system, so that a write that fails there is noticed before the
        // rename.
        const bool written =
            file.open(QIODevice::WriteOnly | QIODevice::NewOnly) &&
            file.write(step.after->data(), static_cast<qint64>(step.after->size())) ==
                static_cast<qint64>(step.after->size()) &&
            file.flush();
        file.close();
        if (!written) {
            // Goes over the whole set, since the steps before this one have written their
            // temporaries too. The names are cleared so that applySteps() does not try to remove
            // them again.
            for (FolderCalendarStore::CommitStep& written : steps) {
                if (!written.temporary.isEmpty()) {
                    QFile::remove(written.temporary);
                    written.temporary.clear();
                }
            }
            return false;
        }
    }
    return true;
}

// The path only names the file system: syncfs() writes out all of its pending data, not just that
// of the file opened.
void syncFileSystem(const QString& path) {
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::syncfs(descriptor);
        ::close(descriptor);
    }
}

// A rename lasts only once its folder reached the disk.
void syncFolder(const QString& folder) {
    const int descriptor =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

// Writes the steps' files: every new file's bytes reach the disk before any of them replaces
// a file, with one sync for the whole set instead of one per file. False, with each file put
// back as it was, when one step fails.
bool applySteps(std::vector<FolderCalendarStore::CommitStep>& steps, const QString& root) {
    // Runs in a fixed order: write the temporaries, sync them, rename or remove file by file, then
    // sync the folders. Renaming before the sync could leave, after a power cut, a file whose new
    // name is on disk while its bytes are not.
    bool failed = !writeTemporaries(steps);
    if (!failed) {
        syncFileSystem(root);
    }
    std::size_t applied = 0;
    for (; !failed && applied < steps.size(); ++applied) {
        FolderCalendarStore::CommitStep& step = steps[applied];
        std::error_code error;
        // A rename replaces the target in one go, so a reader sees either the old file or the new
        // one, never half of one.
        failed = step.after ? std::rename(QFile::encodeName(step.temporary).constData(),
                                          QFile::encodeName(step.path).constData()) != 0
                            : !std::filesystem::remove(step.path.toStdString(), error);
        if (!failed) {
            // The temporary has become the target; the cleared name keeps the cleanup below from
            // looking for it.
            step.temporary.clear();
        }
    }
    // After a failure this removes the temporaries that were not renamed; after success there are
    // none left.
    for (const FolderCalendarStore::CommitStep& step : steps) {
        if (!step.temporary.isEmpty()) {
            QFile::remove(step.temporary);
        }
    }
    // The loop above counts the failed step as well. When the third of five steps fails, applied
    // is 3, so the index starts at 2 and steps 1 and 0 are put back; the failed step changed
    // nothing. When the temporaries could not be written, applied is 0 and nothing is put back.
    if (failed) {
        // Put back what the steps before the failure changed, the last first.
        for (std::size_t index = applied == 0 ? 0 : applied - 1; index-- > 0;) {
            const FolderCalendarStore::CommitStep& step = steps[index];
            std::error_code error;
            // A file that existed gets its former bytes again; one that the set created is
            // removed.
            if (step.before) {
                writeFileAtomically(step.path.toStdString(), *step.before);
            } else {
                std::filesystem::remove(step.path.toStdString(), error);
            }
        }
    }
    // Gathered in a set so that a folder with many changed files is synced once. This runs after a
    // failure too, so that the files put back also last.
    QSet<QString> folders;
    for (const FolderCalendarStore::CommitStep& step : steps) {
        folders.insert(QFileInfo(step.path).absolutePath());
    }
    for (const QString& folder : folders) {
        syncFolder(folder);
    }
    return !failed;
}

// A new event's file in the calendar folder: its path and bytes. Gives the event its
// identifiers.
std::pair<QString, std::string> newEventFile(DeviceEvent& event, const QString& folder,
                                             const Calendar& local,
                                             const FormerEvent& former = {}) {
    const Instant at = QDateTime::currentMSecsSinceEpoch();
    // The item is made before the identifiers are set, because the external identifier is the UID
    // the item was given. The item identifier is the calendar's identifier and the file name, with
    // no "#" and UID after it, as the file holds this one event.
    const CalendarItem item = newEventItem(event, former, local, at);
    EventCalendar file = emptyDeviceFile();
    file.upsert(item, at);
    const QString name = newEventFileName();
    event.calendarItemIdentifier = event.calendarIdentifier + "/" + name.toStdString();
    event.calendarItemExternalIdentifier = item.uid();
    event.hasRecurrenceRules = item.isRecurring();
    if (event.hasRecurrenceRules) {
        // The event returned stands for the first occurrence of its series, so a later edit of it
        // can tell which day it means.
        event.occurrenceDate = event.startDate;
        event.seriesStartDate = event.startDate;
    }
    return {QDir(folder).filePath(name), deviceFileBytes(file, "")};
}

}  // namespace

// Every event file under the root, each read on its own. Each worker reads in a copy of the
// local calendar of its own, since one calendar value is not for two threads at once.
struct FolderCalendarStore::FolderReadAhead final : DeviceReadAhead {
    FolderReadAhead(QString root, Calendar local)
        : root(std::move(root)), local(std::move(local)) {}

    // Has to run before read(): it gives files its full size, so each read() fills a slot of its
    // own and the vector does not grow while workers write to it. The index is shared by paths,
    // calendarIdentifiers, itemIdentifiers and files.
    std::size_t list() override {
        for (const CalendarFolder& folder : calendarFolders(root)) {
            const QDir dir(folder.path);
            // Stamped before it is listed, as the store lists a folder: a change meanwhile
            // shows at the store's next query.
            Listing& listing = listings.emplace_back(folder.path, Listing()).second;
            listing.modified = fileStamp(folder.path).second;
            listing.names = dir.entryList({QStringLiteral("*.ics")}, QDir::Files, QDir::Name);
            for (const QString& name : listing.names) {
                paths.push_back(dir.filePath(name));
                calendarIdentifiers.push_back(folder.identifier);
                itemIdentifiers.push_back(folder.identifier + "/" + name.toStdString());
            }
        }
        files.resize(paths.size());
        return paths.size();
    }

    void read(std::size_t index) override {
        // The calendar is borrowed for one file and given back, so that a copy serves many files
        // one after the other.
        Calendar calendar = calendars.take();
        files[index] = readEventFile(paths[index], calendarIdentifiers[index],
                                     itemIdentifiers[index], calendar);
        calendars.giveBack(std::move(calendar));
    }

    // Meant for after the reading: it goes over all the slots, and one that was not filled adds no
    // file's events. Once adopt() has taken the files it finds none.
    std::optional<std::vector<DeviceEvent>> eventsBetween(Instant start, Instant end) override {
        std::vector<DeviceEvent> found;
        for (ReadFile& read : files) {
            read.file.appendEvents(start, end, local, found);
        }
        return found;
    }

    QString root;
    Calendar local;
    // Built from local, so it has to stay declared after it: members are initialised in the order
    // of their declaration.
    CalendarPool calendars{local};
    std::vector<QString> paths;
    std::vector<std::string> calendarIdentifiers;
    std::vector<std::string> itemIdentifiers;
    std::vector<ReadFile> files;
    std::vector<std::pair<QString, Listing>> listings;
};

// The calendar folders as last listed, with the change stamps of the root and of every folder
// whose entries or permissions decide the listing.
struct FolderCalendarStore::FolderListing {
    std::vector<std::pair<QString, int64_t>> stamps;
    std::vector<CalendarFolder> folders;

    bool isCurrent() const {
        // A stamp of 0 means that the path could not be examined. Such a listing is never current,
        // so while the root is missing each query looks again and finds it as soon as it is made.
        return !stamps.empty() && std::all_of(stamps.begin(), stamps.end(), [](const auto& stamp) {
            return stamp.second != 0 && changeStamp(stamp.first) == stamp.second;
        });
    }
};

FolderCalendarStore::FolderCalendarStore(QString root, Defaults& defaults, QObject* parent)
    : DeviceCalendarStore(parent), root_(std::move(root)), defaults_(defaults) {
    debounce_.setSingleShot(true);
    debounce_.setInterval(kSettleMilliseconds);
    connect(&debounce_, &QTimer::timeout, this, &FolderCalendarStore::folderChanged);
    connect(&watcher_, &PathWatcher::directoryChanged, this, [this](const QString& path) {
        // The parent gets a check of its own, as it changes for many reasons that have nothing to
        // do with the root. When the root is "/" it is its own parent, and its changes then count
        // as the root's.
        if (path == QFileInfo(root_).absolutePath() &&
            path != QFileInfo(root_).absoluteFilePath()) {
            parentChanged();
        } else {
            debounce_.start();
        }
    });
    connect(&watcher_, &PathWatcher::fileChanged, &debounce_, qOverload<>(&QTimer::start));
    // Without the grant nothing is watched yet; requestFullAccess() starts the watching once it is
    // given.
    if (authorizationStatus() == DeviceAuthorization::fullAccess) {
        watchFolders();
    }
}

// A folder named in the program's own variable wins. Otherwise the path is "calendars" in the
// user's data folder, by default ~/.local/share/calendars.
QString FolderCalendarStore::defaultRoot() {
    const QString named = qEnvironmentVariable("DAYBROOK_DEVICE_CALENDARS");
    if (!named.isEmpty()) {
        return named;
    }
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    // The XDG base directory rules ask for an absolute path and have a relative one ignored.
    if (dataHome.isEmpty() || QDir::isRelativePath(dataHome)) {
        dataHome = QDir::home().filePath(QStringLiteral(".local/share"));
    }
    return QDir(dataHome).filePath(QStringLiteral("calendars"));
}

// The grant is a setting of the program, not a permission of the system. A refused request stores
// nothing, so the state stays undetermined and the user can be asked again.
DeviceAuthorization FolderCalendarStore::authorizationStatus() const {
    return defaults_.boolValue(kGrantKey) ? DeviceAuthorization::fullAccess
                                          : DeviceAuthorization::notDetermined;
}

void FolderCalendarStore::requestFullAccess(AccessCompletion completion) {
    // Answered from the event loop, as a platform's permission prompt would be.
    QTimer::singleShot(0, this, [this, completion = std::move(completion)] {
        // Checked when the request is answered, not when it is made. The timer is bound to this
        // object: if the store is destroyed first, the completion is not called.
        const bool granted = rootIsUsable();
        if (granted) {
            defaults_.setBool(kGrantKey, true);
            watchFolders();
        }
        completion(granted, std::nullopt);
    });
}

bool FolderCalendarStore::rootIsUsable() const {
    const QFileInfo info(root_);
    // Listing a folder takes the read permission, reaching the files in it the execute permission;
    // both are needed.
    return info.isDir() && info.isReadable() && info.isExecutable();
}

std::vector<DeviceCalendar> FolderCalendarStore::calendars() const {
    if (authorizationStatus() != DeviceAuthorization::fullAccess) {
        return {};
    }
    std::vector<DeviceCalendar> found;
    for (const CalendarFolder& folder : folderListing().folders) {
        found.push_back(deviceCalendarOf(folder));
    }
    return found;
}

std::optional<DeviceCalendar> FolderCalendarStore::calendar(const std::string& identifier) const {
    for (DeviceCalendar& calendar : calendars()) {
        if (calendar.identifier == identifier) {
            return std::move(calendar);
        }
    }
    return std::nullopt;
}

// Goes through the folders, their file names and the cached files, and appends what falls into the
// time asked for. An empty list of calendars means none, not all of them.
std::vector<DeviceEvent> FolderCalendarStore::events(
    Instant start, Instant end, const std::vector<std::string>& calendars) const {
    std::vector<DeviceEvent> found;
    if (authorizationStatus() != DeviceAuthorization::fullAccess || calendars.empty()) {
        return found;
    }
    // Taken once, so that all files of one query are read in the same time zone.
    const Calendar local = currentCalendar();
    QStringList listed;
    QStringList searched;
    for (const CalendarFolder& folder : folderListing().folders) {
        if (std::find(calendars.begin(), calendars.end(), folder.identifier) == calendars.end()) {
            continue;
        }
        // The closing slash keeps "/c/work" from matching files in "/c/workshop" when
        // forgetReadFiles() compares the beginnings of paths.
        searched.append(folder.path + QLatin1Char('/'));
        const QDir dir(folder.path);
        for (const QString& name : eventFileNames(folder.path)) {
            const QString path = dir.filePath(name);
            listed.append(path);
            const std::string itemIdentifier = folder.identifier + "/" + name.toStdString();
            eventFile(path, folder.identifier, itemIdentifier, local)
                .appendEvents(start, end, local, found);
        }
    }
    forgetReadFiles(searched, listed);
    return found;
}

// Returns the cached listing while none of its stamps has moved, and lists anew otherwise. The
// reference stays good until a later call replaces the listing, so don't keep it across calls that
// may list again.
const FolderCalendarStore::FolderListing& FolderCalendarStore::folderListing() const {
    if (folders_ && folders_->isCurrent()) {
        return *folders_;
    }
    auto listing = std::make_shared<FolderListing>();
    const QDir rootFolder(root_);
    // The stamps are taken before the folders are listed. A change in between then leaves an old
    // stamp with a newer listing, which costs one more listing at the next call; the other way
    // round the change would go unnoticed.
    listing->stamps.emplace_back(root_, changeStamp(root_));
    for (const QString& name : subfolders(rootFolder)) {
        const QString path = rootFolder.filePath(name);
        listing->stamps.emplace_back(path, changeStamp(path));
    }
    listing->folders = calendarFolders(root_);
    for (const CalendarFolder& folder : listing->folders) {
        // A calendar without an account lies directly under the root and was stamped in the loop
        // above.
        if (folder.account) {
            listing->stamps.emplace_back(folder.path, changeStamp(folder.path));
        }
    }
    folders_ = std::move(listing);
    return *folders_;
}

void FolderCalendarStore::forgetReadFiles(const QStringList& folders,
                                          const QStringList& listed) const {
    // Drops the cached files that have gone from the folders just searched. Files of calendars
    // outside the query stay cached, because their absence from the list says nothing about them.
    const QSet<QString> kept(listed.begin(), listed.end());
    std::erase_if(readFiles_, [&](const auto& entry) {
        const QString& path = entry.first;
        const bool inFolder =
            std::any_of(folders.begin(), folders.end(), [&](const QString& folder) {
                // With the folder "/c/work/", the path "/c/work/a.ics" leaves "a.ics" and belongs
                // to it; "/c/work/old/a.ics" leaves "old/a.ics" and belongs to another folder.
                return path.startsWith(folder) &&
                       !path.mid(folder.size()).contains(QLatin1Char('/'));
            });
        return inFolder && !kept.contains(path);
    });
}

const QStringList& FolderCalendarStore::eventFileNames(const QString& folder) const {
    // A folder's time of change moves whenever a file is added, removed or renamed in it.
    Listing& listing = listings_[folder];
    const auto [size, modified] = fileStamp(folder);
    // The stamp is taken before the listing, so a file added meanwhile shows at the next query. A
    // time of 0 is no answer from the file system, and the names are then listed each time.
    if (listing.modified != modified || modified == 0) {
        listing.modified = modified;
        listing.names = QDir(folder).entryList({QStringLiteral("*.ics")}, QDir::Files, QDir::Name);
    }
    return listing.names;
}

// Gives the parsed file from the cache or brings it up to date first. A changed size or time calls
// for a new read, bytes kept by commit() are parsed now, and a file parsed under another
// identifier or time zone is read again.
DeviceEventFile& FolderCalendarStore::eventFile(const QString& path,
                                                const std::string& calendarIdentifier,
                                                const std::string& itemIdentifier,
                                                const Calendar& local) const {
    const auto [size, modified] = fileStamp(path);
    ReadFile& read = readFiles_[path];
    if (read.size != size || read.modified != modified) {
        read = readEventFile(path, calendarIdentifier, itemIdentifier, local);
    } else if (read.written) {
        // Bytes larger than a read would take are no event file, as on the disk.
        const std::string bytes = std::move(*read.written);
        // The bytes are given up before the parsing, so they are parsed once and the next query
        // uses the result.
        read.written.reset();
        read.file = bytes.size() <= kMaximumEventFileBytes
                        ? DeviceEventFile::read(bytes, calendarIdentifier, itemIdentifier, local)
                        : DeviceEventFile();
    } else if (!read.file.answersFor(itemIdentifier, local.zone())) {
        read = readEventFile(path, calendarIdentifier, itemIdentifier, local);
    }
    return read.file;
}

FolderCalendarStore::ReadFile FolderCalendarStore::readEventFile(
    const QString& path, const std::string& calendarIdentifier, const std::string& itemIdentifier,
    const Calendar& local) {
    // The file's size and time are taken first: a change while it is read shows at the next
    // query.
    const auto [size, modified] = fileStamp(path);
    // A file that is too large or cannot be read still gets an entry, with its stamp and no
    // events. It is tried again when its stamp changes, not at each query.
    ReadFile read;
    read.size = size;
    read.modified = modified;
    if (const std::optional<std::string> bytes =
            readWholeFile(path.toStdString(), kMaximumEventFileBytes)) {
        read.file = DeviceEventFile::read(*bytes, calendarIdentifier, itemIdentifier, local);
    }
    return read;
}

std::shared_ptr<DeviceReadAhead> FolderCalendarStore::readAhead() const {
    if (authorizationStatus() != DeviceAuthorization::fullAccess) {
        return nullptr;
    }
    // Gets copies of the root and the local calendar, so the reading does not reach into the store
    // while it goes on; adopt() brings the result back.
    return std::make_shared<FolderReadAhead>(root_, currentCalendar());
}

// Takes over the files and listings of a finished read-ahead. Their stamps come with them, so
// eventFile() and eventFileNames() still notice what changed after the reading. A read-ahead of
// another kind of store is ignored.
void FolderCalendarStore::adopt(DeviceReadAhead& read) {
    auto* folderRead = dynamic_cast<FolderReadAhead*>(&read);
    if (!folderRead) {
        return;
    }
    for (std::size_t index = 0; index < folderRead->paths.size(); ++index) {
        // A file read here since is at least as new.
        readFiles_.try_emplace(folderRead->paths[index], std::move(folderRead->files[index]));
    }
    // The store's first query after the hand-over need not list the folders again.
    for (auto& [folder, listing] : folderRead->listings) {
        listings_.try_emplace(folder, std::move(listing));
    }
    // The files and listings have been moved from, so the lists are emptied rather than left with
    // husks.
    folderRead->paths.clear();
    folderRead->files.clear();
    folderRead->listings.clear();
}

void FolderCalendarStore::watchFolders() {
    // Remembered so that parentChanged() can tell the root's coming or going from other changes in
    // the parent.
    rootExisted_ = QFileInfo(root_).isDir();
    watcher_.watchOnly(pathsToWatch(root_));
}

void FolderCalendarStore::parentChanged() {
    // The parent holds more than the root: only the root coming or going matters.
    const bool exists = QFileInfo(root_).isDir();
    if (exists != rootExisted_) {
        debounce_.start();
    }
}

void FolderCalendarStore::folderChanged() {
    // Folders may have come or gone: watch the new set before telling anyone.
    watchFolders();
    Q_EMIT changed();
}

std::optional<DeviceEvent> FolderCalendarStore::event(const std::string& itemIdentifier,
                                                      Instant start) const {
    const std::optional<ItemPlace> found = place(itemIdentifier);
    if (!found || authorizationStatus() != DeviceAuthorization::fullAccess) {
        return std::nullopt;
    }
    const Calendar local = currentCalendar();
    // The file is cached under its own identifier, and the event is then looked up in it by the
    // full one, which may name a UID as well.
    return eventFile(found->path, found->calendarIdentifier, found->fileIdentifier, local)
        .event(itemIdentifier, start, local);
}

std::vector<DeviceEvent> FolderCalendarStore::eventsOfItem(const std::string& itemIdentifier,
                                                           const DayKey& seriesDay) const {
    const std::optional<ItemPlace> found = place(itemIdentifier);
    if (!found || authorizationStatus() != DeviceAuthorization::fullAccess) {
        return {};
    }
    const Calendar local = currentCalendar();
    return eventFile(found->path, found->calendarIdentifier, found->fileIdentifier, local)
        .eventsOfItem(itemIdentifier, seriesDay, local);
}

// Finds the calendar folder and the file that an item identifier names, and the UID when one
// follows. The longest file name is tried first and then shortened at each "#" from the right. For
// "work/a#b.ics#u1" the rest "a#b.ics#u1" is no file, so "a#b.ics" is tried; if that exists, the
// UID is "u1".
std::optional<FolderCalendarStore::ItemPlace> FolderCalendarStore::place(
    const std::string& itemIdentifier) const {
    for (const CalendarFolder& folder : folderListing().folders) {
        const std::string prefix = folder.identifier + "/";
        if (!itemIdentifier.starts_with(prefix)) {
            continue;
        }
        const std::string rest = itemIdentifier.substr(prefix.size());
        const QDir dir(folder.path);
        // A file name may hold "#" itself: the UID follows the one that ends a file's name.
        for (std::size_t end = rest.size(); end != std::string::npos && end > 0;
             end = end == 0 ? std::string::npos : rest.rfind('#', end - 1)) {
            const std::string fileName = rest.substr(0, end);
            // The name comes from an identifier, so it is checked before a path is made from it.
            if (!isPlainFileName(fileName)) {
                continue;
            }
            const QString path = dir.filePath(QString::fromStdString(fileName));
            // A new file that is queued but not yet written counts as present, so an event can be
            // edited again before the commit. A queued removal does not count here;
            // readForWriting() answers for it.
            const bool waiting = waiting_.contains(path) && waiting_.at(path);
            if (!waiting && !QFileInfo(path).isFile()) {
                continue;
            }
            ItemPlace found{folder.path, folder.identifier, path, prefix + fileName, std::nullopt};
            if (end < rest.size()) {
                found.uid = rest.substr(end + 1);
            }
            return found;
        }
    }
    return std::nullopt;
}

// Sets failure just when it returns no folder, with the reason: no access, a calendar that cannot
// be written, or one that is gone.
std::optional<QString> FolderCalendarStore::writableCalendarFolder(
    const std::string& identifier, DeviceStoreFailure& failure) const {
    if (authorizationStatus() != DeviceAuthorization::fullAccess) {
        failure = DeviceStoreError::Kind::noAccess;
        return std::nullopt;
    }
    for (const CalendarFolder& folder : folderListing().folders) {
        if (folder.identifier == identifier) {
            if (!QFileInfo(folder.path).isWritable()) {
                failure = DeviceStoreError::Kind::calendarReadOnly;
                return std::nullopt;
            }
            return folder.path;
        }
    }
    failure = DeviceStoreError::Kind::calendarGone;
    return std::nullopt;
}

// Gives the file's events together with its bytes, which deviceFileBytes() needs later to tell
// which properties the file had of its own.
std::optional<FolderCalendarStore::FileForWriting> FolderCalendarStore::readForWriting(
    const QString& path, DeviceStoreFailure& failure) const {
    std::optional<std::string> bytes;
    if (const auto waiting = waiting_.find(path); waiting != waiting_.end()) {
        // Queued bytes come before those on disk, so two edits made before one commit build on
        // each other instead of the second undoing the first. A queued removal has no bytes and
        // ends below as an event that is gone.
        bytes = waiting->second;
    } else if (QFileInfo(path).isFile()) {
        bytes = readWholeFile(path.toStdString(), kMaximumEventFileBytes);
        if (!bytes) {
            failure = DeviceStoreError::Kind::eventFileUnreadable;
            return std::nullopt;
        }
    }
    if (!bytes) {
        failure = DeviceStoreError::Kind::eventGone;
        return std::nullopt;
    }
    EventCalendarLoad load = EventCalendar::read(*bytes, "device");
    if (!load.calendar()) {
        failure = DeviceStoreError::Kind::eventFileUnreadable;
        return std::nullopt;
    }
    return FileForWriting{std::move(*load.calendar()), std::move(*bytes)};
}

// An event without an item identifier is new and gets a file of its own; any other is changed
// where it stands. Without commit the result waits in memory, and nothing reaches the disk until
// commit() is called.
DeviceStoreFailure FolderCalendarStore::saveEvent(DeviceEvent& event, DeviceSpan span,
                                                  bool commit) {
    DeviceStoreFailure failure;
    const std::optional<QString> folder = writableCalendarFolder(event.calendarIdentifier, failure);
    if (!folder) {
        return failure;
    }
    Changes changes;
    failure = event.calendarItemIdentifier.empty() ? saveNewEvent(event, *folder, changes)
                                                   : saveExistingEvent(event, span, changes);
    if (failure) {
        return failure;
    }
    return queue(std::move(changes), commit);
}

DeviceStoreFailure FolderCalendarStore::saveEventFrom(DeviceEvent& event,
                                                      const std::string& formerText,
                                                      DeviceSpan span, bool commit) {
    DeviceStoreFailure failure;
    const std::optional<QString> folder = writableCalendarFolder(event.calendarIdentifier, failure);
    if (!folder) {
        return failure;
    }
    Changes changes;
    // The event is saved as a new one: without its old identifier it gets a new file and new
    // identifiers. The former occurrence is taken out first, as newEventFile() sets the occurrence
    // date anew for a series.
    event.calendarItemIdentifier.clear();
    const std::optional<Instant> formerOccurrence = std::exchange(event.occurrenceDate, {});
    if ((failure = saveNewEvent(
             event, *folder, changes,
             FormerEvent{&formerText, formerOccurrence, span == DeviceSpan::futureEvents}))) {
        return failure;
    }
    return queue(std::move(changes), commit);
}

std::optional<std::string> FolderCalendarStore::eventText(const std::string& itemIdentifier) const {
    const std::optional<ItemPlace> found = place(itemIdentifier);
    if (!found || authorizationStatus() != DeviceAuthorization::fullAccess) {
        return std::nullopt;
    }
    DeviceStoreFailure failure;
    std::optional<FileForWriting> file = readForWriting(found->path, failure);
    // Without a UID the identifier names the whole file, and its bytes are given back unchanged.
    if (!file || !found->uid) {
        return file ? std::optional<std::string>(std::move(file->original)) : std::nullopt;
    }
    // A file of several events: this event's components alone.
    const CalendarItem* item = file->events.item(*found->uid);
    if (!item) {
        return std::nullopt;
    }
    // The event is put into an empty shell, so the text can be read on its own without the file's
    // other events.
    EventCalendar alone = emptyDeviceFile();
    alone.upsert(*item, QDateTime::currentMSecsSinceEpoch());
    return alone.encoded();
}

DeviceStoreFailure FolderCalendarStore::saveNewEvent(DeviceEvent& event, const QString& folder,
                                                     Changes& changes, const FormerEvent& former) {
    auto [path, bytes] = newEventFile(event, folder, currentCalendar(), former);
    changes[path] = std::move(bytes);
    return std::nullopt;
}

// New event files gathered in memory and written at once: each is a new file, so writing
// them touches no file the store has read.
class FolderCalendarStore::FolderEventWriter final : public DeviceEventWriter {
public:
    FolderEventWriter(QString root, QString folder, Calendar local)
        : root_(std::move(root)), folder_(std::move(folder)), local_(std::move(local)) {}

    // Nothing is written here, but the event already gets its identifiers, which name the file
    // that write() will make.
    void add(DeviceEvent& event) override {
        auto [path, bytes] = newEventFile(event, folder_, local_);
        steps_.push_back(CommitStep{std::move(path), std::nullopt, std::move(bytes), QString()});
    }

    DeviceStoreFailure write(const WriteProgress& progress) override {
        // All the files are written or none: the steps have no former bytes, so after a failure
        // the files already made are removed. The progress is reported as complete in either case;
        // the result tells whether the events were saved.
        const bool written = applySteps(steps_, root_);
        steps_.clear();
        progress(1.0);
        return written ? std::nullopt : DeviceStoreFailure(DeviceStoreError::Kind::notSaved);
    }

private:
    QString root_;
    QString folder_;
    Calendar local_;
    std::vector<CommitStep> steps_;
};

std::unique_ptr<DeviceEventWriter> FolderCalendarStore::newEventWriter(
    const std::string& calendarIdentifier, DeviceStoreFailure& failure) {
    // Access and the folder's permission are checked here, before any event is gathered; the
    // writer works from copies of the root, the folder and the local calendar.
    const std::optional<QString> folder = writableCalendarFolder(calendarIdentifier, failure);
    if (!folder) {
        return nullptr;
    }
    return std::make_unique<FolderEventWriter>(root_, *folder, currentCalendar());
}

DeviceStoreFailure FolderCalendarStore::saveExistingEvent(DeviceEvent& event, DeviceSpan span,
                                                          Changes& changes) {
    const std::optional<ItemPlace> found = place(event.calendarItemIdentifier);
    if (!found) {
        return DeviceStoreError::Kind::eventGone;
    }
    // An event is changed in its own file, so a change of calendar is refused here.
    if (found->calendarIdentifier != event.calendarIdentifier) {
        return DeviceStoreError::Kind::movedToOtherCalendar;
    }
    DeviceStoreFailure failure;
    std::optional<FileForWriting> file = readForWriting(found->path, failure);
    if (!file) {
        return failure;
    }
    EventCalendar& events = file->events;
    // An identifier without a UID stands for the first event in the file.
    const std::string uid =
        found->uid ? *found->uid
                   : (events.items().empty() ? std::string() : events.items().front().uid());
    const CalendarItem* master = events.item(uid);
    if (!master) {
        return DeviceStoreError::Kind::eventGone;
    }
    const Calendar local = currentCalendar();
    const Instant at = QDateTime::currentMSecsSinceEpoch();
    // Without an occurrence date there is no telling which day of the series is meant, and the
    // last branch then edits the event as a whole.
    const bool isSeries = master->isRecurring() && event.occurrenceDate;
    const DayKey day = isSeries ? recurrenceDayOf(*master, *event.occurrenceDate, local) : DayKey();

    if (isSeries && span == DeviceSpan::thisEvent) {
        // The changed occurrence is stored beside the series under its UID and day. The master is
        // copied first, so the series itself keeps its fields.
        CalendarItem single = *master;
        applyEventFields(event, local, single);
        events.updateOccurrence(uid, day, single, at);
        event.isDetached = true;
    } else if (isSeries && master->when().firstDay() < day) {
        // Editing from a later day on splits the series. One that began on 1 June and is edited
        // from 10 June keeps its earlier days in the old file, while the days from the 10th get a
        // new UID and a file of their own. The new part is copied into that file before it is
        // removed here.
        const std::string newUID =
            events.splitSeries(uid, day, editedSeries(event, *master, local), at);
        EventCalendar rest = emptyDeviceFile();
        rest.upsert(*events.item(newUID), at);
        events.remove(newUID);
        const QString name = newEventFileName();
        changes[QDir(found->folder).filePath(name)] = deviceFileBytes(rest, "");
        // The event now belongs to the new file, so its identifiers have to follow, or the next
        // edit would change the earlier days.
        event.calendarItemIdentifier = found->calendarIdentifier + "/" + name.toStdString();
        event.calendarItemExternalIdentifier = newUID;
    } else if (isSeries && master->when().firstDay() == day) {
        // Edited from its first day on, the series has no earlier part to keep, so it is changed
        // in its place, with its file and UID.
        events.upsert(SeriesSplit::editedFrom(*master, day, editedSeries(event, *master, local)),
                      at);
    } else {
        CalendarItem edited = *master;
        applyEventFields(event, local, edited);
        applyEventRules(event, local, edited);
        events.upsert(std::move(edited), at);
    }
    // Also reached after a split: the shortened series and the new file are in the same set of
    // changes, so a commit writes both or neither.
    changes[found->path] = deviceFileBytes(events, file->original);
    return std::nullopt;
}

DeviceStoreFailure FolderCalendarStore::removeEvent(const DeviceEvent& event, DeviceSpan span,
                                                    bool commit) {
    const std::optional<ItemPlace> found = place(event.calendarItemIdentifier);
    if (!found) {
        return DeviceStoreError::Kind::eventGone;
    }
    DeviceStoreFailure failure;
    // The folder itself is not needed, but the check tells a read-only calendar before any work is
    // done.
    if (!writableCalendarFolder(found->calendarIdentifier, failure)) {
        return failure;
    }
    std::optional<FileForWriting> file = readForWriting(found->path, failure);
    if (!file) {
        return failure;
    }
    EventCalendar& events = file->events;
    const std::string uid =
        found->uid ? *found->uid
                   : (events.items().empty() ? std::string() : events.items().front().uid());
    const CalendarItem* master = events.item(uid);
    if (!master) {
        return DeviceStoreError::Kind::eventGone;
    }
    const Calendar local = currentCalendar();
    const Instant at = QDateTime::currentMSecsSinceEpoch();
    if (master->isRecurring() && event.occurrenceDate) {
        const DayKey day = recurrenceDayOf(*master, *event.occurrenceDate, local);
        // One occurrence is taken out of the series. Removing from the first day on leaves
        // nothing, so the whole event goes. From a later day on the series is ended: one that
        // began on 1 June and is removed from 10 June keeps its days before the 10th.
        if (span == DeviceSpan::thisEvent) {
            events.removeOccurrence(uid, day, at);
        } else if (master->when().firstDay() >= day) {
            events.remove(uid);
        } else {
            events.endSeries(uid, day, at);
        }
    } else {
        // An event that does not repeat, or one given without an occurrence date, is removed as a
        // whole.
        events.remove(uid);
    }
    Changes changes;
    if (holdsOnlyZones(events)) {
        // No bytes means that commit() deletes the file.
        changes[found->path] = std::nullopt;
    } else {
        changes[found->path] = deviceFileBytes(events, file->original);
    }
    return queue(std::move(changes), commit);
}

DeviceStoreFailure FolderCalendarStore::queue(Changes changes, bool commitNow) {
    for (auto& [path, bytes] : changes) {
        // Later bytes for a path replace the earlier ones without losing an edit, since
        // readForWriting() started from the bytes that waited here.
        waiting_.insert_or_assign(path, std::move(bytes));
    }
    // Commits all that waits, including changes queued by earlier calls, not just this one.
    return commitNow ? commit() : std::nullopt;
}

DeviceStoreFailure FolderCalendarStore::commit() {
    // The queue is emptied before anything can fail, so a failed commit drops its changes and the
    // next one starts afresh.
    Changes changes = std::move(waiting_);
    waiting_.clear();
    for (const auto& [path, bytes] : changes) {
        // Forgotten whatever the outcome, so the next query does not answer from a parse made
        // before the write.
        readFiles_.erase(path);
    }
    std::vector<CommitStep> steps;
    for (auto& [path, bytes] : changes) {
        CommitStep step{path, std::nullopt, std::move(bytes), QString()};
        if (QFileInfo(path).isFile()) {
            // The former bytes are what a failed set is put back from. If they cannot be read, the
            // commit stops here, before any file has been touched.
            step.before = readWholeFile(path.toStdString());
            if (!step.before) {
                return DeviceStoreError::Kind::notSaved;
            }
        }
        steps.push_back(std::move(step));
    }
    if (!applySteps(steps, root_)) {
        return DeviceStoreError::Kind::notSaved;
    }
    keepWrittenFiles(steps);
    return std::nullopt;
}

// Keeps the bytes just written with the file's new stamp, so that the next query parses them from
// memory in eventFile() instead of reading the file again.
void FolderCalendarStore::keepWrittenFiles(std::vector<CommitStep>& steps) {
    for (CommitStep& step : steps) {
        if (!step.after) {
            continue;
        }
        const auto [size, modified] = fileStamp(step.path);
        // Another program may have changed the file since the rename, or it may be gone; when the
        // size differs, the bytes are not kept and the next query reads the disk.
        if (size == static_cast<qint64>(step.after->size())) {
            readFiles_[step.path] =
                ReadFile{size, modified, DeviceEventFile(), std::move(step.after)};
        }
    }
}

// Dropping the queue is enough, since uncommitted changes have not reached the disk. What was
// committed before stays.
void FolderCalendarStore::rollback() {
    waiting_.clear();
}

std::vector<DeviceStoreNote> FolderCalendarStore::notes() const {
    return desktopNote_ ? std::vector<DeviceStoreNote>{*desktopNote_}
                        : std::vector<DeviceStoreNote>();
}

}  // namespace daybrook
