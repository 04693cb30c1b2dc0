#include "events/EventImport.h"

#include <utility>

#include <QThreadPool>
#include <QtConcurrent>

#include "days/FileAccess.h"

namespace daybrook {

namespace {

constexpr int kProgressTickMilliseconds = 100;
// How long the program's end waits for a worker it gave up, which only hands its last calls
// to the service before it ends.
constexpr int kQuitWaitMilliseconds = 1000;
// The share of a reading that goes to the file's bytes; the rest is their parsing.
constexpr double kReadShare = 0.2;

// The workers of the imports: a pool of their own, so that waiting for them waits for
// nothing else.
QThreadPool& importWorkers() {
    static QThreadPool* pool = [] {
        auto* made = new QThreadPool();
        made->setMaxThreadCount(2);
        return made;
    }();
    return *pool;
}

}  // namespace

EventImport::~EventImport() {
    finishForQuit();
}

void EventImport::setPending(std::optional<PendingImport> pending) {
    const bool same = pending ? pending_ && *pending == *pending_ : !pending_;
    if (same) {
        return;
    }
    // A large file's events take a while to free: a worker frees them, not the window.
    if (pending_) {
        importWorkers().start([dropped = std::move(pending_)]() mutable { dropped.reset(); });
    }
    pending_ = pending ? std::make_shared<const PendingImport>(std::move(*pending)) : nullptr;
    Q_EMIT pendingChanged();
}

bool EventImport::prepare(const std::string& fileName, std::string bytes) {
    auto parsed = ICSImport::parseOwned(std::move(bytes));
    if (!parsed) {
        return false;
    }
    setPending(PendingImport{fileName, std::move(*parsed)});
    return true;
}

std::optional<PendingImport> EventImport::read(const std::filesystem::path& file,
                                               std::size_t largest, ImportProgress& progress) {
    std::optional<std::string> bytes = readWholeFile(file, largest);
    if (!bytes || progress.isCancelled()) {
        return std::nullopt;
    }
    progress.setFraction(kReadShare);
    auto parsed = ICSImport::parseOwned(std::move(*bytes));
    if (!parsed) {
        return std::nullopt;
    }
    progress.setFraction(1.0);
    return PendingImport{file.filename().string(), std::move(*parsed)};
}

std::string EventImport::newCalendarName() const {
    return pending_->parsed.calendarName.value_or(calendarNameOfFile(pending_->fileName));
}

EventColor EventImport::newCalendarColor() const {
    return pending_->parsed.color.value_or(EventColor::palette()[5]);
}

EventResult<int> EventImport::into(CalendarStore& store, const std::string& calendarID) {
    EventResult<int> taken = store.import(pending_->parsed.items, calendarID);
    if (taken) {
        setPending(std::nullopt);
    }
    return taken;
}

void EventImport::start(Stage stage, std::function<void(ImportProgress&)> work,
                        std::function<void()> done, std::function<void()> giveUp) {
    // One work at a time: the one before stops, unless it is being written, and then it
    // still ends as it would have.
    if (running_) {
        running_->cancel();
    }
    auto shared = std::make_shared<ImportProgress>();
    running_ = shared;
    auto* watcher = new QFutureWatcher<void>(this);
    const bool usesStores = !giveUp;
    if (giveUp) {
        giveUps_.emplace(shared.get(), std::move(giveUp));
    } else {
        ++*storeWorkers_;
    }
    connect(watcher, &QFutureWatcher<void>::finished, this,
            [this, watcher, shared, done = std::move(done)] {
                watcher->deleteLater();
                giveUps_.erase(shared.get());
                if (shared->isCancelled()) {
                    return;
                }
                if (running_ == shared) {
                    running_.reset();
                    setStage(Stage::idle);
                }
                done();
            });
    watcher->setFuture(QtConcurrent::run(
        &importWorkers(),
        [shared, work = std::move(work), usesStores, storeWorkers = storeWorkers_] {
            work(*shared);
            if (usesStores) {
                --*storeWorkers;
            }
        }));
    if (!ticks_.isActive()) {
        ticks_.setInterval(kProgressTickMilliseconds);
        connect(&ticks_, &QTimer::timeout, this, [this] {
            if (progress() != shownProgress_) {
                shownProgress_ = progress();
                Q_EMIT progressChanged();
            }
        });
        ticks_.start();
    }
    shownProgress_ = 0.0;
    setStage(stage);
    Q_EMIT progressChanged();
}

bool EventImport::cancel() {
    if (!running_ || !running_->cancel()) {
        return false;
    }
    running_.reset();
    setStage(Stage::idle);
    return true;
}

void EventImport::waitForWorkers() {
    importWorkers().waitForDone();
}

void EventImport::finishForQuit() {
    if (running_) {
        running_->cancel();
    }
    for (const auto& [work, giveUp] : giveUps_) {
        giveUp();
    }
    giveUps_.clear();
    importWorkers().waitForDone(kQuitWaitMilliseconds);
    // An import into the program's own calendars ends within its work, and uses the stores.
    while (storeWorkers_->load() > 0) {
        importWorkers().waitForDone(kProgressTickMilliseconds);
    }
}

void EventImport::setStage(Stage stage) {
    if (stage == Stage::idle) {
        ticks_.stop();
        ticks_.disconnect();
    }
    if (stage == stage_) {
        return;
    }
    stage_ = stage;
    Q_EMIT stageChanged();
}

}  // namespace daybrook
