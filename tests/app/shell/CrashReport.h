#pragma once

#include <cstdint>

#include <QString>

namespace daybrook::exercise {

// What a run that dies says on its way out (a crash, an abort, a sanitizer's report): its seed
// and the actions that led there. The last actions are kept in fixed memory so that a signal
// handler can print them.
class CrashReport {
public:
    static void arm(uint64_t seed, int actions);
    static void note(int number, const QString& description);
    // What the action under way is about to do, noted before it does it.
    static void underway(const QString& description);
};

}  // namespace daybrook::exercise
