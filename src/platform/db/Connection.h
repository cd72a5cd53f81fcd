#pragma once
// The shared connection to the hospital database. The system sends T-SQL text
// and procedure commands on it exactly as it would to SQL Server; values always
// travel as bound '?' parameters. Errors raise vb::AppError with the server's
// number and message.
#include "platform/db/DocumentBusy.h"
#include "platform/db/Parameter.h"
#include "platform/db/Recordset.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>

namespace db {

class LoggedStatement;

class Connection {
public:
    virtual ~Connection() = default;

    // Runs one T-SQL statement or procedure call. Returns the rows when the
    // statement produces any, else a closed recordset with the rows affected.
    Recordset execute(const QString& sql, const QVariantList& params = {});

    // Runs a query whose rows are read once, in order: `take` receives them in
    // batches of at most `batchRows` rows, each a recordset of its own, so that
    // a long result (a report over the hospital's history) is never held
    // whole. `take` is called at least once (an empty result still names its
    // columns) and must not use this connection. A backend that cannot read
    // forward hands over the whole result as one batch.
    void executeForward(const QString& sql, const QVariantList& params, int batchRows,
                        const std::function<void(const Recordset&)>& take);

    // Runs a stored procedure as a command with typed parameters; output
    // parameters are written back into params.
    Recordset callProcedure(const QString& name, QList<Parameter>& params);

    // Transactions nest: only the outermost commit writes; a rollback at any
    // depth undoes the whole transaction.
    //
    // A transaction is a save: from its start to its end its statements'
    // waits for another workstation are bounded: on the server a lock's by a
    // document's lock's wait (db::documentLockWait()); on the embedded
    // database the one writer at its start (another workstation saving
    // anything) and other workstations' reads before its commit by the
    // writer's wait (db::writerWait(): as long as the pharmacist lets it,
    // the wait showing with Cancel, up to a minute). A wait that runs out is the
    // save's refusal (at the start: WaitRanOut, which TransactionScope makes
    // a DocumentBusy naming no document; at a statement or the commit inside
    // the transaction: DocumentBusy, naming no document on the embedded
    // database, where none was refused), and so is a lock timeout or a
    // deadlock at the commit of a save holding documents (beginSaving).
    void beginTransaction();
    void commit();
    void rollback();
    virtual int transactionDepth() const = 0;

    virtual void setCommandTimeout(int seconds) = 0;
    virtual int commandTimeout() const = 0;

    // The string the connection was opened with (it may hold a password:
    // never log or show it; use describe() for that).
    virtual QString connectionString() const = 0;
    // The connection string with any password masked.
    virtual QString describe() const = 0;
    virtual QString serverName() const = 0;
    virtual bool isOpen() const = 0;

    // While held (nested holds count), the reads sent share one read
    // transaction rather than each taking and dropping the database's locks.
    // A write, a transaction or a modal window ends it first: nothing waits
    // on a user, and every write commits when it did. A backend without such
    // locks ignores it.
    virtual void holdReads() {}
    virtual void releaseReads() {}

    // True where each statement is a round trip over a network (the
    // hospital's server): before each goes out, the windows may paint and
    // say what they wait for (db/StatementWait.h). The embedded database's
    // statements say so from inside themselves when they wait.
    virtual bool statementsAreRoundTrips() const { return false; }

    // The damage found in the database's files since the open, which refuses
    // every write; empty while none is known (a server reports its own).
    virtual QString knownDamage() const { return {}; }

    // The documents the save running on this connection holds, from its locks
    // to its end (db::SaveTransaction; a save inside another's adds its own).
    // A lock timeout (1222) or a deadlock (1205) raised by any statement
    // meanwhile is that save's refusal: DocumentBusy naming the outermost
    // save's documents, its transaction rolled back by the save.
    void beginSaving(const QList<DocumentKey>& documents) { saving_.append(documents); }
    void endSaving()
    {
        if (!saving_.isEmpty())
            saving_.removeLast();
    }
    QList<DocumentKey> savingDocuments() const { return saving_.isEmpty() ? QList<DocumentKey>{} : saving_.first(); }

    // A save from its first statement to its end (db::SaveUnderWay; nested
    // ones count): what it sends before its transaction (its checks, its
    // look-ups) waits for another workstation no longer than its
    // transaction's statements do, and a wait that runs out, or a lock
    // timeout or deadlock meanwhile, is the save's refusal: DocumentBusy
    // naming no document, its next step the outermost save's documents'. A
    // connection that forwards to another tells that one too.
    virtual void beginSave(const QList<DocumentKey>& documents);
    virtual void endSave();

    // A row the transaction under way writes at its end: the rows a save
    // leaves a line each (its papers' print rows) go out together just before
    // its outermost commit, rows of one table and columns in one INSERT of
    // several rows, every value bound, in the order they were given. A
    // statement that names their table and every procedure call find them
    // written: they go out first. A rollback drops them. Outside a
    // transaction the row is written at once.
    void insertAtCommit(const QString& table, const QStringList& columns, const QVariantList& values);

protected:
    // What each backend does; every statement passes the public calls above,
    // the one place a database error becomes the save's refusal.
    virtual Recordset send(const QString& sql, const QVariantList& params) = 0;
    virtual void sendForward(const QString& sql, const QVariantList& params, int batchRows,
                             const std::function<void(const Recordset&)>& take);
    virtual Recordset sendProcedure(const QString& name, QList<Parameter>& params) = 0;
    virtual void sendBegin() = 0;
    virtual void sendCommit() = 0;
    virtual void sendRollback() = 0;
    // A transaction's waits for another workstation are bounded as a save's,
    // from before its start (saving); once it ended (not saving), the
    // statements' own command timeout holds again. A connection that forwards
    // to another leaves it to that one's transaction.
    virtual void applySaveWait(bool saving) { (void)saving; }

private:
    // A database error raised in a save, as the save's refusal where it is
    // one: a wait for another workstation that ran out in a transaction, a
    // lock timeout or deadlock while a save holds documents.
    [[noreturn]] void raiseInSave(bool inTransaction) const;
    // The documents of the outermost save under way, which give a refusal
    // before its transaction its next step.
    QList<DocumentKey> nextStepOfSave() const;
    // The rows send() returns, read by the log; its error logged and raised
    // as raiseInSave raises it.
    template <typename Send>
    Recordset loggedRows(const LoggedStatement& logged, Send send);
    // The transaction ended (committed, rolled back, or given up by the
    // database): its waits are the statements' own again.
    void endSaveWait();
    // Before an outermost statement goes out as a round trip: the wait hook
    // is called between round trips (statementsAreRoundTrips); a cancelled
    // wait raises vb::WorkCancelled with nothing of the statement sent.
    void sendingRoundTrip(const QString& statement);
    // A statement, transaction or commit sent meanwhile by a handler the
    // hook let run ends that handler (vb::HandlerStopped): the connection is
    // the waiting handler's.
    void refuseBetweenRoundTrips() const;

    // Writes the rows given to insertAtCommit; a failure rolls the
    // transaction back and leaves through the statement or commit that
    // wrote them.
    void writeGatheredRows();
    // Before a statement that may read or change the rows' tables.
    void writeGatheredRowsBefore(const QString& statement);

    struct GatheredRows {
        QString table;
        QStringList columns;
        QList<QVariantList> rows;
    };
    QList<GatheredRows> atCommit_;
    QList<QList<DocumentKey>> saving_;
    QList<QList<DocumentKey>> saves_; // the saves under way (beginSave), outermost first
    bool saveWait_ = false; // applySaveWait holds for the transaction
    bool betweenRoundTrips_ = false; // the wait hook runs before a statement of this connection
};

// Opens a connection from its string:
//   Provider=SQLite;Data Source=<folder or :memory:>[;HostID=WS01][;FixedTime=2024-07-03T10:15:00]
//   Provider=ODBC;Driver=FreeTDS;Server=...;Database=Inventory;UID=...;PWD=...
std::shared_ptr<Connection> openConnection(const QString& connectionString);

// Which backend a connection string opens: the embedded database, or ODBC
// (the hospital's SQL Server). Throws vb::AppError (3706) for neither.
enum class Backend { Embedded, Odbc };
Backend backendOf(const QString& connectionString);

// Holds a connection's reads together for a scope (a form's opening: dozens of
// look-ups in a row).
class ReadsTogether {
public:
    explicit ReadsTogether(Connection& connection);
    ~ReadsTogether();
    ReadsTogether(const ReadsTogether&) = delete;
    ReadsTogether& operator=(const ReadsTogether&) = delete;

private:
    Connection& connection_;
};

// Ends every held read transaction of the process now, before the program
// waits on a user; the next held read begins a new one.
void endHeldReads();

// Commits on commit(), rolls back when left without it (an exception on the way).
// Its start refused because another workstation holds the embedded
// database's writer is the save's refusal (DocumentBusy naming no document;
// `saving`, the save's documents, give it its next step).
class TransactionScope {
public:
    explicit TransactionScope(Connection& connection, const QList<DocumentKey>& saving = {});
    ~TransactionScope();
    void commit();
    TransactionScope(const TransactionScope&) = delete;
    TransactionScope& operator=(const TransactionScope&) = delete;

private:
    Connection& connection_;
    bool done_ = false;
};

} // namespace db
