// The embedded database serves one computer: a folder on a network file
// system (NFS, SMB/CIFS) or a FUSE mount, where its files are not locked
// reliably, is refused at every open (the log-in opens the connection as
// here) and by tolbrane-db, naming the hospital's SQL Server as the way for
// several computers. The test tells the folder's file system through the
// probe: it cannot mount one.
#include "DbToolRun.h"

#include "hospital/db/HospitalDatabase.h"
#include "platform/db/Connection.h"
#include "platform/db/NetworkFolders.h"
#include "platform/vb/AppError.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testsupport::tool;

// The folder's file system as the probe tells it, for as long as it lives.
class FileSystemIs {
public:
    explicit FileSystemIs(long long type)
        : previous_(db::setFileSystemProbe([type](const QString&) { return type; }))
    {
    }
    ~FileSystemIs() { db::setFileSystemProbe(std::move(previous_)); }

private:
    db::FileSystemProbe previous_;
};

TEST(NetworkFolder, IsRefusedAtTheOpenAndByTheToolNamingTheServer)
{
    QTemporaryDir dir;
    const QString demo = dir.filePath(QStringLiteral("demo"));
    ASSERT_EQ(tool({QStringLiteral("demo"), demo}).status, 0);
    const QString connection = QStringLiteral("Provider=SQLite;Data Source=%1;HostID=WS01").arg(demo);

    const struct {
        const char* what;
        long long type; // statfs's f_type
        const char* named;
    } cases[] = {
        {"NFS", 0x6969, "a network file system (NFS)"},
        {"SMB", 0x517B, "a network file system (SMB)"},
        {"CIFS", 0xFF534D42, "a network file system (SMB/CIFS)"},
        {"SMB2", 0xFE534D42, "a network file system (SMB/CIFS)"},
        {"FUSE", 0x65735546, "a FUSE mount"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const FileSystemIs network(c.type);
        const QString said = QStringLiteral("The hospital database in the folder \"%1\" is on %2.")
                                 .arg(QDir::toNativeSeparators(demo), QLatin1String(c.named));
        try {
            db::openConnection(connection);
            ADD_FAILURE() << "opened";
        } catch (const vb::AppError& e) {
            EXPECT_EQ(e.number(), 4060);
            EXPECT_TRUE(e.description().startsWith(said)) << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(QStringLiteral("hospital's SQL Server"))) << e.description().toStdString();
        }
        for (const char* command : {"check", "upgrade"}) {
            const testsupport::ToolRun run = tool({QString::fromLatin1(command), demo});
            EXPECT_EQ(run.status, 1) << command;
            EXPECT_TRUE(run.err.startsWith(said)) << command << ": " << run.err.toStdString();
        }
        // Nothing is made in a new folder there either.
        const QString fresh = dir.filePath(QStringLiteral("fresh"));
        EXPECT_EQ(tool({QStringLiteral("create"), fresh}).status, 1);
        EXPECT_FALSE(QDir(fresh).exists());
    }
    // On the computer's own disk it opens.
    const FileSystemIs local(0xEF53);
    EXPECT_NO_THROW(db::openConnection(connection));
    EXPECT_EQ(tool({QStringLiteral("check"), demo}).status, 0);
}

} // namespace
