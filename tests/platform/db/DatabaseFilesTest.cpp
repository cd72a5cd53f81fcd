// The embedded database's files on disk: the program's open never creates a
// missing file and names every unusable one; a full disk is named too; stale
// super-journals are swept without ever making a half-finished commit look
// finished.
#include "SmallSchema.h"

#include "platform/db/DatabaseFiles.h"
#include "platform/db/SuperJournals.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <random>
#include <poll.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const char* const kDatabaseFiles[] = {"Inventory.db", "Patient_Data.db", "Build_File.db", "Billing.db", "password.db",
                              "Station.db"};

QString folderConnection(const QString& folder)
{
    return QStringLiteral("Provider=SQLite;Data Source=%1;HostID=WS01").arg(folder);
}

// A database folder with the small schema in it.
void createDatabase(const QString& folder)
{
    db::SqliteConnection c(folderConnection(folder), db::SqliteConnection::OpenMode::Create);
    dbtest::createSmallSchema(c);
    c.sqlite(QStringLiteral("CREATE TABLE Build_File.tbX (A INT); CREATE TABLE Billing.tbX (A INT);"
                            "CREATE TABLE Station.tbX (A INT)"));
}

QString path(const QTemporaryDir& dir, const char* file) { return QDir(dir.path()).filePath(QLatin1String(file)); }

void truncateToHalf(const QString& file)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.resize(f.size() / 2));
}

vb::AppError openError(const QString& folder)
{
    return dbtest::errorOf([&] { db::SqliteConnection c(folderConnection(folder)); });
}

TEST(DatabaseFiles, TheProgramsOpenNamesEveryUnusableFileAndCreatesNone)
{
    QTemporaryDir dir;
    createDatabase(dir.path());
    QFile::remove(path(dir, "Inventory.db"));
    ::chmod(QFile::encodeName(path(dir, "Billing.db")).constData(), 0444);
    truncateToHalf(path(dir, "Station.db"));
    const qint64 stationSize = QFileInfo(path(dir, "Station.db")).size();

    const vb::AppError e = openError(dir.path());
    EXPECT_EQ(e.number(), 4060);
    const std::string message = e.description().toStdString();
    EXPECT_NE(message.find(dir.path().toStdString()), std::string::npos) << message;
    EXPECT_NE(message.find("\"Inventory.db\" is missing"), std::string::npos) << message;
    EXPECT_NE(message.find("\"Billing.db\" is read-only"), std::string::npos) << message;
    EXPECT_NE(message.find("\"Station.db\" is damaged"), std::string::npos) << message;
    EXPECT_EQ(message.find("Patient_Data"), std::string::npos) << message;
    // Nothing was created or changed on the way.
    EXPECT_FALSE(QFileInfo::exists(path(dir, "Inventory.db")));
    EXPECT_EQ(QFileInfo(path(dir, "Station.db")).size(), stationSize);
    ::chmod(QFile::encodeName(path(dir, "Billing.db")).constData(), 0644);
}

TEST(DatabaseFiles, EachKindOfProblemIsNamedWithItsFileAndFolder)
{
    const struct {
        const char* what;
        std::function<void(const QTemporaryDir&)> spoil;
        const char* named;
    } cases[] = {
        {"missing", [](const QTemporaryDir& d) { QFile::remove(path(d, "password.db")); },
         "the file \"password.db\" is missing"},
        {"empty", [](const QTemporaryDir& d) { QFile(path(d, "Billing.db")).resize(0); },
         "the file \"Billing.db\" is empty"},
        {"not a database",
         [](const QTemporaryDir& d) {
             QFile f(path(d, "Build_File.db"));
             f.open(QIODevice::WriteOnly | QIODevice::Truncate);
             f.write(QByteArray(4096, 'x'));
         },
         "the file \"Build_File.db\" is damaged (it is not a database file)"},
        {"truncated", [](const QTemporaryDir& d) { truncateToHalf(path(d, "Inventory.db")); },
         "the file \"Inventory.db\" is damaged (it is shorter than the database it holds)"},
        {"read-only file",
         [](const QTemporaryDir& d) { ::chmod(QFile::encodeName(path(d, "Station.db")).constData(), 0444); },
         "the file \"Station.db\" is read-only"},
        {"read-only folder", [](const QTemporaryDir& d) { ::chmod(QFile::encodeName(d.path()).constData(), 0555); },
         "the folder itself is read-only (the database writes its journal files there)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        createDatabase(dir.path());
        c.spoil(dir);
        const vb::AppError e = openError(dir.path());
        EXPECT_EQ(e.number(), 4060);
        EXPECT_EQ(e.description().toStdString(),
                  QStringLiteral("The hospital database in the folder \"%1\" cannot be opened: %2.")
                      .arg(dir.path(), QString::fromUtf8(c.named))
                      .toStdString());
        ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
        for (const char* file : kDatabaseFiles)
            ::chmod(QFile::encodeName(path(dir, file)).constData(), 0644);
    }
}

// Garbage over one page in the middle of a file: its header and length stay
// as they were.
void spoilMiddlePage(const QString& file)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const qint64 pages = f.size() / 4096;
    ASSERT_GE(pages, 5) << "too small a file to damage in the middle";
    ASSERT_TRUE(f.seek(pages / 2 * 4096));
    f.write(QByteArray(4096, 'x'));
}

QByteArray bytesOfFile(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(DatabaseFiles, AFileDamagedInTheMiddleIsNamedAndNothingIsWrittenAfter)
{
    QTemporaryDir dir;
    createDatabase(dir.path());
    {
        db::SqliteConnection c(folderConnection(dir.path()));
        c.sqlite(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                                "INSERT INTO Station.tbX SELECT i FROM n; CREATE TABLE Station.tbY (T TEXT);"
                                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                                "INSERT INTO Station.tbY SELECT printf('%0100d', i) FROM n"));
    }
    spoilMiddlePage(path(dir, "Station.db"));
    const QByteArray damaged = bytesOfFile(path(dir, "Station.db"));
    const QByteArray inventory = bytesOfFile(path(dir, "Inventory.db"));

    // The opening goes through; once the reading of every page in the
    // background has come to the damaged one, a write to another file is
    // refused.
    db::SqliteConnection c(folderConnection(dir.path()));
    c.waitForPageVerification();
    const vb::AppError e =
        dbtest::errorOf([&] { c.execute(QStringLiteral("Update Inventory..tbItem set Qty = 99 where ItemID = 'A1'")); });
    EXPECT_EQ(e.number(), 824);
    EXPECT_TRUE(e.description().startsWith(QStringLiteral("The file \"Station.db\" of the hospital database in the "
                                                          "folder \"%1\" is damaged: ")
                                               .arg(dir.path())))
        << e.description().toStdString();
    EXPECT_FALSE(e.description().contains(QLatin1String("Inventory.db"))) << e.description().toStdString();
    // Nothing was written on the way.
    EXPECT_EQ(bytesOfFile(path(dir, "Station.db")), damaged);
    EXPECT_EQ(bytesOfFile(path(dir, "Inventory.db")), inventory);

    // The full check finds it too, and finds nothing in a sound file.
    EXPECT_FALSE(db::checkDatabaseFile(path(dir, "Station.db")).findings.isEmpty());
    const db::FileCheck sound = db::checkDatabaseFile(path(dir, "Inventory.db"));
    EXPECT_TRUE(sound.checked);
    EXPECT_EQ(sound.findings, QStringList());
}

TEST(DatabaseFiles, OnlyTheSessionFileIsTheProgramsToCreate)
{
    QTemporaryDir dir;
    createDatabase(dir.path());
    QFile::remove(path(dir, "Session.db"));
    db::SqliteConnection c(folderConnection(dir.path()));
    EXPECT_TRUE(QFileInfo::exists(path(dir, "Session.db")));
    EXPECT_EQ(dbtest::rowsText(c.execute(QStringLiteral("Select count(*) from Inventory..tbItem"))),
              QStringLiteral("3"));

    // A new folder is made only on purpose.
    QTemporaryDir empty;
    EXPECT_EQ(openError(empty.path()).number(), 4060);
    EXPECT_EQ(QDir(empty.path()).entryList(QDir::Files), QStringList());
    db::SqliteConnection created(folderConnection(empty.path()), db::SqliteConnection::OpenMode::Create);
    for (const char* file : kDatabaseFiles)
        EXPECT_TRUE(QFileInfo::exists(path(empty, file))) << file;
}

TEST(DatabaseFiles, AFullDiskIsNamedWithTheFolder)
{
    QTemporaryDir dir;
    createDatabase(dir.path());
    db::SqliteConnection c(folderConnection(dir.path()));
    c.sqlite(QStringLiteral("CREATE TABLE Inventory.tbNote (Note TEXT)"));
    // SQLite reports a database at its page limit as it reports a full disk.
    const qlonglong pages = c.sqlite(QStringLiteral("PRAGMA Inventory.page_count")).field(0).toLongLong();
    c.sqlite(QStringLiteral("PRAGMA Inventory.max_page_count = %1").arg(pages));
    const vb::AppError e = dbtest::errorOf([&] {
        c.execute(QStringLiteral("Insert into Inventory..tbNote (Note) values (?)"), {QString(20000, QLatin1Char('z'))});
    });
    EXPECT_EQ(e.number(), 1105);
    EXPECT_EQ(e.description(),
              QStringLiteral("The hospital database in the folder \"%1\" cannot be written: the disk is full.")
                  .arg(dir.path()));
    EXPECT_EQ(dbtest::rowsText(c.execute(QStringLiteral("Select count(*) from Inventory..tbNote"))),
              QStringLiteral("0"));
}

void writeSuperJournal(const QString& file, const QStringList& journals)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (const QString& j : journals)
        f.write(QFile::encodeName(j) + '\0');
}

TEST(DatabaseFiles, StaleSuperJournalsAreSweptAndLiveOnesKept)
{
    QTemporaryDir dir;
    createDatabase(dir.path());
    const QDir folder(dir.path());
    const QString stale = folder.filePath(QStringLiteral("Session.db-mj0A1B2C93D"));
    const QString cutShort = folder.filePath(QStringLiteral("Session.db-mj00000001"));
    const QString needed = folder.filePath(QStringLiteral("Session.db-mjFFFF09000"));
    const QString notOurs = folder.filePath(QStringLiteral("Session.db-mjNOTHEXAB"));
    auto leaveSuperJournals = [&] {
        writeSuperJournal(stale, {folder.filePath(QStringLiteral("Inventory.db-journal")),
                                  folder.filePath(QStringLiteral("Billing.db-journal"))});
        writeSuperJournal(cutShort, {});
        // Listing a journal that still exists: it may still decide a rollback.
        writeSuperJournal(folder.filePath(QStringLiteral("Other.db-journal")), {QStringLiteral("x")});
        writeSuperJournal(needed, {QStringLiteral("/moved/elsewhere/Other.db-journal")});
        writeSuperJournal(notOurs, {});
    };

    // Another workstation in the middle of a write: nothing is swept, and the
    // open does not wait for it.
    {
        db::SqliteConnection busy(folderConnection(dir.path()));
        busy.beginTransaction();
        busy.execute(QStringLiteral("Update Inventory..tbItem set Qty = 1"));
        busy.execute(QStringLiteral("Update Patient_Data..tbPatient set IsPosted = 1"));
        leaveSuperJournals();
        db::SqliteConnection meanwhile(folderConnection(dir.path()));
        EXPECT_TRUE(QFileInfo::exists(stale));
        EXPECT_TRUE(QFileInfo::exists(cutShort));
        busy.rollback();
    }
    db::SqliteConnection c(folderConnection(dir.path()));
    EXPECT_FALSE(QFileInfo::exists(stale));
    EXPECT_FALSE(QFileInfo::exists(cutShort));
    EXPECT_TRUE(QFileInfo::exists(needed));
    EXPECT_TRUE(QFileInfo::exists(notOurs));
}

// A process that commits across two files as fast as it can, on SQLite alone;
// it writes a byte to started once its first commit is in.
[[noreturn]] void commitForever(const QString& folder, int started)
{
    // Through the program's own file layer, which keeps the pages' checksums.
    sqlite3* db = nullptr;
    const QByteArray session = db::databaseUri(QDir(folder).filePath(QStringLiteral("Session.db")), false);
    if (sqlite3_open_v2(session.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr) != SQLITE_OK)
        _exit(2);
    const QByteArray attach = "ATTACH '" + db::databaseUri(QDir(folder).filePath(QStringLiteral("Inventory.db")), false)
        + "' AS Inventory; ATTACH '" + db::databaseUri(QDir(folder).filePath(QStringLiteral("Patient_Data.db")), false)
        + "' AS Patient_Data";
    sqlite3_busy_timeout(db, 5000);
    if (sqlite3_exec(db, attach.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        _exit(3);
    for (bool first = true;; first = false) {
        if (sqlite3_exec(db,
                     "BEGIN IMMEDIATE; UPDATE Inventory.tbItem SET Qty = Qty + 1 WHERE ItemID = 'A1';"
                     "UPDATE Patient_Data.tbPatient SET IsPosted = IsPosted + 1 WHERE IdNum = 'P3'; COMMIT",
                     nullptr, nullptr, nullptr)
            != SQLITE_OK)
            _exit(4);
        if (first && ::write(started, "x", 1) != 1)
            _exit(5);
    }
}

TEST(DatabaseFiles, KilledCommitsAcrossFilesNeverLeaveHalfACommit)
{
    QTemporaryDir dir;
    createDatabase(dir.path());
    {
        db::SqliteConnection c(folderConnection(dir.path()));
        c.execute(QStringLiteral("Update Inventory..tbItem set Qty = 0 where ItemID = 'A1'"));
        c.execute(QStringLiteral("Update Patient_Data..tbPatient set IsPosted = 0 where IdNum = 'P3'"));
    }
    std::mt19937 random(42);
    qint64 commits = 0;
    int superJournalsLeft = 0;
    const QDir folder(dir.path());
    // A commit across two files takes a few syncs: tens of milliseconds.
    for (int kill = 0; kill < 40; ++kill) {
        int started[2];
        ASSERT_EQ(pipe(started), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(started[0]);
            commitForever(dir.path(), started[1]);
        }
        ::close(started[1]);
        // The kill lands among commits however busy the machine is: first
        // the writer's first commit, then a moment of more.
        pollfd first{started[0], POLLIN, 0};
        const int ready = poll(&first, 1, 60000);
        ::close(started[0]);
        if (ready != 1) {
            ::kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
        ASSERT_EQ(ready, 1) << "the writer made no commit in a minute";
        usleep(random() % 50000);
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << WEXITSTATUS(status);

        if (!folder.entryList({QStringLiteral("*-mj*")}, QDir::Files).isEmpty())
            ++superJournalsLeft;
        db::SqliteConnection c(folderConnection(dir.path()));
        const QString both = dbtest::rowsText(c.execute(QStringLiteral(
            "Select i.Qty, p.IsPosted from Inventory..tbItem i, Patient_Data..tbPatient p "
            "where i.ItemID = 'A1' and p.IdNum = 'P3'")));
        const QStringList counts = both.split(QLatin1Char('|'));
        ASSERT_EQ(counts.size(), 2);
        ASSERT_EQ(counts.at(0), counts.at(1)) << "after kill " << kill;
        commits = counts.at(0).toLongLong();
        // What stays lists a journal that is still there (one the crash left
        // before it was ever used, which the next write removes).
        for (const QString& name : folder.entryList({QStringLiteral("*-mj*")}, QDir::Files))
            EXPECT_FALSE(db::isStaleSuperJournal(folder.filePath(name), dir.path())) << name.toStdString();
    }
    {
        db::SqliteConnection c(folderConnection(dir.path()));
        c.beginTransaction();
        c.execute(QStringLiteral("Update Inventory..tbItem set Qty = 0 where ItemID = 'A1'"));
        c.execute(QStringLiteral("Update Patient_Data..tbPatient set IsPosted = 0 where IdNum = 'P3'"));
        c.commit();
    }
    db::SqliteConnection last(folderConnection(dir.path()));
    EXPECT_EQ(folder.entryList({QStringLiteral("*-mj*")}, QDir::Files), QStringList());
    EXPECT_GT(commits, 0);
    EXPECT_GT(superJournalsLeft, 0); // the kills did land inside commits
}

} // namespace
