#pragma once

#include <atomic>

namespace daybrook {

// What the window's thread and an import's worker share: how far the work is, and whether
// the user stopped it. A stop is taken only before anything is written: once the worker has
// begun to write, the import completes.
class ImportProgress {
public:
    // From 0 to 1.
    double fraction() const { return permille_.load() / 1000.0; }
    void setFraction(double fraction) {
        permille_.store(static_cast<int>(fraction * 1000.0 + 0.5));
    }

    // True when the work stops without writing anything; false once it has begun to write.
    bool cancel() {
        Stage expected = Stage::working;
        return stage_.compare_exchange_strong(expected, Stage::cancelled) ||
               expected == Stage::cancelled;
    }
    bool isCancelled() const { return stage_.load() == Stage::cancelled; }
    // True when the worker may write; false when the user stopped the work first.
    bool beginWriting() {
        Stage expected = Stage::working;
        return stage_.compare_exchange_strong(expected, Stage::writing);
    }

private:
    enum class Stage { working, cancelled, writing };

    std::atomic<int> permille_{0};
    std::atomic<Stage> stage_{Stage::working};
};

}  // namespace daybrook
