#include "platform/vb/RunRecord.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace vb {

namespace {

// The record's room: the start's line, then the signal's.
constexpr qint64 kRoom = 512;
constexpr qint64 kSignalAt = 256;

QString readAll(int fd)
{
    QByteArray text;
    char chunk[512];
    for (ssize_t n; (n = ::pread(fd, chunk, sizeof chunk, off_t(text.size()))) > 0 && text.size() < 64 * 1024;)
        text.append(chunk, n);
    // The room's blanks are no words.
    text.replace('\0', QByteArray());
    return QString::fromUtf8(text);
}

std::optional<AbnormalEnd> endOf(const QString& record)
{
    if (record.trimmed().isEmpty())
        return std::nullopt;
    AbnormalEnd end;
    static const QRegularExpression started(QStringLiteral("^started (\\S+) process (\\d+)$"),
                                            QRegularExpression::MultilineOption);
    if (const QRegularExpressionMatch m = started.match(record); m.hasMatch()) {
        end.started = QDateTime::fromString(m.captured(1), Qt::ISODate);
        end.process = m.captured(2).toLongLong();
    }
    static const QRegularExpression signal(QStringLiteral("^signal (\\d+)$"), QRegularExpression::MultilineOption);
    if (const QRegularExpressionMatch m = signal.match(record); m.hasMatch())
        end.signal = m.captured(1).toInt();
    return end;
}

// Writes the whole room at its start; false when the disk did not take it.
bool writeRoom(int fd, const QByteArray& room)
{
    qint64 done = 0;
    while (done < room.size()) {
        const ssize_t n = ::pwrite(fd, room.constData() + done, size_t(room.size() - done), off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        done += n;
    }
    return true;
}

} // namespace

RunRecord beginRun(const QString& folder)
{
    RunRecord record;
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(QStringLiteral("tolbrane.run")));
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        record.error = QString::fromLocal8Bit(std::strerror(errno));
        return record;
    }
    // Held by another run of the program: that run is alive, not ended.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return record;
    }
    record.before = endOf(readAll(fd));
    const QDateTime now = QDateTime::currentDateTime();
    QByteArray room = QStringLiteral("started %1 process %2\n")
                          .arg(now.toOffsetFromUtc(now.offsetFromUtc()).toString(Qt::ISODate))
                          .arg(::getpid())
                          .toUtf8()
                          .left(kSignalAt);
    room.append(QByteArray(kRoom - room.size(), '\0'));
    if (!writeRoom(fd, room)) {
        record.error = QString::fromLocal8Bit(std::strerror(errno));
        ::close(fd);
        return record;
    }
    record.fd = fd;
    record.signalAt = kSignalAt;
    return record;
}

void endRun(RunRecord& record)
{
    if (record.fd < 0)
        return;
    // Blanked in place, its room kept for the next run. Left as it was, it
    // says at the next start that this run ended abnormally, rather than
    // nothing.
    writeRoom(record.fd, QByteArray(kRoom, '\0'));
    ::close(record.fd);
    record.fd = -1;
}

} // namespace vb
