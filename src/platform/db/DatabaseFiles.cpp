#include "platform/db/DatabaseFiles.h"

#include "platform/db/PageChecksums.h"
#include "platform/db/SqliteFunctions.h"
#include "platform/vb/AppError.h"
#include "platform/vb/ProgramVersion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>
#include <functional>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

QString sessionFileName()
{
    return QStringLiteral("Session.db");
}

namespace {

quint32 bigEndian(const QByteArray& b, int at, int bytes)
{
    quint32 v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | static_cast<unsigned char>(b.at(at + i));
    return v;
}

bool hasJournalBeside(const QString& path)
{
    for (const char* suffix : {"-journal", "-wal"}) {
        const QFileInfo journal(path + QLatin1String(suffix));
        if (journal.exists() && journal.size() > 0)
            return true;
    }
    return false;
}

// The file is shorter than the pages its header counts. The count is
// trustworthy only when the change counter matches the number it was written
// with.
bool shorterThanItsHeader(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(100);
    if (header.size() < 100)
        return false;
    quint32 pageSize = bigEndian(header, 16, 2);
    if (pageSize == 1)
        pageSize = 65536;
    const quint32 pages = bigEndian(header, 28, 4);
    const bool countValid = pages > 0 && bigEndian(header, 24, 4) == bigEndian(header, 92, 4);
    return countValid && file.size() < qint64(pageSize) * pages;
}

// Another workstation's commit writes the header before it extends the
// file: a file that looks short is looked at again under a read lock, which
// no commit holds at the same time.
bool truncatedUnderLock(const QString& path)
{
    sqlite3* db = nullptr;
    const QByteArray uri = "file:" + QUrl::toPercentEncoding(QFileInfo(path).absoluteFilePath(), "/") + "?mode=ro";
    bool truncated = true;
    if (sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 2000);
        if (sqlite3_exec(db, "BEGIN; PRAGMA schema_version", nullptr, nullptr, nullptr) == SQLITE_OK)
            truncated = shorterThanItsHeader(path);
    }
    sqlite3_close_v2(db);
    return truncated;
}

FileState headerState(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FileState::NotADatabase;
    const QByteArray header = file.read(100);
    if (header.size() < 100 || !header.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return FileState::NotADatabase;
    if (!hasJournalBeside(path) && shorterThanItsHeader(path) && truncatedUnderLock(path))
        return FileState::Truncated;
    return FileState::Usable;
}

QString problemText(const QString& fileName, FileState state)
{
    const QString said = fileStateText(state);
    return said.isEmpty() ? said : QStringLiteral("the file \"%1\" %2").arg(fileName, said);
}

} // namespace

QString fileStateText(FileState state)
{
    switch (state) {
    case FileState::Usable: return {};
    case FileState::Missing: return QStringLiteral("is missing");
    case FileState::Empty: return QStringLiteral("is empty");
    case FileState::NotADatabase: return QStringLiteral("is damaged (it is not a database file)");
    case FileState::Truncated: return QStringLiteral("is damaged (it is shorter than the database it holds)");
    case FileState::ReadOnly: return QStringLiteral("is read-only");
    }
    return {};
}

bool isWritable(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st;
    if (::stat(native.constData(), &st) != 0 || ::access(native.constData(), W_OK) != 0)
        return false;
    return ::geteuid() != 0 || (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

FileState databaseFileState(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return FileState::Missing;
    if (!info.isFile())
        return FileState::NotADatabase;
    if (info.size() == 0)
        return FileState::Empty;
    const FileState header = headerState(path);
    if (header != FileState::Usable)
        return header;
    return isWritable(path) ? FileState::Usable : FileState::ReadOnly;
}

QStringList folderProblems(const QString& folder, const QStringList& fileNames)
{
    QStringList problems;
    const QDir dir(folder);
    for (const QString& name : fileNames) {
        const QString text = problemText(name, databaseFileState(dir.filePath(name)));
        if (!text.isEmpty())
            problems << text;
    }
    if (!isWritable(folder))
        problems << QStringLiteral("the folder itself is read-only (the database writes its journal files there)");
    return problems;
}

QString openProblemMessage(const QString& folder, const QStringList& problems)
{
    return QStringLiteral("The hospital database in the folder \"%1\" cannot be opened: %2.")
        .arg(QDir::toNativeSeparators(folder), problems.join(QStringLiteral("; ")));
}

QString damagedFile(const QString& folder, const QStringList& fileNames)
{
    const QDir dir(folder);
    for (const QString& name : fileNames) {
        const FileState state = databaseFileState(dir.filePath(name));
        if (state == FileState::NotADatabase || state == FileState::Truncated || state == FileState::Empty)
            return name;
    }
    return {};
}

QString damagedFileMessage(const QString& folder, const QString& fileName, const QString& finding)
{
    return QStringLiteral("The file \"%1\" of the hospital database in the folder \"%2\" is damaged: %3. %4")
        .arg(fileName, QDir::toNativeSeparators(folder), finding, damageAdvice(folder));
}

QString damageAdvice(const QString& folder)
{
    return QStringLiteral("Close Tolbrane on every workstation, list the damage with tolbrane-db check \"%1\" and "
                          "restore the file from the last backup.")
        .arg(QDir::toNativeSeparators(folder));
}

QString checksumFailureMessage(const QString& folder, const QString& fileName, const QString& finding)
{
    if (fileIsSealed(QDir(folder).filePath(fileName)))
        return damagedFileMessage(folder, fileName, finding);
    return QStringLiteral("The file \"%1\" of the hospital database in the folder \"%2\" does not match its "
                          "checksums: %3. %4")
        .arg(fileName, QDir::toNativeSeparators(folder), finding, earlierVersionAdvice(folder));
}

QString earlierVersionAdvice(const QString& folder)
{
    return QStringLiteral("Earlier versions of Tolbrane can still write this file, and they leave the pages they "
                          "write without their checksums. Close Tolbrane on every workstation and run tolbrane-db "
                          "upgrade \"%1\": it tells such pages from damage, gives them their checksums again, keeping "
                          "what they hold, and closes the folder to earlier versions.")
        .arg(QDir::toNativeSeparators(folder));
}

namespace {

// What stopped a check or a statement, with a refused page named.
QString failureText(sqlite3* db, int rc)
{
    if (rc == SQLITE_IOERR_DATA) {
        if (const auto failure = takePageFailure())
            return pageFailureText(failure->page);
    }
    return QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
}

// The rows of a check pragma that say something is wrong.
int collectFindings(sqlite3* db, const QByteArray& pragma, QStringList& findings)
{
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, pragma.constData(), -1, &stmt, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        // Findings may come several to a row, a line each, after a line
        // "*** in database main ***".
        const QString row = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        for (const QString& line : row.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QString finding = line.trimmed();
            if (finding != QLatin1String("ok") && !finding.startsWith(QLatin1String("*** ")))
                findings << finding;
        }
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    // A page refused for its checksum is named so; the pages it would have
    // led to then look unused, which says nothing more.
    static const QRegularExpression refused(QStringLiteral("^Page (\\d+): unable to get the page\\. error code=%1$")
                                                .arg(SQLITE_IOERR_DATA));
    static const QRegularExpression unused(QStringLiteral("^Page \\d+ is never used$"));
    bool anyRefused = false;
    for (QString& finding : findings) {
        const QRegularExpressionMatch m = refused.match(finding);
        if (m.hasMatch()) {
            finding = pageFailureText(m.captured(1).toLongLong());
            anyRefused = true;
        }
    }
    if (anyRefused)
        findings.removeIf([](const QString& f) { return unused.match(f).hasMatch(); });
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

} // namespace

namespace {

// SQLite's full check of the file's structure with its pages read as they
// are, no checksum verified: whether what it holds reads whole.
bool readsWholeWithoutChecksums(const QString& path)
{
    const QByteArray uri = "file:" + QUrl::toPercentEncoding(QFileInfo(path).absoluteFilePath(), "/")
        + "?mode=ro&stamp=1&vfs=" + checkedVfs();
    sqlite3* db = nullptr;
    bool whole = false;
    if (sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr)
        == SQLITE_OK) {
        registerTsqlFunctions(db, nullptr);
        sqlite3_busy_timeout(db, 5000);
        QStringList findings;
        whole = collectFindings(db, "PRAGMA integrity_check(1)", findings) == SQLITE_OK && findings.isEmpty();
    }
    sqlite3_close_v2(db);
    return whole;
}

} // namespace

FileCheck checkDatabaseFile(const QString& path)
{
    constexpr int kMostFindings = 10;
    FileCheck result;
    sqlite3* db = nullptr;
    // Read and write, as the program opens it: a journal a crash left behind
    // is rolled back first, as any open would.
    int rc = sqlite3_open_v2(databaseUri(path, false).constData(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        // The indexes are ordered by the TSQL collation and filtered by tsql_* functions.
        registerTsqlFunctions(db, nullptr);
        sqlite3_busy_timeout(db, 5000);
        // One read transaction: the pages and the check see the same file.
        rc = sqlite3_exec(db, "BEGIN; SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
    }
    // A first page that fails leaves the file unread: its pages are then
    // verified as far as the file reaches.
    const bool firstPageFailed = rc == SQLITE_IOERR_DATA;
    if (rc == SQLITE_OK || firstPageFailed) {
        const QString main = QStringLiteral("main");
        result.pageChecksums = hasPageChecksums(db, main);
        if (result.pageChecksums) {
            result.sealed = isSealed(db, main);
            const FilePages layout = filePages(db, main);
            result.failingPages =
                pagesFailingChecksum(db, main, layout, 1, firstPageFailed ? layout.pages : committedPages(db, main));
            for (const qint64 page : result.failingPages)
                result.findings << pageFailureText(page);
            if (firstPageFailed && !result.findings.isEmpty())
                rc = SQLITE_OK;
        }
        // Damaged pages stop the check at the first of them: they are the findings.
        if (rc == SQLITE_OK && result.findings.isEmpty())
            rc = collectFindings(db, "PRAGMA integrity_check(" + QByteArray::number(kMostFindings) + ')',
                                 result.findings);
    }
    const int primary = rc & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
        result.reason = QString::fromUtf8(sqlite3_errmsg(db));
    } else {
        result.checked = true;
        // A check that stops on damage says so as its error.
        if (rc != SQLITE_OK && result.findings.isEmpty())
            result.findings << failureText(db, rc);
    }
    if (result.checked && !result.sealed && !result.failingPages.isEmpty())
        result.writtenWithoutChecksums = readsWholeWithoutChecksums(path);
    takePageFailure();
    sqlite3_close_v2(db);
    return result;
}

namespace {

// Runs act on the file through the checked file layer (an SQLite result
// code back); `stamp` writes every page with its checksum and verifies none.
void rewrite(const QString& path, bool stamp, const std::function<int(sqlite3*)>& act)
{
    const QString name = QFileInfo(path).fileName();
    sqlite3* db = nullptr;
    QByteArray uri = databaseUri(path, false);
    if (stamp)
        uri.append("&stamp=1");
    int rc = sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc == SQLITE_OK) {
        registerTsqlFunctions(db, nullptr);
        sqlite3_busy_timeout(db, 5000);
        if (stamp)
            reservePageChecksums(db, QStringLiteral("main"));
        rc = act(db);
    }
    const QString error = QString::fromUtf8(sqlite3_errmsg(db));
    if (!sqlite3_get_autocommit(db))
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
        throw vb::AppError(1222, QStringLiteral("\"%1\" is in use (%2).").arg(name, error));
    if (rc != SQLITE_OK)
        throw vb::AppError(823, QStringLiteral("\"%1\" cannot be brought up to date: %2").arg(name, error));
}

// The file is sealed with the oldest version allowed to write it
// (FolderVersion.h), in one transaction: its first page, written anew, bears
// the seal's mark and the version, and the checked layer seals it
// (PageChecksums.h). A stop leaves both or neither.
int seal(sqlite3* db)
{
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt* stmt = nullptr;
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &stmt, nullptr);
    if (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const int recorded = std::max(sqlite3_column_int(stmt, 0), vb::kOldestWriter.code());
        const QByteArray record = "PRAGMA user_version = " + QByteArray::number(recorded)
            + "; PRAGMA application_id = " + QByteArray::number(qint32(kSealMark));
        rc = sqlite3_exec(db, record.constData(), nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_OK ? sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) : rc;
}

// VACUUM writes every page anew, each with its checksum, in one transaction
// under an exclusive lock: another program sees the file as it was or as it
// is now, and a crash half way rolls it back. It seals nothing: the seal and
// the version come after, together (seal); a stop between leaves a checked
// file, neither sealed nor recording a version, that the next run seals.
int writeEveryPageAnew(sqlite3* db)
{
    return sqlite3_exec(db, "VACUUM", nullptr, nullptr, nullptr);
}

} // namespace

FileUpgrade upgradeFile(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const FileCheck before = checkDatabaseFile(path);
    if (!before.checked)
        throw vb::AppError(1222, QStringLiteral("\"%1\" is in use (%2).").arg(name, before.reason));
    if (!before.findings.isEmpty() && !before.writtenWithoutChecksums)
        throw vb::AppError(824, QStringLiteral("\"%1\" is damaged (%2).").arg(name, before.findings.first()));
    FileUpgrade done;
    if (before.pageChecksums && before.findings.isEmpty()) {
        if (before.sealed)
            return done;
        rewrite(path, false, seal);
        done.step = FileUpgrade::Step::Sealed;
    } else {
        rewrite(path, true, writeEveryPageAnew);
        rewrite(path, false, seal);
        done.step = before.pageChecksums ? FileUpgrade::Step::ChecksumsRestored : FileUpgrade::Step::ChecksumsAdded;
        done.pages = before.failingPages;
    }
    const FileCheck after = checkDatabaseFile(path);
    if (!after.pageChecksums || !after.sealed || !after.findings.isEmpty())
        throw vb::AppError(824, QStringLiteral("\"%1\" did not pass the check once given page checksums (%2).")
                                    .arg(name, after.findings.value(0)));
    return done;
}

QByteArray databaseUri(const QString& path, bool create)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    return "file:" + QUrl::toPercentEncoding(absolute, "/") + (create ? "?mode=rwc" : "?mode=rw") + "&vfs="
        + checkedVfs();
}

} // namespace db
