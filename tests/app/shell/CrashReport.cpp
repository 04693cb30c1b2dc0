/*
 * Prints the last actions of a run when the process dies. arm writes the header and installs the
 * handlers before the run; note and underway then format each action into a fixed ring of lines,
 * so that the handler has only finished bytes to write out. The ring, its counter and the header
 * are plain globals because a signal handler gets no object to work on.
 */
#include "CrashReport.h"

#include <array>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace daybrook::exercise {

namespace {

constexpr std::size_t kKept = 200;
constexpr std::size_t kLineBytes = 240;
constexpr std::array<int, 5> kSignals{SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

std::array<std::array<char, kLineBytes>, kKept> lines{};
std::size_t noted = 0;
int lastNumber = 0;
char header[160] = {};
// The handlers found by arm, at the same index as their signal in kSignals.
std::array<struct sigaction, kSignals.size()> previous{};

void writeText(const char* text) {
    const ssize_t written = ::write(STDERR_FILENO, text, std::strlen(text));
    (void)written;
}

void printReport() {
    writeText(header);
    // After 205 notes this starts at 5 and prints up to 204, oldest first; note 200 has taken the
    // slot of note 0.
    const std::size_t first = noted > kKept ? noted - kKept : 0;
    for (std::size_t index = first; index < noted; ++index) {
        writeText(lines[index % kKept].data());
    }
}

void onSignal(int signal, siginfo_t* info, void* context) {
    printReport();
    for (std::size_t index = 0; index < kSignals.size(); ++index) {
        if (kSignals[index] != signal) {
            continue;
        }
        // The earlier handler is put back first, so that the raise below ends there and not here
        // again. One that takes siginfo is called directly, because a raised signal would lose the
        // details of the original fault.
        sigaction(signal, &previous[index], nullptr);
        if ((previous[index].sa_flags & SA_SIGINFO) && previous[index].sa_sigaction) {
            previous[index].sa_sigaction(signal, info, context);
            return;
        }
    }
    std::raise(signal);
}

}  // namespace

void CrashReport::arm(uint64_t seed, int actions) {
    std::snprintf(header, sizeof header,
                  "\nexerciser: the run of seed %llu (%d actions) died; its last actions:\n",
                  static_cast<unsigned long long>(seed), actions);
    for (std::size_t index = 0; index < kSignals.size(); ++index) {
        struct sigaction action {};
        action.sa_sigaction = &onSignal;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        sigaction(kSignals[index], &action, &previous[index]);
    }
#if defined(__SANITIZE_ADDRESS__)
    // A sanitizer may end the process after its report without any of the signals above.
    __sanitizer_set_death_callback(&printReport);
#endif
}

void CrashReport::underway(const QString& description) {
    // Carries the number of the last noted action, since the one under way has none yet.
    note(lastNumber, QStringLiteral("(under way) ") + description);
}

void CrashReport::note(int number, const QString& description) {
    lastNumber = number;
    std::array<char, kLineBytes>& line = lines[noted % kKept];
    // The 16 bytes held back leave room for the number, the dot and space, the line break and the
    // closing zero.
    std::snprintf(line.data(), line.size(), "%d. %s\n", number,
                  description.toUtf8().left(kLineBytes - 16).constData());
    ++noted;
}

}  // namespace daybrook::exercise
