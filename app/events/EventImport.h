#pragma once

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

#include "events/CalendarImport.h"
#include "events/CalendarStore.h"
#include "events/ImportProgress.h"
#include "ics/EventColor.h"

namespace daybrook {

// A chosen calendar file read and waiting for the user to say where its events go, and
// their import into a calendar of any store; and the one reading or import that runs on a
// worker, with its progress, while the window goes on.
class EventImport : public QObject {
    Q_OBJECT
public:
    enum class Stage { idle, reading, importing };

    using QObject::QObject;
    ~EventImport() override;

    const PendingImport* pending() const { return pending_.get(); }
    // The pending file, shared with a worker that imports it.
    std::shared_ptr<const PendingImport> sharedPending() const { return pending_; }
    void setPending(std::optional<PendingImport> pending);

    // Parses a chosen file's bytes into the pending import, which keeps them as its text;
    // false when they do not read as a calendar.
    bool prepare(const std::string& fileName, std::string bytes);
    // Reads and parses a chosen file of at most `largest` bytes; none when it cannot be read
    // or does not read as a calendar.
    static std::optional<PendingImport> read(const std::filesystem::path& file, std::size_t largest,
                                             ImportProgress& progress);

    // The name and colour of a new calendar made for the pending file.
    std::string newCalendarName() const;
    EventColor newCalendarColor() const;

    // Adds the pending events to the store's calendar and lets them go; gives how many were
    // taken.
    EventResult<int> into(CalendarStore& store, const std::string& calendarID);

    // Runs the work on a worker and then `done` here, unless the user stopped it first; the
    // work before stops. A stopped work's worker finishes on its own; its result is dropped.
    // A work that uses none of the stores may give `giveUp`, which makes it stop waiting on
    // a service: at the program's end it is given up and waited for a moment only.
    void start(Stage stage, std::function<void(ImportProgress&)> work, std::function<void()> done,
               std::function<void()> giveUp = {});
    // True when the running work stops without having written anything.
    bool cancel();
    Stage stage() const { return stage_; }
    // How far the running work is, from 0 to 1.
    double progress() const { return running_ ? running_->fraction() : 0.0; }
    // Waits for every worker, also those stopped: they use the stores.
    void waitForWorkers();
    // For the program's end: stops the running work, gives up those that can be, and waits
    // for the workers that use the stores; a worker given up is waited for a moment at most.
    void finishForQuit();

Q_SIGNALS:
    void pendingChanged();
    void stageChanged();
    void progressChanged();

private:
    void setStage(Stage stage);

    std::shared_ptr<const PendingImport> pending_;
    Stage stage_ = Stage::idle;
    std::shared_ptr<ImportProgress> running_;
    // How to give up each started work that can be, until its worker ends.
    std::map<const ImportProgress*, std::function<void()>> giveUps_;
    // How many workers that use the stores are running; counted down by the workers.
    std::shared_ptr<std::atomic<int>> storeWorkers_ = std::make_shared<std::atomic<int>>(0);
    QTimer ticks_;
    double shownProgress_ = 0.0;
};

}  // namespace daybrook
