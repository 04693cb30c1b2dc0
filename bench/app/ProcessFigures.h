#pragma once

#include <QByteArray>
#include <QMap>

namespace daybrook::bench {

// The monotonic clock in nanoseconds: the same in every process, so that one process can time
// another from the moment it started it.
long long monotonicNanoseconds();
// VmRSS of this process in KiB, or -1.
long residentKibibytes();
// The shared libraries this process maps, or -1.
long long mappedLibraries();

// A process's figures as one line of "name=value" pairs, and back.
QByteArray figuresLine(const QMap<QByteArray, long long>& figures);
QMap<QByteArray, long long> parseFiguresLine(const QByteArray& line);

}  // namespace daybrook::bench
