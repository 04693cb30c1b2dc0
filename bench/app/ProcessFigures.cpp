/*
 * Takes figures about the running process from the system clock and from /proc, and turns named
 * figures into a text line that another process can read back. A /proc file that can't be opened
 * gives -1 rather than zero.
 */
#include "ProcessFigures.h"

#include <ctime>

#include <QFile>
#include <QSet>

namespace daybrook::bench {

long long monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Widened before multiplying, so the product is computed in 64 bits.
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

long residentKibibytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            // For "VmRSS:   5120 kB" this drops the label, trims to "5120 kB" and gives 5120.
            return line.mid(6).trimmed().split(' ').constFirst().toLong();
        }
    }
    return -1;
}

long long mappedLibraries() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) {
        return -1;
    }
    QSet<QByteArray> libraries;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const qsizetype path = line.indexOf('/');
        if (path >= 0 && line.indexOf(".so", path) >= 0) {
            // A library is mapped in several segments, one line each; keying the set by path
            // counts it once.
            libraries.insert(line.mid(path));
        }
    }
    return libraries.size();
}

// Names must hold no space or '=', as parsing splits on both.
QByteArray figuresLine(const QMap<QByteArray, long long>& figures) {
    QByteArrayList pairs;
    for (auto figure = figures.cbegin(); figure != figures.cend(); ++figure) {
        pairs.append(figure.key() + '=' + QByteArray::number(figure.value()));
    }
    return pairs.join(' ') + '\n';
}

QMap<QByteArray, long long> parseFiguresLine(const QByteArray& line) {
    QMap<QByteArray, long long> figures;
    for (const QByteArray& pair : line.trimmed().split(' ')) {
        const qsizetype equals = pair.indexOf('=');
        bool ok = false;
        const long long value = pair.mid(equals + 1).toLongLong(&ok);
        // Skips pairs with no '=', an empty name or a non-numeric value; a repeated name keeps its
        // last value.
        if (equals > 0 && ok) {
            figures.insert(pair.left(equals), value);
        }
    }
    return figures;
}

}  // namespace daybrook::bench
