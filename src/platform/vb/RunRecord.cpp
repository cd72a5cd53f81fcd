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

QString readAll(int fd)
{
    QByteArray text;
    char chunk[512];
    ::lseek(fd, 0, SEEK_SET);
    for (ssize_t n; (n = ::read(fd, chunk, sizeof chunk)) > 0 && text.size() < 64 * 1024;)
        text.append(chunk, n);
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

} // namespace

RunRecord beginRun(const QString& folder)
{
    RunRecord record;
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(QStringLiteral("tolbrane.run")));
    const int fd = ::open(path.constData(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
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
    const QString begun = QStringLiteral("started %1 process %2\n")
                              .arg(QDateTime::currentDateTime().toOffsetFromUtc(QDateTime::currentDateTime().offsetFromUtc())
                                       .toString(Qt::ISODate))
                              .arg(::getpid());
    const QByteArray text = begun.toUtf8();
    if (::ftruncate(fd, 0) != 0 || ::write(fd, text.constData(), size_t(text.size())) != text.size()) {
        record.error = QString::fromLocal8Bit(std::strerror(errno));
        ::close(fd);
        return record;
    }
    record.fd = fd;
    return record;
}

void endRun(RunRecord& record)
{
    if (record.fd < 0)
        return;
    // Left as it was, it says at the next start that this run ended
    // abnormally, rather than nothing.
    const int emptied = ::ftruncate(record.fd, 0);
    Q_UNUSED(emptied);
    ::close(record.fd);
    record.fd = -1;
}

} // namespace vb
