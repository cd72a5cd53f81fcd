#pragma once
// The embedded backend: the six hospital databases as SQLite files in one
// folder (or in memory), attached under their names on one connection. T-SQL
// is translated (and the translation cached by text); procedure calls run the
// C++ procedures of db::ProcedureRegistry inside this connection.
//
//   Provider=SQLite;Data Source=<folder or :memory:>[;HostID=WS01][;FixedTime=2024-07-03 10:15:00]
//
// Every SQLite connection opened here has the "TSQL" collation and the tsql_*
// functions (SqliteFunctions.h). Datetimes are stored as ISO text and read back
// as QDateTime.
#include "platform/db/Connection.h"
#include "platform/db/DamageWatch.h"
#include "platform/db/Procedures.h"
#include "platform/db/SqliteColumnRules.h"
#include "platform/db/SqliteValues.h"
#include "platform/db/TsqlTranslator.h"

#include <QDateTime>
#include <QHash>
#include <memory>
#include <optional>

struct sqlite3;
namespace vb {
class AppError;
}
struct sqlite3_stmt;

namespace db {

class SqliteConnection : public Connection, public ProcedureContext {
public:
    // Existing: the program's open. The six files must all be there and
    // writable; only the session file (the program's own) may be created.
    // The pages of the checked files are read in the background.
    // Verified: as Existing, and every page of the checked files is read
    // before the constructor returns (the tool, which may end before a
    // reading in the background would).
    // Create: a new database (the tool, tests); missing files are created.
    enum class OpenMode { Existing, Verified, Create };

    // Throws vb::AppError when the folder is missing or a file cannot be
    // opened, naming every file that is missing, read-only or damaged; a
    // Verified open also when a page of a checked file is damaged (824) or
    // could not be verified because another workstation held its file (1222).
    explicit SqliteConnection(const QString& connectionString, OpenMode mode = OpenMode::Existing);
    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

protected:
    Recordset send(const QString& sql, const QVariantList& params) override;
    void sendForward(const QString& sql, const QVariantList& params, int batchRows,
                     const std::function<void(const Recordset&)>& take) override;
    Recordset sendProcedure(const QString& name, QList<Parameter>& params) override;
    void sendBegin() override;
    void sendCommit() override;
    void sendRollback() override;
    // A save's wait for the writer and, at its commit, for the readers.
    void applySaveWait(bool saving) override;

public:
    int transactionDepth() const override { return depth_; }

    void setCommandTimeout(int seconds) override;
    int commandTimeout() const override { return timeoutSeconds_; }

    QString connectionString() const override { return connectionString_; }
    QString describe() const override;
    QString serverName() const override;
    bool isOpen() const override { return db_ != nullptr; }
    void holdReads() override { ++readHolds_; }
    void releaseReads() override;
    // Ends the read transaction of held reads, if one is open.
    void endReadSnapshot();

    // SQLite text run directly on the attached databases ("Inventory.tbInvMaster");
    // several statements separated by ';' run in turn (the last one's rows are
    // returned). For the hospital database's schema and procedures only.
    Recordset sqlite(const QString& sql, const QVariantList& params = {}) override;
    QDateTime now() const override;
    QString hostId() const override;
    // Held until the transaction ends: the database's one writer keeps every
    // other workstation's transaction waiting meanwhile.
    QHash<QString, int>* transactionLocks() override;

    // The SQLite text a T-SQL statement becomes here, run with these values
    // (tests, the tolbrane-db tool).
    Translation translate(const QString& tsql, const QVariantList& params = {});
    // The folder of the files; ":memory:" for in-memory databases.
    QString folder() const { return folder_; }
    // The SQLite connection itself, for inspecting statements without running
    // them (SqliteInspection.h); nothing else may use it.
    sqlite3* handle() const { return db_; }
    // Fix or release the clock that getdate() reads.
    void setFixedTime(std::optional<QDateTime> time) { fixedTime_ = std::move(time); }
    QString knownDamage() const override { return damage_->found() ? damage_->message() : QString(); }
    // Returns once every page of the checked files has been read and
    // verified (started by the program's open; no write waits for it).
    void waitForPageVerification();
    // The files of the folder that carry no page checksums (made before them).
    QStringList filesWithoutPageChecksums() const;
    // Reads the tables' columns again for their rules (SqliteColumnRules.h):
    // after a database was copied into this one page by page.
    void keepColumnRules();
    // The checked files of the folder that are not sealed against SQLite
    // alone (PageChecksums.h), or that let a version older than this one's
    // oldest writer write them (FolderVersion.h): an earlier version can
    // still write them.
    QStringList filesOpenToEarlierVersions() const;

private:
    struct Cached;
    class Schema;

    // Where a forward read hands its rows, batch by batch.
    struct Batches {
        int rows;
        const std::function<void(const Recordset&)>& take;
    };

    std::shared_ptr<Cached> cached(const QString& tsql, const QVariantList& params);
    std::shared_ptr<Cached> cachedText(const QString& tsql, const QVariantList& params);
    Recordset run(const QString& sql, const QVariantList& params, const Batches* batches);
    // A statement's text, head its first translation.
    Recordset runText(const QString& sql, Cached& head, const QVariantList& params, const Batches* batches);
    Recordset runStatement(Cached& entry, const QVariantList& params, const Batches* batches = nullptr);
    // The same, the values already as their columns keep them.
    Recordset runBound(Cached& entry, const QVariantList& params, const Batches* batches);
    QVariantList storedValues(const QVector<StoredParameter>& stored, const QVariantList& params);
    Recordset runPrepared(sqlite3_stmt* stmt, const QVariantList& params, int firstParam, int count,
                          ResultColumns* known = nullptr, const Batches* batches = nullptr);
    // Runs stmt, its values bound.
    Recordset stepBound(sqlite3_stmt* stmt, ResultColumns* known, const Batches* batches);
    // The rows of a whole result about to be read.
    std::shared_ptr<SqliteRows> wholeResultRows(const ResultColumns& columns);
    Recordset runProcedure(const QString& name, const QVector<ProcedureArgument>& arguments,
                           const QVariantList& params, QList<Parameter>* outputs);
    // A procedure's argument converted to its parameter's declared type, as
    // the server converts it; digits: the decimal it was written as, if any.
    QVariant argumentAsDeclared(const QVariant& value, const QString& type, const QString& digits);
    void exec(const char* sql);
    // A statement sent while a running one waits on the wait hook
    // (StatementWait.h) is refused: SQLite takes none meanwhile. The handler
    // that sent it (one the wait let run) ends (vb::HandlerStopped).
    void refuseWhileWaiting() const;
    void openFiles(OpenMode mode);
    void sweepSuperJournals();
    void watchFiles(OpenMode mode, const QStringList& files);
    QString attachFailure(const QString& fileName, const vb::AppError& e) const;
    // Records damage found by a statement (ending the transaction under way)
    // and raises its message.
    [[noreturn]] void throwDamage(const QString& message) const;
    void refuseWritesIfDamaged() const;
    void beforeWrite();
    void verifyDoubtfulPages();
    [[noreturn]] void throwFileError(int rc, const QString& message) const;
    [[noreturn]] void throwError(int rc) const;
    QString uniqueIndexOf(const QString& failure) const;
    void clearCaches();
    void steerHeldReads(bool read); // before a top-level statement or procedure
    bool readSnapshotOpen();
    void beginReadSnapshot();
    // A top-level statement begins: what the last one met is forgotten.
    void startStatement(bool writes);
    friend int progressHandler(void*);
    friend int busyHandler(void*, int);

    QString connectionString_;
    QString folder_;
    QString hostId_;
    std::optional<QDateTime> fixedTime_;
    sqlite3* db_ = nullptr;
    int depth_ = 0;
    QHash<QString, int> appLocks_; // sp_getapplock's resources and their counts, until the transaction ends
    int timeoutSeconds_ = 30;
    int running_ = 0;               // nested statement depth (procedures run statements)
    qint64 deadline_ = 0;           // msecs on the monotonic clock; 0: none
    bool timedOut_ = false;
    bool cancelled_ = false; // the wait hook stopped the statement
    bool waiting_ = false;   // inside the wait hook
    std::optional<BusyWith> busyRanOut_; // the statement's wait for another workstation ran out
    qint64 busySince_ = 0;   // the wait began (monotonic msecs)
    bool beginning_ = false; // a transaction begins: it waits for the writer
    int saveWaitMs_ = -1;    // a save's wait for another workstation; -1: none
    qint64 rowsRead_ = 0;    // by the top-level statement
    bool writing_ = false;   // the top-level statement changes rows
    int readHolds_ = 0;          // ReadsTogether scopes open on this connection
    bool readSnapshot_ = false;  // the read transaction they share is open
    sqlite3_stmt* lockAll_ = nullptr; // reads every database, in attachment order
    std::unique_ptr<ColumnRules> rules_; // watches what this connection's own SQLite writes
    std::unique_ptr<Schema> schema_;
    std::unique_ptr<TsqlTranslator> translator_;
    QHash<QString, std::shared_ptr<Cached>> cache_;
    QString lastText_; // held so that its data cannot be reused by another text
    std::shared_ptr<Cached> lastEntry_;
    std::shared_ptr<KnownDamage> damage_ = std::make_shared<KnownDamage>();
    mutable QString damageFinding_; // what the last damage found said of its file
    mutable bool checksumFinding_ = false; // ... a page that does not match its checksum
    std::unique_ptr<PageVerification> verification_;
    // From a transaction's start to its end: the background reading waits.
    std::optional<PageVerification::SessionWork> transactionWork_;
    // Shared with the recordsets, which make their dates when they are read.
    std::shared_ptr<LocalDateTimes> dates_ = std::make_shared<LocalDateTimes>();
    // The last whole result that fitted in its object: the next one is read
    // into it once no recordset holds it, so a look-up after a look-up takes
    // nothing from the heap for its row.
    std::shared_ptr<SqliteRows> spareRows_;
};

} // namespace db
