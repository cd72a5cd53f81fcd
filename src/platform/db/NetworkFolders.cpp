#include "platform/db/NetworkFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/vfs.h>

namespace db {

namespace {

FileSystemProbe probe;

// statfs's f_type of the file systems the embedded database is refused on
// (linux/magic.h).
struct NetworkFileSystem {
    long long type;
    const char* shown;
};

constexpr NetworkFileSystem kNetworkFileSystems[] = {
    {0x6969, "a network file system (NFS)"},
    {0x517B, "a network file system (SMB)"},
    {0xFF534D42, "a network file system (SMB/CIFS)"},
    {0xFE534D42, "a network file system (SMB/CIFS)"},
    {0x65735546, "a FUSE mount"},
};

long long statfsType(const QString& path)
{
    struct statfs info {};
    if (statfs(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return static_cast<long long>(info.f_type) & 0xFFFFFFFFLL;
}

// The folder itself, or the nearest folder above it that is there.
QString existingFolder(const QString& folder)
{
    QDir dir(QFileInfo(folder).absoluteFilePath());
    while (!dir.exists() && !dir.isRoot())
        if (!dir.cdUp())
            break;
    return dir.path();
}

} // namespace

FileSystemProbe setFileSystemProbe(FileSystemProbe replacement)
{
    FileSystemProbe previous = std::move(probe);
    probe = std::move(replacement);
    return previous;
}

QString networkFolderRefusal(const QString& folder)
{
    if (folder.isEmpty() || folder == QLatin1String(":memory:"))
        return {};
    const QString path = existingFolder(folder);
    const long long type = probe ? probe(path) : statfsType(path);
    for (const NetworkFileSystem& fs : kNetworkFileSystems) {
        if (fs.type != type)
            continue;
        return QStringLiteral("The hospital database in the folder \"%1\" is on %2. The embedded database serves the "
                              "windows and users of one computer, with its folder on that computer's own disk: over a "
                              "network or a FUSE mount its files are not locked reliably, and two computers saving at "
                              "once could damage them. For several computers, use the hospital's SQL Server "
                              "(Provider=ODBC in the connection string).")
            .arg(QDir::toNativeSeparators(folder), QString::fromLatin1(fs.shown));
    }
    return {};
}

} // namespace db
