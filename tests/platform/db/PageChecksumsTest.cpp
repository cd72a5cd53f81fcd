// Pages that carry checksums. A new database is made in the checked form,
// sealed so that SQLite alone writes nothing to it; a page changed on the
// disk behind the database is refused with its file and page, before anything
// is written or as soon as a statement reads it, and nothing is saved after
// it. Files made before are named as such and can be given checksums.
#include "SmallSchema.h"
#include "support/EarlierVersion.h"
#include "support/ScratchSupportLog.h"

#include "platform/db/DatabaseFiles.h"
#include "platform/db/PageChecksums.h"
#include "platform/db/SaveTransaction.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <chrono>
#include <future>
#include <random>
#include <thread>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pagechecks {

const char* const kCheckedFiles[] = {"Inventory.db", "Patient_Data.db", "Build_File.db", "Billing.db", "password.db",
                              "Station.db"};
constexpr qint64 kPageSize = 4096;

QString checkedConnection(const QString& folder)
{
    return QStringLiteral("Provider=SQLite;Data Source=%1;HostID=WS01").arg(folder);
}

QString path(const QString& folder, const char* file) { return QDir(folder).filePath(QLatin1String(file)); }

// The small schema, and in Station.db an indexed table of several pages.
void fillDatabase(const QString& folder)
{
    db::SqliteConnection c(checkedConnection(folder), db::SqliteConnection::OpenMode::Create);
    dbtest::createSmallSchema(c);
    c.sqlite(QStringLiteral("CREATE TABLE Build_File.tbX (A INT); CREATE TABLE Billing.tbX (A INT);"
                            "CREATE TABLE Station.tbY (T TEXT); CREATE INDEX Station.ixY ON tbY (T);"
                            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                            "INSERT INTO Station.tbY SELECT printf('ROW%06d', i) || printf('%080d', i) FROM n"));
}

// Files made before page checksums: SQLite's own, without reserved bytes.
void fillLegacyDatabase(const QString& folder)
{
    for (const char* file : kCheckedFiles) {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path(folder, file)).constData(), &raw), SQLITE_OK);
        sqlite3_exec(raw, "PRAGMA user_version = 1", nullptr, nullptr, nullptr);
        sqlite3_close(raw);
    }
    fillDatabase(folder);
}

QByteArray fileBytes(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void overwrite(const QString& file, qint64 offset, const QByteArray& bytes)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(offset));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// The first page of a table or index, as SQLite's page statistics list it.
qint64 firstPageOf(const QString& file, const char* object)
{
    sqlite3* raw = nullptr;
    sqlite3_open_v2(QFile::encodeName(file).constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(raw, "SELECT min(pageno) FROM dbstat WHERE name = ?", -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, object, -1, SQLITE_STATIC);
    const qint64 page = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : 0;
    sqlite3_finalize(stmt);
    sqlite3_close(raw);
    return page;
}

char headerByte(const QString& file, int at) { return fileBytes(file).at(at); }

QString damaged(const QString& folder, qint64 page)
{
    return db::damagedFileMessage(folder, QStringLiteral("Station.db"), db::pageFailureText(page));
}

TEST(PageChecksums, ANewDatabaseCarriesAChecksumOnEveryPageAndSQLiteAloneWritesNone)
{
    QTemporaryDir dir;
    fillDatabase(dir.path());
    for (const char* file : kCheckedFiles) {
        SCOPED_TRACE(file);
        EXPECT_EQ(headerByte(path(dir.path(), file), 20), char(db::kChecksumBytes));
        const db::FileCheck check = db::checkDatabaseFile(path(dir.path(), file));
        EXPECT_TRUE(check.pageChecksums);
        EXPECT_TRUE(check.sealed);
        EXPECT_EQ(check.findings, QStringList());
    }
    // SQLite alone (an earlier version, another program) reads the file and
    // writes nothing to it, not even through a connection it opened before a
    // write of the program; the program writes on.
    const QString station = path(dir.path(), "Station.db");
    sqlite3* earlier = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(station).constData(), &earlier), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(earlier, "SELECT count(*) FROM tbY", nullptr, nullptr, nullptr), SQLITE_OK);
    db::SqliteConnection(checkedConnection(dir.path())).execute(QStringLiteral("Insert into Station..tbY (T) values ('X')"));
    const QByteArray before = fileBytes(station);
    EXPECT_EQ(sqlite3_exec(earlier, "INSERT INTO tbY VALUES ('Y')", nullptr, nullptr, nullptr), SQLITE_READONLY);
    sqlite3_close(earlier);
    EXPECT_EQ(testsupport::writeAsAnEarlierVersion(station, "DELETE FROM tbY"), SQLITE_READONLY);
    EXPECT_EQ(fileBytes(station), before);
    EXPECT_EQ(db::checkDatabaseFile(station).findings, QStringList());
}

// The opening verifies the first page; every other page is read in the
// background after it, without any write waiting for it: a changed page
// anywhere is named once that reading has come to it, and nothing is written
// to any file after.
TEST(PageChecksums, AChangedPageIsNamedWithItsFileAndPageAndNothingIsWrittenAfter)
{
    const struct {
        const char* what;
        qint64 page; // 0: the table's first page; -1: the file's last page
        int at;      // offset in the page
        QByteArray bytes;
    } cases[] = {
        {"one byte of a row", 0, 2000, QByteArray(1, '7')},
        {"the free space of a page", 0, 300, QByteArray(1, '\x01')},
        {"the checksum itself", 0, int(kPageSize) - 3, QByteArray(1, '\x5a')},
        {"a page no statement of the session reads", -1, 1000, QByteArray(1, '\x02')},
        {"the header's count of reserved bytes", 1, 20, QByteArray(1, '\0')},
        {"a whole page of zeros", 0, 0, QByteArray(int(kPageSize), '\0')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        fillDatabase(dir.path());
        const QString station = path(dir.path(), "Station.db");
        const qint64 page = c.page > 0 ? c.page : c.page < 0 ? fileBytes(station).size() / kPageSize : firstPageOf(station, "tbY");
        ASSERT_GE(page, 1);
        overwrite(station, (page - 1) * kPageSize + c.at, c.bytes);
        QHash<QString, QByteArray> before;
        for (const char* file : kCheckedFiles)
            before.insert(QLatin1String(file), fileBytes(path(dir.path(), file)));

        if (page == 1) {
            // Refused when the file is attached.
            const vb::AppError e = dbtest::errorOf([&] { db::SqliteConnection open(checkedConnection(dir.path())); });
            EXPECT_EQ(e.number(), 4060);
            EXPECT_EQ(e.description().toStdString(),
                      (db::openProblemMessage(dir.path(), {QStringLiteral("the file \"Station.db\" is damaged (%1)")
                                                               .arg(db::pageFailureText(page))})
                       + QLatin1Char(' ') + db::damageAdvice(dir.path()))
                          .toStdString());
        } else {
            db::SqliteConnection c(checkedConnection(dir.path()));
            c.waitForPageVerification();
            const vb::AppError e = dbtest::errorOf(
                [&] { c.execute(QStringLiteral("Update Inventory..tbItem set Qty = 99 where ItemID = 'A1'")); });
            EXPECT_EQ(e.number(), 824);
            EXPECT_EQ(e.description().toStdString(), damaged(dir.path(), page).toStdString());
            EXPECT_EQ(dbtest::rowsText(c.execute(QStringLiteral("Select Qty from Inventory..tbItem where ItemID = 'A1'"))),
                      QStringLiteral("10"));
        }
        for (const char* file : kCheckedFiles)
            EXPECT_EQ(fileBytes(path(dir.path(), file)), before.value(QLatin1String(file))) << file << " was written";
    }
}

TEST(PageChecksums, APageChangedWhileTheProgramRunsEndsTheWriteUnderWayAndEveryWriteAfterIt)
{
    QTemporaryDir dir;
    fillDatabase(dir.path());
    db::SqliteConnection c(checkedConnection(dir.path()));
    c.waitForPageVerification(); // every page was sound when the session began
    const QString station = path(dir.path(), "Station.db");
    const qint64 page = firstPageOf(station, "tbY");
    overwrite(station, (page - 1) * kPageSize + 1000, QByteArrayLiteral("garbage"));

    c.beginTransaction();
    c.execute(QStringLiteral("Update Inventory..tbItem set Qty = 99 where ItemID = 'A1'"));
    const vb::AppError e = dbtest::errorOf([&] { c.execute(QStringLiteral("Select * from Station..tbY")); });
    EXPECT_EQ(e.number(), 824);
    EXPECT_EQ(e.description().toStdString(), damaged(dir.path(), page).toStdString());
    // The caller that goes on to commit commits nothing.
    EXPECT_EQ(dbtest::errorOf([&] { c.commit(); }).description().toStdString(), e.description().toStdString());
    EXPECT_EQ(c.transactionDepth(), 0);
    EXPECT_EQ(dbtest::rowsText(c.execute(QStringLiteral("Select Qty from Inventory..tbItem where ItemID = 'A1'"))),
              QStringLiteral("10"));

    // Every later write is refused with the same message; reads go on.
    const QString write = QStringLiteral("Update Inventory..tbItem set Qty = 98 where ItemID = 'A1'");
    for (const auto& attempt : std::initializer_list<std::function<void()>>{
             [&] { c.execute(write); }, [&] { c.beginTransaction(); },
             [&] { c.sqlite(QStringLiteral("DELETE FROM Billing.tbX")); }}) {
        const vb::AppError refused = dbtest::errorOf(attempt);
        EXPECT_EQ(refused.number(), 824);
        EXPECT_EQ(refused.description(), e.description());
    }
    EXPECT_EQ(c.knownDamage(), e.description());
    EXPECT_EQ(dbtest::rowsText(c.execute(QStringLiteral("Select count(*) from Patient_Data..tbPatient"))),
              QStringLiteral("3"));
}

// Another workstation holds the damaged file locked (for longer than the
// background reading waits for a lock at a time) right after the opening,
// while the reading comes to the damaged page and a posting waits for the
// file: the page that could not be read again under a lock is never taken
// for a sound one. The posting is refused with the page named, nothing is
// written, and every write after it is refused.
// The background reading gives way to a save under way; a save that waits
// for the reading itself (the tool, a test) is not kept waiting by its own
// transaction, and the damage the reading finds meanwhile ends the save.
TEST(PageChecksums, AReadingWaitedForInsideASaveEndsAndItsDamageRefusesTheSave)
{
    QTemporaryDir dir;
    fillDatabase(dir.path());
    {
        // Enough pages that the reading is still under way when the save begins.
        db::SqliteConnection c(checkedConnection(dir.path()), db::SqliteConnection::OpenMode::Create);
        c.sqlite(QStringLiteral("CREATE TABLE Station.tbBig (B BLOB);"
                                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6000) "
                                "INSERT INTO Station.tbBig SELECT randomblob(3000) FROM n"));
    }
    const QString station = path(dir.path(), "Station.db");
    const qint64 lastPage = fileBytes(station).size() / kPageSize;
    overwrite(station, (lastPage - 1) * kPageSize + 1000, QByteArray(1, '\x02'));

    db::SqliteConnection c(checkedConnection(dir.path()));
    c.beginTransaction();
    c.execute(QStringLiteral("Update Inventory..tbItem set Qty = 99 where ItemID = 'A1'"));
    auto waited = std::async(std::launch::async, [&] { c.waitForPageVerification(); });
    ASSERT_EQ(waited.wait_for(std::chrono::seconds(20)), std::future_status::ready) << "the reading never ended";
    EXPECT_EQ(c.knownDamage().toStdString(), damaged(dir.path(), lastPage).toStdString());
    const vb::AppError e = dbtest::errorOf([&] { c.commit(); });
    EXPECT_EQ(e.number(), 824);
    EXPECT_EQ(c.transactionDepth(), 0);
    EXPECT_EQ(dbtest::rowsText(c.execute(QStringLiteral("Select Qty from Inventory..tbItem where ItemID = 'A1'"))),
              QStringLiteral("10"));
}

TEST(PageChecksums, APageThatCouldNotBeVerifiedWhileItsFileWasHeldIsNeverTakenForSound)
{
    constexpr int kHeldMs = 6000; // longer than the reading ever waited for a lock before taking a page for sound
    QTemporaryDir dir;
    fillDatabase(dir.path());
    {
        // The reading takes a while over the files before Station.db, so that
        // the workstation holds it by the time the reading comes to it.
        db::SqliteConnection c(checkedConnection(dir.path()));
        c.sqlite(QStringLiteral("CREATE TABLE Inventory.tbHistory (B BLOB); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                                "SELECT i + 1 FROM n WHERE i < 48) INSERT INTO Inventory.tbHistory SELECT "
                                "randomblob(1000000) FROM n"));
    }
    const QString station = path(dir.path(), "Station.db");
    const qint64 page = fileBytes(station).size() / kPageSize; // a page no statement of the session reads
    overwrite(station, (page - 1) * kPageSize + 1000, QByteArray(1, '\x02'));
    QHash<QString, QByteArray> before;
    for (const char* file : kCheckedFiles)
        before.insert(QLatin1String(file), fileBytes(path(dir.path(), file)));

    db::SqliteConnection c(checkedConnection(dir.path()));
    std::promise<void> locked;
    std::thread workstation([&] {
        sqlite3* other = nullptr;
        sqlite3_open_v2(db::databaseUri(station, false).constData(), &other, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI,
                        nullptr);
        sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
        locked.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(kHeldMs));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    });
    locked.get_future().wait();
    // The posting waits for the workstation longer than it holds the file
    // (a save's wait for the writer is bounded).
    const int lockWait = db::setWriterWait(2 * kHeldMs);
    const vb::AppError e = dbtest::errorOf([&] {
        c.beginTransaction();
        c.execute(QStringLiteral("Update Inventory..tbItem set Qty = 99 where ItemID = 'A1'"));
        c.commit();
    });
    db::setWriterWait(lockWait);
    workstation.join();
    EXPECT_EQ(e.number(), 824) << e.description().toStdString();
    EXPECT_EQ(e.description().toStdString(), damaged(dir.path(), page).toStdString());
    if (c.transactionDepth() > 0)
        c.rollback(); // as a posting's caller does
    const vb::AppError after =
        dbtest::errorOf([&] { c.execute(QStringLiteral("Update Inventory..tbItem set Qty = 98 where ItemID = 'A1'")); });
    EXPECT_EQ(after.description(), e.description());
    for (const char* file : kCheckedFiles)
        EXPECT_TRUE(fileBytes(path(dir.path(), file)) == before.value(QLatin1String(file))) << file << " was written";
}

// The page sum as files carry it since they first had checksums
// (testsupport::storedPageSum): pages stamped with it must stay sound,
// whatever way the program computes it.
TEST(PageChecksums, PagesStampedWithTheStoredSumAreSoundAndAnyChangeToThemIsNot)
{
    std::mt19937 random(7);
    for (int pageSize = 512; pageSize <= 65536; pageSize *= 2) {
        SCOPED_TRACE(pageSize);
        for (int round = 0; round < 20; ++round) {
            QByteArray page(pageSize, Qt::Uninitialized);
            for (char& byte : page)
                byte = char(round == 0 ? 0 : random());
            auto* bytes = reinterpret_cast<unsigned char*>(page.data());
            qToLittleEndian<quint64>(testsupport::storedPageSum(bytes, pageSize), bytes + pageSize - db::kChecksumBytes);
            ASSERT_TRUE(db::pageIsIntact(bytes, pageSize));
            const int at = int(random() % unsigned(pageSize));
            bytes[at] ^= quint8(1u << (random() % 8));
            EXPECT_FALSE(db::pageIsIntact(bytes, pageSize)) << "a bit changed at " << at;
        }
    }
}

// Changes one character of a row on a page of Station.tbY, not on its index:
// the index no longer matches the table, which only the full check sees in a
// file made before page checksums.
void changeRowBehindItsIndex(const QString& station)
{
    constexpr char kTableLeaf = 0x0d; // the first byte of a page of a table's rows
    const QByteArray content = fileBytes(station);
    for (qint64 at = content.indexOf("ROW000200"); at >= 0; at = content.indexOf("ROW000200", at + 1)) {
        if (content.at(at / kPageSize * kPageSize) == kTableLeaf)
            return overwrite(station, at + 3, QByteArrayLiteral("X"));
    }
    FAIL() << "no page of the table holds the row";
}

TEST(PageChecksums, TheFilesMadeBeforeAreNamed)
{
    QTemporaryDir legacy;
    fillLegacyDatabase(legacy.path());
    for (const char* file : kCheckedFiles)
        ASSERT_EQ(headerByte(path(legacy.path(), file), 20), '\0') << file;
    QStringList all;
    for (const char* file : kCheckedFiles)
        all << QLatin1String(file);
    EXPECT_EQ(db::SqliteConnection(checkedConnection(legacy.path())).filesWithoutPageChecksums(), all);

    QTemporaryDir checked;
    fillDatabase(checked.path());
    EXPECT_EQ(db::SqliteConnection(checkedConnection(checked.path())).filesWithoutPageChecksums(), QStringList());
}

// Every row of every table of a file, as text.
QString dump(const QString& file)
{
    sqlite3* raw = nullptr;
    sqlite3_open_v2(QFile::encodeName(file).constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    QString text;
    QStringList tables;
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(raw, "SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name", -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    for (const QString& table : tables) {
        const QByteArray sql = "SELECT * FROM \"" + table.toUtf8() + "\" ORDER BY rowid";
        sqlite3_prepare_v2(raw, sql.constData(), -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(stmt); ++i)
                text += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i))) + '|';
            text += '\n';
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(raw);
    return text;
}

TEST(PageChecksums, AFileMadeBeforeIsGivenChecksumsWithWhatItHolds)
{
    QTemporaryDir dir;
    fillLegacyDatabase(dir.path());
    const QString station = path(dir.path(), "Station.db");
    const QString rows = dump(station);
    ASSERT_TRUE(rows.contains(QLatin1String("ROW000400")));

    EXPECT_EQ(db::upgradeFile(station).step, db::FileUpgrade::Step::ChecksumsAdded);
    EXPECT_EQ(db::upgradeFile(station).step, db::FileUpgrade::Step::None) << "a checked file stays as it is";
    EXPECT_EQ(headerByte(station, 20), char(db::kChecksumBytes));
    EXPECT_EQ(dump(station), rows);
    const db::FileCheck check = db::checkDatabaseFile(station);
    EXPECT_TRUE(check.pageChecksums);
    EXPECT_TRUE(check.sealed);
    EXPECT_EQ(check.findings, QStringList());
    {
        // The program works on it as on any checked file.
        db::SqliteConnection c(checkedConnection(dir.path()));
        c.execute(QStringLiteral("Insert into Station..tbY (T) values ('ROW999999')"));
    }
    EXPECT_EQ(db::checkDatabaseFile(station).findings, QStringList());

    // The full check names every damaged page.
    const qint64 indexPage = firstPageOf(station, "ixY");
    const qint64 tablePage = firstPageOf(station, "tbY");
    overwrite(station, (indexPage - 1) * kPageSize + 2048, QByteArrayLiteral("x"));
    overwrite(station, (tablePage - 1) * kPageSize + 100, QByteArrayLiteral("y"));
    EXPECT_EQ(db::checkDatabaseFile(station).findings,
              (QStringList{db::pageFailureText(std::min(indexPage, tablePage)),
                           db::pageFailureText(std::max(indexPage, tablePage))}));
}

TEST(PageChecksums, ADamagedFileIsNotGivenChecksumsThatWouldHideItsDamage)
{
    QTemporaryDir dir;
    fillLegacyDatabase(dir.path());
    const QString station = path(dir.path(), "Station.db");
    changeRowBehindItsIndex(station);
    const QByteArray before = fileBytes(station);
    const vb::AppError e = dbtest::errorOf([&] { db::upgradeFile(station); });
    EXPECT_EQ(e.number(), 824);
    EXPECT_TRUE(e.description().startsWith(QLatin1String("\"Station.db\" is damaged ("))) << e.description().toStdString();
    EXPECT_EQ(fileBytes(station), before);
}

// The machine stops while a file is being given checksums: a child process
// ends itself after the conversion has written `pages` pages of the file (its
// journal is then whole and synced). Returns the child's exit status.
namespace stopping {
sqlite3_vfs* system = nullptr;
int (*systemOpen)(sqlite3_vfs*, const char*, sqlite3_file*, int, int*) = nullptr;
const sqlite3_io_methods* systemMethods = nullptr;
sqlite3_io_methods counting{};
int pagesLeft = 0;

int write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset)
{
    if (--pagesLeft < 0)
        _exit(77);
    return systemMethods->xWrite(file, data, amount, offset);
}

int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    const int rc = systemOpen(vfs, name, file, flags, outFlags);
    if (rc == SQLITE_OK && (flags & SQLITE_OPEN_MAIN_DB) && name && sqlite3_uri_boolean(name, "stamp", 0)) {
        systemMethods = file->pMethods;
        counting = *file->pMethods;
        counting.xWrite = write;
        file->pMethods = &counting;
    }
    return rc;
}
} // namespace stopping

int stopWhileAddingChecksums(const QString& file, int pages)
{
    const pid_t child = fork();
    if (child == 0) {
        // Below the checked file layer: the system's own files.
        stopping::system = sqlite3_vfs_find(nullptr);
        stopping::systemOpen = stopping::system->xOpen;
        stopping::system->xOpen = stopping::open;
        stopping::pagesLeft = pages;
        try {
            db::upgradeFile(file);
        } catch (...) {
            _exit(1);
        }
        _exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(PageChecksums, AFileWhoseConversionStoppedHalfWayComesBackWholeAsItWas)
{
    for (const int pages : {1, 2, 8, 20}) {
        SCOPED_TRACE(pages);
        QTemporaryDir dir;
        fillLegacyDatabase(dir.path());
        const QString station = path(dir.path(), "Station.db");
        const QString rows = dump(station);
        ASSERT_EQ(stopWhileAddingChecksums(station, pages), 77) << "the conversion wrote fewer pages";
        ASSERT_TRUE(QFile::exists(station + QStringLiteral("-journal")));
        ASSERT_EQ(headerByte(station, 20), char(db::kChecksumBytes)) << "the first page was written anew";

        // The program's opening puts it back as it was, without checksums.
        { db::SqliteConnection c(checkedConnection(dir.path())); }
        EXPECT_FALSE(QFile::exists(station + QStringLiteral("-journal")));
        EXPECT_EQ(headerByte(station, 20), '\0');
        const db::FileCheck check = db::checkDatabaseFile(station);
        EXPECT_FALSE(check.pageChecksums);
        EXPECT_EQ(check.findings, QStringList());
        EXPECT_EQ(dump(station), rows);

        // And the conversion can be run again.
        EXPECT_EQ(db::upgradeFile(station).step, db::FileUpgrade::Step::ChecksumsAdded);
        EXPECT_EQ(dump(station), rows);
        EXPECT_EQ(db::checkDatabaseFile(station).findings, QStringList());
    }
}

// The damage found is written to the support log once, with its file and
// page, however often a statement meets it again.
TEST(PageChecksums, ADamagedPageIsWrittenToTheSupportLogOnce)
{
    QTemporaryDir dir;
    fillDatabase(dir.path());
    db::SqliteConnection c(checkedConnection(dir.path()));
    c.waitForPageVerification();
    const QString station = path(dir.path(), "Station.db");
    const qint64 page = firstPageOf(station, "tbY");
    overwrite(station, (page - 1) * kPageSize + 1000, QByteArrayLiteral("garbage"));
    ScratchSupportLog log;
    for (int statement = 0; statement < 2; ++statement)
        EXPECT_EQ(dbtest::errorOf([&] { c.execute(QStringLiteral("Select * from Station..tbY")); }).number(), 824);
    const QStringList lines =
        log.linesWith(QStringLiteral("tolbrane.db"), {QStringLiteral(" ERROR "), QStringLiteral("damaged page: ")});
    ASSERT_EQ(lines.size(), 1) << log.lines().join('\n').toStdString();
    EXPECT_TRUE(lines[0].endsWith(damaged(dir.path(), page))) << lines[0].toStdString();
}

} // namespace pagechecks
