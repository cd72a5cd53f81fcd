// The embedded database serves one computer: a folder, or a file of it
// reached through a link, that lies on anything but a local disk's file
// system (a network, a cluster's shared disk, a FUSE mount, a kind not known
// to be local) is refused at every open (the log-in opens the connection as
// here) and by tolbrane-db, naming the file, where it lies and its kind, and
// the hospital's SQL Server as the way for several computers. The tests tell
// a path's file system through the probe (they cannot mount one), and read
// the real one where the machine has it: /proc.
#include "DbToolRun.h"

#include "hospital/db/HospitalDatabase.h"
#include "platform/db/Connection.h"
#include "platform/db/NetworkFolders.h"
#include "platform/vb/AppError.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using testsupport::tool;

constexpr long long kExt4 = 0xEF53;
constexpr long long kFuse = 0x65735546;

// The file system the probe tells for each real path, for as long as it lives.
class FileSystemIs {
public:
    explicit FileSystemIs(std::function<long long(const QString&)> type)
        : previous_(db::setFileSystemProbe(std::move(type)))
    {
    }
    explicit FileSystemIs(long long type) : FileSystemIs([type](const QString&) { return type; }) {}
    ~FileSystemIs() { db::setFileSystemProbe(std::move(previous_)); }

private:
    db::FileSystemProbe previous_;
};

QString connectionTo(const QString& folder)
{
    return QStringLiteral("Provider=SQLite;Data Source=%1;HostID=WS01").arg(folder);
}

// What the open refused with, empty when it opened.
QString openRefusal(const QString& folder)
{
    try {
        db::openConnection(connectionTo(folder));
        return {};
    } catch (const vb::AppError& e) {
        EXPECT_EQ(e.number(), 4060);
        return e.description();
    }
}

class NetworkFolder : public ::testing::Test {
protected:
    // The demo hospital is made once; each folder is a copy of it.
    static void SetUpTestSuite()
    {
        made_ = new QTemporaryDir;
        ASSERT_EQ(tool({QStringLiteral("demo"), made_->path()}).status, 0);
    }
    static void TearDownTestSuite()
    {
        delete made_;
        made_ = nullptr;
    }

    void SetUp() override
    {
        demo_ = dir_.filePath(QStringLiteral("demo"));
        copyDemo();
    }

    // The demo's files afresh in the demo folder.
    void copyDemo()
    {
        QDir(demo_).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(demo_));
        for (const QString& name : QDir(made_->path()).entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(QDir(made_->path()).filePath(name), QDir(demo_).filePath(name)))
                << name.toStdString();
    }

    static inline QTemporaryDir* made_ = nullptr;
    QTemporaryDir dir_;
    QString demo_;
};

TEST_F(NetworkFolder, IsRefusedAtTheOpenAndByTheToolNamingTheServer)
{
    const struct {
        const char* what;
        long long type; // statfs's f_type
        const char* named;
    } cases[] = {
        {"NFS", 0x6969, "a network file system (NFS)."},
        {"SMB", 0x517B, "a network file system (SMB)."},
        {"CIFS", 0xFF534D42, "a network file system (SMB/CIFS)."},
        {"SMB2", 0xFE534D42, "a network file system (SMB/CIFS)."},
        {"FUSE", kFuse, "a FUSE mount."},
        {"9p", 0x01021997, "a virtual machine's shared folder (9p)."},
        {"Ceph", 0x00C36400, "a network file system (Ceph)."},
        {"AFS", 0x5346414F, "a network file system (AFS)."},
        {"kAFS", 0x6B414653, "a network file system (AFS)."},
        {"Coda", 0x73757245, "a network file system (Coda)."},
        {"OCFS2", 0x7461636F, "a cluster file system (OCFS2)."},
        {"GFS2", 0x01161970, "a cluster file system (GFS2)."},
        {"Lustre", 0x0BD00BD0, "a cluster file system (Lustre)."},
        // Not known to be a local disk: refused, named by the mount table.
        {"unknown", 0x12345678, "a file system that is not a local disk ("},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const FileSystemIs network(c.type);
        const QString said = QStringLiteral("The hospital database in the folder \"%1\" is on %2")
                                 .arg(QDir::toNativeSeparators(demo_), QLatin1String(c.named));
        const QString refusal = openRefusal(demo_);
        EXPECT_TRUE(refusal.startsWith(said)) << refusal.toStdString();
        EXPECT_TRUE(refusal.contains(QStringLiteral("hospital's SQL Server"))) << refusal.toStdString();
        for (const char* command : {"check", "upgrade"}) {
            const testsupport::ToolRun run = tool({QString::fromLatin1(command), demo_});
            EXPECT_EQ(run.status, 1) << command;
            EXPECT_TRUE(run.err.startsWith(said)) << command << ": " << run.err.toStdString();
        }
        // Nothing is made in a new folder there either.
        const QString fresh = dir_.filePath(QStringLiteral("fresh"));
        EXPECT_EQ(tool({QStringLiteral("create"), fresh}).status, 1);
        EXPECT_FALSE(QDir(fresh).exists());
    }
    // On the computer's own disks it opens: as the probe says, and as the
    // machine's own file system is.
    {
        const FileSystemIs local(kExt4);
        EXPECT_EQ(openRefusal(demo_), QString());
        EXPECT_EQ(tool({QStringLiteral("check"), demo_}).status, 0);
    }
    EXPECT_EQ(openRefusal(demo_), QString());
    EXPECT_EQ(db::networkFolderRefusal(demo_), QString());
}

// A local folder whose files are links elsewhere is judged by where each
// file really lies: every link followed, the folders' links too, a relative
// link from the folder it is in, a dangling one by where the file would be
// made. Refused, the tool's statement writes nothing.
TEST_F(NetworkFolder, EachFileIsFollowedThroughItsLinksToWhereItLies)
{
    QDir top(dir_.path());
    ASSERT_TRUE(top.mkpath(QStringLiteral("remote/deep")));
    const QString remote = QFileInfo(dir_.filePath(QStringLiteral("remote"))).canonicalFilePath();
    // The probe calls the remote folder a FUSE mount, and everything else a local disk.
    const FileSystemIs fuse([remote](const QString& real) {
        return real == remote || real.startsWith(remote + u'/') ? kFuse : kExt4;
    });
    // A second way into the remote folder, through a link of a folder.
    ASSERT_TRUE(QFile::link(remote + QStringLiteral("/deep"), dir_.filePath(QStringLiteral("way"))));
    auto moveAway = [&](const QString& name, const QString& to) {
        ASSERT_TRUE(QFile::rename(QDir(demo_).filePath(name), to));
    };

    const struct {
        const char* what;
        QString file;
        std::function<void()> place;
        QString liesIn;
    } cases[] = {
        {"an absolute link", QStringLiteral("Inventory.db"),
         [&] {
             moveAway(QStringLiteral("Inventory.db"), remote + QStringLiteral("/Inventory.db"));
             ASSERT_TRUE(QFile::link(remote + QStringLiteral("/Inventory.db"), QDir(demo_).filePath("Inventory.db")));
         },
         remote + QStringLiteral("/Inventory.db")},
        {"a relative link to a link through a linked folder", QStringLiteral("Billing.db"),
         [&] {
             moveAway(QStringLiteral("Billing.db"), remote + QStringLiteral("/deep/Billing.db"));
             ASSERT_EQ(::symlink("way/Billing.db", QFile::encodeName(dir_.filePath("hop.db")).constData()), 0);
             ASSERT_EQ(::symlink("../hop.db", QFile::encodeName(QDir(demo_).filePath("Billing.db")).constData()), 0);
         },
         remote + QStringLiteral("/deep/Billing.db")},
        {"a dangling link, where the session's file would be made", QStringLiteral("Session.db"),
         [&] {
             QFile::remove(QDir(demo_).filePath(QStringLiteral("Session.db")));
             ASSERT_TRUE(QFile::link(remote + QStringLiteral("/new/Session.db"), QDir(demo_).filePath("Session.db")));
         },
         remote + QStringLiteral("/new/Session.db")},
    };
    const QString counter = QStringLiteral(
        "Update Inventory..tbPharmaCounter Set NextNumber = NextNumber + 1 Where CounterName = 'ChargeSlip'");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        copyDemo();
        for (const QString& name : QDir(remote).entryList(QDir::Files | QDir::System))
            QFile::remove(QDir(remote).filePath(name));
        QFile::remove(remote + QStringLiteral("/deep/Billing.db"));
        QFile::remove(dir_.filePath(QStringLiteral("hop.db")));
        c.place();
        const QString said = QStringLiteral("The file \"%1\" of the hospital database in the folder \"%2\" is on a "
                                            "FUSE mount: it lies in \"%3\".")
                                 .arg(c.file, QDir::toNativeSeparators(demo_), c.liesIn);
        const QString refusal = openRefusal(demo_);
        EXPECT_TRUE(refusal.startsWith(said)) << refusal.toStdString();
        EXPECT_TRUE(refusal.contains(QStringLiteral("hospital's SQL Server"))) << refusal.toStdString();
        const QString inventory = QDir(demo_).filePath(QStringLiteral("Inventory.db"));
        const QDateTime before = QFileInfo(inventory).lastModified();
        const testsupport::ToolRun run = tool({QStringLiteral("sql"), demo_, counter});
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.err.startsWith(said)) << run.err.toStdString();
        EXPECT_EQ(QFileInfo(inventory).lastModified(), before) << "the statement wrote";
    }

    // The whole folder a link to the remote one.
    const QString linked = dir_.filePath(QStringLiteral("linked"));
    ASSERT_TRUE(QFile::link(remote, linked));
    const QString refusal = openRefusal(linked);
    EXPECT_TRUE(refusal.startsWith(QStringLiteral("The hospital database in the folder \"%1\" is on a FUSE mount.")
                                       .arg(QDir::toNativeSeparators(linked))))
        << refusal.toStdString();
}

// Without the probe: a file linked into /proc lies on no disk, and the
// refusal names the kind the machine's mount table gives it.
TEST_F(NetworkFolder, AFileLinkedOffTheDisksIsRefusedByTheMachinesOwnFileSystems)
{
    if (!QFileInfo::exists(QStringLiteral("/proc/self/mountinfo")))
        GTEST_SKIP() << "no /proc here";
    const QString station = QDir(demo_).filePath(QStringLiteral("Station.db"));
    ASSERT_TRUE(QFile::remove(station));
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/status"), station));
    const QString refusal = openRefusal(demo_);
    EXPECT_TRUE(refusal.startsWith(QStringLiteral("The file \"Station.db\" of the hospital database in the folder "
                                                  "\"%1\" is on a file system that is not a local disk (proc): it lies "
                                                  "in \"/proc/%2/status\".")
                                       .arg(QDir::toNativeSeparators(demo_))
                                       .arg(QCoreApplication::applicationPid())))
        << refusal.toStdString();
    EXPECT_EQ(tool({QStringLiteral("check"), demo_}).status, 1);
}

// The mount table tells a path's kind by the mount whose point is the
// longest leading part of it, whole names only, the last mounted on a point
// winning, its escapes read.
TEST(MountTable, NamesTheKindOfTheMountAPathLiesOn)
{
    const QString table = QStringLiteral(
        "27 1 254:0 / / rw,relatime - ext4 /dev/vda rw\n"
        "40 27 0:50 / /mnt/remote rw,nosuid shared:12 - fuse.sshfs host:/srv rw,user_id=0\n"
        "41 27 0:51 / /mnt/rem rw - 9p share rw,trans=virtio\n"
        "42 27 0:52 / /srv/a\\040b rw - ceph 10.0.0.1:/ rw\n"
        "43 27 0:53 / /data rw - nfs4 server:/data rw\n"
        "44 43 0:54 / /data rw - xfs /dev/vdb rw\n"
        "not a mount line\n");
    const struct {
        const char* path;
        const char* kind;
    } cases[] = {
        {"/home/pharmacy/Inventory.db", "ext4"},
        {"/mnt/remote/h/Inventory.db", "fuse.sshfs"},
        {"/mnt/remote", "fuse.sshfs"},
        {"/mnt/rem/Inventory.db", "9p"},
        {"/mnt/remotely/Inventory.db", "ext4"},
        {"/srv/a b/Inventory.db", "ceph"},
        {"/data/Inventory.db", "xfs"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(db::mountedKind(table, QString::fromLatin1(c.path)), QLatin1String(c.kind)) << c.path;
    EXPECT_EQ(db::mountedKind(QString(), QStringLiteral("/x")), QString());
}

} // namespace
