/*
 * Stands in for a calendar store that lives in a plugin, and forwards calls to it. Most calls go
 * through store(), which tries the load once and records the outcome in store_ or failure_. After
 * a failed load, reads give empty results, writes return the recorded failure, and notes() reports
 * it. Asking for the access or changing the input setting does not cause a load.
 */
#include "PluginCalendarStore.h"

#include <utility>

#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>
#include <QTimer>

#include "DeviceStoreFactory.h"

namespace daybrook {

namespace {

// The folder of the running program, whatever started it.
QString programFolder() {
    // On Linux this link leads to the running executable: /usr/bin/app gives /usr/bin, whatever
    // the working directory.
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).path();
}

}  // namespace

PluginCalendarStore::PluginCalendarStore(QString pluginPath, DeviceStoreKind kind,
                                         DeviceAuthorization accessBeforeLoading, QObject* parent)
    : DeviceCalendarStore(parent),
      pluginPath_(std::move(pluginPath)),
      kind_(kind),
      accessBeforeLoading_(accessBeforeLoading) {}

// The plugin's store goes first, while its code is still there; the plugin is never unloaded.
PluginCalendarStore::~PluginCalendarStore() = default;

QString PluginCalendarStore::locate(const QString& baseName) {
    const QString fileName = baseName + QStringLiteral(".so");
    // In order of preference: a plugin installed with the program wins over one in the build tree.
    const QStringList folders = {
        QDir(programFolder()).filePath(QStringLiteral(DAYBROOK_PLUGIN_FOLDER_FROM_PROGRAM)),
        QStringLiteral(DAYBROOK_BUILD_PLUGIN_FOLDER)};
    for (const QString& folder : folders) {
        const QFileInfo plugin(QDir(folder).filePath(fileName));
        if (plugin.isFile()) {
            // Resolves symbolic links, so the path names the real file.
            return plugin.canonicalFilePath();
        }
    }
    return {};
}

DeviceCalendarStore* PluginCalendarStore::store() const {
    // Either outcome is final: a failed load is not tried again, and store_ is then null. Both
    // members are mutable because const reads may be the first to load.
    if (store_ || failure_) {
        return store_.get();
    }
    // An empty path is what locate() gives when it finds no file.
    if (pluginPath_.isEmpty()) {
        failure_ = DeviceStoreError::Kind::pluginMissing;
        return nullptr;
    }
    QPluginLoader loader(pluginPath_);
    // The service's libraries keep threads of their own: their code must stay.
    loader.setLoadHints(QLibrary::PreventUnloadHint);
    // The cast gives null both when the plugin did not load and when its root object is not a
    // store factory, so one test covers the two.
    auto* factory = qobject_cast<DeviceStoreFactory*>(loader.instance());
    if (!factory) {
        failure_ = DeviceStoreError(DeviceStoreError::Kind::pluginUnloadable, loader.errorString());
        return nullptr;
    }
    store_ = factory->makeStore();
    // Passes on a setting made before the load, which until now was held by the base class alone.
    store_->setInputGoesOnWhileWaiting(inputGoesOnWhileWaiting());
    // Its changes are already told from the event loop.
    connect(store_.get(), &DeviceCalendarStore::changed, this, &DeviceCalendarStore::changed);
    return store_.get();
}

DeviceStoreError PluginCalendarStore::unavailable() const {
    // Callers come here after store() has returned null, when failure_ is set; the fallback covers
    // a call before any attempt.
    return failure_.value_or(DeviceStoreError::Kind::pluginMissing);
}

// Reads store_ directly, so asking loads nothing. The answer moves from the access given at
// construction to the plugin store's own, or to restricted after a failed load.
DeviceAuthorization PluginCalendarStore::authorizationStatus() const {
    if (store_) {
        return store_->authorizationStatus();
    }
    return failure_ ? DeviceAuthorization::restricted : accessBeforeLoading_;
}

void PluginCalendarStore::requestFullAccess(AccessCompletion completion) {
    if (DeviceCalendarStore* loaded = store()) {
        loaded->requestFullAccess(std::move(completion));
        return;
    }
    // Answers from the event loop, after this call has returned. With this object as the timer's
    // context, the completion is dropped if the store is destroyed first.
    QTimer::singleShot(
        0, this, [this, completion = std::move(completion)] { completion(false, unavailable()); });
}

std::vector<DeviceCalendar> PluginCalendarStore::calendars() const {
    const DeviceCalendarStore* loaded = store();
    // An empty list can also mean that the plugin failed to load; notes() tells the two apart.
    return loaded ? loaded->calendars() : std::vector<DeviceCalendar>();
}

std::optional<DeviceCalendar> PluginCalendarStore::calendar(const std::string& identifier) const {
    const DeviceCalendarStore* loaded = store();
    return loaded ? loaded->calendar(identifier) : std::nullopt;
}

std::vector<DeviceEvent> PluginCalendarStore::events(
    Instant start, Instant end, const std::vector<std::string>& calendars) const {
    const DeviceCalendarStore* loaded = store();
    return loaded ? loaded->events(start, end, calendars) : std::vector<DeviceEvent>();
}

std::shared_ptr<DeviceReadAhead> PluginCalendarStore::readAhead() const {
    const DeviceCalendarStore* loaded = store();
    // Null when there is no plugin store, so callers must test it.
    return loaded ? loaded->readAhead() : nullptr;
}

void PluginCalendarStore::adopt(DeviceReadAhead& read) {
    if (DeviceCalendarStore* loaded = store()) {
        loaded->adopt(read);
    }
}

std::optional<DeviceEvent> PluginCalendarStore::event(const std::string& itemIdentifier,
                                                      Instant start) const {
    const DeviceCalendarStore* loaded = store();
    return loaded ? loaded->event(itemIdentifier, start) : std::nullopt;
}

std::vector<DeviceEvent> PluginCalendarStore::eventsOfItem(const std::string& itemIdentifier,
                                                           const DayKey& seriesDay) const {
    const DeviceCalendarStore* loaded = store();
    return loaded ? loaded->eventsOfItem(itemIdentifier, seriesDay) : std::vector<DeviceEvent>();
}

DeviceStoreFailure PluginCalendarStore::saveEvent(DeviceEvent& event, DeviceSpan span,
                                                  bool commit) {
    DeviceCalendarStore* loaded = store();
    // When the load failed, the event is left untouched and the reason comes back as the result of
    // the save.
    return loaded ? loaded->saveEvent(event, span, commit) : unavailable();
}

std::optional<std::string> PluginCalendarStore::eventText(const std::string& itemIdentifier) const {
    const DeviceCalendarStore* loaded = store();
    return loaded ? loaded->eventText(itemIdentifier) : std::nullopt;
}

DeviceStoreFailure PluginCalendarStore::saveEventFrom(DeviceEvent& event,
                                                      const std::string& formerText,
                                                      DeviceSpan span, bool commit) {
    DeviceCalendarStore* loaded = store();
    return loaded ? loaded->saveEventFrom(event, formerText, span, commit) : unavailable();
}

DeviceStoreFailure PluginCalendarStore::removeEvent(const DeviceEvent& event, DeviceSpan span,
                                                    bool commit) {
    DeviceCalendarStore* loaded = store();
    return loaded ? loaded->removeEvent(event, span, commit) : unavailable();
}

DeviceStoreFailure PluginCalendarStore::commit() {
    DeviceCalendarStore* loaded = store();
    return loaded ? loaded->commit() : unavailable();
}

void PluginCalendarStore::rollback() {
    // Has no result to carry a failure, so without a plugin store it does nothing.
    if (DeviceCalendarStore* loaded = store()) {
        loaded->rollback();
    }
}

void PluginCalendarStore::setInputGoesOnWhileWaiting(bool goesOn) {
    // The base class keeps the value for store() to hand over at load time; a store already loaded
    // is told directly below.
    DeviceCalendarStore::setInputGoesOnWhileWaiting(goesOn);
    if (store_) {
        store_->setInputGoesOnWhileWaiting(goesOn);
    }
}

std::vector<DeviceStoreNote> PluginCalendarStore::notes() const {
    if (const DeviceCalendarStore* loaded = store()) {
        return loaded->notes();
    }
    // A single note carries the load failure, the one place where the otherwise empty reads are
    // explained.
    return {DeviceStoreNote{DeviceStoreNote::Kind::storeUnavailable, unavailable(), {}, 0}};
}

}  // namespace daybrook
