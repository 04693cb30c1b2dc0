#pragma once

#include <cstdint>

#include <QStringList>

namespace daybrook::exercise {

class ActionList;

// Opens the main window on the sample data and performs a seeded run of random actions, checking
// after each one that no warning was printed and that the model holds together, and every
// `kSavedDataInterval` actions that the data folder reads and holds what was saved. The same
// seed performs the same actions; more actions extend the same run.
class WindowExerciser {
public:
    static constexpr int kSavedDataInterval = 500;

    struct Options {
        int actions = 0;
        uint64_t seed = 0;
        // Stop early, passing, once this much time went by; 0 for no limit.
        int seconds = 0;
        // Prints every action as it is performed.
        bool verbose = false;
        // Where a failing run writes its whole list of actions.
        QString reportFolder;
    };

    explicit WindowExerciser(Options options) : options_(options) {}

    // 0 when every action passed its checks.
    int run();

private:
    int fail(const QStringList& faults, const ActionList& list) const;

    Options options_;
};

}  // namespace daybrook::exercise
