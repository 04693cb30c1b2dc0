#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QString>
#include <QStringList>

#include "DeviceCalendarStore.h"

namespace daybrook {

// A device store kept in a plugin, loaded the first time the store is asked for more than its
// kind and its access: a program that never reads the store's calendars never loads the plugin
// nor the libraries it links. Until then the access is the one given, as the store would tell
// it. A plugin that cannot be loaded leaves a store with no access, no calendars and a note
// that says why.
class PluginCalendarStore final : public DeviceCalendarStore {
    Q_OBJECT
public:
    PluginCalendarStore(QString pluginPath, DeviceStoreKind kind,
                        DeviceAuthorization accessBeforeLoading, QObject* parent = nullptr);
    ~PluginCalendarStore() override;

    // The plugin of that base name beside the installed program, else in the build tree; empty
    // when it is in neither.
    static QString locate(const QString& baseName);

    bool isLoaded() const { return store_ != nullptr; }

    DeviceAuthorization authorizationStatus() const override;
    void requestFullAccess(AccessCompletion completion) override;
    std::vector<DeviceCalendar> calendars() const override;
    std::optional<DeviceCalendar> calendar(const std::string& identifier) const override;
    std::vector<DeviceEvent> events(Instant start, Instant end,
                                    const std::vector<std::string>& calendars) const override;
    std::shared_ptr<DeviceReadAhead> readAhead() const override;
    void adopt(DeviceReadAhead& read) override;
    std::optional<DeviceEvent> event(const std::string& itemIdentifier,
                                     Instant start) const override;
    std::vector<DeviceEvent> eventsOfItem(const std::string& itemIdentifier,
                                          const DayKey& seriesDay) const override;
    DeviceStoreFailure saveEvent(DeviceEvent& event, DeviceSpan span, bool commit) override;
    DeviceStoreFailure removeEvent(const DeviceEvent& event, DeviceSpan span, bool commit) override;
    std::optional<std::string> eventText(const std::string& itemIdentifier) const override;
    DeviceStoreFailure saveEventFrom(DeviceEvent& event, const std::string& formerText,
                                     DeviceSpan span, bool commit) override;
    DeviceStoreFailure commit() override;
    void rollback() override;
    DeviceStoreKind kind() const override { return kind_; }
    void setInputGoesOnWhileWaiting(bool goesOn) override;
    std::vector<DeviceStoreNote> notes() const override;

private:
    // The plugin's store, loaded on the first call; none when the plugin could not be loaded.
    DeviceCalendarStore* store() const;
    DeviceStoreError unavailable() const;

    QString pluginPath_;
    DeviceStoreKind kind_;
    DeviceAuthorization accessBeforeLoading_;
    mutable std::unique_ptr<DeviceCalendarStore> store_;
    // Why the plugin could not be loaded, once that was tried.
    mutable DeviceStoreFailure failure_;
};

}  // namespace daybrook
