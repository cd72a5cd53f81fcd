#include "platform/db/SqliteConnection.h"

#include "platform/db/BoundKind.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DatabaseFiles.h"
#include "platform/db/FolderVersion.h"
#include "platform/db/NetworkFolders.h"
#include "platform/db/PageChecksums.h"
#include "platform/db/RoundTrips.h"
#include "platform/db/SaveTransaction.h"
#include "platform/db/SqliteColumnRules.h"
#include "platform/db/SqliteFunctionSupport.h"
#include "platform/db/SuperJournals.h"
#include "platform/db/SqliteFunctions.h"
#include "platform/db/SqliteValues.h"
#include "platform/db/StatementWait.h"
#include "platform/db/TsqlValues.h"
#include "platform/vb/AppError.h"
#include "platform/vb/SettingsFiles.h"
#include "platform/vb/NestedLoop.h"
#include "platform/vb/ProgramVersion.h"
#include "platform/vb/WorkCancelled.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QSysInfo>
#include <sqlite3.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <iterator>
#include <limits>
#include <time.h>

namespace db {

namespace {

constexpr long kTimeoutNumber = -2147217871; // ADO: "Query timeout expired"
constexpr int kMaxCachedStatements = 2000;
const QString kSessionFile = sessionFileName();

QByteArray quoted(const QString& name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return (QLatin1Char('"') + q + QLatin1Char('"')).toUtf8();
}

QVariant typedArgument(const Parameter& p)
{
    if (p.value.isNull() || !p.value.isValid())
        return QVariant();
    switch (p.type) {
    case DataType::VarChar: return p.value.toString();
    case DataType::Double: return p.value.toDouble();
    // Money given as text is converted from its digits, which a double may not hold.
    case DataType::Money: return p.value.typeId() == QMetaType::QString ? p.value : QVariant(p.value.toDouble());
    case DataType::Integer:
    case DataType::SmallInt: return p.value.toLongLong();
    case DataType::Bit: return qlonglong(p.value.toBool() ? 1 : 0);
    case DataType::DateTime: return p.value.toDateTime();
    }
    return p.value;
}

QString objectName(const QString& fullName)
{
    return fullName.section(QLatin1Char('.'), -1);
}

// "VARCHAR(10)" -> varchar 10, "DECIMAL(18,2)" -> decimal 18 2, "VARCHAR(MAX)"
// -> varchar -2.
ColumnType declaredColumnType(const QString& declared)
{
    ColumnType type;
    const qsizetype open = declared.indexOf(QLatin1Char('('));
    type.name = declared.left(open < 0 ? declared.size() : open).trimmed().toLower();
    if (open >= 0) {
        const QStringList sizes = declared.mid(open + 1).section(QLatin1Char(')'), 0, 0).split(QLatin1Char(','));
        const QString length = sizes.value(0).trimmed();
        type.length = length.compare(QLatin1String("max"), Qt::CaseInsensitive) == 0 ? -2 : length.toInt();
        if (sizes.size() > 1)
            type.scale = sizes.at(1).trimmed().toInt();
    }
    return type;
}

} // namespace

// A translated statement, with its prepared SQLite statement kept for reuse.
struct SqliteConnection::Cached {
    Translation translation;
    // When the translation depends on how the values are bound: the types it
    // holds for, and the same text translated for other types.
    QByteArray parameterTypes;
    std::shared_ptr<Cached> otherTypes;
    sqlite3_stmt* stmt = nullptr;
    BindingPlan plan; // how stmt takes its values
    ResultColumns columns; // of stmt, learnt on its first run (DDL clears the cache)
    bool inUse = false;
    ~Cached() { sqlite3_finalize(stmt); }
};

// Column types read from the attached databases, for the translator.
class SqliteConnection::Schema : public SchemaLookup {
public:
    explicit Schema(sqlite3* db)
        : db_(db)
    {
    }

    QStringList columns(const QString& database, const QString& table) const override
    {
        return load(database, table).names;
    }

    QSet<QString> dateColumns(const QString& database, const QString& table) const override
    {
        return load(database, table).dates;
    }

    QHash<QString, QString> integerColumns(const QString& database, const QString& table) const override
    {
        return load(database, table).integers;
    }

    QSet<QString> moneyColumns(const QString& database, const QString& table) const override
    {
        return load(database, table).money;
    }

    ColumnType columnType(const QString& database, const QString& table, const QString& column) const override
    {
        return load(database, table).types.value(column.toLower());
    }

    void clear() { tables_.clear(); }

private:
    struct Table {
        QStringList names;
        QSet<QString> dates;
        QHash<QString, QString> integers;
        QSet<QString> money;
        QHash<QString, ColumnType> types;
    };

    const Table& load(const QString& database, const QString& table) const
    {
        const QString key = (database + QLatin1Char('.') + table).toLower();
        auto it = tables_.find(key);
        if (it != tables_.end())
            return *it;
        Table t;
        const QByteArray sql = "PRAGMA " + quoted(database) + ".table_info(" + quoted(table) + ")";
        sqlite3_stmt* stmt = nullptr;
        QStringList keyColumns;
        if (sqlite3_prepare_v2(db_, sql.constData(), -1, &stmt, nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                if (sqlite3_column_int(stmt, 5) > 0)
                    keyColumns << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1))).toLower();
                const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)));
                t.names << name;
                const char* declared = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
                if (isDateDeclaration(declared))
                    t.dates.insert(name.toLower());
                const QString type = QString::fromUtf8(declared).trimmed().toUpper();
                if (type == QLatin1String("INT") || type == QLatin1String("INTEGER")
                    || type == QLatin1String("SMALLINT") || type == QLatin1String("TINYINT"))
                    t.integers.insert(name.toLower(), type);
                if (type == QLatin1String("MONEY") || type == QLatin1String("SMALLMONEY"))
                    t.money.insert(name.toLower());
                t.types.insert(name.toLower(), declaredColumnType(type));
            }
        }
        sqlite3_finalize(stmt);
        // A key of one column declared INTEGER is the row's number.
        if (keyColumns.size() == 1) {
            ColumnType& keyType = t.types[keyColumns.first()];
            keyType.rowNumber = keyType.name == QLatin1String("integer");
            keyType.identity = keyType.rowNumber && numberedAlone(database, table);
        }
        return *tables_.insert(key, t);
    }

    // The table's definition says AUTOINCREMENT: its key is numbered by the
    // database alone, as an IDENTITY column is on the server.
    bool numberedAlone(const QString& database, const QString& table) const
    {
        const QByteArray sql = "SELECT sql FROM " + quoted(database)
            + ".sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE";
        sqlite3_stmt* stmt = nullptr;
        bool autoincrement = false;
        if (sqlite3_prepare_v2(db_, sql.constData(), -1, &stmt, nullptr) == SQLITE_OK) {
            const QByteArray name = table.toUtf8();
            sqlite3_bind_text(stmt, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(stmt) == SQLITE_ROW)
                autoincrement = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)))
                                    .contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);
        }
        sqlite3_finalize(stmt);
        return autoincrement;
    }

    sqlite3* db_;
    mutable QHash<QString, Table> tables_;
};

// Milliseconds on a clock that never steps back. The coarse clock (a few
// milliseconds fine) is plenty for time-outs counted in seconds and costs
// nearly nothing to read, which matters once per statement.
qint64 monotonicMSecs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
    return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

int progressHandler(void* self)
{
    auto* c = static_cast<SqliteConnection*>(self);
    if (c->deadline_ > 0 && monotonicMSecs() > c->deadline_) {
        c->timedOut_ = true;
        return 1;
    }
    // The windows paint and take Cancel between two steps of the statement,
    // and say what it does. The time spent there is not the statement's.
    if (!statementWaitHook() || c->waiting_)
        return 0;
    const qint64 started = monotonicMSecs();
    c->waiting_ = true;
    const bool goOn = statementWaits({WaitingFor::Work, c->rowsRead_, c->writing_});
    c->waiting_ = false;
    if (c->deadline_ > 0)
        c->deadline_ += monotonicMSecs() - started;
    if (goOn)
        return 0;
    c->cancelled_ = true;
    return 1;
}

// Another workstation holds what the statement needs: the one writer (a
// save there, at this transaction's start or a write outside one), or, once
// this connection holds the writer, its readers (before this save's commit).
// The statement waits in short naps, the windows painting and taking Cancel
// between them, until it is free, cancelled, or its wait runs out: a save's
// (the writer's wait, for a transaction and for a write outside one), else
// the statement's command timeout.
int busyHandler(void* self, int count)
{
    auto* c = static_cast<SqliteConnection*>(self);
    const qint64 now = monotonicMSecs();
    if (count == 0)
        c->busySince_ = now;
    const bool readers = c->depth_ > 0 && !c->beginning_;
    qint64 limit = 0; // none
    if (c->saveWaitMs_ >= 0)
        limit = c->busySince_ + c->saveWaitMs_;
    else if (c->writing_ && c->running_ > 0)
        limit = c->busySince_ + writerWait(); // a write outside a transaction is a save too
    else if (c->running_ > 0 && c->deadline_ > 0)
        limit = c->deadline_;
    else if (c->timeoutSeconds_ > 0)
        limit = c->busySince_ + qint64(c->timeoutSeconds_) * 1000;
    if (limit > 0 && now >= limit) {
        c->busyRanOut_ = readers ? BusyWith::Readers : BusyWith::Writer;
        return 0;
    }
    if (!c->waiting_) {
        c->waiting_ = true;
        const bool goOn =
            statementWaits({readers ? WaitingFor::Readers : WaitingFor::Writer, c->rowsRead_, c->writing_});
        c->waiting_ = false;
        if (!goOn) {
            c->cancelled_ = true;
            return 0;
        }
    }
    // SQLite's own first naps, never longer than the windows may go unpainted.
    static const int naps[] = {1, 2, 5, 10, 15, 20};
    qint64 nap = naps[std::min<int>(count, int(std::size(naps)) - 1)];
    if (limit > 0)
        nap = std::clamp<qint64>(limit - monotonicMSecs(), 0, nap);
    if (nap > 0)
        sqlite3_sleep(int(nap));
    return 1;
}

void SqliteConnection::applySaveWait(bool saving)
{
    saveWaitMs_ = saving ? writerWait() : -1;
}

SqliteConnection::SqliteConnection(const QString& connectionString, OpenMode mode)
    : connectionString_(connectionString)
{
    const ConnectionString cs(connectionString);
    folder_ = cs.value({QStringLiteral("Data Source"), QStringLiteral("DataSource"), QStringLiteral("Database")});
    if (folder_.isEmpty())
        throw vb::AppError(vb::err::Unspecified, QStringLiteral("The connection string names no Data Source folder."));
    hostId_ = cs.value(QStringLiteral("HostID"));
    if (hostId_.isEmpty())
        hostId_ = QSysInfo::machineHostName();
    const QString fixed = cs.value(QStringLiteral("FixedTime"));
    if (!fixed.isEmpty()) {
        fixedTime_ = tsql::parseDateTime(fixed);
        if (!fixedTime_)
            throw vb::AppError(vb::err::Unspecified, QStringLiteral("FixedTime '%1' is not a date and time.").arg(fixed));
    }

    {
        // Attaching waits for another workstation's commit as a statement does.
        const StatementScope scope;
        openFiles(mode);
    }
    schema_ = std::make_unique<Schema>(db_);
    translator_ = std::make_unique<TsqlTranslator>(schema_.get());
}

void SqliteConnection::openFiles(OpenMode mode)
{
    const bool memory = folder_ == QLatin1String(":memory:");
    QStringList files;
    for (const QString& name : TsqlTranslator::databases())
        files << name + QStringLiteral(".db");
    QByteArray mainFile = ":memory:";
    if (!memory) {
        if (const QString refusal = networkFolderRefusal(folder_); !refusal.isEmpty())
            throw vb::AppError(4060, refusal);
        // The first start of an installed program meets this: the demo is
        // made by hand, and a hospital's server is named in the settings.
        if (!QFileInfo(folder_).isDir())
            throw vb::AppError(
                4060, QStringLiteral("Cannot open the hospital database: the folder \"%1\" does not exist. To try "
                                     "Tolbrane on the demo hospital, make it there with the command tolbrane-db demo "
                                     "\"%1\"; to work on the hospital's database, set Database/ConnectionString in "
                                     "%2 (or in the workstation's %3) to its connection.")
                          .arg(QDir::toNativeSeparators(folder_),
                               QDir::toNativeSeparators(vb::userSettingsFile()),
                               QDir::toNativeSeparators(vb::systemSettingsFiles().value(0))));
        // Checked first: SQLite would create a missing file and open a
        // read-only one for reading only.
        const QStringList problems =
            mode != OpenMode::Create ? folderProblems(folder_, files)
                                       : (isWritable(folder_) ? QStringList() : folderProblems(folder_, {}));
        if (!problems.isEmpty())
            throw vb::AppError(4060, openProblemMessage(folder_, problems));
        // The main database is an empty file beside the six: with a file as the
        // main database SQLite commits a transaction across the six atomically.
        mainFile = databaseUri(QDir(folder_).filePath(kSessionFile), true);
    }
    // A connection is only ever used from the thread that opened it: SQLite
    // need not lock it on every call.
    const int rc = sqlite3_open_v2(mainFile.constData(), &db_,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    if (rc != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(db_));
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw vb::AppError(4060, openProblemMessage(folder_, {QStringLiteral("the file \"%1\" cannot be opened (%2)")
                                                                   .arg(kSessionFile, message)}));
    }
    sqlite3_extended_result_codes(db_, 1);
    // A misspelt column in double quotes must fail as SQL Server fails it, not
    // come back as its own name in text.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    registerTsqlFunctions(db_, this);
    sqlite3_progress_handler(db_, 1000, progressHandler, this);
    sqlite3_busy_handler(db_, busyHandler, this);
    // Attaching reads each file's schema (and rolls back what a crash left
    // half-written): wait for another workstation's commit as any statement
    // would, rather than fail at once.
    setCommandTimeout(timeoutSeconds_);
    try {
        for (int i = 0; i < files.size(); ++i) {
            const QString name = TsqlTranslator::databases().at(i);
            const QByteArray file =
                memory ? QByteArray(":memory:") : databaseUri(QDir(folder_).filePath(files.at(i)), mode == OpenMode::Create);
            try {
                sqlite(QStringLiteral("ATTACH DATABASE ? AS ") + QString::fromUtf8(quoted(name)), {QString::fromUtf8(file)});
            } catch (const vb::AppError& e) {
                if (memory)
                    throw;
                throw vb::AppError(4060, attachFailure(files.at(i), e));
            }
        }
        if (!memory) {
            sweepSuperJournals();
            watchFiles(mode, files);
        }
        rules_ = std::make_unique<ColumnRules>(db_);
    } catch (...) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw;
    }
}

// The opening's message for a file that could not be attached. Its first
// page failing its checksum in a file that is not sealed may be an earlier
// version's write, and is not called damage.
QString SqliteConnection::attachFailure(const QString& fileName, const vb::AppError& e) const
{
    if (e.number() != 824)
        return openProblemMessage(folder_, {QStringLiteral("the file \"%1\" cannot be opened (%2)")
                                                 .arg(fileName, e.description())});
    if (checksumFinding_ && !fileIsSealed(QDir(folder_).filePath(fileName)))
        return openProblemMessage(folder_, {QStringLiteral("the file \"%1\" does not match its checksums (%2)")
                                                .arg(fileName, damageFinding_)})
            + QLatin1Char(' ') + earlierVersionAdvice(folder_);
    return openProblemMessage(folder_, {QStringLiteral("the file \"%1\" is damaged (%2)").arg(fileName, damageFinding_)})
        + QLatin1Char(' ') + damageAdvice(folder_);
}

// Super-journals a killed commit left behind are removed once nothing depends
// on them, while this connection holds every database (so that no other
// workstation is in the middle of a commit). A busy folder waits for the next
// start.
void SqliteConnection::sweepSuperJournals()
{
    if (superJournalsOf(folder_, kSessionFile).isEmpty())
        return;
    sqlite3_busy_handler(db_, nullptr, nullptr);
    if (sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK) {
        sweepStaleSuperJournals(folder_, kSessionFile);
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    }
    // Whatever happened, no lock is kept.
    if (!sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_busy_handler(db_, busyHandler, this);
}

// A new file is made a checked one (PageChecksums.h). The pages of the
// checked files of an existing database are all read in the background, or
// at once for a Verified open (DamageWatch.h); a file made before carries
// nothing to verify its pages by, and the program does not work on it.
void SqliteConnection::watchFiles(OpenMode mode, const QStringList& files)
{
    QStringList checked;
    for (int i = 0; i < files.size(); ++i) {
        const QString name = TsqlTranslator::databases().at(i);
        if (hasPageChecksums(db_, name))
            checked << files.at(i);
        else if (mode == OpenMode::Create
                 && sqlite(QStringLiteral("PRAGMA %1.page_count").arg(QString::fromUtf8(quoted(name)))).field(0).toLongLong()
                     == 0)
            reservePageChecksums(db_, name);
    }
    if (checked.isEmpty() || mode == OpenMode::Create)
        return;
    if (mode == OpenMode::Existing) {
        verification_ = std::make_unique<PageVerification>(folder_, checked, damage_);
        return;
    }
    PageVerification::verifyNow(folder_, checked, *damage_, timeoutSeconds_ * 1000);
    if (damage_->found())
        throw vb::AppError(824, damage_->message());
    if (damage_->anyDoubt()) {
        const DoubtfulPage doubtful = damage_->doubtfulPages().constFirst();
        throw vb::AppError(1222, QStringLiteral("The file \"%1\" of the hospital database in the folder \"%2\" could "
                                                "not be checked: page %3 did not match its checksum while another "
                                                "workstation was writing the file, and it could not be read again "
                                                "within %4 seconds. Run the command again when the file is free.")
                                     .arg(doubtful.fileName, QDir::toNativeSeparators(folder_))
                                     .arg(doubtful.page)
                                     .arg(timeoutSeconds_));
    }
}

QStringList SqliteConnection::filesWithoutPageChecksums() const
{
    QStringList files;
    if (folder_ == QLatin1String(":memory:"))
        return files;
    for (const QString& name : TsqlTranslator::databases()) {
        if (!hasPageChecksums(db_, name))
            files << name + QStringLiteral(".db");
    }
    return files;
}

namespace {

// The oldest version the attached database lets write it (FolderVersion.h).
int oldestWriterOf(sqlite3* db, const QString& schema)
{
    sqlite3_stmt* stmt = nullptr;
    const QByteArray pragma = "PRAGMA \"" + schema.toUtf8() + "\".user_version";
    int recorded = 0;
    if (sqlite3_prepare_v2(db, pragma.constData(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        recorded = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    return recorded;
}

} // namespace

QStringList SqliteConnection::filesOpenToEarlierVersions() const
{
    QStringList files;
    if (folder_ == QLatin1String(":memory:"))
        return files;
    for (const QString& name : TsqlTranslator::databases()) {
        if (!hasPageChecksums(db_, name))
            continue;
        // Unsealed, or recording an older version than this one lets write
        // what it writes.
        if (!isSealed(db_, name) || oldestWriterOf(db_, name) < vb::kOldestWriter.code())
            files << name + QStringLiteral(".db");
    }
    return files;
}

void SqliteConnection::waitForPageVerification()
{
    if (verification_)
        verification_->wait();
}

// A write waits for nothing of the background reading: every page it changes
// SQLite reads, and so verifies, first. Only a page that reading could not
// verify (its file held by another workstation past its wait) is read here,
// under this connection's own lock, before anything is written; then the
// write is refused if damage is known.
void SqliteConnection::beforeWrite()
{
    verifyDoubtfulPages();
    refuseWritesIfDamaged();
}

void SqliteConnection::verifyDoubtfulPages()
{
    if (!damage_->anyDoubt())
        return;
    const bool own = sqlite3_get_autocommit(db_);
    try {
        if (own)
            exec("BEGIN");
        for (const DoubtfulPage& doubtful : damage_->doubtfulPages()) {
            // Reading the file's schema takes its read lock (waiting for a
            // commit elsewhere as any statement does), kept to the end of the
            // transaction: the page is read as committed.
            const QString schema = QFileInfo(doubtful.fileName).completeBaseName();
            exec(QByteArray("SELECT 1 FROM " + quoted(schema) + ".sqlite_schema LIMIT 1").constData());
            if (doubtful.page <= committedPages(db_, schema)
                && !pagesFailingChecksum(db_, schema, filePages(db_, schema), doubtful.page, 1).isEmpty()) {
                damageFinding_ = pageFailureText(doubtful.page);
                checksumFinding_ = true;
                throwDamage(checksumFailureMessage(folder_, doubtful.fileName, damageFinding_));
            }
            damage_->settle(doubtful);
        }
        if (own)
            exec("COMMIT");
    } catch (...) {
        if (own && !sqlite3_get_autocommit(db_))
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void SqliteConnection::throwDamage(const QString& message) const
{
    damage_->record(message);
    if (!sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw vb::AppError(824, message);
}

void SqliteConnection::refuseWritesIfDamaged() const
{
    if (damage_->found())
        throwDamage(damage_->message());
}

SqliteConnection::~SqliteConnection()
{
    transactionWork_.reset();
    lastEntry_.reset();
    cache_.clear();
    rules_.reset();
    if (db_) {
        endReadSnapshot();
        sqlite3_finalize(lockAll_);
        sqlite3_close_v2(db_);
    }
}

QString SqliteConnection::describe() const
{
    return ConnectionString::masked(connectionString_);
}

QString SqliteConnection::serverName() const
{
    return folder_;
}

QDateTime SqliteConnection::now() const
{
    return fixedTime_ ? *fixedTime_ : QDateTime::currentDateTime();
}

QString SqliteConnection::hostId() const
{
    return hostId_;
}

void SqliteConnection::setCommandTimeout(int seconds)
{
    // Waiting for another workstation's lock counts against the same limit
    // (busyHandler).
    timeoutSeconds_ = qMax(0, seconds);
}

void SqliteConnection::throwError(int rc) const
{
    if (takeCollationFailure() || (rc & 0xff) == SQLITE_NOMEM)
        throw vb::AppError(701, QStringLiteral("There is insufficient system memory in resource pool 'default' to run "
                                               "this query."));
    if (cancelled_)
        throw vb::WorkCancelled();
    if (busyRanOut_ && ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED))
        throw WaitRanOut(*busyRanOut_);
    if (timedOut_ || (rc & 0xff) == SQLITE_INTERRUPT)
        throw vb::AppError(kTimeoutNumber, QStringLiteral("Query timeout expired"));
    QString message = QString::fromUtf8(sqlite3_errmsg(db_));
    long number = takeTsqlErrorNumber(message);
    if (number != 0)
        throw vb::AppError(number, message);
    if (message.startsWith(QLatin1String("no such table: ")))
        throw vb::AppError(208, QStringLiteral("Invalid object name '%1'.").arg(message.mid(15)));
    if (message.startsWith(QLatin1String("no such column: ")))
        // The server names the column alone ("i.Nope": its table is known).
        throw vb::AppError(207, QStringLiteral("Invalid column name '%1'.")
                                    .arg(message.mid(16).section(QLatin1Char('.'), -1)));
    if (message.startsWith(QLatin1String("ambiguous column name: ")))
        throw vb::AppError(209, QStringLiteral("Ambiguous column name '%1'.").arg(message.mid(23)));
    if (message.startsWith(QLatin1String("SELECTs to the left and right of ")))
        throw vb::AppError(205, QStringLiteral("All queries combined using a UNION, INTERSECT or EXCEPT operator must "
                                               "have an equal number of expressions in their target lists."));
    // SQLite's own limits on a statement's depth, and its integer overflow in sum().
    if (message == QLatin1String("parser stack overflow") || message.startsWith(QLatin1String("Expression tree is too large")))
        throw vb::AppError(191, QStringLiteral("Some part of your SQL statement is nested too deeply. Rewrite the query "
                                               "or break it up into smaller queries."));
    if (message == QLatin1String("integer overflow"))
        throw vb::AppError(8115, QStringLiteral("Arithmetic overflow error converting expression to data type bigint."));
    // A scalar subquery or IN list of more than one column.
    if (message.startsWith(QLatin1String("sub-select returns ")))
        throw vb::AppError(116, QStringLiteral("Only one expression can be specified in the select list when the "
                                               "subquery is not introduced with EXISTS."));
    if (rc == SQLITE_CONSTRAINT_UNIQUE) {
        // An index made by CREATE UNIQUE INDEX, as the server tells it from a constraint.
        const QString index = uniqueIndexOf(message);
        if (!index.isEmpty())
            throw vb::AppError(2601, QStringLiteral("Cannot insert duplicate key row in object 'dbo.%1' with unique "
                                                    "index '%2'.")
                                         .arg(index.section(QLatin1Char('.'), 0, 0), index.section(QLatin1Char('.'), 1)));
    }
    switch (rc) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE:
        throw vb::AppError(2627, QStringLiteral("Violation of PRIMARY KEY or UNIQUE constraint. "
                                                "Cannot insert duplicate key (%1).").arg(message));
    case SQLITE_CONSTRAINT_NOTNULL:
        throw vb::AppError(515, QStringLiteral("Cannot insert the value NULL into a column that does not allow "
                                               "nulls (%1).").arg(message));
    default: break;
    }
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
        throw vb::AppError(1222, QStringLiteral("Lock request time out period exceeded."));
    throwFileError(rc, message);
}

// "table.index" of the unique index (not a key or UNIQUE constraint) whose
// columns a failure names ("UNIQUE constraint failed: tbX.A, tbX.B"); empty
// when it is none.
QString SqliteConnection::uniqueIndexOf(const QString& failure) const
{
    const QString prefix = QStringLiteral("UNIQUE constraint failed: ");
    if (!failure.startsWith(prefix))
        return {};
    QString table;
    QStringList columns;
    for (const QString& named : failure.mid(prefix.size()).split(QStringLiteral(", "))) {
        table = named.section(QLatin1Char('.'), 0, 0);
        columns << named.section(QLatin1Char('.'), 1).toLower();
    }
    for (const QString& database : TsqlTranslator::databases()) {
        const QByteArray sql = "SELECT l.name, group_concat(lower(i.name), ',') FROM pragma_index_list(?1, ?2) l, "
                               "pragma_index_info(l.name, ?2) i WHERE l.\"unique\" AND l.origin = 'c' "
                               "GROUP BY l.name ORDER BY l.name";
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK)
            continue;
        const QByteArray t = table.toUtf8(), d = database.toUtf8();
        sqlite3_bind_text(stmt, 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 2, d.constData(), int(d.size()), SQLITE_TRANSIENT);
        QString found;
        while (found.isEmpty() && sqlite3_step(stmt) == SQLITE_ROW) {
            const QString keys = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)));
            if (keys.split(QLatin1Char(',')) == columns)
                found = table + QLatin1Char('.')
                    + QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        }
        sqlite3_finalize(stmt);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

// Errors of the files themselves name the folder (and the file, when one of
// them is found damaged): SQLite's own text names neither.
void SqliteConnection::throwFileError(int rc, const QString& message) const
{
    const QString folder = QDir::toNativeSeparators(folder_);
    const bool onDisk = folder_ != QLatin1String(":memory:");
    switch (rc & 0xff) {
    case SQLITE_FULL:
        if (onDisk)
            throw vb::AppError(1105, QStringLiteral("The hospital database in the folder \"%1\" cannot be written: "
                                                    "the disk is full.").arg(folder));
        break;
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
        if (onDisk) {
            QStringList files;
            for (const QString& name : TsqlTranslator::databases())
                files << name + QStringLiteral(".db");
            if (const QString later = laterVersionMessage(folder_, files); !later.isEmpty())
                throw vb::AppError(3906, later);
        }
        if (onDisk)
            throw vb::AppError(3906, QStringLiteral("The hospital database in the folder \"%1\" cannot be written: a "
                                                    "file or the folder is read-only (%2).").arg(folder, message));
        break;
    case SQLITE_IOERR:
        if (onDisk && rc == SQLITE_IOERR_DATA) {
            if (const std::optional<PageFailure> failure = takePageFailure()) {
                damageFinding_ = pageFailureText(failure->page);
                checksumFinding_ = true;
                throwDamage(checksumFailureMessage(folder_, QFileInfo(failure->path).fileName(), damageFinding_));
            }
        }
        if (onDisk)
            throw vb::AppError(823, QStringLiteral("The hospital database in the folder \"%1\" cannot be read or "
                                                   "written: %2").arg(folder, message));
        break;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        if (onDisk) {
            QStringList files;
            for (const QString& name : TsqlTranslator::databases())
                files << name + QStringLiteral(".db");
            const QString file = damagedFile(folder_, files);
            damageFinding_ = message;
            checksumFinding_ = false;
            throwDamage(file.isEmpty() ? QStringLiteral("A file of the hospital database in the folder \"%1\" is "
                                                        "damaged: %2. %3").arg(folder, message, damageAdvice(folder_))
                                       : damagedFileMessage(folder_, file, message));
        }
        break;
    default: break;
    }
    throw vb::AppError(vb::err::Unspecified, message);
}

void SqliteConnection::startStatement(bool writes)
{
    timedOut_ = false;
    cancelled_ = false;
    busyRanOut_.reset();
    rowsRead_ = 0;
    writing_ = writes;
}

void SqliteConnection::refuseWhileWaiting() const
{
    // A handler the wait let run (a timer's tick, a queued call) ends here
    // without a word, as one whose window went does: the statement waiting
    // is the window's command, and the handler comes again (its next tick,
    // the window's next activation).
    if (waiting_)
        throw vb::HandlerStopped();
}

void SqliteConnection::exec(const char* sql)
{
    refuseWhileWaiting();
    if (running_ == 0)
        startStatement(false);
    char* error = nullptr;
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &error);
    sqlite3_free(error);
    if (rc != SQLITE_OK)
        throwError(sqlite3_extended_errcode(db_));
}

void SqliteConnection::clearCaches()
{
    lastEntry_.reset();
    lastText_.clear();
    cache_.clear();
    dates_->clear();
    if (schema_)
        schema_->clear();
    if (rules_)
        rules_->forgetColumns();
}

Translation SqliteConnection::translate(const QString& tsql, const QVariantList& params)
{
    return cached(tsql, params)->translation;
}

std::shared_ptr<SqliteConnection::Cached> SqliteConnection::cached(const QString& tsql, const QVariantList& params)
{
    std::shared_ptr<Cached> entry = cachedText(tsql, params);
    if (!entry->translation.parameterTypesMatter)
        return entry;
    for (;;) {
        if (boundIntegerTypesAre(entry->parameterTypes, params))
            return entry;
        if (!entry->otherTypes) {
            const QByteArray types = boundIntegerTypes(params);
            entry->otherTypes = std::make_shared<Cached>();
            entry->otherTypes->translation = translator_->translate(tsql, types);
            entry->otherTypes->parameterTypes = types;
        }
        entry = entry->otherTypes;
    }
}

std::shared_ptr<SqliteConnection::Cached> SqliteConnection::cachedText(const QString& tsql, const QVariantList& params)
{
    // The same text object sent again (a literal in a loop) needs no hashing.
    if (lastEntry_ && tsql.constData() == lastText_.constData() && tsql.size() == lastText_.size())
        return lastEntry_;
    auto it = cache_.constFind(tsql);
    if (it != cache_.constEnd()) {
        lastText_ = tsql;
        lastEntry_ = *it;
        return *it;
    }
    auto entry = std::make_shared<Cached>();
    entry->parameterTypes = boundIntegerTypes(params);
    entry->translation = translator_->translate(tsql, entry->parameterTypes);
    if (cache_.size() >= kMaxCachedStatements)
        cache_.clear();
    cache_.insert(tsql, entry);
    lastText_ = tsql;
    lastEntry_ = entry;
    return entry;
}

Recordset SqliteConnection::send(const QString& sql, const QVariantList& params)
{
    return run(sql, params, nullptr);
}

void SqliteConnection::sendForward(const QString& sql, const QVariantList& params, int batchRows,
                                      const std::function<void(const Recordset&)>& take)
{
    const Batches batches{std::max(1, batchRows), take};
    run(sql, params, &batches);
}

// Hands the rows to the batches when given, else returns them.
Recordset SqliteConnection::run(const QString& sql, const QVariantList& params, const Batches* batches)
{
    refuseWhileWaiting();
    if (!db_)
        throw vb::AppError(3704, QStringLiteral("Operation is not allowed when the object is closed."));
    const PageVerification::SessionWork work(running_ == 0 ? verification_.get() : nullptr);
    // The text's translations differ only by the integer types they hold for
    // (cached()): the count of markers, the kind and the schema change are one.
    const std::shared_ptr<Cached> entry = cachedText(sql, params);
    const Translation& t = entry->translation;
    if (params.size() != t.parameterCount)
        throw vb::AppError(vb::err::Unspecified, QStringLiteral("The statement has %1 parameter marker(s) but %2 value(s) "
                                                          "were given: %3")
                                               .arg(t.parameterCount)
                                               .arg(params.size())
                                               .arg(sql.trimmed()));
    if (t.kind == Translation::Kind::Procedure) {
        const std::shared_ptr<Cached> call = cached(sql, params);
        Recordset result = runProcedure(call->translation.procedureName, call->translation.arguments, params, nullptr);
        if (!batches)
            return result;
        batches->take(result);
        return {};
    }
    if (!t.changesSchema)
        return runText(sql, *entry, params, batches);
    Recordset result = runText(sql, *entry, params, batches);
    clearCaches(); // translations depend on the columns' types
    return result;
}

namespace {

// While a cached statement runs: it is in use (a procedure calling back runs
// a copy of its own), and what it writes is out of the column rules' watch (a
// translated statement converts and checks what it stores itself).
class StatementRun {
public:
    StatementRun(bool* inUse, ColumnRules* rules)
        : inUse_(inUse)
        , rules_(rules)
        , was_(rules && rules->watching())
    {
        if (inUse_)
            *inUse_ = true;
        if (was_)
            rules_->watch(false);
    }
    ~StatementRun()
    {
        if (inUse_)
            *inUse_ = false;
        if (rules_ && (was_ || rules_->watching()))
            rules_->watch(was_);
    }
    StatementRun(const StatementRun&) = delete;
    StatementRun& operator=(const StatementRun&) = delete;

private:
    bool* inUse_;
    ColumnRules* rules_;
    bool was_;
};

// What a statement that returns no rows returns.
Recordset changedRows(long count)
{
    Recordset result;
    result.setRecordsAffected(count);
    return result;
}

} // namespace

// The statement of a text: as a rule its values, each read once, fit the
// integer types of one of its translations prepared already and their columns
// as they stand, and are bound as they are checked. Anything else is settled
// by runStatement.
Recordset SqliteConnection::runText(const QString& sql, Cached& head, const QVariantList& params,
                                    const Batches* batches)
{
    for (Cached* entry = &head; entry && entry->stmt && !entry->inUse; entry = entry->otherTypes.get()) {
        const StatementRun running(&entry->inUse, rules_.get());
        BoundValues bound(entry->stmt);
        const BoundValues::Planned planned = bound.bindPlanned(params, entry->plan);
        if (planned == BoundValues::Planned::Bound)
            return stepBound(entry->stmt, &entry->columns, batches);
        if (planned == BoundValues::Planned::Unsettled)
            break;
    }
    return runStatement(*cached(sql, params), params, batches);
}

// Each bound value a statement stores as it stands, as its column keeps it:
// converted (money to four decimals, a text cut of its trailing blanks, a
// char filled with them) or refused with the server's error before the
// statement runs.
QVariantList SqliteConnection::storedValues(const QVector<StoredParameter>& stored, const QVariantList& params)
{
    QVariantList out;
    for (const StoredParameter& p : stored) {
        if (p.index >= params.size() || fitsAsBound(params.at(p.index), boundKind(params.at(p.index)), p.code, p.length))
            continue;
        if (out.isEmpty())
            out = params;
        const QVariant& value = params.at(p.index);
        QVariant converted =
            sqlite(QStringLiteral("SELECT tsql_store(?, ?, ?, ?)"), {p.code, p.length, p.scale, value}).field(0);
        if (converted.typeId() == QMetaType::QDateTime)
            converted = value; // a date's text kept as text
        out[p.index] = converted;
    }
    return out;
}

Recordset SqliteConnection::runStatement(Cached& entry, const QVariantList& params, const Batches* batches)
{
    if (!entry.translation.storedParameters.isEmpty()) {
        const QVariantList converted = storedValues(entry.translation.storedParameters, params);
        if (!converted.isEmpty())
            return runBound(entry, converted, batches);
    }
    return runBound(entry, params, batches);
}

Recordset SqliteConnection::runBound(Cached& entry, const QVariantList& params, const Batches* batches)
{
    // A statement already running (a procedure calling back) gets its own copy.
    sqlite3_stmt* stmt = entry.inUse ? nullptr : entry.stmt;
    bool owned = false;
    if (!stmt) {
        const QByteArray text = entry.translation.sqlite.toUtf8();
        const int rc = sqlite3_prepare_v3(db_, text.constData(), text.size(), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
        if (rc != SQLITE_OK)
            throwError(sqlite3_extended_errcode(db_));
        if (entry.inUse) {
            owned = true;
        } else {
            entry.stmt = stmt;
            entry.plan = BindingPlan(entry.translation, entry.parameterTypes);
        }
    }
    struct Finalize {
        sqlite3_stmt* stmt;
        ~Finalize()
        {
            // The run has reset the statement already.
            sqlite3_finalize(stmt);
        }
    } finalize{owned ? stmt : nullptr};
    const StatementRun running(owned ? nullptr : &entry.inUse, rules_.get());
    return runPrepared(stmt, params, 0, params.size(), owned ? nullptr : &entry.columns, batches);
}

Recordset SqliteConnection::runPrepared(sqlite3_stmt* stmt, const QVariantList& params, int firstParam, int count,
                                        ResultColumns* known, const Batches* batches)
{
    const BoundValues bound(stmt, params, firstParam, count);
    return stepBound(stmt, known, batches);
}

Recordset SqliteConnection::stepBound(sqlite3_stmt* stmt, ResultColumns* known, const Batches* batches)
{
    refuseWhileWaiting();
    const bool topLevel = running_ == 0;
    const bool readOnly = sqlite3_stmt_readonly(stmt);
    if (running_ == 0) {
        startStatement(!readOnly);
        deadline_ = timeoutSeconds_ > 0 ? monotonicMSecs() + qint64(timeoutSeconds_) * 1000 : 0;
    }
    ++running_;
    struct Depth {
        int& running;
        ~Depth() { --running; }
    } depth{running_};
    // A read is a query that returns rows and changes nothing; anything else
    // (BEGIN and SAVEPOINT are "read-only" to SQLite) runs outside held reads.
    if (topLevel && (readHolds_ > 0 || readSnapshot_))
        steerHeldReads(readOnly && sqlite3_column_count(stmt) > 0);
    if (!readOnly)
        beforeWrite();

    // A statement run once describes its columns in a place of its own.
    std::unique_ptr<ResultColumns> local;
    if (!known)
        local = std::make_unique<ResultColumns>();
    ResultColumns& info = known ? *known : *local;
    info.describe(stmt);
    std::shared_ptr<SqliteRows> rows; // made with the first row
    bool handed = false;
    qsizetype batchCells = 0, batchBytes = 0; // the last full batch's
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (!rows) {
            rows = batches ? std::make_shared<SqliteRows>(info, dates_) : wholeResultRows(info);
            // A whole result read again gets room for its last size at once;
            // the first batch grows as it fills, and each after it gets room
            // for as much as the one before (growing, it would copy its rows
            // over and over).
            if (!batches)
                rows->reserve(info.lastCells, info.lastBytes);
            else if (handed)
                rows->reserve(batchCells, batchBytes + batchBytes / 8);
        }
        rows->append(stmt);
        ++rowsRead_;
        if (batches && rows->rowCount() >= batches->rows) {
            batchCells = rows->cellCount();
            batchBytes = rows->byteCount();
            // The reader's time is not the statement's.
            const qint64 started = monotonicMSecs();
            batches->take(Recordset::stored(info.names, std::move(rows)));
            if (deadline_ > 0)
                deadline_ += monotonicMSecs() - started;
            handed = true;
        }
    }
    if (rc != SQLITE_DONE)
        throwError(sqlite3_extended_errcode(db_));
    // Each result made where it is returned, never moved.
    if (!batches) {
        info.lastCells = rows ? rows->cellCount() : 0;
        info.lastBytes = rows ? rows->byteCount() : 0;
        if (rows && rows->small() && spareRows_ != rows)
            spareRows_ = rows;
        else if (rows && !rows->small() && spareRows_ == rows)
            spareRows_.reset(); // its heap is not kept past the result
        if (info.names.isEmpty())
            return changedRows(sqlite3_changes(db_));
        return rows ? Recordset::stored(info.names, std::move(rows)) : Recordset(info.names, {});
    }
    const Recordset result = info.names.isEmpty() ? changedRows(sqlite3_changes(db_))
        : rows                                    ? Recordset::stored(info.names, std::move(rows))
                                                  : Recordset(info.names, {});
    if (!handed || result.recordCount() > 0)
        batches->take(result);
    return {};
}

std::shared_ptr<SqliteRows> SqliteConnection::wholeResultRows(const ResultColumns& columns)
{
    if (spareRows_ && spareRows_.use_count() == 1) {
        // Let go by its recordset, maybe on another thread: what that read
        // of it is done before it is written again.
        std::atomic_thread_fence(std::memory_order_acquire);
        spareRows_->restart(columns);
        return spareRows_;
    }
    return std::make_shared<SqliteRows>(columns, dates_);
}

Recordset SqliteConnection::sqlite(const QString& sql, const QVariantList& params)
{
    const StatementScope scope;
    refuseWhileWaiting();
    const PageVerification::SessionWork work(running_ == 0 ? verification_.get() : nullptr);
    if (!db_)
        throw vb::AppError(3704, QStringLiteral("Operation is not allowed when the object is closed."));
    const QString head = sql.trimmed().left(8).toLower();
    if (head.startsWith(QLatin1String("create")) || head.startsWith(QLatin1String("alter"))
        || head.startsWith(QLatin1String("drop")))
        clearCaches(); // translations depend on the columns' types
    const QByteArray text = sql.toUtf8();
    const char* tail = text.constData();
    const char* end = tail + text.size();
    int used = 0;
    Recordset last;
    while (tail < end) {
        sqlite3_stmt* stmt = nullptr;
        const int rc = sqlite3_prepare_v2(db_, tail, int(end - tail), &stmt, &tail);
        if (rc != SQLITE_OK)
            throwError(sqlite3_extended_errcode(db_));
        if (!stmt)
            continue; // blanks or a comment
        struct Finalize {
            sqlite3_stmt* s;
            ~Finalize() { sqlite3_finalize(s); }
        } finalize{stmt};
        const int count = sqlite3_bind_parameter_count(stmt);
        if (used + count > params.size())
            throw vb::AppError(vb::err::Unspecified, QStringLiteral("The statement needs more parameter values than were given: %1")
                                                   .arg(sql.trimmed()));
        // The rows this text writes are watched, and stored again as their
        // columns keep them. A statement that stores no rows (VACUUM, a
        // pragma) runs as it is, outside any savepoint of the layer's.
        const char* const statement = sqlite3_sql(stmt);
        const bool changesTables = ColumnRules::changesTables(statement);
        const bool watched = rules_ && !sqlite3_stmt_readonly(stmt) && ColumnRules::writesRows(statement);
        const bool wasWatching = rules_ && rules_->watching();
        // Outside a transaction, a watched write and its storing again are
        // one: a value its column then refuses is not left stored.
        const bool own = watched && sqlite3_get_autocommit(db_);
        if (watched)
            rules_->watch(true);
        try {
            if (own)
                exec("SAVEPOINT column_rules");
            last = runPrepared(stmt, params, used, count);
            used += count;
            if (watched) {
                rules_->watch(wasWatching);
                for (const ColumnRules::Unsettled& u : rules_->takeUnsettled())
                    sqlite(ColumnRules::storeAgain(u), {u.rowid});
            }
            if (own)
                exec("RELEASE column_rules");
        } catch (...) {
            if (rules_) {
                rules_->watch(wasWatching);
                rules_->takeUnsettled();
            }
            if (own && !sqlite3_get_autocommit(db_)) {
                sqlite3_exec(db_, "ROLLBACK TO column_rules", nullptr, nullptr, nullptr);
                sqlite3_exec(db_, "RELEASE column_rules", nullptr, nullptr, nullptr);
            }
            throw;
        }
        if (changesTables && rules_)
            rules_->forgetColumns();
    }
    if (used != params.size())
        throw vb::AppError(vb::err::Unspecified, QStringLiteral("%1 parameter value(s) were given but the statement uses %2: %3")
                                               .arg(params.size())
                                               .arg(used)
                                               .arg(sql.trimmed()));
    return last;
}

Recordset SqliteConnection::sendProcedure(const QString& name, QList<Parameter>& params)
{
    refuseWhileWaiting();
    const PageVerification::SessionWork work(running_ == 0 ? verification_.get() : nullptr);
    QVector<ProcedureArgument> arguments;
    QVariantList values;
    for (const Parameter& p : params) {
        if (p.direction == Direction::ReturnValue)
            continue;
        ProcedureArgument a;
        a.name = p.name;
        a.kind = ProcedureArgument::Kind::Parameter;
        a.parameterIndex = values.size();
        values << typedArgument(p);
        arguments << a;
    }
    return runProcedure(name, arguments, values, &params);
}

Recordset SqliteConnection::runProcedure(const QString& name, const QVector<ProcedureArgument>& arguments,
                                         const QVariantList& params, QList<Parameter>* outputs)
{
    const ProcedureDefinition* def = ProcedureRegistry::instance().find(name);
    if (!def)
        throw vb::AppError(2812, QStringLiteral("Could not find stored procedure '%1'.").arg(name));
    const QString shortName = objectName(def->fullName);
    const auto& declared = def->parameters;
    QVector<QVariant> values(declared.size());
    QVector<QString> digits(declared.size());
    QVector<bool> given(declared.size(), false);
    bool namedSeen = false;
    int position = 0;
    for (const ProcedureArgument& a : arguments) {
        int index = -1;
        if (a.name.isEmpty()) {
            if (namedSeen)
                throw vb::AppError(119, QStringLiteral("Must pass parameter number %1 and subsequent parameters as "
                                                       "'@name = value'. After the form '@name = value' has been "
                                                       "used, all subsequent parameters must be passed in the form "
                                                       "'@name = value'.").arg(position + 1));
            index = position++;
            if (index >= declared.size())
                throw vb::AppError(8144, QStringLiteral("Procedure or function %1 has too many arguments specified.")
                                             .arg(shortName));
        } else {
            namedSeen = true;
            const QString wanted = a.name.startsWith(QLatin1Char('@')) ? a.name : QLatin1Char('@') + a.name;
            for (int i = 0; i < declared.size(); ++i) {
                if (declared.at(i).name.compare(wanted, Qt::CaseInsensitive) == 0)
                    index = i;
            }
            if (index < 0)
                throw vb::AppError(8145, QStringLiteral("%1 is not a parameter for procedure %2.").arg(wanted, shortName));
        }
        switch (a.kind) {
        case ProcedureArgument::Kind::Value:
            values[index] = a.value;
            digits[index] = a.digits;
            given[index] = true;
            break;
        case ProcedureArgument::Kind::Parameter:
            values[index] = params.at(a.parameterIndex);
            given[index] = true;
            break;
        case ProcedureArgument::Kind::Default: break;
        }
    }
    for (int i = 0; i < declared.size(); ++i) {
        if (given.at(i))
            continue;
        if (!declared.at(i).byDefault)
            throw vb::AppError(201, QStringLiteral("Procedure or function '%1' expects parameter '%2', which was not "
                                                   "supplied.").arg(shortName, declared.at(i).name));
        values[i] = *declared.at(i).byDefault;
    }
    const QVector<QVariant> sent = values;
    for (int i = 0; i < declared.size(); ++i) {
        if (!declared.at(i).type.isEmpty())
            values[i] = argumentAsDeclared(values.at(i), declared.at(i).type, digits.at(i));
    }
    ProcedureCall call(declared, values, sent);

    // Held reads take in a procedure that only queries; any other may write,
    // and its writes must commit when it returns.
    if (running_ == 0 && (readHolds_ > 0 || readSnapshot_))
        steerHeldReads(def->readsOnly);

    // On a damaged database a procedure still reads what is sound; its writes
    // are refused statement by statement. One that fails leaves nothing
    // half-written behind.
    if (rules_ && !def->readsOnly)
        rules_->knowColumns();
    exec("SAVEPOINT tsql_procedure");
    Recordset result;
    try {
        result = def->body(*this, call);
        exec("RELEASE tsql_procedure");
    } catch (const vb::AppError&) {
        sqlite3_exec(db_, "ROLLBACK TO tsql_procedure; RELEASE tsql_procedure", nullptr, nullptr, nullptr);
        throw;
    } catch (const std::exception& e) {
        sqlite3_exec(db_, "ROLLBACK TO tsql_procedure; RELEASE tsql_procedure", nullptr, nullptr, nullptr);
        throw vb::AppError(vb::err::Unspecified, QStringLiteral("%1: %2").arg(shortName, QString::fromUtf8(e.what())));
    } catch (...) {
        // Cancelled by the user, or its handler stopped.
        sqlite3_exec(db_, "ROLLBACK TO tsql_procedure; RELEASE tsql_procedure", nullptr, nullptr, nullptr);
        throw;
    }
    if (outputs) {
        int position = 0;
        for (int k = 0; k < outputs->size(); ++k) {
            Parameter& p = (*outputs)[k];
            if (p.direction == Direction::ReturnValue) {
                p.value = call.returnCode();
                continue;
            }
            const int at = position++;
            if (p.direction == Direction::Input)
                continue;
            // Written back by name, or by position for an unnamed parameter.
            int index = p.name.isEmpty() ? at : -1;
            for (int i = 0; i < declared.size(); ++i) {
                if (declared.at(i).name.compare(p.name, Qt::CaseInsensitive) == 0)
                    index = i;
            }
            if (index >= 0 && index < call.values().size())
                p.value = call.values().at(index);
        }
    }
    return result;
}

void SqliteConnection::keepColumnRules()
{
    if (rules_)
        rules_->forgetColumns();
}

QVariant SqliteConnection::argumentAsDeclared(const QVariant& value, const QString& type, const QString& digits)
{
    if (value.isNull())
        return value;
    const ColumnType declared = declaredColumnType(type);
    // Converted by CAST's rules from what was written, as an argument: a
    // decimal judged on its digits, a text that is not the type's 8114.
    const QString hint = digits.isEmpty() ? QStringLiteral("argument") : QStringLiteral("numeric:") + digits;
    const QVariant converted = sqlite(QStringLiteral("SELECT tsql_convert(?, ?, ?, ?, NULL, ?)"),
                                      {declared.name, declared.length, declared.scale, value, hint})
                                   .field(0);
    // A datetime reaches the procedure as the text it is stored as.
    if (converted.typeId() == QMetaType::QDateTime)
        return tsql::isoText(converted.toDateTime());
    return converted;
}

void SqliteConnection::sendBegin()
{
    refuseWhileWaiting();
    if (depth_ == 0) {
        appLocks_.clear();
        endReadSnapshot();
        beforeWrite();
        noteRoundTrip(QStringLiteral("BEGIN TRANSACTION"));
        // Waits for the one writer: another workstation's save.
        beginning_ = true;
        struct Begun {
            bool& beginning;
            ~Begun() { beginning = false; }
        } begun{beginning_};
        exec("BEGIN IMMEDIATE");
        // The whole save goes before the background reading.
        transactionWork_.emplace(verification_.get());
    } else {
        refuseWritesIfDamaged();
    }
    ++depth_;
}

void SqliteConnection::sendCommit()
{
    refuseWhileWaiting();
    if (depth_ == 0)
        throw vb::AppError(3902, QStringLiteral("The COMMIT TRANSACTION request has no corresponding BEGIN TRANSACTION."));
    if (depth_ > 1) {
        --depth_;
        return;
    }
    try {
        // Damage found since the transaction began ends it unsaved.
        verifyDoubtfulPages();
        refuseWritesIfDamaged();
        noteRoundTrip(QStringLiteral("COMMIT TRANSACTION"));
        exec("COMMIT");
    } catch (...) {
        // A commit that cannot finish undoes the transaction rather than leave it open.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        depth_ = 0;
        appLocks_.clear();
        transactionWork_.reset();
        throw;
    }
    depth_ = 0;
    appLocks_.clear();
    transactionWork_.reset();
}

void SqliteConnection::sendRollback()
{
    refuseWhileWaiting();
    if (depth_ == 0)
        throw vb::AppError(3903, QStringLiteral("The ROLLBACK TRANSACTION request has no corresponding BEGIN TRANSACTION."));
    depth_ = 0;
    appLocks_.clear();
    transactionWork_.reset();
    noteRoundTrip(QStringLiteral("ROLLBACK TRANSACTION"));
    if (!sqlite3_get_autocommit(db_))
        exec("ROLLBACK");
}

QHash<QString, int>* SqliteConnection::transactionLocks()
{
    return depth_ > 0 ? &appLocks_ : nullptr;
}

} // namespace db
