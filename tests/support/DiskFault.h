#pragma once

namespace daybrook::faults {

// While one lives, every flush of a written file to the disk fails with the error number, as
// a full disk fails the flush that would place the bytes. The program's own calls reach the
// fault: the test programs that link this replace the system's `fsync` with one that passes
// every call on while no fault lives.
class DiskFault {
public:
    explicit DiskFault(int errorNumber);
    ~DiskFault();
    DiskFault(const DiskFault&) = delete;
    DiskFault& operator=(const DiskFault&) = delete;
};

}  // namespace daybrook::faults
