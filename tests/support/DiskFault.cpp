#include "DiskFault.h"

#include <dlfcn.h>

#include <atomic>
#include <cerrno>

namespace {

std::atomic<int> faultNumber{0};

using Fsync = int (*)(int);

Fsync systemFsync() {
    static const auto found = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
    return found;
}

}  // namespace

// Defined in the test program, this takes the place of the C library's for every caller in it.
extern "C" int fsync(int descriptor) {
    if (const int error = faultNumber.load(); error != 0) {
        errno = error;
        return -1;
    }
    return systemFsync()(descriptor);
}

namespace daybrook::faults {

DiskFault::DiskFault(int errorNumber) {
    faultNumber.store(errorNumber);
}

DiskFault::~DiskFault() {
    faultNumber.store(0);
}

}  // namespace daybrook::faults
