#include "support/SentStatements.h"

#include "hospital/components/ServerContract.h"
#include "platform/db/SqliteInspection.h"
#include "platform/db/TsqlTranslator.h"
#include "support/HospitalDb.h"
#include "support/LedgerCheck.h"
#include "support/ValuesFitColumns.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <exception>

namespace testsupport {

namespace {

// The six databases of a session copied page by page, their statistics
// dropped; null when the copy fails (a session in the middle of a write).
std::unique_ptr<db::SqliteConnection> withoutStatistics(db::SqliteConnection& session)
{
    auto copy = std::make_unique<db::SqliteConnection>(QStringLiteral("Provider=SQLite;Data Source=:memory:"),
                                                       db::SqliteConnection::OpenMode::Create);
    for (const QString& name : db::TsqlTranslator::databases()) {
        const QByteArray database = name.toUtf8();
        sqlite3_backup* backup = sqlite3_backup_init(copy->handle(), database.constData(), session.handle(),
                                                     database.constData());
        if (!backup)
            return nullptr;
        const int rc = sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
        if (rc != SQLITE_DONE)
            return nullptr;
        for (const char* statistics : {"sqlite_stat1", "sqlite_stat4"})
            copy->sqlite(QStringLiteral("DROP TABLE IF EXISTS \"%1\".%2").arg(name, QLatin1String(statistics)));
    }
    return copy;
}

// The embedded schema without statistics, on which statements are prepared:
// SQLite plans every table as a large one. Copied from the first session
// audited (quicker than making the schema again), else made anew.
db::SqliteConnection& schemaOnly(db::Connection* session)
{
    static std::unique_ptr<db::SqliteConnection> copied;
    static std::unique_ptr<HospitalDb> made;
    if (copied)
        return *copied;
    if (made)
        return made->connection();
    if (auto* sqlite = dynamic_cast<db::SqliteConnection*>(session)) {
        copied = withoutStatistics(*sqlite);
        if (copied)
            return *copied;
    }
    made = std::make_unique<HospitalDb>(true);
    return made->connection();
}

// Tables of the embedded database that only its procedures read (on a
// server they are the hospital's, read by its own procedures), and that gain
// rows with the hospital's history as the contract's history tables do.
bool growsWithHistory(const QString& database, const QString& table)
{
    if (const hospital::ContractTable* listed = hospital::contractTable(database, table))
        return listed->growsWithHistory;
    static const QStringList procedureHistory = {QStringLiteral("tbInvTranscription"),
                                                 QStringLiteral("tbCashCommunication"),
                                                 QStringLiteral("tbPharmaChoiceLog")};
    return procedureHistory.contains(table, Qt::CaseInsensitive);
}

// "Inventory.tbInvStockCard: SCAN s" for each whole read of a history table
// in SQLite's plan of the text.
QStringList wholeHistoryReads(db::SqliteConnection& connection, const QString& sqliteText)
{
    QStringList reads;
    for (const db::PlanStep& step : db::queryPlan(connection, sqliteText))
        if (step.readsWholeTable && growsWithHistory(step.database, step.table))
            reads << step.database + QLatin1Char('.') + step.table + QStringLiteral(": ") + step.detail;
    return reads;
}

bool isHospitalDatabase(const QString& database)
{
    return !db::TsqlTranslator::databaseName(database).isEmpty();
}

// The statement with every select-list star ("*", "b.*") read as NULL. A
// star reads whatever columns a table has: on the server it asks for none by
// name, so the columns it would read here are no part of the contract (the
// ones the program then reads from its rows by name are listed by hand).
QString withoutStars(const QString& tsql)
{
    static const QRegularExpression star(
        QStringLiteral(R"re((\bselect\s+(?:top\s+\d+\s+)?(?:distinct\s+)?|,\s*)(?:\w+\.)?\*(?=\s*(?:,|from\b)))re"),
        QRegularExpression::CaseInsensitiveOption);
    QString out = tsql;
    return out.replace(star, QStringLiteral("\\1NULL"));
}

StatementFindings inspect(const QString& tsql, db::Connection* session)
{
    db::SqliteConnection& connection = schemaOnly(session);
    db::Translation translation;
    try {
        translation = connection.translate(tsql);
    } catch (const std::exception&) {
        return {};
    }
    if (translation.kind != db::Translation::Kind::Statement || translation.changesSchema)
        return {};
    const QString unstarred = withoutStars(tsql);
    StatementFindings findings;
    try {
        QSet<QString> seen;
        const QString columnsText = unstarred == tsql ? translation.sqlite : connection.translate(unstarred).sqlite;
        for (const db::TouchedColumn& touched : db::touchedColumns(connection, columnsText)) {
            if (!isHospitalDatabase(touched.database) || touched.table.startsWith(QLatin1String("sqlite_")))
                continue;
            const hospital::ContractTable* table = hospital::contractTable(touched.database, touched.table);
            QString missing;
            if (!table)
                missing = touched.database + QLatin1Char('.') + touched.table;
            else if (!touched.column.isEmpty() && !table->column(touched.column))
                missing = touched.database + QLatin1Char('.') + touched.table + QLatin1Char('.') + touched.column;
            if (!missing.isEmpty() && !seen.contains(missing)) {
                seen.insert(missing);
                findings.outsideContract << missing;
            }
        }
        findings.wholeTableReads = wholeHistoryReads(connection, translation.sqlite);
    } catch (const std::exception&) {
        return {};
    }
    findings.outsideContract.sort(Qt::CaseInsensitive);
    return findings;
}

bool isTransactionMark(const db::RecordedStatement& r)
{
    return !r.isCommand && r.params.isEmpty()
           && (r.sql == QLatin1String("BEGIN") || r.sql == QLatin1String("COMMIT") || r.sql == QLatin1String("ROLLBACK"));
}

// The statement texts recorded, procedure commands and transaction marks left out.
QStringList statementTexts(const db::RecordingConnection& recording)
{
    QStringList out;
    for (const db::RecordedStatement& r : recording.recorded())
        if (!r.isCommand && !isTransactionMark(r))
            out << r.sql;
    return out;
}

QString currentTestName()
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return info ? QStringLiteral("%1.%2").arg(QString::fromUtf8(info->test_suite_name()), QString::fromUtf8(info->name()))
                : QStringLiteral("(no test)");
}

// The whole reads of history tables in a statement the embedded database
// ran, kept for the process; none for a text the schema alone cannot prepare
// (one on a procedure's temporary table).
QStringList ranWholeHistoryReads(const QString& sqliteText, db::Connection* session)
{
    static QHash<QString, QStringList> known;
    const auto it = known.constFind(sqliteText);
    if (it != known.constEnd())
        return *it;
    QStringList reads;
    try {
        reads = wholeHistoryReads(schemaOnly(session), sqliteText);
    } catch (const std::exception&) {
    }
    return *known.insert(sqliteText, reads);
}

// Procedures of the embedded database whose statements still read a whole
// history table, each with why; one mended comes off the list.
bool stillReadsWholeHistory(const QString& call)
{
    static const QStringList known = {
        // Every discharge notice ever, the cleared ones too: the notice
        // window lists them all, each marked cleared or not cleared, so the
        // read grows with the list it shows.
        QStringLiteral("Pharma_LoadDischargeNotice"),
    };
    const QString name = call.trimmed().section(QRegularExpression(QStringLiteral("\\s")), 0, 0).section(u'.', -1);
    return known.contains(name, Qt::CaseInsensitive);
}

// The SQLite texts the sent statements are translated to: audited as sent.
QSet<QString> translations(const QStringList& sent, db::Connection* session)
{
    QSet<QString> out;
    db::SqliteConnection& connection = schemaOnly(session);
    for (const QString& sql : sent) {
        try {
            const db::Translation t = connection.translate(sql);
            if (t.kind == db::Translation::Kind::Statement)
                out.insert(t.sqlite);
        } catch (const std::exception&) {
        }
    }
    return out;
}

} // namespace

// The recording connection; on the embedded database it also notes, by their
// SQLite text, the statements the database runs while a call of the program
// is in it, each with the first call that ran it.
class TracedRecording : public db::RecordingConnection {
public:
    explicit TracedRecording(std::shared_ptr<db::Connection> session)
        : db::RecordingConnection(std::move(session))
        , sqlite_(dynamic_cast<db::SqliteConnection*>(&inner()))
    {
        if (sqlite_) {
            sqlite3_trace_v2(sqlite_->handle(), SQLITE_TRACE_STMT, &TracedRecording::traced, this);
            tracers()[sqlite_->handle()] = this;
        }
    }
    ~TracedRecording() override
    {
        // A later recording of the same session traces it now.
        if (sqlite_ && tracers().value(sqlite_->handle()) == this) {
            sqlite3_trace_v2(sqlite_->handle(), 0, nullptr, nullptr);
            tracers().remove(sqlite_->handle());
        }
    }

    db::Recordset send(const QString& sql, const QVariantList& params) override
    {
        const InCall in(*this, sql);
        return db::RecordingConnection::send(sql, params);
    }
    db::Recordset sendProcedure(const QString& name, QList<db::Parameter>& params) override
    {
        const InCall in(*this, name);
        return db::RecordingConnection::sendProcedure(name, params);
    }

    // A call of the program is in the database.
    bool inCall() const { return !call_.isEmpty(); }

    QHash<QString, QString> ran; // SQLite text -> the call it ran for

private:
    static QHash<sqlite3*, TracedRecording*>& tracers()
    {
        static QHash<sqlite3*, TracedRecording*> byHandle;
        return byHandle;
    }
    static int traced(unsigned, void* context, void* statement, void*)
    {
        auto* self = static_cast<TracedRecording*>(context);
        if (!self->call_.isEmpty()) {
            const QString text = QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(statement)));
            if (!self->ran.contains(text))
                self->ran.insert(text, self->call_);
        }
        return 0;
    }
    struct InCall {
        TracedRecording& r;
        bool outermost;
        InCall(TracedRecording& recording, const QString& call)
            : r(recording)
            , outermost(r.call_.isEmpty())
        {
            if (outermost)
                r.call_ = call;
        }
        ~InCall()
        {
            if (outermost)
                r.call_.clear();
        }
    };

    db::SqliteConnection* sqlite_;
    QString call_; // the program's call in the database, if any
};

StatementFindings inspectStatement(const QString& tsql, db::Connection* session)
{
    static QHash<QString, StatementFindings> known;
    const auto it = known.constFind(tsql);
    if (it != known.constEnd())
        return *it;
    return *known.insert(tsql, inspect(tsql, session));
}

QString describeFindings(const QString& tsql, const StatementFindings& findings)
{
    QString text;
    if (!findings.outsideContract.isEmpty())
        text += QStringLiteral("touches what the server contract does not list "
                               "(hospital/components/ServerContractTables.cpp): %1\n")
                    .arg(findings.outsideContract.join(QStringLiteral(", ")));
    if (!findings.wholeTableReads.isEmpty())
        text += QStringLiteral("reads the whole of a table that grows with the hospital's history: %1\n")
                    .arg(findings.wholeTableReads.join(QStringLiteral("; ")));
    return text + QStringLiteral("  statement: ") + tsql.simplified();
}

std::shared_ptr<db::Connection> SentStatements::connection() const
{
    return recording_;
}

void SentStatements::record(std::shared_ptr<db::Connection> session)
{
    if (ledger_) {
        earlierLedger_ += ledger_->findings();
        ledger_.reset();
    }
    if (recording_) {
        earlier_ += statementTexts(*recording_);
        earlierRan_.insert(recording_->ran);
    }
    auto embedded = std::dynamic_pointer_cast<db::SqliteConnection>(session);
    recording_ = std::make_shared<TracedRecording>(std::move(session));
    if (embedded)
        ledger_ = std::make_unique<LedgerWatch>(std::move(embedded),
                                                [recording = recording_.get()] { return recording->inCall(); });
}

SentStatements::~SentStatements()
{
    for (const QString& finding : takeFindings())
        ADD_FAILURE() << currentTestName().toStdString() << ' ' << finding.toStdString();
}

QStringList SentStatements::booksFindings() const
{
    return ledger_ ? ledger_->findings() : QStringList();
}

QStringList SentStatements::takeFindings()
{
    QStringList found;
    QStringList sent = earlier_;
    if (recording_)
        sent += statementTexts(*recording_);
    sent.removeDuplicates();
    db::Connection* session = recording_ ? &recording_->inner() : nullptr;
    for (const QString& sql : sent) {
        const StatementFindings findings = inspectStatement(sql, session);
        if (!findings.clean())
            found << QStringLiteral("sent a statement that ") + describeFindings(sql, findings);
    }
    QHash<QString, QString> ran = earlierRan_;
    if (recording_)
        ran.insert(recording_->ran);
    const QSet<QString> audited = translations(sent, session);
    for (auto it = ran.constBegin(); it != ran.constEnd(); ++it) {
        if (audited.contains(it.key()) || stillReadsWholeHistory(it.value()))
            continue;
        const QStringList reads = ranWholeHistoryReads(it.key(), session);
        if (!reads.isEmpty())
            found << QStringLiteral("sent %1, for which the embedded database ran a statement that reads the whole "
                                    "of a table that grows with the hospital's history: %2\n  statement: %3")
                         .arg(it.value().simplified(), reads.join(QStringLiteral("; ")), it.key().simplified());
    }
    QStringList books = earlierLedger_;
    books += booksFindings();
    for (const QString& finding : books)
        found << QStringLiteral("left the books wrong: ") + finding;
    if (recording_)
        for (const QString& longer : valuesThatDoNotFitTheirColumns(recording_->inner()))
            found << QStringLiteral("stored a value the server's column cannot hold: ") + longer;
    // Said once: what is taken is not said again.
    earlier_.clear();
    earlierRan_.clear();
    earlierLedger_.clear();
    ledger_.reset();
    recording_.reset();
    return found;
}

} // namespace testsupport
