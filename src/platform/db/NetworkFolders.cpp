#include "platform/db/NetworkFolders.h"

#include "platform/db/DatabaseFiles.h"
#include "platform/db/TsqlTranslator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <iterator>
#include <sys/vfs.h>
#include <unistd.h>

namespace db {

namespace {

FileSystemProbe probe;

// statfs's f_type of the file systems whose locks SQLite can trust: a disk
// of this computer, or its memory (linux/magic.h, and the file systems'
// own sources for those it lacks).
constexpr long long kLocalFileSystems[] = {
    0xEF53,     // ext2, ext3, ext4
    0x58465342, // xfs
    0x9123683E, // btrfs
    0x01021994, // tmpfs
    0x858458F6, // ramfs
    0xF2F52010, // f2fs
    0x3153464A, // jfs
    0x52654973, // reiserfs
    0x2FC12FC1, // zfs
    0xCA451A4E, // bcachefs
    0x3434,     // nilfs2
    0x794C7630, // overlay (a container's disk: its layers on this computer's)
    0xF15F,     // ecryptfs (an encrypted folder on this computer's disk)
    0x4D44,     // vfat
    0x2011BAB0, // exfat
    0x7366746E, // ntfs3
};

// The words for the kinds a folder is most often found on that are not a
// local disk; any other is named by its kind in the mount table.
struct KnownKind {
    long long type;
    const char* shown;
};

constexpr KnownKind kKnownKinds[] = {
    {0x6969, "a network file system (NFS)"},
    {0x517B, "a network file system (SMB)"},
    {0xFF534D42, "a network file system (SMB/CIFS)"},
    {0xFE534D42, "a network file system (SMB/CIFS)"},
    {0x65735546, "a FUSE mount"},
    {0x01021997, "a virtual machine's shared folder (9p)"},
    {0x00C36400, "a network file system (Ceph)"},
    {0x5346414F, "a network file system (AFS)"},
    {0x6B414653, "a network file system (AFS)"},
    {0x73757245, "a network file system (Coda)"},
    {0x7461636F, "a cluster file system (OCFS2)"},
    {0x01161970, "a cluster file system (GFS2)"},
    {0x0BD00BD0, "a cluster file system (Lustre)"},
};

constexpr long long kFuse = 0x65735546;
// More links than this on the way to a file: the system refuses to open it.
constexpr int kMostLinks = 40;

bool isLocal(long long type)
{
    return std::find(std::begin(kLocalFileSystems), std::end(kLocalFileSystems), type)
        != std::end(kLocalFileSystems);
}

long long statfsType(const QString& path)
{
    struct statfs info {};
    if (statfs(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return static_cast<long long>(info.f_type) & 0xFFFFFFFFLL;
}

// The path itself, or the nearest folder above it that is there.
QString existingPart(const QString& path)
{
    QString part = path;
    while (!QFileInfo::exists(part) && part != QDir::rootPath())
        part = QFileInfo(part).path();
    return part;
}

// The path with every link of the folders on its way followed; the parts
// not there yet stay as they are.
QString withRealFolders(const QString& path)
{
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString there = existingPart(clean);
    const QString real = QFileInfo(there).canonicalFilePath();
    if (real.isEmpty())
        return clean;
    return QDir::cleanPath(real + clean.mid(there.size()));
}

// Where a file really lies: every link followed, a dangling one to where
// the system would make the file.
QString realPlace(const QString& path)
{
    QString place = withRealFolders(path);
    for (int hop = 0; hop < kMostLinks; ++hop) {
        QByteArray target(4096, '\0');
        const ssize_t n = ::readlink(QFile::encodeName(place).constData(), target.data(), size_t(target.size()));
        if (n < 0)
            break;
        target.truncate(n);
        const QString to = QFile::decodeName(target);
        // A relative link is read from the folder the link is in.
        place = withRealFolders(QDir::isAbsolutePath(to) ? to : QFileInfo(place).path() + u'/' + to);
    }
    return place;
}

QString unescaped(const QString& field)
{
    // The mount table writes a space, a tab, a new line and a backslash as
    // \040, \011, \012 and \134.
    QString out;
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == u'\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out += QChar(code);
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

bool isUnder(const QString& path, const QString& point)
{
    return point == QLatin1String("/") || path == point || path.startsWith(point + u'/');
}

QString ownMountTable()
{
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    return table.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(table.readAll()) : QString();
}

// The words for the file system a real path lies on.
QString kindShown(long long type, const QString& realPath)
{
    const QString mounted = mountedKind(ownMountTable(), realPath);
    for (const KnownKind& kind : kKnownKinds) {
        if (kind.type != type)
            continue;
        QString shown = QString::fromLatin1(kind.shown);
        // A FUSE mount says what it reaches ("fuse.sshfs").
        if (type == kFuse && mounted.startsWith(QLatin1String("fuse")))
            shown += QStringLiteral(" (%1)").arg(mounted);
        return shown;
    }
    return QStringLiteral("a file system that is not a local disk (%1)")
        .arg(mounted.isEmpty() ? QStringLiteral("type 0x%1").arg(type, 0, 16) : mounted);
}

// What follows the first sentence of every refusal.
QString whyRefused()
{
    return QStringLiteral("The embedded database serves the windows and users of one computer, with its folder on that "
                          "computer's own disk: over a network or a FUSE mount its files are not locked reliably, and "
                          "two computers saving at once could damage them. For several computers, use the hospital's "
                          "SQL Server (Provider=ODBC in the connection string).");
}

// The files SQLite opens in the folder.
QStringList openedFiles()
{
    QStringList files{sessionFileName()};
    for (const QString& name : TsqlTranslator::databases())
        files << name + QStringLiteral(".db");
    return files;
}

} // namespace

FileSystemProbe setFileSystemProbe(FileSystemProbe replacement)
{
    FileSystemProbe previous = std::move(probe);
    probe = std::move(replacement);
    return previous;
}

QString mountedKind(const QString& mountTable, const QString& realPath)
{
    QString kind;
    qsizetype longest = -1;
    for (const QStringView line : QStringView(mountTable).split(u'\n')) {
        // "36 35 98:0 /root /mount/point options [optional fields] - type source options"
        const QList<QStringView> fields = line.split(u' ', Qt::SkipEmptyParts);
        const qsizetype dash = fields.indexOf(u"-");
        if (fields.size() < 5 || dash < 5 || dash + 1 >= fields.size())
            continue;
        const QString point = unescaped(fields[4].toString());
        if (!isUnder(realPath, point) || point.size() < longest)
            continue;
        longest = point.size();
        kind = fields[dash + 1].toString();
    }
    return kind;
}

QString networkFolderRefusal(const QString& folder)
{
    if (folder.isEmpty() || folder == QLatin1String(":memory:"))
        return {};
    auto typeOf = [](const QString& realPath) {
        return probe ? probe(realPath) : statfsType(existingPart(realPath));
    };
    const QString realFolder = realPlace(folder);
    if (const long long type = typeOf(realFolder); type != 0 && !isLocal(type))
        return QStringLiteral("The hospital database in the folder \"%1\" is on %2. %3")
            .arg(QDir::toNativeSeparators(folder), kindShown(type, realFolder), whyRefused());
    const QDir dir(folder);
    for (const QString& name : openedFiles()) {
        // A link, or a file mounted over its name, may lie elsewhere.
        const QString real = realPlace(dir.filePath(name));
        if (const long long type = typeOf(real); type != 0 && !isLocal(type))
            return QStringLiteral("The file \"%1\" of the hospital database in the folder \"%2\" is on %3: it lies in "
                                  "\"%4\". %5")
                .arg(name, QDir::toNativeSeparators(folder), kindShown(type, real), QDir::toNativeSeparators(real),
                     whyRefused());
    }
    return {};
}

} // namespace db
