#pragma once
// The process's resident memory, as the benchmarks of memory read it.
#include <QByteArray>
#include <QFile>
#include <QList>

namespace bench {

// VmRSS of /proc/self/status, in KiB; 0 where it cannot be read.
inline long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

} // namespace bench
