#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <QString>

#include "DeviceCalendarStore.h"
#include "days/Calendar.h"

typedef struct _ECalClient ECalClient;
typedef struct _GCancellable GCancellable;

namespace daybrook {

class EdsServiceThread;

// New events written into one of the calendar service's calendars from an import's worker.
// The events are made on the worker; the writing goes to the store's service thread a batch
// at a time, so that no call holds that thread long and the window's own calls get their
// turn between batches. The worker waits for each batch within a time; when one fails or
// the service does not answer, every event this writer created is removed again by its UID,
// so the calendar is left as it was.
class EdsEventWriter final : public DeviceEventWriter {
public:
    // Opens the calendar's client; called on the service thread alone, none when it can't.
    using ClientOpener = std::function<ECalClient*()>;

    struct Timing {
        std::size_t batchSize = 200;
        // How long the worker waits for one batch, and for the removal after a failure.
        std::chrono::milliseconds batchWait{10000};
        std::chrono::milliseconds removalWait{10000};
    };

    // `writing` is held until the writing ends, so that the store knows of it.
    EdsEventWriter(std::shared_ptr<EdsServiceThread> thread, ClientOpener openClient,
                   std::string calendarIdentifier, Calendar local, Timing timing,
                   std::shared_ptr<const bool> writing);
    ~EdsEventWriter() override;

    void add(DeviceEvent& event) override;
    DeviceStoreFailure write(const WriteProgress& progress) override;
    // The service takes far longer to store an event than the worker to make it.
    double writingShare() const override { return 0.8; }
    void giveUp() override;

private:
    // A job's end on the service thread: whether it ended within the time, whether it did
    // what it was for, and the service's words when not.
    struct Outcome {
        bool ended = false;
        bool succeeded = false;
        QString message;
    };
    using Job = std::function<bool(ECalClient*, GCancellable*, QString& message)>;

    DeviceStoreFailure writeBatch(std::size_t begin, std::size_t end);
    // Removes every event sent so far, whether or not the service confirmed it; false when
    // the service did not answer in time.
    bool removeSent(std::size_t sent);
    struct Pending;
    std::shared_ptr<Pending> post(Job job);
    // The job's outcome once it ends, or as it stands at the deadline or when the writer is
    // given up; a late job has its calls cancelled when asked.
    Outcome wait(const std::shared_ptr<Pending>& pending,
                 std::chrono::steady_clock::time_point deadline, bool cancelLate);
    // Runs the job on the service thread and waits for it within the time; a job that does
    // not end in time has its calls cancelled.
    Outcome runOnService(Job job, std::chrono::milliseconds within);

    std::shared_ptr<EdsServiceThread> thread_;
    ClientOpener openClient_;
    std::string calendarIdentifier_;
    Calendar local_;
    Timing timing_;
    std::shared_ptr<const bool> writing_;
    std::vector<std::string> uids_;
    std::vector<std::string> components_;       // each event's VEVENT, in the order added
    std::map<std::string, std::string> zones_;  // each zone's definition by its TZID
    std::atomic<bool> givenUp_{false};
    // The job the worker waits for, so that giving up wakes it.
    std::mutex waitingMutex_;
    std::shared_ptr<Pending> waiting_;
};

}  // namespace daybrook
