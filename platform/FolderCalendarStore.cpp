#include "FolderCalendarStore.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

#include "Defaults.h"
#include "DeviceEventExpansion.h"
#include "FileAccess.h"
#include "SystemCalendar.h"

namespace daybrook {

namespace {

const QString kGrantKey = QStringLiteral("deviceCalendarAccessGranted");
constexpr int kSettleMilliseconds = 250;
constexpr qint64 kMaximumSmallFileBytes = 4096;
// One event with its changed occurrences; anything larger is no event file.
constexpr std::size_t kMaximumEventFileBytes = std::size_t(8) << 20;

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

bool looksLikeCalendar(const QDir& folder) {
    if (folder.exists(QStringLiteral("displayname")) || folder.exists(QStringLiteral("color"))) {
        return true;
    }
    return !folder.entryList({QStringLiteral("*.ics")}, QDir::Files).isEmpty();
}

// A folder under the root is an account when it holds folders and nothing that marks it as
// a calendar itself.
std::vector<CalendarFolder> calendarFolders(const QString& root) {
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

std::optional<QString> smallFileText(const QString& path) {
    QFile file(path);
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

int hexPair(const QString& text, qsizetype at, bool& ok) {
    bool pairOk = false;
    const int value = text.mid(at, 2).toInt(&pairOk, 16);
    ok = ok && pairOk;
    return value;
}

// "#RRGGBB" or "#RRGGBBAA", as the sync tools write it.
std::optional<DeviceColor> parseColor(const QString& text) {
    if (!text.startsWith(QLatin1Char('#')) || (text.size() != 7 && text.size() != 9)) {
        return std::nullopt;
    }
    bool ok = true;
    DeviceColor color;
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

DeviceCalendar describe(const CalendarFolder& folder) {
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
    calendar.allowsContentModifications = QFileInfo(folder.path).isWritable();
    calendar.type = folder.account ? DeviceCalendarType::calDAV : DeviceCalendarType::local;
    return calendar;
}

// The root, the folders below it and every calendar folder with its event, name and colour
// files: a file rewritten where it stands leaves its folder unchanged.
QSet<QString> pathsToWatch(const QString& root) {
    QSet<QString> paths;
    const QDir rootFolder(root);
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

}  // namespace

// Every event file under the root, each read on its own.
struct FolderCalendarStore::FolderReadAhead final : DeviceReadAhead {
    explicit FolderReadAhead(QString root) : root(std::move(root)) {}

    std::size_t list() override {
        for (const CalendarFolder& folder : calendarFolders(root)) {
            const QDir dir(folder.path);
            for (const QString& name : dir.entryList({QStringLiteral("*.ics")},
                                                     QDir::Files | QDir::Readable, QDir::Name)) {
                paths.push_back(dir.filePath(name));
            }
        }
        files.resize(paths.size());
        return paths.size();
    }

    void read(std::size_t index) override { files[index] = readEventFile(paths[index]); }

    QString root;
    std::vector<QString> paths;
    std::vector<ReadFile> files;
};

FolderCalendarStore::FolderCalendarStore(QString root, Defaults& defaults, QObject* parent)
    : DeviceCalendarStore(parent), root_(std::move(root)), defaults_(defaults) {
    debounce_.setSingleShot(true);
    debounce_.setInterval(kSettleMilliseconds);
    connect(&debounce_, &QTimer::timeout, this, &FolderCalendarStore::folderChanged);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, &debounce_,
            qOverload<>(&QTimer::start));
    connect(&watcher_, &QFileSystemWatcher::fileChanged, &debounce_, qOverload<>(&QTimer::start));
    if (authorizationStatus() == DeviceAuthorization::fullAccess) {
        watchFolders();
    }
}

QString FolderCalendarStore::defaultRoot() {
    const QString named = qEnvironmentVariable("DAYBROOK_DEVICE_CALENDARS");
    if (!named.isEmpty()) {
        return named;
    }
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (dataHome.isEmpty() || QDir::isRelativePath(dataHome)) {
        dataHome = QDir::home().filePath(QStringLiteral(".local/share"));
    }
    return QDir(dataHome).filePath(QStringLiteral("calendars"));
}

DeviceAuthorization FolderCalendarStore::authorizationStatus() const {
    return defaults_.boolValue(kGrantKey) ? DeviceAuthorization::fullAccess
                                          : DeviceAuthorization::notDetermined;
}

void FolderCalendarStore::requestFullAccess(AccessCompletion completion) {
    // Answered from the event loop, as a platform's permission prompt would be.
    QTimer::singleShot(0, this, [this, completion = std::move(completion)] {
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
    return info.isDir() && info.isReadable() && info.isExecutable();
}

std::vector<DeviceCalendar> FolderCalendarStore::calendars() const {
    if (authorizationStatus() != DeviceAuthorization::fullAccess) {
        return {};
    }
    std::vector<DeviceCalendar> found;
    for (const CalendarFolder& folder : calendarFolders(root_)) {
        found.push_back(describe(folder));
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

std::vector<DeviceEvent> FolderCalendarStore::events(
    Instant start, Instant end, const std::vector<std::string>& calendars) const {
    std::vector<DeviceEvent> found;
    if (authorizationStatus() != DeviceAuthorization::fullAccess || calendars.empty()) {
        return found;
    }
    const Calendar local = currentCalendar();
    for (const CalendarFolder& folder : calendarFolders(root_)) {
        if (std::find(calendars.begin(), calendars.end(), folder.identifier) == calendars.end()) {
            continue;
        }
        const QDir dir(folder.path);
        const QStringList names =
            dir.entryList({QStringLiteral("*.ics")}, QDir::Files | QDir::Readable, QDir::Name);
        for (const QString& name : names) {
            const QString path = dir.filePath(name);
            const std::optional<EventCalendar>& file = eventFile(path);
            if (!file) {
                continue;
            }
            const std::string itemIdentifier = folder.identifier + "/" + name.toStdString();
            std::vector<DeviceEvent> events =
                expandDeviceEvents(*file, folder.identifier, itemIdentifier, start, end, local);
            std::move(events.begin(), events.end(), std::back_inserter(found));
        }
    }
    return found;
}

const std::optional<EventCalendar>& FolderCalendarStore::eventFile(const QString& path) const {
    const QFileInfo info(path);
    ReadFile& read = readFiles_[path];
    if (read.size != info.size() || read.modified != info.lastModified()) {
        read = readEventFile(path);
    }
    return read.events;
}

FolderCalendarStore::ReadFile FolderCalendarStore::readEventFile(const QString& path) {
    // The file's size and time are taken first: a change while it is read shows at the next
    // query.
    const QFileInfo info(path);
    ReadFile read;
    read.size = info.size();
    read.modified = info.lastModified();
    const std::optional<std::string> bytes =
        readWholeFile(path.toStdString(), kMaximumEventFileBytes);
    if (bytes) {
        EventCalendarLoad load = EventCalendar::read(*bytes, "device");
        if (EventCalendar* calendar = load.calendar()) {
            read.events = std::move(*calendar);
        }
    }
    return read;
}

std::shared_ptr<DeviceReadAhead> FolderCalendarStore::readAhead() const {
    if (authorizationStatus() != DeviceAuthorization::fullAccess) {
        return nullptr;
    }
    return std::make_shared<FolderReadAhead>(root_);
}

void FolderCalendarStore::adopt(DeviceReadAhead& read) {
    auto* folderRead = dynamic_cast<FolderReadAhead*>(&read);
    if (!folderRead) {
        return;
    }
    for (std::size_t index = 0; index < folderRead->paths.size(); ++index) {
        // A file read here since is at least as new.
        readFiles_.try_emplace(folderRead->paths[index], std::move(folderRead->files[index]));
    }
    folderRead->paths.clear();
    folderRead->files.clear();
}

void FolderCalendarStore::watchFolders() {
    const QSet<QString> wanted = pathsToWatch(root_);
    QStringList watched = watcher_.directories();
    watched.append(watcher_.files());
    const QSet<QString> watchedSet(watched.begin(), watched.end());
    QStringList gone;
    for (const QString& path : watched) {
        if (!wanted.contains(path)) {
            gone.append(path);
        }
    }
    if (!gone.isEmpty()) {
        watcher_.removePaths(gone);
    }
    QStringList added;
    for (const QString& path : wanted) {
        if (!watchedSet.contains(path)) {
            added.append(path);
        }
    }
    if (!added.isEmpty()) {
        watcher_.addPaths(added);
    }
}

void FolderCalendarStore::folderChanged() {
    // Folders may have come or gone: watch the new set before telling anyone.
    watchFolders();
    Q_EMIT changed();
}

}  // namespace daybrook
