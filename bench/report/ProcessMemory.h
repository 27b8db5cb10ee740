// Memory of the running process, for the benchmarks that run each case in a process of its own.
#pragma once

#include <sys/resource.h>

#include <QFile>
#include <QString>

namespace vorka::bench {

// The most this process has held in memory so far (resident set), in kB.
inline long peakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// What this process holds in memory now (resident set), in kB; 0 where /proc is not there.
inline long residentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

}  // namespace vorka::bench
